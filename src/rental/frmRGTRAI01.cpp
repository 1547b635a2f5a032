#include "rental/frmRGTRAI01.h"

#include "rental/frmRGTRAI05.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/frmqvCalenderBox.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "jobsite/sitesettings.h"
#include "net/qvwintag.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "rental/agreementtags.h"
#include "rental/frmRGTRAI02.h"
#include "rental/frmRGTRAI04.h"
#include "rental/frmRGTRAI07.h"
#include "rental/frmRGTRAI08.h"
#include "rental/invoices.h"
#include "rental/rentalrates.h"
#include "search/lookups.h"

using namespace rt::ui;
using namespace rt::rental;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kItemCode = QStringLiteral("RAI");
constexpr int kRows = 16;
constexpr int kRowTop = 1215;
constexpr int kHomeTop = 5670;

}  // namespace

frmRGTRAI01::frmRGTRAI01() : ListWindow(QStringLiteral("frmRGTRAI01"))
{
    setCaption(QStringLiteral("Rental Agreement Invoices"));
    setClientSize(12975, 6555);
    auto heading = [this](const QString& name, int left, int width, const QString& caption, int align) {
        Label* h = addLabel(name, {left, 975, width, 255}, caption);
        h->setBorderStyle(1);
        setBackColor(h, RGB(224, 224, 224));
        h->setTextAlign(align);
    };
    auto cells = [this](const QString& name, int left, int width, int align) {
        auto c = addArray<Label>(name, kRows, [=](int r) { return Tw{left, kRowTop + 270 * r, width, 285}; });
        for (Label* l : c) {
            l->setBorderStyle(1);
            setBackColor(l, kWhite);
            l->setTextAlign(align);
        }
        return c;
    };
    auto box = [this](const QString& name, int left, int width, int maxLength) {
        TextBox* b = addTextBox(name, {left, kHomeTop, width, 285}, maxLength);
        return b;
    };
    heading(QStringLiteral("lblRowTop"), 240, 210, QString(), vbCenter);
    heading(QStringLiteral("lblHINVNO"), 435, 1215, QStringLiteral("Invoice Number"), vbCenter);
    heading(QStringLiteral("lblHCONO"), 1635, 450, QStringLiteral("Co."), vbCenter);
    heading(QStringLiteral("lblHJOBNO"), 2070, 1065, QStringLiteral("Job Number"), vbCenter);
    heading(QStringLiteral("lblHCUSNO"), 3120, 975, QStringLiteral(" Customer #"), vbLeftJustify);
    heading(QStringLiteral("lblHCUSNAME"), 4080, 3000, QStringLiteral(" Customer Name"), vbLeftJustify);
    heading(QStringLiteral("lblHFDATE"), 7065, 1035, QStringLiteral("Invoice Date"), vbCenter);
    heading(QStringLiteral("lblHFSTART"), 8085, 1035, QStringLiteral("Start"), vbCenter);
    heading(QStringLiteral("lblHFSTOP"), 9105, 1035, QStringLiteral("Stop"), vbCenter);
    heading(QStringLiteral("lblHAMOUNT"), 10125, 1350, QStringLiteral("Invoice Total"), vbCenter);
    heading(QStringLiteral("lblHINVSTATUS"), 11460, 885, QStringLiteral("Status"), vbCenter);
    lblRowStart = cells(QStringLiteral("lblRowStart"), 240, 210, vbCenter);
    for (Label* l : lblRowStart) setBackColor(l, RGB(224, 224, 224));
    lblINVNO = cells(QStringLiteral("lblINVNO"), 435, 1215, vbLeftJustify);
    lblCONO = cells(QStringLiteral("lblCONO"), 1635, 450, vbCenter);
    lblJOBNO = cells(QStringLiteral("lblJOBNO"), 2070, 1065, vbCenter);
    lblCUSNO = cells(QStringLiteral("lblCUSNO"), 3120, 975, vbLeftJustify);
    lblCUSNAME = cells(QStringLiteral("lblCUSNAME"), 4080, 3000, vbLeftJustify);
    lblFDATE = cells(QStringLiteral("lblFDATE"), 7065, 1035, vbLeftJustify);
    lblFSTART = cells(QStringLiteral("lblFSTART"), 8085, 1035, vbCenter);
    lblFSTOP = cells(QStringLiteral("lblFSTOP"), 9105, 1035, vbCenter);
    lblAMOUNT = cells(QStringLiteral("lblAMOUNT"), 10125, 1350, vbRightJustify);
    lblINVSTATUS = cells(QStringLiteral("lblINVSTATUS"), 11460, 885, vbCenter);
    txtINVNO = box(QStringLiteral("txtINVNO"), 435, 1215, 15);
    txtCONO = box(QStringLiteral("txtCONO"), 1635, 450, 2);
    txtJOBNO = box(QStringLiteral("txtJOBNO"), 2070, 1065, 8);
    txtCUSNO = box(QStringLiteral("txtCUSNO"), 3120, 780, 7);
    txtFDATE = box(QStringLiteral("txtFDATE"), 7065, 1035, 10);
    txtFSTART = box(QStringLiteral("txtFSTART"), 8085, 840, 10);
    txtFSTOP = box(QStringLiteral("txtFSTOP"), 9105, 840, 10);
    txtFSTART->setToolTip(QStringLiteral("Press + or - to Step the Date"));
    txtFSTOP->setToolTip(QStringLiteral("Press + or - to Step the Date"));
    lblDCUSNAME = addLabel(QStringLiteral("lblDCUSNAME"), {4080, kHomeTop, 3000, 285});
    lblDCUSNAME->setBorderStyle(1);
    cmdCUSSearch = addButton(QStringLiteral("cmdCUSSearch"), {3900, kHomeTop - 20, 195, 255}, QStringLiteral("="));
    cmdCUSSearch->setToolTip(QStringLiteral("Click to Search for Customer Number"));
    cmdDateSelectStart = addButton(QStringLiteral("cmdDateSelectStart"), {8925, kHomeTop, 195, 255}, QStringLiteral("#"));
    cmdDateSelectStop = addButton(QStringLiteral("cmdDateSelectStop"), {9945, kHomeTop, 195, 255}, QStringLiteral("#"));
    cmdDateSelectStart->setToolTip(QStringLiteral("Click to Display Search Window"));
    cmdDateSelectStop->setToolTip(QStringLiteral("Click to Display Search Window"));
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {435, 5640, 5000, 630});
    addNavigationStrip(12480, {975, 1260, 1545, 1830, 4695, 4980, 5265}, 240, 285, 2850);

    const int y = 6075;
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {240, y, 735, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {990, y, 735, 375}, QStringLiteral("&Edit"));
    CmdDelete = addButton(QStringLiteral("CmdDelete"), {1740, y, 735, 375}, QStringLiteral("&Delete"));
    cmdSearch = addButton(QStringLiteral("cmdSearch"), {2490, y, 735, 375}, QStringLiteral("&Search"));
    CmdPrint = addButton(QStringLiteral("CmdPrint"), {3240, y, 735, 375}, QStringLiteral("&Print"));
    cmdTAGEM = addButton(QStringLiteral("cmdTAGEM"), {3990, y, 735, 375}, QStringLiteral("&Tag"));
    cmdClearTags = addButton(QStringLiteral("cmdClearTags"), {4740, y, 1035, 375}, QStringLiteral("Clea&r Tags"));
    cmdInvStatus = addButton(QStringLiteral("cmdInvStatus"), {5790, y, 1335, 375}, QStringLiteral("&Invoice Status"));
    cmdDetail = addButton(QStringLiteral("cmdDetail"), {7140, y, 1335, 375}, QStringLiteral("&Browse  Detail"));
    cmdCredits = addButton(QStringLiteral("cmdCredits"), {8490, y, 900, 375}, QStringLiteral("&Credits"));
    cmdOtherCharges =
        addButton(QStringLiteral("cmdOtherCharges"), {9405, y, 1335, 375}, QStringLiteral("&Other Charges"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {11265, y, 735, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {12015, y, 735, 375}, QStringLiteral("E&xit"));
    cmdClearTags->setToolTip(QStringLiteral("Untag All Items"));
    cmdTAGEM->setToolTip(QStringLiteral("Tag/Untag an Item"));
    cmdInvStatus->setToolTip(QStringLiteral("Change Invoice Status"));
    for (CommandButton* b : {cmdDetail, cmdCredits, cmdOtherCharges})
        b->setToolTip(QStringLiteral("Browse Related Rental Agreements"));

    setRowStart(lblRowStart);
    addColumn(lblINVNO, QStringLiteral("INVNO"), txtINVNO);
    addColumn(lblCONO, QStringLiteral("CONO"), txtCONO);
    addColumn(lblJOBNO, QStringLiteral("JOBNO"), txtJOBNO);
    addColumn(lblCUSNO, QStringLiteral("CUSTAG"), txtCUSNO);
    addColumn(lblFDATE, QStringLiteral("FDATE"), txtFDATE);
    addColumn(lblFSTART, QStringLiteral("FSTART"), txtFSTART);
    addColumn(lblFSTOP, QStringLiteral("FSTOP"), txtFSTOP);
    addColumn(lblCUSNAME, QStringLiteral("CUSTAG"));
    addColumn(lblAMOUNT, QStringLiteral("AMOUNT"));
    addColumn(lblINVSTATUS, QStringLiteral("INVSTATUS"));
    setClickEditColumn(8, 4);
    setClickEditColumn(9, 1);
    setClickEditColumn(10, 1);
    setCommands(cmdAdd, cmdEdit, CmdDelete, CmdPrint, cmdUpdate, CmdExit,
                {cmdSearch, cmdInvStatus, cmdDetail, cmdTAGEM, cmdClearTags, cmdCredits, cmdOtherCharges});
    setBesideButton(cmdCUSSearch);
    addEditRowControl(lblDCUSNAME);
    addEditRowControl(cmdDateSelectStart);
    addEditRowControl(cmdDateSelectStop);
    setErrorBox(bwErrorBox1, kWhite);
    setReloadOnActivate(true);
    setRowTagField(QStringLiteral("RGTRAITAG"));
    setRowColourChooser([this](int row, bool onBar) { return taggedRowColours(tagged(row), onBar); });
    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor, [this](int f) -> QWidget* {
        return fieldBox(f);
    });

    // Box handling: entering a box shows a pending error; leaving it checks it.
    for (int f = 1; f <= 7; ++f) {
        TextBox* b = fieldBox(f);
        onGotFocus(b, [this, f] {
            if (editMode() == kBlank) return;
            if (f == 2) intLastCONO = std::int16_t(qvRound(qvVal(txtCONO->text()), 0));
            if (f == 3) strLastJOBNO = qvFormatColumn(txtJOBNO->text(), strJOBNOTYPE, intJOBNOSIZE, false);
            if (f == 4) strLastCUSNO = txtCUSNO->text();
            pending_->ShowPendingError();
        });
        onLostFocus(b, [this, f, b] {
            if (editMode() == kBlank || !b->isVisible()) return;
            switch (f) {
            case 1: CheckINVNO(); break;
            case 2: CheckCONO(); break;
            case 3: CheckJOBNO(); break;
            case 4: CheckCUSNO(); break;
            case 5: CheckFDATE(); break;
            case 6: CheckFSTART(); break;
            default: CheckFSTOP(); break;
            }
        });
    }
    for (int f = 2; f <= 4; ++f)
        connect(fieldBox(f), &QLineEdit::textEdited, this, [this, f] {
            if (qvIsSearchRequest(fieldBox(f)->text(), bolLoaded)) lookup(f);
        });
    for (TextBox* b : {txtFSTART, txtFSTOP})
        onKeyPress(b, [b](int& keyAscii) {
            const QString date = qvApplyDateKey(keyAscii, b->text());
            if (qvIsBlank(date)) return;
            b->setText(date);
            keyAscii = 0;
        });
    connect(cmdCUSSearch, &QPushButton::clicked, this, [this] { lookup(4); });
    connect(cmdDateSelectStart, &QPushButton::clicked, this, [this] { pickDate(txtFSTART, nullptr); });
    connect(cmdDateSelectStop, &QPushButton::clicked, this, [this] { pickDate(txtFSTOP, txtFSTART); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmRGTRAI01::cmdSearch_Click);
    connect(cmdTAGEM, &QPushButton::clicked, this, &frmRGTRAI01::cmdTAGEM_Click);
    connect(cmdClearTags, &QPushButton::clicked, this, &frmRGTRAI01::cmdClearTags_Click);
    connect(cmdInvStatus, &QPushButton::clicked, this, &frmRGTRAI01::cmdInvStatus_Click);
    connect(cmdDetail, &QPushButton::clicked, this, &frmRGTRAI01::cmdDetail_Click);
    connect(cmdCredits, &QPushButton::clicked, this, &frmRGTRAI01::cmdCredits_Click);
    connect(cmdOtherCharges, &QPushButton::clicked, this, &frmRGTRAI01::cmdOtherCharges_Click);
}

frmRGTRAI01::~frmRGTRAI01() = default;

TextBox* frmRGTRAI01::fieldBox(int field) const
{
    switch (field) {
    case 1: return txtINVNO;
    case 2: return txtCONO;
    case 3: return txtJOBNO;
    case 4: return txtCUSNO;
    case 5: return txtFDATE;
    case 6: return txtFSTART;
    case 7: return txtFSTOP;
    default: return nullptr;
    }
}

// ---- load and unload -------------------------------------------------------------------------------

void frmRGTRAI01::Form_Load()
{
    try {
        wksCVLRGT = rt::db::Workspace::create(QStringLiteral("wksCVLRGT"));
        dbCVLRGT = wksCVLRGT.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
        rsINVOICES = dbCVLRGT.openRecordset(QStringLiteral("RGTRAIBLIST"), rt::db::Table);
        rsCUSTOMERS = dbCVLRGT.openRecordset(QStringLiteral("CUSTOMERS"), rt::db::Table);
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"), rt::db::Table);
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"), rt::db::Table);
        wksUSER = rt::db::Workspace::create(QStringLiteral("wksUSER"));
        dbUSER = wksUSER.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
        rsTAGLIST = dbUSER.openRecordset(QStringLiteral("TAGLIST"), rt::db::Table);
        rsRGTSETTINGS = dbUSER.openRecordset(QStringLiteral("RGTSETTINGS"), rt::db::Table);
        intUSESTATUSCOLORS = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS")).toInteger();
        lngLASTACTIVERAITAG = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("LASTACTIVERAITAG")).toLong();
        // The company and job the headers remembered for this job site.
        intCONO = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCONO")).toInteger();
        strJOBNO = cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROJOBNO")).toString();
        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
        if (intJOBNOSIZE < 1) throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing"));
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
        lngNormalColor = backColor(txtCUSNO);
        setErrorBox(bwErrorBox1, lngNormalColor);
        strAddINVNO = QString(15, u' ');
        statuses_ = invoiceStatuses();
        LoadListWindow(dbCVLRGT, QStringLiteral("RGTRAIBLIST"), QStringLiteral("RGTRAIINVNO"));
        bolLoaded = true;
        intWINTAG = qvSetWINTAG(strUSERPATH);
    } catch (const Error& e) {
        qvShowLoadError(*this, exitButton(), name(), QString::number(e.number), e.description);
    }
}

