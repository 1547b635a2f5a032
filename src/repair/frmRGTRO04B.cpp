#include "repair/frmRGTRO04B.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "net/qvwintag.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fieldcheck.h"
#include "platform/ui/seams.h"
#include "repair/materiallines.h"

#include "customers/invsearch.h"
#include "equipment/zypverify.h"
#include "jobsite/sitesettings.h"
#include "search/lookups.h"

using namespace rt::ui;
using namespace rt::repair;
using rt::db::Error;
using rt::db::Value;

namespace {

const QString kPrice = QStringLiteral("#########.000");
const QString kMarkup = QStringLiteral("###.00");
const char* const kGroup[3] = {"A", "B", "C"};

QString formatted(double v, const QString& pattern) { return qvFormatNumber(Value(v), pattern); }

}  // namespace

frmRGTRO04B::frmRGTRO04B() : Form(QStringLiteral("frmRGTRO04B"))
{
    setCaption(QStringLiteral("Repair Order - Material Line Item Data Entry"));
    setClientSize(9600, 7600);
    auto caption = [this](const char* name, const Tw& at, const char* text) {
        Label* l = addLabel(QString::fromLatin1(name), at, QString::fromLatin1(text));
        l->setTextAlign(vbRightJustify);
        return l;
    };
    auto value = [this](const char* name, const Tw& at) {
        Label* l = addLabel(QString::fromLatin1(name), at);
        l->setBorderStyle(1);
        return l;
    };
    caption("lblHRGTRONO", {120, 120, 1800, 255}, "Repair  Order No:");
    lblRGTRONO = value("lblRGTRONO", {2000, 120, 1500, 255});
    caption("lblHRGTROTYPE", {3600, 120, 900, 255}, "Type:");
    lblRGTROTYPE = value("lblRGTROTYPE", {4560, 120, 700, 255});
    caption("lblHCUSNO", {120, 420, 1800, 255}, "Customer No:");
    lblCUSNO = value("lblCUSNO", {2000, 420, 1500, 255});
    lblCUSNAME = value("lblCUSNAME", {3600, 420, 4000, 255});
    caption("lblHROCONO", {120, 720, 1800, 255}, "Company Number:");
    lblROCONO = value("lblROCONO", {2000, 720, 700, 255});
    caption("lblHROJOBNO", {2800, 720, 1200, 255}, "Job Number:");
    lblROJOBNO = value("lblROJOBNO", {4060, 720, 1200, 255});
    caption("lblHROFDATE", {5400, 720, 700, 255}, "Date:");
    lblROFDATE = value("lblROFDATE", {6160, 720, 1200, 255});

    int y = 1200;
    auto row = [&](const char* name, const char* text, int width, int maxLength) {
        caption((QByteArray("lblH") + (name + 3)).constData(), {120, y, 1800, 255}, text);
        TextBox* box = addTextBox(QString::fromLatin1(name), {2000, y, width, 285}, maxLength);
        y += 360;
        return box;
    };
    txtILCCODE = row("txtILCCODE", "Branch Code:", 450, 2);
    txtILCCODE->setToolTip(QStringLiteral("Enter a \"?\" or \"/\" for Look Up Table"));
    lblILCNAME = value("lblILCNAME", {2800, 1200, 4000, 285});
    txtUPCCODE = row("txtUPCCODE", "UPC Code:", 2000, 14);
    lblINACTIVE = addLabel(QStringLiteral("lblINACTIVE"), {4400, 1560, 2000, 285}, QStringLiteral("INACTIVE ITEM"));
    txtPARTNO = row("txtPARTNO", "Part Number:", 2400, 18);
    txtQTY = row("txtQTY", "Quantity:", 1200, 10);
    txtUNIT = row("txtUNIT", "Unit of Measure:", 700, 5);
    caption("lblHDESC", {120, y, 1800, 255}, "Description:");
    txtDESC = addMemoBox(QStringLiteral("txtDESC"), {2000, y, 6000, 700});
    txtDESC->setToolTip(
        QStringLiteral("<Enter> key will exit this field until another character is typed, then <Enter> starts a new line"));
    y += 780;
    txtWHOLESALE = row("txtWHOLESALE", "Wholesale Price:", 1400, 12);
    txtMARKUP = row("txtMARKUP", "MarkUp:", 800, 6);
    txtUNITPRICE = row("txtUNITPRICE", "Unit Price:", 1400, 12);
    txtUNITFACT = row("txtUNITFACT", "Unit Factor:", 300, 1);
    caption("lblHDAmount", {3600, y - 360, 1000, 255}, "Amount:");
    lblDAmount = value("lblDAmount", {4660, y - 360, 1600, 285});
    lblDAmount->setTextAlign(vbRightJustify);
    for (int g = 0; g < 3; ++g) {
        const QString n = QString::fromLatin1(kGroup[g]);
        lblCC[g] = caption(("lblCC" + n.toLatin1()).constData(), {120, y, 1800, 255}, "");
        txtCOSTCODE[g] = addTextBox(QStringLiteral("txtCOSTCODE") + n, {2000, y, 1800, 285}, 15);
        lblDESC[g] = value(("lblDESC" + n.toLatin1()).constData(), {4140, y, 4000, 285});
        y += 360;
    }
    txtFDATE = row("txtFDATE", "Inv. Trans. Date:", 1200, 10);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {5600, 4200, 3800, 1000});
    cmdUpdateExit = addButton(QStringLiteral("cmdUpdateExit"), {5000, 7080, 1500, 375}, QStringLiteral("&Update and Exit"));
    cmdCancel = addButton(QStringLiteral("cmdCancel"), {6600, 7080, 1200, 375}, QStringLiteral("E&xit"));
    cmdUpdateStay = addButton(QStringLiteral("cmdUpdateStay"), {7900, 7080, 1500, 375}, QStringLiteral("Update &Now"));
    // The "=" buttons stand right of their boxes.
    auto searchButton = [this](const char* name, TextBox* box) {
        CommandButton* b = addButton(QString::fromLatin1(name),
                                     {rt::ui::left(box) + rt::ui::width(box) + 30, rt::ui::top(box), 270, 285},
                                     QStringLiteral("="));
        b->setToolTip(QStringLiteral("Click to Display Search Window"));
        return b;
    };
    cmdILCSearch = searchButton("cmdILCSearch", txtILCCODE);
    cmdUPCCODESearch = searchButton("cmdUPCCODESearch", txtUPCCODE);
    cmdPARTNOSearch = searchButton("cmdPARTNOSearch", txtPARTNO);
    for (int g = 0; g < 3; ++g)
        cmdCCSearch[g] = searchButton((QByteArray("cmdCC") + kGroup[g] + "Search").constData(), txtCOSTCODE[g]);
    setTabOrder({txtILCCODE, txtUPCCODE, txtPARTNO, txtQTY, txtUNIT, txtDESC, txtWHOLESALE, txtMARKUP, txtUNITPRICE,
                 txtUNITFACT, txtCOSTCODE[0], txtCOSTCODE[1], txtCOSTCODE[2], txtFDATE, cmdUpdateExit, cmdCancel,
                 cmdUpdateStay});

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
    check(txtILCCODE, kILCCODE, [this] { CheckILCCODE(); });
    check(txtPARTNO, kPARTNO, [this] { CheckPARTNO(); });
    check(txtQTY, kQTY, [this] { CheckQTY(); });
    checks_->addField(txtUNIT, 14);
    checks_->addField(txtDESC, 5);
    check(txtWHOLESALE, kWHOLESALE, [this] { CheckWHOLESALE(); });
    check(txtMARKUP, kMARKUP, [this] { CheckMARKUP(); });
    check(txtUNITPRICE, kUNITPRICE, [this] { CheckUNITPRICE(); });
    check(txtUNITFACT, kUNITFACT, [this] { CheckUNITFACT(); });
    for (int g = 0; g < 3; ++g) check(txtCOSTCODE[g], kCOSTCODEA + g, [this, g] { CheckCOSTCODE(g); });
    check(txtFDATE, kFDATE, [this] { CheckFDATE(); });
    // The unit price that a changed one is compared with is the price shown on entry.
    checks_->onEnter(txtUNITPRICE,
                     [this] { dblPriceInForce = qvRound(double(qvSingle(qvVal(txtUNITPRICE->text()))), 2); });
    checks_->setBeforeEnter([this](QWidget*) { pending_->ShowPendingError(); });
    checks_->onEnter(txtILCCODE, [this] { strEntryILCCODE = txtILCCODE->text(); });
    checks_->onEnter(txtUPCCODE, [this] { strEntryUPCCODE = txtUPCCODE->text(); });
    checks_->onEnter(txtPARTNO, [this] { strEntryPARTNO = txtPARTNO->text(); });
    // "?" or "/" typed first asks for the box's lookup; the UPC and cost-code boxes are blanked first.
    auto request = [this](TextBox* box, int blanks, std::function<void()> search) {
        connect(box, &QLineEdit::textEdited, this, [this, box, blanks, search] {
            if (!qvIsSearchRequest(box->text(), bolLoaded)) return;
            if (blanks > 0) box->setText(QString(blanks, u' '));
            search();
        });
    };
    request(txtILCCODE, 0, [this] { SearchILCCODE(); });
    request(txtUPCCODE, 14, [this] { SearchItem(txtUPCCODE); });
    request(txtPARTNO, 0, [this] { SearchItem(txtPARTNO); });
    for (int g = 0; g < 3; ++g) request(txtCOSTCODE[g], 15, [this, g] { SearchCOSTCODE(g); });
    connect(cmdILCSearch, &QPushButton::clicked, this, [this] { SearchILCCODE(); });
    connect(cmdUPCCODESearch, &QPushButton::clicked, this, [this] { SearchItem(txtUPCCODE); });
    connect(cmdPARTNOSearch, &QPushButton::clicked, this, [this] { SearchItem(txtPARTNO); });
    for (int g = 0; g < 3; ++g) connect(cmdCCSearch[g], &QPushButton::clicked, this, [this, g] { SearchCOSTCODE(g); });
    checks_->setAfterEnter([this](QWidget* box) { CheckChangesAllowed(box); });
    checks_->setUpdateButton(cmdUpdateExit, [this] { return bolChangesAllowed; });
    checks_->setActive([this] { return bolLoaded; });
    for (TextBox* box : {txtILCCODE, txtUPCCODE, txtPARTNO, txtQTY, txtUNIT, txtWHOLESALE, txtMARKUP, txtUNITPRICE,
                         txtUNITFACT, txtCOSTCODE[0], txtCOSTCODE[1], txtCOSTCODE[2]}) {
        const bool upper = box != txtILCCODE && box != txtUPCCODE && box != txtPARTNO;
        onKeyPress(box, [this, upper](int& keyAscii) { qvFilterKey(keyAscii, upper && bolUpperCase, false); });
    }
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
        UpdateMaterialLine();
        cmdCancel->setFocus();
    });
    connect(cmdUpdateExit, &QPushButton::clicked, this, [this] {
        if (strUpdateMode == QLatin1String("D")) {
            DeleteLine();
            unload();
            return;
        }
        if (!checks_->confirmUpdate()) return;
        UpdateMaterialLine();
        if (bwErrorBox1->HasErrors() || !bolDidEvoOK)
            cmdCancel->setFocus();
        else
            unload();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &frmRGTRO04B::cmdCancel_Click);
    setKeyPreview(true);
    setCancelButton(cmdCancel);
    setExitButton(cmdCancel);
}

