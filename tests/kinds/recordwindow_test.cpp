// The record window kit on a small window of its own (a line: quantity, unit price, hours, note,
// the amount computed from quantity and price, a limit its check reads), driven as a user does
// while another user's session changes or deletes the row: the modes, the refusals, the conflict
// box with the window's labels, the reload that keeps the typing, the checks of the second save,
// a value shown rounded, and a failure that stores nothing.

#include "kinds/recordwindow.h"

#include "core/qvfunctions.h"
#include "core/qvkeys.h"
#include "platform/db/engine.h"
#include "platform/ui/controls.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/seams.h"
#include "linetables.h"
#include "support/driver.h"
#include "support/lockinjector.h"
#include "support/otheruser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace rt::ui;
using rt::db::Recordset;
using rt::db::Value;
using rt::kinds::RecordWindow;

// Drives one small window, LineWindow, against a temporary database and compares the message
// boxes, the boxes on the form and the rows stored. The window gives its RecordWindow callbacks
// and field bindings in the constructor, and the recordset, mode and bookmark when it loads. Most
// situations are entries of kCases, run by one parameterised body that types, lets a second
// session interfere, clicks Update and, where asked, clicks it again. Adds that draw a number or
// meet a failure after the commit have tests of their own. Stored rows are read back through a
// separate workspace, so the checks see what was committed and not what the window holds.
QString twoDecimals(double v)
{
    return QString::number(std::round(v * 100) / 100, 'f', 2);
}

// Text that is no number, an empty box included, counts as 0, so an amount can be computed at any
// time. The refusal of "abc" comes from the field error set on leaving txtQTY, not from here.
double typedNumber(const QString& text)
{
    return text.trimmed().toDouble();
}

// The fixture window: one row of LINES, saved with a row of LOG beside it. A window that `stays`
// open after an add numbers the new line from COUNTER in the add's own transaction (0: none to
// give, it says so and stores nothing) and then edits the line it added.
class LineWindow : public Form {
public:
    QString file;
    QString mode = QStringLiteral("E");
    QString bookmark;
    std::function<void()> afterCommit;   // after an add's commit, before the window edits the line

