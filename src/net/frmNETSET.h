#pragma once
// The network settings dialog: shows and changes the folder of the network database (the one row
// of NETPATH in "NETPATH.mdb" of the program folder, made from the module's own path database
// when missing) and adds the session's user to the network user list.
//
// The opener sets strMODULEID ("RGT") and shows the dialog modally; it hands nothing back. Engine
// failures while saving or adding are shown in the processing error box and leave the dialog open
// in the state it was in. The folder is saved against the row as the dialog read it (FolderRecord):
// a folder another user saved meanwhile refuses the save ("Changed by Another User", naming the
// "Location (Path)"), the dialog then shows theirs in its label with the typing kept in the box;
// saving again writes over it.

#include "folderrecord.h"
#include "foldersettings.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <memory>

class frmNETSET : public FolderSettingsForm {
    Q_OBJECT
public:
    frmNETSET();

    QString strMODULEID;   // in: the module code

protected:
    void Form_Load() override;

private:
    void ShowUserNumber();
    void cmdNETPATH_Click();
    void cmdAdd_Click();
    void saveLocation();
    void cancelChange();
    void addUser();

    rt::ui::Label* lblNETPATH;
    rt::ui::TextBox* txtNETPATH;
    rt::ui::CommandButton* cmdNETPATH;
    rt::ui::CommandButton* cmdAdd;
    rt::ui::CommandButton* cmdExit;

    QString strFolder;                       // as read or last saved, trimmed
    QString strNetDatabase;                  // the full path qvNetPath answered
    std::unique_ptr<FolderRecord> record_;   // the row of NETPATH as the dialog showed it
};
