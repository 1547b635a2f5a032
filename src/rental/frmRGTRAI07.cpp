#include "rental/frmRGTRAI07.h"

#include "rental/invoices.h"

frmRGTRAI07::frmRGTRAI07()
    : InvoiceItemsWindow(QStringLiteral("frmRGTRAI07"), QStringLiteral("Rental Agreement Invoice Credits"),
                         QStringLiteral("RGTRAICLIST"), QStringLiteral("RGTRAICTAG"))
{
}

void frmRGTRAI07::WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    rt::rental::UpdateInvoiceTotal(rgt, invoiceTag);
}
