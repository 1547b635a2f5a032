// The report window protocol, driven as a user would on a small report window: Begin, Cancel,
// Exit, the paging keys, "P" to print, the printer problem, and the two preview layouts.

#include "print_support.h"
#include "sample_report.h"

#include "print/qvprint.h"

#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

using namespace print_test;
using namespace rt::ui;
using rt::report::PrinterStatus;
using rt::test::Driver;

namespace {

// The desktop of these tests: a confirmed print dialog prints to a PDF file.
class PdfFileDriver : public Driver {
public:
    // Stays empty in tests that print nothing; a confirmed dialog then leaves the printer as it
    // is.
    QString pdf;
    bool printDialog(QPrinter* printer) override
    {
        // The queued reply decides first; a declined dialog changes nothing on the printer.
        const bool ok = Driver::printDialog(printer);
        if (ok && printer && !pdf.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
        }
        return ok;
    }
};

// A printer that does not answer, for as long as it lives.
struct BrokenPrinter {
    // The probe is static, so the failure applies to each report control until the destructor
    // clears it. Tests that go on with a working printer keep this object in an inner block.
    BrokenPrinter()
    {
        ReportControl::setPrinterProbe(
            [] { return PrinterStatus{482, QStringLiteral("Printer not ready"), QStringLiteral("HP LaserJet")}; });
    }
    ~BrokenPrinter() { ReportControl::setPrinterProbe({}); }
};

// Built from the message and device that BrokenPrinter reports, with CR LF line ends. The status
// number 482 does not appear in it.
const QString kProblemText = " Printer Error: Printer not ready\r\n\r\nPrinter Device: HP LaserJet";

class Protocol : public ::testing::Test {
protected:
    // Declared before the form, so the driver is constructed first and destroyed last.
    PdfFileDriver d;
    frmSampleReport form;
    ReportControl& vsp() { return *form.reportControl(); }
    // Each test starts from a loaded, idle window whose report has not run.
    void SetUp() override { d.show(form); }
};

TEST_F(Protocol, IdleWindowHidesTheProcessLabelAndTheProgressBar)
{
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    EXPECT_FALSE(d.visible("lblProcess"));
    EXPECT_FALSE(d.visible("ProgressBar1"));
    EXPECT_TRUE(form.keyPreview());
    // The normal window fits the page width; the maximised one changes to the whole page.
    EXPECT_EQ(vsp().Zoom(), rt::report::zmPageWidth);
    // Keys reach the controls while nothing is finished: "P" prints nothing.
    d.key(80);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(Protocol, CompleteRunEndsInAPreviewThatPagesAndPrints)
{
    QTemporaryDir dir;
    d.pdf = dir.filePath("printed.pdf");
    d.click("cmdBegin");
    EXPECT_TRUE(form.finished());
    // The sample form prints 120 rows unless its constructor is given another count.
    EXPECT_EQ(form.rowsPrinted, 120);
    EXPECT_EQ(d.text("lblProcess"), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    EXPECT_EQ(d.focused(), "cmdBegin");
    EXPECT_FALSE(d.visible("ProgressBar1"));
    ASSERT_EQ(vsp().PageCount(), 3);
    // Margins 0 became 500: the footer sits on the bottom margin of a portrait page.
    EXPECT_EQ(vsp().MarginLeft(), 500);
    EXPECT_EQ(vsp().document().page(0).orientation, 0);
    // The pen width and page setting are back at 0 here, although qvStartReport sets them to 10
    // and 7 for the run.
    EXPECT_EQ(vsp().PenWidth(), 0);
    EXPECT_EQ(vsp().PageSetting(), 0);

    struct Step {
        int key;
        int page;
    };
    EXPECT_EQ(vsp().PreviewPage(), 1);
    // The steps build on each other: Page Up on page 1 and Page Down on page 3 stay put, and a
    // letter that is no paging key leaves the page alone.
    for (const Step& s : {Step{vbKeyPageUp, 1}, Step{vbKeyPageDown, 2}, Step{vbKeyEnd, 3}, Step{vbKeyPageDown, 3},
                          Step{vbKeyHome, 1}, Step{vbKeyA, 1}}) {
        d.key(s.key);
        EXPECT_EQ(vsp().PreviewPage(), s.page) << "after key " << s.key;
    }
    d.answerPrint(true);
    // Shift is held, so a capital "P" has to print as well.
    d.key(80, vbShiftMask);
    EXPECT_EQ(d.pending(), 0);
    const QString text = run("pdftotext", {d.pdf, "-"});
    EXPECT_TRUE(text.contains("Row 120")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sample Report"));
}

// A run that prints nothing says so and leaves the window idle: no empty preview to page or
// print, and Begin runs again.
TEST(ProtocolNothingFound, ARunWithoutAPageSaysSoAndTheWindowCanRunAgain)
{
    PdfFileDriver d;
    // Built with 0 rows, which is why this test does not use the fixture and its 120-row form.
    frmSampleReport form(0);
    d.show(form);
    // Queued before the click, because the box opens inside the run. A pending count of 0
    // afterwards shows that it did.
    d.answer(vbOK, "No Data Found", "No Data Found for Sample Report.");
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.lastBox().icon(), vbInformation);
    EXPECT_FALSE(form.finished());
    EXPECT_FALSE(form.running());
    EXPECT_EQ(form.reportControl()->PageCount(), 0);
    EXPECT_EQ(d.text("lblProcess"), "No Data Found for Sample Report.");
    // Not "&Max View": without a page the window returns to its idle state, and the same button
    // can start another run.
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    EXPECT_EQ(d.focused(), "cmdBegin");
    d.key(80);   // "P": no print dialog for a document without pages
    // A second box is expected, which proves that the second click really ran the report again.
    d.answer(vbOK, "No Data Found");
    d.click("cmdBegin");
    EXPECT_EQ(d.pending(), 0);
    d.click("CmdExit");
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(Protocol, CancelStopsTheRunAfterTheCurrentRowAndLeavesThePartialPreview)
{
    // The number counts rounds of event processing, one for each printed row. The click inside the
    // hook arrives while the outer click on cmdBegin is still running, sets the stop request and
    // returns; the loop then ends with row 10 printed and row 11 not begun.
    d.onDoEvents([&](int n) {
        if (n == 10) {
            EXPECT_EQ(d.text("cmdBegin"), "&Cancel");
            EXPECT_TRUE(d.visible("ProgressBar1"));
            EXPECT_TRUE(form.running());
            d.click("cmdBegin");   // "&Cancel"
        }
    });
    d.click("cmdBegin");
    d.onDoEvents({});
    EXPECT_EQ(form.rowsPrinted, 10);
    // A stopped run still counts as finished, so its one page can be viewed and printed.
    EXPECT_TRUE(form.finished());
    EXPECT_FALSE(form.running());
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    // The focus goes to Exit after a stop, not to cmdBegin as after a complete run.
    EXPECT_EQ(d.focused(), "CmdExit");
    EXPECT_EQ(vsp().PageCount(), 1);
    // The partial document pages and prints.
    d.answerPrint(false);
    d.key(80);
    EXPECT_EQ(d.pending(), 0);
    d.click("CmdExit");
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Protocol, ExitDuringARunStopsItAndASecondExitWaitsForTheRunToEnd)
{
    d.onDoEvents([&](int n) {
        if (n == 5) {
            d.click("CmdExit");   // stop request
            // Both clicks fall into the same round, so the run had no chance to end between them.
            // Closing now would remove the window under the code that is still drawing.
            d.click("CmdExit");   // the run is still ending its row: the window stays
            EXPECT_TRUE(form.isLoaded());
        }
    });
    d.click("cmdBegin");
    d.onDoEvents({});
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.rowsPrinted, 5);
    EXPECT_EQ(d.text("lblProcess"), "Report STOPPED BY USER (INCOMPLETE)");
    // The third click is the first one to find the window idle, and it closes it.
    d.click("CmdExit");
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(Protocol, ClosingTheWindowDuringARunIsAStopRequest)
{
    d.onDoEvents([&](int n) {
        // The refusal, false, also acts as a stop request: the run ends at row 3, and the unload
        // after it succeeds.
        if (n == 3) EXPECT_FALSE(form.unload(vbFormControlMenu));
    });
    d.click("cmdBegin");
    d.onDoEvents({});
    EXPECT_EQ(form.rowsPrinted, 3);
    EXPECT_TRUE(form.finished());
    EXPECT_TRUE(form.unload());
}

TEST_F(Protocol, PrinterProblemLeavesTheWindowIdleSoExitClosesIt)
{
    {
        BrokenPrinter broken;
        d.answer(vbOK, "Printer Problem Detected", kProblemText);
        d.click("cmdBegin");
        EXPECT_EQ(d.lastBox().icon(), vbCritical);
        EXPECT_EQ(d.lastBox().buttons(), vbOKOnly);
        // The button keeps its running caption, but running() is false, so the next click on it
        // starts a new attempt.
        EXPECT_EQ(d.text("cmdBegin"), "&Cancel");
        EXPECT_TRUE(d.visible("lblProcess"));
        // This decides what Exit does: with a run in progress it would only ask for a stop.
        EXPECT_FALSE(form.running());
        EXPECT_FALSE(form.finished());
        EXPECT_FALSE(vsp().IsDocOpen());
        // Begin tries again.
        d.answer(vbOK, "Printer Problem Detected");
        d.click("cmdBegin");
        // One box for each attempt, so the second click did reach the printer check again.
        EXPECT_EQ(d.boxes().size(), 2);
    }
    d.click("CmdExit");
    EXPECT_FALSE(form.isLoaded());
}

TEST_F(Protocol, BeginAfterAPrinterProblemRunsOnceThePrinterAnswers)
{
    {
        // The block ends before the next click, and the destructor of BrokenPrinter makes the
        // printer answer again.
        BrokenPrinter broken;
        d.answer(vbOK, "Printer Problem Detected");
        d.click("cmdBegin");
    }
    d.click("cmdBegin");
    EXPECT_TRUE(form.finished());
    EXPECT_EQ(form.rowsPrinted, 120);
}

TEST_F(Protocol, BeginInTheFinishedPreviewMaximisesAndRestores)
{
    d.click("cmdBegin");
    ASSERT_TRUE(form.finished());
    d.click("cmdBegin");   // "&Max View"
    // The change of window state has to reach the layout before positions are read.
    d.settle();
    ASSERT_EQ(form.vbWindowState(), vbMaximized);
    const int H = height(&form), W = width(&form), T = top(&form), L = left(&form);
    QWidget* exit = form.control("CmdExit");
    QWidget* begin = form.control("cmdBegin");
    EXPECT_EQ(d.text("cmdBegin"), "&Restore");
    EXPECT_TRUE(d.visible("VSPrinter"));
    EXPECT_TRUE(d.visible("lblProcess"));
    EXPECT_FALSE(d.visible("lblOther"));
    EXPECT_FALSE(d.visible("ProgressBar1"));
    // Positions are rounded to whole pixels, so they may be off by one pixel, which is 15 twips at
    // 96 dots per inch, plus 1 for the conversion.
    const int tol = int(twipsPerPixel()) + 1;
    // The low buttons sit 540 above the lower edge when maximised and 1000 in the normal layout;
    // the tall ones use 900 and 1100.
    EXPECT_NEAR(top(exit), H + T - 540, tol);
    EXPECT_NEAR(left(exit), W + L - (width(exit) + 250), tol);
    EXPECT_NEAR(left(begin), left(exit) - (width(begin) + 150), tol);
    EXPECT_NEAR(top(form.control("lblProcess")), top(begin), tol);
    // The control is moved only in a window wider than 3000 twips, so the checks below depend on
    // this.
    ASSERT_GT(W, 3000);
    EXPECT_NEAR(left(&vsp()), L + 50, tol);
    EXPECT_NEAR(top(&vsp()), T + 300, tol);
    EXPECT_NEAR(width(&vsp()), W - 100, tol);
    EXPECT_NEAR(height(&vsp()), H - 1000, tol);
    EXPECT_EQ(vsp().Zoom(), rt::report::zmWholePage);

    d.click("cmdBegin");   // "&Restore"
    d.settle();
    ASSERT_EQ(form.vbWindowState(), vbNormal);
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
    EXPECT_TRUE(d.visible("lblOther"));
    EXPECT_FALSE(d.visible("ProgressBar1"));   // the window hides its own again
    EXPECT_NEAR(top(exit), height(&form) - 1000, tol);
    EXPECT_NEAR(left(exit), width(&form) - (width(exit) + 300), tol);
    EXPECT_NEAR(left(begin), left(exit) - (width(begin) + 100), tol);
    // The normal layout puts the control back to fixed numbers: left 255, top 120, width 8760 and
    // height 4830.
    EXPECT_NEAR(left(&vsp()), 255, tol);
    EXPECT_NEAR(top(&vsp()), 120, tol);
    EXPECT_NEAR(width(&vsp()), 8760, tol);
    EXPECT_NEAR(height(&vsp()), 4830, tol);
}

TEST_F(Protocol, UnloadSetsTheOrientationBackToTheOneAtLoad)
{
    // Stands for a report that turned the page and left the control in landscape.
    vsp().setOrientation(1);
    EXPECT_TRUE(form.unload());
    EXPECT_EQ(vsp().Orientation(), 0);
}

// ---------------------------------------------------------------- the routines on their own

TEST_F(Protocol, StartReportMarginsAndOrientation)
{
    struct Case {
        QString orientation;
        QString written;
        int code;
    };
    for (const Case& c : {Case{" ", "P", 0}, Case{"l", "L", 1}, Case{"", "", 0}, Case{"p", "P", 0}}) {
        // A copy, because qvStartReport writes the normalised letter back: a blank becomes "P" and
        // "l" becomes "L".
        QString o = c.orientation;
        // The margins go in as left, right, top and bottom. Only 0 is replaced by 500; 700 and
        // even -5 are kept as given.
        ASSERT_TRUE(qvStartReport(form, vsp(), o, false, 0, 700, -5, 0));
        EXPECT_EQ(o, c.written);
        EXPECT_EQ(vsp().Orientation(), c.code);
        EXPECT_EQ(vsp().MarginLeft(), 500);
        EXPECT_EQ(vsp().MarginRight(), 700);
        EXPECT_EQ(vsp().MarginTop(), -5);
        EXPECT_EQ(vsp().MarginBottom(), 500);
        EXPECT_EQ(vsp().PageSetting(), 7);
        EXPECT_EQ(vsp().PenWidth(), 10);
        EXPECT_EQ(vsp().PrintQuality(), -4);
        EXPECT_TRUE(vsp().IsDocOpen());
        // Closes the document, so the next case starts from a control without an open one.
        EXPECT_TRUE(qvEndReport(form, vsp(), 0, true));
    }
    vsp().setPageSetting(3);
    // With true in this place the page setting of the caller stays at 3 instead of becoming 7.
    qvStartReport(form, vsp(), "P", true, 0, 0, 0, 0);
    EXPECT_EQ(vsp().PageSetting(), 3);   // kept
}

TEST_F(Protocol, ResizePreviewEdgeCases)
{
    // A maximised window 3000 twips wide or less: buttons and label placed, the control left alone.
    form.setClientSize(2800, 4000);
    d.settle();
    // A known place and size, so the checks below can tell that the routine did not move the
    // control.
    rt::ui::move(&vsp(), 300, 200, 1000, 1000);
    QString o = " ";
    // State 2 asks for the maximised layout whatever the window itself is. The four numbers are
    // the top, left, height and width of the normal view, and the last argument chooses the tall
    // buttons.
    qvResizePreview(form, vsp(), 2, 120, 255, 4830, 8760, o, false);
    EXPECT_EQ(o, "P");
    EXPECT_EQ(d.text("cmdBegin"), "&Restore");
    EXPECT_FALSE(d.visible("VSPrinter"));
    EXPECT_NEAR(left(&vsp()), 300, 15);
    EXPECT_NEAR(width(&vsp()), 1000, 15);
    EXPECT_EQ(d.focused(), "cmdBegin");   // the window itself is not maximised

    // Window state 1 on a window 400 twips high or less: only the orientation text changes.
    form.setClientSize(6000, 300);
    d.settle();
    // Serves as a marker: a layout that did run would replace the caption with "&Restore" or "&Max
    // View".
    d.get<CommandButton>("cmdBegin")->setCaption("&Begin");
    ASSERT_LE(height(&form), 400);
    o = "l";
    qvResizePreview(form, vsp(), 1, 120, 255, 4830, 8760, o, true);
    EXPECT_EQ(o, "L");
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");

    // The tall buttons of the normal layout, and qvRestoreView / qvMaxView.
    form.setClientSize(9255, 5685);
    d.settle();
    qvResizePreview(form, vsp(), 0, 120, 255, 4830, 8760, o, true);
    EXPECT_NEAR(top(form.control("CmdExit")), height(&form) - 1100, 15);
    EXPECT_TRUE(d.visible("lblOther"));
    // Switches to the layout for a maximised window without changing the window state;
    // qvRestoreView switches back and keeps the tall buttons.
    qvMaxView(form, true);
    EXPECT_NEAR(top(form.control("CmdExit")), height(&form) + top(&form) - 900, 15);
    EXPECT_FALSE(d.visible("lblOther"));
    EXPECT_EQ(d.text("cmdBegin"), "&Restore");
    qvRestoreView(form);
    EXPECT_NEAR(top(form.control("cmdBegin")), height(&form) - 1100, 15);
    EXPECT_TRUE(d.visible("lblOther"));
    EXPECT_EQ(d.text("cmdBegin"), "&Max View");
}

TEST(ProtocolRoutines, StepProgressCountsAndStartsAgainAfterMax)
{
    rt::test::app();
    QProgressBar bar;
    bar.setMaximum(500);
    bar.setValue(0);
    qvStepProgress(bar);
    EXPECT_EQ(bar.value(), 1);
    // One below the maximum: the next step reaches 500, and the one after that starts again at 1,
    // not at 0.
    bar.setValue(499);
    qvStepProgress(bar);
    EXPECT_EQ(bar.value(), 500);
    qvStepProgress(bar);
    EXPECT_EQ(bar.value(), 1);
}

TEST(ProtocolRoutines, PaperSizeNamesThePaperAndTellsA4)
{
    WithApp app;
    ReportControl vsp;
    Label label;
    struct Case {
        int code;
        const char* name;
        bool a4;
    };
    for (const Case& c : {Case{1, "Paper Size: Letter, 8\u00bd x 11 in.", false},
                          Case{5, "Paper Size: Legal, 8\u00bd x 14 in.", false},
                          Case{9, "Paper Size: A4, 210 x 297 mm", true}}) {
        vsp.setPaperSize(c.code);
        // The result is true for A4 alone, while the label names the paper in each case.
        EXPECT_EQ(qvShowPaperSize(vsp, label), c.a4);
        EXPECT_EQ(label.caption(), QString::fromUtf8(c.name));
    }
    // Paper size 9 is still set from the last case, so the false below comes from the printer
    // check and not from the paper.
    BrokenPrinter broken;
    EXPECT_FALSE(qvShowPaperSize(vsp, label));
    EXPECT_EQ(label.caption(), "Printer Error Detected.");
}

TEST(ProtocolRoutines, PageKeysStayWithinTheDocument)
{
    Sheet s;
    s.vsp.Text("one");
    s.vsp.NewPage();
    s.vsp.Text("two");
    // The preview pages only in a finished document, and the constructor of Sheet left this one
    // open.
    s.vsp.EndDoc();
    qvHandlePageKey(s.vsp, vbKeyPageUp);
    EXPECT_EQ(s.vsp.PreviewPage(), 1);
    qvHandlePageKey(s.vsp, vbKeyEnd);
    // Already on the last page after End, so this key must not go past 2.
    qvHandlePageKey(s.vsp, vbKeyPageDown);
    EXPECT_EQ(s.vsp.PreviewPage(), 2);
    // Return is not a paging key and leaves the page as it is.
    qvHandlePageKey(s.vsp, vbKeyReturn);
    EXPECT_EQ(s.vsp.PreviewPage(), 2);
}

}   // namespace
