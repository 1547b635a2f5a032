// The texts of repair-order invoices, addenda and remittance blocks: their lists, editors under
// record locks and previews, each case run on both kinds of text and driven as a user would.

#include "repair_fixture.h"
#include "support/otheruser.h"

#include "repair/frmRGTREMTEXT01.h"
#include "repair/frmRGTREMTEXT02.h"
#include "repair/frmRGTREMTEXT03.h"
#include "repair/frmRGTROITEXT01.h"
#include "repair/frmRGTROITEXT02.h"
#include "repair/frmRGTROITEXT03.h"

#include "net/qvnet.h"
#include "platform/report/reportcontrol.h"
#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/keys.h"

#include <memory>

using namespace repairtest;
using namespace rt::ui;
using rt::report::Document;

namespace {

// What differs between the two kinds of text where the tests need it by name. Table and field
// names come from TextKind, so a test written with v and k runs on both kinds unchanged.
struct Variant {
    const char* name;
    // A function, called only when a test object is built, so the table of variants does not need
    // the TextKind to exist when it is initialised.
    const TextKind& (*kind)();
    // Returns a new window that the caller owns; open() hands it to a unique_ptr.
    TextListWindow* (*newList)();
    const char* previewName;
    const char* editorCaption;
    const char* titleBox;   // the title (remarks) box and its field
    const char* bodyBox;    // a body box that a change can be typed into, and its field
    const char* bodyField;
    // Name of the list's label column that shows Yes or No for the default mark.
    const char* defaultCell;
};

// GoogleTest finds this function by its name and signature and uses it to show the parameter in
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

const Variant kVariants[] = {
    {"Addendum", invoiceAddendumText, []() -> TextListWindow* { return new frmRGTROITEXT01(); }, "frmRGTROITEXT03",
     "Repair Order Invoice Addendum Text", "txtROINTITLE", "txtROINTEXT", "ROINTEXT",
     "lblROINDEFAULT"},
    // The third line of the second column.
    {"Remittance", remittanceText, []() -> TextListWindow* { return new frmRGTREMTEXT01(); }, "frmRGTREMTEXT03",
     "Repair Order Invoice Remittance Text", "txtREMARKS", "txtREMTEXT23", "REMTEXT23",
     "lblREMDEFAULT"},
};

class TextsTest : public RepairTest, public ::testing::WithParamInterface<Variant> {
protected:
    // Must stay above k, which is initialised from it: members are initialised in the order of
    // their declaration.
    const Variant& v = GetParam();
    const TextKind& k = v.kind();
    QString net = p.folder(QStringLiteral("net"));
    std::unique_ptr<TextListWindow> list;

