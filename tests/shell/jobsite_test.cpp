// Changing the current job site: what is stored for the next start, the name and tag found in
// the job-site list, the caption, and the settings read again from the new site; and the job-site
// settings' sounds on the demo folder.

#include "shell_fixture.h"

#include "platform/db/paths.h"
#include "platform/ui/seams.h"

#include <QtEndian>

using namespace shelltest;
using rt::db::Value;

namespace {

// Each test starts in a running session on CVLDEMO, tag 1, with a second site ready to change to:
// NORTH, a copy of the demo site listed with tag 2.
class ChangeJobSite : public ShellTest {
protected:
    // Worked out while the fixture is constructed, so program has to be set by the base class's
    // construction and not later in its SetUp().
    QString north = QDir(program).filePath(QStringLiteral("NORTH"));

    void SetUp() override
    {
        ShellTest::SetUp();
        copyTree(QDir(demoTemplate()).filePath(QStringLiteral("CVLDEMO")), north);
        listSite(QStringLiteral("NORTH"), QStringLiteral("NORTH"), 2);
        startUp();
        // A fatal failure here keeps the test body from running. A box left over from start-up
        // would also upset the tests that expect exactly one.
        ASSERT_TRUE(d.boxes().isEmpty());
    }

    // Adds a row without looking for an existing one, so a second call with the same folder gives
    // two rows for it. PATHNAME is the name shown, PathText the folder that is searched for.
    void listSite(const QString& name, const QString& folder, std::int32_t tag)
    {
        addRow(inProgram(QStringLiteral("DBPATHS.mdb")), QStringLiteral("DBPATHS"),
               {{QStringLiteral("PATHNAME"), name},
                {QStringLiteral("PathText"), folder},
                {QStringLiteral("DBTAG"), Value::longValue(tag)}});
    }

    // With no row or several, the result is a text such as "<rows: 2>". It equals no folder, so
    // the comparison fails and shows the count.
    QString storedFolder() const
    {
        const auto rows = rowsOf(inProgram(QStringLiteral("RGTPATH.mdb")), QStringLiteral("RGTPATH"));
        return rows.size() == 1 ? rows[0][QStringLiteral("Path")].toString()
                                : QStringLiteral("<rows: %1>").arg(rows.size());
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
    // The site stays the same, so the flag can only turn true in the session if the settings are
    // read again. With the flag on, that reading also looks for ZYPPATH.mdb, and the missing file
    // makes the step visible as one box.
    setField(inSite(QStringLiteral("CVLSYS.mdb")), QStringLiteral("SYSSETTINGS"), QStringLiteral("DIDEVOXREF"),
             Value(true));
    QFile::remove(inProgram(QStringLiteral("ZYPPATH.mdb")));
    d.answer(rt::ui::vbOK, QStringLiteral("Cannot Find Database"));
    // A single blank stands for a cancelled choice: the current folder is kept, yet still stored
    // and its settings still read.
    main->changeJobSite(QStringLiteral(" "));
    EXPECT_EQ(main->strDATAPATH, siteText);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: CVLDEMO"));
    EXPECT_EQ(storedFolder(), siteText);
    EXPECT_TRUE(main->bolDIDEVOXREF);
    ASSERT_EQ(d.boxes().size(), 1);
    EXPECT_TRUE(
        d.lastBox().text.startsWith(QStringLiteral("Cannot find the database file: ") +
                                    QDir::toNativeSeparators(QDir::currentPath() + QStringLiteral("/ZYPPATH.mdb"))));
}

TEST_F(ChangeJobSite, UnlistedFolderIsUndefinedWithNoTag)
{
    d.answer(rt::ui::vbOK, QStringLiteral("Cannot Find Database"));
    // SOUTH has no row in the list, and the fixture makes no folder for it. The site becomes
    // current all the same, and only the reading of its settings fails.
    main->changeJobSite(QStringLiteral("SOUTH"));
    EXPECT_EQ(main->strSITENAME, QStringLiteral("Undefined"));
    EXPECT_EQ(main->lngDBTAG, 0);   // not the previous site's tag
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: Undefined"));
    EXPECT_EQ(storedFolder(), QStringLiteral("SOUTH"));
    ASSERT_EQ(d.boxes().size(), 1);
    // The line break after the path pins its end, so a longer file name would not pass.
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Cannot find the database file: ") +
                                            QDir::toNativeSeparators(QStringLiteral("SOUTH/CVLSYS.mdb")) + kCrLf));
    EXPECT_EQ(d.lastBox().icon(), rt::ui::vbCritical);
}

TEST_F(ChangeJobSite, LastOfTwoRowsWithTheFolderNamesTheSite)
{
    // Both rows carry the folder NORTH: tag 2 from SetUp(), tag 9 from here. The search does not
    // stop at the first match, and name and tag come from the same row.
    listSite(QStringLiteral("NORTH2"), QStringLiteral("NORTH"), 9);
    main->changeJobSite(QStringLiteral("NORTH"));
    EXPECT_EQ(main->strSITENAME, QStringLiteral("NORTH2"));
    EXPECT_EQ(main->lngDBTAG, 9);
}

