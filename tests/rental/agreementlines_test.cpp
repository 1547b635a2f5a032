// The lines of a rental agreement and their in-place editor, driven as a user would: what Update
// writes (readings, fuel, fee), the date keys, the defaults of a new line, the protection of
// invoiced lines, the fee owed after another equipment, and the total written at closing.

#include "agreementwindows_fixture.h"

#include "rental/frmRGTRA03.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <limits>
#include <memory>

namespace rentaltest {
namespace {

using namespace rt::ui;

// SetUp() stores agreement 1. A test then adds the lines it needs with line(), shows the window
// with openLines(), works it through the inherited driver, and reads the tables back to judge what
// was written.
class AgreementLinesTest : public AgreementWindowsTest {
protected:
    // Empty until openLines() makes the window. As a member of the derived class it is destroyed
    // before anything the base fixture holds, so a window left open by a test goes first.
    std::unique_ptr<frmRGTRA03> lines;

    void SetUp() override
    {
        // The agreement added after the base's set-up has tag 1, the tag that line() and
        // openLines() use for it.
        AgreementWindowsTest::SetUp();
        agreement(1, "1");
    }
    // The window is told which agreement to show by a bookmark, so the agreement is first looked
    // up by its tag. Paths, user and bookmark are all set before the window is shown. "tester" is
    // the name the tests later expect in ADDNAME and EDITNAME.
    void openLines()
    {
        auto rs = rgt.openRecordset(QStringLiteral("RGTRALIST"));
        rs.setIndex(QStringLiteral("RGTRATAG"));
        // A seek goes through the recordset's current index, so the index is set first.
        rs.seek(QStringLiteral("="), {Value::longValue(1)});
        lines = std::make_unique<frmRGTRA03>();
        lines->strDATAPATH = site;
        lines->strUSERPATH = user;
        lines->strUSERNAME = "tester";
        lines->strRGTRABookmark = rs.bookmark();
        d.show(*lines);
    }
    // Stores a line of agreement 1 directly, without the window. Equipment 11 is the one the tests
    // type as EX200. The fields in more follow the four defaults, so a line has a start date or a
    // reading only where the test gives one.
    void line(std::int32_t lineTag, const QList<QPair<const char*, Value>>& more)
    {
        QList<QPair<const char*, Value>> row{{"RGTRATAG", 1}, {"RGTRADTAG", lineTag}, {"EQTAG", 11}, {"RATYPE", "24"}};
        row << more;
        add("RGTRADLIST", row);
    }
    QList<rt::test::RowMap> storedLines() const { return rows("RGTRADLIST", "RGTRADTAG"); }
};

TEST_F(AgreementLinesTest, UpdateWritesTheReadingsFuelAndFeeAndClosingWritesTheTotal)
{
    openLines();
    // With no lines stored, the first row already carries the cursor mark.
    EXPECT_EQ(caption("lblRowStart", 0), "}");
    d.key(vbKeyA);
    EXPECT_EQ(d.text("txtFSTART"), "03/01/2024");
    EXPECT_EQ(d.text("txtRATYPE"), "12");
    d.type("txtEQNO", "EX200");
    // "+" in the rate type box steps to the next type, here from the default "12" to "24".
    d.type("txtRATYPE", "+");
    EXPECT_EQ(d.text("txtRATYPE"), "24");
    d.type("txtFSTOP", "03/05/2024");
    // Both readings end in a half and are stored as whole numbers, with halves going to the even
    // neighbour: 12.5 becomes 12 and 13.5 becomes 14. Plain rounding up would give 13 and 14.
    d.type("txtMILEAGEOUT", "12.5");
    d.type("txtMILEAGEIN", "13.5");
    d.type("txtFULLYFUELED", "y");
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty());
    const auto stored = storedLines();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["EQTAG"].toLong(), 11);
    EXPECT_EQ(stored[0]["RATETAG"].toLong(), 6);
    // LSTOP holds the stop date typed as 03/05/2024 with the year first, a form whose text order
    // is also date order.
    EXPECT_EQ(stored[0]["LSTOP"].toString(), "20240305");
    EXPECT_EQ(stored[0]["MILEAGEOUT"].toLong(), 12);
    EXPECT_EQ(stored[0]["MILEAGEIN"].toLong(), 14);
    EXPECT_EQ(stored[0]["HOURSOUT"].toLong(), 0);
    EXPECT_EQ(stored[0]["FULLYFUELED"].toString().trimmed(), "Yes");
    // Both end days count: March 1 to March 5 is 5 days, and at 100 a day the fee is 500.
    EXPECT_EQ(stored[0]["NOOFDAYS"].toLong(), 5);
    EXPECT_DOUBLE_EQ(stored[0]["AMOUNT"].toDouble(), 500.0);
    EXPECT_EQ(stored[0]["ADDNAME"].toString().trimmed(), "tester");
    EXPECT_EQ(caption("lblAMOUNT", 0), "500.00 ");
    EXPECT_EQ(caption("lblRNAME", 0), " Loader");
    // The agreement's total is written as the window closes, so the window is unloaded before
    // TOTAL is read.
    lines->unload();
    lines.reset();
    EXPECT_DOUBLE_EQ(rows("RGTRALIST")[0]["TOTAL"].toDouble(), 500.0);
}

