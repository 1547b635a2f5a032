#include "seams.h"
#include "beforeyield.h"

#include "geometry.h"
#include "pathtext.h"
#include "textfit.h"
#include "yieldhold.h"

#include "platform/db/engine.h"
#include "platform/db/error.h"
#include "platform/db/paths.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPrinter>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <exception>
#include <utility>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace rt::ui {

QList<int> Box::answers() const
{
    switch (buttons()) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int Box::defaultAnswer() const
{
    const QList<int> a = answers();
    int i = 0;
    if ((style & 0x300) == vbDefaultButton2) i = 1;
    if ((style & 0x300) == vbDefaultButton3) i = 2;
    return i < a.size() ? a[i] : a[0];
}

int Box::safeAnswer() const
{
    const QList<int> a = answers();
    for (int safe : {vbCancel, vbNo, vbAbort})
        if (a.contains(safe)) return safe;
    return vbOK;
}

int Box::answerOrSafe(int answer) const { return answers().contains(answer) ? answer : safeAnswer(); }

QString buttonsName(int buttons)
{
    switch (buttons & 7) {
    case vbOKCancel: return QStringLiteral("OK/Cancel");
    case vbAbortRetryIgnore: return QStringLiteral("Abort/Retry/Ignore");
    case vbYesNoCancel: return QStringLiteral("Yes/No/Cancel");
    case vbYesNo: return QStringLiteral("Yes/No");
    case vbRetryCancel: return QStringLiteral("Retry/Cancel");
    default: return QStringLiteral("OK");
    }
}

QString iconName(int icon)
{
    switch (icon & 0x70) {
    case vbCritical: return QStringLiteral("critical");
    case vbQuestion: return QStringLiteral("question");
    case vbExclamation: return QStringLiteral("exclamation");
    case vbInformation: return QStringLiteral("information");
    default: return QStringLiteral("none");
    }
}

QString answerName(int answer)
{
    switch (answer) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("Cancel");
    case vbAbort: return QStringLiteral("Abort");
    case vbRetry: return QStringLiteral("Retry");
    case vbIgnore: return QStringLiteral("Ignore");
    case vbYes: return QStringLiteral("Yes");
    case vbNo: return QStringLiteral("No");
    default: return QString::number(answer);
    }
}

namespace {

QMessageBox::StandardButton toStandard(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

int fromStandard(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbOK;
    }
}

// Hides nothing from the caller: returns once `w` is hidden, closed or destroyed.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop* loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide || e->type() == QEvent::Close) loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};

// Headless runs have nobody to answer a modal box: end with a message instead of waiting forever.
void refuseHeadless(const QString& what)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qFatal("%s shown without a test script (install the window test driver)", qPrintable(what));
}

