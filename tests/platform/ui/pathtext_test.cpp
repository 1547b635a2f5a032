// Paths and default file names as the user reads them.

#include "support/driver.h"
#include "support/printfile.h"

#include "platform/db/paths.h"
#include "platform/ui/pathtext.h"
#include "platform/ui/seams.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

using namespace rt::ui;

namespace {

// The drive-letter cases expect paths under /home/ann, so the home folder is fixed here and the
// results do not depend on the account that runs the tests. TearDown sets the override again after
// each test, so that /home/ann does not reach tests elsewhere in the program.
class PathText : public ::testing::Test {
protected:
    void SetUp() override { rt::paths::setHomeOverride(QStringLiteral("/home/ann")); }
    void TearDown() override { rt::paths::setHomeOverride(QString()); }
};

TEST_F(PathText, EveryPathShowsInThisSystemsFormWithOneSeparatorKind)
{
    struct Case {
        const char* given;
        const char* shown;
    };
    // A drive letter of either case is replaced by the home folder, with or without a separator
    // after the colon. Runs of separators shrink to one, a closing separator stays, and a relative
    // path stays relative.
    for (const Case& c : {Case{"/work/demo\\RGTPATH.mdb", "/work/demo/RGTPATH.mdb"},
                          Case{"C:\\CVLDATA\\NORTH\\MAIN.mdb", "/home/ann/CVLDATA/NORTH/MAIN.mdb"},
                          Case{"c:CVLUSER", "/home/ann/CVLUSER"},
                          Case{"/srv//sites\\\\NORTH\\", "/srv/sites/NORTH/"},
                          Case{"CVLMedia\\UhOh.wav", "CVLMedia/UhOh.wav"},
                          Case{"", ""}})
        EXPECT_EQ(pathText(QString::fromLatin1(c.given)), QString::fromLatin1(c.shown)) << c.given;
    // The form with two arguments joins folder and file with exactly one separator, whether or not
    // the folder already ends in one.
    EXPECT_EQ(pathText(QStringLiteral("/work/demo/"), QStringLiteral("RGTPATH.mdb")), "/work/demo/RGTPATH.mdb");
    EXPECT_EQ(pathText(QStringLiteral("C:\\CVLDATA"), QStringLiteral("MAIN.mdb")), "/home/ann/CVLDATA/MAIN.mdb");
}

TEST(SafeFileName, DefaultNamesHoldNoCharacterAFileSystemRefusesNorRunsOfBlanks)
{
    struct Case {
        const char* given;
        const char* safe;
    };
    // A colon with a blank after it turns into a dash between blanks, while one between two
    // letters turns into a bare dash. Blanks and dots at the ends go, so a name of blanks alone
    // has nothing left and becomes Untitled.
    for (const Case& c : {Case{"Corvelle - Rigtally    Job Site: NORTH.pdf", "Corvelle - Rigtally Job Site - NORTH.pdf"},
                          Case{"Billing 03/2025", "Billing 03-2025"}, Case{"a<b>c|d?e*f\"g\\h:i", "a-b-c-d-e-f-g-h-i"},
                          Case{"  .Report\t\tList.  ", "Report List"}, Case{" : ", "-"}, Case{"   ", "Untitled"}})
        EXPECT_EQ(safeFileName(QString::fromLatin1(c.given)), QString::fromLatin1(c.safe)) << c.given;
}

TEST(SafeFileName, ThePrintDialogProposesASafeNameForAFilePrintedTo)
{
    rt::test::Driver d;
    d.answerPrint(false);
    QPrinter printer;
    printer.setDocName(QStringLiteral("Corvelle - Rigtally    Job Site: NORTH"));
    // The dialog is refused, yet the document name has changed: the name is cleaned whatever the
    // user answers.
    EXPECT_FALSE(printDialog(&printer));
    EXPECT_EQ(printer.docName(), "Corvelle - Rigtally Job Site - NORTH");
    // Where a PDF file is the only way to print, that file is proposed in the program folder.
    if (QPrinterInfo::availablePrinters().isEmpty())
        EXPECT_EQ(rt::test::printFileProposed(), QDir::current().filePath("Corvelle - Rigtally Job Site - NORTH.pdf"));
}

}   // namespace
