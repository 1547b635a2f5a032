/*
 * Lays out and runs a window in which the labor lines of one work order are typed into a grid,
 * leaving the editing, navigation and shared checks to LaborLineWindow. Form_Load turns the
 * opener's bookmark into the work order's tag, which ListRange uses to pick the lines and validate
 * puts on a line before it is saved. The hooks of a save hand the line on through line_: validate
 * completes it from the boxes, prepareAdd gives a new one its tag, and writeRow and
 * writeDependents store it as the labor line and the time card. The task box has handlers of its
 * own, since it widens over its neighbours while it is being typed in.
 */
#include "maint/frmRGTWO02.h"

#include "maint/workorders.h"

#include "core/arith.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/typednumber.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/geometry.h"
#include "platform/db/characters.h"

#include <cmath>

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// In field-number order.
const QList<LaborLineWindow::LaborColumn> kColumns = {
    {"lblTAGNO", "txtTAGNO", "lblHTAGNO", "Tag #", "TAGNO", 315, 540, 5},
    {"lblTASK", "txtTASK", "lblHTASK", " Task", "TASK", 840, 480, 30},
    {"lblCONO", "txtCONO", "lblHCONO", "Co.", "CONO", 1305, 420, 2},
    {"lblJOBNO", "txtJOBNO", "lblHJOBNO", "Job Number", "JOBNO", 1710, 1080, 8},
    {"lblCREW", "txtCREW", "lblHCrew", "Crew", "CREW", 2775, 420, 3},
    {"lblCOSTCODEA", "txtCOSTCODEA", "lblHCCA", " Cost Code A", "COSTCODEA", 3180, 1005, 15},
    {"lblCOSTCODEB", "txtCOSTCODEB", "lblHCCB", " Cost Code B", "COSTCODEB", 4170, 1005, 15},
    {"lblCOSTCODEC", "txtCOSTCODEC", "lblHCCC", " Cost Code C", "COSTCODEC", 5160, 1005, 15},
    {"lblPCODE", "txtPCODE", "lblHPosCode", " Position", "PCODE", 6150, 690, 6},
    {"lblCCODE", "txtCCODE", "lblHCCode", "Class", "CCODE", 6825, 765, 8},
    {"lblPAYRATE", "txtPAYRATE", "lblHPAYRATE", "Rate", "PAYRATE", 7575, 810, 7},
    {"lblST", "txtST", "lblHST", "ST", "ST", 8370, 690, 6},
    {"lblOT", "txtOT", "lblHOT", "OT", "OT", 9045, 690, 6},
    {"lblDT", "txtDT", "lblHDT", "DT", "DT", 9720, 690, 6},
    {"lblFDATE", "txtFDATE", "lblHFDATE", "Date", "FDATE", 10395, 975, 10},
};
// The first row starts 240 twips below the headings: 3345 + 240 = 3585.
constexpr int kHeaderTop = 3345;
constexpr int kRowTop = 3585;

}   // namespace

