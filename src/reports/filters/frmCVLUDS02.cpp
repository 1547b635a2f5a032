/*
 * Shows one filter's cost codes as a tree of three levels, in three panes one below the other, and
 * lets the user add, edit and delete rows on the active level. Form_Load opens the tables and
 * builds a LevelPane per level; keys, strip buttons and row clicks then act on the active pane,
 * and drawPanes copies the panes into the labels. A moved highlight refills the lower panes
 * through followHighlight. Add and Edit share one entry line, opened by ShowEntry and closed by
 * HideEntry, and entryMode_ tells entry from browsing.
 */
#include "reports/filters/frmCVLUDS02.h"

#include "core/listchoice.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "core/sharedtext.h"
#include "equipment/codelookups.h"
#include "platform/db/paths.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "search/lookups.h"

#include <QFont>
#include <QScrollBar>

using namespace rt::ui;
using rt::db::Error;
using rt::db::Recordset;
using rt::db::Value;
using rt::reports::LevelPane;

namespace {

constexpr int kEntryColour = RGB(192, 255, 255);
// ShowEntry computes the entry line's place from this top and the row step, so both must agree
// with the labels built in the constructor. Rows are 285 high but 270 apart, so their borders
// overlap.
constexpr int kUDS02RowTop = 885;
constexpr int kRowStep = 270;
constexpr int kStripLeft = 6465;
constexpr int kEntryHome = 6690;

// A level whose letter is not A, B or C has no code list: none is opened for it, and adds and
// edits there are refused.
bool isGroup(const QString& letter)
{
    return letter == QLatin1String("A") || letter == QLatin1String("B") || letter == QLatin1String("C");
}

}   // namespace

