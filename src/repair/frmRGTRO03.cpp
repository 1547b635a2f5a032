/*
 * Runs the labor window of one repair order: a list of RGTROLAB lines edited in place, with a memo
 * box for the current line. The opener sets the paths, flags and order bookmark, then shows the
 * window; Form_Load turns the bookmark into lngRGTROTAG, which keys the list and new lines. An
 * entry passes mayBegin, the field checks and validate, which gathers the boxes into line_;
 * holdsInside judges it again inside the save before writeRow and writeDependents store it. The
 * flag bolMemo switches Update and Exit to the memo and blocks list work. Unloading stores the
 * order's labor total.
 */
#include "repair/frmRGTRO03.h"

#include "core/sharedtext.h"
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
#include "platform/db/characters.h"

#include <QDate>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::LaborLine;

namespace {

// Stands in the description label when a line holds a cost code that its list does not have, so a
// missing code looks different from a blank one, whose label stays blank.
const QString kRO03NotFound = QString(30, u'?');
// Index g runs 0 to 2 and picks the suffix of control, table, index and setting names, such as
// COSTCODEB for 1. The code also uses fCOSTCODEA + g, so the three cost code fields must keep
// consecutive numbers in this same order.
const char* const kRO03GroupLetter[3] = {"A", "B", "C"};

// In field-number order; the task text is column 18 (its cells open the task-code box).
const QList<LaborLineWindow::LaborColumn> kRO03Columns = {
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
// Tops in twips. The first row starts 3750 - 3510 = 240 below the header, which is one header
// height, and the navigation strip starts at the header's top too; move them together.
constexpr int kHeaderTop = 3510;
constexpr int kRO03RowTop = 3750;

}   // namespace

// Builds the controls and wires them; no table is opened here, because the opener sets the paths
// after construction. The labels of the order's information must exist when the constructor
// returns, since openRepairOrderLabor fills them at once.
frmRGTRO03::frmRGTRO03()
    : LaborLineWindow(QStringLiteral("frmRGTRO03")),
      memo_(*this, {.name = [this](Recordset& rs) {
          // Lowers the first letter of the entry's name so that it reads on inside the sentence: a
          // name starting with "Labor" continues as "labor" after "The memo of the".
          const QString line = EntryName(rs);
          return QStringLiteral("The memo of the ") + line.left(1).toLower() + line.mid(1);
      }})
{
    setCaption(QStringLiteral("Repair Order - Labor"));
    setClientSize(15150, 7560);

    // The order's information, filled by the opener.
    addFrame(QStringLiteral("fraROINFO"), {240, 60, 14460, 1995}, QStringLiteral("Repair Order Information"));
    // Adds a caption and its bordered value label as a pair. The value starts 1560 twips right of
    // the caption, which is 1500 wide, so 60 stay between them: a pair at 360 has its value at
    // 1920.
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

    addDetailPanel(2175);
    for (int g = 0; g < 3; ++g) {
        const QString letter = QString::fromLatin1(kRO03GroupLetter[g]);
        lblGroupCap[g] = addLabel(QStringLiteral("lblCCNAME") + letter, {5805, 2175 + 300 * g, 975, 255});
        lblDESC[g] = addLabel(QStringLiteral("lblDESC") + letter, {6840, 2175 + 300 * g, 4875, 255});
        lblDESC[g]->setBorderStyle(1);
    }
    lblLocked = addLabel(QStringLiteral("lblLocked"), {13875, 3180, 690, 255}, QStringLiteral("Locked"));
    setBackColor(lblLocked, RGB(255, 255, 128));
    lblLocked->setVisible(false);

    // The grid; only the billed hours (BT) bill, and the tips say which hours column is which. The
    // boxes in tab order: tag, task code, task text, company, job, ... date.
    setLaborFields({fTAGNO, fCONO, fJOBNO, fCREW, fCOSTCODEA, fPCODE, fCCODE, fST, fFDATE});
    // The third list is the tab order by field number. Task text is field 18 but sits third on the
    // screen, so 18 follows 2 there; a new column needs an entry in both the column table and this
    // list.
    addLaborGrid(kRO03Columns, 240, kHeaderTop, kRO03RowTop,
                 {1, 2, 18, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, fTASK);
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
    // The memo has its own record window bound to TASKMEMO, so storing it is separate from the
    // save of a labor line and does not pass through validate or writeRow.
    memo_.binding().bind(RecordBinding::box(txtTASKMEMO), QStringLiteral("TASKMEMO"),
                         RecordBinding::label(QStringLiteral("Memo")));
    memo_.setRecordset(&listRecordset());
    memo_.setFollowsSave(false);
    txtTASKMEMO->setToolTip(QStringLiteral("<Enter> key will exit this field until another character is typed, "
                                           "then <Enter> starts a new line. Use <Tab> to exit once characters "
                                           "are entered."));
    txtTASKMEMO->setVisible(false);
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {9600, 6540, 5100, 900});
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, CmdExit, {cmdTASKMEMO});
    setFieldErrorBox(bwErrorBox1);
    setCompanyJobLookups(true);
    wireLaborBoxes({fTAGNO, fTASKCODE, fCONO, fJOBNO, fCREW, fCOSTCODEA, fCOSTCODEB, fCOSTCODEC, fPCODE, fCCODE,
                    fLABORRATE, fBT, fST, fOT, fDT, fFDATE});
    // The pay rate has no box: it follows from the class and the date.
    entryBinding().computed(QStringLiteral("PAYRATE"), RecordBinding::label(QStringLiteral("Pay Rate")),
                            {QStringLiteral("CCTAG"), QStringLiteral("LDATE")});
    // Takes back the widening that BoxEntered gives the task box; without it the box would go on
    // covering the company and job columns.
    onLostFocus(boxes_[fTASK], [this] { boxes_[fTASK]->resize(twipsToPixels(2400), boxes_[fTASK]->height()); });
    // These two codes are checked by this window's own methods. Update runs the same methods again
    // through checkFields, so they must give the same result when repeated on an unchanged box.
    onLeave(fTASKCODE, [this] { CheckTASKCODE(); });
    onLeave(fSTATECODE, [this] { CheckSTATECODE(); });
    onSearchRequest(fTASKCODE, [this] { LookupTASKCODE(); });
    onSearchRequest(fCONO, [this] { LookupCONO(); });
    onSearchRequest(fJOBNO, [this] { LookupJOBNO(); });
    onSearchRequest(fSTATECODE, [this] { LookupSTATECODE(); });

