/*
 * Lists the cost-code filters of one company and job in a grid and keeps them through the
 * CodeTableWindow base, which calls the overrides here to show, check, store and delete rows. The
 * constructor builds the controls and registers them as columns, commands and field checks.
 * JobRead loads the job's group labels, types and sizes, which then feed the grid cells, the
 * drop-downs and the windows opened from here. The chosen group letters rest in strCCGL between
 * showing a row and writing it, and a new row needs the tag drawn in prepareAdd before writeRow
 * runs.
 */
#include "reports/filters/frmCVLUDS01.h"

#include "reports/filters/filtertree.h"
#include "reports/filters/frmCVLUDS02.h"
#include "reports/filters/frmCVLUDS03.h"

#include "kinds/looks.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/sharedtext.h"
#include "equipment/codelookups.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "search/lookups.h"
#include "search/selectors.h"

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

namespace {

// Headers, cells and drop-downs share these left edges so that they line up. Columns step by 1285
// but are 1300 wide, so neighbours overlap by 15 and their borders meet: 5115 + 1300 = 6415,
// against 6400.
constexpr int kLevelLefts[3] = {5115, 6400, 7685};
constexpr int kLevelWidth = 1300;
// The position of a letter is also the index into strCCNAME, strCCTYPE and intCCSIZE, and the
// letter itself is the suffix of the job's fields, as in CCNAMEA.
const char* const kGroupLetters[3] = {"A", "B", "C"};

}   // namespace

// Controls are created first and registered with the base afterwards, because columns, commands
// and checks are given the control pointers.
frmCVLUDS01::frmCVLUDS01() : CodeTableWindow(QStringLiteral("frmCVLUDS01"))
{
    setCaption(QStringLiteral("Super Costcode Filter Codes"));
    setClientSize(9360, 4410);

    bwCoJobNumber1 = add<bwCoJobNumber>(QStringLiteral("bwCoJobNumber1"), {135, 135, 7680, 915});
    bwCoJobNumber1->setToolTip(QStringLiteral("Click Here to Change the Company/Job Number Pair"));
    addHeader(QStringLiteral("lblRowTop"), 150, 1200, 210, QString(), true);
    addHeader(QStringLiteral("lblHUDSCODE"), 345, 1200, 900, QStringLiteral("SCF Code"), true);
    addHeader(QStringLiteral("lblHUDSNAME"), 1230, 1200, 3900, QStringLiteral(" Description"), false);
    for (int n = 0; n < 3; ++n)
        addHeader(QStringLiteral("lblHCCGL%1").arg(n + 1), kLevelLefts[n], 1200, kLevelWidth,
                  QStringLiteral("Level %1 Cost Code").arg(n + 1), true);
    lblRowStart = addRowCells(QStringLiteral("lblRowStart"), 150, 1440, 210, true);
    for (Label* l : lblRowStart) setBackColor(l, RGB(224, 224, 224));
    lblUDSCODE = addRowCells(QStringLiteral("lblUDSCODE"), 345, 1440, 900, true);
    lblUDSNAME = addRowCells(QStringLiteral("lblUDSNAME"), 1230, 1440, 3900, false);
    for (int n = 0; n < 3; ++n)
        lblCCGL[size_t(n)] = addRowCells(QStringLiteral("lblCCGL%1").arg(n + 1), kLevelLefts[n], 1440, kLevelWidth, true);
    txtUDSCODE = addEditBox(QStringLiteral("txtUDSCODE"), 345, 3600, 900, 6);
    txtUDSNAME = addEditBox(QStringLiteral("txtUDSNAME"), 1230, 3600, 3900, 50);
    for (int n = 0; n < 3; ++n) {
        ComboBox* box = addComboBox(QStringLiteral("cboCCGL%1").arg(n + 1), {kLevelLefts[n], 3600, kLevelWidth, 315});
        setBackColor(box, RGB(192, 255, 255));
        cboCCGL[size_t(n)] = box;
        addEditRowControl(box);
        // Leaving a drop-down stores its letter at once; focus changes while the window is in View
        // mode leave strCCGL alone.
        onLostFocus(box, [this, n] {
            if (editMode() != RecordMode::View) ReadGroupCombo(n + 1);
        });
    }
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {345, 3660, 5805, 600});
    addNavigationStrip(9000, {1200, 1485, 1770, 2070, 2760, 3045, 3330}, 240, 285, 675);

    cmdAdd = addCommand(QStringLiteral("cmdAdd"), 345, 3720, QStringLiteral("&Add"));
    cmdEdit = addCommand(QStringLiteral("cmdEdit"), 1185, 3720, QStringLiteral("&Edit"));
    cmdDelete = addCommand(QStringLiteral("cmdDelete"), 2025, 3720, QStringLiteral("&Delete"));
    cmdPrint = addCommand(QStringLiteral("cmdPrint"), 2865, 3720, QStringLiteral("&Print"));
    cmdSearch = addCommand(QStringLiteral("cmdSearch"), 3705, 3720, QStringLiteral("&Search"));
    cmdDetail = addButton(QStringLiteral("cmdDetail"), {4545, 3720, 1600, 360}, QStringLiteral("&Browse SCF Detail"));
    cmdUpdate = addCommand(QStringLiteral("cmdUpdate"), 7380, 3720, QStringLiteral("&Update"));
    cmdExit = addCommand(QStringLiteral("cmdExit"), 8220, 3720, QStringLiteral("E&xit"));

    addColumn(lblUDSCODE, QStringLiteral("UDSCODE"), txtUDSCODE);
    addColumn(lblUDSNAME, QStringLiteral("UDSNAME"), txtUDSNAME);
    for (int n = 0; n < 3; ++n) {
        addColumn(lblCCGL[size_t(n)], QStringLiteral("CCGL%1").arg(n + 1));
        // Columns count from one here: code is 1, description 2, so level 1 (n = 0) is column 3.
        // CellText relies on the same numbering.
        setColumnEditControl(n + 3, cboCCGL[size_t(n)]);
    }
    setRowStart(lblRowStart);
    setMarkers(QString(), QString(), 1);
    setCommands(cmdAdd, cmdEdit, cmdDelete, cmdPrint, cmdUpdate, cmdExit, {cmdSearch, cmdDetail});
    setPairSelector(bwCoJobNumber1);
    setSearchCommand(cmdSearch);
    setFieldErrorBox(bwErrorBox1);
    setCodeTable(QStringLiteral("UDSLIST"), QStringLiteral("UDSLIST"));
    addFieldCheck(txtUDSCODE, [this] { CheckUDSCODE(); });
    addFieldCheck(txtUDSNAME, [this] { CheckUDSNAME(); });
    setTabStop(cmdDetail, false);
    // The tree opens from a stored row, so the button does nothing while the edit line is open.
    connect(cmdDetail, &QPushButton::clicked, this, [this] {
        if (editMode() == RecordMode::View) cmdDetail_Click();
    });
}