frmCVLUDS02::frmCVLUDS02() : Form(QStringLiteral("frmCVLUDS02"))
{
    setCaption(QStringLiteral("Super Costcode Filter Code Detail"));
    setClientSize(6900, 7620);
    setBackColor(this, RGB(192, 192, 192));

    addLabel(QStringLiteral("lblHCONO"), {225, 120, 990, 255}, QStringLiteral("Co. Number:"));
    lblCONO = addLabel(QStringLiteral("lblCONO"), {1215, 120, 450, 255});
    addLabel(QStringLiteral("lblHJOBNO"), {1770, 120, 1050, 255}, QStringLiteral("Job Number:"));
    lblJOBNO = addLabel(QStringLiteral("lblJOBNO"), {2820, 120, 1350, 255});
    addLabel(QStringLiteral("lblHUDSCODE"), {4275, 120, 975, 255}, QStringLiteral("SCF Code:"));
    lblUDSCODE = addLabel(QStringLiteral("lblUDSCODE"), {5250, 120, 1000, 255});
    const char* const descHeads[3] = {"lblHCCDESC1", "lblHCCDESC2", "Label1"};
    for (int n = 0; n < 3; ++n) {
        // Distance of a level's block below level 1's. The first row of level 2 is at 885 + 2175 =
        // 3060, that of level 3 at 885 + 4380 = 5265.
        const int offset = (n == 0 ? 0 : n == 1 ? 2175
                                                : 4380);
        Label* h = addLabel(QStringLiteral("lblHLevel%1").arg(n + 1), {225, 390 + offset, 780, 255},
                            QStringLiteral("Level %1").arg(n + 1));
        rt::ui::setFont(h, QStringLiteral("MS Sans Serif"), 8.25, true);
        lblCCNAMEL[size_t(n)] = addLabel(QStringLiteral("lblCCNAMEL%1").arg(n + 1), {225, 630 + offset, 1575, 255},
                                         QStringLiteral("Cost Code"));
        Label* d = addLabel(QString::fromLatin1(descHeads[n]), {1785, 630 + offset, 4680, 255},
                            QStringLiteral("Description           "));
        for (Label* l : {lblCCNAMEL[size_t(n)], d}) {
            l->setBorderStyle(1);
            setBackColor(l, RGB(224, 224, 224));
        }
        lblCOSTCODE[size_t(n)] = addArray<Label>(QStringLiteral("lblCOSTCODE%1").arg(n + 1), LevelPane::kRows, [=](int i) {
            return Tw{225, kUDS02RowTop + offset + kRowStep * i, 1575, 285};
        });
        lblCCNAME[size_t(n)] = addArray<Label>(QStringLiteral("lblCCNAME%1").arg(n + 1), LevelPane::kRows, [=](int i) {
            return Tw{1785, kUDS02RowTop + offset + kRowStep * i, 4680, 285};
        });
        for (int i = 0; i < LevelPane::kRows; ++i) {
            for (Label* l : {lblCOSTCODE[size_t(n)][i], lblCCNAME[size_t(n)][i]}) {
                l->setBorderStyle(1);
                setBackColor(l, kWhite);
                // Levels are passed counting from one, rows from zero.
                connect(l, &Label::clicked, this, [this, n, i] { ClickRow(n + 1, i); });
            }
        }
    }

    // The strip is built beside level 1; placeBrowseControls moves it to the active level later.
    strip_ = addNavigationButtons(
        kStripLeft, {630, 900, 1170, 1440, 1710, 1980, 2250}, 240, 285, 285,
        [this](int keyCode) { stripClick(keyCode); }, [this] { actionClick(); });
    hsbMAIN = addHScroll(QStringLiteral("hsbMAIN"), {6570, 1560, 30, 30});
    // hsbMAIN is a 30 by 30 control that holds the focus while browsing. It lies at 1560, behind
    // the strip button that starts at 1440, so that button is raised above it.
    strip_[3]->raise();

    txtCOSTCODE = addTextBox(QStringLiteral("txtCOSTCODE"), {225, kEntryHome, 1575, 285}, 15);
    cmdCCSearch = addButton(QStringLiteral("cmdCCSearch"), {1590, kEntryHome + 20, 195, 255}, QStringLiteral("="));
    rt::ui::setFont(cmdCCSearch, QStringLiteral("MS Sans Serif"), 9.75, true);
    cmdCCSearch->setToolTip(QStringLiteral("Click to Display Search Window"));
    setTabStop(cmdCCSearch, false);
    lblTCCNAME = addLabel(QStringLiteral("lblTCCNAME"), {1785, kEntryHome, 4680, 285});
    setBackColor(txtCOSTCODE, kEntryColour);
    setBackColor(lblTCCNAME, kEntryColour);

    cmdAdd = addButton(QStringLiteral("cmdAdd"), {240, 7050, 735, 375}, QStringLiteral("&Add"));
    cmdEdit = addButton(QStringLiteral("cmdEdit"), {1080, 7050, 735, 375}, QStringLiteral("&Edit"));
    cmdDelete = addButton(QStringLiteral("cmdDelete"), {1920, 7050, 735, 375}, QStringLiteral("&Delete"));
    cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {5130, 7050, 735, 375}, QStringLiteral("&Update"));
    cmdExit = addButton(QStringLiteral("cmdExit"), {5970, 7050, 735, 375}, QStringLiteral("E&xit"));
    // The buttons stay out of the tab order while browsing; ShowEntry lets Update and Exit in for
    // the length of an entry.
    for (QWidget* w : {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdEdit),
                       static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(cmdUpdate),
                       static_cast<QWidget*>(cmdExit)})
        setTabStop(w, false);
    setTabOrder({hsbMAIN, txtCOSTCODE, cmdUpdate, cmdExit});
    setExitButton(cmdExit);
    // Exit is the cancel button as well, so cancelling during an entry drops the entry first, and
    // the window closes only from browsing.
    setCancelButton(cmdExit);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdCCSearch, &QPushButton::clicked, this, [this] { LookupCode(); });
    onKeyPress(txtCOSTCODE, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    // A changed text lifts an earlier refusal, so the next press of Update counts. bolPuttingBack
    // is set while the program itself writes the text, which keeps that from opening the lookup.
    connect(txtCOSTCODE, &QLineEdit::textChanged, this, [this] {
        bolRefused = false;
        if (!bolPuttingBack && qvIsSearchRequest(txtCOSTCODE->text(), bolLoaded)) LookupCode();
    });
    // A marker of 1 means the code box was entered and its text is still to be checked. It is set
    // only if the last check passed; after a failure it is still 1, so leaving the box checks
    // again.
    onGotFocus(txtCOSTCODE, [this] {
        if (intFieldMarker != 1) CheckCodeOnLeave();
        if (bolCodeValid) intFieldMarker = 1;
        qvSelectAll(txtCOSTCODE);
    });
    onGotFocus(cmdUpdate, [this] {
        CheckCodeOnLeave();
        // The press that brought the focus here has had its answer: its click writes nothing.
        if (!bolCodeValid) bolRefused = true;
    });
}

