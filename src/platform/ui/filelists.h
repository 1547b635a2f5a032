#pragma once
// The drive, folder and file lists the choosers are built from, the calendar, the masked edit box
// and the tabbed dialog.
//
// Contract:
// - Drives are named places to start from: "c:" is the user's home folder (as a "C:" prefix in a
//   stored folder text is), "/" the file system's root. A drive that cannot be read is refused.
// - The folder list shows the folders from the root down to its path, then the sub-folders of its
//   path; a double-click opens the folder clicked (its path changes and `changed` is raised), a click
//   only chooses it (`clicked`).
// - The file list shows the files of its path that match its pattern ("*.mdb", several separated
//   by ";"), without regard to letter case, sorted by name.
// - Paths are this machine's folder paths; setting one follows the path rules (rt::paths::resolve).

#include "controls.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

namespace rt::ui {

class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // The drives offered: name and the folder it stands for.
    void setDrives(const QList<QPair<QString, QString>>& drives);
    QString drive() const { return currentText(); }
    // Chooses the drive named `name` (case ignored); false when it is not offered.
    bool setDrive(const QString& name);
    QString drivePath() const;   // the folder of the drive chosen
    bool available() const;      // the drive chosen can be read

signals:
    void changed();   // another drive was chosen, by the user or by code
};

class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // Shows a folder; false (and nothing changes) when it cannot be read.
    bool setPath(const QString& pathText);
    // The folder of the row chosen (the path itself when none is).
    QString selectedPath() const;
    QString list(int i) const;   // folder path of row i
    int listCount() const { return count(); }

signals:
    void changed();   // the path changed
    void clicked();   // a folder was chosen by a click

private:
    void fill();
    QString path_;
};

class FileListBox : public QListWidget {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& pathText);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    void refresh();
    QString fileName() const;   // the file chosen ("" when none)
    QString list(int i) const;
    int listCount() const { return count(); }
    int listIndex() const { return currentRow(); }

signals:
    void clicked();
    void doubleClicked();

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

// A calendar showing one month and holding one date.
class Calendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit Calendar(QWidget* parent = nullptr);
    QDate value() const { return selectedDate(); }
    void setValue(const QDate& d);
    void previousMonth();   // the date moves one month back (the day kept where the month has it)
    void nextMonth();
};

// A text box with an input mask of the original platform's characters: 9 optional digit, # digit
// or sign, 0 required digit, a optional letter or digit, A required letter or digit, ? letter,
// & and C any character, > upper-case and < lower-case what follows, \ takes the next literally;
// other characters are literals. Positions not typed show the prompt character (a blank).
// text() is the formatted text with literals and blanks; clipText() only what was typed.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);
    QString mask() const { return mask_; }
    void setMask(const QString& mask);
    QString text() const;
    void setText(const QString& t);
    QString clipText() const;

private:
    QString mask_;
};

// A tabbed dialog: each tab a page that holds controls; tab() is the index of the tab shown.
class TabbedDialog : public QTabWidget {
    Q_OBJECT
public:
    explicit TabbedDialog(QWidget* parent = nullptr);
    QWidget* addPage(const QString& caption);   // the page's controls take it as their container
    QWidget* page(int i) const { return widget(i); }
    int tab() const { return currentIndex(); }
    void setTab(int i) { setCurrentIndex(i); }
};

}   // namespace rt::ui
