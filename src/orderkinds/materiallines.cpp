/*
 * Computes prices and amounts for the material lines of repair and work orders, checks typed
 * values, and writes the lines. A single line is saved or deleted inside cvlInBinwell, where the
 * inventory posting runs before the row is touched, so a refusal leaves the row as it was.
 * Purchase-order fills and searched items are inserted through addMaterialLine inside
 * runUtilityWrite, without a posting of their own here. New rows need a tag drawn beforehand; with
 * tag 0 nothing is written. Bookmarks carry a row's identity between the steps, and a blank
 * bookmark means there is no row yet. The order totals are summed from the stored lines, so they
 * are brought up to date after the lines are written.
 */
#include "orderkinds/materiallines.h"

#include <QRegularExpression>

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/typednumber.h"
#include "core/utilitywrite.h"
#include "equipment/datedrates.h"
#include "equipment/inventory.h"
#include "core/refusal.h"
#include "platform/ui/seams.h"
#include "platform/db/characters.h"

#include <QSet>

#include <memory>

using rt::db::Recordset;
using rt::db::Value;
using namespace rt::ui;

namespace rt::kinds {

namespace {

// Posting and removal pass this same pair along with the order and line tags; a change made on one
// side alone would leave the removal looking for a different key than the one posted.
const QString kMaterialDocType = QStringLiteral("RO");
const QString kMaterialItemType = QStringLiteral("ROI");

Value orderKey(std::int32_t rgtrotag) { return Value::longValue(rgtrotag); }

// The current row takes the line's fields; the tags of line and order only on a new row.
void writeFieldsOf(Recordset& rs, const MaterialLine& l, bool adding, const MaterialTable& t)
{
    if (adding) {
        rs[t.lineTag].setValue(Value::longValue(l.RGTROMTAG));
        rs[t.orderTag].setValue(Value::longValue(l.RGTROTAG));
    }
    // On the work-order table, which is not priced, ILCTAG, WHOLESALE and MARKUP are never
    // touched, and whatever the line holds in them is dropped.
    if (t.priced) rs[QStringLiteral("ILCTAG")].setValue(Value::longValue(l.ILCTAG));
    rs[QStringLiteral("ISNTAG")].setValue(Value::longValue(l.ISNTAG));
    rs[QStringLiteral("QTY")].setValue(Value(l.QTY));
    rs[QStringLiteral("UNIT")].setValue(Value(l.UNIT.left(5)));
    rs[QStringLiteral("Desc")].setValue(Value(l.Desc));
    // Only a null SHORTDESC is derived from the description; an empty but non-null one counts as
    // given and is stored as it is.
    rs[QStringLiteral("SHORTDESC")].setValue(Value(l.SHORTDESC.isNull() ? shortDescription(l.Desc) : l.SHORTDESC));
    if (t.priced) {
        rs[QStringLiteral("WHOLESALE")].setValue(l.WHOLESALE);
        rs[QStringLiteral("MARKUP")].setValue(l.MARKUP);
    }
    rs[QStringLiteral("UNITPRICE")].setValue(Value(l.UNITPRICE));
    // One character is kept, so "each" is stored as "e", which is also the only character
    // factorAmount looks at.
    rs[QStringLiteral("UNITFACT")].setValue(Value(l.UNITFACT.left(1)));
    rs[QStringLiteral("AMOUNT")].setValue(Value(l.AMOUNT));
    rs[QStringLiteral("COSTCODEA")].setValue(Value(l.COSTCODEA));
    rs[QStringLiteral("COSTCODEB")].setValue(Value(l.COSTCODEB));
    rs[QStringLiteral("COSTCODEC")].setValue(Value(l.COSTCODEC));
    rs[QStringLiteral("FDATE")].setValue(Value(l.FDATE));
    rs[QStringLiteral("LDATE")].setValue(Value(l.LDATE));
}

QString rgtPath(const QString& folder) { return folder + QStringLiteral("\\CVLRGT.mdb"); }

}   // namespace

void writeLineFields(Recordset& rs, const MaterialLine& line, bool adding, const MaterialTable& table)
{
    writeFieldsOf(rs, line, adding, table);
}

// The last value is the priced flag, which decides whether writeFieldsOf writes the wholesale,
// markup and ILCTAG fields.
const MaterialTable kRepairOrderMaterials{QStringLiteral("RGTROMAT"), QStringLiteral("RGTROMTAG"),
                                          QStringLiteral("RGTROTAG"), true};
const MaterialTable kWorkOrderMaterials{QStringLiteral("RGTWOMAT"), QStringLiteral("RGTWOMTAG"),
                                        QStringLiteral("RGTWOTAG"), false};

// Only the markup part is rounded to cents; the wholesale price goes in with all its decimals. A
// wholesale of 12.345 at 10 percent gives 1.2345, rounded to 1.23, and so 13.575.
double markupUnitPrice(float wholesale, float markup)
{
    return qvRound(double(wholesale) * 0.01 * double(markup), 2) + double(wholesale);
}

// The price is rounded to three decimals before it is narrowed to Single, so 12.34567 goes in as
// 12.346. Rounding after the narrowing would work on a value that already carries the Single's
// error.
double storedUnitPrice(double price)
{
    return rt::db::singleDecimal(qvSingle(qvRound(price, 3)));
}

// An empty factor becomes one blank, which factorAmount prices the same way as "e". Nothing is
// trimmed or checked here, so an unknown factor passes through in lower case.
QString storedUnitFactor(const QString& factor)
{
    const QString lower = factor.toLower();
    return lower.isEmpty() ? QStringLiteral(" ") : lower;
}

// Both ends are accepted: 0 and 100 pass, 100.5 and -1 are refused. An empty result means the
// markup is accepted.
QString markupRefusal(float markup)
{
    if (markup > 100.0f) return QStringLiteral("Invalid Markup. Must be 100% or Less.");
    if (markup < 0.0f) return QStringLiteral("Invalid Markup. Value Must Be Between 0 - 100");
    return QString();
}

// With a markup in force the price follows from it, so a typed price may differ only beyond the
// third decimal: against 11.5, 11.5004 passes and 11.51 is refused. With markup 0 any typed price
// is accepted.
bool unitPriceRefused(double typedPrice, double priceInForce, float markup)
{
    return markup != 0.0f && qvRound(typedPrice, 3) != qvRound(priceInForce, 3);
}

// The price is per unit of the factor: each, dozen (12), gross (144), hundred or thousand. A price
// of 24 with "d" and a quantity of 6 gives 24 / 12 * 6 = 12. Only the first character counts, in
// either case, and an empty factor is priced like a blank one. No value comes back for an unknown
// factor.
std::optional<double> factorAmount(double unitPrice, double quantity, const QString& factor, bool roundToCents)
{
    const QString lower = factor.toLower();
    const QChar first = lower.isEmpty() ? QLatin1Char(' ') : lower.at(0);
    double amount = 0;
    // A zero price skips the factor test altogether, so even an unknown factor gives the amount 0
    // instead of no value.
    if (unitPrice != 0) {
        switch (first.unicode()) {
        case ' ':
        case 'e': amount = quantity * unitPrice; break;
        case 'd': amount = unitPrice / 12 * quantity; break;
        case 'g': amount = unitPrice / 144 * quantity; break;
        case 'c': amount = unitPrice / 100 * quantity; break;
        case 'm': amount = unitPrice / 1000 * quantity; break;
        default: return std::nullopt;
        }
    }
    return roundToCents ? qvRound(amount, 2) : amount;
}

// The blank at the end belongs to the text, so code that compares or parses it must allow for it.
QString amountText(double amount)
{
    return qvFormatNumber(Value(amount), QStringLiteral("##,###,###.00")) + QLatin1Char(' ');
}

// Text that typedNumber does not accept gives 0, which a caller cannot tell from a typed 0;
// whoever needs the difference must check the text first.
double quantityValue(const QString& text) { return typedNumber(text, rt::db::FieldType::Double).value_or(0); }

// The stored line has already drawn its quantity from the item, so only the increase is tested.
// With 5 stored and 3 available, 8 passes (8 - 5 = 3) and 9 is refused. When the item was changed
// nothing counts as drawn, and the full quantity must be available.
QString quantityRefusal(double quantity, double storedQuantity, bool sameItemAsStored, float available)
{
    const double drawn = sameItemAsStored ? storedQuantity : 0.0;
    // The difference is narrowed to Single because the available quantity is one; compared as a
    // double, a tiny remainder could refuse a quantity that is exactly available.
    if (qvSingle(quantity - drawn) <= available) return QString();
    return QStringLiteral("Quantity is Greater Than the Quantity Available\r\nQty Availabale is: ") +
           qvFormatNumber(Value(double(available)), QStringLiteral("######.0")).trimmed();
}

// The result is 50 characters long whatever comes in: "Bolt" gets 46 blanks after it and a longer
// text is cut. Readers therefore trim it before they show it or test it for being empty.
QString shortDescription(const QString& description)
{
    return description.trimmed().leftJustified(50, QLatin1Char(' '), true);
}

QString shownShortDescription(const QString& shortDesc)
{
    static const QString kBreak = QStringLiteral("\r\n");
    QString shown = shortDesc;
    for (qsizetype at = shown.indexOf(kBreak); at > 0; at = shown.indexOf(kBreak))
        shown.replace(at, 2, QStringLiteral(" "));
    return shown;
}

// A zero wholesale is replaced by the item's unit price and a zero markup by the default. An item
// with neither, priced 20, with default markup 25, quantity 4 and factor "e", gets wholesale 20,
// unit price 20 + 5 = 25 and amount 100.
UploadPrice uploadPrice(float itemMarkup, float itemWholesale, double itemUnitPrice, double itemAmount,
                        double quantity, const QString& unitFactor, float defaultMarkup)
{
    UploadPrice p;
    p.wholesale = itemWholesale == 0.0f ? qvSingle(itemUnitPrice) : itemWholesale;
    p.markup = itemMarkup == 0.0f ? defaultMarkup : itemMarkup;
    p.unitPrice = itemUnitPrice;
    p.amount = itemAmount;
    // A negative markup, whether the item's or the default, leaves the item's own unit price and
    // amount standing, and its factor is not examined.
    if (p.markup < 0.0f) return p;
    p.unitPrice = double(p.wholesale) + qvRound(double(p.wholesale) * 0.01 * double(p.markup), 2);
    // Only the whole stored factor counts here, not its first character.
    const QString factor = unitFactor.toLower();
    // A factor such as "ea", which factorAmount would take as "e", is refused here: the amount
    // becomes 0 and factorRefused is set, while the marked-up unit price stays.
    if (factor == QLatin1String(" ") || factor == QLatin1String("e") || factor == QLatin1String("d") ||
        factor == QLatin1String("g") || factor == QLatin1String("c") || factor == QLatin1String("m")) {
        // The result is dereferenced unchecked because the factors let through above are exactly
        // those factorAmount knows. A factor added to the test must be added to its switch as
        // well.
        p.amount = p.unitPrice == 0 ? 0.0 : *factorAmount(p.unitPrice, quantity, factor, false);
    } else {
        p.amount = 0;
        p.factorRefused = true;
    }
    return p;
}

// Posts the line as stored, from the current row of `lines`, so the caller must have placed the
// recordset on it. writeMaterialLine posts from the line in memory instead, since its row is not
// written yet.
QString postMaterialLine(Recordset& inventory, Recordset& invtrans, Recordset& lines, std::int32_t heldItem)
{
    auto v = [&lines](const char* f) { return qvNullCheck(lines[QString::fromLatin1(f)]); };
    return cvlInvTransPost(inventory, invtrans, v("ILCTAG").toLong(), kMaterialDocType, v("RGTROTAG").toLong(),
                           kMaterialItemType, v("RGTROMTAG").toLong(), v("ISNTAG").toLong(), heldItem,
                           v("FDATE").toString(), v("LDATE").toString(), qvSingle(v("QTY").toDouble()));
}

// Adds when the bookmark is blank and otherwise edits the row it names. The result is the refusal
// text, empty on success. It opens no transaction itself; saveMaterialLine runs it inside
// cvlInBinwell.
QString writeMaterialLine(Recordset& inventory, Recordset& invtrans, Recordset& lines, const MaterialLine& line,
                          std::int32_t storedItem, QString& bookmark, const QString& userName)
{
    const bool adding = qvIsBlank(bookmark);
    const QString refusal = cvlInvTransPost(inventory, invtrans, line.ILCTAG, kMaterialDocType, line.RGTROTAG,
                                            kMaterialItemType, line.RGTROMTAG, line.ISNTAG, storedItem, line.FDATE,
                                            line.LDATE, qvSingle(line.QTY));
    // Returning here, before addNew or edit, leaves the row and the bookmark untouched by a
    // refused posting.
    if (!refusal.isEmpty()) return refusal;
    if (adding) {
        lines.addNew();
    } else {
        lines.setBookmark(bookmark);
        lines.edit();
    }
    writeLineFields(lines, line, adding, kRepairOrderMaterials);
    lines.update();
    if (adding) {
        // The new row has a bookmark only once update has stored it; the add stamp below and the
        // caller both find the row through it.
        bookmark = lines.lastModified();
        cvlSetAddInfo(lines, bookmark, userName);
    } else {
        cvlSetEditInfo(lines, bookmark, userName);
    }
    return QString();
}

// A new line must bring its tag; without one the save returns false before any database is opened.
bool saveMaterialLine(const QString& folder, const MaterialLine& line, std::int32_t storedItem, QString& bookmark,
                      const QString& userName)
{
    if (qvIsBlank(bookmark) && line.RGTROMTAG == 0) return false;
    // The write works on a copy, and the caller's bookmark changes only after success. A failed
    // add thus leaves it blank, and the next try adds the line again instead of editing a row that
    // was not kept.
    QString written = bookmark;
    const bool saved = cvlInBinwell(
        folder, QStringLiteral("Error in Function: cvlInvTransUpdate"), QStringLiteral(" Function: cvlInvTransUpdate"),
        [&](Recordset& inventory, Recordset& invtrans, rt::db::Database&, rt::db::Database& rgt) -> QString {
            Recordset lines = rgt.openRecordset(QStringLiteral("RGTROMAT"));
            return writeMaterialLine(inventory, invtrans, lines, line, storedItem, written, userName);
        },
        rgtPath(folder));
    if (saved) bookmark = written;
    return saved;
}

bool deleteMaterialLine(const QString& folder, const QString& bookmark)
{
    return cvlInBinwell(
        folder, QStringLiteral("Error: cvlInvTransDelete"), QStringLiteral(" Function: cvlInvTransDelete"),
        [&](Recordset& inventory, Recordset& invtrans, rt::db::Database& bnw, rt::db::Database& rgt) -> QString {
            Recordset lines = rgt.openRecordset(QStringLiteral("RGTROMAT"));
            lines.seekLoaded(bookmark, QStringLiteral("The material line"));
            // The unposting reads the line, order and item tags from the current row, so it has to
            // come before the removal; a refusal keeps the row.
            const QString refusal = unpostMaterialLine(inventory, invtrans, bnw, lines);
            if (!refusal.isEmpty()) return refusal;
            // The row is set again because the removal acts on the current row, whichever that is
            // after the unposting.
            lines.setBookmark(bookmark);
            lines.remove();
            return QString();
        },
        rgtPath(folder));
}

// Takes back the inventory posting of the current row of `lines`, then frees the purchase-order
// item that was uploaded into it. The row itself is not removed; that is left to the caller.
QString unpostMaterialLine(Recordset& inventory, Recordset& invtrans, rt::db::Database& bnw, Recordset& lines)
{
    const std::int32_t lineTag = qvNullCheck(lines[QStringLiteral("RGTROMTAG")]).toLong();
    const std::int32_t order = qvNullCheck(lines[QStringLiteral("RGTROTAG")]).toLong();
    const std::int32_t item = qvNullCheck(lines[QStringLiteral("ISNTAG")]).toLong();
    const QString refusal =
        cvlInvTransRemove(inventory, invtrans, kMaterialDocType, order, kMaterialItemType, lineTag, item);
    if (!refusal.isEmpty()) return refusal;
    Recordset items = bnw.openRecordset(QStringLiteral("RQILIST"));
    const Value key = Value::longValue(lineTag);
    // An item's RGTROMTAG of 0 means it is in no line, so a line tag of 0 would find an item that
    // was never uploaded. Once set back to 0, the item can be uploaded again without the question
    // in uploadPOItems.
    if (lineTag != 0 &&
        qvIsNotBlank(qvSeek(items, QStringLiteral("RQIRGTROMTAG"), {{key, items[QStringLiteral("RGTROMTAG")]}}))) {
        items.edit();
        items[QStringLiteral("RGTROMTAG")].setValue(Value::longValue(0));
        items.update();
    }
    items.close();
    return QString();
}

// Takes the first of these that is not blank: the short description, the first line of the
// description cut to 50 characters, the part number of the inventory item. With "Oil filter" and
// "repair order 1103" the result is: Material line "Oil filter" of repair order 1103.
QString materialLineName(Recordset& line, Recordset& inventory, const QString& order)
{
    auto firstLine = [](const QString& text) {
        return text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0).trimmed();
    };
    // the short description as the materials list shows it
    QString named = shownShortDescription(qvNullCheck(line[QStringLiteral("SHORTDESC")]).toString()).trimmed();
    if (named.isEmpty()) named = firstLine(qvNullCheck(line[QStringLiteral("Desc")]).toString()).left(50);
    const std::int32_t item = qvNullCheck(line[QStringLiteral("ISNTAG")]).toLong();
    // Inventory is consulted only as a last resort and only if the caller has it open; the seek
    // changes its index and current row.
    if (named.isEmpty() && item != 0 && inventory.isOpen()) {
        inventory.setIndex(QStringLiteral("INVISNTAG"));
        inventory.seek(QStringLiteral("="), {Value::longValue(item)});
        if (!inventory.noMatch()) named = qvNullCheck(inventory[QStringLiteral("PARTNO")]).toString().trimmed();
    }
    if (named.isEmpty()) return QStringLiteral("A material line of ") + order.trimmed();
    return QStringLiteral("Material line \"%1\" of %2").arg(named, order.trimmed());
}

