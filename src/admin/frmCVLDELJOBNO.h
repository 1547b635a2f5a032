#pragma once
// "Delete Job Numbers and All Related Data": a work list of company and job pairs (DELJOBLIST of
// the user's "CVLUSER.mdb", emptied at load) kept in an eight-row grid with an entry line typed
// over the row, or filled with every job of the site by AutoFill (shown by F10). Begin asks for
// the words OK TO DELETE; Delete Now then deletes each listed job with its rows in the master,
// materials and equipment databases (rt::admin::JobDeletion) and prints a page of counts per job
// on the window's own report control, which is then previewed and printed as in every report.
//
// The opener sets strDATAPATH and strUSERPATH. Contract of the run:
// - The three job-site databases are open in one workspace; each job, its JOBLIST row last, is
//   deleted in one write (rt::core::runUtilityWrite), so a failure leaves that job whole, names it
//   in the report, says so in the window's words and stops the run. The company and job checks
//   are judged inside the job's write, after the confirmation: a company or job that fails them
//   (another user's delete meanwhile too) stops the run before it, with the check's box.
// - Cancel or Exit take effect between jobs. The window cannot be closed while a job is deleted.
// - A printer problem at the start stops the run before anything is deleted.
// - The final line of the progress label says whether every listed job was deleted, or at which
//   entry the run stopped.

#include "core/listwindow.h"

#include "admin/deletionreport.h"
#include "admin/jobdeletion.h"
#include "core/refusal.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace rt::report {
class ReportControl;
}

class frmCVLDELJOBNO : public ListWindow {
    Q_OBJECT
public:
    frmCVLDELJOBNO();
    ~frmCVLDELJOBNO() override;

    QString strDATAPATH;   // in: the job-site folder
    QString strUSERPATH;   // in: the user folder holding "CVLUSER.mdb"

    rt::report::ReportControl* reportControl() const { return VSPrinter; }
    bool running() const { return bolInRun; }

    // The typed confirmation: the words with blanks around them removed, in any case.
    static bool ConfirmationAccepted(const QString& typed);

protected:
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    QString CellText(int column, rt::db::Recordset& rs) override;
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    void showNewRow() override;
    void showRow(rt::db::Recordset& rs) override;
    QString saveRow(rt::db::Recordset& rs, bool adding) override;
    void ExitList() override;
    void EditCommandsShown(bool editing) override;

private:
    // The run.
    void cmdBegin_Click();
    void cmdGO_Click();
    void cmdAutoFill_Click();
    void DeleteListedJobs();
    // The checks of the listed pair, inside its write: the refusal, none when it may go; the job
    // check reads the group names.
    std::optional<rt::core::Refusal> CheckListedCompany();
    std::optional<rt::core::Refusal> CheckListedJob();
    void EndResultsReport();
    void requestStop();

    // The entry line.
    bool CheckCONO();
    bool CheckJOBNO();
    void SearchCONO();
    void SearchJOBNO();
    void entryBoxChanged(rt::ui::TextBox* box);
    bool refuse(rt::ui::TextBox* box, const QString& title, const QString& message);
    QString jobName(std::int16_t cono, const QString& jobNo);
    QString formattedJob(const QString& typed) const;
    static QString unknownName() { return QStringLiteral(" ") + QString(30, QLatin1Char('?')); }

    void hideListCommands();

    rt::ui::ControlArray<rt::ui::Label> lblCONO;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNO;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNAME;
    rt::ui::TextBox* txtCONO;
    rt::ui::TextBox* txtJOBNO;
    rt::ui::Label* lblDJOBNAME;
    rt::ui::CommandButton* cmdCOSearch;
    rt::ui::CommandButton* cmdJobSearch;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdAutoFill;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* CmdExit;
    rt::ui::CommandButton* cmdGO;
    rt::ui::Label* lblHVerify;
    rt::ui::TextBox* txtVERIFY;
    rt::ui::Label* lblProcess;
    rt::report::ReportControl* VSPrinter;

    rt::db::Workspace wksMAIN;
    rt::db::Workspace wksUSER;
    rt::db::Database dbMAIN, dbBNW, dbRGT, dbUSER;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    std::unique_ptr<rt::admin::JobDeletion> deletion_;
    std::unique_ptr<DeletionResultsReport> report_;

    // Window state.
    bool bolListMode = true;
    bool bolContinue = true;
    bool bolReportUnderWay = false;
    bool bolReportShown = false;
    bool bolInRun = false;
    bool bolDatabasesOpen = false;
    bool bolLoadComplete = false;
    bool bolBNWPresent = false;
    bool bolRGTPresent = false;
    bool autoFillShown_ = false;
    std::int16_t intCONO = 0;
    QString strJOBNO;
    std::array<QString, 3> groupNames_;
    std::int16_t intJOBNOSIZE = 8;
    QString strJOBNOTYPE = QStringLiteral("C");

    // The entry line's state.
    std::int16_t entryCONO_ = 0;
    QString entryJOBNO_;
    std::int16_t conoAtFocus_ = 0;
    QString jobAtFocus_;

    int vspTop = 0, vspLeft = 0, vspHeight = 0, vspWidth = 0;
    int progressRows_ = 0;
};