    // The callbacks given to record_ capture this and use controls and recordsets that do not
    // exist yet at that point. The control pointers are set in the constructor body and the
    // recordsets in Form_Load, so none of the callbacks may run before then.
    explicit LineWindow(bool stays = false)
        : Form(QStringLiteral("frmLINE")),
          record_(
              *this,
              {.name =
                   [](Recordset& rs) {
                       return QStringLiteral("Line ") + rs[QStringLiteral("LINENO")].value().toString();
                   },
               .fill = [this](Recordset& rs) { lblLIMIT->setCaption(rs[QStringLiteral("MAXQTY")].value().toString()); },
               .checks =
                   [this](bool) {
                       // The limit is taken from the label and not from the row, so another user's
                       // lower limit counts once a reload has filled the label. A quantity of 50
                       // passes against 100 and is refused when the label reads 40.
                       if (typedNumber(txtQTY->text()) <= lblLIMIT->caption().toDouble()) return true;
                       MsgBox(QStringLiteral("Quantity Over Limit."), vbCritical, QStringLiteral("Cannot Update"));
                       txtQTY->setFocus();
                       return false;
                   },
               .writeRecord =
                   [this](Recordset& rs, bool adding) {
                       rs[QStringLiteral("EDITTIME")].setValue(QStringLiteral("stamp"));
                       // numberedAdd has set number_ before it calls the writes that lead here.
                       // The limit is stored as well because the window goes on to edit this line,
                       // and fill then takes the label from MAXQTY.
                       if (adding && addTogether_) {
                           rs[QStringLiteral("OTHER")].setValue(number_);
                           rs[QStringLiteral("MAXQTY")].setValue(lblLIMIT->caption().toDouble());
                       }
                   },
               .writeDependents =
                   [this](Recordset&, bool) {
                       // An edit logs a row just as an add does, so an add followed by one edit of
                       // the same line leaves two rows in LOG.
                       log_.addNew();
                       log_[QStringLiteral("LINENO")].setValue(txtLINENO->text());
                       log_.update();
                   },
               .saved =
                   [this](bool adding) {
                       // The hook runs before editAdded, which puts another user's change exactly
                       // between the commit and the moment the window takes up its new line.
                       if (adding && afterCommit) afterCommit();
                       if (adding && addTogether_) record_.editAdded(rs_.lastModified());
                   },
               .reloaded = [this] { showAmount(); },
               .addTogether = stays ? std::function<bool(const std::function<void()>&)>(
                                          [this](const std::function<void()>& writes) { return numberedAdd(writes); })
                                    : nullptr})
    {
        // The member's own initialiser sets it to false after record_ is built, so it can get its
        // value only here. The callbacks read it when they run, not when they are made.
        addTogether_ = stays;
        setCaption(QStringLiteral("Line"));
        setClientSize(6000, 3600);
        const char* const names[] = {"txtLINENO", "txtQTY", "txtPRICE", "txtHOURS", "txtNOTE"};
        TextBox* boxes[5];
        // Rows are 345 apart, so txtQTY (i = 1) has its top at 465, level with lblAMOUNT, and
        // txtLINENO at 120, level with lblLIMIT.
        for (int i = 0; i < 5; ++i)
            boxes[i] = addTextBox(QString::fromLatin1(names[i]), {1500, 120 + 345 * i, 1500, 285}, 20);
        txtLINENO = boxes[0];
        txtQTY = boxes[1];
        txtPRICE = boxes[2];
        txtHOURS = boxes[3];
        txtNOTE = boxes[4];
        lblAMOUNT = addLabel(QStringLiteral("lblAMOUNT"), {3200, 465, 1200, 285});
        lblLIMIT = addLabel(QStringLiteral("lblLIMIT"), {3200, 120, 1200, 285});
        bwErrorBox1 = addErrorBox(QStringLiteral("bwErrorBox1"), {120, 1900, 4000, 900});
        cmdUpdate = addButton(QStringLiteral("cmdUpdate"), {3900, 3000, 900, 375}, QStringLiteral("&Update"));
        cmdCancel = addButton(QStringLiteral("cmdCancel"), {4900, 3000, 900, 375}, QStringLiteral("E&xit"));

        RecordBinding& fields = record_.binding();
        using RB = RecordBinding;
        // These two are a pair, one for showing a stored value and one for turning the typed text
        // back into a value.
        auto number = [](const Value& v) { return QString::number(v.toDouble()); };
        auto stored = [](const QString& t) { return Value(typedNumber(t)); };
        fields.bind(RB::box(txtLINENO), QStringLiteral("LINENO"), RB::label(QStringLiteral("Line")));
        fields.bind(RB::box(txtQTY), QStringLiteral("QTY"), RB::label(QStringLiteral("Quantity")), number, stored);
        fields.bind(
            RB::box(txtPRICE), QStringLiteral("PRICE"), RB::label(QStringLiteral("Unit Price")),
            [](const Value& v) { return twoDecimals(v.toDouble()); }, stored);
        // The stored 7.125 is shown as 7.13, so writing the box back untouched would change the
        // value; the case that edits just the note expects 7.125 to survive. Typed hours are
        // narrowed to float because the field is a Single.
        fields.bind(
            RB::box(txtHOURS), QStringLiteral("HOURS"), RB::label(QStringLiteral("Hours")),
            [](const Value& v) { return twoDecimals(v.toDouble()); },
            [](const QString& t) { return Value(float(typedNumber(t))); });
        fields.bind(RB::box(txtNOTE), QStringLiteral("NOTE"), RB::label(QStringLiteral("Note")));
        // The amount comes from the boxes, so it follows both the typing and a reload: with 3
        // typed and their price of 20 loaded, the next save stores 60.
        fields.computed(QStringLiteral("AMOUNT"), RB::label(QStringLiteral("Amount")),
                        {QStringLiteral("QTY"), QStringLiteral("PRICE")},
                        [this] { return Value(typedNumber(txtQTY->text()) * typedNumber(txtPRICE->text())); });
        // The limit has no box, yet a change to it must still refuse the save, because the check
        // on the quantity was made against the old one.
        fields.reads(QStringLiteral("MAXQTY"), RB::label(QStringLiteral("Limit")));
        // Each save stamps this field, so another user's stamp alone must not count as a conflict.
        // OTHER is not bound at all, and a change there does not refuse a save either.
        fields.keepLast({QStringLiteral("EDITTIME")});

        // Entering a box is the point where a window opened for viewing refuses: that case merely
        // focuses txtNOTE and expects the message, with the focus back on cmdCancel.
        for (TextBox* b : boxes) onGotFocus(b, [this, b] { record_.enter(b); });
        // The check runs when the box is left, so a test has to move the focus away before it
        // clicks Update. An empty quantity is accepted and clears the error; "abc" sets it under
        // index 1, the same index that a later valid text clears.
        onLostFocus(txtQTY, [this] {
            if (txtQTY->text().trimmed().isEmpty() || [&] {
                    bool ok = false;
                    txtQTY->text().trimmed().toDouble(&ok);
                    return ok;
                }())
                qvClearFieldError(bwErrorBox1, kWhite, txtQTY, 1);
            else
                qvShowFieldError(bwErrorBox1, kFieldErrorColor, txtQTY, 1, QStringLiteral("Quantity is not a Number."));
            showAmount();
        });
        // The mode is asked at each click, because a window that stays open changes from adding to
        // editing between two clicks.
        connect(cmdUpdate, &QPushButton::clicked, this, [this] {
            const RecordWindow::Outcome done = record_.mode() == rt::kinds::RecordMode::Delete
                                                   ? record_.remove(QStringLiteral("OK to Delete?"),
                                                                    QStringLiteral("Confirm Delete."))
                                                   : record_.update();
            // The flag belongs to the window and not to the mode, so a window that stays after its
            // add also stays after the edits that follow. Any outcome other than Done leaves the
            // window open with its typing.
            if (done == RecordWindow::Outcome::Done && !addTogether_) unload();
        });
        connect(cmdCancel, &QPushButton::clicked, this, [this] { unload(); });
    }

protected:
    void Form_Load() override
    {
        ws_ = rt::db::Workspace::create(QStringLiteral("wksLINE"));
        rt::db::Database db = ws_.openDatabase(file);
        rs_ = db.openRecordset(QStringLiteral("LINES"));
        log_ = db.openRecordset(QStringLiteral("LOG"));
        counter_ = db.openRecordset(QStringLiteral("COUNTER"));
        bwErrorBox1->setVisible(false);
        // The recordset and the mode have to be set before the branch below: adding() depends on
        // the mode, and startAdd and load work on the recordset.
        record_.setRecordset(&rs_);
        record_.setMode(rt::kinds::recordMode(mode));
        record_.setExitButton(cmdCancel);
        record_.setErrorBox(bwErrorBox1, [this](int) { return txtQTY; });
        if (record_.adding()) {
            // A new line has no stored row to take a limit from, so the label gets one here; the
            // check would otherwise compare with an empty caption, which reads as 0, and refuse
            // any quantity above that.
            lblLIMIT->setCaption(QStringLiteral("100"));
            record_.startAdd();
        } else {
            record_.load(bookmark);
        }
        // The amount label is not bound to a field, so it is computed once the boxes have been
        // filled.
        showAmount();
        // Starting on the exit button means no text box is entered by opening the window, which in
        // view mode would bring up the refusal at once.
        cmdCancel->setFocus();
    }
    void Form_Unload(int& cancel) override
    {
        (void)cancel;
        // The recordsets are let go before the workspace they were opened through is closed.
        rs_ = log_ = counter_ = Recordset();
        ws_.close();
    }

private:
    // Draws the number and writes the line in one transaction, so the two are stored together or
    // not at all. With COUNTER at 5 the line gets 5 and the counter goes to 6; if a later write
    // fails, the counter is back at 5. The result is true when writes() has run to its end.
    bool numberedAdd(const std::function<void()>& writes)
    {
        bool drawn = false;
        qvWriteTogether(ws_,
                        [&] {
                            counter_.moveFirst();
                            const std::int32_t n = counter_[QStringLiteral("N")].value().toLong();
                            // Leaving here skips writes(), so the transaction has nothing to store
                            // and drawn stays false.
                            if (n <= 0) return;
                            counter_.edit();
                            counter_[QStringLiteral("N")].setValue(Value::longValue(n + 1));
                            counter_.update();
                            // This has to come before writes(), because writeRecord puts number_
                            // into the line.
                            number_ = QString::number(n);
                            writes();
                            drawn = true;
                        },
                        {&rs_, &log_, &counter_});
        // The message is shown after the transaction has ended, so no locks are held while the
        // user reads it.
        if (!drawn) MsgBox(QStringLiteral("No number to give."), vbExclamation, QStringLiteral("Number Not Assigned"));
        return drawn;
    }
    void showAmount()
    {
        lblAMOUNT->setCaption(twoDecimals(typedNumber(txtQTY->text()) * typedNumber(txtPRICE->text())));
    }

