// The equipment list driven as a user would: the in-grid rows and the names above them, the end
// row, the record window and the re-read when it closes, the crew edit, find, clone, delete guard.

#include "eqmaster_fixture.h"

#include "equipment/frmRGTEQU01.h"
#include "equipment/frmRGTEQU02.h"
#include "platform/ui/keys.h"
#include "support/lockinjector.h"
#include "support/othertool.h"
#include "support/otheruser.h"
#include "support/values.h"

#include <memory>

using namespace eqtest;
using namespace rt::ui;

namespace {

using rt::test::kYellow;

class ListTest : public EquipmentTest {
protected:
    std::unique_ptr<frmRGTEQU01> list;

    void open()
    {
        list = std::make_unique<frmRGTEQU01>();
        list->strDATAPATH = site;
        list->strUSERPATH = user;
        d.show(*list);
    }
    void backToList()
    {
        d.settle();
        list->activate();
    }
    QString cell(const char* column, int row) const { return list->control<Label>(column, row)->caption(); }
    int cursorRow() const
    {
        for (int r = 0; r < 16; ++r)
            if (backColor(list->control<Label>("lblRNAME", r)) == kYellow) return r;
        return -1;
    }
    frmRGTEQU02* record() const { return qobject_cast<frmRGTEQU02*>(d.window()); }
    void threeItems() const
    {
        add(rgt(), "CATCODES", {{"CONO", i16(1)}, {"CATCODE", "    EX"}, {"CATNAME", "Excavators"}, {"CATTAG", i16(3)}});
        equip(10, "A1", {{"CATTAG", i16(3)}, {"CREW", i16(5)}, {"SERIALNO", "SN-1"}, {"MAKE", "CAT"}});
        equip(11, "B2", {{"FTTAG", i16(9)}});
        equip(12, "C3");
    }
};

TEST_F(ListTest, AnEmptyListOffersOnlyAdd)
{
    open();
    EXPECT_EQ(cell("lblRNAME", 0), "List is Empty.");
    EXPECT_EQ(cursorRow(), 0);
    EXPECT_EQ(d.text("lblCATNAME"), " ");
    for (int k : {vbKeyE, vbKeyV, vbKeyC, vbKeyDown, vbKeyEnd}) d.key(k);
    d.click("cmdClone");
    EXPECT_EQ(d.window(), list.get());
    d.key(vbKeyA);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->windowTitle(), "Equipment - Add");
    EXPECT_EQ(record()->lngEQTAG, 0);
}

TEST_F(ListTest, RowsShowTheirCodesAndTheNamesAboveFollowTheCursor)
{
    threeItems();
    open();
    EXPECT_EQ(cell("lblEQTAG", 0), "10");
    EXPECT_EQ(cell("lblRNAME", 0), " Item A1");
    EXPECT_EQ(cell("lblCATCODE", 0), "    EX");
    EXPECT_EQ(cell("lblCATCODE", 1), "??????");
    EXPECT_EQ(cell("lblFUELTYPE", 0), " ");
    EXPECT_EQ(cell("lblFUELTYPE", 1), "??");
    EXPECT_EQ(cell("lblRNAME", 3), "End of List");
    EXPECT_EQ(d.text("lblCATNAME"), "Excavators");
    d.key(vbKeyDown);
    EXPECT_EQ(d.text("lblCATNAME"), QString(30, u'?'));
    // The end row is clicked onto; a second click adds.
    d.click("lblRNAME", 3);
    EXPECT_EQ(cursorRow(), 3);
    EXPECT_EQ(d.text("lblCATNAME"), " ");
    d.click("lblRNAME", 3);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->strUpdateMode, "A");
}

