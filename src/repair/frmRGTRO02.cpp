/*
 * Shows one repair order in a window to add, edit, view or delete it, and keeps the order's
 * totals, customer, job and vehicle in step with what is typed. The record window (record_) drives
 * loading, checking, saving and deleting and calls back into the methods here, while header_ looks
 * after the databases and the order number, and customerJob_ after the customer, company and job
 * boxes. Leaving a box runs its check, which turns the text into a kept value such as a tag or a
 * sortable date; the bindings store those kept values, so the checks have to run before a save. A
 * refused field is recorded as an error and shown later by ShowPendingError. On unload the order's
 * tag goes back through the window tag, as -1 when the order was deleted or found gone.
 */
#include "repair/frmRGTRO02.h"
#include "repair/roflags.h"
#include "repair/rostatus.h"

#include "repair/frmRGTROV01.h"

#include "customers/customerhandback.h"
#include "kinds/looks.h"
#include "print/frmqvPrint.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "core/typednumber.h"
#include "core/qvkeys.h"
#include "jobsite/sitesettings.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// A charge as typed (a thousands separator groups digits); 0 for what is no number, which
// CheckAmount refuses before anything is stored.
double amountOf(const QString& text)
{
    return typedNumber(text, rt::db::FieldType::Double).value_or(0);
}

// A meter reading as a whole number, halves to the even neighbour.
std::int32_t readingOf(const QString& text)
{
    // With the usual rounding mode a half goes to the even side: 12.5 gives 12 and 13.5 gives 14.
    const double v = std::nearbyint(qvVal(text));
    // The limits are tested before the cast, because converting a double outside the int32 range
    // is undefined in C++. The test is negated so that a value that is no number also lands here.
    // A reading of 3000000000 becomes 2147483647, and one of -3000000000 becomes -2147483647.
    if (!(v > -2147483648.0 && v < 2147483647.0)) return v > 0 ? 2147483647 : -2147483647;
    return std::int32_t(v);
}

// For the totals' captions alone. The sums are held as doubles and are not read back from this
// text, so its two decimals do not add rounding to a total.
QString money(double v)
{
    return qvFormatNumber(Value(v), QStringLiteral("#,###,###.00"));
}

}   // namespace