    // Form_Load gives it the address of rs_, so rs_ has to remain a member that lives as long as
    // the window.
    RecordWindow record_;
    TextBox* txtLINENO;
    TextBox* txtQTY;
    TextBox* txtPRICE;
    TextBox* txtHOURS;
    TextBox* txtNOTE;
    Label* lblAMOUNT;
    Label* lblLIMIT;
    bwErrorBox* bwErrorBox1;
    CommandButton* cmdUpdate;
    CommandButton* cmdCancel;
    rt::db::Workspace ws_;
    Recordset rs_;
    Recordset log_;
    Recordset counter_;
    bool addTogether_ = false;
    QString number_;   // drawn by the add that stays
};

// The title must match exactly, while the text need only occur somewhere in the box, so a case can
// leave out the line's name.
struct Shown {
    const char* title;
    const char* text;   // a part of the box's text
};

// One run of the window. The list in first does two jobs: it gives the answers to queue and the
// boxes to expect, and when it is empty the save counts as gone through, so one LOG row is
// expected. A delete always asks its question, so its list is never empty.
struct KitCase {
    const char* name;
    const char* mode;
    std::vector<std::pair<const char*, const char*>> typing;       // box, text; a null text only enters it
    // Called with the row already found; it may change, remove or replace it.
    std::function<void(Recordset&)> meanwhile;   // the other user, on line L1 (a delete: while its question is up)
    int failAtWrite;                                               // the save's n-th row write fails (0: none)
    std::vector<Shown> first;                                      // the boxes the first Update shows
    const char* storedFirst;                                       // "QTY|PRICE|AMOUNT|HOURS|NOTE", "<gone>"
    std::vector<std::pair<const char*, const char*>> shownAfter;   // the boxes after it
    // Needs the window still open, so it suits cases whose first save was refused.
    bool again;                                                    // a second Update
    std::vector<Shown> second;
    // May stay null when there is no second Update, as the test returns before reading it.
    const char* storedSecond;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; without it
// a failure would show the raw bytes of the struct.
void PrintTo(const KitCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each call is an edit and update of its own, so a case that sets two fields makes two separate
// writes.
void set(Recordset& rs, const char* field, const Value& v)
{
    rs.edit();
    rs[QString::fromLatin1(field)].setValue(v);
    rs.update();
}

const Shown kChanged{"Changed by Another User", "Line L1 was changed by another user since you opened it: they changed "};

// The cases start from the row that SetUp stores: quantity 1, price 10, amount 10, hours 7.125,
// note x, limit 100. In the case where both users change the quantity, they store 3 and 30 while 2
// is typed: the first save is refused and the boxes show 2 and 20.00. The second save goes through
// and stores 2|10|20, since their values have been seen by then.
const KitCase kCases[] = {
    {"AddStoresEveryBoxWithItsAmountAndDependentRow",
     "A",
     {{"txtLINENO", "L2"}, {"txtQTY", "3"}, {"txtPRICE", "2"}, {"txtHOURS", "1"}, {"txtNOTE", "new"}},
     {},
     0,
     {},
     "3|2|6|1|new",
     {},
     false,
     {},
     nullptr},
    {"EditWritesOnlyWhatWasTypedAndLeavesAValueShownRoundedAlone",
     "E",
     {{"txtNOTE", "y"}},
     {},
     0,
     {},
     "1|10|10|7.125|y",
     {},
     false,
     {},
     nullptr},
    {"DeleteRemovesTheRowAfterTheQuestion", "D", {}, {}, 0, {{"Confirm Delete.", "OK to Delete?"}}, "<gone>", {}, false, {}, nullptr},
    {"DeleteIsRefusedWhenTheyChangedAFieldTheWindowShows",
     "D",
     {},
     [](Recordset& rs) { set(rs, "NOTE", "theirs"); },
     0,
     {{"Confirm Delete.", "OK to Delete?"},
      {kChanged.title, "Line L1 was changed by another user since you opened it: they changed Note.\r\n"}},
     "1|10|10|7.125|theirs",
     {{"txtNOTE", "theirs"}},
     false,
     {},
     nullptr},
    {"DeleteGoesThroughWhenTheyChangedAFieldTheWindowDoesNotShow",
     "D",
     {},
     [](Recordset& rs) { set(rs, "OTHER", "z"); },
     0,
     {{"Confirm Delete.", "OK to Delete?"}},
     "<gone>",
     {},
     false,
     {},
     nullptr},
    {"DeleteIsRefusedAsDeletedWhenTheyDeletedAndAddedTheLineAgain",
     "D",
     {},
     [](Recordset& rs) {
         // The row returns with the same number and the same shown values, so comparing the key or
         // the fields would find no difference. The case expects the delete to be refused because
         // it is no longer the row that was opened.
         rs.remove();
         rs.addNew();
         for (const auto& [field, value] : {std::pair<const char*, Value>{"LINENO", "L1"},
                                            {"QTY", 1.0},
                                            {"PRICE", 10.0},
                                            {"AMOUNT", 10.0},
                                            {"HOURS", 7.125f},
                                            {"NOTE", "x"},
                                            {"MAXQTY", 100.0}})
             rs[QString::fromLatin1(field)].setValue(value);
         rs.update();
     },
     0,
     {{"Confirm Delete.", "OK to Delete?"},
      {"Deleted by Another User", "Line L1 was deleted by another user since you opened it."}},
     "1|10|10|7.125|x",
     {},
     false,
     {},
     nullptr},
    {"ViewRefusesChanges",
     "V",
     {{"txtNOTE", nullptr}},
     {},
     0,
     {{"Changes Not Allowed", "Changes Not Allowed When Viewing."}},
     "1|10|10|7.125|x",
     {},
     false,
     {},
     nullptr},
    {"TheSameFieldChangedRefusesAndKeepsTheTyping",
     "E",
     {{"txtQTY", "2"}},
     [](Recordset& rs) {
         set(rs, "QTY", 3.0);
         set(rs, "AMOUNT", 30.0);
     },
     0,
     {{kChanged.title, "they changed Quantity, Amount.\r\n"}},
     "3|10|30|7.125|x",
     {{"txtQTY", "2"}, {"lblAMOUNT", "20.00"}},
     true,
     {},
     "2|10|20|7.125|x"},
    {"AnotherFieldTheWindowShowsChangedRefusesAndShowsTheirs",
     "E",
     {{"txtQTY", "3"}},
     [](Recordset& rs) {
         set(rs, "PRICE", 20.0);
         set(rs, "AMOUNT", 20.0);
     },
     0,
     {{kChanged.title, "they changed Unit Price, Amount.\r\n"}},
     "1|20|20|7.125|x",
     {{"txtQTY", "3"}, {"txtPRICE", "20.00"}, {"lblAMOUNT", "60.00"}},
     true,
     {},
     "3|20|60|7.125|x"},
    {"AFieldItsChecksReadChangedRefusesAndTheSecondSaveRunsTheChecks",
     "E",
     {{"txtQTY", "50"}},
     [](Recordset& rs) { set(rs, "MAXQTY", 40.0); },
     0,
     {{kChanged.title, "they changed Limit.\r\n"}},
     "1|10|10|7.125|x",
     {{"txtQTY", "50"}, {"lblLIMIT", "40"}},
     true,
     {{"Cannot Update", "Quantity Over Limit."}},
     "1|10|10|7.125|x"},
    {"ARowDeletedMeanwhileIsNotMadeAgain",
     "E",
     {{"txtNOTE", "y"}},
     [](Recordset& rs) { rs.remove(); },
     0,
     {{"Deleted by Another User", "Line L1 was deleted by another user since you opened it."}},
     "<gone>",
     {{"txtNOTE", "y"}},
     true,
     {{"Deleted by Another User", "Line L1 was deleted by another user since you opened it."}},
     "<gone>"},
    {"AValueShownRoundedIsNotWrittenOverAnotherUsersValue",
     "E",
     {{"txtNOTE", "y"}},
     [](Recordset& rs) { set(rs, "HOURS", Value(8.0f)); },
     0,
     {{kChanged.title, "they changed Hours.\r\n"}},
     "1|10|10|8|x",
     {{"txtHOURS", "8.00"}, {"txtNOTE", "y"}},
     true,
     {},
     "1|10|10|8|y"},
    {"TheirStampAndAFieldTheWindowDoesNotShowAreNoConflict",
     "E",
     {{"txtQTY", "2"}},
     [](Recordset& rs) {
         set(rs, "EDITTIME", "theirs");
         set(rs, "OTHER", "z");
     },
     0,
     {},
     "2|10|20|7.125|x",
     {},
     false,
     {},
     nullptr},
    {"AFailureStoresNothingAndKeepsTheTyping",
     "E",
     {{"txtQTY", "2"}},
     {},
     2,
     {{"Error During Processing", "Could not update; currently locked by another user."}},
     "1|10|10|7.125|x",
     {{"txtQTY", "2"}},
     true,
     {},
     "2|10|20|7.125|x"},
    {"AFieldErrorRefusesTheUpdate",
     "E",
     {{"txtQTY", "abc"}, {"txtNOTE", nullptr}},
     {},
     0,
     {{"Cannot Update", "Errors Detected: \r\n\r\nQuantity is not a Number."}},
     "1|10|10|7.125|x",
     {{"txtQTY", "abc"}},
     false,
     {},
     nullptr},
};

class RecordWindowKitTest : public ::testing::TestWithParam<KitCase> {
protected:
    rt::test::Driver d;
    QTemporaryDir dir;
    QString file;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = QDir(dir.path()).filePath(QStringLiteral("LINES.mdb"));
        auto ws = rt::db::Workspace::create(QStringLiteral("wksFIX"));
        rt::db::Database db = ws.createDatabase(file);
        using T = rt::db::FieldType;
        kindstest::createLineTable(db, "LINES",
                                   {{"LINENO", T::Text},
                                    {"QTY", T::Double},
                                    {"PRICE", T::Double},
                                    {"AMOUNT", T::Double},
                                    {"HOURS", T::Single},
                                    {"NOTE", T::Text},
                                    {"MAXQTY", T::Double},
                                    {"OTHER", T::Text},
                                    {"EDITTIME", T::Text}});
        kindstest::createLineTable(db, "LOG", {{"LINENO", T::Text}});
        // COUNTER needs a LINENO column because createLineTable puts its index on that field in
        // each table it makes; the counter's row leaves it unset.
        kindstest::createLineTable(db, "COUNTER", {{"LINENO", T::Text}, {"N", T::Long}});
        Recordset rs = db.openRecordset(QStringLiteral("LINES"));
        rs.addNew();
        // Hours of 7.125 are exact in a Single but do not fit two decimals, which is what the
        // cases about rounded display rely on.
        const std::pair<const char*, Value> row[] = {{"LINENO", "L1"},  {"QTY", 1.0},      {"PRICE", 10.0},
                                                     {"AMOUNT", 10.0},  {"HOURS", 7.125f}, {"NOTE", "x"},
                                                     {"MAXQTY", 100.0}, {"OTHER", "o"},    {"EDITTIME", "then"}};
        for (const auto& [field, value] : row) rs[QString::fromLatin1(field)].setValue(value);
        rs.update();
        Recordset counter = db.openRecordset(QStringLiteral("COUNTER"));
        counter.addNew();
        counter[QStringLiteral("N")].setValue(Value::longValue(5));
        counter.update();
        ws.close();
    }
    // Windows have to be closed before the members are destroyed, since dir removes the database
    // file that an open window still uses.
    void TearDown() override { d.closeWindows(); }

    // The other user, in a session of their own.
    rt::test::OtherUser they() const { return rt::test::OtherUser(file); }
    static rt::test::RowAt line(const char* number)
    {
        return rt::test::RowAt::key(QStringLiteral("LINENO"), Value(number));
    }
    void otherUser(const std::function<void(Recordset&)>& act) const
    {
        they().on(QStringLiteral("LINES"), line("L1"), act);
    }
    // The bookmark is read in the other user's session and then used by the window on a recordset
    // of its own, so it has to mean the same row in both.
    QString bookmarkOfL1()
    {
        QString found;
        otherUser([&](Recordset& rs) { found = rs.bookmark(); });
        return found;
    }
    // The line as stored, and how many rows of LOG stand beside it.
    QString stored(const char* line)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksREAD"));
        rt::db::Database db = ws.openDatabase(file);
        Recordset rs = db.openRecordset(QStringLiteral("LINES"));
        // The index must be chosen before seek, which looks the value up in the current index.
        rs.setIndex(QStringLiteral("LINENO"));
        rs.seek(QStringLiteral("="), {Value(QString::fromLatin1(line))});
        QString out = QStringLiteral("<gone>");
        if (!rs.noMatch()) {
            // An empty field still keeps its place between the bars, so a line without a note ends
            // in one: "3|2|6|0|".
            QStringList v;
            for (const char* f : {"QTY", "PRICE", "AMOUNT", "HOURS", "NOTE"})
                v << rs[QString::fromLatin1(f)].value().toString().trimmed();
            out = v.join(QLatin1Char('|'));
        }
        ws.close();
        return out;
    }
    // A field of LINES in the row of `line`, and the number COUNTER gives next.
    QString storedField(const char* line, const char* field)
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksREAD"));
        Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("LINES"));
        rs.setIndex(QStringLiteral("LINENO"));
        rs.seek(QStringLiteral("="), {Value(QString::fromLatin1(line))});
        // A missing line gives the same "<gone>" as stored() does, so it cannot pass for an empty
        // field.
        const QString v = rs.noMatch() ? QStringLiteral("<gone>") : rs[QLatin1String(field)].value().toString();
        ws.close();
        return v;
    }
    QString nextNumber()
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksREAD"));
        Recordset rs = ws.openDatabase(file).openRecordset(QStringLiteral("COUNTER"));
        rs.moveFirst();
        const QString n = rs[QStringLiteral("N")].value().toString();
        ws.close();
        return n;
    }
    int lineRows()
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksREAD"));
        const int n = int(ws.openDatabase(file).openRecordset(QStringLiteral("LINES")).recordCount());
        ws.close();
        return n;
    }
    int logRows()
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksREAD"));
        const int n = int(ws.openDatabase(file).openRecordset(QStringLiteral("LOG")).recordCount());
        ws.close();
        return n;
    }
    void expectBoxes(const std::vector<Shown>& expected)
    {
        // A wrong count ends this helper at once, so the loop below never indexes past the boxes
        // that were shown.
        ASSERT_EQ(d.boxes().size(), expected.size())
            << (d.boxes().isEmpty() ? std::string() : d.lastBox().text.toStdString());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(d.boxes()[int(i)].title, QLatin1String(expected[i].title));
            EXPECT_TRUE(d.boxes()[int(i)].text.contains(QLatin1String(expected[i].text)))
                << d.boxes()[int(i)].text.toStdString();
        }
        // Clearing here lets the next call count just the boxes that come after this one.
        d.clearBoxes();
    }
};

