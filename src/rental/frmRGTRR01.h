#pragma once
// The default rental rate window (rateswindow.h).

#include "rental/rateswindow.h"

class frmRGTRR01 : public RentalRatesWindow {
    Q_OBJECT
public:
    frmRGTRR01();
};
