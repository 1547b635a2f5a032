/*
 * Lets the user pick one of the job's cost-code groups and a beginning and ending code within it.
 * OpenCodeGroup() opens the list of the chosen group and fills both boxes with the job's first and
 * last code; checkCode() then looks up what the boxes hold and keeps the accepted codes in
 * strBCode and strECode. Both work on rsGroup, whose current record moves with each lookup, walk
 * or search. OpenCodeGroup() has to run before any check or search, because these rely on the
 * intGroup, strGroup and rsGroup it sets.
 */
#include "reports/frame/coderange.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "costs/cclookups.h"
#include "platform/ui/seams.h"

using namespace rt::ui;
using rt::db::Value;

CodeRangeWindow::CodeRangeWindow(const QString& name, const QString& workTable, const QString& letters,
                                 bool sequenceCheck, const Tw& groups, int codesTop, QWidget* parent)
    : SummaryWindow(name, workTable, parent), strLetters(letters), bolSequenceCheck(sequenceCheck)
{
    Frame1 = addFrame(QStringLiteral("Frame1"), groups, QStringLiteral("Select Cost Code Group"));
    optCCGROUP = addArray<OptionButton>(
        QStringLiteral("optCCGROUP"), int(letters.size()),
        [](int i) {
            // Buttons stand 330 apart: the third one (i = 2) gets the top 270 + 660 = 930.
            return Tw{120, 270 + 330 * i, 3000, 285};
        },
        Frame1);
    for (int i = 0; i < optCCGROUP.count(); ++i) {
        optCCGROUP[i]->setCaption(QStringLiteral("Cost Code Group ") + letters.at(i));
        connect(optCCGROUP[i], &QRadioButton::clicked, this, [this] {
            // Clicks that arrive before the window has loaded must not open a list.
            if (!bolLoaded) return;
            OpenCodeGroup();
            cmdBegin->setFocus();
        });
        onKeyPress(optCCGROUP[i], [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    lblCOSTCODEB = addLabel(QStringLiteral("lblCOSTCODEB"), {120, codesTop + 30, 1800, 255},
                            QStringLiteral("Beginning Cost Code:"));
    lblCOSTCODEE = addLabel(QStringLiteral("lblCOSTCODEE"), {120, codesTop + 420, 1800, 255},
                            QStringLiteral("Ending Cost Code:"));
    txtBCOSTCODE = addTextBox(QStringLiteral("txtBCOSTCODE"), {1980, codesTop, 1800, 315}, 10);
    txtECOSTCODE = addTextBox(QStringLiteral("txtECOSTCODE"), {1980, codesTop + 390, 1800, 315}, 10);
    cmdCCSearchB = addButton(QStringLiteral("cmdCCSearchB"), {3810, codesTop, 315, 315}, QStringLiteral("="));
    cmdCCSearchE = addButton(QStringLiteral("cmdCCSearchE"), {3810, codesTop + 390, 315, 315}, QStringLiteral("="));
    lblDESCB = addLabel(QStringLiteral("lblDESCB"), {4200, codesTop + 30, 4500, 255});
    lblDESCE = addLabel(QStringLiteral("lblDESCE"), {4200, codesTop + 420, 4500, 255});
    for (TextBox* box : {txtBCOSTCODE, txtECOSTCODE}) {
        const bool ending = box == txtECOSTCODE;
        box->setToolTip(QStringLiteral("Enter '?' or '/' for Search Screen"));
        onKeyPress(box, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        onGotFocus(box, [this, box, ending] {
            const int mine = ending ? 2 : 1;
            // A box is checked when the other one gains focus, not when it loses its own. Entering
            // the ending box (2) while the beginning box (1) is pending checks box 1 first; if
            // that fails, 1 stays pending and focus goes back to it, and since it is then its own
            // pending box, it is not checked a second time.
            if (intPendingBox != mine) {
                if (intPendingBox != 0) CheckPendingCode();
                if (bolContinue) intPendingBox = mine;
            }
            qvSelectAll(box);
        });
        connect(box, &QLineEdit::textChanged, this, [this, box, ending] {
            if (!qvIsSearchRequest(box->text(), bolLookups)) return;
            // The typed request is blanked before the search, so a search without a pick restores
            // blanks and not the request character.
            box->setText(QString(15, QLatin1Char(' ')));
            SearchCode(ending);
        });
    }
    connect(cmdCCSearchB, &QPushButton::clicked, this, [this] { SearchCode(false); });
    connect(cmdCCSearchE, &QPushButton::clicked, this, [this] { SearchCode(true); });
}

void CodeRangeWindow::Report_Unload()
{
    rsGroup = rt::db::Recordset();
    SummaryWindow::Report_Unload();
}

void CodeRangeWindow::defaultGroups()
{
    strCCName = {QStringLiteral("Group A Cost Code"), QStringLiteral("Group B Cost Code"),
                 QStringLiteral("Group C Cost Code")};
    strCCType = {QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    intCCSize = {15, 15, 15};
}

void CodeRangeWindow::captionGroups(bool found)
{
    for (int i = 0; i < optCCGROUP.count(); ++i) {
        const QString name = strCCName[size_t(groupOf(i))].trimmed();
        // "(empty)" marks both a job that was not found and a group without a name.
        optCCGROUP[i]->setCaption(found && !name.isEmpty() ? name : QStringLiteral("(empty)"));
    }
}

// Answers the button's index, not the group's; groupOf() translates it. -1 means that no button is
// chosen.
int CodeRangeWindow::chosenGroup() const
{
    for (int i = 0; i < optCCGROUP.count(); ++i)
        if (optCCGROUP[i]->value()) return i;
    return -1;
}

void CodeRangeWindow::OpenCodeGroup()
{
    // With no button chosen, the first one counts as chosen.
    intGroup = qMax(0, chosenGroup());
    const int g = groupOf(intGroup);
    // The letter builds the table and field names: group 2 gives "C", hence CCCLIST, COSTCODEC and
    // DESCC.
    strGroup = QString(QLatin1Char(char('A' + g)));
    const QString table = QStringLiteral("CC") + strGroup + QStringLiteral("LIST");
    rsGroup = dbMAIN.openRecordset(table);
    rsGroup.setIndex(table);
    const rt::db::Field code = rsGroup[QStringLiteral("COSTCODE") + strGroup];
    const rt::db::Field desc = rsGroup[QStringLiteral("DESC") + strGroup];
    // The keys stop at the job and leave out the code, so the seek finds the job's first code and
    // qvInbounds() can tell where the job's records end.
    const KeyList keys{{Value::integer(intRptCONO), rsGroup[QStringLiteral("CONO")]},
                       {Value(strRptJOBNO), rsGroup[QStringLiteral("JOBNO")]}};
    // Reads the field anew at each call, so it gives the code of whichever record is current: the
    // first before the walk, the last after it.
    auto shown = [&] {
        return qvFormatColumn(qvNullCheck(code).toString(), strCCType[size_t(g)], intCCSize[size_t(g)], false);
    };
    // A job without codes in this group leaves both boxes and descriptions blank.
    if (qvIsBlank(qvSeek(rsGroup, table, keys))) {
        txtBCOSTCODE->setText(QString(15, QLatin1Char(' ')));
        txtECOSTCODE->setText(QString(15, QLatin1Char(' ')));
        lblDESCB->setCaption(QStringLiteral(" "));
        lblDESCE->setCaption(QStringLiteral(" "));
        return;
    }
    txtBCOSTCODE->setText(shown());
    lblDESCB->setCaption(qvNullCheck(desc).toString());
    QString last;
    // The walk ends one record beyond the job's last code, so the bookmark of each record is kept
    // before moving on and the last one is restored afterwards.
    while (qvInbounds(rsGroup, keys)) {
        last = rsGroup.bookmark();
        rsGroup.moveNext();
        doEvents();
    }
    rsGroup.setBookmark(last);
    txtECOSTCODE->setText(shown());
    lblDESCE->setCaption(qvNullCheck(desc).toString());
}

void CodeRangeWindow::CheckPendingCode()
{
    // Boxes that are not on screen are not checked, and the pending mark stays as it is.
    if (!txtBCOSTCODE->isVisible()) return;
    bolContinue = true;
    if (intPendingBox == 1) CheckBeginCode();
    else if (intPendingBox == 2) CheckEndCode();
    // A refused box stays pending, so it is checked again before the user can move on to the other
    // one.
    if (bolContinue) intPendingBox = 0;
}

bool CodeRangeWindow::CheckBeginCode() { return checkCode(false); }
bool CodeRangeWindow::CheckEndCode() { return checkCode(true); }

// Checks one box against the job's list. On success the code is kept and its description shown; on
// failure a box tells why, bolContinue turns false and focus returns to the code.
bool CodeRangeWindow::checkCode(bool ending)
{
    bolContinue = true;
    TextBox* box = ending ? txtECOSTCODE : txtBCOSTCODE;
    Label* label = ending ? lblDESCE : lblDESCB;
    // A search request is not a code, so it passes without a lookup and leaves the kept code
    // unchanged.
    if (qvIsSearchRequest(box->text(), bolLookups)) return true;
    const int g = groupOf(intGroup);
    strMessageTitle = QStringLiteral("Invalid Cost Code");
    strMessage.clear();
    if (qvIsBlank(box->text())) {
        strMessage = ending ? QStringLiteral("Ending Cost Code is Empty. Cannot Print Report.")
                            : QStringLiteral("Beginning Cost Code is Empty. Cannot Print Report.");
    } else {
        // The entry is brought to the group's type and size before the seek, and the box shows the
        // formatted code from here on.
        box->setText(qvFormatColumn(box->text(), strCCType[size_t(g)], intCCSize[size_t(g)], false));
        const QString table = QStringLiteral("CC") + strGroup + QStringLiteral("LIST");
        const rt::db::Field code = rsGroup[QStringLiteral("COSTCODE") + strGroup];
        const QString found = qvSeek(rsGroup, table,
                                     {{Value::integer(intRptCONO), rsGroup[QStringLiteral("CONO")]},
                                      {Value(strRptJOBNO), rsGroup[QStringLiteral("JOBNO")]},
                                      {Value(box->text()), code}});
        if (qvIsBlank(found)) {
            strMessage = QStringLiteral("Cannot Find ") + strCCName[size_t(g)] + QStringLiteral(": ") +
                         box->text().trimmed();
        } else {
            const QString accepted = qvFormatColumn(qvNullCheck(code).toString(), strCCType[size_t(g)],
                                                    intCCSize[size_t(g)], false);
            (ending ? strECode : strBCode) = accepted;
            label->setCaption(qvNullCheck(rsGroup[QStringLiteral("DESC") + strGroup]).toString());
            // The texts are compared character by character, not as numbers. Equal codes pass, so
            // a range may consist of a single code. The beginning box is taken as it stands, which
            // is why it should be checked, and thereby formatted, first.
            if (ending && bolSequenceCheck && txtECOSTCODE->text() < txtBCOSTCODE->text()) {
                strMessageTitle = QStringLiteral("Invalid Cost Codes");
                strMessage = QStringLiteral(
                    "Cost Codes Out of Sequence. Ending Cost Code is Less Than Beginning Cost Code.");
            }
        }
    }
    if (strMessage.isEmpty()) return true;
    MsgBox(strMessage, vbCritical, strMessageTitle);
    bolContinue = false;
    box->setFocus();
    return false;
}

void CodeRangeWindow::CheckRangeOnBegin()
{
    if (bolRunning || bolFinished || inRun_) return;
    // The ending code is checked only after the beginning one has passed, so one call shows at
    // most one message. The caller learns the outcome from bolContinue.
    if (CheckBeginCode()) CheckEndCode();
}

void CodeRangeWindow::SearchCode(bool ending)
{
    if (!bolLookups || bolRunning || bolFinished) return;
    TextBox* box = ending ? txtECOSTCODE : txtBCOSTCODE;
    Label* label = ending ? lblDESCE : lblDESCB;
    const QString kept = box->text();
    // The search answers a bookmark, blank when nothing was picked, and rsGroup moves to it to
    // read the code and description.
    const QString found = cvlCCGroupSearch(strGroup, strDATAPATH, intRptCONO, strRptJOBNO,
                                           strCCName[size_t(groupOf(intGroup))]);
    if (qvIsBlank(found)) {
        box->setText(kept);
        return;
    }
    rsGroup.setBookmark(found);
    // The code goes in as stored. strBCode and strECode do not change here; checkCode() formats
    // the entry and sets them later.
    box->setText(qvNullCheck(rsGroup[QStringLiteral("COSTCODE") + strGroup]).toString());
    label->setCaption(qvNullCheck(rsGroup[QStringLiteral("DESC") + strGroup]).toString());
}

// Locks the range by disabling the boxes and group buttons and hiding the search buttons; nothing
// in this class's code here enables them again.
void CodeRangeWindow::freezeRange()
{
    txtBCOSTCODE->setEnabled(false);
    txtECOSTCODE->setEnabled(false);
    for (int i = 0; i < optCCGROUP.count(); ++i) optCCGROUP[i]->setEnabled(false);
    cmdCCSearchB->hide();
    cmdCCSearchE->hide();
}
