// Per-user settings: the job site's row is made on first use, fields read null-safely and saved,
// the zero-tag warning, failures for fields a table lacks, and the module titles.

#include "core/cvlfunctions.h"
#include "core_fixture.h"

using namespace coretest;

namespace {

using Get = Value (*)(Recordset&, std::int32_t, const QString&);
using Save = void (*)(Recordset&, std::int32_t, const QString&, const Value&);

// One parameter of the suite. The table name also serves as the name of the index sought on, and
// the two function pointers let one test body drive each get and save pair.
struct SettingsTable {
    const char* table;
    Get get;
    Save save;
    // Only the first table's text has a place for the field name. QString::arg returns a text
    // without a place marker unchanged, apart from a warning in the log, so one expectation serves
    // each of the tables.
    const char* readFailure;   // text of the box when a get fails; "%1" is the field name
};

const SettingsTable kTables[] = {
    {"RGTSETTINGS", cvlGetRGTSetting, cvlSaveRGTSetting, "Could not Retreive User Setting: %1"},
    {"CWLSETTINGS", cvlGetCWLSetting, cvlSaveCWLSetting, "Could not Retreive User Settings."},
    {"BNWSETTINGS", cvlGetBNWSetting, cvlSaveBNWSetting, "Could not Retreive User Settings."},
};

// Each TEST_P below runs once for each entry of kTables, on a new CVLUSER.mdb that holds the three
// settings tables but with a recordset open on the parameter's table alone.
class SettingsTest : public FolderTest, public ::testing::WithParamInterface<SettingsTable> {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        Database user = makeDatabase(QStringLiteral("CVLUSER.mdb"), QStringLiteral("CVLUSER"),
                                     {QStringLiteral("RGTSETTINGS"), QStringLiteral("CWLSETTINGS"),
                                      QStringLiteral("BNWSETTINGS")});
        // The Database handle ends with this method while the recordset is used by the whole test,
        // so the recordset must not depend on that local handle.
        rs = user.openRecordset(table());
    }
    QString table() const { return QLatin1String(GetParam().table); }

    // The row of a job-site tag as it is stored, or an empty list when there is none.
    QList<Value> row(std::int32_t dbTag)
    {
        // Reads through a recordset of its own, so the position of rs is not moved and the answer
        // is what the table holds, Nulls included, without the defaults a get would put in.
        Recordset check = ws.openDatabase(path(QStringLiteral("CVLUSER.mdb"))).openRecordset(table());
        check.setIndex(table());
        check.seek(QStringLiteral("="), {Value(int(dbTag))});
        if (check.noMatch()) return {};
        // The order matters to callers that pick by position: value(1) is CONO and value(2) is
        // CONOPAIR. On the empty list, value(i) answers a default Value, so a missing row fails a
        // comparison instead of stopping the run.
        return {check[QStringLiteral("DBTAG")].value(), check[QStringLiteral("CONO")].value(),
                check[QStringLiteral("CONOPAIR")].value(), check[QStringLiteral("JOBNOPAIR")].value()};
    }

    Recordset rs;
};

TEST_P(SettingsTest, TheFirstGetMakesTheJobSitesRowAndAnswersTheNullDefault)
{
    EXPECT_EQ(GetParam().get(rs, 12, QStringLiteral("JOBNOPAIR")), Value(" "));
    // The new row holds real zeros and a real blank. They were written when the row was made,
    // since row() reads the fields raw.
    EXPECT_EQ(row(12), QList<Value>({Value(12), Value::integer(0), Value::integer(0), Value(" ")}));
    EXPECT_EQ(GetParam().get(rs, 12, QStringLiteral("CONOPAIR")), Value::integer(0));
    // The second get found the row of 12 that the first one made; a second row here would mean
    // that it had not sought first.
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_P(SettingsTest, ASaveMakesTheRowWhenNeededAndEachJobSiteKeepsItsOwn)
{
    GetParam().save(rs, 7, QStringLiteral("CONOPAIR"), Value::integer(3));
    GetParam().save(rs, 7, QStringLiteral("JOBNOPAIR"), Value("   1200"));
    GetParam().save(rs, 8, QStringLiteral("CONOPAIR"), Value::integer(5));
    // CONO was not saved by this test, so it keeps the zero from the row's making, while both
    // saves went to the same row.
    EXPECT_EQ(row(7), QList<Value>({Value(7), Value::integer(0), Value::integer(3), Value("   1200")}));
    EXPECT_EQ(GetParam().get(rs, 7, QStringLiteral("JOBNOPAIR")), Value("   1200"));
    EXPECT_EQ(GetParam().get(rs, 8, QStringLiteral("CONOPAIR")), Value::integer(5));
    // Job site 8 still answers the blank, though 7 holds "   1200" and was worked on through the
    // same recordset just before.
    EXPECT_EQ(GetParam().get(rs, 8, QStringLiteral("JOBNOPAIR")), Value(" "));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_TRUE(desk.boxes.isEmpty());
}

TEST_P(SettingsTest, AValueAlreadyStoredIsNotWrittenAgain)
{
    GetParam().save(rs, 7, QStringLiteral("CONOPAIR"), Value::integer(3));
    // A recordset that refuses every write shows which saves write.
    Recordset readOnly = ws.openDatabase(path(QStringLiteral("CVLUSER.mdb")))
                             .openRecordset(table(), rt::db::Table, 0, rt::db::ReadOnly);
    // The stored 3 equals the new 3, so no write is tried and the read-only recordset has nothing
    // to refuse. The 4 below differs, is written, and so brings the box.
    GetParam().save(readOnly, 7, QStringLiteral("CONOPAIR"), Value::integer(3));
    EXPECT_TRUE(desk.boxes.isEmpty());
    GetParam().save(readOnly, 7, QStringLiteral("CONOPAIR"), Value::integer(4));
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].text, "Could not Save User Settings.");
    EXPECT_EQ(row(7).value(2), Value::integer(3));
}

