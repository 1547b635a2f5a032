/*
 * Lists the rental agreements on one invoice and lets them be added, replaced or removed, with
 * only the agreement number typed. CheckRGTRANO turns that number into lngRGTRATAG, which stays 0
 * until every test has passed; validate, writeRow and writeDependents all work from that tag. A
 * save then marks the agreement with the invoice, builds the priced lines below the row and writes
 * their sum back to it. rsRGTRALIST is one shared cursor on the agreements, moved by the list
 * cells, the edit row, the check and the save, so each seeks its own record before reading.
 */
#include "rental/frmRGTRAI02.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "jobsite/sitesettings.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "rental/frmRGTRAI03.h"
#include "rental/invoicelines.h"
#include "kinds/invoicemoney.h"
#include "kinds/looks.h"
#include "rental/invoices.h"
#include "search/lookups.h"

#include <cmath>
#include <limits>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// List cells and the edit row both format amounts here, so a total looks the same in either place.
QString money(const Value& v)
{
    return rt::kinds::invoiceMoney(v, QStringLiteral("##,###,###.00"));
}

// These two texts are shared by the check on the box and the repeated check inside the save, so a
// refusal reads the same from both.
const QString kAlreadyInList = QStringLiteral("Rental Agreement Number is Already in List.");
const QString kWrongCustomer = QStringLiteral("Rental Agreement Number Found, Wrong Customer.");

}   // namespace

