#pragma once
// What the job's cost-code group window and its options window share: the members the job list
// hands them, the header that names the company and job, the job's JOBLIST row and the user's
// JOBDEFAULTS row, and the defaults row itself.
//
// Each window edits the one job row of strJobBookmark through the record window (kinds/
// recordwindow.h), its boxes bound to their fields: Update writes only the boxes changed since the
// load; another user's change meanwhile to any field the window shows refuses the save ("Changed
// by Another User", naming the boxes by their labels), after which the window shows the job as
// stored with the typing kept and checks again at the next Update; a job deleted meanwhile is told
// and not made again.

#include "kinds/recordwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class JobWindow : public rt::ui::Form {
    Q_OBJECT
public:
    QString strDATAPATH;
    QString strUSERPATH;
    QString strJobBookmark = QStringLiteral(" ");

    // The header: company number text and name, job number and name, as the list shows them.
    void showJob(const QString& cono, const QString& coname, const QString& jobno, const QString& jobname);

protected:
    JobWindow(const QString& name, const QString& caption, int width, int height);

    // Fills the window from the job's row (positioned), at the load and again after another
    // user's change refused a save; a thrown rt::db::Error fails the load.
    virtual void LoadJob(rt::db::Recordset& job) = 0;
    // After the load: the box the user starts in.
    virtual void FocusFirstField() {}
    // After a reload: what the window shows beside the boxes, computed again.
    virtual void JobReloaded() {}
    // Update: false refuses (the window showed its box and focused the field); nothing is written.
    virtual bool ValidateJob() { return true; }
    // The boxes and the fields they show (bound in the window's constructor).
    RecordBinding& fields() { return record_.binding(); }

    // The user's defaults row, made first when the table is empty, the recordset on it. The blank
    // row of the options window also clears the three hours and method switches.
    rt::db::Recordset& defaultsRow(bool optionsWindow);

    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    rt::ui::CommandButton* cmdUpdate = nullptr;
    rt::ui::CommandButton* CmdCancel = nullptr;
    bool bolLoaded = false;

private:
    void cmdUpdate_Click();

    rt::ui::Label* lblCONO;
    rt::ui::Label* lblCONAME;
    rt::ui::Label* lblJOBNO;
    rt::ui::Label* lblJOBNAME;
    rt::db::Workspace wksMAIN;
    rt::db::Database dbMAIN;
    rt::db::Recordset rsJOBLIST;
    rt::db::Workspace wksUSER;
    rt::db::Database dbUSER;
    rt::db::Recordset rsJOBDEFAULTS;
    rt::kinds::RecordWindow record_;
};

// The whole number of a typed text, halves to even; 0 for a text that is no number ("1x") or a
// value outside the 16-bit range.
std::int16_t jobWholeNumber(const QString& text);
