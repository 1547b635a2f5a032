// The period-ending list: first page, proposals for a new period, the date checks, tags from the
// counter, F10 and the reset button, delete, and the lock behind the site's lock word.

#include "periods_fixture.h"

#include "costs/frmPEBrowse.h"
#include "costs/pelock.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <memory>
#include "support/values.h"

using namespace petest;
using namespace rt::ui;

namespace {

using rt::test::kYellow;

// Runs the period-ending window on a job site built on disk, comparing the eight-row page, the
// yellow row and the edit line with the rows of PELIST and the tag counter in SYSTAGS. Tests seed
// periods, counter and lock word, call open(), then act through the driver; expected boxes and
// password prompts are registered before the click that raises them. An add checks the dates,
// draws a tag from the counter and then stores the period, so tests look at both tables to see how
// far a save came. The last test uses no window and checks the table's own rules.
class PEBrowseTest : public PeriodTest {
protected:
    std::unique_ptr<frmPEBrowse> win;

    // GoogleTest calls this before it destroys the fixture, so the window is unloaded while the
    // driver and the site folder still exist. The null check covers a test that ended before
    // open().
    void TearDown() override
    {
        if (win && win->isLoaded()) win->unload();
    }
    // The site path has to be set before the window is shown, because loading it reads the site's
    // databases.
    void open()
    {
        win = std::make_unique<frmPEBrowse>();
        win->strDATAPATH = site;
        d.show(*win);
    }
    // The current row is known by its yellow end-date cell; -1 means that no row is marked.
    int marked() const
    {
        for (int r = 0; r < 8; ++r)
            if (d.backColor("lblFEDATE", r) == kYellow) return r;
        return -1;
    }
    // The end dates of the page; "<end>" for the end row.
    QStringList page() const
    {
        // Reading stops at the first blank row, so the list is as long as the filled part of the
        // page and compares directly with the expected dates.
        QStringList p;
        for (int r = 0; r < 8; ++r) {
            const QString t = d.text("lblFEDATE", r).trimmed();
            if (t.isEmpty()) break;
            p << (t == "End of List." ? "<end>" : t);
        }
        return p;
    }
    bool editing() const { return d.visible("txtFBDATE"); }
};

TEST_F(PEBrowseTest, AnEmptyListOnlyAdds)
{
    open();
    EXPECT_EQ(d.text("lblFEDATE", 0), "List is Empty.");
    EXPECT_EQ(marked(), 0);
    // With no record under the bar these three commands do nothing and raise no box, while Enter
    // below starts an add.
    d.click("cmdEdit");
    d.click("cmdDelete");
    d.click("cmdLOCKED");
    EXPECT_FALSE(editing());
    EXPECT_TRUE(d.boxes().isEmpty());
    d.key(vbKeyReturn);
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.text("lblTextTag"), "    0");   // the counter as it stands; the stored tag will be 1
}

TEST_F(PEBrowseTest, TheLatestEndDateStandsOnRowTwo)
{
    weeks(5);
    open();
    // Ending dates run from 01/08 to 02/05. The page starts two periods before the latest, which
    // leaves room for the end row under it.
    EXPECT_EQ(page(), QStringList({"01/22/2000", "01/29/2000", "02/05/2000", "<end>"}));
    EXPECT_EQ(marked(), 2);
    EXPECT_EQ(d.text("lblTDATE", 2), "Saturday, February 5th, 2000");
    EXPECT_EQ(d.text("lblPETAG", 2), "5");
    EXPECT_EQ(d.text("lblLOCKED", 2), "No");
}

TEST_F(PEBrowseTest, AddProposesTheWeekAfterTheHighestTagAndDrawsItsTag)
{
    // This week ends on a Friday, 01/07, so the proposal begins the day after, 01/08, and ends six
    // days later, 01/14.
    period(1, "01/01/2000", "01/07/2000");
    counter(2);
    open();
    d.click("cmdAdd");
    ASSERT_TRUE(editing());
    EXPECT_EQ(d.text("txtFBDATE"), "01/08/2000");
    EXPECT_EQ(d.text("txtFEDATE"), "01/14/2000");
    EXPECT_EQ(d.text("lblTextTag"), "    2");
    d.click("cmdUpdate");
    EXPECT_FALSE(editing());
    const auto rows = periods();
    ASSERT_EQ(rows.size(), 2);
    // The drawn tag is the counter's value, 2, and the counter moves on to 3. LDATE holds the end
    // date as yyyymmdd.
    EXPECT_EQ(rows[1]["PETAG"].toInteger(), 2);
    EXPECT_EQ(rows[1]["FBDATE"], Value("01/08/2000"));
    EXPECT_EQ(rows[1]["LDATE"], Value("20000114"));
    EXPECT_EQ(rows[1]["TDATE"], Value("Friday, January 14th, 2000"));
    EXPECT_EQ(counterValue(), 3);
    EXPECT_EQ(page(), QStringList({"01/07/2000", "01/14/2000", "<end>"}));
    EXPECT_EQ(marked(), 1);
}

