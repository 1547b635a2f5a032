#include "admin/utilitylog.h"

#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "platform/ui/yieldhold.h"
#include "kinds/looks.h"

using namespace rt::ui;
using rt::db::Error;
using rt::kinds::kHeading;

namespace {

constexpr int kLogRows = 8;
constexpr int kLogRowTop = 1200;
constexpr int kRowLeft = 240;
constexpr int kRowWidth = 8400;
constexpr int kOrange = RGB(255, 192, 128);

}   // namespace

void RefuseCloseWhileRunning(bool running, int& cancel)
{
    if (!running) return;
    cancel = 1;
    // Inside a held write no box may wait for the user: the close is simply refused.
    if (YieldHold::active()) return;
    MsgBox(QStringLiteral("Cannot Exit Until the Process has Stopped."), vbOKOnly | vbInformation,
           QStringLiteral("Cannot Exit"));
}

UtilityLogWindow::UtilityLogWindow(const QString& name, const Texts& texts) : ListWindow(name), texts_(texts)
{
    setCaption(texts.caption);
    setClientSize(9300, 4260);
    setBackColor(this, kOrange);
    addLabel(texts.titleName, {kRowLeft, 540, 3000, 285}, texts.title);
    Label* heading = addLabel(texts.headingName, {kRowLeft, kLogRowTop - 270, kRowWidth, 255}, texts.heading);
    setBackColor(heading, kHeading);
    lblREMARKS = addArray<Label>(QStringLiteral("lblREMARKS"), kLogRows,
                                 [](int r) { return Tw{kRowLeft, kLogRowTop + 255 * r, kRowWidth, 255}; });
    for (Label* l : lblREMARKS) setBackColor(l, kWhite);
    addColumn(lblREMARKS, QStringLiteral("REMARK"));
    setMarkers(QStringLiteral("End of List"), QStringLiteral("List is Empty"), 1);
    setRowColours(kYellow, kWhite);
    // The strip beside the rows: Home, Page Up, Up, Down, Page Down, End; no action button.
    addNavigationStrip(kRowLeft + kRowWidth + 60,
                       {kLogRowTop, kLogRowTop + 300, kLogRowTop + 600, kLogRowTop + 900, kLogRowTop + 900,
                        kLogRowTop + 1200, kLogRowTop + 1500},
                       240, 285, 0, texts.stripPrefix, QStringLiteral("hsbALMAIN"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {kRowLeft, 3480, 2040, 375}, texts.printCaption);
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {5280, 3480, 1140, 375}, QStringLiteral("&Begin"));
    if (!texts.exitCancels) {
        cmdCancel = addButton(QStringLiteral("cmdCancel"), {6480, 3480, 1140, 375}, QStringLiteral("&Cancel"));
        connect(cmdCancel, &QPushButton::clicked, this, &UtilityLogWindow::cmdCancel_Click);
    }
    cmdExit = addButton(QStringLiteral("cmdExit"), {7680, 3480, 1140, 375}, QStringLiteral("E&xit"));
    setCommands(nullptr, nullptr, nullptr, cmdPrint, nullptr, cmdExit);
    connect(cmdBegin, &QPushButton::clicked, this, &UtilityLogWindow::cmdBegin_Click);
}

void UtilityLogWindow::Form_Load()
{
    if (cmdCancel) cmdCancel->setVisible(false);
    cmdPrint->setVisible(false);
    if (runningLabel_) runningLabel_->setVisible(false);
    try {
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        LoadListWindow(wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.MDB")), texts_.logTable,
                       QString());
        // The rows stay empty until a run writes its first line.
        BeginLog();
        OpenTables();
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void UtilityLogWindow::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    RefuseCloseWhileRunning(bolRunning, cancel);
}

void UtilityLogWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    closeList();
    if (!bolLoaded) return;
    CloseTables();
    wksUSER.close();
    bolLoaded = false;
}

void UtilityLogWindow::ExitList()
{
    if (!bolRunning)
        unload();
    else if (texts_.exitCancels)
        bolContinue = false;
    // Else Exit is hidden while the run lasts (the X key finds it so): the run goes on.
}

bool UtilityLogWindow::mayBegin(RecordMode action)
{
    (void)action;
    return false;
}

void UtilityLogWindow::LogLine(const QString& text)
{
    AppendLogLine(QStringLiteral("REMARK"), text);
    bolLogged = true;
}

bool UtilityLogWindow::Yield()
{
    doEvents();
    return bolContinue;
}

void UtilityLogWindow::showRunning(bool on)
{
    if (runningLabel_) runningLabel_->setVisible(on);
    if (texts_.exitCancels) {
        cmdExit->setCaption(on ? QStringLiteral("&Cancel") : QStringLiteral("E&xit"));
    } else {
        cmdCancel->setVisible(on);
        cmdExit->setVisible(!on);
    }
}

void UtilityLogWindow::cmdCancel_Click()
{
    bolContinue = false;
    showRunning(false);
    cmdBegin->setVisible(true);
}

void UtilityLogWindow::cmdBegin_Click()
{
    if (!bolLoaded || bolRunning) return;
    bolContinue = true;
    bolLogged = false;
    if (!texts_.exitCancels) {
        cmdBegin->setVisible(false);
        showRunning(true);
    }
    if (!qvZap(strUSERPATH, QStringLiteral("CVLUSER.mdb"), listRecordset())) {
        bolContinue = false;
        // The log window with its own Cancel offers Exit and Print; the other stays as it was.
        if (!texts_.exitCancels) {
            showRunning(false);
            cmdPrint->setVisible(true);
        }
        return;
    }
    bolRunning = true;
    if (texts_.exitCancels) {
        cmdBegin->setVisible(false);
        showRunning(true);
    }
    try {
        BeginLog();
        RunCheck();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdBegin_Click()"), QString::number(e.number), e.description);
        if (!texts_.exitCancels) cmdBegin->setVisible(true);
    }
    try {
        EndLog();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdBegin_Click()"), QString::number(e.number), e.description);
    }
    bolRunning = false;
    showRunning(false);
    cmdPrint->setVisible(true);
    focusHolder();
}
