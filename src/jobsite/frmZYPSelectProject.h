#pragma once
// "Select Zypher Project Code and Job Site Type": the DidEvo project (a row of PROJECTS in the
// download utility's "ZYPMAIN.mdb") and the site type under which the job site's cost codes are
// cross-referenced. Reads only.
//
// The opener sets lngPROJTAG and intSITETYPE, loads the chooser and, unless bolClosed says the load
// already ended it (no "ZYPPATH.mdb", or no folder in it), shows it modally; bolGoForIt True then
// hands back a project found in PROJECTS and a site type of 1 to 4.

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <cstdint>

class frmZYPSelectProject : public rt::ui::Form {
    Q_OBJECT
public:
    frmZYPSelectProject();

    std::int32_t lngPROJTAG = 0;   // in and out
    int intSITETYPE = 0;           // in and out
    bool bolGoForIt = false;       // out
    bool bolClosed = false;        // out: the load ended the chooser without a choice
    QString strPROJCODE;           // out, with bolGoForIt: the chosen project's code and name
    QString strPROJNAME;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void txtPROJCODE_Change();
    void txtPROJCODE_LostFocus();
    void optSITETYPE_Click(int index);
    void SearchProjects();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void closeAtLoad(const QString& message);

    rt::ui::TextBox* txtPROJCODE;
    rt::ui::Label* lblHPROJCODE;
    rt::ui::Label* lblHPROJNAME;
    rt::ui::Label* lblPROJNAME;
    rt::ui::CommandButton* cmdProjectSearch;
    rt::ui::Frame* frmSITETYPE;
    rt::ui::ControlArray<rt::ui::OptionButton> optSITETYPE;
    rt::ui::CommandButton* cmdCancel;
    rt::ui::CommandButton* cmdUpdate;

    QString strZYPFolder;
    bool bolProjectFound = false;
    bool bolReady = false;
    bool bolSearching = false;
    rt::db::Workspace wksZYPMAIN;
    rt::db::Recordset rsPROJECTS;
};
