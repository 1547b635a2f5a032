#pragma once
// The seams between the windows and the desktop: message and input boxes, choosers, the print
// dialog, sounds, web addresses, the user name, the clock, modal windows and the event pump.
//
// Contract:
// - Every window and routine asks the desktop through these functions, never through Qt's dialogs,
//   QDateTime::currentDateTime() or the environment directly.
// - In the program the desktop seams do the real thing. A test installs its own `Seams` (the window
//   test driver does): it answers boxes and dialogs from a script, records each box, sets the clock
//   and the user, and drives modal windows. No call here ever shows a real modal box in a test.
// - Everything runs on the one user-interface thread.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace rt::ui {

// MsgBox styles and answers, with the numbers of the original platform, so that a call reads
// MsgBox(text, vbYesNo | vbQuestion | vbDefaultButton2, title).
enum : int {
    // button sets (style & 7)
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    // icons (style & 0x70)
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    // default button (style & 0x300)
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    // answers
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// One message box as asked for. `title` is already the shown title (the program's title when the
// caller gave none).
struct Box {
    QString title;
    QString text;
    int style = vbOKOnly;

    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    // The answers the box offers, in order (vbOKCancel -> {vbOK, vbCancel}).
    QList<int> answers() const;
    // The answer of the default button (the first one unless vbDefaultButton2/3 names another that exists).
    int defaultAnswer() const;
    // The answer of a box that ends without one (closed by the system, or shown while the program
    // quits): Cancel where offered, else No, else Abort, else OK (an OK-only box).
    int safeAnswer() const;
    // What the box answers when it ended with `answer`: an answer it does not offer (0: none) is
    // the safe answer.
    int answerOrSafe(int answer) const;
};

// Names for test messages: "Yes/No", "critical", "Yes".
QString buttonsName(int buttons);
QString iconName(int icon);
QString answerName(int answer);

enum class Chooser { File,
                     Folder,
                     Picture };

// What the windows ask of the desktop. Install another with setSeams(); nullptr restores the desktop.
class Seams {
public:
    virtual ~Seams() = default;
    virtual int messageBox(const Box& box) = 0;
    // The typed text, or the empty text when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
    // A path, or the empty text when cancelled. `pattern` is a name filter such as "*.xlsx" (may be empty).
    virtual QString choosePath(Chooser kind, const QString& title, const QString& startFolder,
                               const QString& pattern) = 0;
    // The print dialog over `printer`: true when the user chose to print.
    virtual bool printDialog(QPrinter* printer) = 0;
    virtual void playSound(const QString& path) = 0;
    virtual void openUrl(const QString& url) = 0;
    virtual QString userName() = 0;
    virtual QDateTime now() = 0;
    // Shows `window` modally and returns after it has been hidden or closed.
    virtual void showModal(QWidget* window) = 0;
    virtual void doEvents() = 0;
    // A box, a chooser, a modal window or doEvents was asked for while a workspace transaction
    // is open: a programming error, since the events handled meanwhile could re-read or write
    // through the open transaction, and every other user waits for its locks as long as the user
    // takes. `what` names the call. The desktop logs it (a debug build stops there); the test
    // driver fails the test. The call goes ahead afterwards.
    virtual void yieldInTransaction(const QString& what);
};

// The installed seams (the desktop's when none is installed). Not owned.
Seams& seams();
void setSeams(Seams* s);

// The program's title, used as a box's title when the caller gives none ("Rigtally").
QString applicationTitle();

// --- The calls the windows make -------------------------------------------------------------

// A message box; returns the answer (vbOK ... vbNo). An empty title shows the program's title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// An input box; the typed text, or the empty text on Cancel.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// Desktop choosers; each returns a local path, or the empty text when cancelled.
QString chooseFile(const QString& title, const QString& startFolder, const QString& pattern = QString());
QString chooseFolder(const QString& title, const QString& startFolder);
QString choosePicture(const QString& title, const QString& startFolder);

// The print dialog for a printer the caller owns; true when the user chose to print.
bool printDialog(QPrinter* printer);

// Starts playing a wave file and returns at once; a missing or unplayable file, or no audio
// device, is silence. `path` follows the path rules (rt::paths::resolve).
void playSound(const QString& path);
// The error sound: "CVLMedia\ErrorSound.wav" of the current (program) folder, only when present.
void playErrorSound();

// Opens a web address (or file) with the desktop's handler.
void openUrl(const QString& url);

// The login name of the session; the empty text when the system cannot tell. The name decides the
// user's number, folder and access rights. Only in a build with RIGTALLY_DEMO_USERS (scripts/run's
// and the tests'), and in a demo folder only, another user that the demo maker added there:
// RIGTALLY_DEMO_USER names it (scripts/run --user sets it), and it is taken when the program
// folder's demo user list (demoUsersFile(), one name a line, a file of the running login's own that
// no one else may write) names it; otherwise the login name, with a line on standard error. Any
// login can make such a list in a folder of its own, so a program built without the option always
// runs as the login.
QString userName();
QString demoUsersFile();

// The clock.
QDateTime now();
QDate today();

// Shows one of the program's own windows modally; returns when it has been hidden or closed.
// The caller keeps ownership and reads the window's members afterwards.
void showModal(QWidget* window);

// Lets the window system handle pending events during a long loop.
void doEvents();

// What the desktop's doEvents does: handles pending events, at most once every few milliseconds,
// since a loop calls it for every row and polling the event sources costs more than a row.
void processPendingEvents();

// Boxes that a command asks for while its transaction is open, shown in order once it is over.
class LaterBoxes {
public:
    void add(const QString& prompt, int style = vbOKOnly, const QString& title = QString());
    // Shows the boxes held, in order, and forgets them.
    void show();
    bool isEmpty() const { return boxes_.isEmpty(); }

private:
    QList<Box> boxes_;
};

// --- Failures that escape a handler ------------------------------------------------------------

// A failure as the boxes show it: the engine's error number (0 for any other failure) and text.
struct Failure {
    QString number;
    QString description;
};
// The failure being handled; call only inside a catch block.
Failure currentFailure();
// The processing-error box "Error During Processing" naming where the failure happened; a save
// that another user's change or deletion refused (rt::db::errc::ChangedSinceLoad,
// DeletedSinceLoad) shows its own message instead, "Changed by Another User" or "Deleted by
// Another User".
void showProcessingError(const QString& place, const Failure& failure);
// Runs `fn`; a failure that escapes it is shown in the processing-error box under `place` and goes
// no further. False when `fn` failed. The windows' handlers run under this through rt::ui::Form.
// Damage to a database file that `fn` met and no box has told (a window's code caught the
// failure and went on) is shown after it the same way (see showDamageNotices).
bool guard(const QString& place, const std::function<void()>& fn);
// Shows, in the processing-error box under `place`, each file found damaged since the last call
// that no box has named yet (rt::db::takeDamageNotices); not while a transaction is open.
void showDamageNotices(const QString& place);

// --- Files, with the path rules of rt::paths --------------------------------------------------

// The current folder (the program folder while the program runs).
QString currentFolder();
bool fileExists(const QString& pathText);
bool folderExists(const QString& pathText);
// Copies a file, replacing the target; false when the source is missing or the target cannot be written.
bool copyFile(const QString& fromPathText, const QString& toPathText);
// Moves a file over another in one step, replacing it (the target is whole, old or new, at every
// moment); false when the source is missing or the move fails, the target then as it was.
bool replaceFile(const QString& fromPathText, const QString& toPathText);
// Deletes a file; false when it does not exist or cannot be deleted.
bool deleteFile(const QString& pathText);

}   // namespace rt::ui
