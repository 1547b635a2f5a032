// The direct-download list and its copy window: entries typed by period-ending date, the fill of the
// download database with one period's usage lines and every other table, and the load back, which
// replaces that period and every other table as one change, or nothing at all.

#include "usagesite_fixture.h"

#include "equipment/frmRGTDL01.h"
#include "equipment/periodcopy.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <QDateTime>
#include <QRegularExpression>

#include <memory>

using namespace eqtest;
using namespace rt::ui;

namespace {

// Every row of a table as text, field by field in the given fields' order (stored order of rows).
QStringList dump(const QString& file, const QString& table, const QStringList& fields)
{
    QStringList out;
    for (const RowMap& row : rt::test::rowsOf(file, table)) {
        QStringList cells;
        for (const QString& f : fields) cells << row.value(f).toString();
        out << cells.join('|');
    }
    return out;
}

QStringList fieldsOf(const QString& file, const QString& table)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksFIELDS"));
    const auto fields = ws.openDatabase(file).tableDefs().item(table).fields();
    QStringList out;
    for (int i = 0; i < fields.count(); ++i) out << fields.item(i).name();
    ws.close();
    return out;
}

class DownloadTest : public UsageSiteTest {
protected:
    std::unique_ptr<frmRGTDL01> win;

    void SetUp() override
    {
        UsageSiteTest::SetUp();
        d.setNow(QDateTime(QDate(2026, 12, 17), QTime(14, 5, 9)));
        addPeriods();
        add("MAIN", "PELIST",
            {{"PETAG", i16(3)}, {"FEDATE", "01/07/2026"}, {"LDATE", "20260107"}, {"TDATE", "Wednesday, January 07, 2026"}});
        db("CVLDLU");
        db("RGTDL");
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
        UsageSiteTest::TearDown();
    }
    void open()
    {
        win = std::make_unique<frmRGTDL01>();
        win->strDATAPATH = site;
        d.show(*win);
    }
    void entry(int dltag, int petag, const QString& fdate, const QString& status = "Download Pending")
    {
        add("CVLDLU", "RGTDOWNLOADS",
            {{"DLTAG", i16(dltag)}, {"PETAG", i16(petag)}, {"FDATE", fdate}, {"TDATE", "Sunday"}, {"Status", status}});
    }
    QString status() const { return rows("CVLDLU", "RGTDOWNLOADS").value(0).value("Status").toString(); }
    // The copy window, driven to its end: Begin, then Exit.
    void runCopyWindow()
    {
        d.onModal(
            [this](QWidget&) {
                d.click("cmdBegin");
                d.click("cmdExit");
            },
            "frmRGTDL02");
    }
    // Usage lines of periods 1 and 2, rate codes under their unique index, a category.
    void moduleRows()
    {
        addLine(false, 11, {{"PETAG", i16(1)}, {"COSTCODEA", "A1"}});
        addLine(false, 12, {{"PETAG", i16(2)}});
        addLine(false, 13, {{"PETAG", i16(1)}, {"ET", sng(4.5)}});
        add("CVLRGT", "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "H"}, {"RCNAME", "Hourly"}});
        add("CVLRGT", "RATECODES", {{"CONO", i16(1)}, {"RATECODE", "D"}, {"RCNAME", "Daily"}});
        add("CVLRGT", "CATCODES", {{"CATTAG", i16(7)}, {"CONO", i16(1)}, {"CATCODE", "EXC"}});
    }
    // The entry's download filled, then another period-1 line added to the module database.
    void fillThenAddALine()
    {
        moduleRows();
        entry(1, 1, "01/07/2024");
        open();
        runCopyWindow();
        d.click("cmdFill");
        addLine(false, 14, {{"PETAG", i16(1)}});
    }
    QStringList tagsOf(const QString& dbName) const
    {
        QStringList out;
        for (const RowMap& r : rows(dbName, "ETLIST", "ETTAG"))
            out << QString("%1/%2").arg(r.value("ETTAG").toLong()).arg(r.value("PETAG").toInteger());
        return out;
    }
    // Every table of the module database as text, in the module's field order.
    QMap<QString, QStringList> moduleTables(const QString& dbName) const
    {
        QMap<QString, QStringList> out;
        auto ws = rt::db::Workspace::create(QStringLiteral("wksLIST"));
        const QStringList tables = periodCopyTables(ws.openDatabase(db("CVLRGT")));
        ws.close();
        for (const QString& t : tables) out.insert(t, dump(db(dbName), t, fieldsOf(db("CVLRGT"), t)));
        return out;
    }
};

TEST_F(DownloadTest, APeriodEndingTypedInAnyFormIsFoundAndStoredInNormalForm)
{
    for (const char* typed : {"1/7/26", "010726", "1-7-2026"}) {
        SCOPED_TRACE(typed);
        open();
        d.key(vbKeyA);
        ASSERT_EQ(d.focused(), "txtFDATE");
        d.type("txtFDATE", typed);
        d.click("cmdUpdate");
        const auto list = rows("CVLDLU", "RGTDOWNLOADS");
        ASSERT_EQ(list.size(), 1);
        EXPECT_EQ(list[0].value("FDATE").toString(), "01/07/2026");
        EXPECT_EQ(list[0].value("PETAG").toInteger(), 3);
        EXPECT_EQ(list[0].value("TDATE").toString().trimmed(), "Wednesday, January 07, 2026");
        EXPECT_EQ(list[0].value("Status").toString().trimmed(), "Download Pending");
        EXPECT_GE(list[0].value("DLTAG").toInteger(), 1);
        EXPECT_EQ(d.text("lblFEDate", 0), "01/07/2026");
        win->unload();
        auto ws = rt::db::Workspace::create("wksCLEAR");
        auto rs = ws.openDatabase(db("CVLDLU")).openRecordset("RGTDOWNLOADS");
        rs.moveFirst();
        rs.remove();
        ws.close();
    }
}

TEST_F(DownloadTest, UnknownAndDuplicatePeriodEndingsAreRefused)
{
    entry(1, 1, "01/07/2024");
    open();
    d.key(vbKeyA);
    // Proposed: the period after the last one listed.
    EXPECT_EQ(d.text("txtFDATE"), "01/14/2024");
    d.answer(vbOK, "Update Not Allowed", "Cannot Find Period Ending: 1/8/24");
    d.type("txtFDATE", "1/8/24");
    d.click("cmdUpdate");
    EXPECT_EQ(d.text("lblHTEMP"), QString(20, '?'));
    d.answer(
        vbOK, "Update Not Allowed",
        "Duplicate Period Ending Detected.\r\nThe Period Ending you have entered\r\nalready exists in Download Table.");
    d.type("txtFDATE", "1/7/2024");
    d.click("cmdUpdate");
    EXPECT_EQ(rows("CVLDLU", "RGTDOWNLOADS").size(), 1);
    EXPECT_EQ(d.pending(), 0);
}

// Another user enters the same period ending after this user's check passed, just before the
// entry is written: the index lets two entries share it, so the check holds inside the save.
TEST_F(DownloadTest, APeriodEndingAnotherUserEnteredJustBeforeIsRefusedInTheChecksWords)
{
    add("CVLDLU", "DLTAG", {{"DLTAG", i32(5)}});
    open();
    d.key(vbKeyA);
    d.type("txtFDATE", "1/7/26");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(db("CVLDLU"));
    // write 1 is this user's download number from the counter's row, write 2 the entry
    other.beforeWrite(injector, 2, [&] {
        other.add("RGTDOWNLOADS", {{"DLTAG", i16(9)},
                                   {"PETAG", i16(3)},
                                   {"FDATE", "01/07/2026"},
                                   {"TDATE", "Theirs"},
                                   {"Status", "Download Pending"}});
    });
    d.answer(
        vbOK, "Update Not Allowed",
        "Duplicate Period Ending Detected.\r\nThe Period Ending you have entered\r\nalready exists in Download Table.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), "txtFDATE");
    EXPECT_EQ(d.text("txtFDATE").trimmed(), "1/7/26");
    const auto list = rows("CVLDLU", "RGTDOWNLOADS");
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].value("DLTAG").toInteger(), 9);
}