frmRGTRO04B::~frmRGTRO04B() = default;

QWidget* frmRGTRO04B::fieldControl(int number) const
{
    switch (number) {
    case kUPCCODE: return txtUPCCODE;
    case kILCCODE: return txtILCCODE;
    case kPARTNO: return txtPARTNO;
    case kQTY: return txtQTY;
    case kWHOLESALE: return txtWHOLESALE;
    case kMARKUP: return txtMARKUP;
    case kUNITPRICE: return txtUNITPRICE;
    case kUNITFACT: return txtUNITFACT;
    case kCOSTCODEA: case kCOSTCODEB: case kCOSTCODEC: return txtCOSTCODE[number - kCOSTCODEA];
    case kFDATE: return txtFDATE;
    default: return nullptr;
    }
}

void frmRGTRO04B::clearError(QWidget* box, int field) { qvClearFieldError(bwErrorBox1, lngNormalColor, box, field); }

void frmRGTRO04B::Form_Load()
{
    bolDBOpened = false;
    bolLoaded = false;
    lblINACTIVE->setVisible(false);
    try {
        auto open = [](rt::db::Workspace& w, rt::db::Database& d, const char* name, const QString& path) {
            w = rt::db::Workspace::create(QString::fromLatin1(name));
            d = w.openDatabase(path);
        };
        open(wksRGT, dbRGT, "wksRGT", strDATAPATH + QStringLiteral("\\CVLRGT.mdb"));
        open(wksMAIN, dbMAIN, "wksMAIN", strDATAPATH + QStringLiteral("\\MAIN.mdb"));
        open(wksBNW, dbBNW, "wksBNW", strDATAPATH + QStringLiteral("\\CVLBNW.mdb"));
        open(wksSYS, dbSYS, "wksSYS", strDATAPATH + QStringLiteral("\\CVLSYS.mdb"));
        open(wksUSER, dbUSER, "wksUSER", strUSERPATH + QStringLiteral("\\CVLUSER.mdb"));
        bolDBOpened = true;
        bolDidEvoOK = true;
        if (bolDIDEVOXREF) {
            wksZYP = rt::db::Workspace::create(QStringLiteral("wksZYP"));
            rt::db::Database zyp = wksZYP.openDatabase(strZYPPATH + QStringLiteral("\\ZYPMAIN.mdb"));
            rsZYPCCXREF = zyp.openRecordset(QStringLiteral("ZYPCCXREF"));
            rt::db::Recordset projects = zyp.openRecordset(QStringLiteral("PROJECTS"));
            const bool found = qvIsNotBlank(qvSeek(projects, QStringLiteral("PROJTAG"),
                                                   {{Value::longValue(lngPROJTAG), projects[QStringLiteral("PROJTAG")]}}));
            strPROJCODE = found ? qvNullCheck(projects[QStringLiteral("PROJCODE")]).toString() : QStringLiteral("<none>");
            strPROJNAME =
                found ? qvNullCheck(projects[QStringLiteral("PROJNAME")]).toString() : QStringLiteral("No Selection Made");
            strSITETYPETEXT = cvlSiteTypeText(intSITETYPE);
        }
        rsRGTROMAT = dbRGT.openRecordset(QStringLiteral("RGTROMAT"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        for (int g = 0; g < 3; ++g)
            rsCC[g] = dbMAIN.openRecordset(QStringLiteral("CC") + QLatin1String(kGroup[g]) + QStringLiteral("LIST"));
        rsILCLIST = dbBNW.openRecordset(QStringLiteral("ILCLIST"));
        rsINVENTORY = dbBNW.openRecordset(QStringLiteral("INVENTORY"));
        rsSYSSETTINGS = dbSYS.openRecordset(QStringLiteral("SYSSETTINGS"));
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        bwErrorBox1->setVisible(false);
        lngNormalColor = backColor(txtUPCCODE);
        if (qvIsNotBlank(strJobBookmark)) {
            rsJOBLIST.setBookmark(strJobBookmark);
            intCONO = std::int16_t(qvNullCheck(rsJOBLIST[QStringLiteral("CONO")]).toLong());
            strJOBNO = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
            for (int g = 0; g < 3; ++g) {
                const QString n = QLatin1String(kGroup[g]);
                strCCNAME[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + n]).toString();
                strCCTYPE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCTYPE") + n]).toString();
                intCCSIZE[g] = std::int16_t(qvNullCheck(rsJOBLIST[QStringLiteral("CCSIZE") + n]).toLong());
            }
        }
        for (int g = 0; g < 3; ++g)
            lblCC[g]->setCaption(qvIsBlank(strCCNAME[g]) ? QStringLiteral("N/A")
                                                          : strCCNAME[g].trimmed() + QLatin1Char(':'));
        if (!rsSYSSETTINGS.eof() || rsSYSSETTINGS.recordCount() > 0) {
            rsSYSSETTINGS.moveFirst();
            bolWholeQty = qvNullCheck(rsSYSSETTINGS[QStringLiteral("BNWNODECIMAL")]).toLong() == 1;
            bolUpperCase = qvNullCheck(rsSYSSETTINGS[QStringLiteral("BNWUCASEONLY")]).toLong() == 1;
        }
        SetUpMode();
        if (strUpdateMode == QLatin1String("A"))
            PrepareNewLine();
        else
            ShowStoredLine();
        if (qvIsBlank(txtUPCCODE->text())) txtUPCCODE->setText(QString(14, u' '));
        if (qvIsBlank(txtILCCODE->text())) txtILCCODE->setText(QString(2, u' '));
        if (qvIsBlank(txtPARTNO->text())) txtPARTNO->setText(QString(18, u' '));
        if (lngILCTAG > 0) {
            rsILCLIST.setIndex(QStringLiteral("ILCTAG"));
            rsILCLIST.seek(QStringLiteral("="), {Value::longValue(lngILCTAG)});
            if (rsILCLIST.noMatch()) {
                txtILCCODE->setText(QStringLiteral("??"));
                lblILCNAME->setCaption(QString(20, u'?'));
            } else {
                txtILCCODE->setText(qvNullCheck(rsILCLIST[QStringLiteral("ILCCODE")]).toString());
                lblILCNAME->setCaption(qvNullCheck(rsILCLIST[QStringLiteral("ILCNAME")]).toString());
            }
        }
        lngLastISNTAG = lngISNTAG;
        if (lngISNTAG != 0) {
            rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
            rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(lngISNTAG)});
            if (!rsINVENTORY.noMatch()) {
                txtUPCCODE->setText(qvNullCheck(rsINVENTORY[QStringLiteral("UPCCODE")]).toString());
                txtPARTNO->setText(qvNullCheck(rsINVENTORY[QStringLiteral("PARTNO")]).toString());
                lblINACTIVE->setVisible(qvNullCheck(rsINVENTORY[QStringLiteral("INACTIVE")]).toBool());
            }
        }
        for (int g = 0; g < 3; ++g) {
            if (qvIsBlank(txtCOSTCODE[g]->text())) continue;
            const QString code = qvFormatColumn(txtCOSTCODE[g]->text(), strCCTYPE[g], intCCSIZE[g], false);
            txtCOSTCODE[g]->setText(code);
            const QString found = qvSeek(rsCC[g], QStringLiteral("CC") + QLatin1String(kGroup[g]) + QStringLiteral("LIST"),
                                         {{Value::integer(intCONO), rsCC[g][QStringLiteral("CONO")]},
                                          {Value(strJOBNO), rsCC[g][QStringLiteral("JOBNO")]},
                                          {Value(code), rsCC[g][QStringLiteral("COSTCODE") + QLatin1String(kGroup[g])]}});
            lblDESC[g]->setCaption(qvIsBlank(found)
                                       ? QString(30, u'?')
                                       : qvNullCheck(rsCC[g][QStringLiteral("DESC") + QLatin1String(kGroup[g])]).toString());
        }
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdCancel, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRO04B::SetUpMode()
{
    const QString base = QStringLiteral("Repair Order - Materials");
    const bool viewing = strUpdateMode == QLatin1String("V");
    const bool deleting = strUpdateMode == QLatin1String("D");
    bolChangesAllowed = !viewing && !deleting;
    setCaption(base + (strUpdateMode == QLatin1String("A")   ? QStringLiteral(" Line Item - Add")
                       : strUpdateMode == QLatin1String("E") ? QStringLiteral(" Line Item - Edit")
                       : deleting                            ? QStringLiteral(" Line Item - Delete")
                                                             : QStringLiteral(" Line Item - View")));
    cmdCancel->setText(viewing ? QStringLiteral("E&xit") : QStringLiteral("&Cancel"));
    cmdUpdateStay->setVisible(bolChangesAllowed);
    cmdUpdateExit->setVisible(!viewing);
    if (deleting) cmdUpdateExit->setText(QStringLiteral("&Delete"));
    for (CommandButton* b : {cmdILCSearch, cmdUPCCODESearch, cmdPARTNOSearch, cmdCCSearch[0], cmdCCSearch[1],
                             cmdCCSearch[2]})
        b->setVisible(bolChangesAllowed);
    if (!bolChangesAllowed) cmdCancel->setFocus();
}

void frmRGTRO04B::ShowStoredLine()
{
    rsRGTROMAT.setBookmark(strROMBookmark);
    auto f = [this](const char* name) { return qvNullCheck(rsRGTROMAT[QString::fromLatin1(name)]); };
    lngILCTAG = f("ILCTAG").toLong();
    lngISNTAG = lngStoredISNTAG = f("ISNTAG").toLong();
    dblQTY = dblStoredQTY = f("QTY").toDouble();
    if (bolWholeQty) {
        dblQTY = qvRound(dblQTY, 0);
        txtQTY->setText(formatted(f("QTY").toDouble(), QStringLiteral("#######")));
    } else {
        txtQTY->setText(formatted(dblQTY, QStringLiteral("######.0")));
    }
    txtUNIT->setText(f("UNIT").toString());
    txtDESC->setText(f("Desc").toString());
    sngWHOLESALE = float(f("WHOLESALE").toDouble());
    txtWHOLESALE->setText(formatted(sngWHOLESALE, kPrice));
    sngMARKUP = float(f("MARKUP").toDouble());
    txtMARKUP->setText(formatted(sngMARKUP, kMarkup));
    dblUNITPRICE = f("UNITPRICE").toDouble();
    txtUNITPRICE->setText(formatted(dblUNITPRICE, kPrice));
    txtUNITFACT->setText(f("UNITFACT").toString());
    dblAMOUNT = f("AMOUNT").toDouble();
    lblDAmount->setCaption(formatted(dblAMOUNT, QStringLiteral("##,###,###.00")));
    for (int g = 0; g < 3; ++g)
        txtCOSTCODE[g]->setText(f((QByteArray("COSTCODE") + kGroup[g]).constData()).toString());
    strFDATE = f("FDATE").toString();
    txtFDATE->setText(strFDATE);
}

void frmRGTRO04B::PrepareNewLine()
{
    for (int g = 0; g < 3; ++g)
        txtCOSTCODE[g]->setText(
            cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODE") + QLatin1String(kGroup[g])).toString());
    lngILCTAG = std::int32_t(cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ILCTAG")).toLong());
    lngISNTAG = lngStoredISNTAG = 0;
    dblStoredQTY = 0;
    txtUPCCODE->setText(QString(14, u' '));
    txtPARTNO->setText(QString(18, u' '));
    txtQTY->setText(QString(10, u' '));
    txtUNIT->setText(QString(5, u' '));
    txtDESC->setText(QString());
    txtWHOLESALE->setText(QString(12, u' '));
    txtUNITPRICE->setText(QString(12, u' '));
    txtUNITFACT->setText(QStringLiteral(" "));
    sngMARKUP = sngROTMARKUP;
    txtMARKUP->setText(formatted(sngMARKUP, kMarkup));
    lblDAmount->setCaption(QString(12, u' '));
    txtFDATE->setText(now().toString(QStringLiteral("MM/dd/yyyy")));
}

bool frmRGTRO04B::CheckChangesAllowed(QWidget* box)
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

void frmRGTRO04B::CheckILCCODE()
{
    if (qvIsSearchRequest(txtILCCODE->text(), bolLoaded)) {
        clearError(txtILCCODE, kILCCODE);
        return;
    }
    if (qvIsBlank(txtILCCODE->text())) {
        txtPARTNO->setText(QString(18, u' '));
        lngILCTAG = 0;
        lngISNTAG = 0;
        clearError(txtILCCODE, kILCCODE);
        return;
    }
    const QString code = txtILCCODE->text().toUpper();
    txtILCCODE->setText(code);
    rsILCLIST.setIndex(QStringLiteral("ILCCODE"));
    rsILCLIST.seek(QStringLiteral("="), {Value(code)});
    if (rsILCLIST.noMatch()) {
        lngILCTAG = 0;
        lblILCNAME->setCaption(QString(20, u'?'));
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtILCCODE, kILCCODE,
                         QStringLiteral("Cannot Find Inventory Location Code: ") + code);
        return;
    }
    lngILCTAG = qvNullCheck(rsILCLIST[QStringLiteral("ILCTAG")]).toLong();
    lblILCNAME->setCaption(qvNullCheck(rsILCLIST[QStringLiteral("ILCNAME")]).toString());
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ILCTAG"), Value::longValue(lngILCTAG));
    clearError(txtILCCODE, kILCCODE);
}

void frmRGTRO04B::CheckUPCCODE()
{
    CheckItem(txtUPCCODE, kUPCCODE, QStringLiteral("INVUPCCODE"), QStringLiteral("Cannot Verify UPC Code with Blank ILC."),
              QStringLiteral("Cannot Find Above UPC Code."));
}

void frmRGTRO04B::CheckPARTNO()
{
    CheckItem(txtPARTNO, kPARTNO, QStringLiteral("INVPARTNO"), QStringLiteral("Cannot Verify Part Number with Blank ILC."),
              QStringLiteral("Cannot Find Above Stock Number."));
}

void frmRGTRO04B::CheckItem(TextBox* box, int field, const QString& index, const QString& emptyText,
                            const QString& missingText)
{
    if (qvIsSearchRequest(box->text(), bolLoaded)) {
        clearError(box, field);
        return;
    }
    if (qvIsBlank(box->text())) {
        if (box == txtPARTNO) lngISNTAG = 0;
        clearError(box, field);
        return;
    }
    if (lngILCTAG == 0) {
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, field,
                         QStringLiteral("Inventory Location Code is Empty. \r\n") + emptyText);
        return;
    }
    const QString code = box->text().toUpper();
    box->setText(code);
    rsINVENTORY.setIndex(index);
    rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(lngILCTAG), Value(code)});
    if (rsINVENTORY.noMatch()) {
        pending_->SetPendingError(field, missingText);
        return;
    }
    lngISNTAG = qvNullCheck(rsINVENTORY[QStringLiteral("ISNTAG")]).toLong();
    if (lngISNTAG != lngLastISNTAG) {
        FillItem();
        lngLastISNTAG = lngISNTAG;
    }
    clearError(box, field);
}

