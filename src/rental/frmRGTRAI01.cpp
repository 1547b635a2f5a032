/*
 * Keeps the register of rental agreement invoices, adding to the shared invoice register a billing
 * period, the invoice's own windows and the memory of the invoice last stood on. A period date
 * passes from its box through a check, which leaves the date and its sort key in members, and the
 * save writes those members rather than the box's text. So the checks must run before writeRow.
 * The detail, credit and charge windows are made by one template and differ in the key they are
 * given: a bookmark or the invoice and customer tags.
 */
#include "rental/frmRGTRAI01.h"

#include "rental/frmRGTRAI05.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/frmqvCalenderBox.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "core/utilitywrite.h"
#include "jobsite/sitesettings.h"
#include "net/qvwintag.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "kinds/documenttags.h"
#include "kinds/looks.h"
#include "rental/frmRGTRAI02.h"
#include "rental/frmRGTRAI04.h"
#include "rental/frmRGTRAI07.h"
#include "rental/frmRGTRAI08.h"
#include "rental/invoices.h"
#include "search/lookups.h"

using namespace rt::ui;
using namespace rt::rental;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// The base register and the tag removal in deleteRecord share this code; if the two differed, a
// deleted invoice's tag would not be found.
const QString kItemCode = QStringLiteral("RAI");
constexpr int kHomeTop = 5670;

}   // namespace