TEST_F(AgreementLinesTest, AStoredOtherFuelStateIsKeptAndTheDateKeysMoveTheDay)
{
    line(21, {{"FSTART", "03/01/2024"}, {"FSTOP", "03/02/2024"}, {"FULLYFUELED", "???"}});
    openLines();
    d.key(vbKeyE);
    EXPECT_EQ(d.text("txtFULLYFUELED"), "?");
    // "-" in a date box goes back one day. 2024 is a leap year, so the day before March 1 is
    // February 29.
    d.type("txtFSTART", "-");
    EXPECT_EQ(d.text("txtFSTART"), "02/29/2024");
    d.click("cmdUpdate");
    const auto stored = storedLines();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["FULLYFUELED"].toString().trimmed(), "???");
    EXPECT_EQ(stored[0]["FSTART"].toString(), "02/29/2024");
    // The days are counted again from the moved start: February 29, March 1 and March 2.
    EXPECT_EQ(stored[0]["NOOFDAYS"].toLong(), 3);
    EXPECT_EQ(stored[0]["EDITNAME"].toString().trimmed(), "tester");
}

TEST_F(AgreementLinesTest, TheLastStartDateOfTheLinesIsTheNewLinesDefault)
{
    line(21, {{"FSTART", "03/01/2024"}});
    // A line with a blank start date stands between the two dated ones and must not disturb the
    // default.
    line(22, {{"FSTART", " "}});
    line(23, {{"FSTART", "03/15/2024"}});
    openLines();
    d.key(vbKeyA);
    EXPECT_EQ(d.text("txtFSTART"), "03/15/2024");
    // No line has a stop date: the agreement's date stands in.
    EXPECT_EQ(d.text("txtFSTOP"), "03/01/2024");
    // Escape drops the new line, so the three stored lines are still all there are.
    d.key(vbKeyEscape);
    EXPECT_EQ(storedLines().size(), 3);
}

TEST_F(AgreementLinesTest, AnInvoicedLineAsksBeforeEditAndIsNeverDeleted)
{
    line(21, {{"FSTART", "03/01/2024"}, {"FSTOP", "03/02/2024"}});
    // Two invoices hold the same line, so the message has to list both numbers.
    invoiceLine(5, "INV-1", 1, 21);
    invoiceLine(6, "INV-2", 1, 21);
    openLines();
    d.answer(vbNo, "Warning");
    d.key(vbKeyE);
    EXPECT_TRUE(d.lastBox().text.endsWith("Invoice Numbers are: INV-1, INV-2"));
    // The Add button still showing means that No left the window out of the edit.
    EXPECT_TRUE(d.visible("CmdAdd"));
    d.answer(vbOK, "Cannot Delete");
    d.key(vbKeyD);
    EXPECT_TRUE(d.lastBox().text.startsWith("Cannot Delete. This Rental Agreement Line Item Has Been Invoiced. "));
    EXPECT_EQ(storedLines().size(), 1);
}

// Another user puts the line on an invoice while "OK to Delete Rental Agreement Item?" is up: the
// check holds at the delete, in its words, and the line stays.
TEST_F(AgreementLinesTest, ALineInvoicedWhileTheDeleteIsAskedIsNotDeleted)
{
    line(21, {{"FSTART", "03/01/2024"}, {"FSTOP", "03/02/2024"}});
    openLines();
    // The invoice is stored while the question is on screen, after the line was found free of
    // invoices and before OK is given. Only a second check at the delete itself can find it.
    rt::test::OtherUser::atBox(d, "Confirm Delete", [&] { invoiceLine(5, "INV-1", 1, 21); });
    d.answer(vbOK, "Confirm Delete", "OK to Delete Rental Agreement Item?");
    d.answer(vbOK, "Cannot Delete",
             "Cannot Delete. This Rental Agreement Line Item Has Been Invoiced. \r\nAll Invoices with this Line "
             "Item Must be Voided or Deleted First.\r\n\r\nInvoice Numbers are: INV-1");
    d.key(vbKeyDelete);
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(storedLines().size(), 1);
    EXPECT_EQ(rows("RGTRAILLIST").size(), 1);
}

