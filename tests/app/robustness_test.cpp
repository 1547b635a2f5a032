// Open windows of every kind whose database is damaged under them: their commands show the
// processing-error box and the window and the program go on. Windows asked to close while their
// own code runs close when it returns.

#include "support/driver.h"
#include "support/programfolder.h"

#include "jobsite/frmCVLSYS.h"
#include "jobsite/frmDBPBrowse.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "print/frmqvPrint.h"
#include "print/logprint.h"
#include "search/lookups.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <memory>

using namespace rt::ui;
using rt::db::Value;
using rt::test::addRow;
using rt::test::damage;
using rt::test::Driver;

namespace {

// Drives real forms through their buttons and keys after the database file they use has been
// damaged, and checks the boxes shown and the state the window is left in. A test lets the window
// load first and damages the file afterwards, so the failure falls in the command and not in the
// opening. Answers to boxes are queued on the driver before the click or key that raises them. The
// last test damages nothing: it presses Exit in the middle of a print and watches how long the
// window object lives.
const QString kProcessing = QStringLiteral("Error During Processing");

class OpenWindows : public ::testing::Test {
protected:
    Driver d;
    rt::test::ProgramFolder f;
    // The two folders are made through f while the fixture is constructed, so f has to stay
    // declared above them.
    QString site = f.folder(QStringLiteral("site"));
    QString user = f.folder(QStringLiteral("user"));

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a folder to put its
        // databases in.
        ASSERT_TRUE(f.tmp.isValid());
        d.setCurrentFolder(f.program);
    }
    void TearDown() override
    {
        // Print windows still open would otherwise carry over into the next test. The list comes
        // back by value, so unloading a window does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmqvPrint*>(w)) p->unload();
    }

    // The boxes shown since `from` are all processing-error boxes, and there is at least one.
    void expectOnlyProcessingErrors(qsizetype from = 0) const
    {
        // The comparison is strict: with from = 2 a third box must have appeared. Callers pass the
        // number of boxes seen before the damage to leave those out.
        ASSERT_GT(d.boxes().size(), from);
        for (qsizetype i = from; i < d.boxes().size(); ++i) {
            // The question asked before a delete is an ordinary box, so it is passed over and not
            // held to the error title and icon.
            if (d.boxes()[i].title == QLatin1String("Confirm Delete")) continue;
            EXPECT_EQ(d.boxes()[i].title, kProcessing) << d.boxes()[i].text.toStdString();
            EXPECT_EQ(d.boxes()[i].icon(), vbCritical);
        }
    }
    // Answers every box from now on, as a user clicking OK does.
    void answerAll(int count)
    {
        // One call queues one answer and names no title, unlike the calls that pass kProcessing.
        for (int i = 0; i < count; ++i) d.answer(vbOK);
    }
    void jobSites(int count)
    {
        // Sites get the tags 1 to count, and DBTAGS gets one row holding count + 1: jobSites(20)
        // writes SITE01 to SITE20 and the tag 21. Zero padding to two digits keeps the names in
        // number order when sorted as text.
        f.makeProgramDb(QStringLiteral("DBPATHS"));
        const QString db = f.inProgram(QStringLiteral("DBPATHS.mdb"));
        for (int i = 1; i <= count; ++i)
            addRow(db, QStringLiteral("DBPATHS"),
                   {{QStringLiteral("PATHNAME"), QStringLiteral("SITE%1").arg(i, 2, 10, QChar(u'0'))},
                    {QStringLiteral("PathText"), QStringLiteral("C:\\SITES\\S%1").arg(i, 2, 10, QChar(u'0'))},
                    {QStringLiteral("DBTAG"), Value::longValue(i)}});
        addRow(db, QStringLiteral("DBTAGS"), {{QStringLiteral("DBTAG"), Value::longValue(count + 1)}});
    }
};

TEST_F(OpenWindows, AReportWindowShowsTheFailureOfItsRunAndCanBeClosed)
{
    rt::schema::createUserFolder(user);
    // The window is a local, so isLoaded can still be asked after Exit has closed it.
    frmCVLPRINTACT w;
    w.strUSERPATH = user;
    w.strMODULEID = QStringLiteral("E");
    w.strReportTitle = QStringLiteral("Check RGT Tags Utility - Error Log");
    d.show(w);
    ASSERT_TRUE(damage(QDir(user).filePath(QStringLiteral("CVLUSER.mdb"))));
    d.answer(vbOK, kProcessing);
    d.click("cmdBegin");
    expectOnlyProcessingErrors();
    EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Error Encountered In Form: frmCVLPRINTACT")));
    // Idle again: Begin tries again, nothing half-built to print, Exit closes.
    EXPECT_FALSE(w.running());
    EXPECT_FALSE(w.finished());
    EXPECT_EQ(d.text("cmdBegin"), "&Begin");
    // A run that failed part way must not leave pages behind for the preview.
    EXPECT_EQ(w.reportControl()->PageCount(), 0);
    // The second run needs its own queued answer, since the first one was used up. It shows that a
    // failed run leaves Begin usable.
    d.answer(vbOK, kProcessing);
    d.click("cmdBegin");
    d.click("CmdExit");
    EXPECT_FALSE(w.isLoaded());
}

