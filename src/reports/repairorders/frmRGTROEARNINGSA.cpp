/*
 * Builds the earnings table for one customer in two variants, then fills it from walkCustomer. The
 * column list and the headings grow side by side and must stay the same length, since they
 * describe the same cells. walkCustomer calls back once with an order's amounts and once with a
 * unit's sums; the variant decides which of the two prints, while the totals always come from the
 * orders. Each line goes through printOrderLine with two sets of texts, one for the printed table
 * and one for the workbook.
 */
#include "reports/repairorders/frmRGTROEARNINGSA.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "print/boxtable.h"
#include "print/qvprint.h"

using namespace rt::ui;
using rt::print::BoxColumn;
using rt::print::BoxTable;

frmRGTROEARNINGSA::frmRGTROEARNINGSA(QWidget* parent)
    : EarningsWindow({QStringLiteral("frmRGTROEARNINGSA"), QStringLiteral("Repair Order Earnings Report by Customer"),
                      true, "RGTMAKEEXCELCUSROCR"},
                     parent)
{
}

bool frmRGTROEARNINGSA::PrintEarningsByCustomer()
{
    lockFields();
    const bool summary = bolSummaryMode;
    // The indent centres the narrower table: the summary columns add up to 5100 + 7 * 1200 =
    // 13500, the detailed ones to 5300 + 8400 + 1000 = 14700, and half the difference is 600.
    const int indent = summary ? 600 : 0;
    const QString blank = QStringLiteral(" ");
    std::vector<BoxColumn> columns;
    std::vector<QString> heads;
    if (summary) {
        columns = {{1100, BoxColumn::Left}, {4000, BoxColumn::Left}};
        heads = {QStringLiteral("Unit No."), QStringLiteral("Description")};
    } else {
        columns = {{1100, BoxColumn::Left}, {1400, BoxColumn::Left}, {1200, BoxColumn::Left}, {1600, BoxColumn::Left}};
        heads = {QStringLiteral("Date"), QStringLiteral("Unit No."), QStringLiteral("R/O Number"),
                 QStringLiteral("Cust. PO #")};
    }
    // Must be taken before the amounts are added: 2 text columns in summary, 4 in detailed, so the
    // workbook's amounts start in column 3 or 5.
    const size_t firstAmount = columns.size();
    for (const char* h : {"Labor", "Parts", "Amount", "Labor", "Parts", "Amount", "Net"}) {
        columns.push_back({1200, BoxColumn::Right});
        heads.push_back(QString::fromLatin1(h));
    }
    if (!summary) {
        columns.push_back({1000, BoxColumn::Left});
        heads.push_back(QStringLiteral("R/O Status"));
    }
    BoxTable table = earningsTable(columns, {orderBands(columns, firstAmount), {heads, {}}}, indent,
                                   QStringLiteral("   Customer: ") + strCUSNO.trimmed() + QStringLiteral("  ") +
                                       strCUSNAME.trimmed());

    const OrderLineLayout layout{int(firstAmount) + 1, !summary};
    writeOrderBookHeading(
        QStringLiteral("  Customer: ") + strCUSNO.trimmed() + QStringLiteral("  ") + strCUSNAME.trimmed(), heads, layout);
    auto line = [&](const std::vector<QString>& texts, const std::vector<QString>& bookTexts, const EarningsAmounts& a,
                    bool bold,
                    const QString& status) { printOrderLine(table, layout, texts, bookTexts, a, bold, status); };
    EarningsAmounts total;
    walkCustomer(
        lngCUSTAG, false,
        [&](const OrderInfo& o, const EarningsAmounts& a) {
            // Counted in both variants. The unit sums below hold the same orders again, so adding
            // them too would double the totals.
            total += a;
            if (!summary)
                line({o.date, o.unitNo, o.number, o.customerPO},
                     {o.date, QStringLiteral("'") + o.unitNo, QStringLiteral("'") + o.number,
                      QStringLiteral("'") + o.customerPO},
                     a, false, o.status);
        },
        [&](const OrderInfo& o, const EarningsAmounts& unit) {
            if (summary)
                line({o.unitNo, o.description}, {QStringLiteral("'") + o.unitNo, QStringLiteral("'") + o.description},
                     unit, false, {});
        });
    // The printed line needs a text for each text column, 2 or 4, hence the blanks; the workbook
    // gets the caption alone.
    if (summary)
        line({QStringLiteral("Totals: "), blank}, {QStringLiteral("Totals:")}, total, true, {});
    else
        line({QStringLiteral("Totals: "), blank, blank, blank}, {QStringLiteral("Totals:")}, total, true, blank);
    return bolContinue;
}