// Level 1 sits at index 0 of rsLevel, the order in which deleteRecord hands the tables to
// deleteBelow. An error raised while opening is not caught here and goes on to the caller.
bool frmCVLUDS01::OpenMore(const rt::db::Database& main)
{
    // The tree goes with its filter: the level tables are read in the list's own workspace, so a
    // delete removes the filter and its tree in one change.
    for (int n = 0; n < 3; ++n) rsLevel[size_t(n)] = main.openRecordset(QStringLiteral("UDSLEVEL%1").arg(n + 1));
    return true;
}

void frmCVLUDS01::Form_Unload(int& cancel)
{
    // The level tables were opened on the base's database, so they are let go before the base
    // unloads.
    for (auto& rs : rsLevel) rs = Recordset();
    CodeTableWindow::Form_Unload(cancel);
}

// Defaults are set first, so a missing job still leaves usable values: "Group A (empty)", type
// "C", size 15. With a job, a blank label keeps its default, while type and size are taken as
// stored.
void frmCVLUDS01::JobRead(Recordset* job)
{
    for (int g = 0; g < 3; ++g) {
        const QString letter = QString::fromLatin1(kGroupLetters[g]);
        strCCNAME[size_t(g)] = QStringLiteral("Group ") + letter + QStringLiteral(" (empty)");
        strCCTYPE[size_t(g)] = QStringLiteral("C");
        intCCSIZE[size_t(g)] = 15;
        if (!job) continue;
        const QString label = qvNullCheck((*job)[QStringLiteral("CCNAME") + letter]).toString().trimmed();
        if (!label.isEmpty()) strCCNAME[size_t(g)] = label;
        strCCTYPE[size_t(g)] = qvNullCheck((*job)[QStringLiteral("CCTYPE") + letter]).toString();
        intCCSIZE[size_t(g)] = qvNullCheck((*job)[QStringLiteral("CCSIZE") + letter]).toInteger();
    }
}

QString frmCVLUDS01::groupLabel(const QString& letter) const
{
    return cvlCCGroupLabel(letter, strCCNAME[0], strCCNAME[1], strCCNAME[2]);
}

// The table holds a letter but the grid shows the group's label. Column 3 reads CCGL1, 4 reads
// CCGL2 and 5 reads CCGL3; lower columns are left to the base.
QString frmCVLUDS01::CellText(int column, Recordset& rs)
{
    if (column >= 3) return groupLabel(qvNullCheck(rs[QStringLiteral("CCGL%1").arg(column - 2)]).toString());
    return CodeTableWindow::CellText(column, rs);
}

// ---- the edit line -----------------------------------------------------------------------------

