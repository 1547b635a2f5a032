#include "reports/repairorders/frmRGTROEARNINGSB.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "print/boxtable.h"
#include "print/qvprint.h"

using namespace rt::ui;
using rt::db::Value;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
constexpr int kPageLimit = 11500;
const QString kRetail = QStringLiteral("                   Retail");
const QString kInHouse = QStringLiteral("        In House Cost");
}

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
    std::vector<int> spanWidths;
    if (summary) {
        columns = {{1100, BoxColumn::Left}, {1100, BoxColumn::Left}, {4000, BoxColumn::Left}};
        heads = {QStringLiteral("Cus. #"), QStringLiteral("Unit No."), QStringLiteral("Description")};
        bookHeads = {QStringLiteral("Cus. #"), QStringLiteral("Customer"), QStringLiteral("Unit No."),
                     QStringLiteral("Description")};
        spanWidths = {6200, 3600, 3600, 1200};
    } else {
        columns = {{1000, BoxColumn::Left}, {1100, BoxColumn::Left}, {1400, BoxColumn::Left}, {1200, BoxColumn::Left},
                   {1600, BoxColumn::Left}};
        heads = {QStringLiteral("Cus. #"), QStringLiteral("Date"), QStringLiteral("Unit No."), QStringLiteral("R/O Number"),
                 QStringLiteral("Cust. PO #")};
        bookHeads = {QStringLiteral("Cus. #"),   QStringLiteral("Customer"),   QStringLiteral("Date"),
                     QStringLiteral("Unit No."), QStringLiteral("R/O Number"), QStringLiteral("Cust. PO #")};
        spanWidths = {6300, 3600, 3600, 1200};
    }
    for (const char* h : {"Labor", "Parts", "Amount", "Labor", "Parts", "Amount", "Net"}) {
        columns.push_back({1200, BoxColumn::Right});
        heads.push_back(QString::fromLatin1(h));
        bookHeads.push_back(QString::fromLatin1(h));
    }
    if (!summary) bookHeads.push_back(QStringLiteral("R/O Status"));
    const std::vector<QString> spans{blank, QStringLiteral("Retail"), QStringLiteral("In House Cost"), blank};
    BoxTable table = earningsTable(columns, {{spans, spanWidths}, {heads, {}}});

    if (book.isOpen()) {
        book.setText(1, 1, strReportTitle);
        book.setText(2, 1, QStringLiteral("Date Range: From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText);
        book.setText(4, summary ? 3 : 5, kRetail);
        book.setText(4, summary ? 6 : 8, kInHouse);
        for (size_t i = 0; i < bookHeads.size(); ++i) book.setText(5, int(i) + 1, bookHeads[i]);
    }
    std::vector<BoxCell> cells;   // a line's cells, their storage kept from line to line
    auto line = [&](const std::vector<QString>& texts, const std::vector<QString>& bookTexts, const EarningsAmounts& a,
                    bool bold, const QString& status) {
        cells.clear();
        for (size_t i = 0; i < texts.size(); ++i) cells.emplace_back(texts[i], bold && i == 0);
        for (double n : a.list()) cells.emplace_back(pageAmount(n), bold);
        table.row(cells, kPageLimit);
        if (book.isOpen()) {
            int col = 1;
            // The texts and amounts as the report hands them to the spreadsheet: dates become
            // dates, amounts numbers, and the names, codes and descriptions behind the text mark
            // stay text, whatever they look like.
            for (const QString& t : bookTexts) book.setEntry(intWorkbookRow, col++, t);
            col = summary ? 5 : 7;
            for (double n : a.list()) book.setEntry(intWorkbookRow, col++, bookAmount(n));
            if (!summary && !bold) book.setText(intWorkbookRow, 14, status);
            ++intWorkbookRow;
        }
    };
    EarningsAmounts total;
    auto& c = rsCUSTOMERS;
    c.setIndex(QStringLiteral("CUSNAME"));
    if (!c.eof()) c.moveFirst();
    while (bolContinue && qvInbounds(c)) {
        const QString cusNo = qvNullCheck(c[QStringLiteral("CUSNO")]).toString();
        const QString name = qvNullCheck(c[QStringLiteral("Name")]).toString();
        const std::int32_t cusTag = qvNullCheck(c[QStringLiteral("CUSTAG")]).toLong();
        const QString quoted = QStringLiteral("'") + cusNo;
        const QString quotedName = QStringLiteral("'") + name;
        walkCustomer(
            cusTag, true,
            [&](const OrderInfo& o, const EarningsAmounts& a) {
                total += a;
                if (!summary)
                    line({cusNo, o.date, o.unitNo, o.number, o.customerPO},
                         book.isOpen() ? std::vector<QString>{quoted, quotedName, o.date, QStringLiteral("'") + o.unitNo,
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
        if (!nextRow()) break;
    }
    std::vector<QString> totals(summary ? 3 : 5, blank);
    totals[0] = QStringLiteral("Totals: ");
    line(totals, {QStringLiteral("Totals:")}, total, true, {});
    return bolContinue;
}
