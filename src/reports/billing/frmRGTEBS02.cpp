/*
 * Lets the user pick a company, job and date range and passes them on as a selection bounded by
 * date keys. CheckRange() must find the period endings for the dates before the run goes on; the
 * settings methods restore and save the range and the cost-code levels.
 */
#include "reports/billing/frmRGTEBS02.h"

#include "core/cvlfunctions.h"
#include "core/qvdate.h"
#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/seams.h"
#include "search/periodselectors.h"

using namespace rt::ui;
using rt::db::Value;

frmRGTEBS02::frmRGTEBS02(QWidget* parent) : CostCodeSummaryWindow(QStringLiteral("frmRGTEBS02"), parent)
{
    setCaption(QStringLiteral("Equipment Billing Summary Sheets by Cost Codes - Date Range"));
    bwCoJobDateRange1 = add<bwCoJobDateRange>(QStringLiteral("bwCoJobDateRange1"), {120, 60, 8700, 1680});
    adoptDateRange(bwCoJobDateRange1);
    setTabOrder({bwCoJobDateRange1, cboLCCG[0], cboLCCG[1], cboLCCG[2], cmdBegin, CmdExit});
}

void frmRGTEBS02::Report_Load()
{
    if (bolInHouseRate) setCaption(QStringLiteral("Equipment Usage Summary Sheets by Cost Codes - Date Range"));
    strOrientation = QStringLiteral("P");
    CostCodeSummaryWindow::Report_Load();
}

// The dates are judged only when company and job are valid.
bool frmRGTEBS02::SelectorValid() { return bwCoJobDateRange1->CoJobValid() && bwCoJobDateRange1->DatesValid(); }

QWidget* frmRGTEBS02::selector() const { return bwCoJobDateRange1; }

void frmRGTEBS02::ReadSettings()
{
    readCommonSettings();
    readDateSettings(bwCoJobDateRange1);
    readLevelSettings();
}

bool frmRGTEBS02::CheckRange()
{
    QString message;
    // On failure the message says why; the focus then returns to the selector so the dates can be
    // changed.
    if (periodsOfDates(message)) return true;
    MsgBox(message, vbCritical, QStringLiteral("Cannot Continue"));
    bwCoJobDateRange1->setFocus();
    return false;
}

void frmRGTEBS02::SaveSettings()
{
    saveCommonSettings();
    saveDateSettings();
    saveLevelSettings();
}

void frmRGTEBS02::FillSelection(rt::reports::Selection& sel)
{
    // The keys carry the range itself, while the texts serve only the printed period line.
    sel.beginKey = strBDateKey;
    sel.endKey = strEDateKey;
    sel.periodLine = QStringLiteral("From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText;
}

rt::reports::Variant frmRGTEBS02::SheetVariant() const
{
    rt::reports::Variant v;
    // Marks the sheet as bounded by dates; the flags not set here keep their defaults.
    v.dateRange = true;
    v.inHouse = bolInHouseRate;
    return v;
}
