// The range picker and the tag finder driven as a user would.

#include "eqmaster_fixture.h"

#include "equipment/frmRGTEQSEL.h"
#include "equipment/frmRGTEQU04.h"
#include "platform/ui/keys.h"

using namespace eqtest;
using namespace rt::ui;

namespace {

// Each test gets a fresh picker on the fixture's site folder; the fixture's SetUp runs first
// because the databases must exist before the window is shown.
class PickerTest : public EquipmentTest {
protected:
    frmRGTEQSEL picker;

    void SetUp() override
    {
        EquipmentTest::SetUp();
        picker.strDATAPATH = site;
        // Both bookmarks start with text that belongs to no row, so a test can tell that the
        // picker replaced them.
        picker.strBeginBookmark = picker.strEndBookmark = QStringLiteral("narrowed");
    }
    void item(int tag, const char* number) const { equip(tag, number, {{"RNAME", number}}); }
    // Picks the item whose number starts with `typed` as the first (cmdFirst) or last (cmdLast).
    void pick(const char* button, const char* typed)
    {
        // The handler is queued before the click, since the click opens the modal list and the
        // typing has to happen while that list is up.
        d.onModal([&](QWidget&) {
            d.type(typed);
            d.key(vbKeyReturn);
        });
        d.click(button);
    }
};

TEST_F(PickerTest, ItStartsFromTheWholeTableAndSelectReturnsIt)
{
    // The rows go in out of order, so A100 and C300 in the labels prove number order rather than
    // insertion order.
    item(1, "B200");
    item(2, "A100");
    item(3, "C300");
    d.show(picker);
    EXPECT_EQ(d.text("lblBEQNO"), "A100");
    EXPECT_EQ(d.text("lblEEQNO"), "C300");
    EXPECT_EQ(d.focused(), "cmdCancel");
    d.click("cmdSame");
    EXPECT_EQ(d.text("lblEEQNO"), "A100");
    d.click("cmdSelect");
    EXPECT_FALSE(picker.isLoaded());
    EXPECT_EQ(picker.strBeginBookmark, picker.strEndBookmark);
}

TEST_F(PickerTest, TheLastMayNotSortBeforeTheFirstByCharacterCode)
{
    item(1, "B200");
    item(2, "A100");
    item(3, "a1");
    item(4, "B1");
    d.show(picker);
    // B is code 66 and A is 65, so B200 to A100 is refused; below, a is 97, so B1 to a1 is
    // accepted although a dictionary would put a1 first.
    pick("cmdFirst", "B2");
    pick("cmdLast", "A10");
    ASSERT_EQ(d.text("lblBEQNO"), "B200");
    ASSERT_EQ(d.text("lblEEQNO"), "A100");
    d.answer(vbOK, "Invalid Selections", "Equipment Numbers are Out of Sequence (Non-Alphabetical)");
    d.click("cmdSelect");
    EXPECT_TRUE(picker.isLoaded());
    EXPECT_EQ(d.focused(), "cmdFirst");

    pick("cmdFirst", "B1");
    pick("cmdLast", "a1");
    ASSERT_EQ(d.text("lblEEQNO"), "a1");
    d.click("cmdSelect");
    EXPECT_FALSE(picker.isLoaded());
}

TEST_F(PickerTest, CancelReturnsBlanksAndAnEmptyTableOnlyCancel)
{
    // The answer is queued ahead of show because the box comes up while the form is loading.
    d.answer(vbOK, "Error Displaying Form");
    d.show(picker);
    EXPECT_FALSE(d.visible("cmdSelect"));
    d.click("cmdCancel");
    EXPECT_EQ(picker.strBeginBookmark, " ");
    EXPECT_EQ(picker.strEndBookmark, " ");
}

TEST_F(PickerTest, TheTagFinderReturnsTheTextInCapitalsOrABlank)
{
    frmRGTEQU04 finder;
    d.show(finder);
    d.type("txtFind", "abc");
    d.click("cmdFind");
    EXPECT_EQ(finder.strFindText, "ABC");
    d.show(finder);
    EXPECT_EQ(d.text("txtFind"), "");
    d.key(vbKeyEscape);
    EXPECT_EQ(finder.strFindText, " ");
}

}   // namespace