void frmRGTRO04B::FillItem()
{
    auto f = [this](const char* name) { return qvNullCheck(rsINVENTORY[QString::fromLatin1(name)]); };
    bolInactive = f("INACTIVE").toBool();
    lblINACTIVE->setVisible(bolInactive);
    txtUPCCODE->setText(f("UPCCODE").toString());
    txtPARTNO->setText(f("PARTNO").toString());
    txtUNIT->setText(f("UOM").toString());
    txtDESC->setText(f("Desc").toString());
    sngMARKUP = sngROTMARKUP;
    txtMARKUP->setText(formatted(sngMARKUP, kMarkup));
    sngWHOLESALE = float(f("WHOLESALE").toDouble());
    sngRETAIL = float(f("RETAIL").toDouble());
    txtWHOLESALE->setText(formatted(sngWHOLESALE, kPrice));
    dblUNITPRICE = sngMARKUP != 0 ? sngRETAIL : sngWHOLESALE != 0 ? sngWHOLESALE : sngRETAIL;
    txtUNITPRICE->setText(formatted(dblUNITPRICE, kPrice));
}

void frmRGTRO04B::CheckQTY()
{
    dblQTY = quantityValue(txtQTY->text());
    if (bolWholeQty && dblQTY != 0) txtQTY->setText(formatted(qvRound(dblQTY, 0), QStringLiteral("#######")));
    if (lngISNTAG != 0) {
        rsINVENTORY.setIndex(QStringLiteral("INVISNTAG"));
        rsINVENTORY.seek(QStringLiteral("="), {Value::longValue(lngISNTAG)});
        if (rsINVENTORY.noMatch()) {
            pending_->SetPendingError(kQTY, QStringLiteral("Cannot Find Inventory Tag Number."));
            return;
        }
        bolInactive = qvNullCheck(rsINVENTORY[QStringLiteral("INACTIVE")]).toBool();
        lblINACTIVE->setVisible(bolInactive);
        sngAVAILABLE = float(qvNullCheck(rsINVENTORY[QStringLiteral("AVAILABLE")]).toDouble());
        // The stored quantity was drawn from the stored item only.
        const QString refusal = quantityRefusal(dblQTY, dblStoredQTY, lngISNTAG == lngStoredISNTAG, sngAVAILABLE);
        if (!refusal.isEmpty()) {
            pending_->SetPendingError(kQTY, refusal);
            return;
        }
    }
    clearError(txtQTY, kQTY);
    if (qvIsNotBlank(txtUNITPRICE->text())) CalcAmount();
}

