// The job clone driven from the job list as a user would: the target checked, the question asked,
// the new job row and the copied cost-code lists written under the new company and job, and a
// failure part-way leaving no trace of the new job.

#include "jobs_fixture.h"

#include "costs/frmCVLJOB01.h"
#include "costs/frmCVLJOB05.h"
#include "platform/ui/keys.h"
#include "print/worktable.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QDir>
#include <QFile>

#include <memory>

using namespace jobstest;
using namespace rt::ui;

namespace {

class JobCloneTest : public JobsTest {
protected:
    void SetUp() override
    {
        JobsTest::SetUp();
        jobNumbers(5, "C");
        company(1, "Acme Builders");
        company(2, "Bolt Paving");
        add(s.cvluser(), "RGTSETTINGS", {{"DBTAG", Value::longValue(1)}, {"CONO", i16(1)}});
        job(1, "  A10", "North Tunnel",
            {{"CCNAMEA", "Phase"}, {"CCSIZEA", i16(4)}, {"CCTYPEA", "C"}, {"ENABLEPC", true}});
    }
    void code(char group, int cono, const QString& jobno, const QString& code, const QString& desc, int dltag = 7)
    {
        const QString g(QChar::fromLatin1(group));
        const QByteArray table = ("CC" + g + "LIST").toLatin1();
        add(s.main(), table.constData(),
            {{"CONO", i16(cono)},
             {"JOBNO", jobno},
             {"COSTCODE" + g, code},
             {"DESC" + g, desc},
             {"WOTAG", Value::longValue(55)},
             {"DLTAG", i16(dltag)},
             {"NONREIM", true}});
    }
    // Opens the clone window on the list's current job and runs `inside` while it is up; the
    // window is left with Exit.
    void clone(const std::function<void()>& inside)
    {
        d.onModal([&](QWidget&) {
            inside();
            d.click("cmdExit");
        },
                  "frmCVLJOB05");
        d.click("cmdClone");
        EXPECT_EQ(d.pending(), 0);
    }
    void target(const QString& cono, const QString& jobno, const QString& name)
    {
        if (!cono.isEmpty()) d.type("txtTCONO", cono);
        d.type("txtTJOBNO", jobno);
        d.type("txtTJOBNAME", name);
    }
    QList<RowMap> codesOf(char group, int cono, const QString& jobno) const
    {
        const QByteArray table = QByteArray("CC") + group + "LIST";
        QList<RowMap> out;
        for (const RowMap& r : rows(s.main(), table.constData(), table.constData()))
            if (r["CONO"].toInteger() == cono && r["JOBNO"].toString() == jobno) out << r;
        return out;
    }
    QStringList jobs() const
    {
        QStringList l;
        for (const RowMap& r : rows(s.main(), "JOBLIST", "JOBLIST"))
            l << QString::number(r["CONO"].toInteger()) + "|" + r["JOBNO"].toString() + "|" + r["JOBNAME"].toString();
        return l;
    }
};

TEST_F(JobCloneTest, CopiesTheJobAndItsCostCodesToAnotherCompany)
{
    code('A', 1, "  A10", "   1", "Dig");
    // The same job spelled in lower case sorts among the job's own rows; it is passed over.
    code('A', 1, "  a10", "   2", "Stray");
    code('A', 1, "  A10", "   3", "Pour");
    code('B', 1, "  A10", "  X1", "Crew");
    code('A', 1, "  A20", "   9", "Other job");
    openList();
    clone([&] {
        EXPECT_EQ(d.text("lblFJOBNO"), "  A10");
        EXPECT_EQ(d.text("txtTCONO"), " 1");
        EXPECT_FALSE(d.visible("lblProcess", 0));
        target("2", "b20", "South Copy");
        d.answer(vbYes, "Are You Sure?", "Cannot Undo Clone Process. OK to Proceed?");
        d.click("cmdStart");
        EXPECT_FALSE(d.visible("cmdStart"));
        EXPECT_EQ(d.text("lblTCONAME"), "Bolt Paving");
        const QStringList labels{
            "New Record Added to Job Table", "Cost Code Group A Cloned.",          "Cost Code Group B Cloned.",
            "Cost Code Group C Cloned.",     "Position & Class Codes Cloned.",     "External Cost Categories Cloned.",
            "Union Agreements Cloned.",      "Equipment Cat/Subcat Codes Cloned.", "Equipment Fuel Types Cloned."};
        for (int i = 0; i < labels.size(); ++i) EXPECT_EQ(d.text("lblProcess", i), labels[i]);
        EXPECT_FALSE(d.visible("lblProcess", int(labels.size())));
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel", "2|  B20|South Copy"}));
    const QList<RowMap> newJob = rows(s.main(), "JOBLIST", "JOBLIST");
    EXPECT_EQ(newJob[1]["CCNAMEA"].toString().trimmed(), "Phase");
    EXPECT_EQ(newJob[1]["CCSIZEA"].toInteger(), 4);
    EXPECT_TRUE(newJob[1]["ENABLEPC"].toBool());

    const QList<RowMap> a = codesOf('A', 2, "  B20");
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0]["COSTCODEA"].toString(), "   1");
    EXPECT_EQ(a[1]["COSTCODEA"].toString(), "   3");
    for (const RowMap& r : a) {
        EXPECT_EQ(r["DLTAG"].toInteger(), 0);
        EXPECT_EQ(r["WOTAG"].toLong(), 55);
        EXPECT_TRUE(r["NONREIM"].toBool());
    }
    EXPECT_EQ(codesOf('B', 2, "  B20").size(), 1);
    EXPECT_TRUE(codesOf('C', 2, "  B20").isEmpty());
    // The source job keeps its rows as they were.
    EXPECT_EQ(codesOf('A', 1, "  A10").size(), 2);
    EXPECT_EQ(codesOf('A', 1, "  A10")[0]["DLTAG"].toInteger(), 7);
}

// As a user fills the target: the company, Tab, the number, Tab, the name.
TEST_F(JobCloneTest, TabFromTheCompanyReachesTheNewJobNumber)
{
    code('A', 1, "  A10", "   1", "Dig");
    openList();
    clone([&] {
        d.type("txtTCONO", "2");
        d.key(vbKeyTab);
        EXPECT_EQ(d.focused(), "txtTJOBNO");
        d.type("b20");
        d.key(vbKeyTab);
        EXPECT_EQ(d.focused(), "txtTJOBNAME");
        d.type("South Copy");
        d.answer(vbYes, "Are You Sure?", "Cannot Undo Clone Process. OK to Proceed?");
        d.click("cmdStart");
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel", "2|  B20|South Copy"}));
}

TEST_F(JobCloneTest, WithEveryBoxUncheckedOnlyTheJobRowIsWrittenAndTheListShowsIt)
{
    code('A', 1, "  A10", "   1", "Dig");
    openList();
    clone([&] {
        for (const char* box : {"ckbCCA", "ckbCCB", "ckbCCC", "ckbPC", "ckbEXTCOSTCATS", "ckbUA", "ckbRGTCAT",
                                "ckbRGTFUELTYPES"})
            d.click(box);
        target("", "a11", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_EQ(d.text("lblProcess", 0), "New Record Added to Job Table");
        EXPECT_FALSE(d.visible("lblProcess", 1));
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel", "1|  A11|Copy"}));
    EXPECT_TRUE(codesOf('A', 1, "  A11").isEmpty());
    EXPECT_EQ(d.text("lblJOBNO", 1), "  A11");
}

struct Counters {
    const char* name;
    int pctag, cctag;       // SYSTAGS before
    int firstPc, firstCc;   // the first new tags
};
void PrintTo(const Counters& c, std::ostream* os) { *os << c.name; }

class PositionCodes : public JobCloneTest, public ::testing::WithParamInterface<Counters> {};

TEST_P(PositionCodes, TakeNewTagsInOrderWithTheirClassCodesAndRates)
{
    const Counters& c = GetParam();
    add(s.main(), "SYSTAGS", {{"PCTAG", Value::longValue(c.pctag)}, {"CCTAG", Value::longValue(c.cctag)}});
    add(s.main(), "PCLIST", {{"CONO", i16(1)}, {"JOBNO", "  A10"}, {"PCTAG", i16(5)}, {"PCODE", "B"}});
    add(s.main(), "PCLIST",
        {{"CONO", i16(1)},
         {"JOBNO", "  A10"},
         {"PCTAG", i16(4)},
         {"PCODE", "A"},
         {"BENHR", Value::single(2)},
         {"FOUR01KHR", Value::single(1.5)},
         {"FOUR01KGR", Value::single(2.5)}});
    add(s.main(), "CCLIST", {{"CCTAG", i16(12)}, {"PCTAG", i16(4)}, {"CCODE", "Y"}});
    add(s.main(), "CCLIST",
        {{"CCTAG", i16(11)}, {"PCTAG", i16(4)}, {"CCODE", "X"}, {"WCTAG", i16(9)}, {"DLTAG", i16(3)}, {"CURRENTRATE", 31.0}});
    for (const char* date : {"20260601", "20260101"})
        add(s.main(), "CCRATES", {{"CCTAG", i16(11)}, {"LDATE", date}, {"PAYRATE", 30.0}, {"DLTAG", i16(3)}});
    add(s.main(), "CCUNION", {{"CCTAG", i16(11)}, {"LDATE", "20260101"}, {"BENHR", Value::single(4)}});
    openList();
    clone([&] {
        for (const char* box : {"ckbCCA", "ckbCCB", "ckbCCC"}) d.click(box);
        target("", "a11", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_EQ(d.text("lblProcess", 1), "Position & Class Codes Cloned.");
    });
    QStringList positions;
    for (const RowMap& r : rows(s.main(), "PCLIST", "PCLIST"))
        if (r["JOBNO"].toString() == "  A11") {
            positions << r["PCODE"].toString().trimmed() + QString::number(r["PCTAG"].toInteger());
            if (r["PCODE"].toString().trimmed() == "A") {
                EXPECT_FLOAT_EQ(r["BENHR"].toDouble(), 2);
                // The 401(k) base rates go with the position.
                EXPECT_FLOAT_EQ(r["FOUR01KHR"].toDouble(), 1.5);
                EXPECT_FLOAT_EQ(r["FOUR01KGR"].toDouble(), 2.5);
            }
        }
    EXPECT_EQ(positions, QStringList({"A" + QString::number(c.firstPc), "B" + QString::number(c.firstPc + 1)}));
    QStringList classes;
    for (const RowMap& r : rows(s.main(), "CCLIST", "CCLIST"))
        if (r["PCTAG"].toInteger() == c.firstPc) {
            classes << r["CCODE"].toString().trimmed() + QString::number(r["CCTAG"].toInteger());
            EXPECT_EQ(r["DLTAG"].toInteger(), 0);
            EXPECT_EQ(r["CURRENTRATE"].toDouble(), 0);
            if (r["CCODE"].toString().trimmed() == "X") EXPECT_EQ(r["WCTAG"].toInteger(), 9);
        }
    EXPECT_EQ(classes, QStringList({"X" + QString::number(c.firstCc), "Y" + QString::number(c.firstCc + 1)}));
    QStringList rates;
    for (const RowMap& r : rows(s.main(), "CCRATES", "CCRATES"))
        if (r["CCTAG"].toInteger() == c.firstCc) {
            rates << r["LDATE"].toString();
            EXPECT_EQ(r["DLTAG"].toInteger(), 0);
        }
    EXPECT_EQ(rates, QStringList({"20260101", "20260601"}));
    int unionRows = 0;
    for (const RowMap& r : rows(s.main(), "CCUNION"))
        if (r["CCTAG"].toInteger() == c.firstCc) ++unionRows;
    EXPECT_EQ(unionRows, 1);
    const RowMap tags = rows(s.main(), "SYSTAGS").first();
    EXPECT_EQ(tags["PCTAG"].toLong(), c.firstPc + 2);
    EXPECT_EQ(tags["CCTAG"].toLong(), c.firstCc + 2);
}

INSTANTIATE_TEST_SUITE_P(Clone, PositionCodes,
                         ::testing::Values(Counters{"FromTheCounters", 40, 300, 40, 300},
                                           // A zero counter would give a real row the tag "none".
                                           Counters{"ZeroCountersStartAtOne", 0, 0, 1, 1}));

TEST_F(JobCloneTest, ABlockOfTagsPastTheSixteenBitLimitIsRefusedBeforeAnythingIsWritten)
{
    add(s.main(), "SYSTAGS", {{"PCTAG", Value::longValue(32767)}, {"CCTAG", Value::longValue(1)}});
    for (const char* pcode : {"A", "B"})
        add(s.main(), "PCLIST", {{"CONO", i16(1)}, {"JOBNO", "  A10"}, {"PCTAG", i16(pcode[0])}, {"PCODE", pcode}});
    openList();
    clone([&] {
        target("", "a11", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.answer(vbOK, "Error: qvGetNewTag");
        d.answer(vbOK, "Clone Failed");
        d.click("cmdStart");
        EXPECT_TRUE(d.boxes()[d.boxes().size() - 2].text.contains("Tags End at 32767"));
        EXPECT_TRUE(d.lastBox().text.contains("Position/Class Codes"));
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel"}));
    EXPECT_EQ(rows(s.main(), "PCLIST").size(), 2);
    EXPECT_EQ(rows(s.main(), "SYSTAGS").first()["PCTAG"].toLong(), 32767);
}

struct Stamp {
    const char* name;
    int hour, minute;
    const char* time;
};
void PrintTo(const Stamp& c, std::ostream* os) { *os << c.name; }

class ExternalCosts : public JobCloneTest, public ::testing::WithParamInterface<Stamp> {};

TEST_P(ExternalCosts, TakeNewTagsAndTheStampOfTheSourceJob)
{
    const Stamp& c = GetParam();
    d.setNow(QDateTime(QDate(2026, 3, 4), QTime(c.hour, c.minute)));
    add(s.main(), "SYSTAGS", {{"ECCTAG", Value::longValue(1000)}, {"ECRTAG", Value::longValue(5000)}});
    add(s.main(), "EXTCOSTCATS",
        {{"CONO", i16(1)}, {"JOBNO", "  A10"}, {"ECCTAG", Value::longValue(7)}, {"ECCCODE", "L"}, {"ADDNAME", "someone"}});
    add(s.main(), "EXTCOSTCATS",
        {{"CONO", i16(1)}, {"JOBNO", "  A10"}, {"ECCTAG", Value::longValue(8)}, {"ECCCODE", "K"}});
    for (const char* code : {"R2", "R1"})
        add(s.main(), "EXTCOSTRATES", {{"ECCTAG", Value::longValue(8)}, {"ECRCODE", code}, {"ECRRATE", 12.5}});
    openList();
    clone([&] {
        for (const char* box : {"ckbCCA", "ckbCCB", "ckbCCC", "ckbPC"}) d.click(box);
        target("", "a11", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_EQ(d.text("lblProcess", 1), "External Cost Categories Cloned.");
    });
    QStringList got;
    auto stamped = [&](const RowMap& r) {
        EXPECT_EQ(r["ADDNAME"].toString(), "Cloned from Job:   A10");
        EXPECT_EQ(r["ADDDATE"].toString(), "03/04/2026");
        EXPECT_EQ(r["ADDTIME"].toString(), c.time);
    };
    for (const RowMap& r : rows(s.main(), "EXTCOSTCATS", "EXTCOSTCATS"))
        if (r["JOBNO"].toString() == "  A11") {
            got << r["ECCCODE"].toString().trimmed() + QString::number(r["ECCTAG"].toLong());
            stamped(r);
        }
    for (const RowMap& r : rows(s.main(), "EXTCOSTRATES", "EXTCOSTRATES"))
        if (r["ECCTAG"].toLong() >= 1000) {
            got << r["ECRCODE"].toString().trimmed() + QString::number(r["ECRTAG"].toLong()) + "@" +
                       QString::number(r["ECCTAG"].toLong());
            EXPECT_EQ(r["ECRRATE"].toDouble(), 12.5);
            stamped(r);
        }
    EXPECT_EQ(got, QStringList({"K1000", "L1001", "R15000@1000", "R25001@1000"}));
    const RowMap tags = rows(s.main(), "SYSTAGS").first();
    EXPECT_EQ(tags["ECCTAG"].toLong(), 1002);
    EXPECT_EQ(tags["ECRTAG"].toLong(), 5002);
}

INSTANTIATE_TEST_SUITE_P(Clone, ExternalCosts,
                         ::testing::Values(Stamp{"Morning", 9, 5, " 9:05 AM"}, Stamp{"LateMorning", 10, 5, "10:05 AM"},
                                           Stamp{"AfterNoon", 12, 30, "12:30 PM"}));

TEST_F(JobCloneTest, UnionAgreementsTakeTagsInCodeOrder)
{
    add(s.main(), "SYSTAGS", {{"UATAG", Value::longValue(40)}});
    for (const char* code : {"U3", "U1", "U2"})
        add(s.main(), "UALIST",
            {{"UATAG", i16(code[1])},
             {"CONO", i16(1)},
             {"JOBNO", "  A10"},
             {"UACODE", code},
             {"UANAME", QString("Local ") + code}});
    openList();
    clone([&] {
        for (const char* box : {"ckbCCA", "ckbCCB", "ckbCCC", "ckbPC", "ckbEXTCOSTCATS"}) d.click(box);
        target("2", "a10", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_EQ(d.text("lblProcess", 1), "Union Agreements Cloned.");
    });
    QStringList got;
    for (const RowMap& r : rows(s.main(), "UALIST", "UALIST"))
        if (r["CONO"].toInteger() == 2)
            got << r["UACODE"].toString().trimmed() + "=" + QString::number(r["UATAG"].toInteger()) + " " +
                       r["UANAME"].toString().trimmed();
    EXPECT_EQ(got, QStringList({"U1=40 Local U1", "U2=41 Local U2", "U3=42 Local U3"}));
    EXPECT_EQ(rows(s.main(), "SYSTAGS").first()["UATAG"].toLong(), 43);
}

TEST_F(JobCloneTest, EquipmentClassificationTakesNewTagsThroughItsFourLevels)
{
    const QString rgt = QDir(s.site).filePath("CVLRGT.mdb");
    add(rgt, "RGTTAGS",
        {{"CATTAG", Value::longValue(10)},
         {"SCTAG", Value::longValue(100)},
         {"SCDTAG", Value::longValue(500)},
         {"FTTAG", Value::longValue(70)}});
    add(rgt, "CATCODES", {{"CATTAG", i16(2)}, {"CONO", i16(1)}, {"JOBNO", "  A10"}, {"CATCODE", "K2"}});
    add(rgt, "CATCODES", {{"CATTAG", i16(1)}, {"CONO", i16(1)}, {"JOBNO", "  A10"}, {"CATCODE", "K1"}});
    add(rgt, "SUBCATS", {{"SCTAG", i16(22)}, {"CATTAG", i16(1)}, {"SUBCAT", "S2"}});
    add(rgt, "SUBCATS", {{"SCTAG", i16(21)}, {"CATTAG", i16(1)}, {"SUBCAT", "S1"}, {"SERVICEDESC", "Lift"}});
    add(rgt, "SCRATES", {{"SCTAG", i16(21)}, {"RATECODE", "2"}, {"SCDTAG", i16(32)}});
    add(rgt, "SCRATES",
        {{"SCTAG", i16(21)},
         {"RATECODE", "1"},
         {"SCDTAG", i16(31)},
         {"FTTAG", i16(6)},
         {"FUELTYPE", "D"},
         {"HOURLY", Value::single(40)},
         {"MARKUP", Value::single(9)},
         {"RATE12D", Value::single(8)},
         {"UOM", "HR"}});
    for (const char* date : {"20260101", "20260201"})
        add(rgt, "SCRDETAIL",
            {{"SCDTAG", i16(31)}, {"LDATE", date}, {"HOURLY", Value::single(41)}, {"STANDBY", Value::single(3)}});
    add(rgt, "FUELTYPES", {{"FTTAG", i16(6)}, {"CONO", i16(1)}, {"JOBNO", "  A10"}, {"FUELTYPE", "D"}});
    openList();
    clone([&] {
        for (const char* box : {"ckbCCA", "ckbCCB", "ckbCCC", "ckbPC", "ckbEXTCOSTCATS", "ckbUA"}) d.click(box);
        target("", "a11", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_EQ(d.text("lblProcess", 1), "Equipment Cat/Subcat Codes Cloned.");
        EXPECT_EQ(d.text("lblProcess", 2), "Equipment Fuel Types Cloned.");
    });
    auto tags = [&](const char* table, const char* index, const char* code, const char* tag, const char* parent,
                    int from) {
        QStringList l;
        for (const RowMap& r : rows(rgt, table, index))
            if (r[tag].toLong() >= from)
                l << r[code].toString().trimmed() + "=" + QString::number(r[tag].toLong()) +
                         (*parent ? "@" + QString::number(r[parent].toLong()) : QString());
        return l;
    };
    EXPECT_EQ(tags("CATCODES", "CATCODES", "CATCODE", "CATTAG", "", 10), QStringList({"K1=10", "K2=11"}));
    EXPECT_EQ(tags("SUBCATS", "SUBCAT", "SUBCAT", "SCTAG", "CATTAG", 100), QStringList({"S1=100@10", "S2=101@10"}));
    EXPECT_EQ(tags("SCRATES", "SCRATES", "RATECODE", "SCDTAG", "SCTAG", 500),
              QStringList({"1=500@100", "2=501@100"}));
    EXPECT_EQ(tags("SCRDETAIL", "SCRDETAIL", "LDATE", "SCDTAG", "", 500),
              QStringList({"20260101=500", "20260201=500"}));
    // The fuel type takes a new tag; the rate rows keep naming the source's.
    EXPECT_EQ(tags("FUELTYPES", "FUELTYPES", "FUELTYPE", "FTTAG", "", 70), QStringList({"D=70"}));
    for (const RowMap& r : rows(rgt, "SCRATES"))
        if (r["SCDTAG"].toInteger() == 500) {
            EXPECT_EQ(r["FTTAG"].toInteger(), 6);
            EXPECT_FLOAT_EQ(r["HOURLY"].toDouble(), 40);
            EXPECT_TRUE(r["MARKUP"].isNull());
            EXPECT_TRUE(r["RATE12D"].isNull());
            EXPECT_TRUE(r["UOM"].isNull());
        }
    for (const RowMap& r : rows(rgt, "SCRDETAIL"))
        if (r["SCDTAG"].toInteger() == 500) EXPECT_TRUE(r["STANDBY"].isNull());
    const RowMap counters = rows(rgt, "RGTTAGS").first();
    EXPECT_EQ(counters["CATTAG"].toLong(), 12);
    EXPECT_EQ(counters["SCTAG"].toLong(), 102);
    EXPECT_EQ(counters["SCDTAG"].toLong(), 502);
    EXPECT_EQ(counters["FTTAG"].toLong(), 71);
}

TEST_F(JobCloneTest, WithoutTheEquipmentDatabaseItsStepsAreHiddenAndNeverRun)
{
    ASSERT_TRUE(QFile::remove(QDir(s.site).filePath("CVLRGT.mdb")));
    openList();
    clone([&] {
        EXPECT_FALSE(d.visible("ckbRGTCAT"));
        EXPECT_FALSE(d.visible("ckbRGTFUELTYPES"));
        target("", "a11", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_EQ(d.text("lblProcess", 6), "Union Agreements Cloned.");
        EXPECT_FALSE(d.visible("lblProcess", 7));
    });
    EXPECT_EQ(jobs().size(), 2);
}

TEST_F(JobCloneTest, MaterialsDefaultsCopyTheFirstRowWithANewRequisitionCount)
{
    const QString bnw = QDir(s.site).filePath("CVLBNW.mdb");
    rt::schema::createDatabase(bnw, "CVLBNW");
    add(bnw, "JOB_NO_DEFAULTS",
        {{"CONO", i16(1)},
         {"JOBNO", "  A10"},
         {"REQNO", i16(57)},
         {"SHIPVIA", "Truck"},
         {"ITEM1", i16(3)},
         {"ITEM6", i16(-4)}});
    add(bnw, "JOB_NO_DEFAULTS", {{"CONO", i16(1)}, {"JOBNO", "  A10"}, {"REQNO", i16(58)}, {"SHIPVIA", "Rail"}});
    openList();
    clone([&] {
        EXPECT_TRUE(d.visible("ckbBNWJND"));
        target("", "a11", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_EQ(d.text("lblProcess", 8), "Materials Job Number Defaults Cloned.");
    });
    QList<RowMap> copies;
    for (const RowMap& r : rows(bnw, "JOB_NO_DEFAULTS"))
        if (r["JOBNO"].toString() == "  A11") copies << r;
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0]["REQNO"].toInteger(), 1);
    EXPECT_EQ(copies[0]["SHIPVIA"].toString().trimmed(), "Truck");
    // A Null text arrives as blanks of the field's size.
    EXPECT_EQ(copies[0]["SHIPTO"].toString(), QString(50, u' '));
    EXPECT_EQ(copies[0]["ITEM1"].toInteger(), 3);
    EXPECT_EQ(copies[0]["ITEM6"].toInteger(), -4);
}

struct CloneRefusalCase {
    const char* name;
    const char* cono;   // typed into the company box ("" keeps the preset)
    const char* jobno;
    const char* jobname;
    const char* title;
    const char* text;
    bool leavingCompany;   // the company box reports it when left as well
};
void PrintTo(const CloneRefusalCase& c, std::ostream* os) { *os << c.name; }

class CloneRefusal : public JobCloneTest, public ::testing::WithParamInterface<CloneRefusalCase> {};

TEST_P(CloneRefusal, WritesNothingAndKeepsStart)
{
    const CloneRefusalCase& c = GetParam();
    openList();
    clone([&] {
        if (c.leavingCompany) d.answer(vbOK, c.title, c.text);
        target(c.cono, c.jobno, c.jobname);
        d.answer(vbOK, c.title, c.text);
        d.click("cmdStart");
        EXPECT_TRUE(d.visible("cmdStart"));
        EXPECT_EQ(d.lastBox().icon(), vbCritical);
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel"}));
}

INSTANTIATE_TEST_SUITE_P(
    Clone, CloneRefusal,
    ::testing::Values(
        CloneRefusalCase{"TheSourcesOwnNumber", "", "a10", "Again", "Job Number Already Exists.",
                         "Cannot Clone. Job Number Already in Job Number Table.", false},
        CloneRefusalCase{"BlankNumber", "", " ", "Name", "Blank Job Number", "Cannot Clone. Job Number is Empty.",
                         false},
        CloneRefusalCase{"BlankName", "", "a12", " ", "Blank Job Name", "Cannot Clone. Job Name is Empty.", false},
        CloneRefusalCase{"ZeroCompany", "x", "a12", "Name", "Invalid Company No.", "Target Company Number is Zero",
                         true},
        CloneRefusalCase{"UnknownCompany", "9", "a12", "Name", "Cannot Find Company No.",
                         "Cannot Find Target Company Number: 9", true}));

struct CompanySearch {
    const char* name;
    bool button;   // the "=" button; else "?" typed into the company box
    bool pick;     // a company picked in the search window; else the search is cancelled
};
void PrintTo(const CompanySearch& c, std::ostream* os) { *os << c.name; }

class TargetCompanySearch : public JobCloneTest, public ::testing::WithParamInterface<CompanySearch> {};

TEST_P(TargetCompanySearch, FillsTheCompanyBoxAndTheCloneGoesThere)
{
    const CompanySearch& c = GetParam();
    openList();
    clone([&] {
        d.onModal(
            [&](QWidget&) {
                if (c.pick) {
                    d.type("2");
                    d.key(vbKeyReturn);
                } else {
                    d.click("CmdCancel");
                }
            },
            "frmqvSearch");
        if (c.button) d.click("cmdTCOSearch");
        else d.type("txtTCONO", "?");
        EXPECT_EQ(d.pending(), 0);
        // A cancelled search leaves the box as it was, a typed "?" included.
        EXPECT_EQ(d.text("txtTCONO"), c.pick ? " 2" : c.button ? " 1"
                                                               : "?");
        EXPECT_EQ(d.text("lblTCONAME"), c.pick ? "Bolt Paving" : "Acme Builders");
        EXPECT_EQ(d.focused(), "txtTCONO");
        if (!c.pick && !c.button) {
            // Leaving the "?" reports a zero company; the user types the number instead.
            d.answer(vbOK, "Invalid Company No.", "Target Company Number is Zero");
            d.focus("txtTJOBNO");
            EXPECT_TRUE(d.text("lblTCONAME").trimmed().isEmpty());
            d.type("txtTCONO", "1");
        }
        target("", "a14", "Searched");
        EXPECT_EQ(d.text("lblTCONAME"), c.pick ? "Bolt Paving" : "Acme Builders");
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_FALSE(d.visible("cmdStart"));
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel", QString(c.pick ? "2" : "1") + "|  A14|Searched"}));
}

INSTANTIATE_TEST_SUITE_P(Clone, TargetCompanySearch,
                         ::testing::Values(CompanySearch{"ButtonPicks", true, true},
                                           CompanySearch{"QuestionMarkPicks", false, true},
                                           CompanySearch{"ButtonCancelled", true, false},
                                           CompanySearch{"QuestionMarkCancelled", false, false}));

TEST_F(JobCloneTest, NoToTheQuestionKeepsStartAndASecondStartAsksAgain)
{
    openList();
    clone([&] {
        target("", "a12", "Copy");
        d.answer(vbNo, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_TRUE(d.visible("cmdStart"));
        d.answer(vbYes, "Are You Sure?");
        d.click("cmdStart");
        EXPECT_FALSE(d.visible("cmdStart"));
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel", "1|  A12|Copy"}));
}

TEST_F(JobCloneTest, AFailureInTheFourthStepLeavesNoTraceOfTheNewJob)
{
    code('A', 1, "  A10", "   1", "Dig");
    code('B', 1, "  A10", "   1", "Crew");
    code('C', 1, "  A10", "   1", "Area");
    // A buffer of group C that has lost a field of its table: its rows cannot be written back.
    {
        auto ws = rt::db::Workspace::create("wksTEST");
        rt::db::Database user = ws.openDatabase(s.cvluser());
        rt::db::Database main = ws.openDatabase(s.main());
        user.tableDefs().remove("JCBUFCCCLIST");
        rt::db::TableDef td = user.createTableDef("JCBUFCCCLIST");
        const rt::db::Fields from = main.tableDefs()["CCCLIST"].fields();
        for (int i = 0; i < from.count(); ++i)
            if (from[i].name() != "Location")
                td.fields().append(td.createField(from[i].name(), from[i].type(), from[i].size()));
        user.tableDefs().append(td);
        ws.close();
    }
    openList();
    clone([&] {
        target("", "a13", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.answer(vbOK, "Clone Failed");
        d.click("cmdStart");
        EXPECT_TRUE(d.lastBox().text.contains("Cost Code Group C"));
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel"}));
    EXPECT_TRUE(codesOf('A', 1, "  A13").isEmpty());
    EXPECT_TRUE(codesOf('B', 1, "  A13").isEmpty());
}

TEST_F(JobCloneTest, AJobAnotherUserAddsAfterTheQuestionRefusesTheCloneAndStaysTheOnlyRow)
{
    code('A', 1, "  A10", "   1", "Dig");
    openList();
    clone([&] {
        target("2", "b20", "South Copy");
        d.answer(vbYes, "Are You Sure?");
        // The run reads the clock as it prepares its steps, after the question: another user
        // stores the same job then.
        d.onClock([&] {
            d.onClock({});
            job(2, "  B20", "Theirs");
        });
        d.answer(vbOK, "Job Number Already Exists.", "Cannot Clone. Job Number Already in Job Number Table.");
        d.click("cmdStart");
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel", "2|  B20|Theirs"}));
    EXPECT_TRUE(codesOf('A', 2, "  B20").isEmpty());
}

// Another user deletes the target company, then the job being cloned, while the question is up:
// each check holds inside the write, refuses in its own words, and nothing of the new job is
// written.
TEST_F(JobCloneTest, ACompanyOrJobAnotherUserDeletesWhileAskedRefusesTheCloneInTheChecksWords)
{
    code('A', 1, "  A10", "   1", "Dig");
    const struct {
        const char* table;
        rt::test::RowAt row;
        const char* title;
        const char* text;
        QStringList jobsAfter;
    } cases[] = {
        {"COLIST",
         rt::test::RowAt::key("CONO", i16(2)),
         "Cannot Find Company No.",
         "Cannot Find Target Company Number: 2",
         {"1|  A10|North Tunnel"}},
        {"JOBLIST",
         rt::test::RowAt::where("JOBNO", Value("  A10")),
         "Cannot Find Job No.",
         "Cannot Clone. Cannot Find Job Number: A10",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        openList();
        clone([&] {
            target("2", "b20", "South Copy");
            rt::test::OtherUser::atBox(d, "Are You Sure?",
                                       [&] { rt::test::OtherUser(s.main()).remove(c.table, c.row); });
            d.answer(vbYes, "Are You Sure?");
            d.answer(vbOK, c.title, c.text);
            d.click("cmdStart");
            EXPECT_EQ(d.lastBox().icon(), vbCritical);
        });
        EXPECT_EQ(jobs(), c.jobsAfter);
        EXPECT_TRUE(codesOf('A', 2, "  B20").isEmpty());
        d.closeWindows();
        if (QLatin1String(c.table) == QLatin1String("COLIST")) company(2, "Bolt Paving");
    }
}

// Another user adds a row to the source job after the question, while the run empties its
// buffers and takes its tags and before its write begins: the clone copies the job as it stands
// under the write, the added row with it (a numbered row with a number beyond the block drawn for
// the rows there were), and says nothing it did not do.
TEST_F(JobCloneTest, ARowAnotherUserAddsToTheSourceJobBeforeTheWriteIsCloned)
{
    const struct {
        const char* name;
        const char* box;    // the step cloned
        int transaction;    // theirs just before the program's n-th transaction after the question: the write's
        std::function<void(const rt::test::OtherUser&)> theyAdd;
        std::function<QStringList()> copied;
        QStringList expected;
    } cases[] = {
        // The buffer is empty already and the step takes no tags: the write is the first.
        {"CostCode", "ckbCCA", 1,
         [](const rt::test::OtherUser& o) {
             o.add("CCALIST", {{"CONO", i16(1)}, {"JOBNO", "  A10"}, {"COSTCODEA", "   2"}, {"DESCA", "Theirs"}});
         },
         [&] {
             QStringList l;
             for (const RowMap& r : codesOf('A', 1, "  A11"))
                 l << r["COSTCODEA"].toString().trimmed() + " " + r["DESCA"].toString().trimmed();
             return l;
         },
         {"1 Dig", "2 Theirs"}},
        // Two blocks of tags drawn, then the write.
        {"PositionCode", "ckbPC", 3,
         [](const rt::test::OtherUser& o) {
             o.add("PCLIST", {{"CONO", i16(1)}, {"JOBNO", "  A10"}, {"PCTAG", i16(6)}, {"PCODE", "C"}});
         },
         [&] {
             QStringList l;
             for (const RowMap& r : rows(s.main(), "PCLIST", "PCLIST"))
                 if (r["JOBNO"].toString() == "  A11")
                     l << r["PCODE"].toString().trimmed() + QString::number(r["PCTAG"].toInteger());
             return l;
         },
         {"A40", "C41"}},
    };
    code('A', 1, "  A10", "   1", "Dig");
    add(s.main(), "SYSTAGS", {{"PCTAG", Value::longValue(40)}, {"CCTAG", Value::longValue(300)}});
    add(s.main(), "PCLIST", {{"CONO", i16(1)}, {"JOBNO", "  A10"}, {"PCTAG", i16(5)}, {"PCODE", "A"}});
    add(s.main(), "CCLIST", {{"CCTAG", i16(11)}, {"PCTAG", i16(5)}, {"CCODE", "X"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openList();
        rt::test::LockInjector injector;
        const rt::test::OtherUser other(s.main());
        clone([&] {
            for (const char* box : {"ckbCCA", "ckbCCB", "ckbCCC", "ckbPC", "ckbEXTCOSTCATS", "ckbUA", "ckbRGTCAT",
                                    "ckbRGTFUELTYPES"})
                if (QLatin1String(box) != QLatin1String(c.box)) d.click(box);
            target("", "a11", "Copy");
            rt::test::OtherUser::atBox(d, "Are You Sure?",
                                       [&] { other.beforeTransaction(injector, c.transaction, [&] { c.theyAdd(other); }); });
            d.answer(vbYes, "Are You Sure?");
            d.click("cmdStart");
            EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        });
        EXPECT_EQ(c.copied(), c.expected);
        d.closeWindows();
        rt::test::OtherUser(s.main()).remove("JOBLIST", rt::test::RowAt::where("JOBNO", Value("  A11")));
    }
    // The block was drawn for the one position there was; the added one took the next number.
    EXPECT_EQ(rows(s.main(), "SYSTAGS").first()["PCTAG"].toLong(), 42);
}

TEST_F(JobCloneTest, ABufferClaimedByAnotherRunOfTheUserFolderRefusesStartBeforeAnythingIsWritten)
{
    code('A', 1, "  A10", "   1", "Dig");
    WorkTableClaim other;
    ASSERT_TRUE(other.claim(s.user, "JCBUFCCBLIST"));
    openList();
    clone([&] {
        target("", "a14", "Copy");
        d.answer(vbYes, "Are You Sure?");
        d.answer(vbOK, "Report Already Running",
                 "Another Report is Using the Work Table JCBUFCCBLIST of this User Folder.\r\n"
                 "Press Start Again When it has Finished.");
        d.click("cmdStart");
        EXPECT_TRUE(d.visible("cmdStart"));
    });
    EXPECT_EQ(jobs(), QStringList({"1|  A10|North Tunnel"}));
    EXPECT_TRUE(rows(s.cvluser(), "JCBUFCCALIST").isEmpty());
}

}   // namespace
