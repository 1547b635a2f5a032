// The record search window driven as a user drives it: typing, paging, heading clicks, row clicks,
// choosing and cancelling, on tables built from the definitions.

#include "search_fixture.h"

#include "search/frmqvSearch.h"
#include "search/lookups.h"
#include "search/qvsearch.h"

#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"

using namespace searchtest;
using namespace rt::ui;

namespace {

class SearchWindowTest : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        makeDb(QStringLiteral("CVLRGT"));
    }
    // Equipment E01 .. E<count>, tags 40001 .., descriptions in reverse order of the numbers.
    void addEquipment(int count)
    {
        for (int i = 1; i <= count; ++i)
            addRow(QStringLiteral("CVLRGT"), QStringLiteral("EQUIPMENT"),
                   {{"EQTAG", i32(40000 + i)},
                    {"EQNO", QStringLiteral("E%1").arg(i, 2, 10, QLatin1Char('0'))},
                    {"RNAME", QStringLiteral("Machine %1").arg(QChar('A' + count - i))}});
    }
    QString eqno(const QString& bookmark)
    {
        return fieldAt(QStringLiteral("CVLRGT"), QStringLiteral("EQUIPMENT"), bookmark, QStringLiteral("EQNO"))
            .toString();
    }
    // The equipment lookup, driven by `step` while the window is up.
    QString searchEquipment(const std::function<void()>& step)
    {
        d.onModal([&](QWidget&) { step(); }, QStringLiteral("frmqvSearch"));
        return cvlRGTEQNOSearch(site);
    }
    QStringList expected(std::initializer_list<const char*> shown)
    {
        QStringList out;
        for (const char* s : shown) out << QString::fromLatin1(s);
        while (out.size() < 12) out << kBlank;
        return out;
    }
};

TEST_F(SearchWindowTest, ThreeRowsFillThePageAndEnterChoosesTheHighlightedRow)
{
    for (const char* no : {"E3", "E1", "E2"})
        addRow("CVLRGT", "EQUIPMENT", {{"EQTAG", i32(no[1] - '0')}, {"EQNO", no}, {"RNAME", "Loader"}});
    const QString answer = searchEquipment([&] {
        EXPECT_EQ(d.window()->windowTitle(), "Search Equipment Numbers");
        EXPECT_EQ(d.text("lblSearchTitle"), "Equipment Numbers");
        EXPECT_EQ(d.text("lblHCOL0"), " Eq. Number");
        EXPECT_EQ(column(0), expected({" E1", " E2", " E3"}));
        EXPECT_EQ(column(1), expected({" Loader", " Loader", " Loader"}));
        EXPECT_EQ(highlighted(), 0);
        d.key(vbKeyDown);
        EXPECT_EQ(highlighted(), 1);
        d.key(vbKeyReturn);
    });
    EXPECT_EQ(eqno(answer), "E2");
}

TEST_F(SearchWindowTest, TypedTextFindsTheFirstRowAtOrAfterItAndBackspaceWidens)
{
    addEquipment(15);
    const QString answer = searchEquipment([&] {
        d.type("e1");
        EXPECT_EQ(d.text("lblSearch"), "e1");
        EXPECT_EQ(column(0).first(), " E10");
        EXPECT_EQ(highlighted(), 0);
        d.type("z");   // beyond every number: the page stays
        EXPECT_EQ(column(0).first(), " E10");
        d.key(vbKeyBack);
        d.key(vbKeyBack);
        d.key(vbKeyBack);
        EXPECT_EQ(d.text("lblSearch"), kBlank);
        EXPECT_EQ(column(0).first(), " E01");
        d.key(vbKeyBack);   // nothing left to take away
        EXPECT_EQ(column(0).first(), " E01");
        d.type("e07");
        d.click("lblCol1", 2);
        EXPECT_EQ(highlighted(), 2);
        d.click("CmdSelect");
    });
    EXPECT_EQ(eqno(answer), "E09");
}

