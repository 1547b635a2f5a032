/*
 * Pins the text and number formatting: column keys, leading-number reading, padding, word case,
 * phone numbers, file names and report patterns. The two widest tables, for qvFormatColumn and
 * qvFormatNumber, run as parameterised cases that PrintTo labels; the rest loop over local tables
 * or check directly. Several helpers, such as qvProperCase and qvRemoveChar, also change the
 * QString passed to them, so those tests check the variable as well as the result. The digits
 * behind the number patterns are compared with std::to_chars over more than 600,000 doubles.
 */
#include <cctype>
#include <ostream>
#include <string>
#include "core/qvformat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

using rt::db::Currency;
using rt::db::Value;

namespace {

// The type is compared by exact letter, and left asks for the padding on the right instead of the
// left.
struct ColumnCase {
    const char* text;
    const char* type;
    int width;
    bool left;
    const char* expected;
};
// Readable, stable names for the parameterised cases.
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    // Text, type, width and side are joined before the cleanup: "5" as N in 2, right-justified, is
    // labelled 5_N2R.
    std::string s = std::string(c.text) + "_" + c.type + std::to_string(c.width) + (c.left ? "L" : "R");
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    *os << s;
}

class FormatColumn : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(FormatColumn, GivesTheStoredKeyForm)
{
    // The width counts characters, not UTF-16 units, so a result may hold more QChars than the
    // width says.
    const auto& c = GetParam();
    EXPECT_EQ(qvFormatColumn(c.text, c.type, c.width, c.left), QString::fromUtf8(c.expected))
        << c.text << " as " << c.type << " in " << c.width;
}

// N rounds to a whole number and shows zero as blanks. Two overflows differ: 123456 in width 4 is
// cut to 1234, but a value from 99999999 upwards fills the column with question marks. C trims,
// raises to capitals, then cuts or pads to the width. X pads without touching the case.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatColumn,
    ::testing::Values(
        ColumnCase{"5", "N", 2, false, " 5"},
        ColumnCase{"0", "N", 4, false, "    "},
        ColumnCase{"123456789", "N", 4, false, "????"},
        ColumnCase{"99999999", "N", 12, false, "????????????"},   // at the limit, not only above
        ColumnCase{"99999998", "N", 8, false, "99999998"},
        ColumnCase{"2.5", "N", 3, false, "  2"},   // halves to the even neighbour
        ColumnCase{"3.5", "N", 3, false, "  4"},
        ColumnCase{"-7", "N", 4, false, "  -7"},
        ColumnCase{"1 2", "N", 4, false, "  12"},   // blanks inside a number skipped
        ColumnCase{"12ab", "N", 4, false, "  12"},
        ColumnCase{"x12", "N", 3, false, "   "},
        ColumnCase{"123456", "N", 4, false, "1234"},       // longer text cut to the width
        ColumnCase{"-9999999999", "N", 3, false, "???"},   // below the 32-bit range
        ColumnCase{"abc", "C", 5, false, "  ABC"},
        ColumnCase{"abcdefg", "C", 5, false, "ABCDE"},
        ColumnCase{"ab", "C", 5, true, "AB   "},
        ColumnCase{"  ab ", "C", 4, false, "  AB"},
        ColumnCase{"7", "N", 4, true, "7   "},
        ColumnCase{"ab", "c", 4, false, "  ab"},     // types compared exactly
        ColumnCase{"12x", "X", 5, false, "  12x"},   // other letters: no rules
        // texts already of the width
        ColumnCase{"  AB", "C", 4, false, "  AB"},
        ColumnCase{" aB", "C", 3, false, " AB"},
        ColumnCase{"AB ", "C", 3, false, " AB"},
        ColumnCase{" AB", "C", 3, true, "AB "},
        ColumnCase{"A B", "C", 3, true, "A B"},
        ColumnCase{"\xc3\xa9"
                   "e",
                   "C", 2, false, "\xc3\x89"
                                  "E"},
        ColumnCase{" 012", "N", 4, false, "  12"},
        // a character beyond the basic plane is one of the width, as the file counts it, never cut in two
        ColumnCase{"ABCDEFGHIJK\xF0\x9F\x9A\x9C", "C", 12, false, "ABCDEFGHIJK\xF0\x9F\x9A\x9C"},
        ColumnCase{"ABCDEFGHIJKL\xF0\x9F\x9A\x9C", "C", 12, false, "ABCDEFGHIJKL"},
        ColumnCase{"ABCDEFGHIJ\xF0\x9F\x9A\x9C\xF0\x9F\x9A\x9C", "C", 11, false,
                   "ABCDEFGHIJ\xF0\x9F\x9A\x9C"},
        ColumnCase{"\xF0\x9F\x9A\x9C", "C", 3, false, "  \xF0\x9F\x9A\x9C"},
        ColumnCase{"\xF0\x9F\x9A\x9C", "C", 2, true, "\xF0\x9F\x9A\x9C "},
        ColumnCase{"\xF0\x9F\x9A\x9Cx", "X", 2, false, "\xF0\x9F\x9A\x9Cx"},
        ColumnCase{"anything", "C", 0, false, ""},
        ColumnCase{"5", "N", 0, false, ""}));