// The base is told the table, its tag field, the index names and the wording for this kind of
// invoice. The body then adds the period, total and status columns and the three commands that
// open related windows.
frmRGTRAI01::frmRGTRAI01()
    : InvoiceRegister(QStringLiteral("frmRGTRAI01"),
                      InvoiceRegisterKind{QStringLiteral("RGTRAIBLIST"), QStringLiteral("RGTRAITAG"),
                                          QStringLiteral("RGTRAIINVNO"), QStringLiteral("RGTRAIINVNO"), kItemCode,
                                          QStringLiteral("Rental Agreement Invoice"),
                                          QStringLiteral("Duplicate Invoice Number Detected."), QString()})
{
    setCaption(QStringLiteral("Rental Agreement Invoices"));
    setClientSize(13245, 6555);
    buildSharedControls();
    // The period's dates take columns as wide as the agreement lines' (a whole date and its "#"
    // button side by side); the columns after them move right by as much.
    heading(QStringLiteral("lblHFSTART"), 8085, 1170, QStringLiteral("Start"), vbCenter);
    heading(QStringLiteral("lblHFSTOP"), 9240, 1170, QStringLiteral("Stop"), vbCenter);
    heading(QStringLiteral("lblHAMOUNT"), 10395, 1350, QStringLiteral("Invoice Total"), vbCenter);
    heading(QStringLiteral("lblHINVSTATUS"), 11730, 885, QStringLiteral("Status"), vbCenter);
    lblFSTART = cells(QStringLiteral("lblFSTART"), 8085, 1170, vbCenter);
    lblFSTOP = cells(QStringLiteral("lblFSTOP"), 9240, 1170, vbCenter);
    lblAMOUNT = cells(QStringLiteral("lblAMOUNT"), 10395, 1350, vbRightJustify);
    lblINVSTATUS = cells(QStringLiteral("lblINVSTATUS"), 11730, 885, vbCenter);
    // The box and its button fill the column exactly: 975 + 195 = 1170. The start button therefore
    // stands at 8085 + 975 = 9060 and the stop button at 9240 + 975 = 10215; change a column's
    // place or width and these must follow.
    txtFSTART = box(QStringLiteral("txtFSTART"), 8085, 975, 10);
    txtFSTOP = box(QStringLiteral("txtFSTOP"), 9240, 975, 10);
    txtFSTART->setToolTip(QStringLiteral("Press + or - to Step the Date"));
    txtFSTOP->setToolTip(QStringLiteral("Press + or - to Step the Date"));
    cmdDateSelectStart = addButton(QStringLiteral("cmdDateSelectStart"), {9060, kHomeTop, 195, 255}, QStringLiteral("#"));
    cmdDateSelectStop = addButton(QStringLiteral("cmdDateSelectStop"), {10215, kHomeTop, 195, 255}, QStringLiteral("#"));
    cmdDateSelectStart->setToolTip(QStringLiteral("Click to Display Search Window"));
    cmdDateSelectStop->setToolTip(QStringLiteral("Click to Display Search Window"));
    addNavigationStrip(12750, {975, 1260, 1545, 1830, 4695, 4980, 5265}, 240, 285, 2850);

    const int y = 6075;
    cmdDetail = addButton(QStringLiteral("cmdDetail"), {7140, y, 1335, 375}, QStringLiteral("&Browse  Detail"));
    cmdCredits = addButton(QStringLiteral("cmdCredits"), {8490, y, 900, 375}, QStringLiteral("&Credits"));
    cmdOtherCharges =
        addButton(QStringLiteral("cmdOtherCharges"), {9405, y, 1335, 375}, QStringLiteral("&Other Charges"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {11535, y, 735, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {12285, y, 735, 375}, QStringLiteral("E&xit"));
    for (CommandButton* b : {cmdDetail, cmdCredits, cmdOtherCharges})
        b->setToolTip(QStringLiteral("Browse Related Rental Agreements"));

    // The functions ignore the text they are passed and answer strFSTART and strFSTOP, the dates
    // as the last check left them.
    registerColumns({{lblFSTART, QStringLiteral("FSTART"), txtFSTART, [this](const QString&) { return Value(strFSTART); }},
                     {lblFSTOP, QStringLiteral("FSTOP"), txtFSTOP, [this](const QString&) { return Value(strFSTOP); }}});
    // The period's keys follow its dates.
    for (const char* field : {"START", "STOP"})
        entryBinding().computed(QStringLiteral("L") + QLatin1String(field),
                                RecordBinding::captionOf(control<Label>(QStringLiteral("lblHF") + QLatin1String(field))),
                                {QStringLiteral("F") + QLatin1String(field)});
    setCommands(cmdAdd, cmdEdit, CmdDelete, CmdPrint, cmdUpdate, CmdExit,
                {cmdSearch, cmdInvStatus, cmdDetail, cmdTAGEM, cmdClearTags, cmdCredits, cmdOtherCharges});
    addEditRowControl(cmdDateSelectStart);
    addEditRowControl(cmdDateSelectStop);
    wireRegister(7);
    for (TextBox* b : {txtFSTART, txtFSTOP})
        onKeyPress(b, [b](int& keyAscii) {
            // A blank answer means the key does not step the date, and it goes on to the box as
            // typed. Otherwise the box takes the new date and the key is zeroed, so that the + or
            // - is not typed into it as well.
            const QString date = qvApplyDateKey(keyAscii, b->text());
            if (qvIsBlank(date)) return;
            b->setText(date);
            keyAscii = 0;
        });
    // The start has no second box to borrow a date from, while an empty stop opens the calendar on
    // the start.
    connect(cmdDateSelectStart, &QPushButton::clicked, this, [this] { pickDate(txtFSTART, nullptr); });
    connect(cmdDateSelectStop, &QPushButton::clicked, this, [this] { pickDate(txtFSTOP, txtFSTART); });
    connect(cmdDetail, &QPushButton::clicked, this, &frmRGTRAI01::cmdDetail_Click);
    connect(cmdCredits, &QPushButton::clicked, this, &frmRGTRAI01::cmdCredits_Click);
    connect(cmdOtherCharges, &QPushButton::clicked, this, &frmRGTRAI01::cmdOtherCharges_Click);
}

frmRGTRAI01::~frmRGTRAI01() = default;

// Fields 6 and 7 are the start and the stop; lower numbers belong to the base. CheckField,
// checkPeriodDate and the error calls use the same numbers, so they have to change together.
TextBox* frmRGTRAI01::fieldBox(int field) const
{
    if (field == 6) return txtFSTART;
    if (field == 7) return txtFSTOP;
    return InvoiceRegister::fieldBox(field);
}

bool frmRGTRAI01::CheckField(int field)
{
    if (field == 6) return CheckFSTART();
    if (field == 7) return CheckFSTOP();
    return InvoiceRegister::CheckField(field);
}

// ---- load and unload -------------------------------------------------------------------------------

void frmRGTRAI01::RegisterOpened()
{
    // Kept per job site (lngDBTAG): StartOfList looks for this invoice, and RegisterClosing stores
    // the one stood on at the end.
    lngLASTACTIVERAITAG = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("LASTACTIVERAITAG")).toLong();
}

std::unique_ptr<InvoiceStatusChooser> frmRGTRAI01::StatusChooser() const
{
    return std::make_unique<frmRGTRAI04>();
}

QString frmRGTRAI01::SearchInvoice()
{
    return cvlRGTRAISearch(strDATAPATH);
}

void frmRGTRAI01::RegisterClosing()
{
    // With no current invoice 0 is stored, which StartOfList takes as nothing to look for.
    const std::int32_t tag = qvIsBlank(currentBookmark()) ? 0 : rowTag(currentRow());
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("LASTACTIVERAITAG"), Value::longValue(tag));
}

