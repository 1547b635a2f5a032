/*
 * Runs one copy between the two databases when Begin is pressed and shows how far it has come.
 * Begin passes the databases to runPeriodCopy with three callbacks, which write the labels and
 * carry a stop request back into the copy. Two flags steer this: bolRunning keeps the window from
 * starting twice or closing under a running copy, and bolContinue turns false when the user wants
 * to stop. The opener has to set the folder before the load, and the mode and period before Begin.
 */
#include "equipment/frmRGTDL02.h"

#include "equipment/periodcopy.h"

#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "platform/ui/yieldhold.h"

#include <optional>

using namespace rt::ui;
using rt::db::Error;

frmRGTDL02::frmRGTDL02() : Form(QStringLiteral("frmRGTDL02"))
{
    setCaption(QStringLiteral("Fill Equipment Download Database"));
    setClientSize(6975, 2535);
    auto caption = [this](const char* name, int top, const char* text) {
        Label* l = addLabel(QString::fromLatin1(name), {240, top, 1695, 285}, QString::fromLatin1(text));
        l->setTextAlign(vbRightJustify);
    };
    auto value = [this](const char* name, const Tw& place) {
        Label* l = addLabel(QString::fromLatin1(name), place);
        l->setBorderStyle(1);
        return l;
    };
    caption("Label4", 240, "Period Ending:");
    lblTDATE = value("lblTDATE", {2040, 240, 4650, 285});
    caption("Label1", 645, "Processing Table:");
    lblTableName = value("lblTableName", {2040, 645, 4650, 285});
    caption("Label2", 1050, "Record Number:");
    lblCurrentRecord = value("lblCurrentRecord", {2040, 1050, 1455, 285});
    addLabel(QStringLiteral("Label3"), {3555, 1050, 435, 285}, QStringLiteral(" of "));
    lblRecordCount = value("lblRecordCount", {4050, 1050, 1455, 285});
    // Begin and Cancel share one place on the form, so only one of them may be visible at a time;
    // Form_Load and Begin see to that.
    cmdBegin = addButton(QStringLiteral("cmdBegin"), {3870, 1800, 1335, 465}, QStringLiteral("&Begin"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {3870, 1800, 1335, 465}, QStringLiteral("&Cancel"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5355, 1800, 1335, 465}, QStringLiteral("E&xit"));
    setExitButton(cmdExit);
    // The row callback handles waiting events, so a click can arrive while Begin is still on the
    // stack; the flag turns it away.
    connect(cmdBegin, &QPushButton::clicked, this, [this] {
        if (!bolRunning) Begin();
    });
    // Cancel only leaves a request, which the copy gets as the answer of its next row callback.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { bolContinue = false; });
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        if (!bolRunning) unload();
    });
}

void frmRGTDL02::Form_Load()
{
    // With both flags reset here, an opener finds them false when the window is left without
    // Begin.
    cmdCancel->setVisible(false);
    bolDownloadOK = false;
    bolDownloadStarted = false;
    // One workspace for both, so that one transaction covers the whole copy.
    wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
    dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
    dbCVLRGTDL = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\RGTDL.mdb"));
}

void frmRGTDL02::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // Closing during a run asks it to stop; the window closes by Exit once it has rolled back.
    if (bolRunning) {
        // Begin is still using the databases and labels of this form, so the close has to be
        // refused and not just delayed.
        bolContinue = false;
        cancel = 1;
    }
}

void frmRGTDL02::Form_Unload(int& cancel)
{
    (void)cancel;
    dbCVLRGT = dbCVLRGTDL = rt::db::Database();
    wksCVLRGT.close();
}

void frmRGTDL02::Begin()
{
    cmdCancel->setVisible(true);
    cmdBegin->setVisible(false);
    cmdExit->setVisible(false);
    // Set before the copy begins, so it stays true after a cancelled or failed run too.
    bolDownloadStarted = true;
    bolRunning = true;
    bolContinue = true;
    bool complete = false;
    std::optional<Error> failure;
    QString table;   // the table at hand, which a lock met there names
    {
        // The hold lasts only for this block and is gone before the message boxes and the focus
        // change below.
        YieldHold hold(*this, cmdCancel);
        std::int64_t count = 0;
        PeriodCopyEvents events;
        events.step = [this, &table](const QString& name, const QString& step) {
            table = name;
            lblTableName->setCaption(name + step);
            lblCurrentRecord->setCaption(QStringLiteral(" "));
        };
        events.count = [this, &count](std::int64_t n) {
            count = n;
            lblRecordCount->setCaption(QString::number(n));
        };
        events.row = [this](std::int64_t n) {
            // The flag is read after the events are handled, so a Cancel click handled at this row
            // is answered at this same row.
            lblCurrentRecord->setCaption(QString::number(n));
            rt::ui::doEvents();
            return bolContinue;
        };
        try {
            complete = runPeriodCopy(wksCVLRGT, dbCVLRGT, dbCVLRGTDL, fill(), intPETAG, events);
        } catch (const Error& e) {
            // Kept for later: the message must wait until the hold is gone and bolRunning is
            // cleared.
            failure = e;
        }
    }
    bolRunning = false;
    lblCurrentRecord->setCaption(QStringLiteral(" "));
    lblRecordCount->setCaption(QStringLiteral(" "));
    if (failure) {
        lblTableName->setCaption(word() + QStringLiteral(" Incomplete. Nothing was Changed."));
        if (rt::db::lockedByOthers(*failure)) {
            // Another user saving at that moment: nothing is wrong with the definitions.
            const QString locked = table.isEmpty() ? QStringLiteral("The databases are")
                                                   : QStringLiteral("The table ") + table + QStringLiteral(" is");
            MsgBox(locked + QStringLiteral(" locked by another user. Try again in a moment.\r\n\r\n") + word() +
                       QStringLiteral(" Incomplete. Nothing was Changed."),
                   vbExclamation, QStringLiteral("Error During ") + word());
        } else {
            MsgBox(QStringLiteral("The Database Definition of RGTDL.mdb is Incorrect.\r\n"
                                  "Run the Database Definition Update Utility Before Retrying ") +
                       word() + QStringLiteral("\r\n\r\n") + failure->description,
                   vbCritical, QStringLiteral("Error During ") + word());
        }
    } else if (complete) {
        lblTableName->setCaption(word() + QStringLiteral(" Finished."));
        bolDownloadOK = true;
    } else {
        lblTableName->setCaption(word() + QStringLiteral(" Cancelled. Nothing was Changed."));
    }
    ended();
}

// Begin stays hidden, so one window makes one run, whatever its result.
void frmRGTDL02::ended()
{
    cmdCancel->setVisible(false);
    cmdBegin->setVisible(false);
    cmdExit->setVisible(true);
    cmdExit->setFocus();
}
