#pragma once
// "Job Numbers": the jobs of one company (JOBLIST of "MAIN.mdb"), eight rows at a time in
// job-number order, added, renamed, renumbered and deleted in place. The company is chosen in the
// selector above the rows and remembered per user and job site in the settings table of the module
// id the window was opened with. From the current job the window opens its cost-code group
// settings, its options, its printouts and the clone of it to a new job number.
//
// Job numbers are typed in any form and stored in the site's form: right-justified to the site's
// width, digits for type "N", upper case for type "C". A job with time cards or position codes is
// neither deleted nor renumbered. Update writes the number, name and remarks only.

#include "core/listwindow.h"
#include "kinds/modulesettings.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

namespace rt::ui {
class bwCoNumber;
class bwErrorBox;
}   // namespace rt::ui

class frmCVLJOB01 : public ListWindow {
    Q_OBJECT
public:
    frmCVLJOB01();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strUSERNAME;
    QString strMODULEID;
    std::int32_t lngDBTAG = 0;
    int lngMAINHeight = 0;
    int lngMAINWidth = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    KeyList ListRange(rt::db::Recordset& rs) override;
    bool RangeChosen() override { return intCONO != 0; }
    QString RangePrompt() const override { return QStringLiteral("Select Company Number First."); }
    int RangePromptColumn() const override { return 2; }
    bool ListKey(int keyCode, int shift) override;
    bool mayBegin(RecordMode action) override;
    // A job in use is not deleted, nor renumbered; a number another job has is not taken: before
    // the question or at the box, and again inside the write (`inside`: silently, a failure
    // thrown).
    std::optional<rt::core::Refusal> holdsInside(rt::db::Recordset& rs, RecordMode action) override;
    std::optional<rt::core::Refusal> deleteRefusal(rt::db::Recordset& rs, bool inside);
    // The refusal of a job number typed (blank aside): a duplicate, or the renumbering of a job in use.
    QString jobNoMessage(const QString& jobno, bool inside);
    void showRow(rt::db::Recordset& rs) override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    QString EntryName(rt::db::Recordset& rs) override;
    void PrintList() override;

private:
    void LoadCompany();
    // The selector has been left: a different valid company is remembered and its jobs loaded.
    void CompanyChosen();
    void CheckJOBNO();
    void CheckJOBNAME();
    // The message refusing a change of a job's number or its delete, or empty when nothing refuses.
    QString jobInUse(const QString& jobno, bool renumber, const QString& newJobno, bool inside = false);
    void cmdSearch_Click();
    void openJobWindow(bool settings);
    // Opens the clone window on the current job; the list is read again after it.
    void cmdClone_Click();
    QString formatJobNo(const QString& typed) const;
    // The job number as written: formatted, except the "?"s of a number too large for the width,
    // which formatting again would turn into blanks.
    QString jobNoToWrite() const;

    rt::ui::bwCoNumber* bwCoNumber1;
    rt::ui::ControlArray<rt::ui::Label> lblRowStart;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNO;
    rt::ui::ControlArray<rt::ui::Label> lblJOBNAME;
    rt::ui::ControlArray<rt::ui::Label> lblREMARKS;
    rt::ui::TextBox* txtJOBNO;
    rt::ui::TextBox* txtJOBNAME;
    rt::ui::TextBox* txtREMARKS;
    rt::ui::bwErrorBox* bwErrorBox1;
    rt::ui::CommandButton* CmdAdd;
    rt::ui::CommandButton* CmdEdit;
    rt::ui::CommandButton* CmdDelete;
    rt::ui::CommandButton* CmdPrint;
    rt::ui::CommandButton* cmdSearch;
    rt::ui::CommandButton* cmdCostcodes;
    rt::ui::CommandButton* cmdSettings;
    rt::ui::CommandButton* cmdClone;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* CmdExit;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsTCLIST;
    rt::db::Recordset rsPCLIST;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::kinds::ModuleSettings settings_;
    bool bolLoaded = false;

    std::int16_t intCONO = 0;
    std::int16_t intPrevCONO = 0;
    QString strCONAME;
    QString strCONOText;
    int intJOBNOSIZE = 8;
    QString strJOBNOTYPE = QStringLiteral("C");
    QString strOldJOBNO;
};