TEST_P(SettingsTest, TagZeroWarnsAndThenWorksOnTheRowOfZero)
{
    EXPECT_EQ(GetParam().get(rs, 0, QStringLiteral("CONO")), Value::integer(0));
    GetParam().save(rs, 0, QStringLiteral("CONO"), Value::integer(4));
    // One box for the get and one for the save. The warning does not end the call: the get still
    // answers 0 and the save still stores 4.
    ASSERT_EQ(desk.boxes.size(), 2);
    for (const BoxSeen& box : desk.boxes) {
        EXPECT_EQ(box.title, "Warning");
        EXPECT_EQ(box.text, "Warning: Job Site Tag is Zero.");
        EXPECT_EQ(box.style, rt::ui::vbCritical | rt::ui::vbOKOnly);
    }
    EXPECT_EQ(row(0).value(1), Value::integer(4));
}

TEST_P(SettingsTest, AFieldTheTableLacksIsAFailure)
{
    GetParam().save(rs, 3, QStringLiteral("CONOPAIR"), Value::integer(2));
    // A failed get shows its box and answers a single blank, so the caller gets a value and no
    // exception.
    EXPECT_EQ(GetParam().get(rs, 3, QStringLiteral("NOSUCHFIELD")), Value(" "));
    GetParam().save(rs, 3, QStringLiteral("NOSUCHFIELD"), Value::integer(1));
    ASSERT_EQ(desk.boxes.size(), 2);
    EXPECT_EQ(desk.boxes[0].title, "Error");
    EXPECT_EQ(desk.boxes[0].text, QString::fromLatin1(GetParam().readFailure).arg(QStringLiteral("NOSUCHFIELD")));
    EXPECT_EQ(desk.boxes[0].style, rt::ui::vbCritical | rt::ui::vbOKOnly);
    EXPECT_EQ(desk.boxes[1].title, "Error");
    EXPECT_EQ(desk.boxes[1].text, "Could not Save User Settings.");
    // The row is as it was and the recordset still works.
    EXPECT_EQ(row(3), QList<Value>({Value(3), Value::integer(0), Value::integer(2), Value(" ")}));
    EXPECT_EQ(GetParam().get(rs, 3, QStringLiteral("CONOPAIR")), Value::integer(2));
}

TEST_P(SettingsTest, AValueThatDoesNotFitIsNotStored)
{
    // Nine characters for a field of eight. The value is refused as a whole, not cut to
    // "12345678", and the get below answers the blank.
    GetParam().save(rs, 3, QStringLiteral("JOBNOPAIR"), Value("123456789"));   // the field holds 8
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].text, "Could not Save User Settings.");
    EXPECT_EQ(GetParam().get(rs, 3, QStringLiteral("JOBNOPAIR")), Value(" "));
}

// The table name becomes the last part of each test's name. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, SettingsTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.table); });

class RgtSettingsTest : public FolderTest {};