TEST_F(SearchWindowTest, TheTypedTextStopsAtTheColumnSize)
{
    addRow("CVLRGT", "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "A"}, {"RCNAME", "Hourly"}});
    d.onModal([&](QWidget&) {
        d.type("abc");
        EXPECT_EQ(d.text("lblSearch"), "ab");
        d.click("CmdCancel");
    });
    EXPECT_EQ(cvlRGTRATECODESSearch(site, 1), kBlank);
}

TEST_F(SearchWindowTest, PagingMovesThroughTheRange)
{
    addEquipment(15);
    const QString answer = searchEquipment([&] {
        d.key(vbKeyPageDown);
        EXPECT_EQ(column(0), expected({" E12", " E13", " E14", " E15"}));
        EXPECT_EQ(highlighted(), 0);
        d.key(vbKeyPageDown);
        EXPECT_EQ(column(0), expected({" E15"}));
        d.key(vbKeyPageDown);
        EXPECT_EQ(column(0), expected({" E15"}));
        EXPECT_EQ(highlighted(), 0);

        d.key(vbKeyHome);
        for (int i = 0; i < 3; ++i) d.key(vbKeyDown);
        d.key(vbKeyPageDown);   // the old bottom row becomes the top, the highlight keeps its place
        EXPECT_EQ(column(0).first(), " E12");
        EXPECT_EQ(highlighted(), 3);
        EXPECT_EQ(column(0)[3], " E15");
        d.key(vbKeyPageUp);
        EXPECT_EQ(column(0).first(), " E01");
        EXPECT_EQ(highlighted(), 3);

        d.key(vbKeyHome);
        for (int i = 0; i < 11; ++i) d.key(vbKeyDown);
        EXPECT_EQ(highlighted(), 11);
        d.key(vbKeyDown);   // scrolls by one row
        EXPECT_EQ(column(0).first(), " E02");
        EXPECT_EQ(column(0)[11], " E13");
        EXPECT_EQ(highlighted(), 11);
        d.key(vbKeyHome);
        d.key(vbKeyUp);   // the first row of the range: nothing moves
        EXPECT_EQ(highlighted(), 0);
        EXPECT_EQ(column(0).first(), " E01");

        d.click("cmdQVBEND");
        EXPECT_EQ(column(0), expected({" E15"}));
        d.key(vbKeyDown);   // onto the end-of-list row
        EXPECT_EQ(highlighted(), 1);
        d.key(vbKeyDown);
        EXPECT_EQ(highlighted(), 1);
        d.key(vbKeyUp);
        EXPECT_EQ(highlighted(), 0);
        d.key(vbKeyDown);
        d.click("CmdSelect");
    });
    EXPECT_EQ(answer, kBlank);
}

TEST_F(SearchWindowTest, AHeadingClickMakesItsColumnTheSearchColumn)
{
    addEquipment(3);
    const QString answer = searchEquipment([&] {
        d.type("e3");
        d.click("lblHCOL1");
        EXPECT_EQ(d.text("lblHCOL0"), " Description");
        EXPECT_EQ(d.text("lblHCOL1"), " Eq. Number");
        EXPECT_EQ(column(0), expected({" Machine A", " Machine B", " Machine C"}));
        EXPECT_EQ(column(1), expected({" E03", " E02", " E01"}));
        EXPECT_EQ(d.text("lblSearch"), kBlank);
        EXPECT_EQ(highlighted(), 0);
        d.click("lblHCOL0");   // the search column already
        EXPECT_EQ(column(0).first(), " Machine A");
        d.type("machine b");
        EXPECT_EQ(highlighted(), 0);
        EXPECT_EQ(column(0).first(), " Machine B");
        d.key(vbKeyReturn);
    });
    EXPECT_EQ(eqno(answer), "E02");
}

TEST_F(SearchWindowTest, AHeadingWithoutAnIndexOffersNoSearch)
{
    addEquipment(2);
    d.onModal([&](QWidget&) {
        EXPECT_FALSE(d.visible("lblInstructC"));
        d.answer(vbOK, "Search Not Available", "There is no Search Available by Column: Description");
        d.click("lblHCOL1");
        EXPECT_EQ(d.text("lblHCOL0"), " Eq. Number");
        d.click("CmdCancel");
    });
    qvSearch(site, "CVLRGT", "EQUIPMENT", "EQNO|", "Search", "Equipment", "EQNO|RNAME", "C|C", "20|60",
             "Eq. Number|Description", "1500|6000", "0|0", 1);
    EXPECT_EQ(d.lastBox().icon(), vbInformation);
}

TEST_F(SearchWindowTest, ClicksDoubleClicksCancelAndEscape)
{
    addEquipment(3);
    EXPECT_EQ(eqno(searchEquipment([&] { d.doubleClick("lblCol1", 1); })), "E02");
    EXPECT_EQ(eqno(searchEquipment([&] {
                  d.click("lblCOL0", 2);
                  d.doubleClick("lblCOL0", 7);   // a blank row: the row highlighted before
              })),
              "E03");
    EXPECT_EQ(searchEquipment([&] { d.click("CmdCancel"); }), kBlank);
    EXPECT_EQ(searchEquipment([&] {
                  d.type("e2");
                  d.key(vbKeyEscape);
              }),
              kBlank);
    EXPECT_EQ(eqno(searchEquipment([&] {
                  d.key(vbKeyDown);
                  d.click("cmdQVBACTION");
              })),
              "E02");
}

TEST_F(SearchWindowTest, NumbersAreSoughtAsTheColumnsOwnType)
{
    addEquipment(12);
    // A long column: numbers above the 16-bit range are found.
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.text("lblInstruct1"), "1. Enter the number of the item you are searching for.");
        d.type("40007");
        EXPECT_EQ(column(0).first(), " 40007");
        d.key(vbKeyReturn);
    });
    const QString tag = qvSearch(site, "CVLRGT", "EQUIPMENT", "EQTAG|EQNO", "Search", "Equipment", "EQTAG|EQNO",
                                 "N|C", "10|12", "Tag|Eq. Number", "1000|1500", "0|0", 1);
    EXPECT_EQ(eqno(tag), "E07");

    // A 16-bit column: a number past its range finds nothing and the page stays.
    for (int code : {1, 2, 3}) addRow("CVLRGT", "TASKCODES", {{"TASKCODE", i16(code)}, {"TASKNAME", "Task"}});
    d.onModal([&](QWidget&) {
        d.key(vbKeyDown);
        for (const char* typed : {"65537", "99999"}) {
            d.type(typed);
            EXPECT_EQ(highlighted(), 1) << typed;
            EXPECT_EQ(column(0)[1], " 2");
            for (int i = 0; i < 5; ++i) d.key(vbKeyBack);
            d.key(vbKeyDown);
        }
        d.key(vbKeyEscape);
    });
    qvSearch(site, "CVLRGT", "TASKCODES", "TASKCODE", "Search", "Tasks", "TASKCODE|TASKNAME", "N|C", "5|50",
             "Task Code|Description", "1000|6000", "0|0", 1);
}

