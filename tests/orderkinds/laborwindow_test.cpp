// The labor window's behaviour shared by the repair-order (frmRGTRO03) and the work-order
// (frmRGTWO02) window: each case runs in both, each on its own order's site. What only one of
// them does is tested in tests/repair/laborwindow_test.cpp and tests/maint/workorderlabor_test.cpp.

#include "../maint/workorderlabor_fixture.h"
#include "../repair/labor_fixture.h"

#include "platform/ui/keys.h"
#include "support/otheruser.h"

namespace {

using rt::test::i16;
using rt::test::i32;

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
        line(1, {{"COSTCODEA", "   7"}, {"PCODE", "OPER  "}, {"PCTAG", i16(3)}, {"CCODE", "A1    "}, {"CCTAG", i16(4)},
                 {"TASK", "Oil"}, {"ST", 7.125f}, {"BT", 1.5f}, {"LABORRATE", kRoundedRate}});
    }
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
        add("STLIST", {{"STTAG", i32(1)}, {"RGTWOTAG", i32(1)}, {"TCTAG", i32(1)}, {"TAGNO", i16(12)}, {"CONO", i16(1)},
                       {"JOBNO", "   100"}, {"PCODE", "OPER"}, {"PCTAG", i16(3)}, {"CCODE", "A1"}, {"CCTAG", i16(4)},
                       {"WCTAG", i16(5)}, {"PAYRATE", kRoundedRate}, {"ST", 7.125f}, {"FDATE", "12/29/2023"},
                       {"LDATE", "20231229"}, {"PETAG", i16(15)}, {"TASK", "Oil change"}});
        main("TCLIST", {{"TCTAG", i32(1)}, {"STTAG", i32(1)}, {"TAGNO", i16(12)}});
    }
};

template <class Window>
class LaborKind : public Window {};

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

}  // namespace
