// Field values: each type reads back in its own kind, exactly where the type is exact.

#include "db_fixture.h"

#include <functional>
#include <limits>

using namespace rt::db;
using namespace rt::db::testing;

namespace {

// Fixture for the tests that need a file: a table with one column per field kind, opened as a
// recordset the tests write and read through. gtest builds a new fixture object for each test, and
// SetUp creates the table again, so a test can count rows or scan from the start and expect just
// what it wrote.
class ValuesTest : public DbTest {
protected:
    void SetUp() override
    {
        // gtest calls only the override, so the base part has to be run by hand, before its
        // workspace and paths are used.
        DbTest::SetUp();
        db = ws.createDatabase(path(QStringLiteral("V.mdb")));
        // The size 6 of T and the index on DT are relied on below: the refusal cases sit right at
        // six characters, and the date tests seek and walk through BYDATE.
        addTable(db, QStringLiteral("ALLTYPES"),
                 {{"B", FieldType::Boolean},
                  {"BY", FieldType::Byte},
                  {"I", FieldType::Integer},
                  {"L", FieldType::Long},
                  {"C", FieldType::Currency},
                  {"S", FieldType::Single},
                  {"D", FieldType::Double},
                  {"DT", FieldType::Date},
                  {"T", FieldType::Text, 6},
                  {"BIN", FieldType::Binary},
                  {"M", FieldType::Memo},
                  {"G", FieldType::Guid}},
                 {{QStringLiteral("BYDATE"), {QStringLiteral("DT")}}});
        rs = db.openRecordset(QStringLiteral("ALLTYPES"));
    }

    // Writes one value into a new row and reads it back.
    Value roundTrip(const char* field, const Value& v)
    {
        // A saved new row does not become the current one, so the bookmark of the last modified
        // row is set before reading. The value returned is therefore the stored one. An Error is
        // not caught here and fails the calling test.
        rs.addNew();
        rs[QString::fromLatin1(field)].setValue(v);
        rs.update();
        rs.setBookmark(rs.lastModified());
        return rs[QString::fromLatin1(field)].value();
    }

    // Gives the error number raised when the value is assigned, or 0 if it is taken. The row is
    // never saved, so this covers refusals by setValue and not those by update. Both ways out
    // cancel the pending row, so the next call can start with addNew again.
    int errorOf(const char* field, const Value& v)
    {
        rs.addNew();
        try {
            rs[QString::fromLatin1(field)].setValue(v);
        } catch (const Error& e) {
            rs.cancelUpdate();
            return e.number;
        }
        rs.cancelUpdate();
        return 0;
    }

