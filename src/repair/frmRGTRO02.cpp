#include "repair/frmRGTRO02.h"

#include "repair/frmRGTROV01.h"

#include "customers/customerhandback.h"
#include "kinds/looks.h"
#include "print/frmqvPrint.h"
#include "rental/docnumber.h"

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

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No ");

// A charge as typed (a thousands separator groups digits); 0 for what is no number, which
// CheckAmount refuses before anything is stored.
double amountOf(const QString& text)
{
    return typedNumber(text, rt::db::FieldType::Double).value_or(0);
}

// A meter reading as a whole number, halves to the even neighbour.
std::int32_t readingOf(const QString& text)
{
    const double v = std::nearbyint(qvVal(text));
    if (!(v > -2147483648.0 && v < 2147483647.0)) return v > 0 ? 2147483647 : -2147483647;
    return std::int32_t(v);
}

QString money(double v)
{
    return qvFormatNumber(Value(v), QStringLiteral("#,###,###.00"));
}

}  // namespace

frmRGTRO02::frmRGTRO02() : Form(QStringLiteral("frmRGTRO02"))
{
    setCaption(QStringLiteral("Repair Order Information"));
    setClientSize(9600, 8520);
    setBackColor(this, rt::kinds::kGrey);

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

    cmdCustomerAdd = addButton(QStringLiteral("cmdCustomerAdd"), {6480, 810, 1560, 345}, QStringLiteral("Customer - &Add"));
    cmdCustomerEdit = addButton(QStringLiteral("cmdCustomerEdit"), {6480, 1200, 1560, 345}, QStringLiteral("Customer - &Edit"));
    cmdCustomerView = addButton(QStringLiteral("cmdCustomerView"), {6480, 1590, 1560, 345}, QStringLiteral("Customer - &View"));
    cmdAddVIN = addButton(QStringLiteral("cmdAddVIN"), {6480, 2100, 2640, 345}, QStringLiteral("Add/Update Vehicle &List"));
    cmdDisplayVIN = addButton(QStringLiteral("cmdDisplayVIN"), {6480, 2490, 2640, 345}, QStringLiteral("&Display List of Vehicles"));
    cmdPrintVIN = addButton(QStringLiteral("cmdPrintVIN"), {6480, 2880, 2640, 345}, QStringLiteral("&Print List of Vehicles"));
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
    cmdUpdateExit = addButton(QStringLiteral("cmdUpdateExit"), {6000, 7980, 1500, 375}, QStringLiteral("&Update and Exit"));
    cmdUpdateStay = addButton(QStringLiteral("cmdUpdateStay"), {7560, 7980, 1100, 375}, QStringLiteral("Update &Now"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {8700, 7980, 855, 375}, QStringLiteral("E&xit"));
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);

    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor,
                                                   [this](int number) { return fieldControl(number); });
    customerJob_.configure({txtCUSNO, lblCUSNAME, txtCONTACT, txtCUSPONO, txtCONO, lblCONAME, txtJOBNO, lblJOBNAME},
                           {kCUSNO, kCUSPONO, kCONO, kJOBNO},
                           {.hiddenSkipped = true, .pendingAfterLookup = true},
                           {&rsCUSTOMERS, &rsCOLIST, &rsJOBLIST, &rsRGTSETTINGS, &strDATAPATH, &lngDBTAG},
                           {.failed = [this](int number, const QString& message) { RecordFieldError(number, message); },
                            .passed = [this](int number) { ClearFieldError(number); },
                            .loaded = [this] { return bolLOADED; },
                            .mayChange = [this] { return bolLOADED && changesAllowed(); },
                            .showPending = [this] { ShowPendingError(); }});

    // Keys: Enter moves on; the date takes "=", "+" and "-"; in the instructions only the first key
    // after entering them is filtered, so later Enter keys start new lines.
    const QList<QWidget*> entries{txtROTYPE,      txtFDATE,        txtCUSNO,      txtCONTACT,     txtCUSPONO,
                                  txtVIN,         txtUNITNO,       txtMODELYEAR,  txtMAKE,        txtMODEL,
                                  txtSPEEDOMETER, txtHOURMETER,    txtTOWDOCNO,   txtOTHERCHARGES, txtGASOILGREASE,
                                  txtACCESSORIES, txtTAX,          txtINSTRUCTIONS, cboWRITTENBY, txtCONO,
                                  txtJOBNO,       txtALLOCATIONNO, ckbLUBRICATE,  ckbCHANGEOIL,   optPARTS0,
                                  optPARTS1};
    for (QWidget* w : entries) {
        if (w == txtFDATE || w == txtINSTRUCTIONS) continue;
        onKeyPress(w, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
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
            if (!bolLOADED || customerJob_.inLookup) return;
            if (w == txtROTYPE) strROTYPEAtFocus = txtROTYPE->text();
            customerJob_.entered(w);
            if (pending_->pending()) ShowPendingError();
            if (w == txtINSTRUCTIONS) bolFirstKey = true;
            EnterField(w);
        });
    }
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
    for (int number = kOTHERCHARGES; number <= kTAX; ++number)
        leaving(fieldControl(number), [this, number] { CheckAmount(number); });

    // A "?" or "/" typed first asks for the field's lookup.
    auto request = [this](TextBox* field, std::function<void()> lookup) {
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

    auto flag = [this](CheckBox* check, QString* value) {
        connect(check, &QCheckBox::toggled, this, [this, check, value] {
            if (bolLOADED) *value = check->value() == 1 ? kYes : kNo;
        });
    };
    flag(ckbLUBRICATE, &strLUBRICATE);
    flag(ckbCHANGEOIL, &strCHANGEOIL);
    connect(optPARTS0, &OptionButton::selected, this, [this] {
        if (!bolLOADED) return;
        strRETAINPARTS = kYes;
        strDISCARDPARTS = kNo;
    });
    connect(optPARTS1, &OptionButton::selected, this, [this] {
        if (!bolLOADED) return;
        strRETAINPARTS = kNo;
        strDISCARDPARTS = kYes;
    });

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

void frmRGTRO02::setROStatus(const QString& caption, int colour)
{
    lblROStatus->setCaption(caption);
    setBackColor(lblROStatus, colour);
}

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
    qvClearFieldError(bwErrorBox1, lngNormalColor, fieldControl(number), number);
}

