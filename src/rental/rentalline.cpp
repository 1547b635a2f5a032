/*
 * Holds one rental agreement line while it is edited: the box texts, the labels, the errors per
 * field and the fee worked out so far. beginAdd or beginEdit opens the line, then the checks judge
 * single fields, write cleaned texts back and report through signals. A change of equipment,
 * rental type or start date marks the fee pending, and CalcRentalFee, run as the check of the stop
 * date, prices the line with RateLookup and the fee functions. ratesNow compares the rates used
 * for that price with those on file.
 */
#include "rental/rentalline.h"

#include "core/typednumber.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <limits>

namespace rt::rental {

using rt::db::Value;

namespace {

// Stands in the date texts and the date keys alike when the line has no dates.
const QString kTenBlanks(10, QLatin1Char(' '));

QString moneyLine(double amount)
{
    return qvFormatNumber(Value(amount), QStringLiteral("##,###,###.00")) + QLatin1Char(' ');
}

QString rateTextLine(float rate)
{
    return qvFormatNumber(Value(double(rate)), QStringLiteral("###,###.00")) + QLatin1Char(' ');
}

QString count(std::int16_t n)
{
    return qvPadInt(n, 4);
}

}   // namespace

RentalLine::RentalLine(const rt::db::Database& cvlrgt, LineContext context, QObject* parent)
    : QObject(parent),
      context_(std::move(context)),
      equipment_(cvlrgt.openRecordset(QStringLiteral("EQUIPMENT"))),
      rates_(cvlrgt)
{
}

// ---- starting an edit ------------------------------------------------------------------------

void RentalLine::beginAdd()
{
    fee_.amount = 0;
    fee_.eqTag = 0;
    fee_.pending = true;
    errors_.clear();
    setLabels(LineLabels{});
}

// Shows the stored counts and amount without working them out again, yet marks the fee pending, so
// it counts as unsettled until CalcRentalFee succeeds or a date is found blank. Returns false when
// the equipment of the line no longer exists.
bool RentalLine::beginEdit(const StoredLine& line)
{
    fee_.eqTag = line.eqTag;
    fee_.months = line.months;
    fee_.weeks = line.weeks;
    fee_.days = line.days;
    fee_.amount = line.amount;
    fee_.pending = true;
    errors_.clear();

    LineLabels shown;
    shown.days = count(line.days);
    if (context_.feeMethod == 1) {
        shown.weeks = count(line.weeks);
        shown.months = count(line.months);
    } else {
        // Under the day-count method the weeks label carries the fee type and the months label the
        // rate; countLabels follows the same layout and the two must stay alike.
        shown.weeks = line.feeType;
        shown.months = rateTextLine(line.feeRate);
    }
    shown.amount = moneyLine(line.amount);

    equipment_.setIndex(QStringLiteral("EQTAG"));
    equipment_.seek(QStringLiteral("="), {Value(line.eqTag)});
    if (equipment_.noMatch()) {
        // The equipment is gone: the user must name one again.
        rewrite(kFieldEquipment, QString(12, QLatin1Char(' ')));
        setLabels(LineLabels{});
        return false;
    }
    rewrite(kFieldEquipment, equipment_[QStringLiteral("EQNO")].value().toString());
    shown.name = equipment_[QStringLiteral("RNAME")].value().toString();
    setLabels(shown);
    return true;
}

// ---- the checks ----------------------------------------------------------------------------------

void RentalLine::ShowEquipmentName()
{
    const QString typed = text(kFieldEquipment);
    const QString name = labels_.name;
    const QString bookmark = cvlRGTEQNOSearch(context_.dataPath);
    // A blank bookmark means nothing was chosen, so the typed number and the name shown before are
    // put back.
    if (qvIsBlank(bookmark)) {
        rewrite(kFieldEquipment, typed);
        LineLabels kept = labels_;
        kept.name = name;
        setLabels(kept);
        return;
    }
    equipment_.setBookmark(bookmark);
    fee_.eqTag = equipment_[QStringLiteral("EQTAG")].value().toLong();
    rewrite(kFieldEquipment, equipment_[QStringLiteral("EQNO")].value().toString());
    LineLabels chosen = labels_;
    chosen.name = equipment_[QStringLiteral("RNAME")].value().toString();
    setLabels(chosen);
}

bool RentalLine::CheckEQNO()
{
    const QString typed = text(kFieldEquipment);
    // A search request is not a number to judge: it returns true but leaves any error filed under
    // the field as it was.
    if (qvIsSearchRequest(typed, true)) return true;
    LineLabels shown = labels_;
    if (qvIsBlank(typed)) {
        shown.name = QStringLiteral(" ");
        setLabels(shown);
        return fail(kFieldEquipment, QStringLiteral("Equipment # is Empty."));
    }
    const QString eqNo = typed.trimmed();
    // The trimmed number is written back first, so the box shows exactly the text that is sought.
    rewrite(kFieldEquipment, eqNo);
    equipment_.setIndex(QStringLiteral("EQNO"));
    equipment_.seek(QStringLiteral("="), {Value(eqNo)});
    if (equipment_.noMatch()) {
        shown.name = QString(20, QLatin1Char('?'));
        setLabels(shown);
        return fail(kFieldEquipment, QStringLiteral("Cannot Find Equipment #: ") + eqNo);
    }
    fee_.eqTag = equipment_[QStringLiteral("EQTAG")].value().toLong();
    shown.name = equipment_[QStringLiteral("RNAME")].value().toString();
    setLabels(shown);

    // Proof that some rate exists; the fee looks the rates up again, the customer's first.
    const auto found = rates_.find(context_.cono, context_.jobNo, context_.cusTag, fee_.eqTag,
                                   text(kFieldRentalType), RateOrder::DefaultFirst);
    // Tag 0 stands for no rate, both when no record is found and when a record carries that tag.
    fee_.rateTag = found ? found->rateTag : 0;
    if (fee_.rateTag == 0)
        return fail(kFieldEquipment, QStringLiteral("Cannot Find a Rate for Selected Equipment No."));
    // Another equipment is another fee.
    fee_.pending = true;
    return pass(kFieldEquipment);
}

bool RentalLine::CheckRATYPE()
{
    const QString typed = text(kFieldRentalType);
    if (qvIsBlank(typed)) return fail(kFieldRentalType, QStringLiteral("Empty Rental Type Detected."));
    // The type is a code: the whole number its text begins with ("12A" is 12), halves to even.
    const double value = qvRound(qvVal(typed));
    if (value != 12.0 && value != 24.0)
        return fail(kFieldRentalType, QStringLiteral("Invalid Rental Type Detected."));
    // The type chooses the rates.
    fee_.pending = true;
    return pass(kFieldRentalType);
}

bool RentalLine::CheckFSTART()
{
    // The old counts go before the date is judged, so a refused start date does not leave figures
    // of the previous period on the line.
    clearCounts();
    const QString typed = text(kFieldStart);
    // A blank start date is allowed: the line passes as one without dates and with no fee.
    if (qvIsBlank(typed)) return noDates(kFieldStart);
    const QString date = qvFormatDate(typed);
    if (qvIsBlank(date)) return fail(kFieldStart, QStringLiteral("Start Date is Invalid"));
    rewrite(kFieldStart, date);
    fee_.startDate = date;
    fee_.startKey = qvMakeDateKey(date);
    fee_.pending = true;
    return pass(kFieldStart);
}

// Works out the fee from the current texts, not from what earlier checks stored, except for the
// equipment tag, which must already be in fee_. The start date is judged again because its text
// may have changed since CheckFSTART. Each refusal is filed under the field at fault, which may be
// the start date or the equipment rather than the stop date.
bool RentalLine::CalcRentalFee()
{
    clearCounts();
    const QString stopText = text(kFieldStop);
    if (qvIsBlank(stopText)) return noDates(kFieldStop);
    const QString stopDate = qvFormatDate(stopText);
    if (qvIsBlank(stopDate)) return fail(kFieldStop, QStringLiteral("Stop Date is Invalid"));
    rewrite(kFieldStop, stopDate);
    fee_.stopDate = stopDate;

    const QString startText = text(kFieldStart);
    if (qvIsBlank(startText)) return fail(kFieldStart, QStringLiteral("Start Date is Empty."));
    const QString startDate = qvFormatDate(startText);
    if (qvIsBlank(startDate)) return fail(kFieldStart, QStringLiteral("Start Date is Invalid"));

    const QDate start = qvDateFromText(startDate);
    const QDate stop = qvDateFromText(stopDate);
    // Equal dates are accepted and count as one day.
    if (start > stop)
        return fail(kFieldStop, QStringLiteral("Stop Date is Before Start Date (Out of Sequence)."));
    fee_.stopKey = qvMakeDateKey(stopDate);
    fee_.startDate = startDate;
    fee_.startKey = qvMakeDateKey(startDate);

    const auto found = rates_.find(context_.cono, context_.jobNo, context_.cusTag, fee_.eqTag,
                                   text(kFieldRentalType), RateOrder::CustomerFirst);
    if (!found) {
        fee_.rateTag = 0;
        return fail(kFieldEquipment, QStringLiteral("Cannot Find Any Rates for Calculation."));
    }
    fee_.rateTag = found->rateTag;
    // The rates are kept as used, because ratesNow later compares the file against them.
    fee_.rates = *found;

    if (context_.feeMethod == 1) {
        const MonthFee byMonths = feeByMonths(start, stop, fee_.rates);
        if (byMonths.limitReached) {
            // Only part of the period would be charged: the line is refused until it is shortened.
            rt::ui::MsgBox(maxDurationMessage(), rt::ui::vbCritical | rt::ui::vbOKOnly, QStringLiteral("Error"));
            // Returning before any count is stored leaves the counts at the zeros set by
            // clearCounts and the fee's pending mark unchanged.
            return fail(kFieldStop, maxDurationMessage());
        }
        fee_.months = byMonths.months;
        fee_.weeks = byMonths.weeks;
        fee_.days = byMonths.days;
        fee_.amount = byMonths.amount;
        // Method 1 has no single type or rate, so those of an earlier calculation are cleared.
        fee_.feeType = QStringLiteral(" ");
        fee_.feeRate = 0;
    } else {
        const std::int64_t days = rentalDays(start, stop);
        // The day count is held in 16 bits: 32,767 days still fit, while one more would not
        // survive the cast below.
        if (days > std::numeric_limits<std::int16_t>::max())
            return fail(kFieldStop, QStringLiteral("Maximum Duration of 32,767 Days has been exceeded."));
        const TierFee byTiers = feeByTiers(days, fee_.rates);
        // Weeks and months need no assignment here, since clearCounts has already set them to
        // zero.
        fee_.days = std::int16_t(days);
        fee_.amount = byTiers.amount;
        fee_.feeType = byTiers.feeType;
        fee_.feeRate = byTiers.feeRate;
    }
    fee_.pending = false;
    setLabels(countLabels());
    return pass(kFieldStop);
}

// Looks the rates up again in the same order as the fee and compares them with fee_.rates, so it
// is meaningful only after CalcRentalFee or noFee has filled those. A record with another tag
// counts as changed even when its three rates are equal.
RentalLine::RatesNow RentalLine::ratesNow()
{
    const auto found = rates_.find(context_.cono, context_.jobNo, context_.cusTag, fee_.eqTag,
                                   text(kFieldRentalType), RateOrder::CustomerFirst);
    if (!found) return RatesNow::Gone;
    const RentalRates& priced = fee_.rates;
    // Exact comparison of the floats works because both sides were read and narrowed by the same
    // RateLookup code.
    if (found->rateTag != priced.rateTag || found->daily != priced.daily || found->weekly != priced.weekly ||
        found->monthly != priced.monthly)
        return RatesNow::Changed;
    return RatesNow::Stand;
}

bool RentalLine::CheckFUELFULL()
{
    const QString letter = text(kFieldFuel).toUpper();
    // Written back before the test, so a typed "y" is shown and judged as "Y".
    rewrite(kFieldFuel, letter);
    if (letter.isEmpty() || QStringLiteral(" NY").contains(letter)) return pass(kFieldFuel);
    return fail(kFieldFuel, QStringLiteral("Fuel Full must be a Space, 'N' or 'Y'."));
}

// Sends a field to its check and hands back the verdict. A field without a check counts as passed,
// and its error entry is not touched.
bool RentalLine::checkField(int field)
{
    switch (field) {
    case kFieldEquipment: return CheckEQNO();
    case kFieldRentalType: return CheckRATYPE();
    case kFieldStart: return CheckFSTART();
    case kFieldStop: return CalcRentalFee();
    case kFieldFuel: return CheckFUELFULL();
    case kFieldMileageIn:
    case kFieldMileageOut:
    case kFieldHoursIn:
    case kFieldHoursOut: return CheckReading(field);
    default: return true;
    }
}

bool RentalLine::CheckReading(int field)
{
    // A reading is stored as a Long: a text that is no number, or one the field cannot hold, is refused.
    const QString typed = text(field);
    // Only the text is judged; the number read from it is not kept here.
    if (!typedLong(typed)) return fail(field, invalidNumberMessage(typed));
    return pass(field);
}

// ---- state ---------------------------------------------------------------------------------------

bool RentalLine::fail(int field, const QString& message)
{
    errors_.insert(field, message);
    emit fieldFailed(field, message);
    return false;
}

bool RentalLine::pass(int field)
{
    errors_.remove(field);
    emit fieldPassed(field);
    return true;
}

void RentalLine::rewrite(int field, const QString& text)
{
    texts_.insert(field, text);
    emit textChanged(field, text);
}

void RentalLine::setLabels(const LineLabels& labels)
{
    labels_ = labels;
    emit labelsChanged();
}

// Resets the three counts and blanks their labels and the amount label, but keeps the equipment
// name. fee_.amount itself stays until noFee or a successful CalcRentalFee replaces it.
void RentalLine::clearCounts()
{
    fee_.months = fee_.weeks = fee_.days = 0;
    LineLabels shown = labels_;
    shown.days = shown.weeks = shown.months = shown.amount = QStringLiteral(" ");
    setLabels(shown);
}

// One blank date is enough to clear both stored dates and keys, while the box texts stay as they
// are. The fee is then settled at zero, so it is no longer pending.
bool RentalLine::noDates(int field)
{
    fee_.startDate = fee_.startKey = fee_.stopDate = fee_.stopKey = kTenBlanks;
    noFee();
    fee_.pending = false;
    return pass(field);
}

void RentalLine::noFee()
{
    fee_.amount = 0;
    fee_.feeType = QStringLiteral(" ");
    fee_.feeRate = 0;
    // The rates that would price the line once it has its dates.
    const auto found = rates_.find(context_.cono, context_.jobNo, context_.cusTag, fee_.eqTag,
                                   text(kFieldRentalType), RateOrder::CustomerFirst);
    // Without a record the rates and the tag all become zero, so none are left from an earlier
    // equipment or customer.
    fee_.rates = found.value_or(RentalRates{});
    fee_.rateTag = fee_.rates.rateTag;
}

LineLabels RentalLine::countLabels() const
{
    // Starting from the current labels keeps the equipment name. Under the day-count method, 10
    // days at a weekly rate of 70 show 10, "Weekly", 70.00 and 100.00.
    LineLabels shown = labels_;
    shown.days = count(fee_.days);
    if (context_.feeMethod == 1) {
        shown.weeks = count(fee_.weeks);
        shown.months = count(fee_.months);
    } else {
        shown.weeks = fee_.feeType;
        shown.months = rateTextLine(fee_.feeRate);
    }
    shown.amount = moneyLine(fee_.amount);
    return shown;
}

}   // namespace rt::rental