void frmRGTRAI01::Form_Unload(int& cancel)
{
    (void)cancel;
    // A load that failed registered no window.
    if (intWINTAG != 0) qvDELWINTAG(strUSERPATH, intWINTAG);
    if (bolLoaded) {
        const std::int32_t tag = qvIsBlank(currentBookmark()) ? 0 : rowTag(currentRow());
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("LASTACTIVERAITAG"), Value::longValue(tag));
    }
    closeList();
    rsINVOICES = rsCUSTOMERS = rsCOLIST = rsJOBLIST = rsTAGLIST = rsRGTSETTINGS = Recordset();
    dbCVLRGT = dbMAIN = dbUSER = rt::db::Database();
    wksCVLRGT.close();
    wksMAIN.close();
    wksUSER.close();
}

bool frmRGTRAI01::StartOfList(QString& bookmark, int& row)
{
    intAddCONO = 0;
    strAddJOBNO = QString(intJOBNOSIZE, u' ');
    if (rsINVOICES.recordCount() == 0) {
        strAddINVNO = QString(5, u' ');
        return false;
    }
    if (lngLASTACTIVERAITAG != 0) {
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
    rsINVOICES.moveLast();
    intAddCONO = qvNullCheck(rsINVOICES[QStringLiteral("CONO")]).toInteger();
    strAddJOBNO = qvNullCheck(rsINVOICES[QStringLiteral("JOBNO")]).toString();
    const double number = qvRound(qvVal(qvNullCheck(rsINVOICES[QStringLiteral("INVNO")]).toString()), 0);
    strAddINVNO = qvPadLong(std::int32_t(qBound(-2147483648.0, number, 2147483647.0)), 8).trimmed();
    bookmark = rsINVOICES.bookmark();
    row = 2;
    return true;
}

// ---- rows ------------------------------------------------------------------------------------------

QString frmRGTRAI01::CellText(int column, Recordset& rs)
{
    auto field = [&rs](const char* f) { return qvNullCheck(rs[QLatin1String(f)]); };
    switch (column) {
    case 1:
        return kBlank + field("INVNO").toString();
    case 2:
        return qvPadInt(field("CONO").toInteger(), 2);
    case 3:
        return field("JOBNO").toString();
    case 4:
    case 8: {
        const std::int32_t tag = field("CUSTAG").toLong();
        if (tag == 0) return QString();
        rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
        rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(tag)});
        if (rsCUSTOMERS.noMatch()) return qvRepeatStr(QStringLiteral("?"), column == 4 ? 7 : 20);
        if (column == 4) return kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString();
        return kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString().left(30);
    }
    case 5:
        return kBlank + field("FDATE").toString();
    case 6:
        return kBlank + field("FSTART").toString();
    case 7:
        return kBlank + field("FSTOP").toString();
    case 9:
        return invoiceMoney(field("AMOUNT"), QStringLiteral("###,###.00"));
    default: {
        const QString status = field("INVSTATUS").toString();
        return qvIsBlank(status) ? QStringLiteral("Open") : status;
    }
    }
}