// POTAG and RQITAG are written here and not in writeLineFields, so a later edit leaves a line's
// link to its purchase order alone. The caller provides the transaction and the line's tag. The
// result is the new row's bookmark.
QString addMaterialLine(Recordset& rs, const MaterialLine& line, const MaterialTable& table)
{
    rs.addNew();
    writeLineFields(rs, line, true, table);
    rs[QStringLiteral("POTAG")].setValue(Value::longValue(line.POTAG));
    rs[QStringLiteral("RQITAG")].setValue(Value::longValue(line.RQITAG));
    rs.update();
    return rs.lastModified();
}

// Runs in three steps: collect the items and ask the questions, draw the tags, then write
// everything in one transaction. Returns the bookmark of the first line written, or a blank when
// no line was stored. The hooks in `how` adapt it: makeLine completes or stops, markOrder and
// markItem record the upload.
QString uploadPurchaseOrder(Recordset& po, Recordset& items, Recordset& lines, const QString& folder,
                            const QString& poBookmark, const POUpload& how)
{
    const QString none = QStringLiteral(" ");
    po.setBookmark(poBookmark);
    const std::int32_t potag = qvNullCheck(po[QStringLiteral("POTAG")]).toLong();
    const QString fdate = qvNullCheck(po[QStringLiteral("FDATE")]).toString();
    const QString ldate = qvNullCheck(po[QStringLiteral("LDATE")]).toString();
    // The items first, with every question asked: nothing is held open while the user answers.
    struct Item {
        QString bookmark;
        MaterialLine line;
    };
    QList<Item> taken;
    const KeyList key{{Value::longValue(potag), items[QStringLiteral("POTAG")]}};
    if (potag != 0 && qvIsNotBlank(qvSeek(items, QStringLiteral("RQIPO"), key))) {
        for (; qvInbounds(items, key); items.moveNext(), doEvents()) {
            auto f = [&items](const char* name) { return qvNullCheck(items[QString::fromLatin1(name)]); };
            MaterialLine l;
            l.RGTROTAG = how.orderTag;
            l.POTAG = potag;
            l.RQITAG = f("RQITAG").toLong();
            l.ISNTAG = f("ISNTAG").toLong();
            l.QTY = f("QTY").toDouble();
            l.UNIT = f("UNIT").toString();
            l.Desc = f("Desc").toString();
            l.SHORTDESC = rt::db::leftCharacters(f("SHORTDESC").toString(), 50);
            l.UNITPRICE = f("UNITPRICE").toDouble();
            l.UNITFACT = f("UNITFACT").toString();
            l.AMOUNT = f("AMOUNT").toDouble();
            l.COSTCODEA = f("COSTCODEA").toString();
            l.COSTCODEB = f("COSTCODEB").toString();
            l.COSTCODEC = f("COSTCODEC").toString();
            l.FDATE = fdate;
            l.LDATE = ldate;
            // A false from makeLine ends the collecting, but the items already taken are kept and
            // still written below.
            if (how.makeLine && !how.makeLine(items, l)) break;
            taken.append({items.bookmark(), l});
        }
    }
    // Without items the function goes on only for the sake of markOrder; the result is then still
    // blank although the order is marked.
    if (taken.isEmpty() && !how.markOrder) return none;
    if (!taken.isEmpty()) {
        // One call draws a run of tags, one per item: with first = 501 and three items the lines
        // get 501, 502 and 503. It happens before the transaction begins.
        const std::int32_t first = qvGetNewTags(folder, how.table->lineTag, std::int32_t(taken.size()),
                                                QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), how.userTag);
        // No tags, no lines: the allocation has shown its own message.
        if (first == 0) return none;
        for (qsizetype i = 0; i < taken.size(); ++i) taken[i].line.RGTROMTAG = first + std::int32_t(i);
    }
    QString firstLine = none;
    // The order's lines and marks are stored together: a failure leaves none of them, so trying
    // again never doubles the items that went in before it.
    const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(
        lines.workspace(), rt::core::failureThrownOn(),
        [&] {
            RecordEdit::holdDocument(how.order);
            if (how.markOrder) {
                po.setBookmark(poBookmark);
                how.markOrder(po);
            }
            for (const Item& it : taken) {
                const QString written = addMaterialLine(lines, it.line, *how.table);
                if (qvIsBlank(firstLine)) firstLine = written;
                if (how.markItem) {
                    // The collecting loop has moved `items` past these rows, so each is found
                    // again by its bookmark before it is marked.
                    items.setBookmark(it.bookmark);
                    how.markItem(items, it.line);
                }
            }
            return true;
        },
        {.flush = false, .edits = {&lines, &items, &po}});
    if (outcome == rt::core::WriteOutcome::Refused) {
        // The flag is only ever set to true here, so the caller must start it at false. The
        // bookmark in firstLine is not returned, because the row it names was not kept.
        if (how.refused) *how.refused = true;
        return none;
    }
    return firstLine;
}