    void SetUp() override
    {
        RepairTest::SetUp();
        // Points the program at a network folder of the test's own. The record locks counted by
        // locks() are in the database created there.
        p.makePathDb(QStringLiteral("NETPATH"), net);
        rt::schema::createDatabase(QDir(net).filePath(QStringLiteral("CVLNET.mdb")), QStringLiteral("CVLNET"));
        // The counter for new tags, so the first text added through an editor gets tag 7. Rows
        // from addText() bring their own tags and do not use it.
        add("RGTTAGS", {{k.tagField, Value::longValue(7)}});
    }
    // Writes the row straight to the table, past editor, counter and locks. Only the first body
    // field is filled.
    void addText(std::int32_t tag, const QString& title, const QString& body = QStringLiteral("Body"))
    {
        add(k.table.toLatin1(), {{k.tagField, Value::longValue(tag)},
                                 {k.titleField, title},
                                 {k.dateField, QStringLiteral("01/02/2024")},
                                 {k.bodyFields[0], body}});
    }
    // Tests index the result by position and expect the rows in the order of their tags.
    QList<RowMap> stored() const { return rows(k.table.toLatin1(), k.tagField.toLatin1()); }
    void open()
    {
        // Paths and user are set before show(), since the window reads its data as it opens.
        list.reset(v.newList());
        list->strDATAPATH = site;
        list->strUSERPATH = user;
        list->strUSERNAME = QStringLiteral("tester");
        list->lngUSERTAG = 1;
        d.show(*list);
    }
    // Lets waiting events finish and then brings the list to the front, as when a user returns
    // from the editor. List cells and locks are checked after this.
    void backToList()
    {
        d.settle();
        list->activate();
    }
    // Null if the window in front is not an editor, so the tests also use it to ask whether one is
    // open.
    TextEditor* editor() const { return qobject_cast<TextEditor*>(d.window()); }
    QString cell(const QString& column, int row) const { return list->control<Label>(column, row)->caption(); }
    // Counts the locks of all users, so a lock held by someone else shows here too.
    int locks() const
    {
        return int(
            rt::test::rowsOf(QDir(net).filePath(QStringLiteral("CVLNET.mdb")), QStringLiteral("RECORDLOCKS")).size());
    }
    QString bookmarkOf(std::int32_t tag) const { return bookmarkIn(k.table, k.tagField, tag); }
    static const rt::report::Op* findText(const Document& doc, const QString& text)
    {
        for (const rt::report::Op& op : doc.page(0).ops)
            if (op.kind == rt::report::OpKind::Text && doc.text(op) == text) return &op;
        return nullptr;
    }
};

TEST_P(TextsTest, TwoUpdatesOnAnAddStoreOneRowAndTheListShowsIt)
{
    open();
    d.key(vbKeyA);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), QString::fromLatin1(v.editorCaption) + " - Add");
    d.type(v.titleBox, "Pay Terms");
    d.type(v.bodyBox, "Net 30");
    d.click("cmdUpdateStay");   // adds the row ...
    d.type(v.titleBox, "Pay Terms 2");
    d.click("cmdUpdateStay");   // ... and then edits it
    // The first update took 7 from the counter. The editor must keep that tag, or the next save
    // would add a second row.
    EXPECT_EQ(editor()->lngTag, 7);
    d.click("cmdSaveAndExit");
    backToList();
    const auto rowsNow = stored();
    ASSERT_EQ(rowsNow.size(), 1);
    EXPECT_EQ(rowsNow[0][k.tagField].toLong(), 7);
    EXPECT_EQ(rowsNow[0][k.titleField].toString(), "Pay Terms 2");
    EXPECT_EQ(rowsNow[0][v.bodyField].toString(), "Net 30");
    // No date was typed, and the field is stored as ten blanks.
    EXPECT_EQ(rowsNow[0][k.dateField].toString(), QString(10, u' '));
    EXPECT_EQ(rowsNow[0]["ADDNAME"].toString().trimmed(), "tester");
    // The later saves edited the row, so the editing name is filled in beside the adding one.
    EXPECT_EQ(rowsNow[0]["EDITNAME"].toString().trimmed(), "tester");
    EXPECT_EQ(cell("lbl" + k.cellNames[0], 0), " Pay Terms 2");
    EXPECT_EQ(cell(v.defaultCell, 0), "No");
}

TEST_P(TextsTest, CancelAfterTypingAsksAndTheLockGoesWithTheEditor)
{
    addText(1, "One");
    const auto before = stored();
    open();
    d.key(vbKeyE);
    ASSERT_NE(editor(), nullptr);
    // The lock is taken as the editor opens, before anything is typed.
    EXPECT_EQ(locks(), 1);
    d.type(v.bodyBox, "Changed");
    // Answering No must keep the editor open and put the focus back on the title box; only the Yes
    // below closes it.
    d.answer(vbNo, "Confirm Cancel.", "OK to Exit and Abandon Any Changes?");
    d.click("cmdCancel");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(d.focused(), v.titleBox);
    d.answer(vbYes, "Confirm Cancel.");
    d.click("cmdCancel");
    backToList();
    EXPECT_EQ(locks(), 0);
    // Compares the whole table with its state before the edit, so a change to any field would
    // show.
    EXPECT_EQ(stored(), before);
}

