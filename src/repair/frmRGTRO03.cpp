#include "repair/frmRGTRO03.h"

#include "core/typednumber.h"

#include "repair/frmRGTRO08.h"
#include "repair/rostatus.h"

#include "core/arith.h"
#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "equipment/equipment.h"
#include "equipment/zypverify.h"
#include "jobsite/sitesettings.h"
#include "net/qvnet.h"
#include "platform/db/paths.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <QDate>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::repair::LaborLine;

namespace {

constexpr int kNormal = RGB(192, 255, 255);   // &H00FFFFC0
const QString kBlank = QStringLiteral(" ");
const QString kNotFound = QString(30, u'?');
const char* const kGroupLetter[3] = {"A", "B", "C"};

struct GridColumn {
    const char* cells;
    const char* edit;
    const char* header;
    const char* caption;
    const char* field;
    int left, width, maxLength;
    const char* tip = nullptr;
};
// In field-number order; the task text is column 18 (its cells open the task-code box).
const GridColumn kColumns[18] = {
    {"lblTAGNO", "txtTAGNO", "lblHTAGNO", "Tag #", "TAGNO", 435, 540, 5,
     "Employee Tag Number"},
    {"lblTASKCODE", "txtTASKCODE", "lblHTASKCODE", "T/C", "TASKCODE", 960, 480, 3,
     "Task Code"},
    {"lblCONO", "txtCONO", "lblHCONO", "Co.", "CONO", 3810, 420, 2},
    {"lblJOBNO", "txtJOBNO", "lblHJOBNO", "Job Number", "JOBNO", 4215, 1080, 8},
    {"lblCREW", "txtCREW", "lblHCrew", "Crew", "CREW", 5280, 450, 3},
    {"lblCOSTCODEA", "txtCOSTCODEA", "lblHCCA", " Cost Code A", "COSTCODEA", 5715, 1005, 15},
    {"lblCOSTCODEB", "txtCOSTCODEB", "lblHCCB", " Cost Code B", "COSTCODEB", 6705, 1005, 15},
    {"lblCOSTCODEC", "txtCOSTCODEC", "lblHCCC", " Cost Code C", "COSTCODEC", 7695, 1005, 15},
    {"lblSTATECODE", "txtSTATECODE", "lblHSTATECODE", "S/C", "STATECODE", 8685, 390, 3,
     "State Code"},
    {"lblPCODE", "txtPCODE", "lblHPosCode", " Position", "PCODE", 9060, 690, 6},
    {"lblCCODE", "txtCCODE", "lblHCCode", "Class", "CCODE", 9735, 765, 6},
    {"lblLABORRATE", "txtLABORRATE", "lblHLABORRATE", "Billing Rate", "LABORRATE", 10485, 915, 7,
     "Labor Billing Rate"},
    {"lblBT", "txtBT", "lblHBT", "BT", "BT", 11385, 600, 6,
     "Billed Hours: the Hours Charged at the Billing Rate"},
    {"lblST", "txtST", "lblHST", "ST", "ST", 11970, 600, 6,
     "Straight-Time Hours (Payroll Only: Not Billed)"},
    {"lblOT", "txtOT", "lblHOT", "OT", "OT", 12555, 600, 6,
     "Overtime Hours (Payroll Only: Not Billed)"},
    {"lblDT", "txtDT", "lblHDT", "DT", "DT", 13140, 600, 6,
     "Double-Time Hours (Payroll Only: Not Billed)"},
    {"lblFDATE", "txtFDATE", "lblHFDATE", "Date", "FDATE", 13725, 975, 10},
    {"lblTASK", "txtTASK", "lblHTASK", " Task", "TASK", 1425, 2400, 50},
};
constexpr int kHeaderTop = 3510;
constexpr int kRowTop = 3750;

QString rateText(double v) { return qvFormatNumber(Value(v), QStringLiteral("###.000")); }
QString hoursText(double v) { return qvFormatNumber(Value(v), QStringLiteral("###.00")); }

}  // namespace

