#include "rental/frmRGTRAI04.h"

frmRGTRAI04::frmRGTRAI04() : InvoiceStatusChooser(QStringLiteral("frmRGTRAI04"), QStringLiteral("R/A Invoice Status"))
{
}