frmCVLUDS02::~frmCVLUDS02() = default;

// Anything other than 1 or 2 gives level 3's letter, so callers must pass a level from 1 to 3.
const QString& frmCVLUDS02::groupOf(int level) const
{
    return level == 1 ? strCCGL1 : level == 2 ? strCCGL2
                                              : strCCGL3;
}

// ---- load, activation, unload ------------------------------------------------------------------

void frmCVLUDS02::Form_Load()
{
    // The flags are cleared before anything can fail: a load that breaks off leaves bolLoaded
    // false, and the key, click and command handlers then do nothing.
    bolLoaded = bolActivated = bolDBOpen = false;
    // The mere presence of VORN.mdb in the data directory decides how formatCode justifies codes.
    bolLeftJustify = qvIsNotBlank(qvFindFile(rt::paths::join(strDATAPATH, QStringLiteral("VORN.mdb"))));
    level_ = 1;
    setKeyPreview(true);
    try {
        wksMAIN = rt::db::Workspace::create(QStringLiteral("wksMAIN"));
        dbMAIN = wksMAIN.openDatabase(rt::paths::join(strDATAPATH, QStringLiteral("MAIN.mdb")));
        bolDBOpen = true;
        for (int n = 1; n <= 3; ++n) {
            const QString table = QStringLiteral("UDSLEVEL%1").arg(n);
            rsLevel[size_t(n - 1)] = dbMAIN.openRecordset(table);
            // The index bears the name of its table; SwitchLevel passes the same name when it
            // seeks.
            rsLevel[size_t(n - 1)].setIndex(table);
            // The letter makes the table name: "B" opens CCBLIST. A level without a group keeps an
            // empty recordset here.
            if (isGroup(groupOf(n)))
                rsCC[size_t(n - 1)] = dbMAIN.openRecordset(QStringLiteral("CC") + groupOf(n) + QStringLiteral("LIST"));
        }
        intFieldMarker = 0;
        // The resting place is kept because ShowEntry moves the entry line onto a row and
        // HideEntry has to put it back.
        entryHomeTop_ = top(txtCOSTCODE);
        entryMode_ = RecordMode::View;
        bolCodeValid = true;
        for (QWidget* w : {static_cast<QWidget*>(cmdUpdate), static_cast<QWidget*>(txtCOSTCODE),
                           static_cast<QWidget*>(lblTCCNAME), static_cast<QWidget*>(cmdCCSearch)})
            w->setVisible(false);
        // Distances of the lower panes from level 1, by design 2175 and 4380, used for placing the
        // entry line and the strip.
        paneOffset_[1] = top(lblCCNAME[1][0]) - top(lblCCNAME[0][0]);
        paneOffset_[2] = top(lblCCNAME[2][0]) - top(lblCCNAME[0][0]);
        holderTop_ = top(hsbMAIN);
        // These are the level 1 positions. Later moves add an offset to them and not to the
        // current tops, so repeated switching does not add up.
        for (int i = 0; i < 7; ++i) stripTops_[i] = top(strip_[size_t(i)]);
        lblCONO->setCaption(strCONO);
        lblJOBNO->setCaption(strJOBNO);
        lblUDSCODE->setCaption(strUDSCODE);
        for (int n = 1; n <= 3; ++n) {
            lblCCNAMEL[size_t(n - 1)]->setCaption(cvlCCGroupLabel(groupOf(n), strCCNAMEA, strCCNAMEB, strCCNAMEC));
            panes_[size_t(n - 1)] = std::make_unique<LevelPane>(
                rsLevel[size_t(n - 1)], QStringLiteral("UDSLEVEL%1").arg(n), isGroup(groupOf(n)),
                [this, n](Recordset& rs) {
                    const QString code = qvNullCheck(rs[QStringLiteral("COSTCODE")]).toString();
                    return LevelPane::Row{code, describe(n, code)};
                });
            // Refilling a lower pane can move its highlight too; the test against level_ lets only
            // the active pane pass its highlight on.
            pane(n).setOnHighlight([this, n] {
                if (n == level_) followHighlight();
            });
        }
        // Only level 1 is loaded here, with the filter's tag as owner. The lower panes are filled
        // by the highlight callback set above.
        pane(1).setOwner(lngUDSTAG);
        pane(1).load();
        drawPanes();
        bolLoaded = true;
    } catch (const Error& e) {
        qvShowLoadError(*this, cmdExit, name(), QString::number(e.number), e.description);
    }
}