TEST(Blank, OnlySpacesAreBlank)
{
    // A null QString counts as blank like an empty one; a tab does not.
    EXPECT_TRUE(qvIsBlank(""));
    EXPECT_TRUE(qvIsBlank("   "));
    EXPECT_TRUE(qvIsBlank(QString()));
    EXPECT_FALSE(qvIsBlank("\t"));
    EXPECT_FALSE(qvIsBlank(" a "));
    EXPECT_TRUE(qvIsNotBlank("\t"));
    EXPECT_FALSE(qvIsNotBlank(" "));
}

TEST(NumericValue, ReadsTheLeadingNumber)
{
    // Blanks are skipped even between digits, so "  1 2 3" is 123, but a comma or a carriage
    // return ends the number. D works as an exponent letter like E, and an exponent without digits
    // is ignored: "1e" is 1. Text with no leading number gives 0, which callers can't tell from a
    // real zero.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12},
        {"  1 2 3", 123},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-5", -5},
        {"+5", 5},
        {"- 5", -5},
        {"1.5", 1.5},
        {".25", 0.25},
        {"1,234", 1},
        {"1e3", 1000},
        {"2D2", 200},
        {"1e", 1},
        {"3.5.1", 3.5},
        {"--1", 0},
        {"\t7", 7},
        {"-", 0},
        {"1\r2", 1},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(qvVal(c.text), c.value) << c.text;
    // Out-of-range exponents don't fail: too large becomes infinity, too small becomes zero.
    EXPECT_TRUE(std::isinf(qvVal("1e999")));
    EXPECT_EQ(qvVal("1e-999"), 0.0);
}

// Widths count characters as the file does: an emoji is one.
TEST(Padding, CountsCharactersAsTheFileDoes)
{
    // One character for the width but two UTF-16 units in the QString: in width 3 it takes two
    // zeros, where counting by size() would give one.
    const QString e = QString::fromUtf8("\xF0\x9F\x9A\x9C");
    const struct {
        Value value;
        int width;
        QString padded;
    } cases[] = {
        {Value(e), 3, QStringLiteral("00") + e},
        {Value(e + e), 2, e + e},
        {Value(QStringLiteral("1") + e), 4, QStringLiteral("001") + e},
        {Value(QStringLiteral(" 4") + e + QStringLiteral(" ")), 5, QStringLiteral("0004") + e},
        {Value(e + e + e), 1, e + e + e},   // a longer text whole
    };
    for (const auto& c : cases) EXPECT_EQ(qvPadZeros(c.value, c.width), c.padded) << c.value.toString().toStdString();
}

TEST(Padding, RightJustifiesAndNeverCuts)
{
    // The width is a minimum. A longer number is written whole, so a column can overrun but never
    // shows a wrong value.
    EXPECT_EQ(qvPadInt(-5, 4), "  -5");
    EXPECT_EQ(qvPadInt(12345, 3), "12345");
    EXPECT_EQ(qvPadInt(7, 0), "7");
    EXPECT_EQ(qvPadLong(1234567, 9), "  1234567");
    // The smallest 32-bit number, written as a subtraction because 2147483648 alone does not fit
    // an int.
    EXPECT_EQ(qvPadLong(-2147483647 - 1, 3), "-2147483648");
    EXPECT_EQ(qvPadZeros(7, 3), "007");
    EXPECT_EQ(qvPadZeros("1234", 2), "1234");
    // Outer blanks go before the zeros are counted: " 42 " is two characters, so three zeros.
    EXPECT_EQ(qvPadZeros(" 42 ", 5), "00042");
    EXPECT_EQ(qvRepeatStr("ab", 3), "ababab");
    EXPECT_EQ(qvRepeatStr("?", 0), "");
    EXPECT_EQ(qvRepeatStr("?", -1), "");
}

