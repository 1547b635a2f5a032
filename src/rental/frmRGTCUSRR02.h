#pragma once
// The rate changes of a customer rate record (ratechanges.h).

#include "rental/ratechanges.h"

class frmRGTCUSRR02 : public RateChangesWindow {
    Q_OBJECT
public:
    frmRGTCUSRR02();
};