// Another user deletes the period ending after this user's check found it, just before the entry
// is written: the check holds inside the save, in the entries' workspace where the period endings
// are open too, and refuses in its words; no entry is written and the typing stays.
TEST_F(DownloadTest, APeriodEndingAnotherUserDeletesJustBeforeTheEntryIsSavedIsRefusedInTheChecksWords)
{
    open();
    d.key(vbKeyA);
    d.type("txtFDATE", "1/7/26");
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(db("MAIN"));
    other.beforeTransaction(injector, 1, [&] { other.remove("PELIST", rt::test::RowAt::where("PETAG", i16(3))); });
    d.answer(vbOK, "Update Not Allowed", "Cannot Find Period Ending: 1/7/26");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(d.focused(), "txtFDATE");
    EXPECT_EQ(d.text("txtFDATE").trimmed(), "1/7/26");
    EXPECT_TRUE(rows("CVLDLU", "RGTDOWNLOADS").isEmpty());
}

TEST_F(DownloadTest, AnAddThatGetsNoDownloadNumberIsRefused)
{
    // A counter at the top of the 16-bit range hands out a number the entry cannot hold.
    add("CVLDLU", "DLTAG", {{"DLTAG", i32(40000)}});
    open();
    d.key(vbKeyA);
    d.type("txtFDATE", "1/7/26");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdUpdate");
    EXPECT_TRUE(rows("CVLDLU", "RGTDOWNLOADS").isEmpty());
}