TEST_P(TextsTest, ARowLockedByAnotherUserOpensNoEditor)
{
    addText(1, "One");
    // False is the result expected when the lock is granted. From here on the row belongs to
    // another user.
    ASSERT_FALSE(qvLockRecord(1, k.table, 9, QStringLiteral("jsmith"), 90001));
    open();
    for (int key : {vbKeyE, vbKeyD}) {
        d.onModal([&](QWidget&) { d.click("cmdOK"); }, QStringLiteral("frmqvNETRLocked"));
        d.key(key);
        // The list is still the window in front after the message, so no editor was opened behind
        // it.
        EXPECT_EQ(d.window(), list.get());
    }
    // The one lock left is the other user's: the refused attempts neither added one nor removed
    // theirs.
    EXPECT_EQ(locks(), 1);
}

TEST_P(TextsTest, ViewRefusesChangesInEveryBox)
{
    addText(1, "One");
    open();
    d.key(vbKeyV);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(d.window()->windowTitle(), QString::fromLatin1(v.editorCaption) + " - View");
    EXPECT_EQ(d.text("cmdCancel"), "E&xit");
    // Viewing takes no lock, so it does not keep other users from editing the row.
    EXPECT_EQ(locks(), 0);
    for (const char* box : {v.titleBox, v.bodyBox}) {
        // Entering the box is enough to bring up the message, so an answer is lined up for each
        // box. The focus is then sent to the exit button.
        d.answer(vbOK, "Changes Not Allowed", "Changes Not Allowed When Viewing.");
        d.focus(box);
        EXPECT_EQ(d.focused(), "cmdCancel") << box;
    }
}

TEST_P(TextsTest, SetAsDefaultTwiceOnOneRowLeavesNoDefault)
{
    for (std::int32_t tag : {1, 2, 3}) addText(tag, QStringLiteral("Text %1").arg(tag));
    open();
    // Moves to the second row, so that the test can tell the chosen row from the first one.
    d.key(vbKeyDown);
    const auto shown = [&] {
        QStringList s;
        for (int r = 0; r < 3; ++r) s << cell(v.defaultCell, r);
        return s;
    };
    d.click("cmdSetDefault");
    EXPECT_EQ(shown(), QStringList({"No", "Yes", "No"}));
    // The same button on the row that is already the default takes the mark off and gives it to no
    // other row.
    d.click("cmdSetDefault");
    EXPECT_EQ(shown(), QStringList({"No", "No", "No"}));
    for (const auto& r : stored()) EXPECT_FALSE(r[k.defaultField].toBool());
}

// The list shows the text as no default; another user makes it the default meanwhile. Set As
// Default goes from what the list shows: refused, naming the mark, their default stands, and the
// list shows it.
TEST_P(TextsTest, SetAsDefaultOverAnotherUsersMarkIsRefused)
{
    for (std::int32_t tag : {1, 2}) addText(tag, QStringLiteral("Text %1").arg(tag));
    open();
    d.key(vbKeyDown);
    ASSERT_EQ(cell(v.defaultCell, 1), "No");
    // Written straight to the table while the list is open, so the list goes on showing No until
    // it reads the row again.
    rt::test::OtherUser(rgt()).change(k.table, rt::test::RowAt::where(k.tagField, Value::longValue(2)), k.defaultField,
                                      Value(true));
    d.answer(vbOK, "Changed by Another User");
    d.click("cmdSetDefault");
    d.settle();
    // The lined-up answer was used, so the message did come up.
    EXPECT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains("was changed by another user since the list showed it: they changed Default?."))
        << d.lastBox().text.toStdString();
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows[0][k.defaultField].toBool());
    EXPECT_TRUE(rows[1][k.defaultField].toBool()) << "their default was turned off";
    EXPECT_EQ(cell(v.defaultCell, 1), "Yes");
}

TEST_P(TextsTest, WithoutANewTagNothingIsWritten)
{
    open();
    d.key(vbKeyA);
    d.type(v.titleBox, "Pay Terms");
    // While the counter is held, no new tag can be had and the save must fail before it writes a
    // row.
    withCounterHeld([&] {
        d.answer(vbOK, "Error: qvGetNewTag");
        d.click("cmdSaveAndExit");
    });
    // The editor stays open, so what was typed is not lost.
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(stored().isEmpty());
}

