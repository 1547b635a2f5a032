#pragma once
// The main window: the MDI frame that runs the start-up, holds the session context every window
// receives, carries the menu bar that opens every process window, and watches the maintenance
// marker files.
//
// Contract:
// - load() runs the start-up once: the maintenance refusal, the splash, the path databases of the
//   program folder, the job site and its databases, the site settings, the user, the session
//   number and the user folder; every problem it meets is gathered into one "Startup Error" box.
//   The window stays hidden until the watchdog ends the splash phase. A missing "RGTPATH.mdb" or
//   "DBPATHS.mdb", or "SHUTDOWNRGT.txt" in the program folder, ends the program.
// - The program ends through endProgram(): by E&xit, by the watchdog's shutdown marker, by the
//   refused start-up, or after the window has been closed. Open windows are unloaded first (E&xit
//   stops when one refuses). The end handler the program installs does the ending (quits the
//   event loop); tests install one that records it.
// - The context members below are read by the menu commands when they open a window; a window
//   keeps what it was handed while it lives. Nothing else is global, and the window keeps no
//   database open after the start-up.
// - Engine failures of the start-up end in the "Error Loading RGT" box; the program keeps running
//   with the context as far as it was set.

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QMdiArea;
class QMenu;

namespace rt::ui {
class Form;
class Timer;
}   // namespace rt::ui

class frmRGTSplash;
class frmCVLWarning;

class frmRGTMAIN : public QMainWindow {
    Q_OBJECT
public:
    frmRGTMAIN();
    ~frmRGTMAIN() override;

    // ---- the session context
    QString strDATAPATH;   // the job-site folder
    QString strUSERPATH;   // the user folder
    QString strZYPPATH;    // the DidEvo download utility's folder
    QString strUSERNAME;
    QString strMODULEID;   // "E"
    bool bolDIDEVOXREF = false;
    std::int16_t intSITETYPE = 0;
    std::int32_t lngPROJTAG = 0;
    std::int32_t lngDBTAG = 0;   // the job site's tag in the job-site list; 0 when unlisted
    std::int32_t lngUSERTAG = 0;
    std::int32_t lngSESSION = 0;
    // The client area's height and width in twips, taken at each call.
    std::int32_t lngMAINHeight() const;
    std::int32_t lngMAINWidth() const;
    // The size the window opens at on a screen whose work area is `workArea` (none: no screen):
    // wide enough for every menu of the bar and for every window the menus open, as far as the
    // work area allows, and never below 1024 x 768.
    QSize openingSize(const QSize& workArea);

    // ---- main-window state
    QString strSITENAME;        // the job site's name, or "Undefined"
    QString strVERSION;         // "Version 3.6.3"
    QString strMAINCAPTION;     // the designed caption
    QString strSTARTUPERRORS;   // the problems the start-up met

    // ---- the watchdog's state
    int intTICKCOUNT = 0;
    int intTICKLIMIT = 0;
    bool bolSPLASHPHASE = false;
    bool bolSPLASHFOUND = false;
    rt::ui::Timer* timer1() const { return Timer1; }

    // Runs the start-up; only the first call does anything.
    void load();
    bool loaded() const { return loaded_; }

    // Reads the switch, site type and project tag of the job site's settings and the download
    // utility's folder. During the start-up problems are gathered; afterwards they are shown.
    void ReadSiteSettings(bool bolAfterStartup);

    // Makes the chosen folder the current job site: stores it as the next start's site, finds its
    // name and tag in the job-site list (the last listed row with exactly this folder), rebuilds
    // the caption and reads the site's settings again. A blank answer keeps the current folder. A
    // folder that is not listed is "Undefined" with tag 0. When the path databases cannot be
    // read or written the error is shown and the current job site stays as it was.
    void changeJobSite(const QString& chosenFolder);

    // The menu bar's entries by control name ("miSelectDB", "miFile"); null when there is none.
    QAction* menuItem(const QString& name) const;
    QMenu* menu(const QString& name) const;
    QMdiArea* mdiArea() const { return mdi_; }

    // Places a window opened from the menus: centred on the client area's size unless this
    // window is maximised (in the MDI area for child windows, on the screen for the others).
    void centreWindow(QWidget* window) const;

    // Unloads every open window but this one. With `mayRefuse`, stops at the first window that
    // refuses and answers false; otherwise every window is asked and the answer is true.
    bool unloadOpenWindows(int unloadMode, bool mayRefuse);

    // Ends the program: unloads nothing itself, runs the end handler once.
    void endProgram();
    bool ended() const { return ended_; }

    // How the program ends; the default quits the application's event loop. Empty restores it.
    static void setEndHandler(std::function<void()> handler);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void startUp();
    void findUserFolder();
    void Timer1_Timer();
    void watchdogTick();
    void saveMaximised();
    // ReadSiteSettings after the start-up; an engine failure is shown as a processing error.
    void readSiteSettingsAgain(const QString& place);

    // File and Window menus.
    void miExit_Click();
    void tileHorizontally();
    void tileVertically();
    void fillWindowList();

    void buildMenus();
    void fitOpening();
    void wireCommands();

    bool loaded_ = false;
    bool ended_ = false;
    bool inTick_ = false;
    QMdiArea* mdi_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowList_;
    rt::ui::Timer* Timer1 = nullptr;
    QPointer<frmRGTSplash> splash_;
    QPointer<frmCVLWarning> warning_;
    // Single-instance windows the menus keep, by window name.
    QHash<QString, QPointer<rt::ui::Form>> singles_;
};
