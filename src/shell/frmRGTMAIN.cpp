/*
 * Runs the program's main window: start-up, choice of job site, a timer that watches for marker
 * files, and the orderly end. load() starts the timer and then startUp(), whose modal splash
 * window is closed by the timer's first ticks; only then are the path databases read and
 * strDATAPATH, strUSERPATH and the tags filled, which later steps depend on. The same timer
 * afterwards looks in the job site's folder for a warning or shutdown file. All ways out meet in
 * endProgram(), where ended_ stops later ticks and repeated calls.
 */
#include "frmRGTMAIN.h"

#include "frmRGTSplash.h"
#include "notices.h"
#include "session.h"

#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/db/engine.h"
#include "platform/db/paths.h"
#include "platform/ui/arrange.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/icon.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

#include "jobsite/sitesettings.h"
#include "net/qvnet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <exception>

using namespace rt::db;
using namespace rt::ui;
using rt::shell::trimBlanks;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Written both as the current path and as the listed path of the demo site; the two must stay
// equal, or the lookup in startUp finds no name for the site.
const QString kDemoFolder = QStringLiteral("C:\\CVLDATA\\CVLDEMO");
const QString kDefaultUserFolder = QStringLiteral("C:\\Corvelle\\CVLUSER");
const QString kJobSiteLabel = QStringLiteral("    Job Site: ");

// Kept at file level, so one handler serves the whole process; while it is empty, endProgram
// leaves the event loop with code 0.
std::function<void()> g_endHandler;

QString defaultFolderLines()
{
    return QStringLiteral("User Settings Default Database:") + kCrLf +
           pathText(kDefaultUserFolder, QStringLiteral("CVLUSER.mdb")) + kCrLf + QStringLiteral("will be used.") + kCrLf;
}

bool exists(const QString& path) { return qvIsNotBlank(qvFindFile(path)); }

// The session's login name; "Guest" when the system gives none.
QString loginName()
{
    const QString name = qvUserName();
    return qvIsBlank(name) ? QStringLiteral("Guest") : name;
}

// A workspace closed when the step that opened it ends, also when it fails.
class WorkspaceGuard {
public:
    explicit WorkspaceGuard(const QString& name) : ws_(Workspace::create(name)) {}
    ~WorkspaceGuard() { close(); }
    Workspace* operator->() { return &ws_; }
    // The open check lets startUp close a workspace early while the destructor still runs later
    // without closing it a second time.
    void close()
    {
        if (ws_.isOpen()) ws_.close();
    }

private:
    Workspace ws_;
};

}   // namespace

// ---- the window --------------------------------------------------------------------------------

frmRGTMAIN::frmRGTMAIN()
{
    setObjectName(QStringLiteral("frmRGTMAIN"));
    setWindowTitle(QStringLiteral("Corvelle - Rigtally"));
    QApplication::setWindowIcon(rt::ui::programIcon());   // every window of the program shows it
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.25);
    setFont(f);
    resize(1024, 768);

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiClient"));
    mdi_->setBackground(QColor(128, 128, 128));
    // Mouse events on the empty background arrive at the viewport and not at the QMdiArea itself,
    // so the filter has to sit there.
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);
    Form::registerMdiArea(mdi_);
    qvInstallLoadErrorHandler();

    Timer1 = new Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer stays off until load() has set its interval and counters.
    Timer1->setEnabled(false);
    connect(Timer1, &Timer::timer, this, &frmRGTMAIN::Timer1_Timer);

    buildMenus();
    wireCommands();
    // Comes after buildMenus because the opening width is measured from the finished menu bar.
    fitOpening();
}

void frmRGTMAIN::fitOpening()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen an invalid size is passed, and openingSize then applies no upper limit.
    resize(openingSize(screen ? screen->availableGeometry().size() : QSize()));
}