bool frmRGTRAI01::tagged(int row)
{
    const std::int32_t tag = rowTag(row);
    if (tag == 0 || !rsTAGLIST.isOpen()) return false;
    try {
        return cvlIsItTagged(rsTAGLIST, lngDBTAG, kTagModule, kTagDocument, kItemCode, tag);
    } catch (const Error&) {
        return false;
    }
}

void frmRGTRAI01::RowPainted(int row, bool onBar)
{
    (void)onBar;
    Label* cell = lblINVSTATUS[row];
    if (intUSESTATUSCOLORS == 1 && qvIsNotBlank(cell->caption()))
        setBackColor(cell, statusCellColour(statuses_, cell->caption()));
}

// ---- keys --------------------------------------------------------------------------------------------

bool frmRGTRAI01::busy() const
{
    return editMode() != kBlank || !bolLoaded;
}

bool frmRGTRAI01::ListKey(int keyCode, int shift)
{
    (void)shift;
    switch (keyCode) {
    case vbKeyT:
        cmdTAGEM_Click();
        return true;
    case vbKeyS:
        cmdSearch_Click();
        return true;
    case vbKeyP:
        PrintList();
        return true;
    case vbKeySpace:
        cmdDetail_Click();
        return true;
    case vbKeyF10:
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        return true;
    default:
        return false;
    }
}

