// The lookup catalogue: each lookup opens the search window on its own table and columns, and the
// lookups with rules of their own (cost-code groups, the usage-line switch, the instruction line,
// fixed keys) behave as their callers rely on.

#include "search_fixture.h"

#include "search/frmqvSearch.h"
#include "search/lookups.h"

#include "platform/ui/controls.h"
#include "platform/ui/keys.h"

#include <QDir>

using namespace searchtest;
using namespace rt::ui;

namespace {

// One job site, user folder and download-utility folder for the whole suite; the lookups only read.
class Folders {
public:
    static Folders& get()
    {
        static Folders f;
        return f;
    }
    QString site, user, zyp;

private:
    Folders()
    {
        site = tmp_.filePath(QStringLiteral("site"));
        user = tmp_.filePath(QStringLiteral("user"));
        zyp = tmp_.filePath(QStringLiteral("zyp"));
        for (const QString& f : {site, user, zyp}) QDir().mkpath(f);
        for (const char* db : {"MAIN", "CVLRGT", "CVLBNW"})
            rt::schema::createDatabase(QDir(site).filePath(QString::fromLatin1(db) + ".mdb"), QString::fromLatin1(db));
        rt::schema::createDatabase(QDir(user).filePath("CVLUSER.mdb"), "CVLUSER");
        rt::schema::createDatabase(QDir(zyp).filePath("ZYPMAIN.mdb"), "ZYPMAIN");
    }
    QTemporaryDir tmp_;
};

struct LookupCase {
    const char* name;
    std::function<QString(const Folders&)> call;
    const char* db;
    const char* table;
    const char* fields;
    const char* caption;
    const char* title;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class Catalogue : public ::testing::TestWithParam<LookupCase> {
protected:
    rt::test::Driver d;
};

TEST_P(Catalogue, OpensTheSearchWindowOnItsTableAndColumns)
{
    const LookupCase& c = GetParam();
    d.onModal([&](QWidget& window) {
        auto* w = qobject_cast<frmqvSearch*>(&window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->strDBNAME, c.db);
        EXPECT_EQ(w->strTable, c.table);
        EXPECT_EQ(w->strColFName, c.fields);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(d.text("lblSearchTitle"), c.title);
        EXPECT_TRUE(d.visible("lblCOL0", 0));   // the load found every table, field, key and index
        d.click("CmdCancel");
    });
    EXPECT_EQ(c.call(Folders::get()), kBlank);
}

using F = const Folders&;
INSTANTIATE_TEST_SUITE_P(
    Lookups, Catalogue,
    ::testing::Values(
        LookupCase{"CONO", [](F f) { return cvlCONOSearch(f.site); }, "MAIN", "COLIST", "CONO|CONAME",
                   "Search Company Numbers", "Company Numbers"},
        LookupCase{"JOBNO", [](F f) { return cvlJOBNOSearch(f.site, 3); }, "MAIN", "JOBLIST", "JOBNO|JOBNAME",
                   "Search Job Numbers", "Job Numbers for Company:  3"},
        LookupCase{"PE", [](F f) { return cvlPESearch(f.site); }, "MAIN", "PELIST", "LDATE|TDATE",
                   "Search Period Ending Dates", "Period Ending Dates"},
        LookupCase{"EMP", [](F f) { return cvlEMPSearch(f.site); }, "MAIN", "EMPLOYEE", "RNAME", "Search Employees",
                   "Employees"},
        LookupCase{"PCODE", [](F f) { return cvlPCODESearch(f.site, 12, " 100"); }, "MAIN", "PCLIST", "PCODE|PCNAME",
                   "Search Position Codes", "Postion Codes for Company: 12 and Job:  100"},
        LookupCase{"CCODE", [](F f) { return cvlCCODESearch(f.site, "OP ", "Operator", 4, false); }, "MAIN", "CCLIST",
                   "CCODE|CCNAME|SCHEDULE", "Search Class Codes", "Class Codes for Position: OP - Operator"},
        LookupCase{"UDS", [](F f) { return cvlUDSSearch(f.site, 1, "100"); }, "MAIN", "UDSLIST", "UDSCODE|UDSNAME",
                   "Search SCF Codes", "SCF Codes for Company:  1 and Job: 100"},
        LookupCase{"LOC", [](F f) { return cvlLOCSearch(f.site, 1, "100"); }, "MAIN", "LOCLIST", "LOCATION|LOCNAME",
                   "Search Locations", "Locations for Company:  1 and Job: 100"},
        LookupCase{"STATE", [](F f) { return cvlSTATESearch(f.site); }, "MAIN", "STATECODES", "STATENAME|STATECODE",
                   "Search State Codes", "State Codes"},
        LookupCase{"CCA", [](F f) { return cvlCCASearch(f.site, 1, "100", "Phase"); }, "MAIN", "CCALIST",
                   "DESCA|COSTCODEA", "Search Phases", "Phases for Company:  1 and Job: 100"},
        LookupCase{"CCB", [](F f) { return cvlCCBSearch(f.site, 1, "100", "Activity"); }, "MAIN", "CCBLIST",
                   "DESCB|COSTCODEB", "Search Activities", "Activities for Company:  1 and Job: 100"},
        LookupCase{"CCC", [](F f) { return cvlCCCSearch(f.site, 1, "100", "Items"); }, "MAIN", "CCCLIST",
                   "DESCC|COSTCODEC", "Search Items", "Items for Company:  1 and Job: 100"},
        LookupCase{"ZYPPROJ", [](F f) { return cvlZYPPROJSearch(f.zyp); }, "ZYPMAIN", "PROJECTS", "PROJCODE|PROJNAME",
                   "Search DidEvo Projects List", "Projects"},
        LookupCase{"BQYXREF", [](F f) { return cvlBQYXREFSearch(f.site, "E", 1, "100"); }, "MAIN", "BQYXREF",
                   "ITEMA|ITEMB|ITEMC", "Search Lookup Table", "BQY X-Ref Items for Company:  1 and Job: 100"},
        LookupCase{"EQNO", [](F f) { return cvlRGTEQNOSearch(f.site); }, "CVLRGT", "EQUIPMENT", "EQNO|RNAME",
                   "Search Equipment Numbers", "Equipment Numbers"},
        LookupCase{"CATCODE", [](F f) { return cvlRGTCATCODESearch(f.site, 1, "100"); }, "CVLRGT", "CATCODES",
                   "CATNAME|CATCODE", "Search Category Codes", "Equipment Category Codes for Company:  1 and Job: 100"},
        LookupCase{"SUBCAT", [](F f) { return cvlRGTSUBCATSearch(f.site, "  DOZ", "Dozers ", 3); }, "CVLRGT", "SUBCATS",
                   "SCNAME|SUBCAT", "Search Subcategories", "Subcategories for Category: DOZ - Dozers"},
        LookupCase{"SCRATES", [](F f) { return cvlRGTSCRATESSearch(f.site, " D8", "Large", 3); }, "CVLRGT", "SCRATES",
                   "RATECODE", "Search Rate Codes", "Rate Codes for Subcategory: D8 - Large"},
        LookupCase{"RATECODES", [](F f) { return cvlRGTRATECODESSearch(f.site, 1); }, "CVLRGT", "RATECODES",
                   "RATECODE|RCNAME", "Search Rate Codes", "Rate Codes for Company:  1"},
        LookupCase{"FUELTYPES", [](F f) { return cvlRGTFUELTYPESSearch(f.site, 1, "100"); }, "CVLRGT", "FUELTYPES",
                   "FUELTYPE|FTDESC", "Search Fuel Types", "Fuel Types for Company:  1 and Job: 100"},
        LookupCase{"ETLIST", [](F f) { return cvlRGTETLISTSearch(f.user, f.site, " Loader ", " E1 ", 9, false); },
                   "CVLRGT", "ETLIST", "LDATE|CONO|JOBNO|ET", "Search Equipment Time Card Items", "Time for E1 Loader"},
        LookupCase{"ETLISTTEMP", [](F f) { return cvlRGTETLISTSearch(f.user, f.site, "Loader", "E1", 9, true); },
                   "CVLUSER", "ETLIST", "LDATE|CONO|JOBNO|ET", "Search Equipment Time Card Items", "Time for E1 Loader"},
        LookupCase{"WO", [](F f) { return cvlRGTWOSearch(f.site); }, "CVLRGT", "RGTWOLIST", "RGTWONO|REMARKS",
                   "Search Eq. Maintenance Workorders", "Eq. Maint. Workorders"},
        LookupCase{"WOEQ", [](F f) { return cvlRGTWOEQSearch(f.site, " E1 ", 9); }, "CVLRGT", "RGTWOLIST",
                   "RGTWONO|REMARKS", "Search Equipment Maintenance Workorders", "W/Os for Equip #:  E1 "},
        LookupCase{"RA", [](F f) { return cvlRGTRASearch(f.site); }, "CVLRGT", "RGTRALIST",
                   "RGTRANO|CONO|JOBNO|FDATE|CUSPONO", "Search Rental Agreements", "Rental Agreements"},
        LookupCase{"RACUS", [](F f) { return cvlRGTRACUSSearch(f.site, " C1 ", " Acme ", 4); }, "CVLRGT", "RGTRALIST",
                   "RGTRANO|CONO|JOBNO|FDATE|CUSPONO", "Search Rental Agreements By Customer",
                   "R/As for Customer: C1 - Acme"},
        LookupCase{"RAI", [](F f) { return cvlRGTRAISearch(f.site); }, "CVLRGT", "RGTRAIBLIST",
                   "INVNO|FDATE|FSTART|FSTOP", "Search Rental Agreement Invoices", "Rental Agreement Invoices"},
        LookupCase{"RO", [](F f) { return cvlRGTROSearch(f.site); }, "CVLRGT", "RGTROLIST",
                   "RGTRONO|FDATE|UNITNO|SHORTINST", "Search Repair Orders", "Repair Orders"},
        LookupCase{"ROTDC", [](F f) { return cvlRGTROTDCSearch(f.site); }, "CVLRGT", "RGTROLIST",
                   "TOWDOCNO|RGTRONO|FDATE|UNITNO|SHORTINST", "Search Repair Orders by TDN", "Repair Orders"},
        LookupCase{"ROCUSPONO", [](F f) { return cvlRGTROCUSPONOSearch(f.site); }, "CVLRGT", "RGTROLIST",
                   "CUSPONO|RGTRONO|FDATE|UNITNO|SHORTINST", "Search R/Os by Customer PO #", "Repair Orders"},
        LookupCase{"ROUNITNO", [](F f) { return cvlRGTROUNITNOSearch(f.site); }, "CVLRGT", "RGTROLIST",
                   "UNITNO|RGTRONO|FDATE|SHORTINST", "Search Repair Orders by Unit #", "Repair Orders"},
        LookupCase{"ROVIN", [](F f) { return cvlRGTROVINSearch(f.site); }, "CVLRGT", "RGTROLIST",
                   "VIN|RGTRONO|FDATE|SHORTINST", "Search Repair Orders by VIN", "Repair Orders"},
        LookupCase{"ROCUSUNIT", [](F f) { return cvlRGTROCUSUNITSearch(f.site, "C1", "Acme", 4); }, "CVLRGT",
                   "RGTROLIST", "UNITNO|RGTRONO|FDATE|SHORTINST", "Search Repair Orders by Customer and Unit Number",
                   "R/Os for Customer: C1 - Acme"},
        LookupCase{"ROCUSRONO", [](F f) { return cvlRGTROCUSRONOSearch(f.site, "C1", "Acme", 4); }, "CVLRGT",
                   "RGTROLIST", "RGTRONO|UNITNO|FDATE|SHORTINST",
                   "Search Repair Orders by Customer and Repair Order Number", "R/Os for Customer: C1 - Acme"},
        LookupCase{"ROLBRATES", [](F f) { return cvlRGTROLBRATESSearch(f.site, 1, "100"); }, "CVLRGT", "RGTROLBRATES",
                   "COSTCODEA|LABORRATE", "Search R/O Labor Billing Rates",
                   "R/O Labor Billing Rates for Company:  1 and Job: 100"},
        LookupCase{"TASKCODES", [](F f) { return cvlRGTTASKCODESSearch(f.site); }, "CVLRGT", "TASKCODES",
                   "TASKCODE|TASKNAME", "Search Task Codes", "Task Codes"},
        LookupCase{"ROTYPES", [](F f) { return cvlRGTROTYPESSearch(f.site); }, "CVLRGT", "ROTYPES", "ROTYPE|ROTNAME",
                   "Search Repair Order Types", "Repair Order Types"},
        LookupCase{"ROI", [](F f) { return cvlRGTROISearch(f.site); }, "CVLRGT", "RGTROILIST", "INVNO|FDATE|DATEDUE",
                   "Search Repair Order Invoices", "Repair Order Invoices"},
        LookupCase{"CUS", [](F f) { return cvlRGTCUSSearch(f.site); }, "CVLRGT", "CUSTOMERS", "NAME|CUSNO",
                   "Search Customers", "Customers"},
        LookupCase{"ROVVIN", [](F f) { return cvlRGTROVVINSearch(f.site, " Acme", 4); }, "CVLRGT", "RGTROVLIST",
                   "VIN|UNITNO", "Search Customer Vehicle List", "VIN #'s for Customer:  Acme"},
        LookupCase{"ROVUNITNO", [](F f) { return cvlRGTROVUNITNOSearch(f.site, "Acme", 4); }, "CVLRGT", "RGTROVLIST",
                   "UNITNO|VIN", "Search Customer Vehicle List", "UNITNO #'s for Customer: Acme"},
        LookupCase{"VENDORS", [](F f) { return cvlBNWVENDORSSearch(f.site); }, "CVLBNW", "VENDORS", "NAME|VENNO",
                   "Search Vendors", "Vendors"},
        LookupCase{"ILCLIST", [](F f) { return cvlBNWILCLISTSearch(f.site); }, "CVLBNW", "ILCLIST", "ILCCODE|ILCNAME",
                   "Search Inventory Location Codes", "ILC Codes"},
        LookupCase{"SERIESCODES", [](F f) { return cvlBNWSERIESCODESSearch(f.site, 2); }, "CVLBNW", "SERIESCODES",
                   "SERIESCODE|SERIESNAME", "Search Series Codes", "Series Codes"},
        LookupCase{"SUBCATEGORIES", [](F f) { return cvlBNWSUBCATEGORIESSearch(f.site, "A1 ", "Pipe", 2); }, "CVLBNW",
                   "SUBCATEGORIES", "SUBCATNAME|SUBCATCODE", "Search Subcategories",
                   "Subcategories for Series Code: A1  Pipe"},
        LookupCase{"POVEN", [](F f) { return cvlBNWPOVENSearch(f.site, 7, "V7 ", "Acme"); }, "CVLBNW", "POLIST",
                   "LDATE|PONO|CONO|JOBNO|INTEND|AMOUNT", "Search Purchase Orders",
                   "Purchase Orders for Vendor: V7  - Acme"},
        LookupCase{"POCOJOB", [](F f) { return cvlBNWPOCOJOBSearch(f.site, 1, "100"); }, "CVLBNW", "POLIST",
                   "PONO|FDATE", "Search Purchase Orders", "POs for Co.:  1 and Job: 100"},
        LookupCase{"PO", [](F f) { return cvlBNWPOSearch(f.site); }, "CVLBNW", "POLIST", "PONO|FDATE|INTEND",
                   "Search Purchase Orders", "Purchase Orders"}));

// ---- lookups with rules of their own -------------------------------------------------------------

class LookupTest : public SearchTest {};

struct PluralCase {
    const char* label;
    const char* plural;
};
void PrintTo(const PluralCase& c, std::ostream* os) { *os << '"' << c.label << '"'; }

class CostCodePlural : public ::testing::TestWithParam<PluralCase> {};

TEST_P(CostCodePlural, FollowsTheLastLetterOfTheLabel)
{
    EXPECT_EQ(cvlCCLabelPlural(GetParam().label), GetParam().plural);
}

INSTANTIATE_TEST_SUITE_P(Lookups, CostCodePlural,
                         ::testing::Values(PluralCase{"Phase", "Phases"}, PluralCase{"ACTIVITY", "Activities"},
                                           PluralCase{"activity", "Activities"}, PluralCase{"Cost Items", "Cost Items"},
                                           PluralCase{"COST ITEMS ", "Cost items s"},
                                           PluralCase{" COST ITEMS", "COST ITEMS"}, PluralCase{"Item", "Items"},
                                           PluralCase{"A", "As"}, PluralCase{"y", "Yies"}));

TEST_F(LookupTest, AnUndefinedCostCodeGroupIsRefusedWithoutASearch)
{
    d.answer(vbOK, "Invalid Cost Code", "Cost Code Group 'B' is not Defined for Job Number: 100");
    EXPECT_EQ(cvlCCBSearch(site, 1, "  100", ""), kBlank);
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
}

TEST_F(LookupTest, CostCodesOfOneJobSearchedByDescriptionWithTheLabelAsHeading)
{
    makeDb("MAIN");
    addRow("MAIN", "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "  100"}, {"COSTCODEA", " 10"}, {"DESCA", "Earthwork"}});
    addRow("MAIN", "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "  100"}, {"COSTCODEA", " 20"}, {"DESCA", "Concrete"}});
    addRow("MAIN", "CCALIST", {{"CONO", i16(1)}, {"JOBNO", "  200"}, {"COSTCODEA", " 10"}, {"DESCA", "Asphalt"}});
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.text("lblSearchTitle"), "Phases for Company:  1 and Job:   100");
        EXPECT_EQ(d.text("lblHCOL1"), " Phase");
        EXPECT_EQ(column(0)[0], " Concrete");
        EXPECT_EQ(column(0)[1], " Earthwork");
        EXPECT_EQ(column(0)[2], kBlank);
        d.type("e");
        d.key(vbKeyReturn);
    });
    const QString answer = cvlCCASearch(site, 1, "  100", "Phase");
    EXPECT_EQ(fieldAt("MAIN", "CCALIST", answer, "COSTCODEA"), Value(" 10"));
}

TEST_F(LookupTest, TheUsageLineSwitchChoosesTheUsersOrTheJobSitesTable)
{
    makeDb("CVLRGT");
    makeDb("CVLUSER", user);
    addRow("CVLRGT", "ETLIST",
           {{"ETTAG", i32(1)},
            {"EQTAG", i32(9)},
            {"LDATE", "20210301"},
            {"CONO", i16(1)},
            {"JOBNO", "  100"},
            {"ET", Value::single(8)}});
    addRow("CVLUSER", "ETLIST",
           {{"ETTAG", i32(2)},
            {"EQTAG", i32(9)},
            {"LDATE", "20210302"},
            {"CONO", i16(2)},
            {"JOBNO", "  200"},
            {"ET", Value::single(4.5)}},
           user);
    addRow("CVLUSER", "ETLIST", {{"ETTAG", i32(3)}, {"EQTAG", i32(8)}, {"LDATE", "20210303"}}, user);
    d.onModal([&](QWidget&) {
        EXPECT_EQ(column(0)[0], " 20210302");
        EXPECT_EQ(column(1)[0], "2 ");
        EXPECT_EQ(column(3)[0], "4.50 ");
        EXPECT_EQ(column(0)[1], kBlank);   // another equipment's line is not listed
        d.key(vbKeyReturn);
    });
    const QString temp = cvlRGTETLISTSearch(user, site, "Loader", "E1", 9, true);
    EXPECT_EQ(fieldAt("CVLUSER", "ETLIST", temp, "ETTAG", user), i32(2));

    d.onModal([&](QWidget&) {
        EXPECT_EQ(column(0)[0], " 20210301");
        d.key(vbKeyReturn);
    });
    const QString onSite = cvlRGTETLISTSearch(user, site, "Loader", "E1", 9, false);
    EXPECT_EQ(fieldAt("CVLRGT", "ETLIST", onSite, "ETTAG"), i32(1));
}

TEST_F(LookupTest, AVendorsPurchaseOrdersComeInDateOrderUnderTheDateInstruction)
{
    makeDb("CVLBNW");
    addRow("CVLBNW", "POLIST",
           {{"POTAG", i32(1)},
            {"VENTAG", i32(7)},
            {"LDATE", "20210510"},
            {"PONO", "P-2"},
            {"CONO", i16(1)},
            {"JOBNO", " 100"},
            {"AMOUNT", 1250.0}});
    addRow("CVLBNW", "POLIST",
           {{"POTAG", i32(2)},
            {"VENTAG", i32(7)},
            {"LDATE", "20200115"},
            {"PONO", "P-1"},
            {"CONO", i16(1)},
            {"JOBNO", " 100"},
            {"AMOUNT", 0.0}});
    addRow("CVLBNW", "POLIST", {{"POTAG", i32(3)}, {"VENTAG", i32(8)}, {"LDATE", "20190101"}, {"PONO", "P-0"}});
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.text("lblInstruct1"), "Type the date as  YYYYMMDD");
        EXPECT_EQ(column(0), (QStringList{" 20200115", " 20210510"} << QStringList(10, kBlank)));
        EXPECT_EQ(column(5)[0], "  ");
        EXPECT_EQ(column(5)[1], "1,250.00 ");
        EXPECT_EQ(d.get<Label>("lblCOL5", 1)->textAlign(), vbRightJustify);
        EXPECT_EQ(d.get<Label>("lblCol1", 1)->textAlign(), vbCenter);
        d.type("2021");
        EXPECT_EQ(column(1)[0], " P-2");
        d.key(vbKeyReturn);
    });
    const QString answer = cvlBNWPOVENSearch(site, 7, "V7", "Acme");
    EXPECT_EQ(fieldAt("CVLBNW", "POLIST", answer, "POTAG"), i32(1));
}