frmRGTRAI02::frmRGTRAI02() : InvoiceGridWindow(QStringLiteral("frmRGTRAI02"), 8, 1200, 300, 315)
{
    setCaption(QStringLiteral("Rental Agreement Invoice - Rental Agreement List"));
    setClientSize(9255, 4350);

    addLabel(QStringLiteral("lblHINVNO"), {255, 150, 780, 255}, QStringLiteral("Invoice #:"));
    lblINVNO = addValueLabel(QStringLiteral("lblINVNO"), 1050, 135, 1110);
    addLabel(QStringLiteral("lblHINVFSTART"), {2265, 150, 420, 255}, QStringLiteral("Start:"));
    lblINVFSTART = addValueLabel(QStringLiteral("lblINVFSTART"), 2700, 135, 1005);
    addLabel(QStringLiteral("lblHINVFSTOP"), {3810, 150, 420, 255}, QStringLiteral("Stop:"));
    lblINVFSTOP = addValueLabel(QStringLiteral("lblINVFSTOP"), 4260, 135, 1005);
    addLabel(QStringLiteral("lblHCUSNAME"), {255, 510, 780, 255}, QStringLiteral("Customer:"));
    lblCUSNO = addValueLabel(QStringLiteral("lblCUSNO"), 1050, 495, 1110);
    lblCUSNAME = addValueLabel(QStringLiteral("lblCUSNAME"), 2265, 495, 4950);

    addHeader(QStringLiteral("lblRowTop"), 255, 930, 210, QString(), true);
    addHeader(QStringLiteral("lblHRGTRANO"), 450, 930, 1215, QStringLiteral(" R/A Number"), false);
    addHeader(QStringLiteral("lblHFDATE"), 1650, 930, 1035, QStringLiteral("Date"), true);
    addHeader(QStringLiteral("lblHCONO"), 2670, 930, 570, QStringLiteral(" Co. #"), false);
    addHeader(QStringLiteral("lblHJOBNO"), 3225, 930, 1080, QStringLiteral(" Job Number"), false);
    addHeader(QStringLiteral("lblHCUSPONO"), 4290, 930, 1380, QStringLiteral(" Customer P/O #"), false);
    addHeader(QStringLiteral("lblHTOTAL"), 5655, 930, 1560, QStringLiteral("R/A Total"), true);
    addHeader(QStringLiteral("lblHINVAMOUNT"), 7200, 930, 1560, QStringLiteral("Invoice Subtotal"), true);
    lblRowStart = addPointerColumn(255);
    lblRGTRANO = addCells(QStringLiteral("lblRGTRANO"), 450, 1215, vbLeftJustify);
    lblFDATE = addCells(QStringLiteral("lblFDATE"), 1650, 1035, vbCenter);
    lblCONO = addCells(QStringLiteral("lblCONO"), 2670, 570, vbCenter);
    lblJOBNO = addCells(QStringLiteral("lblJOBNO"), 3225, 1080, vbLeftJustify);
    lblCUSPONO = addCells(QStringLiteral("lblCUSPONO"), 4290, 1380, vbLeftJustify);
    lblTOTAL = addCells(QStringLiteral("lblTOTAL"), 5655, 1560, vbRightJustify);
    lblINVAMOUNT = addCells(QStringLiteral("lblINVAMOUNT"), 7200, 1560, vbRightJustify);

    txtRGTRANO = addEditBox(QStringLiteral("txtRGTRANO"), 450, 3600, 1215, 17);
    cmdRASearch = addButton(QStringLiteral("cmdRASearch"), {1455, 3620, 195, 255}, QStringLiteral("="));
    // Apart from the number, the edit row is made of labels: their values belong to the agreement
    // and are filled by showAgreement, never typed.
    auto editLabel = [this](const QString& name, int left, int width, int align) {
        Label* l = addLabel(name, {left, 3600, width, 315});
        l->setBorderStyle(1);
        setBackColor(l, RGB(255, 255, 192));
        l->setTextAlign(align);
        addEditRowControl(l);
        return l;
    };
    lblTFDATE = editLabel(QStringLiteral("lblTFDATE"), 1650, 1035, vbCenter);
    lblTCONO = editLabel(QStringLiteral("lblTCONO"), 2670, 570, vbCenter);
    lblTJOBNO = editLabel(QStringLiteral("lblTJOBNO"), 3225, 1080, vbLeftJustify);
    lblTCUSPONO = editLabel(QStringLiteral("lblTCUSPONO"), 4290, 1380, vbLeftJustify);
    lblTTOTAL = editLabel(QStringLiteral("lblTTOTAL"), 5655, 1560, vbRightJustify);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {255, 3780, 4290, 570});
    addNavigationStrip(8760, {930, 1215, 1500, 1785, 2760, 3045, 3330}, 240, 285, 975);

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {255, 3780, 735, 360}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1080, 3780, 735, 360}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {1920, 3780, 735, 360}, QStringLiteral("&Delete"));
    cmdDetail = addButton(QStringLiteral("cmdDetail"), {2670, 3780, 1230, 360}, QStringLiteral("&Browse  Detail"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {7410, 3780, 750, 360}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {8265, 3780, 735, 360}, QStringLiteral("E&xit"));

    // The order of these calls gives the column numbers that CellText works with, from 1 for the
    // agreement number to 7 for INVAMOUNT. Moving a column here means moving its case and its
    // entry in marks there.
    addColumn(lblRGTRANO, QStringLiteral("RGTRATAG"), txtRGTRANO);
    addColumn(lblFDATE, QString());
    addColumn(lblCONO, QString());
    addColumn(lblJOBNO, QString());
    addColumn(lblCUSPONO, QString());
    addColumn(lblTOTAL, QString());
    addColumn(lblINVAMOUNT, QStringLiteral("INVAMOUNT"));
    setCommands(cmdAdd, cmdEdit, CmdDelete, nullptr, cmdUpdate, cmdExit, {cmdDetail});
    setBesideButton(cmdRASearch);
    setFieldErrorBox(bwErrorBox1);
    addFieldCheck(txtRGTRANO, [this] { CheckRGTRANO(); });
    // textEdited fires for the user's typing only, so the setText calls in SearchRGTRANO and
    // CheckRGTRANO cannot start another search. bolSearchEnabled is set as the last step of a
    // successful Form_Load, when rsRGTRALIST is open.
    connect(txtRGTRANO, &QLineEdit::textEdited, this, [this] {
        if (qvIsSearchRequest(txtRGTRANO->text(), bolSearchEnabled)) SearchRGTRANO();
    });
    connect(cmdRASearch, &QPushButton::clicked, this, &frmRGTRAI02::SearchRGTRANO);
    connect(cmdDetail, &QPushButton::clicked, this, &frmRGTRAI02::OpenDetail);
}

