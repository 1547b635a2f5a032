#include "rental/frmRGTRA03.h"

#include "core/sharedtext.h"
#include "core/typednumber.h"

#include "rental/agreements.h"

#include "kinds/looks.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/frmqvCalenderBox.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "jobsite/sitesettings.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/filelists.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using namespace rt::rental;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::kEditColour;

namespace {

constexpr int kRA03Rows = 8;
constexpr int kRA03RowTop = 1080;
constexpr int kParkTop = 3420;

// The columns, left to right; `field` is the line editor's field number of its box (0: none).
struct Col {
    const char* name;
    const char* heading;
    int left;
    int width;
    int align;
    int field;
    int maxLength;
};
const Col kCols[14] = {
    {"EQNO", " Equipment #", 315, 1200, vbLeftJustify, kFieldEquipment, 12},
    {"RNAME", " Description", 1500, 2250, vbLeftJustify, 0, 0},
    {"RATYPE", "12/24?", 3735, 600, vbCenter, kFieldRentalType, 2},
    {"FSTART", "Start", 4320, 1170, vbCenter, kFieldStart, 10},
    {"FSTOP", "Stop", 5475, 1170, vbCenter, kFieldStop, 10},
    {"MILEAGEOUT", "Mileage Out", 6630, 900, vbCenter, kFieldMileageOut, 8},
    {"MILEAGEIN", "Mileage In", 7515, 900, vbCenter, kFieldMileageIn, 8},
    {"HOURSOUT", "Hours Out", 8400, 800, vbCenter, kFieldHoursOut, 6},
    {"HOURSIN", "Hours In", 9185, 800, vbCenter, kFieldHoursIn, 6},
    {"FULLYFUELED", "Fuel Full?", 9970, 600, vbCenter, kFieldFuel, 1},
    {"NOOFDAYS", "Days", 10555, 600, vbCenter, 0, 0},
    {"NOOFWEEKS", "Weeks", 11140, 800, vbCenter, 0, 0},
    {"NOOFMONTHS", "Months", 11925, 900, vbCenter, 0, 0},
    {"AMOUNT", "Amount", 12810, 1300, vbRightJustify, 0, 0},
};

QString moneyRA03(double amount)
{
    return qvFormatNumber(Value(amount), QStringLiteral("##,###,###.00")) + kBlank;
}

QString rateText(double rate)
{
    return qvFormatNumber(Value(rate), QStringLiteral("###,###.00")) + kBlank;
}

// The fuel flag as stored, from the box's letter, and back.
QString fuelStored(const QString& letter)
{
    const QString text = letter.toUpper().trimmed();
    if (text == QLatin1String("Y")) return QStringLiteral("Yes");
    if (text == QLatin1String("N")) return QStringLiteral("No");
    if (text.isEmpty()) return kBlank;
    return QStringLiteral("???");
}

QString fuelLetter(const QString& stored)
{
    const QString text = stored.toUpper().trimmed();
    if (text == QLatin1String("YES")) return QStringLiteral("Y");
    if (text == QLatin1String("NO")) return QStringLiteral("N");
    if (text.isEmpty()) return kBlank;
    return QStringLiteral("?");
}

// A reading typed as text, to the nearest whole one (halves to even); its box's check has refused
// a text that is no number or out of range, so what is left reads 0.
std::int32_t reading(const QString& text)
{
    return typedLong(text).value_or(0);
}

}   // namespace