bool frmRGTRAI01::StartOfList(QString& bookmark, int& row)
{
    // There are three ways out. An empty table answers false with blank defaults for Add; the
    // remembered invoice, if it still exists, goes on row 0; otherwise the last invoice is taken
    // and its values become the defaults.
    intAddCONO = 0;
    strAddJOBNO = QString(intJOBNOSIZE, u' ');
    if (rsINVOICES.recordCount() == 0) {
        strAddINVNO = QString(5, u' ');
        return false;
    }
    if (lngLASTACTIVERAITAG != 0) {
        // A blank answer means the remembered invoice is gone, and the code falls through to the
        // last one.
        const QString found = qvSeek(rsINVOICES, QStringLiteral("RGTRAITAG"),
                                     {{Value::longValue(lngLASTACTIVERAITAG), rsINVOICES[QStringLiteral("RGTRAITAG")]}});
        if (qvIsNotBlank(found)) {
            strAddJOBNO.clear();
            bookmark = found;
            row = 0;
            return true;
        }
    }
    // The last invoice on row 2; Add offers its company, job and own number.
    rsINVOICES.setIndex(QStringLiteral("RGTRAIINVNO"));
    // What moveLast finds depends on the index, so it is set just before: this is the last invoice
    // in RGTRAIINVNO order, not the one written last.
    rsINVOICES.moveLast();
    intAddCONO = qvNullCheck(rsINVOICES[QStringLiteral("CONO")]).toInteger();
    strAddJOBNO = qvNullCheck(rsINVOICES[QStringLiteral("JOBNO")]).toString();
    // The number is stored as text, so it is read as a double and rounded. It is then held within
    // the 32-bit range, because converting a larger double to an integer is undefined in C++:
    // 9999999999 becomes 2147483647.
    const double number = qvRound(qvVal(qvNullCheck(rsINVOICES[QStringLiteral("INVNO")]).toString()), 0);
    strAddINVNO = qvPadLong(std::int32_t(qBound(-2147483648.0, number, 2147483647.0)), 8).trimmed();
    bookmark = rsINVOICES.bookmark();
    row = 2;
    return true;
}

// ---- rows ------------------------------------------------------------------------------------------

// ---- keys --------------------------------------------------------------------------------------------

bool frmRGTRAI01::ListKey(int keyCode, int shift)
{
    // P prints whatever the shift state; all other keys are left to the base.
    if (keyCode == vbKeyP) {
        PrintList();
        return true;
    }
    return InvoiceRegister::ListKey(keyCode, shift);
}

// ---- the editor -----------------------------------------------------------------------------------

void frmRGTRAI01::showRow(Recordset& rs)
{
    InvoiceRegister::showRow(rs);
    txtFSTART->setText(qvNullCheck(rs[QStringLiteral("FSTART")]).toString());
    txtFSTOP->setText(qvNullCheck(rs[QStringLiteral("FSTOP")]).toString());
}

