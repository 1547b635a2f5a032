#pragma once
// A job site for the work orders: the printed repair-order site (companies 1 and 2, job "   100"
// of company 1, job numbers six wide, the burden tables of that job, "CVLBNW.mdb"), equipment E1
// (tag 9, "Loader") and E2 (tag 10, "Grader"), work orders, labor lines and material lines added
// by tag, and the register shown as the menu opens it.

#include "../repair/roprint_fixture.h"

#include "maint/frmRGTWO01.h"

#include <memory>

namespace maintest {

using namespace repairtest;

class WorkOrderTest : public RepairPrintTest {
protected:
    std::unique_ptr<frmRGTWO01> reg;

    void SetUp() override
    {
        RepairPrintTest::SetUp();
        add("EQUIPMENT", {{"EQTAG", i32(9)}, {"EQNO", "E1"}, {"RNAME", "Loader"}});
        add("EQUIPMENT", {{"EQTAG", i32(10)}, {"EQNO", "E2"}, {"RNAME", "Grader"}});
        add("RGTTAGS", {{"RGTWOTAG", i32(100)}});   // past the tags the tests give
    }
    void TearDown() override
    {
        d.closeWindows();
        reg.reset();
        RepairPrintTest::TearDown();
    }
    // Work order `tag` numbered `number`, of company 1, job "   100" and equipment 9 unless `more` says otherwise.
    void workOrder(int tag, const QString& number, const Row& more = {}) const
    {
        Row row{{"RGTWOTAG", i32(tag)}, {"RGTWONO", number}, {"CONO", i16(1)}, {"JOBNO", "   100"}, {"EQTAG", i32(9)}};
        for (const auto& f : more) {
            bool replaced = false;
            for (auto& given : row)
                if (given.first == f.first) {
                    given.second = f.second;
                    replaced = true;
                }
            if (!replaced) row.push_back(f);
        }
        add("RGTWOLIST", row);
    }
    // A labor line of the burden example (8, 2 and 1 hours at 20, position 3, class 4, code 5,
    // period ending 7) on work order `wo`; `more` adds or overrides fields.
    void woLabor(int wo, int tag, const Row& more = {}) const
    {
        Row row{{"STTAG", i32(tag)}, {"RGTWOTAG", i32(wo)}, {"TCTAG", i32(tag)},
                {"TAGNO", i16(1)},   {"LDATE", "20250301"}, {"FDATE", "03/01/2025"},
                {"PETAG", i16(7)},   {"PCTAG", i16(3)},     {"CCTAG", i16(4)},
                {"WCTAG", i16(5)},   {"PAYRATE", 20.0f},    {"ST", 8.0f},
                {"OT", 2.0f},        {"DT", 1.0f},          {"TASK", "Service"}};
        for (const auto& f : more)
            for (auto& given : row)
                if (given.first == f.first) given.second = f.second;
        add("STLIST", row);
    }
    void woMaterial(int wo, int tag, const Row& more) const
    {
        Row row{{"RGTWOMTAG", i32(tag)}, {"RGTWOTAG", i32(wo)}};
        for (const auto& f : more) row.push_back(f);
        add("RGTWOMAT", row);
    }
    RowMap workOrderRow(int tag) const
    {
        for (const RowMap& r : rows("RGTWOLIST", "RGTWOTAG"))
            if (r["RGTWOTAG"].toLong() == tag) return r;
        return {};
    }
    QString woBookmark(int tag) const
    {
        return bookmarkIn(QStringLiteral("RGTWOLIST"), QStringLiteral("RGTWOTAG"), tag);
    }
    frmRGTWO01& openRegister()
    {
        reg = std::make_unique<frmRGTWO01>();
        reg->strDATAPATH = site;
        reg->strUSERPATH = user;
        reg->strUSERNAME = QStringLiteral("tester");
        reg->lngDBTAG = 1;
        d.show(*reg);
        return *reg;
    }
    // The row of the browse bar of the register (-1 none, -2 more than one).
    int barRow() const { return RepairOrderTest::barRow("lblRGTWONO", 16); }
};

}   // namespace maintest