// The opener must have set strRGTRAIBookmark and strDATAPATH first. The list is loaded after the
// invoice tag is known and rsRGTRALIST is open, because ListRange needs the one and CellText the
// other.
void frmRGTRAI02::Form_Load()
{
    try {
        rt::db::Database& db = openInvoiceDatabase();
        rsRGTRALIST = db.openRecordset(QStringLiteral("RGTRALIST"), rt::db::Table);
        Recordset headers = db.openRecordset(QStringLiteral("RGTRAIBLIST"), rt::db::Table);
        headers.setBookmark(strRGTRAIBookmark);
        lngRGTRAITAG = qvNullCheck(headers[QStringLiteral("RGTRAITAG")]).toLong();
        if (const auto terms = rt::rental::invoiceTerms(db, lngRGTRAITAG)) showTerms(*terms);
        holdInvoice(QStringLiteral("RGTRAIBLIST"), QStringLiteral("RGTRAITAG"), lngRGTRAITAG);
        // The method is read only if the number size is at least 1, and a method of 0 counts as
        // missing. Throwing Error sends both cases through the same catch as a database failure.
        // intMETHOD is kept for BuildInvoiceLines at save time.
        if (cvlGetRGTRANOSIZE(strDATAPATH) < 1 || (intMETHOD = cvlGetRGTRAMETHOD(strDATAPATH)) == 0)
            throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing or Invalid."));
        LoadListWindow(db, QStringLiteral("RGTRAIDLIST"), QStringLiteral("RGTRAIDLIST"));
        bolSearchEnabled = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void frmRGTRAI02::Form_Unload(int& cancel)
{
    (void)cancel;
    rsRGTRALIST = Recordset();
    closeInvoiceGrid(lngRGTRAITAG);
}

// Runs at load and again after each save, so the heading and lngCUSTAG, which CheckRGTRANO
// compares against, follow the invoice as it was last read.
void frmRGTRAI02::showTerms(const rt::rental::InvoiceTerms& terms)
{
    strINVNO = terms.number;
    strFSTART = terms.start;
    strFSTOP = terms.stop;
    lngCUSTAG = terms.customer;
    intINVCONO = terms.company;
    strINVJOBNO = terms.job;
    lblINVNO->setCaption(strINVNO);
    lblINVFSTART->setCaption(strFSTART);
    lblINVFSTOP->setCaption(strFSTOP);
}

void frmRGTRAI02::WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    rt::rental::UpdateInvoiceTotal(rgt, invoiceTag);
}

// Pairs the wanted invoice tag with the row's own, which keeps the list to the rows of this
// invoice.
KeyList frmRGTRAI02::ListRange(Recordset& rs)
{
    return {{Value::longValue(lngRGTRAITAG), rs[QStringLiteral("RGTRAITAG")]}};
}

// Relies on column 1 being asked for first in each row: the position of rsRGTRALIST and
// bolRowFound carry over to columns 2 to 6, which would otherwise show the agreement of the row
// before.
QString frmRGTRAI02::CellText(int column, Recordset& rs)
{
    // The row's agreement is sought once, for its first cell; the others read it.
    if (column == 1) {
        rsRGTRALIST.setIndex(QStringLiteral("RGTRATAG"));
        rsRGTRALIST.seek(QStringLiteral("="), {qvNullCheck(rs[QStringLiteral("RGTRATAG")])});
        bolRowFound = !rsRGTRALIST.noMatch();
    }
    const bool found = bolRowFound;
    // The subtotal is stored on the invoice row itself, so it is shown even when the agreement can
    // no longer be found.
    if (column == 7) return money(qvNullCheck(rs[QStringLiteral("INVAMOUNT")]));
    // Number of question marks per column when the agreement is missing, indexed by column - 1:
    // column 4 takes marks[3] and shows a blank and eight marks. The last entry is not reached, as
    // column 7 has already returned.
    static const int marks[7] = {10, 10, 2, 8, 10, 2, 0};
    if (!found) return kBlank + qvRepeatStr(QStringLiteral("?"), marks[column - 1]);
    auto field = [this](const char* f) { return qvNullCheck(rsRGTRALIST[QLatin1String(f)]); };
    switch (column) {
    case 1:
        return kBlank + field("RGTRANO").toString();
    case 2:
        return field("FDATE").toString();
    case 3:
        return qvPadInt(field("CONO").toInteger(), 2);
    case 4:
        return kBlank + field("JOBNO").toString();
    case 5:
        return kBlank + field("CUSPONO").toString();
    default:
        return money(field("TOTAL"));
    }
}

// Space opens the detail and F10 the update history of the current row. F10 counts as handled even
// when there is no row, so it does not go on to the base class.
bool frmRGTRAI02::ListKey(int keyCode, int shift)
{
    switch (keyCode) {
    case vbKeySpace:
        OpenDetail();
        return true;
    case vbKeyF10:
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        return true;
    default:
        return InvoiceGridWindow::ListKey(keyCode, shift);
    }
}

// With found true, rsRGTRALIST must already stand on the agreement, since the captions are read
// straight from it. With false the table is not touched and the labels are blanked.
void frmRGTRAI02::showAgreement(bool found)
{
    auto field = [this](const char* f) { return qvNullCheck(rsRGTRALIST[QLatin1String(f)]); };
    lblTFDATE->setCaption(found ? kBlank + field("FDATE").toString() : kBlank);
    lblTCONO->setCaption(found ? kBlank + QString::number(field("CONO").toInteger()) : kBlank);
    lblTJOBNO->setCaption(found ? kBlank + field("JOBNO").toString() : kBlank);
    lblTCUSPONO->setCaption(found ? field("CUSPONO").toString() : kBlank);
    lblTTOTAL->setCaption(found ? money(field("TOTAL")) : kBlank);
}

// A new row starts without tags: prepareAdd draws the row's own, and the agreement's stays 0, so
// validate refuses, until CheckRGTRANO accepts a number.
void frmRGTRAI02::showNewRow()
{
    lngRGTRATAG = 0;
    lngRowRGTRATAG = 0;
    lngRowRGTRAIDTAG = 0;
    showAgreement(false);
}

// Two agreement tags are kept while a row is edited: lngRowRGTRATAG is the one stored on the row,
// lngRGTRATAG the one the box now stands for. writeDependents compares them to see whether the
// agreement was replaced.
void frmRGTRAI02::showRow(Recordset& rs)
{
    lngRowRGTRATAG = qvNullCheck(rs[QStringLiteral("RGTRATAG")]).toLong();
    lngRowRGTRAIDTAG = qvNullCheck(rs[QStringLiteral("RGTRAIDTAG")]).toLong();
    lngRGTRATAG = lngRowRGTRATAG;
    rsRGTRALIST.setIndex(QStringLiteral("RGTRATAG"));
    rsRGTRALIST.seek(QStringLiteral("="), {Value::longValue(lngRowRGTRATAG)});
    const bool found = !rsRGTRALIST.noMatch();
    // The row points at an agreement that is gone. Clearing this tag blocks Update until a valid
    // number is entered, while lngRowRGTRATAG keeps the stored one.
    if (!found) lngRGTRATAG = 0;
    txtRGTRANO->setText(found ? qvNullCheck(rsRGTRALIST[QStringLiteral("RGTRANO")]).toString() : QString(17, u' '));
    showAgreement(found);
    if (!found) {
        lblTFDATE->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 10));
        lblTCONO->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 2));
        lblTJOBNO->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 8));
        lblTCUSPONO->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 10));
    }
}

