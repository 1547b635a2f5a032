#pragma once
// The one chooser window that the folder, file and picture choosers (frmDBPSearch, frmqvSelectFile,
// frmCVLBMPSEL) are made from: a drive list, a folder list and a file list, the location in view,
// Select and Cancel.
//
// Contract, for the chooser's in/out member (selected()):
// - at load the member's value is kept for Esc, and the member becomes the current folder;
// - Select: the member becomes the location shown (lblPATHNAME), trimmed: the folder in view, or
//   the file last clicked when the chooser shows files' paths;
// - Cancel: the member becomes " " (one blank);
// - Esc anywhere in the window: the member gets back the value kept at load;
// each of them unloads the window. Paths are this machine's (absolute, "/" separated); the path
// rules (rt::paths) read them back as they are.
// A drive that cannot be read is refused with "Drive Unavailable." and the lists return to the
// last drive that could be read; the window stays open.

#include "platform/ui/controls.h"
#include "platform/ui/filelists.h"
#include "platform/ui/form.h"

#include <QString>

// A folder and a name joined with exactly one "/" (also when the folder is the root).
QString qvJoinFolderFile(const QString& folder, const QString& name);

class ChooserForm : public rt::ui::Form {
    Q_OBJECT
public:
    // Loads the window and shows `folder` in the folder and file lists, as an opener that sets the
    // folder list's path before showing the window does. False when the folder cannot be read.
    bool setFolderPath(const QString& folder);

protected:
    struct Captions {
        QString window;
        QString drives;      // lblDrives
        QString location;    // Label1
        QString filesName;   // the control name of the label above the file list
        QString files;       // its caption
        QString pattern;     // the file list's pattern
    };
    ChooserForm(const QString& name, const Captions& captions);

    // The window's in/out member.
    virtual QString& selected() = 0;
    // True when a click on a file shows the file's path as the location.
    virtual bool showsFiles() const { return true; }

    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;

    rt::ui::Label* lblDrives;
    rt::ui::DriveListBox* Drive1;
    rt::ui::Label* Label3;
    rt::ui::DirListBox* Dir1;
    rt::ui::Label* lblFiles;   // Label4 or lblFileType
    rt::ui::FileListBox* File1;
    rt::ui::Label* Label2;
    rt::ui::Label* Label1;
    rt::ui::Label* lblPATHNAME;
    rt::ui::CommandButton* cmdSelect;
    rt::ui::CommandButton* cmdCancel;

private:
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void File1_Click();
    // The drive of the list that holds `folder` (the home drive for folders under home).
    QString driveOf(const QString& folder) const;

    QString strLoadValue;   // the member at load, given back on Esc
    QString strLastDrive;   // the last drive that could be read
};
