#include "reports/repairorders/frmRGTROEARNINGSA.h"

#include "core/qvformat.h"
#include "core/qvfunctions.h"
#include "platform/ui/controls.h"
#include "print/boxtable.h"
#include "print/qvprint.h"

using namespace rt::ui;
using rt::print::BoxCell;
using rt::print::BoxColumn;
using rt::print::BoxTable;

namespace {
constexpr int kROEARNINGSAPageLimit = 11500;
const QString kRetail = QStringLiteral("                   Retail");
const QString kInHouse = QStringLiteral("        In House Cost");
}

frmRGTROEARNINGSA::frmRGTROEARNINGSA(QWidget* parent)
    : EarningsWindow({QStringLiteral("frmRGTROEARNINGSA"), QStringLiteral("Repair Order Earnings Report by Customer"), true,
                      "RGTMAKEEXCELCUSROCR"},
                     parent)
{
}

bool frmRGTROEARNINGSA::PrintEarningsByCustomer()
{
    lockFields();
    const bool summary = bolSummaryMode;
    const int indent = summary ? 600 : 0;
    const QString blank = QStringLiteral(" ");
    std::vector<BoxColumn> columns;
    std::vector<QString> heads;
    std::vector<QString> spans;
    std::vector<int> spanWidths;
    if (summary) {
        columns = {{1100, BoxColumn::Left}, {4000, BoxColumn::Left}};
        heads = {QStringLiteral("Unit No."), QStringLiteral("Description")};
        spans = {blank, QStringLiteral("Retail"), QStringLiteral("In House Cost"), blank};
        spanWidths = {5100, 3600, 3600, 1200};
    } else {
        columns = {{1100, BoxColumn::Left}, {1400, BoxColumn::Left}, {1200, BoxColumn::Left}, {1600, BoxColumn::Left}};
        heads = {QStringLiteral("Date"), QStringLiteral("Unit No."), QStringLiteral("R/O Number"), QStringLiteral("Cust. PO #")};
        spans = {blank, QStringLiteral("Retail"), QStringLiteral("In House Cost"), blank};
        spanWidths = {5300, 3600, 3600, 2200};
    }
    for (const char* h : {"Labor", "Parts", "Amount", "Labor", "Parts", "Amount", "Net"}) {
        columns.push_back({1200, BoxColumn::Right});
        heads.push_back(QString::fromLatin1(h));
    }
    if (!summary) {
        columns.push_back({1000, BoxColumn::Left});
        heads.push_back(QStringLiteral("R/O Status"));
    }
    BoxTable table = earningsTable(columns, {{spans, spanWidths}, {heads, {}}}, indent,
                                   QStringLiteral("   Customer: ") + strCUSNO.trimmed() + QStringLiteral("  ") +
                                       strCUSNAME.trimmed());

    if (book.isOpen()) {
        book.setText(1, 1, QStringLiteral("  Customer: ") + strCUSNO.trimmed() + QStringLiteral("  ") + strCUSNAME.trimmed());
        book.setText(2, 1, QStringLiteral("Date Range: From ") + strBDateText + QStringLiteral(" thru  ") + strEDateText);
        book.setText(4, summary ? 3 : 5, kRetail);
        book.setText(4, summary ? 6 : 8, kInHouse);
        for (size_t i = 0; i < heads.size(); ++i) book.setText(5, int(i) + 1, heads[i]);
    }
    // A line of the page and its workbook row: the texts, then the seven amounts (and the status).
    auto line = [&](const std::vector<QString>& texts, const std::vector<QString>& bookTexts, const EarningsAmounts& a,
                    bool bold, const QString& status) {
        std::vector<BoxCell> cells;
        for (size_t i = 0; i < texts.size(); ++i) cells.emplace_back(texts[i], bold && i == 0);
        for (double n : a.list()) cells.emplace_back(pageAmount(n), bold);
        if (!summary) cells.emplace_back(status);
        table.row(cells, kROEARNINGSAPageLimit);
        if (book.isOpen()) {
            int col = 1;
            // The texts and amounts as the report hands them to the spreadsheet: dates become
            // dates, amounts numbers, and the codes and descriptions behind the text mark stay
            // text, whatever they look like.
            for (const QString& t : bookTexts) book.setEntry(intWorkbookRow, col++, t);
            col = summary ? 3 : 5;
            for (double n : a.list()) book.setEntry(intWorkbookRow, col++, bookAmount(n));
            if (!summary && !bold) book.setText(intWorkbookRow, 12, status);
            ++intWorkbookRow;
        }
    };
    EarningsAmounts total;
    walkCustomer(
        lngCUSTAG, false,
        [&](const OrderInfo& o, const EarningsAmounts& a) {
            total += a;
            if (!summary)
                line({o.date, o.unitNo, o.number, o.customerPO},
                     {o.date, QStringLiteral("'") + o.unitNo, QStringLiteral("'") + o.number, QStringLiteral("'") + o.customerPO},
                     a, false, o.status);
        },
        [&](const OrderInfo& o, const EarningsAmounts& unit) {
            if (summary) line({o.unitNo, o.description}, {QStringLiteral("'") + o.unitNo, QStringLiteral("'") + o.description}, unit, false, {});
        });
    if (summary)
        line({QStringLiteral("Totals: "), blank}, {QStringLiteral("Totals:")}, total, true, {});
    else
        line({QStringLiteral("Totals: "), blank, blank, blank}, {QStringLiteral("Totals:")}, total, true, blank);
    return bolContinue;
}