TEST_F(RgtSettingsTest, AFieldNeverSavedReadsAsTheDefaultOfItsType)
{
    Database user = makeDatabase(QStringLiteral("CVLUSER.mdb"), QStringLiteral("CVLUSER"),
                                 {QStringLiteral("RGTSETTINGS")});
    Recordset rs = user.openRecordset(QStringLiteral("RGTSETTINGS"));
    // Fifteen blanks, where JOBNOPAIR answers one: the making of the row stores a blank in
    // JOBNOPAIR, but this field's answer is as wide as the field.
    EXPECT_EQ(cvlGetRGTSetting(rs, 1, QStringLiteral("ROCOSTCODEA")), Value(QString(15, QLatin1Char(' '))));
    EXPECT_EQ(cvlGetRGTSetting(rs, 1, QStringLiteral("RGTMAXIMIZED")), Value(false));
    EXPECT_EQ(cvlGetRGTSetting(rs, 1, QStringLiteral("LASTACTIVEROTAG")), Value::longValue(0));
    cvlSaveRGTSetting(rs, 1, QStringLiteral("RGTMAXIMIZED"), Value(true));
    cvlSaveRGTSetting(rs, 1, QStringLiteral("TDATE"), Value("03/15/2021"));
    EXPECT_EQ(cvlGetRGTSetting(rs, 1, QStringLiteral("RGTMAXIMIZED")), Value(true));
    EXPECT_EQ(cvlGetRGTSetting(rs, 1, QStringLiteral("TDATE")), Value("03/15/2021"));
    EXPECT_TRUE(desk.boxes.isEmpty());
}

// Several settings read at one seek answer what the reads one by one answer, with the same boxes
// in the same order: on a row made by the read, on a stored row, at the zero tag (its warning for
// each field), and with a field the table lacks among them (its failure box alone).
TEST_F(RgtSettingsTest, SettingsReadTogetherAnswerAndShowWhatTheyReadOneByOneDo)
{
    struct Case {
        const char* name;
        std::int32_t dbTag;
        QStringList fields;
        bool stored;   // the row saved before the reads
    };
    const QStringList three = {QStringLiteral("USESTATUSCOLORS"), QStringLiteral("ROCONO"), QStringLiteral("ROJOBNO")};
    const Case cases[] = {
        {"a row the first read makes", 5, three, false},
        {"a stored row", 5, three, true},
        {"the zero tag", 0, three, true},
        {"a field the table lacks",
         5,
         {QStringLiteral("ROCONO"), QStringLiteral("NOSUCHFIELD"), QStringLiteral("LASTACTIVEROTAG")},
         true},
    };
    // Numbers the database files so that each pass starts from a new one: four cases of two passes
    // use CVLUSER1.mdb to CVLUSER8.mdb. With a shared file, the row made by the first pass would
    // already stand for the second.
    int files = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Value> alone, together;
        QList<QString> boxesAlone, boxesTogether;
        for (int pass = 0; pass < 2; ++pass) {
            const QString file = QStringLiteral("CVLUSER%1.mdb").arg(++files);
            Database user = makeDatabase(file, QStringLiteral("CVLUSER"), {QStringLiteral("RGTSETTINGS")});
            Recordset rs = user.openRecordset(QStringLiteral("RGTSETTINGS"));
            if (c.stored) {
                cvlSaveRGTSetting(rs, c.dbTag, QStringLiteral("ROCONO"), Value::integer(4));
                cvlSaveRGTSetting(rs, c.dbTag, QStringLiteral("ROJOBNO"), Value(QStringLiteral("  1200")));
                cvlSaveRGTSetting(rs, c.dbTag, QStringLiteral("LASTACTIVEROTAG"), Value::longValue(812));
                rs.moveFirst();   // elsewhere than the read leaves it: the first read seeks
            }
            // The saves at the zero tag warn as well. Clearing here leaves only the boxes of the
            // reads to compare.
            desk.boxes.clear();
            if (pass == 0) {
                for (const QString& f : c.fields) alone.append(cvlGetRGTSetting(rs, c.dbTag, f));
            } else {
                together = cvlGetRGTSettings(rs, c.dbTag, c.fields);
            }
            // Title and text are joined into one string, so comparing the lists checks the number,
            // the order and the wording of the boxes at once.
            for (const BoxSeen& box : desk.boxes)
                (pass == 0 ? boxesAlone : boxesTogether).append(box.title + u'|' + box.text);
        }
        EXPECT_EQ(together, alone);
        EXPECT_EQ(boxesTogether, boxesAlone);
    }
}

TEST(ModuleName, EachModuleIdHasItsTitle)
{
    // The id is matched exactly: "E" is Rigtally, but "e" and "E " are not recognised. An unknown
    // or empty id gets the same title as "L".
    const struct {
        const char* id;
        const char* title;
    } cases[] = {
        {"A", "All Modules"},
        {"L", "Crewlark"},
        {"E", "Rigtally"},
        {"M", "Binwell"},
        {"N", "Dockhaven"},
        {"I", "Billquay"},
        {"O", "QOLP Module"},
        {"Q", "DRAV Module"},
        {"e", "Crewlark"},
        {"", "Crewlark"},
        {"X", "Crewlark"},
        {"E ", "Crewlark"},
    };
    for (const auto& c : cases) EXPECT_EQ(cvlModuleName(QLatin1String(c.id)), QLatin1String(c.title)) << c.id;
}

}   // namespace