frmRGTRA03::frmRGTRA03() : ListWindow(QStringLiteral("frmRGTRA03"))
{
    setCaption(QStringLiteral("Rental Agreement Detail"));
    setClientSize(14700, 5160);
    setBackColor(this, rt::kinds::kGrey);

    auto header = [this](const char* name, int left, int width, const char* caption) {
        addLabel(QStringLiteral("lblH") + QString::fromLatin1(name), {left, 150, width, 255},
                 QString::fromLatin1(caption))
            ->setTextAlign(vbRightJustify);
    };
    auto value = [this](const char* name, int left, int width) {
        Label* l = addLabel(QString::fromLatin1(name), {left, 135, width, 285}, kBlank);
        l->setBorderStyle(1);
        setBackColor(l, rt::kinds::kHeading);
        return l;
    };
    header("RGTRANOCaption", 120, 1100, "R/A Number:");
    lblRGTRANO = value("lblRGTRANO", 1260, 1230);
    header("CONOCaption", 2580, 600, "Co #:");
    lblCONO = value("lblCONO", 3240, 585);
    header("JOBNOCaption", 3900, 600, "Job #:");
    lblJOBNO = value("lblJOBNO", 4560, 1065);
    header("CUSNAMECaption", 5760, 900, "Customer:");
    lblCUSNAME = value("lblCUSNAME", 6720, 3660);

    // Headings two lines high: "Mileage Out" and "Fuel Full?" wrap whole in their narrow columns.
    constexpr int kHeadTop = 570;
    constexpr int kHeadHeight = kRA03RowTop - kHeadTop;
    Label* top = addLabel(QStringLiteral("lblRowTop"), {120, kHeadTop, 210, kHeadHeight}, QString());
    rt::kinds::headings({top});
    lblRowStart = addArray<Label>(QStringLiteral("lblRowStart"), kRA03Rows, rt::kinds::rowPlaces(120, 210, kRA03RowTop));
    rt::kinds::cells(lblRowStart, rt::kinds::kHeading);
    for (Label* l : lblRowStart) l->setTextAlign(vbCenter);
    TextBox* boxes[14] = {};
    for (int i = 0; i < 14; ++i) {
        const Col& c = kCols[i];
        const QString field = QString::fromLatin1(c.name);
        Label* h = addLabel(QStringLiteral("lblH") + field, {c.left, kHeadTop, c.width, kHeadHeight},
                            QString::fromLatin1(c.heading));
        rt::kinds::headings({h});
        if (c.align != vbLeftJustify) h->setTextAlign(vbCenter);
        if (i == 11) lblHNOOFWEEKS = h;
        if (i == 12) lblHNOOFMONTHS = h;
        cells_[i] = addArray<Label>(QStringLiteral("lbl") + field, kRA03Rows,
                                    rt::kinds::rowPlaces(c.left, c.width, kRA03RowTop));
        rt::kinds::cells(cells_[i]);
        for (Label* l : cells_[i]) l->setTextAlign(c.align);
        if (c.field != 0) {
            boxes[i] = addTextBox(QStringLiteral("txt") + field, {c.left, kParkTop, c.width, 285}, c.maxLength);
            setBackColor(boxes[i], kEditColour);
            if (c.align == vbCenter) boxes[i]->setTextAlign(vbCenter);
        }
    }
    txtEQNO = boxes[0];
    txtRATYPE = boxes[2];
    txtFSTART = boxes[3];
    txtFSTOP = boxes[4];
    txtMILEAGEOUT = boxes[5];
    txtMILEAGEIN = boxes[6];
    txtHOURSOUT = boxes[7];
    txtHOURSIN = boxes[8];
    txtFULLYFUELED = boxes[9];
    auto shownLabel = [this](const char* name, int column) {
        const Col& c = kCols[column];
        Label* l = addLabel(QString::fromLatin1(name), {c.left, kParkTop, c.width, 285}, kBlank);
        l->setBorderStyle(1);
        setBackColor(l, kEditColour);
        l->setTextAlign(c.align);
        addEditRowControl(l);
        return l;
    };
    lblDRNAME = shownLabel("lblDRNAME", 1);
    lblDNOOFDAYS = shownLabel("lblDNOOFDAYS", 10);
    lblDNOOFWEEKS = shownLabel("lblDNOOFWEEKS", 11);
    lblDNOOFMONTHS = shownLabel("lblDNOOFMONTHS", 12);
    lblDAMOUNT = shownLabel("lblDAMOUNT", 13);
    cmdDateSelectStart = addButton(QStringLiteral("cmdDateSelectStart"),
                                   {kCols[3].left + kCols[3].width - 210, kParkTop + 20, 195, 245}, QStringLiteral("#"));
    cmdDateSelectStop = addButton(QStringLiteral("cmdDateSelectStop"),
                                  {kCols[4].left + kCols[4].width - 210, kParkTop + 20, 195, 245}, QStringLiteral("#"));
    // The "#" buttons stand over the right end of the date boxes: the dates are centred left of them.
    for (TextBox* t : {txtFSTART, txtFSTOP}) t->setTextMargins(0, 0, cmdDateSelectStart->width() + 2, 0);
    for (CommandButton* b : {cmdDateSelectStart, cmdDateSelectStop}) {
        setTabStop(b, false);
        addEditRowControl(b);
    }

    addNavigationStrip(14220, {825, 1110, 1395, 1680, 2430, 2715, 3000}, 240, 285, 750);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {240, 3840, 6000, 1080});
    CmdAdd = addButton(QStringLiteral("CmdAdd"), {7200, 4560, 855, 375}, QStringLiteral("&Add"));
    CmdEdit = addButton(QStringLiteral("CmdEdit"), {8160, 4560, 855, 375}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {9120, 4560, 855, 375}, QStringLiteral("&Delete"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {12120, 4560, 855, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {13320, 4560, 855, 375}, QStringLiteral("E&xit"));

    for (int i = 0; i < 14; ++i) addColumn(cells_[i], QString::fromLatin1(kCols[i].name), boxes[i]);
    // Beside its boxes the line is priced by its equipment, type and dates: what the fee computes
    // from them is named by the columns that show it.
    auto heading = [this](const char* column) {
        return RecordBinding::captionOf(findChild<Label*>(QStringLiteral("lblH") + QLatin1String(column)));
    };
    RecordBinding& entry = entryBinding();
    entry.reads(QStringLiteral("EQTAG"), heading("EQNO"));
    entry.computed(QStringLiteral("LSTART"), heading("FSTART"), {QStringLiteral("FSTART")});
    entry.computed(QStringLiteral("LSTOP"), heading("FSTOP"), {QStringLiteral("FSTOP")});
    const QStringList pricedBy{QStringLiteral("EQTAG"), QStringLiteral("RATYPE"), QStringLiteral("LSTART"),
                               QStringLiteral("LSTOP")};
    for (const char* fee : {"NOOFDAYS", "NOOFWEEKS", "NOOFMONTHS", "AMOUNT"})
        entry.computed(QString::fromLatin1(fee), heading(fee), pricedBy);
    entry.computed(QStringLiteral("RATETAG"), heading("AMOUNT"), pricedBy);
    entry.computed(QStringLiteral("FEETYPE"), heading("NOOFWEEKS"), pricedBy);
    entry.computed(QStringLiteral("FEERATE"), heading("NOOFMONTHS"), pricedBy);
    setRowStart(lblRowStart);
    setCommands(CmdAdd, CmdEdit, CmdDelete, nullptr, cmdUpdate, CmdExit);
    setReloadOnActivate(true);

    // The checks run as a box is left while the edit row is open.
    for (int i = 0; i < 14; ++i) {
        TextBox* b = boxes[i];
        if (!b) continue;
        const int field = kCols[i].field;
        onLostFocus(b, [this, b, field] {
            if (!b->isVisible() || editMode() == RecordMode::View || !line_) return;
            line_->setText(field, b->text());
            line_->checkField(field);
        });
    }
    onKeyPress(txtRATYPE, [this](int& keyAscii) {
        if (keyAscii != '+' && keyAscii != '-') return;
        txtRATYPE->setText(txtRATYPE->text() == QLatin1String("12") ? QStringLiteral("24") : QStringLiteral("12"));
        keyAscii = 0;
    });
    for (TextBox* b : {txtFSTART, txtFSTOP})
        onKeyPress(b, [b](int& keyAscii) {
            const QString date = qvApplyDateKey(keyAscii, b->text());
            if (qvIsBlank(date)) return;
            b->setText(date);
            keyAscii = 0;
        });
    connect(txtEQNO, &QLineEdit::textEdited, this, [this] {
        if (!line_ || !qvIsSearchRequest(txtEQNO->text(), listLoaded())) return;
        txtEQNO->setText(QStringLiteral("  "));
        line_->setText(kFieldEquipment, txtEQNO->text());
        line_->ShowEquipmentName();
        txtEQNO->setFocus();
    });
    connect(cmdDateSelectStart, &QPushButton::clicked, this, [this] { pickDate(txtFSTART, nullptr); });
    connect(cmdDateSelectStop, &QPushButton::clicked, this, [this] { pickDate(txtFSTOP, txtFSTART); });
}

frmRGTRA03::~frmRGTRA03() = default;

void frmRGTRA03::setHeader(const QString& number, const QString& company, const QString& job, const QString& customer)
{
    lblRGTRANO->setCaption(number);
    lblCONO->setCaption(company);
    lblJOBNO->setCaption(job);
    lblCUSNAME->setCaption(customer);
}

TextBox* frmRGTRA03::box(int field) const
{
    switch (field) {
    case kFieldRentalType: return txtRATYPE;
    case kFieldStart: return txtFSTART;
    case kFieldStop: return txtFSTOP;
    case kFieldMileageIn: return txtMILEAGEIN;
    case kFieldMileageOut: return txtMILEAGEOUT;
    case kFieldHoursIn: return txtHOURSIN;
    case kFieldHoursOut: return txtHOURSOUT;
    case kFieldFuel: return txtFULLYFUELED;
    default: return txtEQNO;
    }
}

// ---- load and unload ---------------------------------------------------------------------------------

void frmRGTRA03::Form_Load()
{
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
        Recordset agreements = dbCVLRGT.openRecordset(QStringLiteral("RGTRALIST"));
        rsEQUIPMENT = dbCVLRGT.openRecordset(QStringLiteral("EQUIPMENT"));
        rsEQUIPMENT.setIndex(QStringLiteral("EQTAG"));
        rsRGTRAIBLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTRAIBLIST"));
        rsRGTRAIDLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTRAIDLIST"));
        rsRGTRAILLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTRAILLIST"));
        bwErrorBox1->setVisible(false);
        lngNormalColor = kEditColour;

        intFeeMethod = cvlGetRGTRAMETHOD(strDATAPATH);
        if (intFeeMethod == 0) throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing or Invalid."));
        if (intFeeMethod != 1) {
            lblHNOOFWEEKS->setCaption(QStringLiteral("Rate Type"));
            lblHNOOFMONTHS->setCaption(QStringLiteral("Fee Rate"));
        }

        agreements.setBookmark(strRGTRABookmark);
        lngRGTRATAG = qvNullCheck(agreements[QStringLiteral("RGTRATAG")]).toLong();
        strRGTRANO = qvNullCheck(agreements[QStringLiteral("RGTRANO")]).toString().trimmed();
        setDocument(RecordEdit::documentOf(dbCVLRGT, QStringLiteral("RGTRALIST"), QStringLiteral("RGTRATAG"),
                                           lngRGTRATAG, QStringLiteral("RGTRANO"), QStringLiteral("Rental Agreement")));
        LineContext context;
        context.dataPath = strDATAPATH;
        context.cono = std::int16_t(qvNullCheck(agreements[QStringLiteral("CONO")]).toInteger());
        context.jobNo = qvNullCheck(agreements[QStringLiteral("JOBNO")]).toString();
        context.cusTag = qvNullCheck(agreements[QStringLiteral("CUSTAG")]).toLong();
        context.feeMethod = intFeeMethod;
        const QString agreementDate = qvNullCheck(agreements[QStringLiteral("FDATE")]).toString();
        agreements.close();
        strDefaultStart = strDefaultStop = qvFormatDate(qvIsBlank(agreementDate) ? cvlGetToday() : agreementDate);

        // The last start and stop dates of the lines, in index order, are the new line's defaults.
        Recordset lines = dbCVLRGT.openRecordset(QStringLiteral("RGTRADLIST"));
        const KeyList keys{{Value::longValue(lngRGTRATAG), lines[QStringLiteral("RGTRATAG")]}};
        if (qvIsNotBlank(qvSeek(lines, QStringLiteral("RGTRADLIST"), keys))) {
            while (qvInbounds(lines, keys)) {
                const QString start = qvNullCheck(lines[QStringLiteral("FSTART")]).toString();
                const QString stop = qvNullCheck(lines[QStringLiteral("FSTOP")]).toString();
                if (qvIsNotBlank(start)) strDefaultStart = start;
                if (qvIsNotBlank(stop)) strDefaultStop = stop;
                lines.moveNext();
            }
        }
        lines.close();

        line_ = std::make_unique<RentalLine>(dbCVLRGT, context);
        connect(line_.get(), &RentalLine::textChanged, this, [this](int field, const QString& text) {
            box(field)->setText(text);
        });
        connect(line_.get(), &RentalLine::labelsChanged, this, &frmRGTRA03::showLabels);
        connect(line_.get(), &RentalLine::fieldFailed, this, [this](int field, const QString& message) {
            qvShowFieldError(bwErrorBox1, kFieldErrorColor, box(field), field, message);
        });
        connect(line_.get(), &RentalLine::fieldPassed, this, [this](int field) {
            qvClearFieldError(bwErrorBox1, lngNormalColor, box(field), field);
        });
        LoadListWindow(dbCVLRGT, QStringLiteral("RGTRADLIST"), QStringLiteral("RGTRADLIST"));
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRA03::Form_Unload(int& cancel)
{
    (void)cancel;
    qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTRATAG);
    if (listLoaded()) {
        try {
            writeAgreementTotal(dbCVLRGT, lngRGTRATAG);
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": Form_Unload()"), QString::number(e.number), e.description);
        }
    }
    line_.reset();
    rsEQUIPMENT = rsRGTRAIBLIST = rsRGTRAIDLIST = rsRGTRAILLIST = Recordset();
    closeList();
    if (listLoaded()) {
        dbCVLRGT.close();
        wksCVLRGT.close();
    }
}

