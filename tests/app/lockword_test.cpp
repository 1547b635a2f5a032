// The lock-word tool as an administrator runs it: its usage text, the word it stores and the lock
// prompt then accepts, and the input and folders it refuses without changing anything.

#include "support/driver.h"
#include "toolrun.h"

#include "costs/frmPEPassword.h"
#include "costs/pelock.h"
#include "platform/schema/builder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using rt::test::Outcome;

// The input bytes are what the tool reads the word from, so the tests give it as two lines, the
// word and its repeat.
Outcome run(const QString& program, const QStringList& args, const QByteArray& input = QByteArray())
{
    return rt::test::runTool(program, args, QString(), input);
}

const QString kTool = QStringLiteral(RIGTALLY_LOCKWORD);

// Each test gets a site folder of its own, holding the CVLSYS database the tool looks for. The
// tool runs as a separate process, and the tests then read the result back through the pelock
// functions.
class LockWordTool : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // This initializer uses tmp, so tmp must stay declared above it.
    QString site = tmp.filePath(QStringLiteral("site"));

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(site);
        rt::schema::createDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), QStringLiteral("CVLSYS"));
    }
    // What the lock prompt hands on when `typed` is entered and OK pressed, checked against the site.
    bool promptAccepts(const QString& typed)
    {
        rt::test::Driver d;
        frmPEPassword prompt;
        d.show(prompt);
        d.type(QStringLiteral("txtPASSWORD"), typed);
        d.click(QStringLiteral("cmdUpdate"));
        // The form just hands on what was typed, in its own shape; the comparison with the stored
        // word happens here. Going through the real prompt shows that tool and prompt treat blanks
        // and case alike.
        return rt::costs::periodLockWordMatches(site, prompt.strPASSWORD);
    }
};

TEST_F(LockWordTool, HelpShowsTheUsageAndChangesNothing)
{
    for (const QString& tool : {kTool, QStringLiteral(RIGTALLY_SOURCE_DIR "/scripts/lockword")}) {
        for (const char* option : {"--help", "-h"}) {
            // A real site and a matching pair of words are supplied on purpose: a tool that went
            // past the help option would store WORD, and the check after the loops would notice.
            const Outcome r = run(tool, {QString::fromLatin1(option), site}, "WORD\nWORD\n");
            EXPECT_EQ(r.exitCode, 0) << tool.toStdString() << option;
            EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: "))) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(QStringLiteral("SITEFOLDER"))) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(QStringLiteral("--clear"))) << r.out.toStdString();
            EXPECT_EQ(r.err, QString());
        }
        // A wrong option ends with code 2, as an unsuitable folder does; a refused word ends with
        // 1.
        const Outcome bad = run(tool, {QStringLiteral("--force"), site}, "WORD\nWORD\n");
        EXPECT_EQ(bad.exitCode, 2) << tool.toStdString();
        EXPECT_TRUE(bad.err.contains(QStringLiteral("unknown option --force"))) << bad.err.toStdString();
    }
    EXPECT_FALSE(rt::costs::periodLockWordSet(site));
}

TEST_F(LockWordTool, TheWordSetIsTheOneThePeriodLockAccepts)
{
    // Leading blanks are dropped as the prompt drops them, and letter case does not matter.
    const Outcome r = run(kTool, {site}, "  Padlocked\nPADLOCKED\n");
    // The two lines differ in blanks and case and still count as the same word, so both are put
    // into one form before they are compared.
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(site)) << r.out.toStdString();
    // The tool must not echo the word. Leaving off the first letter and ignoring case catches
    // either spelling.
    EXPECT_FALSE(r.out.contains(QStringLiteral("adlocked"), Qt::CaseInsensitive));
    EXPECT_TRUE(rt::costs::periodLockWordSet(site));
    EXPECT_TRUE(promptAccepts(QStringLiteral("Padlocked")));
    EXPECT_TRUE(promptAccepts(QStringLiteral("PADLOCKED")));
    EXPECT_FALSE(promptAccepts(QStringLiteral("Padlock")));
    EXPECT_FALSE(promptAccepts(QStringLiteral("Other")));

    // A new word replaces the old one; --clear reads nothing and leaves no word.
    ASSERT_EQ(run(kTool, {QStringLiteral("--"), site}, "Bolted\r\nBolted\r\n").exitCode, 0);
    // The input had Windows line ends; if the carriage return had stayed in the word, this match
    // would fail.
    EXPECT_TRUE(promptAccepts(QStringLiteral("bolted")));
    EXPECT_FALSE(promptAccepts(QStringLiteral("Padlocked")));
    const Outcome cleared = run(kTool, {QStringLiteral("--clear"), site});
    ASSERT_EQ(cleared.exitCode, 0) << cleared.err.toStdString();
    EXPECT_FALSE(rt::costs::periodLockWordSet(site));
    // With no word stored, the prompt's input matches nothing; a cleared lock does not accept the
    // former word.
    EXPECT_FALSE(promptAccepts(QStringLiteral("Bolted")));
}

TEST_F(LockWordTool, RefusedWordsLeaveTheOldWord)
{
    struct Case {
        const char* name;
        QByteArray input;
        const char* says;
    };
    // A missing second line counts as a mismatch, not as an empty word. Lines of blanks do count
    // as empty, because leading blanks are dropped first.
    const Case cases[] = {
        {"Mismatch", "Padlocked\nPadlockd\n", "the two words differ"},
        {"OneLineOnly", "Padlocked\n", "the two words differ"},
        {"Empty", "\n\n", "may not be empty"},
        {"Blanks", "   \n   \n", "may not be empty"},
        {"NoInput", "", "may not be empty"},
    };
    rt::costs::setPeriodLockWord(site, QStringLiteral("OLDWORD"));
    for (const Case& c : cases) {
        const Outcome r = run(kTool, {site}, c.input);
        EXPECT_EQ(r.exitCode, 1) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << c.name << r.err.toStdString();
        EXPECT_EQ(r.out, QString()) << c.name;
        // Checked after every case, so a failure names the input that overwrote the word.
        EXPECT_TRUE(rt::costs::periodLockWordMatches(site, QStringLiteral("OLDWORD"))) << c.name;
    }
}

TEST_F(LockWordTool, AFolderWithoutTheSiteDatabaseIsRefused)
{
    const QString empty = tmp.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    for (const QString& folder : {empty, tmp.filePath(QStringLiteral("missing"))}) {
        // Setting and clearing must both refuse the folder, with valid words at hand so that the
        // folder is the sole reason.
        for (const QStringList& args : {QStringList{folder}, QStringList{QStringLiteral("--clear"), folder}}) {
            const Outcome r = run(kTool, args, "Padlocked\nPadlocked\n");
            EXPECT_EQ(r.exitCode, 2) << folder.toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("no CVLSYS.mdb"))) << r.err.toStdString();
            EXPECT_EQ(r.out, QString());
        }
    }
    // The refusal must not create the database in the empty folder, nor make the missing one.
    EXPECT_TRUE(QDir(empty).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("missing"))));
}

}   // namespace