TEST_F(ChangeJobSite, BlankListedNameLeavesTheCaptionEndingAfterTheLabel)
{
    listSite(QStringLiteral(" "), QStringLiteral("NORTH"), 9);
    main->changeJobSite(QStringLiteral("NORTH"));
    // One blank follows the colon, not two: the listed name " " adds nothing to the label.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: "));
}

TEST_F(ChangeJobSite, MissingPathDatabaseIsShownAndTheSiteStays)
{
    // The new folder cannot be stored without this file, and the members and caption must then
    // still describe the old site.
    QFile::remove(inProgram(QStringLiteral("RGTPATH.mdb")));
    d.answer(rt::ui::vbOK, QStringLiteral("Error During Processing"));
    main->changeJobSite(QStringLiteral("NORTH"));
    EXPECT_EQ(main->strDATAPATH, siteText);
    EXPECT_EQ(main->lngDBTAG, 1);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: CVLDEMO"));
}

TEST_F(ChangeJobSite, SelectJobSiteTakesTheChosenSite)
{
    // The handler is queued before the command is triggered, because trigger() does not return
    // until the modal window has closed.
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

TEST_F(ChangeJobSite, AListThatCannotBeReadLeavesTheSessionAndTheNextStart)
{
    QFile list(inProgram(QStringLiteral("DBPATHS.mdb")));
    // The file still exists but is no database, so the reading of the list fails. That the stored
    // folder is unchanged shows the list is read before the folder is written.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write("not a database");
    list.close();
    d.answer(rt::ui::vbOK, QStringLiteral("Error During Processing"));
    main->changeJobSite(QStringLiteral("NORTH"));
    EXPECT_EQ(main->strDATAPATH, siteText);
    EXPECT_EQ(main->lngDBTAG, 1);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Corvelle - Rigtally    Job Site: CVLDEMO"));
    EXPECT_EQ(storedFolder(), siteText);
}

// The demo folder holds every sound the settings window offers, so each plays and Update takes it.
class DemoSounds : public ShellTest {};

TEST_F(DemoSounds, EverySoundOfTheSettingsWindowPlaysAndUpdateMakesItTheErrorSound)
{
    startUp();
    ASSERT_TRUE(d.boxes().isEmpty());
    d.onModal(
        [&](QWidget&) {
            for (int i = 1; i <= 5; ++i) {
                d.choose(QStringLiteral("cboSelectErrorSound"), i);
                d.click(QStringLiteral("cmdPlaySound"));
            }
            // The loop leaves entry 5 chosen, so another one is picked before Update. The blanks
            // that pad the entry are not part of the file name UhOh.wav.
            d.choose(QStringLiteral("cboSelectErrorSound"), 4);   // "UhOh        "
            d.answer(rt::ui::vbOK, QStringLiteral("Changes Saved"));
            d.click(QStringLiteral("cmdUpdate"));
        },
        QStringLiteral("frmCVLSYS"));
    main->menuItem(QStringLiteral("miSYSSET"))->trigger();
    EXPECT_EQ(d.boxes().size(), 1);
    // Without this stop an empty list would let the loop below pass with nothing checked.
    ASSERT_EQ(d.sounds().size(), 5);
    for (const QString& played : d.sounds()) {
        QFile wave(rt::paths::resolve(played));
        ASSERT_TRUE(wave.open(QIODevice::ReadOnly)) << played.toStdString();
        const QByteArray bytes = wave.readAll();
        // A PCM wave: RIFF header, format chunk, and a data chunk that holds the rest.
        EXPECT_TRUE(bytes.startsWith("RIFF") && bytes.mid(8, 8) == "WAVEfmt " && bytes.mid(36, 4) == "data")
            << played.toStdString();
        // The length at offset 40 counts the bytes after the 44-byte header: a file of 10044 bytes
        // must hold 10000 there. WAVE files store it little-endian whatever the machine.
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 40), quint32(bytes.size() - 44));
        // The integer division gives 2205, so the file must be longer than 2249 bytes.
        EXPECT_GT(bytes.size(), 44 + 22050 / 10);   // at least a tenth of a second
    }
    QFile chosen(inProgram(QStringLiteral("CVLMedia/UhOh.wav")));
    QFile errorSound(inProgram(QStringLiteral("CVLMedia/ErrorSound.wav")));
    ASSERT_TRUE(chosen.open(QIODevice::ReadOnly) && errorSound.open(QIODevice::ReadOnly));
    // Update copies the chosen sound over ErrorSound.wav, so the two files must match byte for
    // byte.
    EXPECT_EQ(errorSound.readAll(), chosen.readAll());
}

}   // namespace