class DesktopSeams final : public Seams {
public:
    int messageBox(const Box& box) override
    {
        refuseHeadless(QStringLiteral("Message box \"%1\": \"%2\"").arg(box.title, box.text));
        QMessageBox mb(QApplication::activeWindow());
        mb.setWindowTitle(box.title);
        QString shown = box.text;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        mb.setText(shown);
        switch (box.icon()) {
        case vbCritical: mb.setIcon(QMessageBox::Critical); break;
        case vbQuestion: mb.setIcon(QMessageBox::Question); break;
        case vbExclamation: mb.setIcon(QMessageBox::Warning); break;
        case vbInformation: mb.setIcon(QMessageBox::Information); break;
        default: mb.setIcon(QMessageBox::NoIcon); break;
        }
        for (int a : box.answers()) mb.addButton(toStandard(a));
        mb.setDefaultButton(toStandard(box.defaultAnswer()));
        const QList<int> a = box.answers();
        if (a.contains(vbCancel)) mb.setEscapeButton(QMessageBox::Cancel);
        else if (a.size() == 1) mb.setEscapeButton(QMessageBox::Ok);
        fitTitle(mb);
        mb.exec();
        // A box the system closed, or one that returned at once because the program is quitting,
        // has no clicked button: that is never a Yes or an OK to a question.
        QAbstractButton* clicked = mb.clickedButton();
        return box.answerOrSafe(clicked ? fromStandard(mb.standardButton(clicked)) : 0);
    }

    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        refuseHeadless(QStringLiteral("Input box \"%1\": \"%2\"").arg(title, prompt));
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal,
                                                defaultText, &ok);
        return ok ? t : QString();
    }

    QString choosePath(Chooser kind, const QString& title, const QString& startFolder,
                       const QString& pattern) override
    {
        refuseHeadless(QStringLiteral("Chooser \"%1\"").arg(title));
        QWidget* parent = QApplication::activeWindow();
        const QString start = startFolder.isEmpty() ? QString() : rt::paths::resolve(startFolder);
        switch (kind) {
        case Chooser::Folder: return QFileDialog::getExistingDirectory(parent, title, start);
        case Chooser::Picture:
            return QFileDialog::getOpenFileName(parent, title, start,
                                                pattern.isEmpty() ? QStringLiteral("Bitmaps (*.bmp)") : pattern);
        case Chooser::File:
        default: return QFileDialog::getOpenFileName(parent, title, start, pattern);
        }
    }

    bool printDialog(QPrinter* printer) override
    {
        refuseHeadless(QStringLiteral("Print dialog"));
        QPrintDialog dlg(printer, QApplication::activeWindow());
        return dlg.exec() == QDialog::Accepted;
    }

    void playSound(const QString& path) override
    {
        const QString local = rt::paths::resolve(path);
        if (!QFileInfo(local).isFile()) return;
        // Parented to the application and deleted when done, so that the call returns at once.
        auto* fx = new QSoundEffect(qApp);
        QObject::connect(fx, &QSoundEffect::statusChanged, fx, [fx] {
            if (fx->status() == QSoundEffect::Ready) fx->play();
            else if (fx->status() == QSoundEffect::Error) fx->deleteLater();
        });
        QObject::connect(fx, &QSoundEffect::playingChanged, fx, [fx] {
            if (!fx->isPlaying()) fx->deleteLater();
        });
        fx->setSource(QUrl::fromLocalFile(local));
    }

    void openUrl(const QString& url) override
    {
        QUrl u = QUrl::fromUserInput(url, currentFolder());
        QDesktopServices::openUrl(u);
    }

    QString userName() override
    {
        if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
        QString n = qEnvironmentVariable("USER");
        if (n.isEmpty()) n = qEnvironmentVariable("LOGNAME");
        return n;
    }

    QDateTime now() override { return QDateTime::currentDateTime(); }

    void showModal(QWidget* window) override
    {
        if (!window) return;
        refuseHeadless(QStringLiteral("Modal window %1").arg(window->objectName()));
        QPointer<QWidget> w(window);
        QEventLoop loop;
        HideWatcher watcher(&loop);
        w->installEventFilter(&watcher);
        QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->setWindowModality(Qt::ApplicationModal);
        // A window without an owner, opened from a modal window (a utility's printout), is made
        // that window's transient: the window manager then gives it the focus as it does a
        // dialog of its owner, so that its keys ("P") work without a click first.
        QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                           : QApplication::activeWindow();
        if (!w->parentWidget() && owner && owner != w) {
            w->winId();
            owner->winId();
            if (QWindow* h = w->windowHandle()) h->setTransientParent(owner->windowHandle());
        }
        w->show();
        w->raise();
        w->activateWindow();
        // Asked again once the window system has shown it: a first request may come too early.
        QTimer::singleShot(0, w, [w] {
            if (w && w->isVisible() && !w->isActiveWindow()) {
                w->raise();
                w->activateWindow();
            }
        });
        if (w->isVisible()) loop.exec(QEventLoop::DialogExec);
        if (w) {
            w->removeEventFilter(&watcher);
            w->setWindowModality(Qt::NonModal);
        }
    }

    void doEvents() override { processPendingEvents(); }
};

DesktopSeams& desktop()
{
    static DesktopSeams d;
    return d;
}

Seams* g_seams = nullptr;
void (*g_beforeYield)() = nullptr;

void beforeYield()
{
    if (g_beforeYield) g_beforeYield();
    rt::db::letGoOfReadLocks();
}

// Every call that lets the user or other events in checks first that no transaction is open.
Seams& yielding(const QString& what)
{
    beforeYield();
    Seams& s = g_seams ? *g_seams : desktop();
    if (rt::db::openTransactionCount() > 0) s.yieldInTransaction(what);
    return s;
}

}   // namespace

void setBeforeYield(void (*fn)()) { g_beforeYield = fn; }

void letGoOfReadLocksWhenIdle()
{
    // The dispatcher of the thread that reads; a new application brings a new one.
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d || d == watched) return;
    watched = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, [] { rt::db::letGoOfReadLocks(); });
}