// Configures uploadPurchaseOrder for a repair order: already uploaded items are asked about,
// prices are reworked with the default markup, and the purchase order and its items get the tags
// of the repair order and its lines.
QString uploadPOItems(Recordset& po, Recordset& items, Recordset& lines, const QString& folder,
                      const QString& poBookmark, std::int32_t rgtrotag, std::int32_t userTag, float defaultMarkup,
                      const RecordEdit::Document& order, bool* refused)
{
    POUpload how;
    how.order = order;
    how.refused = refused;
    how.orderTag = rgtrotag;
    how.userTag = userTag;
    const auto uploaded = [](const MaterialLine& l) {
        // The text serves both the question during collecting and the refusal during the write, so
        // both name the item alike.
        return l.SHORTDESC.trimmed() +
               QStringLiteral("\r\n\r\nThis PO Item has Already Been Uploaded to a Repair Order.");
    };
    // The items the user let the fill go on over though already uploaded: any other item found
    // uploaded inside the write (another user's fill meanwhile) refuses the fill in the question's
    // words, since it cannot be asked there; the next fill asks.
    const auto askedOver = std::make_shared<QSet<std::int32_t>>();
    how.makeLine = [defaultMarkup, uploaded, askedOver](Recordset& rq, MaterialLine& l) {
        auto f = [&rq](const char* name) { return qvNullCheck(rq[QString::fromLatin1(name)]); };
        if (f("RGTROMTAG").toLong() != 0) {
            // Any answer but Yes stops the fill at this item; the ones before it still go in.
            if (MsgBox(uploaded(l) + QStringLiteral("\r\n\r\nOK to Continue?"), vbYesNo | vbCritical,
                       QStringLiteral("Warning")) != vbYes)
                return false;
            askedOver->insert(l.RQITAG);
        }
        l.ILCTAG = f("ILCTAG").toLong();
        l.LDATE = qvMakeDateKey(l.FDATE, 0, QString());
        const UploadPrice price = uploadPrice(float(f("MARKUP").toDouble()), float(f("WHOLESALE").toDouble()),
                                              l.UNITPRICE, l.AMOUNT, l.QTY, l.UNITFACT, defaultMarkup);
        // The message only informs: the line is still taken, with the amount 0 that uploadPrice
        // gave it.
        if (price.factorRefused)
            MsgBox(QStringLiteral("Invalid Unit Factor Encountered. Must be nothing or e, d, g, c, or m."),
                   vbOKOnly | vbCritical, QStringLiteral("Invalid Unit Factor"));
        l.WHOLESALE = price.wholesale;
        l.MARKUP = price.markup;
        l.UNITPRICE = price.unitPrice;
        l.AMOUNT = price.amount;
        return true;
    };
    how.markOrder = [rgtrotag](Recordset& order) {
        order.edit();
        order[QStringLiteral("RGTROTAG")].setValue(Value::longValue(rgtrotag));
        order.update();
    };
    how.markItem = [uploaded, askedOver](Recordset& rq, const MaterialLine& l) {
        // The tag is read again inside the transaction, since another user may have uploaded the
        // item after the questions. The throw leaves the whole fill unwritten, not just this item.
        if (qvNullCheck(rq[QStringLiteral("RGTROMTAG")]).toLong() != 0 && !askedOver->contains(l.RQITAG))
            throw rt::core::Refused{{uploaded(l), vbCritical, QStringLiteral("Warning")}};
        rq.edit();
        rq[QStringLiteral("RGTROMTAG")].setValue(Value::longValue(l.RGTROMTAG));
        rq.update();
    };
    return uploadPurchaseOrder(po, items, lines, folder, poBookmark, how);
}