TEST_F(PEBrowseTest, ABeginDateLeftWithTheEndBlankProposesTheEndAndUpdateStoresItNormalised)
{
    open();
    d.key(vbKeyA);
    // Leaving the box turns "1/2/0" into 01/02/2000 and proposes the end six days on, still in the
    // short form 1/8/2000.
    d.type("txtFBDATE", "1/2/0");
    d.focus("txtFEDATE");
    EXPECT_EQ(d.text("txtFBDATE"), "01/02/2000");
    EXPECT_EQ(d.text("txtFEDATE"), "1/8/2000");
    EXPECT_EQ(d.text("lblTextDate"), "Saturday, January 8th, 2000");
    d.focus("txtFBDATE");
    // The end box was passed through unchanged and still held the short form, so the padding of
    // FEDATE to 01/08/2000 is left to the save.
    d.click("cmdUpdate");   // straight from the begin box
    const auto rows = periods();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["FBDATE"], Value("01/02/2000"));
    EXPECT_EQ(rows[0]["FEDATE"], Value("01/08/2000"));
    EXPECT_EQ(rows[0]["TDATE"], Value("Saturday, January 8th, 2000"));
    EXPECT_EQ(rows[0]["PETAG"].toInteger(), 1);
}

struct EndCase {
    const char* name;
    bool editing;   // edit period 2 instead of adding
    const char* end;
    const char* error;   // "" when accepted
};
// Failure messages name the case by this text instead of printing the struct's bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndDateCheck : public PEBrowseTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndDateCheck, RefusesTheEndDateOfAnotherPeriod)
{
    const EndCase& c = GetParam();
    weeks(2);
    counter(3);
    open();
    if (c.editing) {
        // Home makes period 1 current and Down period 2, whose own end date is 01/15/2000;
        // 01/08/2000 therefore belongs to the other period.
        d.key(vbKeyHome);
        d.key(vbKeyDown);   // tag order after a re-read; on the first page end dates: period 2
        d.key(vbKeyE);
    } else {
        d.key(vbKeyA);
        // A begin date outside the seeded weeks, so that the end date alone decides the result.
        d.type("txtFBDATE", "03/01/2000");
    }
    d.type("txtFEDATE", c.end);
    if (QString(c.error).isEmpty()) {
        d.click("cmdUpdate");
        EXPECT_FALSE(editing());
        EXPECT_TRUE(d.boxes().isEmpty());
    } else {
        d.answer(vbOK, "Cannot Update");
        d.click("cmdUpdate");
        EXPECT_TRUE(editing());
        // The box lists its errors under a heading, so the expected text is looked for inside it.
        EXPECT_TRUE(d.lastBox().text.contains(c.error)) << d.lastBox().text.toStdString();
        EXPECT_EQ(d.focused(), "txtFEDATE");
    }
    // The || binds before the ?:, so editing or a refusal leaves the two seeded periods, and just
    // an accepted add gives three.
    EXPECT_EQ(periods().size(), c.editing || QString(c.error).size() ? 2 : 3);
}

// weeks(2) takes the end dates 01/08 and 01/15. "02/30/2001" has the form of a date but is no
// calendar day, and gets the same message as "abc".
INSTANTIATE_TEST_SUITE_P(
    Periods, EndDateCheck,
    ::testing::Values(EndCase{"AddingAnyTakenDate", false, "01/08/2000", "Duplicate Ending Date Detected."},
                      EndCase{"AddingAFreeDate", false, "03/07/2000", ""},
                      EndCase{"EditingItsOwnDate", true, "01/15/2000", ""},
                      EndCase{"EditingAnothersDate", true, "01/08/2000", "Duplicate Ending Date Detected."},
                      EndCase{"NotADate", false, "abc", "Invalid Period Ending Date Detected."},
                      EndCase{"NoCalendarDate", false, "02/30/2001", "Invalid Period Ending Date Detected."}));