TEST_F(LookupTest, TheJobLookupListsTheJobsOfOneCompany)
{
    makeDb("MAIN");
    addRow("MAIN", "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "  200"}, {"JOBNAME", "Bridge"}});
    addRow("MAIN", "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", "  100"}, {"JOBNAME", "Tunnel"}});
    addRow("MAIN", "JOBLIST", {{"CONO", i16(2)}, {"JOBNO", "  150"}, {"JOBNAME", "Dam"}});
    d.onModal([&](QWidget&) {
        EXPECT_EQ(column(0)[0], "   100");
        EXPECT_EQ(column(0)[1], "   200");
        EXPECT_EQ(column(0)[2], kBlank);
        d.click("lblHCOL1");
        EXPECT_EQ(column(0)[0], " Bridge");
        d.doubleClick("lblCOL0", 1);
    });
    const QString answer = cvlJOBNOSearch(site, 1);
    EXPECT_EQ(fieldAt("MAIN", "JOBLIST", answer, "JOBNAME"), Value("Tunnel"));
}

}   // namespace

namespace {

TEST_F(LookupTest, TheFuelTypeLookupSearchesDescriptionsWithTheCodeShownFirst)
{
    makeDb("CVLRGT");
    addRow("CVLRGT", "FUELTYPES",
           {{"FTTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", " 100"}, {"FUELTYPE", "AA"}, {"FTDESC", "Propane"}});
    addRow("CVLRGT", "FUELTYPES",
           {{"FTTAG", i16(2)}, {"CONO", i16(1)}, {"JOBNO", " 100"}, {"FUELTYPE", "ZZ"}, {"FTDESC", "Diesel"}});
    d.onModal([&](QWidget&) {
        EXPECT_EQ(d.text("lblHCOL0"), " Fuel Type");
        EXPECT_EQ(column(0)[0], " ZZ");   // description order
        d.type("pro");
        EXPECT_EQ(column(0)[0], " AA");
        EXPECT_EQ(column(1)[0], " Propane");
        d.key(vbKeyReturn);
    });
    const QString answer = cvlRGTFUELTYPESSearch(site, 1, " 100");
    EXPECT_EQ(fieldAt("CVLRGT", "FUELTYPES", answer, "FTTAG"), i16(1));
}

}   // namespace