frmRGTWO02::frmRGTWO02() : LaborLineWindow(QStringLiteral("frmRGTWO02"))
{
    setCaption(QStringLiteral("Equipment Maintenance Work Order - Labor"));
    setClientSize(11850, 6780);

    // The work order's information, filled by the opener: six rows, one every 270 twips, inside the
    // frame above the detail panel.
    Frame* fra = addFrame(QStringLiteral("fraWORKORDER"), {120, 60, 11490, 1965},
                          QStringLiteral("Work Order Information"));
    // A bordered grey cell whose top is 270 + 270 * row, so the dates in row 4 stand at 1350. It
    // is made empty; setCaptions gives it its text.
    auto cell = [&](const char* cellName, int row, int left, int w) {
        Label* l = addLabel(QString::fromLatin1(cellName), {left, 270 + 270 * row, w, 255}, QString(), fra);
        l->setBorderStyle(1);
        setBackColor(l, RGB(224, 224, 224));
        return l;
    };
    const char* captions[] = {"Work Order No:", "Equipment No:", "Company Number:", "Job Number:",
                              "Start/Finish Dates:", "Remarks:"};
    // The captions have no border and sit 15 twips lower than the cells of their row, at 285 + 270
    // * r.
    for (int r = 0; r < 6; ++r)
        addLabel(QStringLiteral("lblCap%1").arg(r), {120, 285 + 270 * r, 1500, 240}, QString::fromLatin1(captions[r]),
                 fra);
    lblRGTWONO = cell("lblRGTWONO", 0, 1700, 1500);
    lblEQNO = cell("lblEQNO", 1, 1700, 1500);
    lblEQRNAME = cell("lblEQRNAME", 1, 3260, 5000);
    lblWOCONO = cell("lblWOCONO", 2, 1700, 1500);
    lblWOCONAME = cell("lblWOCONAME", 2, 3260, 5000);
    lblWOJOBNO = cell("lblWOJOBNO", 3, 1700, 1500);
    lblWOJOBNAME = cell("lblWOJOBNAME", 3, 3260, 5000);
    lblFSTART = cell("lblFSTART", 4, 1700, 1500);
    lblFSTOP = cell("lblFSTOP", 4, 3260, 1500);
    lblREMARKS = cell("lblREMARKS", 5, 1700, 9600);

    addDetailPanel(2100);

    setLaborFields({fTAGNO, fCONO, fJOBNO, fCREW, fCOSTCODEA, fPCODE, fCCODE, fST, fFDATE});
    addLaborGrid(kColumns, 120, kHeaderTop, kRowTop, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, fTASK);
    // Field numbers count from 1 and kColumns from 0, so the task (field 2) is element 1, 480
    // twips wide. BoxEntered adds to this width and TaskLeft returns the box to it.
    intTaskWidth = kColumns[fTASK - 1].width;
    addNavigationStrip(11370, {3345, 3630, 3915, 4200, 4980, 5265, 5550}, 240, 285, 780);

    // The five buttons are made before setCommands, which is given the pointers themselves; the
    // null there fills the place of a command this window does not have.
    cmdAdd = addButton(QStringLiteral("cmdAdd"), {315, 6000, 855, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1260, 6000, 855, 375}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {2205, 6000, 855, 375}, QStringLiteral("&Delete"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {9600, 6000, 855, 375}, QStringLiteral("&Update"));
    CmdExit = addButton(QStringLiteral("CmdExit"), {10515, 6000, 855, 375}, QStringLiteral("E&xit"));
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {3300, 5880, 6150, 780});
    setCommands(cmdAdd, cmdEdit, cmdDelete, nullptr, cmdUpdate, CmdExit);
    setFieldErrorBox(bwErrorBox1);

    setBlankCodeName(QString(30, u'?'));
    setBlankCompanyClearsJob(true);
    setEmployeeCostCodes(true);
    // The task is left out of this list: checkFields has no check for it, and leaving it must
    // bring back the boxes it covered, which TaskLeft does.
    wireLaborBoxes({fTAGNO, fCONO, fJOBNO, fCREW, fCOSTCODEA, fCOSTCODEB, fCOSTCODEC, fPCODE, fCCODE, fPAYRATE, fST,
                    fOT, fDT, fFDATE});
    onLostFocus(boxes_[fTASK], [this] { TaskLeft(); });
}

frmRGTWO02::~frmRGTWO02() = default;

// For display only. The work order is found from strRGTWONOBookmark in Form_Load, so these texts
// select nothing and are not saved.
void frmRGTWO02::setCaptions(const WorkOrderCaptions& c)
{
    lblRGTWONO->setCaption(c.rgtwono);
    lblEQNO->setCaption(c.eqno);
    lblEQRNAME->setCaption(c.eqrname);
    lblWOCONO->setCaption(c.cono);
    lblWOCONAME->setCaption(c.coname);
    lblWOJOBNO->setCaption(c.jobno);
    lblWOJOBNAME->setCaption(c.jobname);
    lblFSTART->setCaption(c.fstart);
    lblFSTOP->setCaption(c.fstop);
    lblREMARKS->setCaption(c.remarks);
}

// ---- load and unload ------------------------------------------------------------------------------

void frmRGTWO02::Form_Load()
{
    // The lambda reads from dbCVLRGT, so it depends on loadLaborWindow having that database open
    // by the time it runs.
    loadLaborWindow(cmdUpdate, CmdExit, QStringLiteral("STLIST"), QStringLiteral("RGTWOTAG"), [this] {
        rsRGTWOLIST = dbCVLRGT.openRecordset(QStringLiteral("RGTWOLIST"));
        // The bookmark must stand before the tag is read, as the tag comes from whatever row the
        // recordset is on.
        rsRGTWOLIST.setBookmark(strRGTWONOBookmark);
        lngRGTWOTAG = qvNullCheck(rsRGTWOLIST[QStringLiteral("RGTWOTAG")]).toLong();
        setDocument(RecordEdit::documentOf(dbCVLRGT, QStringLiteral("RGTWOLIST"), QStringLiteral("RGTWOTAG"),
                                           lngRGTWOTAG, QStringLiteral("RGTWONO"), QStringLiteral("Work Order")));
    });
}

