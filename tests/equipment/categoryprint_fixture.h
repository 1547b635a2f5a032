#pragma once
// The category printouts' site (classtables_fixture.h) with the window of the printouts and the
// master list: a category "    LD" with one subcategory whose rate row "H" (billing .50, in-house
// 1,234.50, the other rates 0, fuel type "D ", invoice code "LOADER") has two dated sets, and a
// category "    XX" without subcategories; the window opened on a company's categories.

#include "classtables_fixture.h"

#include "equipment/frmRGTCC02.h"
#include "platform/report/document.h"
#include "platform/report/reportcontrol.h"

#include <tuple>

namespace eqtest {

class CategoryPrintTest : public ClassTableTest<frmRGTCC02> {
protected:
    // A rate row of subcategory `scTag` under rate code `code`: billing 0.5, in-house 1234.5, the
    // other rates 0, fuel type "D", invoice code "LOADER".
    void rateRow(int scTag, const QString& code, int scdTag)
    {
        addRow(rgtDb(), "SCRATES",
               {{"SCTAG", i16(scTag)},
                {"RATECODE", code},
                {"SCDTAG", i16(scdTag)},
                {"FUELTYPE", "D "},
                {"ETYPE", "LOADER"},
                {"HOURLY", Value::single(0.5f)},
                {"IHWORKING", Value::single(1234.5f)}});
    }
    void datedSet(int scdTag, const QString& fdate, const QString& ldate, float hourly)
    {
        addRow(rgtDb(), "SCRDETAIL",
               {{"SCDTAG", i16(scdTag)}, {"FDATE", fdate}, {"LDATE", ldate}, {"HOURLY", Value::single(hourly)}});
    }
    // The bookmarks of the first and last categories of the pair.
    std::pair<QString, QString> bounds(int cono = 1) const
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(rgtDb()).openRecordset("CATCODES");
        rs.setIndex("CATCODES");
        QString first, last;
        while (!rs.eof()) {
            if (rs["CONO"].value().toLong() == cono) {
                if (first.isEmpty()) first = rs.bookmark();
                last = rs.bookmark();
            }
            rs.moveNext();
        }
        ws.close();
        return {first, last};
    }
    void openPrint(int cono = 1, const QString& coName = "Acme Builders")
    {
        win = std::make_unique<frmRGTCC02>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->intCONO = std::int16_t(cono);
        win->strJOBNO = "   100";
        win->strCONAME = coName;
        win->strJOBNAME = "North Tunnel";
        std::tie(win->strBoundTop, win->strBoundBot) = bounds(cono);
        win->strCCBookmark = win->strBoundBot;
        d.show(*win);
    }
    const rt::report::Document& doc() const { return win->reportControl()->document(); }
    QStringList texts(int page) const
    {
        QStringList out;
        for (const rt::report::Op& op : doc().pages()[size_t(page)].ops)
            if (op.kind == rt::report::OpKind::Text) out << doc().text(op).toString();
        return out;
    }
    // A category "    LD" with one subcategory whose rate row "H" has two dated sets, and a
    // category "    XX" without subcategories.
    void rates(int cono = 1)
    {
        category(1, "    LD", "Loaders", cono);
        category(2, "    XX", "Empty", cono);
        subcategory(5, 1, "    L1", "Small loader");
        rateRow(5, "H", 9);
        datedSet(9, "06/01/2021", "20210601", 2);
        datedSet(9, "01/01/2021", "20210101", 1);
    }
};

}   // namespace eqtest
