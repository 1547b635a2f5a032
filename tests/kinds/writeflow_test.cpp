// The write flow's order, pinned for both kinds of window that run it: a record window
// (RecordWindow) and a list's in-place entry (ListWindow), each on a line of LINES with rows of LOG
// beside it. Each hook writes what it saw into a trace: the check inside the write sees the row
// as written (after the row's compare), the dependent rows come after it, and a refusal inside
// rolls everything back and is shown after the rollback in the check's words, the typing kept and
// the hand-back not run; a hand-back that fails is no failed save and stores nothing twice.

#include "core/listwindow.h"
#include "core/qvfunctions.h"
#include "core/refusal.h"
#include "kinds/looks.h"
#include "kinds/recordwindow.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "linetables.h"
#include "support/driver.h"
#include "support/otheruser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace {

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;

// What the test asks of the hooks, and what they saw.
struct Script {
    // SetUp fills this in before a window exists. The windows' Form_Load and the fixture's readers
    // open the database from this path, each in a workspace of its own.
    QString file;
    bool refuseInside = false;   // the check inside the write refuses (once)
    bool failHandBack = false;   // the hand-back after the commit fails
    // Entries are added in the order the hooks run. The fixture's trace() joins them with "|" and
    // empties the list, so what a second Update adds is judged by itself.
    QStringList trace;
};

