#pragma once
// "Select Zypher Database Locaton": shows and changes the folder of the DidEvo download utility's
// database "ZYPMAIN.mdb", kept in the first row of ZYPPATH in "ZYPPATH.mdb" of the program folder.
//
// Shown modally with nothing set before. Afterwards bolPATHISOK tells whether strZYPPATH is a
// folder to take: False when the path database is missing, and after a typed folder failed its
// check (or could not be stored); a folder taken is stored at once, against the row as the window
// showed it (net/folderrecord.h): another user's folder stored meanwhile refuses the save, naming the
// "Location (Path)", and then shows in the label with the typing kept in the box.

#include "net/folderrecord.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <memory>

class frmZYPSET : public rt::ui::Form {
    Q_OBJECT
public:
    frmZYPSET();

    QString strZYPPATH;         // out
    bool bolPATHISOK = false;   // out

protected:
    void Form_Load() override;

private:
    void cmdZYPPATH_Click();
    void cmdExit_Click();
    void cmdSelectPath_Click();
    void StartEditing();
    void StoreFolder();
    void EndEditing();

    rt::ui::Label* lblHZYPPATH;
    rt::ui::Label* lblZYPPATH;
    rt::ui::TextBox* txtZYPPATH;
    rt::ui::CommandButton* cmdZYPPATH;
    rt::ui::CommandButton* cmdExit;
    rt::ui::CommandButton* cmdSelectPath;

    bool bolMissing = false;
    std::unique_ptr<FolderRecord> record_;   // the first row of ZYPPATH as the window showed it
    bool bolEditing = false;
    QString strZYPPATHCaption;
    QString strExitCaption;
};
