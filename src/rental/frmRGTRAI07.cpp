#include "rental/frmRGTRAI07.h"

frmRGTRAI07::frmRGTRAI07()
    : InvoiceItemsWindow(QStringLiteral("frmRGTRAI07"), QStringLiteral("Rental Agreement Invoice Credits"),
                         QStringLiteral("RGTRAICLIST"), QStringLiteral("RGTRAICTAG"))
{
}
