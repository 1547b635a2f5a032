/*
 * Binds the shared rental rate window to the customer rate definition.
 */
#include "rental/frmRGTCUSRR01.h"

frmRGTCUSRR01::frmRGTCUSRR01() : RentalRatesWindow(QStringLiteral("frmRGTCUSRR01"), rt::rental::customerRates()) {}
