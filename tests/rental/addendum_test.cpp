// The addendum texts: the list with its default, the editor under record locks with its checks
// and saves, and the preview; driven as a user would.

#include "raprint_fixture.h"

#include "rental/frmRGTRATEXT01.h"
#include "rental/frmRGTRATEXT02.h"
#include "rental/frmRGTRATEXT03.h"

#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "support/otheruser.h"

#include <QImage>

#include <memory>

using namespace rentaltest;
using namespace rt::ui;
using rt::report::Document;

namespace {

// The fixture drives the addendum list, editor and preview against databases made for each test. A
// test seeds RGTRAADDENDUM, opens the list, sends keys and clicks through the driver, and then
// checks both the stored rows and the cells shown, since either can be right while the other is
// stale. Answers to message boxes are queued before the click that raises them, because the box
// comes up during that click. Record locks are read from a separate network database, which the
// set-up creates.
class AddendumTest : public AgreementPrintTest {
protected:
    std::unique_ptr<frmRGTRATEXT01> list;
    // Built from the base class's f, which exists by then because base members are constructed
    // before this one.
    QString net = f.folder(QStringLiteral("net"));

    void SetUp() override
    {
        AgreementPrintTest::SetUp();
        f.makePathDb(QStringLiteral("NETPATH"), net);
        rt::schema::createDatabase(QDir(net).filePath(QStringLiteral("CVLNET.mdb")), QStringLiteral("CVLNET"));
    }
    // The default date is ten blanks, the full width of a date such as 02/03/2024, so a text
    // without a date is seeded as a blank field and not as null.
    void addText(std::int32_t tag, const char* title, const char* date = "          ", bool isDefault = false)
    {
        add("RGTRAADDENDUM",
            {{"RANTAG", tag}, {"RANTITLE", title}, {"RANFDATE", date}, {"RANTEXT", "Body"}, {"RANDEFAULT", isDefault}});
    }
    // The paths and user are set before the window is shown. "tester" is the name the add test
    // later expects in ADDNAME.
    void open()
    {
        list = std::make_unique<frmRGTRATEXT01>();
        list->strDATAPATH = site;
        list->strUSERPATH = user;
        list->strUSERNAME = "tester";
        list->lngUSERTAG = 1;
        d.show(*list);
    }
    // Settles what the editor's closing left pending before the list is activated; call it before
    // reading cells after an editor has closed.
    void backToList()
    {
        d.settle();
        list->activate();
    }
    // Null whenever the window in front is not an editor, so the tests use it both to reach the
    // editor and to tell whether it is open.
    frmRGTRATEXT02* editor() const { return qobject_cast<frmRGTRATEXT02*>(d.window()); }
    void deleteWhileTheyChangeIt(bool theyDelete);
    // The row is the position on screen counted from 0, not the text's tag: once text 1 is
    // deleted, row 0 shows text 2.
    QString cell(const char* column, int row) const { return list->control<Label>(column, row)->caption(); }
    // Counts the whole RECORDLOCKS table, whichever record a lock is for, so 0 means that no lock
    // at all is left.
    int locks() const
    {
        return int(rt::test::rowsOf(QDir(net).filePath("CVLNET.mdb"), "RECORDLOCKS").size());
    }
};

TEST_F(AddendumTest, AnEmptyListOffersOnlyAdd)
{
    open();
    EXPECT_EQ(cell("lblRowStart", 0), "}");
    // One check after all these keys and buttons is enough: a window opened by one of them would
    // be in front instead of the list.
    for (int key : {vbKeyE, vbKeyD, vbKeyV, vbKeySpace, vbKeyF10}) d.key(key);
    d.click("CmdPrint");
    d.click("cmdSetDefault");
    EXPECT_EQ(d.window(), list.get());
    d.key(vbKeyA);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement Addendum Text - Add");
    EXPECT_EQ(editor()->lngRANTAG, 0);
}

TEST_F(AddendumTest, AnAddedTextIsStoredWithItsTagAndDateAndShownInTheList)
{
    // The counter holds the next tag to give out, so the first text added is stored with 7 itself.
    add("RGTTAGS", {{"RANTAG", 7}});
    open();
    d.key(vbKeyA);
    ASSERT_NE(editor(), nullptr);
    d.type("txtRANTITLE", "Fuel Terms");
    d.type("txtRANFDATE", "2/3/2024");
    // Leaving the date box is what pads 2/3/2024 to 02/03/2024.
    d.focus("txtRANTEXT");
    EXPECT_EQ(d.text("txtRANFDATE"), "02/03/2024");
    d.type("Fuel is extra.");
    d.click("cmdUpdateStay");    // adds the row ...
    d.click("cmdSaveAndExit");   // ... and then saves it again with nothing typed, which stamps nothing
    backToList();
    const auto stored = rows("RGTRAADDENDUM");
    // A single row shows that the second save found the row the first one added and did not add
    // another.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0]["RANTAG"].toLong(), 7);
    EXPECT_EQ(stored[0]["RANTITLE"].toString(), "Fuel Terms");
    EXPECT_EQ(stored[0]["RANFDATE"].toString(), "02/03/2024");
    // The same date with the year first: 02/03/2024 is February 3, hence 20240203.
    EXPECT_EQ(stored[0]["RANLDATE"].toString(), "20240203");
    EXPECT_EQ(stored[0]["RANTEXT"].toString(), "Fuel is extra.");
    EXPECT_EQ(stored[0]["ADDNAME"].toString().trimmed(), "tester");
    EXPECT_EQ(stored[0]["EDITNAME"].toString().trimmed(), "");
    // The list puts a blank before the title; the stored title has none.
    EXPECT_EQ(cell("lblRANTITLE", 0), " Fuel Terms");
    EXPECT_EQ(cell("lblRANDEFAULT", 0), "No");
    EXPECT_EQ(cell("lblRANFDATE", 0), "02/03/2024");
}

TEST_F(AddendumTest, ABlankTitleAndABadDateAreRefused)
{
    open();
    d.key(vbKeyA);
    d.type("txtRANFDATE", "13/45/2024");
    // Both errors come in one box, the title's first, and the focus then goes to the title
    // although the date was typed last.
    d.answer(vbOK, "Cannot Update",
             "Errors Detected: \r\n\r\nAddendum Text Title is Empty.\r\nInvalid Date.");
    d.click("cmdSaveAndExit");
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(d.focused(), "txtRANTITLE");
    EXPECT_TRUE(rows("RGTRAADDENDUM").isEmpty());
}

TEST_F(AddendumTest, WithoutANewTagNothingIsAddedAndTheEditorStaysOpen)
{
    add("RGTTAGS", {{"RANTAG", 7}});
    // Another session holds the counter row.
    rt::test::OtherUser(siteFile()).holding([](rt::db::Database& db) {
            // This first function changes the counter and the second one does the user's save
            // while that change is still held, so no tag can be drawn.
            auto tags = db.openRecordset("RGTTAGS");
            tags.moveFirst();
            tags.edit();
            tags["RANTAG"].setValue(Value::longValue(8));
            tags.update(); }, [&] {
            open();
            d.key(vbKeyA);
            d.type("txtRANTITLE", "Fuel Terms");
            d.answer(vbOK, "Error: qvGetNewTag");
            d.click("cmdSaveAndExit"); });
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(d.text("txtRANTITLE").trimmed(), "Fuel Terms");
    EXPECT_TRUE(rows("RGTRAADDENDUM").isEmpty());
}

TEST_F(AddendumTest, SetAsDefaultLeavesExactlyOneDefault)
{
    // Two defaults are seeded on purpose: clearing just the first one found would still leave two
    // after the click.
    addText(1, "One", "          ", true);
    addText(2, "Two", "01/02/2024", true);
    addText(3, "Three");
    open();
    // Two steps down from row 0 reach row 2, the text "Three".
    d.key(vbKeyDown);
    d.key(vbKeyDown);
    d.click("cmdSetDefault");
    QStringList shown;
    for (int r = 0; r < 3; ++r) shown << cell("lblRANDEFAULT", r);
    EXPECT_EQ(shown, QStringList({"No", "No", "Yes"}));
    int defaults = 0;
    // Counted in the table as well, because the captions alone would not show a default left
    // behind in storage.
    for (const auto& r : rows("RGTRAADDENDUM")) defaults += r["RANDEFAULT"].toBool() ? 1 : 0;
    EXPECT_EQ(defaults, 1);
    // Again on the same row: still the only default.
    d.click("cmdSetDefault");
    EXPECT_EQ(cell("lblRANDEFAULT", 2), "Yes");
}

TEST_F(AddendumTest, EditLocksTheRowUntilTheEditorCloses)
{
    addText(1, "One", "01/02/2024");
    open();
    d.key(vbKeyE);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), "Rental Agreement Addendum Text - Edit");
    EXPECT_EQ(locks(), 1);
    d.type("txtRANTITLE", "Uno");
    // No keeps the editor open with its typing; the Yes further down closes it, which gives up the
    // lock and leaves the stored title "One".
    d.answer(vbNo, "Confirm Cancel.", "OK to Exit and Abandon Any Changes?");
    d.click("cmdCancel");
    EXPECT_NE(editor(), nullptr);
    d.answer(vbYes, "Confirm Cancel.");
    d.click("cmdCancel");
    backToList();
    EXPECT_EQ(locks(), 0);
    EXPECT_EQ(rows("RGTRAADDENDUM")[0]["RANTITLE"].toString().trimmed(), "One");
}

