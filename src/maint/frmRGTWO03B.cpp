#include "maint/frmRGTWO03B.h"

#include "repair/materiallines.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "customers/invsearch.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

using namespace rt::ui;
using namespace rt::repair;
using rt::db::Error;
using rt::db::Value;

namespace {

const char* const kGroup[3] = {"A", "B", "C"};
const QString kBlank = QStringLiteral(" ");

// A stored number as its box shows it: in `pattern` when that shows it exactly (`decimals`
// places), else with every digit it has, so that saving the box unchanged keeps the number.
QString storedNumber(double v, const QString& pattern, int decimals)
{
    if (qvRound(v, decimals) == v) return qvFormatNumber(Value(v), pattern);
    QString text = QString::number(v, 'f', 12);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    return text;
}

}  // namespace

frmRGTWO03B::frmRGTWO03B() : Form(QStringLiteral("frmRGTWO03B"))
{
    setCaption(QStringLiteral("Equipment Maintenance Workorder - Material Line Item Data Entry"));
    setClientSize(9600, 7300);
    auto caption = [this](const QString& name, const Tw& at, const QString& text) {
        Label* l = addLabel(name, at, text);
        l->setTextAlign(vbRightJustify);
        return l;
    };
    auto value = [this](const char* name, const Tw& at) {
        Label* l = addLabel(QString::fromLatin1(name), at);
        l->setBorderStyle(1);
        return l;
    };
    caption(QStringLiteral("lblHRGTWONO"), {120, 120, 1800, 255}, QStringLiteral("Work Order No:"));
    lblRGTWONO = value("lblRGTWONO", {2000, 120, 1500, 255});
    caption(QStringLiteral("lblHEQNO"), {120, 420, 1800, 255}, QStringLiteral("Equipment No:"));
    lblEQNO = value("lblEQNO", {2000, 420, 1500, 255});
    lblEQRNAME = value("lblEQRNAME", {3600, 420, 4500, 255});
    caption(QStringLiteral("lblHCONO"), {120, 720, 1800, 255}, QStringLiteral("Company Number:"));
    lblCONO = value("lblCONO", {2000, 720, 1500, 255});
    lblCONAME = value("lblCONAME", {3600, 720, 4500, 255});
    caption(QStringLiteral("lblHJOBNO"), {120, 1020, 1800, 255}, QStringLiteral("Job Number:"));
    lblJOBNO = value("lblJOBNO", {2000, 1020, 1500, 255});
    lblJOBNAME = value("lblJOBNAME", {3600, 1020, 4500, 255});

    int y = 1500;
    auto row = [&](const char* name, const char* text, int width, int maxLength) {
        caption(QStringLiteral("lblH") + QLatin1String(name + 3), {120, y, 1800, 255}, QString::fromLatin1(text));
        TextBox* box = addTextBox(QString::fromLatin1(name), {2000, y, width, 285}, maxLength);
        y += 360;
        return box;
    };
    txtUPCCODE = row("txtUPCCODE", "UPC Code:", 2000, 14);
    txtQTY = row("txtQTY", "Quantity:", 1200, 10);
    txtUNIT = row("txtUNIT", "Unit of Measure:", 700, 5);
    caption(QStringLiteral("lblHDESC"), {120, y, 1800, 255}, QStringLiteral("Description:"));
    txtDESC = addMemoBox(QStringLiteral("txtDESC"), {2000, y, 6000, 700});
    txtDESC->setToolTip(
        QStringLiteral("<Enter> key will exit this field until another character is typed, then <Enter> starts a new line"));
    y += 780;
    txtUNITPRICE = row("txtUNITPRICE", "Unit Price:", 1400, 12);
    txtUNITFACT = row("txtUNITFACT", "Unit Factor:", 300, 1);
    caption(QStringLiteral("lblHDAmount"), {3600, y - 360, 1000, 255}, QStringLiteral("Amount:"));
    lblDAmount = value("lblDAmount", {4660, y - 360, 1600, 285});
    lblDAmount->setTextAlign(vbRightJustify);
    for (int g = 0; g < 3; ++g) {
        const QString n = QString::fromLatin1(kGroup[g]);
        lblCC[g] = caption(QStringLiteral("lblCC") + n, {120, y, 1800, 255}, QStringLiteral("Cost Code ") + n + ':');
        txtCOSTCODE[g] = addTextBox(QStringLiteral("txtCOSTCODE") + n, {2000, y, 1800, 285}, 15);
        lblDESC[g] = value(("lblDESC" + n.toLatin1()).constData(), {4140, y, 4000, 285});
        y += 360;
    }
    txtFDATE = row("txtFDATE", "Date:", 1200, 10);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {5600, 4300, 3800, 1000});
    cmdUpdateExit = addButton(QStringLiteral("cmdUpdateExit"), {4900, 6780, 1600, 375}, QStringLiteral("&Update and Exit"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {6600, 6780, 1200, 375}, QStringLiteral("E&xit"));
    cmdUpdateStay = addButton(QStringLiteral("cmdUpdateStay"), {7900, 6780, 1500, 375}, QStringLiteral("&Update"));
    auto searchButton = [this](const QString& name, TextBox* box) {
        CommandButton* b =
            addButton(name, {rt::ui::left(box) + rt::ui::width(box) + 30, rt::ui::top(box), 270, 285}, QStringLiteral("="));
        b->setToolTip(QStringLiteral("Click to Display Search Window"));
        setTabStop(b, false);
        return b;
    };
    cmdUPCCODESearch = searchButton(QStringLiteral("cmdUPCCODESearch"), txtUPCCODE);
    for (int g = 0; g < 3; ++g)
        cmdCCSearch[g] = searchButton(QStringLiteral("cmdCC") + QLatin1String(kGroup[g]) + QStringLiteral("Search"),
                                      txtCOSTCODE[g]);
    setTabOrder({txtUPCCODE, txtQTY, txtUNIT, txtDESC, txtUNITPRICE, txtUNITFACT, txtCOSTCODE[0], txtCOSTCODE[1],
                 txtCOSTCODE[2], txtFDATE, cmdUpdateExit, cmdCancel, cmdUpdateStay});

    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor,
                                                   [this](int number) { return fieldControl(number); });
    checks_ = new FieldChecks(*this);
    auto check = [this](QWidget* box, int number, std::function<void()> fn) {
        checks_->addField(box, number, [this, fn] {
            pending_->ShowPendingError();
            fn();
            return true;
        });
    };
    check(txtUPCCODE, kUPCCODE, [this] { CheckUPCCODE(); });
    check(txtQTY, kQTY, [this] { CheckQTY(); });
    checks_->addField(txtUNIT, 3);
    checks_->addField(txtDESC, 10);
    check(txtUNITPRICE, kUNITPRICE, [this] { CalcAmount(); });
    check(txtUNITFACT, kUNITFACT, [this] { CheckUNITFACT(); });
    for (int g = 0; g < 3; ++g) check(txtCOSTCODE[g], kCOSTCODEA + g, [this, g] { CheckCOSTCODE(g); });
    check(txtFDATE, kFDATE, [this] { CheckFDATE(); });
    checks_->setBeforeEnter([this](QWidget*) { pending_->ShowPendingError(); });
    checks_->onEnter(txtUPCCODE, [this] { strUPCRestore = txtUPCCODE->text(); });
    checks_->onEnter(txtDESC, [this] { bolDescFirstKey = true; });
    // An error the left field's check found shows as this field is entered.
    checks_->setAfterEnter([this](QWidget* box) {
        pending_->ShowPendingError();
        EnterField(box);
    });
    checks_->setUpdateButton(cmdUpdateExit, [this] { return bolChangesAllowed; });
    checks_->setActive([this] { return bolLoaded; });

    // "?" or "/" typed first blanks the box and opens its lookup.
    auto request = [this](TextBox* box, std::function<void()> search) {
        connect(box, &QLineEdit::textEdited, this, [this, box, search] {
            if (!qvIsSearchRequest(box->text(), bolLoaded)) return;
            box->setText(QString(box->maxLength(), u' '));
            search();
        });
    };
    request(txtUPCCODE, [this] { SearchUPCCODE(); });
    for (int g = 0; g < 3; ++g) request(txtCOSTCODE[g], [this, g] { SearchCOSTCODE(g); });
    connect(cmdUPCCODESearch, &QPushButton::clicked, this, [this] { SearchUPCCODE(); });
    for (int g = 0; g < 3; ++g) connect(cmdCCSearch[g], &QPushButton::clicked, this, [this, g] { SearchCOSTCODE(g); });

    onKeyPress(txtUPCCODE, [](int& keyAscii) { qvFilterKey(keyAscii, false, false); });
    for (TextBox* box : {txtQTY, txtUNIT, txtUNITPRICE, txtUNITFACT, txtCOSTCODE[0], txtCOSTCODE[1], txtCOSTCODE[2]})
        onKeyPress(box, [this](int& keyAscii) { qvFilterKey(keyAscii, bolUpperCase, false); });
    onKeyPress(txtDESC, [this](int& keyAscii) {
        if (!bolDescFirstKey) return;
        bolDescFirstKey = false;
        qvFilterKey(keyAscii, false, false);
    });
    onKeyPress(txtFDATE, [this](int& keyAscii) {
        const QString date = qvApplyDateKey(keyAscii, txtFDATE->text());
        if (qvIsNotBlank(date)) {
            txtFDATE->setText(date);
            keyAscii = 0;
            return;
        }
        qvFilterKey(keyAscii, false, false);
    });
    connect(cmdUpdateStay, &QPushButton::clicked, this, [this] {
        SaveMaterialLine();
        cmdCancel->setFocus();
    });
    connect(cmdUpdateExit, &QPushButton::clicked, this, [this] {
        if (strUpdateMode != QLatin1String("D") && !checks_->confirmUpdate()) return;
        SaveMaterialLine();
        if (bwErrorBox1->HasErrors()) {
            cmdCancel->setFocus();
            return;
        }
        unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRGTWO03B::cmdCancel_Click);
    setKeyPreview(true);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
}