// ---- the rows ------------------------------------------------------------------------------------------

KeyList frmRGTRA03::ListRange(Recordset& rs)
{
    return {{Value::longValue(lngRGTRATAG), rs[QStringLiteral("RGTRATAG")]}};
}

QString frmRGTRA03::CellText(int column, Recordset& rs)
{
    if (column == 1) {
        rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong())});
        bolEquipmentFound = !rsEQUIPMENT.noMatch();
        return bolEquipmentFound ? kBlank + qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString() : kBlank;
    }
    if (!bolEquipmentFound) return column == 2 ? QStringLiteral("Cannot Find Tag in Record. ") : kBlank;
    auto field = [&rs](const char* name) { return qvNullCheck(rs[QString::fromLatin1(name)]); };
    auto count = [&field](const char* name) { return qvPadInt(std::int16_t(field(name).toInteger()), 4); };
    switch (column) {
    case 2: return kBlank + qvNullCheck(rsEQUIPMENT[QStringLiteral("RNAME")]).toString();
    case 11: return count("NOOFDAYS");
    case 12: return intFeeMethod == 1 ? count("NOOFWEEKS") : field("FEETYPE").toString();
    case 13: return intFeeMethod == 1 ? count("NOOFMONTHS") : rateText(field("FEERATE").toDouble());
    case 14: return moneyRA03(field("AMOUNT").toDouble());
    case 6:
    case 7:
    case 8:
    case 9: return QString::number(field(kCols[column - 1].name).toLong());
    default: return field(kCols[column - 1].name).toString();
    }
}