// ---- the editor -----------------------------------------------------------------------------------

void frmRGTRAI01::FillNewRow()
{
    txtINVNO->setText(strAddINVNO);
    txtCONO->setText(qvPadInt(intAddCONO, 2));
    txtJOBNO->setText(strAddJOBNO);
    lngCUSTAG = 0;
    lblDCUSNAME->setCaption(kBlank);
    intLastCONO = intAddCONO;
}

void frmRGTRAI01::FillEditBoxes(Recordset& rs)
{
    auto field = [&rs](const char* f) { return qvNullCheck(rs[QLatin1String(f)]); };
    intCONO = intLastCONO = field("CONO").toInteger();
    strJOBNO = strLastJOBNO = field("JOBNO").toString();
    lngCUSTAG = field("CUSTAG").toLong();
    txtINVNO->setText(field("INVNO").toString());
    txtCONO->setText(qvPadInt(intCONO, 2));
    txtJOBNO->setText(strJOBNO);
    txtFDATE->setText(field("FDATE").toString());
    txtFSTART->setText(field("FSTART").toString());
    txtFSTOP->setText(field("FSTOP").toString());
    txtCUSNO->setText(QString(7, u' '));
    lblDCUSNAME->setCaption(kBlank);
    if (lngCUSTAG != 0) {
        rsCUSTOMERS.setIndex(QStringLiteral("CUSTAG"));
        rsCUSTOMERS.seek(QStringLiteral("="), {Value::longValue(lngCUSTAG)});
        if (rsCUSTOMERS.noMatch()) {
            lblDCUSNAME->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 20));
        } else {
            txtCUSNO->setText(qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString());
            lblDCUSNAME->setCaption(kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString());
        }
    }
}