void frmRGTRO04B::CheckWHOLESALE()
{
    sngWHOLESALE = qvSingle(qvVal(txtWHOLESALE->text()));
    txtWHOLESALE->setText(formatted(sngWHOLESALE, kPrice));
}

void frmRGTRO04B::CheckMARKUP(bool saving)
{
    sngMARKUP = qvSingle(qvVal(txtMARKUP->text()));
    const QString refusal = markupRefusal(sngMARKUP);
    if (!refusal.isEmpty()) {
        pending_->SetPendingError(kMARKUP, refusal);
        return;
    }
    txtMARKUP->setText(formatted(sngMARKUP, kMarkup));
    // Without a markup the price typed stands; the save must not put the wholesale back over it.
    if (sngWHOLESALE != 0 && !(saving && sngMARKUP == 0)) {
        dblUNITPRICE = markupUnitPrice(sngWHOLESALE, sngMARKUP);
        txtUNITPRICE->setText(formatted(dblUNITPRICE, kPrice));
        dblPriceInForce = dblUNITPRICE;
    }
    clearError(txtMARKUP, kMARKUP);
}

void frmRGTRO04B::CheckUNITPRICE()
{
    dblUNITPRICE = double(qvSingle(qvVal(txtUNITPRICE->text())));
    txtUNITPRICE->setText(formatted(dblUNITPRICE, kPrice));
    if (unitPriceRefused(dblUNITPRICE, dblPriceInForce, sngMARKUP)) {
        txtUNITPRICE->setText(formatted(dblPriceInForce, kPrice));
        pending_->SetPendingError(kUNITPRICE,
                                  QStringLiteral("Invalid Unit Price. Cannot Change Unit Price Unless Mark Up is Zero."));
        return;
    }
    CalcAmount();
    clearError(txtUNITPRICE, kUNITPRICE);
}