// The start and stop boxes show their failures at once: Empty or Invalid under `field`.
bool frmRGTRAI01::checkPeriodDate(int field, QString& date, QString& key)
{
    // Both failing paths have already shown their message under `field`, so a caller only passes
    // the false on. On success `date` and `key` hold the checked date and the key used for
    // comparing.
    TextBox* box = fieldBox(field);
    const QString which = field == 6 ? QStringLiteral("Start") : QStringLiteral("Stop");
    if (qvIsBlank(box->text())) {
        showError(field, which + QStringLiteral(" Date is Empty."));
        return false;
    }
    if (!takeDate(box, date, key)) {
        showError(field, which + QStringLiteral(" Date is Invalid"));
        return false;
    }
    return true;
}

bool frmRGTRAI01::CheckFSTART()
{
    // The start is judged by itself here; whether it lies after the stop is decided in CheckFSTOP.
    if (!checkPeriodDate(6, strFSTART, strLSTART)) return false;
    fieldPassed(6);
    return true;
}

bool frmRGTRAI01::CheckFSTOP()
{
    if (!checkPeriodDate(7, strFSTOP, strLSTOP)) return false;
    // The start is judged again beside the stop, on its own box.
    fieldPassed(7);
    // This also refreshes strLSTART from the box, so the comparison below uses the start now shown
    // and not a key left from an earlier check.
    if (!checkPeriodDate(6, strFSTART, strLSTART)) return false;
    // The keys are compared as text, which relies on their sorting in date order. Equal keys pass,
    // so a period may start and stop on the same day. A wrong order is reported on the stop, even
    // when the start was mistyped.
    if (strLSTART > strLSTOP) {
        showError(7, QStringLiteral("Stop Date is Before Start Date (Out of Sequence)."));
        return false;
    }
    return true;
}

void frmRGTRAI01::pickDate(TextBox* box, TextBox* fallback)
{
    // The calendar opens on the first of these that gives a date: the box itself, the fallback box
    // if there is one, today.
    QString date = qvFormatDate(box->text(), 0, 0);
    if (qvIsBlank(date) && fallback) date = qvFormatDate(fallback->text(), 0, 0);
    if (qvIsBlank(date)) date = cvlGetToday();
    frmqvCalenderBox calendar;
    calendar.calendar()->setValue(qvDateFromText(date));
    calendar.showModal();
    // Closing the calendar without a choice leaves the selection blank and the box as it was; the
    // focus returns to the box either way.
    if (qvIsNotBlank(calendar.strSelectedDate)) box->setText(calendar.strSelectedDate);
    box->setFocus();
}

void frmRGTRAI01::writeRow(Recordset& rs, bool adding)
{
    // the dates as bound; a date left as loaded writes nothing, and its key goes with it
    InvoiceRegister::writeRow(rs, adding);
    // A new invoice gets both keys. In an edit where only the stop was typed, LSTOP is written and
    // LSTART stays as stored.
    if (adding || entryBinding().typed(txtFSTART)) rs[QStringLiteral("LSTART")].setValue(Value(strLSTART));
    if (adding || entryBinding().typed(txtFSTOP)) rs[QStringLiteral("LSTOP")].setValue(Value(strLSTOP));
}

QString frmRGTRAI01::EntryName(Recordset& rs)
{
    return QStringLiteral("Rental invoice ") + qvNullCheck(rs[QStringLiteral("INVNO")]).toString().trimmed();
}

QString frmRGTRAI01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Invoice ") + qvNullCheck(rs[QStringLiteral("INVNO")]).toString().trimmed() +
           QStringLiteral("\r\nand all related Invoice Items and Credit Items\r\n"
                          "and Reset the Related Rental Agreements as Uninvoiced?");
}