frmRGTRO03::frmRGTRO03() : InGridWindow(QStringLiteral("frmRGTRO03"), 8)
{
    setCaption(QStringLiteral("Repair Order - Labor"));
    setClientSize(15150, 7560);

    // The order's information, filled by the opener.
    addFrame(QStringLiteral("fraROINFO"), {240, 60, 14460, 1995}, QStringLiteral("Repair Order Information"));
    auto info = [this](const char* caption, const char* name, int left, int top, int width) {
        addLabel(QString::fromLatin1(name) + QStringLiteral("Cap"), {left, top, 1500, 255},
                 QString::fromLatin1(caption));
        Label* l = addLabel(QString::fromLatin1(name), {left + 1560, top, width, 255});
        l->setBorderStyle(1);
        setBackColor(l, RGB(224, 224, 224));
        return l;
    };
    lblROStatus = info("R/O Status:", "lblROStatus", 360, 330, 1500);
    lblROTYPE = info("Type:", "lblROTYPE", 3600, 330, 600);
    lblRGTRONO = info("Repair  Order No:", "lblRGTRONO", 360, 660, 1500);
    lblSHORTINST = info("Instructions:", "lblSHORTINST", 3600, 660, 6000);
    lblROJOBNO = info("Job Number:", "lblROJOBNO", 360, 990, 1500);
    lblROCONO = info("Company Number:", "lblROCONO", 3600, 990, 600);
    lblCUSNO = info("Customer No:", "lblCUSNO", 360, 1320, 1500);
    lblCUSNAME = addLabel(QStringLiteral("lblCUSNAME"), {3600, 1320, 6000, 255});
    lblROFDATE = info("Date:", "lblROFDATE", 360, 1650, 1500);

    // The detail panel.
    auto panel = [this](const char* capName, const char* caption, const char* name, int top) {
        addLabel(QString::fromLatin1(capName), {315, top, 1305, 255}, QString::fromLatin1(caption));
        Label* l = addLabel(QString::fromLatin1(name), {1680, top, 3990, 255});
        l->setBorderStyle(1);
        return l;
    };
    lblRNAME = panel("lblHRNAME", "Employee Name:", "lblRNAME", 2175);
    lblPCNAME = panel("lblCapPC", "Position:", "lblPCNAME", 2475);
    lblCCNAME = panel("lblCapClass", "Class:", "lblCCNAME", 2775);
    lblPETEXTDATE = panel("lblcapPE", "Period Ending:", "lblPETEXTDATE", 3075);
    for (int g = 0; g < 3; ++g) {
        const QString letter = QString::fromLatin1(kGroupLetter[g]);
        lblCCNAME_[g] = addLabel(QStringLiteral("lblCCNAME") + letter, {5805, 2175 + 300 * g, 975, 255});
        lblDESC[g] = addLabel(QStringLiteral("lblDESC") + letter, {6840, 2175 + 300 * g, 4875, 255});
        lblDESC[g]->setBorderStyle(1);
    }
    lblLocked = addLabel(QStringLiteral("lblLocked"), {13875, 3180, 690, 255}, QStringLiteral("Locked"));
    setBackColor(lblLocked, RGB(255, 255, 128));
    lblLocked->setVisible(false);

    // The grid.
    addHeader(QStringLiteral("lblRowTop"), 240, kHeaderTop, 210, QString(), true);
    addMarkerColumn(240, kRowTop);
    std::array<ControlArray<Label>, 18> cells;
    for (int c = 0; c < 18; ++c) {
        const GridColumn& k = kColumns[c];
        Label* h = addHeader(QString::fromLatin1(k.header), k.left, kHeaderTop, k.width,
                             QString::fromLatin1(k.caption), c != fTASK - 1);
        if (c >= fCOSTCODEA - 1 && c <= fCOSTCODEC - 1) lblHCC[c - (fCOSTCODEA - 1)] = h;
        // Only the billed hours (BT) bill; the tips say which hours column is which.
        if (k.tip) h->setToolTip(QString::fromLatin1(k.tip));
        cells[c] = addRowCells(QString::fromLatin1(k.cells), k.left, kRowTop, k.width, false);
    }
    // The boxes in tab order: tag, task code, task text, company, job, ... date.
    static const int tabOrder[18] = {1, 2, 18, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    for (int field : tabOrder) {
        const GridColumn& k = kColumns[field - 1];
        boxes_[field] = addEditBox(QString::fromLatin1(k.edit), k.left, kRowTop, k.width, k.maxLength);
        if (k.tip) boxes_[field]->setToolTip(QString::fromLatin1(k.tip));
    }
    for (int c = 0; c < 18; ++c) addColumn(cells[c], QString::fromLatin1(kColumns[c].field), boxes_[c + 1]);
    setClickEditColumn(fTASK, fTASKCODE);
    addNavigationStrip(14700, {3510, 3795, 4080, 4365, 5070, 5355, 5640}, 240, 285, 705);

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {435, 6060, 855, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1380, 6060, 855, 375}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {2325, 6060, 855, 375}, QStringLiteral("&Delete"));
    cmdTASKMEMO = addButton(QStringLiteral("cmdTASKMEMO"), {3270, 6060, 855, 375}, QStringLiteral("&Memo"));
    cmdPrint = addButton(QStringLiteral("cmdPrint"), {4215, 6060, 855, 375}, QStringLiteral("&Print"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {12900, 6060, 855, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {13845, 6060, 855, 375}, QStringLiteral("E&xit"));
    txtTASKMEMO = addMemoBox(QStringLiteral("txtTASKMEMO"), {435, 6540, 9000, 900});
    txtTASKMEMO->setToolTip(QStringLiteral("<Enter> key will exit this field until another character is typed, "
                                           "then <Enter> starts a new line. Use <Tab> to exit once characters "
                                           "are entered."));
    txtTASKMEMO->setVisible(false);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {9600, 6540, 5100, 900});
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, CmdExit, {cmdTASKMEMO});
    setFieldErrorBox(bwErrorBox1);
    pending_ = std::make_unique<PendingFieldError>(bwErrorBox1, kFieldErrorColor, [this](int n) -> QWidget* {
        switch (n) {
        case fTAGNO: case fTASKCODE: case fCONO: case fJOBNO: case fCOSTCODEA: case fCOSTCODEB:
        case fCOSTCODEC: case fPCODE: case fCCODE: case fFDATE: return boxes_[n];
        default: return nullptr;
        }
    });

    // Focus arriving, keys and leaving.
    for (int field = 1; field <= 18; ++field) {
        TextBox* b = boxes_[field];
        onGotFocus(b, [this, field, b] {
            switch (field) {
            case fTAGNO: {
                const auto v = typedInteger(b->text());
                intPrevTAGNO = (v && *v < 30000) ? *v : 0;
                break;
            }
            case fTASKCODE: intTaskAtFocus = typedInteger(b->text()).value_or(0); break;
            case fPCODE: strPrevPCODE = b->text().left(6); break;
            case fCCODE: strPrevCCODE = b->text().left(6); break;
            case fTASK: b->resize(twipsToPixels(2400 + 420 + 1080 - 35), b->height()); break;
            default: break;
            }
            pending_->ShowPendingError();
            qvSelectAll(b);
        });
        onKeyPress(b, [this, field, b](int& keyAscii) {
            if (field == fFDATE) {
                const QString date = qvApplyDateKey(keyAscii, b->text());
                if (qvIsNotBlank(date)) {
                    b->setText(date);
                    keyAscii = 0;
                    return;
                }
            }
            qvFilterKey(keyAscii, false, false);
        });
    }
    onLostFocus(boxes_[fTASK], [this] { boxes_[fTASK]->resize(twipsToPixels(2400), boxes_[fTASK]->height()); });
    auto leaving = [this](int field, std::function<void()> check) {
        TextBox* b = boxes_[field];
        onLostFocus(b, [b, check] {
            if (b->isVisible()) check();
        });
    };
    leaving(fTAGNO, [this] { CheckTAGNO(); });
    leaving(fTASKCODE, [this] { CheckTASKCODE(); });
    leaving(fCONO, [this] { CheckCONO(); });
    leaving(fJOBNO, [this] { CheckJOBNO(); });
    leaving(fCOSTCODEA, [this] { CheckCOSTCODE(0); });
    leaving(fCOSTCODEB, [this] { CheckCOSTCODE(1); });
    leaving(fCOSTCODEC, [this] { CheckCOSTCODE(2); });
    leaving(fSTATECODE, [this] { CheckSTATECODE(); });
    leaving(fPCODE, [this] { CheckPCODE(); });
    leaving(fCCODE, [this] { CheckCCODE(); });
    leaving(fFDATE, [this] { CheckFDATE(); });

    auto request = [this](int field, std::function<void()> lookup) {
        TextBox* b = boxes_[field];
        connect(b, &QLineEdit::textEdited, this, [this, b, lookup] {
            if (qvIsSearchRequest(b->text(), bolLookupsOn)) lookup();
        });
    };
    request(fTAGNO, [this] { LookupTAGNO(); });
    request(fTASKCODE, [this] { LookupTASKCODE(); });
    request(fCONO, [this] { LookupCONO(); });
    request(fJOBNO, [this] { LookupJOBNO(); });
    request(fCOSTCODEA, [this] { LookupCOSTCODE(0); });
    request(fCOSTCODEB, [this] { LookupCOSTCODE(1); });
    request(fCOSTCODEC, [this] { LookupCOSTCODE(2); });
    request(fSTATECODE, [this] { LookupSTATECODE(); });
    request(fPCODE, [this] { LookupPCODE(); });
    request(fCCODE, [this] { LookupCCODE(); });

    connect(cmdTASKMEMO, &QPushButton::clicked, this, [this] { cmdTASKMEMO_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] {
        if (bolMemo) EndMemo(true);
    });
}

frmRGTRO03::~frmRGTRO03() = default;

TextBox* frmRGTRO03::box(int field) const { return field >= 1 && field <= 18 ? boxes_[field] : nullptr; }

QString frmRGTRO03::jobKey(const QString& text) const
{
    return qvFormatColumn(text, strJOBNOTYPE, intJOBNOSIZE, false);
}

QString frmRGTRO03::costKey(int group, const QString& text) const
{
    return qvFormatColumn(text, strCCTYPE[group], intCCSIZE[group], false);
}

// ---- load and unload ------------------------------------------------------------------------------