void frmRGTRO04B::CheckUNITFACT()
{
    QString factor = txtUNITFACT->text().toLower();
    if (factor.isEmpty()) factor = QStringLiteral(" ");
    txtUNITFACT->setText(factor);
    static const QStringList accepted{QStringLiteral("e"), QStringLiteral("d"), QStringLiteral("g"),
                                      QStringLiteral("c"), QStringLiteral("m"), QStringLiteral(" ")};
    if (!accepted.contains(factor)) {
        bolFactorInvalid = true;
        pending_->SetPendingError(kUNITFACT, QStringLiteral("Invalid Unit Factor. Must be nothing or e, d, g, c, or m."));
        return;
    }
    bolFactorInvalid = false;
    CalcAmount();
    clearError(txtUNITFACT, kUNITFACT);
}

void frmRGTRO04B::CalcAmount()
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
    if (!amount) {
        MsgBox(QStringLiteral("Invalid Unit Factor. Must be nothing or e, d, g, c, or m."), vbOKOnly | vbCritical,
               QStringLiteral("Invalid Unit Factor"));
    }
    dblAMOUNT = amount.value_or(0.0);
    lblDAmount->setCaption(amountText(dblAMOUNT));
}

void frmRGTRO04B::CheckCOSTCODE(int g)
{
    TextBox* box = txtCOSTCODE[g];
    const int field = kCOSTCODEA + g;
    if (qvIsSearchRequest(box->text(), bolLoaded)) {
        clearError(box, field);
        return;
    }
    if (qvIsBlank(strCCNAME[g])) {
        lblDESC[g]->setCaption(QStringLiteral(" "));
        box->setText(QString(15, u' '));
    } else if (qvIsBlank(box->text())) {
        lblDESC[g]->setCaption(QStringLiteral(" "));
    } else {
        const QString code = qvFormatColumn(box->text(), strCCTYPE[g], intCCSIZE[g], false);
        box->setText(code);
        const QString n = QLatin1String(kGroup[g]);
        const QString found = qvSeek(rsCC[g], QStringLiteral("CC") + n + QStringLiteral("LIST"),
                                     {{Value::integer(intCONO), rsCC[g][QStringLiteral("CONO")]},
                                      {Value(strJOBNO), rsCC[g][QStringLiteral("JOBNO")]},
                                      {Value(code), rsCC[g][QStringLiteral("COSTCODE") + n]}});
        if (qvIsBlank(found)) {
            lblDESC[g]->setCaption(QStringLiteral(" "));
            qvShowFieldError(bwErrorBox1, kFieldErrorColor, box, field,
                             QStringLiteral("Cannot Find ") + strCCNAME[g].trimmed() + QStringLiteral(": ") +
                                 code.trimmed());
            return;
        }
        lblDESC[g]->setCaption(qvNullCheck(rsCC[g][QStringLiteral("DESC") + n]).toString());
    }
    clearError(box, field);
}