void frmRGTRAI01::fieldFailed(int field, const QString& message)
{
    pending_->SetPendingError(field, message);
}

void frmRGTRAI01::fieldPassed(int field)
{
    qvClearFieldError(bwErrorBox1, lngNormalColor, fieldBox(field), field);
}

void frmRGTRAI01::showError(int field, const QString& message)
{
    qvShowFieldError(bwErrorBox1, kFieldErrorColor, fieldBox(field), field, message);
}

bool frmRGTRAI01::CheckINVNO()
{
    if (!txtINVNO->isVisible()) return true;
    if (qvIsBlank(txtINVNO->text())) {
        fieldFailed(1, QStringLiteral("Invoice Number is Empty."));
        return false;
    }
    txtINVNO->setText(txtINVNO->text().toUpper());
    const QString found = qvSeek(rsINVOICES, QStringLiteral("RGTRAIINVNO"),
                                 {{Value(txtINVNO->text().trimmed()), rsINVOICES[QStringLiteral("INVNO")]}});
    if (qvIsNotBlank(found) && (editMode() == QLatin1String("A") || found != currentBookmark())) {
        fieldFailed(1, QStringLiteral("Duplicate Invoice Number Detected."));
        return false;
    }
    fieldPassed(1);
    return true;
}

bool frmRGTRAI01::CheckCONO()
{
    if (!txtCONO->isVisible() || qvIsSearchRequest(txtCONO->text(), true)) return true;
    if (qvIsBlank(txtCONO->text())) {
        intCONO = 0;
        fieldFailed(2, QStringLiteral("Company Number is Zero."));
        return false;
    }
    intCONO = std::int16_t(qBound(-32768.0, qvRound(qvVal(txtCONO->text()), 0), 32767.0));
    if (qvIsBlank(qvSeek(rsCOLIST, QStringLiteral("CONO"), {{Value::integer(intCONO), rsCOLIST[QStringLiteral("CONO")]}}))) {
        fieldFailed(2, QStringLiteral("Cannot Find Company Number: ") + txtCONO->text());
        return false;
    }
    if (intCONO != intLastCONO && intLastCONO != 0) {
        // Another company's jobs are not this one's.
        txtJOBNO->setText(QString(8, u' '));
        strJOBNO = strLastJOBNO = QString(8, u' ');
        intLastCONO = intCONO;
    }
    fieldPassed(2);
    return true;
}

