/*
 * Lays out the cost-code billing window and runs it through clientBilling().costCodes(), where
 * bolPerPeriod decides whether the lines of a period ending are merged.
 */
#include "reports/billing/frmRGTEBS08.h"

#include "search/periodselectors.h"

#include <QProgressBar>

using namespace rt::ui;

frmRGTEBS08::frmRGTEBS08(QWidget* parent)
    : frmRGTEBS08(QStringLiteral("frmRGTEBS08"), QStringLiteral("Equipment Billing Summary with Cost Codes - Date Range"),
                  QStringLiteral("Equipment Billing Summary with Cost Codes.xls"), false, parent)
{
}

// Shared by both windows: name, caption, workbook and the flag differ, while the layout and the
// buffer EBS08BUFFER are the same.
frmRGTEBS08::frmRGTEBS08(const QString& name, const QString& caption, const QString& workbook, bool perPeriod,
                         QWidget* parent)
    : ClientBillingWindow(name, QStringLiteral("EBS08BUFFER"), workbook, parent), bolPerPeriod(perPeriod)
{
    setCaption(caption);
    setClientSize(11040, 8700);
    addChoiceAndNote(120, 1860, {4200, 1860, 6000, 255});
    addReportControls({120, 3000, 10800, 4920}, {120, 8340, 7000, 255}, {8520, 8040, 1095, 375}, {9765, 8040, 1095, 375});
    ProgressBar1 = addProgressBar(QStringLiteral("ProgressBar1"), {120, 8040, 7000, 255});
    setProgressBar(ProgressBar1);
    setTabOrder({bwCoJobDateRange1, ckbCreateExcel, cmdBegin, CmdExit});
}

bool frmRGTEBS08::RunSheet()
{
    rt::reports::ClientSources sources = clientSources();
    rt::reports::ClientSelection sel = clientSelection();
    // The flag is the only setting added to the base selection.
    sel.perPeriod = bolPerPeriod;
    return clientBilling().costCodes(sources, sel);
}
