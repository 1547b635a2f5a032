// The report window protocol: starting and ending a document, paging, the preview layouts, the
// paper-size label and the progress step.

#include "print/qvprint.h"

#include "platform/db/error.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

#include <QGroupBox>
#include <QPrinter>
#include <QProgressBar>

#include <cmath>

using rt::report::ReportControl;
using rt::ui::Form;

namespace {

// The names by which the protocol finds its widgets on a window; renaming one on a window without
// changing it here makes need() throw.
const QString kBegin = QStringLiteral("cmdBegin");
const QString kExit = QStringLiteral("CmdExit");
const QString kProcess = QStringLiteral("lblProcess");
const QString kTimer = QStringLiteral("Timer1");

// A control the protocol cannot do without; its absence is the caller's failure.
QWidget* need(const Form& window, const QString& name)
{
    // Callers dereference the result unchecked, so a missing control has to end in the throw and
    // never in a null return.
    QWidget* w = window.control(name);
    if (!w)
        throw rt::db::Error(91, QStringLiteral("Object variable or With block variable not set (%1)").arg(name));
    return w;
}

void setCaption(QWidget* w, const QString& text)
{
    // The project's own label is tried before QLabel, so it gets its own setCaption even if it
    // would also pass as a QLabel. A widget of no known kind gets the text as its window title.
    // The pointer must not be null: every cast would fail and the last branch would dereference
    // it.
    if (auto* l = qobject_cast<rt::ui::Label*>(w))
        l->setCaption(text);
    else if (auto* q = qobject_cast<QLabel*>(w))
        q->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else
        w->setWindowTitle(text);
}

// The window's controls as its own code sees them: named widgets on the window and inside its
// frames and picture boxes, not the inner parts of composite controls.
void collect(QWidget* parent, QList<QWidget*>& out)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Child dialogs are separate windows and keep their own visibility.
        if (!w || w->isWindow())
            continue;
        const QString n = w->objectName();
        if (n.isEmpty() || n.startsWith(QLatin1String("qt_")))
            continue;
        out << w;
        // Only these containers are entered. A composite control is listed as one widget, so
        // showing or hiding it leaves its inner parts alone.
        if (qobject_cast<QGroupBox*>(w) || qobject_cast<rt::ui::PictureBox*>(w))
            collect(w, out);
    }
}

void showAll(Form& window, bool show)
{
    QList<QWidget*> controls;
    collect(&window, controls);
    for (QWidget* w : controls) {
        // The timer keeps the visibility it has, in both layouts.
        if (w->objectName() == kTimer)
            continue;
        w->setVisible(show);
    }
}

void normaliseOrientation(QString& orientation)
{
    // Only a text of exactly one blank becomes "P". An empty text stays empty, which qvStartReport
    // treats as portrait.
    if (orientation == QLatin1String(" "))
        orientation = QStringLiteral("P");
    orientation = orientation.toUpper();
}

// Buttons and label of the normal layout, their top `buttonTop`.
void normalButtons(Form& window, int buttonTop)
{
    // All three lookups come before the first move, so a missing control throws with the layout
    // untouched.
    QWidget* begin = need(window, kBegin);
    QWidget* exit = need(window, kExit);
    QWidget* process = need(window, kProcess);
    const int W = rt::ui::width(&window);
    rt::ui::setTop(exit, buttonTop);
    // Exit goes first because Begin is placed from its left edge. In a window 12000 wide with both
    // buttons 1200 wide, Exit lands at 10500 and Begin at 9200.
    rt::ui::setLeft(exit, W - (rt::ui::width(exit) + 300));
    rt::ui::setTop(begin, buttonTop);
    rt::ui::setLeft(begin, rt::ui::left(exit) - (rt::ui::width(begin) + 100));
    setCaption(begin, QStringLiteral("&Max View"));
    rt::ui::setTop(process, rt::ui::top(begin));
    process->show();
}

