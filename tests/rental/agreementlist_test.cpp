// The rental agreement list driven as a user would: where it starts, the text order of numbers,
// the delete guard and the row a deletion leaves, tags and their colours, batch and single status
// changes, and what it remembers when it closes.

#include "agreementwindows_fixture.h"

#include "platform/ui/strippictures.h"
#include "support/otheruser.h"

#include <QPushButton>

namespace rentaltest {
namespace {

using namespace rt::ui;

// Works on the inherited list window. The helpers read what the rows show on screen, while
// statuses() reads what is stored, so a test can hold one against the other.
class AgreementListTest : public AgreementWindowsTest {
protected:
    // The window writes what it remembers as it unloads, so it is unloaded before it is destroyed.
    // Tests that read LASTACTIVERATAG afterwards rely on this.
    void closeList()
    {
        list->unload();
        list.reset();
    }
    // Looks through the 16 rows for the cursor mark "}" and gives the row's index from 0, or -1
    // when no row has it, as in an empty list.
    int cursorRow() const
    {
        for (int r = 0; r < 16; ++r)
            if (list->control<Label>("lblRowStart", r)->caption() == "}") return r;
        return -1;
    }
    // The captions are padded with blanks, "9  " for instance, and are trimmed here so that they
    // compare as plain numbers.
    QString number(int row) const { return list->control<Label>("lblRGTRANO", row)->caption().trimmed(); }
    // The background of the number cell stands for the colour of its row.
    int cellColour(int row) const { return backColor(list->control<Label>("lblRGTRANO", row)); }
    // Three agreements, the list open on the first; the first and the third tagged.
    void tagFirstAndThirdOfThree()
    {
        agreements(3);
        // Agreement 1 is remembered, so the list opens with the cursor on it in row 0.
        setting("LASTACTIVERATAG", Value::longValue(1));
        openList();
        // T tags the row and moves the cursor down by itself, to the second agreement. The Down
        // that follows skips that one, and the second T tags the third.
        d.key(vbKeyT);
        d.key(vbKeyDown);
        d.key(vbKeyT);
        ASSERT_EQ(userRows("TAGLIST").size(), 2);
    }
    // Read in tag order, so the position in the result follows the agreement's tag whatever order
    // the list shows.
    QStringList statuses() const
    {
        QStringList s;
        for (const auto& row : rows("RGTRALIST", "RGTRATAG")) s << row["RASTATUS"].toString().trimmed();
        return s;
    }
};

TEST_F(AgreementListTest, AnEmptyListOpensWithNoCurrentRow)
{
    openList();
    // "w" stands in the row after the last agreement, which in an empty list is row 0.
    EXPECT_EQ(list->control<Label>("lblRowStart", 0)->caption(), "w");
    EXPECT_EQ(cursorRow(), -1);
    EXPECT_EQ(cellColour(0), cellColour(1));
}

TEST_F(AgreementListTest, WithNothingRememberedTheLastAgreementStandsOnRowTwoAtMost)
{
    const struct {
        // The row is the smaller of count - 1 and 2. With 5 agreements the last one stands on row
        // 2, with 3 and 4 above it.
        int count;
        int row;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {5, 2}};
    int added = 0;
    for (const auto& c : cases) {
        // The agreements of earlier cases stay in the table, so each case adds just the ones still
        // lacking.
        while (added < c.count) {
            ++added;
            agreement(added, QString::number(added));
        }
        // Closing the list at the end of a case stores the agreement it stood on, so the setting
        // is put back to 0 before each opening.
        setting("LASTACTIVERATAG", Value::longValue(0));
        openList();
        EXPECT_EQ(cursorRow(), c.row) << c.count;
        EXPECT_EQ(number(c.row), QString::number(c.count));
        EXPECT_EQ(list->control<Label>("lblRowStart", c.row + 1)->caption(), "w");
        EXPECT_EQ(caption("lblCONAME"), "Acme Builders");
        EXPECT_EQ(caption("lblJOBNAME"), "North Yard");
        closeList();
    }
    // The agreement current at closing is remembered and opens on row 0.
    EXPECT_EQ(settingOf("LASTACTIVERATAG").toLong(), 5);
    setting("LASTACTIVERATAG", Value::longValue(2));
    openList();
    EXPECT_EQ(cursorRow(), 0);
    EXPECT_EQ(number(0), "2");
    EXPECT_EQ(number(1), "3");
}

// Four agreements open on the last three: the strip's thumb leaves the first one's share of the
// trough above it, and fills the trough once the page shows all four.
TEST_F(AgreementListTest, TheStripsThumbShowsTheAgreementAboveThePage)
{
    agreements(4);
    setting("LASTACTIVERATAG", Value::longValue(0));
    openList();
    ASSERT_EQ(number(0), "2");
    auto* action = list->findChild<QPushButton*>("cmdQVBACTION");
    ASSERT_TRUE(action);
    // The trough is the button's area less a border of 2 on each side.
    const QRect trough = action->rect().adjusted(2, 2, -2, -2);
    // One agreement, the first, lies above the page. The thumb therefore starts below the trough's
    // top, and it reaches the bottom because the page ends with the last agreement.
    EXPECT_EQ(stripPlace(action).value_or(StripPlace{}).first, 1);
    EXPECT_GT(stripThumb(action).top(), trough.top());
    EXPECT_EQ(stripThumb(action).bottom(), trough.bottom());
    d.key(vbKeyHome);
    EXPECT_EQ(number(0), "1");
    EXPECT_EQ(stripThumb(action), trough);
}

TEST_F(AgreementListTest, NumbersAreInTextOrderAndRowsShowTheirAgreement)
{
    // Compared as text, "10" comes before "100" and both before "9", so the agreement stored first
    // is shown last, on row 2.
    agreement(1, "9", {{"TOTAL", 1234.5}, {"CUSPONO", "PO-1"}});
    agreement(2, "10", {{"RASTATUS", ""}});
    agreement(3, "100");
    openList();
    EXPECT_EQ(number(0), "10");
    EXPECT_EQ(number(1), "100");
    EXPECT_EQ(number(2), "9");
    EXPECT_EQ(cursorRow(), 2);
    EXPECT_EQ(caption("lblRGTRANO", 2), "9  ");
    EXPECT_EQ(caption("lblTOTAL", 2), "1,234.50 ");
    // A zero total is shown without a digit before the point.
    EXPECT_EQ(caption("lblTOTAL", 0), ".00 ");
    EXPECT_EQ(caption("lblCUSNO", 2), " C7");
    EXPECT_EQ(caption("lblCUSNAME", 2), " Seven Paving");
    EXPECT_EQ(caption("lblCUSPONO", 2), " PO-1");
    // A blank status is stored "Open" as soon as its row is shown.
    EXPECT_EQ(caption("lblRASTATUS", 0), "Open");
    EXPECT_EQ(statuses(), QStringList({"Open", "Open", "Open"}));
}

TEST_F(AgreementListTest, AnInvoicedAgreementIsNotDeleted)
{
    // A nonzero RGTRAITAG marks the agreement as invoiced.
    agreement(1, "1", {{"RGTRAITAG", 44}});
    openList();
    d.answer(vbOK, "Item is Invoiced",
             "This Item is Invoiced. Cannot Allow Delete.\r\n(The Invoice must be Voided in Order to Proceed.)");
    d.key(vbKeyD);
    // The list is still the front window: the delete window was not opened at all.
    EXPECT_EQ(d.window(), list.get());
    EXPECT_EQ(rows("RGTRALIST").size(), 1);
}

TEST_F(AgreementListTest, AfterADeletionTheNextAgreementTakesItsRow)
{
    agreements(3);
    // Agreement 2 gets a line of its own, to show that the deletion takes the lines along.
    add("RGTRADLIST", {{"RGTRATAG", 2}, {"RGTRADTAG", 21}, {"EQTAG", 10}, {"AMOUNT", 50.0}});
    openList();
    // The list opens on the last agreement, 3 on row 2, so one Up leads to agreement 2 on row 1.
    d.key(vbKeyUp);
    ASSERT_EQ(number(cursorRow()), "2");
    d.key(vbKeyD);
    ASSERT_NE(d.window(), list.get());
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement - Delete");
    d.answer(vbYes, "Confirm Delete", "OK to Delete this Rental Agreement?");
    d.click("cmdUpdateExit");
    backToList();
    // The cursor keeps row 1, and agreement 3 has moved up into it from row 2.
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(number(1), "3");
    EXPECT_EQ(rows("RGTRALIST").size(), 2);
    // The lines went with the header.
    EXPECT_TRUE(rows("RGTRADLIST").isEmpty());
}

TEST_F(AgreementListTest, TagMovesDownAndTaggedRowsShowTheirColours)
{
    agreements(3);
    setting("LASTACTIVERATAG", Value::longValue(1));
    openList();
    d.key(vbKeyT);
    EXPECT_EQ(cursorRow(), 1);
    // The tagged row that the cursor has left is green, and the untagged row under the cursor is
    // yellow.
    EXPECT_EQ(cellColour(0), kGreen);
    EXPECT_EQ(cellColour(1), kYellow);
    const auto tags = userRows("TAGLIST");
    ASSERT_EQ(tags.size(), 1);
    // DBTAG names the job site. Agreement tags repeat from site to site, so ITEMTAG alone does not
    // tell which agreement is meant.
    EXPECT_EQ(tags[0]["DBTAG"].toLong(), 1);
    EXPECT_EQ(tags[0]["DOCCODE"].toString().trimmed(), "RGT");
    EXPECT_EQ(tags[0]["ITEMCODE"].toString(), "RA ");
    EXPECT_EQ(tags[0]["ITEMTAG"].toLong(), 1);
    EXPECT_EQ(tags[0]["DOCNO"].toString().trimmed(), "1");
    d.key(vbKeyUp);
    // A row that is both tagged and current is blue with white text. The row left untagged goes
    // back to white.
    EXPECT_EQ(cellColour(0), kBlue);
    EXPECT_EQ(foreColor(list->control<Label>("lblRGTRANO", 0)), kWhite);
    EXPECT_EQ(cellColour(1), kWhite);
    // A tag of another job site names another agreement 2.
    rt::test::addRow(userDb(), "TAGLIST",
                     {{"DBTAG", Value::longValue(2)},
                      {"DOCCODE", "RGT"},
                      {"DOCTAG", Value::longValue(1)},
                      {"ITEMCODE", "RA "},
                      {"ITEMTAG", Value::longValue(2)},
                      {"DOCNO", "2"}});
    d.key(vbKeyDown);
    // Had the other site's tag been taken for agreement 2 of this one, the row would be blue
    // instead of yellow.
    EXPECT_EQ(cellColour(1), kYellow);
    d.click("cmdClearTags");
    EXPECT_EQ(cellColour(0), kWhite);
    // Clearing removes this site's tag and leaves the other site's in place.
    ASSERT_EQ(userRows("TAGLIST").size(), 1);
    EXPECT_EQ(userRows("TAGLIST")[0]["DBTAG"].toLong(), 2);
}

TEST_F(AgreementListTest, ABatchStatusChangeKeepsTheTags)
{
    tagFirstAndThirdOfThree();
    // The handler is set before the click on Status, because the chooser is modal and holds up
    // that click until it closes.
    d.onModal(
        [this](QWidget&) {
            // The chooser opens on option 0, Open, the status of the agreements. Option 3 is
            // Closed.
            EXPECT_TRUE(d.get<OptionButton>("optStatus", 0)->value());
            d.click("optStatus", 3);
            d.click("ckbUSECOLORS");
            d.click("cmdOK");
        },
        "frmRGTRA05");
    d.click("cmdStatus");
    // The second agreement is untagged and keeps its status.
    EXPECT_EQ(statuses(), QStringList({"Closed", "Open", "Closed"}));
    EXPECT_EQ(userRows("TAGLIST").size(), 2);
    EXPECT_EQ(settingOf("USESTATUSCOLORS").toLong(), 1);
    // The colours are on: each status cell in its status's colour, the rows in number order still.
    EXPECT_EQ(number(0), "1");
    // Row 0 is now Closed and row 1 is still Open, so the two cells differ in colour.
    EXPECT_EQ(backColor(list->control<Label>("lblRASTATUS", 0)), RGB(128, 255, 128));
    EXPECT_EQ(backColor(list->control<Label>("lblRASTATUS", 1)), RGB(255, 255, 128));
}

TEST_F(AgreementListTest, AStatusOutsideTheSixOpensTheChooserOnInvoiced)
{
    agreement(1, "1", {{"RASTATUS", "Shipped"}});
    agreement(2, "2", {{"RASTATUS", "Voided"}});
    openList();
    d.onModal(
        [this](QWidget&) {
            // The cursor starts on agreement 2, whose "Voided" is option 4. The choice of option 0
            // then stores "Open".
            EXPECT_TRUE(d.get<OptionButton>("optStatus", 4)->value());
            d.click("optStatus", 0);
            d.click("cmdOK");
        },
        "frmRGTRA05");
    d.click("cmdStatus");
    EXPECT_EQ(number(cursorRow()), "2");
    d.key(vbKeyUp);
    d.onModal(
        [this](QWidget&) {
            // "Shipped" is none of the known statuses, so the chooser falls back on option 5,
            // Invoiced. Cancel writes nothing, and the odd status stays as stored.
            EXPECT_TRUE(d.get<OptionButton>("optStatus", 5)->value());
            d.click("cmdCancel");
        },
        "frmRGTRA05");
    d.click("cmdStatus");
    EXPECT_EQ(statuses(), QStringList({"Shipped", "Open"}));
    // The status was written to the agreement under the cursor, which stays there.
    EXPECT_EQ(number(cursorRow()), "1");
}

// Another user's status while the chooser is up refuses the change, naming the agreement and what
// they stored; Status again offers the choice and sets it over what the list now shows.
TEST_F(AgreementListTest, AStatusOverAnotherUsersIsRefusedAndTheChoiceKept)
{
    agreements(2);
    setting("LASTACTIVERATAG", Value::longValue(1));
    openList();
    const rt::test::OtherUser they(siteFile());
    d.onModal(
        [&](QWidget&) {
            // The stored row changes behind the list, which still shows "Open" when OK is given.
            // That difference is what gets the change refused.
            they.change("RGTRALIST", rt::test::RowAt::where("RGTRATAG", Value::longValue(1)), "RASTATUS",
                        Value("Closed"));
            d.click("optStatus", 1);
            d.click("cmdOK");
        },
        "frmRGTRA05");
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdStatus");
    EXPECT_TRUE(d.lastBox().text.startsWith("Rental Agreement 1 was changed by another user since the list showed "
                                            "it: they changed Status to \"Closed\"."))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(statuses(), QStringList({"Closed", "Open"}));
    // The refusal also brings the row up to date, so the next attempt starts from "Closed" and is
    // not refused again.
    EXPECT_EQ(list->control<Label>("lblRASTATUS", 0)->caption().trimmed(), "Closed");
    d.onModal(
        [this](QWidget&) {
            // By the status now on show the chooser would open on option 3. It opens on option 1,
            // Pending, the choice that was refused.
            EXPECT_TRUE(d.get<OptionButton>("optStatus", 1)->value()) << "the choice refused is offered again";
            d.click("cmdOK");
        },
        "frmRGTRA05");
    d.click("cmdStatus");
    EXPECT_EQ(statuses(), QStringList({"Pending", "Open"}));
    EXPECT_EQ(d.pending(), 0);
}

// A tagged agreement another user deleted while the chooser is up: no agreement takes the status.
TEST_F(AgreementListTest, ABatchStatusOverAnAgreementDeletedMeanwhileChangesNone)
{
    tagFirstAndThirdOfThree();
    d.onModal(
        [this](QWidget&) {
            // Agreement 3 is one of the two tagged, so the batch meets one agreement that is there
            // and one that is gone.
            rt::test::OtherUser(siteFile())
                .remove("RGTRALIST", rt::test::RowAt::where("RGTRATAG", Value::longValue(3)));
            d.click("optStatus", 3);
            d.click("cmdOK");
        },
        "frmRGTRA05");
    d.answer(vbOK, "Deleted by Another User",
             "Rental Agreement 3 was deleted by another user.\r\n\r\nNothing was saved.");
    d.click("cmdStatus");
    // Agreement 1 could have taken the new status but stays Open: the batch is stored as a whole
    // or not at all. Both tags remain, even that of the deleted agreement.
    EXPECT_EQ(statuses(), QStringList({"Open", "Open"}));
    EXPECT_EQ(userRows("TAGLIST").size(), 2);
    EXPECT_EQ(d.pending(), 0);
}

TEST_F(AgreementListTest, TheLinesWindowWritesTheTotalThatTheListShowsOnItsReturn)
{
    agreements(2);
    // The lines are stored directly and the agreement's TOTAL is not touched, so the sum must come
    // from the lines window as it closes: 100.25 + 50.50 = 150.75.
    add("RGTRADLIST", {{"RGTRATAG", 1}, {"RGTRADTAG", 11}, {"EQTAG", 10}, {"AMOUNT", 100.25}});
    add("RGTRADLIST", {{"RGTRATAG", 1}, {"RGTRADTAG", 12}, {"EQTAG", 11}, {"AMOUNT", 50.5}});
    openList();
    d.key(vbKeyUp);
    // Shift with Space opens the lines of the current agreement.
    d.key(vbKeySpace, vbShiftMask);
    ASSERT_NE(d.window(), list.get());
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement Detail");
    EXPECT_EQ(caption("lblRGTRANO"), "1  ");
    EXPECT_EQ(caption("lblCUSNAME"), " Seven Paving");
    EXPECT_EQ(caption("lblEQNO", 1), " EX200");
    d.key(vbKeyEscape);
    backToList();
    EXPECT_EQ(number(cursorRow()), "1");
    EXPECT_EQ(caption("lblTOTAL", cursorRow()), "150.75 ");
}

TEST_F(AgreementListTest, TheInvoicesOfAnAgreementAreListedAsTheyStandAtLoad)
{
    agreements(2);
    add("RGTRAIBLIST", {{"RGTRAITAG", 5}, {"INVNO", "INV-5"}, {"FDATE", "04/01/2024"}});
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 50}, {"RGTRAITAG", 5}, {"RGTRATAG", 2}});
    // Invoice 6 has a detail row but no header in RGTRAIBLIST. Its row is still listed, with
    // question marks for the number and the date.
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 60}, {"RGTRAITAG", 6}, {"RGTRATAG", 2}});
    add("RGTRAIDLIST", {{"RGTRAIDTAG", 70}, {"RGTRAITAG", 5}, {"RGTRATAG", 1}});
    openList();
    d.click("cmdInvoiceList");
    ASSERT_NE(d.window(), list.get());
    EXPECT_EQ(d.window()->windowTitle(), "Retal Agreement Invoices");
    EXPECT_EQ(caption("lblRGTRANO"), "2  ");
    EXPECT_EQ(caption("lblINVNO", 0), " INV-5");
    EXPECT_EQ(caption("lblFDATE", 0), "04/01/2024");
    // The invoice of the second row is gone.
    EXPECT_EQ(caption("lblINVNO", 1), " ??????????");
    EXPECT_EQ(caption("lblFDATE", 1), "??????????");
    // The third detail row belongs to agreement 1, so the list for agreement 2 ends after two
    // rows.
    EXPECT_EQ(caption("lblRowStart", 2), "w");
    d.key(vbKeyX);
    backToList();
    EXPECT_EQ(number(cursorRow()), "2");
}

}   // namespace
}   // namespace rentaltest