TEST_F(AddendumTest, DeleteAnsweredCancelKeepsTheRowAndReleasesItsLock)
{
    addText(1, "One", "01/02/2024");
    addText(2, "Two", "01/03/2024");
    open();
    d.key(vbKeyDelete);
    ASSERT_NE(editor(), nullptr);
    // When deleting, cmdSaveAndExit carries out the delete, and the button that saves and stays is
    // hidden.
    EXPECT_FALSE(d.visible("cmdUpdateStay"));
    d.answer(vbCancel, "Confirm Delete.", "OK to Delete?");
    d.click("cmdSaveAndExit");
    backToList();
    EXPECT_EQ(rows("RGTRAADDENDUM").size(), 2);
    // Cancel also closes the editor, so the lock must be gone before the same row is opened again
    // with D.
    EXPECT_EQ(locks(), 0);
    d.key(vbKeyD);
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.click("cmdSaveAndExit");
    backToList();
    ASSERT_EQ(rows("RGTRAADDENDUM").size(), 1);
    EXPECT_EQ(cell("lblRANTITLE", 0), " Two");
    // the bar's colour as it is painted, at the cell's right end past the caption
    const QImage shown = list->control<Label>("lblRANTITLE", 0)->grab().toImage();
    // Yellow here shows that the selection bar stands on the row that moved up into the deleted
    // one's place.
    EXPECT_EQ(shown.pixelColor(shown.width() - 3, shown.height() / 2), QColor(255, 255, 0));
}