// Values another tool left that cannot be read (an equipment number past its size, a company
// number beyond an Integer) cost their cells alone: the list opens on every row without a box,
// those cells showing "#Error", and moves past them.
TEST_F(ListTest, ValuesThatCannotBeReadShowAsErrorInTheirCellsAlone)
{
    threeItems();
    ASSERT_EQ(withTriggersOff(QStringLiteral("UPDATE \"EQUIPMENT\" SET \"EQNO\"='B2-FAR-TOO-LONG' WHERE \"EQTAG\"=11;"
                                             "UPDATE \"EQUIPMENT\" SET \"CONO\"=40000 WHERE \"EQTAG\"=12"),
                              // the row holding the long text takes no change of its keys from the tool
                              QStringLiteral("\"EQNO\"=\"EQNO\", \"CONO\"=\"CONO\" WHERE \"EQTAG\"<>11")),
              QString());
    open();
    EXPECT_EQ(d.window(), list.get());
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(cell("lblEQNO", 0), "A1");
    EXPECT_EQ(cell("lblEQNO", 1), "#Error");
    EXPECT_EQ(cell("lblEQTAG", 1), "11");
    EXPECT_EQ(cell("lblRNAME", 1), " Item B2");
    EXPECT_EQ(cell("lblCONO", 1), "0");
    EXPECT_EQ(cell("lblEQNO", 2), "C3");
    EXPECT_EQ(cell("lblCONO", 2), "#Error");
    EXPECT_EQ(cell("lblEQTAG", 2), "12");
    EXPECT_EQ(cell("lblRNAME", 3), "End of List");
    for (int k : {vbKeyDown, vbKeyDown, vbKeyUp, vbKeyEnd}) d.key(k);
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
}

// A word another tool left in a number (a crew of 'abc', a category tag of 'abc') is no number: its
// cell shows "#Error", never the 0 or the "??????" of a category not found that a number would.
TEST_F(ListTest, AWordInANumberFieldShowsAsErrorNotAsANumber)
{
    threeItems();
    ASSERT_EQ(
        withTriggersOff(QStringLiteral("UPDATE \"EQUIPMENT\" SET \"CREW\"='abc', \"CATTAG\"='abc' WHERE \"EQTAG\"=10"),
                        QStringLiteral("\"EQNO\"=\"EQNO\" WHERE \"EQTAG\"<>10")),
        QString());
    open();
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    EXPECT_EQ(cell("lblEQNO", 0), "A1");
    EXPECT_EQ(cell("lblCREW", 0), "#Error");
    EXPECT_EQ(cell("lblCATCODE", 0), "#Error");
    EXPECT_EQ(cell("lblEQNO", 1), "B2");
    EXPECT_EQ(cell("lblCATCODE", 1), "??????");
    EXPECT_EQ(d.text("lblCATNAME"), "#Error");   // the bar stands on it
    d.key(vbKeyDown);
    EXPECT_EQ(d.text("lblCATNAME"), QString(30, u'?'));
    for (int k : {vbKeyUp, vbKeyEnd}) d.key(k);
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
}

TEST_F(ListTest, SixteenRowsPageByFifteenAndEndShowsTheLastOnTop)
{
    for (int n = 1; n <= 40; ++n) equip(n, QStringLiteral("E%1").arg(n, 2, 10, QLatin1Char('0')));
    open();
    EXPECT_EQ(cell("lblEQNO", 15), "E16");
    d.key(vbKeyPageDown);
    EXPECT_EQ(cell("lblEQNO", cursorRow()), "E16");
    d.key(vbKeyEnd);
    EXPECT_EQ(cell("lblEQNO", 0), "E40");
    EXPECT_EQ(cell("lblRNAME", 1), "End of List");
    d.key(vbKeyDown);
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(d.text("lblCATNAME"), " ");
    d.key(vbKeyUp);
    EXPECT_EQ(cursorRow(), 0);
    // Search puts the chosen equipment on the first row.
    d.onModal([&](QWidget&) {
        d.type("E07");
        d.key(vbKeyReturn);
    });
    d.key(vbKeyS);
    EXPECT_EQ(cell("lblEQNO", 0), "E07");
    EXPECT_EQ(cursorRow(), 0);
}

