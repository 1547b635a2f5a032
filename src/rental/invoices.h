#pragma once
// Stored rental-agreement invoices: the operations on an invoice and the rows under it (its
// agreements in RGTRAIDLIST with their lines in RGTRAILLIST, its credits in RGTRAICLIST, its other
// charges in RGTRAIOLIST) that several windows share, and the invoice statuses.
//
// Contract:
// - `rgt` is the job site's open "CVLRGT.mdb"; invoices are named by their tag (`RGTRAITAG`),
//   agreement rows by theirs (`RGTRAIDTAG`). Engine failures reach the caller as rt::db::Error.
// - UpdateInvoiceTotal writes the invoice's AMOUNT: the subtotals of its agreements plus its other
//   charges minus its credits (Null counts 0), rounded to cents with halves to the even cent. It
//   answers false, writing nothing, when no invoice carries the tag.
// - deleteInvoice removes in one transaction the header and everything under it, and frees the
//   agreements it billed (RGTRAITAG 0, where it still names this invoice): after a failure
//   everything is as it was. It answers false when no invoice carries the tag.

#include "kinds/documenttags.h"

#include "platform/db/engine.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace rt::rental {

bool UpdateInvoiceTotal(rt::db::Database& rgt, std::int32_t raiTag);

// What the lines of an invoice are priced and checked by: its number, period, customer, company
// and job, as the invoice holds them now (read inside the caller's transaction, under its write
// lock, where no other user changes them meanwhile). Nothing when no invoice carries the tag.
struct InvoiceTerms {
    QString number;
    QString start;
    QString stop;
    std::int32_t customer = 0;
    std::int16_t company = 0;
    QString job;
};
std::optional<InvoiceTerms> invoiceTerms(rt::db::Database& rgt, std::int32_t raiTag);

// The sum of AMOUNT over the invoice lines of one agreement row, unrounded.
double invoiceLinesTotal(rt::db::Database& rgt, std::int32_t raidTag);

// Deletes the invoice lines of one agreement row.
void deleteInvoiceLines(rt::db::Database& rgt, std::int32_t raidTag);

// Sets the agreement's RGTRAITAG; a missing agreement is left alone.
void setAgreementInvoice(rt::db::Database& rgt, std::int32_t raTag, std::int32_t raiTag);

bool deleteInvoice(rt::db::Workspace& ws, rt::db::Database& rgt, std::int32_t raiTag);

// The five invoice statuses, index 0 to 4, read from the invoice status chooser loaded unseen.
QList<rt::kinds::DocumentStatus> invoiceStatuses();

}   // namespace rt::rental