void frmRGTWO02::Form_Unload(int& cancel)
{
    (void)cancel;
    // Lets go of the work order's row before the labor tables are closed. Cancel is left
    // untouched, so closing is not refused here.
    rsRGTWOLIST = Recordset();
    closeLaborTables();
}

// ---- the list ---------------------------------------------------------------------------------------

KeyList frmRGTWO02::ListRange(Recordset& rs)
{
    // A row belongs to the list while its own RGTWOTAG equals the tag read in Form_Load, so that
    // tag must be set before the list is first read.
    return {{Value::longValue(lngRGTWOTAG), rs[QStringLiteral("RGTWOTAG")]}};
}

// Only the grid cell is cut: "Replace" reads "Repl" there, while showRow puts the whole task in
// the box, so editing a line does not shorten it.
QString frmRGTWO02::CellText(int column, Recordset& rs)
{
    // Numbers in their plain form (25.5, 8); the task's first four characters.
    if (column == fTASK) return rt::db::leftCharacters(qvNullCheck(rs[QStringLiteral("TASK")]).toString(), 4);
    return InGridWindow::CellText(column, rs);
}

void frmRGTWO02::EditCommandsShown(bool editing) { panelForEntry(editing); }

// ---- the boxes --------------------------------------------------------------------------------------

void frmRGTWO02::BoxEntered(int field)
{
    if (field != fTASK) return;
    // The task is typed over the company and job boxes.
    TextBox* b = boxes_[fTASK];
    // The three column widths less a small margin: 420 + 480 + 1080 - 35 = 1945 twips. Column
    // numbers are field numbers less one here too.
    b->resize(twipsToPixels(kColumns[fCONO - 1].width + intTaskWidth + kColumns[fJOBNO - 1].width - 35), b->height());
    // Hidden because the widened task box takes their place; TaskLeft shows them again.
    boxes_[fCONO]->setVisible(false);
    boxes_[fJOBNO]->setVisible(false);
}

// The width is restored before the visibility test below, so the box is back at its design size
// even when it is left by being hidden.
void frmRGTWO02::TaskLeft()
{
    TextBox* b = boxes_[fTASK];
    b->resize(twipsToPixels(intTaskWidth), b->height());
    // Narrowed, the box would scroll to the caret left at the end: it shows the task's start.
    b->setCursorPosition(0);
    // Hiding a box that has the focus also makes it lose the focus. In that case the company and
    // job boxes must stay as they are and must not take the focus.
    if (!b->isVisible()) return;
    boxes_[fCONO]->setVisible(true);
    boxes_[fJOBNO]->setVisible(true);
    // The company box was hidden when the focus moved on, so tabbing could not reach it. It has to
    // be visible before it can be given the focus.
    boxes_[fCONO]->setFocus();
}

// What prompted the lookup decides what becomes of the rate box. Where no rate was found the box
// is blanked with seven spaces, its full length, rather than set to zero, which would read as a
// rate.
void frmRGTWO02::PayRateFound(RateFrom from, std::optional<double> rate)
{
    TextBox* b = boxes_[fPAYRATE];
    switch (from) {
    case RateFrom::TypedClass: break;   // a class typed by hand leaves the rate as it is
    // Blanks the box whether or not a rate came with the position.
    case RateFrom::PickedPosition: b->setText(QString(7, u' ')); break;
    case RateFrom::RecheckedClass:
        // A rechecked class shows its rate with four decimals, so 25.5 reads 25.5000; the default
        // case uses payRateText instead.
        b->setText(rate ? qvFormatNumber(Value(*rate), QStringLiteral("###.0000")) : QString(7, u' '));
        break;
    default: b->setText(rate ? payRateText(*rate) : QString(7, u' ')); break;
    }
}

QString frmRGTWO02::InvalidDateMessage(const QString& typed) const
{
    return QStringLiteral("Cannot Find Period Ending Date for: ") + typed.trimmed();
}

// ---- Add and Edit --------------------------------------------------------------------------------

