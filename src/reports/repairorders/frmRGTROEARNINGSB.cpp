/*
 * Runs through the customers by the CUSNAME index and has walkCustomer report the orders and units
 * of each, so one table and one running total span them all. The printed table and the workbook
 * differ here: the workbook has a column for the customer's name and, in detailed mode, one for
 * the order status, which is why headings are kept in two lists. A line therefore carries separate
 * texts for each. A stop shows in bolContinue or in nextRow() and ends the customer loop; the
 * totals line follows in either case.
 */
#include "reports/repairorders/frmRGTROEARNINGSB.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "print/boxtable.h"
#include "print/qvprint.h"

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxColumn;
using rt::print::BoxTable;

frmRGTROEARNINGSB::frmRGTROEARNINGSB(QWidget* parent)
    : EarningsWindow({QStringLiteral("frmRGTROEARNINGSB"), QStringLiteral("Repair Order Earnings Report"), false,
                      "RGTMAKEEXCELCUSROCR"},
                     parent)
{
}

bool frmRGTROEARNINGSB::PrintEarningsAllCustomers()
{
    lockFields();
    const bool summary = bolSummaryMode;
    const QString blank = QStringLiteral(" ");
    std::vector<BoxColumn> columns;
    std::vector<QString> heads, bookHeads;
    if (summary) {
        columns = {{1100, BoxColumn::Left}, {1100, BoxColumn::Left}, {4000, BoxColumn::Left}};
        heads = {QStringLiteral("Cus. #"), QStringLiteral("Unit No."), QStringLiteral("Description")};
        bookHeads = {QStringLiteral("Cus. #"), QStringLiteral("Customer"), QStringLiteral("Unit No."),
                     QStringLiteral("Description")};
    } else {
        columns = {{1000, BoxColumn::Left},
                   {1100, BoxColumn::Left},
                   {1400, BoxColumn::Left},
                   {1200, BoxColumn::Left},
                   {1600, BoxColumn::Left}};
        heads = {QStringLiteral("Cus. #"), QStringLiteral("Date"), QStringLiteral("Unit No."),
                 QStringLiteral("R/O Number"), QStringLiteral("Cust. PO #")};
        bookHeads = {QStringLiteral("Cus. #"), QStringLiteral("Customer"), QStringLiteral("Date"),
                     QStringLiteral("Unit No."), QStringLiteral("R/O Number"), QStringLiteral("Cust. PO #")};
    }
    // Both counts are taken before the loop below adds the amount headings. In summary there are 3
    // printed text columns and the workbook's amounts start in column 4 + 1 = 5; in detailed it is
    // 5 columns and 6 + 1 = 7.
    const size_t firstAmount = columns.size();
    // The workbook names each customer beside its number: its amounts begin a column later.
    const OrderLineLayout layout{int(bookHeads.size()) + 1, false};
    for (const char* h : {"Labor", "Parts", "Amount", "Labor", "Parts", "Amount", "Net"}) {
        columns.push_back({1200, BoxColumn::Right});
        heads.push_back(QString::fromLatin1(h));
        bookHeads.push_back(QString::fromLatin1(h));
    }
    // The status is a workbook column only. The detailed table is already 6300 + 8400 = 14700 wide
    // without it, as wide as the report by customer is with it.
    if (!summary) bookHeads.push_back(QStringLiteral("R/O Status"));
    BoxTable table = earningsTable(columns, {orderBands(columns, firstAmount), {heads, {}}});

    writeOrderBookHeading(strReportTitle, bookHeads, layout);
    auto line = [&](const std::vector<QString>& texts, const std::vector<QString>& bookTexts, const EarningsAmounts& a,
                    bool bold,
                    const QString& status) { printOrderLine(table, layout, texts, bookTexts, a, bold, status); };
    EarningsAmounts total;
    auto& c = rsCUSTOMERS;
    c.setIndex(QStringLiteral("CUSNAME"));
    if (!c.eof()) c.moveFirst();
    while (bolContinue && qvInbounds(c)) {
        // The customer's fields are read once, before the walk, and the callbacks use these copies
        // for each line.
        const QString cusNo = qvNullCheck(c[QStringLiteral("CUSNO")]).toString();
        const QString name = qvNullCheck(c[QStringLiteral("Name")]).toString();
        const std::int32_t cusTag = qvNullCheck(c[QStringLiteral("CUSTAG")]).toLong();
        const QString quoted = QStringLiteral("'") + cusNo;
        const QString quotedName = QStringLiteral("'") + name;
        walkCustomer(
            cusTag, true,
            [&](const OrderInfo& o, const EarningsAmounts& a) {
                // Added per order in both variants; the unit sums passed to the second callback
                // repeat these amounts and must stay out of the total.
                total += a;
                // The workbook texts are put together only while a workbook is open; otherwise an
                // empty list is passed. Their order must follow bookHeads, with the name right
                // after the number.
                if (!summary)
                    line({cusNo, o.date, o.unitNo, o.number, o.customerPO},
                         book.isOpen()
                             ? std::vector<QString>{quoted, quotedName, o.date, QStringLiteral("'") + o.unitNo,
                                                    QStringLiteral("'") + o.number, QStringLiteral("'") + o.customerPO}
                             : std::vector<QString>{},
                         a, false, o.status);
            },
            [&](const OrderInfo& o, const EarningsAmounts& unit) {
                if (summary)
                    line({cusNo, o.unitNo, o.description},
                         book.isOpen() ? std::vector<QString>{quoted, quotedName, QStringLiteral("'") + o.unitNo,
                                                              QStringLiteral("'") + o.description}
                                       : std::vector<QString>{},
                         unit, false, {});
            });
        c.moveNext();
        // Asked after each customer, with or without orders, so a long stretch of customers that
        // print nothing can still be interrupted.
        if (!nextRow()) break;
    }
    // One cell for each printed text column, the same 3 or 5 as firstAmount.
    std::vector<QString> totals(summary ? 3 : 5, blank);
    totals[0] = QStringLiteral("Totals: ");
    line(totals, {QStringLiteral("Totals:")}, total, true, {});
    return bolContinue;
}
