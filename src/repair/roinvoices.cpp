/*
 * Keeps orders, credits and invoice amounts consistent through the invoice tag they share. Reading
 * and tying walk an index from the first matching row until the key changes; freeing seeks again
 * after each write because it changes the key it searches by. Tying a single order first compares
 * it with what the caller saw. No function here opens a transaction, and none that ties or frees
 * orders recalculates an amount, so callers do both.
 */
#include "repair/roinvoices.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"

using rt::db::Recordset;
using rt::db::Value;

namespace rt::repair {

namespace {

const QString kTagField = QStringLiteral("RGTROINVTAG");

// qvInbounds for one Long key field, without building the key list on every row. A held recordset
// cannot fail these.
bool onKey(const Recordset& rs, const rt::db::Field& field, std::int32_t key)
{
    // The position tests come first so that the field is read only while a row is current.
    return rs.recordCount() != 0 && !rs.bof() && !rs.eof() && qvNullCheck(field).toLong() == key;
}

// The sum of `amountField` over the rows of `table` whose RGTROINVTAG is the tag, on `index`.
double sumOfInvoice(rt::db::Database& rgt, const QString& table, const QString& index, const QString& amountField,
                    std::int32_t invoiceTag)
{
    Recordset rs = rgt.openRecordset(table, rt::db::Table);
    // The field objects are fetched once and read again after each move, giving the value of the
    // row then current.
    const rt::db::Field tag = rs[kTagField];
    const rt::db::Field amount = rs[amountField];
    double sum = 0;
    if (qvIsBlank(qvSeek(rs, index, {{Value::longValue(invoiceTag), tag}}))) return 0;
    while (onKey(rs, tag, invoiceTag)) {
        sum += qvNullCheck(amount).toDouble();
        rs.moveNext();
    }
    return sum;
}

// `onInvoice` is the recordset's RGTROINVTAG field.
void setInvoiceTag(Recordset& orders, rt::db::Field& onInvoice, std::int32_t invoiceTag)
{
    orders.edit();
    onInvoice.setValue(Value::longValue(invoiceTag));
    orders.update();
}

}   // namespace

double invoiceAmount(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    const double orders = sumOfInvoice(rgt, QStringLiteral("RGTROLIST"), QStringLiteral("RGTRORGTROINVTAG"),
                                       QStringLiteral("TOTAL"), invoiceTag);
    const double credits = sumOfInvoice(rgt, QStringLiteral("RGTROICREDITS"), QStringLiteral("RGTROICREDITS"),
                                        QStringLiteral("AMOUNT"), invoiceTag);
    // Rounding waits until after the subtraction: orders of 100.10 and 50.25 less a credit of
    // 20.00 give 130.35, and no rounding of partial sums can add up.
    return qvRound(orders - credits, 2);
}

bool CalcInvoiceAmount(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    // Tag 0 stands for "on no invoice": it names none.
    if (invoiceTag == 0) return false;
    // The sums are taken before the invoice row is looked up, so the edit below stays open only
    // for the write.
    const double amount = invoiceAmount(rgt, invoiceTag);
    Recordset invoices = rgt.openRecordset(QStringLiteral("RGTROILIST"), rt::db::Table);
    invoices.setIndex(kTagField);
    invoices.seek(QStringLiteral("="), {Value::longValue(invoiceTag)});
    if (invoices.noMatch()) return false;
    invoices.edit();
    invoices[QStringLiteral("AMOUNT")].setValue(Value(amount));
    invoices.update();
    return true;
}

GatheredOrders gatherUninvoicedOrders(rt::db::Database& rgt, std::int32_t invoiceTag, std::int32_t cusTag,
                                      std::int16_t cono, const QString& jobNo, const std::function<void()>& step)
{
    Recordset orders = rgt.openRecordset(QStringLiteral("RGTROLIST"), rt::db::Table);
    const rt::db::Field customerField = orders[QStringLiteral("CUSTAG")];
    rt::db::Field onInvoiceField = orders[kTagField];
    const rt::db::Field conoField = orders[QStringLiteral("CONO")];
    const rt::db::Field jobField = orders[QStringLiteral("JOBNO")];
    const rt::db::Field statusField = orders[QStringLiteral("ROSTATUS")];
    GatheredOrders found;
    if (qvIsBlank(qvSeek(orders, QStringLiteral("RGTROCUSTAG"), {{Value::longValue(cusTag), customerField}})))
        return found;
    while (onKey(orders, customerField, cusTag)) {
        const std::int32_t onInvoice = qvNullCheck(onInvoiceField).toLong();
        // An order already on this invoice counts whatever its company, job or status. One on a
        // different invoice falls through both branches and is not counted at all.
        if (onInvoice == invoiceTag) {
            ++found.onInvoice;
        } else if (onInvoice == 0 && qvNullCheck(conoField).toInteger() == cono &&
                   qvNullCheck(jobField).toString() == jobNo) {
            if (qvNullCheck(statusField).toString() == QLatin1String("Uninvoiced")) {
                // The walk is keyed on CUSTAG, which this write leaves alone, so the order stays
                // in the range and moveNext can carry on from it.
                setInvoiceTag(orders, onInvoiceField, invoiceTag);
                ++found.onInvoice;
            } else {
                ++found.otherStatus;
            }
        }
        if (step) step();
        orders.moveNext();
    }
    return found;
}

void freeInvoiceOrders(rt::db::Database& rgt, std::int32_t invoiceTag, const std::function<void()>& step)
{
    // Without this guard the loop below would not end: an order set to 0 would still match a
    // search for 0.
    if (invoiceTag == 0) return;
    Recordset orders = rgt.openRecordset(QStringLiteral("RGTROLIST"), rt::db::Table);
    orders.setIndex(QStringLiteral("RGTRORGTROINVTAG"));
    rt::db::Field onInvoice = orders[kTagField];
    // Each freed order leaves the key range: the next one is sought afresh.
    for (;;) {
        orders.seek(QStringLiteral("="), {Value::longValue(invoiceTag)});
        if (orders.noMatch()) break;
        setInvoiceTag(orders, onInvoice, 0);
        if (step) step();
    }
}

void removeInvoiceCredits(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    Recordset credits = rgt.openRecordset(QStringLiteral("RGTROICREDITS"), rt::db::Table);
    const KeyList keys{{Value::longValue(invoiceTag), credits[kTagField]}};
    if (qvIsBlank(qvSeek(credits, QStringLiteral("RGTROICREDITS"), keys))) return;
    while (qvInbounds(credits, keys)) {
        // The removed row is left by moveNext before the key is tested again, so the test reads
        // the following row.
        credits.remove();
        credits.moveNext();
    }
}

OrderMoved orderMoved(rt::db::Database& rgt, const QString& orderBookmark, const OrderSeen& seen)
{
    Recordset orders = rgt.openRecordset(QStringLiteral("RGTROLIST"), rt::db::Table);
    try {
        orders.setBookmark(orderBookmark);
    } catch (const rt::db::Error& e) {
        // Only a vanished row becomes an answer; other engine errors go on to the caller.
        if (rt::db::rowGone(e)) return OrderMoved::Gone;
        throw;
    }
    // The customer is compared first, so an order that changed both customer and invoice is
    // reported as OtherCustomer.
    if (qvNullCheck(orders[QStringLiteral("CUSTAG")]).toLong() != seen.cusTag) return OrderMoved::OtherCustomer;
    if (qvNullCheck(orders[kTagField]).toLong() != seen.invoiceTag) return OrderMoved::OtherInvoice;
    return OrderMoved::No;
}

std::int32_t tieOrder(rt::db::Database& rgt, const QString& orderBookmark, std::int32_t invoiceTag,
                      const OrderSeen& seen)
{
    // The comparison and the write use separate recordsets, so it is the caller's transaction that
    // must keep the order from changing between them.
    if (orderMoved(rgt, orderBookmark, seen) != OrderMoved::No)
        throw rt::db::Error(rt::db::errc::ChangedSinceLoad,
                            QStringLiteral("The repair order was changed by another user since it was checked.\r\n\r\n"
                                           "Nothing was saved."));
    Recordset orders = rgt.openRecordset(QStringLiteral("RGTROLIST"), rt::db::Table);
    orders.setBookmark(orderBookmark);
    rt::db::Field onInvoice = orders[kTagField];
    // Read before the write, since the same field object gives the new tag afterwards.
    const std::int32_t before = qvNullCheck(onInvoice).toLong();
    setInvoiceTag(orders, onInvoice, invoiceTag);
    return before;
}

}   // namespace rt::repair
