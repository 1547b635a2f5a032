/*
 * Shows the dated items of one invoice and edits them in place. Form_Load opens the database, ties
 * the rows to their invoice and loads those whose key equals invoiceTag(). The checks and
 * prepareAdd leave results in members that the save reads: CheckFDATE sets strFDATE, used for both
 * the stored date and its LDATE key, and prepareAdd sets lngNewTag. Both must therefore have run
 * before writeRow. Form_Unload has the invoice total written before the database closes.
 */
#include "kinds/invoiceitems.h"

#include "core/cvlfunctions.h"
#include "core/typednumber.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "kinds/invoicemoney.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

// Fills in the header table and key field for the caller. dateRequired keeps its default of false,
// so a blank date passes in windows built this way.
InvoiceItemsWindow::InvoiceItemsWindow(const QString& name, const QString& caption, const QString& table,
                                       const QString& tagField)
    : InvoiceItemsWindow(name, caption,
                         InvoiceItemsKind{table, tagField, QStringLiteral("RGTRAIBLIST"), QStringLiteral("RGTRAITAG")})
{
}

// Seven rows from 825 at a pitch of 300 put the last one at 825 + 6 * 300 = 2625; with a height of
// 315 it ends at 2940, about where the edit boxes are built (2925). A change to the row count or
// pitch has to move the boxes and buttons too.
InvoiceItemsWindow::InvoiceItemsWindow(const QString& name, const QString& caption, const InvoiceItemsKind& kind)
    : InvoiceGridWindow(name, 7, 825, 300, 315), kind_(kind)
{
    setCaption(caption);
    setClientSize(9045, 3705);

    addLabel(QStringLiteral("lblHCUSNAME"), {180, 135, 720, 255}, QStringLiteral("Customer:"));
    lblCUSNAME = addValueLabel(QStringLiteral("lblCUSNAME"), 1020, 135, 6075);
    addHeader(QStringLiteral("lblRowTop"), 165, 555, 210, QString(), true);
    addHeader(QStringLiteral("lblHFDATE"), 360, 555, 1080, QStringLiteral("Date"), true);
    addHeader(QStringLiteral("lblHITEMDESC"), 1425, 555, 5700, QStringLiteral(" Description"), false);
    addHeader(QStringLiteral("lblHAMOUNT"), 7110, 555, 1485, QStringLiteral("Amount"), true);
    lblRowStart = addPointerColumn(165);
    lblFDATE = addCells(QStringLiteral("lblFDATE"), 360, 1080, vbCenter);
    lblITEMDESC = addCells(QStringLiteral("lblITEMDESC"), 1425, 5700, vbLeftJustify);
    lblAMOUNT = addCells(QStringLiteral("lblAMOUNT"), 7110, 1485, vbRightJustify);
    txtFDATE = addEditBox(QStringLiteral("txtFDATE"), 360, 2925, 1080, 10);
    txtITEMDESC = addEditBox(QStringLiteral("txtITEMDESC"), 1425, 2925, 5700, 40);
    txtAMOUNT = addEditBox(QStringLiteral("txtAMOUNT"), 7110, 2925, 1485, 10);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {390, 3000, 4290, 570});
    addNavigationStrip(8595, {555, 840, 1125, 1410, 2085, 2370, 2655}, 240, 285, 675);

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {390, 3075, 735, 360}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1230, 3075, 735, 360}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {2070, 3075, 855, 360}, QStringLiteral("&Delete"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {7275, 3075, 750, 360}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {8130, 3075, 735, 360}, QStringLiteral("E&xit"));

    // The order of these calls numbers the columns from 1. The setColumnStored calls below and the
    // cases of CellText rely on those numbers, so a column moved here must be renumbered in both.
    addColumn(lblFDATE, QStringLiteral("FDATE"), txtFDATE);
    addColumn(lblITEMDESC, QStringLiteral("ITEMDESC"), txtITEMDESC);
    addColumn(lblAMOUNT, QStringLiteral("AMOUNT"), txtAMOUNT);
    // the date as its check formed it, the amount as typed
    setColumnStored(1, [this](const QString&) { return Value(strFDATE); });
    setColumnStored(3, [](const QString& text) { return Value(rt::kinds::typedAmount(text)); });
    // The date's key follows the date.
    entryBinding().computed(QStringLiteral("LDATE"),
                            RecordBinding::captionOf(control<Label>(QStringLiteral("lblHFDATE"))),
                            {QStringLiteral("FDATE")});
    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, cmdUpdate, cmdExit);
    setFieldErrorBox(bwErrorBox1);
    addFieldCheck(txtFDATE, [this] { CheckFDATE(); });
    addFieldCheck(txtITEMDESC, [this] { CheckITEMDESC(); });
    addFieldCheck(txtAMOUNT, [this] { CheckAMOUNT(); });
    // When the date helper answers a key with a date, that date replaces the whole text and
    // keyAscii is set to 0, else the character would be typed into the new date as well. A blank
    // answer leaves the key to normal typing.
    onKeyPress(txtFDATE, [this](int& keyAscii) {
        const QString date = qvApplyDateKey(keyAscii, txtFDATE->text());
        if (qvIsBlank(date)) return;
        txtFDATE->setText(date);
        keyAscii = 0;
    });
}