void frmRGTRO04B::CheckFDATE()
{
    if (qvIsBlank(txtFDATE->text())) return;
    const QString date = qvFormatDate(txtFDATE->text());
    if (qvIsBlank(date)) {
        pending_->SetPendingError(kFDATE, QStringLiteral("Invalid Date: ") + txtFDATE->text());
        return;
    }
    strFDATE = date;
    txtFDATE->setText(date);
    clearError(txtFDATE, kFDATE);
}

void frmRGTRO04B::UpdateMaterialLine()
{
    if (strUpdateMode == QLatin1String("D")) {
        DeleteLine();
        return;
    }
    if (!bolChangesAllowed || !bolLoaded) return;
    const std::function<void()> steps[] = {
        [this] { CheckUPCCODE(); }, [this] { CheckILCCODE(); },    [this] { CheckPARTNO(); },
        [this] { CheckQTY(); },     [this] { CheckWHOLESALE(); },  [this] { CheckMARKUP(true); },
        [this] { CheckUNITPRICE(); }, [this] { CheckUNITFACT(); }, [this] { CheckCOSTCODE(0); },
        [this] { CheckCOSTCODE(1); }, [this] { CheckCOSTCODE(2); }, [this] { CheckFDATE(); }};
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
    for (int g = 0; g < 3; ++g) {
        const QString code = qvFormatColumn(txtCOSTCODE[g]->text(), strCCTYPE[g], intCCSIZE[g], false);
        (g == 0 ? line.COSTCODEA : g == 1 ? line.COSTCODEB : line.COSTCODEC) = code;
    }
    if (bolDIDEVOXREF) {
        const QString codes[3] = {line.COSTCODEA, line.COSTCODEB, line.COSTCODEC};
        // A declined check was its own message: nothing is posted or written.
        bolDidEvoOK = DidEvoVerified(codes);
        if (!bolDidEvoOK) return;
    }
    line.FDATE = strFDATE;
    line.LDATE = qvMakeDateKey(strFDATE, 0, QString());
    line.QTY = quantityValue(txtQTY->text());
    const bool adding = strUpdateMode == QLatin1String("A");
    if (adding) {
        lngRGTROMTAG = qvGetNewTag(strDATAPATH, QStringLiteral("RGTROMTAG"), QStringLiteral("CVLRGT"),
                                   QStringLiteral("RGTTAGS"), lngUSERTAG);
        // No tag, no line: the allocation has shown its own message.
        if (lngRGTROMTAG == 0) return;
    }
    line.RGTROMTAG = lngRGTROMTAG;
    line.RGTROTAG = lngRGTROTAG;
    line.ILCTAG = lngILCTAG;
    line.ISNTAG = lngISNTAG;
    line.UNIT = txtUNIT->text();
    line.Desc = txtDESC->text();
    line.WHOLESALE = sngWHOLESALE;
    line.MARKUP = sngMARKUP;
    line.UNITPRICE = dblUNITPRICE;
    line.UNITFACT = txtUNITFACT->text();
    line.AMOUNT = dblAMOUNT;
    QString bookmark = adding ? QStringLiteral(" ") : strROMBookmark;
    if (!saveMaterialLine(strDATAPATH, line, lngStoredISNTAG, bookmark, strUSERNAME)) {
        MsgBox(QStringLiteral("Cannot Update Transaction. Update Cancelled."), vbOKOnly | vbCritical,
               QStringLiteral("Cannot Update"));
        return;
    }
    if (adding) {
        strROMBookmark = bookmark;
        strUpdateMode = QStringLiteral("E");
    }
    lngStoredISNTAG = lngISNTAG;
    dblStoredQTY = line.QTY;
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEA"), Value(line.COSTCODEA));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEB"), Value(line.COSTCODEB));
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEC"), Value(line.COSTCODEC));
}