void Seams::yieldInTransaction(const QString& what)
{
    qCritical("%s while a workspace transaction is open", qPrintable(what));
    Q_ASSERT_X(false, "rt::ui::Seams", "a box or yield while a workspace transaction is open");
}

Seams& seams() { return g_seams ? *g_seams : desktop(); }
void setSeams(Seams* s) { g_seams = s; }

QString applicationTitle() { return QStringLiteral("Rigtally"); }

int MsgBox(const QString& prompt, int style, const QString& title)
{
    rt::db::dropDamageNotices(prompt);   // this box tells of it
    Box b;
    b.text = prompt;
    b.style = style;
    b.title = title.isEmpty() ? applicationTitle() : title;
    return yielding(QStringLiteral("Message box \"%1\": \"%2\"").arg(b.title, prompt)).messageBox(b);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return yielding(QStringLiteral("Input box \"%1\"").arg(prompt))
        .inputBox(prompt, title.isEmpty() ? applicationTitle() : title, defaultText);
}

QString chooseFile(const QString& title, const QString& startFolder, const QString& pattern)
{
    return yielding(QStringLiteral("Chooser \"%1\"").arg(title)).choosePath(Chooser::File, title, startFolder, pattern);
}

QString chooseFolder(const QString& title, const QString& startFolder)
{
    return yielding(QStringLiteral("Chooser \"%1\"").arg(title)).choosePath(Chooser::Folder, title, startFolder, QString());
}

QString choosePicture(const QString& title, const QString& startFolder)
{
    return yielding(QStringLiteral("Chooser \"%1\"").arg(title))
        .choosePath(Chooser::Picture, title, startFolder, QStringLiteral("*.bmp"));
}

bool printDialog(QPrinter* printer)
{
    // The dialog proposes the document's name as the name of a file printed to. Where a PDF file is
    // the only way to print, that file is proposed in the program folder on every platform (the
    // dialog asks before it replaces one).
    if (printer) {
        printer->setDocName(safeFileName(printer->docName()));
        if (printer->outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty())
            printer->setOutputFileName(QDir(currentFolder()).filePath(printer->docName() + QStringLiteral(".pdf")));
    }
    return yielding(QStringLiteral("Print dialog")).printDialog(printer);
}

void playSound(const QString& path) { seams().playSound(path); }

void playErrorSound()
{
    const QString p = rt::paths::join(currentFolder(), QStringLiteral("CVLMedia\\ErrorSound.wav"));
    if (rt::paths::fileExists(p)) playSound(p);
}

void openUrl(const QString& url) { seams().openUrl(url); }

#ifdef RIGTALLY_DEMO_USERS
namespace {

// Whether the program folder (the current folder) is a demo folder that the demo maker made for
// the login running the program and that lists `name` as one of its users: the list must be this
// login's own file, which no one else may write.
bool demoFolderLists(const QString& name)
{
    const QFileInfo list(QDir::current().filePath(demoUsersFile()));
    if (!list.isFile() || list.isSymLink() || list.ownerId() != ::geteuid()) return false;
    if (list.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) return false;
    QFile f(list.filePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (line.trimmed() == name) return true;
    return false;
}

}   // namespace
#endif

QString demoUsersFile()
{
    return QStringLiteral(".rigtally-demo-users");
}

QString userName()
{
    const QString login = seams().userName();
#ifndef RIGTALLY_DEMO_USERS
    return login;
#else
    const QString demoUser = qEnvironmentVariable("RIGTALLY_DEMO_USER").trimmed();
    if (demoUser.isEmpty() || demoUser == login) return login;
    if (demoFolderLists(demoUser)) return demoUser;
    static bool told = false;
    if (!told) {
        told = true;
        std::fprintf(stderr, "Rigtally: RIGTALLY_DEMO_USER=%s is not a user that the demo maker added to this folder; "
                             "running as %s\n",
                     qPrintable(demoUser), qPrintable(login));
    }
    return login;
#endif
}

QDateTime now() { return seams().now(); }
QDate today() { return now().date(); }

void showModal(QWidget* window)
{
    placeWindow(window);
    yielding(QStringLiteral("Modal window %1").arg(window ? window->objectName() : QString())).showModal(window);
}

void LaterBoxes::add(const QString& prompt, int style, const QString& title)
{
    boxes_.append(Box{title, prompt, style});
}

void LaterBoxes::show()
{
    const QList<Box> boxes = std::exchange(boxes_, {});
    for (const Box& b : boxes) MsgBox(b.text, b.style, b.title);
}

void doEvents()
{
    // The turns of a held long write (YieldHold) are its own.
    if (YieldHold::active()) {
        beforeYield();
        seams().doEvents();
        return;
    }
    yielding(QStringLiteral("doEvents")).doEvents();
}

void processPendingEvents()
{
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < 5) return;
    QCoreApplication::processEvents();
    since.start();
}

