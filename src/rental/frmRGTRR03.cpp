/*
 * Sets up the shared rate report for the default rates.
 */
#include "rental/frmRGTRR03.h"

frmRGTRR03::frmRGTRR03() : RateReportWindow(QStringLiteral("frmRGTRR03"), rt::rental::defaultRates()) {}
