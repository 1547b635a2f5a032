/*
 * Puts up two report windows and hands their period selection, together with the equipment
 * sources, to the equipment sheets. The second builds on the first: it passes its own name and
 * caption through the protected constructor and adds a target list button. Its ReadJob leaves the
 * group-A name in strCCName[0] and its RunSheet passes that name on, so the job has to be read
 * before the sheet runs.
 */
#include "reports/equipmentsheets/frmRGTIJC2.h"

#include "platform/ui/seams.h"
#include "search/periodselectors.h"

using namespace rt::ui;

frmRGTIJC2::frmRGTIJC2(QWidget* parent)
    : frmRGTIJC2(QStringLiteral("frmRGTIJC2"), QStringLiteral("Internal Cost Report by Equipment Numbers"), parent)
{
}

frmRGTIJC2::frmRGTIJC2(const QString& name, const QString& caption, QWidget* parent) : frmRGTEU01(name, caption, parent)
{
}

bool frmRGTIJC2::RunSheet()
{
    rt::reports::EquipmentSources sources = equipmentSources();
    return equipmentSheets().jobCostByEquipment(sources, periodSelection());
}

frmRGTIJC4::frmRGTIJC4(QWidget* parent)
    : frmRGTIJC2(QStringLiteral("frmRGTIJC4"),
                 QStringLiteral("Internal Cost Report by Equipment No. - by Target List of Cost Codes"), parent)
{
    cmdTarget = addButton(QStringLiteral("cmdTarget"), {8940, 120, 1980, 375},
                          QStringLiteral("&Target List of Cost Codes"));
    connect(cmdTarget, &QPushButton::clicked, this, [this] { cmdTarget_Click(); });
    setTabOrder({bwCoJobPERange1, cmdTarget, cmdBegin, CmdExit});
}

void frmRGTIJC4::ReadJob()
{
    // The group-A name heads each section; it stays as it was when the company or job is missing.
    if (readNames().job) strCCName[0] = jobText("CCNAMEA");
    readPEDates();
}

void frmRGTIJC4::cmdTarget_Click()
{
    // The list opens only for a selection that passes the check; otherwise the message is followed
    // by focus on the selector.
    if (!SelectorValid()) {
        MsgBox(QStringLiteral("Cannot Display List. Invalid Company/Job Number or Period Ending Detected."), vbCritical,
               QStringLiteral("Error Detected"));
        bwCoJobPERange1->setFocus();
        return;
    }
    openTargetList(QStringLiteral("A"));
}

bool frmRGTIJC4::RunSheet()
{
    // Report_AfterResize hides it again, so a resize leaves it out of sight too.
    cmdTarget->hide();
    rt::reports::EquipmentSources sources = equipmentSources();
    rt::reports::EquipmentSelection sel = periodSelection();
    sel.group = QStringLiteral("A");
    sel.groupName = strCCName[0];
    return equipmentSheets().jobCostByTargetList(sources, sel);
}

void frmRGTIJC4::Report_AfterResize() { cmdTarget->hide(); }