bool frmRGTRA03::ListKey(int keyCode, int shift)
{
    (void)shift;
    if (keyCode != vbKeyF10) return false;
    if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
    return true;
}

// ---- invoiced lines ------------------------------------------------------------------------------------

QString frmRGTRA03::invoiceNumbers(std::int32_t lineTag, bool inside)
{
    // Inside a write's transaction the walk neither shows a box nor yields: a failure is thrown.
    QString numbers;
    const KeyList keys{{Value::longValue(lineTag), rsRGTRAILLIST[QStringLiteral("RGTRADTAG")]}};
    const QString first = qvSeekInside(rsRGTRAILLIST, QStringLiteral("RGTRADTAG"), keys, inside);
    if (first.isEmpty()) return numbers;
    rsRGTRAIDLIST.setIndex(QStringLiteral("RGTRAIDTAG"));
    rsRGTRAIBLIST.setIndex(QStringLiteral("RGTRAITAG"));
    auto onLine = [&] {
        if (!inside) return qvInbounds(rsRGTRAILLIST, keys);
        return !rsRGTRAILLIST.eof() && qvNullCheck(rsRGTRAILLIST[QStringLiteral("RGTRADTAG")]).toLong() == lineTag;
    };
    while (onLine()) {
        rsRGTRAIDLIST.seek(QStringLiteral("="), {qvNullCheck(rsRGTRAILLIST[QStringLiteral("RGTRAIDTAG")])});
        if (!rsRGTRAIDLIST.noMatch()) {
            rsRGTRAIBLIST.seek(QStringLiteral("="), {qvNullCheck(rsRGTRAIDLIST[QStringLiteral("RGTRAITAG")])});
            if (!rsRGTRAIBLIST.noMatch()) {
                if (!numbers.isEmpty()) numbers += QStringLiteral(", ");
                numbers += qvNullCheck(rsRGTRAIBLIST[QStringLiteral("INVNO")]).toString().trimmed();
            }
        }
        rsRGTRAILLIST.moveNext();
        if (!inside) doEvents();
    }
    return numbers;
}

