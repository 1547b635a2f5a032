// The labor window's behaviour shared by the repair-order (frmRGTRO03) and the work-order
// (frmRGTWO02) window: each case runs in both, each on its own order's site. What only one of
// them does is tested in tests/repair/laborwindow_test.cpp and tests/maint/workorderlabor_test.cpp.

#include "../maint/workorderlabor_fixture.h"
#include "../repair/labor_fixture.h"

#include "platform/ui/keys.h"
#include "support/otheruser.h"

#include <vector>

namespace {

// A field check: the text typed into a box, then the focus moves on; the message filed for the field.
struct LaborCheck {
    const char* box;
    const char* text;
    int field;
    const char* message;   // "" passes
};

using rt::test::i16;
using rt::test::i32;
using rt::test::RowMap;

// What differs between the two windows in the shared cases.
class RepairOrderLabor : public repairtest::LaborTest {
protected:
    static constexpr const char* kLineTag = "RGTROLTAG";
    static constexpr const char* kRate = "LABORRATE";   // the rate the line is billed at
    static constexpr const char* kCardRate = nullptr;   // the line's rate the time card carries
    static constexpr float kRoundedRate = 45.1255f;
    static constexpr const char* kDateRefusalFocus = "txtFDATE";
    static constexpr int kDeleteKey = rt::ui::vbKeyD;

    void typeALine(const QString& date = QStringLiteral("03/01/2025")) { typeLine(date); }
    // Line `tag` of employee `tagno` with its time card.
    void storedLine(int tag, int tagno) const
    {
        line(tag, {{"TAGNO", i16(tagno)}});
        rt::test::addRow(mainDb(), QStringLiteral("TCLIST"), {{"TCTAG", i32(tag)}, {"RGTROLTAG", i32(tag)}});
    }
    // Line 1 with 7.125 straight-time hours and the rate kRoundedRate, which the boxes show rounded.
    void roundedLine() const
    {
        line(1, {{"COSTCODEA", "   7"},
                 {"PCODE", "OPER  "},
                 {"PCTAG", i16(3)},
                 {"CCODE", "A1    "},
                 {"CCTAG", i16(4)},
                 {"TASK", "Oil"},
                 {"ST", 7.125f},
                 {"BT", 1.5f},
                 {"LABORRATE", kRoundedRate}});
    }

