/*
 * Collects a company, job and range of period endings and turns them into the selection and
 * variant from which the summary sheet is made. Report_Load() fixes the kind of sheet from
 * strREPORTTYPE and bolInHouseRate, so both must be set before the window loads. The settings
 * methods restore and save the same choices, and the shared cost-code window supplies the rest of
 * the run.
 */
#include "reports/billing/frmRGTEBS01.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/report/reportcontrol.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

frmRGTEBS01::frmRGTEBS01(QWidget* parent) : CostCodeSummaryWindow(QStringLiteral("frmRGTEBS01"), parent)
{
    setCaption(QStringLiteral("Equipment Billing Summary Sheets by Cost Codes - Period Endings"));
    bwCoJobPERange1 = add<bwCoJobPERange>(QStringLiteral("bwCoJobPERange1"), {120, 60, 8700, 1680});
    // The raw data dump writes a workbook of its own beside the standard one, and the label names
    // the file as it is written (.xlsx).
    addWorkbookChoice(
        5820, 1860,
        [this] {
            // Put together when called, not in the constructor, since bolRawDataDump is first set
            // in Report_Load(). An in-house standard sheet gives "Equipment Usage Summary Sheet by
            // PE.xlsx".
            return QStringLiteral("Equipment ") + (bolInHouseRate ? QStringLiteral("Usage") : QStringLiteral("Billing")) +
                   QStringLiteral(" Summary Sheet by PE") +
                   (bolRawDataDump ? QStringLiteral(" - Raw Data Dump") : QString()) + QStringLiteral(".xlsx");
        },
        false);
    adoptPERange(bwCoJobPERange1);
    setTabOrder({bwCoJobPERange1, cboLCCG[0], cboLCCG[1], cboLCCG[2], ckbCreateExcel, cmdBegin, CmdExit});
}

void frmRGTEBS01::Report_Load()
{
    bolRawDataDump = strREPORTTYPE == QLatin1String("R");
    if (bolRawDataDump) setCaption(caption() + QStringLiteral(" - Raw Data Dump"));
    if (bolInHouseRate) setCaption(QStringLiteral("Equipment Usage Summary Sheets by Cost Codes - Period Endings"));
    if (bolRawDataDump) {
        // The printer setup and strOrientation have to change together; the raw data dump is the
        // only landscape sheet here.
        VSPrinter->setOrientation(1);
        VSPrinter->setPaperSize(5);
        strOrientation = QStringLiteral("L");
    } else {
        strOrientation = QStringLiteral("P");
    }
    // The base load comes last, once caption, printer and orientation are settled.
    CostCodeSummaryWindow::Report_Load();
}

// The period endings are checked only after company and job have passed.
bool frmRGTEBS01::SelectorValid() { return bwCoJobPERange1->CoJobValid() && bwCoJobPERange1->PEValid(); }

QWidget* frmRGTEBS01::selector() const { return bwCoJobPERange1; }

void frmRGTEBS01::ReadSettings()
{
    readCommonSettings();
    readPESettings(bwCoJobPERange1);
    readLevelSettings();
    setWorkbookChoice(setting("RGTMAKEEXCELROALR").toInteger());
}

void frmRGTEBS01::SaveSettings()
{
    saveCommonSettings();
    savePESettings();
    saveLevelSettings();
    // Must stay the same key that ReadSettings() reads, or the workbook choice is lost between
    // runs.
    saveSetting("RGTMAKEEXCELROALR", Value::integer(intCreateExcel));
}

void frmRGTEBS01::FillSelection(rt::reports::Selection& sel)
{
    sel.periodLine = qvFormatPERange(strRptFPEDate.trimmed(), strRptLPEDate.trimmed(), false);
    sel.workbookPath = strExcelFilePath;
}

rt::reports::Variant frmRGTEBS01::SheetVariant() const
{
    rt::reports::Variant v;
    v.rawDataDump = bolRawDataDump;
    v.inHouse = bolInHouseRate;
    v.useMethod2 = bolUseMethod2;
    v.createWorkbook = bolCreateExcel;
    return v;
}