TEST_F(ListTest, TheCrewEditStoresTheRoundedNumberTyped)
{
    threeItems();
    const struct {
        const char* typed;
        int stored;
        const char* shown;
    } cases[] = {{"7\r", 7, "7"}, {"2.5\r", 2, "2.5"}, {"3.5\r", 4, "3.5"}, {"x\r", 0, "x"}};
    open();
    for (const auto& c : cases) {
        d.key(vbKeyC);
        EXPECT_EQ(d.focused(), "txtCREW");
        EXPECT_FALSE(d.visible("CmdAdd"));
        d.type(c.typed);
        EXPECT_EQ(equipment()[0]["CREW"].toLong(), c.stored) << c.typed;
        EXPECT_EQ(cell("lblCREW", 0), c.shown);
        EXPECT_TRUE(d.visible("CmdAdd"));
    }
    // Esc leaves the crew as it was and the list open.
    d.key(vbKeyC);
    EXPECT_EQ(d.text("txtCREW"), "  0");
    d.type("9");
    d.key(vbKeyEscape);
    EXPECT_TRUE(list->isLoaded());
    EXPECT_EQ(equipment()[0]["CREW"].toLong(), 0);
}

TEST_F(ListTest, ACrewEditWhoseSaveFailsStoresNothingAndSaysWhere)
{
    threeItems();
    open();
    d.key(vbKeyC);
    rt::test::LockInjector lock;
    lock.failBeforeWrite(rgt());
    d.answer(vbOK, "Error During Processing");
    d.type("7\r");
    EXPECT_TRUE(d.lastBox().text.startsWith("Error Encountered In Form: frmRGTEQU01: txtCREW_LostFocus()\r\n"))
        << d.lastBox().text.toStdString();
    EXPECT_EQ(equipment()[0]["CREW"].toLong(), 5);
    EXPECT_FALSE(d.visible("txtCREW"));
    EXPECT_EQ(cell("lblCREW", 0), "5");
}

TEST_F(ListTest, FindSeeksTheNumberTheTextBeginsWith)
{
    threeItems();
    open();
    auto find = [&](const char* typed, bool missing) {
        d.onModal(
            [&](QWidget&) {
                d.type("txtFind", typed);
                d.click("cmdFind");
            },
            "frmRGTEQU04");
        if (missing) d.answer(vbOK, "Cannot Find Item", "Cannot Find Tag Number: ABC");
        d.click("cmdFind");
    };
    find("abc", true);
    EXPECT_EQ(d.lastBox().icon(), vbExclamation);
    EXPECT_EQ(cell("lblEQTAG", 0), "10");
    find(" 12", false);
    EXPECT_EQ(cell("lblEQTAG", 0), "12");
    EXPECT_EQ(cursorRow(), 0);
}

TEST_F(ListTest, ACloneIsNumberedCloneWithABlankSerial)
{
    threeItems();
    eqCounter(40);
    open();
    for (int i = 0; i < 2; ++i) {
        d.answer(vbYes, "Verify Clone", "OK to Clone Equipment Number: A1?");
        d.click("cmdClone");
        d.key(vbKeyHome);
    }
    const auto rows = equipment();
    ASSERT_EQ(rows.size(), 5);
    for (int i : {3, 4}) {
        EXPECT_EQ(rows[i]["EQNO"].toString().trimmed(), "CLONE");
        EXPECT_EQ(rows[i]["SERIALNO"].toString(), " ");
        EXPECT_EQ(rows[i]["MAKE"].toString().trimmed(), "CAT");
        EXPECT_EQ(rows[i]["CATTAG"].toLong(), 3);
        EXPECT_EQ(rows[i]["CREW"].toLong(), 5);
        EXPECT_EQ(rows[i]["RNAME"].toString(), "Item A1");
    }
    EXPECT_EQ(rows[3]["EQTAG"].toLong() + rows[4]["EQTAG"].toLong(), 40 + 41);
}

TEST_F(ListTest, ACloneThatCanDrawNoTagAddsNothing)
{
    threeItems();
    eqCounter(2147483647);
    open();
    d.answer(vbYes, "Verify Clone");
    d.answer(vbOK, "Error: qvGetNewTag");
    d.answer(vbOK, "Cannot Update");
    d.click("cmdClone");
    EXPECT_EQ(equipment().size(), 3);
}

