/*
 * Sets the next repair order and rental agreement numbers, and can then rewrite the numbers
 * already stored. Form_Load opens the recordsets in one workspace and keeps two snapshots, the
 * stored counters and the texts put in the boxes, by which cmdUpdate_Click later notices another
 * user's reset. An Update judges the typed values, writes both counters in one transaction and
 * judges the values again inside it. The optional refresh then goes table by table; bolRefreshing
 * and bolProceed link it with the Cancel button, whose clicks arrive through doEvents.
 */
#include "admin/frmRGTUtilCntrReset.h"

#include "admin/utilitylog.h"
#include "core/qvformat.h"
#include "core/typednumber.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/refusal.h"
#include "core/utilitywrite.h"
#include "platform/ui/seams.h"
#include "platform/ui/yieldhold.h"
#include "print/qvprint.h"

#include <QProgressBar>

#include <cmath>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

const QString kError = QStringLiteral("ERROR: Counter Value Invalid. ");
// A double, so that a typed or stored number is compared with it before it is narrowed to 32 bits.
// It has 7 digits, the width the numbers are padded to.
constexpr double kLargest = 9999999;

// The number a document of this counter value is given: its digits, no blanks.
QString documentNumber(std::int32_t value)
{
    // For 42 this gives "42", the form RefusalOf seeks in the lists and RefreshNumbers leaves in
    // them.
    return qvPadLong(value, 7).trimmed();
}

}   // namespace

