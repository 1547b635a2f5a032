/*
 * Shows the repair orders tied to one invoice, and adds, swaps or removes them by writing
 * RGTROINVTAG in the order's own record; no order is created or deleted here. A typed or searched
 * number is looked up in rsORDERS, a recordset apart from the list's, so that lookups do not move
 * the list. The accepted order is kept as the bookmark strToTie, with its customer and invoice
 * tags of that moment in seen_. validate lets a save go on only when strToTie is set, and saveRow
 * compares the order with seen_ once more before tying it.
 */
#include "repair/frmRGTROI06.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "repair/roinvoices.h"
#include "search/lookups.h"

#include <QLineEdit>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// One common top keeps the controls of the entry line level with one another; the search button
// alone sits 20 lower.
constexpr int kParkTop = 2925;

}   // namespace

frmRGTROI06::frmRGTROI06() : InvoiceGridWindow(QStringLiteral("frmRGTROI06"), 7, 825, 300, 315)
{
    setCaption(QStringLiteral("Repair Order Invoice Detail"));
    setClientSize(9990, 3705);

    addLabel(QStringLiteral("lblHCUSNAME"), {180, 135, 780, 255}, QStringLiteral("Customer:"));
    lblCUSNO = addValueLabel(QStringLiteral("lblCUSNO"), 1020, 135, 1110);
    lblCUSNAME = addValueLabel(QStringLiteral("lblCUSNAME"), 2235, 135, 4950);
    struct Column {
        const char* name;
        int left;
        int width;
        const char* caption;
        bool centred;
    };
    // The order of these entries is a contract: rows, entry, the addColumn calls and the fields in
    // CellText are matched to them by position. Each column starts 15 units before the last one
    // ends, as 360 + 1470 = 1830 against 1815.
    const Column columns[] = {
        {"RGTRONO", 360, 1470, " R/O Number", false},
        {"ROTYPE", 1815, 570, "R/T", true},
        {"FDATE", 2370, 1080, "Date", true},
        {"CUSPONO", 3435, 1800, " Customer P/O Number", false},
        {"UNITNO", 5220, 1200, " Unit Number", false},
        {"MAKE", 6405, 1200, " Make", false},
        {"MODEL", 7590, 1900, " Model", false},
    };
    addHeader(QStringLiteral("lblRowTop"), 165, 555, 210, QString(), true);
    for (const Column& c : columns)
        addHeader(QStringLiteral("lblH") + QLatin1String(c.name), c.left, 555, c.width, QString::fromLatin1(c.caption),
                  c.centred);
    lblRowStart = addPointerColumn(165);
    ControlArray<Label>* rows[] = {&lblRGTRONO, &lblROTYPE, &lblFDATE, &lblCUSPONO, &lblUNITNO, &lblMAKE, &lblMODEL};
    // The first place is null because the order number is typed into txtRGTRONO; the other columns
    // only show what the order found contains.
    Label** entry[] = {nullptr, &lblTROTYPE, &lblTFDATE, &lblTCUSPONO, &lblTUNITNO, &lblTMAKE, &lblTMODEL};
    for (int i = 0; i < 7; ++i) {
        const Column& c = columns[i];
        *rows[i] = addCells(QStringLiteral("lbl") + QLatin1String(c.name), c.left, c.width,
                            c.centred ? vbCenter : vbLeftJustify);
        if (!entry[i]) continue;
        Label* l = addLabel(QStringLiteral("lblT") + QLatin1String(c.name), {c.left, kParkTop, c.width, 315});
        l->setBorderStyle(1);
        setBackColor(l, RGB(192, 255, 255));
        if (c.centred) l->setTextAlign(vbCenter);
        addEditRowControl(l);
        *entry[i] = l;
    }
    txtRGTRONO = addEditBox(QStringLiteral("txtRGTRONO"), 360, kParkTop, 1470, 17);
    cmdROSearch = addButton(QStringLiteral("cmdROSearch"), {1620, kParkTop + 20, 195, 255}, QStringLiteral("="));
    cmdROSearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    // Without this a click would take the focus from txtRGTRONO, and its check would run, with
    // possible errors or questions, before the search opens.
    cmdROSearch->setFocusPolicy(Qt::NoFocus);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {390, 3000, 4290, 570});
    addNavigationStrip(9540, {555, 840, 1125, 1410, 2085, 2370, 2655}, 240, 285, 675);

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {390, 3075, 735, 360}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1230, 3075, 735, 360}, QStringLiteral("&Edit"));
    cmdRemove = addButton(QStringLiteral("cmdRemove"), {2070, 3075, 855, 360}, QStringLiteral("&Remove"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {8160, 3075, 750, 360}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {9000, 3075, 735, 360}, QStringLiteral("E&xit"));

    addColumn(lblRGTRONO, QStringLiteral("RGTRONO"), txtRGTRONO);
    // Bound to the type's tag, not its text; CellText turns the tag into the type through typeOf.
    addColumn(lblROTYPE, QStringLiteral("ROTTAG"));
    addColumn(lblFDATE, QStringLiteral("FDATE"));
    addColumn(lblCUSPONO, QStringLiteral("CUSPONO"));
    addColumn(lblUNITNO, QStringLiteral("UNITNO"));
    addColumn(lblMAKE, QStringLiteral("MAKE"));
    addColumn(lblMODEL, QStringLiteral("MODEL"));
    // Clicks on the other columns lead to column 1, the only one with an entry box.
    for (int c = 2; c <= 7; ++c) setClickEditColumn(c, 1);
    // The null stands in the place of the print command, which this window does not have.
    setCommands(cmdAdd, cmdEdit, cmdRemove, nullptr, cmdUpdate, cmdExit);
    setBesideButton(cmdROSearch);
    setFieldErrorBox(bwErrorBox1);
    // A save changes which orders belong to the list, not just the text of one row, so the list is
    // loaded again.
    setLoadAfterSave(true);
    // Checked only as it is left while the entry line is open: not again on Update, which would
    // ask the move question a second time.
    onLostFocus(txtRGTRONO, [this] {
        if (txtRGTRONO->isVisible()) CheckRGTRONO();
    });
    // textEdited comes only from the user's typing, not from setText, so the text that
    // SearchRGTRONO or the check writes back cannot open the search again.
    connect(txtRGTRONO, &QLineEdit::textEdited, this, [this] {
        if (qvIsSearchRequest(txtRGTRONO->text(), bolSearchEnabled)) SearchRGTRONO();
    });
    connect(cmdROSearch, &QPushButton::clicked, this, &frmRGTROI06::SearchRGTRONO);
}