// ---- load ------------------------------------------------------------------------------------------

void frmRGTRO02::Form_Load()
{
    bolDBOpen = bolLOADED = false;
    bolCheckSPEEDOMETER = bolCheckHOURMETER = true;
    bwErrorBox1->setVisible(false);
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.MDB"));
        rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
        rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"));
        rsSHOPEMP = dbCVLRGT.openRecordset(QStringLiteral("SHOPEMP"));
        rsROTYPES = dbCVLRGT.openRecordset(QStringLiteral("ROTYPES"));
        rsRGTROVLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROVLIST"));
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(strDATAPATH + QStringLiteral("\\MAIN.MDB"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        auto setting = [this](const char* field) {
            return cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QString::fromLatin1(field));
        };
        customerJob_.company = setting("ROCONO").toInteger();
        customerJob_.job = setting("ROJOBNO").toString();
        strDefWRITTENBY = setting("WRITTENBY").toString();

        const bool adding = strUpdateMode == QLatin1String("A");
        lblHLASTRGTRONO->setVisible(adding);
        lblLASTRGTRONO->setVisible(adding);
        rt::kinds::fillWrittenBy(cboWRITTENBY, rsSHOPEMP);
        lngNormalColor = backColor(txtCUSNO);
        lngErrorColor = kFieldErrorColor;
        customerJob_.jobSize = cvlGetJOBNOSIZE(strDATAPATH);
        if (customerJob_.jobSize < 1) throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing or Invalid."));
        customerJob_.jobType = cvlGetJOBNOTYPE(strDATAPATH);

        // The mode: caption, buttons and where the tab order starts.
        static const struct {
            const char* mode;
            const char* caption;
        } captions[] = {{"A", "Repair Order - Add"},
                        {"E", "Repair Order - Edit"},
                        {"V", "Repair Order - View"},
                        {"D", "Repair Order - Delete"}};
        for (const auto& c : captions)
            if (strUpdateMode == QLatin1String(c.mode)) setCaption(QString::fromLatin1(c.caption));
        bolChangesAllowed = adding || strUpdateMode == QLatin1String("E");
        QList<QWidget*> order{txtROTYPE,   txtFDATE,        txtCUSNO,        txtCONTACT,     txtCUSPONO,
                              txtVIN,      txtUNITNO,       txtMODELYEAR,    txtMAKE,        txtMODEL,
                              txtSPEEDOMETER, txtHOURMETER, txtTOWDOCNO,     txtOTHERCHARGES, txtGASOILGREASE,
                              txtACCESSORIES, txtTAX,       txtINSTRUCTIONS, cboWRITTENBY,   txtCONO,
                              txtJOBNO,    txtALLOCATIONNO, cmdUpdateExit,   cmdUpdateStay};
        const QList<QWidget*> after{cmdCUSSearch,  cmdCOSearch,     cmdJOBNOSearch, cmdCustomerAdd, cmdCustomerEdit,
                                    cmdCustomerView, cmdAddVIN,     cmdDisplayVIN,  cmdPrintVIN,    ckbLUBRICATE,
                                    ckbCHANGEOIL,  optPARTS1,       optPARTS0,      cmdROTYPESearch};
        if (bolChangesAllowed) {
            cmdCancel->setCaption(QStringLiteral("&Cancel"));
            order << cmdCancel << after;
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{cmdUpdateStay, cmdCustomerAdd, cmdCustomerEdit,
                                                              cmdCustomerView, cmdROTYPESearch, cmdCUSSearch,
                                                              cmdCOSearch, cmdJOBNOSearch, cmdAddVIN, cmdDisplayVIN,
                                                              cmdPrintVIN})
                w->setVisible(false);
            rt::kinds::showReadOnlyButtons(cmdUpdateExit, cmdCancel, strUpdateMode == QLatin1String("D"));
            order.prepend(cmdCancel);
            order << after;
        }
        for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

        if (adding) {
            customerJob_.customerTag = lngCurRGTROVTAG = 0;
            customerJob_.poRequired = false;
            strCurFDATE = cvlGetToday();
            txtFDATE->setText(qvFormatDate(strCurFDATE));
            strCurLDATE = qvMakeDateKey(strCurFDATE);
            strCurRGTRONO = rt::rental::peekDocNumber(strDATAPATH, rt::rental::DocCounter::RepairOrder);
            lblRGTRONO->setCaption(strCurRGTRONO);
            for (TextBox* t : {txtCUSNO, txtCONTACT, txtCUSPONO, txtUNITNO, txtMODELYEAR, txtVIN, txtMAKE, txtMODEL,
                               txtHOURMETER, txtSPEEDOMETER, txtTOWDOCNO, txtOTHERCHARGES, txtGASOILGREASE,
                               txtACCESSORIES, txtTAX, txtALLOCATIONNO})
                t->setText(QString(t->maxLength(), u' '));
            strLUBRICATE = strCHANGEOIL = strRETAINPARTS = strDISCARDPARTS = kNo;
            txtINSTRUCTIONS->setText(QString());
            cboWRITTENBY->setText(strDefWRITTENBY);
            txtCONO->setText(qvPadInt(customerJob_.company, 2));
            txtJOBNO->setText(customerJob_.job);
            dblLABOR = dblPARTS = dblOTHERCHARGES = dblGASOILGREASE = dblACCESSORIES = dblTAX = 0;
            strCurROTYPE = kBlank;
            lngCurROTTAG = 0;
        } else {
            Recordset& rs = rsRGTROLIST;
            rs.setBookmark(strROBookmark);
            loadedRO_ = loadOrder(rs);
            auto text = [&rs](const char* field) { return qvNullCheck(rs[QString::fromLatin1(field)]).toString(); };
            auto number = [&rs](const char* field) { return qvNullCheck(rs[QString::fromLatin1(field)]).toDouble(); };
            customerJob_.customerTag = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
            lngCurRGTROVTAG = qvNullCheck(rs[QStringLiteral("RGTROVTAG")]).toLong();
            strCurRGTRONO = text("RGTRONO").trimmed();
            lblRGTRONO->setCaption(strCurRGTRONO);
            strCurFDATE = text("FDATE");
            txtFDATE->setText(strCurFDATE);
            strCurLDATE = qvMakeDateKey(strCurFDATE);
            txtUNITNO->setText(text("UNITNO"));
            txtMODELYEAR->setText(text("MODELYEAR"));
            txtVIN->setText(text("VIN"));
            txtMAKE->setText(text("MAKE"));
            txtMODEL->setText(text("MODEL"));
            txtCONTACT->setText(text("CONTACT"));
            txtCUSPONO->setText(text("CUSPONO"));
            txtHOURMETER->setText(text("HOURMETER"));
            txtSPEEDOMETER->setText(text("SPEEDOMETER"));
            txtTOWDOCNO->setText(text("TOWDOCNO"));
            strLUBRICATE = text("LUBRICATE");
            strCHANGEOIL = text("CHANGEOIL");
            strRETAINPARTS = text("RETAINPARTS");
            strDISCARDPARTS = text("DISCARDPARTS");
            dblLABOR = number("LABOR");
            dblPARTS = number("PARTS");
            dblOTHERCHARGES = number("OTHERCHARGES");
            dblGASOILGREASE = number("GASOILGREASE");
            dblACCESSORIES = number("ACCESSORIES");
            dblTAX = number("TAX");
            const QString pattern = QStringLiteral("######.00");
            txtOTHERCHARGES->setText(qvFormatNumber(Value(dblOTHERCHARGES), pattern));
            txtGASOILGREASE->setText(qvFormatNumber(Value(dblGASOILGREASE), pattern));
            txtACCESSORIES->setText(qvFormatNumber(Value(dblACCESSORIES), pattern));
            txtTAX->setText(qvFormatNumber(Value(dblTAX), pattern));
            loadedCharges_ = typedCharges();
            txtINSTRUCTIONS->setText(text("INSTRUCTIONS"));
            cboWRITTENBY->setText(text("WRITTENBY"));
            txtCONO->setText(QString::number(qvNullCheck(rs[QStringLiteral("CONO")]).toInteger()));
            txtJOBNO->setText(text("JOBNO"));
            txtALLOCATIONNO->setText(text("ALLOCATIONNO"));
            lngCurROTTAG = qvNullCheck(rs[QStringLiteral("ROTTAG")]).toLong();
        }
        const QString type =
            lngCurROTTAG == 0 ? QString()
                              : qvLookupField(rsROTYPES, QStringLiteral("ROTTAG"), rsROTYPES["ROTYPE"],
                                              {{Value::longValue(lngCurROTTAG), rsROTYPES["ROTTAG"]}})
                                    .toString();
        txtROTYPE->setText(qvIsBlank(type) ? QStringLiteral("   ") : type);
        ckbLUBRICATE->setValue(strLUBRICATE != kNo ? 1 : 0);
        ckbCHANGEOIL->setValue(strCHANGEOIL != kNo ? 1 : 0);
        optPARTS0->setValue(strRETAINPARTS != kNo);
        optPARTS1->setValue(strDISCARDPARTS != kNo);
        ShowTotals();
        if (customerJob_.customerTag != 0) customerJob_.showCustomer(customerJob_.customerTag);
        customerJob_.showCompanyAndJob();
        bolDBOpen = bolLOADED = true;
        if (bolChangesAllowed)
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
    if (!bolChangesAllowed) {
        MsgBox(QStringLiteral("Changes Not Allowed When Viewing."), vbInformation, QStringLiteral("Changes Not Allowed"));
        cmdCancel->setFocus();
        return;
    }
    if (qobject_cast<TextBox*>(control)) qvSelectAll(control);
}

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
    if (txtFDATE->isHidden()) return;
    const QString typed = txtFDATE->text();
    // A blank date would store no date, or one that disagrees with the sortable date: refused.
    const QString date = qvIsBlank(typed) ? QString() : qvFormatDate(typed);
    if (qvIsBlank(date)) {
        RecordFieldError(kFDATE, QStringLiteral("Invalid Date: ") + typed);
        return;
    }
    strCurFDATE = date;
    txtFDATE->setText(date);
    strCurLDATE = qvMakeDateKey(date);
    ClearFieldError(kFDATE);
}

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
}