void InvoiceItemsWindow::Form_Load()
{
    try {
        rt::db::Database& db = openInvoiceDatabase();
        // holdInvoice works through the handle opened above, and it runs before the list is
        // loaded, so no row can be saved without the tie to its invoice.
        holdInvoice(kind_.invoiceTable, kind_.invoiceKey, invoiceTag());
        LoadListWindow(db, kind_.table, kind_.table);
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void InvoiceItemsWindow::Form_Unload(int& cancel)
{
    (void)cancel;
    closeInvoiceGrid(invoiceTag());
}

KeyList InvoiceItemsWindow::ListRange(Recordset& rs)
{
    // The range is one key value. writeRow and Form_Unload take the tag from the same
    // invoiceTag(), so the rows shown, the rows added and the total written belong to one invoice;
    // a window that names its invoice otherwise overrides that method alone.
    return {{Value::longValue(invoiceTag()), rs[kind_.invoiceKey]}};
}

QString InvoiceItemsWindow::CellText(int column, Recordset& rs)
{
    // The blank before the description is for display; showRow loads the box without it, so it
    // never reaches the table. The date is the default case.
    switch (column) {
    case 2:
        return QStringLiteral(" ") + qvNullCheck(rs[QStringLiteral("ITEMDESC")]).toString();
    case 3:
        return rt::kinds::invoiceMoney(qvNullCheck(rs[QStringLiteral("AMOUNT")]), QStringLiteral("###,###.00"));
    default:
        return qvNullCheck(rs[QStringLiteral("FDATE")]).toString();
    }
}

bool InvoiceItemsWindow::ListKey(int keyCode, int shift)
{
    // R deletes here; D is no command of these windows.
    if (keyCode == vbKeyD) return true;
    if (keyCode == vbKeyR) {
        ListDelete();
        return true;
    }
    // The Delete key is left to InGridWindow, which acts on it when the bar is on a record.
    return InvoiceGridWindow::ListKey(keyCode, shift);
}

void InvoiceItemsWindow::showNewRow()
{
    Recordset headers = rgt().openRecordset(kind_.invoiceTable, rt::db::Table);
    const QString found =
        qvSeek(headers, kind_.invoiceKey, {{Value::longValue(invoiceTag()), headers[kind_.invoiceKey]}});
    // If the header is not found, the date box is left as it is.
    if (qvIsNotBlank(found)) txtFDATE->setText(qvNullCheck(headers[QStringLiteral("FDATE")]).toString());
}

void InvoiceItemsWindow::showRow(Recordset& rs)
{
    txtFDATE->setText(qvNullCheck(rs[QStringLiteral("FDATE")]).toString());
    txtITEMDESC->setText(qvNullCheck(rs[QStringLiteral("ITEMDESC")]).toString());
    // Fifteen significant digits show the amount unrounded: a stored 12.345 is edited as 12.345
    // though its cell shows cents. A null amount loads as 0, which CheckAMOUNT refuses.
    txtAMOUNT->setText(QString::number(qvNullCheck(rs[QStringLiteral("AMOUNT")]).toDouble(), 'g', 15));
}

void InvoiceItemsWindow::CheckFDATE()
{
    // Past this test each path sets strFDATE: the normalised date, or a single blank for an empty
    // or invalid one. An older date can therefore not linger for writeRow to store.
    if (!txtFDATE->isVisible()) return;
    if (qvIsBlank(txtFDATE->text()) && !kind_.dateRequired) {
        strFDATE = QStringLiteral(" ");
        fieldPassed(txtFDATE, 1);
        return;
    }
    const QString date = qvIsBlank(txtFDATE->text()) ? QString() : qvFormatDate(txtFDATE->text(), 0, 0);
    if (qvIsBlank(date)) {
        strFDATE = QStringLiteral(" ");
        fieldError(txtFDATE, 1, QStringLiteral("Invalid Date: ") + txtFDATE->text());
        return;
    }
    strFDATE = date;
    txtFDATE->setText(date);
    fieldPassed(txtFDATE, 1);
}

void InvoiceItemsWindow::CheckITEMDESC()
{
    if (!txtITEMDESC->isVisible()) return;
    if (qvIsBlank(txtITEMDESC->text()))
        fieldError(txtITEMDESC, 2, QStringLiteral("Credit Description is Empty."));
    else
        fieldPassed(txtITEMDESC, 2);
}

void InvoiceItemsWindow::CheckAMOUNT()
{
    if (!txtAMOUNT->isVisible()) return;
    // This is the same typedNumber call that typedAmount makes when the column is stored, so the
    // value judged is the value written. "-5" passes, since zero is the one number refused.
    const auto amount = typedNumber(txtAMOUNT->text(), rt::db::FieldType::Double);
    if (!amount)
        fieldError(txtAMOUNT, 3, invalidNumberMessage(txtAMOUNT->text()));
    else if (*amount == 0)
        fieldError(txtAMOUNT, 3, QStringLiteral("Credit Amount is Zero."));
    else
        fieldPassed(txtAMOUNT, 3);
}

bool InvoiceItemsWindow::prepareAdd()
{
    if (kind_.tagField.isEmpty()) return true;
    // An item without a tag of its own could not be told from another: it is not added.
    lngNewTag = qvGetNewTag(strDATAPATH, kind_.tagField, QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0);
    // A tag of 0 stands for a failed draw and stops the add.
    return lngNewTag != 0;
}

void InvoiceItemsWindow::writeRow(Recordset& rs, bool adding)
{
    // The invoice key and the item's tag are set on an add alone; an edit leaves the item with the
    // invoice and tag it has.
    if (adding) {
        rs[kind_.invoiceKey].setValue(Value::longValue(invoiceTag()));
        if (!kind_.tagField.isEmpty()) rs[kind_.tagField].setValue(Value::longValue(lngNewTag));
    }
    // The boxes as bound: a box left as loaded writes nothing (an amount shown rounded, a date's
    // key of another form); the date's key goes with the date.
    InvoiceGridWindow::writeRow(rs, adding);
    if (adding || entryBinding().typed(txtFDATE))
        rs[QStringLiteral("LDATE")].setValue(Value(qvMakeDateKey(strFDATE, 0, QString())));
}

void InvoiceItemsWindow::writeDependents(Recordset& rs, bool adding)
{
    cvlSetSaveInfo(rs, currentBookmark(), strUSERNAME, adding);
}

QString InvoiceItemsWindow::EntryName(Recordset& rs)
{
    // Both values go into one arg() call, which replaces the two places together. With chained
    // calls, a description containing "%2" would take the caption's place.
    return QStringLiteral("The item \"%1\" of %2")
        .arg(qvNullCheck(rs[QStringLiteral("ITEMDESC")]).toString().trimmed(), caption());
}

QString InvoiceItemsWindow::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete Credit Item?");
}
