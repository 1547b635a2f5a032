#pragma once
// "Rental Agreement Invoice Credits": the credits of one invoice, subtracted from what it bills.

#include "kinds/invoiceitems.h"

class frmRGTRAI07 : public InvoiceItemsWindow {
    Q_OBJECT
public:
    frmRGTRAI07();

protected:
    void WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag) override;
};
