/*
 * Supplies the captions and *.mdb pattern with which ChooserForm presents itself as a location
 * chooser.
 */
#include "frmDBPSearch.h"

frmDBPSearch::frmDBPSearch()
    : ChooserForm(QStringLiteral("frmDBPSearch"),
                  {QStringLiteral("Select a Location"), QStringLiteral("Disks"), QStringLiteral("Location:"),
                   QStringLiteral("Label4"), QStringLiteral("Database Files"), QStringLiteral("*.mdb")})
{
}
