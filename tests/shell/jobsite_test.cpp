// Changing the current job site: what is stored for the next start, the name and tag found in
// the job-site list, the caption, and the settings read again from the new site.

#include "shell_fixture.h"

#include "platform/ui/seams.h"

using namespace shelltest;
using rt::db::Value;

namespace {

class ChangeJobSite : public ShellTest {
protected:
    QString north = QDir(program).filePath(QStringLiteral("NORTH"));

    void SetUp() override
    {
        ShellTest::SetUp();
        copyTree(QDir(demoTemplate()).filePath(QStringLiteral("CVLDEMO")), north);
        listSite(QStringLiteral("NORTH"), QStringLiteral("NORTH"), 2);
        startUp();
        ASSERT_TRUE(d.boxes().isEmpty());
    }

    void listSite(const QString& name, const QString& folder, std::int32_t tag)
    {
        addRow(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"),
               {{QStringLiteral("PATHNAME"), name}, {QStringLiteral("PathText"), folder}, {QStringLiteral("DBTAG"), Value::longValue(tag)}});
    }

    QString storedFolder() const
    {
        const auto rows = rowsOf(inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH"));
        return rows.size() == 1 ? rows[0][QStringLiteral("Path")].toString() : QStringLiteral("<rows: %1>").arg(rows.size());
    }
};

TEST_F(ChangeJobSite, ListedSiteBecomesCurrentAndTheNextStartsThere)
{
    main->changeJobSite(QStringLiteral("NORTH"));
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(main->strDATAPATH, QStringLiteral("NORTH"));
    EXPECT_EQ(main->strSITENAME, QStringLiteral("NORTH"));
    EXPECT_EQ(main->lngDBTAG, 2);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: NORTH"));
    EXPECT_EQ(storedFolder(), QStringLiteral("NORTH"));
    // The user and session stay.
    EXPECT_EQ(main->lngUSERTAG, 1);
    EXPECT_EQ(main->strUSERPATH, QStringLiteral("CVLUSER"));
}

TEST_F(ChangeJobSite, CancelWritesTheSameFolderAndReadsTheSettingsAgain)
{
    setField(inSite(QStringLiteral("CVLSYS.mdb")), QStringLiteral("SYSSETTINGS"), QStringLiteral("DIDEVOXREF"), Value(true));
    QFile::remove(inProgram(QStringLiteral("ZYPPATH.mdb")));
    d.answer(rt::ui::vbOK, QStringLiteral("Cannot Find Database"));
    main->changeJobSite(QStringLiteral(" "));
    EXPECT_EQ(main->strDATAPATH, siteText);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: CVLDEMO"));
    EXPECT_EQ(storedFolder(), siteText);
    EXPECT_TRUE(main->bolDIDEVOXREF);
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Cannot find the database file: ") + QDir::currentPath() +
                                            QStringLiteral("\\ZYPPATH.mdb")));
}

TEST_F(ChangeJobSite, UnlistedFolderIsUndefinedWithNoTag)
{
    d.answer(rt::ui::vbOK, QStringLiteral("Cannot Find Database"));
    main->changeJobSite(QStringLiteral("SOUTH"));
    EXPECT_EQ(main->strSITENAME, QStringLiteral("Undefined"));
    EXPECT_EQ(main->lngDBTAG, 0);   // not the previous site's tag
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: Undefined"));
    EXPECT_EQ(storedFolder(), QStringLiteral("SOUTH"));
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Cannot find the database file: SOUTH\\CVLSYS.mdb") + kCrLf));
    EXPECT_EQ(d.lastBox().icon(), rt::ui::vbCritical);
}

TEST_F(ChangeJobSite, LastOfTwoRowsWithTheFolderNamesTheSite)
{
    listSite(QStringLiteral("NORTH2"), QStringLiteral("NORTH"), 9);
    main->changeJobSite(QStringLiteral("NORTH"));
    EXPECT_EQ(main->strSITENAME, QStringLiteral("NORTH2"));
    EXPECT_EQ(main->lngDBTAG, 9);
}

TEST_F(ChangeJobSite, BlankListedNameLeavesTheCaptionEndingAfterTheLabel)
{
    listSite(QStringLiteral(" "), QStringLiteral("NORTH"), 9);
    main->changeJobSite(QStringLiteral("NORTH"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: "));
}

TEST_F(ChangeJobSite, MissingPathDatabaseIsShownAndTheSiteStays)
{
    QFile::remove(inProgram(QStringLiteral("RGTPATH.mdb")));
    d.answer(rt::ui::vbOK, QStringLiteral("Error During Processing"));
    main->changeJobSite(QStringLiteral("NORTH"));
    EXPECT_EQ(main->strDATAPATH, siteText);
    EXPECT_EQ(main->lngDBTAG, 1);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: CVLDEMO"));
}

TEST_F(ChangeJobSite, SelectJobSiteTakesTheChosenSite)
{
    d.onModal(
        [&](QWidget&) {
            d.choose(QStringLiteral("lstPATHNAME"), 1);
            d.click(QStringLiteral("cmdSelect"));
        },
        QStringLiteral("frmDBPSelect"));
    main->menuItem(QStringLiteral("miSelectDB"))->trigger();
    EXPECT_EQ(main->strDATAPATH, QStringLiteral("NORTH"));
    EXPECT_EQ(main->lngDBTAG, 2);
    EXPECT_EQ(storedFolder(), QStringLiteral("NORTH"));
}

TEST_F(ChangeJobSite, SelectJobSiteCancelledKeepsTheSite)
{
    d.onModal([&](QWidget&) { d.click(QStringLiteral("cmdCancel")); }, QStringLiteral("frmDBPSelect"));
    main->menuItem(QStringLiteral("miSelectDB"))->trigger();
    EXPECT_EQ(main->strDATAPATH, siteText);
    EXPECT_EQ(main->lngDBTAG, 1);
    EXPECT_EQ(storedFolder(), siteText);
}

}  // namespace
