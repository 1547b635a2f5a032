// The rates by starting date window, driven as a user drives it.
#include "equipment/frmRGTSCD02.h"
#include "platform/ui/geometry.h"

#include "subcatrates_fixture.h"

#include "core/qvdate.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

namespace {

using namespace ratetest;
using namespace rt::ui;

class DatedRates : public RateTest<frmRGTSCD02> {
protected:
    // The fields stand in for the rate row the window is opened on, so they must be filled before
    // it is shown. The tag 5 matches the sets stored by set(). The argument chooses whether rate
    // method two, and with it the period rates, is in use.
    void open(bool method2 = true)
    {
        prepare(method2);
        win->intSCDTAG = 5;
        win->strRATECODE = QStringLiteral("A");
        win->sngIHWORKING = 45.0f;
        win->sngMARKUP = 15.0f;
        win->sngHOURLY = 51.75f;
        win->sngRATE12D = 60.0f;
        d.show(*win);
    }
    // Both dates must name the same day, one as mm/dd/yyyy and one as yyyymmdd; the helper does
    // not derive one from the other. HOURLY and MARKUP are left unset.
    void set(const QString& fdate, const QString& ldate, float rate12d)
    {
        addRow(rgtDb(), "SCRDETAIL",
               {{"SCDTAG", i16(5)},
                {"FDATE", fdate},
                {"LDATE", ldate},
                {"IHWORKING", Value::single(40.0f)},
                {"RATE12D", Value::single(rate12d)}});
    }
    // If no settings row exists, value(0) gives an empty row instead of failing, so the date reads
    // as blank.
    QString tdate() const { return rowsOf(userDb(), QStringLiteral("RGTSETTINGS")).value(0)["TDATE"].toString(); }
};

TEST_F(DatedRates, ANewSetStartsOnTheLastWorkingDateAndStoresItsDateBack)
{
    open();
    d.key(vbKeyA);
    // No working date stored yet: the date box starts blank.
    EXPECT_TRUE(shown("txtPEFDATE").trimmed().isEmpty());
    EXPECT_EQ(shown("txtIHWORKING"), QStringLiteral("45.00"));
    EXPECT_EQ(shown("txtMARKUP"), QStringLiteral("15.00"));
    EXPECT_EQ(shown("txtHOURLY"), QStringLiteral("51.75"));
    // The in-house, mark-up and billing rates are offered from the rate row, but its period rate
    // of 60 is not carried into a new set.
    EXPECT_TRUE(shown("txtRATE12D").trimmed().isEmpty());

    // Two-digit years turn over between 30 and 31: 1/5/31 is read as 1931 and 1/5/30 as 2030. The
    // order of the cases matters, because the last one leaves in the box the date that the Update
    // below stores.
    struct Case {
        const char* typed;
        const char* shown;
        const char* message;
    } cases[] = {
        {"", "", "Date is Empty."},
        {"2/30/2003", " ", "Invalid Date Detected:  "},
        {"1/5/31", "01/05/1931", ""},
        {"1/5/30", "01/05/2030", ""},
    };
    for (const auto& c : cases) {
        enter(QStringLiteral("txtPEFDATE"), QString::fromUtf8(c.typed));
        EXPECT_EQ(errors()->message(1), QString::fromUtf8(c.message)) << c.typed;
        // The empty input is left out here, so this compares the box after the invalid date, which
        // is left holding a single blank. Either refused input fills the long date label with
        // thirty question marks.
        if (*c.message && QByteArray(c.typed).size()) EXPECT_EQ(shown("txtPEFDATE"), QString::fromUtf8(c.shown));
        if (*c.message)
            EXPECT_EQ(d.text(QStringLiteral("lblTPETEXTDATE")), QString(30, u'?')) << c.typed;
        else
            EXPECT_EQ(shown("txtPEFDATE"), QString::fromUtf8(c.shown));
    }
    enter(QStringLiteral("txtRATE12D"), QStringLiteral("1,234.5"));
    EXPECT_EQ(shown("txtRATE12D"), QStringLiteral("1,234.500"));
    enter(QStringLiteral("txtRATE12W"), QStringLiteral("1,000,001"));
    EXPECT_EQ(errors()->message(6), kRateTooLarge);
    // As a Single this value is exactly 1,000,000, the largest rate allowed, so it is accepted and
    // formatted, and the message of slot 6 no longer applies.
    enter(QStringLiteral("txtRATE12W"), QStringLiteral("999,999.999"));
    // The box holds its ten characters of the formatted rate.
    EXPECT_EQ(shown("txtRATE12W"), QStringLiteral("1,000,000."));
    d.click(QStringLiteral("cmdUpdate"));

    const auto stored = rows("SCRDETAIL", "SCRDETAIL");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["SCDTAG"].toInteger(), 5);
    EXPECT_EQ(stored[0]["FDATE"].toString(), QStringLiteral("01/05/2030"));
    EXPECT_EQ(stored[0]["LDATE"].toString(), QStringLiteral("20300105"));
    // 1234.5 and 51.75 are exact in Single, so comparing them as doubles needs no tolerance.
    EXPECT_EQ(stored[0]["RATE12D"].toDouble(), 1234.5);
    EXPECT_EQ(stored[0]["HOURLY"].toDouble(), 51.75);
    EXPECT_EQ(tdate(), QStringLiteral("01/05/2030"));
    EXPECT_EQ(d.text(QStringLiteral("lblPETEXTDATE"), 0), qvFormatLongDate(QStringLiteral("01/05/2030")));