void frmRGTROI06::Form_Load()
{
    try {
        rt::db::Database& rgt = openInvoiceDatabase();
        // A size of 0 is taken as a missing or invalid CVLSYS.mdb and ends the load before the
        // order tables are opened.
        if (cvlGetRGTRONOSIZE(strDATAPATH) == 0)
            throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing or Invalid."));
        rsORDERS = rgt.openRecordset(QStringLiteral("RGTROLIST"), rt::db::Table);
        rsROTYPES = rgt.openRecordset(QStringLiteral("ROTYPES"), rt::db::Table);
        // typeOf seeks by tag without setting an index itself, so this setting has to stay in
        // force while the window is open.
        rsROTYPES.setIndex(QStringLiteral("ROTTAG"));
        holdInvoice(QStringLiteral("RGTROILIST"), QStringLiteral("RGTROINVTAG"), lngRGTROINVTAG);
        LoadListWindow(rgt, QStringLiteral("RGTROLIST"), QStringLiteral("RGTRORGTROINVTAG"));
        // Set last, once all the tables the search and check need are open.
        bolSearchEnabled = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void frmRGTROI06::Form_Unload(int& cancel)
{
    (void)cancel;
    // Both recordsets are released before the base closes the grid, so that they do not outlast
    // it.
    rsORDERS = rsROTYPES = Recordset();
    closeInvoiceGrid(lngRGTROINVTAG);
}

// Supplies the total for the invoice the base names; saveRow calls the same calculation itself for
// an invoice that loses an order.
void frmRGTROI06::WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    rt::repair::CalcInvoiceAmount(rgt, invoiceTag);
}

// Pairs the wanted tag with the field it is compared with. Under the index given in Form_Load the
// invoice's orders lie together, so for invoice 12 the list holds just the orders whose
// RGTROINVTAG is 12.
KeyList frmRGTROI06::ListRange(Recordset& rs)
{
    return {{Value::longValue(lngRGTROINVTAG), rs[QStringLiteral("RGTROINVTAG")]}};
}

// Tag 0 means an order without a type; that and a tag no longer in ROTYPES both give a blank cell
// instead of an error. The seek moves rsROTYPES, so callers must not count on its position.
QString frmRGTROI06::typeOf(std::int32_t rotTag)
{
    if (rotTag == 0) return kBlank;
    rsROTYPES.seek(QStringLiteral("="), {Value::longValue(rotTag)});
    return rsROTYPES.noMatch() ? kBlank : kBlank + qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString();
}

QString frmRGTROI06::CellText(int column, Recordset& rs)
{
    // Columns count from 1, so column 3 reads fields[2], "FDATE". The second entry only keeps the
    // places aligned, as column 2 returns before the array is used.
    static const char* const fields[] = {"RGTRONO", "ROTTAG", "FDATE", "CUSPONO", "UNITNO", "MAKE", "MODEL"};
    if (column == 2) return typeOf(qvNullCheck(rs[QStringLiteral("ROTTAG")]).toLong());
    return kBlank + qvNullCheck(rs[QLatin1String(fields[column - 1])]).toString();
}

// Answering true ends the key here, so the base does not get to act on D or R.
bool frmRGTROI06::ListKey(int keyCode, int shift)
{
    // R removes here; D is no command of this window.
    if (keyCode == vbKeyD) return true;
    if (keyCode == vbKeyR) {
        ListDelete();
        return true;
    }
    return InvoiceGridWindow::ListKey(keyCode, shift);
}

// Reads rsORDERS wherever it stands, so a caller passing true must have placed it on the order
// first; false blanks the labels without reading it.
void frmRGTROI06::showOrder(bool found)
{
    const QList<QPair<Label*, const char*>> labels{
        {lblTFDATE, "FDATE"}, {lblTCUSPONO, "CUSPONO"}, {lblTUNITNO, "UNITNO"}, {lblTMAKE, "MAKE"}, {lblTMODEL, "MODEL"}};
    lblTROTYPE->setCaption(found ? typeOf(qvNullCheck(rsORDERS[QStringLiteral("ROTTAG")]).toLong()) : kBlank);
    for (const auto& [label, field] : labels)
        label->setCaption(found ? kBlank + qvNullCheck(rsORDERS[QLatin1String(field)]).toString() : kBlank);
}

void frmRGTROI06::showNewRow()
{
    // Drops the order accepted for an earlier entry, which a save could otherwise tie to this
    // invoice.
    strToTie = kBlank;
    showOrder(false);
}

void frmRGTROI06::showRow(Recordset& rs)
{
    // The row's own order does not count as checked: if Update comes without the box having been
    // left, validate runs the check.
    strToTie = kBlank;
    txtRGTRONO->setText(qvNullCheck(rs[QStringLiteral("RGTRONO")]).toString());
    // The list's bookmark serves here because both recordsets are on RGTROLIST.
    rsORDERS.setBookmark(rs.bookmark());
    showOrder(true);
}

void frmRGTROI06::CheckRGTRONO()
{
    if (qvIsSearchRequest(txtRGTRONO->text(), bolSearchEnabled)) return;
    // Cleared ahead of the tests, so that whichever of them fails, no order is left for validate
    // to accept.
    strToTie = kBlank;
    showOrder(false);
    if (qvIsBlank(txtRGTRONO->text())) {
        fieldError(txtRGTRONO, 1, QStringLiteral("Repair Order Number is Empty."));
        return;
    }
    const QString number = txtRGTRONO->text().trimmed();
    txtRGTRONO->setText(number);
    if (qvIsBlank(qvSeek(rsORDERS, QStringLiteral("RGTRONO"), {{Value(number), rsORDERS[QStringLiteral("RGTRONO")]}}))) {
        fieldError(txtRGTRONO, 1, QStringLiteral("Cannot Find Repair Order Number."));
        return;
    }
    // The seek has left rsORDERS on the order found, and an invoice may take only orders of its
    // own customer.
    if (qvNullCheck(rsORDERS[QStringLiteral("CUSTAG")]).toLong() != lngCUSTAG) {
        fieldError(txtRGTRONO, 1, QStringLiteral("Repair Order Number Found, Wrong Customer."));
        return;
    }
    // The order as the check judges it, before any question: the save ties it only as it is now.
    takeSeen();
    // Tag 0 marks an order on no invoice, which passes without a question; an order with tag 8 is
    // tied only after a Yes.
    if (qvNullCheck(rsORDERS[QStringLiteral("RGTROINVTAG")]).toLong() != 0) {
        const QString question =
            QStringLiteral("This Repair Order Number: ") + number + QStringLiteral(" is Already Invoiced.\r\n") +
            QStringLiteral("You can Over Ride this Error Message and the Repair Order will\r\n") +
            QStringLiteral("Move from the Previous Invoice to this Invoice.\r\n\r\nOK to Over Ride this Error?");
        const int answer = MsgBox(question, vbYesNo | vbCritical, QStringLiteral("Error"));
        // The box may have moved the recordset's turn: stand on the order again.
        qvSeek(rsORDERS, QStringLiteral("RGTRONO"), {{Value(number), rsORDERS[QStringLiteral("RGTRONO")]}});
        if (answer != vbYes) {
            fieldError(txtRGTRONO, 1, QStringLiteral("Repair Order is Invoiced."));
            return;
        }
    }
    // Reached only when every test has passed or the move was confirmed; from here on the order
    // may be saved.
    strToTie = rsORDERS.bookmark();
    showOrder(true);
    fieldPassed(txtRGTRONO, 1);
}

// Copies from the record rsORDERS stands on, so it must be called while that is the order to be
// tied. saveRow hands the copy to orderMoved and tieOrder.
void frmRGTROI06::takeSeen()
{
    seen_ = {qvNullCheck(rsORDERS[QStringLiteral("CUSTAG")]).toLong(),
             qvNullCheck(rsORDERS[QStringLiteral("RGTROINVTAG")]).toLong()};
}

void frmRGTROI06::SearchRGTRONO()
{
    if (editMode() == RecordMode::View) return;
    const QString kept = txtRGTRONO->text().trimmed();
    const QString found = cvlRGTROCUSRONOSearch(strDATAPATH, lblCUSNO->caption().trimmed(),
                                                lblCUSNAME->caption().trimmed(), lngCUSTAG);
    if (qvIsNotBlank(found)) {
        // The search answers with a bookmark, not a number. The order is ready to be tied at once,
        // and leaving the box later runs CheckRGTRONO on it as on a typed number.
        rsORDERS.setBookmark(found);
        strToTie = found;
        takeSeen();
        txtRGTRONO->setText(qvNullCheck(rsORDERS[QStringLiteral("RGTRONO")]).toString());
    } else {
        // Whatever the box held, "?" included, no longer names a checked order.
        strToTie = kBlank;
        txtRGTRONO->setText(kept);
    }
    txtRGTRONO->setFocus();
}

bool frmRGTROI06::validate()
{
    if (qvIsNotBlank(strToTie)) return true;
    // No order has passed the check (a search cancelled over "?", a box never left): nothing is tied.
    if (!qvIsSearchRequest(txtRGTRONO->text(), bolSearchEnabled)) CheckRGTRONO();
    if (qvIsNotBlank(strToTie)) return true;
    // Covers the text that is a search request, for which no check ran and no error was recorded;
    // otherwise the error of CheckRGTRONO stands.
    if (!bwErrorBox1->HasErrors()) fieldError(txtRGTRONO, 1, QStringLiteral("Cannot Find Repair Order Number."));
    refuseErrors(*bwErrorBox1, QStringLiteral("Cannot Update"), txtRGTRONO);
    return false;
}

QString frmRGTROI06::saveRow(Recordset& rs, bool adding)
{
    // The order stands as the check saw it, or the check's words refuse the save: another user
    // may have deleted it, moved it to another customer or put it on an invoice since.
    const rt::repair::OrderMoved moved = rt::repair::orderMoved(rgt(), strToTie, seen_);
    if (moved != rt::repair::OrderMoved::No) {
        strToTie = kBlank;   // the next Update checks the number again
        const QString message = moved == rt::repair::OrderMoved::Gone
                                    ? QStringLiteral("Cannot Find Repair Order Number.")
                                : moved == rt::repair::OrderMoved::OtherCustomer
                                    ? QStringLiteral("Repair Order Number Found, Wrong Customer.")
                                    : QStringLiteral("Repair Order is Invoiced.");
        // Nothing has been written yet, so the refusal leaves both the row's order and the new one
        // as they were.
        throw rt::core::Refused{{errorsDetected(message), vbCritical, QStringLiteral("Cannot Update"), txtRGTRONO}};
    }
    if (!adding) {
        // The row's order is untied as it was loaded: one another user moved meanwhile stays theirs.
        if (entryBinding().loaded()) {
            entryBinding().edit(rs);
        } else {
            rs.setBookmark(currentBookmark());
            rs.edit();
        }
        // An edit swaps orders: to replace A by B on invoice 12, A gets 0 here and B gets 12
        // below. Untying has to come first, or entering the row's own number again would end with
        // the order off the invoice.
        rs[QStringLiteral("RGTROINVTAG")].setValue(Value::longValue(0));
        rs.update();
    }
    // tieOrder answers with the invoice the order was on before. If it came from 8 to 12, invoice
    // 8 is recalculated here, after the move, so that its amount leaves the order out; 0 or the
    // same invoice needs no such step.
    const std::int32_t previous = rt::repair::tieOrder(rgt(), strToTie, lngRGTROINVTAG, seen_);
    // The invoice the order left would otherwise keep billing it.
    if (previous != 0 && previous != lngRGTROINVTAG) rt::repair::CalcInvoiceAmount(rgt(), previous);
    // The caller gets the bookmark of the order now tied, which after a swap is a different record
    // from the one the row held.
    return strToTie;
}

QString frmRGTROI06::EntryName(Recordset& rs)
{
    return QStringLiteral("Repair order ") + qvNullCheck(rs[QStringLiteral("RGTRONO")]).toString().trimmed() +
           QStringLiteral(" of the invoice");
}

QString frmRGTROI06::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Remove Repair Order: ") +
           qvNullCheck(rs[QStringLiteral("RGTRONO")]).toString().trimmed() + QStringLiteral(" from List?");
}

void frmRGTROI06::deleteRecord(Recordset& rs)
{
    // Only the tie to the invoice is cut: the order stays in RGTROLIST with its status unchanged.
    rs.edit();
    rs[QStringLiteral("RGTROINVTAG")].setValue(Value::longValue(0));
    rs.update();
}