void frmCVLUDS02::Form_Activate()
{
    // The holder is hidden during an entry, so coming back from a lookup or message leaves the
    // open entry untouched.
    if (!bolLoaded || !hsbMAIN->isVisible()) return;
    // Form_Load has just read the rows, so the first activation sets the focus and skips the
    // refresh.
    if (!bolActivated) {
        bolActivated = true;
        focusHolder();
        return;
    }
    // Others may have changed the tree meanwhile (the register's delete, another user).
    current().refresh();
    drawPanes();
    focusHolder();
}

void frmCVLUDS02::Form_Unload(int& cancel)
{
    (void)cancel;
    // The panes work on the level recordsets, so they go first, then the recordsets, then the
    // database and its workspace.
    for (auto& p : panes_) p.reset();
    for (auto& rs : rsLevel) rs = Recordset();
    for (auto& rs : rsCC) rs = Recordset();
    // If the load failed before the database was open, there is nothing to close.
    if (bolDBOpen) {
        dbMAIN.close();
        wksMAIN.close();
    }
    bolDBOpen = false;
}

// ---- the panes ---------------------------------------------------------------------------------

QString frmCVLUDS02::describe(int level, const QString& code)
{
    return cvlFindCCDESC(groupList(level), groupOf(level), intCONO, strJOBNO, code);
}

void frmCVLUDS02::drawPanes()
{
    for (int n = 1; n <= 3; ++n) {
        // A pane may not exist if the load stopped before building it.
        if (!panes_[size_t(n - 1)]) continue;
        const LevelPane& p = pane(n);
        for (int r = 0; r < LevelPane::kRows; ++r) {
            lblCOSTCODE[size_t(n - 1)][r]->setCaption(p.row(r).code);
            lblCCNAME[size_t(n - 1)][r]->setCaption(p.row(r).desc);
            const int colour = r == p.lit() ? kYellow : kWhite;
            // The colour is set only where it differs, which spares the labels needless
            // repainting.
            for (Label* l : {lblCOSTCODE[size_t(n - 1)][r], lblCCNAME[size_t(n - 1)][r]})
                if (backColor(l) != colour) setBackColor(l, colour);
        }
    }
}

// From level 1 both lower panes follow: the tag showChildren returns for level 2 becomes the
// parent shown in level 3. From level 2 only level 3 follows, and level 3 has nothing below it.
void frmCVLUDS02::followHighlight()
{
    if (level_ == 1) {
        const std::int32_t child = pane(2).showChildren(pane(1).markedTag());
        pane(3).showChildren(child);
    } else if (level_ == 2) {
        pane(3).showChildren(pane(2).markedTag());
    }
}

void frmCVLUDS02::focusHolder()
{
    // During an entry the holder is hidden and the focus stays where it is.
    if (hsbMAIN->isVisible()) hsbMAIN->setFocus();
}

void frmCVLUDS02::Form_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    if (!keyPreview() || !browsing() || !bolLoaded) return;
    const int code = keyCode;
    // The key is cleared before it is handled, so the focused control does not act on it as well;
    // the copy in code is what gets worked on. Keys that browsing ignores are cleared too.
    keyCode = 0;
    HandleBrowseKey(code);
}

void frmCVLUDS02::HandleBrowseKey(int keyCode)
{
    try {
        switch (keyCode) {
        case vbKeyDown:
        case vbKeyRight:
            current().move(vbKeyDown);
            break;
        case vbKeyUp:
        case vbKeyLeft:
            current().move(vbKeyUp);
            break;
        case vbKeyPageDown:
        case vbKeyPageUp:
        case vbKeyHome:
        case vbKeyEnd:
            current().move(keyCode);
            break;
        // Return edits the marked row, or starts an add on the empty line. Both commands redraw
        // the panes themselves, hence the return without drawPanes.
        case vbKeyReturn:
            if (current().onRow())
                cmdEdit_Click();
            else
                cmdAdd_Click();
            return;
        case vbKeyDelete:
            if (current().onRow()) cmdDelete_Click();
            return;
        default:
            return;
        }
    } catch (const Error& e) {
        // A row taken away under the pane by another user: the level is read again; any other
        // failure is told first.
        if (!rt::db::changedByOthers(e)) qvShowError(name(), QString::number(e.number), e.description);
        current().refresh();
    }
    drawPanes();
}