TEST_P(TextsTest, PrintPreviewOfANewTextAsksToSaveItFirst)
{
    open();
    d.key(vbKeyA);
    d.answer(vbNo, "Confirm Save Changes.", "OK to Save Changes Before Print Preview?");
    d.click("cmdPrint");   // nothing stored, nothing to show
    EXPECT_TRUE(stored().isEmpty());
    d.type(v.titleBox, "Pay Terms");
    d.answer(vbYes, "Confirm Save Changes.");
    QString name;
    // Given without a window name, so it accepts whichever modal window opens; the name is kept
    // and compared after the click returns.
    d.onModal([&](QWidget& w) {
        name = w.objectName();
        d.click("CmdExit");
    });
    d.click("cmdPrint");
    EXPECT_EQ(name, v.previewName);
    EXPECT_EQ(stored().size(), 1);
}

// The preview opens with its labels and buttons where the window was designed, off the page,
// also after a resize before any Max View; Max View puts the page above them.
TEST_P(TextsTest, ThePreviewOpensWithItsLabelsAndButtonsOffThePage)
{
    addText(1, "Pay Terms", "First line");
    std::unique_ptr<TextPreview> preview(k.newPreview());
    preview->strDATAPATH = site;
    preview->strBookmark = bookmarkOf(1);
    d.show(*preview);
    auto offThePage = [&](const char* when) {
        const QWidget* page = preview->findChild<QWidget*>("VSPrinter");
        const QRect pageRect(rt::ui::left(page), rt::ui::top(page), rt::ui::width(page), rt::ui::height(page));
        for (const char* n : {"lblPaperSize", "lblProcess", "cmdBegin", "CmdExit"}) {
            const QWidget* w = preview->findChild<QWidget*>(n);
            // A hidden control cannot cover the page, so its position does not matter.
            if (!w->isVisible()) continue;
            const QRect r(rt::ui::left(w), rt::ui::top(w), rt::ui::width(w), rt::ui::height(w));
            EXPECT_FALSE(r.intersects(pageRect)) << when << ": " << n;
        }
    };
    offThePage("opened");
    // A change of size runs the window's own layout code, which must not move the controls onto
    // the page while Max View is off.
    preview->resize(preview->width() + 20, preview->height() + 20);
    d.settle();
    offThePage("resized");
    d.click("cmdBegin");
    d.settle();
    // The same button now offers the way back, which shows that Max View is on when the last check
    // runs.
    EXPECT_EQ(d.text("cmdBegin"), "&Restore");
    offThePage("maximised");
}

TEST_P(TextsTest, ThePreviewPlacesTitleAndTextByPaper)
{
    addText(1, "  Pay Terms ", "First line");
    const struct {
        int paper;
        // Paper 9 has positions of its own; papers 1 and 5 share theirs.
        int titleX, titleY, textX, textY;
    } cases[] = {{9, 1100, 1000, 900, 1800}, {1, 500, 500, 600, 1300}, {5, 500, 500, 600, 1300}};
    for (const auto& c : cases) {
        std::unique_ptr<TextPreview> preview(k.newPreview());
        preview->strDATAPATH = site;
        preview->strBookmark = bookmarkOf(1);
        // Set before show(), because the page is laid out as the window loads.
        preview->reportControl()->setPaperSize(c.paper);
        d.show(*preview);
        const Document& doc = preview->reportControl()->document();
        ASSERT_EQ(doc.pageCount(), 1);
        // The title was stored with blanks around it and is looked for without them, so the
        // preview has to trim it.
        const auto* title = findText(doc, "Pay Terms");
        const auto* text = findText(doc, "First line");
        ASSERT_NE(title, nullptr) << c.paper;
        ASSERT_NE(text, nullptr) << c.paper;
        EXPECT_EQ(std::pair(title->x, title->y), std::pair(c.titleX, c.titleY)) << c.paper;
        EXPECT_EQ(std::pair(text->x, text->y), std::pair(c.textX, c.textY)) << c.paper;
        EXPECT_EQ(d.text("lblProcess"), "Report Ready to Print");
        preview->unload();
    }
}

// Runs every test once for each kind. The names are appended to the test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, TextsTest, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.name); });

}   // namespace
