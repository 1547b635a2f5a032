/*
 * Fills list widgets with drives, folders and files read from the file system, and adds a
 * calendar, a masked edit box and a tabbed dialog. A folder text passes through localFolder() and
 * is cleaned before a list keeps it as its path, and the rows are then rebuilt from that path.
 * Rebuilding runs with the widget's signals blocked, so users of a list hear of real choices and
 * moves, not of the refilling. The lists are not connected to each other here: a window has to
 * pass a drive's or folder's path on to the next list.
 */
#include "filelists.h"

#include "platform/db/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace rt::ui {

namespace {
// Holds a row's full folder path, since the row's text is only an indented name.
const int kPathRole = Qt::UserRole + 1;

QString localFolder(const QString& pathText)
{
    // A blank text means the current directory.
    return pathText.trimmed().isEmpty() ? QDir::currentPath() : rt::paths::resolve(pathText);
}

bool readable(const QString& folder)
{
    const QFileInfo fi(folder);
    // On a folder the execute permission is the right to enter it, so listing alone is not enough.
    return fi.isDir() && fi.isReadable() && fi.isExecutable();
}
}   // namespace

// ---- DriveListBox -----------------------------------------------------------------------------

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Filled before the signal is connected; the first drive becomes the current one.
    setDrives({{QStringLiteral("c:"), rt::paths::home()}, {QStringLiteral("/"), QStringLiteral("/")}});
    connect(this, &QComboBox::currentIndexChanged, this, &DriveListBox::changed);
}

void DriveListBox::setDrives(const QList<QPair<QString, QString>>& drives)
{
    // Emptying and refilling moves the current index, which would raise changed() for a choice
    // nobody made.
    const QSignalBlocker quiet(this);
    clear();
    for (const auto& d : drives) addItem(d.first, d.second);
}

bool DriveListBox::setDrive(const QString& name)
{
    const QString n = name.trimmed();
    for (int i = 0; i < count(); ++i) {
        // Besides the exact name, the first two characters are enough: "C:\data" chooses "c:" and
        // the rest is ignored. A one-character name such as "/" has to match exactly.
        if (itemText(i).compare(n, Qt::CaseInsensitive) == 0 ||
            (n.size() >= 2 && itemText(i).startsWith(n.left(2), Qt::CaseInsensitive))) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

QString DriveListBox::drivePath() const { return currentData().toString(); }

bool DriveListBox::available() const { return currentIndex() >= 0 && readable(drivePath()); }

// ---- DirListBox -------------------------------------------------------------------------------

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemClicked, this, &DirListBox::clicked);
    // The path is copied out of the item before setPath() runs, because fill() deletes the rows,
    // this item among them.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* it) { setPath(it->data(kPathRole).toString()); });
    setPath(QDir::currentPath());
}

bool DirListBox::setPath(const QString& pathText)
{
    const QString p = QDir::cleanPath(localFolder(pathText));
    if (!readable(p)) return false;
    // A path set again is still re-read from disk, but changed() is raised only for a different
    // one, after the rows are in place.
    const bool moved = p != path_;
    path_ = p;
    fill();
    if (moved) emit changed();
    return true;
}

void DirListBox::fill()
{
    const QSignalBlocker quiet(this);
    clear();
    QStringList chain;
    // Climbs from the path to the root, putting each folder in front: "/srv/data" gives "/",
    // "/srv", "/srv/data", indented by 0, 2 and 4 blanks. The sub-folders follow with 6.
    for (QDir d(path_);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    int depth = 0;
    for (const QString& folder : chain) {
        // The root has an empty file name, so its whole path is shown.
        const QString name = depth == 0 ? folder : QFileInfo(folder).fileName();
        auto* it = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name);
        it->setData(kPathRole, folder);
        addItem(it);
        ++depth;
    }
    // Must come before the sub-folders are added: at this point the last row is the path itself.
    setCurrentRow(count() - 1);
    QDir here(path_);
    QStringList subs = here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& s : subs) {
        auto* it = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + s);
        it->setData(kPathRole, here.filePath(s));
        addItem(it);
    }
}

QString DirListBox::selectedPath() const
{
    const QListWidgetItem* it = currentItem();
    return it ? it->data(kPathRole).toString() : path_;
}

QString DirListBox::list(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->data(kPathRole).toString() : QString();
}

// ---- FileListBox ------------------------------------------------------------------------------

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemClicked, this, &FileListBox::clicked);
    connect(this, &QListWidget::itemDoubleClicked, this, &FileListBox::doubleClicked);
    path_ = QDir::currentPath();
    refresh();
}

void FileListBox::setPath(const QString& pathText)
{
    // Unlike the folder list, this takes a folder that cannot be read and then shows no files.
    path_ = QDir::cleanPath(localFolder(pathText));
    refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    pattern_ = pattern.trimmed().isEmpty() ? QStringLiteral("*.*") : pattern.trimmed();
    refresh();
}