TEST(ProperCase, RaisesWordsButNotSmallOnes)
{
    // The last two columns are the returned text and what the call leaves in its argument. They
    // differ for an all-blank text, which is returned unchanged while the variable ends up empty.
    // A small word is still raised when it comes first, as in "And More".
    const struct {
        const char* text;
        const char* result;
        const char* variable;
    } cases[] = {
        {"  the city of london ", "The City of London", "The City of London"},
        {"main street and a park", "Main Street and a Park", "Main Street and a Park"},
        {"and more", "And More", "And More"},
        {"   ", "   ", ""},
        {"the end of", "The End of", "The End of"},   // a small word at the very end
        {"x  y", "X  Y", "X  Y"},
        {"o'neil mcDONALD", "O'neil McDONALD", "O'neil McDONALD"},   // never lowered
    };
    for (const auto& c : cases) {
        // A fresh variable for each case, since the call rewrites it.
        QString text = c.text;
        EXPECT_EQ(qvProperCase(text, " "), c.result) << c.text;
        EXPECT_EQ(text, c.variable) << c.text;
    }
    // The second argument says where words begin; with a dash, the part after the dash is raised
    // too.
    EXPECT_EQ(qvProperCase(QStringLiteral("smith-jones"), "-"), "Smith-Jones");
}

TEST(Phone, KeepsDigitsInTheTelephoneForm)
{
    // Ten digits fill the whole form and seven leave the area code blank. Eleven fit neither, so
    // they come back as bare digits; no digits at all give an empty string.
    EXPECT_EQ(qvFormatPhone("800.555.1234"), "(800) 555-1234");
    EXPECT_EQ(qvFormatPhone("555.1234"), "(   ) 555-1234");
    EXPECT_EQ(qvFormatPhone("1 (800) 555-1234"), "18005551234");
    EXPECT_EQ(qvFormatPhone("ext"), "");
    EXPECT_EQ(qvFormatPhone("   "), "");
}

TEST(FileNames, FindAndFixForbiddenCharacters)
{
    // The find does not go by position: "|" stands before ":" in this text, yet ":" is reported. A
    // single blank means nothing was found, which is why a blank in a name is never itself
    // reported.
    EXPECT_EQ(qvFindBadFileChar("a|b:c"), ":");
    EXPECT_EQ(qvFindBadFileChar("a/b\\c"), "\\");
    EXPECT_EQ(qvFindBadFileChar("Report 2024.xlsx"), " ");
    EXPECT_TRUE(qvHasBadFileChar("a?b"));
    EXPECT_FALSE(qvHasBadFileChar("a b"));
    QString name = "Cost/Job: A";
    EXPECT_EQ(qvFixFileName(name), "Cost$Job$ A");
    EXPECT_EQ(name, "Cost$Job$ A");
    EXPECT_EQ(qvFixFileName(QStringLiteral("<a*b>|?")), "$a$b$$$");
}

TEST(CharacterEdits, RemoveTrimsAndReplaceKeepsLength)
{
    // Removing a character also trims the ends, so the surrounding blanks go along with the
    // commas.
    QString amount = "  1,234,567 ";
    EXPECT_EQ(qvRemoveChar(amount, ","), "1234567");
    EXPECT_EQ(amount, "1234567");
    EXPECT_EQ(qvRemoveChar(QStringLiteral(",,"), ","), "");
    EXPECT_EQ(qvRemoveChar(QStringLiteral(" a b "), " "), "ab");

    // Unlike removal, nothing is trimmed, and an empty replacement puts in a blank, so the length
    // stays 5.
    QString code = " a-b ";
    EXPECT_EQ(qvReplaceChar(code, "-", ""), " a b ");
    EXPECT_EQ(code, " a b ");
    // The dash is enough for a match: taken as a whole, "-x" occurs nowhere in this text. An empty
    // search text, in the next check, stands for a blank.
    EXPECT_EQ(qvReplaceChar(QStringLiteral("a-b-c"), "-x", "_y"), "a_b_c");
    EXPECT_EQ(qvReplaceChar(QStringLiteral("a b"), "", "."), "a.b");
    EXPECT_EQ(qvReplaceChar(QStringLiteral("   "), " ", "x"), "   ");
    EXPECT_EQ(qvReplaceChar(QStringLiteral(""), " ", "x"), "");
}

