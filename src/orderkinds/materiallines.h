#pragma once
// The material lines of repair orders (parts) and work orders as they are priced and stored: the
// markup rule, the unit-price guard, the amount of a unit factor, the stock check, the line in
// RGTROMAT of "CVLRGT.mdb" with its inventory transaction in "CVLBNW.mdb", the purchase-order
// upload into RGTROMAT or RGTWOMAT, and the repair order's parts total.
//
// Contract:
// - The pricing routines are pure: no box, no database.
// - saveMaterialLine and deleteMaterialLine open both databases in one workspace of their own and
//   commit the posting, the line and (on delete) the freed purchase-order item as one transaction:
//   after any refusal or failure nothing of it is stored. A refusal of the posting is shown under
//   the posting routine's title, an engine failure in the processing-error box; both answer False.
// - partsTotal and writeOrderPartsTotal throw rt::db::Error on an engine failure.
// - The purchase-order upload serves the repair orders and the work orders (MaterialTable,
//   POUpload): a purchase order's lines are stored in one transaction, all or none.

#include "core/recordedit.h"
#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace rt::kinds {

// ---- pricing -----------------------------------------------------------------------------------

// The markup rule of the line window: wholesale plus its markup share rounded to cents (halves
// to even); the sum itself is not rounded again.
double markupUnitPrice(float wholesale, float markup);
// A unit price as the line window stores it: to the three decimals of its box, held in single
// precision, as the decimal that Single stands for (15.82, not 15.8199996948 or 15.8200001907).
double storedUnitPrice(double price);
// A unit factor as the line windows store it: lower case, one blank for none ("E" is kept as
// "e"); whether it is one they accept is factorAmount's question.
QString storedUnitFactor(const QString& factor);
// The refusal text of a typed markup, or the empty text when it is accepted (0 to 100).
QString markupRefusal(float markup);
// A typed unit price is refused while a markup is in force and it differs, to the third decimal,
// from the price the markup gave.
bool unitPriceRefused(double typedPrice, double priceInForce, float markup);

// The amount of `quantity` at `unitPrice` per the unit factor's first character ("e" or blank
// one, "d" dozen, "g" gross, "c" hundred, "m" thousand; letter case does not matter); nothing
// for any other factor. A price of 0 gives 0 whatever the factor. `roundToCents` rounds halves to
// even (the line window does, the purchase-order fill does not).
std::optional<double> factorAmount(double unitPrice, double quantity, const QString& factor, bool roundToCents);
// The amount as the line window shows it: "##,###,###.00" followed by one blank.
QString amountText(double amount);
// The number of a quantity or price box, commas grouping thousands ("1,250" is 1250); 0 for what
// is no number (the line windows refuse that first).
double quantityValue(const QString& text);
// The stock check of a line's quantity: the line's stored quantity counts as already drawn only
// while the line still holds the item it was stored with. The refusal text, or the empty text.
QString quantityRefusal(double quantity, double storedQuantity, bool sameItemAsStored, float available);
// SHORTDESC: the description trimmed, padded with blanks and cut to exactly 50 characters.
QString shortDescription(const QString& description);
// A stored SHORTDESC as the materials list shows it: each line break (CR LF) after the first
// character becomes one blank; one that opens the text ends the replacing there.
QString shownShortDescription(const QString& shortDesc);

// The price of a line made from a purchase-order item.
struct UploadPrice {
    float wholesale = 0;    // effective wholesale: the item's, or its unit price when that is 0
    float markup = 0;       // effective markup: the item's, or the default when that is 0
    double unitPrice = 0;   // the item's own when the effective markup is negative
    double amount = 0;
    bool factorRefused = false;   // the amount is 0 because the unit factor is not accepted
};
UploadPrice uploadPrice(float itemMarkup, float itemWholesale, double itemUnitPrice, double itemAmount,
                        double quantity, const QString& unitFactor, float defaultMarkup);

// ---- storage -----------------------------------------------------------------------------------

// Where a kind of order keeps its material lines: the table, the fields of the line's tag and of
// its order's tag, and whether a line carries its branch, wholesale and markup (repair orders).
struct MaterialTable {
    QString table;
    QString lineTag;
    QString orderTag;
    bool priced = false;
};
extern const MaterialTable kRepairOrderMaterials;   // RGTROMAT
extern const MaterialTable kWorkOrderMaterials;     // RGTWOMAT

// A material line. On a work order RGTROMTAG and RGTROTAG stand for RGTWOMTAG and RGTWOTAG, and
// ILCTAG, WHOLESALE and MARKUP are not kept.
struct MaterialLine {
    std::int32_t RGTROMTAG = 0;
    std::int32_t RGTROTAG = 0;
    std::int32_t POTAG = 0;
    std::int32_t RQITAG = 0;
    std::int32_t ILCTAG = 0;
    std::int32_t ISNTAG = 0;
    double QTY = 0;
    QString UNIT;
    QString Desc;
    QString SHORTDESC;   // a null text: made from Desc
    float WHOLESALE = 0;
    float MARKUP = 0;
    double UNITPRICE = 0;
    QString UNITFACT;
    double AMOUNT = 0;
    QString COSTCODEA, COSTCODEB, COSTCODEC;
    QString FDATE;   // mm/dd/yyyy
    QString LDATE;   // yyyymmdd
};