// Another user puts the line on an invoice after the edit began (no warning was asked), or on
// another invoice while the Update's warning is up: the warning is judged again. Before the write
// the Update asks it (No writes nothing); at the write, where nothing can be asked, the edit is
// refused in the warning's words, nothing is written, the edit stays open with the typing, and
// the next Update asks.
TEST_F(AgreementLinesTest, ALineInvoicedMeanwhileIsWarnedOfBeforeTheEditIsWritten)
{
    // The stored reading of 5 tells a refused Update, which leaves 5, from one that wrote the
    // typed 7.
    line(21, {{"FSTART", "03/01/2024"}, {"FSTOP", "03/02/2024"}, {"MILEAGEOUT", 5}});
    openLines();
    d.key(vbKeyE);
    ASSERT_EQ(d.pending(), 0);
    d.type("txtMILEAGEOUT", "7");
    invoiceLine(5, "INV-1", 1, 21);
    const QString warning = "This Rental Agreement Line Item Has Been Invoiced.\r\nAll Invoice Detail with this Line "
                            "Item Must be Refreshed\r\nAfter Editing if Changes Made Affect Invoice Totals.\r\n";
    d.answer(vbNo, "Warning", warning + "OK to Allow Editing?\r\n\r\nInvoice Numbers are: INV-1");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(storedLines()[0]["MILEAGEOUT"].toLong(), 5);
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(d.text("txtMILEAGEOUT"), "7");

    // The question names INV-1 alone, and INV-2 arrives while it is up. Yes therefore answers for
    // one invoice, while the write finds two and is refused.
    rt::test::OtherUser::atBox(d, "Warning", [&] { invoiceLine(6, "INV-2", 1, 21); });
    d.answer(vbYes, "Warning", warning + "OK to Allow Editing?\r\n\r\nInvoice Numbers are: INV-1");
    // This second box carries no question, since it only reports the refusal, and it lists both
    // invoices.
    d.answer(vbOK, "Warning", warning + "\r\nInvoice Numbers are: INV-1, INV-2");
    d.click("cmdUpdate");
    d.settle();
    EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
    EXPECT_EQ(storedLines()[0]["MILEAGEOUT"].toLong(), 5) << "the edit was written";
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(lines->editMode(), RecordMode::Edit);
    EXPECT_EQ(d.text("txtMILEAGEOUT"), "7");

    // Now the question names both invoices and nothing changes while it is up, so Yes covers what
    // the write finds and the 7 is stored.
    d.answer(vbYes, "Warning", warning + "OK to Allow Editing?\r\n\r\nInvoice Numbers are: INV-1, INV-2");
    d.click("cmdUpdate");
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(storedLines()[0]["MILEAGEOUT"].toLong(), 7);
    EXPECT_FALSE(d.visible("cmdUpdate"));
}

TEST_F(AgreementLinesTest, AnotherEquipmentAfterTheFeeWasWorkedOutIsPricedAgain)
{
    openLines();
    d.key(vbKeyA);
    d.type("txtEQNO", "EX200");
    d.type("txtRATYPE", "24");
    d.type("txtFSTOP", "03/05/2024");
    // Typing in a later box is enough to have the fee worked out on screen: 5 days at 100 is 500,
    // before any Update.
    d.type("txtMILEAGEOUT", "1");
    EXPECT_EQ(caption("lblDAMOUNT"), "500.00 ");
    // The customer's own rates of EX100: 200 a day.
    d.type("txtEQNO", "EX100");
    d.type("txtRATYPE", "24");
    d.click("cmdUpdate");
    const auto stored = storedLines();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["EQTAG"].toLong(), 10);
    // Rate 8 is the customer's own, where EX200 took rate 6. Five days at 200 make 1000, so a 500
    // here would be the fee of the first equipment carried over.
    EXPECT_EQ(stored[0]["RATETAG"].toLong(), 8);
    EXPECT_DOUBLE_EQ(stored[0]["AMOUNT"].toDouble(), 1000.0);
}

