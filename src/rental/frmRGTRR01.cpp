/*
 * Sets up the shared rates window for the default rates.
 */
#include "rental/frmRGTRR01.h"

frmRGTRR01::frmRGTRR01() : RentalRatesWindow(QStringLiteral("frmRGTRR01"), rt::rental::defaultRates()) {}
