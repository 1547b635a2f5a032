#pragma once
// "Repair Order Invoice Credits": the credits of one repair-order invoice (RGTROICREDITS), dated
// lines with a description and an amount subtracted from what the invoice bills, kept in place on
// seven rows. It is the invoice items window over the repair-order tables.
//
// Contract:
// - A credit needs a valid date, a description and an amount other than 0 (negative allowed;
//   thousands commas are grouping, so "1,234.50" is 1234.5). Each save stamps the user, date and
//   time into UserName, EDITDATE and EDITTIME.
// - Every unload of a loaded window sets the invoice's amount by CalcInvoiceAmount.

#include "kinds/invoiceitems.h"

#include <cstdint>

class frmRGTROI07 : public InvoiceItemsWindow {
    Q_OBJECT
public:
    frmRGTROI07();

    std::int32_t lngRGTROINVTAG = 0;   // in: the invoice

protected:
    std::int32_t invoiceTag() const override { return lngRGTROINVTAG; }
    void writeRow(rt::db::Recordset& rs, bool adding) override;
    // Credits carry no stamps.
    void writeDependents(rt::db::Recordset& rs, bool adding) override
    {
        (void)rs;
        (void)adding;
    }
    void WriteInvoiceTotal(rt::db::Database& rgt, std::int32_t invoiceTag) override;
};
