/*
 * Builds the user name, user number and location rows that the folder dialogs derived from this
 * form have in common. A derived constructor calls addSettingRows() before it attaches
 * folderField, since that call creates the chooser button and the label and text box to hand over.
 * showUserName() belongs to loading and also sets strUserName for later lookups.
 */
#include "foldersettings.h"

#include "qvnet.h"

using namespace rt::ui;

FolderSettingsForm::FolderSettingsForm(const QString& name, const QString& caption) : Form(name)
{
    setCaption(caption);
    setClientSize(7440, 2520);
}

std::pair<Label*, TextBox*> FolderSettingsForm::addSettingRows(const QString& folderLabelName,
                                                               const QString& folderTextName)
{
    lblHUSERNAME = addLabel(QStringLiteral("lblHUSERNAME"), {120, 180, 1560, 285}, QStringLiteral("User Name:"));
    lblUSERNAME = addLabel(QStringLiteral("lblUSERNAME"), {1800, 150, 3000, 315});
    lblHUSERTAG = addLabel(QStringLiteral("lblHUSERTAG"), {120, 600, 1560, 285}, QStringLiteral("User Number:"));
    lblUSERTAG = addLabel(QStringLiteral("lblUSERTAG"), {1800, 570, 1200, 315});
    lblHNETPATH = addLabel(QStringLiteral("lblHNETPATH"), {120, 1020, 1560, 285}, QStringLiteral("Location (Path):"));
    // The label and the text box get the same rectangle, so swapping one for the other moves
    // nothing on the window.
    Label* folderLabel = addLabel(folderLabelName, {1800, 990, 5040, 315});
    for (Label* h : {lblHUSERNAME, lblHUSERTAG, lblHNETPATH}) h->setTextAlign(vbRightJustify);
    for (Label* v : {lblUSERNAME, lblUSERTAG, folderLabel}) {
        v->setBorderStyle(1);
        setBackColor(v, kWhite);
    }
    // Not limited while typing: a folder too long is refused with a message when it is saved.
    TextBox* folderText = addTextBox(folderTextName, {1800, 990, 5040, 315});
    // The folder box ends at 1800 + 5040 = 6840, so the button starts 60 to its right and ends at
    // 7275, within the client width of 7440.
    cmdSelectPath = addButton(QStringLiteral("cmdSelectPath"), {6900, 990, 375, 315}, QStringLiteral("="));
    cmdSelectPath->setToolTip(QStringLiteral("Click for Location Selection Form"));
    return {folderLabel, folderText};
}

void FolderSettingsForm::showUserName()
{
    strUserName = qvUserName();
    lblUSERNAME->setCaption(strUserName);
}