void frmCVLUDS02::stripClick(int keyCode)
{
    if (!browsing()) return;
    HandleBrowseKey(keyCode);
    // The click took the focus to the button, so it is handed back to the holder.
    focusHolder();
}

// Does the same as Return on the keyboard.
void frmCVLUDS02::actionClick()
{
    if (!browsing()) return;
    if (current().onRow())
        cmdEdit_Click();
    else
        cmdAdd_Click();
}

void frmCVLUDS02::ClickRow(int level, int row)
{
    if (!browsing() || !bolLoaded) return;
    // A click in another pane only changes the level; the clicked row itself is not selected.
    if (level != level_) {
        SwitchLevel(level_, level);
        return;
    }
    if (qvIsBlank(lblCOSTCODE[size_t(level - 1)][row]->caption())) {
        focusHolder();
        return;
    }
    // A click on the row already highlighted opens it, so two clicks on one row first select it
    // and then edit it.
    if (row == current().highlighted()) {
        if (current().onRow())
            cmdEdit_Click();
        else
            cmdAdd_Click();
        return;
    }
    try {
        current().select(row);
    } catch (const Error&) {
        current().refresh();
    }
    drawPanes();
}

void frmCVLUDS02::placeBrowseControls()
{
    // For level 2 the first strip button goes from 630 to 630 + 2175 = 2805.
    const int offset = paneOffset_[level_ - 1];
    for (int i = 0; i < 7; ++i) setTop(strip_[size_t(i)], stripTops_[i] + offset);
    setTop(hsbMAIN, holderTop_ + offset);
}

void frmCVLUDS02::SwitchLevel(int from, int to)
{
    // Going down needs a stored row to act as parent. Going up does not, because the upper pane
    // still has its owner.
    if (to > from && !pane(from).onRow()) {
        MsgBox(QStringLiteral("Cannot Switch Levels on an Empty Line."), vbCritical,
               QStringLiteral("Cannot Switch Levels"));
        focusHolder();
        return;
    }
    try {
        if (to > from) {
            const std::int32_t parent = pane(from).markedTag();
            // A jump from level 1 to 3 skips the choice of a level 2 row, so the row found by the
            // seek under the marked level 1 row stands in as parent. Pane 2 gets its owner as
            // well, so that going back up to it shows the right rows.
            if (from == 1 && to == 3) {
                pane(2).setOwner(parent);
                Recordset& rs = rsLevel[1];
                if (qvIsBlank(qvSeek(rs, QStringLiteral("UDSLEVEL2"),
                                     {{Value::longValue(parent), rs[QStringLiteral("OWNERTAG")]}}))) {
                    MsgBox(QStringLiteral("Cannot Find any Level 2 Detail."), vbCritical,
                           QStringLiteral("Cannot Switch Levels"));
                    // Leaving before level_ changes keeps level 1 active.
                    focusHolder();
                    return;
                }
                pane(3).setOwner(qvNullCheck(rs[QStringLiteral("UDSDTAG")]).toLong());
            } else {
                pane(to).setOwner(parent);
            }
        }
        level_ = to;
        placeBrowseControls();
        // Going down reads the rows of the new owner; going up reads again a pane whose owner
        // stayed the same.
        if (to > from)
            current().load();
        else
            current().refresh();
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": SwitchLevel"), QString::number(e.number), e.description);
    }
    drawPanes();
    focusHolder();
}

// ---- commands ----------------------------------------------------------------------------------

bool frmCVLUDS02::refusedWithoutGroup()
{
    // True means the user has been told and the caller has only to return.
    if (isGroup(groupOf(level_))) return false;
    MsgBox(QStringLiteral("Cost Code Group is not Set for This Level."), vbCritical, QStringLiteral("No Definition"));
    focusHolder();
    return true;
}

void frmCVLUDS02::cmdAdd_Click()
{
    if (!browsing() || !bolLoaded || refusedWithoutGroup()) return;
    // A failed check from an earlier entry must not carry over, or the code box would not be
    // marked for checking when it gets the focus.
    bolCodeValid = true;
    // Fifteen blanks fill the box to its limit and still count as blank, so an untouched entry
    // cannot be stored.
    txtCOSTCODE->setText(QString(15, u' '));
    lblTCCNAME->setCaption(QString(30, u' '));
    entryMode_ = RecordMode::Add;
    try {
        // The pane returns the row where the new line goes; it places the entry now and is given
        // back to the pane after the write.
        entryRow_ = current().placeNewRow();
    } catch (const Error& e) {
        // The mode was switched before the call, so a failure has to put it back or browsing would
        // stay locked.
        entryMode_ = RecordMode::View;
        qvShowError(name() + QStringLiteral(": cmdAdd_Click()"), QString::number(e.number), e.description);
        current().refresh();
        drawPanes();
        return;
    }
    ShowEntry(entryRow_);
}