    // Declared before the recordset on purpose of order: members are destroyed in reverse, so the
    // recordset goes before the database it was opened from.
    Database db;
    Recordset rs;
};

TEST_F(ValuesTest, EachTypeReadsBackInItsOwnKind)
{
    const QUuid g = QUuid::fromString(QStringLiteral("{12345678-1234-5678-9abc-def012345678}"));
    const DateTime when = DateTime::fromDate(QDate(2024, 2, 29), QTime(13, 45, 10));
    struct Case {
        const char* field;
        Value in;
        Value out;
    };
    // Input and expected value differ where the column converts: the text "-42" becomes an
    // Integer, 12.34567 is rounded to the four decimals of Currency, the number 12 becomes the
    // text "12". The binary case passes its length, since its first byte is zero and would end a C
    // string. Null goes in and comes back as Null.
    const std::vector<Case> cases = {
        {"B", true, true},
        {"B", 0, false},
        {"BY", 200, Value::byte(200)},
        {"I", "-42", Value::integer(-42)},
        {"L", 2.5, Value(2)},   // half to even
        {"L", 3.5, Value(4)},
        {"C", 12.34567, Value::currency(12.3457)},
        {"D", Value::currency(1.25), Value(1.25)},
        {"DT", when, when},
        {"DT", "02/29/2024 13:45:10", when},
        {"T", 12, "12"},
        {"BIN", QByteArray("\0\1\2", 3), QByteArray("\0\1\2", 3)},
        {"M", QString(1000, 'x'), QString(1000, 'x')},
        {"G", g, g},
        {"T", Value(), Value()},
        {"C", Value(), Value()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(roundTrip(c.field, c.in), c.out);
    }
}

TEST_F(ValuesTest, CurrencyIsExactAndSingleIsNarrowed)
{
    rs.addNew();
    rs[QStringLiteral("C")].setValue(Value::currency(0));
    rs[QStringLiteral("S")].setValue(7.65);
    rs.update();
    rs.setBookmark(rs.lastModified());
    // Ten additions of 0.1, each stored and read again, must give exactly 1. Currency counts
    // ten-thousandths, so each step adds 1000 and the end is 10000; a sum kept in doubles would
    // end at 0.9999999999999999.
    for (int i = 0; i < 10; ++i) {
        // Each update closes the edit, so it is opened anew on every pass; the bookmark set above
        // keeps the same row current.
        rs.edit();
        rs[QStringLiteral("C")].setValue(rs[QStringLiteral("C")].value().toCurrency() + Currency::fromDouble(0.1));
        rs.update();
    }
    EXPECT_EQ(rs[QStringLiteral("C")].value(), Value(Currency::fromScaled(10000)));
    const Value s = rs[QStringLiteral("S")].value();
    EXPECT_EQ(s.kind(), FieldType::Single);
    // 7.65 has no exact float form. The nearest float, widened to double, is 7.650000095367432, so
    // reading back 7.65 itself would mean the column had not narrowed it.
    EXPECT_NE(s.toDouble(), 7.65);
    EXPECT_NEAR(s.toDouble(), 7.650000095367432, 1e-15);
}

TEST_F(ValuesTest, ValuesThatDoNotFitAreRefused)
{
    struct Case {
        const char* field;
        Value v;
        int error;
    };
    // Most cases stand just past a limit: 256 and -1 for a Byte, 32768 for an Integer, the last
    // second of year 99 and the day after 31 Dec 9999 for a date. For a Boolean, the words "maybe"
    // and "True" are refused while the numeric text "-1" is accepted.
    const std::vector<Case> cases = {
        {"T", "1234567", errc::FieldTooSmall},
        {"T", "123456", 0},
        {"BY", 256, errc::NumericOverflow},
        {"BY", -1, errc::NumericOverflow},
        {"I", 32768, errc::NumericOverflow},
        {"L", 3e9, errc::NumericOverflow},
        {"S", 1e300, errc::NumericOverflow},
        {"L", "abc", errc::ConversionError},
        {"L", "", 0},   // Null, as from other tools
        {"DT", "not a date", errc::ConversionError},
        {"DT", DateTime::fromDate(QDate(99, 12, 31), QTime(23, 59, 59)), errc::NumericOverflow},
        {"DT", DateTime::fromDate(QDate(9999, 12, 31)).addDays(1), errc::NumericOverflow},
        {"G", "nonsense", errc::ConversionError},
        {"B", "maybe", errc::ConversionError},
        {"B", "True", errc::ConversionError},
        {"B", "-1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.v.toString().toStdString());
        EXPECT_EQ(errorOf(c.field, c.v), c.error);
    }
}

// Half of a character pair alone has no form in the file's UTF-8: the engine refuses it in its own
// words rather than storing '?' in its place; a whole pair (an emoji) is one character of the size.
TEST_F(ValuesTest, ATextWithHalfACharacterPairAloneIsRefusedAndAWholePairStored)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x9C");
    // One emoji is two QChars in UTF-16; taken apart, they give the two halves that must not be
    // stored alone.
    const QChar high = emoji[0], low = emoji[1];
    struct Case {
        const char* field;
        QString text;
        bool refused;
    };
    // The first case is seven QChars but six characters, so it just fits T. In high + high + low
    // the last two form a whole pair and the first is left alone, which is enough to refuse the
    // text.
    const Case cases[] = {
        {"T", QStringLiteral("ABCDE") + emoji, false},
        {"T", QStringLiteral("ABCDE") + high, true},
        {"T", QStringLiteral("AB") + low + QStringLiteral("C"), true},
        {"T", QString(high) + high + low, true},
        {"M", QString(40, u'x') + emoji + emoji, false},
        {"M", QString(40, u'x') + emoji + high, true},
        {"M", QString(low) + QStringLiteral("note"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text.toStdString());
        const QString field = QString::fromLatin1(c.field);
        rs.addNew();
        try {
            rs[field].setValue(c.text);
            // Assignment and update are both inside the try, so a refusal at either step is
            // accepted, and the handler then drops the pending row.
            rs.update();
            EXPECT_FALSE(c.refused) << "stored";
            rs.setBookmark(rs.lastModified());
            EXPECT_EQ(rs[field].value(), Value(c.text));
        } catch (const Error& e) {
            EXPECT_TRUE(c.refused) << e.what();
            EXPECT_EQ(e.number, errc::ConversionError);
            EXPECT_EQ(e.description, QStringLiteral("Data type conversion error in field '%1': a text of whole "
                                                    "characters, without half of a character pair alone.")
                                         .arg(field));
            rs.cancelUpdate();
        }
    }
    // nothing of the refused ones reached the file, not even as '?'
    int rows = 0;
    // None of the inputs contains a '?', so one found here could only be a replacement. The column
    // a row did not set is read too and must not show one either.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++rows)
        for (const char* f : {"T", "M"}) EXPECT_FALSE(rs[QString::fromLatin1(f)].value().toString().contains(u'?'));
    // Two cases are marked as not refused, the first of T and the first of M; a third row would
    // mean that a refused text was saved after all.
    EXPECT_EQ(rows, 2);
}

TEST_F(ValuesTest, DatesAtTheEdgesOfTheCalendarReadBackAndSeekExactly)
{
    // The first and last entries are the limits of the range. Others lie around day 0, 30 Dec
    // 1899, including a time of day before it, and at the end of February in 1900, which is no
    // leap year, and in 2000, which is one. All are distinct, so an exact seek can match only its
    // own row.
    const DateTime dates[] = {
        DateTime::fromDate(QDate(100, 1, 1)),
        DateTime::fromDate(QDate(1899, 12, 29), QTime(12, 0)),
        DateTime::fromDate(QDate(1899, 12, 30)),
        DateTime::fromDate(QDate(1900, 2, 28), QTime(23, 59, 59)),
        DateTime::fromDate(QDate(1900, 3, 1)),
        DateTime::fromDate(QDate(2000, 2, 29), QTime(0, 0, 1)),
        DateTime::fromDate(QDate(2023, 12, 31)),
        DateTime::fromDate(QDate(9999, 12, 31), QTime(23, 59, 59)),
    };
    for (const DateTime& d : dates) {
        SCOPED_TRACE(d.toQDateTime().toString(Qt::ISODate).toStdString());
        EXPECT_EQ(roundTrip("DT", d), Value(d));
    }
    // Seek works on the current index, so it is chosen first, once all the rows are stored.
    rs.setIndex(QStringLiteral("BYDATE"));
    for (const DateTime& d : dates) {
        rs.seek(QStringLiteral("="), {d});
        // Asserted rather than expected: after a miss there is no matching row to read.
        ASSERT_FALSE(rs.noMatch()) << d.toQDateTime().toString(Qt::ISODate).toStdString();
        EXPECT_EQ(rs[QStringLiteral("DT")].value(), Value(d));
    }
}

TEST_F(ValuesTest, TextsOfAScanKeepTheirValuesWhateverTheRowsAfterThem)
{
    // Plain, accented, empty, Null and long texts alternate, so a row is followed by one of a
    // different form or length.
    const std::vector<Value> texts = {"plain", "Grüße aus Köln", "", Value(), "a longer plain text of many words",
                                      "x", QString(300, QLatin1Char('m')), "ünï", "short"};
    for (const Value& t : texts) roundTrip("M", t);
    // Comparing at once would not notice a value whose characters are overwritten when the scan
    // moves on. The middle pass keeps all values and compares them only at the end; the passes
    // around it show that scanning again gives the same result.
    for (const bool hold : {false, true, false}) {
        std::vector<Value> seen;   // held while the scan goes on, or compared at once
        size_t i = 0;
        // Without an index set, the rows are expected in the order they were written, so i is also
        // the position in texts.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
            const Value v = rs[QStringLiteral("M")].value();
            if (hold) seen.push_back(v);
            else EXPECT_EQ(v, texts.at(i)) << "row " << i;
        }
        EXPECT_EQ(i, texts.size());
        if (hold) EXPECT_EQ(seen, texts);
    }
}

TEST_F(ValuesTest, DatesOrderExactlyInAnIndex)
{
    const DateTime base = DateTime::fromDate(QDate(1899, 12, 29));   // before day 0
    // In serial form, the time of a date before day 0 counts away from zero: base is -1, one
    // second later about -1.00001. Sorted as plain numbers these two would be swapped. The later
    // date is stored twice, and the index must keep both rows.
    const DateTime times[] = {base.addDays(40000), DateTime{base.secs + 1}, base, base.addDays(40000)};
    for (const auto& t : times) roundTrip("DT", t);
    // Choosing the index also puts the recordset on its first row; the loop below relies on this
    // and has no moveFirst.
    rs.setIndex(QStringLiteral("BYDATE"));
    std::vector<std::int64_t> seen;
    for (; !rs.eof(); rs.moveNext()) seen.push_back(rs[QStringLiteral("DT")].value().toDate().secs);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{base.secs, base.secs + 1, times[0].secs, times[0].secs}));
    // The nearest key above base is one second later, so the seek must tell keys a single second
    // apart.
    rs.seek(QStringLiteral(">"), {DateTime{base.secs}});
    EXPECT_EQ(rs[QStringLiteral("DT")].value().toDate().secs, base.secs + 1);
}

}   // namespace

