#include "value.h"

#include "error.h"

#include <charconv>
#include <cmath>

namespace rt::db {

namespace {
// Serial 2 is therefore 1 January 1900, and earlier days are negative.
const QDate kDayZero(1899, 12, 30);

// Serial days of 1 January 100 and of the end of 31 December 9999, the range of dates.
constexpr double kFirstSerial = -657434.0;
constexpr double kEndSerial = 2958466.0;

[[noreturn]] void overflow()
{
    throw Error(errc::NumericOverflow, QStringLiteral("Overflow."));
}

// Rounds to a whole number that fits `lo`..`hi`, else fails as the engine does. NaN fails too.
std::int64_t roundHalfEven(double v, double lo, double hi)
{
    // Rounding comes before the range test, so for toLong 2147483647.4 passes, but 2147483647.5
    // rounds to 2147483648 and fails.
    const double r = std::nearbyint(v);   // default rounding mode is to nearest, ties to even
    // Written as a negated "inside" test because every comparison with NaN is false; "r < lo || r
    // > hi" would let NaN through to the cast.
    if (!(r >= lo && r <= hi)) overflow();
    return std::int64_t(r);
}
}   // namespace

Currency Currency::fromDouble(double v)
{
    const double s = v * double(kScale);
    // Ties move away from zero, unlike in toLong: 2.03125 scales to 20312.5 and is kept as 20313,
    // and -2.03125 as -20313.
    const double r = s < 0 ? std::ceil(s - 0.5) : std::floor(s + 0.5);
    // 2^63 is the first double beyond the 64-bit range.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) overflow();
    return Currency{std::int64_t(r)};
}

QString Currency::toString() const
{
    // The sign is set aside and put back at the end, since the whole part alone would lose it: -1
    // has whole part 0 and must print as "-0.0001".
    std::int64_t a = scaled < 0 ? -scaled : scaled;
    QString s = QString::number(a / kScale);
    std::int64_t frac = a % kScale;
    if (frac) {
        // Padding to four digits keeps the place value: 10005 leaves 5, which becomes "0005" and
        // prints as "1.0005". The loop stops at a nonzero digit, as frac is not 0 here.
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0')) f.chop(1);
        s += '.' + f;
    }
    return scaled < 0 ? '-' + s : s;
}

DateTime DateTime::fromDate(const QDate& d)
{
    return DateTime{kDayZero.daysTo(d) * kDay};
}

DateTime DateTime::fromDate(const QDate& d, const QTime& t)
{
    // Milliseconds are cut off, not rounded, so 23:59:59.999 stays on its day. An invalid time
    // counts as midnight.
    const std::int64_t s = t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
    return DateTime{fromDate(d).secs + s};
}

DateTime DateTime::fromSerial(double serial)
{
    if (!(serial >= kFirstSerial && serial < kEndSerial)) overflow();
    // Floor makes the fraction count forward from midnight before day 0 too: -1.25 splits into day
    // -2 and 0.75, which is 28 December 1899 18:00, and toSerial gives -1.25 again.
    double days = std::floor(serial);
    double frac = serial - days;
    return DateTime{std::int64_t(days) * kDay + std::int64_t(std::llround(frac * kDay))};
}

QDate DateTime::date() const
{
    // Division truncates toward zero, so negative seconds are rounded down by hand: -1 gives -((1
    // + 86399) / 86400) = -1, the day before day 0. time() must split the same way, giving
    // 23:59:59 for it.
    std::int64_t d = secs >= 0 ? secs / kDay : -((-secs + kDay - 1) / kDay);
    return kDayZero.addDays(d);
}

QTime DateTime::time() const
{
    std::int64_t s = secs % kDay;
    if (s < 0) s += kDay;
    return QTime(0, 0).addSecs(int(s));
}

double DateTime::toSerial() const
{
    return double(secs) / double(kDay);
}

FieldType Value::kind() const
{
    switch (tag_) {
    case kNull: return FieldType::Empty;
    case kBool: return FieldType::Boolean;
    case kByte: return FieldType::Byte;
    case kInteger: return FieldType::Integer;
    case kLong: return FieldType::Long;
    case kCurrency: return FieldType::Currency;
    case kSingle: return FieldType::Single;
    case kDouble: return FieldType::Double;
    case kDate: return FieldType::Date;
    case kText: return FieldType::Text;
    case kBytes: return FieldType::Binary;
    case kGuid: return FieldType::Guid;
    }
    return FieldType::Empty;
}

bool operator==(const Value& a, const Value& b)
{
    // A Long 1 and an Integer 1 differ here. The tag also says which union member may be read, so
    // it must be compared first.
    if (a.tag_ != b.tag_) return false;
    switch (a.tag_) {
    case Value::kNull: return true;
    case Value::kBool: return a.s_.b == b.s_.b;
    case Value::kByte: return a.s_.u8 == b.s_.u8;
    case Value::kInteger: return a.s_.i16 == b.s_.i16;
    case Value::kLong: return a.s_.i32 == b.s_.i32;
    case Value::kCurrency: return a.s_.cur == b.s_.cur;
    case Value::kSingle: return a.s_.f == b.s_.f;
    case Value::kDouble: return a.s_.d == b.s_.d;
    case Value::kDate: return a.s_.dt == b.s_.dt;
    case Value::kGuid: return a.s_.uuid == b.s_.uuid;
    case Value::kText: return sameCodeUnits(a.s_.text, b.s_.text);
    case Value::kBytes: return a.s_.bytes == b.s_.bytes;
    }
    return false;
}

double Value::otherToDouble() const
{
    switch (tag_) {
    case kNull: return 0.0;
    case kBool: return s_.b ? -1.0 : 0.0;
    case kByte: return double(s_.u8);
    case kInteger: return double(s_.i16);
    case kLong: return double(s_.i32);
    case kCurrency: return s_.cur.toDouble();
    case kSingle: return double(s_.f);
    case kDouble: return s_.d;
    case kDate: return s_.dt.toSerial();
    case kText: {
        bool ok = false;
        // The whole trimmed text must read as a number in the C locale: " 12.5 " gives 12.5, "12
        // pcs" gives 0.
        const double d = s_.text.trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    case kGuid:
    case kBytes: return 0.0;
    }
    return 0.0;
}

bool Value::toBool() const
{
    if (auto b = get<bool>()) return *b;
    if (auto s = get<QString>()) {
        QString t = s->trimmed();
        if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
        if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
    }
    // Other text counts by its number: "5" is true, "0" and "yes" are false.
    return toDouble() != 0.0;
}

std::int32_t Value::toLong() const
{
    if (auto p = get<std::int32_t>()) return *p;
    if (auto p = get<std::int16_t>()) return *p;
    if (auto p = get<std::uint8_t>()) return *p;
    if (auto p = get<bool>()) return *p ? -1 : 0;
    if (auto p = get<Currency>()) {
        // exact half-to-even on the scaled value
        std::int64_t q = p->scaled / Currency::kScale, r = p->scaled % Currency::kScale;
        std::int64_t half = Currency::kScale / 2;
        // The remainder has the sign of the amount, hence two branches. 2.5 is q 2, r 5000 and
        // stays 2; 3.5 has an odd q and becomes 4; -3.5 becomes -4.
        if (r > half || (r == half && (q & 1))) ++q;
        else if (r < -half || (r == -half && (q & 1))) --q;
        return std::int32_t(q);
    }
    return std::int32_t(roundHalfEven(toDouble(), -2147483648.0, 2147483647.0));
}

Currency Value::toCurrency() const
{
    if (auto p = get<Currency>()) return *p;
    // Whole numbers are scaled as integers; 32 bits times 10000 always fits in 64.
    if (auto p = get<std::int32_t>()) return Currency{std::int64_t(*p) * Currency::kScale};
    if (auto p = get<std::int16_t>()) return Currency{std::int64_t(*p) * Currency::kScale};
    if (auto p = get<std::uint8_t>()) return Currency{std::int64_t(*p) * Currency::kScale};
    return Currency::fromDouble(toDouble());
}

DateTime Value::toDate() const
{
    if (auto p = get<DateTime>()) return *p;
    if (auto s = get<QString>()) {
        QString t = s->trimmed();
        // The first pattern that fits wins, and slashed dates are month first: "3/4/2020" is 4
        // March. Text is not tried as a serial number; when no pattern fits, the result is day 0.
        for (const char* f : {"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
            QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
            if (dt.isValid()) return DateTime::fromQDateTime(dt);
        }
        return DateTime{};
    }
    return DateTime::fromSerial(toDouble());
}

QString Value::toString() const
{
    switch (tag_) {
    case kNull: return QString();
    case kBool: return s_.b ? QStringLiteral("True") : QStringLiteral("False");
    case kByte: return QString::number(s_.u8);
    case kInteger: return QString::number(s_.i16);
    case kLong: return QString::number(s_.i32);
    case kCurrency: return s_.cur.toString();
    case kSingle: return QString::number(double(s_.f), 'g', 7);
    case kDouble: return QString::number(s_.d, 'g', 15);
    case kDate: {
        QString d = s_.dt.date().toString(QStringLiteral("MM/dd/yyyy"));
        // Midnight prints as the date alone.
        if (s_.dt.secs % DateTime::kDay != 0) d += ' ' + s_.dt.time().toString(QStringLiteral("HH:mm:ss"));
        return d;
    }
    case kGuid: return s_.uuid.toString();
    case kText: return s_.text;
    case kBytes: return QString::fromLatin1(s_.bytes);
    }
    return QString();
}

QByteArray Value::toBytes() const
{
    if (auto p = get<QByteArray>()) return *p;
    if (auto p = get<QString>()) return p->toUtf8();
    return QByteArray();
}

QUuid Value::toUuid() const
{
    if (auto p = get<QUuid>()) return *p;
    if (auto p = get<QString>()) return QUuid::fromString(*p);
    return QUuid();
}

Value Value::convertedTo(FieldType t) const
{
    // Null must leave before the switch, or it would turn into 0, False or empty text.
    if (isNull()) return Value();
    switch (t) {
    case FieldType::Boolean: return Value(toBool());
    case FieldType::Byte: return Value(std::uint8_t(toLong()));
    case FieldType::Integer: return Value(std::int16_t(toLong()));
    case FieldType::Long: return Value(int(toLong()));
    case FieldType::Currency: return Value(toCurrency());
    case FieldType::Single: return Value(float(toDouble()));
    case FieldType::Double: return Value(toDouble());
    case FieldType::Date: return Value(toDate());
    case FieldType::Text:
    case FieldType::Memo: return Value(toString());
    case FieldType::Binary: return Value(toBytes());
    case FieldType::Guid: return Value(toUuid());
    case FieldType::Empty: return Value();
    }
    return *this;
}

bool keyEqualsOther(const Value& key, const Value& field)
{
    // Must precede the == below, which finds two Nulls equal.
    if (key.isNull() || field.isNull()) return false;
    if (key == field) return true;   // the same kind and content: most keys of a walk
    if (key.isText() || field.isText()) {
        if (key.isText() && field.isText()) return *key.get<QString>() == *field.get<QString>();
        return false;
    }
    if (key.isNumeric() && field.isNumeric()) {
        // Two amounts compare as integers, since a double holds only 53 bits exactly. Other pairs
        // compare as doubles, so Integer 5 matches Double 5.0 and True matches -1.
        if (auto a = key.get<Currency>(); a && field.get<Currency>()) return *a == *field.get<Currency>();
        return key.toDouble() == field.toDouble();
    }
    return key == field;
}

double singleDecimal(float f)
{
    if (!std::isfinite(f)) return double(f);
    char buf[32];
    // Without a precision, to_chars writes the fewest digits that still identify this float;
    // parsing them as a double then gives the nearest double to that decimal.
    const auto written = std::to_chars(buf, buf + sizeof buf, f);
    double d = double(f);
    std::from_chars(buf, written.ptr, d);
    return d;
}

}   // namespace rt::db