std::optional<rt::core::Refusal> frmRGTRA03::invoicedRefusal(const QString& invoices) const
{
    if (qvIsBlank(invoices)) return std::nullopt;
    return rt::core::Refusal{QStringLiteral("Cannot Delete. This Rental Agreement Line Item Has Been Invoiced. ") + kCRLF +
                                 QStringLiteral("All Invoices with this Line Item Must be Voided or Deleted First.") +
                                 kCRLF + kCRLF + QStringLiteral("Invoice Numbers are: ") + invoices,
                             vbCritical, QStringLiteral("Cannot Delete")};
}

QString frmRGTRA03::invoicedWarning(const QString& invoices, bool asking)
{
    return QStringLiteral("This Rental Agreement Line Item Has Been Invoiced.") + kCRLF +
           QStringLiteral("All Invoice Detail with this Line Item Must be Refreshed") + kCRLF +
           QStringLiteral("After Editing if Changes Made Affect Invoice Totals.") + kCRLF +
           (asking ? QStringLiteral("OK to Allow Editing?") + kCRLF : QString()) + kCRLF +
           QStringLiteral("Invoice Numbers are: ") + invoices;
}

bool frmRGTRA03::newlyInvoiced(const QString& invoices) const
{
    if (qvIsBlank(invoices)) return false;
    for (const QString& number : invoices.split(QStringLiteral(", ")))
        if (!allowedInvoices_.contains(number)) return true;
    return false;
}