void maxButtons(Form& window, bool tallButtons)
{
    QWidget* begin = need(window, kBegin);
    QWidget* exit = need(window, kExit);
    QWidget* process = need(window, kProcess);
    const int H = rt::ui::height(&window), W = rt::ui::width(&window);
    const int T = rt::ui::top(&window), L = rt::ui::left(&window);
    // This hides the report control too when it is among the collected controls. qvResizePreview
    // shows it again; a caller of qvMaxView has to do so itself. The lookups above come first, so
    // a missing control throws before anything is hidden.
    showAll(window, false);
    exit->show();
    begin->show();
    process->show();
    const int buttonTop = H + T - (tallButtons ? 900 : 540);
    rt::ui::setTop(exit, buttonTop);
    rt::ui::setLeft(exit, W + L - (rt::ui::width(exit) + 250));
    rt::ui::setTop(begin, buttonTop);
    rt::ui::setLeft(begin, rt::ui::left(exit) - (rt::ui::width(begin) + 150));
    setCaption(begin, QStringLiteral("&Restore"));
    rt::ui::setTop(process, rt::ui::top(begin));
}

}   // namespace

int qvRound(double x)
{
    // 2.5 gives 2 and 3.5 gives 4. The rounded value must fit an int.
    return int(std::nearbyint(x));   // the default rounding mode rounds halves to even
}

void qvInstallPrintSeams()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The hook captures nothing, so it stays valid after the window that installed it is gone.
    ReportControl::setPrintDialogHook([](QPrinter& printer) { return rt::ui::printDialog(&printer); });
}

bool qvStartReport(Form& window, ReportControl& vsp, QString& orientation, bool keepPageSetting,
                   int leftMargin, int rightMargin, int topMargin, int bottomMargin)
{
    // A margin of exactly 0 cannot be asked for. The replacement stays in these local copies; only
    // the orientation is written back.
    auto orZero = [](int m) { return m == 0 ? 500 : m; };
    leftMargin = orZero(leftMargin);
    rightMargin = orZero(rightMargin);
    topMargin = orZero(topMargin);
    bottomMargin = orZero(bottomMargin);
    normaliseOrientation(orientation);

    setCaption(need(window, kBegin), QStringLiteral("&Cancel"));
    need(window, kProcess)->show();

    // Checked before any setting is touched: on false the control has neither new margins nor an
    // open document.
    if (vsp.Error() != 0) {
        rt::ui::MsgBox(QStringLiteral(" Printer Error: ") + vsp.ErrorDescription() +
                           QStringLiteral("\r\n\r\nPrinter Device: ") + vsp.Device(),
                       rt::ui::vbCritical, QStringLiteral("Printer Problem Detected"));
        return false;
    }
    vsp.setPrintQuality(-4);
    // Only "L" gives 1; any other text, even an empty one, gives portrait.
    vsp.setOrientation(orientation == QLatin1String("L") ? 1 : 0);
    vsp.setPrinterSetting(2);
    vsp.setMarginLeft(leftMargin);
    vsp.setMarginRight(rightMargin);
    vsp.setMarginTop(topMargin);
    vsp.setMarginBottom(bottomMargin);
    if (!keepPageSetting)
        vsp.setPageSetting(7);
    vsp.setPenStyle(0);
    vsp.setPenWidth(10);
    vsp.StartDoc();
    return true;
}

bool qvStartReport(Form& window, ReportControl& vsp, const QString& orientation,
                   bool keepPageSetting, int leftMargin, int rightMargin, int topMargin,
                   int bottomMargin)
{
    // The copy takes the normalised text and, being a non-const variable, selects the in-out
    // overload rather than this one again.
    QString o = orientation;
    return qvStartReport(window, vsp, o, keepPageSetting, leftMargin, rightMargin, topMargin,
                         bottomMargin);
}

void qvResetReportControl(ReportControl& vsp, int orientationCode)
{
    vsp.setZoom(rt::report::zmPageWidth);
    vsp.setPageSetting(0);
    vsp.setPenWidth(0);
    vsp.setOrientation(orientationCode);
}

