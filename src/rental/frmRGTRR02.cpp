/*
 * Sets up the shared rate changes window for default rates.
 */
#include "rental/frmRGTRR02.h"

frmRGTRR02::frmRGTRR02() : RateChangesWindow(QStringLiteral("frmRGTRR02"), rt::rental::defaultRates()) {}
