#pragma once
// Stored repair-order invoices: the amount rule, the gathering of a customer's uninvoiced orders
// into an invoice, tying and freeing orders, and the removal of what an invoice carries.
//
// Contract:
// - `rgt` is the job site's open "CVLRGT.mdb"; an invoice is named by its tag (RGTROINVTAG of
//   RGTROILIST), an order points to its invoice by its own RGTROINVTAG (0: on no invoice), a credit
//   row of RGTROICREDITS by the same field. Engine failures reach the caller as rt::db::Error.
// - CalcInvoiceAmount writes the invoice's AMOUNT: the TOTAL of every order tied to it less the
//   AMOUNT of its credits (Null counts 0), summed as doubles and rounded once to cents with halves
//   to the even cent. It answers false, writing nothing, when no invoice carries the tag (or the
//   tag is 0). Every window that sets an invoice amount goes through it.
// - gatherUninvoicedOrders ties to the invoice each order of the customer on no invoice whose
//   company and job equal the invoice's (the stored texts compared exactly) and whose status is
//   exactly "Uninvoiced", and answers how many of the customer's orders the invoice now carries
//   (those tied before included) and how many more of that company and job, on no invoice, it
//   passed over for their status. It never changes an order's status.
// - freeInvoiceOrders sets RGTROINVTAG 0 on every order of the invoice; removeInvoiceCredits
//   deletes its credit rows. The caller holds the transaction that keeps them with the invoice.
// - tieOrder moves one order (by bookmark in RGTROLIST) onto an invoice and answers the invoice it
//   was on before (0 none), so that invoice's amount can be set again; only an order that still
//   stands as the user's check saw it (orderMoved answers why not, in the caller's transaction),
//   so that no other user's invoicing of it is undone without a word.

#include "platform/db/engine.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace rt::repair {

// The amount rule's value for an invoice, without writing it.
double invoiceAmount(rt::db::Database& rgt, std::int32_t invoiceTag);
bool CalcInvoiceAmount(rt::db::Database& rgt, std::int32_t invoiceTag);

struct GatheredOrders {
    int onInvoice = 0;     // the customer's orders the invoice carries
    int otherStatus = 0;   // orders that would be tied but for a status other than "Uninvoiced"
};

// `step` runs after each order walked (the window system's turn); it may be empty.
GatheredOrders gatherUninvoicedOrders(rt::db::Database& rgt, std::int32_t invoiceTag, std::int32_t cusTag,
                                      std::int16_t cono, const QString& jobNo,
                                      const std::function<void()>& step = {});

void freeInvoiceOrders(rt::db::Database& rgt, std::int32_t invoiceTag, const std::function<void()>& step = {});
void removeInvoiceCredits(rt::db::Database& rgt, std::int32_t invoiceTag);

// The order as a check saw it: its customer and the invoice it was on (0 none).
struct OrderSeen {
    std::int32_t cusTag = 0;
    std::int32_t invoiceTag = 0;
};
enum class OrderMoved { No,
                        Gone,
                        OtherCustomer,
                        OtherInvoice };
OrderMoved orderMoved(rt::db::Database& rgt, const QString& orderBookmark, const OrderSeen& seen);
// Fails with errc::ChangedSinceLoad, writing nothing, where the order no longer stands as seen.
std::int32_t tieOrder(rt::db::Database& rgt, const QString& orderBookmark, std::int32_t invoiceTag,
                      const OrderSeen& seen);

}   // namespace rt::repair
