/*
 * Swaps a folder between a label for viewing and a text box for editing, using controls that
 * belong to the host window. attach() has to come first, because the other methods work through
 * the form and control pointers it keeps. start() and end() bracket one change: start() keeps the
 * two button captions it replaces and end() puts them back, while changing() tells the window
 * which meaning its buttons have at the moment.
 */
#include "folderfield.h"

#include "core/frmDBPSearch.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"

void FolderField::attach(rt::ui::Form& form, const Controls& controls)
{
    form_ = &form;
    c_ = controls;
    form.onKeyPress(c_.text, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    form.onGotFocus(c_.text, [this] { qvSelectAll(c_.text); });
    QObject::connect(c_.chooser, &QPushButton::clicked, &form, [this] { choose(); });
    setViewingTabOrder();
    form.setCancelButton(c_.exit);   // Esc leaves; while changing, it cancels the change
}

void FolderField::setViewingTabOrder()
{
    // With one button as both cancel and exit, it is listed once; otherwise cancel gets its own
    // place after save.
    if (c_.cancel == c_.exit)
        form_->setTabOrder({c_.exit, c_.save});
    else
        form_->setTabOrder({c_.exit, c_.save, c_.cancel});
}

void FolderField::show(const QString& folder)
{
    c_.label->setCaption(folder);
    c_.text->setVisible(false);
    c_.chooser->setVisible(false);
}

// The chooser's answer goes into the text box as it comes, a Cancel's blank included.
void FolderField::choose()
{
    frmDBPSearch chooser;
    chooser.strSelectedPath = c_.text->text();
    chooser.showModal();
    c_.text->setText(chooser.strSelectedPath);
}

bool FolderField::fits(const QString& folder)
{
    // The limit itself is allowed: 255 characters pass, 256 are refused.
    if (folder.size() <= kMaxFolder) return true;
    rt::ui::MsgBox(
        QStringLiteral("The Location (Path) is %1 characters long.").arg(folder.size()) + QStringLiteral("\r\n") +
            QStringLiteral("A location may have at most %1 characters; nothing has been saved.").arg(kMaxFolder),
        rt::ui::vbCritical, QStringLiteral("Location Too Long"));
    c_.text->setFocus();
    return false;
}

void FolderField::start(const QString& folder)
{
    // Kept before the captions are overwritten. A second start() without end() would keep
    // "&Cancel" as the caption to restore.
    saveCaption_ = c_.save->caption();
    cancelCaption_ = c_.cancel->caption();
    c_.save->setCaption(QStringLiteral("&Update Location Setting"));
    c_.cancel->setCaption(QStringLiteral("&Cancel"));
    c_.label->setVisible(false);
    c_.text->setText(folder);
    c_.text->setVisible(true);
    // A shared button has to stay visible, as it is now the way to cancel.
    if (c_.exit != c_.cancel) c_.exit->setVisible(false);
    c_.chooser->setVisible(true);
    form_->setTabOrder({c_.text, c_.save, c_.cancel});
    form_->setCancelButton(c_.cancel);
    c_.text->setFocus();
    changing_ = true;
}

void FolderField::end()
{
    c_.save->setCaption(saveCaption_);
    c_.cancel->setCaption(cancelCaption_);
    changing_ = false;
    c_.label->setVisible(true);
    c_.text->setVisible(false);
    c_.chooser->setVisible(false);
    // Shown again before it takes the focus below.
    c_.exit->setVisible(true);
    setViewingTabOrder();
    form_->setCancelButton(c_.exit);
    c_.exit->setFocus();
}