void frmRGTRO03::Form_Load()
{
    bolLookupsOn = false;
    setKeyPreview(true);
    cmdUpdate->setVisible(false);
    txtTASKMEMO->setVisible(false);
    lblLocked->setVisible(false);
    bwErrorBox1->setVisible(false);
    try {
        wksLabor = rt::db::Workspace::create(QStringLiteral("wksLabor"));
        dbCVLRGT = wksLabor.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLRGT.mdb")));
        dbMAIN = wksLabor.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
        dbCVLUSER = wksLabor.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
        dbCVLSYS = wksLabor.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLSYS.mdb")));
        rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
        rsROTYPES = dbCVLRGT.openRecordset(QStringLiteral("ROTYPES"));
        rsTASKCODES = dbCVLRGT.openRecordset(QStringLiteral("TASKCODES"));
        rsRGTROLBRATES = dbCVLRGT.openRecordset(QStringLiteral("RGTROLBRATES"));
        rsCOLIST = dbMAIN.openRecordset(QStringLiteral("COLIST"));
        rsJOBLIST = dbMAIN.openRecordset(QStringLiteral("JOBLIST"));
        rsTCLIST = dbMAIN.openRecordset(QStringLiteral("TCLIST"));
        rsEMPLOYEE = dbMAIN.openRecordset(QStringLiteral("EMPLOYEE"));
        for (int g = 0; g < 3; ++g)
            rsCCLISTS[g] = dbMAIN.openRecordset(QStringLiteral("CC") + QString::fromLatin1(kGroupLetter[g]) +
                                                QStringLiteral("LIST"));
        rsPCLIST = dbMAIN.openRecordset(QStringLiteral("PCLIST"));
        rsCCLIST = dbMAIN.openRecordset(QStringLiteral("CCLIST"));
        rsCCRATES = dbMAIN.openRecordset(QStringLiteral("CCRATES"));
        rsPELIST = dbMAIN.openRecordset(QStringLiteral("PELIST"));
        rsSTATECODES = dbMAIN.openRecordset(QStringLiteral("STATECODES"));
        rsRGTSETTINGS = dbCVLUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        Recordset sys = dbCVLSYS.openRecordset(QStringLiteral("SYSSETTINGS"));
        bolUseStateCodes = sys.recordCount() > 0 && qvNullCheck(sys[QStringLiteral("USESTATECODE")]).toLong() == 1;
        sys = Recordset();
        intJOBNOSIZE = cvlGetJOBNOSIZE(strDATAPATH);
        if (intJOBNOSIZE < 1) throw Error(1, QStringLiteral("Database File: CVLSYS.mdb is Missing"));
        strJOBNOTYPE = cvlGetJOBNOTYPE(strDATAPATH);
        setCancelButton(CmdExit);
        strDefaultDate = QString(10, u' ');
        rsRGTROLIST.setBookmark(strRGTROBookmark);
        lngRGTROTAG = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROTAG")]).toLong();
        lngROTTAG = qvNullCheck(rsRGTROLIST[QStringLiteral("ROTTAG")]).toLong();
        bolShowRates = qvOK2Access(QStringLiteral("CWLVR"), strUSERNAME, false);
        lblROTYPE->setCaption(
            qvIsNotBlank(qvSeek(rsROTYPES, QStringLiteral("ROTTAG"),
                                {{Value::longValue(lngROTTAG), rsROTYPES[QStringLiteral("ROTTAG")]}}))
                ? qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString()
                : QStringLiteral("???"));
        // The default date of a first line: the order's last line's.
        Recordset lines = dbCVLRGT.openRecordset(QStringLiteral("RGTROLAB"));
        const KeyList key = {{Value::longValue(lngRGTROTAG), lines[QStringLiteral("RGTROTAG")]}};
        if (lines.recordCount() > 0 && qvIsNotBlank(qvSeek(lines, QStringLiteral("RGTROLRGTROTAG"), key)))
            while (qvInbounds(lines, key)) {
                strDefaultDate = qvNullCheck(lines[QStringLiteral("FDATE")]).toString();
                lines.moveNext();
            }
        lines = Recordset();
        setSaveWorkspace(wksLabor);
        LoadListWindow(dbCVLRGT, QStringLiteral("RGTROLAB"), QStringLiteral("RGTROLRGTROTAG"));
        bolDatabasesOpened = true;
        bolLookupsOn = true;
        ShowCurrentLine();
    } catch (const Error& e) {
        qvShowLoadError(*this, CmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmRGTRO03::Form_Unload(int& cancel)
{
    (void)cancel;
    // After a failed load nothing is written: the order's row may never have been read.
    if (bolDatabasesOpened) {
        try {
            const double labor = rt::repair::laborTotal(listRecordset(), lngRGTROTAG);
            rt::repair::writeOrderLaborTotal(rsRGTROLIST, strRGTROBookmark, labor);
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": Form_Unload()"), QString::number(e.number), e.description);
        }
    }
    closeList();
    for (Recordset* rs : {&rsRGTROLIST, &rsROTYPES, &rsTASKCODES, &rsRGTROLBRATES, &rsCOLIST, &rsJOBLIST, &rsTCLIST,
                          &rsEMPLOYEE, &rsPCLIST, &rsCCLIST, &rsCCRATES, &rsPELIST, &rsSTATECODES, &rsRGTSETTINGS})
        *rs = Recordset();
    for (Recordset& rs : rsCCLISTS) rs = Recordset();
    dbCVLRGT = dbMAIN = dbCVLUSER = dbCVLSYS = rt::db::Database();
    wksLabor.close();
    bolDatabasesOpened = false;
}

// ---- the list ---------------------------------------------------------------------------------------

KeyList frmRGTRO03::ListRange(Recordset& rs)
{
    return {{Value::longValue(lngRGTROTAG), rs[QStringLiteral("RGTROTAG")]}};
}

QString frmRGTRO03::CellText(int column, Recordset& rs)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    switch (column) {
    case fTAGNO: return qvPadInt(v("TAGNO").toInteger(), 5);
    case fTASKCODE: return qvFormatNonZero(v("TASKCODE"), QStringLiteral("###"), false);
    case fTASK: return v("TASK").toString().left(25);
    case fCONO: return QString::number(v("CONO").toInteger());
    case fSTATECODE: return qvFormatNumber(v("STATECODE"), QStringLiteral("###"));
    case fLABORRATE: return qvFormatNumber(v("LABORRATE"), QStringLiteral("###.00"));
    case fBT: return qvFormatNonZero(v("BT"), QStringLiteral("###.00"), false);
    case fST: return qvFormatNonZero(v("ST"), QStringLiteral("###.00"), false);
    case fOT: return qvFormatNonZero(v("OT"), QStringLiteral("###.00"), false);
    case fDT: return qvFormatNonZero(v("DT"), QStringLiteral("###.00"), false);
    case fCREW: return QString::number(v("CREW").toInteger());
    default: return InGridWindow::CellText(column, rs);
    }
}

void frmRGTRO03::RowPainted(int row, bool onBar)
{
    (void)row;
    if (onBar && editMode() == kBlank) ShowCurrentLine();
}

bool frmRGTRO03::ListKey(int keyCode, int shift)
{
    if (bolMemo) return true;
    if (bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, kNormal, *this);
        bwErrorBox1->setVisible(false);
    }
    if (keyCode == vbKeyF10) {
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        return true;
    }
    return InGridWindow::ListKey(keyCode, shift);
}

bool frmRGTRO03::CheckRO03Access() { return qvOK2Access(QStringLiteral("RO03"), strUSERNAME, true); }

bool frmRGTRO03::CheckStatusLock()
{
    // The order's stored status decides: the caption copied at opening may be stale.
    QString status = lblROStatus->caption().trimmed();
    try {
        rsRGTROLIST.setBookmark(strRGTROBookmark);
        status = qvNullCheck(rsRGTROLIST[QStringLiteral("ROSTATUS")]).toString().trimmed();
        lblROStatus->setCaption(status);
    } catch (const Error&) {
    }
    if (!rt::repair::refuseLockedStatus(status)) return false;
    focusHolder();
    return true;
}

bool frmRGTRO03::ActionAllowed(QChar action)
{
    if (bolMemo) return false;
    const bool needsLine = action != u'A';
    if (needsLine && qvIsBlank(currentBookmark())) return false;
    if (!CheckRO03Access()) return false;
    if (CheckStatusLock()) return false;
    if (needsLine) {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        if (qvNullCheck(rs[QStringLiteral("ISLOCKED")]).toBool()) {
            MsgBox(action == u'E' ? QStringLiteral("This Item is Locked. It Must be Unlocked Before Editing is Allowed.")
                                  : QStringLiteral("This Item is Locked. It Must be Unlocked Before Deleting is Allowed."),
                   vbInformation, QStringLiteral("Notice"));
            return false;
        }
    }
    return true;
}

void frmRGTRO03::EditCommandsShown(bool editing)
{
    if (editing) {
        strPETEXTAtEdit = lblPETEXTDATE->caption();
        for (Label* l : {lblRNAME, lblPCNAME, lblCCNAME, lblPETEXTDATE}) l->setCaption(kBlank);
        boxes_[fSTATECODE]->setEnabled(bolUseStateCodes);
        pending_->Drop();
    } else {
        pending_->Drop();
        if (qvIsNotBlank(strPETEXTAtEdit)) lblPETEXTDATE->setCaption(strPETEXTAtEdit);
        shownTAGNO_ = shownPETAG_ = -1;
    }
}

// ---- Add and Edit --------------------------------------------------------------------------------

void frmRGTRO03::FillNewRow()
{
    line_ = LaborLine();
    intPrevTAGNO = 0;
    intPrevPCTAG = intPrevCCTAG = 0;
    for (Label* l : {lblRNAME, lblPCNAME, lblCCNAME, lblPETEXTDATE}) l->setCaption(kBlank);
    for (int f : {fTAGNO, fTASKCODE, fTASK, fCONO, fJOBNO, fCREW, fCOSTCODEA, fCOSTCODEB, fCOSTCODEC, fPCODE, fCCODE})
        boxes_[f]->setText(QString(boxes_[f]->maxLength(), u' '));
    boxes_[fSTATECODE]->setText(qvPadInt(intDefaultState, 3));
    boxes_[fLABORRATE]->setText(rateText(0));
    for (int f : {fBT, fST, fOT, fDT}) boxes_[f]->setText(hoursText(0));
    boxes_[fFDATE]->setText(strDefaultDate);
    for (int g = 0; g < 3; ++g)
        boxes_[fCOSTCODEA + g]->setText(
            cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODE") + QString::fromLatin1(kGroupLetter[g]))
                .toString());
    line_.STATECODE = intDefaultState;
}