// The order of the steps is the point of this test: the window loads the row, the user types, the
// other session acts, and then Update is clicked. A change made before the window opened would
// simply be loaded and cause no conflict.
TEST_P(RecordWindowKitTest, SavesAsTheUserSawIt)
{
    const KitCase& c = GetParam();
    const bool adding = QLatin1String(c.mode) == QLatin1String("A");
    const char* line = adding ? "L2" : "L1";
    auto* w = new LineWindow();
    w->file = file;
    w->mode = QLatin1String(c.mode);
    w->bookmark = bookmarkOfL1();
    // The window deletes itself on closing, so from here on its state is asked through the
    // QPointer, which turns null with it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<LineWindow> window(w);
    d.show(*w);
    // Answers are queued before the typing because the view case gets its box as soon as txtNOTE
    // is focused.
    for (const Shown& s : c.first) d.answer(vbOK, s.title);
    for (const auto& [box, text] : c.typing) {
        if (text)
            d.type(QLatin1String(box), QLatin1String(text));
        else
            d.focus(QLatin1String(box));
    }
    const bool view = QLatin1String(c.mode) == QLatin1String("V");
    const bool deleting = QLatin1String(c.mode) == QLatin1String("D");
    if (view) {
        EXPECT_EQ(d.focused(), "cmdCancel");
    } else {
        // the box typed last is left as the user leaves it
        if (!c.typing.empty()) d.key(vbKeyTab);
        if (c.meanwhile && !deleting) otherUser(c.meanwhile);
        // For a delete the other user acts while the question is up, after the window has loaded
        // the row and before the row is removed.
        if (c.meanwhile && deleting)
            rt::test::OtherUser::atBox(d, "Confirm Delete.", [&] { otherUser(c.meanwhile); });
        // Created after the other user's change, so that session's writes are not counted, and
        // gone at the end of this block, so the second Update runs without the failure. With a
        // count of 2 one write has already been made when the failure comes, and the stored row
        // shows that it was undone.
        rt::test::LockInjector lock;
        if (c.failAtWrite) lock.failBeforeWrite(file, c.failAtWrite);
        d.click(QStringLiteral("cmdUpdate"));
        d.settle();
    }
    d.onBox({});
    expectBoxes(c.first);
    EXPECT_EQ(stored(line), QLatin1String(c.storedFirst));
    // the dependent row is written with the line, or not at all
    const bool savedFirst = !view && c.first.empty();
    // Deletes expect 0 here as well: their question makes first non-empty, and removing a line
    // writes no LOG row.
    EXPECT_EQ(logRows(), savedFirst ? 1 : 0);
    for (const auto& [box, text] : c.shownAfter)
        EXPECT_EQ(d.text(QLatin1String(box)).trimmed(), QLatin1String(text)) << box;
    if (!c.again) return;
    // A second click needs a window, so the test stops here if the refused save closed it.
    ASSERT_TRUE(window);
    for (const Shown& s : c.second) d.answer(vbOK, s.title);
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    expectBoxes(c.second);
    EXPECT_EQ(stored(line), QLatin1String(c.storedSecond));
    // The first save of these cases was refused and logged nothing, so a second one that goes
    // through leaves exactly one row.
    EXPECT_EQ(logRows(), c.second.empty() ? 1 : 0);
    // a save that went through closes the window, one that was refused leaves it open
    EXPECT_EQ(!window || !window->isVisible(), c.second.empty());
}