// The lines under the write lock, as the check inside reads them on a recordset of its own in the
// write's workspace: "L1=1,L2=3".
QString linesNow(rt::db::Database& db)
{
    // What this sees depends on the db passed in. With the window's own db_, called from the check
    // inside, it includes the row not yet committed; with a freshly opened one, as in stored(), it
    // shows what was committed.
    Recordset rs = db.openRecordset(QStringLiteral("LINES"));
    // The index puts the rows in LINENO order, so the text compared does not depend on the order
    // in which they were stored.
    rs.setIndex(QStringLiteral("LINENO"));
    QStringList lines;
    // An empty table skips the walk and gives an empty string, which is what the delete that goes
    // through expects as its stored lines.
    if (rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lines << rs[QStringLiteral("LINENO")].value().toString().trimmed() + QLatin1Char('=') +
                         rs[QStringLiteral("QTY")].value().toString();
    return lines.join(QLatin1Char(','));
}

// The shared body of both windows' holdsInside. It traces before it decides, so a refused write
// still leaves its "holds ..." entry, and the lines in that entry prove whether the row was
// already written when the check ran.
std::optional<rt::core::Refusal> holds(Script& s, rt::db::Database& db, RecordMode mode, QWidget* box)
{
    s.trace << QStringLiteral("holds ") + linesNow(db);
    if (!s.refuseInside) return std::nullopt;
    // Cleared before the refusal is returned, so the next Update of the same window passes the
    // check. The cases with a traceAgain depend on this.
    s.refuseInside = false;
    // A delete has no typing to go back to, so its refusal names no box. The refusal of an add or
    // an edit carries the box that should have the focus afterwards, which the cases expect to be
    // txtNOTE.
    if (mode == RecordMode::Delete)
        return rt::core::Refusal{QStringLiteral("The Line is Held."), vbExclamation, QStringLiteral("Cannot Delete"),
                                 nullptr};
    return rt::core::Refusal{errorsDetected(QStringLiteral("The Line is Held.")), vbCritical,
                             QStringLiteral("Cannot Update"), box};
}

// Adds one LOG row for an add and for an edit alike. The fixture stores one row beforehand, so a
// save that goes through once leaves 2, a write rolled back leaves 1, and a save run twice would
// show as 3.
void dependents(Script& s, Recordset& log, const QString& line)
{
    s.trace << QStringLiteral("dependents");
    log.addNew();
    log[QStringLiteral("LINENO")].setValue(line);
    log.update();
}

void removeDependents(Script& s, Recordset& log)
{
    s.trace << QStringLiteral("removeDependents");
    log.setIndex(QStringLiteral("LINENO"));
    // Each pass seeks from the index again instead of stepping on from the row just removed, and
    // the loop ends when no L1 row is left. The key is fixed because L1 is the one line the
    // fixture stores and the delete cases act on.
    for (log.seek(QStringLiteral("="), {Value("L1")}); !log.noMatch(); log.seek(QStringLiteral("="), {Value("L1")}))
        log.remove();
}

void handBack(Script& s)
{
    // Traced before the throw, so the case whose hand-back fails still ends its trace in "saved":
    // it shows that the hook was reached, not that it succeeded.
    s.trace << QStringLiteral("saved");
    if (s.failHandBack)
        throw rt::db::Error(3260, QStringLiteral("Could not update; currently locked by another user."));
}

// The record window: a line in boxes of its own; Update (Delete in Delete) closes it when done.
class RecordLine : public Form {
public:
    // Both this and the bookmark must be set before the window is shown, because Form_Load reads
    // them. The bookmark is used when the mode is not an add.
    QString mode = QStringLiteral("E");
    QString bookmark;

    // The hooks capture this and look up log_, db_ and the boxes when they run, not when they are
    // made. That matters because record_ is built before the boxes exist and before Form_Load
    // opens the recordsets.
    explicit RecordLine(Script& s)
        : Form(QStringLiteral("frmLINE")),
          s_(s),
          record_(*this,
                  {.name =
                       [](Recordset& rs) {
                           return QStringLiteral("Line ") + rs[QStringLiteral("LINENO")].value().toString();
                       },
                   .writeDependents = [this](Recordset&, bool) { dependents(s_, log_, txtLINENO->text().trimmed()); },
                   .saved = [this](bool) { handBack(s_); },
                   .deleteDependents = [this](Recordset&) { removeDependents(s_, log_); },
                   .holdsInside = [this](Recordset&) { return holds(s_, db_, record_.mode(), txtNOTE); }})
    {
        setCaption(QStringLiteral("Line"));
        setClientSize(6000, 3000);
        txtLINENO = addTextBox(QStringLiteral("txtLINENO"), {1500, 120, 1500, 285}, 10);
        txtQTY = addTextBox(QStringLiteral("txtQTY"), {1500, 465, 1500, 285}, 10);
        txtNOTE = addTextBox(QStringLiteral("txtNOTE"), {1500, 810, 1500, 285}, 10);
        cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {3900, 2400, 900, 375}, QStringLiteral("&Update"));
        cmdCancel = addButton(QStringLiteral("cmdCancel"), {4900, 2400, 900, 375}, QStringLiteral("&Cancel"));
        RecordBinding& fields = record_.binding();
        fields.bind(RecordBinding::box(txtLINENO), QStringLiteral("LINENO"),
                    RecordBinding::label(QStringLiteral("Line")));
        fields.bind(RecordBinding::box(txtQTY), QStringLiteral("QTY"), RecordBinding::label(QStringLiteral("Quantity")),
                    RecordBinding::asText, [](const QString& t) { return Value(t.trimmed().toDouble()); });
        fields.bind(RecordBinding::box(txtNOTE), QStringLiteral("NOTE"), RecordBinding::label(QStringLiteral("Note")));
        // b is captured by value, since the loop variable is gone by the time a box gets the
        // focus.
        for (TextBox* b : {txtLINENO, txtQTY, txtNOTE}) onGotFocus(b, [this, b] { record_.enter(b); });
        connect(cmdUpdate, &QPushButton::clicked, this, [this] {
            // One button serves both commands, chosen by the mode at the time of the click. Only a
            // delete asks its question first.
            const auto done = record_.deleting()
                                  ? record_.remove(QStringLiteral("OK to Delete?"), QStringLiteral("Confirm Delete"))
                                  : record_.update();
            // Any outcome but Done leaves the window open with its boxes as they are, which lets a
            // refused write be tried again without typing anew.
            if (done == RecordEdit::Outcome::Done) unload();
        });
        connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    }
    bool refusedInside() const { return record_.refusedInside(); }

protected:
    void Form_Load() override
    {
        // The lines and the log are opened from one database in one workspace, so a rollback of
        // the write takes the LOG rows with it, and the check inside, given db_, can read the row
        // before it is committed.
        ws_ = rt::db::Workspace::create(QStringLiteral("wksLINE"));
        db_ = ws_.openDatabase(s_.file);
        rs_ = db_.openRecordset(QStringLiteral("LINES"));
        log_ = db_.openRecordset(QStringLiteral("LOG"));
        // The window's record keeps working on rs_ itself, so the recordset has to be open here
        // and stay in place until Form_Unload. The mode follows before startAdd or load, as
        // adding() decides between the two.
        record_.setRecordset(&rs_);
        record_.setMode(mode);
        record_.setExitButton(cmdCancel);
        if (record_.adding())
            record_.startAdd();
        else
            record_.load(bookmark);
        cmdCancel->setFocus();
    }
    void Form_Unload(int&) override
    {
        // Let go in the reverse order of opening: recordsets, then the database, then the
        // workspace, so nothing opened from the workspace is still held when it closes.
        rs_ = log_ = Recordset();
        db_ = rt::db::Database();
        ws_.close();
    }

private:
    // Held by reference, so the Script must outlive the window. The fixture sees to it by closing
    // the windows in TearDown, before its members are destroyed.
    Script& s_;
    rt::kinds::RecordWindow record_;
    TextBox* txtLINENO;
    TextBox* txtQTY;
    TextBox* txtNOTE;
    CommandButton* cmdUpdate;
    CommandButton* cmdCancel;
    rt::db::Workspace ws_;
    rt::db::Database db_;
    Recordset rs_;
    Recordset log_;
};