// Posts the line's inventory transaction (moving it from `storedItem`) and writes the line: added
// when `bookmark` is blank (it then takes the new row's bookmark), else the row of `bookmark`;
// the add or edit stamps follow. A line to add without a tag writes nothing and answers False.
// (The line window saves an edit through its record binding, over the row as it loaded it, and
// posts with postMaterialLine.)
[[nodiscard]] bool saveMaterialLine(const QString& folder, const MaterialLine& line, std::int32_t storedItem,
                                    QString& bookmark, const QString& userName);
// The steps of saveMaterialLine on the caller's open recordsets (INVENTORY and INVTRANS of
// "CVLBNW.mdb", RGTROMAT), inside the caller's transaction: the refusal of the posting, or the empty
// text when the line is written (a new line's bookmark then in `bookmark`). Engine failures reach
// the caller as rt::db::Error.
QString writeMaterialLine(rt::db::Recordset& inventory, rt::db::Recordset& invtrans, rt::db::Recordset& lines,
                          const MaterialLine& line, std::int32_t storedItem, QString& bookmark, const QString& userName);
// The posting of the repair-order line `lines` stands on, as stored now (its location, order, tag,
// item, dates and quantity), moved from `heldItem`, the item the row held before this save; inside
// the caller's transaction. The refusal of the posting, or the empty text.
QString postMaterialLine(rt::db::Recordset& inventory, rt::db::Recordset& invtrans, rt::db::Recordset& lines,
                         std::int32_t heldItem);
// Removes the posting of the line of `bookmark`, frees the purchase-order item made into it and
// deletes the line.
[[nodiscard]] bool deleteMaterialLine(const QString& folder, const QString& bookmark);
// The steps of deleteMaterialLine before the line's own removal, on the caller's open recordsets
// (INVENTORY and INVTRANS of `bnw`, "CVLBNW.mdb"; `lines` on the line), inside the caller's
// transaction: the refusal of the removal, or the empty text.
QString unpostMaterialLine(rt::db::Recordset& inventory, rt::db::Recordset& invtrans, rt::db::Database& bnw,
                           rt::db::Recordset& lines);
// How the messages name a line: by its short description, else the first line of its
// description, else the part number of its item (looked up in `inventory`), and its order
// ("repair order RO1").
QString materialLineName(rt::db::Recordset& line, rt::db::Recordset& inventory, const QString& order);

// The line's fields into the current row of `table` (added or edited): its tag and its order's
// only when `adding`; never POTAG and RQITAG; SHORTDESC made from Desc when it is a null text.
void writeLineFields(rt::db::Recordset& rs, const MaterialLine& line, bool adding, const MaterialTable& table);

// Writes a line made elsewhere (purchase-order fill, text search) as it stands into `table`: no
// posting, no stamps. Answers the new row's bookmark.
QString addMaterialLine(rt::db::Recordset& rsLines, const MaterialLine& line,
                        const MaterialTable& table = kRepairOrderMaterials);

// What a kind of order makes of a purchase order's items.
struct POUpload {
    const MaterialTable* table = &kRepairOrderMaterials;
    std::int32_t orderTag = 0;
    std::int32_t userTag = 0;   // the base of the new lines' tags
    // The line of the item the items recordset stands on, handed in as the item holds it (its
    // SHORTDESC cut to 50, the purchase order's FDATE and LDATE): may price it or ask the user,
    // and answers false to end the walk before this item. None: every item as it stands.
    std::function<bool(rt::db::Recordset& items, MaterialLine& line)> makeLine;
    // Written with the lines: the mark of the purchase order (positioned on it), written even when
    // no line is, and the mark of each item made into a line (positioned on it). None: no mark.
    std::function<void(rt::db::Recordset& po)> markOrder;
    std::function<void(rt::db::Recordset& items, const MaterialLine& line)> markItem;
    // The order, which the write holds is still stored (RecordEdit::holdDocument; a database of
    // the lines' workspace). None: not judged.
    RecordEdit::Document order;
    // Set when the write was refused inside (an order gone, an item taken): its box was shown
    // after the rollback and nothing was stored. None: not told.
    bool* refused = nullptr;
};

