#pragma once
// The rate changes of a default rate record (ratechanges.h).

#include "rental/ratechanges.h"

class frmRGTRR02 : public RateChangesWindow {
    Q_OBJECT
public:
    frmRGTRR02();
};
