#include "rental/frmRGTRAI08.h"

frmRGTRAI08::frmRGTRAI08()
    : InvoiceItemsWindow(QStringLiteral("frmRGTRAI08"), QStringLiteral("Rental Agreement Invoice Other Charges"),
                         QStringLiteral("RGTRAIOLIST"), QStringLiteral("RGTRAIOTAG"))
{
}
