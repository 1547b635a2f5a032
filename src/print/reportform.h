#pragma once
// The report window: the frame every window that builds a document on its report control, shows
// it as a preview and prints it on "P" derives from. A report window adds its own controls and
// databases and its run (Report_Run); this class carries the protocol around them.
//
// States and what the user can do:
//   Idle      (after load)         Begin: validate (Report_Validate) and run   Exit: close
//   Running   (document started)   Begin ("&Cancel") and Exit: stop request    keys: to the controls
//   Stopping  (stop requested, the run still ending its row)  Begin, Exit: ignored
//   Finished  (document ended)     Begin: maximise / restore                   Exit: close
//                                  Page Down/Up, End, Home page the preview; "P" prints
// A run whose document cannot be started (printer problem) leaves the window Idle: Exit closes
// it, Begin tries again. Closing the window by its frame during a run is a stop request; during a
// run the window started by itself (not Begin's), the window then closes once that run has ended.
// A run that completes without a page found nothing to print: instead of an empty preview the box
// "No Data Found for ..." (nothingFoundText) says so and the window goes back to Idle; endDocument
// answers false and foundNothing() holds until the next run, so that the run writes no workbook
// (the user's previous one stays) and announces none. Reports that say it their own way print it
// on a page, which keeps them finished as they are.
//
// What a run does (Report_Run): startDocument(); on false return. Draw the pages; after each row
// call nextRow() and stop when it answers false. Finish with endDocument().

#include "platform/ui/form.h"

#include <QString>

class QProgressBar;

namespace rt::report {
class ReportControl;
}

class ReportForm : public rt::ui::Form {
    Q_OBJECT
public:
    explicit ReportForm(const QString& name, QWidget* parent = nullptr);
    ~ReportForm() override;

    rt::report::ReportControl* reportControl() const { return VSPrinter; }
    bool running() const { return bolRunning; }
    bool finished() const { return bolFinished; }
    bool stopRequested() const { return !bolContinue; }

protected:
    // ---- building the window (constructor): the report control and the protocol's controls
    void addReportControls(const rt::ui::Tw& printer, const rt::ui::Tw& process,
                           const rt::ui::Tw& begin, const rt::ui::Tw& exit,
                           const QString& beginCaption = QStringLiteral("&Begin"));
    // An optional progress bar: hidden at load, shown during a run, stepped by nextRow().
    void setProgressBar(QProgressBar* bar) { progress_ = bar; }
    // A window that makes one chosen printout: Begin stays hidden from load until the document is
    // finished (it never starts a run; while a run is in progress it stops it, as Exit does), and
    // the window starts its run itself with runPrintout() (a report button, or its load).
    void setOnePrintout(bool on) { onePrintout_ = on; }
    // Runs Report_Run once, unless a run has been made or is under way. A run that fails shows the
    // processing-error box and leaves the window idle.
    void runPrintout();

    // ---- what a report window adds
    // Opens the window's databases; a thrown rt::db::Error is the load failure (qvShowLoadError).
    virtual void Report_Load() {}
    // Closes what Report_Load opened; runs at unload, also after a failed load.
    virtual void Report_Unload() {}
    // Tests the selection at Begin; false keeps the window idle (the window shows its own box).
    virtual bool Report_Validate() { return true; }
    // The run.
    virtual void Report_Run() = 0;
    // Hides again the window's own controls that the preview layout showed.
    virtual void Report_AfterResize() {}
    // The tall-button layout of the preview.
    virtual bool tallButtons() const { return false; }
    // What the run was made on, as a box names it ("Company # 1, Job # 100, 03/01/2021 thru
    // 03/31/2021"); unless a window says more, its caption without a leading "Print ".
    virtual QString Report_Choice() const;
    // The box of a run that found nothing: "No Data Found for " + Report_Choice() + ".".
    virtual QString nothingFoundText() const;

    // ---- run duties
    // qvStartReport with the window's orientation text; answers (and keeps) the continue flag.
    // Margins of 0 are 500 twips.
    bool startDocument(bool keepPageSetting = false, int leftMargin = 0, int rightMargin = 0,
                       int topMargin = 0, int bottomMargin = 0);
    // After each row: steps the progress bar and lets the window system work; false once the user
    // has asked to stop.
    bool nextRow();
    // qvEndReport with the orientation the control had at load (or the code given), then the
    // focus to Begin ("&Max View") after a complete run, to Exit after a stopped one. A complete
    // run without a page found nothing: the box says so, the window is idle again and the answer
    // is false (true otherwise, also after a stop).
    bool endDocument();
    bool endDocument(int orientationCode);
    // The last run's document ended without a page (endDocument answered false); false again
    // once the next document starts.
    bool foundNothing() const { return foundNothing_; }
    // Clears the continue and running flags: the run ends after its current row.
    void requestStop();
    // The load failure: the standard box, only Exit left.
    void showLoadFailure(const QString& number, const QString& description);
    // A report title from the left margin at `top`: Arial 18 bold in the title alignment of every
    // report (centred between the margins); bold off and the alignment back to left afterwards.
    void printTitle(const QString& title, int top);

    // Back to idle after a failed run.
    void abandonRun();
    // The run has disabled the window's selection for as long as the window is open: a run that
    // then finds nothing leaves Begin disabled (it would only repeat itself), and its box says
    // how to choose again.
    void selectionFixedByRun() { selectionFixed_ = true; }

    // ---- events, for windows that differ from the protocol
    virtual void cmdBegin_Click();
    virtual void CmdExit_Click();
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, int shift) override;
    void Form_Resize() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
    void Form_Unload(int& cancel) override;

    // ---- the protocol's controls and state
    rt::report::ReportControl* VSPrinter = nullptr;
    rt::ui::CommandButton* cmdBegin = nullptr;
    rt::ui::CommandButton* CmdExit = nullptr;
    rt::ui::Label* lblProcess = nullptr;
    QProgressBar* progress_ = nullptr;

    bool bolContinue = true;
    bool bolRunning = false;
    bool bolFinished = false;
    bool inRun_ = false;   // Report_Run is on the stack
    // Closed by its frame during a run, the window stops the run and goes once it has ended,
    // instead of staying until the run has stopped.
    bool closesDuringRun_ = false;
    bool foundNothing_ = false;
    bool onePrintout_ = false;
    bool selectionFixed_ = false;
    QString beginCaption_;
    QString strOrientation = QStringLiteral("P");

    // The report control's design place and orientation, read at load.
    int vspTop = 0, vspLeft = 0, vspHeight = 0, vspWidth = 0;
    int vspOrientation = 0;

private:
    void endEmptyDocument(int orientationCode);
};