void frmRGTRO03::FillEditBoxes(Recordset& rs)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    line_ = LaborLine();
    line_.RGTROLTAG = v("RGTROLTAG").toLong();
    line_.TCTAG = v("TCTAG").toLong();
    line_.TAGNO = intPrevTAGNO = v("TAGNO").toInteger();
    line_.TASKCODE = v("TASKCODE").toInteger();
    line_.CONO = intPrevCONO = v("CONO").toInteger();
    line_.STATECODE = v("STATECODE").toInteger();
    line_.PCTAG = intPrevPCTAG = v("PCTAG").toInteger();
    line_.CCTAG = intPrevCCTAG = v("CCTAG").toInteger();
    line_.WCTAG = v("WCTAG").toInteger();
    line_.PAYRATE = qvSingle(v("PAYRATE").toDouble());
    line_.LABORRATE = qvSingle(v("LABORRATE").toDouble());
    line_.JOBNO = strPrevJOBNO = v("JOBNO").toString();
    line_.PETAG = v("PETAG").toInteger();
    boxes_[fTAGNO]->setText(qvPadInt(line_.TAGNO, 5));
    boxes_[fTASKCODE]->setText(qvPadInt(line_.TASKCODE, 3));
    boxes_[fTASK]->setText(v("TASK").toString());
    boxes_[fCONO]->setText(qvPadInt(line_.CONO, 2));
    boxes_[fJOBNO]->setText(line_.JOBNO);
    boxes_[fCREW]->setText(qvPadInt(v("CREW").toInteger(), 3));
    boxes_[fCOSTCODEA]->setText(v("COSTCODEA").toString());
    boxes_[fCOSTCODEB]->setText(v("COSTCODEB").toString());
    boxes_[fCOSTCODEC]->setText(v("COSTCODEC").toString());
    boxes_[fSTATECODE]->setText(qvPadInt(line_.STATECODE, 3));
    boxes_[fPCODE]->setText(v("PCODE").toString());
    boxes_[fCCODE]->setText(v("CCODE").toString());
    boxes_[fLABORRATE]->setText(rateText(v("LABORRATE").toDouble()));
    boxes_[fBT]->setText(hoursText(v("BT").toDouble()));
    boxes_[fST]->setText(hoursText(v("ST").toDouble()));
    boxes_[fOT]->setText(hoursText(v("OT").toDouble()));
    boxes_[fDT]->setText(hoursText(v("DT").toDouble()));
    boxes_[fFDATE]->setText(v("FDATE").toString());
}

// ---- the checks ------------------------------------------------------------------------------------

void frmRGTRO03::passed(int field) { qvClearFieldError(bwErrorBox1, kNormal, boxes_[field], field); }

void frmRGTRO03::setGroupLabels()
{
    for (int g = 0; g < 3; ++g) {
        const bool used = qvIsNotBlank(strCCNAME[g]);
        lblHCC[g]->setCaption(used ? strCCNAME[g] : kBlank);
        lblCCNAME_[g]->setCaption(used ? strCCNAME[g].trimmed() + QStringLiteral(":") : kBlank);
    }
}

void frmRGTRO03::CheckTAGNO()
{
    TextBox* b = boxes_[fTAGNO];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        line_.TAGNO = intPrevTAGNO = 0;
        lblRNAME->setCaption(kNotFound);
        pending_->SetPendingError(fTAGNO, QStringLiteral("Tag Number is Zero."));
        return;
    }
    const auto tag = typedInteger(b->text());
    if (!tag || *tag >= 30000) {
        lblRNAME->setCaption(kNotFound);
        pending_->SetPendingError(fTAGNO, tag ? QStringLiteral("Tag Number: ") + b->text().trimmed() +
                                                    QStringLiteral(" to Large. Must be < 30000")
                                              : QStringLiteral("Cannot Find Tag Number: ") + b->text().trimmed());
        return;
    }
    line_.TAGNO = *tag;
    if (qvIsBlank(qvSeek(rsEMPLOYEE, QStringLiteral("EMPTAGNO"),
                         {{Value::integer(*tag), rsEMPLOYEE[QStringLiteral("TAGNO")]}}))) {
        lblRNAME->setCaption(kNotFound);
        pending_->SetPendingError(fTAGNO, QStringLiteral("Cannot Find Tag Number: ") + b->text().trimmed());
        return;
    }
    lblRNAME->setCaption(qvNullCheck(rsEMPLOYEE[QStringLiteral("RNAME")]).toString());
    if (*tag != intPrevTAGNO) {
        intPrevTAGNO = *tag;
        line_.CONO = qvNullCheck(rsEMPLOYEE[QStringLiteral("CONO")]).toInteger();
        boxes_[fCONO]->setText(qvPadInt(line_.CONO, 2));
        line_.JOBNO = jobKey(qvNullCheck(rsEMPLOYEE[QStringLiteral("JOBNO")]).toString());
        boxes_[fJOBNO]->setText(line_.JOBNO);
        line_.PCTAG = qvNullCheck(rsEMPLOYEE[QStringLiteral("PCTAG")]).toInteger();
        line_.CCTAG = qvNullCheck(rsEMPLOYEE[QStringLiteral("CCTAG")]).toInteger();
        const bool job = qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                             {{Value::integer(line_.CONO), rsJOBLIST[QStringLiteral("CONO")]},
                                              {Value(line_.JOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}}));
        for (int g = 0; g < 3; ++g)
            strCCNAME[g] = job ? qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + QString::fromLatin1(kGroupLetter[g])])
                                     .toString()
                               : kBlank;
        setGroupLabels();
        if (qvIsNotBlank(qvSeek(rsPCLIST, QStringLiteral("PCTAG"),
                                {{Value::integer(line_.PCTAG), rsPCLIST[QStringLiteral("PCTAG")]}}))) {
            lblPCNAME->setCaption(qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString());
            boxes_[fPCODE]->setText(qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString());
        } else {
            lblPCNAME->setCaption(kNotFound);
            boxes_[fPCODE]->setText(QString(6, u' '));
        }
        if (qvIsNotBlank(qvSeek(rsCCLIST, QStringLiteral("CCTAG"),
                                {{Value::integer(line_.CCTAG), rsCCLIST[QStringLiteral("CCTAG")]}}))) {
            lblCCNAME->setCaption(qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString());
            boxes_[fCCODE]->setText(qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString());
            line_.PAYRATE = qvSingle(qvNullCheck(rsCCLIST[QStringLiteral("PAYRATE")]).toDouble());
        } else {
            lblCCNAME->setCaption(kNotFound);
            boxes_[fCCODE]->setText(QString(6, u' '));
            line_.PAYRATE = 0;
        }
        line_.WCTAG = qvNullCheck(rsEMPLOYEE[QStringLiteral("WCTAG")]).toInteger();
        intPrevCONO = line_.CONO;
        strPrevJOBNO = line_.JOBNO;
        intPrevPCTAG = line_.PCTAG;
        intPrevCCTAG = line_.CCTAG;
        strPrevPCODE = boxes_[fPCODE]->text();
        strPrevCCODE = boxes_[fCCODE]->text();
    }
    passed(fTAGNO);
}

void frmRGTRO03::CheckTASKCODE()
{
    TextBox* b = boxes_[fTASKCODE];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    const auto code = typedInteger(b->text());
    if (code && *code == 0) b->setText(QString(3, u' '));
    if (qvIsNotBlank(b->text())) {
        line_.TASKCODE = code.value_or(0);
        if (!code || qvIsBlank(qvSeek(rsTASKCODES, QStringLiteral("TASKCODE"),
                                      {{Value::integer(*code), rsTASKCODES[QStringLiteral("TASKCODE")]}}))) {
            pending_->SetPendingError(fTASKCODE, QStringLiteral("Invalid Task Code Detected."));
            return;
        }
        boxes_[fTASK]->setText(qvNullCheck(rsTASKCODES[QStringLiteral("TASKNAME")]).toString());
    } else {
        line_.TASKCODE = 0;
    }
    passed(fTASKCODE);
}

void frmRGTRO03::CheckCONO()
{
    TextBox* b = boxes_[fCONO];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        line_.CONO = 0;
        if (intPrevCONO != 0) {
            intPrevCONO = 0;
            ClearJOBNO();
        }
        pending_->SetPendingError(fCONO, QStringLiteral("Company Number is Zero."));
        return;
    }
    const auto cono = typedInteger(b->text());
    line_.CONO = cono.value_or(0);
    if (!cono || qvIsBlank(qvSeek(rsCOLIST, QStringLiteral("CONO"),
                                  {{Value::integer(*cono), rsCOLIST[QStringLiteral("CONO")]}}))) {
        pending_->SetPendingError(fCONO, QStringLiteral("Cannot Find Company Number: ") + b->text().left(2));
        return;
    }
    if (line_.CONO != intPrevCONO) {
        intPrevCONO = line_.CONO;
        ClearJOBNO();
    }
    passed(fCONO);
}