void frmRGTRO04B::DeleteLine()
{
    if (MsgBox(QStringLiteral("OK to Delete this Material Line Item?"), vbYesNo | vbQuestion,
               QStringLiteral("Confirm Delete")) != vbYes)
        return;
    if (!deleteMaterialLine(strDATAPATH, strROMBookmark)) {
        // The line is still there: the opener must not hand it back as deleted.
        MsgBox(QStringLiteral("Cannot Update Transaction. Update Cancelled."), vbOKOnly | vbCritical,
               QStringLiteral("Cannot Update"));
        return;
    }
    lngRGTROMTAG = -1;
}

void frmRGTRO04B::cmdCancel_Click()
{
    doEvents();
    if (bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, lngNormalColor, *this);
        bwErrorBox1->setVisible(false);
    }
    pending_->Drop();
    unload();
}

void frmRGTRO04B::Form_Unload(int& cancel)
{
    (void)cancel;
    (void)qvUnloadWindow(strUSERPATH, intWINTAG, lngRGTROMTAG);
    rsRGTROMAT = rsJOBLIST = rsILCLIST = rsINVENTORY = rsSYSSETTINGS = rsRGTSETTINGS = rt::db::Recordset();
    for (auto& rs : rsCC) rs = rt::db::Recordset();
    if (bolDBOpened) {
        rsZYPCCXREF = rt::db::Recordset();
        for (rt::db::Workspace* w : {&wksRGT, &wksMAIN, &wksBNW, &wksSYS, &wksUSER, &wksZYP})
            if (w->isOpen()) w->close();
    }
}

