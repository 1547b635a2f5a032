#pragma once
// The printout of a customer's rental rates (rateprint.h).

#include "rental/rateprint.h"

class frmRGTCUSRR03 : public RateReportWindow {
    Q_OBJECT
public:
    frmRGTCUSRR03();
};