// Another user adds a period of the same ending date after this user's check passed, drawing a
// tag of their own from the counter as the program does, just before this user's add: the index
// refuses the row, and the save says so in the check's words, not the engine's.
TEST_F(PEBrowseTest, AnEndDateAnotherUserAddedJustBeforeIsRefusedInTheChecksWords)
{
    weeks(1);
    counter(2);
    open();
    d.key(vbKeyA);
    d.type("txtFBDATE", "03/01/2000");
    d.type("txtFEDATE", "03/07/2000");
    // Leaving the end box runs its check while 03/07/2000 is still free; no box shows that it
    // passed.
    d.key(vbKeyTab);
    EXPECT_TRUE(d.boxes().isEmpty());
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(main());
    // write 1 is this user's tag from the counter, write 2 the period
    other.beforeWrite(injector, 2, [&] {
        other.session([](rt::db::Database& db) {
            rt::db::Recordset tags = db.openRecordset("SYSTAGS");
            tags.moveFirst();
            // This user's first write has already taken tag 2 and moved the counter to 3, so the
            // other user reads 3, stores 4 and adds the period with tag 3.
            const int tag = tags["PETAG"].value().toInteger();
            tags.edit();
            tags["PETAG"].setValue(Value::longValue(tag + 1));
            tags.update();
            rt::db::Recordset periods = db.openRecordset("PELIST");
            periods.addNew();
            periods["PETAG"].setValue(i16(tag));
            periods["FBDATE"].setValue(Value("03/01/2000"));
            periods["FEDATE"].setValue(Value("03/07/2000"));
            periods["LDATE"].setValue(Value("20000307"));
            periods["TDATE"].setValue(Value(qvFormatLongDate("03/07/2000")));
            periods.update();
        });
    });
    // The text is the same one the check uses for a duplicate, although here it is the table that
    // refused the row.
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nDuplicate Ending Date Detected.\r\nThe PE Date you have entered\r\n"
             "already exists in another record.");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), "txtFEDATE");
    EXPECT_EQ(d.text("txtFBDATE"), "03/01/2000");
    const auto rows = periods();
    ASSERT_EQ(rows.size(), 2);
    // The second row is the other user's. Tag 2, drawn for the refused row, is not given back, so
    // the counter stays at 4.
    EXPECT_EQ(rows[1]["PETAG"].toInteger(), 3);
    EXPECT_EQ(counterValue(), 4);
}

TEST_F(PEBrowseTest, WithoutATagThePeriodIsNotAddedAndTheRowStaysInEdit)
{
    // The counter is a long but PETAG is a 16-bit field, so 32768 can be counted and not stored.
    // The save has to stop before the add.
    counter(32768);   // past the largest tag
    open();
    d.key(vbKeyA);
    d.type("txtFBDATE", "01/02/2000");
    d.type("txtFEDATE", "01/08/2000");
    d.answer(vbOK, "Cannot Update", "No Period Ending Tag Is Left: Tags End at 32767.");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(periods().isEmpty());
    // A counter row that cannot be read gives no tag either.
    {
        // The table goes while the edit line is still open from the first refusal, so the second
        // Update tries again with the same dates.
        auto ws = rt::db::Workspace::create("wksTEST");
        ws.openDatabase(main()).tableDefs().remove("SYSTAGS");
        ws.close();
    }
    d.answer(vbOK, "Error: qvGetNewTag");
    d.click("cmdUpdate");
    EXPECT_TRUE(editing());
    EXPECT_TRUE(periods().isEmpty());
}

TEST_F(PEBrowseTest, F10ShowsResetTagOnlyWhileBrowsing)
{
    weeks(1);
    open();
    EXPECT_FALSE(d.visible("cmdRESET"));
    d.key(vbKeyE);
    // F10 in the edit line is not kept for later: the button is still hidden after Escape.
    d.key(vbKeyF10);
    d.key(vbKeyEscape);
    EXPECT_FALSE(d.visible("cmdRESET"));
    d.key(vbKeyF10);
    EXPECT_TRUE(d.visible("cmdRESET"));
    EXPECT_EQ(d.text("cmdRESET"), "&Reset Tag");
    // Once shown, the button is only hidden during an edit and returns with the list, without
    // another F10.
    d.key(vbKeyE);
    EXPECT_FALSE(d.visible("cmdRESET"));
    d.key(vbKeyEscape);
    EXPECT_TRUE(d.visible("cmdRESET"));
}

TEST_F(PEBrowseTest, DeletingTheLastPeriodMakesTheOneBeforeItCurrent)
{
    // The end dates are 01/08, 01/15 and 01/22, and the window opens on the latest, so Delete acts
    // on 01/22.
    weeks(3);
    open();
    d.answer(vbOK, "Confirm Delete", "OK to Delete PE Date 01/22/2000?");
    d.key(vbKeyDelete);
    EXPECT_EQ(periods().size(), 2);
    EXPECT_EQ(page(), QStringList({"01/08/2000", "01/15/2000", "<end>"}));
    EXPECT_EQ(marked(), 1);
}

