#pragma once
// "Rental Agreement Invoice Other Charges": the other charges of one invoice, billed beside its
// agreements.

#include "rental/invoiceitems.h"

class frmRGTRAI08 : public InvoiceItemsWindow {
    Q_OBJECT
public:
    frmRGTRAI08();
};
