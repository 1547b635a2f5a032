// The one reading of a number typed into a box: letters, exponents and the range of the field's type.

#include "core/typednumber.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rt::db::FieldType;

struct Case {
    const char* text;
    FieldType type;
    bool accepted;
    double value;   // when accepted
};

class TypedNumberTest : public ::testing::TestWithParam<Case> {};

TEST_P(TypedNumberTest, ReadsTheTextForTheFieldsType)
{
    const Case& c = GetParam();
    const auto v = typedNumber(QString::fromLatin1(c.text), c.type);
    ASSERT_EQ(v.has_value(), c.accepted) << c.text;
    if (c.accepted) EXPECT_EQ(*v, c.value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNumberTest,
    ::testing::Values(
        // out of the type's range: the readings, a crew, a tag and the hours of the review
        Case{"1e10", FieldType::Long, false, 0}, Case{"3e9", FieldType::Long, false, 0},
        Case{"1e5", FieldType::Integer, false, 0}, Case{"9e99", FieldType::Long, false, 0},
        Case{"9e99", FieldType::Single, false, 0}, Case{"9e99", FieldType::Double, true, 9e99},
        Case{"1e999", FieldType::Double, false, 0}, Case{"256", FieldType::Byte, false, 0},
        Case{"-1", FieldType::Byte, false, 0}, Case{"32768", FieldType::Integer, false, 0},
        Case{"-32768", FieldType::Integer, true, -32768}, Case{"2147483647", FieldType::Long, true, 2147483647},
        Case{"1e15", FieldType::Currency, false, 0},
        // numbers, with exponents, signs, blanks and thousands separators
        Case{"-1", FieldType::Long, true, -1}, Case{" 1e3 ", FieldType::Integer, true, 1000},
        Case{"2.5E-1", FieldType::Double, true, 0.25}, Case{"1d3", FieldType::Long, true, 1000},
        Case{"1,234.50", FieldType::Currency, true, 1234.5}, Case{".5", FieldType::Single, true, 0.5},
        Case{"", FieldType::Integer, true, 0}, Case{"   ", FieldType::Long, true, 0},
        // whole-number types round halves to the even number
        Case{" 2.5", FieldType::Integer, true, 2}, Case{"3.5", FieldType::Integer, true, 4},
        // letters and stray signs
        Case{"AB", FieldType::Integer, false, 0}, Case{"HYD", FieldType::Integer, false, 0},
        Case{"20x5", FieldType::Integer, false, 0}, Case{"abc", FieldType::Single, false, 0},
        Case{"12abc", FieldType::Long, false, 0}, Case{"1-", FieldType::Long, false, 0},
        Case{"+-1", FieldType::Long, false, 0}, Case{"1e", FieldType::Double, false, 0},
        Case{"1 000", FieldType::Long, false, 0}));

TEST(TypedNumber, WholeNumberHelpersAndTheMessage)
{
    EXPECT_EQ(typedInteger(QStringLiteral("1e5")), std::nullopt);
    EXPECT_EQ(typedInteger(QStringLiteral("  42")), std::int16_t(42));
    EXPECT_EQ(typedLong(QStringLiteral("3e9")), std::nullopt);
    EXPECT_EQ(typedLong(QStringLiteral("-2147483648")), std::int32_t(-2147483647 - 1));
    EXPECT_EQ(invalidNumberMessage(QStringLiteral(" AB  ")), QStringLiteral("Invalid Number: AB"));
}

}   // namespace
