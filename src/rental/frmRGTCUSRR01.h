#pragma once
// The customer rental rate window (rateswindow.h).

#include "rental/rateswindow.h"

class frmRGTCUSRR01 : public RentalRatesWindow {
    Q_OBJECT
public:
    frmRGTCUSRR01();
};