void frmRGTRO03::CheckJOBNO()
{
    TextBox* b = boxes_[fJOBNO];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    line_.JOBNO = jobKey(b->text());
    if (qvIsBlank(b->text())) {
        pending_->SetPendingError(fJOBNO, QStringLiteral("Job Number is Empty."));
        ClearJOBNO();
        return;
    }
    if (qvIsBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                         {{Value::integer(line_.CONO), rsJOBLIST[QStringLiteral("CONO")]},
                          {Value(line_.JOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}}))) {
        for (QString& n : strCCNAME) n = kBlank;
        pending_->SetPendingError(fJOBNO, QStringLiteral("Cannot Find Job Number: ") + b->text());
        return;
    }
    boxes_[fCREW]->setEnabled(qvNullCheck(rsJOBLIST[QStringLiteral("ENABLECW")]).toBool());
    const bool pc = qvNullCheck(rsJOBLIST[QStringLiteral("ENABLEPC")]).toBool();
    boxes_[fPCODE]->setEnabled(pc);
    boxes_[fCCODE]->setEnabled(pc);
    readJobGroups();
    for (int g = 0; g < 3; ++g) boxes_[fCOSTCODEA + g]->setEnabled(qvIsNotBlank(strCCNAME[g]));
    if (line_.JOBNO != strPrevJOBNO) {
        strPrevJOBNO = line_.JOBNO;
        RecheckCostCodes();
        RecheckPCODE();
    }
    setGroupLabels();
    passed(fJOBNO);
}

void frmRGTRO03::CheckCOSTCODE(int g)
{
    const int field = fCOSTCODEA + g;
    TextBox* b = boxes_[field];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        lblDESC[g]->setCaption(kBlank);
        return;
    }
    line_.CONO = typedInteger(boxes_[fCONO]->text()).value_or(0);
    line_.JOBNO = jobKey(boxes_[fJOBNO]->text());
    // A code box entered before the job box was left still formats by the job's groups.
    if (line_.CONO != groupsCONO_ || line_.JOBNO != groupsJOBNO_) LoadJobGroups();
    const QString code = costKey(g, b->text());
    b->setText(code);
    if (g == 0) strFormattedCCA = code;
    Recordset& rs = rsCCLISTS[g];
    const QString letter = QString::fromLatin1(kGroupLetter[g]);
    if (qvIsBlank(qvSeek(rs, QStringLiteral("CC") + letter + QStringLiteral("LIST"),
                         {{Value::integer(line_.CONO), rs[QStringLiteral("CONO")]},
                          {Value(line_.JOBNO), rs[QStringLiteral("JOBNO")]},
                          {Value(code), rs[QStringLiteral("COSTCODE") + letter]}}))) {
        lblDESC[g]->setCaption(kNotFound);
        pending_->SetPendingError(field, QStringLiteral("Cannot Find ") + strCCNAME[g].trimmed() +
                                             QStringLiteral(": ") + code.trimmed());
        return;
    }
    lblDESC[g]->setCaption(qvNullCheck(rs[QStringLiteral("DESC") + letter]).toString());
    if (g == 0 && qvIsNotBlank(qvSeek(rsRGTROLBRATES, QStringLiteral("RGTROLBRATES"),
                                      {{Value::integer(line_.CONO), rsRGTROLBRATES[QStringLiteral("CONO")]},
                                       {Value(line_.JOBNO), rsRGTROLBRATES[QStringLiteral("JOBNO")]},
                                       {Value(code), rsRGTROLBRATES[QStringLiteral("COSTCODEA")]}}))) {
        line_.LABORRATE = qvSingle(qvNullCheck(rsRGTROLBRATES[QStringLiteral("LABORRATE")]).toDouble());
        boxes_[fLABORRATE]->setText(rateText(line_.LABORRATE));
    }
    passed(field);
}

void frmRGTRO03::readJobGroups()
{
    for (int g = 0; g < 3; ++g) {
        const QString letter = QString::fromLatin1(kGroupLetter[g]);
        strCCNAME[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + letter]).toString();
        strCCTYPE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCTYPE") + letter]).toString();
        intCCSIZE[g] = qvNullCheck(rsJOBLIST[QStringLiteral("CCSIZE") + letter]).toInteger();
    }
    groupsCONO_ = line_.CONO;
    groupsJOBNO_ = line_.JOBNO;
}

void frmRGTRO03::LoadJobGroups()
{
    if (qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                            {{Value::integer(line_.CONO), rsJOBLIST[QStringLiteral("CONO")]},
                             {Value(line_.JOBNO), rsJOBLIST[QStringLiteral("JOBNO")]}})))
        readJobGroups();
}

void frmRGTRO03::CheckSTATECODE()
{
    TextBox* b = boxes_[fSTATECODE];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (!b->isEnabled()) return;
    const auto code = typedInteger(b->text());
    line_.STATECODE = code.value_or(0);
    if (code) b->setText(qvPadInt(*code, 3));
    QString message;
    if (code && *code == 0) {
        message = QStringLiteral("State Code is Zero (Blank)");
    } else if (code && qvIsNotBlank(qvSeek(rsSTATECODES, QStringLiteral("STATECODES"),
                                           {{Value::integer(*code), rsSTATECODES[QStringLiteral("STATECODE")]}}))) {
        passed(fSTATECODE);
        return;
    } else {
        message = QStringLiteral("Cannot Find State Code: ") + b->text().trimmed();
    }
    qvShowFieldError(bwErrorBox1, kFieldErrorColor, b, fSTATECODE, message);
}

void frmRGTRO03::CheckPCODE()
{
    TextBox* b = boxes_[fPCODE];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        lblPCNAME->setCaption(kBlank);
        pending_->SetPendingError(fPCODE, QStringLiteral("Position Code is Empty."));
        return;
    }
    b->setText(b->text().toUpper());
    const QString code = b->text().left(6);
    if (rt::equipment::seekEqual(rsPCLIST, QStringLiteral("PCLIST"),
                                 {Value::integer(line_.CONO), Value(line_.JOBNO), Value(code)})
            .isEmpty()) {
        lblPCNAME->setCaption(kNotFound);
        pending_->SetPendingError(fPCODE, QStringLiteral("Cannot Find Position Code: ") + code);
        return;
    }
    line_.PCTAG = qvNullCheck(rsPCLIST[QStringLiteral("PCTAG")]).toInteger();
    lblPCNAME->setCaption(qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString());
    if (line_.PCTAG != intPrevPCTAG) {
        intPrevPCTAG = line_.PCTAG;
        strPrevPCODE = qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString();
        RecheckCCODE();
    }
    passed(fPCODE);
}

void frmRGTRO03::CheckCCODE()
{
    TextBox* b = boxes_[fCCODE];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    if (qvIsBlank(b->text())) {
        lblCCNAME->setCaption(kBlank);
        pending_->SetPendingError(fCCODE, QStringLiteral("Class Code is Empty."));
        return;
    }
    b->setText(b->text().toUpper());
    const QString key = (b->text() + QString(6, u' ')).left(6);
    if (rt::equipment::seekEqual(rsCCLIST, QStringLiteral("CCLIST"),
                                 {Value::integer(line_.PCTAG), Value(key)})
            .isEmpty()) {
        lblCCNAME->setCaption(kNotFound);
        pending_->SetPendingError(fCCODE, QStringLiteral("Cannot Find Class Code: ") + key);
        return;
    }
    line_.CCTAG = intPrevCCTAG = qvNullCheck(rsCCLIST[QStringLiteral("CCTAG")]).toInteger();
    line_.WCTAG = qvNullCheck(rsCCLIST[QStringLiteral("WCTAG")]).toInteger();
    line_.PAYRATE = qvSingle(qvNullCheck(rsCCLIST[QStringLiteral("PAYRATE")]).toDouble());
    strPrevCCODE = qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString();
    lblCCNAME->setCaption(qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString());
    passed(fCCODE);
}

void frmRGTRO03::CheckFDATE()
{
    TextBox* b = boxes_[fFDATE];
    if (b->text() == QLatin1String("*")) {
        b->setText(strStarDate);
        boxes_[fST]->setFocus();
        return;
    }
    if (qvIsBlank(b->text())) {
        line_.PETAG = 0;
        line_.FDATE = line_.LDATE = QString(10, u' ');
        lblPETEXTDATE->setCaption(QString(30, u' '));
        // A line without a date belongs to no period ending: the save refuses it.
        if (bolSaving)
            pending_->SetPendingError(fFDATE, QStringLiteral("Cannot Find Period Ending Date for: "));
        return;
    }
    bool found = false;
    bool locked = false;
    QString date = qvFormatDate(b->text());
    if (qvIsBlank(date)) {
        lblPETEXTDATE->setCaption(kNotFound);
        pending_->SetPendingError(fFDATE, qvInvalidDateMessage(b->text()));
        return;
    }
    b->setText(date);
    line_.FDATE = date;
    QDate day = qvDateFromText(date);
    for (int i = 0; i < 14 && !found; ++i, day = day.addDays(1)) {
        const QString key = qvMakeDateKey(day.toString(QStringLiteral("MM/dd/yyyy")));
        if (qvIsNotBlank(qvSeek(rsPELIST, QStringLiteral("PELIST"), {{Value(key), rsPELIST[QStringLiteral("LDATE")]}}))) {
            found = true;
            line_.PETAG = qvNullCheck(rsPELIST[QStringLiteral("PETAG")]).toInteger();
            lblPETEXTDATE->setCaption(qvNullCheck(rsPELIST[QStringLiteral("TDATE")]).toString());
            locked = qvNullCheck(rsPELIST[QStringLiteral("PELOCKED")]).toBool();
        }
    }
    if (found && !locked) {
        passed(fFDATE);
        return;
    }
    if (!found) {
        lblPETEXTDATE->setCaption(kNotFound);
        pending_->SetPendingError(fFDATE, QStringLiteral("Cannot Find Period Ending Date for: ") + b->text().trimmed());
        return;
    }
    pending_->SetPendingError(fFDATE, QStringLiteral("The Date Entered Belongs a Locked Out Period Ending. \r\n\r\n"
                                                     "Cannot Allow Update."));
}

