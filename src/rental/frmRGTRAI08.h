#pragma once
// "Rental Agreement Invoice Other Charges": the other charges of one invoice, billed beside its
// agreements.

#include "kinds/invoiceitems.h"

class frmRGTRAI08 : public InvoiceItemsWindow {
    Q_OBJECT
public:
    frmRGTRAI08();

protected:
    void WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag) override;
};
