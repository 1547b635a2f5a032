/*
 * Supplies the caption, label texts and *.bmp pattern with which ChooserForm presents itself as a
 * bitmap picker.
 */
#include "frmCVLBMPSEL.h"

frmCVLBMPSEL::frmCVLBMPSEL()
    : ChooserForm(QStringLiteral("frmCVLBMPSEL"),
                  {QStringLiteral("Select a Bitmap Image File"), QStringLiteral("Drives"),
                   QStringLiteral("File Location:"), QStringLiteral("Label4"), QStringLiteral("BMP Files"),
                   QStringLiteral("*.bmp")})
{
}
