/*
 * Fits the invoice items window to the credits table: the base class carries a row from entry to
 * save, and the overrides here add the stamps to that row and refresh the invoice's amount.
 */
#include "repair/frmRGTROI07.h"

#include "core/qvdate.h"
#include "platform/ui/seams.h"
#include "repair/roinvoices.h"

using rt::db::Value;

frmRGTROI07::frmRGTROI07()
    : InvoiceItemsWindow(QStringLiteral("frmRGTROI07"), QStringLiteral("Repair Order Invoice Credits"),
                         InvoiceItemsKind{QStringLiteral("RGTROICREDITS"), QString(), QStringLiteral("RGTROILIST"),
                                          QStringLiteral("RGTROINVTAG"), true})
{
    // The stamps of the last save are whoever saved last.
    entryBinding().keepLast({QStringLiteral("UserName"), QStringLiteral("EDITDATE"), QStringLiteral("EDITTIME")});
}

void frmRGTROI07::writeRow(rt::db::Recordset& rs, bool adding)
{
    // The base fills the record first, and the stamps go into that same record, for an edit as for
    // an add.
    InvoiceItemsWindow::writeRow(rs, adding);
    rs[QStringLiteral("UserName")].setValue(Value(strUSERNAME));
    rs[QStringLiteral("EDITDATE")].setValue(Value(cvlGetToday()));
    rs[QStringLiteral("EDITTIME")].setValue(Value(rt::ui::now().time().toString(QStringLiteral("h:mm AP"))));
}

void frmRGTROI07::WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag)
{
    rt::repair::CalcInvoiceAmount(rgt, invoiceTag);
}