    // The next new set starts on that date.
    d.key(vbKeyA);
    EXPECT_EQ(shown("txtPEFDATE"), QStringLiteral("01/05/2030"));
}

TEST_F(DatedRates, ARateRowHasOneSetPerStartingDate)
{
    set(QStringLiteral("03/01/2021"), QStringLiteral("20210301"), 10.0f);
    set(QStringLiteral("06/01/2021"), QStringLiteral("20210601"), 20.0f);
    open();
    EXPECT_EQ(d.text(QStringLiteral("lblPEFDATE"), 0), QStringLiteral("03/01/2021"));
    // The browse rows show period rates with two decimals and a trailing blank, while the edit
    // boxes use three.
    EXPECT_EQ(d.text(QStringLiteral("lblRATE12D"), 1), QStringLiteral("20.00 "));
    d.key(vbKeyA);
    // The date is typed in a shorter form than the stored 06/01/2021, so the duplicate check must
    // compare the date it reads and not the typed text.
    enter(QStringLiteral("txtPEFDATE"), QStringLiteral("6/1/21"));
    EXPECT_TRUE(errors()->message(1).startsWith(QStringLiteral("Duplicate Starting Date Detected.")));
    d.answer(vbOK, QStringLiteral("Cannot Update"));
    d.click(QStringLiteral("cmdUpdate"));
    EXPECT_EQ(rows("SCRDETAIL", "SCRDETAIL").size(), 2);
    // A set keeps its own date when edited; a click on its long date opens it at the in-house rate.
    d.click(QStringLiteral("cmdExit"));
    d.click(QStringLiteral("lblPETEXTDATE"), 0);
    EXPECT_EQ(d.focused(), QStringLiteral("txtIHWORKING"));
    // This is the opened set's own date, 03/01/2021, in another spelling. The check must leave out
    // the row being edited, or no set could be saved without changing its date.
    enter(QStringLiteral("txtPEFDATE"), QStringLiteral("3/1/2021"));
    EXPECT_FALSE(errors()->HasErrors());
}