// Another user changes (or deletes) text 1 while the delete's question is up, which is answered OK.
void AddendumTest::deleteWhileTheyChangeIt(bool theyDelete)
{
    addText(1, "One", "01/02/2024");
    addText(2, "Two", "01/03/2024");
    open();
    d.key(vbKeyDelete);
    ASSERT_NE(editor(), nullptr);
    // Registered before the click, so that their change lands after the editor has read the text
    // but before the delete is confirmed.
    rt::test::OtherUser::atBox(d, "Confirm Delete.", [&] {
        const rt::test::Row theirs{{QStringLiteral("RANTEXT"), Value("Their body")}};
        rt::test::OtherUser(siteFile())
            .changeOrRemove(QStringLiteral("RGTRAADDENDUM"),
                            rt::test::RowAt::key(QStringLiteral("RANTAG"), Value::longValue(1)),
                            theyDelete ? rt::test::Row{} : theirs);
    });
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.answer(vbOK, theyDelete ? "Deleted by Another User" : "Changed by Another User");
    d.click("cmdSaveAndExit");
    // Exactly the question and the refusal: no further box may follow.
    EXPECT_EQ(d.boxes().size(), 2u);
}

// The delete is refused, naming the change; the editor stays on the text as they left it, and
// deletes it when asked again.
TEST_F(AddendumTest, ADeleteConfirmedOverAnotherUsersChangeIsRefusedAndTheEditorShowsTheirText)
{
    deleteWhileTheyChangeIt(false);
    ASSERT_NE(editor(), nullptr) << "the editor closed on the text it had just shown as stored";
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("they changed Text."))) << d.lastBox().text.toStdString();
    EXPECT_EQ(d.text("txtRANTEXT").trimmed(), "Their body");
    EXPECT_EQ(rows("RGTRAADDENDUM").size(), 2);
    // The second delete goes through because the editor now holds their version, which matches
    // what is stored.
    d.answer(vbOK, "Confirm Delete.", "OK to Delete?");
    d.click("cmdSaveAndExit");
    backToList();
    ASSERT_EQ(rows("RGTRAADDENDUM").size(), 1);
    EXPECT_EQ(cell("lblRANTITLE", 0), " Two");
    EXPECT_EQ(locks(), 0);
}