// The list: the lines in rows, edited in place.
class ListLines : public ListWindow {
public:
    explicit ListLines(Script& s) : ListWindow(QStringLiteral("frmLINES")), s_(s)
    {
        using rt::kinds::rowPlaces;
        setCaption(QStringLiteral("Lines"));
        setClientSize(7000, 4000);
        addLabel(QStringLiteral("lblHLINENO"), {195, 300, 1500, 255}, QStringLiteral("Line"));
        addLabel(QStringLiteral("lblHQTY"), {1700, 300, 1500, 255}, QStringLiteral("Quantity"));
        addLabel(QStringLiteral("lblHNOTE"), {3200, 300, 1500, 255}, QStringLiteral("Note"));
        // Five rows for each column. The three arrays share the same row places and differ in
        // their left edge, so the labels of one line stand side by side.
        const auto line = addArray<Label>(QStringLiteral("lblLINENO"), 5, rowPlaces(195, 1500, 570));
        const auto qty = addArray<Label>(QStringLiteral("lblQTY"), 5, rowPlaces(1700, 1500, 570));
        const auto note = addArray<Label>(QStringLiteral("lblNOTE"), 5, rowPlaces(3200, 1500, 570));
        txtLINENO_ = addTextBox(QStringLiteral("txtLINENO"), {195, 2100, 1500, 285}, 10);
        TextBox* txtQTY = addTextBox(QStringLiteral("txtQTY"), {1700, 2100, 1500, 285}, 10);
        txtNOTE_ = addTextBox(QStringLiteral("txtNOTE"), {3200, 2100, 1500, 285}, 10);
        addNavigationStrip(4800, {300, 570, 840, 1110, 1650, 1920, 2190}, 240, 285, 540);
        auto button = [this](const char* name, int i, const char* caption) {
            // Buttons stand in slots of 840 with a width of 795, which leaves a gap of 45. Slot 1
            // starts at 1035, and slot 7 starts at 6075 and ends at 6870, inside the window's
            // width of 7000.
            return addButton(QString::fromLatin1(name), {195 + 840 * i, 3300, 795, 375}, QString::fromLatin1(caption));
        };
        CommandButton* add = button("cmdAdd", 0, "&Add");
        CommandButton* edit = button("cmdEdit", 1, "&Edit");
        CommandButton* del = button("cmdDelete", 2, "&Delete");
        CommandButton* update = button("cmdUpdate", 6, "&Update");
        CommandButton* exit = button("cmdExit", 7, "E&xit");
        addColumn(line, QStringLiteral("LINENO"), txtLINENO_);
        addColumn(qty, QStringLiteral("QTY"), txtQTY);
        addColumn(note, QStringLiteral("NOTE"), txtNOTE_);
        // Columns count from 1 in the order of the addColumn calls, so 2 is QTY. It gets the same
        // conversion as in the record window, so both kinds store the same value for the same
        // typing.
        setColumnStored(2, [](const QString& t) { return Value(t.trimmed().toDouble()); });
        setMarkers(QStringLiteral("End of List."), QStringLiteral("List is Empty."), 3);
        setCommands(add, edit, del, nullptr, update, exit);
    }

protected:
    void Form_Load() override
    {
        ws_ = rt::db::Workspace::create(QStringLiteral("wksLINES"));
        db_ = ws_.openDatabase(s_.file);
        // Opened from the same db_ that the list is loaded with, so that rows added to LOG belong
        // to the list's own write and are rolled back with it.
        log_ = db_.openRecordset(QStringLiteral("LOG"));
        LoadListWindow(db_, QStringLiteral("LINES"), QStringLiteral("LINENO"));
    }
    void Form_Unload(int&) override
    {
        // The list lets go of its rows first, while the database and the workspace it was loaded
        // from are still open.
        closeList();
        log_ = Recordset();
        db_ = rt::db::Database();
        ws_.close();
    }
    // The key comes from the entry's box. On an edit nobody types there, so it is the line the
    // entry was opened on.
    void writeDependents(Recordset&, bool) override { dependents(s_, log_, txtLINENO_->text().trimmed()); }
    void saved(bool) override { handBack(s_); }
    std::optional<rt::core::Refusal> holdsInside(Recordset&, RecordMode action) override
    {
        return holds(s_, db_, action, txtNOTE_);
    }
    // Here the override removes the row as well as its LOG rows. In the record window the matching
    // hook removes the LOG rows alone and the row is removed by the code that calls it.
    void deleteRecord(Recordset& rs) override
    {
        removeDependents(s_, log_);
        rs.remove();
    }

private:
    Script& s_;
    TextBox* txtLINENO_;
    TextBox* txtNOTE_;
    rt::db::Workspace ws_;
    rt::db::Database db_;
    Recordset log_;
};

// The same cases run against both kinds, so a change to the shared flow has to hold for each.
enum class Kind { Record,
                  List };

// The cases fill these fields by position, so a field added, dropped or moved here means going
// through every entry of kFlowCases.
struct FlowCase {
    const char* name;
    RecordMode mode;
    std::vector<std::pair<const char*, const char*>> typing;   // box, text
    bool theirChange;   // another user changes line L1's note before the write (a delete: while its question is up)
    bool refuseInside;                                         // the check inside refuses the first write
    bool failHandBack;
    std::vector<const char*> boxes;   // the titles of the boxes the first command shows
    const char* trace;                // "|"-separated
    const char* stored;               // the lines after it
    int logRows;
    bool staysOpen;        // the record window open, the list's entry open (Update shown)
    const char* focused;   // after it (empty: not judged)
    // a second Update (the refusal no longer holds): what it traces and stores
    const char* traceAgain;
    const char* storedAgain;
    int logRowsAgain;
};