// A window that stays open after an add: the add runs in a transaction of the window's own that
// draws the line's number with it, so that a failed save draws none and a save without a number
// stores nothing; the window then edits the line it added, by the rules of an edit.
class RecordWindowKitAddTest : public RecordWindowKitTest {
protected:
    // The other user sets the counter (0: no number to give).
    void setCounter(std::int32_t n)
    {
        // The counter is changed from a session of its own while the window is open, so the window
        // must read the number when it saves.
        they().change(QStringLiteral("COUNTER"), rt::test::RowAt::first(), QStringLiteral("N"), Value::longValue(n));
    }
    // A quantity of 4 typed and saved over their note: refused naming it, which the window then shows.
    void quantityRefusedForTheirNote()
    {
        d.type(QStringLiteral("txtQTY"), QStringLiteral("4"));
        d.key(vbKeyTab);
        // The answer is queued before the click, because the box comes up while the click is being
        // handled.
        d.answer(vbOK, "Changed by Another User");
        d.click(QStringLiteral("cmdUpdate"));
        d.settle();
        expectBoxes({{kChanged.title, "Line L2 was changed by another user since you opened it: they changed Note.\r\n"}});
        EXPECT_EQ(d.text(QStringLiteral("txtNOTE")), "theirs");
    }
    // The other user writes their note into line L2.
    void theirNoteOfL2()
    {
        they().change(QStringLiteral("LINES"), line("L2"), QStringLiteral("NOTE"), Value("theirs"));
    }
};

