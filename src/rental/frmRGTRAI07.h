#pragma once
// "Rental Agreement Invoice Credits": the credits of one invoice, subtracted from what it bills.

#include "rental/invoiceitems.h"

class frmRGTRAI07 : public InvoiceItemsWindow {
    Q_OBJECT
public:
    frmRGTRAI07();
};