bool frmRGTRAI01::CheckJOBNO()
{
    if (!txtJOBNO->isVisible() || qvIsSearchRequest(txtJOBNO->text(), true)) return true;
    if (qvIsBlank(txtJOBNO->text())) {
        fieldFailed(3, QStringLiteral("Job Number is Empty."));
        return false;
    }
    strJOBNO = qvFormatColumn(txtJOBNO->text(), strJOBNOTYPE, intJOBNOSIZE, false);
    if (qvIsBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                         {{Value::integer(intCONO), rsJOBLIST[QStringLiteral("CONO")]},
                          {Value(strJOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}}))) {
        fieldFailed(3, QStringLiteral("Cannot Find Job Number: ") + txtJOBNO->text().trimmed());
        return false;
    }
    fieldPassed(3);
    return true;
}

bool frmRGTRAI01::CheckCUSNO()
{
    if (!txtCUSNO->isVisible() || qvIsSearchRequest(txtCUSNO->text(), true)) return true;
    if (qvIsBlank(txtCUSNO->text())) {
        fieldFailed(4, QStringLiteral("Customer Number is Empty."));
        return false;
    }
    txtCUSNO->setText(txtCUSNO->text().toUpper());
    if (qvIsBlank(qvSeek(rsCUSTOMERS, QStringLiteral("CUSNO"),
                         {{Value(txtCUSNO->text()), rsCUSTOMERS[QStringLiteral("CUSNO")]}}))) {
        lblDCUSNAME->setCaption(kBlank + qvRepeatStr(QStringLiteral("?"), 20));
        fieldFailed(4, QStringLiteral("Cannot Find Above Customer Number."));
        return false;
    }
    lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
    lblDCUSNAME->setCaption(kBlank + qvNullCheck(rsCUSTOMERS[QStringLiteral("Name")]).toString());
    fieldPassed(4);
    return true;
}

bool frmRGTRAI01::takeDate(TextBox* box, QString& date, QString& key)
{
    date = qvFormatDate(box->text(), 0, 0);
    if (qvIsBlank(date)) return false;
    box->setText(date);
    key = qvMakeDateKey(date, 0, QString());
    return true;
}

bool frmRGTRAI01::CheckFDATE()
{
    if (!txtFDATE->isVisible()) return true;
    if (qvIsBlank(txtFDATE->text())) {
        strFDATE = strLDATE = kBlank;
        fieldPassed(5);
        return true;
    }
    if (!takeDate(txtFDATE, strFDATE, strLDATE)) {
        fieldFailed(5, QStringLiteral("Invalid Date: ") + txtFDATE->text());
        return false;
    }
    fieldPassed(5);
    return true;
}

// The start and stop boxes show their failures at once: Empty or Invalid under `field`.
bool frmRGTRAI01::checkPeriodDate(int field, QString& date, QString& key)
{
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
    if (!checkPeriodDate(6, strFSTART, strLSTART)) return false;
    fieldPassed(6);
    return true;
}

bool frmRGTRAI01::CheckFSTOP()
{
    if (!checkPeriodDate(7, strFSTOP, strLSTOP)) return false;
    // The start is judged again beside the stop, on its own box.
    fieldPassed(7);
    if (!checkPeriodDate(6, strFSTART, strLSTART)) return false;
    if (strLSTART > strLSTOP) {
        showError(7, QStringLiteral("Stop Date is Before Start Date (Out of Sequence)."));
        return false;
    }
    return true;
}

void frmRGTRAI01::RecheckFields()
{
    CheckINVNO();
    pending_->ShowPendingError();
    CheckCONO();
    pending_->ShowPendingError();
    CheckJOBNO();
    pending_->ShowPendingError();
    CheckCUSNO();
    pending_->ShowPendingError();
    CheckFDATE();
    pending_->ShowPendingError();
    CheckFSTART();
    CheckFSTOP();
}

