// "Jump to a Timecard Item": the item number typed into the dialog, and the line it finds in the
// usage table.

#include "usagesite_fixture.h"

#include "equipment/frmRGTET02.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"

using namespace eqtest;
using namespace rt::equipment;
using namespace rt::ui;

namespace {

// The tests drive the modal jump dialog through queued handlers and check which line of the usage
// recordset it finds. jump() queues the typing first, because jumpToUsageItem shows the dialog and
// returns only after it closes. The result is a bookmark, or a single blank when no line was
// chosen, and crewAt() turns a bookmark back into a line. The last test checks the number parsing
// without a dialog.
class JumpDialogTest : public UsageSiteTest {
protected:
    Recordset usage;

    void SetUp() override
    {
        UsageSiteTest::SetUp();
        // CREW repeats the item number, so the line behind a bookmark can be recognized. 13 is
        // left out, so 13.5 finds a line only when it rounds to 14.
        for (int tag : {12, 14, 45}) addLine(false, tag, {{"CREW", i16(tag)}});
        usage = open("CVLRGT", "ETLIST");
        usage.setIndex(QStringLiteral("ETFILTER1"));
    }
    // Types `text` over the dialog's ten selected blanks and presses Enter twice (on to Find).
    QString jump(const QString& text, const QString& expectedBox = QString())
    {
        d.onModal(
            [&](QWidget&) {
                EXPECT_EQ(d.text("txtFind"), QString(10, ' '));
                d.type(text + "\r\r");
            },
            "frmRGTET02");
        if (!expectedBox.isEmpty()) d.answer(vbOK, "Cannot Find Item.", expectedBox);
        return jumpToUsageItem(usage);
    }
    int crewAt(const QString& bookmark)
    {
        usage.setBookmark(bookmark);
        return usage[QStringLiteral("CREW")].value().toLong();
    }
};

TEST_F(JumpDialogTest, TheNumberTheTextBeginsWithRoundedHalfToEven)
{
    const std::pair<const char*, int> cases[] = {{"12.5", 12}, {"13.5", 14}, {"45", 45}, {"  45  ", 45}, {"14abc", 14}};
    for (const auto& [text, crew] : cases) {
        SCOPED_TRACE(text);
        const QString found = jump(QString::fromLatin1(text));
        ASSERT_NE(found, " ");
        EXPECT_EQ(crewAt(found), crew);
        // The search must leave the caller's index in place.
        EXPECT_EQ(usage.index(), "ETFILTER1");
    }
}

TEST_F(JumpDialogTest, AMissingNumberIsReportedWithTheTypedText)
{
    // Typed in small letters, the text comes back in capitals in the message. 4294967296 is 2 to
    // the 32nd and would wrap to 0 in 32 bits.
    for (const char* text : {"ABC", "46", "4294967296"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(jump(QString::fromLatin1(text).toLower(), QStringLiteral("Cannot Find Timecard Item Number: ") + text),
                  " ");
        EXPECT_EQ(d.lastBox().icon(), vbExclamation);
    }
}

TEST_F(JumpDialogTest, CancelOrABlankBoxDoesNothing)
{
    d.onModal([&](QWidget&) { d.click("cmdCancel"); }, "frmRGTET02");
    EXPECT_EQ(jumpToUsageItem(usage), " ");
    d.onModal([&](QWidget&) { d.click("cmdFind"); }, "frmRGTET02");
    EXPECT_EQ(jumpToUsageItem(usage), " ");
    d.onModal([&](QWidget&) { d.key(vbKeyEscape); }, "frmRGTET02");
    EXPECT_EQ(jumpToUsageItem(usage), " ");
    EXPECT_TRUE(d.boxes().isEmpty());
}

TEST(UsageItemNumber, OutsideTheLongRangeNamesNoLine)
{
    EXPECT_EQ(usageItemNumber("2147483647"), 2147483647);
    EXPECT_FALSE(usageItemNumber("2147483648").has_value());
    // Text without a number gives 0, while a number too large gives no value at all.
    EXPECT_EQ(usageItemNumber("ABC"), 0);
}

}   // namespace
