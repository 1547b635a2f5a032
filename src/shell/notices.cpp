/*
 * Shows a maintenance notice that closes itself after about ten seconds unless OK closes it first.
 * Both notice forms share one base class and pass it only their texts and control names. Loading
 * resets the count and starts a half-second timer; tick() counts up to the limit and then unloads
 * the form.
 */
#include "notices.h"

#include "platform/db/error.h"
#include "platform/ui/seams.h"

#include <exception>

using namespace rt::ui;

namespace {
const QString kNoticesCrLf = QStringLiteral("\r\n");
}

MaintenanceNotice::MaintenanceNotice(const QString& name, const QString& caption, const QString& headingName,
                                     const QString& heading, const QString& messageName, const QString& message,
                                     const QString& timerName)
    : Form(name)
{
    setCaption(caption);
    setClientSize(5520, 2880);
    setBackColor(this, RGB(255, 255, 192));

    auto* lblHeading = addLabel(headingName, {120, 180, 5280, 495}, heading);
    // Created without text and kept in a member, unlike the other two labels, so that the name
    // above the message can be set after construction.
    lblModuleName = addLabel(QStringLiteral("lblModuleName"), {120, 780, 5280, 435});
    auto* lblMessage = addLabel(messageName, {120, 1320, 5280, 615}, message);
    for (Label* l : {lblHeading, lblModuleName, lblMessage}) {
        l->setTextAlign(vbCenter);
        l->setWordWrap(true);
    }
    rt::ui::setFont(lblHeading, QStringLiteral("Arial"), 18, true);
    rt::ui::setFont(lblModuleName, QStringLiteral("Arial"), 14, true);
    rt::ui::setFont(lblMessage, QStringLiteral("Arial"), 10, true);
    setForeColor(lblHeading, RGB(192, 0, 0));

    cmdOK = addButton(QStringLiteral("cmdOK"), {2160, 2160, 1200, 435}, QStringLiteral("OK"));
    setDefaultButton(cmdOK);
    setExitButton(cmdOK);
    tmr_ = addTimer(timerName, 500);

    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
    connect(tmr_, &Timer::timer, this, &MaintenanceNotice::tick);
}

void MaintenanceNotice::Form_Load()
{
    intTickCount = 0;
    // Twenty ticks of 500 ms are counted and the twenty-first unloads the form, so it stays up for
    // about 10.5 seconds.
    intTickLimit = 20;
    tmr_->setInterval(500);
    tmr_->setEnabled(true);
}

void MaintenanceNotice::tick()
{
    if (intTickCount < intTickLimit) {
        ++intTickCount;
        return;
    }
    QString number;
    QString description;
    try {
        unload();
        return;
    } catch (const rt::db::Error& e) {
        number = QString::number(e.number);
        description = e.description;
    } catch (const std::exception& e) {
        // A standard exception carries no engine error number, so 0 is shown in its place.
        number = QStringLiteral("0");
        description = QString::fromLocal8Bit(e.what());
    }
    // Stopped before the box opens: the count is already at its limit, so any tick arriving while
    // the box waits would try to unload again. The notice then stays up with no automatic close.
    tmr_->setEnabled(false);
    MsgBox(QStringLiteral("Timer Error") + kNoticesCrLf + number + kNoticesCrLf + description, vbOKOnly);
    show();
}

frmCVLWarning::frmCVLWarning()
    : MaintenanceNotice(QStringLiteral("frmCVLWarning"), QStringLiteral("Application Shutdown Warning"),
                        QStringLiteral("lblWarningText"), QStringLiteral("Warning!"), QStringLiteral("lblWarningMessage"),
                        QStringLiteral("Is About to be Shutdown for Database Maintenance"), QStringLiteral("tmrWarning"))
{
}

frmCVLShutdown::frmCVLShutdown()
    : MaintenanceNotice(QStringLiteral("frmCVLShutdown"), QStringLiteral("Application Shutdown Notice"),
                        QStringLiteral("lblShutdownText"), QStringLiteral("Notice"), QStringLiteral("lblShutdownMessage"),
                        QStringLiteral("Is Temporarily Shutdown for Database Maintenance"), QStringLiteral("tmrShutdown"))
{
}