    connect(cmdTASKMEMO, &QPushButton::clicked, this, [this] { cmdTASKMEMO_Click(); });
    // Update serves two purposes. This handler acts only while the memo is open and stores it; the
    // button was also given to setCommands for the entry of a line.
    connect(cmdUpdate, &QPushButton::clicked, this, [this] {
        if (bolMemo) EndMemo(true);
    });
}

frmRGTRO03::~frmRGTRO03() = default;

void frmRGTRO03::BoxEntered(int field)
{
    // Remembers the task code on entry, so that a cancelled lookup can put it back over the search
    // request typed in the box. Text that is no whole number is remembered as 0.
    TextBox* b = boxes_[field];
    if (field == fTASKCODE) intTaskAtFocus = typedInteger(b->text()).value_or(0);
    // Widens the task box over the company and job columns while it has the focus: 2400 + 420 +
    // 1080 - 35 = 3865 twips, so from 1425 it reaches 5290, just short of the job column's end at
    // 5295.
    if (field == fTASK) b->resize(twipsToPixels(2400 + 420 + 1080 - 35), b->height());
}

void frmRGTRO03::PayRateFound(RateFrom from, std::optional<double> rate)
{
    // The pay rate is the line's, never shown; only the billing-rate box is cleared by a new position.
    switch (from) {
    case RateFrom::PickedEmployee: break;
    case RateFrom::PickedPosition: boxes_[fLABORRATE]->setText(QString(8, u' ')); break;
    default: line_.PAYRATE = qvSingle(rate.value_or(0)); break;
    }
}

void frmRGTRO03::EmployeePicked(Recordset& e)
{
    // The employee's state goes to the line, to the box and to the value that a cancelled state
    // lookup restores; the three must agree, or a cancel would bring back the state of the
    // employee before.
    line_.STATECODE = intRememberedState = qvNullCheck(e[QStringLiteral("STATECODE")]).toInteger();
    boxes_[fSTATECODE]->setText(qvPadInt(line_.STATECODE, 3));
}

void frmRGTRO03::CostCodeAccepted(int g, const QString& code)
{
    // Cost code A brings its billing rate when it changed (with its company and job): the checks
    // that Update runs again never put it back over a rate typed or shown since.
    if (g != 0) return;
    // The key joins company, job and code, for example "1|J100|200". If a rate from the table is
    // then typed over, a repeated check finds the same key and leaves the typed rate alone;
    // changing the job makes a new key and looks the rate up again.
    const QString key = QString::number(line_.CONO) + u'|' + line_.JOBNO + u'|' + code;
    if (key == strRateKey_) return;
    // Remembered before the seek, so a combination without a listed rate also counts as handled,
    // and the rate box then keeps what it shows.
    strRateKey_ = key;
    if (qvIsBlank(qvSeek(rsRGTROLBRATES, QStringLiteral("RGTROLBRATES"),
                         {{Value::integer(line_.CONO), rsRGTROLBRATES[QStringLiteral("CONO")]},
                          {Value(line_.JOBNO), rsRGTROLBRATES[QStringLiteral("JOBNO")]},
                          {Value(code), rsRGTROLBRATES[QStringLiteral("COSTCODEA")]}})))
        return;
    line_.LABORRATE = qvSingle(qvNullCheck(rsRGTROLBRATES[QStringLiteral("LABORRATE")]).toDouble());
    boxes_[fLABORRATE]->setText(payRateText(line_.LABORRATE));
}

// ---- load and unload ------------------------------------------------------------------------------

