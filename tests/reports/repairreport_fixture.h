#pragma once
// The site of the summary sheets (summary_fixture.h) with what the repair-order reports read:
// customer C100 "Carl Customer" (tag 5), repair-order type 2 "SHP", the burden of position 3
// (0.25 an hour and 3.75 %), class 4 (pay 20), compensation code 5 (30/11 an hour) and a job cost
// constant of 10 % for period ending 1 of job "   100"; orders, labor lines, material lines and
// payroll time cards are added by each test.

#include "summary_fixture.h"

#include <algorithm>

namespace bstest {

// The site of the summary sheets with repair orders of job "   100": customer C100 (tag 5); the
// burden of position 3 (0.25 an hour and 3.75 %), class 4 (pay 20), compensation code 5 (30/11
// an hour) and a job cost constant of 10 % for period ending 1.
template <class W>
class RepairReportTest : public SummaryTest<W> {
protected:
    using SummaryTest<W>::siteDb;
    using SummaryTest<W>::userDb;
    using SummaryTest<W>::drawn;

    void SetUp() override
    {
        SummaryTest<W>::SetUp();
        addRow(siteDb("CVLRGT"), "CUSTOMERS", {{"CUSTAG", i32(5)}, {"CUSNO", "C100"}, {"Name", "Carl Customer"}});
        addRow(siteDb("CVLRGT"), "ROTYPES", {{"ROTTAG", i32(2)}, {"ROTYPE", "SHP"}});
        addRow(siteDb("MAIN"), "PCLIST",
               {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PCTAG", i16(3)}, {"BENHR", 0.25f}, {"BENGR", 3.75f}});
        addRow(siteDb("MAIN"), "CCLIST", {{"PCTAG", i16(3)}, {"CCTAG", i16(4)}, {"WCTAG", i16(5)}, {"PAYRATE", 20.0}});
        addRow(siteDb("MAIN"), "WCLIST", {{"WCTAG", i16(5)}, {"PERHR", float(30.0 / 11.0)}});
        addRow(siteDb("MAIN"), "JCLIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PETAG", i16(1)}, {"TAXCOST", 10.0}});
    }
    // The remembered selection: company 1, job "   100", the dates, the workbook box and the rate.
    void remember(const QDate& from, const QDate& to, bool workbook = false, bool fixed = false, float rate = 0)
    {
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(1)},
                {"CONOPAIR", i16(1)},
                {"JOBNOPAIR", "   100"},
                {"BDATE", Value(rt::db::DateTime::fromDate(from))},
                {"EDATE", Value(rt::db::DateTime::fromDate(to))},
                {"RGTMAKEEXCELROALR", i16(workbook ? 1 : 0)},
                {"RGTUSEARLABORRATE", fixed},
                {"RGTARLABORRATE", Value::single(rate)}});
    }
    void order(int tag, const QString& number, const QString& allocation, const Row& more = {})
    {
        Row row{{"RGTROTAG", i32(tag)}, {"RGTRONO", number},          {"CONO", i16(1)},        {"JOBNO", "   100"},
                {"CUSTAG", i32(5)},     {"ALLOCATIONNO", allocation}, {"FDATE", "01/05/2021"}, {"LDATE", "20210105"},
                {"UNITNO", "U1"},       {"ROSTATUS", "Open"}};
        for (const auto& f : more) row.push_back(f);
        addRow(siteDb("CVLRGT"), "RGTROLIST", row);
    }
    // A labor line of 8, 2 and 1 hours, class 4, charged to job "   100" in period ending 1.
    void labor(int order, int tag, const QString& date, const Row& more = {})
    {
        Row row{{"RGTROLTAG", i32(tag)},
                {"RGTROTAG", i32(order)},
                {"TCTAG", i32(tag)},
                {"LDATE", date},
                {"CONO", i16(1)},
                {"JOBNO", "   100"},
                {"PETAG", i16(1)},
                {"PCTAG", i16(3)},
                {"CCTAG", i16(4)},
                {"WCTAG", i16(5)},
                {"st", 8.0f},
                {"OT", 2.0f},
                {"DT", 1.0f},
                {"COSTCODEA", "10"}};
        for (const auto& f : more) row.push_back(f);
        addRow(siteDb("CVLRGT"), "RGTROLAB", row);
    }
    void material(int order, int tag, const QString& date, double amount)
    {
        addRow(siteDb("CVLRGT"), "RGTROMAT",
               {{"RGTROMTAG", i32(tag)}, {"RGTROTAG", i32(order)}, {"LDATE", date}, {"AMOUNT", amount}});
    }
    // The texts of the printed line that holds `text`, left to right, trimmed (blank cells draw none).
    QStringList lineOf(const QString& text, int nth = 0) const
    {
        QList<Drawn> all = drawn();
        for (const Drawn& t : all) {
            if (t.text.trimmed() != text || nth-- > 0) continue;
            QList<Drawn> line;
            for (const Drawn& u : all)
                if (u.page == t.page && u.y == t.y) line << u;
            std::sort(line.begin(), line.end(), [](const Drawn& a, const Drawn& b) { return a.x < b.x; });
            QStringList out;
            for (const Drawn& u : line) out << u.text.trimmed();
            return out;
        }
        return {};
    }
    // Removes every row of `table` in `file`.
    static void wipe(const QString& file, const QString& table)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksWIPE"));
        auto rs = ws.openDatabase(file).openRecordset(table);
        while (!rs.eof()) rs.remove(), rs.moveNext();
        rs = rt::db::Recordset();
        ws.close();
    }
    // A parts line of `qty` at `wholesale` (0: none recorded) and `unitPrice`.
    void part(int order, int tag, double qty, float wholesale, double unitPrice)
    {
        addRow(siteDb("CVLRGT"), "RGTROMAT",
               {{"RGTROMTAG", i32(tag)},
                {"RGTROTAG", i32(order)},
                {"LDATE", "20210105"},
                {"QTY", qty},
                {"WHOLESALE", wholesale},
                {"UNITPRICE", unitPrice}});
    }
    // The payroll time card `tag` of 8, 2 and 1 hours at 20 (class 4, period ending 1).
    void timeCard(int tag, const Row& more = {})
    {
        Row row{{"TCTAG", i32(tag)},    {"CONO", i16(1)},  {"JOBNO", "   100"}, {"PETAG", i16(1)},
                {"PCTAG", i16(3)},      {"CCTAG", i16(4)}, {"WCTAG", i16(5)},   {"PAYRATE", 20.0f},
                {"st", 8.0f},           {"OT", 2.0f},      {"DT", 1.0f},        {"LDATE", "20210105"},
                {"FDATE", "01/05/2021"}};
        for (const auto& f : more) row.push_back(f);
        addRow(siteDb("MAIN"), "TCLIST", row);
    }
    // A labor line of the order, dated 01/05/2021, whose time card `tc` is added with `more`.
    void card(int order, int tc, const Row& more = {})
    {
        labor(order, tc, QStringLiteral("20210105"));
        timeCard(tc, more);
    }
    QList<RowMap> allocationBuffer() const
    {
        return rowsOf(userDb(), QStringLiteral("RGTROALBUF"), QStringLiteral("RGTROALBUF"));
    }
};

}   // namespace bstest
