/*
 * Prints through the shared rate report window, using customer rates.
 */
#include "rental/frmRGTCUSRR03.h"

frmRGTCUSRR03::frmRGTCUSRR03() : RateReportWindow(QStringLiteral("frmRGTCUSRR03"), rt::rental::customerRates()) {}