void frmRGTRO03::Form_Load()
{
    txtTASKMEMO->setVisible(false);
    lblLocked->setVisible(false);
    // The callback uses wksLabor, dbCVLRGT and dbMAIN, so loadLaborWindow has to open these before
    // it runs it. The two database files opened here belong to this window and are released in
    // Form_Unload, not by closeLaborTables.
    loadLaborWindow(cmdUpdate, CmdExit, QStringLiteral("RGTROLAB"), QStringLiteral("RGTROLRGTROTAG"), [this] {
        dbCVLUSER = wksLabor.openDatabase(rt::paths::join(strUSERPATH, QStringLiteral("CVLUSER.mdb")));
        dbCVLSYS = wksLabor.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("CVLSYS.mdb")));
        rsRGTROLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTROLIST"));
        rsROTYPES = dbCVLRGT.openRecordset(QStringLiteral("ROTYPES"));
        rsTASKCODES = dbCVLRGT.openRecordset(QStringLiteral("TASKCODES"));
        rsRGTROLBRATES = dbCVLRGT.openRecordset(QStringLiteral("RGTROLBRATES"));
        rsSTATECODES = dbMAIN.openRecordset(QStringLiteral("STATECODES"));
        rsRGTSETTINGS = dbCVLUSER.openRecordset(QStringLiteral("RGTSETTINGS"));
        Recordset sys = dbCVLSYS.openRecordset(QStringLiteral("SYSSETTINGS"));
        // State codes are in use only when the settings table has a row and its USESTATECODE is 1;
        // an empty table turns them off, and the state box is then disabled during entry.
        bolUseStateCodes = sys.recordCount() > 0 && qvNullCheck(sys[QStringLiteral("USESTATECODE")]).toLong() == 1;
        sys = Recordset();
        if (bolDIDEVOXREF) openCrossReference();
        // Ten blanks are the default date of an order without lines; the loop below replaces them
        // when it finds a line.
        strDefaultDate = QString(10, u' ');
        // Positions the table on the order first: the tag, the document and the type below are
        // read from this row, and the tag is the key of the list and of the labor total.
        rsRGTROLIST.setBookmark(strRGTROBookmark);
        lngRGTROTAG = qvNullCheck(rsRGTROLIST[QStringLiteral("RGTROTAG")]).toLong();
        setDocument(RecordEdit::documentOf(dbCVLRGT, QStringLiteral("RGTROLIST"), QStringLiteral("RGTROTAG"),
                                           lngRGTROTAG, QStringLiteral("RGTRONO"), QStringLiteral("Repair Order")));
        lngROTTAG = qvNullCheck(rsRGTROLIST[QStringLiteral("ROTTAG")]).toLong();
        lblROTYPE->setCaption(
            qvIsNotBlank(qvSeek(rsROTYPES, QStringLiteral("ROTTAG"),
                                {{Value::longValue(lngROTTAG), rsROTYPES[QStringLiteral("ROTTAG")]}}))
                ? qvNullCheck(rsROTYPES[QStringLiteral("ROTYPE")]).toString()
                : QStringLiteral("???"));
        // The default date of a first line: the order's last line's.
        Recordset lines = dbCVLRGT.openRecordset(QStringLiteral("RGTROLAB"));
        // Seeks the first line of the order in the index, then walks while the key still matches.
        // Each step overwrites the date, so of three lines the third one's date in index order
        // remains, which need not be the latest date.
        const KeyList key = {{Value::longValue(lngRGTROTAG), lines[QStringLiteral("RGTROTAG")]}};
        if (lines.recordCount() > 0 && qvIsNotBlank(qvSeek(lines, QStringLiteral("RGTROLRGTROTAG"), key)))
            while (qvInbounds(lines, key)) {
                strDefaultDate = qvNullCheck(lines[QStringLiteral("FDATE")]).toString();
                lines.moveNext();
            }
    });
}

void frmRGTRO03::Form_Unload(int& cancel)
{
    (void)cancel;
    // After a failed load nothing is written: the order's row may never have been read.
    if (laborLoaded()) {
        // The total has to be stored before the databases are released below. An error is shown
        // and the unloading goes on, since cancel is not set.
        try {
            // Summed from the lines as they stand under the order row's write lock.
            rt::kinds::storeOrderLaborTotal(wksLabor, dbCVLRGT, strRGTROBookmark, lngRGTROTAG);
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": Form_Unload()"), QString::number(e.number), e.description);
        }
    }
    // Recordsets are let go before the databases they came from; the tables and databases opened
    // by the base go last, through closeLaborTables.
    for (Recordset* rs :
         {&rsRGTROLIST, &rsROTYPES, &rsTASKCODES, &rsRGTROLBRATES, &rsSTATECODES, &rsRGTSETTINGS, &rsZYPCCXREF})
        *rs = Recordset();
    dbCVLUSER = dbCVLSYS = rt::db::Database();
    closeLaborTables();
}

// ---- the list ---------------------------------------------------------------------------------------

KeyList frmRGTRO03::ListRange(Recordset& rs)
{
    // Limits the list to the lines of this order. The tag is set in Form_Load, so the range means
    // nothing before the callback there has run.
    return {{Value::longValue(lngRGTROTAG), rs[QStringLiteral("RGTROTAG")]}};
}