// Another user adds a set of the same starting date after this user's check passed, just before
// the add: the index lets two sets share it, so the check holds inside the save, in its own words.
TEST_F(DatedRates, AStartingDateAnotherUserAddedJustBeforeIsRefusedInTheChecksWords)
{
    open();
    d.key(vbKeyA);
    enter(QStringLiteral("txtPEFDATE"), QStringLiteral("6/1/21"));
    enter(QStringLiteral("txtRATE12D"), QStringLiteral("70"));
    // The check on leaving the date box has to pass here, so that the refusal further down can
    // come only from the check made during the save.
    EXPECT_FALSE(errors()->HasErrors());
    rt::test::LockInjector injector;
    const rt::test::OtherUser other(rgtDb());
    other.beforeWrite(injector, 1, [&] {
        other.add("SCRDETAIL",
                  {{"SCDTAG", i16(5)}, {"FDATE", "06/01/2021"}, {"LDATE", "20210601"}, {"RATE12D", Value::single(20.0f)}});
    });
    d.answer(vbOK, QStringLiteral("Cannot Update"),
             QStringLiteral("Errors Detected: \r\n\r\nDuplicate Starting Date Detected.\r\nThis Rate already has "
                            "a Set Starting 06/01/2021."));
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    // Zero pending means the expected box did appear and took its answer; the streamed text shows
    // which box came last if it did not.
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_TRUE(editing());
    EXPECT_EQ(d.focused(), QStringLiteral("txtPEFDATE"));
    // The refused save leaves the typed rate in the open row, so the user can correct the date and
    // try again.
    EXPECT_EQ(shown("txtRATE12D"), QStringLiteral("70.000"));
    const auto stored = rows("SCRDETAIL", "SCRDETAIL");
    ASSERT_EQ(stored.size(), 1);
    // The 20 is the other user's rate; a 70 here would mean this user's set had been stored.
    EXPECT_EQ(stored[0]["RATE12D"].toDouble(), 20.0);
    // The working date is remembered only with a stored set, so a refused one must not change it.
    EXPECT_TRUE(tdate().isEmpty());
}

TEST_F(DatedRates, WithoutRateMethodTwoAnEditedSetKeepsItsPeriodRates)
{
    set(QStringLiteral("03/01/2021"), QStringLiteral("20210301"), 10.0f);
    open(false);
    EXPECT_FALSE(d.visible(QStringLiteral("lblRATE12D"), 0));
    // The browse strip stands right of the billing rate, inside the narrowed window.
    auto* billing = d.get<QWidget>(QStringLiteral("lblHHOURLY"));
    auto* strip = d.get<QWidget>(QStringLiteral("cmdQVBHOME"));
    // The strip may begin up to 15 units to the left of the billing column's right edge.
    EXPECT_GE(rt::ui::left(strip), rt::ui::left(billing) + rt::ui::width(billing) - 15);
    EXPECT_LE(rt::ui::left(strip) + rt::ui::width(strip), win->scaleWidth());
    d.key(vbKeyE);
    EXPECT_FALSE(d.visible(QStringLiteral("txtRATE12D")));
    enter(QStringLiteral("txtIHWORKING"), QStringLiteral("41"));
    d.click(QStringLiteral("cmdUpdate"));
    const auto stored = rows("SCRDETAIL", "SCRDETAIL");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["IHWORKING"].toDouble(), 41.0);
    // The period rate box is hidden during this edit, so the save must leave its field alone;
    // writing the hidden box would lose the stored 10.
    EXPECT_EQ(stored[0]["RATE12D"].toDouble(), 10.0);
}

// Three sets fill rows 0 to 2 and the last one is deleted. The list then starts again at the June
// set, now the last, in row 0 with the rows below it empty; the March set is still stored but is
// scrolled out above.
TEST_F(DatedRates, DeletingTheLastSetBringsItsPredecessorUpInRowZero)
{
    set(QStringLiteral("03/01/2021"), QStringLiteral("20210301"), 10.0f);
    set(QStringLiteral("06/01/2021"), QStringLiteral("20210601"), 20.0f);
    set(QStringLiteral("09/01/2021"), QStringLiteral("20210901"), 30.0f);
    open();
    d.click(QStringLiteral("lblPEFDATE"), 2);
    d.answer(vbOK, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete Billing Rate?"));
    d.click(QStringLiteral("cmdDelete"));
    EXPECT_EQ(rows("SCRDETAIL", "SCRDETAIL").size(), 2);
    EXPECT_EQ(d.text(QStringLiteral("lblPEFDATE"), 0), QStringLiteral("06/01/2021"));
    // June must not also remain in row 1, where it stood before the delete.
    EXPECT_NE(d.text(QStringLiteral("lblPEFDATE"), 1), QStringLiteral("06/01/2021"));
    EXPECT_EQ(d.text(QStringLiteral("lblPEFDATE"), 2).trimmed(), QString());
}

}   // namespace