// Only puts the chosen number in the box. lngRGTRATAG is not set here; CheckRGTRANO derives it
// from the number, so a picked agreement passes the same tests as a typed one. An unanswered
// search puts back the text that stood before.
void frmRGTRAI02::SearchRGTRANO()
{
    const QString kept = txtRGTRANO->text();
    const QString bookmark =
        cvlRGTRACUSSearch(strDATAPATH, lblCUSNO->caption().trimmed(), lblCUSNAME->caption().trimmed(), lngCUSTAG);
    if (qvIsNotBlank(bookmark)) {
        rsRGTRALIST.setBookmark(bookmark);
        txtRGTRANO->setText(qvNullCheck(rsRGTRALIST[QStringLiteral("RGTRANO")]).toString());
    } else {
        txtRGTRANO->setText(kept);
    }
    txtRGTRANO->setFocus();
}

// Tests in turn for an empty number, an unknown one, another customer's agreement and one already
// on this invoice. The tag is cleared before the tests and set after the last, so each refusal
// leaves it 0 and Update cannot write the row. If the box is hidden, the tag is left as it stands.
void frmRGTRAI02::CheckRGTRANO()
{
    if (!txtRGTRANO->isVisible()) return;
    const QString text = txtRGTRANO->text();
    if (qvIsSearchRequest(text, true)) {
        // A lookup left unanswered names no agreement: Update may not write the row.
        lngRGTRATAG = 0;
        // Merely leaving the box with a search request in it is passed over in silence; only
        // Update reports it.
        if (bolUpdating)
            fieldError(txtRGTRANO, 1,
                       QStringLiteral("Cannot Find Rental Agreement Number: ") + text.trimmed() + QStringLiteral("."));
        return;
    }
    lngRGTRATAG = 0;
    showAgreement(false);
    if (qvIsBlank(text)) {
        fieldError(txtRGTRANO, 1, QStringLiteral("Rental Agreement Number is Empty."));
        return;
    }
    // The range is tested before the cast, because converting a double that does not fit an int32
    // is undefined in C++. Thus 3000000000 is not sought at all: it stays as typed and is reported
    // as not found.
    const double value = qvRound(qvVal(text), 0);
    const bool fits = std::isfinite(value) && value >= 0 && value <= double(std::numeric_limits<std::int32_t>::max());
    const std::int32_t number = fits ? std::int32_t(value) : 0;
    const QString shown = fits ? qvPadLong(number, 7) : text.trimmed();
    txtRGTRANO->setText(shown);
    bool found = false;
    if (fits) {
        rsRGTRALIST.setIndex(QStringLiteral("RGTRANO"));
        // The key is the number without padding, though the box shows it padded to seven places:
        // 123 is sought as "123".
        rsRGTRALIST.seek(QStringLiteral("="), {Value(QString::number(number))});
        found = !rsRGTRALIST.noMatch();
    }
    if (!found) {
        fieldError(txtRGTRANO, 1, QStringLiteral("Cannot Find Rental Agreement Number: ") + shown + QStringLiteral("."));
        return;
    }
    if (qvNullCheck(rsRGTRALIST[QStringLiteral("CUSTAG")]).toLong() != lngCUSTAG) {
        fieldError(txtRGTRANO, 1, kWrongCustomer);
        return;
    }
    const std::int32_t raTag = qvNullCheck(rsRGTRALIST[QStringLiteral("RGTRATAG")]).toLong();
    Recordset& rs = listRecordset();
    const bool duplicate = isDuplicate(QStringLiteral("RGTRAIDRGTRAITAG"),
                                       {{Value::longValue(lngRGTRAITAG), rs[QStringLiteral("RGTRAITAG")]},
                                        {Value::longValue(raTag), rs[QStringLiteral("RGTRATAG")]}});
    // The duplicate test works on another index of the list's own recordset. The list's order is
    // put back before either outcome, so that a refusal does not leave the list on the wrong
    // index.
    rs.setIndex(QStringLiteral("RGTRAIDLIST"));
    if (duplicate) {
        fieldError(txtRGTRANO, 1, kAlreadyInList);
        return;
    }
    lngRGTRATAG = raTag;
    showAgreement(true);
    fieldPassed(txtRGTRANO, 1);
}