TEST_F(RecordWindowKitAddTest, AnAddNumberedInItsOwnTransactionThenEditsTheLineItAdded)
{
    auto* w = new LineWindow(true);
    w->file = file;
    w->mode = QStringLiteral("A");
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<LineWindow> window(w);
    d.show(*w);
    for (const auto& [box, text] : {std::pair{"txtLINENO", "L2"}, {"txtQTY", "3"}, {"txtPRICE", "2"}})
        d.type(QLatin1String(box), QLatin1String(text));
    d.key(vbKeyTab);
    {
        // the line's own write fails: the number drawn before it goes back
        rt::test::LockInjector lock;
        // The counter's update is the first write and the line's the second, so the failure comes
        // when a number has already been drawn.
        lock.failBeforeWrite(file, 2);
        d.answer(vbOK, "Error During Processing");
        d.click(QStringLiteral("cmdUpdate"));
        d.settle();
    }
    expectBoxes({{"Error During Processing", "Could not update; currently locked by another user."}});
    EXPECT_EQ(stored("L2"), "<gone>");
    EXPECT_EQ(nextNumber(), "5");
    EXPECT_EQ(logRows(), 0);
    // no number to be had: the window says why, and nothing is stored
    setCounter(0);
    d.answer(vbOK, "Number Not Assigned");
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    expectBoxes({{"Number Not Assigned", "No number to give."}});
    EXPECT_EQ(stored("L2"), "<gone>");
    // The counter goes back to 5 and the same window saves again with its typing unchanged, so
    // neither refusal may have ended the add.
    setCounter(5);
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    expectBoxes({});
    // Quantity 3 times price 2 gives 6; the hours box was left empty and is stored as 0, and the
    // note is empty.
    EXPECT_EQ(stored("L2"), "3|2|6|0|");
    EXPECT_EQ(storedField("L2", "OTHER"), "5");
    EXPECT_EQ(nextNumber(), "6");
    ASSERT_TRUE(window && window->isVisible());
    // Now an edit of that line: another user's note is theirs, and the next save writes only
    // what is typed, once.
    theirNoteOfL2();
    quantityRefusedForTheirNote();
    EXPECT_EQ(d.text(QStringLiteral("txtQTY")), "4");
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    expectBoxes({});
    // The amount follows the new quantity, 4 times 2, and their note is not written over.
    EXPECT_EQ(stored("L2"), "4|2|8|0|theirs");
    // Two rows are L1 from SetUp and L2, so the second save changed the added line and did not add
    // another. The counter still at 6 shows that an edit draws no number.
    EXPECT_EQ(lineRows(), 2);
    EXPECT_EQ(nextNumber(), "6");
    EXPECT_EQ(logRows(), 2);
}

