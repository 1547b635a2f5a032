/*
 * Gives the shared invoice status chooser its window name and caption.
 */
#include "repair/frmRGTROI03.h"

frmRGTROI03::frmRGTROI03() : InvoiceStatusChooser(QStringLiteral("frmRGTROI03"), QStringLiteral("R/O Invoice Status"))
{
}