Failure currentFailure()
{
    try {
        throw;
    } catch (const rt::db::Error& e) {
        return {QString::number(e.number), e.description};
    } catch (const std::exception& e) {
        return {QStringLiteral("0"), QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {QStringLiteral("0"), QStringLiteral("Unknown error")};
    }
}

void showProcessingError(const QString& place, const Failure& failure)
{
    // Another user's change to the record being saved is no processing error: the engine's text
    // tells the user what happened and what to do.
    if (failure.number == QString::number(rt::db::errc::ChangedSinceLoad)) {
        MsgBox(failure.description, vbExclamation, QStringLiteral("Changed by Another User"));
        return;
    }
    if (failure.number == QString::number(rt::db::errc::DeletedSinceLoad)) {
        MsgBox(failure.description, vbExclamation, QStringLiteral("Deleted by Another User"));
        return;
    }
    MsgBox(QStringLiteral("Error Encountered In Form: ") + place + QStringLiteral("\r\nError: ") + failure.number +
               QStringLiteral("\r\n") + failure.description,
           vbCritical, QStringLiteral("Error During Processing"));
}

bool guard(const QString& place, const std::function<void()>& fn)
{
    Failure failure;
    bool ok = true;
    try {
        fn();
    } catch (...) {
        failure = currentFailure();
        ok = false;
    }
    if (ok) {
        showDamageNotices(place);
        return true;
    }
    // Shown after the catch, so that the box's own events run with no exception in flight.
    showProcessingError(place, failure);
    showDamageNotices(place);
    return false;
}

void showDamageNotices(const QString& place)
{
    if (rt::db::openTransactionCount() > 0) return;   // told once the transaction is over
    for (const rt::db::DamageNotice& n : rt::db::takeDamageNotices())
        showProcessingError(place, {QString::number(rt::db::errc::Corrupt), n.description});
}

QString currentFolder() { return QDir::currentPath(); }

bool fileExists(const QString& pathText) { return rt::paths::fileExists(pathText); }
bool folderExists(const QString& pathText) { return rt::paths::folderExists(pathText); }

namespace {

// The file `from` (a resolved path) takes the name `to` in one step, once it is on disk, so that
// `to` is whole, old or new, at every moment.
bool renameSynced(const QString& from, const QString& to)
{
    QFile written(from);
    std::error_code error;
    if (!written.open(QIODevice::ReadOnly) || ::fsync(written.handle()) != 0)
        error = std::make_error_code(std::errc::io_error);
    written.close();
    if (!error)
        std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}

}   // namespace

bool copyFile(const QString& fromPathText, const QString& toPathText)
{
    const QString from = rt::paths::resolve(fromPathText);
    const QString to = rt::paths::resolve(toPathText);
    if (!QFileInfo(from).isFile()) return false;
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath()) return true;
    // Write beside the target first, so a failed copy never leaves a half-written file behind.
    const QString tmp = to + QStringLiteral(".copying");
    rt::db::closeIdleSessions();   // none may keep the file it replaces
    QFile::remove(tmp);
    if (!QFile::copy(from, tmp)) return false;
    if (!renameSynced(tmp, to)) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

bool replaceFile(const QString& fromPathText, const QString& toPathText)
{
    const QString from = rt::paths::resolve(fromPathText);
    const QString to = rt::paths::resolve(toPathText);
    if (!QFileInfo(from).isFile()) return false;
    rt::db::closeIdleSessions();   // none may keep either file
    return renameSynced(from, to);
}

bool deleteFile(const QString& pathText)
{
    const QString p = rt::paths::resolve(pathText);
    if (!QFileInfo(p).isFile()) return false;
    rt::db::closeIdleSessions();   // none may keep the file open once it is gone
    return QFile::remove(p);
}

}   // namespace rt::ui