bool qvEndReport(Form& window, ReportControl& vsp, int orientationCode, bool completed)
{
    // ReportForm::endDocument has already ended a completed document to count its pages, so this
    // can be the second EndDoc in a row. The reset follows it, so the page and pen settings change
    // only once the document is closed.
    vsp.EndDoc();
    qvResetReportControl(vsp, orientationCode);
    QWidget* begin = need(window, kBegin);
    setCaption(begin, QStringLiteral("&Max View"));
    begin->show();
    QWidget* process = need(window, kProcess);
    process->show();
    setCaption(process, completed ? QStringLiteral("Report Finished, Press 'P' to Print")
                                  : QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    return true;
}

void qvHandlePageKey(ReportControl& vsp, int keyCode)
{
    switch (keyCode) {
    // No range check is made here: Page Up on page 1 asks for page 0, and keeping the preview on a
    // real page is left to the control.
    case rt::ui::vbKeyPageDown: vsp.setPreviewPage(vsp.PreviewPage() + 1); break;
    case rt::ui::vbKeyPageUp: vsp.setPreviewPage(vsp.PreviewPage() - 1); break;
    case rt::ui::vbKeyEnd: vsp.setPreviewPage(vsp.PageCount()); break;
    case rt::ui::vbKeyHome: vsp.setPreviewPage(1); break;
    default: break;
    }
}

void qvResizePreview(Form& window, ReportControl& vsp, int windowState, int top, int left,
                     int height, int width, QString& orientation, bool tallButtons)
{
    normaliseOrientation(orientation);
    const int H = rt::ui::height(&window), W = rt::ui::width(&window);
    if (windowState == 0) {
        showAll(window, true);
        normalButtons(window, H - (tallButtons ? 1100 : 1000));
        rt::ui::move(&vsp, left, top, width, height);
        return;
    }
    // A window this small, as when minimised, keeps its present layout. The check stands before
    // maxButtons, which would otherwise hide the controls.
    if (H <= 400 || W < 100)
        return;
    const int T = rt::ui::top(&window), L = rt::ui::left(&window);
    maxButtons(window, tallButtons);
    if (W > 3000) {
        // The height keeps the preview clear of the buttons. With a top of 0 and a height of 9000
        // it ends at 8300 with the buttons at 8460, or at 7900 with tall buttons at 8100. In a
        // window 3000 wide or less the control is not shown again.
        rt::ui::move(&vsp, L + 50, T + 300, W - 100, H - (tallButtons ? 1400 : 1000));
        vsp.show();
        vsp.setZoom(rt::report::zmWholePage);
    }
    if (window.vbWindowState() != rt::ui::vbMaximized)
        need(window, kBegin)->setFocus();
}

void qvResizePreview(Form& window, ReportControl& vsp, int windowState, int top, int left,
                     int height, int width, const QString& orientation, bool tallButtons)
{
    QString o = orientation;
    qvResizePreview(window, vsp, windowState, top, left, height, width, o, tallButtons);
}

void qvMaxView(Form& window, bool tallButtons)
{
    if (rt::ui::width(&window) < 100)
        return;
    maxButtons(window, tallButtons);
}

void qvRestoreView(Form& window)
{
    showAll(window, true);
    // The same offset as the tall-button case of qvResizePreview. The report control is shown but
    // not moved.
    normalButtons(window, rt::ui::height(&window) - 1100);
}

bool qvShowPaperSize(ReportControl& vsp, QLabel& label)
{
    // The paper is the printer's: without a usable printer there is none to name.
    if (vsp.Error() != 0) {
        setCaption(&label, QStringLiteral("Printer Error Detected."));
        return false;
    }
    QString name;
    bool a4 = false;
    switch (vsp.PaperSize()) {
    case 1: name = QStringLiteral("Letter, 8\u00bd x 11 in."); break;
    case 5: name = QStringLiteral("Legal, 8\u00bd x 14 in."); break;
    case 9:
        name = QStringLiteral("A4, 210 x 297 mm");
        a4 = true;
        break;
    // An unlisted size still gets a label, but answers false like Letter and Legal.
    default: name = QStringLiteral("Invalid Size Detected"); break;
    }
    setCaption(&label, QStringLiteral("Paper Size: ") + name);
    return a4;
}

void qvStepProgress(QProgressBar& bar)
{
    // With a maximum of 3 the bar runs 0, 1, 2, 3, 1, 2. It wraps to 1 because the wrapping step
    // counts a record itself, so the bar never needs the exact number of records.
    if (bar.value() != bar.maximum())
        bar.setValue(bar.value() + 1);
    else
        bar.setValue(1);
}

void qvShowWorkbookSaved(const QString& savedAs)
{
    rt::ui::MsgBox(QStringLiteral("Spread Sheet Generated: ") + rt::ui::pathText(savedAs), rt::ui::vbOKOnly,
                   QStringLiteral("Finished"));
}