void frmCVLUDS02::cmdEdit_Click()
{
    if (!browsing() || !bolLoaded) return;
    bolCodeValid = true;
    if (!current().onRow()) {
        focusHolder();
        return;
    }
    // A row stored before its level lost its group cannot be formatted or described: not edited.
    if (refusedWithoutGroup()) return;
    try {
        const QString code = current().markedCode();
        // The row's mark and the code as shown are kept so that the update can find the row again
        // and notice a change made meanwhile.
        editMark_ = current().rowMark();
        editCode_ = code;
        txtCOSTCODE->setText(code);
        lblTCCNAME->setCaption(describe(level_, code));
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdEdit_Click()"), QString::number(e.number), e.description);
        current().refresh();
        drawPanes();
        return;
    }
    // The mode changes only once the row has been read, so a failure above leaves browsing as it
    // was.
    entryMode_ = RecordMode::Edit;
    ShowEntry(current().highlighted());
}

void frmCVLUDS02::ShowEntry(int paneRow)
{
    current().unhighlight();
    drawPanes();
    // Row 3 of level 2 gives 885 + 3 * 270 + 2175 = 3870, the top of that row's labels.
    const int entryTop = kUDS02RowTop + kRowStep * paneRow + paneOffset_[level_ - 1];
    // With the preview off, arrows, Delete and Return reach the code box and no longer move or
    // change the panes.
    setKeyPreview(false);
    for (QWidget* w : {static_cast<QWidget*>(hsbMAIN), static_cast<QWidget*>(cmdAdd),
                       static_cast<QWidget*>(cmdEdit), static_cast<QWidget*>(cmdDelete)})
        w->setVisible(false);
    cmdExit->setCaption(QStringLiteral("&Cancel"));
    setTabStop(cmdExit, true);
    cmdUpdate->setVisible(true);
    setTabStop(cmdUpdate, true);
    // Marker and refusal are reset before the box gets the focus below, since its focus handler
    // sets the marker to 1.
    intFieldMarker = 0;
    bolRefused = false;
    setTop(txtCOSTCODE, entryTop);
    setTop(lblTCCNAME, entryTop);
    setTop(cmdCCSearch, entryTop + 20);
    for (QWidget* w : {static_cast<QWidget*>(txtCOSTCODE), static_cast<QWidget*>(lblTCCNAME),
                       static_cast<QWidget*>(cmdCCSearch)})
        w->setVisible(true);
    // The focus comes last because the box must be visible and in place to take it.
    txtCOSTCODE->setFocus();
}

// Puts the window back to browsing without writing or redrawing; callers bring the pane up to date
// afterwards.
void frmCVLUDS02::HideEntry()
{
    for (QWidget* w : {static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdEdit),
                       static_cast<QWidget*>(cmdDelete)})
        w->setVisible(true);
    cmdExit->setCaption(QStringLiteral("E&xit"));
    setTabStop(cmdExit, false);
    cmdUpdate->setVisible(false);
    setTabStop(cmdUpdate, false);
    for (QWidget* w : {static_cast<QWidget*>(txtCOSTCODE), static_cast<QWidget*>(lblTCCNAME),
                       static_cast<QWidget*>(cmdCCSearch)})
        w->setVisible(false);
    setTop(txtCOSTCODE, entryHomeTop_);
    setTop(lblTCCNAME, entryHomeTop_);
    setTop(cmdCCSearch, entryHomeTop_ + 20);
    entryMode_ = RecordMode::View;
    setKeyPreview(true);
    // The holder must be visible again before focusHolder, which does nothing while it is hidden.
    hsbMAIN->setVisible(true);
    focusHolder();
}