QSize frmRGTMAIN::openingSize(const QSize& workArea)
{
    // The widest window the menus open, frame and all: a cost-code group's list in its long layout
    // (1211 pixels), with room to spare for a wider window frame.
    constexpr int kWidestWindow = 1232;
    const QSize least(1024, 768);
    // The bar measures the room its items take against a width that holds them all.
    const QSize now = size();
    // The window is made 16384 pixels wide for the measurement only; its former size is put back
    // right after the hint is read.
    resize(1 << 14, least.height());
    const int need = std::max(menuBar()->sizeHint().width(), kWidestWindow);
    resize(now);
    int wide = std::max(least.width(), need);
    // The work area limits the width but never pushes it below 1024. With a need of 1232, a work
    // area of 1920 gives 1232, one of 1100 gives 1100 and one of 800 gives 1024.
    if (workArea.isValid()) wide = std::min(wide, std::max(least.width(), workArea.width()));
    return {wide, least.height()};
}

frmRGTMAIN::~frmRGTMAIN()
{
    Timer1->setEnabled(false);
    // Another main window may have registered its own area since, and that registration must
    // survive this destructor.
    if (Form::mdiArea() == mdi_) Form::registerMdiArea(nullptr);
}

// Both measures are of the client area in twips, without the menu bar and the frame, because child
// windows are placed inside it.
std::int32_t frmRGTMAIN::lngMAINHeight() const { return pixelsToTwips(mdi_->height()); }
std::int32_t frmRGTMAIN::lngMAINWidth() const { return pixelsToTwips(mdi_->width()); }

void frmRGTMAIN::setEndHandler(std::function<void()> handler) { g_endHandler = std::move(handler); }

void frmRGTMAIN::endProgram()
{
    if (ended_) return;
    // Set before anything else, so that a close event or a tick caused by the steps below finds
    // the program already ended and does not start the end again.
    ended_ = true;
    Timer1->setEnabled(false);
    hide();
    if (g_endHandler) g_endHandler();
    else QCoreApplication::exit(0);
}

bool frmRGTMAIN::unloadOpenWindows(int unloadMode, bool mayRefuse)
{
    // The windows are collected first, and as guarded pointers, because unloading one may destroy
    // others; a plain pointer or a live walk over the widgets would then go stale.
    QList<QPointer<Form>> open;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isLoaded()) open << f;
    for (const QPointer<Form>& f : open) {
        if (!f || !f->isLoaded()) continue;
        // With mayRefuse the first refusal stops the walk, and the windows unloaded before it stay
        // unloaded. Without it refusals are passed over and the answer is true.
        if (!f->unload(unloadMode) && mayRefuse) return false;
    }
    return true;
}

// ---- the start-up ------------------------------------------------------------------------------

void frmRGTMAIN::load()
{
    if (loaded_) return;
    // Set before the work starts, so a second call does nothing, even while the first is still
    // waiting in a modal window.
    loaded_ = true;

    // A site shut down for maintenance refuses every start.
    if (exists(QStringLiteral("SHUTDOWNRGT.txt"))) {
        // No job site has been read yet, so the file is sought by its bare name here; the watchdog
        // later looks in strDATAPATH.
        frmCVLShutdown notice;
        // The flags are passed along because setParent without them would turn the window into an
        // embedded child; Qt::Dialog keeps it a window of its own above this one.
        notice.setParent(this, notice.windowFlags() | Qt::Dialog);
        notice.lblModuleName->setCaption(QStringLiteral("Rigtally"));
        notice.showModal();
        endProgram();
        return;
    }

    hide();
    strVERSION = QStringLiteral("Version 3.6.3");
    strMODULEID = QStringLiteral("E");
    strSTARTUPERRORS.clear();
    Timer1->setInterval(500);
    Timer1->setEnabled(true);
    intTICKCOUNT = 0;
    // Three ticks raise the count from 0 to 3 and the fourth ends the splash phase, so the splash
    // window stays for about 4 * 500 ms = 2 seconds.
    intTICKLIMIT = 3;
    bolSPLASHPHASE = true;

    try {
        // Errors that startUp does not handle end here in a message box; workspaces still open at
        // that moment are closed by their guards.
        startUp();
    } catch (const Error& e) {
        MsgBox(QStringLiteral("Error Loading RGT.") + kCrLf + kCrLf + QStringLiteral("Error Number: ") +
                   QString::number(e.number) + kCrLf + kCrLf + QStringLiteral("Error Description: ") + e.description,
               vbCritical, QStringLiteral("Error Loading RGT"));
    } catch (const std::exception& e) {
        MsgBox(QStringLiteral("Error Loading RGT.") + kCrLf + kCrLf + QStringLiteral("Error Number: 0") + kCrLf +
                   kCrLf + QStringLiteral("Error Description: ") + QString::fromLocal8Bit(e.what()),
               vbCritical, QStringLiteral("Error Loading RGT"));
    }
}

