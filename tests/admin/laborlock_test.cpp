// The labor lock: ISLOCKED of the repair-order labor lines dated within a range, the range kept
// per job site.

#include "admin_fixture.h"

#include "admin/frmRGTUTILLOCKROL.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/seams.h"
#include "support/lockinjector.h"

#include <QLineEdit>
#include <QRadioButton>

#include <memory>

using namespace admintest;
using namespace rt::ui;
using rt::report::Document;
using rt::report::Op;
using rt::report::OpKind;

namespace {

// Drives the lock window as a user would and checks both the stored flags and the printed log. A
// test adds labor rows with line(), shows the window with open(), and lets run() fill in the
// dates, choose lock or unlock and click Begin. locks() then reads the table, while logTexts() and
// closingLine() read the window's report. All of them but line() and locks() work on the window in
// win, so open() must come first.
class LaborLock : public AdminTest {
protected:
    std::unique_ptr<frmRGTUTILLOCKROL> win;

    void TearDown() override
    {
        // Some tests unload the window themselves, so only one still loaded is unloaded here.
        if (win && win->isLoaded()) win->unload();
    }
    void line(int tag, const char* date, bool locked) const
    {
        // Takes MM/DD/YYYY with both leading zeros, as the pieces are cut by position:
        // "01/02/2003" gives LDATE "20030102", while FDATE keeps the text as passed.
        const QString d = QString::fromLatin1(date);
        addRow(rgt(), "RGTROLAB",
               {{"RGTROLTAG", i32(tag)},
                {"LDATE", d.mid(6, 4) + d.left(2) + d.mid(3, 2)},
                {"FDATE", d},
                {"ISLOCKED", Value(locked)}});
    }
    // The range is remembered under dbTag, so opening again with the same tag brings back the last
    // one.
    void open(std::int32_t dbTag = 3)
    {
        win = std::make_unique<frmRGTUTILLOCKROL>();
        win->strDATAPATH = site;
        win->strUSERPATH = user;
        win->lngDBTAG = dbTag;
        d.show(*win);
    }
    void run(const QString& from, const QString& to, bool lock = true)
    {
        d.get<QLineEdit>("txtBDATE")->setText(from);
        d.get<QLineEdit>("txtEDATE")->setText(to);
        d.get<QRadioButton>(lock ? "optLOCK_0" : "optLOCK_1")->setChecked(true);
        d.click("cmdBegin");
    }
    // One flag per row in the order rowsOf() gives them; the expected lists follow the order in
    // which the lines were added.
    QList<bool> locks() const
    {
        QList<bool> out;
        for (const RowMap& r : rowsOf(rgt(), "RGTROLAB")) out << r["ISLOCKED"].toBool();
        return out;
    }
    QStringList logTexts() const
    {
        const Document& doc = win->reportControl()->document();
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const Op& op : doc.page(p).ops)
                if (op.kind == OpKind::Text) out << doc.text(op).toString().trimmed();
        return out;
    }
    // Relies on the closing line being the last text on the report. With an empty log the index is
    // -1, for which value() gives an empty string.
    QString closingLine() const { return logTexts().value(logTexts().size() - 1); }
};

TEST_F(LaborLock, LinesOnBothBoundariesChangeAndTheAlreadyLockedCount)
{
    line(1, "01/01/2003", false);
    line(2, "01/02/2003", false);
    line(3, "01/05/2003", true);
    line(4, "01/06/2003", false);
    open();
    run("1/2/03", "01/05/2003");
    EXPECT_EQ(d.text("txtBDATE"), "01/02/2003");
    EXPECT_EQ(locks(), QList<bool>({false, true, true, false}));
    EXPECT_TRUE(closingLine().contains("Total Items Processed: 2"));
}