TEST_F(OpenWindows, AListWindowShowsTheFailureOfItsCommandAndGoesOn)
{
    jobSites(20);
    auto w = std::make_unique<frmDBPBrowse>();
    w->strMODULEID = QStringLiteral("E");
    d.show(*w);
    // The rows were already on screen by now, so the keys below have to go back to a file that can
    // no longer be read.
    ASSERT_TRUE(damage(f.inProgram(QStringLiteral("DBPATHS.mdb"))));
    // Each key meets the damage and says so; the list stays.
    for (int k : {vbKeyEnd, vbKeyHome, vbKeyPageDown, vbKeyDown}) {
        d.answer(vbOK, kProcessing);
        d.key(k);
        // Nothing pending means this very key used up its answer. A key that failed silently would
        // leave one queued and be caught here, not later.
        EXPECT_EQ(d.pending(), 0);
    }
    d.answer(vbOK, kProcessing);
    d.click("cmdDelete");
    expectOnlyProcessingErrors();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_TRUE(w->isVisible());
    d.click("cmdExit");
    EXPECT_FALSE(w->isLoaded());
}

TEST_F(OpenWindows, ASettingsWindowShowsTheFailureOfItsUpdate)
{
    rt::schema::createDatabase(QDir(site).filePath(QStringLiteral("CVLSYS.mdb")), QStringLiteral("CVLSYS"));
    auto w = std::make_unique<frmCVLSYS>();
    w->strDATAPATH = site;
    w->strZYPPATH = f.folder(QStringLiteral("zyp"));
    w->strMODULEID = QStringLiteral("E");
    d.show(*w);
    // Both values are typed while the file is still good, so the update is the step that meets the
    // damage.
    d.type("txtJOBNOTYPE", "C");
    d.type("txtJOBNOSIZE", "8");
    ASSERT_TRUE(damage(QDir(site).filePath(QStringLiteral("CVLSYS.mdb"))));
    d.answer(vbOK, kProcessing);
    d.click("cmdUpdate");
    expectOnlyProcessingErrors();
    EXPECT_TRUE(w->isLoaded());
    EXPECT_TRUE(d.visible("cmdUpdate"));
    // The typed size survives the failed update, so the user need not enter it again.
    EXPECT_EQ(d.text("txtJOBNOSIZE"), "8");
}

// A window that opens the equipment search from a button, as the record windows do.
class frmOpener : public Form {
public:
    explicit frmOpener(QString site) : Form(QStringLiteral("frmOpener")), site_(std::move(site))
    {
        setClientSize(3000, 1500);
        auto* cmdSearch = addButton(QStringLiteral("cmdSearch"), {100, 100, 1200, 375}, QStringLiteral("&Search"));
        // The search is modal and holds this handler until it closes. The flag is set after the
        // call, so it stays false if control never comes back or an exception passes through.
        connect(cmdSearch, &QPushButton::clicked, this, [this] {
            answer = cvlRGTEQNOSearch(site_);
            returned = true;
        });
    }
    QString answer;
    bool returned = false;

private:
    QString site_;
};

TEST_F(OpenWindows, AModalSearchShowsTheFailuresOfItsKeysAndItsCallerGoesOn)
{
    const QString rgt = QDir(site).filePath(QStringLiteral("CVLRGT.mdb"));
    rt::schema::createDatabase(rgt, QStringLiteral("CVLRGT"));
    for (int i = 1; i <= 30; ++i)
        addRow(rgt, QStringLiteral("EQUIPMENT"),
               {{QStringLiteral("EQTAG"), Value::longValue(i)},
                {QStringLiteral("EQNO"), QStringLiteral("E%1").arg(i, 2, 10, QChar(u'0'))},
                {QStringLiteral("RNAME"), QStringLiteral("Loader")}});
    frmOpener opener(site);
    d.show(opener);
    qsizetype before = 0;
    // The handler has to be in place before cmdSearch is clicked, because that click does not
    // return until the search window is gone.
    d.onModal(
        [&](QWidget&) {
            ASSERT_TRUE(damage(rgt));
            // Counting here, inside the modal window, limits the later check to boxes raised by
            // the keys below.
            before = d.boxes().size();
            answerAll(1);
            d.key(vbKeyPageDown);
            answerAll(1);
            d.key(vbKeyEnd);
            // Escape comes last and has no answer queued, as leaving the search should raise no
            // box.
            d.key(vbKeyEscape);
        },
        QStringLiteral("frmqvSearch"));
    d.click("cmdSearch");
    EXPECT_TRUE(opener.returned);
    expectOnlyProcessingErrors(before);
    EXPECT_TRUE(opener.isVisible());
}

TEST_F(OpenWindows, ExitPressedWhileTheJobSiteListPrintsClosesItWhenThePrintIsDone)
{
    jobSites(30);
    // Allocated with plain new and held through a QPointer because closing is expected to delete
    // the window. A unique_ptr would delete it a second time.
    auto* w = new frmDBPBrowse;
    QPointer<frmDBPBrowse> alive(w);
    w->strMODULEID = QStringLiteral("E");
    w->showChild();
    d.settle();
    QList<bool> aliveDuringPrint;
    d.onDoEvents([&](int count) {
        // Exit is clicked from within the print's own event loop turn, while cmdPrint's handler is
        // still on the stack.
        if (count == 2 && alive) QTest::mouseClick(alive->control(QStringLiteral("cmdExit")), Qt::LeftButton);
        d.settle();   // deferred deletes run here, as they may in a long loop
        aliveDuringPrint << !alive.isNull();
    });
    QTest::mouseClick(w->control(QStringLiteral("cmdPrint")), Qt::LeftButton);
    // The hook captures locals by reference, so it is removed once the print has returned.
    d.onDoEvents({});
    // With fewer than three entries the print would have ended too early for the next check to
    // mean much.
    ASSERT_GE(aliveDuringPrint.size(), 3);
    EXPECT_FALSE(aliveDuringPrint.contains(false));
    // The deletion put off during the print happens in this turn of the event loop, after which
    // the QPointer reads null.
    d.settle();
    EXPECT_TRUE(alive.isNull());
}

}   // namespace
