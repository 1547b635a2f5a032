#pragma once
// The printout of the default rental rates (rateprint.h).

#include "rental/rateprint.h"

class frmRGTRR03 : public RateReportWindow {
    Q_OBJECT
public:
    frmRGTRR03();
};
