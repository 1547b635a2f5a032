// A value chosen on a list, written as a save is: into the rows chosen only, over what the list
// showed of them only, else refused after the rollback in the list's words, nothing written.

#include "core/listchoice.h"
#include "core/qvfunctions.h"
#include "core_fixture.h"

using namespace coretest;
using rt::core::ListChoice;
using rt::core::WriteOutcome;

namespace {

class ListChoiceTest : public FolderTest {
protected:
    void SetUp() override
    {
        FolderTest::SetUp();
        db = makeDatabase(QStringLiteral("CVLRGT.mdb"), QStringLiteral("CVLRGT"), {QStringLiteral("RGTROLIST")});
        orders = db.openRecordset(QStringLiteral("RGTROLIST"));
        for (int tag = 1; tag <= 3; ++tag)
            add(orders, {{"RGTROTAG", Value::longValue(tag)},
                         {"RGTRONO", Value(QString::number(1100 + tag))},
                         {"ROSTATUS", Value("Open")}});
        orders.setIndex(QStringLiteral("RGTROTAG"));
    }

    // The statuses as another workspace reads them now, in tag order.
    QStringList statuses() const
    {
        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        QStringList out;
        {
            Recordset rs =
                other.openDatabase(path(QStringLiteral("CVLRGT.mdb"))).openRecordset(QStringLiteral("RGTROLIST"));
            rs.setIndex(QStringLiteral("RGTROTAG"));
            for (; !rs.eof(); rs.moveNext()) out << rs[QStringLiteral("ROSTATUS")].value().toString();
        }
        other.close();
        return out;
    }
    // Another user's save of order `tag`'s status, or with none their delete of it.
    void theirs(int tag, const QString& status = QString()) const
    {
        Workspace other = Workspace::create(QStringLiteral("wksOTHER"));
        {
            Recordset rs =
                other.openDatabase(path(QStringLiteral("CVLRGT.mdb"))).openRecordset(QStringLiteral("RGTROLIST"));
            rs.setIndex(QStringLiteral("RGTROTAG"));
            rs.seek(QStringLiteral("="), {Value::longValue(tag)});
            if (status.isEmpty()) {
                rs.remove();
            } else {
                rs.edit();
                rs[QStringLiteral("ROSTATUS")].setValue(Value(status));
                rs.update();
            }
        }
        other.close();
    }
    // Closed for orders 1 and 2, as the list showed them.
    ListChoice closing()
    {
        ListChoice choice{&orders,
                          {{QStringLiteral("ROSTATUS"), QStringLiteral("Status"), Value("Closed"), {}}},
                          {},
                          QStringLiteral("Press Status again to set Closed."),
                          QStringLiteral("frmTEST cmdStatus")};
        for (int tag : {1, 2}) {
            orders.seek(QStringLiteral("="), {Value::longValue(tag)});
            choice.chosen << choice.documentOf(orders, QStringLiteral("Repair Order %1").arg(1100 + tag));
        }
        return choice;
    }

    Database db;
    Recordset orders;
};

TEST_F(ListChoiceTest, ItLandsInTheRowsChosenOverWhatTheListShowedOrNowhere)
{
    // The box comes once the transaction is over.
    desk.onBox = [](const BoxSeen&) { EXPECT_EQ(rt::db::openTransactionCount(), 0); };
    ListChoice choice = closing();
    theirs(2, QStringLiteral("Voided"));
    EXPECT_EQ(choice.write(), WriteOutcome::Refused);
    EXPECT_EQ(statuses(), QStringList({"Open", "Voided", "Open"}));
    ASSERT_EQ(desk.boxes.size(), 1);
    EXPECT_EQ(desk.boxes[0].title, "Changed by Another User");
    EXPECT_EQ(desk.boxes[0].text, "Repair Order 1102 was changed by another user since the list showed it: they "
                                  "changed Status to \"Voided\".\r\n\r\nNothing was saved. Press Status again to set "
                                  "Closed.");

    // Again over the rows as they stand now: both take it, the third stays as it was.
    choice = closing();
    EXPECT_EQ(choice.write(), WriteOutcome::Done);
    EXPECT_EQ(statuses(), QStringList({"Closed", "Closed", "Open"}));
    EXPECT_EQ(desk.boxes.size(), 1);

    // A row deleted since is never another row: nothing is written.
    choice = closing();
    choice.fields[0].value = Value("Pending");
    theirs(1);
    EXPECT_EQ(choice.write(), WriteOutcome::Refused);
    EXPECT_EQ(statuses(), QStringList({"Closed", "Open"}));
    ASSERT_EQ(desk.boxes.size(), 2);
    EXPECT_EQ(desk.boxes[1].title, "Deleted by Another User");
    EXPECT_EQ(desk.boxes[1].text, "Repair Order 1101 was deleted by another user.\r\n\r\nNothing was saved.");
}

}   // namespace
