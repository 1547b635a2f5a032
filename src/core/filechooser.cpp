/*
 * Runs a window for picking a folder or file, in which a change of drive moves the folder list,
 * and the folder list in turn moves the file list and the location label. That label is what
 * Select hands back, so the handlers keep it in step with the lists. The result lives in the
 * member that the derived window supplies through selected(), and it is settled before the window
 * unloads.
 */
#include "filechooser.h"

#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <QFileInfo>
#include <QSignalBlocker>

using namespace rt::ui;

// "/" and "a.txt" give "/a.txt"; "/home" and "a.txt" give "/home/a.txt".
QString qvJoinFolderFile(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

namespace {

// A folder path as the file system names it, so that a home reached through a link still holds
// the folders below it.
QString canonicalFolder(const QString& path)
{
    // Empty for a path that does not exist; the path is then used as given.
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? path : c;
}

// The slash added to the root keeps "/home" from holding "/homework". The root "/" has its own
// case, because adding a slash would make "//", which ordinary paths do not start with.
bool holds(const QString& root, const QString& folder)
{
    if (root == QLatin1String("/")) return folder.startsWith(QLatin1Char('/'));
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

}   // namespace

ChooserForm::ChooserForm(const QString& name, const Captions& c) : Form(name)
{
    setCaption(c.window);
    setClientSize(6240, 5040);

    lblDrives = addLabel(QStringLiteral("lblDrives"), {120, 120, 2880, 255}, c.drives);
    Drive1 = add<DriveListBox>(QStringLiteral("Drive1"), {120, 390, 2880, 315});
    Label3 = addLabel(QStringLiteral("Label3"), {120, 810, 2880, 255}, QStringLiteral("Folders"));
    Dir1 = add<DirListBox>(QStringLiteral("Dir1"), {120, 1080, 2880, 2520});
    lblFiles = addLabel(c.filesName, {3240, 120, 2880, 255}, c.files);
    File1 = add<FileListBox>(QStringLiteral("File1"), {3240, 390, 2880, 3210});
    Label2 = addLabel(QStringLiteral("Label2"), {120, 3720, 6000, 255},
                      QStringLiteral("Double Click on a File Folder to Select"));
    Label1 = addLabel(QStringLiteral("Label1"), {120, 4125, 1200, 255}, c.location);
    lblPATHNAME = addLabel(QStringLiteral("lblPATHNAME"), {1380, 4080, 4740, 315});
    lblPATHNAME->setBorderStyle(1);
    cmdSelect = addButton(QStringLiteral("cmdSelect"), {1800, 4560, 1200, 375}, QStringLiteral("&Select"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {3240, 4560, 1200, 375}, QStringLiteral("&Cancel"));
    if (!c.pattern.isEmpty()) File1->setPattern(c.pattern);
    setTabOrder({Drive1, Dir1, File1, cmdSelect, cmdCancel});

    connect(Drive1, &DriveListBox::changed, this, &ChooserForm::Drive1_Change);
    connect(Dir1, &DirListBox::changed, this, &ChooserForm::Dir1_Change);
    connect(Dir1, &DirListBox::clicked, this, &ChooserForm::Dir1_Click);
    connect(File1, &FileListBox::clicked, this, &ChooserForm::File1_Click);
    // selected() is pure virtual here, so it is called from the handlers, which run once the
    // derived window exists, and not from this constructor.
    connect(cmdSelect, &QPushButton::clicked, this, [this] {
        selected() = lblPATHNAME->caption().trimmed();
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        selected() = QStringLiteral(" ");
        unload();
    });
}

bool ChooserForm::setFolderPath(const QString& folder)
{
    // Loading comes first: Form_Load puts the lists on the current folder and would undo a path
    // set before it.
    load();
    return Dir1->setPath(folder);
}

void ChooserForm::Form_Load()
{
    setKeyPreview(true);
    const QString here = currentFolder();
    {
        // The lists start on the current folder; no drive change is raised for that.
        const QSignalBlocker quiet(Drive1);
        Drive1->setDrive(driveOf(here));
    }
    // Kept before selected() is overwritten below; Esc could not restore it otherwise.
    strLoadValue = selected();
    strLastDrive = Drive1->drive();
    selected() = here;
    lblPATHNAME->setCaption(here);
    Dir1->setPath(here);
    // Called directly, so that the label and the file list are filled whether or not setPath
    // raised a change.
    Dir1_Change();
}

void ChooserForm::Form_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    if (keyCode != vbKeyEscape) return;
    // Clears the key, which marks it as handled.
    keyCode = 0;
    selected() = strLoadValue;
    unload();
}

void ChooserForm::Drive1_Change()
{
    if (Drive1->available() && Dir1->setPath(Drive1->drivePath())) {
        strLastDrive = Drive1->drive();
        return;
    }
    // Names the refused drive, so it must run before the selection is put back.
    MsgBox(QStringLiteral("Drive Unavailable."), vbCritical,
           QStringLiteral("Cannot access drive: ") + Drive1->drive().trimmed() + QStringLiteral(" at this time."));
    Drive1->setDrive(strLastDrive);
}

void ChooserForm::Dir1_Change()
{
    lblPATHNAME->setCaption(Dir1->path());
    // Shows the new location at once, before the file list turns to the folder.
    lblPATHNAME->repaint();
    File1->setPath(Dir1->path());
}

void ChooserForm::Dir1_Click()
{
    Dir1_Change();
    File1->refresh();
}

void ChooserForm::File1_Click()
{
    if (!showsFiles()) return;
    const QString name = File1->fileName();
    if (name.isEmpty()) return;
    lblPATHNAME->setCaption(qvJoinFolderFile(File1->path(), name));
}

// The longest root that holds the folder wins: with drives at "/" and "/home/ann", the folder
// "/home/ann/docs" belongs to the second. On a tie the earlier drive stays, and no match gives an
// empty string.
QString ChooserForm::driveOf(const QString& folder) const
{
    const QString f = canonicalFolder(folder);
    QString best;
    int bestLength = -1;
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = canonicalFolder(Drive1->itemData(i).toString());
        if (holds(root, f) && root.size() > bestLength) {
            best = Drive1->itemText(i);
            bestLength = int(root.size());
        }
    }
    return best;
}