frmRGTWO03B::~frmRGTWO03B() = default;

QWidget* frmRGTWO03B::fieldControl(int number) const
{
    switch (number) {
    case kUPCCODE: return txtUPCCODE;
    case kQTY: return txtQTY;
    case kUNITFACT: return txtUNITFACT;
    case kCOSTCODEA: case kCOSTCODEA + 1: case kCOSTCODEA + 2: return txtCOSTCODE[number - kCOSTCODEA];
    case kFDATE: return txtFDATE;
    default: return nullptr;
    }
}

void frmRGTWO03B::clearError(QWidget* box, int field) { qvClearFieldError(bwErrorBox1, lngNormalColor, box, field); }

// ---- load, unload -----------------------------------------------------------------------------------

void frmRGTWO03B::Form_Load()
{
    bolDBOpened = false;
    bolLoaded = false;
    try {
        auto open = [](rt::db::Workspace& w, rt::db::Database& d, const char* name, const QString& path) {
            w = rt::db::Workspace::create(QString::fromLatin1(name));
            d = w.openDatabase(path);
        };
        open(wksCVLRGT, dbCVLRGT, "wksCVLRGT", strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
        open(wksMAIN, dbMAIN, "wksMAIN", strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        open(wksBNW, dbBNW, "wksBNW", strDATAPATH + QStringLiteral("\\CVLBNW.mdb"));
        open(wksCVLSYS, dbCVLSYS, "wksCVLSYS", strDATAPATH + QStringLiteral("\\CVLSYS.mdb"));
        open(wksUSER, dbUSER, "wksUSER", strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        bolDBOpened = true;
        rsRGTWOMAT = dbCVLRGT.openRecordset(QStringLiteral("RGTWOMAT"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        for (int g = 0; g < 3; ++g)
            rsCC[g] = dbMAIN.openRecordset(QStringLiteral("CC") + QLatin1String(kGroup[g]) + QStringLiteral("LIST"));
        rsINVENTORY = dbBNW.openRecordset(QStringLiteral("INVENTORY"));
        rsSYSSETTINGS = dbCVLSYS.openRecordset(QStringLiteral("SYSSETTINGS"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        bwErrorBox1->setVisible(false);
        lngNormalColor = backColor(txtUPCCODE);
        rsJOBLIST.setBookmark(strJobBookmark);
        intCONO = qvNullCheck(rsJOBLIST[QStringLiteral("CONO")]).toInteger();
        strJOBNO = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
        for (int g = 0; g < 3; ++g) {
            const QString n = QLatin1String(kGroup[g]);
            strCCNAME[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + n]).toString();
            strCCTYPE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCTYPE") + n]).toString();
            intCCSIZE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCSIZE") + n]).toInteger();
            lblCC[g]->setCaption(qvIsBlank(strCCNAME[g]) ? QStringLiteral("N/A")
                                                          : strCCNAME[g].trimmed() + QLatin1Char(':'));
        }
        if (rsSYSSETTINGS.recordCount() > 0) {
            rsSYSSETTINGS.moveFirst();
            bolWholeQty = qvNullCheck(rsSYSSETTINGS[QStringLiteral("BNWNODECIMAL")]).toLong() == 1;
            bolUpperCase = qvNullCheck(rsSYSSETTINGS[QStringLiteral("BNWUCASEONLY")]).toLong() == 1;
        }
        SetUpMode();
        if (strUpdateMode == QLatin1String("A"))
            PrepareNewLine();
        else
            ShowStoredLine();
        txtUPCCODE->setText(QString(14, u' '));
        lngLoadISNTAG = lngISNTAG;
        if (lngISNTAG != 0) {
            rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
            rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(lngISNTAG)});
            if (!rsINVENTORY.noMatch()) txtUPCCODE->setText(qvNullCheck(rsINVENTORY[QStringLiteral("UPCCODE")]).toString());
        }
        for (int g = 0; g < 3; ++g) {
            if (qvIsBlank(txtCOSTCODE[g]->text())) continue;
            const QString code = qvFormatColumn(txtCOSTCODE[g]->text(), strCCTYPE[g], intCCSIZE[g], false);
            txtCOSTCODE[g]->setText(code);
            const QString n = QLatin1String(kGroup[g]);
            const QString found = qvSeek(rsCC[g], QStringLiteral("CC") + n + QStringLiteral("LIST"),
                                         {{Value::integer(intCONO), rsCC[g][QStringLiteral("CONO")]},
                                          {Value(strJOBNO), rsCC[g][QStringLiteral("JOBNO")]},
                                          {Value(code), rsCC[g][QStringLiteral("COSTCODE") + n]}});
            lblDESC[g]->setCaption(qvIsBlank(found) ? QString(30, u'?')
                                                    : qvNullCheck(rsCC[g][QStringLiteral("DESC") + n]).toString());
        }
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmRGTWO03B::SetUpMode()
{
    const bool viewing = strUpdateMode == QLatin1String("V");
    const bool deleting = strUpdateMode == QLatin1String("D");
    bolChangesAllowed = !viewing && !deleting;
    setCaption(QStringLiteral("Equipment Maintenance Work Order - Materials") +
               (strUpdateMode == QLatin1String("A")   ? QStringLiteral(" Line Item - Add")
                : strUpdateMode == QLatin1String("E") ? QStringLiteral(" Line Item - Edit")
                : deleting                            ? QStringLiteral(" Line Item - Delete")
                                                      : QStringLiteral(" Line Item - View")));
    cmdCancel->setText(viewing ? QStringLiteral("E&xit") : QStringLiteral("&Cancel"));
    cmdUpdateStay->setVisible(bolChangesAllowed);
    cmdUpdateExit->setVisible(!viewing);
    if (deleting) {
        cmdUpdateExit->setText(QStringLiteral("&Delete"));
        // As narrow as Cancel, its right edge kept.
        const int right = rt::ui::left(cmdUpdateExit) + rt::ui::width(cmdUpdateExit);
        rt::ui::move(cmdUpdateExit, right - rt::ui::width(cmdCancel), rt::ui::top(cmdUpdateExit),
                     rt::ui::width(cmdCancel), rt::ui::height(cmdUpdateExit));
    }
    for (CommandButton* b : {cmdUPCCODESearch, cmdCCSearch[0], cmdCCSearch[1], cmdCCSearch[2]})
        b->setVisible(bolChangesAllowed);
    if (bolChangesAllowed) {
        setTabOrder({txtUPCCODE, txtQTY, txtUNIT, txtDESC, txtUNITPRICE, txtUNITFACT, txtCOSTCODE[0], txtCOSTCODE[1],
                     txtCOSTCODE[2], txtFDATE, cmdUpdateExit, cmdUpdateStay, cmdCancel});
    } else {
        setTabOrder({cmdCancel, cmdUpdateExit, txtUPCCODE, txtQTY, txtUNIT, txtDESC, txtUNITPRICE, txtUNITFACT,
                     txtCOSTCODE[0], txtCOSTCODE[1], txtCOSTCODE[2], txtFDATE});
        cmdCancel->setFocus();
    }
}

void frmRGTWO03B::ShowStoredLine()
{
    rsRGTWOMAT.setBookmark(strWOMBookmark);
    auto f = [this](const char* name) { return qvNullCheck(rsRGTWOMAT[QString::fromLatin1(name)]); };
    lngISNTAG = f("ISNTAG").toLong();
    const double qty = f("QTY").toDouble();
    txtQTY->setText(bolWholeQty ? qvFormatNumber(Value(qty), QStringLiteral("#######"))
                                : storedNumber(qty, QStringLiteral("######.0"), 1));
    txtUNIT->setText(f("UNIT").toString());
    txtDESC->setText(f("Desc").toString());
    txtUNITPRICE->setText(storedNumber(f("UNITPRICE").toDouble(), QStringLiteral("#########.000"), 3));
    txtUNITFACT->setText(f("UNITFACT").toString());
    dblAMOUNT = f("AMOUNT").toDouble();
    lblDAmount->setCaption(qvFormatNumber(Value(dblAMOUNT), QStringLiteral("##,###,###.00")));
    for (int g = 0; g < 3; ++g)
        txtCOSTCODE[g]->setText(f((QByteArray("COSTCODE") + kGroup[g]).constData()).toString());
    txtFDATE->setText(f("FDATE").toString());
    // The dates stand as stored until the date box is checked.
    strFDATE = f("FDATE").toString();
    strLDATE = f("LDATE").toString();
}

void frmRGTWO03B::PrepareNewLine()
{
    for (int g = 0; g < 3; ++g)
        txtCOSTCODE[g]->setText(
            cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("WOCOSTCODE") + QLatin1String(kGroup[g])).toString());
    lngISNTAG = 0;
    txtQTY->setText(QString(10, u' '));
    txtUNIT->setText(QString(5, u' '));
    txtDESC->setText(QString());
    txtUNITPRICE->setText(QString(12, u' '));
    txtUNITFACT->setText(kBlank);
    lblDAmount->setCaption(QString(12, u' '));
    txtFDATE->setText(strWOFSTART);
}

void frmRGTWO03B::Form_Unload(int& cancel)
{
    (void)cancel;
    (void)qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTWOMTAG);
    rsRGTWOMAT = rsJOBLIST = rsINVENTORY = rsSYSSETTINGS = rsRGTSETTINGS = rt::db::Recordset();
    for (auto& rs : rsCC) rs = rt::db::Recordset();
    dbCVLRGT = dbMAIN = dbBNW = dbCVLSYS = dbUSER = rt::db::Database();
    if (bolDBOpened)
        for (rt::db::Workspace* w : {&wksCVLRGT, &wksMAIN, &wksBNW, &wksCVLSYS, &wksUSER})
            if (w->isOpen()) w->close();
}

// ---- entering fields and the checks -------------------------------------------------------------------

bool frmRGTWO03B::EnterField(QWidget* box)
{
    if (bolChangesAllowed) {
        if (box != txtDESC) qvSelectAll(box);
        return true;
    }
    MsgBox(QStringLiteral("Changes Not Allowed When Viewing."), vbOKOnly | vbInformation,
           QStringLiteral("Changes Not Allowed"));
    cmdCancel->setFocus();
    return false;
}

void frmRGTWO03B::CheckUPCCODE()
{
    // A blank code keeps the line's item.
    if (qvIsSearchRequest(txtUPCCODE->text(), bolLoaded) || qvIsBlank(txtUPCCODE->text())) return;
    const QString code = txtUPCCODE->text().toUpper();
    txtUPCCODE->setText(code);
    // Any location's item: the work order has no branch.
    rsINVENTORY.setIndex(QStringLiteral("INVUPC"));
    rsINVENTORY.seek(QStringLiteral("="), {Value(code)});
    if (rsINVENTORY.noMatch()) {
        pending_->SetPendingError(kUPCCODE, QStringLiteral("Cannot Find Above UPC Code."));
        return;
    }
    auto f = [this](const char* name) { return qvNullCheck(rsINVENTORY[QString::fromLatin1(name)]); };
    lngISNTAG = f("ISNTAG").toLong();
    if (lngISNTAG != lngLoadISNTAG) {
        txtUNIT->setText(f("UOM").toString());
        txtDESC->setText(f("Desc").toString());
        txtUNITPRICE->setText(qvFormatNumber(f("RETAIL"), QStringLiteral("#########.00")));
    }
    clearError(txtUPCCODE, kUPCCODE);
}

void frmRGTWO03B::CheckQTY()
{
    const double qty = quantityValue(txtQTY->text());
    if (bolWholeQty && qty != 0) txtQTY->setText(qvFormatNumber(Value(qvRound(qty, 0)), QStringLiteral("#######")));
    if (qvIsNotBlank(txtUNITPRICE->text())) CalcAmount();
}

void frmRGTWO03B::CheckUNITFACT()
{
    QString factor = txtUNITFACT->text().toLower();
    if (factor.isEmpty()) factor = kBlank;
    txtUNITFACT->setText(factor);
    bolFactorInvalid = !factorAmount(1, 1, factor, false).has_value() || factor.size() != 1;
    if (bolFactorInvalid) {
        pending_->SetPendingError(kUNITFACT, QStringLiteral("Invalid Unit Factor. Must be nothing or e, d, g, c, or m."));
        return;
    }
    CalcAmount();
    clearError(txtUNITFACT, kUNITFACT);
}

void frmRGTWO03B::CalcAmount()
{
    if (bolFactorInvalid) return;
    if (qvIsBlank(strUpdateMode) || strUpdateMode == QLatin1String("D")) {
        dblAMOUNT = 0;
        return;
    }
    const double price = quantityValue(txtUNITPRICE->text());
    const double qty = quantityValue(txtQTY->text());
    txtUNITFACT->setText(txtUNITFACT->text().toLower());
    const std::optional<double> amount = factorAmount(price, qty, txtUNITFACT->text(), true);
    if (!amount)
        MsgBox(QStringLiteral("Invalid Unit Factor. Must be nothing or e, d, g, c, or m."), vbOKOnly | vbCritical,
               QStringLiteral("Invalid Unit Factor"));
    dblAMOUNT = amount.value_or(0.0);
    lblDAmount->setCaption(amountText(dblAMOUNT));
}

void frmRGTWO03B::CheckCOSTCODE(int g)
{
    TextBox* box = txtCOSTCODE[g];
    // A blank code is accepted as it stands; an error noted before stays until a code passes.
    if (qvIsSearchRequest(box->text(), bolLoaded) || qvIsBlank(box->text())) return;
    const QString code = qvFormatColumn(box->text(), strCCTYPE[g], intCCSIZE[g], false);
    box->setText(code);
    const QString n = QLatin1String(kGroup[g]);
    const QString found = qvSeek(rsCC[g], QStringLiteral("CC") + n + QStringLiteral("LIST"),
                                 {{Value::integer(intCONO), rsCC[g][QStringLiteral("CONO")]},
                                  {Value(strJOBNO), rsCC[g][QStringLiteral("JOBNO")]},
                                  {Value(code), rsCC[g][QStringLiteral("COSTCODE") + n]}});
    if (qvIsBlank(found)) {
        lblDESC[g]->setCaption(kBlank);
        pending_->SetPendingError(kCOSTCODEA + g, QStringLiteral("Cannot Find ") + strCCNAME[g].trimmed() +
                                                       QStringLiteral(": ") + code.trimmed());
        return;
    }
    lblDESC[g]->setCaption(qvNullCheck(rsCC[g][QStringLiteral("DESC") + n]).toString());
    clearError(box, kCOSTCODEA + g);
}

void frmRGTWO03B::CheckFDATE()
{
    if (qvIsBlank(txtFDATE->text())) {
        // A blank date is stored blank, not as the date of an earlier save.
        strFDATE.clear();
        strLDATE.clear();
        clearError(txtFDATE, kFDATE);
        return;
    }
    const QString date = qvFormatDate(txtFDATE->text());
    if (qvIsBlank(date)) {
        pending_->SetPendingError(kFDATE, QStringLiteral("Invalid Date: ") + txtFDATE->text());
        return;
    }
    strFDATE = date;
    strLDATE = qvMakeDateKey(date);
    txtFDATE->setText(date);
    clearError(txtFDATE, kFDATE);
}

// ---- the save ----------------------------------------------------------------------------------------

void frmRGTWO03B::SaveMaterialLine()
{
    if (strUpdateMode == QLatin1String("D")) {
        DeleteLine();
        return;
    }
    if (!bolChangesAllowed || !bolLoaded) return;
    const std::function<void()> steps[] = {
        [this] { CheckUPCCODE(); },     [this] { CheckQTY(); },         [this] { CalcAmount(); },
        [this] { CheckUNITFACT(); },    [this] { CheckCOSTCODE(0); },   [this] { CheckCOSTCODE(1); },
        [this] { CheckCOSTCODE(2); },   [this] { CheckFDATE(); }};
    for (const auto& step : steps) {
        step();
        pending_->ShowPendingError();
    }
    if (bwErrorBox1->HasErrors()) {
        MsgBox(QStringLiteral("Errors Detected: \r\n\r\n") + bwErrorBox1->ErrorList(), vbOKOnly | vbCritical,
               QStringLiteral("Cannot Update"));
        QWidget* field = fieldControl(bwErrorBox1->ErrorField());
        (field ? field : txtQTY)->setFocus();
        return;
    }
    MaterialLine line;
    QString* codes[3] = {&line.COSTCODEA, &line.COSTCODEB, &line.COSTCODEC};
    for (int g = 0; g < 3; ++g) *codes[g] = qvFormatColumn(txtCOSTCODE[g]->text(), strCCTYPE[g], intCCSIZE[g], false);
    const bool adding = strUpdateMode == QLatin1String("A");
    if (adding) {
        line.RGTROMTAG = qvGetNewTag(strDATAPATH, QStringLiteral("RGTWOMTAG"), QStringLiteral("CVLRGT"),
                                     QStringLiteral("RGTTAGS"), lngUSERTAG);
        // No tag, no line: the allocation has shown its own message.
        if (line.RGTROMTAG == 0) return;
        line.RGTROTAG = lngRGTWOTAG;
    }
    line.ISNTAG = lngISNTAG;
    line.QTY = quantityValue(txtQTY->text());
    line.UNIT = txtUNIT->text();
    line.Desc = txtDESC->text();
    line.UNITPRICE = quantityValue(txtUNITPRICE->text());
    line.UNITFACT = txtUNITFACT->text();
    line.AMOUNT = dblAMOUNT;
    line.FDATE = strFDATE;
    line.LDATE = strLDATE;
    try {
        if (adding) {
            rsRGTWOMAT.addNew();
        } else {
            rsRGTWOMAT.setBookmark(strWOMBookmark);
            rsRGTWOMAT.edit();
        }
        writeLineFields(rsRGTWOMAT, line, adding, kWorkOrderMaterials);
        rsRGTWOMAT.update();
    } catch (const Error& e) {
        if (rsRGTWOMAT.editMode() != rt::db::EditNone) rsRGTWOMAT.cancelUpdate();
        qvShowError(name() + QStringLiteral(" SaveMaterialLine"), QString::number(e.number), e.description);
        return;
    }
    if (adding) lngRGTWOMTAG = line.RGTROMTAG;
    for (int g = 0; g < 3; ++g)
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("WOCOSTCODE") + QLatin1String(kGroup[g]),
                          Value(*codes[g]));
}

void frmRGTWO03B::DeleteLine()
{
    if (MsgBox(QStringLiteral("OK to Delete this Material Line Item?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirm Delete")) != vbYes)
        return;
    try {
        rsRGTWOMAT.setBookmark(strWOMBookmark);
        rsRGTWOMAT.remove();
    } catch (const Error& e) {
        // The line is still there (or gone already): the list is not told it was deleted here.
        qvShowError(name() + QStringLiteral(" SaveMaterialLine"), QString::number(e.number), e.description);
        return;
    }
    lngRGTWOMTAG = -1;
}

void frmRGTWO03B::cmdCancel_Click()
{
    doEvents();
    if (bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
        bwErrorBox1->setVisible(false);
    }
    pending_->Drop();
    unload();
}

// ---- lookups ----------------------------------------------------------------------------------------

void frmRGTWO03B::SearchUPCCODE()
{
    const QString found = cvlBNWINVSearch(strDATAPATH, 0, 0, 0, 0);
    try {
        if (qvIsBlank(found)) {
            txtUPCCODE->setText(strUPCRestore);
        } else {
            rsINVENTORY.setBookmark(found);
            lngISNTAG = qvNullCheck(rsINVENTORY[QStringLiteral("ISNTAG")]).toLong();
            const QString code = qvNullCheck(rsINVENTORY[QStringLiteral("UPCCODE")]).toString();
            if (qvIsBlank(code)) {
                MsgBox(QStringLiteral("Warning - This item does not have a UPC Code."), vbOKOnly | vbInformation,
                       QStringLiteral("No UPC Code"));
            } else {
                txtUPCCODE->setText(code);
                strUPCRestore = code;
                CheckUPCCODE();
            }
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" SearchUPCCODE"), QString::number(e.number), e.description);
    }
    txtUPCCODE->setFocus();
}

void frmRGTWO03B::SearchCOSTCODE(int g)
{
    TextBox* box = txtCOSTCODE[g];
    const QString found = g == 0   ? cvlCCASearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[0])
                          : g == 1 ? cvlCCBSearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[1])
                                   : cvlCCCSearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[2]);
    try {
        if (qvIsBlank(found)) {
            box->setText(strCCRestore[g]);
        } else {
            rsCC[g].setBookmark(found);
            box->setText(qvNullCheck(rsCC[g][QStringLiteral("COSTCODE") + QLatin1String(kGroup[g])]).toString());
            strCCRestore[g] = box->text();
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" SearchCOSTCODE") + QLatin1String(kGroup[g]), QString::number(e.number),
                    e.description);
    }
    box->setFocus();
}
