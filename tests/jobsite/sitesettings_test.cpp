// The job site's number-format and fee-method readers, and the missing-database box.

#include "jobsite_fixture.h"

#include "jobsite/sitesettings.h"
#include "platform/ui/pathtext.h"
#include "support/values.h"

#include <optional>

using namespace jstest;
using rt::ui::pathText;
using rt::ui::vbCritical;

namespace {

// Drives the functions that read number sizes, number types and the fee method from the
// SYSSETTINGS table of CVLSYS.mdb in the fixture's site folder. Tests of the readers look at up to
// three results: the value returned, the message boxes shown, and the rows left in the table,
// since a reader may write a default back. Expected boxes are queued with d.answer before the
// call, and d.boxes() then holds what was shown. A test has no CVLSYS.mdb until it calls makeSys()
// or writes a file itself, and addSettings() needs the database to be there first.
class SiteSettingsTest : public JobSiteTest {
protected:
    QString sys() const { return f.inSite(QStringLiteral("CVLSYS.mdb")); }
    void makeSys() const { f.makeSiteDb(QStringLiteral("CVLSYS")); }
    // Adds a row and never changes one, so a second call leaves two rows in the table.
    void addSettings(const Row& row) const { addRow(sys(), QStringLiteral("SYSSETTINGS"), row); }
    // Reads the table anew at each call; a list taken before a reader's repair does not show that
    // repair.
    QList<RowMap> settings() const { return rowsOf(sys(), QStringLiteral("SYSSETTINGS")); }
};

// One reader and what it gives when there is no CVLSYS.mdb. The readers return different types, so
// each is wrapped to return a Value and one test body can compare them all.
struct MissingCase {
    const char* name;
    std::function<Value(const QString&)> read;
    Value answer;
    // Third line of the box, the part of its text that depends on which number was asked for.
    const char* lastLine;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MissingCase. Failures then show the case's name instead of the bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingDatabase : public SiteSettingsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingDatabase, TellsTheUserAndAnswersTheMissingValue)
{
    const MissingCase& c = GetParam();
    // Queued ahead of the read, because the box comes up inside the call.
    d.answer(rt::ui::vbOK, "Error");
    EXPECT_EQ(c.read(f.site), c.answer);
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.lastBox().title, "Error");
    EXPECT_EQ(d.lastBox().icon(), vbCritical);
    EXPECT_EQ(d.lastBox().text,
              lines({"Cannot Find the Database File: ", pathText(f.site + "\\CVLSYS.mdb"), c.lastLine}));
    // A reader that finds no database must not leave a new one behind.
    EXPECT_FALSE(QFile::exists(sys()));
}

using rt::test::i16;

// Sizes and the fee method fall back to 0. The types differ: the job number type answers "C", the
// repair order and rental agreement types a single blank.
INSTANTIATE_TEST_SUITE_P(
    Readers, MissingDatabase,
    ::testing::Values(
        MissingCase{"JOBNOSIZE", [](const QString& p) { return i16(cvlGetJOBNOSIZE(p)); }, i16(0),
                    "Cannot Retreive Job Number Settings"},
        MissingCase{"JOBNOTYPE", [](const QString& p) { return Value(cvlGetJOBNOTYPE(p)); }, Value("C"),
                    "Cannot Retreive Job Number Settings"},
        MissingCase{"JOBNOFORMAT",
                    [](const QString& p) {
                        // This reader gives two results but a case holds one answer. The marker
                        // text shows whether the type was written: untouched, the size is compared
                        // with 0; overwritten, the type itself is returned and the case fails.
                        QString type = QStringLiteral("as it was");
                        const std::int16_t size = cvlGetJobNumberFormat(p, type);
                        return type == QLatin1String("as it was") ? i16(size) : Value(type);
                    },
                    i16(0), "Cannot Retreive Job Number Settings"},
        MissingCase{"RGTRONOSIZE", [](const QString& p) { return i16(cvlGetRGTRONOSIZE(p)); }, i16(0),
                    "Cannot Retreive Repair Order Number Settings"},
        MissingCase{"RGTRONOTYPE", [](const QString& p) { return Value(cvlGetRGTRONOTYPE(p)); }, Value(" "),
                    "Cannot Retreive Repair Order Number Settings"},
        MissingCase{"RGTRANOSIZE", [](const QString& p) { return i16(cvlGetRGTRANOSIZE(p)); }, i16(0),
                    "Cannot Retreive Rental Agreement Number Settings"},
        MissingCase{"RGTRANOTYPE", [](const QString& p) { return Value(cvlGetRGTRANOTYPE(p)); }, Value(" "),
                    "Cannot Retreive Rental Agreement Number Settings"},
        MissingCase{"RGTRAMETHOD", [](const QString& p) { return i16(cvlGetRGTRAMETHOD(p)); }, i16(0),
                    "Cannot Retreive Rental Agreement Number Settings"}));

TEST_F(SiteSettingsTest, AnEmptyTableGainsOneRowThatEachReaderCompletes)
{
    makeSys();
    // One box for each of the first two reads. The repeated reads at the end have no answer queued
    // and must show nothing.
    d.answer(rt::ui::vbOK, "Error").answer(rt::ui::vbOK, "Error");
    EXPECT_EQ(cvlGetJOBNOSIZE(f.site), 8);
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_EQ(d.lastBox().text, lines({"Job Site Settings Table is Empty. ",
                                       "Job Numbers can be 1 - 8 characters/digits long.",
                                       "The Default Setting of 8 Will be Used.", "To update the Job Number Settings",
                                       "Select Menu Option: Settings, 1 - Job Site Settings."}));
    auto rows = settings();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["JOBNOSIZE"], i16(8));
    // The size reader fills in only its own field. The row now exists with a Null type, which is
    // why the next reader reports an empty type and not an empty table.
    EXPECT_TRUE(rows[0]["JOBNOTYPE"].isNull());