void frmCVLUDS01::fillGroupCombos()
{
    // The lists are rebuilt when a row is shown because their labels belong to the job. Item 0 is
    // "(none)" and groups A, B, C follow as items 1 to 3.
    for (int n = 0; n < 3; ++n) {
        ComboBox* box = cboCCGL[size_t(n)];
        box->clear();
        box->addItem(QStringLiteral("(none)"));
        for (int g = 0; g < 3; ++g)
            box->addItem(QString::fromLatin1(kGroupLetters[g]) + QStringLiteral(" - ") + strCCNAME[size_t(g)]);
        // "(none)" is chosen first, so a letter that matches no group stays there. A stored "B"
        // matches the first character of item 2 and moves the choice to it.
        box->setListIndex(0);
        for (int i = 1; i < box->listCount(); ++i)
            if (box->list(i).left(1) == strCCGL[size_t(n)]) box->setListIndex(i);
    }
}

void frmCVLUDS01::showNewRow()
{
    // The letters must be cleared before the lists are filled, since filling picks the items from
    // strCCGL.
    strCCGL.fill(kBlank);
    fillGroupCombos();
}

void frmCVLUDS01::showRow(Recordset& rs)
{
    txtUDSCODE->setText(qvNullCheck(rs[QStringLiteral("UDSCODE")]).toString());
    txtUDSNAME->setText(qvNullCheck(rs[QStringLiteral("UDSNAME")]).toString());
    for (int n = 0; n < 3; ++n)
        strCCGL[size_t(n)] = qvNullCheck(rs[QStringLiteral("CCGL%1").arg(n + 1)]).toString().left(1);
    fillGroupCombos();
}

// Levels count from one, the arrays from zero. This depends on fillGroupCombos putting the letter
// first in the item text; an empty text counts as no group.
void frmCVLUDS01::ReadGroupCombo(int level)
{
    const QString first = cboCCGL[size_t(level - 1)]->text().left(1);
    strCCGL[size_t(level - 1)] = first.isEmpty() || first == QLatin1String("(") ? kBlank : first;
}

// The three lists are read once more after the base's checks, so writeRow stores what they show
// even if no lost-focus event came before the update.
void frmCVLUDS01::checkFields()
{
    CodeTableWindow::checkFields();
    for (int n = 1; n <= 3; ++n) ReadGroupCombo(n);
}

void frmCVLUDS01::CheckUDSCODE()
{
    if (qvIsBlank(txtUDSCODE->text())) {
        fieldError(txtUDSCODE, 1, QStringLiteral("Blank SCF Code Detected."));
        return;
    }
    // The upper-case form goes back into the box before the duplicate test: "ab1" becomes "AB1",
    // and that is both what is looked up and what writeRow stores.
    const QString code = txtUDSCODE->text().toUpper();
    if (code != txtUDSCODE->text()) txtUDSCODE->setText(code);
    if (isDuplicate(QStringLiteral("UDSCODE"), Value(code)))
        fieldError(txtUDSCODE, 1,
                   QStringLiteral("Duplicate SCF Code Detected.\r\n"
                                  "The SCF Code you have entered already exists for Company/Job Pair."));
    else
        fieldPassed(txtUDSCODE, 1);
}

void frmCVLUDS01::CheckUDSNAME()
{
    if (qvIsBlank(txtUDSNAME->text()))
        fieldError(txtUDSNAME, 2, QStringLiteral("Blank UDS Description Detected."));
    else
        fieldPassed(txtUDSNAME, 2);
}

// The tag waits in lngNewTag until writeRow stores it. A return of false, on a tag of 0, stops the
// add with the focus back on the code.
bool frmCVLUDS01::prepareAdd()
{
    // A filter without a tag of its own could own no tree: it is not added (the counter's own box
    // has said why).
    lngNewTag = qvGetNewTag(strDATAPATH, QStringLiteral("UDSTAG"));
    if (lngNewTag != 0) return true;
    txtUDSCODE->setFocus();
    return false;
}

void frmCVLUDS01::writeRow(Recordset& rs, bool adding)
{
    // The tag is set on a new row only: the level 1 rows of the tree name it as their owner, so
    // changing it on an edit would cut the filter off from its tree.
    if (adding) rs[QStringLiteral("UDSTAG")].setValue(Value::longValue(lngNewTag));
    rs[QStringLiteral("CONO")].setValue(Value::integer(intCONO));
    rs[QStringLiteral("JOBNO")].setValue(Value(strJOBNO));
    rs[QStringLiteral("UDSCODE")].setValue(Value(txtUDSCODE->text()));
    rs[QStringLiteral("UDSNAME")].setValue(Value(txtUDSNAME->text()));
    for (int n = 0; n < 3; ++n) rs[QStringLiteral("CCGL%1").arg(n + 1)].setValue(Value(strCCGL[size_t(n)]));
}

