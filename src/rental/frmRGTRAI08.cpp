#include "rental/frmRGTRAI08.h"

#include "rental/invoices.h"

frmRGTRAI08::frmRGTRAI08()
    : InvoiceItemsWindow(QStringLiteral("frmRGTRAI08"), QStringLiteral("Rental Agreement Invoice Other Charges"),
                         QStringLiteral("RGTRAIOLIST"), QStringLiteral("RGTRAIOTAG"))
{
}

void frmRGTRAI08::WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    rt::rental::UpdateInvoiceTotal(rgt, invoiceTag);
}