TEST_F(SearchWindowTest, FixedKeysConfineTheListToTheirRange)
{
    addRow("CVLRGT", "CATCODES",
           {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", "  100"}, {"CATCODE", "  DOZ"}, {"CATNAME", "Dozers"}});
    addRow("CVLRGT", "CATCODES",
           {{"CATTAG", i16(2)}, {"CONO", i16(1)}, {"JOBNO", "  100"}, {"CATCODE", "  CRN"}, {"CATNAME", "Cranes"}});
    addRow("CVLRGT", "CATCODES",
           {{"CATTAG", i16(3)}, {"CONO", i16(1)}, {"JOBNO", "  200"}, {"CATCODE", "  EXC"}, {"CATNAME", "Excavators"}});
    addRow("CVLRGT", "CATCODES",
           {{"CATTAG", i16(4)}, {"CONO", i16(2)}, {"JOBNO", "  100"}, {"CATCODE", "  AAA"}, {"CATNAME", "Augers"}});
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.text("lblSearchTitle"), "Equipment Category Codes for Company:  1 and Job:   100");
        EXPECT_EQ(column(0), expected({" Cranes", " Dozers"}));
        EXPECT_EQ(column(1), expected({"   CRN", "   DOZ"}));
        d.type("e");   // sorts after every row of the range
        EXPECT_EQ(column(0), expected({" Cranes", " Dozers"}));
        EXPECT_EQ(highlighted(), 0);
        d.key(vbKeyEnd);
        d.key(vbKeyReturn);
    });
    const QString answer = cvlRGTCATCODESearch(site, 1, "  100");
    EXPECT_EQ(fieldAt("CVLRGT", "CATCODES", answer, "CATTAG"), i16(1));

    d.onModal([&](QWidget&) {
        EXPECT_EQ(column(0), expected({}));
        EXPECT_EQ(highlighted(), 0);
        EXPECT_FALSE(d.visible("CmdSelect"));
        d.key(vbKeyDown);
        d.key(vbKeyReturn);
    });
    EXPECT_EQ(cvlRGTCATCODESearch(site, 3, "  100"), kBlank);
}