// ---- lookups ----------------------------------------------------------------------------------------

void frmRGTRO04B::SearchILCCODE()
{
    const QString found = cvlBNWILCLISTSearch(strDATAPATH);
    try {
        if (qvIsBlank(found)) {
            txtILCCODE->setText(strEntryILCCODE);
        } else {
            rsILCLIST.setBookmark(found);
            lngILCTAG = qvNullCheck(rsILCLIST[QStringLiteral("ILCTAG")]).toLong();
            txtILCCODE->setText(qvNullCheck(rsILCLIST[QStringLiteral("ILCCODE")]).toString());
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" SearchILCCODE"), QString::number(e.number), e.description);
    }
    txtILCCODE->setFocus();
}

void frmRGTRO04B::SearchItem(TextBox* box)
{
    const bool upc = box == txtUPCCODE;
    QString& entry = upc ? strEntryUPCCODE : strEntryPARTNO;
    const QString found = cvlBNWINVSearch(strDATAPATH, 0, lngILCTAG, 0, 0);
    try {
        if (qvIsBlank(found)) {
            box->setText(entry);
            box->setFocus();
            return;
        }
        rsINVENTORY.setBookmark(found);
        auto f = [this](const char* name) { return qvNullCheck(rsINVENTORY[QString::fromLatin1(name)]); };
        lngISNTAG = f("ISNTAG").toLong();
        bolInactive = f("INACTIVE").toBool();
        lblINACTIVE->setVisible(bolInactive);
        const QString code = f(upc ? "UPCCODE" : "PARTNO").toString();
        if (qvIsNotBlank(code)) {
            box->setText(code);
            entry = code;
            if (upc)
                CheckUPCCODE();
            else
                CheckPARTNO();
        } else {
            // An item without a code of the kind searched is taken as it stands; the checks take
            // the boxes' prices when they run.
            if (lngISNTAG != lngLastISNTAG) {
                txtUPCCODE->setText(f("UPCCODE").toString());
                txtPARTNO->setText(f("PARTNO").toString());
                txtUNIT->setText(f("UOM").toString());
                txtDESC->setText(f("Desc").toString());
                txtWHOLESALE->setText(formatted(f("WHOLESALE").toDouble(), QStringLiteral("#########.00")));
                sngMARKUP = sngROTMARKUP != 0 ? sngROTMARKUP : float(f("MARKUP").toDouble());
                txtMARKUP->setText(formatted(sngMARKUP, kMarkup));
                txtUNITPRICE->setText(formatted(f("RETAIL").toDouble(), QStringLiteral("#########.00")));
                lngLastISNTAG = lngISNTAG;
            }
            if (upc)
                MsgBox(QStringLiteral("Warning - This item does not have a UPC Code."), vbOKOnly | vbInformation,
                       QStringLiteral("No UPC Code"));
            else
                MsgBox(QStringLiteral("Warning - This item does not have a Stock Number."), vbOKOnly | vbInformation,
                       QStringLiteral("No Stock Number"));
        }
    } catch (const Error& e) {
        qvShowError(name() + (upc ? QStringLiteral(" SearchUPCCODE") : QStringLiteral(" SearchPARTNO")),
                    QString::number(e.number), e.description);
    }
    box->setFocus();
}

void frmRGTRO04B::SearchCOSTCODE(int g)
{
    TextBox* box = txtCOSTCODE[g];
    const QString found = g == 0   ? cvlCCASearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[0])
                          : g == 1 ? cvlCCBSearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[1])
                                   : cvlCCCSearch(strDATAPATH, intCONO, strJOBNO, strCCNAME[2]);
    try {
        if (qvIsBlank(found)) {
            box->setText(strLookedUpCC[g]);
        } else {
            rsCC[g].setBookmark(found);
            box->setText(qvNullCheck(rsCC[g][QStringLiteral("COSTCODE") + QLatin1String(kGroup[g])]).toString());
            strLookedUpCC[g] = box->text();
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" SearchCOSTCODE") + QLatin1String(kGroup[g]), QString::number(e.number),
                    e.description);
    }
    box->setFocus();
}

bool frmRGTRO04B::DidEvoVerified(const QString codes[3])
{
    try {
        return cvlZYPCCXREFVerify(lngPROJTAG, intSITETYPE, intCONO, strJOBNO, codes[0], codes[1], codes[2], strCCNAME[0],
                                  strCCNAME[1], strCCNAME[2], rsCC[0], rsCC[1], rsCC[2], rsZYPCCXREF, strPROJCODE,
                                  strPROJNAME, strSITETYPETEXT, lngMAINHeight, lngMAINWidth);
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(" UpdateMaterialLine"), QString::number(e.number), e.description);
        return false;
    }
}
