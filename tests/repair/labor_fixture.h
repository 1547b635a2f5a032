/*
 * Fills a small job site and drives the labor window frmRGTRO03 over it. SetUp stores the rows,
 * line() adds stored labor lines, and open() creates the window, hands it the paths, the tag and
 * the bookmark of an order, and then shows it. From there a test works through the driver d, for
 * example with typeLine(), and reads back what was stored with lines() and cards(). The order must
 * be stored before open(), because its bookmark is looked up in RGTROLIST.
 */
#pragma once
// A job site for the labor lines of repair order 1 (tag 1, "RO1"): company 1 with job "   100"
// whose cost-code group A ("Phase") is numeric, four wide; employee 12 of that job (position
// "OPER", class "A1" with base rate 20 and dated rates from 03/01 and 03/10/2025); employee 29999;
// period endings 03/14/2025 (open) and 03/31/2025 (locked); the billing rate 45.125 of code 7.

#include "repairorder_fixture.h"

#include "platform/ui/errorbox.h"
#include "platform/ui/keys.h"
#include "repair/frmRGTRO03.h"

#include <functional>

namespace repairtest {

class LaborTest : public RepairOrderTest {
protected:
    // Null until open() creates the window; TearDown relies on that for tests that never open one.
    frmRGTRO03* w = nullptr;

    void SetUp() override
    {
        RepairOrderTest::SetUp();
        // Today is the default date of line() and typeLine(), and also the day the first dated
        // rate starts.
        d.setNow(QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        rt::test::addRow(netDb(), QStringLiteral("USERACCESSITEMS"),
                         {{"UAITAG", i32(3)}, {"UAICODE", "RO03"}, {"Desc", "Repair Order Labor"}});
        rt::test::addRow(netDb(), QStringLiteral("USERACCESSITEMS"),
                         {{"UAITAG", i32(4)}, {"UAICODE", "CWLVR"}, {"Desc", "Class Rates"}});
        main("JOBLIST",
             {{"CONO", i16(2)}, {"JOBNO", "   200"}, {"CCNAMEA", "Phase"}, {"CCTYPEA", "N"}, {"CCSIZEA", i16(4)}});
        givePhaseGroupToJob100();
        main("CCALIST", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "   7"}, {"DESCA", "Seven"}});
        // 45.125 is exact in single precision, so 1.5 billed hours give exactly 67.6875 before
        // rounding.
        add("RGTROLBRATES", {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"COSTCODEA", "   7"}, {"LABORRATE", 45.125f}});
        // PCTAG 3, CCTAG 4 and WCTAG 5 tie the employee to the position and class rows below. The
        // job number stands here without its leading blanks, unlike the six-wide "   100" of the
        // job tables.
        main("EMPLOYEE", {{"TAGNO", i16(12)},
                          {"RNAME", "Ann Ames"},
                          {"CONO", i16(1)},
                          {"JOBNO", "100"},
                          {"PCTAG", i16(3)},
                          {"CCTAG", i16(4)},
                          {"WCTAG", i16(5)}});
        main("EMPLOYEE", {{"TAGNO", i16(29999)}, {"RNAME", "Zed"}, {"CONO", i16(1)}, {"JOBNO", "100"}});
        main("PCLIST",
             {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PCODE", "OPER  "}, {"PCTAG", i16(3)}, {"PCNAME", "Operator"}});
        main("CCLIST", {{"PCTAG", i16(3)},
                        {"CCODE", "A1    "},
                        {"CCTAG", i16(4)},
                        {"CCNAME", "Class A1"},
                        {"WCTAG", i16(5)},
                        {"PAYRATE", 20.0}});
        // LDATE is year, month and day as text, so text order is date order. 02/28 still gets the
        // base rate 20, 03/09 gets 25 and 03/10 gets 30.
        main("CCRATES", {{"CCTAG", i16(4)}, {"LDATE", "20250301"}, {"PAYRATE", 25.0}});
        main("CCRATES", {{"CCTAG", i16(4)}, {"LDATE", "20250310"}, {"PAYRATE", 30.0}});
        main("PELIST", {{"PETAG", i16(7)}, {"LDATE", "20250314"}, {"TDATE", "March 14, 2025"}});
        main("PELIST", {{"PETAG", i16(8)}, {"LDATE", "20250331"}, {"TDATE", "March 31, 2025"}, {"PELOCKED", true}});
        order(1, QStringLiteral("RO1"), {{"PARTS", 10.0}, {"TAX", 1.5}});
    }
    void TearDown() override
    {
        // A test may have unloaded the window itself, hence the check. It has to be gone before
        // the base fixture is torn down.
        if (w && w->isLoaded()) w->unload();
        w = nullptr;
        RepairOrderTest::TearDown();
    }
    void main(const char* table, const Row& row) const { rt::test::addRow(mainDb(), QString::fromLatin1(table), row); }
    // A line of order `order` with `more` fields.
    void line(int tag, const Row& more, int order = 1) const
    {
        Row row{{"RGTROLTAG", i32(tag)}, {"RGTROTAG", i32(order)}, {"TCTAG", i32(tag)},     {"TAGNO", i16(12)},
                {"CONO", i16(1)},        {"JOBNO", "   100"},      {"FDATE", "03/01/2025"}, {"LDATE", "20250301"}};
        // Appended last so that a field named again replaces its default, such as TAGNO 77 over
        // 12. This needs addRow to set the fields in order.
        for (const auto& f : more) row.push_back(f);
        add("RGTROLAB", row);
    }
    QString orderBookmark(int tag) const
    {
        return bookmarkIn(QStringLiteral("RGTROLIST"), QStringLiteral("RGTROTAG"), tag);
    }
    // `also` sets further members of the window before it is shown.
    void open(const QString& status = QStringLiteral("Open"), int order = 1,
              const std::function<void(frmRGTRO03&)>& also = {})
    {
        w = new frmRGTRO03();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->lngDBTAG = 1;
        w->strRGTROBookmark = orderBookmark(order);
        w->lblROStatus->setCaption(status);
        // Runs after the assignments above, so it can also replace any of them.
        if (also) also(*w);
        d.show(*w);
    }
    rt::ui::bwErrorBox* errors() const { return d.get<rt::ui::bwErrorBox>(QStringLiteral("bwErrorBox1")); }
    QList<RowMap> lines() const { return rows("RGTROLAB", "RGTROLRGTROLTAG"); }
    // The time cards are read from the main database, whereas the lines are added with add()
    // beside the other repair-order tables.
    QList<RowMap> cards() const
    {
        return rt::test::rowsOf(mainDb(), QStringLiteral("TCLIST"), QStringLiteral("TCTAG"));
    }
    // Add with a complete line of employee 12: code 7, the date and the billed hours.
    void typeLine(const QString& date = QStringLiteral("03/01/2025"), const QString& bt = QStringLiteral("1.5"))
    {
        d.key(rt::ui::vbKeyA);
        d.type("txtTAGNO", "12");
        d.type("txtCOSTCODEA", "7");
        d.type("txtBT", bt);
        d.type("txtST", "8");
        d.type("txtFDATE", date);
        // Going back to the first box leaves the date box as a user would, so whatever runs on
        // leaving it has run before the test goes on.
        d.focus("txtTAGNO");
    }
};

}   // namespace repairtest
