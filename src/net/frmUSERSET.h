#pragma once
// The user settings dialog: shows and changes the folder of the user's own database, kept per
// user number in USERPATH of "USERPATH.mdb" in the program folder.
//
// The opener sets lngUSERTAG and shows the dialog modally. Afterwards, when bolPATHISOK is True,
// strUSERPATH is the folder to take as the user folder (without a trailing separator); when it is
// False the opener keeps its folder. A folder is saved only when it holds "CVLUSER.mdb". Engine
// failures while saving are shown in the processing error box and leave the dialog open. The
// folder is saved against the user's row as the dialog read it (FolderRecord): a folder saved
// meanwhile from another machine refuses the save ("Changed by Another User", naming the
// "Location (Path)"), the dialog then shows theirs in its label with the typing kept in the box;
// saving again writes over it.

#include "folderrecord.h"
#include "foldersettings.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

#include <cstdint>
#include <memory>

class frmUSERSET : public FolderSettingsForm {
    Q_OBJECT
public:
    frmUSERSET();

    std::int32_t lngUSERTAG = 0;   // in: the user number; 0 when the program has none
    QString strUSERPATH;           // out: the user folder (or the message shown in its place)
    bool bolPATHISOK = false;      // out

protected:
    void Form_Load() override;

private:
    void cmdUSERPATH_Click();
    void cmdExit_Click();
    void saveFolder();

    rt::ui::Label* lblUSERPATH;
    rt::ui::TextBox* txtUSERPATH;
    rt::ui::CommandButton* cmdUSERPATH;
    rt::ui::CommandButton* cmdExit;

    bool bolUserPathMissing = false;
    std::unique_ptr<FolderRecord> record_;   // the user's row of USERPATH as the dialog showed it
};