// Copies each inventory row whose part number or description contains the text, ignoring case,
// into `buffer` and returns how many were added. A blank search text matches every row whose
// tested field is not blank. The buffer is not emptied first.
int searchPartText(Recordset& inventory, Recordset& vendors, Recordset& buffer, const QString& text, bool byPartNumber,
                   const std::function<bool()>& afterRow)
{
    const QString wanted = text.trimmed().toUpper();
    int found = 0;
    cvlUseIndex(inventory, QStringLiteral("INVISNTAG"));
    if (inventory.recordCount() < 1) return found;
    inventory.moveFirst();
    // The two fields are fetched once and read again on every pass, following the current row as
    // the recordset moves.
    const rt::db::Field partno = inventory[QStringLiteral("PARTNO")];
    const rt::db::Field desc = inventory[QStringLiteral("Desc")];
    for (; !inventory.eof(); inventory.moveNext()) {
        const QString tested = qvNullCheck(byPartNumber ? partno : desc).toString().trimmed().toUpper();
        if (!tested.isEmpty() && tested.contains(wanted)) {
            const std::int32_t ventag = qvNullCheck(inventory[QStringLiteral("VENTAG")]).toLong();
            // Three cases are kept apart: no vendor tag shows a blank, a tag without a vendor row
            // shows 32 question marks, and otherwise the vendor's name is shown.
            QString vendor = QStringLiteral(" ");
            if (ventag != 0) {
                cvlUseIndex(vendors, QStringLiteral("VENTAG"));
                vendors.seek(QStringLiteral("="), {Value::longValue(ventag)});
                vendor = vendors.noMatch() ? QString(32, u'?') : qvNullCheck(vendors[QStringLiteral("Name")]).toString();
            }
            // No frame: the user's own work table (CVLUSER.mdb), which no other user shares.
            buffer.addNew();
            buffer[QStringLiteral("ISNTAG")].setValue(inventory[QStringLiteral("ISNTAG")].value());
            buffer[QStringLiteral("VENTAG")].setValue(Value::longValue(ventag));
            buffer[QStringLiteral("MFGTAG")].setValue(Value::longValue(0));
            // A search by part number stores the trimmed upper-case text that was compared; a
            // search by description stores the part number as it stands.
            buffer[QStringLiteral("PARTNO")].setValue(Value(byPartNumber ? tested : qvNullCheck(partno).toString()));
            buffer[QStringLiteral("VENNAME")].setValue(Value(vendor.left(40)));
            buffer[QStringLiteral("Desc")].setValue(
                Value(qvNullCheck(inventory[QStringLiteral("SHORTDESC")]).toString().left(50)));
            buffer.update();
            ++found;
        }
        // Called after each row read, matching or not, so a caller can show progress or end the
        // scan; the rows found so far stay in the buffer and in the count.
        if (afterRow && !afterRow()) break;
    }
    return found;
}

