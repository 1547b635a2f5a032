/*
 * Lets the user pick one cost code from one of three groups, and a target-list group, then hands
 * both to the invoice-code billing run. Choosing a single group opens that group's list in
 * rsSingle; leaving the code box looks the code up there and fills strSingleCode and
 * strSingleDesc, which RunSheet copies into the selection. CheckSelection repeats the lookup
 * before a run, so the run does not rely on focus having left the box. The lookup reports failure
 * through bolContinue, not through a return value.
 */
#include "reports/billing/frmRGTEBS07.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "costs/cclookups.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/seams.h"
#include "reports/frame/summaryrun.h"
#include "search/periodselectors.h"
#include "platform/db/characters.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Value;

namespace {
// Number under which the error box files the code box's error; showing and clearing must use the
// same one.
constexpr int kCodeField = 1;
using rt::reports::kDescs;
using rt::reports::kLists;
}   // namespace

frmRGTEBS07::frmRGTEBS07(QWidget* parent)
    : ClientBillingWindow(QStringLiteral("frmRGTEBS07"), QStringLiteral("EBS7BUFFER"),
                          QStringLiteral("Equipment Billing Summary with Invoice Codes.xls"), parent)
{
    setCaption(QStringLiteral("Equipment Billing Summary Sheets with Invoice Codes - Date Range"));
    setClientSize(11040, 9900);
    lbl1CODEGROUP = addLabel(QStringLiteral("lbl1CODEGROUP"), {120, 1860, 1500, 255}, QStringLiteral("Single CC Group:"));
    // Buttons start at 1680, 2280 and 2880 and are 550 wide, which leaves a gap of 50 between
    // them.
    optRGTSINGLECCGROUP = addArray<OptionButton>(QStringLiteral("optRGTSINGLECCGROUP"), 3,
                                                 [](int i) { return Tw{1680 + 600 * i, 1830, 550, 285}; });
    lbl1CODESEL = addLabel(QStringLiteral("lbl1CODESEL"), {120, 2250, 1500, 255}, QStringLiteral("Single Cost Code:"));
    txtCOSTCODE = addTextBox(QStringLiteral("txtCOSTCODE"), {1680, 2220, 1800, 315}, 15);
    cmdCCSearch = addButton(QStringLiteral("cmdCCSearch"), {3510, 2220, 315, 315}, QStringLiteral("="));
    lbl1CODEDESC = addLabel(QStringLiteral("lbl1CODEDESC"), {3900, 2250, 4500, 255});
    frmTLCCGROUP = addFrame(QStringLiteral("frmTLCCGROUP"), {120, 2700, 3600, 1320},
                            QStringLiteral("Target List CC Group"));
    optRGTTLCCGROUP = addArray<OptionButton>(
        QStringLiteral("optRGTTLCCGROUP"), 3, [](int i) { return Tw{120, 270 + 330 * i, 3000, 285}; }, frmTLCCGROUP);
    cmdTarget = addButton(QStringLiteral("cmdTarget"), {3960, 2760, 3000, 375},
                          QStringLiteral("&Target List of Cost Codes"));
    addChoiceAndNote(3960, 3240, {120, 4140, 6000, 255});
    bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {8400, 1860, 2500, 900});
    addReportControls({120, 4500, 10800, 4680}, {120, 9540, 7000, 255}, {8520, 9240, 1095, 375}, {9765, 9240, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 9240, 7000, 255});
    setProgressBar(ProgressBar1);

    const QString letters[3] = {QStringLiteral(" A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < 3; ++i) {
        optRGTSINGLECCGROUP[i]->setCaption(letters[i]);
        // 'A' + i gives A, B and C; ReadJob later puts the job's own group names in place of these
        // captions.
        optRGTTLCCGROUP[i]->setCaption(QStringLiteral("Cost Code Group ") + QChar('A' + i));
        connect(optRGTSINGLECCGROUP[i], &QRadioButton::clicked, this, [this, i] {
            if (!idle()) return;
            ChooseSingleGroup(i);
            cmdBegin->setFocus();
        });
        connect(optRGTTLCCGROUP[i], &QRadioButton::clicked, this, [this] {
            if (!idle()) return;
            SetTargetListGroup();
            cmdBegin->setFocus();
        });
        onKeyPress(optRGTSINGLECCGROUP[i], [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
        onKeyPress(optRGTTLCCGROUP[i], [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    }
    txtCOSTCODE->setToolTip(QStringLiteral("Enter '?' or '/' for Search Screen"));
    onKeyPress(txtCOSTCODE, [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    onGotFocus(txtCOSTCODE, [this] {
        setBackColor(txtCOSTCODE, kWhite);
        qvSelectAll(txtCOSTCODE);
    });
    onLostFocus(txtCOSTCODE, [this] {
        // While bolRunning or inRun_ is set the check is skipped, so a loss of focus then cannot
        // alter the looked-up code.
        if (idle()) CheckSingleCostCode();
    });
    // textChanged also fires on setText, so code that writes a search character into the box would
    // open the search again.
    connect(txtCOSTCODE, &QLineEdit::textChanged, this, [this] {
        if (idle() && qvIsSearchRequest(txtCOSTCODE->text(), true)) FindSingleCostCode();
    });
    connect(cmdCCSearch, &QPushButton::clicked, this, [this] {
        if (idle()) FindSingleCostCode();
    });
    connect(cmdTarget, &QPushButton::clicked, this, [this] { cmdTarget_Click(); });
    setTabOrder({bwCoJobDateRange1, optRGTSINGLECCGROUP[0], optRGTSINGLECCGROUP[1], optRGTSINGLECCGROUP[2], txtCOSTCODE,
                 cmdCCSearch, optRGTTLCCGROUP[0], optRGTTLCCGROUP[1], optRGTTLCCGROUP[2], cmdTarget, ckbCreateExcel,
                 cmdBegin, CmdExit});
}

void frmRGTEBS07::Report_Load()
{
    bwErrorBox1->hide();
    ClientBillingWindow::Report_Load();
    SetTargetListGroup();
    cmdBegin->setFocus();
}

void frmRGTEBS07::Report_Unload()
{
    // Lets go of the group's list before the base class unloads.
    rsSingle = rt::db::Recordset();
    ClientBillingWindow::Report_Unload();
}

void frmRGTEBS07::ReadSettings()
{
    ClientBillingWindow::ReadSettings();
    intTargetGroup = setting("RGTTLCCGROUP").toInteger();
    const int single = setting("RGTSINGLECCGROUP").toInteger();
    for (int i = 0; i < 3; ++i) optRGTTLCCGROUP[i]->setValue(i == intTargetGroup);
    for (int i = 0; i < 3; ++i) optRGTSINGLECCGROUP[i]->setValue(i == single);
    // A stored number outside 0 to 2 ticks no button and opens no list; on a new window
    // intSingleGroup then stays -1 and CheckSelection asks for a group.
    if (single >= 0 && single < 3) ChooseSingleGroup(single);
}

// The defaults go in before readClientJob(), so an entry it leaves alone still has a name, a type
// and a length of 15. A blank name, or a job that is not found, shows as "(empty)" on the
// target-list button.
void frmRGTEBS07::ReadJob()
{
    strCCName = {QStringLiteral("Group A Cost Code"), QStringLiteral("Group B Cost Code"),
                 QStringLiteral("Group C Cost Code")};
    strCCType = {QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    intCCSize = {15, 15, 15};
    const bool found = readClientJob();
    for (int i = 0; i < 3; ++i) {
        const QString name = strCCName[size_t(i)].trimmed();
        optRGTTLCCGROUP[i]->setCaption(found && !name.isEmpty() ? name : QStringLiteral("(empty)"));
    }
}

// Opens the list of the group, whose name in kLists serves as both table and index, and drops the
// code and description of the group before it, so a code found in group A is not billed under
// group B. The group must be 0 to 2, as it indexes kLists unchecked; ReadSettings tests the stored
// value for that reason.
void frmRGTEBS07::ChooseSingleGroup(int group)
{
    intSingleGroup = group;
    rsSingle = dbMAIN.openRecordset(QString::fromLatin1(kLists[group]));
    rsSingle.setIndex(QString::fromLatin1(kLists[group]));
    txtCOSTCODE->setText(QString(15, QLatin1Char(' ')));
    strSingleCode.clear();
    strSingleDesc.clear();
}

// With no button ticked intTargetGroup keeps its old value, which is why CheckSelection tests for
// a ticked button itself.
void frmRGTEBS07::SetTargetListGroup()
{
    for (int i = 0; i < 3; ++i)
        if (optRGTTLCCGROUP[i]->value()) {
            intTargetGroup = i;
            return;
        }
}

// Looks the typed code up for the current company and job. Only a successful lookup replaces
// strSingleCode and strSingleDesc; a blank or unknown code leaves them and clears bolContinue
// instead. A search request returns before bolContinue is touched, and a missing group returns
// with it true, so a true flag alone does not prove that a code was found.
void frmRGTEBS07::CheckSingleCostCode()
{
    if (qvIsSearchRequest(txtCOSTCODE->text(), true)) return;
    // Without this reset an earlier failure would still refuse the run after the code had been
    // corrected.
    bolContinue = true;
    if (intSingleGroup < 0) return;
    const size_t g = size_t(intSingleGroup);
    if (qvIsBlank(txtCOSTCODE->text())) {
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtCOSTCODE, kCodeField,
                         QStringLiteral("Blank Single Cost Code Detected."));
        bolContinue = false;
        return;
    }
    // The typed text takes the column form of the group's type and length before it serves as a
    // key.
    const QString code = qvFormatColumn(txtCOSTCODE->text(), strCCType[g], intCCSize[g], false);
    // The key is company, job and code in that order, so the same code under another job does not
    // match.
    const QString found = qvSeek(rsSingle, QString::fromLatin1(kLists[g]),
                                 {{Value::integer(intRptCONO), rsSingle[QStringLiteral("CONO")]},
                                  {Value(strRptJOBNO), rsSingle[QStringLiteral("JOBNO")]},
                                  {Value(code), rsSingle[QString::fromLatin1(rt::reports::kCodeFields[g])]}});
    if (qvIsBlank(found)) {
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtCOSTCODE, kCodeField,
                         QStringLiteral("Cannot Find Cost Code."));
        bolContinue = false;
        lbl1CODEDESC->setCaption(qvRepeatStr(QStringLiteral("?"), 25));
        return;
    }
    strSingleCode = code;
    strSingleDesc = qvNullCheck(rsSingle[QString::fromLatin1(kDescs[g])]).toString().trimmed();
    // Only the label is cut to 30 characters; strSingleDesc goes to the report whole.
    lbl1CODEDESC->setCaption(rt::db::leftCharacters(strSingleDesc, 30));
    qvClearFieldError(bwErrorBox1, kWhite, txtCOSTCODE, kCodeField);
    txtCOSTCODE->setText(code);
}

// Puts the picked code in the box but does not accept it: strSingleCode changes only when
// CheckSingleCostCode runs, on leaving the box or before a run. Focus therefore returns to the box
// at the end.
void frmRGTEBS07::FindSingleCostCode()
{
    lbl1CODEDESC->setCaption(QStringLiteral(" "));
    const QString kept = txtCOSTCODE->text();
    if (intSingleGroup < 0) {
        txtCOSTCODE->setFocus();
        return;
    }
    const QString letter(QLatin1Char('A' + intSingleGroup));
    const QString found = cvlCCGroupSearch(letter, strDATAPATH, intRptCONO, strRptJOBNO,
                                           strCCName[size_t(intSingleGroup)]);
    if (qvIsBlank(found)) {
        // Nothing was picked. A box holding "?" is blanked, since restoring the "?" would fire
        // textChanged and start the search again; an ordinary code is put back.
        txtCOSTCODE->setText(qvIsSearchRequest(kept, true) ? QString(15, QLatin1Char(' ')) : kept);
    } else {
        // The search answers with a bookmark, not a code, so rsSingle is moved to that row and the
        // code read from it.
        rsSingle.setBookmark(found);
        txtCOSTCODE->setText(
            qvNullCheck(rsSingle[QString::fromLatin1(rt::reports::kCodeFields[intSingleGroup])]).toString());
    }
    txtCOSTCODE->setFocus();
}

void frmRGTEBS07::cmdTarget_Click()
{
    if (!SelectorValid()) {
        MsgBox(QStringLiteral("Cannot Display List. Invalid Company/Job Number or Date Range Detected."), vbCritical,
               QStringLiteral("Error Detected"));
        bwCoJobDateRange1->setFocus();
        return;
    }
    // The group travels as its letter: intTargetGroup 1 opens the list of group B.
    openTargetList(QString(QLatin1Char('A' + intTargetGroup)));
}

bool frmRGTEBS07::CheckSelection()
{
    // An empty message means the error box already shows the reason, so no message box comes on
    // top of it.
    auto refuse = [this](const QString& message) {
        bolContinue = false;
        if (!message.isEmpty()) MsgBox(message, vbCritical, QStringLiteral("Error"));
        bwCoJobDateRange1->setFocus();
        return false;
    };
    if (!ClientBillingWindow::CheckSelection()) return false;
    int single = -1;
    for (int i = 0; i < 3; ++i)
        if (optRGTSINGLECCGROUP[i]->value()) single = i;
    if (single < 0)
        return refuse(QStringLiteral("You Have Not Selected a Cost Code Group for Single Cost Code Option"));
    // Changing group blanks the box. If button 2 is ticked while intSingleGroup is still -1, list
    // C is opened here and the check below then stops at the blank code.
    if (single != intSingleGroup) ChooseSingleGroup(single);
    CheckSingleCostCode();
    if (!bolContinue) return refuse(QString());
    // A lookup left in the box keeps the code of the last check; with none there is nothing to bill.
    if (strSingleCode.isEmpty()) {
        qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtCOSTCODE, kCodeField,
                         QStringLiteral("Blank Single Cost Code Detected."));
        return refuse(QString());
    }
    bool targetChosen = false;
    for (int i = 0; i < 3; ++i) targetChosen = targetChosen || optRGTTLCCGROUP[i]->value();
    if (!targetChosen)
        return refuse(QStringLiteral("You Have Not Selected a Cost Code Group for Target List of Cost Codes"));
    SetTargetListGroup();
    return true;
}

// The groups are stored as button numbers; -1 for no single group reads back as no button ticked.
void frmRGTEBS07::SaveSettings()
{
    ClientBillingWindow::SaveSettings();
    saveSetting("RGTTLCCGROUP", Value::integer(intTargetGroup));
    saveSetting("RGTSINGLECCGROUP", Value::integer(intSingleGroup));
}

// Locks the choices, so the window keeps showing what the report was run with, then adds the
// single code and target group to the selection the base class prepares.
bool frmRGTEBS07::RunSheet()
{
    for (int i = 0; i < 3; ++i) {
        optRGTSINGLECCGROUP[i]->setEnabled(false);
        optRGTTLCCGROUP[i]->setEnabled(false);
    }
    txtCOSTCODE->setEnabled(false);
    cmdCCSearch->hide();
    cmdTarget->hide();
    rt::reports::ClientSources sources = clientSources();
    rt::reports::ClientSelection sel = clientSelection();
    sel.singleGroup = intSingleGroup;
    sel.singleCode = strSingleCode;
    sel.singleDesc = strSingleDesc;
    sel.targetGroup = intTargetGroup;
    return clientBilling().invoiceCodes(sources, sel);
}

void frmRGTEBS07::Report_AfterResize()
{
    ClientBillingWindow::Report_AfterResize();
    // Before a run the two buttons are left as they are; during and after it they are hidden
    // again.
    if (!bolRunning && !bolFinished) return;
    cmdCCSearch->hide();
    cmdTarget->hide();
}

void frmRGTEBS07::CmdExit_Click()
{
    // Before a run, a field error on show is cleared before the base class handles the exit;
    // during or after a run it goes straight there.
    if (!bolRunning && !bolFinished && bwErrorBox1->Visible()) {
        qvClearAllErrors(bwErrorBox1, kWhite, *this);
        bwErrorBox1->hide();
    }
    ClientBillingWindow::CmdExit_Click();
}
