#include "reports/equipmentsheets/frmRGTEU01.h"

#include "core/qvdate.h"
#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;

frmRGTEU01::frmRGTEU01(QWidget* parent)
    : frmRGTEU01(QStringLiteral("frmRGTEU01"), QStringLiteral("Equipment Usage by Equipment Numbers"), parent)
{
}

frmRGTEU01::frmRGTEU01(const QString& name, const QString& caption, QWidget* parent)
    : SummaryWindow(name, QStringLiteral("RGTIJC1BUF"), parent)
{
    setCaption(caption);
    setClientSize(11040, 8700);
    bwCoJobPERange1 = add<bwCoJobPERange>(QStringLiteral("bwCoJobPERange1"), {120, 60, 8700, 1680});
    addReportControls({120, 1860, 10800, 6060}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    adoptPERange(bwCoJobPERange1);
    setTabOrder({bwCoJobPERange1, cmdBegin, CmdExit});
}

void frmRGTEU01::Report_Load()
{
    strOrientation = QStringLiteral("P");
    SummaryWindow::Report_Load();
}

bool frmRGTEU01::SelectorValid() { return bwCoJobPERange1->CoJobValid() && bwCoJobPERange1->PEValid(); }

QWidget* frmRGTEU01::selector() const { return bwCoJobPERange1; }

void frmRGTEU01::ReadSettings()
{
    readCommonSettings();
    readPESettings(bwCoJobPERange1);
}

void frmRGTEU01::ReadJob()
{
    readNames();
    readPEDates();
}

void frmRGTEU01::SaveSettings()
{
    saveCommonSettings();
    savePESettings();
}

rt::reports::EquipmentSelection frmRGTEU01::periodSelection() const
{
    rt::reports::EquipmentSelection sel = equipmentSelection();
    sel.beginKey.clear();
    sel.endKey.clear();
    sel.inHouse = true;
    sel.dayTiers = false;
    sel.workbook = false;
    sel.periodLine = qvFormatPERange(strRptFPEDate.trimmed(), strRptLPEDate.trimmed(), false);
    return sel;
}

bool frmRGTEU01::RunSheet()
{
    rt::reports::EquipmentSources sources = equipmentSources();
    return equipmentSheets().usageByEquipment(sources, periodSelection());
}
