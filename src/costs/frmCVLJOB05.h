#pragma once
// "Clone a Job Number": copies the set-up of one job to a new job number of the same or another
// company: the job's row of JOBLIST and, as the boxes are left checked, its per-job tables. The
// opener sets the members and the source labels (showSource) and shows the window modally; once
// it is closed the opener reads its list again.
//
// Start checks the target company, the new number and name, asks once, and runs: the job row and
// every checked step's rows are written in one transaction of the site's databases, so a failure
// names the step and leaves no trace of the new job. The buffers and the blocks of tags are taken
// before it (their own databases); the buffers are claimed for the run (WorkTableClaim), so a
// second clone of the user folder meanwhile is refused. The write is one rt::core::runUtilityWrite:
// inside it, once the job row holds the write lock, the new number, the target company and the
// job being cloned are judged again, so that a job another user added since the question, a
// company or a source job they deleted refuses the clone in the checks' words, and a failure is
// told after the rollback naming its step. Start hides itself: a window runs one clone.

#include "costs/jobclone.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>
#include <functional>

class frmCVLJOB05 : public rt::ui::Form {
    Q_OBJECT
public:
    frmCVLJOB05();

    QString strDATAPATH;
    QString strUSERPATH;
    QString strJobBookmark;

    // Fills the "Clone From" labels and presets the target company to the source company.
    void showSource(const QString& cono, const QString& coname, const QString& jobno, const QString& jobname);

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    // A step of the run: its box, its progress texts and what it does once the job row is written.
    struct Step {
        rt::ui::CheckBox* box;
        QString first;
        QString last;
        std::function<rt::costs::CloneStep(const rt::costs::CloneKeys&)> copy;
    };

    bool CheckTargetCompany();
    void SearchTargetCompany();
    void cmdStart_Click();
    void CloneJobRecord(rt::db::Recordset& jobs);
    rt::ui::Label* progress(const QString& text);
    QString formatJobNo(const QString& typed) const;
    // The open database of a step's tables, or a closed one when the file is missing.
    rt::db::Database databaseOf(const rt::costs::CloneStep& step) const;

    rt::ui::Frame* Frame1;
    rt::ui::Label* lblFCONO;
    rt::ui::Label* lblFCONAME;
    rt::ui::Label* lblFJOBNO;
    rt::ui::Label* lblFJOBNAME;
    rt::ui::Frame* Frame2;
    rt::ui::TextBox* txtTCONO;
    rt::ui::CommandButton* cmdTCOSearch;
    rt::ui::Label* lblTCONAME;
    rt::ui::TextBox* txtTJOBNO;
    rt::ui::TextBox* txtTJOBNAME;
    rt::ui::CheckBox* ckbCCA;
    rt::ui::CheckBox* ckbCCB;
    rt::ui::CheckBox* ckbCCC;
    rt::ui::CheckBox* ckbPC;
    rt::ui::CheckBox* ckbEXTCOSTCATS;
    rt::ui::CheckBox* ckbUA;
    rt::ui::CheckBox* ckbRGTCAT;
    rt::ui::CheckBox* ckbRGTFUELTYPES;
    rt::ui::CheckBox* ckbBNWJND;
    rt::ui::CommandButton* cmdStart;
    rt::ui::CommandButton* cmdExit;
    rt::ui::ControlArray<rt::ui::Label> lblProcess;

    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsCOLIST;
    rt::db::Recordset rsJOBLIST;
    // In wksMAIN, so that one transaction covers them; closed when their files are missing.
    rt::db::Database dbCVLRGT;
    rt::db::Database dbBNW;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    bool bolLoaded = false;

    int intJOBNOSIZE = 0;
    QString strJOBNOTYPE;
    std::int16_t intTCONO = 0;
    int intStep = 0;
    QList<Step> steps_;
};