struct BrokenRequest {
    const char* name;
    const char* db;
    const char* table;
    const char* fields;
    const char* indexes;
};
void PrintTo(const BrokenRequest& c, std::ostream* os) { *os << c.name; }

class BrokenRequests : public SearchWindowTest, public ::testing::WithParamInterface<BrokenRequest> {};

TEST_P(BrokenRequests, FailTheLoadAndLeaveOnlyCancel)
{
    const BrokenRequest& c = GetParam();
    d.answer(vbOK, "Error Displaying Form");
    d.onModal([&](QWidget&) {
        EXPECT_TRUE(d.visible("CmdCancel"));
        EXPECT_FALSE(d.visible("CmdSelect"));
        EXPECT_FALSE(d.visible("lblCOL0", 0));
        d.type("e1");
        d.key(vbKeyEscape);
    });
    EXPECT_EQ(qvSearch(site, c.db, c.table, c.indexes, "Search", "Title", c.fields, "C|C", "20|60", "A|B", "1500|6000",
                       "0|0", 1),
              kBlank);
    EXPECT_TRUE(d.lastBox().text.startsWith("Error Loading Form: frmqvSearch\r\n\r\nError Number: "));
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
}

INSTANTIATE_TEST_SUITE_P(
    Search, BrokenRequests,
    ::testing::Values(BrokenRequest{"MissingDatabase", "CVLNONE", "EQUIPMENT", "EQNO|RNAME", "EQNO|EQRNAME"},
                      BrokenRequest{"MissingTable", "CVLRGT", "NOTABLE", "EQNO|RNAME", "EQNO|EQRNAME"},
                      BrokenRequest{"MissingField", "CVLRGT", "EQUIPMENT", "EQNO|NOFIELD", "EQNO|EQRNAME"},
                      BrokenRequest{"MissingIndex", "CVLRGT", "EQUIPMENT", "EQNO|RNAME", "NOINDEX|EQRNAME"},
                      BrokenRequest{"EightColumns", "CVLRGT", "EQUIPMENT", "EQNO|RNAME|MAKE|MODEL|Type|Year|EQNO|EQNO",
                                    "EQNO|EQRNAME"}));

struct PeriodCase {
    const char* name;
    QDate today;
    const char* top;
};
void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }

class PeriodEndingStart : public SearchTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PeriodEndingStart, OpensOnThePeriodBeforeTheCurrentOne)
{
    makeDb("MAIN");
    int tag = 1;
    for (const char* key : {"20210306", "20210313", "20210320", "20210327"})
        addRow("MAIN", "PELIST", {{"PETAG", i16(tag++)}, {"LDATE", key}, {"TDATE", "Saturday"}});
    d.setNow(QDateTime(GetParam().today, QTime(9, 0)));
    d.onModal([&](QWidget&) {
        EXPECT_EQ(column(0).first(), QString::fromLatin1(GetParam().top));
        EXPECT_EQ(highlighted(), 0);
        d.click("CmdCancel");
    });
    cvlPESearch(site);
}

INSTANTIATE_TEST_SUITE_P(Search, PeriodEndingStart,
                         ::testing::Values(PeriodCase{"PeriodEndsInFiveDays", QDate(2021, 3, 15), " 20210313"},
                                           PeriodCase{"PeriodEndsToday", QDate(2021, 3, 20), " 20210313"},
                                           PeriodCase{"FirstPeriodIsCurrent", QDate(2021, 3, 1), " 20210306"},
                                           PeriodCase{"NoCurrentPeriod", QDate(2021, 6, 1), " 20210306"}));

TEST_F(SearchWindowTest, LayoutFollowsTheWidthsAndFormats)
{
    makeDb("MAIN");
    addRow("MAIN", "CCLIST",
           {{"CCTAG", i16(1)}, {"PCTAG", i16(7)}, {"CCODE", "OPR"}, {"CCNAME", "Operator"}, {"CURRENTRATE", 12.5}});
    addRow("MAIN", "CCLIST",
           {{"CCTAG", i16(2)},
            {"PCTAG", i16(7)},
            {"CCODE", "APP"},
            {"CCNAME", "Apprentice"},
            {"SCHEDULE", "Day"},
            {"CURRENTRATE", 0.0}});
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.text("lblSearchTitle"), "Class Codes for Position: OP - Operators");
        EXPECT_EQ(column(0), expected({" APP", " OPR"}));
        EXPECT_EQ(column(2), expected({" Day", "           "}));   // Null: blanks of the field's size
        EXPECT_EQ(column(3), expected({"  ", "12.500 "}));         // zero shown blank
        EXPECT_EQ(d.get<Label>("lblCOL0", 0)->textAlign(), vbCenter);
        EXPECT_NEAR(left(d.find("lblCol1", 0)), 285 + 800 - 15, 15);
        EXPECT_NEAR(left(d.find("lblCol3", 0)), 285 + 800 + 3400 + 1200 - 45, 15);
        EXPECT_NEAR(left(d.find("cmdQVBHOME")), 285 + 800 + 3400 + 1200 + 1200 - 45 + 10, 15);
        EXPECT_NEAR(width(d.find("lblDisplay", 0)), 255 + 6600 + 10, 15);
        EXPECT_FALSE(d.visible("lblCOL5", 0));
        EXPECT_FALSE(d.visible("lblHCOL4"));
        EXPECT_EQ(d.backColor("lblHCOL1"), RGB(160, 160, 160));
        EXPECT_EQ(d.backColor("lblHCOL2"), RGB(192, 192, 192));
        d.click("CmdCancel");
    });
    cvlCCODESearch(site, "  OP  ", " Operators ", 7, true);
}

TEST_F(SearchWindowTest, TheKeywordGreetsBeforeTheSearchGoesOn)
{
    addEquipment(2);
    d.onModal([&](QWidget&) {
        d.answer(vbOK, "Greetings");
        d.type("rigtally");
        EXPECT_EQ(column(0), expected({" E01", " E02"}));   // nothing at or after it: the page stays
        d.key(vbKeyEscape);
    });
    EXPECT_EQ(cvlRGTEQNOSearch(site), kBlank);
}

}   // namespace