struct NumberCase {
    // The stored type matters as well as the amount: the cases pass double, float, 16-bit integer,
    // Currency and text.
    Value value;
    const char* pattern;
    const char* expected;
};
// Readable, stable names for the parameterised cases.
void PrintTo(const NumberCase& c, std::ostream* os)
{
    std::string s = c.value.toString().toStdString() + "_" + c.pattern;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    *os << s;
}

class FormatNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumber, FollowsTheReportPattern)
{
    const auto& c = GetParam();
    EXPECT_EQ(qvFormatNumber(c.value, c.pattern), QString::fromUtf8(c.expected))
        << c.value.toString().toStdString() << " with " << c.pattern;
}

// Halves round away from zero, unlike the N columns above: 2.5 gives 3. As a double 1.005 lies
// slightly below the half, yet gives 1.01, because rounding starts from fifteen significant
// digits. Currency holds ten-thousandths, so 123455 is 12.3455 and shows as 12.346; the largest
// amount has nineteen digits and must keep them all. A result that rounds to zero loses its minus
// sign, and text that is no number comes back as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumber,
    ::testing::Values(
        NumberCase{1234.5, "##,###.00", "1,234.50"},
        NumberCase{1234567.891, "##,###,###.00", "1,234,567.89"},
        NumberCase{123456789.0, "##,###.00", "123,456,789.00"},   // more digits than placeholders
        NumberCase{0.5, "###.00", ".50"},                         // "#" hides a zero integer part
        NumberCase{0.5, "0.00", "0.50"},
        NumberCase{-1234.5, "###,###.0", "-1,234.5"},
        NumberCase{2.5, "#", "3"},   // halves away from zero
        NumberCase{-2.5, "#", "-3"},
        NumberCase{1.005, "#.00", "1.01"},
        NumberCase{0.0004, "###.000", ".000"},
        NumberCase{-0.0004, "0.000", "0.000"},
        NumberCase{0.0, "#", ""},
        NumberCase{0.0, "0", "0"},
        NumberCase{9.999, "##.00", "10.00"},
        NumberCase{7.25, "#.##", "7.25"},
        NumberCase{7.0, "#.##", "7."},
        NumberCase{7.5, "#.0#", "7.5"},
        NumberCase{Value(Currency::fromScaled(123455)), "##.000", "12.346"},
        NumberCase{Value(Currency::fromScaled(-50000)), "##,###.00", "-5.00"},
        NumberCase{Value(std::int16_t(42)), "####", "42"},
        NumberCase{Value(float(7.65f)), "###.00", "7.65"},
        NumberCase{"1,234.5", "##,###.00", "1,234.50"},
        NumberCase{"n/a", "##.00", "n/a"},
        NumberCase{12.5, "$#,##0.00", "$12.50"},
        NumberCase{-2938320.005, "##,###,###.00", "-2,938,320.01"},
        NumberCase{0.005, "##,###,###.00", ".01"},
        NumberCase{-0.004, "##,###,###.00", ".00"},
        NumberCase{99999999999999.95, "##,###,###.00", "100,000,000,000,000.00"},
        NumberCase{999999999999999.5, "#", "1000000000000000"},
        NumberCase{1e20, "#,###", "100,000,000,000,000,000,000"},
        NumberCase{1.25e-7, "0.00000000", "0.00000013"},
        NumberCase{Value(Currency::fromScaled(-9223372036854775807LL)), "#,###.0000", "-922,337,203,685,477.5807"}));

