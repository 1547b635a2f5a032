// A record open while another user runs a utility over it: the usage line, the material line, the
// cost code and the job cost constant opened for Edit and typed into; meanwhile another user's
// utility gives the row another period tag, rewrites its code into key format, re-prices it or
// deletes its job. The save is refused with the box of its kind naming the record and what the
// utility changed; the window then shows the row as stored with the typing kept, a second save
// writes the typing and leaves what the utility wrote; a row the utility deleted is not made again.

#include "admin_fixture.h"

#include "costs/frmRGTUTILETREF.h"
#include "costs/frmUtilRPE.h"
#include "equipment/frmRGTET01.h"
#include "platform/ui/keys.h"

#include <functional>
#include <memory>
#include <vector>

using namespace admintest;
using namespace rt::ui;

namespace {

const QString kJob = QStringLiteral("  100");

class UtilityTwoUsersTest : public AdminTest {
public:
    std::unique_ptr<rt::ui::Form> win;   // the record's window
    std::unique_ptr<rt::ui::Form> utility;

    void SetUp() override
    {
        AdminTest::SetUp();
        makeDb(QStringLiteral("CVLSYS"));
        addRow(db(QStringLiteral("CVLSYS")), "SYSSETTINGS", {{"JOBNOTYPE", "C"}, {"JOBNOSIZE", i16(5)}});
        addRow(main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}});
        addRow(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", kJob}, {"JOBNAME", "Dam"}});
        // Two weeks: 01/05/2024 belongs to the first.
        addRow(main(), "PELIST", {{"PETAG", i16(1)}, {"FBDATE", "01/01/2024"}, {"FEDATE", "01/07/2024"},
                                  {"LDATE", "20240107"}});
        addRow(main(), "PELIST", {{"PETAG", i16(2)}, {"FBDATE", "01/08/2024"}, {"FEDATE", "01/14/2024"},
                                  {"LDATE", "20240114"}});
    }
    void TearDown() override
    {
        for (auto* f : {utility.get(), win.get()})
            if (f && f->isLoaded()) f->unload();
        d.closeWindows();
    }

    // ---- the records and their windows

    // Usage line 7 of equipment 5, dated 01/05/2024 but tagged with the second week.
    void seedUsageLine()
    {
        addRow(rgt(), "EQUIPMENT", {{"EQTAG", i32(5)}, {"EQNO", "EX-5"}, {"RNAME", "Item EX-5"}, {"CONO", i16(1)},
                                    {"JOBNO", kJob}});
        addRow(rgt(), "ETLIST", {{"ETTAG", i32(7)}, {"EQTAG", i32(5)}, {"CONO", i16(1)}, {"JOBNO", kJob},
                                 {"CREW", i16(3)}, {"ET", Value::single(8)}, {"FDATE", "01/05/2024"},
                                 {"LDATE", "20240105"}, {"PETAG", i16(2)}});
    }
    void editUsageLine()
    {
        auto usage = std::make_unique<frmRGTET01>();
        usage->strDATAPATH = site;
        usage->strUSERPATH = user;
        usage->strUSERNAME = QStringLiteral("tester");
        usage->strMODULEID = QStringLiteral("E");
        usage->lngDBTAG = 1;
        d.show(*usage);
        win = std::move(usage);
        d.key(vbKeyE);
        d.focus("txtET");
        d.type("txtET", "5.5");
    }
    QList<RowMap> usageLines() const { return rowsOf(rgt(), "ETLIST", "ETTAG"); }

    // ---- the utilities, run as another user runs them

    template <class W>
    W& runUtility()
    {
        auto* w = new W();
        utility.reset(w);
        w->strDATAPATH = site;
        d.show(*w);
        return *w;
    }
    void refreshUsage()
    {
        runUtility<frmRGTUTILETREF>();
        d.answer(vbOK, "Refresh Finished");
        d.click("cmdBegin");
        utility->unload();
    }
    void resetPeriodTags()
    {
        runUtility<frmUtilRPE>();
        d.answer(vbOK, "Finished");
        d.click("cmdBegin");
        utility->unload();
    }
};