// Another user saving to the module database as the second line is written: that line stays as
// it was, the box says so after the rollback, and the log names the line it stopped at and keeps
// its closing line.
TEST_F(LaborLock, AWriteRefusedByAnotherUsersLockStopsTheRunAndTheLogKeepsItsClosingLine)
{
    line(1, "01/02/2003", false);
    line(2, "01/03/2003", false);
    line(3, "01/04/2003", false);
    open();
    rt::test::LockInjector injector;
    // The hold begins at the second write, so the first line is already stored when the run is
    // refused.
    injector.holdBeforeWrite(rgt(), 2);
    // A box waits for the user, so no transaction may still be open while it shows.
    d.onBox([](const rt::test::BoxRecord&) { EXPECT_EQ(rt::db::openTransactionCount(), 0); });
    d.answer(vbOK, "Cannot Lock Labor Items");
    run("01/01/2003", "01/31/2003");
    injector.release();
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.startsWith("The Labor Item of 01/03/2003 was not Locked.\r\n"))
        << d.lastBox().text.toStdString();
    // The first line keeps its lock although the second failed, and the third is not reached.
    EXPECT_EQ(locks(), QList<bool>({true, false, false}));
    const QStringList log = logTexts();
    EXPECT_TRUE(log.contains("Labor Item of 01/03/2003 Could Not be Updated. Run Stopped.")) << log.join('|').toStdString();
    EXPECT_TRUE(closingLine().contains("Total Items Processed: 1")) << closingLine().toStdString();
}

TEST_F(LaborLock, UnlockWithNothingInRangeLogsNoItems)
{
    line(1, "01/01/2003", true);
    open();
    // Equal dates make a valid range of one day, so the run gets as far as the log.
    run("02/01/2003", "02/01/2003", false);
    EXPECT_EQ(locks(), QList<bool>({true}));
    EXPECT_TRUE(closingLine().contains("No Items Found in Date Range"));
}

TEST_F(LaborLock, AnOutOfOrderRangeIsRefusedButRemembered)
{
    line(1, "01/01/2003", false);
    open();
    d.answer(vbOK, "Error", "Beginning Date is Greater Than Ending Date\r\n(Dates are out of Sequence).");
    run("03/01/2003", "02/01/2003");
    EXPECT_EQ(d.pending(), 0);
    // The refusal comes before any row is written, yet the dates are expected back when the window
    // is opened again under the same tag.
    EXPECT_EQ(locks(), QList<bool>({false}));
    win->unload();
    open();
    EXPECT_EQ(d.text("txtBDATE"), "03/01/2003");
    EXPECT_EQ(d.text("txtEDATE"), "02/01/2003");
}

TEST_F(LaborLock, AnInvalidDateSaysSo)
{
    open();
    // The box quotes the text as it was typed, and names the ending date because the beginning one
    // is valid.
    d.answer(vbOK, "Invalid Ending Date", "Invalid Ending Date: 13/45");
    run("01/01/2003", "13/45");
    EXPECT_EQ(d.pending(), 0);
}

// The range remembered for the job site shows as days, a time of day stored with one (another
// tool's, as its clock gives it) left out.
TEST_F(LaborLock, TheRememberedRangeShowsItsDaysWhateverTimeIsStoredWithThem)
{
    using rt::db::DateTime;
    const struct {
        const char* name;
        Value begin, end;
        const char* shownBegin;
        const char* shownEnd;
    } cases[] = {
        {"midnight", Value(DateTime::fromDate(QDate(2025, 3, 1))), Value(DateTime::fromDate(QDate(2025, 3, 15))),
         "03/01/2025", "03/15/2025"},
        {"a time of day", Value(DateTime::fromDate(QDate(2025, 3, 1), QTime(8, 0, 1))),
         Value(DateTime::fromDate(QDate(2025, 3, 15), QTime(13, 5, 9))), "03/01/2025", "03/15/2025"},
    };
    std::int32_t dbTag = 10;
    for (const auto& c : cases) {
        // The tag is raised before use, so the cases get 11 and 12 and neither window reads the
        // other's stored range.
        addRow(userDb(), "RGTSETTINGS",
               {{"DBTAG", i32(++dbTag)}, {"CONO", i16(0)}, {"CONOPAIR", i16(0)}, {"BDATE", c.begin}, {"EDATE", c.end}});
        open(dbTag);
        EXPECT_EQ(d.text("txtBDATE"), c.shownBegin) << c.name;
        EXPECT_EQ(d.text("txtEDATE"), c.shownEnd) << c.name;
        // open() replaces win, so the window is unloaded before the next case.
        win->unload();
    }
}

}   // namespace