void frmRGTMAIN::startUp()
{
    splash_ = new frmRGTSplash();
    splash_->setParent(this, splash_->windowFlags());
    splash_->lblVersion->setCaption(strVERSION);
    // Blocks until the splash window closes. The timer must already be running at this point, as
    // its ticks are what unload the window.
    splash_->showModal();
    // The program can be ended while the splash window is up, and nothing may be opened after
    // that.
    if (ended_) return;

    // Taken before a site name is added, so each later title is built from the plain caption and
    // the names do not pile up.
    strMAINCAPTION = windowTitle();

    const QString programFolder = currentFolder();
    if (!exists(QStringLiteral("RGTPATH.mdb")))
        strSTARTUPERRORS += QStringLiteral("The database file ") +
                            pathText(programFolder, QStringLiteral("RGTPATH.mdb")) + QStringLiteral(" is missing.") +
                            kCrLf;
    if (!exists(QStringLiteral("DBPATHS.mdb")))
        strSTARTUPERRORS += QStringLiteral("The database file ") +
                            pathText(programFolder, QStringLiteral("DBPATHS.mdb")) + QStringLiteral(" is missing.") +
                            kCrLf;
    // Both files are checked before this test, so one message names everything that is missing.
    // These two end the program; the problems collected further down are only reported.
    if (!strSTARTUPERRORS.isEmpty()) {
        MsgBox(QStringLiteral("Critical Errors Encountered. Cannot Continue. ") + kCrLf + kCrLf + strSTARTUPERRORS,
               vbOKOnly | vbCritical, QStringLiteral("Startup Error"));
        endProgram();
        return;
    }

    WorkspaceGuard wksPath(QStringLiteral("wksCVLRGTPATH"));
    Recordset rsPath = wksPath->openDatabase(QStringLiteral("RGTPATH.mdb")).openRecordset(QStringLiteral("RGTPATH"));
    WorkspaceGuard wksList(QStringLiteral("wksDBPATHS"));
    Database dbList = wksList->openDatabase(QStringLiteral("DBPATHS.mdb"));
    Recordset rsList = dbList.openRecordset(QStringLiteral("DBPATHS"));

    // No frame for the start's writes: this computer's own path lists (the program folder), one session's.
    // The current job site; an empty table starts at the demo site.
    if (rsPath.recordCount() == 0) {
        rsPath.addNew();
        rsPath[QStringLiteral("Path")].setValue(kDemoFolder);
        rsPath.update();
    }
    rsPath.moveFirst();
    strDATAPATH = trimBlanks(qvNullCheck(rsPath[QStringLiteral("Path")]).toString());

    // The blank stands for "no listed site found" and is tested after the search.
    strSITENAME = QStringLiteral(" ");
    if (rsList.recordCount() == 0) {
        rsList.addNew();
        rsList[QStringLiteral("PATHNAME")].setValue(QStringLiteral("CVLDEMO"));
        rsList[QStringLiteral("PathText")].setValue(kDemoFolder);
        rsList[QStringLiteral("DBTAG")].setValue(Value::longValue(1));
        rsList.update();
        Recordset rsTags = dbList.openRecordset(QStringLiteral("DBTAGS"));
        if (rsTags.recordCount() > 0) {
            rsTags.moveFirst();
            rsTags.edit();
        } else {
            rsTags.addNew();
        }
        // The listed demo site has just taken tag 1, so the stored number is set one above it; an
        // existing row is overwritten, otherwise one is added.
        rsTags[QStringLiteral("DBTAG")].setValue(Value::longValue(2));
        rsTags.update();
        rsTags.close();
    }

    // The first listed site with exactly this folder names the job site.
    if (rsList.recordCount() > 0) {
        rsList.moveFirst();
        while (!rsList.eof()) {
            // The texts must be equal after trimming; a difference in letter case or a trailing
            // separator makes it another folder.
            if (trimBlanks(qvNullCheck(rsList[QStringLiteral("PathText")]).toString()) == strDATAPATH) {
                strSITENAME = trimBlanks(qvNullCheck(rsList[QStringLiteral("PATHNAME")]).toString());
                lngDBTAG = qvNullCheck(rsList[QStringLiteral("DBTAG")]).toLong();
                break;
            }
            rsList.moveNext();
        }
    }

    if (qvIsBlank(strSITENAME)) {
        strSITENAME = QStringLiteral("Undefined");
        strSTARTUPERRORS += QStringLiteral("Job Site is Currently Undefined.") + kCrLf + kCrLf;
    } else {
        for (const char* file : {"MAIN.mdb", "DOWNLOAD.mdb", "CVLRGT.mdb", "CVLDLU.mdb"}) {
            const QString name = QString::fromLatin1(file);
            // A missing site database only adds a line to the report, and the start goes on so
            // that the user can still choose another site.
            if (!exists(rt::paths::join(strDATAPATH, name)))
                strSTARTUPERRORS += QStringLiteral("Cannot find the database file: ") +
                                    pathText(strDATAPATH, name) + kCrLf;
        }
    }

    // False collects the problems in strSTARTUPERRORS for the single message below, where true
    // would show a box for a missing database.
    ReadSiteSettings(false);

    strUSERNAME = loginName();
    // The tag must be known before the next two steps: the session number is made from it and
    // findUserFolder looks up its row by it.
    lngUSERTAG = qvGetUSERTAG(strDATAPATH, strUSERNAME);
    lngSESSION = rt::shell::sessionNumber(lngUSERTAG, rt::shell::generalDateText(rt::ui::now()));
    // Fills strUSERPATH, which the private folder setting and the check for CVLUSER.mdb below both
    // read.
    findUserFolder();
    // The user's folder is this machine's alone: a save over its databases and the site's keeps
    // its recovery record in the site, where every other user sees it.
    rt::db::setPrivateFolders({strUSERPATH});

    if (!exists(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb"))))
        strSTARTUPERRORS += QStringLiteral("Cannot find the database file: ") + kCrLf +
                            pathText(strUSERPATH, QStringLiteral("CVLUSER.mdb")) + kCrLf +
                            QStringLiteral("This is a CRITICAL database and must be present") + kCrLf +
                            QStringLiteral("for this application to run properly.");

    // All problems gathered since the path databases were opened appear together here, and the
    // program continues after the box.
    if (qvIsNotBlank(strSTARTUPERRORS))
        MsgBox(QStringLiteral("Errors were encountered during application startup. ") + kCrLf + kCrLf +
                   strSTARTUPERRORS,
               vbOKOnly | vbCritical, QStringLiteral("Startup Error"));

    setWindowTitle(strMAINCAPTION + kJobSiteLabel + strSITENAME);

    // The recordsets are closed before the workspaces they were opened through; if an error skips
    // these lines, the guards close the workspaces.
    rsPath.close();
    rsList.close();
    wksPath.close();
    wksList.close();

    // From now on the watchdog looks at the marker files every 30 seconds.
    Timer1->setInterval(1000);
    // Switched on again because a failed tick during the splash phase turns the timer off.
    Timer1->setEnabled(true);
    intTICKLIMIT = 30;
    // Counting from 1 to 30 takes 29 ticks and the next one looks at the files, which makes 30
    // ticks of one second.
    intTICKCOUNT = 1;
}

// Sets strUSERPATH on every path that returns normally: from the row of lngUSERTAG when there is
// one, otherwise to the default folder with a note in strSTARTUPERRORS. A row is added only when
// the table is empty; a user missing from a filled table gets the default for this session and
// nothing is stored.
void frmRGTMAIN::findUserFolder()
{
    if (!exists(QStringLiteral("USERPATH.mdb"))) {
        strSTARTUPERRORS += QStringLiteral("Cannot Find the Database File: ") + kCrLf +
                            pathText(currentFolder(), QStringLiteral("USERPATH.mdb")) + kCrLf + defaultFolderLines();
        strUSERPATH = kDefaultUserFolder;
        return;
    }
    WorkspaceGuard ws(QStringLiteral("wksUSERPATH"));
    Recordset rs = ws->openDatabase(QStringLiteral("USERPATH.mdb")).openRecordset(QStringLiteral("USERPATH"));
    const QString undefined =
        QStringLiteral("Location for User Settings Database is Undefined.") + kCrLf + defaultFolderLines();
    // No frame: this computer's own user-path list, one row that no screen chose.
    if (rs.recordCount() == 0) {
        rs.addNew();
        rs[QStringLiteral("USERTAG")].setValue(Value::longValue(lngUSERTAG));
        rs[QStringLiteral("Path")].setValue(kDefaultUserFolder);
        rs.update();
        strUSERPATH = kDefaultUserFolder;
        strSTARTUPERRORS += undefined;
    } else {
        // Seek works on the current index, so the index has to be chosen first.
        rs.setIndex(QStringLiteral("USERTAG"));
        rs.seek(QStringLiteral("="), {Value::longValue(lngUSERTAG)});
        if (!rs.noMatch()) {
            strUSERPATH = trimBlanks(qvNullCheck(rs[QStringLiteral("Path")]).toString());
        } else {
            strUSERPATH = kDefaultUserFolder;
            strSTARTUPERRORS += undefined;
        }
    }
    rs.close();
}

// Reads the settings of the site in strDATAPATH. The flag tells where problems go: during start-up
// they are added to strSTARTUPERRORS, afterwards a missing CVLSYS.mdb or ZYPPATH.mdb is shown at
// once. Engine errors are not caught here and reach the caller.
void frmRGTMAIN::ReadSiteSettings(bool bolAfterStartup)
{
    // Removes one trailing separator from the member itself, so later joins and messages use the
    // shortened folder too.
    if (strDATAPATH.endsWith(QLatin1Char('\\')) || strDATAPATH.endsWith(QLatin1Char('/'))) strDATAPATH.chop(1);

    if (!exists(rt::paths::join(strDATAPATH, QStringLiteral("CVLSYS.mdb")))) {
        if (bolAfterStartup) cvlShowMissingDatabase(strDATAPATH, QStringLiteral("CVLSYS.mdb"), strSITENAME);
        else
            strSTARTUPERRORS += QStringLiteral("Cannot find the database file: ") +
                                pathText(strDATAPATH, QStringLiteral("CVLSYS.mdb")) + kCrLf;
        return;
    }

    WorkspaceGuard wksSys(QStringLiteral("wksCVLSYS"));
    Recordset rs = wksSys->openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLSYS.mdb")))
                       .openRecordset(QStringLiteral("SYSSETTINGS"));
    if (rs.recordCount() > 0) rs.moveFirst();
    bolDIDEVOXREF = qvNullCheck(rs[QStringLiteral("DIDEVOXREF")]).toBool();
    if (bolDIDEVOXREF) {
        // The site type and the project tag are read only when the cross reference is switched on;
        // otherwise both members keep their values.
        intSITETYPE = std::int16_t(qvNullCheck(rs[QStringLiteral("SITETYPE")]).toLong());
        lngPROJTAG = qvNullCheck(rs[QStringLiteral("PROJTAG")]).toLong();

        // "ZYPPATH.mdb" is a database of the program folder: it is looked for where it is opened.
        const QString programFolder = currentFolder();
        if (!exists(QStringLiteral("ZYPPATH.mdb"))) {
            if (bolAfterStartup) cvlShowMissingDatabase(programFolder, QStringLiteral("ZYPPATH.mdb"), strSITENAME);
            else
                strSTARTUPERRORS += QStringLiteral("Cannot find the database file: ") +
                                    pathText(programFolder, QStringLiteral("ZYPPATH.mdb")) + kCrLf;
        } else {
            WorkspaceGuard wksZyp(QStringLiteral("wksZYPPATH"));
            Recordset rsZyp =
                wksZyp->openDatabase(QStringLiteral("ZYPPATH.mdb")).openRecordset(QStringLiteral("ZYPPATH"));
            if (rsZyp.recordCount() > 0) {
                rsZyp.moveFirst();
                strZYPPATH = trimBlanks(qvNullCheck(rsZyp[QStringLiteral("Path")]).toString());
                // An empty path is tested before the file, so that ZYPMAIN.mdb is not looked for
                // in a blank folder.
                if (qvIsBlank(strZYPPATH)) {
                    if (!bolAfterStartup) strSTARTUPERRORS += QStringLiteral("DidEvo Database Path is Empty.") + kCrLf;
                } else if (!exists(rt::paths::join(strZYPPATH, QStringLiteral("ZYPMAIN.mdb")))) {
                    if (!bolAfterStartup)
                        strSTARTUPERRORS += QStringLiteral("Cannot find the database file: ") +
                                            pathText(strZYPPATH, QStringLiteral("ZYPMAIN.mdb")) + kCrLf;
                }
            } else if (!bolAfterStartup) {
                strSTARTUPERRORS += QStringLiteral("DidEvo Database Path is Undefined.") + kCrLf;
            }
            rsZyp.close();
        }
    }
    rs.close();
}

// ---- changing the job site -------------------------------------------------------------------

void frmRGTMAIN::changeJobSite(const QString& chosenFolder)
{
    // A blank choice means the current folder, which is then looked up, stored and read again like
    // a chosen one.
    const QString folder = qvIsBlank(chosenFolder) ? strDATAPATH : chosenFolder;
    QString siteName = QStringLiteral("Undefined");
    // An unlisted folder has no tag: keeping the previous site's tag would file the user's
    // settings under the wrong site.
    std::int32_t siteTag = 0;
    // The list is read before the folder is stored for the next start: a failed read leaves both
    // this session and the next start on the current site.
    try {
        {
            // The inner block closes the list's workspace before the path database is opened.
            WorkspaceGuard wksList(QStringLiteral("wksDBPATHS"));
            Recordset rsList =
                wksList->openDatabase(QStringLiteral("DBPATHS.mdb")).openRecordset(QStringLiteral("DBPATHS"));
            if (rsList.recordCount() > 0) {
                rsList.moveFirst();
                while (!rsList.eof()) {
                    // Compared in the same way as in startUp, so a folder that gets a name here
                    // gets one at the next start as well.
                    if (trimBlanks(qvNullCheck(rsList[QStringLiteral("PathText")]).toString()) == folder) {
                        siteName = trimBlanks(qvNullCheck(rsList[QStringLiteral("PATHNAME")]).toString());
                        siteTag = qvNullCheck(rsList[QStringLiteral("DBTAG")]).toLong();
                    }
                    rsList.moveNext();
                }
            }
            rsList.close();
        }
        // No frame: this computer's own current-site row, written alone.
        WorkspaceGuard wksPath(QStringLiteral("wksCVLRGTPATH"));
        Recordset rsPath =
            wksPath->openDatabase(QStringLiteral("RGTPATH.mdb")).openRecordset(QStringLiteral("RGTPATH"));
        // The existing row is edited and a new one added only to an empty table, which keeps
        // startUp's reading of the first row valid.
        if (rsPath.recordCount() > 0) {
            rsPath.moveFirst();
            rsPath.edit();
        } else {
            rsPath.addNew();
        }
        rsPath[QStringLiteral("Path")].setValue(folder);
        rsPath.update();
        rsPath.close();
    } catch (const Error& e) {
        qvShowError(QStringLiteral("frmRGTMAIN miSelectDB"), QString::number(e.number), e.description);
        // No member has been changed yet, so the session goes on with the site it had.
        return;
    }
    // The session switches only after the row is stored. The three members change together,
    // because settings are filed under lngDBTAG and the title shows strSITENAME.
    strDATAPATH = folder;
    strSITENAME = siteName;
    lngDBTAG = siteTag;
    setWindowTitle(strMAINCAPTION + kJobSiteLabel + strSITENAME);
    // An error in this step is shown but does not undo the switch, since the folder is already
    // stored.
    readSiteSettingsAgain(QStringLiteral("frmRGTMAIN miSelectDB"));
}

void frmRGTMAIN::readSiteSettingsAgain(const QString& place)
{
    try {
        ReadSiteSettings(true);
    } catch (const Error& e) {
        qvShowError(place, QString::number(e.number), e.description);
    }
}

// ---- the watchdog ------------------------------------------------------------------------------

void frmRGTMAIN::Timer1_Timer()
{
    // One tick at a time: ticks that fall while a tick waits (in the warning) are not counted.
    if (inTick_ || ended_) return;
    // A message box or modal window opened by a tick lets the timer fire again, and this flag
    // turns those inner ticks away.
    inTick_ = true;
    QString number;
    QString description;
    bool failed = false;
    try {
        watchdogTick();
    } catch (const Error& e) {
        failed = true;
        number = QString::number(e.number);
        description = e.description;
    } catch (const std::exception& e) {
        failed = true;
        number = QStringLiteral("0");
        description = QString::fromLocal8Bit(e.what());
    }
    if (failed) {
        // The first failure stops the timer before the box appears, so the same error is not
        // reported again every tick.
        Timer1->setEnabled(false);
        MsgBox(QStringLiteral("Timer Error") + kCrLf + number + kCrLf + description, vbOKOnly);
        // A failure in the splash phase would otherwise leave the splash window up and the main
        // window hidden, since the tick that swaps them no longer comes.
        if (splash_) {
            splash_->unload();
            splash_->deleteLater();
            splash_ = nullptr;
        }
        show();
    }
    // Reached after a failure as well, because the errors are caught above and only reported here.
    inTick_ = false;
}

// Works in two phases that share the tick counter: first it times the splash window, then it waits
// between looks at the marker files. Errors go up to Timer1_Timer.
void frmRGTMAIN::watchdogTick()
{
    if (bolSPLASHPHASE) {
        if (intTICKCOUNT < intTICKLIMIT) {
            bolSPLASHFOUND = false;
            ++intTICKCOUNT;
            if (splash_ && splash_->isLoaded()) bolSPLASHFOUND = true;
            // When the splash window is already gone the count jumps to the limit, so the next
            // tick shows the main window without waiting out the rest.
            if (!bolSPLASHFOUND) intTICKCOUNT = intTICKLIMIT;
        } else {
            bolSPLASHPHASE = false;
            // Unloading ends the modal wait in startUp. The object itself is deleted later, from
            // the event loop, because that wait is still running on it.
            if (splash_ && splash_->isLoaded()) splash_->unload();
            if (splash_) splash_->deleteLater();
            splash_ = nullptr;
            show();
        }
        return;
    }

    if (intTICKCOUNT < intTICKLIMIT) {
        ++intTICKCOUNT;
        return;
    }
    if (exists(rt::paths::join(strDATAPATH, QStringLiteral("WARNINGRGT.txt")))) {
        // The warning window is created once and shown again at later looks while the file
        // remains.
        if (!warning_) {
            warning_ = new frmCVLWarning();
            warning_->setParent(this, warning_->windowFlags() | Qt::Dialog);
        }
        warning_->lblModuleName->setCaption(QStringLiteral("Rigtally"));
        warning_->showModal();
    } else if (exists(rt::paths::join(strDATAPATH, QStringLiteral("SHUTDOWNRGT.txt")))) {
        // The administrator needs the databases: every window lets them go, then the program ends.
        unloadOpenWindows(vbAppWindows, false);
        // Refusals were passed over in the step before, so the program ends here whatever the
        // windows answered.
        endProgram();
        return;
    }
    // Set after the warning has been closed, and ticks during it were turned away, so the next
    // full wait begins when the user dismisses it.
    intTICKCOUNT = 1;
}

// ---- the end -----------------------------------------------------------------------------------

void frmRGTMAIN::closeEvent(QCloseEvent* e)
{
    // The end is already under way, so the windows are not asked a second time.
    if (ended_) {
        e->accept();
        return;
    }
    if (!unloadOpenWindows(vbFormMDIForm, true)) {
        e->ignore();
        return;
    }
    // Saved only after every window has agreed to close, so a refused close writes nothing.
    saveMaximised();
    e->accept();
    endProgram();
}

void frmRGTMAIN::saveMaximised()
{
    // Nothing reads the flag back; when the user database cannot be opened it is not saved.
    try {
        WorkspaceGuard ws(QStringLiteral("wksUSER"));
        Recordset rs = ws->openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")))
                           .openRecordset(QStringLiteral("RGTSETTINGS"));
        // The flag is filed under the tag of the current job site.
        cvlSaveRGTSetting(rs, lngDBTAG, QStringLiteral("RGTMAXIMIZED"), Value(isMaximized()));
        rs.close();
    } catch (const Error&) {
    }
}

void frmRGTMAIN::miExit_Click()
{
    // Every open window is unloaded first, so none leaves its window tag or half-done work
    // behind; a window that refuses keeps the program running.
    if (!unloadOpenWindows(vbFormMDIForm, true)) return;
    endProgram();
}

// ---- the client area ---------------------------------------------------------------------------

bool frmRGTMAIN::eventFilter(QObject* watched, QEvent* e)
{
    // A click on the empty background cascades the child windows.
    if (watched == mdi_->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        rt::ui::cascade(mdi_);
    }
    // The click is passed on after the cascade, so the area still handles it in its usual way.
    return QMainWindow::eventFilter(watched, e);
}

void frmRGTMAIN::centreWindow(QWidget* window) const
{
    if (!window || isMaximized()) return;
    // All values are in twips: a client area 12000 high and a window 4260 high give a top of 3870.
    // A window larger than the area gets a negative position.
    const int t = (lngMAINHeight() - rt::ui::height(window)) / 2;
    const int l = (lngMAINWidth() - rt::ui::width(window)) / 2;
    rt::ui::move(window, l, t);
}

// The orientation handed to tile() is the opposite word to the method's name, here and in
// tileVertically, so the two calls have to be changed as a pair.
void frmRGTMAIN::tileHorizontally() { rt::ui::tile(mdi_, Qt::Vertical); }

void frmRGTMAIN::tileVertically() { rt::ui::tile(mdi_, Qt::Horizontal); }
