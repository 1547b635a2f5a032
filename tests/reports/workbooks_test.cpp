// Every workbook the program writes, read back beside the pages its report printed in the same
// run, as a spreadsheet user meets it: each number cell holds a value the page prints and shows
// it as the page does, to the page's decimals; no 0 where the page prints nothing; no
// text of blanks, no text ending in blanks; printed from the spreadsheet program on the page's
// orientation and paper, fit to the page's width, its column heads on every page.

#include "workbooks_fixture.h"

#include "equipment/categoryprint_fixture.h"
#include "equipment/frmRGTCC02.h"
#include "platform/report/reportcontrol.h"
#include "platform/workbook/workbook.h"
#include "support/drawn.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using bstest::shownByFormat;
using bstest::WrittenWorkbook;
using rt::db::FieldType;
using rt::db::Value;

// The master list of categories and rates ("Print Rates?" ticked) printed, then written as its
// workbook by a second window, as a user makes both, on the site of the printouts' tests.
std::unique_ptr<WrittenWorkbook> bstest::masterListWorkbook()
{
    struct Run : FixtureRun<eqtest::CategoryPrintTest> {
        std::unique_ptr<frmRGTCC02> printed;
        QString workbook() const override { return win->workbookPath(); }
        const rt::report::Document& pages() const override { return printed->reportControl()->document(); }
        void write()
        {
            rates();
            openPrint();
            d.click("ckbPrintRates");
            d.click("cmdPrintMaster");
            printed = std::move(win);
            openPrint();
            d.answer(rt::ui::vbOK, "Finished");
            d.click("cmdGenerateSS");
        }
    };
    return written<Run>();
}

namespace {

struct Writer {
    const char* name;
    std::function<std::unique_ptr<WrittenWorkbook>()> write;
    int firstHeadingRow, lastHeadingRow;   // the rows of the column heads
    bool numbers = true;                   // false for a workbook of texts and dates only
    // The columns (1 for A) that the workbook's written layout shows to fewer decimals than the
    // page, with the number format it gives them: their cells hold the page's value, to the page's
    // decimals, so that they add up to the page's totals.
    std::vector<std::pair<int, QString>> layoutFormats = {};
};
void PrintTo(const Writer& w, std::ostream* os)
{
    *os << w.name;
}

// A number as the page prints it: its value, its decimals and its text.
struct Printed {
    double value;
    int decimals;
    QString text;
};

// Every number the pages print ("1,234.50", ".50", "123.4", "12"), dates and the like left out.
QList<Printed> printedNumbers(const rt::report::Document& doc)
{
    static const QRegularExpression number(
        QStringLiteral("(?<![\\d/.,:A-Za-z])-?(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d+))?(?![\\d/.,:A-Za-z])"));
    QList<Printed> out;
    for (const rt::test::Drawn& t : rt::test::drawnTexts(doc))
        for (auto it = number.globalMatch(t.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1).isEmpty() && m.captured(2).isEmpty()) continue;
            out.push_back({QString(m.captured(0)).remove(u',').toDouble(), int(m.captured(2).size()), m.captured(0)});
        }
    return out;
}

// The decimals a number format shows ("#,##0.00": 2); General shows the value's own.
int shownDecimals(const QString& format, double value)
{
    if (format.isEmpty()) {
        const QString plain = QString::number(value, 'g', 15);
        return plain.contains(u'.') ? int(plain.size() - plain.indexOf(u'.') - 1) : 0;
    }
    const qsizetype point = format.indexOf(u'.');
    int n = 0;
    for (qsizetype i = point + 1; point >= 0 && i < format.size() && (format[i] == u'0' || format[i] == u'#'); ++i) ++n;
    return n;
}

// Halves away from zero, as the page rounds.
double rounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale + (v < 0 ? -1e-9 : 1e-9)) / scale;
}

