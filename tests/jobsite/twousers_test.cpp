// Two users on one record in the job-site windows: the settings row, the Zypher database location
// and a job site of the job-site list, typed into and saved after another session changed or
// deleted the same row.

#include "jobsite_fixture.h"

#include "jobsite/frmCVLSYS.h"
#include "jobsite/frmDBPBrowse.h"
#include "jobsite/frmZYPSET.h"
#include "platform/ui/filelists.h"
#include "platform/ui/keys.h"
#include "support/otheruser.h"

#include <functional>
#include <memory>

using namespace jstest;
using namespace rt::ui;

namespace {

// Another user's save into the first row of `table`, or their delete of it (no values).
void meanwhile(const QString& file, const QString& table, const Row& theirs)
{
    rt::test::OtherUser(file).changeOrRemove(table, rt::test::RowAt::first(), theirs);
}

struct TwoUsersCase {
    const char* name;
    Row theirs;                    // what the other user saves meanwhile; empty: they delete the row
    const char* refusal;           // the box of the refused save; nullptr: saved
    const char* stored;            // the field the window saves after the first save; nullptr: no row
    const char* other = nullptr;   // the other setting then, shown after the refusal
    const char* named = nullptr;   // the label the refusal names
};

// The settings window: the user types the default material code; the other user's change is
// made between the typing and Update.
class SiteSettingsTwoUsersTest : public JobSiteTest {
protected:
    std::unique_ptr<frmCVLSYS> win;

    void SetUp() override
    {
        JobSiteTest::SetUp();
        f.makeSiteDb("CVLSYS");
        addRow(sys(), "SYSSETTINGS",
               {{"JOBNOTYPE", "C"}, {"JOBNOSIZE", Value::integer(8)}, {"MCODEDEFAULT", "A"}, {"RGTETUOM", "Hours"}});
    }
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    QString sys() const { return f.inSite("CVLSYS.mdb"); }
    RowMap stored() const
    {
        const auto rows = rowsOf(sys(), "SYSSETTINGS");
        return rows.isEmpty() ? RowMap() : rows.first();
    }
};

TEST_F(SiteSettingsTwoUsersTest, ASaveKeepsTheOtherUsersChangeOrIsRefusedWithTheTypingKept)
{
    const TwoUsersCase cases[] = {
        {"they changed another setting", Row{{"RGTETUOM", "Days"}}, "Changed by Another User", "A", "Days",
         "Equipment Usage Unit of Measure"},
        {"they changed the same setting", Row{{"MCODEDEFAULT", "X"}}, "Changed by Another User", "X", "Hours",
         "Material Code Default"},
        {"they deleted the row", Row{}, "Deleted by Another User", nullptr},
    };
    for (const TwoUsersCase& c : cases) {
        SCOPED_TRACE(c.name);
        win = std::make_unique<frmCVLSYS>();
        win->strDATAPATH = f.site;
        win->strMODULEID = "E";
        d.show(*win);
        d.get<TabbedDialog>("SSTab1")->setTab(2);
        d.type("txtMCODEDEFAULT", "m");
        d.focus("txtBNWCOL10TXT");
        meanwhile(sys(), "SYSSETTINGS", c.theirs);
        d.get<TabbedDialog>("SSTab1")->setTab(0);
        d.answer(vbOK, c.refusal ? QString::fromLatin1(c.refusal) : QStringLiteral("Changes Saved"));
        d.click("cmdUpdate");
        if (c.stored) {
            EXPECT_EQ(stored()["MCODEDEFAULT"], Value(c.stored));
            EXPECT_EQ(stored()["RGTETUOM"], Value(c.other));
        } else {
            EXPECT_TRUE(rowsOf(sys(), "SYSSETTINGS").isEmpty()) << "the row was made again";
        }
        if (c.refusal) {
            EXPECT_EQ(d.lastBox().icon(), vbExclamation);
            EXPECT_TRUE(d.lastBox().text.startsWith("The job-site settings record was "))
                << d.lastBox().text.toStdString();
            EXPECT_TRUE(win->isLoaded());
            EXPECT_EQ(d.text("txtMCODEDEFAULT"), "M");
        } else {
            EXPECT_FALSE(win->isLoaded());
        }
        if (c.refusal && c.stored) {
            // The refusal names their setting; the window shows it as stored beside the typing.
            EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed ") + c.named))
                << d.lastBox().text.toStdString();
            EXPECT_EQ(d.text("txtRGTETUOM"), c.other);
            // told once: Update again writes the typing over theirs, and nothing else
            d.answer(vbOK, QStringLiteral("Changes Saved"));
            d.click("cmdUpdate");
            EXPECT_EQ(stored()["MCODEDEFAULT"], Value("M"));
            EXPECT_EQ(stored()["RGTETUOM"], Value(c.other));
            EXPECT_FALSE(win->isLoaded());
        }
        if (win->isLoaded()) win->unload();
        if (rowsOf(sys(), "SYSSETTINGS").isEmpty()) addRow(sys(), "SYSSETTINGS", {{"JOBNOTYPE", "C"}});
        meanwhile(sys(), "SYSSETTINGS",
                  {{"MCODEDEFAULT", "A"}, {"RGTETUOM", "Hours"}, {"JOBNOSIZE", Value::integer(8)}});
    }
}

// Two settings that exclude each other, each changed by one user: the PO number formatted and the
// PO number counter. The window that turns on the one turns off the other; a save over the other
// user's counter would leave both on.
TEST_F(SiteSettingsTwoUsersTest, TwoSettingsThatExcludeEachOtherAreNeverBothSavedOn)
{
    win = std::make_unique<frmCVLSYS>();
    win->strDATAPATH = f.site;
    win->strMODULEID = "E";
    d.show(*win);
    d.get<TabbedDialog>("SSTab1")->setTab(2);
    d.click("ckbBNWFORMATPONO");
    meanwhile(sys(), "SYSSETTINGS", {{"BNWUSEPONOCOUNTER", Value::integer(1)}});
    d.get<TabbedDialog>("SSTab1")->setTab(0);
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.lastBox().text.contains("they changed Format PO Numbers from PO Number Counter"))
        << d.lastBox().text.toStdString();
    EXPECT_TRUE(win->isLoaded());
    EXPECT_EQ(stored()["BNWFORMATPONO"], Value());
    EXPECT_EQ(stored()["BNWUSEPONOCOUNTER"], Value::integer(1));
    // The user's choice is kept, and with it the window's rule: the counter shows off.
    EXPECT_EQ(d.get<CheckBox>("ckbBNWFORMATPONO")->value(), vbChecked);
    EXPECT_EQ(d.get<CheckBox>("ckbBNWUSEPONOCOUNTER")->value(), vbUnchecked);
    d.answer(vbOK, "Changes Saved");
    d.click("cmdUpdate");
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(stored()["BNWFORMATPONO"], Value::integer(1));
    EXPECT_EQ(stored()["BNWUSEPONOCOUNTER"], Value::integer(0));
}