void frmCVLUDS02::cmdUpdate_Click()
{
    if (browsing()) return;
    // The code already failed when the button took the focus. This press uses up that refusal, so
    // one bad code gives one message; the next press is worked on normally.
    if (bolRefused) {
        bolRefused = false;
        return;
    }
    // Covers an update that came without the button taking the focus first. If the code was
    // checked already, the marker is 0 and nothing is checked twice.
    CheckCodeOnLeave();
    if (!bolCodeValid || qvIsBlank(txtCOSTCODE->text())) return;
    const bool adding = entryMode_ == RecordMode::Add;
    std::int32_t tag = 0;
    if (adding) {
        // A row without a tag of its own could not own rows below it: it is not added.
        tag = qvGetNewTag(strDATAPATH, QStringLiteral("UDSDTAG"));
        if (tag == 0) return;
    }
    Recordset& rs = rsLevel[size_t(level_ - 1)];
    const QString place = name() + QStringLiteral(": cmdUpdate_Click()");
    // An edited row keeps its mark; an added one replaces this with the mark of the new row.
    QString written = editMark_;
    if (!adding) {
        // Written over the code the entry showed only: another user's change since is told.
        const rt::core::ListChoice edit{
            &rs,
            {{QStringLiteral("COSTCODE"), QStringLiteral("Code"), Value(txtCOSTCODE->text()), {}}},
            {{editMark_, QStringLiteral("Cost Code ") + editCode_.trimmed(), {editCode_.trimmed()}}},
            QStringLiteral("Update again to store yours, or Cancel to keep theirs."),
            place};
        const rt::core::WriteOutcome outcome = edit.write();
        // A failed write leaves the entry open with the typed code.
        if (outcome == rt::core::WriteOutcome::Failed) return;
        if (outcome == rt::core::WriteOutcome::Refused) {
            try {
                // Their code is what Update again writes over; a row they deleted ends the entry.
                if (rt::core::standOnRow(rs, editMark_)) {
                    editCode_ = qvNullCheck(rs[QStringLiteral("COSTCODE")]).toString();
                    txtCOSTCODE->setFocus();
                    return;
                }
            } catch (const Error& e) {
                qvShowError(place, QString::number(e.number), e.description);
            }
            // Reached when the row is gone or could not be read again: the entry closes and the
            // level is read afresh.
            HideEntry();
            current().refresh();
            drawPanes();
            return;
        }
    } else {
        const rt::core::WriteOutcome outcome = rt::core::runUtilityWrite(
            wksMAIN,
            rt::core::TellFailure{
                [&place](const Error& e) { qvShowError(place, QString::number(e.number), e.description); }},
            [&] {
                rs.addNew();
                // The owner is the row marked one level up, or the filter itself on level 1.
                rs[QStringLiteral("OWNERTAG")].setValue(Value::longValue(current().owner()));
                rs[QStringLiteral("UDSDTAG")].setValue(Value::longValue(tag));
                rs[QStringLiteral("COSTCODE")].setValue(Value(txtCOSTCODE->text()));
                rs.update();
                // Read after update(), when the new row exists, so that the pane can find and
                // highlight it.
                written = rs.lastModified();
                return true;
            },
            {.flush = false, .edits = {&rs}});
        // Nothing was written: the entry stays open to be corrected or cancelled.
        if (outcome != rt::core::WriteOutcome::Done) return;
    }
    HideEntry();
    // A value of -1 tells the pane that no new line was placed, as the row was edited where it
    // stood.
    current().written(written, adding ? entryRow_ : -1);
    drawPanes();
}

void frmCVLUDS02::cmdDelete_Click()
{
    if (!browsing() || !bolLoaded) return;
    if (!current().onRow()) {
        focusHolder();
        return;
    }
    try {
        // Neighbour, mark and code are read while the row still exists; the neighbour tells the
        // pane where to go once it is deleted.
        const QString neighbour = current().neighbour();
        const QString mark = current().rowMark();
        const QString code = current().markedCode().trimmed();
        if (MsgBox(QStringLiteral("OK to Delete Level 1 Cost Code: ") + code +
                       QStringLiteral("\r\nand All Lower Level Items?"),
                   vbOKCancel | vbQuestion, QStringLiteral("Confirm Delete")) == vbOK) {
            const std::int32_t tag = current().markedTag();
            Recordset& rs = rsLevel[size_t(level_ - 1)];
            // The lower levels and the row itself go in one change, so a failure does not leave
            // rows without their owner. The mark is set again after deleteBelow, so that remove()
            // hits the confirmed row.
            qvWriteTogether(wksMAIN, [&] {
                rt::reports::deleteBelow(rsLevel, level_, tag);
                rs.setBookmark(mark);
                rs.remove();
            });
            current().deleted(neighbour);
            // A level left without rows has nothing below it to show.
            if (!current().onRow())
                for (int n = level_ + 1; n <= 3; ++n) pane(n).showChildren(0);
        }
    } catch (const Error& e) {
        qvShowError(name() + QStringLiteral(": cmdDelete_Click()"), QString::number(e.number), e.description);
        current().refresh();
    }
    drawPanes();
    focusHolder();
}