// Found by googletest when it prints a parameter, so a failure names the case instead of dumping
// its bytes.
void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case starts from L1=1 with one LOG row. In the first, typing 2 makes the check see L1=2,
// the dependents bring LOG to 2 rows and "saved" closes the trace. Where their change is found,
// the trace is empty: not even the check ran. A delete that goes through traces no "saved", as the
// hand-back belongs to saves.
const FlowCase kFlowCases[] = {
    {"AnEditComparesThenHoldsOnTheRowWrittenThenWritesItsDependents",
     RecordMode::Edit,
     {{"txtQTY", "2"}},
     false,
     false,
     false,
     {},
     "holds L1=2|dependents|saved",
     "L1=2",
     2,
     false,
     "",
     nullptr,
     nullptr,
     0},
    {"AnAddHoldsWithItsRowAmongTheRowsThenWritesItsDependents",
     RecordMode::Add,
     {{"txtLINENO", "L2"}, {"txtQTY", "3"}},
     false,
     false,
     false,
     {},
     "holds L1=1,L2=3|dependents|saved",
     "L1=1,L2=3",
     2,
     false,
     "",
     nullptr,
     nullptr,
     0},
    {"TheirChangeIsToldBeforeTheCheckInsideRuns",
     RecordMode::Edit,
     {{"txtQTY", "2"}},
     true,
     false,
     false,
     {"Changed by Another User"},
     "",
     "L1=1",
     1,
     true,
     "",
     nullptr,
     nullptr,
     0},
    {"ARefusalInsideRollsBackShowsTheCheckAfterAndKeepsTheTyping",
     RecordMode::Edit,
     {{"txtQTY", "2"}},
     false,
     true,
     false,
     {"Cannot Update"},
     "holds L1=2",
     "L1=1",
     1,
     true,
     "txtNOTE",
     "holds L1=2|dependents|saved",
     "L1=2",
     2},
    {"AnAddRefusedInsideStoresNothingAndTheNextUpdateStoresItOnce",
     RecordMode::Add,
     {{"txtLINENO", "L2"}, {"txtQTY", "3"}},
     false,
     true,
     false,
     {"Cannot Update"},
     "holds L1=1,L2=3",
     "L1=1",
     1,
     true,
     "txtNOTE",
     "holds L1=1,L2=3|dependents|saved",
     "L1=1,L2=3",
     2},
    {"AHandBackThatFailsIsNoFailedSaveAndStoresNothingTwice",
     RecordMode::Add,
     {{"txtLINENO", "L2"}, {"txtQTY", "3"}},
     false,
     false,
     true,
     {"Error During Processing"},
     "holds L1=1,L2=3|dependents|saved",
     "L1=1,L2=3",
     2,
     false,
     "",
     nullptr,
     nullptr,
     0},
    {"ADeleteComparesThenHoldsThenRemovesItsDependents",
     RecordMode::Delete,
     {},
     false,
     false,
     false,
     {"Confirm Delete"},
     "holds L1=1|removeDependents",
     "",
     0,
     false,
     "",
     nullptr,
     nullptr,
     0},
    {"ADeleteTheyChangedIsToldBeforeTheCheckInsideRuns",
     RecordMode::Delete,
     {},
     true,
     false,
     false,
     {"Confirm Delete", "Changed by Another User"},
     "",
     "L1=1",
     1,
     true,
     "",
     nullptr,
     nullptr,
     0},
    {"ADeleteRefusedInsideRemovesNothingAndShowsTheCheckAfter",
     RecordMode::Delete,
     {},
     false,
     true,
     false,
     {"Confirm Delete", "Cannot Delete"},
     "holds L1=1",
     "L1=1",
     1,
     true,
     "",
     nullptr,
     nullptr,
     0},
};

class WriteFlowTest : public ::testing::TestWithParam<std::tuple<Kind, FlowCase>> {
protected:
    rt::test::Driver d;
    QTemporaryDir dir;
    Script s;