bool frmRGTRA03::allowEditing(const QString& invoices)
{
    if (!newlyInvoiced(invoices)) return true;
    if (MsgBox(invoicedWarning(invoices, true), vbYesNo | vbCritical, QStringLiteral("Warning")) != vbYes) return false;
    allowedInvoices_ = invoices.split(QStringLiteral(", "));
    return true;
}

bool frmRGTRA03::mayBegin(RecordMode action)
{
    if (action == RecordMode::Add || qvIsBlank(currentBookmark())) return true;
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    const std::int32_t lineTag = qvNullCheck(rs[QStringLiteral("RGTRADTAG")]).toLong();
    const QString invoices = invoiceNumbers(lineTag);
    if (action == RecordMode::Delete) return !rt::core::refused(invoicedRefusal(invoices));
    lngEditLineTag = lineTag;
    allowedInvoices_.clear();
    return allowEditing(invoices);
}

std::optional<rt::core::Refusal> frmRGTRA03::holdsInside(Recordset& rs, RecordMode action)
{
    if (action == RecordMode::Add) {
        if (auto gone = equipmentHolds()) return gone;
        return ratesHold();
    }
    const QString invoices = invoiceNumbers(qvNullCheck(rs[QStringLiteral("RGTRADTAG")]).toLong(), true);
    if (action == RecordMode::Delete) return invoicedRefusal(invoices);
    // An invoice the user was not warned of (another user's, since the edit began or while a box
    // was up) cannot be asked about here: the edit is refused in the warning's words, and the next
    // Update asks.
    if (newlyInvoiced(invoices))
        return rt::core::Refusal{invoicedWarning(invoices, false), vbCritical, QStringLiteral("Warning")};
    if (entryBinding().typed(txtEQNO)) {
        if (auto gone = equipmentHolds()) return gone;
    }
    return ratesHold();
}

// The fee the line stores was computed on the rates its computation found: they hold inside the
// save, where another user may have deleted or changed them since.
std::optional<rt::core::Refusal> frmRGTRA03::ratesHold()
{
    if (!priced()) return std::nullopt;
    const RentalLine::RatesNow now = line_->ratesNow();
    if (now == RentalLine::RatesNow::Stand) return std::nullopt;
    // The fee computed again as its check computes it, on the rates as they stand (the dates have
    // passed it): the row shows it, or the check's message, once the save is undone.
    line_->CalcRentalFee();
    if (now == RentalLine::RatesNow::Gone)
        return rt::core::fieldRefusal(QStringLiteral("Cannot Find Any Rates for Calculation."), txtEQNO);
    return rt::core::Refusal{QStringLiteral("The rates of Equipment #: ") + txtEQNO->text().trimmed() +
                                 QStringLiteral(" were changed by another user since the fee was computed.") + kCRLF +
                                 kCRLF +
                                 QStringLiteral("Nothing was saved. The line now shows the fee on the rates as they "
                                                "stand: check it and update again."),
                             vbExclamation, QStringLiteral("Changed by Another User"), txtFSTOP};
}

bool frmRGTRA03::priced() const
{
    return qvIsNotBlank(qvFormatDate(txtFSTART->text())) && qvIsNotBlank(qvFormatDate(txtFSTOP->text()));
}

// The line stores the tag of the equipment the number's check found: that equipment holds inside
// the save, where another user may have deleted it since.
std::optional<rt::core::Refusal> frmRGTRA03::equipmentHolds()
{
    rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(line_->fee().eqTag)});
    if (!rsEQUIPMENT.noMatch()) return std::nullopt;
    return rt::core::fieldRefusal(QStringLiteral("Cannot Find Equipment #: ") + txtEQNO->text().trimmed(), txtEQNO);
}

