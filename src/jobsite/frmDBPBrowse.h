#pragma once
// The job-site list "Job Sites": the name, folder and tag of every job site the program knows,
// kept in DBPATHS of "DBPATHS.mdb" in the program folder, with browse, in-place add and edit,
// delete and print.
//
// The opener sets strMODULEID, lngMAINHeight and lngMAINWidth and shows the window modeless. A new
// job site takes its tag from the counter DBTAGS; when no tag can be had the add is refused and
// the edit stays open. Deleting a job site removes its row only, never its folder.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>

class frmDBPBrowse : public ListWindow {
    Q_OBJECT
public:
    frmDBPBrowse();

    QString strMODULEID;     // in: module id for the printed listing
    int lngMAINHeight = 0;   // in: the main window's client size, to centre the folder chooser
    int lngMAINWidth = 0;

    // Set once an existing job site has been saved; it lasts for the rest of the program's run, so
    // every later Exit of the list reminds the user to select the site again.
    static inline bool bolSiteChanged = false;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

    bool validate() override;
    bool prepareAdd() override;
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    void saved(bool adding) override;
    QString deleteQuestion(rt::db::Recordset& rs) override;
    void PrintList() override;
    void ExitList() override;

private:
    void cmdSelectPath_Click();
    void txtPATHTEXT_LostFocus();

    rt::ui::Label* lblHPATHNAME;
    rt::ui::Label* lblHPATHTEXT;
    rt::ui::ControlArray<rt::ui::Label> lblPATHNAME;
    rt::ui::ControlArray<rt::ui::Label> lblPATHTEXT;
    rt::ui::TextBox* txtPATHNAME;
    rt::ui::TextBox* txtPATHTEXT;
    rt::ui::CommandButton* cmdSelectPath;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdEdit;
    rt::ui::CommandButton* cmdDelete;
    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdUpdate;
    rt::ui::CommandButton* cmdExit;

    rt::db::Workspace wksPATH;
    std::int32_t lngNewTag = 0;
};