    // Stores line L1 with quantity 1 and note "x", and one LOG row for it. These are the numbers
    // the expected traces, lines and row counts start from.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        s.file = QDir(dir.path()).filePath(QStringLiteral("LINES.mdb"));
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        rt::db::Database db = ws.createDatabase(s.file);
        using T = rt::db::FieldType;
        kindstest::createLineTable(db, "LINES", {{"LINENO", T::Text}, {"QTY", T::Double}, {"NOTE", T::Text}});
        kindstest::createLineTable(db, "LOG", {{"LINENO", T::Text}});
        Recordset rs = db.openRecordset(QStringLiteral("LINES"));
        rs.addNew();
        rs[QStringLiteral("LINENO")].setValue(Value("L1"));
        rs[QStringLiteral("QTY")].setValue(Value(1.0));
        rs[QStringLiteral("NOTE")].setValue(Value("x"));
        rs.update();
        Recordset log = db.openRecordset(QStringLiteral("LOG"));
        log.addNew();
        log[QStringLiteral("LINENO")].setValue(Value("L1"));
        log.update();
        ws.close();
    }
    // The windows have to go first: they refer to s and hold the file open, and dir deletes its
    // directory when it is destroyed.
    void TearDown() override { d.closeWindows(); }

    rt::test::OtherUser they() const { return rt::test::OtherUser(s.file); }
    // Changes the note and not the quantity. The compare finds the row changed, while the lines
    // still read "L1=1", so the expected text shows that nothing of the window's own typing was
    // stored.
    void theirNote() const
    {
        they().change(QStringLiteral("LINES"), rt::test::RowAt::key(QStringLiteral("LINENO"), Value("L1")),
                      QStringLiteral("NOTE"), Value("theirs"));
    }
    // Reads through a new workspace, so a row the window has written but not committed does not
    // count as stored.
    QString stored()
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksREAD"));
        rt::db::Database db = ws.openDatabase(s.file);
        const QString lines = linesNow(db);
        db = rt::db::Database();
        ws.close();
        return lines;
    }
    int logRows()
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksREAD"));
        // The database and the recordset are temporaries that end with this statement, so nothing
        // is left open when the workspace closes on the next line.
        const int n = int(ws.openDatabase(s.file).openRecordset(QStringLiteral("LOG")).recordCount());
        ws.close();
        return n;
    }
    // Taken in the other user's session, before the window opens, and used by the window to find
    // the same row in its own recordset.
    QString bookmarkOfL1() const
    {
        QString found;
        they().on(QStringLiteral("LINES"), rt::test::RowAt::key(QStringLiteral("LINENO"), Value("L1")),
                  [&](Recordset& rs) { found = rs.bookmark(); });
        return found;
    }
    QString trace()
    {
        // Reading empties the trace, so it can be compared once for each command.
        const QString t = s.trace.join(QLatin1Char('|'));
        s.trace.clear();
        return t;
    }
    // Also clears the driver's list of boxes. After the second Update an empty result therefore
    // means that no new box came up.
    QStringList titles()
    {
        QStringList t;
        for (const auto& b : d.boxes()) {
            t << b.title;
            // a check's refusal in the check's own words
            if (b.title.startsWith(QLatin1String("Cannot")))
                EXPECT_TRUE(b.text.contains(QLatin1String("The Line is Held."))) << b.text.toStdString();
        }
        d.clearBoxes();
        return t;
    }
};

