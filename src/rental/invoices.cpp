/*
 * Keeps an invoice, its dependent rows and the agreements it bills consistent with each other.
 * Sums and deletions share one walker, forEachRow, which visits the rows under a tag and hands
 * each to a callback; seekInvoice places a header recordset for reading, editing or removal.
 * Totals are computed from what is stored at the time of the call, so rows must be written before
 * UpdateInvoiceTotal runs. Only deleteInvoice opens a transaction of its own.
 */
#include "rental/invoices.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "rental/frmRGTRAI04.h"

using rt::db::Recordset;
using rt::db::Value;

namespace rt::rental {

namespace {

// Walks the rows of `table` whose leading key `keyField` is `tag`, in the order of `index`.
template <class Fn>
void forEachRow(rt::db::Database& rgt, const QString& table, const QString& index, const QString& keyField,
                std::int32_t tag, Fn fn)
{
    // Each walk opens its own recordset, so a callback can start another walk, as deleteInvoice
    // does, without moving this one.
    Recordset rs = rgt.openRecordset(table, rt::db::Table);
    if (qvIsBlank(qvSeek(rs, index, {{Value::longValue(tag), rs[keyField]}}))) return;
    // The bounds are tested again after each move, so the walk stops at the first row of another
    // tag. The callback may remove the current row but must leave moving on to this loop.
    while (qvInbounds(rs, {{Value::longValue(tag), rs[keyField]}})) {
        fn(rs);
        rs.moveNext();
    }
}

double sumOf(rt::db::Database& rgt, const QString& table, const QString& index, const QString& keyField,
             std::int32_t tag, const QString& amountField)
{
    // With no rows the sum is 0, and a Null amount adds 0.
    double sum = 0;
    forEachRow(rgt, table, index, keyField, tag,
               [&](Recordset& rs) { sum += qvNullCheck(rs[amountField]).toDouble(); });
    return sum;
}

void removeRows(rt::db::Database& rgt, const QString& table, const QString& index, std::int32_t raiTag)
{
    forEachRow(rgt, table, index, QStringLiteral("RGTRAITAG"), raiTag, [](Recordset& rs) { rs.remove(); });
}

// On success the recordset stands on the header, which the callers then read, edit or remove.
bool seekInvoice(Recordset& headers, std::int32_t raiTag)
{
    headers.setIndex(QStringLiteral("RGTRAITAG"));
    headers.seek(QStringLiteral("="), {Value::longValue(raiTag)});
    return !headers.noMatch();
}

}   // namespace

std::optional<InvoiceTerms> invoiceTerms(rt::db::Database& rgt, std::int32_t raiTag)
{
    Recordset headers = rgt.openRecordset(QStringLiteral("RGTRAIBLIST"), rt::db::Table);
    if (!seekInvoice(headers, raiTag)) return std::nullopt;
    auto field = [&headers](const char* name) { return qvNullCheck(headers[QLatin1String(name)]); };
    return InvoiceTerms{field("INVNO").toString(), field("FSTART").toString(), field("FSTOP").toString(),
                        field("CUSTAG").toLong(), field("CONO").toInteger(), field("JOBNO").toString()};
}

bool UpdateInvoiceTotal(rt::db::Database& rgt, std::int32_t raiTag)
{
    const QString tagField = QStringLiteral("RGTRAITAG");
    // Agreements count with their stored INVAMOUNT, not with their lines, so that field must be
    // current before this runs. Agreements of 1200.00 and 300.50, charges of 50.00 and credits of
    // 100.25 give 1450.25.
    double total = sumOf(rgt, QStringLiteral("RGTRAIDLIST"), QStringLiteral("RGTRAIDLIST"), tagField, raiTag,
                         QStringLiteral("INVAMOUNT"));
    total += sumOf(rgt, QStringLiteral("RGTRAIOLIST"), QStringLiteral("RGTRAIOLIST"), tagField, raiTag,
                   QStringLiteral("AMOUNT"));
    total -= sumOf(rgt, QStringLiteral("RGTRAICLIST"), QStringLiteral("RGTRAICLIST"), tagField, raiTag,
                   QStringLiteral("AMOUNT"));
    Recordset headers = rgt.openRecordset(QStringLiteral("RGTRAIBLIST"), rt::db::Table);
    if (!seekInvoice(headers, raiTag)) return false;
    headers.edit();
    // Rounding is done once, on the final sum, so fractions of a cent in the parts are not rounded
    // separately.
    headers[QStringLiteral("AMOUNT")].setValue(Value(qvRound(total, 2)));
    headers.update();
    return true;
}

double invoiceLinesTotal(rt::db::Database& rgt, std::int32_t raidTag)
{
    return sumOf(rgt, QStringLiteral("RGTRAILLIST"), QStringLiteral("RGTRAILLIST"), QStringLiteral("RGTRAIDTAG"),
                 raidTag, QStringLiteral("AMOUNT"));
}

void deleteInvoiceLines(rt::db::Database& rgt, std::int32_t raidTag)
{
    forEachRow(rgt, QStringLiteral("RGTRAILLIST"), QStringLiteral("RGTRAILLIST"), QStringLiteral("RGTRAIDTAG"),
               raidTag, [](Recordset& rs) { rs.remove(); });
}

void setAgreementInvoice(rt::db::Database& rgt, std::int32_t raTag, std::int32_t raiTag)
{
    Recordset agreements = rgt.openRecordset(QStringLiteral("RGTRALIST"), rt::db::Table);
    agreements.setIndex(QStringLiteral("RGTRATAG"));
    agreements.seek(QStringLiteral("="), {Value::longValue(raTag)});
    if (agreements.noMatch()) return;
    agreements.edit();
    agreements[QStringLiteral("RGTRAITAG")].setValue(Value::longValue(raiTag));
    agreements.update();
}

bool deleteInvoice(rt::db::Workspace& ws, rt::db::Database& rgt, std::int32_t raiTag)
{
    Recordset headers = rgt.openRecordset(QStringLiteral("RGTRAIBLIST"), rt::db::Table);
    // An unknown tag is answered before the transaction begins.
    if (!seekInvoice(headers, raiTag)) return false;
    // On the bare guard: nested inside the list's delete (RecordEdit), which tells its failure.
    rt::db::TransactionGuard trans(ws);
    // The agreements are found through their rows on the invoice; one that a later invoice
    // has taken keeps that invoice.
    Recordset agreements = rgt.openRecordset(QStringLiteral("RGTRALIST"), rt::db::Table);
    agreements.setIndex(QStringLiteral("RGTRATAG"));
    forEachRow(rgt, QStringLiteral("RGTRAIDLIST"), QStringLiteral("RGTRAIDLIST"), QStringLiteral("RGTRAITAG"),
               raiTag, [&](Recordset& rows) {
                   agreements.seek(QStringLiteral("="), {qvNullCheck(rows[QStringLiteral("RGTRATAG")])});
                   // If invoice 9 is deleted and the agreement now names invoice 12, it is left
                   // alone; clearing it would release an agreement that is still billed.
                   if (!agreements.noMatch() &&
                       qvNullCheck(agreements[QStringLiteral("RGTRAITAG")]).toLong() == raiTag) {
                       agreements.edit();
                       agreements[QStringLiteral("RGTRAITAG")].setValue(Value::longValue(0));
                       agreements.update();
                   }
                   // The lines go before their agreement row, because the tag that finds them is
                   // read from that row.
                   deleteInvoiceLines(rgt, qvNullCheck(rows[QStringLiteral("RGTRAIDTAG")]).toLong());
                   rows.remove();
               });
    removeRows(rgt, QStringLiteral("RGTRAICLIST"), QStringLiteral("RGTRAICLIST"), raiTag);
    removeRows(rgt, QStringLiteral("RGTRAIOLIST"), QStringLiteral("RGTRAIOLIST"), raiTag);
    headers.remove();
    // Leaving by an error before this point leaves the guard uncommitted, so the freed agreements
    // and removed rows are undone together.
    trans.commit(true);
    return true;
}

QList<rt::kinds::DocumentStatus> invoiceStatuses()
{
    // The chooser is built just to read its statuses and is destroyed on return.
    frmRGTRAI04 chooser;
    return chooser.statuses();
}

}   // namespace rt::rental
