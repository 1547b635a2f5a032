/*
 * Hands its own titles and a true perPeriod to frmRGTEBS08, which does the rest.
 */
#include "reports/billing/frmRGTEBS10.h"

frmRGTEBS10::frmRGTEBS10(QWidget* parent)
    : frmRGTEBS08(QStringLiteral("frmRGTEBS10"),
                  QStringLiteral("Equipment Billing Summary with Cost Codes - Date Range with PE Date"),
                  QStringLiteral("Equipment Billing Summary with Cost Codes with PE Date.xls"), true, parent)
{
}
