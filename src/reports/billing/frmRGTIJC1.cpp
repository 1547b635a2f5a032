/*
 * Sets up the cost-code summary window for in-house cost over a range of period endings. The base
 * class drives the run; the overrides here supply the selector, the stored settings, the period
 * line and the variant flags that turn the common report into this one.
 */
#include "reports/billing/frmRGTIJC1.h"

#include "core/qvdate.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

frmRGTIJC1::frmRGTIJC1(QWidget* parent) : CostCodeSummaryWindow(QStringLiteral("frmRGTIJC1"), parent)
{
    setCaption(QStringLiteral("Internal Cost Report by Cost Codes - Range of Period Endings"));
    bwCoJobPERange1 = add<bwCoJobPERange>(QStringLiteral("bwCoJobPERange1"), {120, 60, 8700, 1680});
    addWorkbookChoice(5820, 1860, [] { return QStringLiteral("RGT Internal Cost Report by PE.xlsx"); });
    adoptPERange(bwCoJobPERange1);
    setTabOrder({bwCoJobPERange1, cboLCCG[0], cboLCCG[1], cboLCCG[2], ckbCreateExcel, cmdBegin, CmdExit});
}

void frmRGTIJC1::Report_Load()
{
    // Set before the base load, so that landscape already holds while it runs.
    strOrientation = QStringLiteral("L");
    CostCodeSummaryWindow::Report_Load();
}

bool frmRGTIJC1::SelectorValid() { return bwCoJobPERange1->PEValid() && bwCoJobPERange1->CoJobValid(); }

QWidget* frmRGTIJC1::selector() const { return bwCoJobPERange1; }

void frmRGTIJC1::ReadSettings()
{
    readCommonSettings();
    readPESettings(bwCoJobPERange1);
    readLevelSettings();
    // SaveSettings must write this same key, or the workbook choice is not remembered.
    setWorkbookChoice(setting("RGTMAKEEXCELROALR").toInteger());
}

void frmRGTIJC1::SaveSettings()
{
    saveCommonSettings();
    savePESettings();
    saveLevelSettings();
    saveSetting("RGTMAKEEXCELROALR", Value::integer(intCreateExcel));
}

// Adds only what the range selector and workbook choice decide: the printed period line and the
// path.
void frmRGTIJC1::FillSelection(rt::reports::Selection& sel)
{
    sel.periodLine = qvFormatPERange(strRptFPEDate.trimmed(), strRptLPEDate.trimmed(), false);
    sel.workbookPath = strExcelFilePath;
}

rt::reports::Variant frmRGTIJC1::SheetVariant() const
{
    rt::reports::Variant v;
    v.internalCost = true;
    v.inHouse = true;
    v.createWorkbook = bolCreateExcel;
    return v;
}

// One report per window: its levels and workbook choice stay as they ran.
bool frmRGTIJC1::RunSheet()
{
    // Locked before the base run starts, so the levels on show remain those of the report.
    for (ComboBox* box : cboLCCG) box->setEnabled(false);
    ckbCreateExcel->setEnabled(false);
    return CostCodeSummaryWindow::RunSheet();
}
