// The company and job boxes of the record windows: what each typed value answers and shows.

#include "kinds/cojobboxes.h"

#include "support/driver.h"
#include "support/programfolder.h"
#include "support/values.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using rt::test::i16;

// Sets up a temporary site database with one company, number 1, and one job of that company, then
// runs checkCompanyBox and checkJobBox over small tables of typed texts. Each case compares the
// error text returned and the caption left in the label; the job cases also compare the number
// handed back in jobNo.
class CoJobBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s.tmp.isValid());
        const QString main = QDir(s.folder(QStringLiteral("site"))).filePath(QStringLiteral("MAIN.mdb"));
        rt::schema::createDatabase(main, QStringLiteral("MAIN"));
        rt::test::addRow(main, QStringLiteral("COLIST"), {{"CONO", i16(1)}, {"CONAME", "Acme Builders"}});
        // The job number is stored right-aligned in eight characters, five spaces and "100", which
        // is the form the job test expects a typed "100" to take.
        rt::test::addRow(main, QStringLiteral("JOBLIST"),
                         {{"CONO", i16(1)}, {"JOBNO", "     100"}, {"JOBNAME", "North Yard"}});
        ws = rt::db::Workspace::create(QStringLiteral("wksBOX"));
        auto db = ws.openDatabase(main);
        coList = db.openRecordset(QStringLiteral("COLIST"));
        jobList = db.openRecordset(QStringLiteral("JOBLIST"));
    }
    rt::test::Driver d;
    rt::test::ProgramFolder s;
    // Members are destroyed in reverse order, so the recordsets go before their workspace and the
    // workspace before the folder that holds the file.
    rt::db::Workspace ws;
    rt::db::Recordset coList, jobList;
    rt::ui::Label name;
};

TEST_F(CoJobBoxesTest, TheCompanyBoxAnswersAndNamesAsTyped)
{
    const struct {
        const char* typed;
        int cono;
        const char* error;
        const char* caption;
    } cases[] = {{"1", 1, "", "Acme Builders"},
                 {" ", 0, "Company Number is Zero.", " "},
                 {"7", 7, "Cannot Find Company Number: 7", "??"}};
    // One label serves all cases, so the blank one also shows that "Acme Builders" from the case
    // before is replaced.
    for (const auto& c : cases) {
        EXPECT_EQ(rt::kinds::checkCompanyBox(coList, QLatin1String(c.typed), std::int16_t(c.cono), &name,
                                             QStringLiteral("??")),
                  QLatin1String(c.error))
            << c.typed;
        EXPECT_EQ(name.caption(), QLatin1String(c.caption)) << c.typed;
    }
}

TEST_F(CoJobBoxesTest, TheJobBoxTakesTheSitesFormAndLooksItUpForTheCompany)
{
    const struct {
        int cono;
        const char* typed;
        const char* error;
        const char* caption;
        const char* jobNo;
    } cases[] = {{1, "100", "", "North Yard", "     100"},
                 {2, "100", "Cannot Find Job Number: 100", "??", "     100"},
                 {1, " 200 ", "Cannot Find Job Number: 200", "??", "     200"},
                 {1, " ", "Job Number is Empty.", " ", "kept"}};
    for (const auto& c : cases) {
        // The preset tells an untouched number from a changed one: a blank text leaves "kept",
        // while an unknown 200 still comes back as "     200".
        QString jobNo = QStringLiteral("kept");
        EXPECT_EQ(rt::kinds::checkJobBox(jobList, std::int16_t(c.cono), QLatin1String(c.typed), QStringLiteral("N"), 8,
                                         jobNo, &name, QStringLiteral("??")),
                  QLatin1String(c.error))
            << c.typed;
        EXPECT_EQ(name.caption(), QLatin1String(c.caption)) << c.typed;
        EXPECT_EQ(jobNo, QLatin1String(c.jobNo)) << c.typed;
    }
}

}   // namespace
