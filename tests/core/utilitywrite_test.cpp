// A utility's write: committed, canceled, refused or failed as one, every box after the rollback,
// and a value that does not read failing the write instead of being written back as a default.

#include "core/qvfunctions.h"
#include "core/utilitywrite.h"
#include "core_fixture.h"
#include "support/othertool.h"

using namespace coretest;
using rt::core::WriteOutcome;
using rt::db::Error;

namespace {

class UtilityWriteTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        db = makeDatabase(QStringLiteral("CVLRGT.mdb"), QStringLiteral("CVLRGT"), {QStringLiteral("RGTCOUNTERS")});
        Recordset rs = db.openRecordset(QStringLiteral("RGTCOUNTERS"));
        rs.addNew();
        rs[QStringLiteral("RGTRANO")].setValue(Value::longValue(7));
        rs.update();
    }

    // RGTRANO as another workspace reads it now.
    QString stored() const
    {
        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        Recordset rs = other.openDatabase(path(QStringLiteral("CVLRGT.mdb"))).openRecordset(QStringLiteral("RGTCOUNTERS"));
        rs.moveFirst();
        QString v;
        try {
            v = rs[QStringLiteral("RGTRANO")].value().toString();
        } catch (const Error& e) {
            v = QStringLiteral("error %1").arg(e.number);
        }
        other.close();
        return v;
    }

    // Sets RGTRANO to `n` inside the write, reading it first as a utility does.
    std::function<bool()> setTo(int n, bool answer = true)
    {
        return [this, n, answer] {
            Recordset rs = db.openRecordset(QStringLiteral("RGTCOUNTERS"));
            rs.moveFirst();
            const std::int64_t was = qvNullCheck(rs[QStringLiteral("RGTRANO")]).toLong();
            EXPECT_GE(was, 0);
            rs.edit();
            rs[QStringLiteral("RGTRANO")].setValue(Value::longValue(n));
            rs.update();
            return answer;
        };
    }

    const rt::core::UtilityWords words{QStringLiteral("Cannot Refresh Counters"),
                                       QStringLiteral("The Rental Agreement Numbers were not Refreshed.")};
    Desk desk;
    Database db;
};

TEST_F(UtilityWriteTest, EachOutcomeWritesAllOrNothingAndTellsItAfterTheRollback)
{
    EXPECT_EQ(rt::core::runUtilityWrite(ws, words, setTo(8)), WriteOutcome::Done);
    EXPECT_EQ(stored(), "8");
    EXPECT_EQ(rt::core::runUtilityWrite(ws, words, setTo(9, false)), WriteOutcome::Canceled);
    EXPECT_EQ(stored(), "8");
    EXPECT_TRUE(desk.boxes.isEmpty());

    const auto refusing = [&] {
        setTo(10)();
        rt::core::holdOrRefuse(rt::core::Refusal{QStringLiteral("Counter changed meanwhile."), rt::ui::vbExclamation,
                                                 QStringLiteral("Refresh Incomplete"), nullptr});
        return true;
    };
    // The box comes once the transaction is over: the desk fails a box shown inside one.
    desk.onBox = [](const BoxSeen&) { EXPECT_EQ(rt::db::openTransactionCount(), 0); };
    EXPECT_EQ(rt::core::runUtilityWrite(ws, words, refusing), WriteOutcome::Refused);
    EXPECT_EQ(stored(), "8");
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Refresh Incomplete");
    EXPECT_EQ(desk.boxes[0].text, "Counter changed meanwhile.");

    const auto failing = [&] {
        setTo(11)();
        throw Error(rt::db::errc::RecordLocked, QStringLiteral("Record is locked by another user."));
        return true;
    };
    EXPECT_EQ(rt::core::runUtilityWrite(ws, words, failing), WriteOutcome::Failed);
    EXPECT_EQ(stored(), "8");
    ASSERT_EQ(desk.boxes.size(), 2);
    EXPECT_EQ(desk.boxes[1].title, "Cannot Refresh Counters");
    EXPECT_EQ(desk.boxes[1].text, "The Rental Agreement Numbers were not Refreshed.\r\n"
                                  "Record is locked by another user.\r\n\r\nNothing was Changed.");
    EXPECT_FALSE(ws.inTransaction());
}

TEST_F(UtilityWriteTest, AValueThatDoesNotReadFailsTheWriteAndStaysAsStored)
{
    ASSERT_EQ(rt::test::writeAsOtherTool(path(QStringLiteral("CVLRGT.mdb")),
                                         QStringLiteral("UPDATE \"RGTCOUNTERS\" SET \"RGTRANO\"=99999999999")),
              QString());
    // Outside a write the read shows its box and answers the default, as it always has.
    {
        Recordset rs = db.openRecordset(QStringLiteral("RGTCOUNTERS"));
        rs.moveFirst();
        EXPECT_EQ(qvNullCheck(rs[QStringLiteral("RGTRANO")]).toLong(), 0);
        ASSERT_EQ(desk.boxes.size(), 1);
        EXPECT_EQ(desk.boxes[0].title, "qv NullCheck Error");
    }
    EXPECT_EQ(rt::core::runUtilityWrite(ws, words, setTo(2)), WriteOutcome::Failed);
    ASSERT_EQ(desk.boxes.size(), 2);
    EXPECT_EQ(desk.boxes[1].title, "Cannot Refresh Counters");
    EXPECT_TRUE(desk.boxes[1].text.contains("RGTRANO")) << desk.boxes[1].text.toStdString();
    EXPECT_TRUE(desk.boxes[1].text.contains("RGTCOUNTERS")) << desk.boxes[1].text.toStdString();
    EXPECT_TRUE(desk.boxes[1].text.endsWith("Nothing was Changed."));
    EXPECT_EQ(stored(), "error 3349");
}