void frmRGTRAI01::deleteRecord(Recordset& rs)
{
    // The tag is read before the delete and kept outside the try block, because it is needed again
    // once the invoice is gone. The tag entry is then toggled only if the row is tagged: toggling
    // an untagged one would add an entry instead of removing it.
    std::int32_t tag = 0;
    try {
        tag = qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong();
        deleteInvoice(wksCVLRGT, dbCVLRGT, tag);
    } catch (const Error& e) {
        // A tag that does not read decides what goes with the invoice: nothing goes, and the user
        // is told which value stands in the way.
        if (!rt::db::unreadableValue(e)) throw;
        // Other database errors have been passed on unchanged by now. An unreadable value becomes
        // a refusal that names the invoice and carries the error's details.
        throw rt::core::Refused{rt::core::utilityFailure(
            {QStringLiteral("Cannot Delete Invoice"),
             QStringLiteral("Invoice ") + qvNullCheck(rs[QStringLiteral("INVNO")]).toString().trimmed() +
                 QStringLiteral(" was not Deleted.")},
            e)};
    }
    // A tag naming a deleted invoice would only stand in the way of the next batch.
    if (tagged(currentRow())) rt::kinds::toggleDocumentTag(rsTAGLIST, lngDBTAG, kItemCode, tag, QString(), name());
}

// ---- commands ---------------------------------------------------------------------------------------

template <class W>
W* frmRGTRAI01::openDetail()
{
    // Answers null while the register is busy or no invoice is current, so each caller must test
    // the result. The window comes back filled with the common paths and settings but not yet
    // shown, which lets the caller add its own key first. W can be any window class with these
    // public members.
    if (busy()) return nullptr;
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return nullptr;
    }
    auto* w = new W();
    w->strDATAPATH = strDATAPATH;
    w->strUSERNAME = strUSERNAME;
    w->strUSERPATH = strUSERPATH;
    w->strMODULEID = strMODULEID;
    w->lngDBTAG = lngDBTAG;
    w->lngMAINHeight = lngMAINHeight;
    w->lngMAINWidth = lngMAINWidth;
    return w;
}

void frmRGTRAI01::cmdDetail_Click()
{
    auto* w = openDetail<frmRGTRAI02>();
    if (!w) return;
    // The bookmark and the customer captions are taken from the current row before the window is
    // shown, so they are in place when it loads.
    w->strRGTRAIBookmark = currentBookmark();
    w->lblCUSNO->setCaption(lblCUSNO[currentRow()]->caption());
    w->lblCUSNAME->setCaption(lblCUSNAME[currentRow()]->caption());
    w->showChild(false);
    rt::kinds::centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTRAI01::showItems(InvoiceItemsWindow* w)
{
    // A null from openDetail arrives here unchecked and ends the command quietly.
    if (!w) return;
    Recordset& rs = listRecordset();
    // The recordset may stand on another row than the one selected, so it is moved to the current
    // invoice before its tags are read. openDetail has already made sure that the bookmark is not
    // blank.
    rs.setBookmark(currentBookmark());
    w->lngRGTRAITAG = qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong();
    w->lngCUSTAG = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
    w->customerNameLabel()->setCaption(lblCUSNAME[currentRow()]->caption());
    w->showChild(false);
    rt::kinds::centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTRAI01::cmdCredits_Click()
{
    showItems(openDetail<frmRGTRAI07>());
}

void frmRGTRAI01::cmdOtherCharges_Click()
{
    showItems(openDetail<frmRGTRAI08>());
}

// Print: the tagged invoices when any is tagged, else the current one (its hot tag recorded first);
// the print window asks whether the agreements go with them and removes the tags after its run.
void frmRGTRAI01::PrintList()
{
    // A single space stands for no invoice. Printing still goes ahead with it, since tagged
    // invoices need no current row.
    QString bookmark = QStringLiteral(" ");
    if (qvIsNotBlank(currentBookmark())) {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        // A result of 0 ends the command before the print window opens and gives the focus back to
        // the list. The bookmark is passed on only after the hot tag has been recorded.
        if (qvSetHOTTAG(strUSERPATH, intWINTAG, qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong()) == 0) {
            focusHolder();
            return;
        }
        bookmark = currentBookmark();
    }
    openInvoicePrint(strDATAPATH, strUSERPATH, lngDBTAG, bookmark, lngMAINHeight, lngMAINWidth);
    focusHolder();
}