QString frmRGTRA03::EntryName(Recordset& rs)
{
    const QString& agreement = strRGTRANO;
    rsEQUIPMENT.seek(QStringLiteral("="), {Value::longValue(qvNullCheck(rs[QStringLiteral("EQTAG")]).toLong())});
    if (rsEQUIPMENT.noMatch()) return QStringLiteral("A line of rental agreement ") + agreement;
    return QStringLiteral("The line of %1 on rental agreement %2")
        .arg(qvNullCheck(rsEQUIPMENT[QStringLiteral("EQNO")]).toString().trimmed(), agreement);
}

QString frmRGTRA03::deleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete Rental Agreement Item?");
}

// ---- the edit ------------------------------------------------------------------------------------------------

void frmRGTRA03::showNewRow()
{
    txtRATYPE->setText(QStringLiteral("12"));
    txtFSTART->setText(strDefaultStart);
    txtFSTOP->setText(strDefaultStop);
    txtFULLYFUELED->setText(kBlank);
    for (int field = kFieldEquipment; field <= kFieldFuel; ++field) line_->setText(field, box(field)->text());
    line_->beginAdd();
}

void frmRGTRA03::showRow(Recordset& rs)
{
    auto field = [&rs](const char* name) { return qvNullCheck(rs[QString::fromLatin1(name)]); };
    StoredLine stored;
    stored.eqTag = field("EQTAG").toLong();
    stored.months = std::int16_t(field("NOOFMONTHS").toInteger());
    stored.weeks = std::int16_t(field("NOOFWEEKS").toInteger());
    stored.days = std::int16_t(field("NOOFDAYS").toInteger());
    stored.amount = field("AMOUNT").toDouble();
    stored.feeType = field("FEETYPE").toString();
    stored.feeRate = float(field("FEERATE").toDouble());
    txtRATYPE->setText(field("RATYPE").toString());
    const QString start = field("FSTART").toString();
    const QString stop = field("FSTOP").toString();
    txtFSTART->setText(qvIsBlank(start) ? strDefaultStart : start);
    txtFSTOP->setText(qvIsBlank(stop) ? strDefaultStop : stop);
    txtMILEAGEIN->setText(QString::number(field("MILEAGEIN").toLong()));
    txtMILEAGEOUT->setText(QString::number(field("MILEAGEOUT").toLong()));
    txtHOURSIN->setText(QString::number(field("HOURSIN").toLong()));
    txtHOURSOUT->setText(QString::number(field("HOURSOUT").toLong()));
    txtFULLYFUELED->setText(fuelLetter(field("FULLYFUELED").toString()));
    for (int f = kFieldEquipment; f <= kFieldFuel; ++f) line_->setText(f, box(f)->text());
    if (!line_->beginEdit(stored)) {
        // The equipment is gone: a new one must be named, on the defaults.
        txtRATYPE->setText(QStringLiteral("12"));
        txtFSTART->setText(strDefaultStart);
        txtFSTOP->setText(strDefaultStop);
        for (int f = kFieldRentalType; f <= kFieldStop; ++f) line_->setText(f, box(f)->text());
    }
}

void frmRGTRA03::showLabels()
{
    const LineLabels& shown = line_->labels();
    lblDRNAME->setCaption(shown.name);
    lblDNOOFDAYS->setCaption(shown.days);
    lblDNOOFWEEKS->setCaption(shown.weeks);
    lblDNOOFMONTHS->setCaption(shown.months);
    lblDAMOUNT->setCaption(shown.amount);
}

void frmRGTRA03::refuseUpdate(int field)
{
    refuseErrors(*bwErrorBox1, QStringLiteral("Cannot Update"), box(field));
}

bool frmRGTRA03::validate()
{
    if (bwErrorBox1->HasErrors()) {
        refuseUpdate(bwErrorBox1->ErrorField());
        return false;
    }
    // Invoiced since the edit began: the warning is asked now, before the checks read the tables.
    if (editMode() == RecordMode::Edit && !allowEditing(invoiceNumbers(lngEditLineTag))) return false;
    for (int f = kFieldEquipment; f <= kFieldFuel; ++f) line_->setText(f, box(f)->text());
    for (int f : {kFieldMileageIn, kFieldMileageOut, kFieldHoursIn, kFieldHoursOut}) {
        if (!line_->checkField(f)) {
            refuseUpdate(f);
            return false;
        }
    }
    if (line_->fee().pending && !line_->CalcRentalFee()) {
        refuseUpdate(bwErrorBox1->ErrorField());
        return false;
    }
    return true;
}

