#include "print/reportform.h"

#include "print/qvprint.h"

#include "core/qvfunctions.h"
#include "platform/db/error.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

#include <QPointer>
#include <QProgressBar>

#include <exception>

using rt::report::ReportControl;

ReportForm::ReportForm(const QString& name, QWidget* parent) : rt::ui::Form(name, parent)
{
    qvInstallPrintSeams();
}

ReportForm::~ReportForm() = default;

void ReportForm::addReportControls(const rt::ui::Tw& printer, const rt::ui::Tw& process,
                                   const rt::ui::Tw& begin, const rt::ui::Tw& exit,
                                   const QString& beginCaption)
{
    VSPrinter = new ReportControl(this);
    adopt(VSPrinter, QStringLiteral("VSPrinter"), printer);
    lblProcess = addLabel(QStringLiteral("lblProcess"), process);
    cmdBegin = addButton(QStringLiteral("cmdBegin"), begin, beginCaption);
    beginCaption_ = beginCaption;
    CmdExit = addButton(QStringLiteral("CmdExit"), exit, QStringLiteral("E&xit"));
    setExitButton(CmdExit);
    connect(cmdBegin, &QPushButton::clicked, this, [this] { cmdBegin_Click(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { CmdExit_Click(); });
}

void ReportForm::Form_Load()
{
    setKeyPreview(true);
    lblProcess->hide();
    if (onePrintout_)
        cmdBegin->hide();
    if (progress_)
        progress_->hide();
    bolContinue = true;
    bolRunning = false;
    bolFinished = false;
    vspTop = rt::ui::top(VSPrinter);
    vspLeft = rt::ui::left(VSPrinter);
    vspHeight = rt::ui::height(VSPrinter);
    vspWidth = rt::ui::width(VSPrinter);
    vspOrientation = VSPrinter->Orientation();
    VSPrinter->setZoom(rt::report::zmPageWidth);
    try {
        Report_Load();
    } catch (const rt::db::Error& e) {
        showLoadFailure(QString::number(e.number), e.description);
    } catch (const std::exception& e) {
        showLoadFailure(QStringLiteral("0"), QString::fromUtf8(e.what()));
    }
}

void ReportForm::showLoadFailure(const QString& number, const QString& description)
{
    qvShowLoadError(*this, CmdExit, name(), number, description);
}

void ReportForm::printTitle(const QString& title, int top)
{
    ReportControl& v = *VSPrinter;
    v.setTextAlign(rt::report::taCenterTop);
    v.setFontName(QStringLiteral("Arial"));
    v.setFontSize(18);
    v.setFontBold(true);
    v.setCurrentX(v.MarginLeft());
    v.setCurrentY(top);
    v.Text(title);
    v.setFontBold(false);
    v.setTextAlign(rt::report::taLeftTop);
}

bool ReportForm::startDocument(bool keepPageSetting, int leftMargin, int rightMargin,
                               int topMargin, int bottomMargin)
{
    foundNothing_ = false;
    bolContinue = qvStartReport(*this, *VSPrinter, strOrientation, keepPageSetting, leftMargin,
                                rightMargin, topMargin, bottomMargin);
    // A document that could not be started leaves the window idle, so that Exit closes it.
    bolRunning = bolContinue;
    if (bolContinue) {
        if (!onePrintout_)
            cmdBegin->show();
        if (progress_)
            progress_->show();
    }
    return bolContinue;
}

bool ReportForm::nextRow()
{
    if (progress_)
        qvStepProgress(*progress_);
    rt::ui::doEvents();
    return bolContinue;
}

bool ReportForm::endDocument()
{
    return endDocument(vspOrientation);
}

bool ReportForm::endDocument(int orientationCode)
{
    if (progress_)
        progress_->hide();
    if (bolContinue) {
        // A document drawn on no page keeps none once ended.
        VSPrinter->EndDoc();
        if (VSPrinter->PageCount() == 0) {
            endEmptyDocument(orientationCode);
            return false;
        }
    }
    bolFinished = qvEndReport(*this, *VSPrinter, orientationCode, bolContinue);
    if (bolContinue)
        cmdBegin->setFocus();
    else
        CmdExit->setFocus();
    return true;
}

QString ReportForm::Report_Choice() const
{
    // "Print Repair Order Types" names what it prints after its verb.
    QString what = caption().trimmed();
    if (what.startsWith(QLatin1String("Print "), Qt::CaseInsensitive))
        what = what.mid(6).trimmed();
    return what;
}

QString ReportForm::nothingFoundText() const
{
    return QStringLiteral("No Data Found for ") + Report_Choice() + QStringLiteral(".");
}

// Nothing to preview or print: the box says what found nothing and the window is idle again, its
// selection left as it was for another try.
void ReportForm::endEmptyDocument(int orientationCode)
{
    qvResetReportControl(*VSPrinter, orientationCode);
    foundNothing_ = true;
    bolRunning = false;
    bolFinished = false;
    QString text = nothingFoundText();
    lblProcess->setCaption(text);
    lblProcess->show();
    cmdBegin->setCaption(beginCaption_);
    cmdBegin->setVisible(!onePrintout_);
    if (selectionFixed_) {
        cmdBegin->setEnabled(false);
        text += QStringLiteral("\r\n\r\nTo make other choices, close this window and open it again.");
    }
    rt::ui::MsgBox(text, rt::ui::vbInformation, QStringLiteral("No Data Found"));
    if (cmdBegin->isVisible() && cmdBegin->isEnabled())
        cmdBegin->setFocus();
    else
        CmdExit->setFocus();
}

void ReportForm::requestStop()
{
    bolContinue = false;
    bolRunning = false;
}

void ReportForm::cmdBegin_Click()
{
    if (bolFinished) {
        setVbWindowState(vbWindowState() == rt::ui::vbNormal ? rt::ui::vbMaximized
                                                             : rt::ui::vbNormal);
        return;
    }
    if (bolRunning) {
        requestStop();
        return;
    }
    if (inRun_ || onePrintout_)
        return;   // a stopped run is still ending its row; a one-printout window starts its own
    if (!Report_Validate())
        return;
    runPrintout();
}

void ReportForm::runPrintout()
{
    if (inRun_ || bolRunning || bolFinished)
        return;
    QPointer<ReportForm> self(this);
    inRun_ = true;
    const bool ran = handle(QStringLiteral("Report_Run"), [this] { Report_Run(); });
    if (!self)
        return;
    inRun_ = false;
    if (!ran)
        abandonRun();
}

void ReportForm::abandonRun()
{
    // The failure has been shown; the window goes back to idle with a blank preview, so that
    // nothing half-built can be printed, Begin tries again and Exit closes.
    bolRunning = false;
    bolFinished = false;
    bolContinue = true;
    VSPrinter->StartDoc();
    VSPrinter->EndDoc();
    VSPrinter->setOrientation(vspOrientation);
    if (progress_)
        progress_->hide();
    lblProcess->hide();
    cmdBegin->setCaption(beginCaption_);
    cmdBegin->setVisible(!onePrintout_);
    CmdExit->setFocus();
}

void ReportForm::CmdExit_Click()
{
    if (bolRunning && !bolFinished) {
        requestStop();
        return;
    }
    // A stopped run still ending its row must not lose its window under it.
    if (inRun_)
        return;
    unload();
}

void ReportForm::Form_KeyDown(int& keyCode, int)
{
    if (!bolFinished)
        return;
    qvHandlePageKey(*VSPrinter, keyCode);
    if (keyCode == rt::ui::vbKeyA + ('P' - 'A'))
        VSPrinter->PrintDoc(true);
    keyCode = 0;
}

void ReportForm::Form_Resize()
{
    if (!bolFinished)
        return;
    qvResizePreview(*this, *VSPrinter, vbWindowState(), vspTop, vspLeft, vspHeight, vspWidth,
                    strOrientation, tallButtons());
    if (progress_)
        progress_->hide();
    Report_AfterResize();
}

void ReportForm::Form_QueryUnload(int& cancel, int)
{
    if (closesDuringRun_) {
        if (inRun_) requestStop();
        return;
    }
    if (inRun_) {
        requestStop();
        cancel = 1;
        return;
    }
    // A run the window started by itself (a printout built as it opens) stops too; the frame then
    // closes the window once that run has returned.
    if (bolRunning) requestStop();
}

void ReportForm::Form_Unload(int&)
{
    VSPrinter->setOrientation(vspOrientation);
    Report_Unload();
}
