#include "reports/equipmentsheets/frmRGTEBS09.h"

#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/ui/seams.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Value;

frmRGTEBS09::frmRGTEBS09(QWidget* parent)
    : CodeRangeWindow(QStringLiteral("frmRGTEBS09"), QStringLiteral("EBS09BUFFER"), QStringLiteral("BC"), true,
                      {120, 1800, 3600, 1000}, 2920, parent)
{
    setCaption(QStringLiteral("Equipment Billing Summary Sheet by CC Group with Target List"));
    setClientSize(11040, 9600);
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 8700, 1680});
    Frame2 = addFrame(QStringLiteral("Frame2"), {3840, 1800, 2400, 1000});
    optEBS09 = addArray<OptionButton>(
        QStringLiteral("optEBS09"), 2, [](int i) { return Tw{120, 240 + 330 * i, 2200, 285}; }, Frame2);
    optEBS09[0]->setCaption(QStringLiteral("Subtotal by Equipment"));
    optEBS09[1]->setCaption(QStringLiteral("Subtotal by Date"));
    for (int i = 0; i < 2; ++i)
        onKeyPress(optEBS09[i], [](int& keyAscii) { keyAscii = qvFilterKey(keyAscii, false, false); });
    addWorkbookChoice(
        6420, 1860, [] { return QStringLiteral("Equipment Billing Summary Sheet by CC Group with Target List.xls"); },
        false);
    cmdTarget = addButton(QStringLiteral("cmdTarget"), {6420, 3000, 3000, 375},
                          QStringLiteral("&Target List of Cost Codes"));
    addReportControls({120, 3840, 10800, 4980}, {120, 9240, 7000, 255}, {8520, 8940, 1095, 375}, {9765, 8940, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8940, 7000, 255});
    setProgressBar(ProgressBar1);
    adoptDateRange(bwCoJobDateRange1);
    onGotFocus(cmdBegin, [this] { CheckRangeOnBegin(); });
    connect(cmdTarget, &QPushButton::clicked, this, [this] { cmdTarget_Click(); });
    setTabOrder({bwCoJobDateRange1, optCCGROUP[0], optCCGROUP[1], txtBCOSTCODE, cmdCCSearchB, txtECOSTCODE,
                 cmdCCSearchE, optEBS09[0], optEBS09[1], ckbCreateExcel, cmdTarget, cmdBegin, CmdExit});
}

void frmRGTEBS09::Report_Load()
{
    strOrientation = QStringLiteral("L");
    bolLookups = false;
    SummaryWindow::Report_Load();
    bolLookups = bolLoaded;
}

bool frmRGTEBS09::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* frmRGTEBS09::selector() const { return bwCoJobDateRange1; }

void frmRGTEBS09::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
    intSubtotal = setting("EBS09OPTION").toInteger();
    intGroup = setting("CCGROUP").toInteger();
    setWorkbookChoice(setting("RGTEBS07MAKEEXCEL").toInteger());
    intPendingBox = 0;
    defaultGroups();
    for (int i = 0; i < 2; ++i) optEBS09[i]->setValue(i == intSubtotal);
    for (int i = 0; i < 2; ++i) optCCGROUP[i]->setValue(i == intGroup);
}

void frmRGTEBS09::ReadJob()
{
    strRptCONAME = QStringLiteral(" ");
    strRptJOBNAME = QStringLiteral(" ");
    defaultGroups();
    captionGroups(false);
    const JobFound found = readNames(QStringLiteral("Company Not Found"),
                                     QStringLiteral("Cannot Find Job Number ") + strRptJOBNO);
    strRptCONAME = strRptCONAME.trimmed();
    if (found.job) {
        takeGroups();
        captionGroups(true);
    }
    normaliseDates();
    OpenCodeGroup();
}

void frmRGTEBS09::cmdTarget_Click()
{
    if (!SelectorValid()) {
        MsgBox(QStringLiteral("Cannot Display List. Invalid Company/Job Number or Date Range Detected."), vbCritical,
               QStringLiteral("Error Detected"));
        bwCoJobDateRange1->setFocus();
        return;
    }
    openTargetList(QStringLiteral("A"));
}

// Begin judges the selector afresh; the range is the one last accepted by the checks.
bool frmRGTEBS09::CheckSelection()
{
    QString message;
    if (!periodsOfDates(message)) {
        bolContinue = false;
        MsgBox(message, vbCritical, QStringLiteral("Cannot Continue"));
        bwCoJobDateRange1->setFocus();
        return false;
    }
    intSubtotal = optEBS09[0]->value() ? 0 : optEBS09[1]->value() ? 1
                                                                  : -1;
    if (intSubtotal < 0) {
        bolContinue = false;
        MsgBox(QStringLiteral(
                   "You have not selected a Subtotal Option\r\nCannot Print Report Until a Subtotal Option is Selected."),
               vbCritical, QStringLiteral("No Subtotal Option"));
        return false;
    }
    return true;
}

void frmRGTEBS09::SaveSettings()
{
    saveCommonSettings();
    saveDateSettings();
    saveSetting("EBS09OPTION", Value::integer(intSubtotal));
    saveSetting("CCGROUP", Value::integer(intGroup));
    saveSetting("RGTEBS07MAKEEXCEL", Value::integer(intCreateExcel));
}

bool frmRGTEBS09::RunSheet()
{
    freezeRange();
    cmdTarget->hide();
    ckbCreateExcel->setEnabled(false);
    for (int i = 0; i < 2; ++i) optEBS09[i]->setEnabled(false);
    rt::reports::EquipmentSources sources = equipmentSources();
    rt::reports::EquipmentSelection sel = equipmentSelection();
    sel.inHouse = false;
    sel.dayTiers = false;
    sel.group = strGroup;
    sel.groupName = strCCName[size_t(strGroup.at(0).unicode() - 'A')];
    sel.groupAName = strCCName[0];
    sel.beginCode = strBCode;
    sel.endCode = strECode;
    sel.byDate = intSubtotal == 1;
    return equipmentSheets().byTargetAndGroup(sources, sel);
}

void frmRGTEBS09::Report_AfterResize() { cmdTarget->hide(); }