void frmRGTRO03::ClearJOBNO()
{
    line_.JOBNO = strPrevJOBNO = QString(intJOBNOSIZE, u' ');
    boxes_[fJOBNO]->setText(line_.JOBNO);
    RecheckCostCodes();
    RecheckPCODE();
}

void frmRGTRO03::RecheckCostCodes()
{
    for (int g = 0; g < 3; ++g) {
        Recordset& rs = rsCCLISTS[g];
        const QString letter = QString::fromLatin1(kGroupLetter[g]);
        TextBox* b = boxes_[fCOSTCODEA + g];
        if (qvIsBlank(qvSeek(rs, QStringLiteral("CC") + letter + QStringLiteral("LIST"),
                             {{Value::integer(line_.CONO), rs[QStringLiteral("CONO")]},
                              {Value(line_.JOBNO), rs[QStringLiteral("JOBNO")]},
                              {Value(b->text()), rs[QStringLiteral("COSTCODE") + letter]}})))
            b->setText(QString(15, u' '));
    }
}

void frmRGTRO03::RecheckPCODE()
{
    TextBox* b = boxes_[fPCODE];
    const QString key = (b->text() + QString(6, u' ')).left(6);
    if (rt::equipment::seekEqual(rsPCLIST, QStringLiteral("PCLIST"),
                                 {Value::integer(line_.CONO), Value(line_.JOBNO), Value(key)})
            .isEmpty()) {
        line_.PCTAG = intPrevPCTAG = 0;
        b->setText(QString(6, u' '));
        line_.PCODE = strPrevPCODE = QString(6, u' ');
        lblPCNAME->setCaption(kBlank);
    } else {
        line_.PCTAG = intPrevPCTAG = qvNullCheck(rsPCLIST[QStringLiteral("PCTAG")]).toInteger();
    }
    RecheckCCODE();
}

void frmRGTRO03::RecheckCCODE()
{
    TextBox* b = boxes_[fCCODE];
    const QString key = (b->text() + QString(6, u' ')).left(6);
    if (rt::equipment::seekEqual(rsCCLIST, QStringLiteral("CCLIST"),
                                 {Value::integer(line_.PCTAG), Value(key)})
            .isEmpty()) {
        line_.CCTAG = intPrevCCTAG = 0;
        line_.CCODE = strPrevCCODE = QString(6, u' ');
        b->setText(QString(6, u' '));
        lblCCNAME->setCaption(kBlank);
        line_.PAYRATE = 0;
        return;
    }
    line_.CCTAG = intPrevCCTAG = qvNullCheck(rsCCLIST[QStringLiteral("CCTAG")]).toInteger();
    line_.WCTAG = qvNullCheck(rsCCLIST[QStringLiteral("WCTAG")]).toInteger();
    line_.CCODE = qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString();
    lblCCNAME->setCaption(qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString());
    line_.PAYRATE = qvSingle(qvNullCheck(rsCCLIST[QStringLiteral("PAYRATE")]).toDouble());
}

// ---- Update -----------------------------------------------------------------------------------------

void frmRGTRO03::RecheckFields()
{
    bolSaving = true;
    const std::function<void()> checks[] = {
        [this] { CheckTAGNO(); },       [this] { CheckTASKCODE(); },   [this] { CheckCONO(); },
        [this] { CheckJOBNO(); },       [this] { CheckCOSTCODE(0); },  [this] { CheckCOSTCODE(1); },
        [this] { CheckCOSTCODE(2); },   [this] { CheckSTATECODE(); },  [this] { CheckPCODE(); },
        [this] { CheckCCODE(); },       [this] { CheckFDATE(); }};
    for (const auto& check : checks) {
        check();
        if (pending_->pending()) pending_->ShowPendingError();
    }
    bolSaving = false;
}

bool frmRGTRO03::ValidateRow()
{
    auto text = [this](int f) { return boxes_[f]->text(); };
    const QString codes[3] = {costKey(0, text(fCOSTCODEA)), costKey(1, text(fCOSTCODEB)), costKey(2, text(fCOSTCODEC))};
    if (bolDIDEVOXREF) {
        Recordset zyp;
        rt::db::Workspace wks = rt::db::Workspace::create(QStringLiteral("wksZYP"));
        try {
            rt::db::Database db = wks.openDatabase(rt::paths::join(strZYPPATH, QStringLiteral("ZYPMAIN.mdb")));
            zyp = db.openRecordset(QStringLiteral("ZYPCCXREF"));
            Recordset projects = db.openRecordset(QStringLiteral("PROJECTS"));
            QString code = QStringLiteral("<none>"), pname = QStringLiteral("No Selection Made");
            if (qvIsNotBlank(qvSeek(projects, QStringLiteral("PROJTAG"),
                                    {{Value::longValue(lngPROJTAG), projects[QStringLiteral("PROJTAG")]}}))) {
                code = qvNullCheck(projects[QStringLiteral("PROJCODE")]).toString();
                pname = qvNullCheck(projects[QStringLiteral("PROJNAME")]).toString();
            }
            if (!cvlZYPCCXREFVerify(lngPROJTAG, intSITETYPE, line_.CONO, line_.JOBNO, codes[0], codes[1], codes[2],
                                    strCCNAME[0], strCCNAME[1], strCCNAME[2], rsCCLISTS[0], rsCCLISTS[1],
                                    rsCCLISTS[2], zyp, code, pname, cvlSiteTypeText(intSITETYPE), lngMAINHeight,
                                    lngMAINWidth))
                return false;
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
            return false;
        }
    }
    line_.FDATE = qvFormatDate(text(fFDATE));
    line_.LDATE = qvMakeDateKey(line_.FDATE);
    line_.PAYRATE = rt::repair::datedPayRate(rsCCRATES, line_.CCTAG, line_.LDATE, line_.PAYRATE);
    line_.RGTROTAG = lngRGTROTAG;
    line_.TAGNO = typedInteger(text(fTAGNO)).value_or(0);
    line_.TASKCODE = typedInteger(text(fTASKCODE)).value_or(0);
    line_.TASK = text(fTASK);
    line_.CONO = typedInteger(text(fCONO)).value_or(0);
    line_.CREW = typedInteger(text(fCREW)).value_or(0);
    line_.STATECODE = typedInteger(text(fSTATECODE)).value_or(0);
    line_.JOBNO = jobKey(text(fJOBNO));
    line_.COSTCODEA = codes[0];
    line_.COSTCODEB = codes[1];
    line_.COSTCODEC = codes[2];
    line_.PCODE = text(fPCODE).left(6);
    line_.CCODE = text(fCCODE).left(6);
    line_.LABORRATE = qvSingle(qvVal(text(fLABORRATE)));
    line_.BT = rt::repair::hoursValue(text(fBT));
    line_.ST = rt::repair::hoursValue(text(fST));
    line_.OT = rt::repair::hoursValue(text(fOT));
    line_.DT = rt::repair::hoursValue(text(fDT));
    return true;
}

bool frmRGTRO03::PrepareNewRecord()
{
    // Both tags before anything is written; without either nothing is saved.
    line_.RGTROLTAG = qvGetNewTag(strDATAPATH, QStringLiteral("RGTROLTAG"), QStringLiteral("CVLRGT"),
                                  QStringLiteral("RGTTAGS"), 0);
    if (line_.RGTROLTAG == 0) return false;
    line_.TCTAG = qvGetNewTag(strDATAPATH, QStringLiteral("TCTAG"), QStringLiteral("MAIN"), QStringLiteral("SYSTAGS"), 0);
    return line_.TCTAG != 0;
}

