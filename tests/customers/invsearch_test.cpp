// The inventory item search, driven as a user would through its option dialog, its series and
// subcategory dialog and the search window.

#include "customers_fixture.h"

#include "customers/frmBNWINVSEARCH1.h"
#include "customers/frmBNWINVSEARCH2.h"
#include "customers/invsearch.h"
#include "platform/ui/keys.h"
#include "search/frmqvSearch.h"

using namespace customerstest;
using namespace rt::ui;

namespace {

// The tests queue handlers for the dialogs a search will open, then call the search, which returns
// the chosen item's bookmark, or a single space when nothing was chosen.
class InventorySearchTest : public CustomersTest {
protected:
    // The base set-up comes first because it creates the databases. The rows form one chain:
    // series 5, its subcategory 8, and item 100, which carries both tags.
    void SetUp() override
    {
        CustomersTest::SetUp();
        add(s.bnw(), "SERIESCODES",
            {{"SERIESTAG", i32(5)}, {"ILCTAG", i32(1)}, {"SERIESCODE", "AB "}, {"SERIESNAME", "Abrasives"}});
        add(s.bnw(), "SUBCATEGORIES",
            {{"SUBCATTAG", i32(8)}, {"SERIESTAG", i32(5)}, {"SUBCATCODE", "X1  "}, {"SUBCATNAME", "Discs"}});
        add(s.bnw(), "INVENTORY",
            {{"ISNTAG", i32(100)},
             {"ILCTAG", i32(1)},
             {"SERIESTAG", i32(5)},
             {"SUBCATTAG", i32(8)},
             {"SHORTDESC", "Grinding disc"},
             {"PARTNO", "GD-1"},
             {"UPCCODE", "0001"}});
    }
    // The option dialog: checks which options are offered, then clicks option `index`.
    void chooseOption(int index, int firstEnabled)
    {
        // Only registers the handler, so it must be called before the search. The handler runs
        // after this method has returned, which is why the two numbers are captured by copy.
        d.onModal(
            [=, this](QWidget&) {
                for (int i = 0; i < 8; ++i) EXPECT_EQ(d.enabled("cmdINVSEARCHOPT", i), i >= firstEnabled) << i;
                EXPECT_EQ(d.visible("lblFilterOn", 0), firstEnabled > 0);
                d.click("cmdINVSEARCHOPT", index);
            },
            "frmBNWINVSEARCH1");
    }
    // Turns a bookmark back into the item's tag, so that tests can compare plain numbers. It needs
    // a real bookmark, not the single space of a search without a choice.
    int itemOf(const QString& bookmark) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
        auto rs = ws.openDatabase(s.bnw()).openRecordset(QStringLiteral("INVENTORY"));
        rs.setBookmark(bookmark);
        const int tag = rs[QStringLiteral("ISNTAG")].value().toLong();
        ws.close();
        return tag;
    }
};

