/*
 * Records the stock movements of document lines as rows in INVTRANS and derives an item's
 * quantities in INVENTORY by replaying that item's rows. cvlInvTransUpdate and cvlInvTransDelete
 * run cvlInvTransPost and cvlInvTransRemove through cvlInBinwell, which supplies the recordsets
 * and the transaction; a caller with its own transaction uses the inner two directly. Both write
 * the row first and then call cvlInvTotalsUpdate, which counts from the stored rows. A non-empty
 * text passed up the chain is a refusal, and the work done so far must then be rolled back.
 */
#include "inventory.h"

#include "core/arith.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/utilitywrite.h"
#include "equipment/datedrates.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

#include <functional>

using rt::db::Recordset;
using rt::db::Value;
using namespace rt::ui;

namespace {

const QString kCannotComplete = QStringLiteral("Cannot Complete Inventory Transaction Update.");

QString missingItemText(std::int32_t item)
{
    return QStringLiteral("Cannot Find the Inventory Item Tag: ") + qvPadLong(item, 8).trimmed() +
           QStringLiteral("\r\n") + kCannotComplete;
}

// Running totals of one item during the replay. They start at zero, so an item without
// transactions is written back with zeros.
struct Totals {
    float available = 0, onOrder = 0, issued = 0, adjustments = 0;
};

// Adds in double and rounds the sum once to single. Subtraction goes through here too, with the
// quantity negated.
float plus(float total, float q) { return qvSingle(double(total) + double(q)); }

// Applies one transaction to the totals; the error text for a code without a rule.
QString post(Totals& t, const QString& docType, const QString& itemType, float q)
{
    // A PI row discards what was accumulated before it, so the order of the rows matters: IA 5, PI
    // 10, RO 3 ends with 7 available, 3 issued and no adjustments, while RO 3 before PI 10 ends
    // with 10 available and none issued.
    if (docType == QLatin1String("PI")) {
        t = Totals{q, 0, 0, 0};
    } else if (docType == QLatin1String("PO")) {
        if (itemType == QLatin1String("RQI")) {
            t.onOrder = plus(t.onOrder, q);
        } else if (itemType == QLatin1String("REC")) {
            t.available = plus(t.available, q);
            // A receipt moves its quantity from on order to available: RQI 10 followed by REC 4
            // leaves 6 on order and 4 available.
            t.onOrder = plus(t.onOrder, -q);
        } else {
            return QStringLiteral("Invalid PO Item Type: ") + itemType.trimmed();
        }
    } else if (docType == QLatin1String("IA")) {
        t.available = plus(t.available, q);
        t.adjustments = plus(t.adjustments, q);
    } else if (docType == QLatin1String("MT")) {
        if (itemType == QLatin1String("MTD"))
            t.available = plus(t.available, -q);
        else if (itemType == QLatin1String("MTC"))
            t.available = plus(t.available, q);
        else
            return QStringLiteral("Invalid M/T Item Type: ") + itemType.trimmed();
    } else if (docType == QLatin1String("MR") || docType == QLatin1String("MI")) {
        t.available = plus(t.available, -q);
    } else if (docType == QLatin1String("RO")) {
        t.available = plus(t.available, -q);
        t.issued = plus(t.issued, q);
    } else {
        // An unknown code stops the recomputation instead of being skipped, since totals that
        // leave out a row would no longer match the transactions.
        return QStringLiteral("Invalid Document Type: ") + docType.trimmed();
    }
    return QString();
}

// Makes the document line's transaction for `item` current; true when there is one.
bool seekLine(Recordset& invtrans, const QString& docType, std::int32_t docTag, const QString& itemType,
              std::int32_t itemTag, std::int32_t item)
{
    // The values sought below must stand in the order of this index's fields. The recordset stays
    // on this index afterwards, so a later walk over an item's rows has to select its own.
    cvlUseIndex(invtrans, QStringLiteral("INVTRANSACTION"));
    invtrans.seek(QStringLiteral("="), {Value(docType), Value::longValue(docTag), Value(itemType),
                                        Value::longValue(itemTag), Value::longValue(item)});
    return !invtrans.noMatch();
}

}   // namespace