    // The checks of this window's own boxes and dates; the line begun as its checks' cases begin it.
    static std::vector<LaborCheck> ownChecks()
    {
        return {
            {"txtFDATE", "03/01/2025", 17, ""},   // its period ends 13 days later
            {"txtFDATE", "02/28/2025", 17, "Cannot Find Period Ending Date for: 02/28/2025"},
            {"txtFDATE", "03/20/2025", 17,
             "The Date Entered Belongs a Locked Out Period Ending. \r\n\r\nCannot Allow Update."},
            {"txtFDATE", "13/45/2025", 17, "Invalid Date: 13/45/2025"},
        };
    }
    void beginCheckedLine()
    {
        d.type("txtTAGNO", "12");
        d.type("txtCONO", "1");
        d.type("txtJOBNO", "100");
    }
    // Lines 1 and 2 of employee 12, of position 3 ("Operator") and 8 ("Mechanic").
    void linesOfTwoPositions() const
    {
        main("PCLIST",
             {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PCODE", "MECH  "}, {"PCTAG", i16(8)}, {"PCNAME", "Mechanic"}});
        line(1, {{"PCTAG", i16(3)}});
        line(2, {{"PCTAG", i16(8)}});
    }
    void expectFirstLinesPanel() const { EXPECT_EQ(d.text("lblPCNAME"), QStringLiteral("Operator")); }
};

class WorkOrderLabor : public maintest::WorkOrderLaborTest {
protected:
    static constexpr const char* kLineTag = "STTAG";
    static constexpr const char* kRate = "PAYRATE";
    static constexpr const char* kCardRate = "PAYRATE";
    static constexpr float kRoundedRate = 9.5625f;
    static constexpr const char* kDateRefusalFocus = "txtTAGNO";   // a date error sends the cursor to the tag
    static constexpr int kDeleteKey = rt::ui::vbKeyDelete;

    void typeALine(const QString& date = QStringLiteral("05/31/2024")) { typeLine(date); }
    void storedLine(int tag, int tagno) const { line(tag, tagno); }
    // The line's date comes before every dated rate of its class, so its own rate stays.
    void roundedLine() const
    {
        add("STLIST", {{"STTAG", i32(1)},
                       {"RGTWOTAG", i32(1)},
                       {"TCTAG", i32(1)},
                       {"TAGNO", i16(12)},
                       {"CONO", i16(1)},
                       {"JOBNO", "   100"},
                       {"PCODE", "OPER"},
                       {"PCTAG", i16(3)},
                       {"CCODE", "A1"},
                       {"CCTAG", i16(4)},
                       {"WCTAG", i16(5)},
                       {"PAYRATE", kRoundedRate},
                       {"ST", 7.125f},
                       {"FDATE", "12/29/2023"},
                       {"LDATE", "20231229"},
                       {"PETAG", i16(15)},
                       {"TASK", "Oil change"}});
        main("TCLIST", {{"TCTAG", i32(1)}, {"STTAG", i32(1)}, {"TAGNO", i16(12)}});
    }

    static std::vector<LaborCheck> ownChecks()
    {
        return {
            {"txtCONO", "?", 3, "Cannot Find Company Number: ?"},
            {"txtJOBNO", "?", 4, "Cannot Find Job Number: ?"},
            {"txtPCODE", "nope", 9, "Cannot Find Position Code: NOPE"},
            {"txtFDATE", "05/18/2024", 15, ""},   // its period ends 13 days later
            {"txtFDATE", "05/17/2024", 15, "Cannot Find Period Ending Date for: 05/17/2024"},
            {"txtFDATE", "02/29/2023", 15, "Cannot Find Period Ending Date for: 02/29/2023"},
            {"txtFDATE", "02/30/2024", 15, "Cannot Find Period Ending Date for: 02/30/2024"},
            {"txtFDATE", "06/20/2024", 15,
             "The Date Entered Belongs a Locked Out Period Ending. \r\n\r\nCannot Allow Update."},
        };
    }
    void beginCheckedLine()
    {
        d.type("txtTAGNO", "12");
        d.focus("txtCREW");
    }
    // Lines 1 and 2 of employee 12, of position 3 and 8 ("Mechanic").
    void linesOfTwoPositions() const
    {
        main("PCLIST",
             {{"CONO", i16(1)}, {"JOBNO", "   100"}, {"PCODE", "MECH"}, {"PCTAG", i16(8)}, {"PCNAME", "Mechanic"}});
        line(1, 12);
        line(2, 12);
        rt::test::OtherUser(rgt()).change("STLIST", rt::test::RowAt::key("STTAG", i32(2)), "PCTAG", i16(8));
    }
    void expectFirstLinesPanel() const { EXPECT_EQ(d.text("lblPETEXTDATE"), QStringLiteral("May 31, 2024")); }
};

template <class Window>
class LaborKind : public Window {
};

struct LaborKindNames {
    template <class Window>
    static std::string GetName(int)
    {
        return std::is_same_v<Window, RepairOrderLabor> ? "RepairOrder" : "WorkOrder";
    }
};

using LaborWindows = ::testing::Types<RepairOrderLabor, WorkOrderLabor>;
TYPED_TEST_SUITE(LaborKind, LaborWindows, LaborKindNames);

// Hours and a rate the boxes show rounded (7.13 for 7.125), left as shown while the task is
// changed: only the task is written, to the line and its time card.
TYPED_TEST(LaborKind, ValuesShownRoundedAndLeftUntouchedWriteNothing)
{
    auto& d = this->d;
    this->roundedLine();
    this->open();
    d.key(rt::ui::vbKeyE);
    EXPECT_NE(d.text("txtST").trimmed(), "7.125");
    EXPECT_NE(d.text(QStringLiteral("txt") + QLatin1String(TypeParam::kRate)).trimmed(),
              QString::number(double(TypeParam::kRoundedRate)));
    this->retype("txtTASK", QStringLiteral("Greased"));
    d.click("cmdUpdate");
    EXPECT_TRUE(d.boxes().isEmpty()) << d.lastBox().text.toStdString();
    const RowMap row = this->lines().value(0);
    EXPECT_EQ(row["TASK"].toString().trimmed(), "Greased");
    EXPECT_FLOAT_EQ(float(row["ST"].toDouble()), 7.125f);
    EXPECT_FLOAT_EQ(float(row[TypeParam::kRate].toDouble()), TypeParam::kRoundedRate);
    const auto tc = this->cards();
    ASSERT_EQ(tc.size(), 1);
    EXPECT_FLOAT_EQ(float(tc[0]["ST"].toDouble()), 7.125f);
    if (TypeParam::kCardRate) EXPECT_FLOAT_EQ(float(tc[0][TypeParam::kCardRate].toDouble()), TypeParam::kRoundedRate);
}

TYPED_TEST(LaborKind, ABlankDateIsRefusedOnUpdateAndNothingIsWritten)
{
    auto& d = this->d;
    this->open();
    this->typeALine(QStringLiteral(" "));
    d.answer(rt::ui::vbOK, QStringLiteral("Cannot Update"));
    d.click("cmdUpdate");
    EXPECT_EQ(d.lastBox().title, QStringLiteral("Cannot Update"));
    EXPECT_TRUE(d.lastBox().text.contains(QStringLiteral("Cannot Find Period Ending Date for: ")));
    EXPECT_EQ(d.focused(), QLatin1String(TypeParam::kDateRefusalFocus));
    EXPECT_TRUE(this->lines().isEmpty());
    EXPECT_TRUE(this->cards().isEmpty());
}

TYPED_TEST(LaborKind, WithoutALineTagNothingIsWritten)
{
    auto& d = this->d;
    this->open();
    this->typeALine();
    this->withCounterHeld([&] {
        d.answer(rt::ui::vbOK, QStringLiteral("Error: qvGetNewTag"));
        d.click("cmdUpdate");
    });
    EXPECT_TRUE(this->lines().isEmpty());
    EXPECT_TRUE(this->cards().isEmpty());
    EXPECT_EQ(this->w->editMode(), RecordMode::Add);
}

// The employee's and the cost code's checks, alike in both windows, then the window's own.
TYPED_TEST(LaborKind, TheChecksFileTheirMessagesWhenTheNextBoxTakesTheFocus)
{
    auto& d = this->d;
    std::vector<LaborCheck> cases = {
        {"txtTAGNO", "29999", 1, ""},
        {"txtTAGNO", "30000", 1, "Tag Number: 30000 to Large. Must be < 30000"},
        {"txtTAGNO", "55", 1, "Cannot Find Tag Number: 55"},
        {"txtTAGNO", "1E9", 1, "Cannot Find Tag Number: 1E9"},
        {"txtCOSTCODEA", "7", 6, ""},
        {"txtCOSTCODEA", "0", 6, "Cannot Find Phase: "},
        {"txtCOSTCODEA", "8", 6, "Cannot Find Phase: 8"},
    };
    for (const LaborCheck& c : TypeParam::ownChecks()) cases.push_back(c);
    this->open();
    for (const auto& c : cases) {
        d.key(rt::ui::vbKeyA);
        this->beginCheckedLine();
        this->retype(c.box, QString::fromLatin1(c.text));
        d.focus(QStringLiteral("txtST"));
        EXPECT_EQ(this->errors()->message(c.field), QString::fromLatin1(c.message)) << c.box << " " << c.text;
        d.click("CmdExit");   // Cancel
    }
    EXPECT_TRUE(this->lines().isEmpty());
}

// The panel names each line's own employee and position, and comes back from the new-line row.
TYPED_TEST(LaborKind, ThePanelNamesTheLinesOwnPositionAndComesBackFromTheNewLineRow)
{
    auto& d = this->d;
    this->linesOfTwoPositions();
    this->open();
    EXPECT_EQ(d.text("lblRNAME"), QStringLiteral("Ann Ames"));
    this->expectFirstLinesPanel();
    d.key(rt::ui::vbKeyDown);
    EXPECT_EQ(d.text("lblPCNAME"), QStringLiteral("Mechanic"));   // the same employee, another position
    d.key(rt::ui::vbKeyDown);                                     // the new-line row
    EXPECT_EQ(d.text("lblRNAME").trimmed(), QString());
    d.key(rt::ui::vbKeyUp);
    EXPECT_EQ(d.text("lblRNAME"), QStringLiteral("Ann Ames"));
}

// Cancel keeps the line; OK deletes the line shown and its time card, and no other.
TYPED_TEST(LaborKind, DeleteRemovesTheLineAndItsTimeCardAfterOK)
{
    auto& d = this->d;
    this->storedLine(5, 12);
    this->storedLine(6, 29999);
    this->main("TCLIST", {{"TCTAG", i32(77)}});
    this->open();
    d.answer(rt::ui::vbCancel, QStringLiteral("Confirm Delete"));
    d.key(rt::ui::vbKeyD);
    EXPECT_EQ(this->lines().size(), 2);
    d.answer(rt::ui::vbOK, QStringLiteral("Confirm Delete"), QStringLiteral("OK to Delete Labor Item?"));
    d.key(TypeParam::kDeleteKey);
    const auto kept = this->lines();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0][TypeParam::kLineTag].toLong(), 6);
    const auto tc = this->cards();
    ASSERT_EQ(tc.size(), 2);
    EXPECT_EQ(tc[0]["TCTAG"].toLong(), 6);
    EXPECT_EQ(tc[1]["TCTAG"].toLong(), 77);
}

}   // namespace