void FileListBox::refresh()
{
    const QSignalBlocker quiet(this);
    clear();
    QList<QRegularExpression> patterns;
    for (const QString& p : pattern_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*.*" matches every name, also one without an extension, as it did on the original platform.
        const QString glob = p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed();
        // The expression is anchored at both ends, so "*.mdb" takes "data.MDB" but not
        // "data.mdb.bak".
        patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob),
                                       QRegularExpression::CaseInsensitiveOption);
    }
    const QStringList files = QDir(path_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& f : files) {
        for (const QRegularExpression& re : patterns) {
            if (re.match(f).hasMatch()) {
                addItem(f);
                // A file that fits several patterns is listed once.
                break;
            }
        }
    }
}

QString FileListBox::fileName() const
{
    const QListWidgetItem* it = currentItem();
    return it ? it->text() : QString();
}

QString FileListBox::list(int i) const
{
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

// ---- Calendar ---------------------------------------------------------------------------------

Calendar::Calendar(QWidget* parent) : QCalendarWidget(parent)
{
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

void Calendar::setValue(const QDate& d)
{
    setSelectedDate(d);
    setCurrentPage(d.year(), d.month());
}

// A day the target month lacks becomes its last day and is not restored: 31 March goes back to 28
// or 29 February, and forward again to 28 or 29 March.
void Calendar::previousMonth() { setValue(value().addMonths(-1)); }
void Calendar::nextMonth() { setValue(value().addMonths(1)); }

// ---- MaskedEdit -------------------------------------------------------------------------------

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent) { setFocusPolicy(Qt::StrongFocus); }

void MaskedEdit::setMask(const QString& mask)
{
    mask_ = mask;
    // Qt's mask characters: 0 optional digit, 9 required digit, # optional digit or sign,
    // n optional and N required letter or digit, a optional letter, x any character.
    QString qt;
    // Translates one mask character at a time; "(999) 999-9999" becomes "(000) 000-0000", because
    // 9 and 0 have swapped meanings in the two notations.
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        switch (c.unicode()) {
        case '9': qt += QLatin1Char('0'); break;
        case '0': qt += QLatin1Char('9'); break;
        case '#': qt += QLatin1Char('#'); break;
        case 'a': qt += QLatin1Char('n'); break;
        case 'A': qt += QLatin1Char('N'); break;
        case '?': qt += QLatin1Char('a'); break;
        case '&':
        case 'C': qt += QLatin1Char('x'); break;
        case '>':
        case '<': qt += c; break;
        case '\\':
            // The escaped character is consumed here so that it is not translated; a backslash at
            // the very end is dropped.
            if (i + 1 < mask.size()) {
                qt += QLatin1Char('\\');
                qt += mask[++i];
            }
            break;
        default:
            // A literal that Qt would read as a mask character needs a backslash: "D9" becomes
            // "\D0".
            if (QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\").contains(c)) qt += QLatin1Char('\\');
            qt += c;
        }
    }
    // The part after the semicolon makes a blank the prompt character, which clipText() relies on.
    setInputMask(mask.isEmpty() ? QString() : qt + QStringLiteral("; "));
}

// QLineEdit::text() leaves out unfilled positions, while displayText() keeps them as blanks. It is
// not virtual, so a call through a QLineEdit pointer gets the base text.
QString MaskedEdit::text() const { return mask_.isEmpty() ? QLineEdit::text() : displayText(); }

void MaskedEdit::setText(const QString& t) { QLineEdit::setText(t); }

QString MaskedEdit::clipText() const
{
    if (mask_.isEmpty()) return QLineEdit::text();
    // The typed characters: the display text without the mask's literal positions.
    const QString shown = displayText();
    QString out;
    int pos = 0;
    // Here i walks the mask and pos the shown text. They drift apart because a case mark takes no
    // shown position and a backslash pair takes one. With mask "99/99" showing "12/3 " the result
    // is "123".
    for (int i = 0; i < mask_.size() && pos < shown.size(); ++i) {
        const QChar c = mask_[i];
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) continue;
        if (c == QLatin1Char('\\')) {
            ++i;
            ++pos;
            continue;
        }
        if (QStringLiteral("90#aA?&C").contains(c)) {
            // A blank typed by the user looks like an unfilled position and is left out too.
            if (shown[pos] != QLatin1Char(' ')) out += shown[pos];
        }
        ++pos;
    }
    return out;
}

// ---- TabbedDialog -----------------------------------------------------------------------------

TabbedDialog::TabbedDialog(QWidget* parent) : QTabWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

QWidget* TabbedDialog::addPage(const QString& caption)
{
    // Created without a parent; addTab() hands it to the tab widget, which then owns it.
    auto* page = new QWidget;   // unnamed: a page is not a control of the window
    addTab(page, caption);
    return page;
}

}   // namespace rt::ui