// The digits the patterns round from are to_chars' fifteen, bit for bit, over values where a
// shortcut could go wrong: halves and other exact binary fractions, cent and half-cent steps,
// both sides of every power of ten in range and of the 1e15 and 1e-5 edges, values just below a
// rounding boundary, tiny, huge and subnormal ones.
TEST(SignificantDigits, AreThoseOfToChars)
{
    std::vector<double> values = {0.5, 0.25, 0.125, 1.005, 2.675, 1.0 / 3, 2.0 / 3, 0.1, 0.7, 1e-5, 1e-6,
                                  99999999999999.95, 999999999999999.5, 1e15, 1e16, 123456789012345.6,
                                  5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 4503599627370496.5,
                                  0.000015258789062500, 9.5367431640625e-07, 1.4551915228366852e-11,
                                  2938320.00, 9007199254740993.0};
    for (int i = -12; i <= 17; ++i) {
        const double p = std::pow(10.0, i);
        // nextafter gives the adjacent doubles below and above the power, where a wrong guess at
        // the exponent would show.
        values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * 0.5, p * 0.005,
                                     p * 9.999999999999995, p * 1.000000000000005});
    }
    for (int c = 1; c <= 400000; ++c) values.push_back(c * 0.005);                // half cents to 2,000
    for (int c = 1; c <= 20000; ++c) values.push_back(c / 1024.0 + c * 1000.0);   // binary fractions
    for (int n = 1; n <= 60; ++n) values.push_back(std::ldexp(3.0, -n));
    // A fixed start value makes the sequence the same on each run, so a failure can be repeated.
    std::uint64_t x = 88172645463325252ULL;   // fixed xorshift
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        // Dropping 11 bits leaves 53, as many as a double holds exactly; dividing by 2 to the 53rd
        // gives a value from 0 up to but not including 1.
        const double unit = double(x >> 11) / 9007199254740992.0;
        // The factor lies between 0.5 and 1.5 and the binary exponent runs from -40 to 49.
        values.push_back(std::ldexp(unit + 0.5, int(x % 90) - 40));
    }
    int checked = 0;
    for (double v : values) {
        const double a = std::fabs(v);
        // Written as a negation so that NaN is skipped along with zero.
        if (!(a > 0) || !std::isfinite(a)) continue;
        char buf[64];
        const auto end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14).ptr;
        const std::string ref(buf, end);
        // The reference has one digit, a point, fourteen decimals and "e", so the exponent's sign
        // is at index 17. For 1234.5 it is 1.23450000000000e+03, giving the digits 123450000000000
        // and exponent 3.
        const std::string want = ref.substr(0, 1) + ref.substr(2, 14);
        const int wantExponent = std::stoi(ref.substr(17));
        // One more than the fifteen digits compared; the length is passed below, so no terminator
        // is relied on.
        char got[16] = {};
        const int exponent = qvSignificantDigits(a, got);
        // Fatal on purpose of volume: the loop stops at the first mismatch instead of reporting
        // one for each value.
        ASSERT_EQ(std::string(got, 15), want) << ref;
        ASSERT_EQ(exponent, wantExponent) << ref;
        ++checked;
    }
    // Guards against the loop passing because it skipped its values; the three large loops alone
    // supply 620,000.
    EXPECT_GT(checked, 600000);
}

TEST(FormatNonZero, ZeroIsADashOrABlank)
{
    // The last argument picks the sign for zero: true a dash, false one blank. A null, a blank
    // text and the text "0.00" count as zero too. The test is on the value, not on the text shown,
    // so 0.001 still goes through the pattern.
    EXPECT_EQ(qvFormatNonZero(0, "###.00", true), "-");
    EXPECT_EQ(qvFormatNonZero(0, "###.00", false), " ");
    EXPECT_EQ(qvFormatNonZero(0.0, "###.00", false), " ");
    EXPECT_EQ(qvFormatNonZero(Value(Currency{}), "###.00", true), "-");
    EXPECT_EQ(qvFormatNonZero("0.00", "###.00", true), "-");
    EXPECT_EQ(qvFormatNonZero(Value(), "###.00", false), " ");
    EXPECT_EQ(qvFormatNonZero("  ", "###.00", true), "-");
    EXPECT_EQ(qvFormatNonZero(1234.5, "##,###.00", false), "1,234.50");
    EXPECT_EQ(qvFormatNonZero(0.001, "###.00", true), ".00");   // not zero, only shown as zero
    EXPECT_EQ(qvFormatNonZero("12", "###.0", true), "12.0");
}

}   // namespace