void frmRGTRO02::CheckSPEEDOMETER()
{
    CheckMeter(txtSPEEDOMETER, QStringLiteral("SPEEDOMETER"), kSPEEDOMETER, bolCheckSPEEDOMETER, false);
}

void frmRGTRO02::CheckHOURMETER()
{
    CheckMeter(txtHOURMETER, QStringLiteral("HOURMETER"), kHOURMETER, bolCheckHOURMETER, true);
}

void frmRGTRO02::CheckMeter(TextBox* box, const QString& column, int number, bool& armed, bool hours)
{
    if (box->isHidden()) return;
    const QString typed = box->text();
    if (qvIsNotBlank(typed) && lngCurRGTROVTAG != 0) {
        const std::int32_t entered = readingOf(typed);
        std::int32_t earlier = 0;
        Recordset& rs = rsRGTROLIST;
        const KeyList vehicle{{Value::longValue(lngCurRGTROVTAG), rs[QStringLiteral("RGTROVTAG")]}};
        if (!qvSeek(rs, QStringLiteral("RGTROVTAG"), vehicle).isEmpty()) {
            // The vehicle's orders in date order, up to the first not dated earlier than this one.
            while (qvInbounds(rs, vehicle)) {
                if (rs.bookmark() != strROBookmark) {
                    if (qvNullCheck(rs[QStringLiteral("LDATE")]).toString() >= strCurLDATE) break;
                    earlier = readingOf(qvNullCheck(rs[column]).toString());
                }
                rs.moveNext();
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
            if (MsgBox(question, vbYesNo | vbCritical, QStringLiteral("Warning")) == vbYes) {
                armed = false;
            } else {
                RecordFieldError(number, (hours ? QStringLiteral("Hours Entered is Less Than Earlier Repair Order Hours: ")
                                                : QStringLiteral("Milage Entered is Less Than Earlier Repair Order Milage: ")) +
                                             QString::number(earlier));
                return;
            }
        }
    }
    ClearFieldError(number);
}

void frmRGTRO02::CheckALLOCATIONNO()
{
    if (txtALLOCATIONNO->isHidden()) return;
    if (qvIsBlank(txtALLOCATIONNO->text())) {
        RecordFieldError(kALLOCATIONNO, QStringLiteral("Allocation Number is Empty."));
        return;
    }
    ClearFieldError(kALLOCATIONNO);
}

void frmRGTRO02::CheckAmount(int number)
{
    auto* box = static_cast<TextBox*>(fieldControl(number));
    const auto amount = typedNumber(box->text(), rt::db::FieldType::Double);
    if (!amount) {
        RecordFieldError(number, invalidNumberMessage(box->text()));
        return;
    }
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
    customerJob_.inLookup = true;
    const QString found = search();
    customerJob_.inLookup = false;
    if (qvIsNotBlank(found))
        take(found);
    else
        restore();
    ShowPendingError();
    field->setFocus();
}

void frmRGTRO02::LookupROTYPE()
{
    RunLookup(
        txtROTYPE, [this] { return cvlRGTROTYPESSearch(strDATAPATH); },
        [this](const QString& found) {
            rsROTYPES.setBookmark(found);
            lngCurROTTAG = qvNullCheck(rsROTYPES[QStringLiteral("ROTTAG")]).toLong();
            strCurROTYPE = qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString();
            txtROTYPE->setText(strCurROTYPE);
            strROTYPEAtFocus = strCurROTYPE;
            CheckROTYPE();
        },
        [this] { txtROTYPE->setText(strROTYPEAtFocus); });
}

// ---- customer and vehicle commands -------------------------------------------------------------------------

void frmRGTRO02::openCustomerWindow(const QString& mode)
{
    const rt::customers::CustomerOpener opener{strDATAPATH, strUSERPATH, strUSERNAME, strMODULEID,
                                               lngDBTAG,    lngUSERTAG,  lngSESSION};
    customerJob_.openCustomerWindow([&](std::int32_t customerTag, std::function<void()> closed) {
        rt::customers::openCustomerWindow(this, opener, rsCUSTOMERS, mode, customerTag, std::move(closed));
    });
}

void frmRGTRO02::Form_Activate()
{
    if (customerJob_.customerHandedBack()) {
        customerJob_.takeHandedBackCustomer();
    } else if (bolFromPrint) {
        bolFromPrint = false;
        txtVIN->setFocus();
    }
}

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
    try {
        if (lngCurRGTROVTAG == 0) {
            const std::int32_t tag = qvGetNewTag(strDATAPATH, QStringLiteral("RGTROVTAG"), QStringLiteral("CVLRGT"),
                                                 QStringLiteral("RGTTAGS"), 0);
            // Without a tag the vehicle would name none: nothing is written.
            if (tag <= 0) return;
            lngCurRGTROVTAG = tag;
        }
        Recordset& rs = rsRGTROVLIST;
        rs.setIndex(QStringLiteral("RGTROVVIN"));
        rs.seek(QStringLiteral("="), {Value(txtVIN->text())});
        const bool adding = rs.noMatch();
        if (adding)
            rs.addNew();
        else
            rs.edit();
        rs[QStringLiteral("RGTROVTAG")].setValue(Value::longValue(lngCurRGTROVTAG));
        rs[QStringLiteral("CUSTAG")].setValue(Value::longValue(customerJob_.customerTag));
        rs[QStringLiteral("VIN")].setValue(txtVIN->text());
        rs[QStringLiteral("MODELYEAR")].setValue(txtMODELYEAR->text());
        rs[QStringLiteral("UNITNO")].setValue(txtUNITNO->text());
        rs[QStringLiteral("MAKE")].setValue(txtMAKE->text());
        rs[QStringLiteral("MODEL")].setValue(txtMODEL->text());
        rs[QStringLiteral("UserName")].setValue(strUSERNAME);
        rs[QStringLiteral("EDITDATE")].setValue(cvlGetToday());
        rs.update();
        MsgBox(adding ? QStringLiteral("New Vehicle Added to List of Customer Vehicles.")
                      : QStringLiteral("Vehicle Information Updated in the List of Customer Vehicles."),
               vbOKOnly, QStringLiteral("Notice"));
    } catch (const Error& e) {
        if (rsRGTROVLIST.isOpen() && rsRGTROVLIST.editMode() != rt::db::EditNone) rsRGTROVLIST.cancelUpdate();
        qvShowError(name() + QStringLiteral(": cmdAddVIN_Click()"), QString::number(e.number), e.description);
    }
    txtVIN->setFocus();
}