TEST_F(DownloadTest, FillThenLoadReplacesThePeriodAndEveryOtherTable)
{
    moduleRows();
    entry(1, 1, "01/07/2024");
    open();
    runCopyWindow();
    d.click("cmdFill");
    EXPECT_EQ(tagsOf("RGTDL"), QStringList({"11/1", "13/1"}));
    EXPECT_EQ(status().trimmed(), "Downloaded on 12/17/2026 2:05:09 PM");
    const auto downloaded = moduleTables("RGTDL");
    EXPECT_EQ(downloaded.value("RATECODES").size(), 2);
    EXPECT_EQ(downloaded.value("CATCODES").size(), 1);

    // The site goes on: a period-1 line added and one changed, a period-2 line added, a rate code changed.
    addLine(false, 14, {{"PETAG", i16(1)}});
    addLine(false, 15, {{"PETAG", i16(2)}});
    {
        auto ws = rt::db::Workspace::create("wksCHANGE");
        auto rs = ws.openDatabase(db("CVLRGT")).openRecordset("RATECODES");
        rs.moveFirst();
        rs.edit();
        rs["RCNAME"].setValue(Value("Changed"));
        rs.update();
        ws.close();
    }

    d.key(vbKeyF10);
    ASSERT_TRUE(d.visible("cmdLoad"));
    d.answer(vbYes, "Load Database from Download");
    runCopyWindow();
    d.click("cmdLoad");
    EXPECT_TRUE(d.lastBox().text.contains("Every table of the equipment database CVLRGT.mdb will be replaced"));
    EXPECT_TRUE(d.lastBox().text.contains("01/07/2024"));
    EXPECT_EQ(status().trimmed(), "Uploaded on 12/17/2026 2:05:09 PM");

    // Period 1 is the download's again; period 2 keeps its new line.
    EXPECT_EQ(tagsOf("CVLRGT"), QStringList({"11/1", "12/2", "13/1", "15/2"}));
    const auto loaded = moduleTables("CVLRGT");
    for (auto it = downloaded.begin(); it != downloaded.end(); ++it)
        if (it.key() != "ETLIST") EXPECT_EQ(loaded.value(it.key()), it.value()) << it.key().toStdString();
    // The unique index of the rate codes is still unique.
    auto ws = rt::db::Workspace::create("wksDUP");
    auto rs = ws.openDatabase(db("CVLRGT")).openRecordset("RATECODES");
    rs.addNew();
    rs["CONO"].setValue(i16(1));
    rs["RATECODE"].setValue(Value("H"));
    try {
        rs.update();
        ADD_FAILURE() << "a second rate code H was taken";
    } catch (const rt::db::Error& e) {
        EXPECT_EQ(e.number, rt::db::errc::Duplicate);
    }
    ws.close();
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(DownloadTest, TablesOfTheEngineAreNeverCopied)
{
    moduleRows();
    {
        auto ws = rt::db::Workspace::create("wksSYS");
        auto rgt = ws.openDatabase(db("CVLRGT"));
        auto td = rgt.createTableDef("MSysNotes");
        td.fields().append(td.createField("NOTE", rt::db::FieldType::Text, 10));
        rgt.tableDefs().append(td);
        ws.close();
    }
    entry(1, 1, "01/07/2024");
    open();
    runCopyWindow();
    d.click("cmdFill");
    EXPECT_EQ(status().trimmed(), "Downloaded on 12/17/2026 2:05:09 PM");
    auto ws = rt::db::Workspace::create("wksLOOK");
    EXPECT_FALSE(ws.openDatabase(db("RGTDL")).tableDefs().contains("MSysNotes"));
    ws.close();
}

TEST_F(DownloadTest, ALoadMeetingAWrongDefinitionChangesNothing)
{
    fillThenAddALine();
    // The download's rate codes lose a field.
    {
        auto ws = rt::db::Workspace::create("wksBREAK");
        ws.openDatabase(db("RGTDL")).tableDefs().item("RATECODES").fields().remove("UOM");
        ws.close();
    }
    const auto before = moduleTables("CVLRGT");
    d.key(vbKeyF10);
    d.answer(vbYes, "Load Database from Download");
    d.onModal(
        [this](QWidget&) {
            d.answer(vbOK, "Error During Upload");
            d.click("cmdBegin");
            EXPECT_FALSE(d.visible("cmdBegin"));
            d.click("cmdExit");
        },
        "frmRGTDL02");
    d.click("cmdLoad");
    EXPECT_TRUE(d.lastBox().text.startsWith("The Database Definition of RGTDL.mdb is Incorrect.\r\n"
                                            "Run the Database Definition Update Utility Before Retrying Upload"));
    EXPECT_EQ(moduleTables("CVLRGT"), before);
    EXPECT_EQ(status().trimmed(), "Upload Incomplete.");
}

// Another user saving to the module database when the load writes to it: the load is rolled back
// and told as a lock, naming the table, never as a wrong definition.
TEST_F(DownloadTest, ALoadMeetingAnotherUsersLockSaysSoAndChangesNothing)
{
    fillThenAddALine();
    const auto before = moduleTables("CVLRGT");
    d.key(vbKeyF10);
    d.answer(vbYes, "Load Database from Download");
    rt::test::LockInjector injector;
    d.onModal(
        [&](QWidget&) {
            injector.holdBeforeWrite(db("CVLRGT"));
            d.answer(vbOK, "Error During Upload");
            d.click("cmdBegin");
            injector.release();
            d.click("cmdExit");
        },
        "frmRGTDL02");
    d.click("cmdLoad");
    EXPECT_EQ(d.pending(), 0);
    const rt::test::BoxRecord box = d.boxes()[d.boxes().size() - 1];
    EXPECT_EQ(box.title, "Error During Upload");
    EXPECT_TRUE(box.text.contains(QRegularExpression("^The table \\w+ is locked by another user\\. Try again in a "
                                                     "moment\\.\r\n\r\nUpload Incomplete\\. Nothing was Changed\\.$")))
        << box.text.toStdString();
    EXPECT_EQ(moduleTables("CVLRGT"), before);
    EXPECT_EQ(status().trimmed(), "Upload Incomplete.");
}

TEST_F(DownloadTest, CancelStopsTheFillAndLeavesTheDownloadAsItWas)
{
    moduleRows();
    entry(1, 1, "01/07/2024");
    open();
    d.onModal(
        [this](QWidget&) {
            d.onDoEvents([this](int count) {
                if (count == 2) d.click("cmdCancel");
            });
            d.click("cmdBegin");
            d.onDoEvents(nullptr);
            EXPECT_TRUE(d.text("lblTableName").contains("Cancelled"));
            d.click("cmdExit");
        },
        "frmRGTDL02");
    d.click("cmdFill");
    EXPECT_TRUE(tagsOf("RGTDL").isEmpty());
    EXPECT_TRUE(rows("RGTDL", "RATECODES").isEmpty());
    EXPECT_EQ(status().trimmed(), "Download Incomplete.");
}

TEST_F(DownloadTest, ALoadTheUserDeclinesOrThatFindsNothingCopiesNothing)
{
    moduleRows();
    entry(1, 1, "01/07/2024");
    open();
    d.key(vbKeyF10);
    // An empty download first.
    d.answer(vbOK, "No Time to Upload", "Time Card File in Download Database is Empty");
    d.click("cmdLoad");
    runCopyWindow();
    d.click("cmdFill");
    addLine(false, 14, {{"PETAG", i16(1)}});
    d.answer(vbNo, "Load Database from Download");
    d.click("cmdLoad");
    EXPECT_EQ(tagsOf("CVLRGT"), QStringList({"11/1", "12/2", "13/1", "14/1"}));
    EXPECT_TRUE(status().startsWith("Downloaded on"));
    // A download of a period the list does not hold.
    {
        auto ws = rt::db::Workspace::create("wksPE");
        auto rs = ws.openDatabase(db("RGTDL")).openRecordset("ETLIST");
        while (!rs.eof()) {
            rs.edit();
            rs["PETAG"].setValue(i16(2));
            rs.update();
            rs.moveNext();
        }
        ws.close();
    }
    d.answer(vbOK, "Invalid PE in Download Database", "Cannot Find Download Period Ending in Download List.");
    d.click("cmdLoad");
    EXPECT_EQ(d.pending(), 0);
}

}   // namespace