TEST_P(WriteFlowTest, RunsItsStepsInOrder)
{
    const auto& [kind, c] = GetParam();
    s.failHandBack = c.failHandBack;
    s.refuseInside = c.refuseInside;
    // Turns null when the window deletes itself on closing, which WA_DeleteOnClose below makes it
    // do. The checks after the command test it before touching the window.
    QPointer<Form> window;
    if (kind == Kind::Record) {
        auto* w = new RecordLine(s);
        w->mode = QString(recordLetter(c.mode));
        w->bookmark = bookmarkOfL1();
        window = w;
    } else {
        window = new ListLines(s);
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    d.show(*window);
    const bool deleting = c.mode == RecordMode::Delete;
    // The list needs its entry opened before anything can be typed, while the record window is
    // already in its mode when shown. A list's delete works on the row directly and opens no
    // entry.
    if (kind == Kind::List && !deleting)
        d.click(c.mode == RecordMode::Add ? QStringLiteral("cmdAdd") : QStringLiteral("cmdEdit"));
    // Both windows give their boxes and the Update button the same names, which is what lets one
    // table of cases drive them both.
    for (const auto& [box, text] : c.typing) d.type(QLatin1String(box), QLatin1String(text));
    if (!c.typing.empty()) d.key(vbKeyTab);
    // By now the window has loaded the row, so the compare inside the write finds a difference.
    // For a delete the change has to wait until the question is up, and the box callback makes it
    // there.
    if (c.theirChange && !deleting) theirNote();
    // Every box but the question comes after the write: the other user can write then, and finds
    // the lines as before it.
    QStringList seenAtBox;
    // Runs while a box is on screen. Reading the lines and then writing to LOG as another user
    // shows that the transaction is over and its locks are gone by then. The LOG row written
    // already holds L1, so the row counts and contents stay as expected.
    d.onBox([&](const rt::test::BoxRecord& box) {
        if (box.title == QLatin1String("Confirm Delete")) {
            if (c.theirChange) theirNote();
            return;
        }
        seenAtBox << stored();
        they().change(QStringLiteral("LOG"), rt::test::RowAt::first(), QStringLiteral("LINENO"), Value("L1"));
    });
    // Queued ahead, because the boxes come up while the click is still being handled.
    for (const char* title : c.boxes) d.answer(vbOK, QLatin1String(title));
    d.click(kind == Kind::List && deleting ? QStringLiteral("cmdDelete") : QStringLiteral("cmdUpdate"));
    d.settle();
    // The callback refers to locals of this test and belongs to the first command, so it is taken
    // off before anything else is clicked.
    d.onBox({});
    EXPECT_EQ(titles().join(QLatin1Char('|')), [&] {
        QStringList t;
        for (const char* b : c.boxes) t << QLatin1String(b);
        return t.join(QLatin1Char('|'));
    }());
    // What was stored when the box came up must equal the final state: L1=1 after a refusal
    // already rolled back, but L1=1,L2=3 when the hand-back fails, since the save was committed
    // before that box.
    for (const QString& seen : seenAtBox) EXPECT_EQ(seen, QLatin1String(c.stored));
    EXPECT_EQ(trace(), QLatin1String(c.trace));
    EXPECT_EQ(stored(), QLatin1String(c.stored));
    EXPECT_EQ(logRows(), c.logRows);
    // The two kinds show "still open" differently: the record window by being there and visible,
    // the list by its Update button, which is on screen while an entry is open.
    const auto open = [&] {
        return kind == Kind::Record ? window && window->isVisible() : d.visible(QStringLiteral("cmdUpdate"));
    };
    // (a list's delete opens no entry)
    if (kind == Kind::Record || !deleting) EXPECT_EQ(open(), c.staysOpen);
    // A record window that has closed is gone and cannot be asked. One still open must tell a
    // refusal by the check inside from another user's change, for which refusedInside() stays
    // false.
    if (kind == Kind::Record && window)
        EXPECT_EQ(static_cast<RecordLine*>(window.data())->refusedInside(), c.refuseInside);
    if (*c.focused) EXPECT_EQ(d.focused(), c.focused);
    // the typing stays where nothing was stored
    if (c.staysOpen && !deleting)
        for (const auto& [box, text] : c.typing) EXPECT_EQ(d.text(QLatin1String(box)).trimmed(), QLatin1String(text));
    // an Update after a save that went through stores nothing again
    if (!c.staysOpen && !deleting && window && d.visible(QStringLiteral("cmdUpdate"))) {
        d.click(QStringLiteral("cmdUpdate"));
        d.settle();
        EXPECT_EQ(stored(), QLatin1String(c.stored));
        EXPECT_EQ(logRows(), c.logRows);
    }
    if (!c.traceAgain) return;
    // An ASSERT, as the second click needs the button on screen.
    ASSERT_TRUE(open());
    // Nothing is typed again: the kept typing alone must be enough. For the refused add this gives
    // L1=1,L2=3 and 2 LOG rows, so the first try left neither a second L2 nor an extra LOG row
    // behind.
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    EXPECT_EQ(titles().join(QLatin1Char('|')), QString());
    EXPECT_EQ(trace(), QLatin1String(c.traceAgain));
    EXPECT_EQ(stored(), QLatin1String(c.storedAgain));
    EXPECT_EQ(logRows(), c.logRowsAgain);
    EXPECT_FALSE(open());
}

// Googletest needs names that are unique and made of letters, digits and underscores. The prefix
// keeps the two runs of a case apart, and a case's name must keep to those characters too.
std::string flowCaseName(const ::testing::TestParamInfo<std::tuple<Kind, FlowCase>>& info)
{
    return std::string(std::get<0>(info.param) == Kind::Record ? "RecordWindow_" : "ListEntry_") +
           std::get<1>(info.param).name;
}

// Two kinds by nine cases gives 18 tests. A new entry in kFlowCases runs for both kinds without
// further work.
INSTANTIATE_TEST_SUITE_P(Cases, WriteFlowTest,
                         ::testing::Combine(::testing::Values(Kind::Record, Kind::List),
                                            ::testing::ValuesIn(kFlowCases)),
                         flowCaseName);

// ---- the frame's promises, on the flow itself ------------------------------------------------------

// LINES with a unique index LINENO and a unique index TAG, CODES with a unique index also named
// LINENO (another table's), LOG beside them; line L1 of tag 1 and code C1 stored.
class FrameTest : public ::testing::Test {
protected:
    rt::test::Driver d;
    QTemporaryDir dir;
    QString file;
    // Unlike in WriteFlowTest, the workspace stays open through the whole test and the edits run
    // on these recordsets directly, with no window.
    rt::db::Workspace ws;
    rt::db::Database db;
    Recordset lines, codes, log;

    // Gives each index the name of its single field. An empty list makes a table without indexes,
    // as for LOG. The parts go in from the inside out: field into index, index into table, and the
    // table into the database last.
    static void uniqueTable(rt::db::Database& db, const char* name, std::initializer_list<const char*> indexed)
    {
        rt::db::TableDef td = db.createTableDef(QString::fromLatin1(name));
        td.fields().append(td.createField(QStringLiteral("LINENO"), rt::db::FieldType::Text, 20));
        td.fields().append(td.createField(QStringLiteral("TAG"), rt::db::FieldType::Long, 0));
        for (const char* key : indexed) {
            rt::db::Index ix = td.createIndex(QString::fromLatin1(key));
            ix.setUnique(true);
            ix.fields().append(ix.createField(QString::fromLatin1(key)));
            td.indexes().append(ix);
        }
        db.tableDefs().append(td);
    }
    // Adds and stores in one go, so a key already taken raises its error from update() here.
    // TakenKeyTest calls this inside the save's hooks for that reason.
    static void add(Recordset& rs, const char* line, std::int32_t tag)
    {
        rs.addNew();
        rs[QStringLiteral("LINENO")].setValue(Value(QString::fromLatin1(line)));
        rs[QStringLiteral("TAG")].setValue(Value::longValue(tag));
        rs.update();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = QDir(dir.path()).filePath(QStringLiteral("LINES.mdb"));
        ws = rt::db::Workspace::create(QStringLiteral("wksLINE"));
        db = ws.createDatabase(file);
        uniqueTable(db, "LINES", {"LINENO", "TAG"});
        uniqueTable(db, "CODES", {"LINENO"});
        uniqueTable(db, "LOG", {});
        lines = db.openRecordset(QStringLiteral("LINES"));
        codes = db.openRecordset(QStringLiteral("CODES"));
        log = db.openRecordset(QStringLiteral("LOG"));
        add(lines, "L1", 1);
        add(codes, "C1", 1);
    }
    void TearDown() override
    {
        // The recordsets go before the database and the workspace, and all of them before dir
        // removes the file.
        lines = codes = log = Recordset();
        db = rt::db::Database();
        ws.close();
    }

    // The rows of `table` as another user reads them: "L1,L2".
    QString rowsOf(const char* table) const
    {
        QStringList rows;
        // A session of its own sees committed rows only, so a row left over from a write that was
        // not rolled back properly would show here once committed.
        rt::test::OtherUser(file).session([&](rt::db::Database& theirs) {
            Recordset rs = theirs.openRecordset(QString::fromLatin1(table));
            if (rs.recordCount() > 0)
                for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                    rows << rs[QStringLiteral("LINENO")].value().toString().trimmed();
        });
        return rows.join(QLatin1Char(','));
    }
};

// An edit that the save's hooks opened on another recordset (setAlsoEdited) and that the failed
// or refused write left open is cancelled before the rollback, on a save and on a delete alike: a
// later Update of that recordset has nothing to write.
struct AlsoEditedCase {
    const char* name;
    RecordMode mode;
    // Picks what the hook throws: a Refused carrying its own message, or an engine error shown
    // under "Error During Processing".
    bool refused;   // the hook refuses (else the engine fails)
    RecordEdit::Outcome outcome;
    const char* box;
};
void PrintTo(const AlsoEditedCase& c, std::ostream* os) { *os << c.name; }

class AlsoEditedTest : public FrameTest, public ::testing::WithParamInterface<AlsoEditedCase> {};

TEST_P(AlsoEditedTest, AnEditTheFailedWriteLeftOpenNeverLandsLater)
{
    const AlsoEditedCase& c = GetParam();
    // Starts a LOG row and throws before its update(), leaving the edit open. One lambda serves
    // both paths: the delete hook takes it as it is, the save hook wraps it to drop the extra
    // argument.
    const auto leaveOpen = [&](Recordset&) {
        log.addNew();
        log[QStringLiteral("LINENO")].setValue(Value("LEFT"));
        log[QStringLiteral("TAG")].setValue(Value::longValue(9));
        if (c.refused)
            throw rt::core::Refused{
                {QStringLiteral("The Line is Held."), vbExclamation, QStringLiteral("Cannot Update"), nullptr}};
        throw rt::db::Error(3260, QStringLiteral("Could not update; currently locked by another user."));
    };
    RecordEdit edit(QStringLiteral("frmKIT"),
                    {.writeRow =
                         [](Recordset& rs, bool) { rs[QStringLiteral("LINENO")].setValue(Value("L2")); },
                     .writeDependents = [&](Recordset& rs, bool) { leaveOpen(rs); },
                     .deleteDependents = leaveOpen});
    edit.setRecordset(&lines);
    // Tells the edit which other recordset its hooks write to. It gets the address of the
    // fixture's log, the same object the hook leaves in the middle of an edit.
    edit.setAlsoEdited({&log});
    lines.moveFirst();
    // The recordset must stand on L1 before the row is taken, as this is the row the write is then
    // about.
    edit.take(lines);
    edit.setMode(c.mode);
    d.answer(vbOK, QLatin1String(c.box));
    // The delete's question reports asked = false, so no confirmation comes up and the one queued
    // answer is left for the box that tells of the failure or refusal.
    const RecordEdit::Outcome outcome = c.mode == RecordMode::Delete ? edit.remove({.question = [](Recordset&) { return RecordEdit::Question{.asked = false}; }}) : edit.update();
    EXPECT_EQ(outcome, c.outcome);
    // No answer left over means that the expected box did come up.
    EXPECT_EQ(d.pending(), 0);
    EXPECT_EQ(log.editMode(), rt::db::EditNone);
    // With no edit open, update() has nothing to write and raises an error. Had the edit been left
    // open, this call would store the "LEFT" row.
    EXPECT_THROW(log.update(), rt::db::Error);
    EXPECT_EQ(rowsOf("LOG"), QString());
    // On a save the row had already been given the key L2 when the hook threw, so reading L1 here
    // shows the rollback.
    EXPECT_EQ(rowsOf("LINES"), "L1");
}

INSTANTIATE_TEST_SUITE_P(
    Frame, AlsoEditedTest,
    ::testing::Values(AlsoEditedCase{"SaveFailed", RecordMode::Edit, false, RecordEdit::Outcome::Failed,
                                     "Error During Processing"},
                      AlsoEditedCase{"SaveRefused", RecordMode::Edit, true, RecordEdit::Outcome::Refused,
                                     "Cannot Update"},
                      AlsoEditedCase{"DeleteFailed", RecordMode::Delete, false, RecordEdit::Outcome::Failed,
                                     "Error During Processing"}),
    [](const ::testing::TestParamInfo<AlsoEditedCase>& info) { return std::string(info.param.name); });

// A key the row's own Update finds taken on the window's index is refused in the window's words;
// a unique index that refuses anything else inside the write (the row's other index, another
// table's index of the same name written beside the row or after it) is the engine's error.
struct TakenCase {
    const char* name;
    // With L1 of tag 1 stored, "L1" and 2 clash on LINENO alone, "L2" and 1 on TAG alone, and "L2"
    // and 2 on neither, which leaves C1 in CODES as the only clash.
    const char* line;   // the row's LINENO
    std::int32_t tag;   // the row's TAG
    bool beside;        // the save writes C1 into CODES beside the row (a list's saveRow)
    bool after;         // the dependents write C1 into CODES after the row
    RecordEdit::Outcome outcome;
    const char* box;
    const char* text;   // what the box says (in part)
};
void PrintTo(const TakenCase& c, std::ostream* os) { *os << c.name; }

class TakenKeyTest : public FrameTest, public ::testing::WithParamInterface<TakenCase> {};

TEST_P(TakenKeyTest, IsRefusedInTheWindowsWordsOnlyOnTheWindowsOwnIndex)
{
    const TakenCase& c = GetParam();
    RecordEdit::Hooks hooks{.writeDependents = [&](Recordset&, bool) {
        if (c.after) add(codes, "C1", 2);
    }};
    // Stores the row itself through add(), so the taken key is met inside this hook. The write
    // into CODES comes from the same hook, right after the row and before the dependents.
    hooks.saveRow = [&](Recordset& rs, bool) {
        add(rs, c.line, c.tag);
        if (c.beside) add(codes, "C1", 2);
    };
    RecordEdit edit(QStringLiteral("frmKIT"), hooks);
    edit.setRecordset(&lines);
    edit.setMode(RecordMode::Add);
    // Ties the window's words to the index LINENO of the edit's own recordset. CODES has an index
    // of the same name, so a match by name alone would give the wrong answer in the last two
    // cases.
    edit.refuseTakenKey(QStringLiteral("LINENO"), [] {
        return rt::core::Refusal{QStringLiteral("Line Already Exists."), vbExclamation, QStringLiteral("Cannot Add"),
                                 nullptr};
    });
    d.answer(vbOK, QLatin1String(c.box));
    EXPECT_EQ(edit.update(), c.outcome);
    // An ASSERT, because the next line reads the last box and needs one to have been shown.
    ASSERT_EQ(d.pending(), 0);
    EXPECT_TRUE(d.lastBox().text.contains(QLatin1String(c.text))) << d.lastBox().text.toStdString();
    // In the two CODES cases L2 was already written when the clash came, so finding L1 alone shows
    // that the row was rolled back with the rest.
    EXPECT_EQ(rowsOf("LINES"), "L1");
    EXPECT_EQ(rowsOf("CODES"), "C1");
}

// The first case looks for the window's sentence, the others for the name of the index in the
// engine's message, which shows that its error came through unchanged in that part.
INSTANTIATE_TEST_SUITE_P(
    Frame, TakenKeyTest,
    ::testing::Values(
        TakenCase{"TheWindowsIndex", "L1", 2, false, false, RecordEdit::Outcome::Refused, "Cannot Add",
                  "Line Already Exists."},
        TakenCase{"TheRowsOtherIndex", "L2", 1, false, false, RecordEdit::Outcome::Failed, "Error During Processing",
                  "'TAG'"},
        TakenCase{"AnotherTablesIndexBesideTheRow", "L2", 2, true, false, RecordEdit::Outcome::Failed,
                  "Error During Processing", "'LINENO'"},
        TakenCase{"AnotherTablesIndexAfterTheRow", "L2", 2, false, true, RecordEdit::Outcome::Failed,
                  "Error During Processing", "'LINENO'"}),
    [](const ::testing::TestParamInfo<TakenCase>& info) { return std::string(info.param.name); });

}   // namespace