    EXPECT_EQ(cvlGetJOBNOTYPE(f.site), "C");
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_EQ(d.lastBox().text, lines({"Job Number Type is Empty. ",
                                       "Job Number Types can be 'C' or 'N' (Character/Number).",
                                       "The Default Setting of 'C' will be used.", "To update the Job Number Settings",
                                       "Select Menu Option: Settings, 1 - Job Site Settings."}));
    rows = settings();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["JOBNOTYPE"], Value("C"));

    // Both defaults are stored by now, so the same calls return them and the count of boxes stays
    // at 2.
    EXPECT_EQ(cvlGetJOBNOSIZE(f.site), 8);
    EXPECT_EQ(cvlGetJOBNOTYPE(f.site), "C");
    EXPECT_EQ(d.boxes().size(), 2);
}

TEST_F(SiteSettingsTest, TheJobNumberFormatIsBothReadersInOneOpen)
{
    makeSys();
    // The size is settled first and adds the row, so the second box speaks of an empty type, and
    // both defaults land in that one row.
    d.answer(rt::ui::vbOK, "Error").answer(rt::ui::vbOK, "Error");
    QString type;
    EXPECT_EQ(cvlGetJobNumberFormat(f.site, type), 8);
    EXPECT_EQ(type, "C");
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_TRUE(d.boxes()[0].text.startsWith(QStringLiteral("Job Site Settings Table is Empty. ")));
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Job Number Type is Empty. ")));
    const auto rows = settings();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["JOBNOSIZE"], i16(8));
    EXPECT_EQ(rows[0]["JOBNOTYPE"], Value("C"));
}

