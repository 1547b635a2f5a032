/*
 * Lays out the lock notice as three heading and value rows above two buttons, and turns the button
 * pressed into one flag. The value boxes start empty and are filled by qvLockRecord between load()
 * and the modal show, after which it reads bolRemoveLock.
 */
#include "frmqvNETRLocked.h"

#include "platform/ui/geometry.h"

#include <tuple>
#include <utility>

using namespace rt::ui;

namespace {
}

frmqvNETRLocked::frmqvNETRLocked() : Form(QStringLiteral("frmqvNETRLocked"))
{
    setCaption(QStringLiteral("Record Locked"));
    setClientSize(6480, 3480);
    setBackColor(this, kLightYellow);

    lblRecordLocked = addLabel(QStringLiteral("lblRecordLocked"), {120, 120, 6240, 495}, QStringLiteral("Record Locked"));
    lblRecordLocked->setTextAlign(vbCenter);
    rt::ui::setFont(lblRecordLocked, QStringLiteral("Arial"), 18, true);

    // Makes one row and returns heading and value in the order the std::tie calls expect. The
    // heading sits 30 lower and is 30 shorter, so both end level: for top 780, 810 + 285 = 780 +
    // 315 = 1095.
    const auto row = [this](const QString& heading, const QString& caption, const QString& value, int top) {
        Label* h = addLabel(heading, {120, top + 30, 1320, 285}, caption);
        h->setTextAlign(vbRightJustify);
        Label* v = addLabel(value, {1560, top, 4800, 315});
        v->setBorderStyle(1);
        setBackColor(v, kWhite);
        return std::pair{h, v};
    };
    std::tie(lblHTableName, lblTABLENAME) =
        row(QStringLiteral("lblHTableName"), QStringLiteral("Table Name:"), QStringLiteral("lblTABLENAME"), 780);
    std::tie(lblHUserName, lblUSERNAME) =
        row(QStringLiteral("lblHUserName"), QStringLiteral("User Name: "), QStringLiteral("lblUSERNAME"), 1200);
    std::tie(lblHTIMESTAMP, lblRLTIMESTAMP) =
        row(QStringLiteral("lblHTIMESTAMP"), QStringLiteral("Date/Time:"), QStringLiteral("lblRLTIMESTAMP"), 1620);
    lblExplain = addLabel(QStringLiteral("lblExplain"), {120, 2100, 6240, 495},
                          QStringLiteral("The Record you are attemping to access is locked by the above user."));
    lblExplain->setTextAlign(vbCenter);
    lblExplain->setWordWrap(true);
    cmdREMOVE = addButton(QStringLiteral("cmdREMOVE"), {1560, 2880, 1440, 375}, QStringLiteral("Remove Lock"));
    cmdOK = addButton(QStringLiteral("cmdOK"), {3480, 2880, 1440, 375}, QStringLiteral("OK"));
    setExitButton(cmdOK);

    // The flag is set before unload(), so it already holds the answer when the opener goes on.
    connect(cmdREMOVE, &QPushButton::clicked, this, [this] {
        bolRemoveLock = true;
        unload();
    });
    // Gives the same answer as the flag's initial False, so a window closed without either button
    // also keeps the lock.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        bolRemoveLock = false;
        unload();
    });
}