frmRGTUtilCntrReset::frmRGTUtilCntrReset() : Form(QStringLiteral("frmRGTUtilCntrReset"))
{
    setCaption(QStringLiteral("Reset R/O and R/A Counters Utility"));
    setClientSize(6480, 3480);
    lblInstruct = addLabel(QStringLiteral("lblInstruct"), {240, 180, 6000, 1200});
    lblInstruct->setWordWrap(true);
    Label* ro = addLabel(QStringLiteral("lblHRGTRONO"), {240, 1560, 3600, 285},
                         QStringLiteral("New Value for Repair Order Counter:"));
    ro->setTextAlign(vbRightJustify);
    txtRGTRONO = addTextBox(QStringLiteral("txtRGTRONO"), {3960, 1530, 1200, 315}, 7);
    Label* ra = addLabel(QStringLiteral("lblHRGTRANO"), {240, 1980, 3600, 285},
                         QStringLiteral("New Value for Rental Agreementr Counter:"));
    ra->setTextAlign(vbRightJustify);
    txtRGTRANO = addTextBox(QStringLiteral("txtRGTRANO"), {3960, 1950, 1200, 315}, 7);
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {240, 2460, 6000, 255});
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {3600, 2880, 1200, 375}, QStringLiteral("&Update"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {5040, 2880, 1200, 375}, QStringLiteral("&Cancel"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
    setTabOrder({txtRGTRONO, txtRGTRANO, cmdUpdate, cmdCancel});
    // The handlers capture the pointer by value, because the loop variable is gone long before a
    // key is pressed.
    for (TextBox* box : {txtRGTRONO, txtRGTRANO}) {
        onGotFocus(box, [box] { qvSelectAll(box); });
        // The key code comes in by reference, so what the filter returns replaces the key pressed.
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    connect(cmdUpdate, &QPushButton::clicked, this, &frmRGTUtilCntrReset::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRGTUtilCntrReset::cmdCancel_Click);
}

void frmRGTUtilCntrReset::Form_Load()
{
    // Cleared before anything is opened: after a failed load bolLoaded is still false, and
    // cmdUpdate_Click and Form_Unload then return at once.
    bolLoaded = bolRefreshing = bolProceed = false;
    ProgressBar1->setVisible(false);
    lblInstruct->setCaption(QStringLiteral("This Utility allows you to reset the counters used "
                                           "for Repair Orders and Rental Agreements. The numbers you enter will be") +
                            QStringLiteral(" ") +
                            QStringLiteral("the next numbers used when a new Repair Order or Rental Agreement is "
                                           "added. Counters can be up to 7 digits long."));
    try {
        // Both transactions, the reset and the refresh, run on this workspace, so the recordsets
        // they change are opened through it.
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        rt::db::Database db = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        rsRGTCOUNTERS = db.openRecordset(QStringLiteral("RGTCOUNTERS"));
        rsRGTRALIST = db.openRecordset(QStringLiteral("RGTRALIST"));
        rsRGTROLIST = db.openRecordset(QStringLiteral("RGTROLIST"));
        // RefusalOf seeks a typed number through these indexes, so they must be set before the
        // first Update.
        rsRGTRALIST.setIndex(QStringLiteral("RGTRANO"));
        rsRGTROLIST.setIndex(QStringLiteral("RGTRONO"));
        // Read here as the baseline that the write compares with. It is empty when there is no
        // counters row, which differs from a row holding zeros.
        shownCounters_ = StoredCounters();
        // One above the highest number in use (the last in text order may be a lower one).
        for (const Counter& c : {Counter{QStringLiteral("RGTRANO"), {}, &rsRGTRALIST, txtRGTRANO},
                                 Counter{QStringLiteral("RGTRONO"), {}, &rsRGTROLIST, txtRGTRONO}})
            c.box->setText(qvPadLong(std::int32_t(std::min<double>(HighestNumber(c) + 1.0, kLargest)), 7));
        // Repair order first, as in StoredCounters, although the loop above fills the rental
        // agreement box first. The texts are read back from the boxes, so a later comparison finds
        // an untouched box equal.
        shownTexts_ = {txtRGTRONO->text(), txtRGTRANO->text()};
        // Set last, once the tables are open and the boxes filled.
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmRGTUtilCntrReset::Form_QueryUnload(int& cancel, int unloadMode)
{
    (void)unloadMode;
    // doEvents in the refresh lets a request to close arrive in the middle of a table, when the
    // workspace is still needed.
    RefuseCloseWhileRunning(bolRefreshing, cancel);
}

void frmRGTUtilCntrReset::Form_Unload(int& cancel)
{
    (void)cancel;
    // Makes a second unload, or one after a failed load, do nothing.
    if (!bolLoaded) return;
    wksCVLRGT.close();
    bolLoaded = false;
}

void frmRGTUtilCntrReset::cmdCancel_Click()
{
    // While the refresh runs, Cancel only lowers the flag, and RefreshNumbers stops after the row
    // in hand. Unloading here would close the workspace under its open transaction.
    if (bolRefreshing)
        bolProceed = false;
    else
        unload();
}

// Walks the whole table, because the numbers are ordered as text: "999" comes after "1000", so the
// last row need not hold the highest. The walk leaves the recordset past its last row, so a caller
// cannot count on a current row afterwards.
std::int32_t frmRGTUtilCntrReset::HighestNumber(const Counter& c)
{
    double highest = 0;
    Recordset& rs = *c.list;
    if (rs.recordCount() == 0) return 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        highest = std::max(highest, std::nearbyint(qvVal(qvNullCheck(rs[c.field]).toString())));
    // Capped while still a double, since converting one that is too large to 32 bits is undefined.
    // A stored 99999999 counts as 9999999, and no value RefusalOf lets through is above that.
    return std::int32_t(std::min(highest, kLargest));
}

std::optional<std::array<std::int32_t, 2>> frmRGTUtilCntrReset::StoredCounters()
{
    if (rsRGTCOUNTERS.recordCount() == 0) return std::nullopt;
    rsRGTCOUNTERS.moveFirst();
    // Index 0 is the repair order counter and index 1 the rental agreement counter;
    // changedCounters, shownTexts_ and the loop after the write rely on this order.
    return std::array<std::int32_t, 2>{qvNullCheck(rsRGTCOUNTERS[QStringLiteral("RGTRONO")]).toLong(),
                                       qvNullCheck(rsRGTCOUNTERS[QStringLiteral("RGTRANO")]).toLong()};
}

// Compares what the window read with what is stored now and writes one sentence for each counter
// that differs. With 500 and 200 shown and 650 and 200 stored, only the Repair Order sentence
// appears, with 650. It must run before cmdUpdate_Click replaces shownCounters_, or there would be
// no difference left to tell.
rt::core::Refusal frmRGTUtilCntrReset::changedCounters(const std::optional<std::array<std::int32_t, 2>>& theirs) const
{
    QStringList told;
    for (int i = 0; i < 2; ++i) {
        // A missing counters row counts as 0 on either side.
        const std::int32_t was = shownCounters_ ? (*shownCounters_)[size_t(i)] : 0;
        const std::int32_t now = theirs ? (*theirs)[size_t(i)] : 0;
        if (was != now)
            told << QStringLiteral("The %1 Counter was changed by another user since the window read it: they set it "
                                   "to %2.")
                        .arg(i == 0 ? QStringLiteral("Repair Order") : QStringLiteral("Rental Agreement"))
                        .arg(now);
    }
    return {told.join(QStringLiteral("\r\n")) +
                QStringLiteral("\r\n\r\nThe Counters were not Reset. Check the new values and Update again to "
                               "set them."),
            vbOKOnly | vbExclamation, QStringLiteral("Changed by Another User"), cmdCancel};
}

// Goes from the cheap checks of the text to the index and last to the walk over the table. The
// value is set only once the text has passed as a number in range, so a caller may use it only
// when nothing is returned. It runs before the write and again inside it, reading the box each
// time.
std::optional<QString> frmRGTUtilCntrReset::RefusalOf(const Counter& c, std::int32_t& value)
{
    const QString counter = c.document + QStringLiteral(" Counter");
    if (qvIsBlank(c.box->text())) return kError + counter + QStringLiteral(" is Empty.");
    const auto number = typedNumber(c.box->text(), rt::db::FieldType::Double);
    if (!number) return kError + invalidNumberMessage(c.box->text());
    // Rounded before the zero test, as in cmdUpdate_Click, so that both agree: 0.4 counts as 0 in
    // either place.
    const double typed = std::nearbyint(*number);
    if (typed == 0) return kError + counter + QStringLiteral(" is 0");
    // Written as a negation so that a value that is not a number, for which both comparisons are
    // false, is refused too. Negative numbers also end here: -5 is not 0 but is below 1.
    if (!(typed >= 1 && typed <= kLargest))
        return kError + counter + QStringLiteral(" must be a Whole Number from 1 to 9999999.");
    value = std::int32_t(typed);
    const QString key = documentNumber(value);
    Recordset& rs = *c.list;
    // The seek comes before the walk for the sake of its message: it names the number as taken,
    // where the walk could only say that it is too low.
    if (rs.recordCount() > 0) {
        rs.seek(QStringLiteral("="), {key});
        if (!rs.noMatch())
            return kError + c.document + QStringLiteral(" Number: ") + key +
                   QStringLiteral("\r\n is linked to an existing ") + c.document;
    }
    // With 1234 as the highest, 1235 passes, while 1000 is refused even if it is free, because
    // counting on from there would reach numbers in use. An empty table gives 0, so 1 passes.
    const std::int32_t highest = HighestNumber(c);
    if (value <= highest)
        return kError + counter + QStringLiteral(" must be greater than the highest ") + c.document +
               QStringLiteral(" Number: ") + documentNumber(highest);
    return std::nullopt;
}

void frmRGTUtilCntrReset::cmdUpdate_Click()
{
    // A click that doEvents lets in during the refresh must not start a second write.
    if (!bolLoaded || bolRefreshing) return;
    const Counter ro{QStringLiteral("RGTRONO"), QStringLiteral("Repair Order"), &rsRGTROLIST, txtRGTRONO};
    const Counter ra{QStringLiteral("RGTRANO"), QStringLiteral("Rental Agreement"), &rsRGTRALIST, txtRGTRANO};
    // Filled by RefusalOf through the pointers in the loop below; they hold nothing usable until
    // both counters have passed.
    std::int32_t roValue = 0;
    std::int32_t raValue = 0;
    // Builds the box without showing it, because inside the write the same refusal is thrown
    // instead of shown.
    auto refusal = [this](const QString& message) {
        return rt::core::Refusal{message, vbOKOnly | vbInformation, QStringLiteral("Cannot Update"), cmdCancel};
    };
    auto refuse = [&](const QString& message) { refusal(message).show(); };
    // The blanks and zeros of both boxes first, then the numbers in use (and what is no number).
    auto zero = [](const TextBox* box) {
        // Text that is no number answers false here and is left to RefusalOf, which has the
        // message for it.
        const auto v = typedNumber(box->text(), rt::db::FieldType::Double);
        return v && std::nearbyint(*v) == 0;
    };
    // The first message that is not empty wins. If the repair order number is in use and the other
    // box is blank, the user is told of the blank one first.
    for (const QString& message :
         {qvIsBlank(txtRGTRONO->text()) ? kError + QStringLiteral("Repair Order Counter is Empty.") : QString(),
          qvIsBlank(txtRGTRANO->text()) ? kError + QStringLiteral("Rental Agreement Counter is Empty.") : QString(),
          zero(txtRGTRONO) ? kError + QStringLiteral("Repair Order Counter is 0") : QString(),
          zero(txtRGTRANO) ? kError + QStringLiteral("Rental Agreement Counter is 0") : QString()}) {
        if (!message.isEmpty()) {
            refuse(message);
            return;
        }
    }
    // After a refusal Update stays, so that a corrected value can be tried.
    for (const auto& [counter, value] : {std::pair{&ro, &roValue}, std::pair{&ra, &raValue}}) {
        // This name hides the lambda called refusal inside the if; refuse still calls the lambda,
        // which it captured earlier.
        if (const auto refusal = RefusalOf(*counter, *value)) {
            refuse(*refusal);
            return;
        }
    }
    // Hidden while the write runs and shown again on an outcome other than Done; after Done the
    // window closes.
    cmdUpdate->setVisible(false);
    // The counters are written in one transaction, the numbers' checks judged again there under
    // its write lock on the documents as they stand: one another user numbered since the check is
    // refused in the check's words, and nothing is written.
    // A number in use that does not read among them fails it: the checks cannot hold.
    const rt::core::UtilityWords words{QStringLiteral("Cannot Reset Counters"),
                                       QStringLiteral("The Counters were not Reset.")};
    // Another user's reset since the window read the counters: what they stored.
    std::optional<std::optional<std::array<std::int32_t, 2>>> theirs;
    const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(
        wksCVLRGT, words,
        [&] {
            // Compared before the row is touched, inside the transaction, so that a counter
            // another user has stored is not overwritten.
            if (auto stored = StoredCounters(); stored != shownCounters_) {
                // Two levels of optional: the outer one is empty when no other reset was found,
                // the inner one when the counters row itself is gone.
                theirs = stored;
                throw rt::core::Refused{changedCounters(*theirs)};
            }
            // The table is kept to one row: it is added when there is none, otherwise the first
            // one is edited.
            if (rsRGTCOUNTERS.recordCount() == 0) {
                rsRGTCOUNTERS.addNew();
            } else {
                rsRGTCOUNTERS.moveFirst();
                rsRGTCOUNTERS.edit();
            }
            rsRGTCOUNTERS[QStringLiteral("RGTRANO")].setValue(Value::longValue(raValue));
            rsRGTCOUNTERS[QStringLiteral("RGTRONO")].setValue(Value::longValue(roValue));
            rsRGTCOUNTERS.update();
            // Judged after update(), when the write lock is already held. A throw here also undoes
            // the counters just written, as they belong to the same transaction.
            for (const auto& [counter, value] : {std::pair{&ro, &roValue}, std::pair{&ra, &raValue}})
                if (const auto inside = RefusalOf(*counter, *value)) throw rt::core::Refused{refusal(*inside)};
            return true;
        },
        {.flush = false, .edits = {&rsRGTCOUNTERS}});
    // Told, theirs is taken as shown, and a box the user did not change shows their value: Update
    // again sets what the user typed and keeps what the other user stored.
    if (theirs) {
        for (int i = 0; i < 2; ++i) {
            const std::int32_t was = shownCounters_ ? (*shownCounters_)[size_t(i)] : 0;
            const std::int32_t now = *theirs ? (**theirs)[size_t(i)] : 0;
            TextBox* box = i == 0 ? txtRGTRONO : txtRGTRANO;
            // With 500 read at the load and 650 stored since, an untouched box changes to 650, and
            // one the user typed in keeps its text. A counter of 0 or a missing row is not shown,
            // as RefusalOf would refuse a 0.
            if (was != now && now > 0 && box->text() == shownTexts_[size_t(i)]) {
                box->setText(qvPadLong(now, 7));
                // Kept up to date so that the box still counts as untouched if yet another reset
                // is met.
                shownTexts_[size_t(i)] = box->text();
            }
        }
        // Without this the next Update would find the same difference and be refused again.
        shownCounters_ = *theirs;
    }
    if (outcome != rt::core::WriteOutcome::Done) {
        cmdUpdate->setVisible(true);
        return;
    }
    MsgBox(QStringLiteral("Counters Have Been Reset"), vbOKOnly | vbInformation, QStringLiteral("Update Complete"));
    if (MsgBox(QStringLiteral("Refresh Counters in Repair Order and Rental Agreement Tables?"), vbYesNo | vbQuestion,
               QStringLiteral("Refresh Option")) == vbYes) {
        // Both are set before the first table: one turns Cancel into a stop request and holds the
        // window open, the other is what Cancel lowers.
        bolRefreshing = bolProceed = true;
        ProgressBar1->setVisible(true);
        // Each table is refreshed whole or not at all: the report names what was done.
        int refreshed = 0;
        bool failed = false;
        // The rental agreements must come first: the closing message takes a count of 1 to mean
        // that they are done and the repair orders are not.
        for (const Counter* c : {&ra, &ro}) {
            const rt::core::WriteOutcome outcome = RefreshNumbers(*c);
            if (outcome != rt::core::WriteOutcome::Done) {
                // Tells a failure from a Cancel for the closing message; either one ends the loop,
                // so the second table is not started after the first has stopped.
                failed = outcome == rt::core::WriteOutcome::Failed;
                break;
            }
            ++refreshed;
        }
        ProgressBar1->setVisible(false);
        bolRefreshing = false;
        if (refreshed == 2) {
            MsgBox(QStringLiteral("Counters Have Been Refreshed"), vbOKOnly | vbInformation,
                   QStringLiteral("Refresh Complete"));
        } else {
            const QString done = refreshed == 1
                                     ? QStringLiteral("Rental Agreement Numbers Have Been Refreshed.\r\n")
                                     : QStringLiteral("Rental Agreement Numbers Have Not Been Refreshed.\r\n");
            MsgBox((failed ? QStringLiteral("Refresh Failed.\r\n") : QStringLiteral("Refresh Canceled.\r\n")) + done +
                       QStringLiteral("Repair Order Numbers Have Not Been Refreshed."),
                   vbOKOnly | vbExclamation, QStringLiteral("Refresh Incomplete"));
        }
    }
    // Form_QueryUnload goes by this flag, so it must be down before unload().
    bolRefreshing = false;
    unload();
}

rt::core::WriteOutcome frmRGTUtilCntrReset::RefreshNumbers(const Counter& c)
{
    const rt::core::UtilityWords words{QStringLiteral("Cannot Refresh Counters"),
                                       QStringLiteral("The ") + c.document +
                                           QStringLiteral(" Numbers were not Refreshed.")};
    Recordset& rs = *c.list;
    // Lives until the method returns, so it covers the whole write with its doEvents calls.
    YieldHold hold(*this, cmdCancel);
    return rt::core::runUtilityWrite(wksCVLRGT, words, [&] {
        // The rows first, as they stand inside the write: the walk's own index holds the number
        // rewritten, which would move rows.
        QStringList rows;
        if (rs.recordCount() > 0)
            for (rs.moveFirst(); qvInbounds(rs); rs.moveNext()) rows << rs.bookmark();
        // Going by bookmark reaches each collected row once. Turning " 42" into "42" can move the
        // row in the index, and a moveNext from there could skip rows or meet some twice.
        for (const QString& row : rows) {
            try {
                rs.setBookmark(row);
            } catch (const Error& e) {
                // Deleted by another user meanwhile: nothing of it is left to refresh.
                if (!rt::db::rowGone(e)) throw;
                continue;
            }
            const QString number = qvNullCheck(rs[c.field]).toString().trimmed();
            rs.edit();
            rs[c.field].setValue(Value(number));
            rs.update();
            qvStepProgress(*ProgressBar1);
            // Lets a click on Cancel be handled now, which is why bolProceed is tested right after
            // it. A Cancel on the last row still gives up the whole table.
            doEvents();
            if (!bolProceed) return false;
        }
        return true;
    });
}
