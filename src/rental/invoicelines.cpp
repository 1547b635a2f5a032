/*
 * Walks the lines of one agreement and writes an invoice line row for each. A line's stored dates
 * are read first, then clipped to the invoice period and priced if the two periods meet, and the
 * outcome is gathered in an InvoiceLine before the invoice line table is touched. That order lets
 * one block of assignments serve both new and existing rows. Messages are only queued in the
 * caller's boxes.
 */
#include "rental/invoicelines.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "rental/rentalfee.h"

namespace rt::rental {

using rt::db::Recordset;
using rt::db::Value;

namespace {

// One date of a line as stored, with the date it names (invalid for a blank or bad text).
struct StoredDate {
    QString text;
    QString key;
    QDate date;
};

// A blank text leaves the date invalid, which later keeps the line from being priced; text and key
// are still carried over to the row.
StoredDate storedDate(const Recordset& rs, const char* textField, const char* keyField)
{
    StoredDate d;
    d.text = qvNullCheck(rs[QLatin1String(textField)]).toString();
    d.key = qvNullCheck(rs[QLatin1String(keyField)]).toString();
    if (qvIsNotBlank(d.text)) d.date = qvDateFromText(d.text);
    return d;
}

// The date of a bound of the invoiced part, in display form with its key.
StoredDate bound(const QString& text, const QDate& date)
{
    // The key is made from the reformatted text, so the display date and its key stay in step.
    const QString display = qvFormatDate(text);
    return {display, qvMakeDateKey(display), date};
}

// What one invoice line row receives.
struct InvoiceLine {
    StoredDate start;
    StoredDate stop;
    QString feeType;
    float feeRate = 0;
    std::int16_t months = 0;
    std::int16_t weeks = 0;
    std::int16_t days = 0;
    double amount = 0;
};

}   // namespace

void BuildInvoiceLines(const rt::db::Database& cvlrgt, const InvoiceLineContext& context, rt::ui::LaterBoxes& boxes)
{
    Recordset agreements = cvlrgt.openRecordset(QStringLiteral("RGTRALIST"));
    agreements.setIndex(QStringLiteral("RGTRATAG"));
    agreements.seek(QStringLiteral("="), {Value(context.agreementTag)});
    std::int16_t cono = 0;
    QString jobNo;
    std::int32_t cusTag = 0;
    // When the agreement is not found, company, job and customer stay 0 and empty, and the rate
    // lookup runs with those values.
    if (!agreements.noMatch()) {
        cono = qvNullCheck(agreements[QStringLiteral("CONO")]).toInteger();
        jobNo = qvNullCheck(agreements[QStringLiteral("JOBNO")]).toString();
        cusTag = qvNullCheck(agreements[QStringLiteral("CUSTAG")]).toLong();
    }
    // Only company and job are replaced; the customer is still the agreement's.
    if (context.invoiceCoJob) {
        cono = context.cono;
        jobNo = context.jobNo;
    }

    Recordset lines = cvlrgt.openRecordset(QStringLiteral("RGTRADLIST"));
    Recordset invoiceLines = cvlrgt.openRecordset(QStringLiteral("RGTRAILLIST"));
    invoiceLines.setIndex(QStringLiteral("RGTRAILCALC"));
    Recordset equipment = cvlrgt.openRecordset(QStringLiteral("EQUIPMENT"));
    equipment.setIndex(QStringLiteral("EQTAG"));
    RateLookup rateLookup(cvlrgt);

    // A blank bound stays an invalid date, and then no line of the agreement is priced.
    const QDate invoiceStart = qvIsNotBlank(context.invoiceStart) ? qvDateFromText(context.invoiceStart) : QDate();
    const QDate invoiceStop = qvIsNotBlank(context.invoiceStop) ? qvDateFromText(context.invoiceStop) : QDate();

    const KeyList ofAgreement{{Value(context.agreementTag), lines[QStringLiteral("RGTRATAG")]}};
    qvSeek(lines, QStringLiteral("RGTRADLIST"), ofAgreement);
    for (; qvInbounds(lines, ofAgreement); lines.moveNext()) {
        const std::int32_t eqTag = qvNullCheck(lines[QStringLiteral("EQTAG")]).toLong();
        const std::int32_t lineTag = qvNullCheck(lines[QStringLiteral("RGTRADTAG")]).toLong();
        const QString rentalType = qvNullCheck(lines[QStringLiteral("RATYPE")]).toString();

        InvoiceLine out;
        out.start = storedDate(lines, "FSTART", "LSTART");
        out.stop = storedDate(lines, "FSTOP", "LSTOP");
        out.feeType = qvNullCheck(lines[QStringLiteral("FEETYPE")]).toString();
        out.feeRate = float(qvNullCheck(lines[QStringLiteral("FEERATE")]).toDouble());

        // Both ends count: a line from 03/01 to 03/10 and an invoice from 03/10 to 04/09 share
        // 03/10, so the line is priced. The validity tests come first because the comparisons mean
        // nothing for an invalid date.
        const bool priced = out.start.date.isValid() && out.stop.date.isValid() && invoiceStart.isValid() &&
                            invoiceStop.isValid() && invoiceStart <= out.stop.date &&
                            invoiceStop >= out.start.date;
        if (priced) {
            const auto found = rateLookup.find(cono, jobNo, cusTag, eqTag, rentalType);
            if (!found && context.reportMissingRates) {
                equipment.seek(QStringLiteral("="), {Value(eqTag)});
                const QString eqNo = equipment.noMatch() ? QStringLiteral("?????")
                                                         : qvNullCheck(equipment[QStringLiteral("EQNO")]).toString();
                boxes.add(QStringLiteral("Could Not Find Any Rates for Equipment Number: ") + eqNo,
                          rt::ui::vbInformation | rt::ui::vbOKOnly, QStringLiteral("Error"));
            }
            const RentalRates rates = found.value_or(RentalRates{});

            // Takes the later start and the earlier stop. A line from 01/10 to 02/20 on an invoice
            // from 02/01 to 02/28 becomes 02/01 to 02/20. The fee below is worked out from these
            // clipped dates, so this must come first.
            out.start = invoiceStart > out.start.date ? bound(context.invoiceStart, invoiceStart)
                                                      : bound(out.start.text, out.start.date);
            out.stop = invoiceStop < out.stop.date ? bound(context.invoiceStop, invoiceStop)
                                                   : bound(out.stop.text, out.stop.date);
            if (context.feeMethod == 1) {
                const MonthFee fee = feeByMonths(out.start.date, out.stop.date, rates);
                if (fee.limitReached)
                    boxes.add(maxDurationMessage(), rt::ui::vbCritical | rt::ui::vbOKOnly, QStringLiteral("Error"));
                // This method charges by counts of months, weeks and days, so no single fee type
                // or rate describes the row.
                out.feeType = QStringLiteral(" ");
                out.feeRate = 0;
                out.months = fee.months;
                out.weeks = fee.weeks;
                out.days = fee.days;
                out.amount = fee.amount;
            } else {
                // The fee type and rate the line got for its whole period, over the invoiced days.
                const std::int64_t days = rentalDays(out.start.date, out.stop.date);
                // The whole part is counted in days here; months and weeks stay 0.
                out.days = std::int16_t(days);
                out.amount = tierAmount(out.feeType, out.feeRate, days);
            }
        }

        // Find the row of this agreement row and line, or add it with a new tag.
        invoiceLines.seek(QStringLiteral("="), {Value(context.agreementRowTag), Value(lineTag)});
        // Kept in a variable because the choice of stamp after update() depends on it, when the
        // seek result may no longer tell.
        const bool added = invoiceLines.noMatch();
        if (added) {
            const std::int32_t tag = qvDrawTag(cvlrgt, QStringLiteral("RGTRAILTAG"), QStringLiteral("RGTTAGS"));
            invoiceLines.addNew();
            invoiceLines[QStringLiteral("RGTRAILTAG")].setValue(Value(tag));
            invoiceLines[QStringLiteral("RGTRAIDTAG")].setValue(Value(context.agreementRowTag));
            invoiceLines[QStringLiteral("RGTRADTAG")].setValue(Value(lineTag));
        } else {
            // The three tags are left as they are; they are what the row was found by and what
            // identifies it.
            invoiceLines.edit();
        }
        // Each field below is written in both cases, so a rerun replaces old results: a line that
        // no longer meets the invoice period goes back to zero counts and amount.
        const auto set = [&](const char* field, const Value& value) {
            invoiceLines[QLatin1String(field)].setValue(value);
        };
        set("EQTAG", Value(eqTag));
        set("RATYPE", Value(rentalType));
        set("FSTART", Value(out.start.text));
        set("LSTART", Value(out.start.key));
        set("FSTOP", Value(out.stop.text));
        set("LSTOP", Value(out.stop.key));
        set("FEETYPE", Value(out.feeType));
        set("FEERATE", Value(out.feeRate));
        set("NOOFMONTHS", Value(out.months));
        set("NOOFWEEKS", Value(out.weeks));
        set("NOOFDAYS", Value(out.days));
        set("AMOUNT", Value(out.amount));
        // The row must be saved before it is stamped, since the stamp functions find it again by
        // bookmark: lastModified() for an added row, the current one for an edited row.
        invoiceLines.update();

        if (added)
            cvlSetAddInfo(invoiceLines, invoiceLines.lastModified(), context.userName);
        else
            cvlSetEditInfo(invoiceLines, invoiceLines.bookmark(), context.userName);
    }
}

}   // namespace rt::rental