// The index lets an invoice hold an agreement twice: the check holds again inside the save.
std::optional<rt::core::Refusal> frmRGTRAI02::holdsInside(Recordset& rs, RecordMode action)
{
    (void)rs;
    // The key pairs are the same as in CheckRGTRANO, here built on the probe recordset; a change
    // to what counts as a duplicate must be made in both places.
    return duplicateInside(
        action, txtRGTRANO, QStringLiteral("RGTRAIDRGTRAITAG"), [&](Recordset& probe) {
            return KeyList{KeyPair(Value::longValue(lngRGTRAITAG), probe[QStringLiteral("RGTRAITAG")]),
                           KeyPair(Value::longValue(lngRGTRATAG), probe[QStringLiteral("RGTRATAG")])};
        },
        kAlreadyInList);
}

// bolUpdating tells CheckRGTRANO that this is Update and not a move out of the box, so an
// unanswered search request is reported as an error.
void frmRGTRAI02::checkFields()
{
    bolUpdating = true;
    CheckRGTRANO();
    bolUpdating = false;
}

// Means something only after checkFields has run: a tag other than 0 is the proof that the number
// passed every test.
bool frmRGTRAI02::validate()
{
    return lngRGTRATAG != 0;
}

bool frmRGTRAI02::prepareAdd()
{
    lngRowRGTRAIDTAG = qvGetNewTag(strDATAPATH, QStringLiteral("RGTRAIDTAG"), QStringLiteral("CVLRGT"),
                                   QStringLiteral("RGTTAGS"), 0);
    // Lines hang below the row by its tag: a row without one is not added.
    return lngRowRGTRAIDTAG != 0;
}