void frmRGTRO03::WriteRow(Recordset& rs, bool adding) { rt::repair::writeLaborLine(rs, line_, adding); }

void frmRGTRO03::WriteDependentRows(Recordset& rs, bool adding)
{
    const QString bookmark = adding ? rs.lastModified() : rs.bookmark();
    if (adding)
        cvlSetAddInfo(rs, bookmark, strUSERNAME);
    else
        cvlSetEditInfo(rs, bookmark, strUSERNAME);
    rt::repair::writeTimeCard(rsTCLIST, line_);
}

void frmRGTRO03::RowSaved(bool adding)
{
    (void)adding;
    intDefaultState = line_.STATECODE;
    strDefaultDate = strStarDate = line_.FDATE;
    try {
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEA"), Value(line_.COSTCODEA));
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEB"), Value(line_.COSTCODEB));
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEC"), Value(line_.COSTCODEC));
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
    }
}

// ---- Delete, Print, Exit, Memo --------------------------------------------------------------------

QString frmRGTRO03::DeleteQuestion(Recordset& rs)
{
    (void)rs;
    return QStringLiteral("OK to Delete Labor Item?");
}

void frmRGTRO03::DeleteRecord(Recordset& rs)
{
    rt::repair::deleteTimeCard(rsTCLIST, qvNullCheck(rs[QStringLiteral("TCTAG")]).toLong());
    rs.remove();
}

void frmRGTRO03::PrintList()
{
    if (bolMemo) return;
    frmRGTRO08::open(strRGTROBookmark, strDATAPATH);
}

void frmRGTRO03::ExitList()
{
    if (bolMemo) {
        EndMemo(false);
        return;
    }
    unload();
}

void frmRGTRO03::showListButtons(bool shown)
{
    for (CommandButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdTASKMEMO, cmdPrint}) b->setVisible(shown);
}

void frmRGTRO03::cmdTASKMEMO_Click()
{
    if (bolMemo || editMode() != kBlank) return;
    if (!CheckRO03Access()) {
        focusHolder();
        return;
    }
    if (qvIsBlank(currentBookmark())) {
        MsgBox(QStringLiteral("Before Entering a Memo You Must First Enter the Line of Time. Memo can only be "
                              "Entered for an Existing Line of Time."),
               vbInformation, QStringLiteral("Memo not Allowed"));
        focusHolder();
        return;
    }
    bolMemo = true;
    holder()->setVisible(false);
    showListButtons(false);
    cmdUpdate->setVisible(true);
    CmdExit->setCaption(QStringLiteral("&Cancel"));
    Recordset& rs = listRecordset();
    rs.setBookmark(currentBookmark());
    txtTASKMEMO->setText(qvNullCheck(rs[QStringLiteral("TASKMEMO")]).toString());
    setKeyPreview(false);
    txtTASKMEMO->setVisible(true);
    txtTASKMEMO->setFocus();
}

void frmRGTRO03::EndMemo(bool store)
{
    bolMemo = false;
    if (store) {
        try {
            Recordset& rs = listRecordset();
            rs.setBookmark(currentBookmark());
            rs.edit();
            rs[QStringLiteral("TASKMEMO")].setValue(Value(txtTASKMEMO->text()));
            rs.update();
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
        }
    }
    txtTASKMEMO->setVisible(false);
    showListButtons(true);
    cmdUpdate->setVisible(false);
    CmdExit->setCaption(QStringLiteral("E&xit"));
    holder()->setVisible(true);
    setKeyPreview(true);
    focusHolder();
}

// ---- the panel --------------------------------------------------------------------------------------

void frmRGTRO03::ShowGroupNames(std::int16_t cono, const QString& jobno)
{
    if (cono == shownCONO_ && jobno == shownJOBNO_) return;
    const bool job = qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                         {{Value::integer(cono), rsJOBLIST[QStringLiteral("CONO")]},
                                          {Value(jobno), rsJOBLIST[QStringLiteral("JOBNO")]}}));
    for (int g = 0; g < 3; ++g)
        strCCNAME[g] = job ? qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + QString::fromLatin1(kGroupLetter[g])])
                                 .toString()
                           : kBlank;
    setGroupLabels();
    shownCONO_ = cono;
    shownJOBNO_ = jobno;
}

void frmRGTRO03::ShowCurrentLine()
{
    if (!bolDatabasesOpened) return;
    if (qvIsBlank(currentBookmark())) {
        for (Label* l : {lblRNAME, lblPCNAME, lblCCNAME, lblPETEXTDATE, lblDESC[0], lblDESC[1], lblDESC[2]})
            l->setCaption(kBlank);
        lblLocked->setVisible(false);
        return;
    }
    try {
        Recordset& rs = listRecordset();
        rs.setBookmark(currentBookmark());
        auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
        const std::int16_t cono = v("CONO").toInteger(), tag = v("TAGNO").toInteger();
        const std::int16_t pctag = v("PCTAG").toInteger(), cctag = v("CCTAG").toInteger();
        const std::int16_t petag = v("PETAG").toInteger();
        const QString jobno = v("JOBNO").toString();
        const QString codes[3] = {v("COSTCODEA").toString(), v("COSTCODEB").toString(), v("COSTCODEC").toString()};
        lblLocked->setVisible(v("ISLOCKED").toBool());
        ShowGroupNames(cono, jobno);
        if (tag != shownTAGNO_) {
            auto name = [](Recordset& t, const char* index, const char* keyField, std::int16_t key, const char* field) {
                return qvIsNotBlank(qvSeek(t, QString::fromLatin1(index),
                                           {{Value::integer(key), t[QString::fromLatin1(keyField)]}}))
                           ? qvNullCheck(t[QString::fromLatin1(field)]).toString()
                           : kNotFound;
            };
            lblRNAME->setCaption(name(rsEMPLOYEE, "EMPTAGNO", "TAGNO", tag, "RNAME"));
            lblPCNAME->setCaption(name(rsPCLIST, "PCTAG", "PCTAG", pctag, "PCNAME"));
            lblCCNAME->setCaption(name(rsCCLIST, "CCTAG", "CCTAG", cctag, "CCNAME"));
            shownTAGNO_ = tag;
        }
        if (petag != shownPETAG_) {
            lblPETEXTDATE->setCaption(
                qvIsNotBlank(qvSeek(rsPELIST, QStringLiteral("PETAG"),
                                    {{Value::integer(petag), rsPELIST[QStringLiteral("PETAG")]}}))
                    ? qvNullCheck(rsPELIST[QStringLiteral("TDATE")]).toString()
                    : kNotFound);
            shownPETAG_ = petag;
        }
        for (int g = 0; g < 3; ++g) {
            if (qvIsBlank(codes[g])) {
                lblDESC[g]->setCaption(kBlank);
                continue;
            }
            Recordset& t = rsCCLISTS[g];
            const QString letter = QString::fromLatin1(kGroupLetter[g]);
            lblDESC[g]->setCaption(qvIsNotBlank(qvSeek(t, QStringLiteral("CC") + letter + QStringLiteral("LIST"),
                                                       {{Value::integer(cono), t[QStringLiteral("CONO")]},
                                                        {Value(jobno), t[QStringLiteral("JOBNO")]},
                                                        {Value(codes[g]), t[QStringLiteral("COSTCODE") + letter]}}))
                                       ? qvNullCheck(t[QStringLiteral("DESC") + letter]).toString()
                                       : kNotFound);
        }
    } catch (const Error&) {
        // The panel never reports: what could not be read stays as it was.
    }
}

// ---- lookups ----------------------------------------------------------------------------------------

void frmRGTRO03::LookupTAGNO()
{
    TextBox* b = boxes_[fTAGNO];
    const QString found = cvlEMPSearch(strDATAPATH);
    if (qvIsBlank(found)) {
        b->setText(qvPadInt(intPrevTAGNO, 5));
        return;
    }
    Recordset& e = rsEMPLOYEE;
    e.setBookmark(found);
    auto v = [&e](const char* f) { return qvNullCheck(e[QString::fromLatin1(f)]); };
    line_.TAGNO = v("TAGNO").toInteger();
    lblRNAME->setCaption(v("RNAME").toString());
    b->setText(qvPadInt(line_.TAGNO, 5));
    if (line_.TAGNO == intPrevTAGNO) return;
    intPrevTAGNO = line_.TAGNO;
    boxes_[fCOSTCODEA]->setText(v("COSTCODEA").toString());
    boxes_[fCOSTCODEB]->setText(v("COSTCODEB").toString());
    boxes_[fCOSTCODEC]->setText(v("COSTCODEC").toString());
    line_.STATECODE = intRememberedState = v("STATECODE").toInteger();
    boxes_[fSTATECODE]->setText(qvPadInt(line_.STATECODE, 3));
    boxes_[fPCODE]->setText(v("PCODE").toString());
    line_.PCTAG = intPrevPCTAG = v("PCTAG").toInteger();
    strPrevPCODE = boxes_[fPCODE]->text();
    boxes_[fCCODE]->setText(v("CCODE").toString());
    line_.CCTAG = intPrevCCTAG = v("CCTAG").toInteger();
    strPrevCCODE = boxes_[fCCODE]->text();
    line_.WCTAG = v("WCTAG").toInteger();
}