// The Zypher location: the folder is typed in place; the other user stores another one meanwhile
// (the row holds nothing else) or deletes the row.
class ZypherLocationTwoUsersTest : public JobSiteTest {
protected:
    QString pathDb() const { return f.inProgram("ZYPPATH.mdb"); }
    QString zypFolder(const char* name) const
    {
        const QString folder = f.tmp.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        QFile file(QDir(folder).filePath("ZYPMAIN.mdb"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return folder;
    }
};

TEST_F(ZypherLocationTwoUsersTest, ASaveOverAnotherUsersLocationIsRefusedWithTheTypingKept)
{
    const QString mine = zypFolder("mine");
    const TwoUsersCase cases[] = {
        {"they stored another folder", Row{{"Path", "THEIRS"}}, "Changed by Another User", "THEIRS"},
        {"they deleted the row", Row{}, "Deleted by Another User", nullptr},
    };
    for (const TwoUsersCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pathDb());
        f.makePathDb("ZYPPATH", "FIRST");
        frmZYPSET win;
        d.show(win);
        d.click("cmdZYPPATH");
        d.type("txtZYPPATH", mine);
        meanwhile(pathDb(), "ZYPPATH", c.theirs);
        d.answer(vbOK, QString::fromLatin1(c.refusal));
        d.click("cmdZYPPATH");
        const auto rows = rowsOf(pathDb(), "ZYPPATH");
        if (c.stored) {
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0]["Path"].toString().trimmed(), c.stored);
        } else {
            EXPECT_TRUE(rows.isEmpty()) << "the row was made again";
        }
        EXPECT_TRUE(d.lastBox().text.startsWith("The Zypher database location setting was "))
            << d.lastBox().text.toStdString();
        EXPECT_TRUE(d.visible("txtZYPPATH"));
        EXPECT_EQ(d.text("txtZYPPATH"), mine);
        EXPECT_FALSE(win.bolPATHISOK);
        if (c.stored) {
            EXPECT_TRUE(d.lastBox().text.contains("they changed Location (Path).")) << d.lastBox().text.toStdString();
            EXPECT_EQ(d.text("lblZYPPATH").trimmed(), c.stored);
            d.click("cmdZYPPATH");   // told once: saving again stores the typing
            EXPECT_EQ(rowsOf(pathDb(), "ZYPPATH")[0]["Path"].toString().trimmed(), mine);
            EXPECT_TRUE(win.bolPATHISOK);
        }
        d.closeWindows();
    }
}