void frmRGTWO02::showNewRow()
{
    startNewLine(true);
    // A new line starts with a zero rate, not a blank one, until typing or PayRateFound changes
    // it.
    boxes_[fPAYRATE]->setText(payRateText(0));
}

void frmRGTWO02::showRow(Recordset& rs)
{
    // Has to come first, since the rate shown below is taken from line_.
    readStoredLine(rs, true);
    // A stored line keeps the tag it has; a new line gets its tag in prepareAdd.
    line_.STTAG = qvNullCheck(rs[QStringLiteral("STTAG")]).toLong();
    boxes_[fTASK]->setText(qvNullCheck(rs[QStringLiteral("TASK")]).toString());
    boxes_[fPAYRATE]->setText(payRateText(line_.PAYRATE));
}

// ---- Update -----------------------------------------------------------------------------------------

void frmRGTWO02::checkFields()
{
    // The crew is checked as an Integer, while the rate and the hours use the default type of
    // CheckNumber.
    runChecks({[this] { CheckTAGNO(); }, [this] { CheckCONO(); }, [this] { CheckJOBNO(); },
               [this] { CheckCOSTCODE(0); }, [this] { CheckCOSTCODE(1); }, [this] { CheckCOSTCODE(2); },
               [this] { CheckPCODE(); }, [this] { CheckCCODE(); }, [this] { CheckFDATE(); },
               [this] { CheckNumber(fCREW, rt::db::FieldType::Integer); }, [this] { CheckNumber(fPAYRATE); },
               [this] { CheckNumber(fST); }, [this] { CheckNumber(fOT); }, [this] { CheckNumber(fDT); }});
}

// The boxes in the list take the focus themselves. A field outside it, such as the date or a cost
// code, sends the focus to the tag box, where the line begins.
QWidget* frmRGTWO02::fieldFocus(int field)
{
    for (int own : {fCONO, fJOBNO, fCREW, fPAYRATE, fST, fOT, fDT})
        if (field == own) return boxes_[field];
    return boxes_[fTAGNO];
}

bool frmRGTWO02::validate()
{
    // Fills line_ first, because the rate lookup below needs the line's class tag and date key.
    collectLine();
    // The class's rate dated on or before the line's date replaces the box's.
    const float dated = rt::kinds::datedPayRate(rsCCRATES, line_.CCTAG, line_.LDATE, std::nanf(""));
    // NaN marks that no dated rate was found; zero could not, as it may be a rate. With 25 typed
    // and 27.25 dated for the class, the box and the line both end at 27.25.
    if (!std::isnan(dated)) boxes_[fPAYRATE]->setText(Value::single(dated).toString());
    // Read from the box after the replacement above, so the stored rate is the one on show. Text
    // that is not a number counts as 0.
    line_.PAYRATE = qvSingle(typedNumber(boxes_[fPAYRATE]->text().left(7), rt::db::FieldType::Single).value_or(0));
    line_.TASK = boxes_[fTASK]->text();
    line_.RGTWOTAG = lngRGTWOTAG;
    line_.workOrder = true;
    return true;
}

// The tag must be in line_ before the line and its time card are written, as both are written from
// line_.
bool frmRGTWO02::prepareAdd() { return takeLineTags(QStringLiteral("STTAG"), line_.STTAG); }

void frmRGTWO02::writeRow(Recordset& rs, bool adding)
{
    // A new line is written whole. An edited one names only the fields whose boxes were typed in,
    // so a value stored meanwhile by another user in an untouched field is not overwritten.
    if (adding) {
        rt::kinds::writeWorkOrderLine(rs, line_, true);
        return;
    }
    QStringList fields = typedFields();
    // The task and the rate are asked for here, in addition to what typedFields lists.
    if (typedBox(fTASK)) fields.append(QStringLiteral("TASK"));
    if (typedBox(fPAYRATE)) fields.append(QStringLiteral("PAYRATE"));
    rt::kinds::writeWorkOrderLine(rs, line_, fields);
}

void frmRGTWO02::writeDependents(Recordset& rs, bool adding)
{
    (void)rs;
    (void)adding;
    // Adding and editing write the time card the same way, from the whole of line_, whichever
    // fields of the labor line were named.
    rt::kinds::writeTimeCard(rsTCLIST, line_);
}

void frmRGTWO02::saved(bool adding)
{
    (void)adding;
    // Keeps the date of the line saved last, after an add and an edit alike.
    strStarDate = line_.FDATE;
}