bool cvlInBinwell(const QString& folder, const QString& title, const QString& place, const BinwellWork& work,
                  const QString& alsoOpen)
{
    const QString path = folder + QStringLiteral("\\CVLBNW.mdb");
    if (qvIsBlank(qvFindFile(path))) {
        MsgBox(QStringLiteral("Cannot Find the Database File: \r\n") + rt::ui::pathText(path) + QStringLiteral("\r\n") +
                   kCannotComplete,
               vbOKOnly | vbCritical, title);
        return false;
    }
    // Declared outside the try block so that the handler can still close it when opening a
    // database or a recordset fails.
    rt::db::Workspace wks;
    try {
        wks = rt::db::Workspace::create(QStringLiteral("wksBNW"));
        rt::db::Database db = wks.openDatabase(path);
        // Without a second path, `other` is a default-constructed Database that work must not use.
        rt::db::Database other = alsoOpen.isEmpty() ? rt::db::Database() : wks.openDatabase(alsoOpen);
        Recordset invtrans = db.openRecordset(QStringLiteral("INVTRANS"));
        Recordset inventory = db.openRecordset(QStringLiteral("INVENTORY"));
        const rt::core::WriteOutcome posted = rt::core::runUtilityWrite(
            wks,
            rt::core::TellFailure{[&](const rt::db::Error& e) {
                qvShowError(place, QString::number(e.number), e.description, false);
            }},
            [&] {
                const QString refusal = work(inventory, invtrans, db, other);
                // Throwing turns the refusal text into a rollback; carrying on to the return below
                // would commit what work has already written.
                if (!refusal.isEmpty())
                    throw rt::core::Refused{rt::core::Refusal{refusal, vbOKOnly | vbCritical, title, nullptr}};
                return true;
            },
            {.flush = false, .edits = {&inventory, &invtrans}});
        wks.close();
        // Only Done counts as success, so a refusal or an engine failure answers False.
        return posted == rt::core::WriteOutcome::Done;
    } catch (...) {
        // Taken before the workspace is closed, so that the box below tells the original failure.
        const Failure failure = currentFailure();
        // The guard has rolled back whatever the transaction wrote.
        if (wks.isOpen()) wks.close();
        qvShowError(place, failure.number, failure.description, false);
        return false;
    }
}

QString cvlInvTransPost(Recordset& inventory, Recordset& invtrans, std::int32_t ilcTag, const QString& docType,
                        std::int32_t docTag, const QString& itemType, std::int32_t itemTag, std::int32_t newItem,
                        std::int32_t oldItem, const QString& displayDate, const QString& sortDate, float quantity)
{
    if (newItem == 0 && oldItem == 0) return QString();
    Value icnTag = Value::longValue(0);
    if (newItem != 0) {
        // The new item is looked up before any row is touched, so an unknown tag ends here with
        // nothing written. Its ICNTAG is copied into the transaction.
        cvlUseIndex(inventory, QStringLiteral("INVISNTAG"));
        inventory.seek(QStringLiteral("="), {Value::longValue(newItem)});
        if (inventory.noMatch()) return missingItemText(newItem);
        icnTag = Value::longValue(qvNullCheck(inventory[QStringLiteral("ICNTAG")]).toLong());
    }
    // The current transaction takes the line's item, dates, quantity and location.
    auto setLine = [&] {
        // The row must already be in addNew or edit, because this ends with update. The document's
        // tags and types are not set here, so an edited row keeps its own.
        invtrans[QStringLiteral("ISNTAG")].setValue(Value::longValue(newItem));
        invtrans[QStringLiteral("FDATE")].setValue(displayDate);
        invtrans[QStringLiteral("LDATE")].setValue(sortDate);
        invtrans[QStringLiteral("QUANTITY")].setValue(quantity);
        invtrans[QStringLiteral("ICNTAG")].setValue(icnTag);
        invtrans[QStringLiteral("ILCTAG")].setValue(Value::longValue(ilcTag));
        invtrans.update();
    };
    auto addLine = [&] {
        invtrans.addNew();
        invtrans[QStringLiteral("DOCTAG")].setValue(Value::longValue(docTag));
        invtrans[QStringLiteral("DOCTYPE")].setValue(docType);
        invtrans[QStringLiteral("ITEMTAG")].setValue(Value::longValue(itemTag));
        invtrans[QStringLiteral("ITEMTYPE")].setValue(itemType);
        setLine();
    };
    // The new item's transaction changed when there is one, else added.
    auto writeUnderNew = [&] {
        if (seekLine(invtrans, docType, docTag, itemType, itemTag, newItem)) {
            invtrans.edit();
            setLine();
        } else {
            addLine();
        }
    };
    // Without an old item the line has no earlier posting to change, so a row is added without a
    // search.
    if (oldItem == 0) {
        addLine();
    } else if (newItem == oldItem) {
        writeUnderNew();
    } else if (seekLine(invtrans, docType, docTag, itemType, itemTag, oldItem)) {
        // When the item changes from, say, 5 to 8, the row found under 5 is rewritten to carry 8,
        // so no second row stays behind under the old item. With newItem 0 the row is deleted.
        if (newItem != 0) {
            invtrans.edit();
            setLine();
        } else {
            invtrans.remove();
        }
    } else if (newItem != 0) {
        // The line's stock movement is not lost when the old item had no transaction of it.
        writeUnderNew();
    }
    // With 5 changed to 8, item 5 is recomputed first and loses the quantity, then item 8 gains
    // it. When both are the same item, the one recomputation below is enough. An error text for
    // the old item returns at once, with the row already changed, so the caller has to roll back.
    if (oldItem != 0 && oldItem != newItem) {
        const QString text = cvlInvTotalsUpdate(inventory, invtrans, oldItem);
        if (!text.isEmpty()) return text;
    }
    return newItem != 0 ? cvlInvTotalsUpdate(inventory, invtrans, newItem) : QString();
}