void frmRGTRAI01::lookup(int field)
{
    if (field == 2) {
        const QString found = cvlCONOSearch(strDATAPATH);
        if (qvIsNotBlank(found)) {
            rsCOLIST.setBookmark(found);
            intCONO = qvNullCheck(rsCOLIST[QStringLiteral("CONO")]).toInteger();
            txtCONO->setText(qvPadInt(intCONO, 2));
            CheckCONO();
        } else {
            txtCONO->setText(qvPadInt(intLastCONO, 2));
        }
    } else if (field == 3) {
        const QString found = cvlJOBNOSearch(strDATAPATH, intCONO);
        if (qvIsNotBlank(found)) {
            rsJOBLIST.setBookmark(found);
            strJOBNO = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
            txtJOBNO->setText(strJOBNO);
            CheckJOBNO();
        } else {
            txtJOBNO->setText(strLastJOBNO);
        }
    } else {
        const QString found = cvlRGTCUSSearch(strDATAPATH);
        if (qvIsNotBlank(found)) {
            rsCUSTOMERS.setBookmark(found);
            lngCUSTAG = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSTAG")]).toLong();
            strLastCUSNO = qvNullCheck(rsCUSTOMERS[QStringLiteral("CUSNO")]).toString().toUpper();
            txtCUSNO->setText(strLastCUSNO);
            CheckCUSNO();
        } else {
            txtCUSNO->setText(strLastCUSNO);
        }
    }
    fieldBox(field)->setFocus();
}

void frmRGTRAI01::pickDate(TextBox* box, TextBox* fallback)
{
    QString date = qvFormatDate(box->text(), 0, 0);
    if (qvIsBlank(date) && fallback) date = qvFormatDate(fallback->text(), 0, 0);
    if (qvIsBlank(date)) date = cvlGetToday();
    frmqvCalenderBox calendar;
    calendar.calendar()->setValue(qvDateFromText(date));
    calendar.showModal();
    if (qvIsNotBlank(calendar.strSelectedDate)) box->setText(calendar.strSelectedDate);
    box->setFocus();
}

bool frmRGTRAI01::PrepareNewRecord()
{
    // Tag 0 marks an agreement that no invoice bills: an invoice may not carry it.
    lngNewTag = qvGetNewTag(strDATAPATH, QStringLiteral("RGTRAITAG"), QStringLiteral("CVLRGT"), QStringLiteral("RGTTAGS"), 0);
    return lngNewTag != 0;
}

void frmRGTRAI01::WriteRow(Recordset& rs, bool adding)
{
    if (adding) rs[QStringLiteral("RGTRAITAG")].setValue(Value::longValue(lngNewTag));
    rs[QStringLiteral("INVNO")].setValue(Value(txtINVNO->text()));
    rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
    rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    rs[QStringLiteral("CUSTAG")].setValue(Value::longValue(lngCUSTAG));
    rs[QStringLiteral("FDATE")].setValue(Value(strFDATE));
    rs[QStringLiteral("LDATE")].setValue(Value(strLDATE));
    rs[QStringLiteral("FSTART")].setValue(Value(strFSTART));
    rs[QStringLiteral("LSTART")].setValue(Value(strLSTART));
    rs[QStringLiteral("FSTOP")].setValue(Value(strFSTOP));
    rs[QStringLiteral("LSTOP")].setValue(Value(strLSTOP));
}

void frmRGTRAI01::RowSaved(bool adding)
{
    try {
        if (adding)
            cvlSetAddInfo(listRecordset(), currentBookmark(), strUSERNAME);
        else
            cvlSetEditInfo(listRecordset(), currentBookmark(), strUSERNAME);
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
    }
    intAddCONO = intCONO;
    strAddJOBNO = strJOBNO;
}

QString frmRGTRAI01::DeleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Invoice ") + qvNullCheck(rs[QStringLiteral("INVNO")]).toString().trimmed() +
           QStringLiteral("\r\nand all related Invoice Items and Credit Items\r\n"
                          "and Reset the Related Rental Agreements as Uninvoiced?");
}

void frmRGTRAI01::DeleteRecord(Recordset& rs)
{
    const std::int32_t tag = qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong();
    deleteInvoice(wksCVLRGT, dbCVLRGT, tag);
    // A tag naming a deleted invoice would only stand in the way of the next batch.
    if (tagged(currentRow())) toggleDocumentTag(rsTAGLIST, lngDBTAG, kItemCode, tag, QString(), name());
}

// ---- commands ---------------------------------------------------------------------------------------

void frmRGTRAI01::cmdSearch_Click()
{
    if (busy()) return;
    const QString found = cvlRGTRAISearch(strDATAPATH);
    if (qvIsNotBlank(found)) {
        setCurrentBookmark(found);
        setCurrentRow(0);
        ReloadList();
    }
    focusHolder();
}