// Adds one unit of an inventory item to the order. The result is the new row's bookmark, or a
// blank when the item is missing, no tag could be drawn or the write was refused. The item is
// looked up first, so a missing one uses up no tag. No inventory posting is made here.
QString addSearchedLine(Recordset& lines, Recordset& inventory, const QString& folder, std::int32_t isntag,
                        std::int32_t rgtrotag, std::int32_t userTag, const QString costCodes[3],
                        const QString& orderDate, const RecordEdit::Document& order)
{
    cvlUseIndex(inventory, QStringLiteral("INVISNTAG"));
    inventory.seek(QStringLiteral("="), {Value::longValue(isntag)});
    if (inventory.noMatch()) return QStringLiteral(" ");
    MaterialLine l;
    l.RGTROMTAG = qvGetNewTag(folder, QStringLiteral("RGTROMTAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"),
                              userTag);
    // No tag, no line: the allocation has shown its own message.
    if (l.RGTROMTAG == 0) return QStringLiteral(" ");
    l.RGTROTAG = rgtrotag;
    l.ILCTAG = qvNullCheck(inventory[QStringLiteral("ILCTAG")]).toLong();
    l.ISNTAG = isntag;
    l.QTY = 1;
    l.UNIT = qvNullCheck(inventory[QStringLiteral("UOM")]).toString();
    l.Desc = qvNullCheck(inventory[QStringLiteral("Desc")]).toString();
    // With a quantity of 1 the amount equals the unit price, so both are set together; a different
    // starting quantity would need its own amount.
    l.UNITPRICE = l.AMOUNT = double(qvSingle(qvNullCheck(inventory[QStringLiteral("RETAIL")]).toDouble()));
    l.COSTCODEA = costCodes[0];
    l.COSTCODEB = costCodes[1];
    l.COSTCODEC = costCodes[2];
    l.FDATE = orderDate;
    l.LDATE = qvMakeDateKey(orderDate, 0, QString());
    QString written;
    const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(
        lines.workspace(), rt::core::failureThrownOn(),
        [&] {
            RecordEdit::holdDocument(order);
            written = addMaterialLine(lines, l);
            return true;
        },
        {.flush = false, .edits = {&lines}});
    return outcome == rt::core::WriteOutcome::Done ? written : QStringLiteral(" ");
}