// The invoice tag and the row's own tag are written once, when the row is added. An edit changes
// the agreement alone, so the row keeps the tag its lines hang from.
void frmRGTRAI02::writeRow(Recordset& rs, bool adding)
{
    if (adding) {
        rs[QStringLiteral("RGTRAITAG")].setValue(Value::longValue(lngRGTRAITAG));
        rs[QStringLiteral("RGTRAIDTAG")].setValue(Value::longValue(lngRowRGTRAIDTAG));
    }
    rs[QStringLiteral("RGTRATAG")].setValue(Value::longValue(lngRGTRATAG));
}

// Repeats the customer test on fresh data, releases a replaced agreement, marks the new one,
// builds the lines and lastly stores their sum. A throw at any step abandons the save.
void frmRGTRAI02::writeDependents(Recordset& rs, bool adding)
{
    // Inside the save transaction: the row, the agreements' marks, the lines and the row's total
    // are stored together or not at all.
    rt::db::Database& db = rgt();
    lineBoxes_ = {};   // those of an earlier attempt that was undone
    // The invoice as it stands under the write lock prices the lines, and its customer is the
    // agreement's: another user may have changed either since the window read them.
    const auto terms = rt::rental::invoiceTerms(db, lngRGTRAITAG);
    if (!terms) throw rt::db::deletedSinceLoad(QStringLiteral("Invoice ") + strINVNO.trimmed());
    rsRGTRALIST.setIndex(QStringLiteral("RGTRATAG"));
    rsRGTRALIST.seek(QStringLiteral("="), {Value::longValue(lngRGTRATAG)});
    QString refused;
    if (rsRGTRALIST.noMatch())
        refused = QStringLiteral("Cannot Find Rental Agreement Number: ") + txtRGTRANO->text() + QStringLiteral(".");
    else if (qvNullCheck(rsRGTRALIST[QStringLiteral("CUSTAG")]).toLong() != terms->customer)
        refused = kWrongCustomer;
    if (!refused.isEmpty()) {
        // in the check's words, as it tells them on the box
        fieldError(txtRGTRANO, 1, refused);
        throw rt::core::Refused{{errorsDetected(refused), vbCritical, QStringLiteral("Cannot Update"), txtRGTRANO}};
    }
    // Held for saved() and not shown yet, so the heading does not change for a save that is still
    // undone later.
    savedTerms_ = *terms;
    // If the row held agreement tag 12 and now gets 15, 12 is set back to invoice 0 and the lines
    // built for it are deleted before 15 is marked and its own lines are built. An edit that keeps
    // the agreement skips this.
    if (!adding && lngRowRGTRATAG != lngRGTRATAG) {
        // The agreement replaced on the row leaves the invoice.
        rt::rental::setAgreementInvoice(db, lngRowRGTRATAG, 0);
        rt::rental::deleteInvoiceLines(db, lngRowRGTRAIDTAG);
    }
    rt::rental::setAgreementInvoice(db, lngRGTRATAG, lngRGTRAITAG);
    cvlSetSaveInfo(rs, currentBookmark(), strUSERNAME, adding);
    // Dates, company and job come from the terms just read, not from the heading labels, which may
    // be older.
    rt::rental::BuildInvoiceLines(db,
                                  {strDATAPATH, strUSERNAME, lngRGTRATAG, lngRowRGTRAIDTAG, terms->start, terms->stop,
                                   intMETHOD, true, terms->company, terms->job, true},
                                  lineBoxes_);
    // The sum can be taken only now that the lines exist, and they need the row's tag; hence the
    // row is found again by its bookmark and edited a second time for INVAMOUNT.
    const double sum = rt::rental::invoiceLinesTotal(db, lngRowRGTRAIDTAG);
    rs.setBookmark(currentBookmark());
    rs.edit();
    rs[QStringLiteral("INVAMOUNT")].setValue(Value(sum));
    rs.update();
}