// The line an add stored is the image its window edits next, as that add's transaction stored it
// and shown so: another user's change right after the commit is theirs, and the next save is
// refused naming it.
TEST_F(RecordWindowKitAddTest, TheLineAddedIsEditedAsItsAddStoredIt)
{
    auto* w = new LineWindow(true);
    w->file = file;
    w->mode = QStringLiteral("A");
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Runs from the saved callback, when the add is already committed, so their note lands on a
    // stored line.
    w->afterCommit = [this] { theirNoteOfL2(); };
    QPointer<LineWindow> window(w);
    d.show(*w);
    for (const auto& [box, text] : {std::pair{"txtLINENO", "L2"}, {"txtQTY", "3"}, {"txtPRICE", "2"}})
        d.type(QLatin1String(box), QLatin1String(text));
    d.key(vbKeyTab);
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    expectBoxes({});
    ASSERT_TRUE(window && window->isVisible());
    // shown as stored: the hours the add wrote as nothing
    EXPECT_EQ(d.text(QStringLiteral("txtHOURS")), "0.00");
    // Cleared so that their note is written once, whatever the next save does.
    w->afterCommit = nullptr;
    // The refusal shows that the window compares with the line as its add wrote it. Had it taken
    // the row as it stood after their change, the note would have been loaded unnoticed and the
    // save accepted.
    quantityRefusedForTheirNote();
    EXPECT_EQ(stored("L2"), "3|2|6|0|theirs");
}

