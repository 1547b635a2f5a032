#pragma once
// The log window of the check utilities: a run that walks the job site's tables and writes what it
// finds, one line per row, into a log table of the user's "CVLUSER.mdb", shown in a page of eight
// rows that scrolls while the run writes and is browsed (keys and picture strip) once it ends.
//
// A window derives from UtilityLogWindow, names its log table and strip, opens its own tables in
// OpenTables() and walks them in RunCheck(), writing through LogLine(). The base empties the log,
// keeps the buttons (Print, Begin, Cancel, Exit) in step with the run, and refuses to close the
// window while a run lasts: Cancel stops it after the row in hand, and only then can it close.
//
// Contract:
// - The log is emptied at Begin (a failure there shows qvZap's box; no row is walked and Exit and
//   Print are offered). During a run the list keys do nothing; after it the list shows the log
//   from its first line.
// - OpenTables and RunCheck throw rt::db::Error on engine failures: at load the load-error box
//   follows, during a run the processing-error box and the run ends as stopped.

#include "core/listwindow.h"

#include "platform/db/engine.h"
#include "platform/ui/controls.h"

#include <QString>

class UtilityLogWindow : public ListWindow {
    Q_OBJECT
public:
    QString strDATAPATH;   // in: the job-site folder
    QString strUSERPATH;   // in: the user folder holding "CVLUSER.mdb"
    QString strUSERNAME;   // in
    QString strMODULEID;   // in: handed to the print window

protected:
    struct Texts {
        QString caption;
        QString titleName, title;       // the label above the list
        QString headingName, heading;   // the heading of the list's one column
        QString logTable;               // ERRORS or ACTIVITYLOG
        QString stripPrefix;            // cmdELB or cmdALB
        QString printCaption;
        // Exit reads "&Cancel" during a run and stops it (else a Cancel button of its own does,
        // Exit is hidden meanwhile and Begin comes back after a stopped run). Begin runs once.
        bool exitCancels = false;
    };
    UtilityLogWindow(const QString& name, const Texts& texts);

    // The window's own tables, opened at load (after the log).
    virtual void OpenTables() = 0;
    // The window's own tables, closed at unload.
    virtual void CloseTables() = 0;
    // The walk: logs through LogLine, yields through Yield() after each row and stops when it
    // answers false.
    virtual void RunCheck() = 0;
    void PrintList() override = 0;

    // Appends one line to the log and shows it.
    void LogLine(const QString& text);
    // Lets the window system serve the keys and buttons; false once Cancel has been clicked.
    bool Yield();
    bool Logged() const { return bolLogged; }

    // Shown during a run when the window has one ("Now Processing...").
    void setRunningLabel(rt::ui::Label* label) { runningLabel_ = label; }

    rt::ui::CommandButton* cmdPrint;
    rt::ui::CommandButton* cmdBegin;
    rt::ui::CommandButton* cmdCancel = nullptr;
    rt::ui::CommandButton* cmdExit;

    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;
    void ExitList() override;
    bool mayBegin(RecordMode action) override;

private:
    void cmdBegin_Click();
    void cmdCancel_Click();

    void showRunning(bool on);

    Texts texts_;
    rt::ui::Label* runningLabel_ = nullptr;
    rt::ui::ControlArray<rt::ui::Label> lblREMARKS;
    rt::db::Workspace wksUSER;
    bool bolLoaded = false;
    bool bolRunning = false;
    bool bolContinue = false;
    bool bolLogged = false;
};

// Refuses the close of a utility window while its run lasts (Form_QueryUnload), with the box that
// says so.
void RefuseCloseWhileRunning(bool running, int& cancel);