// A text they deleted is gone from the list as the editor closes.
TEST_F(AddendumTest, ADeleteConfirmedAfterAnotherUsersDeleteLeavesTheListWithoutIt)
{
    deleteWhileTheyChangeIt(true);
    backToList();
    ASSERT_EQ(rows("RGTRAADDENDUM").size(), 1);
    EXPECT_EQ(cell("lblRANTITLE", 0), " Two");
    EXPECT_EQ(locks(), 0);
}

TEST_F(AddendumTest, ViewRefusesChanges)
{
    addText(1, "One", "01/02/2024");
    open();
    d.key(vbKeyV);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(d.text("cmdCancel"), "E&xit");
    // The box is raised by entering the text field, before anything is typed, and the focus is
    // sent to the exit button.
    d.answer(vbOK, "Changes Not Allowed", "Changes Not Allowed When Viewing.");
    d.focus("txtRANTEXT");
    EXPECT_EQ(d.focused(), "cmdCancel");
}

TEST_F(AddendumTest, ThePreviewPrintsTheTrimmedTitleOrNoticeAndTheTextAsStored)
{
    addText(1, "   ");
    // Both fields start with two blanks: the title must lose them in print and the body must keep
    // them.
    add("RGTRAADDENDUM", {{"RANTAG", 2}, {"RANTITLE", "  Fuel Terms "}, {"RANTEXT", "  First line\r\n\r\nThird"}});
    const struct {
        std::int32_t tag;
        const char* title;
    } cases[] = {{1, "NOTICE"}, {2, "Fuel Terms"}};
    for (const auto& c : cases) {
        frmRGTRATEXT03 preview;
        preview.strDATAPATH = site;
        // The preview finds its text by the row's bookmark and not by its tag, so the bookmark is
        // looked up for each case.
        preview.strRATEXTBookmark = bookmarkOf("RGTRAADDENDUM", "RANTAG", c.tag);
        d.show(preview);
        const Document& doc = preview.reportControl()->document();
        ASSERT_EQ(doc.pageCount(), 1);
        const auto* title = findText(doc, 0, c.title);
        ASSERT_NE(title, nullptr) << c.title;
        EXPECT_EQ(title->y, 500);
        EXPECT_EQ(d.text("lblProcess"), "Report Ready to Print");
        if (c.tag == 2) {
            const auto* first = findText(doc, 0, "  First line");
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->x, 600);
            EXPECT_EQ(first->y, 1300);
            EXPECT_NE(findText(doc, 0, "Third"), nullptr);
        }
        preview.unload();
    }
}

TEST_F(AddendumTest, PrintPreviewFromTheEditorAsksToSaveFirst)
{
    addText(1, "One", "01/02/2024");
    open();
    d.key(vbKeyE);
    ASSERT_NE(editor(), nullptr);
    d.type("txtRANTITLE", "Uno");
    d.answer(vbNo, "Confirm Save Changes.", "OK to Save Changes Before Print Preview?");
    d.click("cmdPrint");   // no preview, the change stays in the window
    EXPECT_EQ(d.text("txtRANTITLE").trimmed(), "Uno");
    d.answer(vbYes, "Confirm Save Changes.");
    QString title;
    // The preview is modal, so the click on cmdPrint returns only after this handler has closed
    // it; the handler must be in place first and copy the title out while the document still
    // exists.
    d.onModal([&](QWidget& w) {
        auto* preview = qobject_cast<frmRGTRATEXT03*>(&w);
        ASSERT_NE(preview, nullptr);
        const Document& doc = preview->reportControl()->document();
        if (doc.pageCount() > 0) title = doc.text(doc.page(0).ops.front()).toString();
        d.click("CmdExit");
    },
              "frmRGTRATEXT03");
    d.click("cmdPrint");
    // The title starts empty, so this also fails if the preview never came up.
    EXPECT_EQ(title, "Uno");
    EXPECT_EQ(rows("RGTRAADDENDUM")[0]["RANTITLE"].toString().trimmed(), "Uno");
}

}   // namespace