void openOwnDatabase(rt::db::Workspace& ws, rt::db::Database& db, const QString& workspace, const QString& path)
{
    ws = rt::db::Workspace::create(workspace);
    db = ws.openDatabase(path);
}

// The index named here must group the lines by RGTROTAG, since orderLinesSum stops at the first
// row of another order.
double partsTotal(Recordset& rs, std::int32_t rgtrotag)
{
    return orderLinesSum(rs, QStringLiteral("RGTROMRGTROTAG"), rgtrotag,
                         [](Recordset& r) { return qvNullCheck(r[QStringLiteral("AMOUNT")]).toDouble(); });
}

// The new parts total goes into the subtotal directly, because the row still holds the old one.
// Labor 100, parts 50 and other charges 10 make a subtotal of 160; with a stored tax of 5 the
// total is 165. The tax is taken as stored, not worked out again.
void writeOrderPartsTotal(Recordset& rs, const QString& orderBookmark, double parts)
{
    rs.setBookmark(orderBookmark);
    rs.edit();
    auto amount = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]).toDouble(); };
    const double subtotal =
        amount("LABOR") + parts + amount("OTHERCHARGES") + amount("GASOILGREASE") + amount("ACCESSORIES");
    rs[QStringLiteral("PARTS")].setValue(Value(parts));
    rs[QStringLiteral("Subtotal")].setValue(Value(subtotal));
    rs[QStringLiteral("TOTAL")].setValue(Value(subtotal + amount("TAX")));
    rs.update();
}