TEST_F(SiteSettingsTest, UnderASharedTableTheReadersReadAndRepairThroughIt)
{
    makeSys();
    // The size 6 is usable and the blank type is not, so exactly one repair is expected.
    addSettings({{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", " "}});
    auto ws = rt::db::Workspace::create(QStringLiteral("wksSHARED"));
    const QString elsewhere = f.site + QStringLiteral("\\NOSITE");   // holds no CVLSYS.mdb
    // The first answer is for the type repair under the shared table, the second for the
    // missing-database box after the block.
    d.answer(rt::ui::vbOK, "Error").answer(rt::ui::vbOK, "Error");
    {
        // The folder named here has no database, so the 6 read below can only come from this
        // recordset. The sharing lasts as long as this object, hence the block around it.
        const SiteSettingsShared shared(elsewhere, ws.openDatabase(sys()).openRecordset(QStringLiteral("SYSSETTINGS")));
        QString type;
        EXPECT_EQ(cvlGetJobNumberFormat(elsewhere, type), 6);
        EXPECT_EQ(type, "C");
        ASSERT_EQ(d.boxes().size(), 1);
        EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Job Number Type is Empty. ")));
    }
    // The repair made through the shared recordset has reached the file itself.
    EXPECT_EQ(settings()[0]["JOBNOTYPE"], Value("C"));
    // Gone with it: the folder is read as given again.
    EXPECT_EQ(cvlGetJOBNOSIZE(elsewhere), 0);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Cannot Find the Database File: ")));
    ws.close();
}

TEST_F(SiteSettingsTest, AJobNumberSizeBelowOneLeavesTheTypeUnread)
{
    makeSys();
    addSettings({{"JOBNOSIZE", i16(-1)}});
    // The stored type is Null, which would bring up a box and become "C" if it were read. The
    // marker text, the absence of boxes and the Null still in the table together show that it was
    // not. A size of -1 is returned as it is; only 0 would be replaced by 8.
    QString type = QStringLiteral("as it was");
    EXPECT_EQ(cvlGetJobNumberFormat(f.site, type), -1);
    EXPECT_EQ(type, "as it was");
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_TRUE(settings()[0]["JOBNOTYPE"].isNull());
}

// A job number a user folder remembered is read in the site's present form, quietly: where the
// settings cannot say, it is answered as it is and nothing is shown or repaired.
TEST_F(SiteSettingsTest, ARememberedJobNumberIsReadInTheSitesPresentForm)
{
    // With size 6 and type "C", the eight characters "    2401" come back as "  2401",
    // right-aligned in six. With type "n", "  0042A " is read as the number 42 and comes back as "
    // 42". Text longer than the size keeps its first characters.
    const struct {
        const char* name;
        // An empty Row differs from none: the database is then made, but its table is left without
        // rows.
        std::optional<Row> settings;   // none: no CVLSYS.mdb
        const char* remembered;
        const char* read;
    } cases[] = {
        {"narrowed", Row{{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}}, "    2401", "  2401"},
        {"widened", Row{{"JOBNOSIZE", i16(8)}, {"JOBNOTYPE", "C"}}, " 2401", "    2401"},
        {"cut as the refresh cuts", Row{{"JOBNOSIZE", i16(5)}, {"JOBNOTYPE", "C"}}, "ABCDEFGH", "ABCDE"},
        {"numbers", Row{{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "n"}}, "  0042A ", "    42"},
        {"already so", Row{{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}}, "  2401", "  2401"},
        {"blank", Row{{"JOBNOSIZE", i16(6)}, {"JOBNOTYPE", "C"}}, " ", " "},
        {"no size", Row{{"JOBNOTYPE", "C"}}, "    2401", "    2401"},
        {"no row", Row{}, "    2401", "    2401"},
        {"no file", std::nullopt, "    2401", "    2401"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the file of the case before, whose row would otherwise be the first one read; it
        // also sets up the case without a file.
        QFile::remove(sys());
        if (c.settings) {
            makeSys();
            if (!c.settings->isEmpty()) addSettings(*c.settings);
        }
        EXPECT_EQ(cvlSiteJobNumber(f.site, QString::fromLatin1(c.remembered)), QString::fromLatin1(c.read));
        // The streamed text is evaluated only when the expectation fails, so lastBox() is asked
        // for only when there is a box.
        EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
        // Unlike the cvlGet readers, this one must not add a row to an empty table.
        if (c.settings) EXPECT_EQ(settings().size(), c.settings->isEmpty() ? 0 : 1);
    }
}

TEST_F(SiteSettingsTest, StoredValuesComeBackAsStoredWithoutAnyCheck)
{
    makeSys();
    // Several values lie outside what the boxes call allowed, such as 9 for a job number size of 1
    // - 8, or 3 for a fee method of 1 or 2. None is zero, blank or Null, so none is replaced.
    addSettings({{"JOBNOSIZE", i16(9)},
                 {"JOBNOTYPE", "c"},
                 {"RGTRONOSIZE", i16(-1)},
                 {"RGTRONOTYPE", "X"},
                 {"RGTRANOSIZE", i16(12)},
                 {"RGTRANOTYPE", "N"},
                 {"RGTRAMETHOD", i16(3)}});
    EXPECT_EQ(cvlGetJOBNOSIZE(f.site), 9);
    EXPECT_EQ(cvlGetJOBNOTYPE(f.site), "c");
    EXPECT_EQ(cvlGetRGTRONOSIZE(f.site), -1);
    EXPECT_EQ(cvlGetRGTRONOTYPE(f.site), "X");
    EXPECT_EQ(cvlGetRGTRANOSIZE(f.site), 12);
    EXPECT_EQ(cvlGetRGTRANOTYPE(f.site), "N");
    EXPECT_EQ(cvlGetRGTRAMETHOD(f.site), 3);
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST_F(SiteSettingsTest, BlankTypeAndZeroWidthAreRepairedWithTheEquipmentTabHint)
{
    makeSys();
    // A blank type is treated like a Null one, and a zero width like a missing one.
    addSettings({{"JOBNOTYPE", " "}, {"RGTRONOSIZE", i16(0)}});
    d.answer(rt::ui::vbOK, "Error").answer(rt::ui::vbOK, "Error");
    EXPECT_EQ(cvlGetJOBNOTYPE(f.site), "C");
    EXPECT_EQ(cvlGetRGTRONOSIZE(f.site), 5);
    ASSERT_EQ(d.boxes().size(), 2);
    EXPECT_EQ(d.lastBox().text,
              lines({"Repair Order Number Size is Zero. ", "Repair Order Numbers can be 1 - 10 characters/digits long.",
                     "The Default Setting of 5 Will be Used.", "To update the Repair Order Number Settings",
                     "Select Menu Option: Settings, 1 - Job Site Settings.", "Then click on the Equipment Tab."}));
    const auto rows = settings();
    EXPECT_EQ(rows[0]["JOBNOTYPE"], Value("C"));
    EXPECT_EQ(rows[0]["RGTRONOSIZE"], i16(5));
}

TEST_F(SiteSettingsTest, FeeMethodWordsItsAllowedValuesByWhetherTheRowExists)
{
    makeSys();
    d.answer(rt::ui::vbOK, "Error").answer(rt::ui::vbOK, "Error");
    EXPECT_EQ(cvlGetRGTRAMETHOD(f.site), 1);
    EXPECT_TRUE(d.lastBox().text.startsWith(lines({"Job Site Settings Table is Empty. ",
                                                   "Rental Agreement Fee Calculation Method can be 1 or 2."})));
    // Clear the method again: the row now exists.
    {
        // A workspace of its own, closed before the reader opens the file again.
        auto ws = rt::db::Workspace::create("wksTEST");
        auto rs = ws.openDatabase(sys()).openRecordset("SYSSETTINGS");
        rs.edit();
        // For the fee method zero counts as empty, and the box then says "Methods" where the one
        // for an empty table says "Method".
        rs["RGTRAMETHOD"].setValue(i16(0));
        rs.update();
        ws.close();
    }
    EXPECT_EQ(cvlGetRGTRAMETHOD(f.site), 1);
    EXPECT_TRUE(d.lastBox().text.startsWith(lines({"Rental Agreement Fee Calculation Method is Empty. ",
                                                   "Rental Agreement Fee Calculation Methods can be 1 or 2."})));
}

TEST_F(SiteSettingsTest, OnlyTheFirstRowIsReadOrRepaired)
{
    makeSys();
    // The first row needs the default although the second holds a usable 6: the 6 is neither
    // returned nor overwritten.
    addSettings({{"JOBNOSIZE", i16(0)}});
    addSettings({{"JOBNOSIZE", i16(6)}});
    d.answer(rt::ui::vbOK, "Error");
    EXPECT_EQ(cvlGetJOBNOSIZE(f.site), 8);
    const auto rows = settings();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["JOBNOSIZE"], i16(8));
    EXPECT_EQ(rows[1]["JOBNOSIZE"], i16(6));
}

TEST_F(SiteSettingsTest, AFileThatIsNoDatabaseReachesTheCaller)
{
    QFile bad(sys());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a database");
    // Closing flushes the text to disk, so the reader meets a file that exists but cannot be
    // opened as a database. That ends in an exception, not in the box and the 0 of a missing file.
    bad.close();
    EXPECT_THROW(cvlGetJOBNOSIZE(f.site), rt::db::Error);
}

TEST_F(SiteSettingsTest, MissingDatabaseBoxNamesFolderFileAndSite)
{
    d.answer(rt::ui::vbOK, "Cannot Find Database");
    // The box is built from the three texts alone; the folder need not exist.
    cvlShowMissingDatabase("C:\\SITES\\NORTH", "CVLSYS.mdb", "NORTH");
    ASSERT_EQ(d.boxes().size(), 1);
    const auto box = d.lastBox();
    EXPECT_EQ(box.title, "Cannot Find Database");
    EXPECT_EQ(box.icon(), vbCritical);
    const QStringList l = box.text.split("\r\n");
    // The text ends with a line break, so the split yields an empty fifteenth part, checked last.
    ASSERT_EQ(l.size(), 15);
    EXPECT_EQ(l[0], "Cannot find the database file: " + pathText("C:\\SITES\\NORTH\\CVLSYS.mdb"));
    EXPECT_EQ(l[2], "Verify that CVLSYS.mdb is under the Path:");
    EXPECT_EQ(l[4], pathText("C:\\SITES\\NORTH\\"));
    EXPECT_EQ(l[6], "as defined for the database: NORTH");
    EXPECT_EQ(l[12], "file: CVLSYS.mdb is located under the path. ");
    EXPECT_EQ(l[13], " ");
    EXPECT_EQ(l[14], "");
}

}   // namespace