TEST(ValueRanges, NumbersBeyondTheirKindAreRefusedAsOverflow)
{
    // NaN compares false with both ends of a range, so a check written only as "too small or too
    // large" would let it pass.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void()> run;
        bool refused;
    };
    // Pairs on both sides of a limit. 2147483647.4 is above the largest Long but rounds to it, so
    // it is taken. Currency holds ten-thousandths in 64 bits: 9e14 becomes 9e18 and fits, 1e15
    // becomes 1e19 and does not. Serial -657434 is 1 Jan 100, and one day less is refused;
    // 2958465.5 shows that the last day counts to its end.
    const Case cases[] = {
        {"Long 5e9", [] { Value(5e9).toLong(); }, true},
        {"Long 1e300", [] { Value(1e300).toLong(); }, true},
        {"Long NaN", [&] { Value(nan).toLong(); }, true},
        {"Long 2147483647.4", [] { Value(2147483647.4).toLong(); }, false},
        {"Long -2147483648", [] { Value(-2147483648.0).toLong(); }, false},
        {"Currency 1e15", [] { Currency::fromDouble(1e15); }, true},
        {"Currency -inf", [] { Currency::fromDouble(-std::numeric_limits<double>::infinity()); }, true},
        {"Currency 9e14", [] { Currency::fromDouble(9e14); }, false},
        {"Date 3e6", [] { DateTime::fromSerial(3e6); }, true},
        {"Date before year 100", [] { DateTime::fromSerial(-657435); }, true},
        {"Date NaN", [&] { DateTime::fromSerial(nan); }, true},
        {"Date 31 Dec 9999 noon", [] { DateTime::fromSerial(2958465.5); }, false},
        {"Date 1 Jan 100", [] { DateTime::fromSerial(-657434); }, false},
    };
    for (const Case& c : cases) {
        // Stays 0 when nothing is thrown, which is what the accepted cases expect.
        int number = 0;
        try {
            c.run();
        } catch (const Error& e) {
            number = e.number;
        }
        EXPECT_EQ(number, c.refused ? errc::NumericOverflow : 0) << c.what;
    }
    EXPECT_EQ(Value(2147483647.4).toLong(), 2147483647);
    EXPECT_EQ(DateTime::fromSerial(2958465.5).date(), QDate(9999, 12, 31));
}