QString cvlInvTransRemove(Recordset& inventory, Recordset& invtrans, const QString& docType, std::int32_t docTag,
                          const QString& itemType, std::int32_t itemTag, std::int32_t item)
{
    if (item == 0) return QString();
    // The totals are recomputed even when no row was found, which brings the item into line with
    // the transactions it does have.
    if (seekLine(invtrans, docType, docTag, itemType, itemTag, item)) invtrans.remove();
    return cvlInvTotalsUpdate(inventory, invtrans, item);
}

bool cvlInvTransUpdate(const QString& folder, std::int32_t ilcTag, const QString& docType, std::int32_t docTag,
                       const QString& itemType, std::int32_t itemTag, std::int32_t newItem, std::int32_t oldItem,
                       const QString& displayDate, const QString& sortDate, float quantity)
{
    // Answered before cvlInBinwell, so a line without an item needs neither the database file nor
    // a transaction.
    if (newItem == 0 && oldItem == 0) return true;
    return cvlInBinwell(folder, QStringLiteral("Error in Function: cvlInvTransUpdate"),
                        QStringLiteral(" Function: cvlInvTransUpdate"),
                        [&](Recordset& inventory, Recordset& invtrans, rt::db::Database&, rt::db::Database&) {
                            return cvlInvTransPost(inventory, invtrans, ilcTag, docType, docTag, itemType, itemTag,
                                                   newItem, oldItem, displayDate, sortDate, quantity);
                        });
}

bool cvlInvTransDelete(const QString& folder, std::int32_t ilcTag, const QString& docType, std::int32_t docTag,
                       const QString& itemType, std::int32_t itemTag, std::int32_t item)
{
    (void)ilcTag;
    if (item == 0) return true;
    return cvlInBinwell(folder, QStringLiteral("Error: cvlInvTransDelete"),
                        QStringLiteral(" Function: cvlInvTransDelete"),
                        [&](Recordset& inventory, Recordset& invtrans, rt::db::Database&, rt::db::Database&) {
                            return cvlInvTransRemove(inventory, invtrans, docType, docTag, itemType, itemTag, item);
                        });
}

QString cvlInvTotalsUpdate(Recordset& inventory, Recordset& invtrans, std::int32_t item)
{
    Totals t;
    // The range is a single item: the value sought, paired with the field it is compared with. The
    // walk below ends at the first row outside it.
    const KeyList key{{Value::longValue(item), invtrans[QStringLiteral("ISNTAG")]}};
    if (qvIsNotBlank(qvSeek(invtrans, QStringLiteral("INVTRANSISNTAG"), key))) {
        // The fields are fetched once for the whole walk; after moveNext they give the values of
        // the row that is then current.
        const rt::db::Field docType = invtrans[QStringLiteral("DOCTYPE")];
        const rt::db::Field itemType = invtrans[QStringLiteral("ITEMTYPE")];
        const rt::db::Field quantity = invtrans[QStringLiteral("QUANTITY")];
        while (qvInbounds(invtrans, key)) {
            const QString error = post(t, qvNullCheck(docType).toString(), qvNullCheck(itemType).toString(),
                                       float(qvNullCheck(quantity).toDouble()));
            // Returns before inventory.edit, so the item keeps its stored quantities.
            if (!error.isEmpty()) return error;
            // No turn for other events: this runs inside the posting's transaction.
            invtrans.moveNext();
        }
    }
    cvlUseIndex(inventory, QStringLiteral("INVISNTAG"));
    inventory.seek(QStringLiteral("="), {Value::longValue(item)});
    if (inventory.noMatch()) return missingItemText(item);
    // The stored totals are replaced, not added to, so running this twice over the same
    // transactions gives the same quantities.
    inventory.edit();
    inventory[QStringLiteral("AVAILABLE")].setValue(t.available);
    inventory[QStringLiteral("ONORDER")].setValue(t.onOrder);
    inventory[QStringLiteral("ISSUED")].setValue(t.issued);
    inventory[QStringLiteral("INVADJUSTMENTS")].setValue(t.adjustments);
    inventory.update();
    return QString();
}