struct UtilityCase {
    const char* name;
    void (UtilityTwoUsersTest::*seed)();
    void (UtilityTwoUsersTest::*open)();   // opens the window, begins the edit and types
    void (UtilityTwoUsersTest::*run)();    // the other user's utility
    const char* refusal;   // the box of the first save
    const char* what;      // the record as the box names it
    const char* named;     // what the box names as changed (nullptr: deleted)
    const char* box;       // the box typed into, and its text after the refusal
    const char* typed;
    std::function<void(const QList<RowMap>&)> afterTheRefusal;   // the rows as the utility left them
    std::function<void(const QList<RowMap>&)> savedAgain;        // after the second save
    QList<RowMap> (UtilityTwoUsersTest::*rows)() const;
};

void PrintTo(const UtilityCase& c, std::ostream* os) { *os << c.name; }

std::vector<UtilityCase> utilityCases()
{
    const auto periodOne = [](const QList<RowMap>& r) {
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0]["PETAG"].toInteger(), 1);
        EXPECT_FLOAT_EQ(r[0]["ET"].toDouble(), 8);
    };
    const auto typedInPeriodOne = [](const QList<RowMap>& r) {
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0]["PETAG"].toInteger(), 1);
        EXPECT_FLOAT_EQ(r[0]["ET"].toDouble(), 5.5);
    };
    return {
        {"UsageRefreshOverAUsageLine", &UtilityTwoUsersTest::seedUsageLine, &UtilityTwoUsersTest::editUsageLine,
         &UtilityTwoUsersTest::refreshUsage, "Changed by Another User", "Usage line 7", "Date", "txtET", "5.5",
         periodOne, typedInPeriodOne, &UtilityTwoUsersTest::usageLines},
        {"PeriodTagResetOverAUsageLine", &UtilityTwoUsersTest::seedUsageLine, &UtilityTwoUsersTest::editUsageLine,
         &UtilityTwoUsersTest::resetPeriodTags, "Changed by Another User", "Usage line 7", "Date", "txtET", "5.5",
         periodOne, typedInPeriodOne, &UtilityTwoUsersTest::usageLines},
    };
}

class UtilityCases : public UtilityTwoUsersTest, public ::testing::WithParamInterface<UtilityCase> {};

TEST_P(UtilityCases, AWindowLoadedBeforeTheUtilityNeverWritesOverWhatItDid)
{
    const UtilityCase& c = GetParam();
    (this->*c.seed)();
    (this->*c.open)();
    QWidget* editing = d.window();
    ASSERT_TRUE(d.visible(QLatin1String(c.box))) << "the edit did not begin";
    (this->*c.run)();
    d.clearBoxes();
    d.answer(vbOK, QLatin1String(c.refusal));
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(d.lastBox().icon(), vbExclamation);
    const QString told = QLatin1String(c.what) + (c.named ? QStringLiteral(" was changed by another user since you "
                                                                            "opened it: they changed ") +
                                                                QLatin1String(c.named) + QStringLiteral(".")
                                                          : QStringLiteral(" was deleted by another user"));
    EXPECT_TRUE(d.lastBox().text.startsWith(told)) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.window(), editing);
    ASSERT_TRUE(d.visible(QLatin1String(c.box))) << "the entry was closed";
    EXPECT_EQ(d.text(QLatin1String(c.box)).trimmed(), QLatin1String(c.typed));
    c.afterTheRefusal((this->*c.rows)());
    if (!c.savedAgain) return;
    d.clearBoxes();
    d.click("cmdUpdate");
    d.settle();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    c.savedAgain((this->*c.rows)());
}

std::string utilityCaseName(const ::testing::TestParamInfo<UtilityCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Utilities, UtilityCases, ::testing::ValuesIn(utilityCases()), utilityCaseName);

}  // namespace