// A value copied, moved and assigned over a value of every other kind holds exactly what it was
// given, and what it came from is left as it was (copies) or of its own kind (moves).
TEST(ValueKinds, CopiesMovesAndAssignmentsAcrossKindsKeepTheirContent)
{
    const QUuid guid = QUuid::fromString(QStringLiteral("{12345678-9abc-def0-1234-56789abcdef0}"));
    // Runs parallel to the types below, index by index. Every entry has a different content, so
    // two entries may be equal only if they are the same one.
    const Value kinds[] = {
        Value(),
        Value(true),
        Value::byte(200),
        Value::integer(-3),
        Value(70000),
        Value(Currency::fromScaled(125000)),
        Value(float(7.65)),
        Value(2.5),
        Value(DateTime::fromDate(QDate(2020, 2, 29), QTime(1, 2, 3))),
        Value(guid),
        Value(QStringLiteral("text beyond the small size of a few letters")),
        Value(QByteArray("\x00\x01\x02", 3)),
    };
    const FieldType types[] = {FieldType::Empty, FieldType::Boolean, FieldType::Byte, FieldType::Integer,
                               FieldType::Long, FieldType::Currency, FieldType::Single, FieldType::Double,
                               FieldType::Date, FieldType::Guid, FieldType::Text, FieldType::Binary};
    for (size_t a = 0; a < std::size(kinds); ++a) {
        EXPECT_EQ(kinds[a].kind(), types[a]) << a;
        // Positions 1 to 8 run from Boolean to Date, so both of these count as numeric. A kind
        // added to the lists must keep this range true.
        EXPECT_EQ(kinds[a].isNumeric(), a >= 1 && a <= 8) << a;
        for (size_t b = 0; b < std::size(kinds); ++b) {
            EXPECT_EQ(kinds[a] == kinds[b], a == b) << a << " " << b;
            // The target first holds kind b, so assigning has to let go of the old content and
            // take on another kind, for every pair.
            Value copied = kinds[b];
            copied = kinds[a];
            EXPECT_EQ(copied, kinds[a]) << a << " over " << b;
            // A copy is moved from, since kinds is needed unchanged by the later passes.
            Value source = kinds[a];
            Value moved = kinds[b];
            moved = std::move(source);
            EXPECT_EQ(moved, kinds[a]) << a << " moved over " << b;
            // Only the kind of a moved-from value is checked; its content is not to be relied on.
            EXPECT_EQ(source.kind(), types[a]) << a;
            Value constructed(std::move(moved));
            EXPECT_EQ(constructed, kinds[a]) << a;
            // Assigning to itself must not release the content before it has been copied.
            constructed = constructed;
            EXPECT_EQ(constructed, kinds[a]) << a << " assigned to itself";
        }
    }
    // a copy shares the text until one of them changes it
    Value first(QStringLiteral("shared"));
    Value second = first;
    *second.get<QString>() += QStringLiteral(" and changed");
    EXPECT_EQ(*first.get<QString>(), QStringLiteral("shared"));
    EXPECT_EQ(second.toString(), QStringLiteral("shared and changed"));
    EXPECT_EQ(first.get<double>(), nullptr);
    // 1 Jan 1900 is day 2 counted from 30 Dec 1899, and noon adds a half.
    EXPECT_DOUBLE_EQ(Value(DateTime::fromDate(QDate(1900, 1, 1), QTime(12, 0))).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral(" 12.5 ")).toDouble(), 12.5);
    // True counts as -1, not 1, when read as a number.
    EXPECT_DOUBLE_EQ(Value(true).toDouble(), -1.0);
}

