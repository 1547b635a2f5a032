#pragma once
// A job site for the cost-code filter windows, on the code-table fixture (companies 1 and 2, jobs
// "   100" and "   200" of company 1, the user's remembered pair (1, "   100")): job "   100" names
// its groups Phase (type N, width 4), Area (type C, width 3) and Item (type C, width 6); phases
// "  10" Clearing and "  20" Earthwork, area "NTH" North, items "   AB1" Haul Road and "   AB2"
// Culverts. Each test adds its filters and tree rows and opens its window.

#include "costs/codetable_fixture.h"

#include "reports/filters/filtertree.h"

#include "support/lockinjector.h"

#include "platform/db/engine.h"

#include <QDir>
#include <QStringList>

namespace uds {

using namespace cttest;
using rt::test::RowMap;

template <class W>
class FilterTest : public cttest::CodeTableTest<W> {
protected:
    using Base = cttest::CodeTableTest<W>;
    using Base::mainDb;
    using Base::site;

    void SetUp() override
    {
        Base::SetUp();
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(mainDb()).openRecordset(QStringLiteral("JOBLIST"));
        rs.setIndex(QStringLiteral("JOBLIST"));
        rs.seek(QStringLiteral("="), {i16(1), Value(QStringLiteral("   100"))});
        rs.edit();
        const char* const fields[][2] = {{"CCNAMEA", "Phase"}, {"CCTYPEA", "N"},    {"CCNAMEB", "Area"},
                                         {"CCTYPEB", "C"},     {"CCNAMEC", "Item"}, {"CCTYPEC", "C"}};
        for (const auto& f : fields) rs[QString::fromLatin1(f[0])].setValue(Value(QString::fromLatin1(f[1])));
        rs[QStringLiteral("CCSIZEA")].setValue(i16(4));
        rs[QStringLiteral("CCSIZEB")].setValue(i16(3));
        rs[QStringLiteral("CCSIZEC")].setValue(i16(6));
        rs.update();
        ws.close();
        code("A", "  10", "Clearing");
        code("A", "  20", "Earthwork");
        code("B", "NTH", "North");
        code("C", "   AB1", "Haul Road");
        code("C", "   AB2", "Culverts");
    }

    // A cost code of group `g` of job "   100".
    void code(const QString& g, const QString& c, const QString& desc)
    {
        addRow(mainDb(), QStringLiteral("CC") + g + QStringLiteral("LIST"),
               {{"CONO", i16(1)},
                {"JOBNO", "   100"},
                {QStringLiteral("COSTCODE") + g, c},
                {QStringLiteral("DESC") + g, desc}});
    }
    // A filter of job `job` of company 1.
    void filter(int tag, const QString& code, const QString& name, const QString& groups = QStringLiteral("ABC"),
                const QString& job = QStringLiteral("   100"))
    {
        addRow(mainDb(), "UDSLIST",
               {{"UDSTAG", i32(tag)},
                {"CONO", i16(1)},
                {"JOBNO", job},
                {"UDSCODE", code},
                {"UDSNAME", name},
                {"CCGL1", groups.mid(0, 1)},
                {"CCGL2", groups.mid(1, 1)},
                {"CCGL3", groups.mid(2, 1)}});
    }
    // A tree row of level `level`.
    void row(int level, int tag, int owner, const QString& code)
    {
        addRow(mainDb(), QStringLiteral("UDSLEVEL%1").arg(level),
               {{"UDSDTAG", i32(tag)}, {"OWNERTAG", i32(owner)}, {"COSTCODE", code}});
    }
    // Filter 1 "F1" with a tree: phase "  10" (tag 10) with areas "NTH" (20; items AB1 30 and AB2
    // 31) and "STH" (21; item AB1 32), and phase "  20" (11) with no areas.
    void smallTree(const QString& name = QStringLiteral("First"))
    {
        filter(1, "F1", name);
        row(1, 10, 1, "  10");
        row(2, 20, 10, "NTH");
        row(2, 21, 10, "STH");
        row(3, 30, 20, "   AB1");
        row(3, 31, 20, "   AB2");
        row(3, 32, 21, "   AB1");
        row(1, 11, 1, "  20");
    }
    // Rows 1..count under `owner` on `level`, tags base+1..., codes "R01", "R02", ...
    void rows(int level, int owner, int count, int base)
    {
        for (int i = 1; i <= count; ++i)
            row(level, base + i, owner, QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    // Update while another user holds the tag counter: the counter's box, nothing written to
    // `table`, the edit still open; Update once more stores the row with tag 1 in `tagField`.
    void expectUpdateWaitsForATag(const char* table, const char* tagField)
    {
        rt::test::LockInjector lock;
        lock.hold(mainDb());
        this->d.answer(rt::ui::vbOK, "Error: qvGetNewTag");
        this->d.click("cmdUpdate");
        lock.release();
        EXPECT_TRUE(this->d.visible("cmdUpdate"));
        EXPECT_TRUE(rowsOf(mainDb(), table).isEmpty());
        this->d.click("cmdUpdate");
        EXPECT_FALSE(this->d.visible("cmdUpdate"));
        EXPECT_EQ(rowsOf(mainDb(), table).value(0).value(QString::fromLatin1(tagField)).toLong(), 1);
    }
    QStringList levelTags(int level) const
    {
        QStringList tags;
        for (const RowMap& r : rowsOf(mainDb(), QStringLiteral("UDSLEVEL%1").arg(level)))
            tags << QString::number(r.value(QStringLiteral("UDSDTAG")).toLong());
        tags.sort();
        return tags;
    }
    int counter(const char* field) const
    {
        return int(rowsOf(mainDb(), "SYSTAGS").value(0).value(QString::fromLatin1(field)).toLong());
    }
};

}   // namespace uds
