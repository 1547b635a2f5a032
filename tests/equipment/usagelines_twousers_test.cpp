// Two users on one usage line: a line opened for Edit in "Equipment Usage", typed into, and saved
// after another session changed or deleted the same line.

#include "eqmaster_fixture.h"

#include "equipment/frmRGTET01.h"
#include "platform/ui/keys.h"

#include <functional>

using namespace eqtest;
using namespace rt::ui;

namespace {

const QString kLinesJob = QStringLiteral("  100");

class UsageLineTwoUsersTest : public EquipmentTest {
protected:
    std::unique_ptr<frmRGTET01> w;

    void SetUp() override
    {
        EquipmentTest::SetUp();
        jobNumbers(5, "C");
        add(main(), "COLIST", {{"CONO", i16(1)}, {"CONAME", "Acme"}});
        add(main(), "JOBLIST", {{"CONO", i16(1)}, {"JOBNO", kLinesJob}, {"JOBNAME", "Dam"}});
        add(main(), "PELIST", {{"PETAG", i16(1)}, {"FEDATE", "01/07/2024"}, {"LDATE", "20240107"}});
        equip(5, "EX-5", {{"CONO", i16(1)}, {"JOBNO", kLinesJob}});
        add(rgt(), "ETLIST", {{"ETTAG", i32(7)}, {"EQTAG", i32(5)}, {"CONO", i16(1)}, {"JOBNO", kLinesJob},
                              {"CREW", i16(3)}, {"ET", Value::single(8)}, {"FDATE", "01/05/2024"},
                              {"LDATE", "20240105"}, {"PETAG", i16(1)}});
    }
    void TearDown() override
    {
        d.closeWindows();
        w.reset();
        EquipmentTest::TearDown();
    }
    void open()
    {
        w = std::make_unique<frmRGTET01>();
        w->strDATAPATH = site;
        w->strUSERPATH = user;
        w->strUSERNAME = QStringLiteral("tester");
        w->strMODULEID = QStringLiteral("E");
        w->lngDBTAG = 1;
        d.show(*w);
    }
    // Another user's session on the site: its own workspace on the usage lines.
    void otherUser(const std::function<void(rt::db::Recordset&)>& change) const
    {
        auto ws = rt::db::Workspace::create(QStringLiteral("wksOTHER"));
        auto rs = ws.openDatabase(rgt()).openRecordset(QStringLiteral("ETLIST"));
        rs.setIndex(QStringLiteral("ETTAG"));
        rs.seek(QStringLiteral("="), {i32(7)});
        change(rs);
        ws.close();
    }
    QList<RowMap> lines() const { return rows(rgt(), "ETLIST", "ETTAG"); }
};

void theySet(rt::db::Recordset& rs, const char* field, const Value& v)
{
    rs.edit();
    rs[QString::fromLatin1(field)].setValue(v);
    rs.update();
}

struct LineCase {
    const char* name;
    std::function<void(rt::db::Recordset&)> meanwhile;
    const char* refusal;   // the box of the refused save; nullptr: saved
    double storedHours;    // after the first Update; < 0: no line
    int storedCrew;
};

TEST_F(UsageLineTwoUsersTest, ASaveKeepsTheOtherUsersChangeOrIsRefusedWithTheTypingKept)
{
    const LineCase cases[] = {
        {"they changed the crew", [](auto& rs) { theySet(rs, "CREW", i16(9)); }, nullptr, 5.5, 9},
        {"they changed the hours", [](auto& rs) { theySet(rs, "ET", Value::single(2)); }, "Changed by Another User",
         2, 3},
        {"they deleted the line", [](auto& rs) { rs.remove(); }, "Deleted by Another User", -1, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        d.key(vbKeyE);   // the last line is current
        ASSERT_TRUE(d.visible("txtET"));
        d.focus("txtET");
        d.type("txtET", "5.5");
        otherUser(c.meanwhile);
        if (c.refusal)
            d.answer(vbOK, QString::fromLatin1(c.refusal));
        d.click("cmdUpdate");
        d.settle();
        const QList<RowMap> stored = lines();
        if (c.storedHours < 0) {
            EXPECT_TRUE(stored.isEmpty()) << "the line was made again";
        } else {
            ASSERT_EQ(stored.size(), 1);
            EXPECT_FLOAT_EQ(stored[0]["ET"].toDouble(), c.storedHours);
            EXPECT_EQ(stored[0]["CREW"].toInteger(), c.storedCrew);
        }
        if (c.refusal) {
            EXPECT_EQ(d.lastBox().icon(), vbExclamation);
            EXPECT_TRUE(d.lastBox().text.startsWith(QStringLiteral("Usage line 7 was "))) << d.lastBox().text.toStdString();
            EXPECT_TRUE(d.visible("txtET")) << "the entry was closed";
            EXPECT_EQ(d.text("txtET").trimmed(), "5.5");
        } else {
            EXPECT_FALSE(d.visible("txtET"));
        }
        if (c.refusal && c.storedHours >= 0) {
            // told once: Update again writes the typing over theirs
            d.click("cmdUpdate");
            d.settle();
            EXPECT_FLOAT_EQ(lines()[0]["ET"].toDouble(), 5.5);
            EXPECT_FALSE(d.visible("txtET"));
        }
        d.closeWindows();
        w.reset();
        if (lines().isEmpty())
            add(rgt(), "ETLIST", {{"ETTAG", i32(7)}, {"EQTAG", i32(5)}, {"CONO", i16(1)}, {"JOBNO", kLinesJob},
                                  {"FDATE", "01/05/2024"}, {"LDATE", "20240105"}, {"PETAG", i16(1)}});
        otherUser([](auto& rs) {
            theySet(rs, "CREW", i16(3));
            theySet(rs, "ET", Value::single(8));
        });
    }
}

TEST_F(UsageLineTwoUsersTest, DeletingALineAnotherUserDeletedNamesItAndStartsTheListAgain)
{
    open();
    otherUser([](auto& rs) { rs.remove(); });
    d.answer(vbOK, QStringLiteral("Deleted by Another User"),
             QStringLiteral("Usage line 7 was deleted by another user since you opened it."));
    d.click("cmdDelete");
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(d.visible("cmdAdd"));
}

}  // namespace