bool frmRGTRA03::prepareAdd()
{
    // A tag of 0 would name no line: without one nothing is added and the edit stays open.
    lngNewLineTag = qvGetNewTag(strDATAPATH, QStringLiteral("RGTRADTAG"), QStringLiteral("CVLRGT"),
                                QStringLiteral("RGTTAGS"), 0);
    if (lngNewLineTag > 0) return true;
    MsgBox(QStringLiteral("The Rental Agreement Line has not been Saved. Please Try Again."), vbCritical,
           QStringLiteral("Cannot Update"));
    return false;
}

void frmRGTRA03::writeRow(Recordset& rs, bool adding)
{
    auto set = [&rs](const char* name, const Value& value) { rs[QString::fromLatin1(name)].setValue(value); };
    auto datePair = [](const QString& text, QString& date, QString& key) {
        if (qvIsBlank(text)) {
            date = key = kBlank;
            return;
        }
        date = qvFormatDate(text);
        key = qvIsBlank(date) ? kBlank : qvMakeDateKey(date);
    };
    QString startDate, startKey, stopDate, stopKey;
    datePair(txtFSTART->text(), startDate, startKey);
    datePair(txtFSTOP->text(), stopDate, stopKey);
    const FeeState& fee = line_->fee();
    // A line without both dates is not priced, so it names no rate record and no fee.
    const bool isPriced = priced();
    if (adding) {
        set("RGTRATAG", Value::longValue(lngRGTRATAG));
        set("RGTRADTAG", Value::longValue(lngNewLineTag));
    }
    set("EQTAG", Value::longValue(fee.eqTag));
    set("RATETAG", Value::longValue(isPriced ? fee.rateTag : 0));
    set("RATYPE", txtRATYPE->text());
    set("FSTART", startDate);
    set("LSTART", startKey);
    set("FSTOP", stopDate);
    set("LSTOP", stopKey);
    set("NOOFMONTHS", Value::integer(fee.months));
    set("NOOFWEEKS", Value::integer(fee.weeks));
    set("NOOFDAYS", Value::integer(fee.days));
    set("AMOUNT", Value(fee.amount));
    set("MILEAGEIN", Value::longValue(reading(txtMILEAGEIN->text())));
    set("MILEAGEOUT", Value::longValue(reading(txtMILEAGEOUT->text())));
    set("HOURSIN", Value::longValue(reading(txtHOURSIN->text())));
    set("HOURSOUT", Value::longValue(reading(txtHOURSOUT->text())));
    set("FULLYFUELED", fuelStored(txtFULLYFUELED->text()));
    set("FEETYPE", isPriced ? fee.feeType : kBlank);
    set("FEERATE", Value::single(isPriced ? fee.feeRate : 0.0f));
}

void frmRGTRA03::saved(bool adding)
{
    // The dates just written are the next new line's.
    strDefaultStart = qvIsBlank(txtFSTART->text()) ? kBlank : qvFormatDate(txtFSTART->text());
    strDefaultStop = qvIsBlank(txtFSTOP->text()) ? kBlank : qvFormatDate(txtFSTOP->text());
    (void)adding;
}

void frmRGTRA03::writeDependents(Recordset& rs, bool adding)
{
    cvlSetSaveInfo(rs, currentBookmark(), strUSERNAME, adding);
}

void frmRGTRA03::EditCommandsShown(bool editing)
{
    if (editing) return;
    line_->clearErrors();
    qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
    bwErrorBox1->setVisible(false);
}

void frmRGTRA03::reloaded()
{
    // The boxes show the line as another user stored it, beside the typing: the typed boxes are
    // checked again and the fee computed again on what the line now shows.
    for (int f = kFieldEquipment; f <= kFieldFuel; ++f) line_->setText(f, box(f)->text());
    for (int f = kFieldEquipment; f <= kFieldFuel; ++f)
        if (f != kFieldStop && entryBinding().typed(box(f))) line_->checkField(f);
    line_->CalcRentalFee();
}

void frmRGTRA03::pickDate(TextBox* field, TextBox* fallback)
{
    QString date = qvFormatDate(field->text());
    if (qvIsBlank(date) && fallback) date = qvFormatDate(fallback->text());
    if (qvIsBlank(date)) date = cvlGetToday();
    frmqvCalenderBox calendar;
    calendar.calendar()->setValue(qvDateFromText(date));
    calendar.showModal();
    if (qvIsNotBlank(calendar.strSelectedDate)) field->setText(calendar.strSelectedDate);
    field->setFocus();
}