// Recomputes one total of an order from its lines and stores it together with the subtotal and
// total that depend on it. `rgt` must be open in `ws`, or the transaction would not cover the
// write.
void storeOrderTotal(const rt::db::Workspace& ws, const rt::db::Database& rgt, const QString& orderBookmark,
                     const QString& field, const std::function<double(const rt::db::Database& rgt)>& sum)
{
    // A failure is thrown on to the window, which words it.
    rt::core::runUtilityWrite(ws, rt::core::failureThrownOn(), [&] {
        // Pessimistic: inside the transaction the edit takes the file's write lock at once.
        Recordset order = rgt.openRecordset(QStringLiteral("RGTROLIST"), rt::db::Table, 0, rt::db::Pessimistic);
        try {
            order.setBookmark(orderBookmark);
        } catch (const rt::db::Error& e) {
            // Another user deleted the order: it has no total to keep.
            if (rt::db::rowGone(e)) return true;
            throw;
        }
        order.edit();
        // The sum is taken after the edit holds the lock, so no other user's line change can slip
        // in between the reading and the storing of the total.
        const double total = sum(rgt);
        // Stands in the new total for the field being replaced and reads the others from the row.
        // With field "PARTS", total 80, labor 100, tax 9 and nothing else, the subtotal is 180 and
        // the total 189.
        auto amount = [&order, &field, total](const char* f) {
            const QString name = QString::fromLatin1(f);
            return name.compare(field, Qt::CaseInsensitive) == 0 ? total : qvNullCheck(order[name]).toDouble();
        };
        const double subtotal =
            amount("LABOR") + amount("PARTS") + amount("OTHERCHARGES") + amount("GASOILGREASE") + amount("ACCESSORIES");
        order[field].setValue(Value(total));
        order[QStringLiteral("Subtotal")].setValue(Value(subtotal));
        order[QStringLiteral("TOTAL")].setValue(Value(subtotal + amount("TAX")));
        order.update();
        return true;
    },
                              {.flush = false});
}

// Seeks the first line of the order and adds up `amount` until the order tag changes or the rows
// end. An order without lines gives 0. The index and current row of `rs` are changed.
double orderLinesSum(Recordset& rs, const QString& index, std::int32_t rgtrotag,
                     const std::function<double(Recordset&)>& amount)
{
    double sum = 0;
    rs.setIndex(index);
    rs.seek(QStringLiteral("="), {orderKey(rgtrotag)});
    if (rs.noMatch()) return sum;
    for (; !rs.eof() && qvNullCheck(rs[QStringLiteral("RGTROTAG")]).toLong() == rgtrotag; rs.moveNext())
        sum += amount(rs);
    return sum;
}

// The lines are opened from the database storeOrderTotal hands on, so they are read within the
// same transaction that stores the total.
void storeOrderPartsTotal(const rt::db::Workspace& ws, const rt::db::Database& rgt, const QString& orderBookmark,
                          std::int32_t rgtrotag)
{
    storeOrderTotal(ws, rgt, orderBookmark, QStringLiteral("PARTS"), [rgtrotag](const rt::db::Database& db) {
        Recordset lines = db.openRecordset(QStringLiteral("RGTROMAT"));
        return partsTotal(lines, rgtrotag);
    });
}

}   // namespace rt::kinds
