#include "value.h"

#include "error.h"

#include <charconv>
#include <cmath>

namespace rt::db {

namespace {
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
    const double r = std::nearbyint(v);  // default rounding mode is to nearest, ties to even
    if (!(r >= lo && r <= hi)) overflow();
    return std::int64_t(r);
}
}  // namespace

Currency Currency::fromDouble(double v)
{
    const double s = v * double(kScale);
    const double r = s < 0 ? std::ceil(s - 0.5) : std::floor(s + 0.5);
    // 2^63 is the first double beyond the 64-bit range.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) overflow();
    return Currency{std::int64_t(r)};
}

QString Currency::toString() const
{
    std::int64_t a = scaled < 0 ? -scaled : scaled;
    QString s = QString::number(a / kScale);
    std::int64_t frac = a % kScale;
    if (frac) {
        QString f = QString::number(frac).rightJustified(4, '0');
        while (f.endsWith('0')) f.chop(1);
        s += '.' + f;
    }
    return scaled < 0 ? '-' + s : s;
}

DateTime DateTime::fromDate(const QDate& d, const QTime& t)
{
    std::int64_t days = kDayZero.daysTo(d);
    std::int64_t s = t.isValid() ? QTime(0, 0).secsTo(t) : 0;
    return DateTime{days * kDay + s};
}

DateTime DateTime::fromSerial(double serial)
{
    if (!(serial >= kFirstSerial && serial < kEndSerial)) overflow();
    double days = std::floor(serial);
    double frac = serial - days;
    return DateTime{std::int64_t(days) * kDay + std::int64_t(std::llround(frac * kDay))};
}

QDate DateTime::date() const
{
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
    switch (v_.index()) {
    case 0: return FieldType::Empty;
    case 1: return FieldType::Boolean;
    case 2: return FieldType::Byte;
    case 3: return FieldType::Integer;
    case 4: return FieldType::Long;
    case 5: return FieldType::Currency;
    case 6: return FieldType::Single;
    case 7: return FieldType::Double;
    case 8: return FieldType::Date;
    case 9: return FieldType::Text;
    case 10: return FieldType::Binary;
    case 11: return FieldType::Guid;
    }
    return FieldType::Empty;
}

bool Value::isNumeric() const
{
    auto k = kind();
    return k != FieldType::Empty && k != FieldType::Text && k != FieldType::Binary &&
           k != FieldType::Guid;
}

double Value::toDouble() const
{
    return std::visit(
        [](const auto& x) -> double {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>) return 0.0;
            else if constexpr (std::is_same_v<T, bool>) return x ? -1.0 : 0.0;
            else if constexpr (std::is_same_v<T, Currency>) return x.toDouble();
            else if constexpr (std::is_same_v<T, DateTime>) return x.toSerial();
            else if constexpr (std::is_same_v<T, QString>) {
                bool ok = false;
                double d = x.trimmed().toDouble(&ok);
                return ok ? d : 0.0;
            } else if constexpr (std::is_same_v<T, QByteArray> || std::is_same_v<T, QUuid>)
                return 0.0;
            else return double(x);
        },
        v_);
}

bool Value::toBool() const
{
    if (auto b = get<bool>()) return *b;
    if (auto s = get<QString>()) {
        QString t = s->trimmed();
        if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
        if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
    }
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
        if (r > half || (r == half && (q & 1))) ++q;
        else if (r < -half || (r == -half && (q & 1))) --q;
        return std::int32_t(q);
    }
    return std::int32_t(roundHalfEven(toDouble(), -2147483648.0, 2147483647.0));
}

Currency Value::toCurrency() const
{
    if (auto p = get<Currency>()) return *p;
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
    return std::visit(
        [](const auto& x) -> QString {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, Null>) return QString();
            else if constexpr (std::is_same_v<T, bool>) return x ? QStringLiteral("True") : QStringLiteral("False");
            else if constexpr (std::is_same_v<T, Currency>) return x.toString();
            else if constexpr (std::is_same_v<T, DateTime>) {
                QString d = x.date().toString(QStringLiteral("MM/dd/yyyy"));
                if (x.secs % DateTime::kDay != 0) d += ' ' + x.time().toString(QStringLiteral("HH:mm:ss"));
                return d;
            } else if constexpr (std::is_same_v<T, QString>) return x;
            else if constexpr (std::is_same_v<T, QByteArray>) return QString::fromLatin1(x);
            else if constexpr (std::is_same_v<T, QUuid>) return x.toString();
            else if constexpr (std::is_same_v<T, float>) return QString::number(double(x), 'g', 7);
            else if constexpr (std::is_same_v<T, double>) return QString::number(x, 'g', 15);
            else return QString::number(x);
        },
        v_);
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

bool keyEquals(const Value& key, const Value& field)
{
    if (key.isNull() || field.isNull()) return false;
    if (key.isText() || field.isText()) {
        if (key.isText() && field.isText()) return *key.get<QString>() == *field.get<QString>();
        return false;
    }
    if (key.isNumeric() && field.isNumeric()) {
        if (auto a = key.get<Currency>(); a && field.get<Currency>()) return *a == *field.get<Currency>();
        return key.toDouble() == field.toDouble();
    }
    return key == field;
}

double singleDecimal(float f)
{
    if (!std::isfinite(f)) return double(f);
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, f);
    double d = double(f);
    std::from_chars(buf, written.ptr, d);
    return d;
}

}  // namespace rt::db