// Shows what BuildInvoiceLines gathered in lineBoxes_ only once the save is done, so no message
// box waits on the user while the transaction is open.
void frmRGTRAI02::saved(bool adding)
{
    (void)adding;
    showTerms(savedTerms_);
    lineBoxes_.show();
}

QString frmRGTRAI02::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Remove this Rental Agreement from Invoice?");
}

// The agreement is released and the lines are deleted while the row can still be read, since both
// tags come from it; the row itself goes last.
void frmRGTRAI02::deleteRecord(Recordset& rs)
{
    rt::rental::setAgreementInvoice(rgt(), qvNullCheck(rs[QStringLiteral("RGTRATAG")]).toLong(), 0);
    rt::rental::deleteInvoiceLines(rgt(), qvNullCheck(rs[QStringLiteral("RGTRAIDTAG")]).toLong());
    rs.setBookmark(currentBookmark());
    rs.remove();
}

// Reached from the button and from Space. It opens in view mode only, so the bookmark handed over
// names a stored row and not one being typed; with no current row it just returns the focus.
void frmRGTRAI02::OpenDetail()
{
    if (editMode() != RecordMode::View || !listLoaded()) return;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    auto* w = new frmRGTRAI03();
    // Paths, user, bookmark and customer are all handed over before showChild, so the window has
    // them when it comes up.
    w->strDATAPATH = strDATAPATH;
    w->strUSERNAME = strUSERNAME;
    w->strUSERPATH = strUSERPATH;
    w->strMODULEID = strMODULEID;
    w->lngDBTAG = lngDBTAG;
    w->strRGTRAIDBookmark = currentBookmark();
    w->lngCUSTAG = lngCUSTAG;
    w->lblCUSNO->setCaption(lblCUSNO->caption());
    w->lblCUSNAME->setCaption(lblCUSNAME->caption());
    w->showChild(false);
    rt::kinds::centreOnMain(w, lngMAINHeight, lngMAINWidth);
}