void frmRGTRO03::LookupTASKCODE()
{
    const QString found = cvlRGTTASKCODESSearch(strDATAPATH);
    if (qvIsBlank(found)) {
        boxes_[fTASKCODE]->setText(qvPadInt(intTaskAtFocus, 3));
        return;
    }
    rsTASKCODES.setBookmark(found);
    boxes_[fTASKCODE]->setText(QString::number(qvNullCheck(rsTASKCODES[QStringLiteral("TASKCODE")]).toInteger()));
    boxes_[fTASK]->setText(qvNullCheck(rsTASKCODES[QStringLiteral("TASKNAME")]).toString());
}

void frmRGTRO03::LookupCONO()
{
    const QString found = cvlCONOSearch(strDATAPATH);
    if (qvIsBlank(found)) {
        boxes_[fCONO]->setText(qvPadInt(intPrevCONO, 2));
        return;
    }
    rsCOLIST.setBookmark(found);
    line_.CONO = qvNullCheck(rsCOLIST[QStringLiteral("CONO")]).toInteger();
    boxes_[fCONO]->setText(qvPadInt(line_.CONO, 2));
    if (line_.CONO != intPrevCONO) {
        intPrevCONO = line_.CONO;
        ClearJOBNO();
    }
}

void frmRGTRO03::LookupJOBNO()
{
    const QString found = cvlJOBNOSearch(strDATAPATH, line_.CONO);
    if (qvIsBlank(found)) {
        boxes_[fJOBNO]->setText(strPrevJOBNO);
        return;
    }
    rsJOBLIST.setBookmark(found);
    line_.JOBNO = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
    boxes_[fJOBNO]->setText(line_.JOBNO);
    if (line_.JOBNO != strPrevJOBNO) {
        strPrevJOBNO = line_.JOBNO;
        RecheckCostCodes();
    }
}

void frmRGTRO03::LookupCOSTCODE(int g)
{
    TextBox* b = boxes_[fCOSTCODEA + g];
    const QString found = g == 0   ? cvlCCASearch(strDATAPATH, line_.CONO, line_.JOBNO, strCCNAME[0])
                          : g == 1 ? cvlCCBSearch(strDATAPATH, line_.CONO, line_.JOBNO, strCCNAME[1])
                                   : cvlCCCSearch(strDATAPATH, line_.CONO, line_.JOBNO, strCCNAME[2]);
    if (qvIsBlank(found)) {
        b->setText(strRememberedCode[g]);
        return;
    }
    Recordset& rs = rsCCLISTS[g];
    const QString letter = QString::fromLatin1(kGroupLetter[g]);
    rs.setBookmark(found);
    b->setText(qvNullCheck(rs[QStringLiteral("COSTCODE") + letter]).toString());
    lblDESC[g]->setCaption(qvNullCheck(rs[QStringLiteral("DESC") + letter]).toString());
    strRememberedCode[g] = b->text();
}

void frmRGTRO03::LookupSTATECODE()
{
    const QString found = cvlSTATESearch(strDATAPATH);
    if (qvIsBlank(found)) {
        boxes_[fSTATECODE]->setText(qvPadInt(intRememberedState, 3));
        return;
    }
    rsSTATECODES.setBookmark(found);
    line_.STATECODE = qvNullCheck(rsSTATECODES[QStringLiteral("STATECODE")]).toInteger();
    boxes_[fSTATECODE]->setText(qvPadInt(line_.STATECODE, 3));
}

void frmRGTRO03::LookupPCODE()
{
    const QString found = cvlPCODESearch(strDATAPATH, line_.CONO, line_.JOBNO);
    if (qvIsBlank(found)) {
        boxes_[fPCODE]->setText(strPrevPCODE);
        return;
    }
    rsPCLIST.setBookmark(found);
    line_.PCTAG = qvNullCheck(rsPCLIST[QStringLiteral("PCTAG")]).toInteger();
    boxes_[fPCODE]->setText(qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString());
    lblPCNAME->setCaption(qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString());
    if (line_.PCTAG == intPrevPCTAG) return;
    intPrevPCTAG = line_.PCTAG;
    strPrevPCODE = boxes_[fPCODE]->text();
    line_.CCTAG = intPrevCCTAG = 0;
    line_.CCODE = strPrevCCODE = QString(6, u' ');
    boxes_[fCCODE]->setText(QString(6, u' '));
    boxes_[fLABORRATE]->setText(QString(8, u' '));
    lblCCNAME->setCaption(QString(20, u' '));
}

void frmRGTRO03::LookupCCODE()
{
    if (qvIsBlank(qvSeek(rsPCLIST, QStringLiteral("PCTAG"),
                         {{Value::integer(line_.PCTAG), rsPCLIST[QStringLiteral("PCTAG")]}}))) {
        MsgBox(QStringLiteral("Error: Cannot Find Position Code Tag: ") + qvPadInt(line_.PCTAG, 5), vbCritical,
               QStringLiteral("Invalid Position Code"));
        return;
    }
    const QString found = cvlCCODESearch(strDATAPATH, qvNullCheck(rsPCLIST[QStringLiteral("PCODE")]).toString(),
                                         qvNullCheck(rsPCLIST[QStringLiteral("PCNAME")]).toString(), line_.PCTAG,
                                         bolShowRates);
    if (qvIsBlank(found)) {
        boxes_[fCCODE]->setText(strPrevCCODE);
        return;
    }
    rsCCLIST.setBookmark(found);
    line_.CCTAG = qvNullCheck(rsCCLIST[QStringLiteral("CCTAG")]).toInteger();
    boxes_[fCCODE]->setText(qvNullCheck(rsCCLIST[QStringLiteral("CCODE")]).toString());
    line_.PAYRATE = qvSingle(qvNullCheck(rsCCLIST[QStringLiteral("PAYRATE")]).toDouble());
    lblCCNAME->setCaption(qvNullCheck(rsCCLIST[QStringLiteral("CCNAME")]).toString());
}

// ---- opening ----------------------------------------------------------------------------------------

frmRGTRO03* openRepairOrderLabor(const QString& orderBookmark, const QString& strDATAPATH, const QString& strUSERPATH,
                                 const QString& strUSERNAME, const QString& strZYPPATH, std::int32_t lngDBTAG,
                                 bool bolDIDEVOXREF, std::int16_t intSITETYPE, std::int32_t lngPROJTAG,
                                 int lngMAINHeight, int lngMAINWidth, const RepairOrderCaptions& captions)
{
    auto* w = new frmRGTRO03();
    w->strDATAPATH = strDATAPATH;
    w->strZYPPATH = strZYPPATH;
    w->strUSERPATH = strUSERPATH;
    w->strUSERNAME = strUSERNAME;
    w->strMODULEID = QStringLiteral("E");
    w->strRGTROBookmark = orderBookmark;
    w->bolDIDEVOXREF = bolDIDEVOXREF;
    w->intSITETYPE = intSITETYPE;
    w->lngPROJTAG = lngPROJTAG;
    w->lngDBTAG = lngDBTAG;
    w->lngMAINHeight = lngMAINHeight;
    w->lngMAINWidth = lngMAINWidth;
    w->lblRGTRONO->setCaption(captions.RGTRONO);
    w->lblCUSNO->setCaption(captions.CUSNO);
    w->lblCUSNAME->setCaption(captions.CUSNAME);
    w->lblROCONO->setCaption(captions.ROCONO);
    w->lblROJOBNO->setCaption(captions.ROJOBNO);
    w->lblROFDATE->setCaption(captions.ROFDATE);
    w->lblSHORTINST->setCaption(captions.SHORTINST);
    w->lblROStatus->setCaption(captions.ROStatus);
    if (captions.statusColour >= 0) rt::ui::setBackColor(w->lblROStatus, captions.statusColour);
    w->showChild(false);
    rt::ui::move(w, (lngMAINWidth - rt::ui::width(w)) / 2, (lngMAINHeight - rt::ui::height(w)) / 2);
    return w;
}