TEST_F(AgreementLinesTest, ALineWithoutAStopDateNamesNoRateOrFee)
{
    openLines();
    d.key(vbKeyA);
    d.type("txtEQNO", "EX200");
    d.type("txtRATYPE", "24");
    // A new line starts with a default stop date, so it has to be blanked out on purpose.
    d.type("txtFSTOP", " ");
    d.type("txtMILEAGEOUT", "1");
    d.click("cmdUpdate");
    const auto stored = storedLines();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["LSTOP"].toString().trimmed(), "");
    // Without a stop date the line is still stored, but with rate tag 0, a blank fee type and a
    // zero fee rate.
    EXPECT_EQ(stored[0]["RATETAG"].toLong(), 0);
    EXPECT_EQ(stored[0]["FEETYPE"].toString(), " ");
    EXPECT_EQ(stored[0]["FEERATE"].toDouble(), 0.0);
}

TEST_F(AgreementLinesTest, WithoutATagNoLineIsAddedAndTheEditStaysOpen)
{
    // The last tag given out is set to 2147483647, the largest 32-bit value, so no higher one can
    // follow. The tag routine reports its own error first, then the window says that the line was
    // not saved.
    add("RGTTAGS", {{"RGTRADTAG", std::numeric_limits<std::int32_t>::max()}});
    openLines();
    d.key(vbKeyA);
    d.type("txtEQNO", "EX200");
    d.type("txtFSTOP", "03/05/2024");
    d.answer(vbOK, "Error: qvGetNewTag");
    d.answer(vbOK, "Cannot Update", "The Rental Agreement Line has not been Saved. Please Try Again.");
    d.click("cmdUpdate");
    EXPECT_TRUE(storedLines().isEmpty());
    EXPECT_TRUE(d.visible("cmdUpdate"));
    EXPECT_EQ(lines->editMode(), RecordMode::Add);
}

TEST_F(AgreementLinesTest, AFailureAfterTheLineIsWrittenStoresNothingAndTheRetryStoresItOnce)
{
    openLines();
    d.key(vbKeyA);
    d.type("txtEQNO", "EX200");
    d.type("txtFSTOP", "03/05/2024");
    rt::test::LockInjector lock;
    // The tag (1) and the line (2) are written; the stamp (3) meets another user's lock.
    lock.failBeforeWrite(rgt.name(), 3);
    d.answer(vbOK, "Error During Processing");
    d.click("cmdUpdate");
    // 3218 is the database engine's error for a record locked by another user.
    EXPECT_NE(d.lastBox().text.indexOf("3218"), -1) << d.lastBox().text.toStdString();
    // The line had been written before the stamp failed, so an empty table shows that it was taken
    // back with the rest. The window stays in Add mode for the retry.
    EXPECT_TRUE(storedLines().isEmpty());
    EXPECT_EQ(lines->editMode(), RecordMode::Add);

    // The injector is still in scope, yet this Update goes through: the lock is met once. Exactly
    // one line must result, with no leftover of the first attempt.
    d.click("cmdUpdate");
    const auto stored = storedLines();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["ADDNAME"].toString().trimmed(), "tester");
    EXPECT_EQ(lines->editMode(), RecordMode::View);
}

// A reading has to fit a 32-bit whole number, -2147483648 to 2147483647. 3e9 is just beyond it,
// 1e10 and -1e10 lie well outside on either side, and "abc" is no number at all. The message must
// repeat the text as typed.
TEST_F(AgreementLinesTest, ReadingsOutsideALongOrWithLettersAreRefused)
{
    const struct {
        const char* box;
        const char* typed;
    } cases[] = {{"txtMILEAGEOUT", "1e10"}, {"txtHOURSOUT", "3e9"}, {"txtHOURSIN", "abc"}, {"txtMILEAGEIN", "-1e10"}};
    openLines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        d.key(vbKeyA);
        d.type("txtEQNO", "EX200");
        d.type("txtFSTOP", "03/05/2024");
        d.type(c.box, c.typed);
        d.answer(vbOK, "Cannot Update");
        d.click("cmdUpdate");
        EXPECT_NE(d.lastBox().text.indexOf(QStringLiteral("Invalid Number: ") + QLatin1String(c.typed)), -1)
            << d.lastBox().text.toStdString();
        EXPECT_TRUE(storedLines().isEmpty());
        // The refused edit is still open, so it is cancelled here; the next case can then start a
        // new line with A.
        d.click("CmdExit");   // Cancel
    }
}

}   // namespace
}   // namespace rentaltest