// During an entry this button reads Cancel: it drops the entry and shows the pane again, which
// also takes away the line placed for an add. Otherwise it closes the window.
void frmCVLUDS02::cmdExit_Click()
{
    if (!browsing()) {
        HideEntry();
        try {
            current().repaint();
        } catch (const Error&) {
            current().refresh();
        }
        drawPanes();
        return;
    }
    unload();
}

// ---- the code entry ----------------------------------------------------------------------------

QString frmCVLUDS02::formatCode(const QString& text) const
{
    // Each group has its own type and size, so the same typed text can be stored differently from
    // level to level. Anything but A or B is formatted as group C.
    const QString& g = groupOf(level_);
    if (g == QLatin1String("A")) return qvFormatColumn(text, strCCTYPEA, intCCSIZEA, bolLeftJustify);
    if (g == QLatin1String("B")) return qvFormatColumn(text, strCCTYPEB, intCCSIZEB, bolLeftJustify);
    return qvFormatColumn(text, strCCTYPEC, intCCSIZEC, bolLeftJustify);
}

void frmCVLUDS02::LookupCode()
{
    // The typed text is kept so that a search ended without a choice can put it back.
    const QString typed = txtCOSTCODE->text();
    const QString& g = groupOf(level_);
    QString found;
    if (g == QLatin1String("A"))
        found = cvlCCASearch(strDATAPATH, intCONO, strJOBNO, strCCNAMEA);
    else if (g == QLatin1String("B"))
        found = cvlCCBSearch(strDATAPATH, intCONO, strJOBNO, strCCNAMEB);
    else if (g == QLatin1String("C"))
        found = cvlCCCSearch(strDATAPATH, intCONO, strJOBNO, strCCNAMEC);
    QString text = typed;
    if (qvIsNotBlank(found)) {
        Recordset& rs = groupList(level_);
        // The search returns a bookmark in the group's own list, whose code field carries the
        // letter, as in COSTCODEA.
        rs.setBookmark(found);
        text = qvNullCheck(rs[QStringLiteral("COSTCODE") + g]).toString();
        lblTCCNAME->setCaption(describe(level_, text));
    }
    // Putting a "?" back must not ask for the lookup again.
    bolPuttingBack = true;
    txtCOSTCODE->setText(text);
    bolPuttingBack = false;
    txtCOSTCODE->setFocus();
}

void frmCVLUDS02::CheckCodeOnLeave()
{
    // Hiding the entry can move the focus and land here; a hidden box has nothing to check.
    if (!txtCOSTCODE->isVisible()) return;
    if (intFieldMarker == 1) ValidateCode();
    // After a failed check the marker keeps its 1, so the next attempt to leave checks the code
    // again.
    if (bolCodeValid) intFieldMarker = 0;
}

void frmCVLUDS02::ValidateCode()
{
    // The code counts as valid unless it is blank after formatting. A code without a description
    // is not refused; only the caption shows it.
    bolCodeValid = true;
    const QString formatted = qvIsBlank(txtCOSTCODE->text()) ? QString() : formatCode(txtCOSTCODE->text());
    // A number of 0 formats to blanks: stored so, it would be a row no line's code can match.
    if (qvIsBlank(formatted)) {
        MsgBox(QStringLiteral("Blank Class Code Detected."), vbCritical, QStringLiteral("Cannot Update Record"));
        // Set before the focus goes back, so that the box's focus handler sees the failure.
        bolCodeValid = false;
        txtCOSTCODE->setFocus();
        return;
    }
    lblTCCNAME->setCaption(describe(level_, formatted));
    bolPuttingBack = true;
    // The formatted code replaces the typed one, so cmdUpdate_Click stores exactly what is shown.
    // Setting it fires textChanged, hence the bolPuttingBack guard around it.
    txtCOSTCODE->setText(formatted);
    bolPuttingBack = false;
}