// The callbacks given to record_ capture this window and run later, when an order is loaded,
// checked or saved. The controls are made first, then header_ and customerJob_ are given pointers
// to them, and bindFields() comes after all of them because it finds the captions by control name.
frmRGTRO02::frmRGTRO02()
    : Form(QStringLiteral("frmRGTRO02")),
      record_(*this,
              {.name = [](Recordset& rs) { return orderName(rs); },
               .fill = [this](Recordset& rs) { showOrder(rs); },
               .checks =
                   [this](bool reloaded) {
                       // The answer is true whatever the checks found. What is wrong with a field
                       // is recorded through RecordFieldError by the check itself and is not
                       // carried in this return value.
                       runAllChecks(reloaded);
                       return true;
                   },
               .writeRecord = [this](Recordset& rs, bool adding) { writeOrder(rs, adding); },
               .writeDependents =
                   [this](Recordset& rs, bool adding) { cvlSetSaveInfo(rs, rs.lastModified(), strUSERNAME, adding); },
               .saved =
                   [this](bool adding) {
                       // ShowTotals comes after writeOrder has read LABOR and PARTS from the row,
                       // so the totals on screen are those just stored, even if the labor or
                       // materials window changed them since the order was loaded.
                       ShowTotals();
                       header_.saved(adding);
                   },
               .reloaded = [this] { showTyped(); },
               .holdsInside = [this](Recordset& rs) { return storedOrderRefusal(rs); },
               .addTogether = [this](const std::function<void()>& writes) { return header_.addTogether(writes); }})
{
    setCaption(QStringLiteral("Repair Order Information"));
    setClientSize(9600, 8520);
    setBackColor(this, rt::kinds::kGrey);

    // The caption is given the top of its row and sits 30 lower with a height of 255, so that it
    // ends level with the 285 high box beside it: in the row at 465 it runs from 495 to 750, and
    // the box from 465 to 750.
    auto caption = [this](const char* name, int left, int top, int width, const char* text) {
        Label* l = addLabel(QString::fromLatin1(name), {left, top + 30, width, 255}, QString::fromLatin1(text));
        l->setTextAlign(vbRightJustify);
        return l;
    };
    auto shown = [this](const char* name, int left, int top, int width) {
        Label* l = addLabel(QString::fromLatin1(name), {left, top, width, 285}, kBlank);
        l->setBorderStyle(1);
        setBackColor(l, rt::kinds::kHeading);
        return l;
    };
    auto box = [this](const char* name, int left, int top, int width, int length) {
        return addTextBox(QString::fromLatin1(name), {left, top, width, 285}, length);
    };
    auto equals = [this](const char* name, int left, int top) {
        return addButton(QString::fromLatin1(name), {left, top, 285, 285}, QStringLiteral("="));
    };
    caption("lblHRGTRONO", 120, 120, 1695, "Repair Order No.:");
    lblRGTRONO = shown("lblRGTRONO", 1860, 120, 1200);
    lblHLASTRGTRONO = caption("lblHLASTRGTRONO", 3120, 120, 1695, "Last R/O # Entered:");
    lblLASTRGTRONO = shown("lblLASTRGTRONO", 4860, 120, 1000);
    caption("lblHROStatus", 6000, 120, 1200, "R/O Status:");
    lblROStatus = shown("lblROStatus", 7260, 120, 1500);
    caption("lblHROTYPE", 120, 465, 1695, "R/O Type:");
    txtROTYPE = box("txtROTYPE", 1860, 465, 500, 3);
    cmdROTYPESearch = equals("cmdROTYPESearch", 2400, 465);
    caption("lblHFDATE", 120, 810, 1695, "Date:");
    txtFDATE = box("txtFDATE", 1860, 810, 1200, 10);
    caption("lblHCUSNO", 120, 1155, 1695, "Customer Number:");
    txtCUSNO = box("txtCUSNO", 1860, 1155, 1000, 7);
    cmdCUSSearch = equals("cmdCUSSearch", 2900, 1155);
    lblCUSNAME = shown("lblCUSNAME", 3240, 1155, 3000);
    caption("lblHCONTACT", 120, 1500, 1695, "Contact:");
    txtCONTACT = box("txtCONTACT", 1860, 1500, 2520, 20);
    caption("lblHCUSPO", 120, 1845, 1695, "Customer PO/Req.");
    txtCUSPONO = box("txtCUSPONO", 1860, 1845, 2520, 20);
    caption("lblHVIN", 120, 2190, 1695, "VIN:");
    txtVIN = box("txtVIN", 1860, 2190, 2200, 17);
    caption("lblHUNITNO", 120, 2535, 1695, "Unit Number:");
    txtUNITNO = box("txtUNITNO", 1860, 2535, 1300, 10);
    caption("lblHMODELYEAR", 3240, 2535, 700, "Year:");
    txtMODELYEAR = box("txtMODELYEAR", 4000, 2535, 600, 4);
    caption("lblHMAKE", 120, 2880, 1695, "Make:");
    txtMAKE = box("txtMAKE", 1860, 2880, 1800, 14);
    caption("lblHMODEL", 120, 3225, 1695, "Model:");
    txtMODEL = box("txtMODEL", 1860, 3225, 4300, 40);
    caption("lblHSPEEDOMETER", 120, 3570, 1695, "Odometer:");
    txtSPEEDOMETER = box("txtSPEEDOMETER", 1860, 3570, 1300, 10);
    caption("lblHHOURMETER", 3240, 3570, 1200, "Hour Meter:");
    txtHOURMETER = box("txtHOURMETER", 4500, 3570, 1300, 10);
    caption("lblHTOWDOCNO", 120, 3915, 1695, "Tow Document #:");
    txtTOWDOCNO = box("txtTOWDOCNO", 1860, 3915, 1100, 8);
    ckbLUBRICATE = addCheckBox(QStringLiteral("ckbLUBRICATE"), {3240, 3915, 1300, 285}, QStringLiteral("Lubricate"));
    ckbCHANGEOIL = addCheckBox(QStringLiteral("ckbCHANGEOIL"), {4600, 3915, 1500, 285}, QStringLiteral("Change Oil"));
    optPARTS0 = addOption(QStringLiteral("optPARTS_0"), {1860, 4260, 1500, 285}, QStringLiteral("Retain Parts"));
    optPARTS1 = addOption(QStringLiteral("optPARTS_1"), {3240, 4260, 1500, 285}, QStringLiteral("Discard Parts"));
    caption("lblHINSTRUCTIONS", 120, 4605, 1695, "Instructions:");
    txtINSTRUCTIONS = addMemoBox(QStringLiteral("txtINSTRUCTIONS"), {1860, 4605, 4300, 900});
    txtINSTRUCTIONS->setToolTip(QStringLiteral(
        "<Enter> key will exit this field until another character is typed, then <Enter> starts a new line. Use "
        "<Tab> to exit once characters are entered."));
    caption("lblHWRITTENBY", 120, 5580, 1695, "Written By:");
    cboWRITTENBY = addComboBox(QStringLiteral("cboWRITTENBY"), {1860, 5580, 3000, 315}, 0);
    caption("lblHCOSTCODEA", 120, 5955, 1695, "Company Number:");
    txtCONO = box("txtCONO", 1860, 5955, 420, 2);
    cmdCOSearch = equals("cmdCOSearch", 2320, 5955);
    lblCONAME = shown("lblCONAME", 2680, 5955, 3500);
    caption("lblHCOSTCODEB", 120, 6300, 1695, "Job Number:");
    txtJOBNO = box("txtJOBNO", 1860, 6300, 1000, 8);
    cmdJOBNOSearch = equals("cmdJOBNOSearch", 2900, 6300);
    lblJOBNAME = shown("lblJOBNAME", 3240, 6300, 2940);
    caption("Label1", 120, 6645, 1695, "Allocation Number:");
    txtALLOCATIONNO = box("txtALLOCATIONNO", 1860, 6645, 1000, 8);

    cmdCustomerAdd = addButton(QStringLiteral("cmdCustomerAdd"), {6480, 810, 1560, 345},
                               QStringLiteral("Customer - &Add"));
    cmdCustomerEdit = addButton(QStringLiteral("cmdCustomerEdit"), {6480, 1200, 1560, 345},
                                QStringLiteral("Customer - &Edit"));
    cmdCustomerView = addButton(QStringLiteral("cmdCustomerView"), {6480, 1590, 1560, 345},
                                QStringLiteral("Customer - &View"));
    cmdAddVIN = addButton(QStringLiteral("cmdAddVIN"), {6480, 2100, 2640, 345},
                          QStringLiteral("Add/Update Vehicle &List"));
    cmdDisplayVIN = addButton(QStringLiteral("cmdDisplayVIN"), {6480, 2490, 2640, 345},
                              QStringLiteral("&Display List of Vehicles"));
    cmdPrintVIN = addButton(QStringLiteral("cmdPrintVIN"), {6480, 2880, 2640, 345},
                            QStringLiteral("&Print List of Vehicles"));
    cmdCUSSearch->setToolTip(QStringLiteral("Click to Search for Customer Number"));
    cmdCOSearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    cmdJOBNOSearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    cmdCustomerAdd->setToolTip(QStringLiteral("Click Here to Add a New Customer"));
    cmdCustomerEdit->setToolTip(QStringLiteral("Click Here to Edit Customer Information"));
    cmdCustomerView->setToolTip(QStringLiteral("Click Here to View Customer Information"));
    cmdAddVIN->setToolTip(QStringLiteral("Click Here to Add or Update Customoer's Vehicle List"));
    cmdDisplayVIN->setToolTip(QStringLiteral("Click Here to Display the List of  Customoer's Vehicles"));
    cmdPrintVIN->setToolTip(QStringLiteral("Click Here to Print the List Customoer's Vehicles"));

    caption("lblHOTHERCHARGES", 6120, 3330, 2000, "Other Charges:");
    txtOTHERCHARGES = box("txtOTHERCHARGES", 8160, 3330, 1200, 10);
    caption("lblHGASOILGREASE", 6120, 3675, 2000, "Total Gas, Oil & Grease:");
    txtGASOILGREASE = box("txtGASOILGREASE", 8160, 3675, 1200, 10);
    caption("lblHACCESSORIES", 6120, 4020, 2000, "Freight:");
    txtACCESSORIES = box("txtACCESSORIES", 8160, 4020, 1200, 10);
    caption("lblHTAX", 6120, 4365, 2000, "Tax:");
    txtTAX = box("txtTAX", 8160, 4365, 1200, 10);
    addLabel(QStringLiteral("fraTOTALS"), {6360, 4800, 3000, 255}, QStringLiteral("Repair Order Totals"));
    struct Total {
        const char* heading;
        const char* value;
        const char* caption;
    };
    static const Total totals[] = {{"lblTHLABOR", "lblTLABOR", "Total Labor:"},
                                   {"lblTHPARTS", "lblTPARTS", "Total Parts:"},
                                   {"lblTHOTHERCHARGES", "lblTOTHERCHARGES", "Other Charges:"},
                                   {"lblTHGASOILGREASE", "lblTGASOILGREASE", "Total Gas, Oil & Grease:"},
                                   {"lblTHACCESSORIES", "lblTACCESSORIES", "Freight:"},
                                   {"lblTHSUBTOTAL", "lblTSUBTOTAL", "Subtotal:"},
                                   {"lblTHTAX", "lblTTAX", "Tax:"},
                                   {"lblTHTOTAL", "lblTTOTAL", "Total Amount:"}};
    Label* values[8];
    // The rows are 300 apart, from 5070 for the labor to 7170 for the total amount. The
    // assignments after the loop pick the labels by position, so a row added or moved in the table
    // has to be followed there, and in the size of the array and the loop's limit.
    for (int i = 0; i < 8; ++i) {
        caption(totals[i].heading, 6120, 5070 + 300 * i, 2000, totals[i].caption);
        values[i] = shown(totals[i].value, 8160, 5070 + 300 * i, 1200);
        values[i]->setTextAlign(vbRightJustify);
    }
    lblTLABOR = values[0];
    lblTPARTS = values[1];
    lblTOTHERCHARGES = values[2];
    lblTGASOILGREASE = values[3];
    lblTACCESSORIES = values[4];
    lblTSUBTOTAL = values[5];
    lblTTAX = values[6];
    lblTTOTAL = values[7];

    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {120, 7080, 5700, 1200});
    cmdUpdateExit = addButton(QStringLiteral("cmdUpdateExit"), {6000, 7980, 1500, 375},
                              QStringLiteral("&Update and Exit"));
    cmdUpdateStay = addButton(QStringLiteral("cmdUpdateStay"), {7560, 7980, 1100, 375}, QStringLiteral("Update &Now"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {8700, 7980, 855, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);

    // Holds a field's error until it can be shown. It finds the box to mark through fieldControl,
    // as the record window's error box does, so the two agree on which control a number means.
    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor,
                                                   [this](int number) { return fieldControl(number); });
    // The paths, tags, mode and bookmark are passed by address, because the caller sets them only
    // after this constructor has run. header_ therefore sees their values at the time it uses
    // them, and relies on these members staying in place as long as the window lives.
    header_.configure({.counter = rt::kinds::DocCounter::RepairOrder,
                       .caption = QStringLiteral("Repair Order"),
                       .documentTable = QStringLiteral("RGTROLIST"),
                       .cvlrgtFile = QStringLiteral("CVLRGT.MDB"),
                       .mainFile = QStringLiteral("MAIN.MDB"),
                       .tagField = QStringLiteral("RGTROTAG"),
                       .numberField = QStringLiteral("RGTRONO"),
                       .statusField = QStringLiteral("ROSTATUS"),
                       .invoiceField = QStringLiteral("RGTROINVTAG"),
                       .handler = QStringLiteral("UpdateRO")},
                      {.number = lblRGTRONO,
                       .lastEntered = {lblHLASTRGTRONO, lblLASTRGTRONO},
                       .writtenBy = cboWRITTENBY,
                       .update = cmdUpdateExit,
                       .cancel = cmdCancel},
                      {&site_, &strDATAPATH, &strUSERPATH, &lngDBTAG, &strUpdateMode, &strROBookmark, &lngRGTROTAG});
    // The customer, company and job boxes are handled together by customerJob_, which reports back
    // through these callbacks. Their errors take the same way as those of the window's own checks,
    // and mayChange holds changes back until the load has ended and while the mode does not allow
    // them.
    customerJob_.configure({txtCUSNO, lblCUSNAME, txtCONTACT, txtCUSPONO, txtCONO, lblCONAME, txtJOBNO, lblJOBNAME},
                           {kCUSNO, kCUSPONO, kCONO, kJOBNO},
                           {.hiddenSkipped = true, .pendingAfterLookup = true},
                           {&site_.rsCUSTOMERS, &site_.rsCOLIST, &site_.rsJOBLIST, &site_.rsRGTSETTINGS, &strDATAPATH,
                            &lngDBTAG},
                           {.failed = [this](int number, const QString& message) { RecordFieldError(number, message); },
                            .passed = [this](int number) { ClearFieldError(number); },
                            .loaded = [this] { return bolLOADED; },
                            .mayChange = [this] { return bolLOADED && changesAllowed(); },
                            .showPending = [this] { ShowPendingError(); }});

    // Keys: Enter moves on; the date takes "=", "+" and "-"; in the instructions only the first key
    // after entering them is filtered, so later Enter keys start new lines.
    const QList<QWidget*> entries{txtROTYPE, txtFDATE, txtCUSNO, txtCONTACT, txtCUSPONO,
                                  txtVIN, txtUNITNO, txtMODELYEAR, txtMAKE, txtMODEL,
                                  txtSPEEDOMETER, txtHOURMETER, txtTOWDOCNO, txtOTHERCHARGES, txtGASOILGREASE,
                                  txtACCESSORIES, txtTAX, txtINSTRUCTIONS, cboWRITTENBY, txtCONO,
                                  txtJOBNO, txtALLOCATIONNO, ckbLUBRICATE, ckbCHANGEOIL, optPARTS0,
                                  optPARTS1};
    for (QWidget* w : entries) {
        if (w == txtFDATE || w == txtINSTRUCTIONS) continue;
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    // A date key changes the date at once. The key is then set to 0 so that the character itself
    // does not also land in the box, and strCurLDATE moves with the text; strCurFDATE follows when
    // CheckFDATE runs. A key that gives no date goes through the ordinary filter.
    onKeyPress(txtFDATE, [this](int& keyAscii) {
        const QString date = qvApplyDateKey(keyAscii, txtFDATE->text());
        if (qvIsNotBlank(date)) {
            txtFDATE->setText(date);
            strCurLDATE = qvMakeDateKey(date);
            keyAscii = 0;
            return;
        }
        keyAscii = qvFilterKey(keyAscii, false, false);
    });
    onKeyPress(txtINSTRUCTIONS, [this](int& keyAscii) {
        if (!bolFirstKey) return;
        bolFirstKey = false;
        keyAscii = qvFilterKey(keyAscii, false, false);
    });
    for (QWidget* w : entries) {
        if (w == optPARTS0 || w == optPARTS1) continue;
        onGotFocus(w, [this, w] {
            // Focus also moves while the window loads and while a search window comes and goes.
            // Those moves are not the user entering a field, and taking them as such would
            // overwrite the text that a search left without a choice has to put back.
            if (!bolLOADED || customerJob_.inLookup) return;
            if (w == txtROTYPE) strROTYPEAtFocus = txtROTYPE->text();
            customerJob_.entered(w);
            // An error recorded as the previous field was left is shown here, once the next one
            // has the focus.
            if (pending_->pending()) ShowPendingError();
            if (w == txtINSTRUCTIONS) bolFirstKey = true;
            EnterField(w);
        });
    }
    // Wraps a check so that it runs when the user leaves the field, but not during the load, under
    // an open search window or in a mode that allows no changes. Without the inLookup test,
    // opening a search would itself count as leaving and check the half-typed text, such as a lone
    // "?".
    auto leaving = [this](QWidget* w, std::function<void()> fn) {
        onLostFocus(w, [this, fn = std::move(fn)] {
            if (bolLOADED && !customerJob_.inLookup && changesAllowed()) fn();
        });
    };
    leaving(txtROTYPE, [this] { CheckROTYPE(); });
    leaving(txtFDATE, [this] { CheckFDATE(); });
    leaving(txtCUSNO, [this] { CheckCUSNO(); });
    leaving(txtCUSPONO, [this] { CheckCUSPONO(); });
    leaving(txtVIN, [this] { CheckVIN(); });
    leaving(txtUNITNO, [this] { txtUNITNO->setText(txtUNITNO->text().toUpper()); });
    // Leaving the box arms the check again. A Yes to the meter question therefore holds for the
    // checks of a following save, but the question can come up again once the user has gone back
    // into the box and left it.
    leaving(txtSPEEDOMETER, [this] {
        bolCheckSPEEDOMETER = true;
        CheckSPEEDOMETER();
    });
    leaving(txtHOURMETER, [this] {
        bolCheckHOURMETER = true;
        CheckHOURMETER();
    });
    leaving(txtCONO, [this] { CheckCONO(); });
    leaving(txtJOBNO, [this] { CheckJOBNO(); });
    leaving(txtALLOCATIONNO, [this] { CheckALLOCATIONNO(); });
    // The loop counts on the numbers from kOTHERCHARGES to kTAX being consecutive. CheckAmount and
    // runAllChecks count on the same.
    for (int number = kOTHERCHARGES; number <= kTAX; ++number)
        leaving(fieldControl(number), [this, number] { CheckAmount(number); });

    // A "?" or "/" typed first asks for the field's lookup.
    auto request = [this](TextBox* field, std::function<void()> lookup) {
        // textEdited is sent for the user's own edits and not for setText, so text put into the
        // box by a load, a check or a chosen record does not open a search.
        connect(field, &QLineEdit::textEdited, this, [this, field, lookup = std::move(lookup)] {
            if (qvIsSearchRequest(field->text(), bolLOADED) && changesAllowed()) lookup();
        });
    };
    request(txtROTYPE, [this] { LookupROTYPE(); });
    request(txtCUSNO, [this] { customerJob_.lookupCustomer(); });
    request(txtCONO, [this] { customerJob_.lookupCompany(); });
    request(txtJOBNO, [this] { customerJob_.lookupJob(); });
    connect(cmdROTYPESearch, &QPushButton::clicked, this, &frmRGTRO02::LookupROTYPE);
    connect(cmdCUSSearch, &QPushButton::clicked, this, [this] { customerJob_.lookupCustomer(); });
    connect(cmdCOSearch, &QPushButton::clicked, this, [this] { customerJob_.lookupCompany(); });
    connect(cmdJOBNOSearch, &QPushButton::clicked, this, [this] { customerJob_.lookupJob(); });

    // Has to follow the creation of the controls: it reads captions from labels by name, and the
    // texts of the tick boxes and options directly.
    bindFields();

    connect(cmdCustomerAdd, &QPushButton::clicked, this, [this] { openCustomerWindow(QStringLiteral("A")); });
    connect(cmdCustomerEdit, &QPushButton::clicked, this, [this] { openCustomerWindow(QStringLiteral("E")); });
    connect(cmdCustomerView, &QPushButton::clicked, this, [this] { openCustomerWindow(QStringLiteral("V")); });
    connect(cmdAddVIN, &QPushButton::clicked, this, &frmRGTRO02::cmdAddVIN_Click);
    connect(cmdDisplayVIN, &QPushButton::clicked, this, &frmRGTRO02::cmdDisplayVIN_Click);
    connect(cmdPrintVIN, &QPushButton::clicked, this, &frmRGTRO02::cmdPrintVIN_Click);
    connect(cmdUpdateExit, &QPushButton::clicked, this, [this] { update_Click(true); });
    connect(cmdUpdateStay, &QPushButton::clicked, this, [this] { update_Click(false); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRGTRO02::cmdCancel_Click);
}

frmRGTRO02::~frmRGTRO02() = default;

namespace {

// A ticked box stores "Yes", an unticked "No "; anything but a no shows ticked.
QString tickOf(const Value& v)
{
    return rt::repair::tickedText(v.toString()) ? QStringLiteral("1") : QStringLiteral("0");
}

Value yesNoOf(const QString& tick)
{
    return Value(rt::repair::tickText(tick == QLatin1String("1")));
}

// One of the parts options as a bound box: "1" chosen, "0" not. An option chosen unchooses the
// other (of a pair both stored chosen, or both blank, the later shows chosen); one can be shown
// unchosen only with the pair's exclusiveness let go of for the moment.
RecordBinding::Box optionBox(OptionButton* option)
{
    return {option, [option] { return option->value() ? QStringLiteral("1") : QStringLiteral("0"); },
            [option](const QString& t) {
                const bool on = t == QLatin1String("1");
                if (on == option->value()) return;
                if (on) {
                    // Choosing this option is enough, since the pair is exclusive and lets go of
                    // the other by itself.
                    option->setValue(true);
                    return;
                }
                option->setAutoExclusive(false);
                option->setValue(false);
                option->setAutoExclusive(true);
            }};
}

}   // namespace

// Ties the boxes to the fields of the order. One box may stand for two fields, as the type box
// does for ROTTAG and ROTYPE. Where the function that makes the stored value ignores the text it
// is given, it stores what the field's check kept, so a box changed by code needs its check run
// before the order is written.
void frmRGTRO02::bindFields()
{
    RecordBinding& fields = record_.binding();
    // The caption of the label beside a box becomes the field's name for the user. The labels are
    // found by control name, so renaming one in the constructor means renaming it here too.
    auto labelOf = [this](const char* caption) {
        return RecordBinding::captionOf(control<Label>(QString::fromLatin1(caption)));
    };
    auto text = [&](TextBox* box, const char* field, const char* caption) {
        fields.bind(RecordBinding::box(box), QString::fromLatin1(field), labelOf(caption));
    };
    // The type box shows the code of the stored type tag, and stores the tag and the code its
    // check found.
    fields.bind(RecordBinding::box(txtROTYPE), QStringLiteral("ROTTAG"), labelOf("lblHROTYPE"), {},
                [this](const QString&) { return Value::longValue(lngCurROTTAG); });
    // The code is stored only along with a tag. If the box is blank, CheckROTYPE sets lngCurROTTAG
    // to 0 and ROTYPE is stored blank as well, so the two fields do not name different types.
    fields.bind(RecordBinding::box(txtROTYPE), QStringLiteral("ROTYPE"), labelOf("lblHROTYPE"), {},
                [this](const QString& t) { return Value(lngCurROTTAG == 0 ? kBlank : t.trimmed().toUpper()); });
    // Stores strCurFDATE, the date as CheckFDATE formatted it, and not the raw text. LDATE has no
    // box of its own; it is declared as following from FDATE and is set by writeOrder.
    fields.bind(RecordBinding::box(txtFDATE), QStringLiteral("FDATE"), labelOf("lblHFDATE"), RecordBinding::asText,
                [this](const QString&) { return Value(strCurFDATE); });
    fields.computed(QStringLiteral("LDATE"), labelOf("lblHFDATE"), {QStringLiteral("FDATE")});
    fields.bind(RecordBinding::box(txtCUSNO), QStringLiteral("CUSTAG"), labelOf("lblHCUSNO"), {},
                [this](const QString&) { return Value::longValue(customerJob_.customerTag); });
    text(txtCONTACT, "CONTACT", "lblHCONTACT");
    text(txtCUSPONO, "CUSPONO", "lblHCUSPO");
    // The VIN box also stands for the vehicle it names (the list's or the one typed).
    text(txtVIN, "VIN", "lblHVIN");
    fields.bind(RecordBinding::box(txtVIN), QStringLiteral("RGTROVTAG"), labelOf("lblHVIN"), {},
                [this](const QString&) { return Value::longValue(lngCurRGTROVTAG); });
    text(txtUNITNO, "UNITNO", "lblHUNITNO");
    text(txtMODELYEAR, "MODELYEAR", "lblHMODELYEAR");
    text(txtMAKE, "MAKE", "lblHMAKE");
    text(txtMODEL, "MODEL", "lblHMODEL");
    text(txtSPEEDOMETER, "SPEEDOMETER", "lblHSPEEDOMETER");
    text(txtHOURMETER, "HOURMETER", "lblHHOURMETER");
    text(txtTOWDOCNO, "TOWDOCNO", "lblHTOWDOCNO");
    fields.bind(RecordBinding::box(ckbLUBRICATE), QStringLiteral("LUBRICATE"),
                RecordBinding::label(ckbLUBRICATE->text()), tickOf, yesNoOf);
    fields.bind(RecordBinding::box(ckbCHANGEOIL), QStringLiteral("CHANGEOIL"),
                RecordBinding::label(ckbCHANGEOIL->text()), tickOf, yesNoOf);
    // the pair as it shows, written so where the stored flags say otherwise
    fields.writesShown(fields.bind(optionBox(optPARTS0), QStringLiteral("RETAINPARTS"),
                                   RecordBinding::label(optPARTS0->text()), tickOf, yesNoOf));
    fields.writesShown(fields.bind(optionBox(optPARTS1), QStringLiteral("DISCARDPARTS"),
                                   RecordBinding::label(optPARTS1->text()), tickOf, yesNoOf));
    // The charges are shown in their boxes without a thousands separator, unlike the totals: a
    // stored 1234.5 reads 1234.50 in the box and 1,234.50 among the totals.
    const auto charge = [](const Value& v) { return qvFormatNumber(Value(v.toDouble()), QStringLiteral("######.00")); };
    const auto amount = [](const QString& t) { return Value(amountOf(t)); };
    fields.bind(RecordBinding::box(txtOTHERCHARGES), QStringLiteral("OTHERCHARGES"), labelOf("lblHOTHERCHARGES"),
                charge, amount);
    fields.bind(RecordBinding::box(txtGASOILGREASE), QStringLiteral("GASOILGREASE"), labelOf("lblHGASOILGREASE"),
                charge, amount);
    fields.bind(RecordBinding::box(txtACCESSORIES), QStringLiteral("ACCESSORIES"), labelOf("lblHACCESSORIES"), charge,
                amount);
    fields.bind(RecordBinding::box(txtTAX), QStringLiteral("TAX"), labelOf("lblHTAX"), charge, amount);
    // Instructions made up only of spaces are stored as kBlank; any others are stored just as
    // typed, line breaks included. SHORTINST is derived from them in writeOrder.
    fields.bind(RecordBinding::box(txtINSTRUCTIONS), QStringLiteral("INSTRUCTIONS"), labelOf("lblHINSTRUCTIONS"),
                RecordBinding::asText, [](const QString& t) { return Value(qvIsBlank(t) ? kBlank : t); });
    fields.computed(QStringLiteral("SHORTINST"), labelOf("lblHINSTRUCTIONS"), {QStringLiteral("INSTRUCTIONS")});
    fields.bind(RecordBinding::box(cboWRITTENBY), QStringLiteral("WRITTENBY"), labelOf("lblHWRITTENBY"));
    // The number is shown from the field, but what is stored is customerJob_.company, the value
    // kept for the box. The job number below goes the same way through customerJob_.job.
    fields.bind(
        RecordBinding::box(txtCONO), QStringLiteral("CONO"), labelOf("lblHCOSTCODEA"),
        [](const Value& v) { return QString::number(v.toInteger()); },
        [this](const QString&) { return Value::integer(customerJob_.company); });
    fields.bind(RecordBinding::box(txtJOBNO), QStringLiteral("JOBNO"), labelOf("lblHCOSTCODEB"), RecordBinding::asText,
                [this](const QString&) { return Value(customerJob_.job); });
    // Label1 is the control name of the "Allocation Number:" caption.
    text(txtALLOCATIONNO, "ALLOCATIONNO", "Label1");
    // The labor and materials windows keep LABOR and PARTS, which the totals are computed from as
    // the row holds them under the save's write lock; the stamps are whoever saved last.
    fields.keepLast({QStringLiteral("Subtotal"), QStringLiteral("TOTAL"), QStringLiteral("EDITNAME"),
                     QStringLiteral("EDITDATE"), QStringLiteral("EDITTIME")});
}

void frmRGTRO02::setROStatus(const QString& caption, int colour)
{
    lblROStatus->setCaption(caption);
    setBackColor(lblROStatus, colour);
}

// The one place that ties a field number to its control; colouring, clearing and placing the
// cursor all go through it. A number without a case falls to the type box, which is how kROTYPE is
// served, so a new field needs its own case or its errors would mark the wrong box.
QWidget* frmRGTRO02::fieldControl(int number) const
{
    switch (number) {
    case kFDATE: return txtFDATE;
    case kCUSNO: return txtCUSNO;
    case kCUSPONO: return txtCUSPONO;
    case kVIN: return txtVIN;
    case kSPEEDOMETER: return txtSPEEDOMETER;
    case kHOURMETER: return txtHOURMETER;
    case kTOWDOCNO: return txtTOWDOCNO;
    case kCONO: return txtCONO;
    case kJOBNO: return txtJOBNO;
    case kALLOCATIONNO: return txtALLOCATIONNO;
    case kOTHERCHARGES: return txtOTHERCHARGES;
    case kGASOILGREASE: return txtGASOILGREASE;
    case kACCESSORIES: return txtACCESSORIES;
    case kTAX: return txtTAX;
    default: return txtROTYPE;
    }
}

void frmRGTRO02::ClearFieldError(int number)
{
    // Takes away the error of this one field and gives its box back the colour that Form_Load
    // noted; errors of other fields stay.
    qvClearFieldError(bwErrorBox1, lngNormalColor, fieldControl(number), number);
}

// ---- load ------------------------------------------------------------------------------------------

void frmRGTRO02::Form_Load()
{
    // Both flags stay false until the end of the load. Until then bolLOADED keeps the focus
    // handlers, the searches and the buttons from acting on half-filled boxes, and if the load
    // fails Form_Unload tells header_ by bolDBOpen that it did not complete.
    bolDBOpen = bolLOADED = false;
    bolCheckSPEEDOMETER = bolCheckHOURMETER = true;
    bwErrorBox1->setVisible(false);
    try {
        // The order types and the vehicle list are opened from the same database that header_
        // opens for the orders, and Form_Unload releases them before that database is closed.
        header_.openDatabases([this](rt::db::Database& cvlrgt) {
            rsROTYPES = cvlrgt.openRecordset(QStringLiteral("ROTYPES"));
            rsRGTROVLIST = cvlrgt.openRecordset(QStringLiteral("RGTROVLIST"));
        });
        const rt::kinds::DocumentHeader::Remembered remembered = header_.remembered();
        customerJob_.company = remembered.company;
        customerJob_.job = remembered.job;

        // The normal colour is read from a box before the order is loaded and before any check can
        // colour it. Read later, it could be the error colour, and clearing an error would then
        // leave the box marked.
        lngNormalColor = backColor(txtCUSNO);
        lngErrorColor = kFieldErrorColor;
        const bool adding = header_.startLoad();

        // The mode: caption, buttons and where the tab order starts.
        record_.setHandler(QStringLiteral("UpdateRO"));
        record_.setErrorBox(bwErrorBox1, [this](int number) { return fieldControl(number); });
        header_.arrange({txtROTYPE, txtFDATE, txtCUSNO, txtCONTACT, txtCUSPONO,
                         txtVIN, txtUNITNO, txtMODELYEAR, txtMAKE, txtMODEL,
                         txtSPEEDOMETER, txtHOURMETER, txtTOWDOCNO, txtOTHERCHARGES, txtGASOILGREASE,
                         txtACCESSORIES, txtTAX, txtINSTRUCTIONS, cboWRITTENBY, txtCONO,
                         txtJOBNO, txtALLOCATIONNO, cmdUpdateExit, cmdUpdateStay},
                        {cmdUpdateStay, cmdCustomerAdd, cmdCustomerEdit, cmdCustomerView, cmdROTYPESearch, cmdCUSSearch,
                         cmdCOSearch, cmdJOBNOSearch, cmdAddVIN, cmdDisplayVIN, cmdPrintVIN},
                        {cmdCUSSearch, cmdCOSearch, cmdJOBNOSearch, cmdCustomerAdd, cmdCustomerEdit, cmdCustomerView,
                         cmdAddVIN, cmdDisplayVIN, cmdPrintVIN, ckbLUBRICATE, ckbCHANGEOIL, optPARTS1, optPARTS0,
                         cmdROTYPESearch});

        if (adding) {
            customerJob_.customerTag = lngCurRGTROVTAG = 0;
            customerJob_.poRequired = false;
            // Today's date is kept in both its forms from the start, since CheckMeter compares by
            // strCurLDATE and the save writes both, whether or not the user ever enters the date
            // box.
            strCurFDATE = cvlGetToday();
            txtFDATE->setText(qvFormatDate(strCurFDATE));
            strCurLDATE = qvMakeDateKey(strCurFDATE);
            header_.showNextNumber();
            // Each box is filled with spaces to its full length and is not left empty: the unit
            // number gets ten, the year four. The checks treat such a text as blank.
            for (TextBox* t : {txtCUSNO, txtCONTACT, txtCUSPONO, txtUNITNO, txtMODELYEAR, txtVIN, txtMAKE, txtMODEL,
                               txtHOURMETER, txtSPEEDOMETER, txtTOWDOCNO, txtOTHERCHARGES, txtGASOILGREASE,
                               txtACCESSORIES, txtTAX, txtALLOCATIONNO})
                t->setText(QString(t->maxLength(), u' '));
            ckbLUBRICATE->setValue(0);
            ckbCHANGEOIL->setValue(0);
            txtINSTRUCTIONS->setText(QString());
            cboWRITTENBY->setText(remembered.writtenBy);
            txtCONO->setText(qvPadInt(customerJob_.company, 2));
            txtJOBNO->setText(customerJob_.job);
            // A new order has no labor or parts yet, so its totals start at zero; the amounts kept
            // from an order shown earlier must not carry over into ShowTotals.
            dblLABOR = dblPARTS = dblOTHERCHARGES = dblGASOILGREASE = dblACCESSORIES = dblTAX = 0;
            strCurROTYPE = kBlank;
            lngCurROTTAG = 0;
            txtROTYPE->setText(QStringLiteral("   "));
            ShowTotals();
            record_.startAdd();
            customerJob_.showCompanyAndJob();
        } else {
            record_.load(strROBookmark);
        }
        // Set only here, when every box holds its value, so the handlers begin to act with the
        // setFocus that follows. Where nothing may be changed, the cursor goes to the Exit button.
        bolDBOpen = bolLOADED = true;
        if (changesAllowed())
            txtROTYPE->setFocus();
        else
            cmdCancel->setFocus();
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

// ---- entering fields, checks ---------------------------------------------------------------------------

void frmRGTRO02::EnterField(QWidget* control)
{
    // the instructions, the written-by box and the ticks keep their cursor where the click put it
    if (!changesAllowed() || qobject_cast<TextBox*>(control)) record_.enter(control);
}

// Turns the typed code into the tag that is stored. The text is put in upper case before the seek,
// so "r" finds the type "R". A blank box is allowed and means tag 0, and a text that asks for a
// search is left alone, as it is not a code.
void frmRGTRO02::CheckROTYPE()
{
    const QString typed = txtROTYPE->text();
    if (qvIsSearchRequest(typed, bolLOADED)) return;
    if (qvIsBlank(typed)) {
        lngCurROTTAG = 0;
        return;
    }
    strCurROTYPE = typed.toUpper();
    txtROTYPE->setText(strCurROTYPE);
    rsROTYPES.setIndex(QStringLiteral("ROTYPE"));
    rsROTYPES.seek(QStringLiteral("="), {Value(strCurROTYPE)});
    if (rsROTYPES.noMatch()) {
        RecordFieldError(kROTYPE, QStringLiteral("Cannot Find Above Repair Order Type."));
        return;
    }
    lngCurROTTAG = qvNullCheck(rsROTYPES[QStringLiteral("ROTTAG")]).toLong();
    ClearFieldError(kROTYPE);
}

void frmRGTRO02::CheckFDATE()
{
    // A box that is hidden is not judged, since the user could neither see the error nor correct
    // it. The checks of the vehicle, the meters and the allocation number do the same.
    if (txtFDATE->isHidden()) return;
    const QString typed = txtFDATE->text();
    // A blank date would store no date, or one that disagrees with the sortable date: refused.
    const QString date = qvIsBlank(typed) ? QString() : qvFormatDate(typed);
    if (qvIsBlank(date)) {
        RecordFieldError(kFDATE, QStringLiteral("Invalid Date: ") + typed);
        return;
    }
    // The shown date and its sortable form are replaced together and only once the text has proved
    // to be a date. After a refusal both still belong to the last good date, so CheckMeter does
    // not compare against half of a new one.
    strCurFDATE = date;
    txtFDATE->setText(date);
    strCurLDATE = qvMakeDateKey(date);
    ClearFieldError(kFDATE);
}

// Finds the vehicle of the typed VIN. A VIN that is not in the list is no error: the order keeps
// the text with vehicle tag 0, and the meter checks then have no earlier orders to compare with. A
// match sets the tag but leaves the year, unit, make and model boxes as they are.
void frmRGTRO02::CheckVIN()
{
    if (txtVIN->isHidden()) return;
    const QString vin = txtVIN->text().toUpper();
    txtVIN->setText(vin);
    if (qvIsBlank(vin)) {
        lngCurRGTROVTAG = 0;
        return;
    }
    rsRGTROVLIST.setIndex(QStringLiteral("RGTROVVIN"));
    rsRGTROVLIST.seek(QStringLiteral("="), {Value(vin)});
    lngCurRGTROVTAG = rsRGTROVLIST.noMatch() ? 0 : qvNullCheck(rsRGTROVLIST[QStringLiteral("RGTROVTAG")]).toLong();
    // Keeps the vehicle as it was read, for cmdAddVIN_Click to write over later.
    if (!rsRGTROVLIST.noMatch()) takeVehicle(rsRGTROVLIST);
}

void frmRGTRO02::CheckSPEEDOMETER()
{
    CheckMeter(txtSPEEDOMETER, QStringLiteral("SPEEDOMETER"), kSPEEDOMETER, bolCheckSPEEDOMETER, false);
}

void frmRGTRO02::CheckHOURMETER()
{
    CheckMeter(txtHOURMETER, QStringLiteral("HOURMETER"), kHOURMETER, bolCheckHOURMETER, true);
}

// Compares a meter reading with the last earlier order of the same vehicle. Say the vehicle has
// orders of January at 40000, February at 42000 and April at 45000, and this one is dated March:
// the walk takes 40000, then 42000, and stops at April. An entry of 41500 is below 42000 and
// brings up the question, while 42000 itself passes. The reading of the last such order counts,
// not the highest one.
void frmRGTRO02::CheckMeter(TextBox* box, const QString& column, int number, bool& armed, bool hours)
{
    if (box->isHidden()) return;
    const QString typed = box->text();
    // A blank reading, or an order without a listed vehicle, has nothing to be compared with; any
    // earlier error of the field is then cleared.
    if (qvIsNotBlank(typed) && lngCurRGTROVTAG != 0) {
        const std::int32_t entered = readingOf(typed);
        // Stays 0 when the vehicle has no order before this one, so a first reading of 0 or more
        // passes without a question.
        std::int32_t earlier = 0;
        Recordset& rs = site_.rsDocuments;
        const KeyList vehicle{{Value::longValue(lngCurRGTROVTAG), rs[QStringLiteral("RGTROVTAG")]}};
        if (!qvSeek(rs, QStringLiteral("RGTROVTAG"), vehicle).isEmpty()) {
            // The vehicle's orders in date order, up to the first not dated earlier than this one.
            while (qvInbounds(rs, vehicle)) {
                // The order being edited is itself among the vehicle's orders and must not be
                // compared with its own stored reading.
                if (rs.bookmark() != strROBookmark) {
                    // A comparison of texts, which works because LDATE is kept in sortable form.
                    // Orders of the same date stop the walk too, so they do not count as earlier.
                    if (qvNullCheck(rs[QStringLiteral("LDATE")]).toString() >= strCurLDATE) break;
                    earlier = readingOf(qvNullCheck(rs[column]).toString());
                }
                rs.moveNext();
                // Lets the window go on handling events while a vehicle with many orders is walked
                // through.
                doEvents();
            }
        }
        if (entered < earlier) {
            const QString question =
                (hours ? QStringLiteral("Warning. The Hours You Have Entered are Less Than the")
                       : QStringLiteral("Warning. The Milage You Have Entered is Less Than the")) +
                kCRLF + QStringLiteral("Last Repair Order Found with a Date Earlier than ") + kCRLF +
                (hours ? QStringLiteral("this Repair Order. The Earlier Hours are: ")
                       : QStringLiteral("this Repair Order. The Earlier Milage is: ")) +
                QString::number(earlier) + kCRLF +
                (hours ? QStringLiteral("OK to set the Hours to ") : QStringLiteral("OK to set the Milage to ")) +
                typed.trimmed() + QStringLiteral("?");
            // A Yes accepts the low reading and disarms the check, so that a save does not ask the
            // same question again. A No records the error and returns before the clearing at the
            // end, which would otherwise remove it at once.
            if (MsgBox(question, vbYesNo | vbCritical, QStringLiteral("Warning")) == vbYes) {
                armed = false;
            } else {
                RecordFieldError(number,
                                 (hours ? QStringLiteral("Hours Entered is Less Than Earlier Repair Order Hours: ")
                                        : QStringLiteral("Milage Entered is Less Than Earlier Repair Order Milage: ")) +
                                     QString::number(earlier));
                return;
            }
        }
    }
    ClearFieldError(number);
}

// Refuses an empty allocation number. The number is not looked up anywhere, so any other text
// passes.
void frmRGTRO02::CheckALLOCATIONNO()
{
    if (txtALLOCATIONNO->isHidden()) return;
    if (qvIsBlank(txtALLOCATIONNO->text())) {
        RecordFieldError(kALLOCATIONNO, QStringLiteral("Allocation Number is Empty."));
        return;
    }
    ClearFieldError(kALLOCATIONNO);
}

// Takes one of the four charges into the totals. If the text is no number, the amount kept before
// stays and the totals are not changed, so they go on showing the last amounts that could be read.
void frmRGTRO02::CheckAmount(int number)
{
    auto* box = static_cast<TextBox*>(fieldControl(number));
    const auto amount = typedNumber(box->text(), rt::db::FieldType::Double);
    if (!amount) {
        RecordFieldError(number, invalidNumberMessage(box->text()));
        return;
    }
    // The order of this array has to match the field numbers from kOTHERCHARGES to kTAX: the first
    // number gives index 0, the other charges, and kTAX gives index 3, the tax.
    double* kept[] = {&dblOTHERCHARGES, &dblGASOILGREASE, &dblACCESSORIES, &dblTAX};
    *kept[number - kOTHERCHARGES] = *amount;
    ShowTotals();
    ClearFieldError(number);
}

void frmRGTRO02::ShowTotals()
{
    lblTLABOR->setCaption(money(dblLABOR));
    lblTPARTS->setCaption(money(dblPARTS));
    lblTOTHERCHARGES->setCaption(money(dblOTHERCHARGES));
    lblTGASOILGREASE->setCaption(money(dblGASOILGREASE));
    lblTACCESSORIES->setCaption(money(dblACCESSORIES));
    // Tax is left out of the subtotal and added after it. Labor 250, parts 100, other charges 20,
    // gas and oil 5 and freight 25 make 400; with a tax of 24 the total is 424. writeOrder
    // computes the stored totals by the same rule, so a change here belongs there too.
    dblSubtotal = dblPARTS + dblLABOR + dblOTHERCHARGES + dblGASOILGREASE + dblACCESSORIES;
    dblTOTAL = dblTAX + dblSubtotal;
    lblTSUBTOTAL->setCaption(money(dblSubtotal));
    lblTTAX->setCaption(money(dblTAX));
    lblTTOTAL->setCaption(money(dblTOTAL));
}

// ---- lookups ---------------------------------------------------------------------------------------------

void frmRGTRO02::RunLookup(TextBox* field, const std::function<QString()>& search,
                           const std::function<void(const QString&)>& take, const std::function<void()>& restore)
{
    if (!bolLOADED || !changesAllowed()) return;
    // Raised while the search window is up, so that the focus changes it causes neither check the
    // field nor count as entering it. It is lowered again before the result is taken.
    customerJob_.inLookup = true;
    const QString found = search();
    customerJob_.inLookup = false;
    // A blank result means that nothing was chosen, and the field gets back what it held before
    // the search request was typed.
    if (qvIsNotBlank(found))
        take(found);
    else
        restore();
    ShowPendingError();
    field->setFocus();
}

void frmRGTRO02::LookupROTYPE()
{
    // The search hands back a bookmark into the order types, not a code, and rsROTYPES is moved to
    // it to read the tag and the code.
    RunLookup(
        txtROTYPE, [this] { return cvlRGTROTYPESSearch(strDATAPATH); },
        [this](const QString& found) {
            rsROTYPES.setBookmark(found);
            lngCurROTTAG = qvNullCheck(rsROTYPES[QStringLiteral("ROTTAG")]).toLong();
            strCurROTYPE = qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString();
            txtROTYPE->setText(strCurROTYPE);
            // The chosen code becomes the text to put back, so that a second search left without a
            // choice returns to it and not to the text from before the first one. CheckROTYPE then
            // clears an error left by the earlier text.
            strROTYPEAtFocus = strCurROTYPE;
            CheckROTYPE();
        },
        [this] { txtROTYPE->setText(strROTYPEAtFocus); });
}

// ---- customer and vehicle commands -------------------------------------------------------------------------

void frmRGTRO02::openCustomerWindow(const QString& mode)
{
    const rt::customers::CustomerOpener opener{strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID,
                                               lngDBTAG, lngUSERTAG, lngSESSION};
    // customerJob_ supplies the customer's tag and what to do when the customer window closes. The
    // inner function holds opener and mode by reference, so it may run only before this method
    // returns; the closing step is moved on to the customer window because it is needed later.
    customerJob_.openCustomerWindow([&](std::int32_t customerTag, std::function<void()> closed) {
        rt::customers::openCustomerWindow(this, opener, site_.rsCUSTOMERS, mode, customerTag, std::move(closed));
    });
}

void frmRGTRO02::Form_Activate()
{
    // A customer handed back comes first. If there is one, bolFromPrint stays set and is dealt
    // with at a following activation.
    if (customerJob_.customerHandedBack()) {
        customerJob_.takeHandedBackCustomer();
    } else if (bolFromPrint) {
        bolFromPrint = false;
        txtVIN->setFocus();
    }
}

// Collects what the boxes hold at this moment into the fields of a vehicle record, used for adding
// and for updating alike. It is a copy, so a tag or text changed afterwards is not in it;
// cmdAddVIN_Click therefore sets lngCurRGTROVTAG before asking for it.
rt::core::ListChoice frmRGTRO02::vehicleChoice()
{
    auto box = [](const char* field, const char* label, TextBox* b) {
        const Value typed(b->text());
        return rt::core::ListChoice::Field{QString::fromLatin1(field), QString::fromLatin1(label), typed, {}};
    };
    auto stamp = [](const char* field, const Value& value) {
        return rt::core::ListChoice::Field{QString::fromLatin1(field), QString(), value, {}, false};
    };
    return {&rsRGTROVLIST,
            {stamp("RGTROVTAG", Value::longValue(lngCurRGTROVTAG)),
             {QStringLiteral("CUSTAG"), QStringLiteral("Customer"), Value::longValue(customerJob_.customerTag),
              [this](const rt::db::Field& f) {
                  // the customer by number, as the window names one
                  const std::int32_t tag = qvNullCheck(f).toLong();
                  const Value number = qvLookupField(
                      site_.rsCUSTOMERS, QStringLiteral("CUSTAG"), site_.rsCUSTOMERS[QStringLiteral("CUSNO")],
                      {{Value::longValue(tag), site_.rsCUSTOMERS[QStringLiteral("CUSTAG")]}});
                  return number.toString().trimmed();
              }},
             stamp("VIN", Value(txtVIN->text())),
             box("MODELYEAR", "Year", txtMODELYEAR),
             box("UNITNO", "Unit Number", txtUNITNO),
             box("MAKE", "Make", txtMAKE),
             box("MODEL", "Model", txtMODEL),
             stamp("UserName", Value(strUSERNAME)),
             stamp("EDITDATE", cvlGetToday())},
            {},
            QStringLiteral("The boxes show what you typed: Add VIN again to store it over theirs."),
            name() + QStringLiteral(": cmdAddVIN_Click()")};
}

void frmRGTRO02::takeVehicle(Recordset& rs)
{
    // Remembers the vehicle as stored now, together with its bookmark, so that an update can be
    // judged against what this window had read. The recordset must stand on the vehicle when this
    // is called.
    vehicleShown_ = vehicleChoice().documentOf(
        rs, QStringLiteral("Vehicle ") + qvNullCheck(rs[QStringLiteral("VIN")]).toString().trimmed());
}

// Adds the vehicle in the boxes to the list, or updates the one stored under the same VIN. It
// needs a VIN and a customer. Whether it adds or updates depends on what the seek by VIN finds,
// not on the vehicle tag.
void frmRGTRO02::cmdAddVIN_Click()
{
    if (!bolLOADED || !changesAllowed()) return;
    if (qvIsBlank(txtVIN->text())) {
        MsgBox(QStringLiteral("VIN Number is Empty."), vbOKOnly, QStringLiteral("Cannot Add/Update"));
        txtVIN->setFocus();
        return;
    }
    if (customerJob_.customerTag == 0) {
        MsgBox(QStringLiteral("Select a Customer First."), vbOKOnly, QStringLiteral("Cannot Add/Update"));
        txtCUSNO->setFocus();
        return;
    }
    Recordset& rs = rsRGTROVLIST;
    try {
        if (lngCurRGTROVTAG == 0) {
            const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("RGTROVTAG"), QStringLiteral("CVLRGT"),
                                                 QStringLiteral("RGTTAGS"), 0);
            // Without a tag the vehicle would name none: nothing is written.
            if (tag <= 0) return;
            // Assigned before vehicleChoice() is called, as the new record takes its tag from this
            // member.
            lngCurRGTROVTAG = tag;
        }
        rs.setIndex(QStringLiteral("RGTROVVIN"));
        rs.seek(QStringLiteral("="), {Value(txtVIN->text())});
        const bool adding = rs.noMatch();
        rt::core::ListChoice choice = vehicleChoice();
        rt::core::WriteOutcome outcome = rt::core::WriteOutcome::Done;
        if (adding) {
            outcome = rt::core::runUtilityWrite(
                rs.workspace(),
                rt::core::TellFailure{[&choice](const Error& e) {
                    qvShowError(choice.place, QString::number(e.number), e.description);
                }},
                [&] {
                    // One another user added under the VIN meanwhile is theirs: told, not written over.
                    rs.seek(QStringLiteral("="), {Value(txtVIN->text())});
                    if (!rs.noMatch())
                        throw rt::core::Refused{{QStringLiteral("Vehicle ") + txtVIN->text().trimmed() +
                                                     QStringLiteral(" was added by another user meanwhile.") + kCRLF +
                                                     kCRLF + QStringLiteral("Nothing was saved. ") + choice.again,
                                                 vbExclamation, QStringLiteral("Changed by Another User"), nullptr}};
                    rs.addNew();
                    // Writes the tag, the customer, the VIN, the four boxes and the user and date
                    // stamps, all from the copy in choice. A field added to vehicleChoice() is
                    // therefore stored here without further change.
                    for (const rt::core::ListChoice::Field& f : choice.fields) rs[f.name].setValue(f.value);
                    rs.update();
                    return true;
                },
                {.flush = false, .edits = {&rs}});
        } else {
            // Over the vehicle as the window read it; one it never read is taken as it stands.
            if (!vehicleShown_ || vehicleShown_->bookmark != rs.bookmark()) takeVehicle(rs);
            choice.chosen = {*vehicleShown_};
            outcome = choice.write();
        }
        if (outcome == rt::core::WriteOutcome::Done) {
            // The copy taken before the write no longer matches the stored record. It is dropped,
            // so the next Add VIN or VIN check reads the vehicle afresh.
            vehicleShown_.reset();
            MsgBox(adding ? QStringLiteral("New Vehicle Added to List of Customer Vehicles.")
                          : QStringLiteral("Vehicle Information Updated in the List of Customer Vehicles."),
                   vbOKOnly, QStringLiteral("Notice"));
        } else if (outcome == rt::core::WriteOutcome::Refused) {
            // Theirs is what Add VIN again writes over.
            vehicleShown_.reset();
            rs.seek(QStringLiteral("="), {Value(txtVIN->text())});
            if (!rs.noMatch()) takeVehicle(rs);
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdAddVIN_Click()"), QString::number(e.number), e.description);
    }
    txtVIN->setFocus();
}

// Lets the user pick one of the customer's vehicles and fills the vehicle boxes from it.
// lngRGTROVTAG serves both ways: it carries the current vehicle in and the picked one out, and 0
// on return leaves the boxes as they were.
void frmRGTRO02::cmdDisplayVIN_Click()
{
    if (!bolLOADED || !changesAllowed()) return;
    if (customerJob_.customerTag == 0) {
        MsgBox(QStringLiteral("Select a Customer First."), vbOKOnly, QStringLiteral("Cannot Display List"));
        txtCUSNO->setFocus();
        return;
    }
    // The picker is obtained through instance() and not made here, so everything it depends on is
    // set before it is shown; a value left out could be that of an earlier use.
    frmRGTROV01& picker = frmRGTROV01::instance();
    picker.strDATAPATH = strDATAPATH;
    picker.lngDBTAG = lngDBTAG;
    picker.lngCUSTAG = customerJob_.customerTag;
    picker.lngRGTROVTAG = lngCurRGTROVTAG;
    picker.lngMAINHeight = lngMAINHeight;
    picker.lngMAINWidth = lngMAINWidth;
    // The customer's name is set by control name. If the picker has no label of that name the cast
    // gives null and the name is simply not passed on.
    if (auto* name = qobject_cast<Label*>(picker.control(QStringLiteral("lblCUSNAME"))))
        name->setCaption(lblCUSNAME->caption());
    picker.showModal();
    const std::int32_t chosen = picker.lngRGTROVTAG;
    if (chosen != 0) {
        lngCurRGTROVTAG = chosen;
        // The vehicle recordset is shared with CheckVIN and cmdAddVIN_Click, which seek by VIN.
        // Each sets the index it needs before its seek, and none may count on the index or
        // position another has left.
        rsRGTROVLIST.setIndex(QStringLiteral("RGTROVTAG"));
        rsRGTROVLIST.seek(QStringLiteral("="), {Value::longValue(chosen)});
        if (rsRGTROVLIST.noMatch()) {
            MsgBox(QStringLiteral("Cannot Find Vehicle Tag Number: ") + QString::number(chosen), vbCritical,
                   QStringLiteral("Warning"));
        } else {
            auto field = [this](const char* f) { return qvNullCheck(rsRGTROVLIST[QString::fromLatin1(f)]).toString(); };
            txtVIN->setText(field("VIN"));
            txtMODELYEAR->setText(field("MODELYEAR"));
            txtUNITNO->setText(field("UNITNO"));
            txtMAKE->setText(field("MAKE"));
            txtMODEL->setText(field("MODEL"));
            takeVehicle(rsRGTROVLIST);
            // An order of type "R" takes over the vehicle's blanket purchase order, but only into
            // an empty box: a number already entered for the customer is kept.
            if (strCurROTYPE.trimmed() == QLatin1String("R") && qvIsBlank(txtCUSPONO->text()))
                txtCUSPONO->setText(field("BLANKETPO"));
        }
    }
    txtVIN->setFocus();
}

void frmRGTRO02::cmdPrintVIN_Click()
{
    if (!bolLOADED || !changesAllowed()) return;
    if (customerJob_.customerTag == 0) {
        MsgBox(QStringLiteral("Select a Customer First."), vbOKOnly, QStringLiteral("Cannot Print List"));
        txtCUSNO->setFocus();
        return;
    }
    // Set before the print window opens, so that the activation on coming back finds it and puts
    // the cursor in the VIN box.
    bolFromPrint = true;
    // The six texts divided by bars are parallel lists with one entry for each column, and the
    // entries at the same place belong together: the third column is UNITNO, C, 10, "Unit No.",
    // 1600 and "-". A column added or removed has to change in all six. The customer's tag at the
    // end is matched with CUSTAG, so the list is for this customer.
    qvPrint(strDATAPATH, QStringLiteral("CVLRGT.MDB"), QStringLiteral("RGTROVLIST"), QStringLiteral("RGTROVCUSTAG"),
            QStringLiteral("Print Vehicle List"), QStringLiteral("Vehicle List for: ") + lblCUSNAME->caption().trimmed(),
            QStringLiteral("Rigtally"), QStringLiteral("VIN|MODELYEAR|UNITNO|MAKE|MODEL"), QStringLiteral("C|C|C|C|C"),
            QStringLiteral("17|4|10|14|20"), QStringLiteral("VIN|Year|Unit No.|Make|Model"),
            QStringLiteral("2000|700|1600|3000|4000"), QStringLiteral("-^|-^|-|-|-"), QString(), QString(), false,
            Value::longValue(customerJob_.customerTag), QStringLiteral("CUSTAG"));
}

// ---- update, exit ----------------------------------------------------------------------------------------

void frmRGTRO02::update_Click(bool andExit)
{
    if (!bolLOADED) return;
    // A delete is confirmed with the same button as a save. It branches off before the
    // changesAllowed() test and takes no notice of andExit, because deleteOrder decides itself
    // whether the window closes.
    if (record_.deleting()) {
        deleteOrder();
        return;
    }
    if (!changesAllowed()) return;
    // The save runs the checks and the write through the callbacks set up in the constructor. The
    // window closes or moves on to the Exit button only when it is done; for a refusal it stays
    // open with what was typed.
    switch (record_.update()) {
    case rt::kinds::RecordWindow::Outcome::Done:
        if (andExit)
            unload();
        else
            cmdCancel->setFocus();
        break;
    case rt::kinds::RecordWindow::Outcome::Refused:
        // A refused field keeps the cursor, as does a refusal at the write (its box set it); an
        // order that got no number may be saved again.
        if (pending_->pending()) ShowPendingError();
        if (!bwErrorBox1->HasErrors() && !record_.refusedInside()) cmdCancel->setFocus();
        break;
    default:
        break;
    }
}

void frmRGTRO02::deleteOrder()
{
    using Outcome = rt::kinds::RecordWindow::Outcome;
    switch (record_.remove(QStringLiteral("OK to Delete this Repair Order?"), QStringLiteral("Confirm Delete"), vbYesNo)) {
    case Outcome::Done:
        // Has to be set before unload(), because Form_Unload passes this tag on as the window
        // closes. When the user cancels the delete the tag is left alone, so it still names the
        // order.
        lngRGTROTAG = -1;
        unload();
        return;
    case Outcome::Gone:
        // gone already: the list drops it on close, and the user was told whose doing it was
        lngRGTROTAG = -1;
        return;
    case Outcome::Cancelled:
        unload();
        return;
    default:
        return;   // changed meanwhile: the window shows the order as stored; a failure was shown
    }
}

void frmRGTRO02::runAllChecks(bool reloaded)
{
    // Another user's date or vehicle may make a reading low that was not before.
    if (reloaded) bolCheckSPEEDOMETER = bolCheckHOURMETER = true;
    // The date and the vehicle are checked before the meters, since CheckMeter picks the earlier
    // orders by lngCurRGTROVTAG and strCurLDATE, which these checks set. A pending error is shown
    // after each check, before the next one can record its own.
    for (void (frmRGTRO02::*check)() : {&frmRGTRO02::CheckROTYPE, &frmRGTRO02::CheckFDATE, &frmRGTRO02::CheckVIN,
                                        &frmRGTRO02::CheckCUSNO, &frmRGTRO02::CheckCUSPONO}) {
        (this->*check)();
        if (pending_->pending()) ShowPendingError();
    }
    // Skipped when the user has already accepted a low reading, so a save does not repeat a
    // question that was answered with Yes.
    if (bolCheckSPEEDOMETER) CheckSPEEDOMETER();
    if (pending_->pending()) ShowPendingError();
    if (bolCheckHOURMETER) CheckHOURMETER();
    if (pending_->pending()) ShowPendingError();
    for (void (frmRGTRO02::*check)() : {&frmRGTRO02::CheckCONO, &frmRGTRO02::CheckJOBNO, &frmRGTRO02::CheckALLOCATIONNO}) {
        (this->*check)();
        if (pending_->pending()) ShowPendingError();
    }
    for (int number = kOTHERCHARGES; number <= kTAX; ++number) {
        CheckAmount(number);
        if (pending_->pending()) ShowPendingError();
    }
}

std::optional<rt::core::Refusal> frmRGTRO02::referencesRefusal()
{
    // The type, the customer and the vehicle the checks found stand when the order lands (another
    // user may have deleted them while the meter question was up): judged where the box was typed or the
    // order is new, in the checks' words.
    const RecordBinding& typed = record_.binding();
    const bool adding = record_.adding();
    auto gone = [](Recordset& rs, const char* index, std::int32_t tag) {
        // The one name is used both for the index and for the field it is matched with, so this
        // works for tables whose index is named after its tag field, as ROTTAG and RGTROVTAG are
        // here.
        return qvSeekValue(rs, QString::fromLatin1(index), {{Value::longValue(tag), rs[QString::fromLatin1(index)]}})
            .isEmpty();
    };
    // The field's error waits to be shown as the check shows it, once the write is undone.
    auto refusal = [this](int field, const QString& message) {
        // The error is recorded as pending as well as returned. update_Click finds it there after
        // the refusal and shows it at the field, like an error from an ordinary check.
        pending_->SetPendingError(field, message);
        return rt::core::fieldRefusal(message, fieldControl(field));
    };
    // Tag 0 means that the order names no type and there is nothing to look for. For an edited
    // order whose type box was not typed into, the stored type is left as it is, even if it has
    // since been deleted from the list.
    if ((adding || typed.typed(txtROTYPE)) && lngCurROTTAG != 0 && gone(rsROTYPES, "ROTTAG", lngCurROTTAG))
        return refusal(kROTYPE, QStringLiteral("Cannot Find Above Repair Order Type."));
    if (auto customer = customerJob_.customerRefusal(adding || typed.typed(txtCUSNO))) return customer;
    if (auto companyJob = customerJob_.companyJobRefusal(adding || typed.typed(txtCONO), typed.typed(txtJOBNO)))
        return companyJob;
    // The vehicle's check records no error of its own: a vehicle gone is told as the window tells
    // a picked vehicle it cannot find, and the next Update finds the VIN as it stands.
    if ((adding || typed.typed(txtVIN)) && lngCurRGTROVTAG != 0 && gone(rsRGTROVLIST, "RGTROVTAG", lngCurRGTROVTAG))
        return rt::core::Refusal{QStringLiteral("Cannot Find Vehicle Tag Number: ") + QString::number(lngCurRGTROVTAG),
                                 vbCritical, QStringLiteral("Warning"), txtVIN};
    return std::nullopt;
}

std::optional<rt::core::Refusal> frmRGTRO02::storedOrderRefusal(Recordset& rs)
{
    // The list let the edit or delete go on on the order's status and invoice as it showed them;
    // another user may have closed or invoiced the order since (or while the question was up).
    if (!record_.adding()) {
        // The status is judged first, for an edit and a delete alike. A delete is then judged only
        // on its invoice and returns there, as the type, customer and vehicle of an order about to
        // go do not matter. A new order has no stored status and goes straight to its references.
        if (auto locked = rt::repair::lockedStatusRefusal(qvNullCheck(rs[QStringLiteral("ROSTATUS")]).toString()))
            return locked;
        if (record_.deleting()) return header_.invoicedRefusal(rs);
    }
    return referencesRefusal();
}

// Brings everything that the bindings do not show by themselves in line with the stored order: the
// tags, the number, the type's code and the totals. The bound boxes must be filled already,
// because the date and the charges are read from them and not from the record.
void frmRGTRO02::showOrder(Recordset& rs)
{
    auto number = [&rs](const char* field) { return qvNullCheck(rs[QString::fromLatin1(field)]).toDouble(); };
    customerJob_.customerTag = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
    lngCurRGTROVTAG = qvNullCheck(rs[QStringLiteral("RGTROVTAG")]).toLong();
    lngCurROTTAG = qvNullCheck(rs[QStringLiteral("ROTTAG")]).toLong();
    lblRGTRONO->setCaption(qvNullCheck(rs[QStringLiteral("RGTRONO")]).toString().trimmed());
    strCurFDATE = txtFDATE->text();
    strCurLDATE = qvMakeDateKey(strCurFDATE);
    // The code is looked up by the tag, so an order shows its type under the code the list has
    // now. With no tag, or one that is no longer in the list, the box is left blank with three
    // spaces.
    const QString type =
        lngCurROTTAG == 0 ? QString()
                          : qvLookupField(rsROTYPES, QStringLiteral("ROTTAG"), rsROTYPES["ROTYPE"],
                                          {{Value::longValue(lngCurROTTAG), rsROTYPES["ROTTAG"]}})
                                .toString();
    txtROTYPE->setText(qvIsBlank(type) ? QStringLiteral("   ") : type);
    // Labor and parts have no box in this window and come from the record; the charges are taken
    // from their boxes just below.
    dblLABOR = number("LABOR");
    dblPARTS = number("PARTS");
    takeCharges();
    customerJob_.showStored();
}

void frmRGTRO02::showTyped()
{
    // The row as another user left it stands in the boxes the user did not type into: the names,
    // the totals and the values the checks keep follow what the boxes show now.
    const RecordBinding& shown = record_.binding();
    // A box typed into keeps the user's text, so its tag or date has to be found again from that
    // text. If the user typed a type and another user changed the customer, CheckROTYPE sets the
    // tag of the typed code; otherwise a tag from the stored order could be saved beside a code it
    // does not belong to.
    if (shown.typed(txtROTYPE)) CheckROTYPE();
    if (shown.typed(txtFDATE)) CheckFDATE();
    if (shown.typed(txtCUSNO)) CheckCUSNO();
    if (shown.typed(txtVIN)) CheckVIN();
    customerJob_.followBoxes();
    takeCharges();
}

// Reads the four charges from their boxes for the totals. A text that is no number counts as 0
// here and raises no error; that is left to CheckAmount, which runs before a save.
void frmRGTRO02::takeCharges()
{
    dblOTHERCHARGES = amountOf(txtOTHERCHARGES->text());
    dblGASOILGREASE = amountOf(txtGASOILGREASE->text());
    dblACCESSORIES = amountOf(txtACCESSORIES->text());
    dblTAX = amountOf(txtTAX->text());
    ShowTotals();
}

// Adds to the record what has no box of its own: the sortable date, the short instructions and the
// totals. The new charges must already be in the record at this point, as the totals are summed
// from its fields and not from the boxes.
void frmRGTRO02::writeOrder(Recordset& rs, bool adding)
{
    header_.writeRecord(rs, adding);
    const RecordBinding& typed = record_.binding();
    // Written only if the date was typed or the order is new. Otherwise the stored value stays,
    // since it belongs to the stored date and not to one this user has entered.
    if (adding || typed.typed(txtFDATE)) rs[QStringLiteral("LDATE")].setValue(strCurLDATE);
    if (adding || typed.typed(txtINSTRUCTIONS))
        rs[QStringLiteral("SHORTINST")].setValue(rt::repair::shortInstructions(txtINSTRUCTIONS->text()));
    // The totals of the charges the row will hold, with LABOR and PARTS as the labor and materials
    // windows left them, read under this save's write lock.
    auto amount = [&rs](const char* field) { return qvNullCheck(rs[QString::fromLatin1(field)]).toDouble(); };
    // Suppose the order was loaded with labor of 200 and the labor window has raised it to 350
    // since. With parts of 100 and charges of 50, a subtotal of 500 is stored and not 350, and
    // with a tax of 30 the total is 530. The members are updated too, so that ShowTotals shows the
    // same after the save.
    dblLABOR = amount("LABOR");
    dblPARTS = amount("PARTS");
    const double subtotal =
        dblLABOR + dblPARTS + amount("OTHERCHARGES") + amount("GASOILGREASE") + amount("ACCESSORIES");
    rs[QStringLiteral("Subtotal")].setValue(Value(subtotal));
    rs[QStringLiteral("TOTAL")].setValue(Value(subtotal + amount("TAX")));
}

QString frmRGTRO02::orderName(Recordset& rs)
{
    return QStringLiteral("Repair order ") + qvNullCheck(rs[QStringLiteral("RGTRONO")]).toString().trimmed();
}

void frmRGTRO02::cmdCancel_Click()
{
    // Lets waiting events run first, among them a check of the field just left. An error recorded
    // by it is then dropped by the next line and does not come up while the window is closing.
    doEvents();
    pending_->Drop();
    if (bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
        bwErrorBox1->setVisible(false);
    }
    unload();
}

void frmRGTRO02::Form_Unload(int& cancel)
{
    (void)cancel;
    // Hands the order's tag on under this window's tag, which is how the list learns the outcome.
    // It is the order's own tag after a save or a plain exit, and -1 when the order is gone.
    qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTROTAG);
    // The recordsets are released before the databases they were opened from are closed. If the
    // load failed, bolDBOpen is still false and header_ is told so.
    rsROTYPES = rsRGTROVLIST = Recordset();
    header_.closeDatabases(bolDBOpen);
}