// Keys of the shared routines: numbers equal by value whatever their widths (the same width at
// every row of a walk), texts character by character, Null equal to nothing.
TEST(ValueKinds, KeysEqualNumbersByValueAcrossWidthsTextsExactlyAndNullNever)
{
    // Currency 20000 is 2.0000 and equals the Long 2, but a text never equals a number, whichever
    // side it is on. Case and trailing spaces count. A null QString is still an empty text and
    // equals "", unlike an empty Value, which does not even equal another one.
    const struct {
        Value key, field;
        bool equal;
    } cases[] = {
        {Value::integer(100), Value::integer(100), true},
        {Value::integer(100), Value::integer(-100), false},
        {Value::longValue(70000), Value::longValue(70000), true},
        {Value::longValue(70000), Value::longValue(70001), false},
        {Value::integer(7), Value::longValue(7), true},
        {Value::longValue(7), Value::integer(8), false},
        {Value::integer(3), Value(3.0), true},
        {Value::longValue(2), Value(Currency::fromScaled(20000)), true},
        {Value(Currency::fromScaled(1)), Value(Currency::fromScaled(1)), true},
        {Value::byte(5), Value::integer(5), true},
        {Value(), Value(), false},
        {Value::integer(0), Value(), false},
        {Value(), Value::longValue(0), false},
        {Value(QStringLiteral("  100")), Value(QStringLiteral("  100")), true},
        {Value(QStringLiteral("A")), Value(QStringLiteral("a")), false},
        {Value(QStringLiteral("1")), Value::integer(1), false},
        {Value::longValue(1), Value(QStringLiteral("1")), false},
        {Value(QStringLiteral("100A")), Value(QStringLiteral("100B")), false},
        {Value(QStringLiteral("A")), Value(QStringLiteral("A ")), false},
        {Value(QString()), Value(QStringLiteral("")), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyEquals(c.key, c.field), c.equal)
            << c.key.toString().toStdString() << " / " << c.field.toString().toStdString();
        // Both functions are held to the same table, so a change to one that makes them disagree
        // on these pairs fails here.
        EXPECT_EQ(keyEqualsOther(c.key, c.field), c.equal) << c.key.toString().toStdString();
    }
}
