/*
 * Runs the shared rate changes window on the customer rates.
 */
#include "rental/frmRGTCUSRR02.h"

frmRGTCUSRR02::frmRGTCUSRR02() : RateChangesWindow(QStringLiteral("frmRGTCUSRR02"), rt::rental::customerRates()) {}