// ---- delete, search, keys ----------------------------------------------------------------------

QString frmCVLUDS01::deleteQuestion(Recordset& rs)
{
    return QStringLiteral("OK to Delete Super Costcode Filter Code Detail") +
           qvNullCheck(rs[QStringLiteral("UDSCODE")]).toString() + QStringLiteral(" ") +
           trimBlanks(qvNullCheck(rs[QStringLiteral("UDSNAME")]).toString()) + QStringLiteral("?");
}

void frmCVLUDS01::deleteRecord(Recordset& rs)
{
    // Tag and position are taken before the tree is removed, and the position is put back
    // afterwards, so that remove() acts on the filter asked for. Level 0 stands for the filter
    // itself, so the delete begins with the level 1 rows it owns.
    const std::int32_t tag = qvNullCheck(rs[QStringLiteral("UDSTAG")]).toLong();
    const QString filter = rs.bookmark();
    rt::reports::deleteBelow(rsLevel, 0, tag);
    rs.setBookmark(filter);
    rs.remove();
}

QString frmCVLUDS01::FindRecord()
{
    return cvlUDSSearch(strDATAPATH, intCONO, strJOBNO);
}

bool frmCVLUDS01::ListKey(int keyCode, int shift)
{
    // The space bar counts as handled even when no row is under the bar, so it does not reach the
    // base.
    if (keyCode == vbKeySpace) {
        if (qvIsNotBlank(currentBookmark())) cmdDetail_Click();
        return true;
    }
    return CodeTableWindow::ListKey(keyCode, shift);
}

// ---- the windows it opens ----------------------------------------------------------------------

template <class W>
W* frmCVLUDS01::newWindowOfPair() const
{
    // W must have all the fields set here. They are filled before the window is shown because its
    // loading reads them, so callers add their own values between this call and showCentred.
    auto* w = new W();
    w->strDATAPATH = strDATAPATH;
    w->intCONO = intCONO;
    w->strCONAME = strCONAME;
    w->strCONO = qvPadInt(intCONO, 2);
    w->strJOBNO = strJOBNO;
    w->strJOBNAME = strJOBNAME;
    w->strCCNAMEA = strCCNAME[0];
    w->strCCNAMEB = strCCNAME[1];
    w->strCCNAMEC = strCCNAME[2];
    return w;
}

void frmCVLUDS01::showCentred(rt::ui::Form* w) const
{
    // The opener of this window must have set the main window's height and width; otherwise both
    // are still 0 here.
    w->showChild(false);
    rt::kinds::centreOnMain(w, lngMAINHeight, lngMAINWidth);
}

void frmCVLUDS01::cmdDetail_Click()
{
    if (qvIsBlank(currentBookmark())) {
        focusHolder();
        return;
    }
    Recordset& rs = listRecordset();
    // The fields below are read from the recordset's current row, so it is first moved to the row
    // under the bar.
    rs.setBookmark(currentBookmark());
    auto* w = newWindowOfPair<frmCVLUDS02>();
    w->strCCTYPEA = strCCTYPE[0];
    w->strCCTYPEB = strCCTYPE[1];
    w->strCCTYPEC = strCCTYPE[2];
    w->intCCSIZEA = intCCSIZE[0];
    w->intCCSIZEB = intCCSIZE[1];
    w->intCCSIZEC = intCCSIZE[2];
    w->lngUDSTAG = qvNullCheck(rs[QStringLiteral("UDSTAG")]).toLong();
    w->strUDSCODE = qvNullCheck(rs[QStringLiteral("UDSCODE")]).toString();
    w->strUDSNAME = qvNullCheck(rs[QStringLiteral("UDSNAME")]).toString();
    w->strCCGL1 = qvNullCheck(rs[QStringLiteral("CCGL1")]).toString().left(1);
    w->strCCGL2 = qvNullCheck(rs[QStringLiteral("CCGL2")]).toString().left(1);
    w->strCCGL3 = qvNullCheck(rs[QStringLiteral("CCGL3")]).toString().left(1);
    // An empty letter is turned into kBlank, the form this window uses for "no group"; the tree
    // window then refuses adds and edits on that level.
    for (QString* letter : {&w->strCCGL1, &w->strCCGL2, &w->strCCGL3})
        if (letter->isEmpty()) *letter = kBlank;
    showCentred(w);
}

void frmCVLUDS01::PrintList()
{
    auto* w = newWindowOfPair<frmCVLUDS03>();
    w->strMODULEID = strMODULEID;
    // With no row under the bar the print window still opens, with kBlank in place of a bookmark.
    w->strUDSBookmark = qvIsBlank(currentBookmark()) ? kBlank : currentBookmark();
    showCentred(w);
}
