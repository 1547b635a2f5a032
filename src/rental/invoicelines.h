#pragma once
// The invoice lines of one agreement on a rental invoice: one row of RGTRAILLIST per line of the
// agreement, priced for the part of the line's period that falls into the invoice period. The
// invoice's agreement list runs it when an agreement is put on the invoice or changed there, and
// the line-detail window when the user refreshes the detail; both get the same fee.
//
// Contract:
// - A line is priced when it has a start and a stop date and its period meets the invoice period
//   (a single common day is enough); the row then carries that common part's dates. Any other line
//   gets a row with its own dates and zero counts and amount.
// - Fee method 1 prices the part afresh with the rates standing now, looked up with the agreement's
//   customer and the company and job the caller names (the invoice's on the invoice's agreement
//   list, the agreement's own on the line detail). When no rate record exists the line is priced at
//   0, and the invoice's agreement list also shows "Could Not Find Any Rates for Equipment Number: ...".
//   A part reaching the 50th month boundary shows the limit box and is charged up to it.
// - Any other fee method applies the line's stored fee type and fee rate to the part's days; the
//   tier is not chosen again.
// - A row already generated for the agreement row and line is updated in place (its tag kept, a
//   fresh edit stamp); otherwise a row is added with a new tag and an add stamp. Nothing is
//   deleted and no total is written.
// - It runs inside the caller's transaction of `cvlrgt`'s workspace: new rows' tags are drawn
//   through that session (qvDrawTag), so the rows and the counter are kept or undone together.
//   Nothing here shows a box or yields: the boxes named above go into `boxes`, for the caller to
//   show once its transaction is over. Engine failures reach the caller as rt::db::Error.

#include "platform/db/engine.h"
#include "platform/ui/seams.h"

#include <QString>

#include <cstdint>

namespace rt::rental {

struct InvoiceLineContext {
    QString dataPath;                   // job-site folder
    QString userName;                   // audit stamps
    std::int32_t agreementTag = 0;      // RGTRATAG of the agreement
    std::int32_t agreementRowTag = 0;   // RGTRAIDTAG of its row on the invoice
    QString invoiceStart;               // FSTART and FSTOP of the invoice
    QString invoiceStop;
    std::int16_t feeMethod = 1;   // 1: calendar months; any other: the stored fee type and rate
    bool invoiceCoJob = false;    // rates of the company and job below, not the agreement's
    std::int16_t cono = 0;
    QString jobNo;
    bool reportMissingRates = false;   // the "Could Not Find Any Rates" box
};

// Generates the rows.
void BuildInvoiceLines(const rt::db::Database& cvlrgt, const InvoiceLineContext& context, rt::ui::LaterBoxes& boxes);

}   // namespace rt::rental