TEST_F(InventorySearchTest, FilterModeTwoSearchesTheCallersSubcategoryWithoutAsking)
{
    // Filter mode 2 offers only options 6 and 7. Option 6 goes straight to the search, so no
    // handler is registered for the series dialog.
    chooseOption(6, 6);
    d.onModal(
        [this](QWidget& window) {
            // The cast relies on the class name given with the handler, which limits it to this
            // kind of window.
            auto& search = static_cast<frmqvSearch&>(window);
            EXPECT_EQ(search.strTable, "INVENTORY");
            EXPECT_EQ(search.strColIName, "INVSUBDESC|INVSUBPARTNO|INVSUBUPCCODE");
            EXPECT_EQ(d.text("lblSearchTitle"), "Inventory Items for Series Code/Subcategory: AB/X1 - Discs");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    EXPECT_EQ(itemOf(cvlBNWINVSearch(s.site, 2, 1, 5, 8)), 100);
}

TEST_F(InventorySearchTest, ASeriesCodeTypedInLowerCaseIsSoughtInUpperCase)
{
    chooseOption(4, 0);
    d.onModal(
        [this](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Select Series Code");
            EXPECT_FALSE(d.visible("txtSUBCATCODE"));
            // A code that does not exist comes first: it is upper-cased and padded to three
            // characters, hence "ZZ " in the message, and the dialog stays open with the focus on
            // the code.
            d.type("txtSERIESCODE", "zz");
            d.click("cmdNext");
            EXPECT_EQ(d.focused(), "txtSERIESCODE");
            d.type("txtSERIESCODE", "ab");
            d.click("cmdNext");
            EXPECT_EQ(static_cast<frmBNWINVSEARCH2&>(window).control<TextBox>("txtSERIESCODE")->text(), "AB ");
            EXPECT_EQ(d.text("lblSERIESNAME"), "Abrasives");
        },
        "frmBNWINVSEARCH2");
    // Queued before the search starts, although the box comes up inside the handler registered
    // above.
    d.answer(vbOK, "Cannot Continue", "Errors Detected: \r\n\r\nCannot Find Series Code: ZZ ");
    d.onModal(
        [this](QWidget&) {
            EXPECT_EQ(d.text("lblSearchTitle"), "Inventory Items for Series Code: AB  - Abrasives");
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    EXPECT_EQ(itemOf(cvlBNWINVSearch(s.site, 0, 1, 0, 0)), 100);
}

TEST_F(InventorySearchTest, ABlankSubcategoryStopsNext)
{
    // Filter mode 1 offers options 4 to 7. Option 7 also needs a subcategory, while the caller
    // passes only series 5.
    chooseOption(7, 4);
    d.onModal(
        [this](QWidget&) {
            EXPECT_EQ(d.text("txtSERIESCODE"), "AB ");   // preset from the caller's series
            d.answer(vbOK, "Cannot Continue", "Errors Detected: \r\n\r\nSubcategory Code is Blank");
            d.click("cmdNext");
            // Ends the dialog, which the refused Next left open; the search then returns a single
            // space.
            d.click("cmdCancel");
        },
        "frmBNWINVSEARCH2");
    EXPECT_EQ(cvlBNWINVSearch(s.site, 1, 1, 5, 0), " ");
}

TEST_F(InventorySearchTest, APartNumberLeadsToItsItem)
{
    add(s.bnw(), "INVPNMASTER", {{"ILCTAG", i32(1)}, {"PARTNO", "GD-1"}, {"FDATE", "01/02/2020"}, {"ISNTAG", i32(100)}});
    // GD-2 points to item 99, which is not in INVENTORY. The part number can be found, but the
    // step from it to the item fails.
    add(s.bnw(), "INVPNMASTER", {{"ILCTAG", i32(1)}, {"PARTNO", "GD-2"}, {"FDATE", "01/02/2020"}, {"ISNTAG", i32(99)}});
    chooseOption(1, 0);
    d.onModal([this](QWidget&) { d.key(vbKeyReturn); }, "frmqvSearch");
    EXPECT_EQ(itemOf(cvlBNWINVSearch(s.site, 0, 1, 0, 0)), 100);
    chooseOption(1, 0);
    d.onModal(
        [this](QWidget&) {
            // One row down from GD-1 is GD-2, the part number without an item.
            d.key(vbKeyDown);
            d.key(vbKeyReturn);
        },
        "frmqvSearch");
    d.answer(vbOK, "Error: cvlBNWINVSearch",
             "Cannot Find the Inventory Tag Number: 99\r\nCannot Select Proper Inventory Item Record.");
    EXPECT_EQ(cvlBNWINVSearch(s.site, 0, 1, 0, 0), " ");
}

// The option dialog takes keys as it opens: the focus on its first option offered, an option's
// number without Alt, Enter on the option with the focus; an option not offered takes no key.
TEST_F(InventorySearchTest, TheOptionDialogTakesKeysAsItOpens)
{
    struct Case {
        int filterMode;
        const char* keys;
        int focused;   // the option with the focus as the dialog opens
        int chosen;    // -1: none (Escape closes it)
    };
    // The first option offered is 0, 4 or 6 for filter modes 0, 1 and 2. A digit chooses the
    // option one below it, so "6" in mode 1 gives option 5; "2" there means option 1, which is not
    // offered.
    const Case cases[] = {{0, "\r", 0, 0}, {0, "2", 0, 1}, {0, "8", 0, 7}, {1, "\r", 4, 4},
                          {1, "6", 4, 5},  {2, "7", 6, 6}, {1, "2", 4, -1}};
    for (const Case& c : cases) {
        frmBNWINVSEARCH1 dialog;
        dialog.intFILTERMODE = std::int16_t(c.filterMode);
        // Capturing by reference works here because showModal() below runs the handler within the
        // same pass of the loop.
        d.onModal(
            [&](QWidget&) {
                EXPECT_EQ(QApplication::focusWidget(), d.find("cmdINVSEARCHOPT", c.focused)) << c.keys;
                d.type(QString::fromLatin1(c.keys));
                if (c.chosen < 0) {
                    // The refused key must leave the dialog open. Escape then closes it, as
                    // showModal() would not return otherwise.
                    EXPECT_TRUE(dialog.isVisible()) << c.keys;
                    d.key(vbKeyEscape);
                }
            },
            "frmBNWINVSEARCH1");
        dialog.showModal();
        EXPECT_EQ(dialog.bolGoForIt, c.chosen >= 0) << c.keys;
        // The option number is compared only when a choice was made; after Escape, bolGoForIt
        // alone tells the outcome.
        if (c.chosen >= 0) EXPECT_EQ(dialog.intINVSEARCHOPT, c.chosen) << c.keys;
    }
}

TEST_F(InventorySearchTest, EscapeInTheOptionDialogChoosesNothing)
{
    d.onModal([this](QWidget&) { d.key(vbKeyEscape); }, "frmBNWINVSEARCH1");
    EXPECT_EQ(cvlBNWINVSearch(s.site, 0, 1, 0, 0), " ");
}

}   // namespace