void frmRGTRO02::cmdDisplayVIN_Click()
{
    if (!bolLOADED || !changesAllowed()) return;
    if (customerJob_.customerTag == 0) {
        MsgBox(QStringLiteral("Select a Customer First."), vbOKOnly, QStringLiteral("Cannot Display List"));
        txtCUSNO->setFocus();
        return;
    }
    frmRGTROV01& picker = frmRGTROV01::instance();
    picker.strDATAPATH = strDATAPATH;
    picker.lngDBTAG = lngDBTAG;
    picker.lngCUSTAG = customerJob_.customerTag;
    picker.lngRGTROVTAG = lngCurRGTROVTAG;
    picker.lngMAINHeight = lngMAINHeight;
    picker.lngMAINWidth = lngMAINWidth;
    if (auto* name = qobject_cast<Label*>(picker.control(QStringLiteral("lblCUSNAME"))))
        name->setCaption(lblCUSNAME->caption());
    picker.showModal();
    const std::int32_t chosen = picker.lngRGTROVTAG;
    if (chosen != 0) {
        lngCurRGTROVTAG = chosen;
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
    bolFromPrint = true;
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
    if (!bolChangesAllowed && strUpdateMode != QLatin1String("D")) return;
    try {
        UpdateRO();
    } catch (const Error& e) {
        if (rsRGTROLIST.isOpen() && rsRGTROLIST.editMode() != rt::db::EditNone) rsRGTROLIST.cancelUpdate();
        qvShowError(name() + QStringLiteral(": UpdateRO"), QString::number(e.number), e.description);
        return;
    }
    // A refused update leaves the cursor in the field that failed.
    if (bwErrorBox1->HasErrors()) return;
    if (andExit)
        unload();
    else
        cmdCancel->setFocus();
}

void frmRGTRO02::UpdateRO()
{
    if (strUpdateMode == QLatin1String("D")) {
        if (MsgBox(QStringLiteral("OK to Delete this Repair Order?"), vbYesNo | vbQuestion,
                   QStringLiteral("Confirm Delete")) == vbYes) {
            try {
                rsRGTROLIST.seekLoaded(strROBookmark, QStringLiteral("Repair order %1").arg(strCurRGTRONO));
                rsRGTROLIST.remove();
            } catch (const Error& e) {
                // Gone already: the list drops it on close, and the user is told whose doing it was.
                if (e.number == rt::db::errc::DeletedSinceLoad) lngRGTROTAG = -1;
                throw;
            }
            lngRGTROTAG = -1;
        }
        return;
    }
    for (void (frmRGTRO02::*check)() : {&frmRGTRO02::CheckROTYPE, &frmRGTRO02::CheckFDATE, &frmRGTRO02::CheckVIN,
                                        &frmRGTRO02::CheckCUSNO, &frmRGTRO02::CheckCUSPONO}) {
        (this->*check)();
        if (pending_->pending()) ShowPendingError();
    }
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
    if (bwErrorBox1->HasErrors()) {
        MsgBox(QStringLiteral("Errors Detected: ") + kCRLF + kCRLF + bwErrorBox1->ErrorList(), vbCritical,
               QStringLiteral("Cannot Update"));
        fieldControl(bwErrorBox1->ErrorField())->setFocus();
        return;
    }
    const bool adding = strUpdateMode == QLatin1String("A");
    Recordset& rs = rsRGTROLIST;
    std::int32_t tag = 0;
    if (adding) {
        const QString number = rt::rental::takeDocNumber(strDATAPATH, rt::rental::DocCounter::RepairOrder);
        if (number.isEmpty()) return;
        // A tag of 0 would name no order: without one nothing is written.
        tag = qvGetNewTag(strDATAPATH, QStringLiteral("RGTROTAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0);
        if (tag <= 0) {
            MsgBox(QStringLiteral("The Repair Order has not been Saved. Please Try Again."), vbCritical,
                   QStringLiteral("Cannot Update"));
            return;
        }
        strCurRGTRONO = number;
        dblLABOR = dblPARTS = 0;
        ShowTotals();
        rs.addNew();
        rs[QStringLiteral("RGTROTAG")].setValue(Value::longValue(tag));
        rs[QStringLiteral("RGTRONO")].setValue(number);
        rs[QStringLiteral("ROSTATUS")].setValue(QStringLiteral("Open"));
        lblRGTRONO->setCaption(number);
    } else {
        // The labor and materials windows keep LABOR and PARTS: the totals take them as they are now.
        // The edit reads the row afresh, or tells that another user deleted it.
        rs.editLoaded(loadedRO_);
        auto now = [&rs](const char* field) { return qvNullCheck(rs[QString::fromLatin1(field)]).toDouble(); };
        dblLABOR = now("LABOR");
        dblPARTS = now("PARTS");
        // A charge this window leaves as it loaded it keeps what the row holds now (another user's
        // change stands), and the totals are of the charges the row will hold.
        const char* const chargeFields[] = {"OTHERCHARGES", "GASOILGREASE", "ACCESSORIES", "TAX"};
        double* const charges[] = {&dblOTHERCHARGES, &dblGASOILGREASE, &dblACCESSORIES, &dblTAX};
        const std::array<double, 4> typed = typedCharges();
        for (std::size_t i = 0; i < 4; ++i)
            *charges[i] = typed[i] == loadedCharges_[i] ? now(chargeFields[i]) : typed[i];
    }
    auto set = [&rs](const char* field, const Value& value) { rs[QString::fromLatin1(field)].setValue(value); };
    set("ROTTAG", Value::longValue(lngCurROTTAG));
    set("RGTROVTAG", Value::longValue(lngCurRGTROVTAG));
    set("FDATE", strCurFDATE);
    set("LDATE", strCurLDATE);
    set("CUSTAG", Value::longValue(customerJob_.customerTag));
    set("CONTACT", txtCONTACT->text());
    set("CUSPONO", txtCUSPONO->text());
    set("UNITNO", txtUNITNO->text());
    set("MODELYEAR", txtMODELYEAR->text());
    set("VIN", txtVIN->text());
    set("MAKE", txtMAKE->text());
    set("MODEL", txtMODEL->text());
    set("HOURMETER", txtHOURMETER->text());
    set("SPEEDOMETER", txtSPEEDOMETER->text());
    set("TOWDOCNO", txtTOWDOCNO->text());
    set("LUBRICATE", strLUBRICATE);
    set("CHANGEOIL", strCHANGEOIL);
    set("RETAINPARTS", strRETAINPARTS);
    set("DISCARDPARTS", strDISCARDPARTS);
    if (adding) {
        dblOTHERCHARGES = amountOf(txtOTHERCHARGES->text());
        dblGASOILGREASE = amountOf(txtGASOILGREASE->text());
        dblACCESSORIES = amountOf(txtACCESSORIES->text());
        dblTAX = amountOf(txtTAX->text());
    }
    ShowTotals();
    set("OTHERCHARGES", Value(dblOTHERCHARGES));
    set("GASOILGREASE", Value(dblGASOILGREASE));
    set("ACCESSORIES", Value(dblACCESSORIES));
    set("TAX", Value(dblTAX));
    set("Subtotal", Value(dblSubtotal));
    set("TOTAL", Value(dblTOTAL));
    set("WRITTENBY", cboWRITTENBY->text());
    const QString instructions = txtINSTRUCTIONS->text();
    set("INSTRUCTIONS", qvIsBlank(instructions) ? kBlank : instructions);
    set("SHORTINST", (instructions.trimmed() + QString(50, u' ')).left(50));
    set("CONO", Value::integer(customerJob_.company));
    set("JOBNO", customerJob_.job);
    set("ALLOCATIONNO", txtALLOCATIONNO->text());
    // The prints tell an internal order by its type code.
    set("ROTYPE", lngCurROTTAG == 0 ? kBlank : txtROTYPE->text().trimmed().toUpper());
    rs.update();
    loadedCharges_ = typedCharges();
    if (adding) {
        strROBookmark = rs.lastModified();
        // The window stays on the order it saved, which a further update edits.
        strUpdateMode = QStringLiteral("E");
        setCaption(QStringLiteral("Repair Order - Edit"));
        lblHLASTRGTRONO->setVisible(false);
        lblLASTRGTRONO->setVisible(false);
        lngRGTROTAG = tag;
        cvlSetAddInfo(rs, strROBookmark, strUSERNAME);
        rs.setBookmark(strROBookmark);
        loadedRO_ = loadOrder(rs);
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("WRITTENBY"), cboWRITTENBY->text());
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCONO"), Value::integer(customerJob_.company));
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROJOBNO"), customerJob_.job);
    } else {
        cvlSetEditInfo(rs, strROBookmark, strUSERNAME);
    }
}

std::array<double, 4> frmRGTRO02::typedCharges() const
{
    return {amountOf(txtOTHERCHARGES->text()), amountOf(txtGASOILGREASE->text()), amountOf(txtACCESSORIES->text()),
            amountOf(txtTAX->text())};
}

rt::db::LoadedRow frmRGTRO02::loadOrder(Recordset& rs)
{
    rt::db::LoadedRow row = rs.loaded(
        QStringLiteral("Repair order %1").arg(qvNullCheck(rs[QStringLiteral("RGTRONO")]).toString().trimmed()));
    // The totals follow LABOR and PARTS as the row holds them at the save; the stamps are whoever's
    // saved last.
    row.keepLast({QStringLiteral("Subtotal"), QStringLiteral("TOTAL"), QStringLiteral("EDITNAME"),
                  QStringLiteral("EDITDATE"), QStringLiteral("EDITTIME")});
    return row;
}

void frmRGTRO02::cmdCancel_Click()
{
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
    qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTROTAG);
    rsRGTROLIST = rsCUSTOMERS = rsSHOPEMP = rsROTYPES = rsRGTROVLIST = Recordset();
    rsCOLIST = rsJOBLIST = rsRGTSETTINGS = Recordset();
    if (bolDBOpen) {
        dbMAIN.close();
        wksMAIN.close();
        dbCVLRGT.close();
        wksCVLRGT.close();
        dbUSER.close();
        wksUSER.close();
    }
}
