#include "reports/equipmentsheets/frmRGTEBS06.h"

#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;
using rt::db::Value;

frmRGTEBS06::frmRGTEBS06(QWidget* parent)
    : SummaryWindow(QStringLiteral("frmRGTEBS06"), QStringLiteral("EBSBUFFER"), parent)
{
    setCaption(QStringLiteral("Billing Summary Sheets by Equipment No. and Target List of Cost Codes"));
    setClientSize(11040, 8700);
    bwCoJobPERange1 = add<bwCoJobPERange>(QStringLiteral("bwCoJobPERange1"), {120, 60, 8700, 1680});
    frmTLCCGROUP = addFrame(QStringLiteral("frmTLCCGROUP"), {120, 1800, 3600, 1320},
                            QStringLiteral("Target List CC Group"));
    optRGTTLCCGROUP = addArray<OptionButton>(
        QStringLiteral("optRGTTLCCGROUP"), 3, [](int i) { return Tw{120, 270 + 330 * i, 3000, 285}; }, frmTLCCGROUP);
    for (int i = 0; i < 3; ++i) {
        optRGTTLCCGROUP[i]->setCaption(QStringLiteral("Cost Code Group ") + QChar('A' + i));
        connect(optRGTTLCCGROUP[i], &QRadioButton::clicked, this, [this] {
            if (!bolLoaded) return;
            SetTargetGroup();
            cmdBegin->setFocus();
        });
    }
    cmdTarget = addButton(QStringLiteral("cmdTarget"), {3960, 1860, 3000, 375},
                          QStringLiteral("&Target List of Cost Codes"));
    lblNote = addLabel(QStringLiteral("lblNote"), {3960, 2400, 6000, 255},
                       QStringLiteral("Note: This Report Processes Reimbursible Cost Codes Only"));
    addReportControls({120, 3240, 10800, 4680}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    adoptPERange(bwCoJobPERange1);
    connect(cmdTarget, &QPushButton::clicked, this, [this] { cmdTarget_Click(); });
    setTabOrder(
        {bwCoJobPERange1, optRGTTLCCGROUP[0], optRGTTLCCGROUP[1], optRGTTLCCGROUP[2], cmdTarget, cmdBegin, CmdExit});
}

void frmRGTEBS06::Report_Load()
{
    strOrientation = QStringLiteral("L");
    SummaryWindow::Report_Load();
}

bool frmRGTEBS06::SelectorValid() { return bwCoJobPERange1->CoJobValid() && bwCoJobPERange1->PEValid(); }

QWidget* frmRGTEBS06::selector() const { return bwCoJobPERange1; }

void frmRGTEBS06::ReadSettings()
{
    readCommonSettings();
    readPESettings(bwCoJobPERange1);
    intTargetGroup = setting("RGTTLCCGROUP").toInteger();
    for (int i = 0; i < 3; ++i) optRGTTLCCGROUP[i]->setValue(i == intTargetGroup);
}

void frmRGTEBS06::ReadJob()
{
    const JobFound found = readNames();
    if (found.job) takeGroups();
    else if (found.company) strCCName = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    readPEDates();
    SetTargetGroup();
}

void frmRGTEBS06::SetTargetGroup()
{
    for (int i = 0; i < 3; ++i)
        if (optRGTTLCCGROUP[i]->value()) intTargetGroup = i;
    strTargetGroup = QString(QChar('A' + intTargetGroup));
}

void frmRGTEBS06::cmdTarget_Click()
{
    if (!SelectorValid()) {
        MsgBox(QStringLiteral("Cannot Display List. Invalid Company/Job Number or Period Ending Detected."), vbCritical,
               QStringLiteral("Error Detected"));
        bwCoJobPERange1->setFocus();
        return;
    }
    openTargetList(strTargetGroup);
}

void frmRGTEBS06::SaveSettings()
{
    saveCommonSettings();
    savePESettings();
    saveSetting("RGTTLCCGROUP", Value::integer(intTargetGroup));
}

bool frmRGTEBS06::RunSheet()
{
    cmdTarget->hide();
    for (int i = 0; i < 3; ++i) optRGTTLCCGROUP[i]->setEnabled(false);
    rt::reports::EquipmentSources sources = equipmentSources();
    rt::reports::EquipmentSelection sel = equipmentSelection();
    sel.beginKey.clear();
    sel.endKey.clear();
    sel.inHouse = false;
    sel.dayTiers = false;
    sel.workbook = false;
    sel.group = strTargetGroup;
    sel.groupName = strCCName[size_t(intTargetGroup)];
    sel.periodLine = qvFormatPERange(strRptFPEDate.trimmed(), strRptLPEDate.trimmed(), false);
    return equipmentSheets().byTargetList(sources, sel);
}

void frmRGTEBS06::Report_AfterResize() { cmdTarget->hide(); }