// Gives the text of a grid cell from the stored row, not from line_, so that an entry in progress
// does not change the rows around it. Columns without a case of their own fall through to the
// grid's general formatting.
QString frmRGTRO03::CellText(int column, Recordset& rs)
{
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    switch (column) {
    case fTAGNO: return qvPadInt(v("TAGNO").toInteger(), 5);
    case fTASKCODE: return qvFormatNonZero(v("TASKCODE"), QStringLiteral("###"), false);
    // The task box takes 50 characters but the cell shows the first 25; the stored text is not
    // shortened by this.
    case fTASK: return rt::db::leftCharacters(v("TASK").toString(), 25);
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

bool frmRGTRO03::ListKey(int keyCode, int shift)
{
    // While the memo is open the key is reported as handled, so that no list command moves the
    // current line away from the memo being typed.
    if (bolMemo) return true;
    if (keyCode == vbKeyF10) {
        clearFieldErrors();
        // The update history belongs to one line, so F10 on an empty list does nothing but clear
        // the field errors.
        if (qvIsNotBlank(currentBookmark())) cvlShowUpdateHistory(listRecordset(), currentBookmark());
        return true;
    }
    return LaborLineWindow::ListKey(keyCode, shift);
}

// The access check shared by mayBegin and the memo command, so that the right needed to change a
// line and its memo stays the same in both.
bool frmRGTRO03::CheckRO03Access() { return qvOK2Access(QStringLiteral("RO03"), strUSERNAME, true); }

// Returns true when the order's status forbids the change, and the focus has then gone back to the
// list. This check comes early, before the user types; holdsInside repeats it inside the save.
bool frmRGTRO03::CheckStatusLock()
{
    // The order's stored status decides: the caption copied at opening may be stale.
    QString status = lblROStatus->caption().trimmed();
    // If the order's row cannot be read, the error is swallowed and the status from the caption is
    // judged instead.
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

// The order's status as stored when the line lands: another user may have closed the order
// since the line's Add, Edit or Delete began, or while its question was up.
std::optional<rt::core::Refusal> frmRGTRO03::holdsInside(Recordset& rs, RecordMode action)
{
    // Goes to the order's row again so that the status is read at the time of the save, not as
    // CheckStatusLock found it earlier. The first refusal found is returned, so a locked order is
    // reported before a missing code.
    rsRGTROLIST.setBookmark(strRGTROBookmark);
    if (auto locked = rt::repair::lockedStatusRefusal(qvNullCheck(rsRGTROLIST[QStringLiteral("ROSTATUS")]).toString()))
        return locked;
    // A delete does not depend on the codes still being listed, so a line whose task or state code
    // was removed can be deleted.
    if (action != RecordMode::Delete) {
        if (auto code = codesHold(action == RecordMode::Add)) return code;
    }
    if (auto held = LaborLineWindow::holdsInside(rs, action)) return held;
    // The combination of the line as written, which the cross-reference check passed or the user
    // added, is still listed.
    if (action == RecordMode::Delete || !bolDIDEVOXREF) return std::nullopt;
    // Judges line_ as validate filled it, along with the group names of its job. The seek runs in
    // the labor workspace, which is why openCrossReference opens the table there.
    return cvlZYPCCXREFHolds(lngPROJTAG, intSITETYPE, line_.CONO, line_.JOBNO, line_.COSTCODEA, line_.COSTCODEB,
                             line_.COSTCODEC, strCCNAME[0], strCCNAME[1], strCCNAME[2], rsZYPCCXREF);
}

// The task and state codes their checks found hold inside the save: another user may have
// deleted them since. A code left as the line stored it was not checked again by this edit.
std::optional<rt::core::Refusal> frmRGTRO03::codesHold(bool adding)
{
    auto refusal = [this](int field, const QString& message) {
        return rt::core::fieldRefusal(message, boxes_[field]);
    };
    // Zero means no task code and needs no row. On an edit the code is sought only if its box was
    // typed in: a line with code 12, since removed from the table, can have its hours changed, but
    // a newly typed 12 is refused.
    if (line_.TASKCODE != 0 && (adding || typedBox(fTASKCODE)) &&
        qvIsBlank(qvSeek(rsTASKCODES, QStringLiteral("TASKCODE"),
                         {{Value::integer(line_.TASKCODE), rsTASKCODES[QStringLiteral("TASKCODE")]}})))
        return refusal(fTASKCODE, QStringLiteral("Invalid Task Code Detected."));
    // Follows the same rule as the task code, with one more condition: the state box must be
    // enabled, so nothing is looked up when state codes are switched off.
    if (boxes_[fSTATECODE]->isEnabled() && line_.STATECODE != 0 && (adding || typedBox(fSTATECODE)) &&
        qvIsBlank(qvSeek(rsSTATECODES, QStringLiteral("STATECODES"),
                         {{Value::integer(line_.STATECODE), rsSTATECODES[QStringLiteral("STATECODE")]}})))
        return refusal(fSTATECODE, QStringLiteral("Cannot Find State Code: ") + boxes_[fSTATECODE]->text().trimmed());
    return std::nullopt;
}

// Decides whether an add, edit or delete may start. The silent refusals come first, then access,
// the order's status and last the line's own lock, so the user gets no message about a line when
// there is none.
bool frmRGTRO03::mayBegin(RecordMode action)
{
    if (bolMemo) return false;
    const bool needsLine = action != RecordMode::Add;
    if (needsLine && qvIsBlank(currentBookmark())) return false;
    if (!CheckRO03Access()) return false;
    if (CheckStatusLock()) return false;
    if (needsLine) {
        Recordset& rs = listRecordset();
        // The lock flag is read from the stored line after moving to it, since the list's
        // recordset may stand on another row. Adding skips this, as it has no line yet.
        rs.setBookmark(currentBookmark());
        if (qvNullCheck(rs[QStringLiteral("ISLOCKED")]).toBool()) {
            MsgBox(action == RecordMode::Edit
                       ? QStringLiteral("This Item is Locked. It Must be Unlocked Before Editing is Allowed.")
                       : QStringLiteral("This Item is Locked. It Must be Unlocked Before Deleting is Allowed."),
                   vbInformation, QStringLiteral("Notice"));
            return false;
        }
    }
    return true;
}

void frmRGTRO03::EditCommandsShown(bool editing)
{
    panelForEntry(editing);
    // CheckSTATECODE and codesHold both look at whether this box is enabled, so this setting also
    // decides whether a state code is required, not only whether it can be typed.
    if (editing) boxes_[fSTATECODE]->setEnabled(bolUseStateCodes);
}

// ---- Add and Edit --------------------------------------------------------------------------------

void frmRGTRO03::showNewRow()
{
    startNewLine(false);
    // Without a remembered key the first accepted cost code A of the new line brings its rate,
    // even when company, job and code equal those of the line before.
    strRateKey_.clear();
    for (Label* l : {lblRNAME, lblPCNAME, lblCCNAME, lblPETEXTDATE}) l->setCaption(kBlank);
    // Fills each box with blanks to its full length, for example 8 for the job number, so that
    // nothing of the previous line stays behind. The cost codes are filled again further down.
    for (int f : {fTAGNO, fTASKCODE, fTASK, fCONO, fJOBNO, fCREW, fCOSTCODEA, fCOSTCODEB, fCOSTCODEC, fPCODE, fCCODE})
        boxes_[f]->setText(QString(boxes_[f]->maxLength(), u' '));
    // State and date come from the line saved last in this window, as saved() leaves them; before
    // the first save the date is that of the order's last line.
    boxes_[fSTATECODE]->setText(qvPadInt(intDefaultState, 3));
    boxes_[fLABORRATE]->setText(payRateText(0));
    boxes_[fBT]->setText(hoursText(0));
    boxes_[fFDATE]->setText(strDefaultDate);
    // The cost codes come from the settings kept under lngDBTAG, which saved() writes, so they
    // outlast the window. This must follow the blanking above, which covers the same three boxes.
    for (int g = 0; g < 3; ++g)
        boxes_[fCOSTCODEA + g]->setText(
            cvlGetRGTSetting(rsRGTSETTINGS, lngDBTAG,
                             QStringLiteral("ROCOSTCODE") + QString::fromLatin1(kRO03GroupLetter[g]))
                .toString());
    line_.STATECODE = intDefaultState;
}

void frmRGTRO03::showRow(Recordset& rs)
{
    // The shared part is read first because it fills the company and job in line_, which the rate
    // key below is made from.
    readStoredLine(rs, false);
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    // Sets the key to the stored combination, so checking an unchanged cost code A does not
    // replace the line's stored billing rate with the one in the table.
    strRateKey_ = QString::number(line_.CONO) + u'|' + line_.JOBNO + u'|' + v("COSTCODEA").toString();
    line_.RGTROLTAG = v("RGTROLTAG").toLong();
    line_.TASKCODE = v("TASKCODE").toInteger();
    line_.STATECODE = v("STATECODE").toInteger();
    line_.LABORRATE = qvSingle(v("LABORRATE").toDouble());
    boxes_[fTASKCODE]->setText(qvPadInt(line_.TASKCODE, 3));
    boxes_[fTASK]->setText(v("TASK").toString());
    boxes_[fSTATECODE]->setText(qvPadInt(line_.STATECODE, 3));
    boxes_[fLABORRATE]->setText(payRateText(v("LABORRATE").toDouble()));
    boxes_[fBT]->setText(hoursText(v("BT").toDouble()));
}

// ---- the checks ------------------------------------------------------------------------------------

void frmRGTRO03::CheckTASKCODE()
{
    TextBox* b = boxes_[fTASKCODE];
    // A search request is not a code. It is left for the lookup without raising an error and
    // without touching line_.
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    const auto code = typedInteger(b->text());
    // A typed 0 counts as no code: the box is blanked, the test below reads it again as blank,
    // TASKCODE becomes 0 and the field passes.
    if (code && *code == 0) b->setText(QString(3, u' '));
    if (qvIsNotBlank(b->text())) {
        // Text that is no whole number, such as "abc", leaves 0 in the line and goes on to the
        // error. For a real number the seek also positions the table for reading the task's name.
        line_.TASKCODE = code.value_or(0);
        if (!code || qvIsBlank(qvSeek(rsTASKCODES, QStringLiteral("TASKCODE"),
                                      {{Value::integer(*code), rsTASKCODES[QStringLiteral("TASKCODE")]}}))) {
            pending_->SetPendingError(fTASKCODE, QStringLiteral("Invalid Task Code Detected."));
            return;
        }
        // An accepted code puts its task name into the task box over whatever the box held.
        boxes_[fTASK]->setText(qvNullCheck(rsTASKCODES[QStringLiteral("TASKNAME")]).toString());
    } else {
        line_.TASKCODE = 0;
    }
    passed(fTASKCODE);
}

void frmRGTRO03::CheckSTATECODE()
{
    TextBox* b = boxes_[fSTATECODE];
    if (qvIsSearchRequest(b->text(), bolLookupsOn)) return;
    // With state codes switched off the box is disabled, and the line keeps the state it was
    // loaded or started with.
    if (!b->isEnabled()) return;
    const auto code = typedInteger(b->text());
    // The value is taken over before it is judged, so line_ matches the box even when an error is
    // shown. Unreadable text counts as 0 here but gets the "Cannot Find" message, not the one for
    // zero.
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
    // Shown at once in the error box, unlike the task code's error, which waits as a pending one.
    qvShowFieldError(bwErrorBox1, kFieldErrorColor, b, fSTATECODE, message);
}

// ---- Update -----------------------------------------------------------------------------------------

void frmRGTRO03::checkFields()
{
    // The order follows what depends on what: company before job and both before the cost codes,
    // which are sought under them. Cost code A may fill the billing rate, so the rate's number
    // check comes after it.
    runChecks({[this] { CheckTAGNO(); }, [this] { CheckTASKCODE(); }, [this] { CheckCONO(); },
               [this] { CheckJOBNO(); }, [this] { CheckCOSTCODE(0); }, [this] { CheckCOSTCODE(1); },
               [this] { CheckCOSTCODE(2); }, [this] { CheckSTATECODE(); }, [this] { CheckPCODE(); },
               [this] { CheckCCODE(); }, [this] { CheckFDATE(); },
               [this] { CheckNumber(fCREW, rt::db::FieldType::Integer); }, [this] { CheckNumber(fLABORRATE); },
               [this] { CheckNumber(fBT); }, [this] { CheckNumber(fST); }, [this] { CheckNumber(fOT); },
               [this] { CheckNumber(fDT); }});
}

// In the line's workspace, whose save transaction so covers the cross reference the save judges
// again; the project's code and name for the check's dialog.
void frmRGTRO03::openCrossReference()
{
    // The table is moved out of the returned structure and lives in rsZYPCCXREF until Form_Unload.
    // It is opened only when bolDIDEVOXREF is set, and the other users of it test the same flag.
    CrossReferenceFile file = cvlOpenCrossReference(wksLabor, strZYPPATH, lngPROJTAG);
    rsZYPCCXREF = std::move(file.zypccxref);
    strPROJCODE = file.projCode;
    strPROJNAME = file.projName;
}

// Turns the checked boxes into line_, the one source for the row and the time card. False means
// that nothing may be written: the combination was not accepted or the check failed with an error.
bool frmRGTRO03::validate()
{
    auto text = [this](int f) { return boxes_[f]->text(); };
    // The cross reference is settled before line_ is filled, because its check may involve the
    // user and end the update.
    if (bolDIDEVOXREF) {
        const QString codes[3] = {costKey(0, text(fCOSTCODEA)), costKey(1, text(fCOSTCODEB)),
                                  costKey(2, text(fCOSTCODEC))};
        try {
            if (!cvlZYPCCXREFVerify(lngPROJTAG, intSITETYPE, line_.CONO, line_.JOBNO, codes[0], codes[1], codes[2],
                                    strCCNAME[0], strCCNAME[1], strCCNAME[2], rsCCLISTS[0], rsCCLISTS[1],
                                    rsCCLISTS[2], rsZYPCCXREF, strPROJCODE, strPROJNAME, cvlSiteTypeText(intSITETYPE),
                                    lngMAINHeight, lngMAINWidth))
                return false;
        } catch (const Error& e) {
            qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
            return false;
        }
    }
    collectLine();
    // Needs the class tag and the date, so it has to follow collectLine. A changed date can
    // therefore change the pay rate although the class stayed the same.
    line_.PAYRATE = rt::kinds::datedPayRate(rsCCRATES, line_.CCTAG, line_.LDATE, line_.PAYRATE);
    // Ties the line to this order; a new row takes from it the tag by which ListRange finds it
    // again.
    line_.RGTROTAG = lngRGTROTAG;
    line_.TASKCODE = typedInteger(text(fTASKCODE)).value_or(0);
    line_.TASK = text(fTASK);
    line_.STATECODE = typedInteger(text(fSTATECODE)).value_or(0);
    line_.LABORRATE = qvSingle(typedNumber(text(fLABORRATE), rt::db::FieldType::Single).value_or(0));
    line_.BT = rt::kinds::hoursValue(text(fBT));
    return true;
}

bool frmRGTRO03::prepareAdd() { return takeLineTags(QStringLiteral("RGTROLTAG"), line_.RGTROLTAG); }

void frmRGTRO03::writeRow(Recordset& rs, bool adding)
{
    // A new line is written in full from line_. An edit passes a list of field names, so that what
    // another user changed in the fields not typed here is left alone.
    if (adding) {
        rt::kinds::writeLaborLine(rs, line_, true);
        return;
    }
    QStringList fields = typedFields();
    const std::pair<int, const char*> own[] = {
        {fTASKCODE, "TASKCODE"}, {fTASK, "TASK"}, {fSTATECODE, "STATECODE"}, {fLABORRATE, "LABORRATE"}, {fBT, "BT"}};
    // Adds this window's own fields to those the base reports as typed. If only the billed hours
    // were typed, this loop adds BT, and PAYRATE follows below.
    for (const auto& [field, name] : own)
        if (typedBox(field)) fields.append(QString::fromLatin1(name));
    // The pay rate is the one in force on the line's date for its class, computed by every save.
    fields.append(QStringLiteral("PAYRATE"));
    rt::kinds::writeLaborLine(rs, line_, fields);
}

void frmRGTRO03::writeDependents(Recordset& rs, bool adding)
{
    // After an add the recordset does not stand on the new row, so lastModified gives its
    // bookmark; after an edit the current row is the one written.
    const QString bookmark = adding ? rs.lastModified() : rs.bookmark();
    cvlSetSaveInfo(rs, bookmark, strUSERNAME, adding);
    // The time card is written from the same line_ as the row, for an add as well as for an edit,
    // so the two carry the same values.
    rt::kinds::writeTimeCard(rsTCLIST, line_);
}

void frmRGTRO03::saved(bool adding)
{
    (void)adding;
    // Carries state and date over to the next new line, so a run of similar lines needs less
    // typing; showNewRow reads them.
    intDefaultState = line_.STATECODE;
    strDefaultDate = strStarDate = line_.FDATE;
    // The line is already stored at this point. If the settings cannot be written, the error is
    // shown and just the remembered cost codes are lost.
    try {
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEA"), Value(line_.COSTCODEA));
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEB"), Value(line_.COSTCODEB));
        cvlSaveRGTSetting(rsRGTSETTINGS, lngDBTAG, QStringLiteral("ROCOSTCODEC"), Value(line_.COSTCODEC));
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdUpdate_Click()"), QString::number(e.number), e.description);
    }
}

// ---- Delete, Print, Exit, Memo --------------------------------------------------------------------

void frmRGTRO03::PrintList()
{
    if (bolMemo) return;
    frmRGTRO08::open(strRGTROBookmark, strDATAPATH);
}

void frmRGTRO03::ExitList()
{
    // During a memo the same button is captioned Cancel: it drops the typing and returns to the
    // list. Otherwise the window unloads, which stores the labor total.
    if (bolMemo) {
        EndMemo(false);
        return;
    }
    unload();
}

void frmRGTRO03::showListButtons(bool shown)
{
    // Update and Exit are left out because the memo needs both of them while the list's other
    // buttons are hidden.
    for (CommandButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdTASKMEMO, cmdPrint}) b->setVisible(shown);
}

void frmRGTRO03::cmdTASKMEMO_Click()
{
    // A memo can be opened only while no line is being entered, since both use the Update and Exit
    // buttons.
    if (bolMemo || editMode() != RecordMode::View) return;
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
    // Set before anything else changes, because ListKey, mayBegin, PrintList and ExitList all
    // decide by this flag.
    bolMemo = true;
    holder()->setVisible(false);
    showListButtons(false);
    cmdUpdate->setVisible(true);
    CmdExit->setCaption(QStringLiteral("&Cancel"));
    Recordset& rs = listRecordset();
    // The memo loads from the list's own recordset, so that must stand on the line the user sees
    // as current.
    rs.setBookmark(currentBookmark());
    memo_.setMode(RecordMode::Edit);
    memo_.load(rs);
    // The form must not see keys first here, so that Enter and the other editing keys reach the
    // memo box; EndMemo turns the preview on again.
    setKeyPreview(false);
    txtTASKMEMO->setVisible(true);
    txtTASKMEMO->setFocus();
}

void frmRGTRO03::EndMemo(bool store)
{
    // Ends the memo, storing it first when asked. Update and Cancel both come through here, so the
    // list's controls are restored in one place.
    if (store) {
        memo_.setSaveWorkspace(saveWorkspace());
        // Another user's change refused it: the memo stays open with the typing, theirs shown.
        if (memo_.update() == RecordEdit::Outcome::Changed) {
            txtTASKMEMO->setFocus();
            return;
        }
    }
    bolMemo = false;
    memo_.binding().clear();
    memo_.setMode(RecordMode::View);
    txtTASKMEMO->setVisible(false);
    showListButtons(true);
    cmdUpdate->setVisible(false);
    CmdExit->setCaption(QStringLiteral("E&xit"));
    // The list is made visible before it is given the focus at the end, as a hidden control cannot
    // take it.
    holder()->setVisible(true);
    setKeyPreview(true);
    focusHolder();
}

QString frmRGTRO03::DocumentName() const
{
    return QStringLiteral("repair order ") + lblRGTRONO->caption().trimmed();
}

// ---- the panel --------------------------------------------------------------------------------------

void frmRGTRO03::ShowGroupNames(std::int16_t cono, const QString& jobno)
{
    // Moving along lines of one job asks for the same names again, so the seek is skipped when
    // company and job match the last ones shown.
    if (cono == shownCONO_ && jobno == shownJOBNO_) return;
    const bool job = qvIsNotBlank(qvSeek(rsJOBLIST, QStringLiteral("JOBLIST"),
                                         {{Value::integer(cono), rsJOBLIST[QStringLiteral("CONO")]},
                                          {Value(jobno), rsJOBLIST[QStringLiteral("JOBNO")]}}));
    // A job that is not found blanks the three names and does not keep those of the job before.
    // The names are used beyond the labels: validate and holdsInside pass them to the
    // cross-reference check.
    for (int g = 0; g < 3; ++g)
        strCCNAME[g] = job ? qvNullCheck(rsJOBLIST[QStringLiteral("CCNAME") + QString::fromLatin1(kRO03GroupLetter[g])])
                                 .toString()
                           : kBlank;
    setGroupLabels();
    // Remembered only after the names are set, so a seek that fails with an error is tried again
    // the next time.
    shownCONO_ = cono;
    shownJOBNO_ = jobno;
}

void frmRGTRO03::LineShown(Recordset* line)
{
    // Without a current line, as in an empty order, the descriptions and the lock mark must not go
    // on showing the line before.
    if (!line) {
        for (Label* l : lblDESC) l->setCaption(kBlank);
        lblLocked->setVisible(false);
        return;
    }
    Recordset& rs = *line;
    auto v = [&rs](const char* f) { return qvNullCheck(rs[QString::fromLatin1(f)]); };
    const std::int16_t cono = v("CONO").toInteger();
    const QString jobno = v("JOBNO").toString();
    const QString codes[3] = {v("COSTCODEA").toString(), v("COSTCODEB").toString(), v("COSTCODEC").toString()};
    lblLocked->setVisible(v("ISLOCKED").toBool());
    ShowGroupNames(cono, jobno);
    for (int g = 0; g < 3; ++g) {
        // A blank code is a valid state and gives a blank description; question marks are kept for
        // a code that is filled in but not found.
        if (qvIsBlank(codes[g])) {
            lblDESC[g]->setCaption(kBlank);
            continue;
        }
        Recordset& t = rsCCLISTS[g];
        const QString letter = QString::fromLatin1(kRO03GroupLetter[g]);
        // Table, index and field names follow the letter: for g = 1 the index CCBLIST is sought by
        // company, job and COSTCODEB, and DESCB is shown. The same code can exist under several
        // jobs, so the key needs all three parts.
        lblDESC[g]->setCaption(qvIsNotBlank(qvSeek(t, QStringLiteral("CC") + letter + QStringLiteral("LIST"),
                                                   {{Value::integer(cono), t[QStringLiteral("CONO")]},
                                                    {Value(jobno), t[QStringLiteral("JOBNO")]},
                                                    {Value(codes[g]), t[QStringLiteral("COSTCODE") + letter]}}))
                                   ? qvNullCheck(t[QStringLiteral("DESC") + letter]).toString()
                                   : kRO03NotFound);
    }
}

// ---- lookups ----------------------------------------------------------------------------------------

void frmRGTRO03::LookupTASKCODE()
{
    const QString found = cvlRGTTASKCODESSearch(strDATAPATH);
    if (qvIsBlank(found)) {
        // The box held the search request, so a cancel puts back the code it had when entered.
        boxes_[fTASKCODE]->setText(qvPadInt(intTaskAtFocus, 3));
        return;
    }
    rsTASKCODES.setBookmark(found);
    // Fills only the boxes: the line takes the code when the field is checked or when validate
    // reads the box.
    boxes_[fTASKCODE]->setText(QString::number(qvNullCheck(rsTASKCODES[QStringLiteral("TASKCODE")]).toInteger()));
    boxes_[fTASK]->setText(qvNullCheck(rsTASKCODES[QStringLiteral("TASKNAME")]).toString());
}

void frmRGTRO03::LookupCONO()
{
    const QString found = cvlCONOSearch(strDATAPATH);
    if (qvIsBlank(found)) {
        // After a cancel the last known company returns, and the job number is left as it was.
        boxes_[fCONO]->setText(qvPadInt(intPrevCONO, 2));
        return;
    }
    rsCOLIST.setBookmark(found);
    line_.CONO = qvNullCheck(rsCOLIST[QStringLiteral("CONO")]).toInteger();
    boxes_[fCONO]->setText(qvPadInt(line_.CONO, 2));
    // A job belongs to a company, so another company clears it. Picking the same one again keeps
    // the job and what depends on it.
    if (line_.CONO != intPrevCONO) {
        intPrevCONO = line_.CONO;
        ClearJOBNO();
    }
}

void frmRGTRO03::LookupJOBNO()
{
    // The search is given the line's company, so that has to be taken over before a job is looked
    // up.
    const QString found = cvlJOBNOSearch(strDATAPATH, line_.CONO);
    if (qvIsBlank(found)) {
        boxes_[fJOBNO]->setText(strPrevJOBNO);
        return;
    }
    rsJOBLIST.setBookmark(found);
    line_.JOBNO = qvNullCheck(rsJOBLIST[QStringLiteral("JOBNO")]).toString();
    boxes_[fJOBNO]->setText(line_.JOBNO);
    // Cost codes are listed by job, so codes accepted under the old job are checked again. The
    // previous job is updated first, so that the recheck sees the new one as current.
    if (line_.JOBNO != strPrevJOBNO) {
        strPrevJOBNO = line_.JOBNO;
        RecheckCostCodes();
    }
}

void frmRGTRO03::LookupSTATECODE()
{
    const QString found = cvlSTATESearch(strDATAPATH);
    if (qvIsBlank(found)) {
        // Puts back the state last remembered, for example the one that came with a picked
        // employee.
        boxes_[fSTATECODE]->setText(qvPadInt(intRememberedState, 3));
        return;
    }
    rsSTATECODES.setBookmark(found);
    line_.STATECODE = qvNullCheck(rsSTATECODES[QStringLiteral("STATECODE")]).toInteger();
    boxes_[fSTATECODE]->setText(qvPadInt(line_.STATECODE, 3));
}

// ---- opening ----------------------------------------------------------------------------------------

frmRGTRO03* openRepairOrderLabor(const QString& orderBookmark, const QString& strDATAPATH, const QString& strUSERPATH,
                                 const QString& strUSERNAME, const QString& strZYPPATH, std::int32_t lngDBTAG,
                                 bool bolDIDEVOXREF, std::int16_t intSITETYPE, std::int32_t lngPROJTAG,
                                 int lngMAINHeight, int lngMAINWidth, const RepairOrderCaptions& captions)
{
    // The paths, the flags and the bookmark are set before the window is shown, because Form_Load
    // opens the databases and finds the order by them.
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
    // A first value only: CheckStatusLock replaces this caption with the stored status whenever it
    // can read the order's row.
    w->lblROStatus->setCaption(captions.ROStatus);
    // A negative colour means that none was given, and the label keeps the grey from the
    // constructor.
    if (captions.statusColour >= 0) rt::ui::setBackColor(w->lblROStatus, captions.statusColour);
    w->showChild(false);
    // Centres the window in the main area: with a main width of 1000 and a window width of 800 the
    // left edge is (1000 - 800) / 2 = 100.
    rt::ui::move(w, (lngMAINWidth - rt::ui::width(w)) / 2, (lngMAINHeight - rt::ui::height(w)) / 2);
    return w;
}