// A routine told by its own boxes: they come after the rollback, with the engine's error.
TEST_F(UtilityWriteTest, AFailureToldByTheCallerComesAfterTheRollback)
{
    int told = 0;
    const rt::core::TellFailure tell{[&](const Error& e) {
        EXPECT_EQ(rt::db::openTransactionCount(), 0);
        EXPECT_EQ(e.number, rt::db::errc::RecordLocked);
        ++told;
    }};
    const auto failing = [&] {
        setTo(11)();
        throw Error(rt::db::errc::RecordLocked, QStringLiteral("Record is locked by another user."));
        return true;
    };
    EXPECT_EQ(rt::core::runUtilityWrite(ws, tell, failing), WriteOutcome::Failed);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(stored(), "7");
    EXPECT_EQ(rt::core::runUtilityWrite(ws, tell, setTo(12)), WriteOutcome::Done);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(stored(), "12");
    EXPECT_TRUE(desk.boxes.isEmpty());
}

// Whatever ends a write without its commit, an edit it left open on a recordset it names is
// cancelled before the rollback: a later Update of that recordset has nothing to write.
struct LeftOpenCase {
    const char* name;
    WriteOutcome outcome;
    int boxes;
};
void PrintTo(const LeftOpenCase& c, std::ostream* os) { *os << c.name; }

class EditLeftOpen : public UtilityWriteTest, public ::testing::WithParamInterface<LeftOpenCase> {};

TEST_P(EditLeftOpen, NeverLandsLater)
{
    const LeftOpenCase& c = GetParam();
    Recordset rs = db.openRecordset(QStringLiteral("RGTCOUNTERS"));
    const auto write = [&] {
        rs.moveFirst();
        rs.edit();
        rs[QStringLiteral("RGTRANO")].setValue(Value::longValue(20));
        if (c.outcome == WriteOutcome::Refused)
            rt::core::holdOrRefuse(rt::core::Refusal{QStringLiteral("Counter changed meanwhile."),
                                                     rt::ui::vbExclamation, QStringLiteral("Refresh Incomplete"),
                                                     nullptr});
        if (c.outcome == WriteOutcome::Failed)
            throw Error(rt::db::errc::RecordLocked, QStringLiteral("Record is locked by another user."));
        return false;   // the user's Cancel
    };
    EXPECT_EQ(rt::core::runUtilityWrite(ws, words, write, {.edits = {&rs}}), c.outcome);
    EXPECT_EQ(desk.boxes.size(), c.boxes);
    EXPECT_EQ(rs.editMode(), rt::db::EditNone);
    // the next write's Update of the recordset, with no edit of its own
    EXPECT_THROW(rs.update(), Error);
    EXPECT_EQ(stored(), "7");
}

INSTANTIATE_TEST_SUITE_P(UtilityWrite, EditLeftOpen,
                         ::testing::Values(LeftOpenCase{"Failed", WriteOutcome::Failed, 1},
                                           LeftOpenCase{"Refused", WriteOutcome::Refused, 1},
                                           LeftOpenCase{"Canceled", WriteOutcome::Canceled, 0}),
                         [](const ::testing::TestParamInfo<LeftOpenCase>& info) { return std::string(info.param.name); });

// The words are read when the failure is told, after the rollback: a write that names the step it
// reached in them is told with those words, not with what they held when it began.
TEST_F(UtilityWriteTest, TheWordsChangedDuringTheWriteAreWhatTheFailureTells)
{
    rt::core::UtilityWords steps{QStringLiteral("Cannot Refresh Counters"),
                                 QStringLiteral("The Rental Agreement Numbers were not Refreshed.")};
    desk.onBox = [&](const BoxSeen&) {
        EXPECT_EQ(rt::db::openTransactionCount(), 0);
        EXPECT_EQ(stored(), "7");
    };
    const auto secondStep = [&] {
        setTo(3)();
        steps.what = QStringLiteral("The Repair Order Numbers were not Refreshed.");
        steps.closing = QStringLiteral("The Rental Agreement Numbers were Refreshed.");
        throw Error(rt::db::errc::RecordLocked, QStringLiteral("Record is locked by another user."));
        return true;
    };
    EXPECT_EQ(rt::core::runUtilityWrite(ws, steps, secondStep), WriteOutcome::Failed);
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Cannot Refresh Counters");
    EXPECT_EQ(desk.boxes[0].text, "The Repair Order Numbers were not Refreshed.\r\n"
                                  "Record is locked by another user.\r\n\r\n"
                                  "The Rental Agreement Numbers were Refreshed.");
    EXPECT_EQ(stored(), "7");
}

}   // namespace