// Makes one line of the order from each item of the purchase order of `poBookmark`, in item
// order (RQILIST, index RQIPO), as `how` says. The items are read and the questions asked first;
// the tags are then taken in one run (none: nothing is written), and every line with the marks
// is stored in one write of the lines' workspace (rt::core::runUtilityWrite, which must hold the
// marked tables too): after a failure nothing of the order is stored, and the failure is thrown as
// rt::db::Error; a refusal inside it (rt::core::Refused) is shown after the rollback.
// Answers the bookmark of the first line written, or the blank text when none was. A purchase
// order of tag 0 or without items writes no line.
QString uploadPurchaseOrder(rt::db::Recordset& rsPOLIST, rt::db::Recordset& rsRQILIST, rt::db::Recordset& rsLines,
                            const QString& folder, const QString& poBookmark, const POUpload& how);

// The repair-order fill: each line priced by uploadPrice with `defaultMarkup` and dated by the
// purchase order's FDATE; the purchase order and each item are marked as taken by the order, and
// an item already taken asks whether to take it again (No ends the fill there, keeping the lines
// before it). An item taken by another fill after it was read, without that question, refuses the
// whole fill inside its write (the question's words without it, shown after the rollback,
// `refused` set): nothing is stored; so does an `order` another user deleted meanwhile
// (POUpload::order).
QString uploadPOItems(rt::db::Recordset& rsPOLIST, rt::db::Recordset& rsRQILIST, rt::db::Recordset& rsRGTROMAT,
                      const QString& folder, const QString& poBookmark, std::int32_t rgtrotag, std::int32_t userTag,
                      float defaultMarkup, const RecordEdit::Document& order = {}, bool* refused = nullptr);

// The part text search: walks every INVENTORY row once and adds to the buffer RGTROSEARCH one
// row per item whose part number (byPartNumber) or full description, trimmed and upper-cased,
// contains `text` (upper-cased). `afterRow` runs after every inventory row; false stops the walk
// there. Answers the number of rows added.
int searchPartText(rt::db::Recordset& rsINVENTORY, rt::db::Recordset& rsVENDORS, rt::db::Recordset& rsRGTROSEARCH,
                   const QString& text, bool byPartNumber, const std::function<bool()>& afterRow);

// The line of a part taken from the text search: quantity 1 at the item's retail price, the given
// cost codes and the order's date. Nothing is posted. Answers the new row's bookmark, or the blank
// text when the item is missing or no tag could be taken (nothing written). The line is written in
// a write of the lines' workspace (rt::core::runUtilityWrite) that holds `order` is still stored
// (else refused after the rollback, the blank text answered, nothing written); a failure is thrown
// as rt::db::Error.
QString addSearchedLine(rt::db::Recordset& rsRGTROMAT, rt::db::Recordset& rsINVENTORY, const QString& folder,
                        std::int32_t isntag, std::int32_t rgtrotag, std::int32_t userTag, const QString costCodes[3],
                        const QString& orderDate, const RecordEdit::Document& order = {});

// The materials windows keep each database in a workspace of its own: `path` opened in a new
// workspace named `workspace`. Throws rt::db::Error.
void openOwnDatabase(rt::db::Workspace& ws, rt::db::Database& db, const QString& workspace, const QString& path);

// The parts total of the order: the plain sum of its lines' AMOUNT (Null as 0). No box and no
// yield, a failure thrown: a sum for inside a write (orderLinesSum).
double partsTotal(rt::db::Recordset& rsRGTROMAT, std::int32_t rgtrotag);
// Stores PARTS, Subtotal (LABOR + PARTS + OTHERCHARGES + GASOILGREASE + ACCESSORIES) and TOTAL
// (Subtotal + TAX) in the order's RGTROLIST row; nothing is rounded.
void writeOrderPartsTotal(rt::db::Recordset& rsRGTROLIST, const QString& orderBookmark, double parts);

// One of an order's totals (`field`: "PARTS" or "LABOR") stored in one transaction of `ws`, which
// holds `rgt` ("CVLRGT.mdb"): the order's row of `orderBookmark` is edited first, which takes the
// file's write lock, and only then does `sum` add up the order's lines, as they stand under that
// lock, so that no line another user saves meanwhile is left out; Subtotal and TOTAL follow. An
// order another user deleted is left gone: nothing is written. No box is shown; engine failures
// are thrown as rt::db::Error after the rollback.
void storeOrderTotal(const rt::db::Workspace& ws, const rt::db::Database& rgt, const QString& orderBookmark,
                     const QString& field, const std::function<double(const rt::db::Database& rgt)>& sum);
// The sum of `amount` over the rows of `rs` whose RGTROTAG is `rgtrotag`, found on `index`; no box.
double orderLinesSum(rt::db::Recordset& rs, const QString& index, std::int32_t rgtrotag,
                     const std::function<double(rt::db::Recordset&)>& amount);
// The parts total stored so (partsTotal's sum).
void storeOrderPartsTotal(const rt::db::Workspace& ws, const rt::db::Database& rgt, const QString& orderBookmark,
                          std::int32_t rgtrotag);

}   // namespace rt::kinds
