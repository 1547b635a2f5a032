#pragma once
// What the network and the user settings dialogs share: the rows of the user's name and number
// above a location row whose folder is changed in place (FolderField).

#include "folderfield.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

#include <utility>

class FolderSettingsForm : public rt::ui::Form {
    Q_OBJECT
protected:
    FolderSettingsForm(const QString& name, const QString& caption);

    // The name, number and location rows, the folder's label and text box (named as given) and the
    // chooser button, in their places. Answers the folder's label and text box.
    std::pair<rt::ui::Label*, rt::ui::TextBox*> addSettingRows(const QString& folderLabelName,
                                                               const QString& folderTextName);
    // strUserName := the session's user name, shown in its label.
    void showUserName();

    rt::ui::Label* lblHUSERNAME;
    rt::ui::Label* lblUSERNAME;
    rt::ui::Label* lblHUSERTAG;
    rt::ui::Label* lblUSERTAG;
    rt::ui::Label* lblHNETPATH;
    rt::ui::CommandButton* cmdSelectPath;

    QString strUserName;
    FolderField folderField;   // attached by the dialog once its buttons are built
};