// A job site of the list edited in place: the user types its name and leaves the box; the other
// user's change is made before Update.
class JobSitesTwoUsersTest : public JobSiteTest {
protected:
    void SetUp() override
    {
        JobSiteTest::SetUp();
        f.makeProgramDb(QStringLiteral("DBPATHS"));
        frmDBPBrowse::bolSiteChanged = false;
    }
    QString db() const { return f.inProgram(QStringLiteral("DBPATHS.mdb")); }
};

TEST_F(JobSitesTwoUsersTest, ASaveKeepsTheOtherUsersChangeOrIsRefusedWithTheTypingKept)
{
    const TwoUsersCase cases[] = {
        {"they changed the folder", Row{{"PathText", "C:\\THEIRS"}}, "Changed by Another User", "SITE01",
         "C:\\THEIRS", "Location of Database Files"},
        {"they changed the name", Row{{"PATHNAME", "THEIRS"}}, "Changed by Another User", "THEIRS", "C:\\SITES\\S01",
         "Job Site"},
        {"they deleted the row", Row{}, "Deleted by Another User", nullptr},
    };
    for (const TwoUsersCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(db());
        f.makeProgramDb(QStringLiteral("DBPATHS"));
        addRow(db(), "DBPATHS", {{"PATHNAME", "SITE01"}, {"PathText", "C:\\SITES\\S01"}, {"DBTAG", Value::longValue(1)}});
        frmDBPBrowse win;
        win.strMODULEID = "E";
        d.show(win);
        d.key(vbKeyE);
        d.type("txtPATHNAME", "yard");
        d.focus("txtPATHTEXT");
        meanwhile(db(), "DBPATHS", c.theirs);
        d.answer(vbOK, QString::fromLatin1(c.refusal));
        d.click("cmdUpdate");
        const auto rows = rowsOf(db(), "DBPATHS");
        if (c.stored) {
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0]["PATHNAME"].toString().trimmed(), c.stored);
            EXPECT_EQ(rows[0]["PathText"].toString().trimmed(), c.other);
        } else {
            EXPECT_TRUE(rows.isEmpty()) << "the row was made again";
        }
        EXPECT_EQ(d.lastBox().icon(), vbExclamation);
        EXPECT_TRUE(d.lastBox().text.startsWith("The entry \"SITE01\" of Job Sites was "))
            << d.lastBox().text.toStdString();
        ASSERT_TRUE(d.visible("txtPATHNAME")) << "the entry was closed";
        EXPECT_EQ(d.text("txtPATHNAME"), "YARD");
        if (c.stored) {
            EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed ") + c.named + "."))
                << d.lastBox().text.toStdString();
            EXPECT_EQ(d.text("txtPATHTEXT"), c.other);
            d.click("cmdUpdate");   // told once: saving again stores the typing beside their folder
            EXPECT_FALSE(d.visible("txtPATHNAME"));
            const auto saved = rowsOf(db(), "DBPATHS");
            ASSERT_EQ(saved.size(), 1);
            EXPECT_EQ(saved[0]["PATHNAME"].toString().trimmed(), "YARD");
            EXPECT_EQ(saved[0]["PathText"].toString().trimmed(), c.other);
        }
        d.closeWindows();
    }
}

}   // namespace