TEST_F(PEBrowseTest, WithoutALockWordNothingIsLockedAndTheUserIsTold)
{
    weeks(1);
    open();
    // The message takes the place of the password prompt, since there is no word to compare with.
    d.answer(vbOK, "Period Lock");
    d.click("cmdLOCKED");
    EXPECT_TRUE(d.lastBox().text.contains("No Period Lock Password Has Been Set"));
    EXPECT_FALSE(periods()[0]["PELOCKED"].toBool());
}

struct LockCase {
    const char* name;
    const char* typed;   // nullptr: Cancel
    bool locks;
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class LockWord : public PEBrowseTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockWord, TogglesTheLockOnlyForTheRightWord)
{
    const LockCase& c = GetParam();
    weeks(1);
    rt::costs::setPeriodLockWord(site, "PADLOCKED");
    // The setting does not hold the word as it was given, so a test must set it through
    // setPeriodLockWord() and not by writing the column.
    EXPECT_NE(rowsOf(db("CVLSYS"), "SYSSETTINGS")[0]["PELOCKWORD"].toString().indexOf("PADLOCKED"), 0);
    EXPECT_FALSE(rowsOf(db("CVLSYS"), "SYSSETTINGS")[0]["PELOCKWORD"].toString().contains("PADLOCKED"));
    open();
    // One handler answers both the locking and the unlocking prompt. The password box must be
    // empty each time, so the word typed for the lock is not offered again for the unlock.
    auto prompt = [&](QWidget&) {
        EXPECT_EQ(d.text("txtPASSWORD"), "");
        if (!c.typed) {
            d.click("cmdCancel");
            return;
        }
        d.type("txtPASSWORD", c.typed);
        d.type("\r");
        d.key(vbKeyReturn);   // Enter moved to OK
    };
    d.onModal(prompt, "frmPEPassword");
    d.click("cmdLOCKED");
    EXPECT_EQ(periods()[0]["PELOCKED"].toBool(), c.locks);
    EXPECT_EQ(d.text("lblLOCKED", 0), c.locks ? "Yes" : "No");
    if (c.locks) {
        // A handler is set for each prompt; unlocking asks for the word just as locking does.
        d.onModal(prompt, "frmPEPassword");
        d.click("cmdLOCKED");
        EXPECT_FALSE(periods()[0]["PELOCKED"].toBool());
        EXPECT_EQ(d.text("lblLOCKED", 0), "No");
    }
    // A wrong word or Cancel raises no box; the period simply stays as it was and the focus
    // returns to the list.
    EXPECT_TRUE(d.boxes().isEmpty());
    EXPECT_EQ(d.focused(), "hsbMAIN");
}

// Case and a leading blank do not matter, a trailing blank does, and the first part of the word is
// not enough.
INSTANTIATE_TEST_SUITE_P(Words, LockWord,
                         ::testing::Values(LockCase{"Upper", "PADLOCKED", true}, LockCase{"Lower", "padlocked", true},
                                           LockCase{"LeadingBlank", " PadLocked", true},
                                           LockCase{"TrailingBlank", "PADLOCKED ", false},
                                           LockCase{"Wrong", "PADLOCK", false}, LockCase{"Cancel", nullptr, false}));

TEST_F(PEBrowseTest, LockOnTheEndRowDoesNothing)
{
    weeks(1);
    rt::costs::setPeriodLockWord(site, "PADLOCKED");
    open();
    // The single period is on row 0, so one Down puts the bar on the end row, which has no record
    // to lock.
    d.key(vbKeyDown);
    d.click("cmdLOCKED");   // no prompt is expected
    EXPECT_FALSE(periods()[0]["PELOCKED"].toBool());
}

}   // namespace

namespace {

// A second writer that slips past the list's check still cannot store a doubled end date or tag.
TEST_F(PeriodTest, TwoPeriodsShareNeitherAnEndDateNorATag)
{
    period(1, "01/02/2000", "01/08/2000");
    // This row shares just the end date with the first, the next one just the tag, so each throw
    // shows a rule of its own.
    EXPECT_THROW(period(2, "01/03/2000", "01/08/2000"), rt::db::Error);
    EXPECT_THROW(period(1, "01/09/2000", "01/15/2000"), rt::db::Error);
    EXPECT_EQ(periods().size(), 1);
}

}   // namespace