void frmRGTRAI01::cmdTAGEM_Click()
{
    if (busy()) return;
    if (qvIsNotBlank(currentBookmark())) {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        toggleDocumentTag(rsTAGLIST, lngDBTAG, kItemCode, qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong(),
                          qvNullCheck(rs[QStringLiteral("INVNO")]).toString(), name() + QStringLiteral(" cmdTAGEM"));
        MoveBar(vbKeyDown);
    }
    focusHolder();
}

void frmRGTRAI01::cmdClearTags_Click()
{
    if (busy()) return;
    if (qvIsNotBlank(firstBookmark())) {
        untagAllDocuments(rsTAGLIST, lngDBTAG, kItemCode, name() + QStringLiteral(" UnTagEmAll"));
        FillRows();
    }
    focusHolder();
}

void frmRGTRAI01::cmdInvStatus_Click()
{
    if (busy()) return;
    const bool batch = anyDocumentTagged(rsTAGLIST, lngDBTAG, kItemCode);
    Recordset& rs = listRecordset();
    std::int16_t preset = 0;
    if (!batch) {
        if (qvIsBlank(currentBookmark())) {
            MsgBox(QStringLiteral("Must be on a Rental Agreement Invoice to Change Status."), vbCritical,
                   QStringLiteral("Error Displaying Form"));
            focusHolder();
            return;
        }
        rs.setBookmark(currentBookmark());
        const QString status = qvNullCheck(rs[QStringLiteral("INVSTATUS")]).toString();
        preset = statusIndex(statuses_, qvIsBlank(status) ? QStringLiteral("Open") : status);
    }
    frmRGTRAI04 chooser;
    chooser.intINVSTATUS = preset;
    chooser.intUSESTATUSCOLORS = intUSESTATUSCOLORS;
    chooser.showModal();
    if (!chooser.bolGoForIt) {
        focusHolder();
        return;
    }
    // A status outside the five that the user left unchanged stays as it is.
    const bool known = chooser.intINVSTATUS >= 0 && chooser.intINVSTATUS < statuses_.size();
    const QString status = statuses_.value(chooser.intINVSTATUS).name;
    try {
        auto write = [&status](Recordset& invoice) {
            invoice.edit();
            invoice[QStringLiteral("INVSTATUS")].setValue(status);
            invoice.update();
        };
        if (batch) {
            if (known)
                forEachTaggedDocument(rsTAGLIST, lngDBTAG, kItemCode, rs, QStringLiteral("RGTRAITAG"),
                                      QStringLiteral("Cannot Find Tagged Rental Agreement Invoice. Index File is Corrupt."),
                                      write);
            rs.setIndex(QStringLiteral("RGTRAIINVNO"));
            untagAllDocuments(rsTAGLIST, lngDBTAG, kItemCode, name() + QStringLiteral(" UnTagEmAll"));
        } else if (known) {
            rs.setBookmark(currentBookmark());
            write(rs);
        }
    } catch (const Error& e) {
        if (rs.isOpen() && rs.editMode() != rt::db::EditNone) rs.cancelUpdate();
        rs.setIndex(QStringLiteral("RGTRAIINVNO"));
        qvShowError(name() + QStringLiteral(" cmdInvStatus"), QString::number(e.number), e.description);
    }
    intUSESTATUSCOLORS = chooser.intUSESTATUSCOLORS;
    cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("USESTATUSCOLORS"), Value::integer(intUSESTATUSCOLORS));
    FillRows();
    focusHolder();
}

template <class W>
W* frmRGTRAI01::openDetail()
{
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
    w->strRGTRAIBookmark = currentBookmark();
    w->lblCUSNO->setCaption(lblCUSNO[currentRow()]->caption());
    w->lblCUSNAME->setCaption(lblCUSNAME[currentRow()]->caption());
    w->showChild(false);
    centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

void frmRGTRAI01::showItems(InvoiceItemsWindow* w)
{
    if (!w) return;
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    w->lngRGTRAITAG = qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong();
    w->lngCUSTAG = qvNullCheck(rs[QStringLiteral("CUSTAG")]).toLong();
    w->customerNameLabel()->setCaption(lblCUSNAME[currentRow()]->caption());
    w->showChild(false);
    centreOnMain(w, lngMAINHeight, lngMAINWidth);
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
    QString bookmark = QStringLiteral(" ");
    if (qvIsNotBlank(currentBookmark())) {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        if (qvSetHOTTAG(strUSERPATH, intWINTAG, qvNullCheck(rs[QStringLiteral("RGTRAITAG")]).toLong()) == 0) {
            focusHolder();
            return;
        }
        bookmark = currentBookmark();
    }
    openInvoicePrint(strDATAPATH, strUSERPATH, lngDBTAG, bookmark, lngMAINHeight, lngMAINWidth);
    focusHolder();
}