// The hand-back after the commit meets a failure: the line stays stored, once, the failure is
// shown in the processing error box, and the window closes as after any save.
TEST_F(RecordWindowKitAddTest, AHandBackFailingAfterTheCommitIsShownAndTheLineStaysStored)
{
    // Built without stays, so this add uses no numberedAdd and the window is expected to close
    // after saving.
    auto* w = new LineWindow;
    w->file = file;
    w->mode = QStringLiteral("A");
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The exception leaves the saved callback after the rows are stored, so nothing can be undone
    // any more and the failure can only be reported.
    w->afterCommit = [] {
        throw rt::db::Error(3260, QStringLiteral("Could not update; currently locked by another user."));
    };
    QPointer<LineWindow> window(w);
    d.show(*w);
    for (const auto& [box, text] : {std::pair{"txtLINENO", "L2"}, {"txtQTY", "3"}, {"txtPRICE", "2"}})
        d.type(QLatin1String(box), QLatin1String(text));
    d.key(vbKeyTab);
    d.answer(vbOK, "Error During Processing");
    d.click(QStringLiteral("cmdUpdate"));
    d.settle();
    expectBoxes({{"Error During Processing", "Could not update; currently locked by another user."}});
    EXPECT_EQ(stored("L2"), "3|2|6|0|");
    EXPECT_EQ(logRows(), 1);
    // Leaving the window open would invite a second Update and with it a second copy of the line.
    EXPECT_FALSE(window && window->isVisible());
}

// GoogleTest needs names that are unique and made of letters and digits, so a new case must keep
// to that in its name field.
std::string kitCaseName(const ::testing::TestParamInfo<KitCase>& info)
{
    return info.param.name;
}

// Applies to RecordWindowKitTest alone. The derived add tests are plain TEST_F tests and have no
// parameter, so they must not call GetParam.
INSTANTIATE_TEST_SUITE_P(Cases, RecordWindowKitTest, ::testing::ValuesIn(kCases), kitCaseName);

}   // namespace