bool same(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

class WorkbooksAsPrinted : public ::testing::TestWithParam<Writer> {};

TEST_P(WorkbooksAsPrinted, HoldWhatThePageShowsAndPrintAsThePage)
{
    const Writer& writer = GetParam();
    const std::unique_ptr<WrittenWorkbook> run = writer.write();
    ASSERT_FALSE(run->workbook().isEmpty()) << "no workbook saved";
    rt::workbook::WorkbookReader book;
    ASSERT_TRUE(book.open(run->workbook()).ok()) << run->workbook().toStdString();
    const rt::report::Document& pages = run->pages();
    ASSERT_GT(pages.pageCount(), 0);
    const QList<Printed> printed = printedNumbers(pages);
    QStringList notPrinted, zeros, blanks, padded, shownOtherwise, notAsLaidOut;
    int numbers = 0;
    for (int r = 1; r <= book.lastRow(0); ++r)
        for (int c = 1; c <= 40; ++c) {
            const auto laidOut = std::find_if(writer.layoutFormats.begin(), writer.layoutFormats.end(),
                                              [&](const auto& f) { return f.first == c; });
            const Value v = book.cell(0, r, c);
            const QString at = QStringLiteral("%1%2").arg(QChar(u'A' + c - 1)).arg(r);
            if (v.kind() == FieldType::Text) {
                const QString t = v.toString();
                if (t.trimmed().isEmpty())
                    blanks << at;
                else if (t.endsWith(u' '))
                    padded << QStringLiteral("%1 '%2'").arg(at, t);
                continue;
            }
            if (v.kind() != FieldType::Double) continue;
            ++numbers;
            const double n = v.toDouble();
            const int decimals = shownDecimals(book.numberFormat(0, r, c), n);
            const bool shown = std::any_of(printed.begin(), printed.end(), [&](const Printed& p) {
                return p.decimals >= decimals && same(rounded(p.value, decimals), n);
            });
            const QString cell =
                QStringLiteral("%1 %2 (%3)").arg(at, QString::number(n, 'g', 15), book.numberFormat(0, r, c));
            if (laidOut != writer.layoutFormats.end()) {
                const bool asPrinted = std::any_of(printed.begin(), printed.end(), [&](const Printed& p) {
                    return p.decimals >= decimals && same(p.value, n);
                });
                if (!asPrinted || n == 0 || book.numberFormat(0, r, c) != laidOut->second) notAsLaidOut << cell;
                continue;
            }
            if (n == 0) {
                if (!shown) zeros << cell;
            } else if (!shown || !same(rounded(n, decimals), n)) {
                notPrinted << cell;
            }
            // Its format shows it as the page prints it: the page's text, with or without a leading
            // zero, grouped or not, to the page's decimals (a cell keeping fewer shows another number).
            const QString text = shownByFormat(n, book.numberFormat(0, r, c));
            if (shown && std::none_of(printed.begin(), printed.end(), [&](const Printed& p) {
                    return p.decimals == decimals && same(rounded(p.value, decimals), n) && p.text == text;
                }))
                shownOtherwise << QStringLiteral("%1 shows '%2'").arg(cell, text);
        }
    EXPECT_EQ(numbers > 0, writer.numbers) << numbers << " number cells";
    EXPECT_EQ(notPrinted.join("; ").toStdString(), "") << "numbers not as the page prints them";
    EXPECT_EQ(zeros.join("; ").toStdString(), "") << "0 where the page prints no zero";
    EXPECT_EQ(shownOtherwise.join("; ").toStdString(), "") << "numbers shown otherwise than the page prints them";
    EXPECT_EQ(blanks.join("; ").toStdString(), "") << "texts of blanks";
    EXPECT_EQ(padded.join("; ").toStdString(), "") << "texts ending in blanks";
    EXPECT_EQ(notAsLaidOut.join("; ").toStdString(), "")
        << "numbers of a column laid out to fewer decimals not holding the page's value in the layout's format";
    const rt::workbook::PrintSetup setup = book.printSetup(0);
    EXPECT_EQ(setup.landscape, pages.page(0).orientation == 1) << "the page's orientation";
    EXPECT_EQ(setup.paper, pages.page(0).paper) << "the page's paper";
    EXPECT_TRUE(book.fitsToPageWidth(0)) << "fit to the page's width";
    EXPECT_EQ(std::make_pair(setup.firstHeadingRow, setup.lastHeadingRow),
              std::make_pair(writer.firstHeadingRow, writer.lastHeadingRow))
        << "the column heads repeated";
}

using namespace bstest;

INSTANTIATE_TEST_SUITE_P(
    EveryWriter, WorkbooksAsPrinted,
    ::testing::Values(
        Writer{"MasterList", masterListWorkbook, 5, 5},
        Writer{"BillingSummaryByPE", [] { return billingSummaryWorkbook(false); }, 7, 7},
        Writer{"BillingSummaryRawData", [] { return billingSummaryWorkbook(true); }, 7, 7},
        Writer{"InternalCostByPE", internalCostWorkbook, 7, 7},
        Writer{"EquipmentSheetByEquipment", [] { return equipmentSheetWorkbook(4); }, 4, 4},
        Writer{"EquipmentSheetByGroup", [] { return equipmentSheetWorkbook(5); }, 4, 4},
        Writer{"EquipmentSheetByTargetAndGroup", [] { return equipmentSheetWorkbook(9); }, 5, 5},
        Writer{"InvoiceCodes", [] { return clientBillingWorkbook(7); }, 8, 8},
        Writer{"CostCodes", [] { return clientBillingWorkbook(8); }, 5, 5},
        Writer{"CostCodesPerPeriod", [] { return clientBillingWorkbook(10); }, 5, 5},
        Writer{"RepairEarningsByCustomerDetailed", [] { return repairEarningsWorkbook(false, false); }, 4, 5},
        Writer{"RepairEarningsByCustomerSummary", [] { return repairEarningsWorkbook(false, true); }, 4, 5},
        Writer{"RepairEarningsAllCustomersDetailed", [] { return repairEarningsWorkbook(true, false); }, 4, 5},
        Writer{"RepairEarningsAllCustomersSummary", [] { return repairEarningsWorkbook(true, true); }, 4, 5},
        Writer{"RentalEarningsDetailed", [] { return rentalEarningsWorkbook(false); }, 4, 4},
        Writer{"RentalEarningsSummary", [] { return rentalEarningsWorkbook(true); }, 4, 4},
        Writer{"CustomerCostDetailed", [] { return customerCostWorkbook(false); }, 4, 4},
        Writer{"CustomerCostSummary", [] { return customerCostWorkbook(true); }, 4, 4},
        Writer{"Allocation", [] { return allocationWorkbook(false); }, 3, 3, true, {{8, "#,###.0"}}},   // hours
        Writer{"AllocationLaborDetail", [] { return allocationWorkbook(true); }, 3, 3, false}),
    [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}   // namespace