// A value of the item that another tool left past its kind: the item is read inside the clone's
// write, which fails naming the field; no clone is stored with a default in its place.
TEST_F(ListTest, ACloneOfAnItemWithAValueThatDoesNotReadAddsNothingAndNamesTheField)
{
    threeItems();
    eqCounter(40);
    ASSERT_EQ(rt::test::writeAsOtherTool(rgt(), R"(UPDATE "EQUIPMENT" SET "CREW"=99999 WHERE "EQTAG"=10)",
                                         R"(UPDATE "EQUIPMENT" SET "CREW"="CREW")"),
              QString());
    open();
    d.answer(vbYes, "Verify Clone", "OK to Clone Equipment Number: A1?");
    d.answer(vbOK, "Error During Processing");
    d.click("cmdClone");
    for (const auto& box : d.boxes()) EXPECT_NE(box.title, "qv NullCheck Error");
    EXPECT_TRUE(d.lastBox().text.contains("CREW")) << d.lastBox().text.toStdString();
    // The other tool mends the value; no clone was stored.
    ASSERT_EQ(rt::test::writeAsOtherTool(rgt(), R"(UPDATE "EQUIPMENT" SET "CREW"=5)"), QString());
    EXPECT_EQ(equipment().size(), 3);
}

// Another user deletes the item the list shows, before Clone is clicked or while its question is
// up: the clone tells it in the list's words, stores nothing, and the list is read again.
TEST_F(ListTest, ACloneOfAnItemAnotherUserDeletedIsToldAndAddsNothing)
{
    threeItems();
    eqCounter(40);
    for (const bool atQuestion : {false, true}) {
        SCOPED_TRACE(atQuestion ? "while the question is up" : "before the click");
        if (atQuestion) equip(10, "A1", {{"CATTAG", i16(3)}});
        open();
        const auto theyDelete = [&] {
            rt::test::OtherUser(rgt()).remove("EQUIPMENT", rt::test::RowAt::key("EQTAG", i32(10)));
        };
        if (atQuestion) {
            rt::test::OtherUser::atBox(d, "Verify Clone", theyDelete);
            d.answer(vbYes, "Verify Clone", "OK to Clone Equipment Number: A1?");
        } else {
            theyDelete();
        }
        d.answer(vbOK, "Deleted by Another User",
                 "Equipment Number: A1 was deleted by another user since you opened it.");
        d.click("cmdClone");
        EXPECT_EQ(d.pending(), 0) << d.lastBox().title.toStdString() << ": " << d.lastBox().text.toStdString();
        EXPECT_EQ(equipment().size(), 2);
        EXPECT_EQ(cell("lblEQNO", 0), "B2");
        d.closeWindows();
    }
}

TEST_F(ListTest, DeletingAnItemWithUsageIsRefusedAndTheListShowsItAgain)
{
    threeItems();
    add(rgt(), "ETLIST", {{"ETTAG", i32(1)}, {"EQTAG", i32(11)}});
    open();
    d.key(vbKeyDown);
    d.key(vbKeyDelete);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->windowTitle(), "Equipment - Delete");
    d.answer(vbOK, "Update Not Allowed");
    d.click("cmdUpdate");
    backToList();
    EXPECT_EQ(cursorRow(), 1);
    EXPECT_EQ(cell("lblEQNO", 1), "B2");
    EXPECT_EQ(equipment().size(), 3);

    // Without usage the delete goes through and the next item is current.
    d.key(vbKeyUp);
    d.key(vbKeyDelete);
    d.answer(vbOK, "Confirm Delete.");
    d.click("cmdUpdate");
    backToList();
    EXPECT_EQ(equipment().size(), 2);
    EXPECT_EQ(cell("lblEQNO", cursorRow()), "B2");
}

TEST_F(ListTest, AnAddMakesTheNewItemCurrentACancelledOneReturns)
{
    threeItems();
    open();
    d.key(vbKeyDown);
    d.key(vbKeyA);
    d.click("cmdCancel");
    backToList();
    EXPECT_EQ(cell("lblEQNO", cursorRow()), "B2");
    d.key(vbKeyA);
    d.type("txtEQNO", "B5");
    d.click("cmdUpdate");
    backToList();
    EXPECT_EQ(cell("lblEQNO", cursorRow()), "B5");
    // View shows the same row again after Esc.
    d.key(vbKeySpace);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->windowTitle(), "Equipment - View");
    d.key(vbKeyEscape);
    backToList();
    EXPECT_EQ(cell("lblEQNO", cursorRow()), "B5");
}

}   // namespace
