// Values written into fields: each becomes the field's own kind or fails as the engine reports it.

#include "characters.h"
#include "engine_p.h"
#include "storedvalue.h"

#include <cfloat>
#include <cmath>

namespace rt::db::detail {

namespace {

[[noreturn]] void conversionError(const FieldMeta& f)
{
    throw Error(errc::ConversionError, refusalText(errc::ConversionError, f.name, f.type));
}

[[noreturn]] void overflow(const FieldMeta& f)
{
    throw Error(errc::NumericOverflow, refusalText(errc::NumericOverflow, f.name, f.type));
}

// A text's number: false when it is none ('abc', 'Inf', 'NaN'). A number written beyond a
// double's range ('1.8e308', '-9e999') is its infinity, as SQLite's arithmetic and the triggers
// read it, which every kind's range then refuses as an overflow (a Boolean takes it as True).
bool parseNumber(const QString& text, double& out)
{
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok ? std::isfinite(out) : std::isinf(out);
}

// An amount written with digits alone, a point among them or not ("12", "-0.5", "922337203685477.5807"),
// blanks about it: its count of ten-thousandths, exactly (a double holds no more than 15 or 16 digits),
// the digits past the fourth rounded half away from zero as a double's amount is (Currency::fromDouble).
// False for another form (an exponent), which is read as a double; `beyond`: the amount lies beyond
// the 64-bit count.
bool parseAmount(QStringView text, std::int64_t& out, bool& beyond)
{
    text = text.trimmed();
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    // the count's magnitude as an unsigned number, so that the lowest amount (-2^63) is read too
    unsigned __int128 magnitude = 0;
    int digits = 0, fraction = -1;   // fraction: digits after the point, -1 before it
    bool roundUp = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < u'0' || c > u'9') return false;
        ++digits;
        if (fraction >= 4) {
            if (fraction++ == 4) roundUp = c >= u'5';
            continue;
        }
        if (fraction >= 0) ++fraction;
        if (magnitude <= (unsigned __int128)(1) << 64) magnitude = magnitude * 10 + unsigned(c - u'0');
    }
    if (digits == 0) return false;
    for (int k = std::max(fraction, 0); k < 4; ++k) magnitude *= 10;
    magnitude += roundUp;
    const unsigned __int128 limit = (unsigned __int128)(1) << 63;
    beyond = negative ? magnitude > limit : magnitude >= limit;
    if (!beyond) out = negative ? std::int64_t(-(__int128)magnitude) : std::int64_t(magnitude);
    return true;
}

bool parseDate(const QString& text, DateTime& out)
{
    // the forms other tools write and the engine stores, as the reads and the triggers take them
    // (a fraction of a second, the 'T' form)
    const QByteArray bytes = text.trimmed().toLatin1();
    if (parseDateText(bytes.constData(), int(bytes.size()), out)) return true;
    const QString t = text.trimmed();
    static const char* formats[] = {"M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP", "M/d/yyyy H:mm",
                                    "M/d/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                    "yyyy-MM-dd", "yyyyMMdd"};
    for (const char* f : formats) {
        QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) {
            out = DateTime::fromQDateTime(dt);
            return true;
        }
    }
    return false;
}

// The number a value stands for, for the numeric field f.
double numberOf(const Value& v, const FieldMeta& f)
{
    if (v.isText()) {
        double d = 0;
        if (!parseNumber(*v.get<QString>(), d)) conversionError(f);
        return d;
    }
    if (!v.isNumeric()) conversionError(f);
    return v.toDouble();
}

}   // namespace

const char* wantedText(FieldType t)
{
    // short: the triggers' text of every numeric field holds it, and SQLite parses it at each open
    switch (t) {
    case FieldType::Boolean: return "a Boolean, -1 or 0";
    case FieldType::Byte: return "a Byte from 0 to 255";
    case FieldType::Integer: return "an Integer from -32768 to 32767";
    case FieldType::Long: return "a Long from -2147483648 to 2147483647";
    case FieldType::Currency: return "a Currency from -922337203685477.5808 to 922337203685477.5807";
    case FieldType::Single: return "a Single from -3.4028235e38 to 3.4028235e38";
    case FieldType::Double: return "a Double from -1.7976931348623157e308 to 1.7976931348623157e308";
    case FieldType::Date: return "a date is written as 2025-03-15 or 2025-03-15 13:05:09";
    case FieldType::Text:
    case FieldType::Memo: return "a text";
    case FieldType::Binary: return "a blob";
    case FieldType::Guid: return "a GUID";
    default: return "";
    }
}

QString refusalText(int number, const QString& field, FieldType t)
{
    if (number == errc::NumericOverflow && t == FieldType::Date)
        return QStringLiteral("Numeric field overflow in field '%1': a date from the year 100 to 9999.").arg(field);
    return QStringLiteral("%1 in field '%2': %3.")
        .arg(number == errc::NumericOverflow ? QStringLiteral("Numeric field overflow")
                                             : QStringLiteral("Data type conversion error"),
             field, QLatin1String(wantedText(t)));
}

namespace {
// Half of a character pair alone, which UTF-8 has no form for: refused in the engine's words
// rather than stored as '?'.
[[noreturn]] void unpairedSurrogate(const FieldMeta& f)
{
    throw Error(errc::ConversionError,
                QStringLiteral("Data type conversion error in field '%1': a text of whole characters, without half "
                               "of a character pair alone.")
                    .arg(f.name));
}
}   // namespace

Error fieldTooSmall(const QString& field)
{
    return Error(errc::FieldTooSmall, QStringLiteral("The field '%1' is too small to accept the amount of data you "
                                                     "attempted to add. Try inserting or pasting less data.")
                                          .arg(field));
}

bool validType(FieldType t)
{
    switch (t) {
    case FieldType::Boolean:
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Date:
    case FieldType::Text:
    case FieldType::Binary:
    case FieldType::Memo:
    case FieldType::Guid: return true;
    default: return false;
    }
}

int sizeFor(FieldType type, int size)
{
    switch (type) {
    case FieldType::Boolean:
    case FieldType::Byte: return 1;
    case FieldType::Integer: return 2;
    case FieldType::Long:
    case FieldType::Single: return 4;
    case FieldType::Currency:
    case FieldType::Double:
    case FieldType::Date: return 8;
    case FieldType::Guid: return 16;
    case FieldType::Text: return size > 0 ? size : 50;
    default: return 0;
    }
}

Value coerce(const Value& v, const FieldMeta& f)
{
    if (v.isNull()) return v;
    // an empty text in a number or a date is Null, as from other tools (a CSV import's cell of a
    // value never set); a primary key refuses it as it refuses Null
    if (const QString* t = v.get<QString>(); t && t->isEmpty() && emptyTextIsNull(f.type)) return Value();
    switch (f.type) {
    case FieldType::Boolean: {
        // a text only as a number, as the file's triggers take it from other tools: no window
        // writes a word into a Boolean, so 'True' is refused alike
        if (auto b = v.get<bool>()) return *b;
        return numberOf(v, f) != 0.0;
    }
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
        // a value of the field's own kind, as every window's writes bring it
        if ((f.type == FieldType::Long && v.get<std::int32_t>()) ||
            (f.type == FieldType::Integer && v.get<std::int16_t>()) ||
            (f.type == FieldType::Byte && v.get<std::uint8_t>()))
            return v;
        double d = 0;
        if (auto c = v.get<Currency>()) {
            // round half to even on the exact amount
            std::int64_t q = c->scaled / Currency::kScale, r = c->scaled % Currency::kScale;
            const std::int64_t half = Currency::kScale / 2;
            if (r > half || (r == half && (q & 1))) ++q;
            else if (r < -half || (r == -half && (q & 1))) --q;
            d = double(q);
        } else {
            d = std::nearbyint(numberOf(v, f));
        }
        const double lo = f.type == FieldType::Byte ? 0 : f.type == FieldType::Integer ? -32768
                                                                                       : -2147483648.0;
        const double hi = f.type == FieldType::Byte ? 255 : f.type == FieldType::Integer ? 32767
                                                                                         : 2147483647.0;
        if (!(d >= lo && d <= hi)) overflow(f);
        if (f.type == FieldType::Byte) return Value(std::uint8_t(d));
        if (f.type == FieldType::Integer) return Value(std::int16_t(d));
        return Value(int(std::int32_t(d)));
    }
    case FieldType::Currency: {
        if (auto c = v.get<Currency>()) return *c;
        if (v.kind() == FieldType::Long || v.kind() == FieldType::Integer || v.kind() == FieldType::Byte)
            return v.toCurrency();
        if (const QString* t = v.get<QString>()) {
            std::int64_t scaled = 0;
            bool beyond = false;
            if (parseAmount(*t, scaled, beyond)) {
                if (beyond) overflow(f);
                return Currency::fromScaled(scaled);
            }
        }
        const double d = numberOf(v, f);
        // as Currency::fromDouble rounds, within the 64-bit count
        const double s = d * double(Currency::kScale);
        const double r = s < 0 ? std::ceil(s - 0.5) : std::floor(s + 0.5);
        if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) overflow(f);
        return Currency::fromScaled(std::int64_t(r));
    }
    case FieldType::Single: {
        if (const float* x = v.get<float>(); x && std::fabs(*x) <= FLT_MAX) return v;
        const double d = numberOf(v, f);
        // what narrows to a Single's largest, its shortest text (3.4028235e38) among it
        if (!(std::fabs(d) < kSingleLimit)) overflow(f);
        return Value(float(d));
    }
    case FieldType::Double: {
        if (const double* x = v.get<double>(); x && std::isfinite(*x)) return v;
        const double d = numberOf(v, f);
        if (!std::isfinite(d)) overflow(f);
        return Value(d);
    }
    case FieldType::Date: {
        DateTime dt;
        if (auto d = v.get<DateTime>()) {
            dt = *d;
        } else if (v.isText()) {
            // a text before the year 100 is no date in a form the triggers take either
            if (!parseDate(*v.get<QString>(), dt) || !storableDate(dt)) conversionError(f);
        } else {
            try {
                dt = DateTime::fromSerial(numberOf(v, f));
            } catch (const Error&) {
                overflow(f);
            }
        }
        if (!storableDate(dt)) overflow(f);
        return dt;
    }
    case FieldType::Text:
    case FieldType::Memo: {
        // in characters, as the triggers count them (a text of no more units than the size fits)
        auto fits = [&](const QString& t) {
            if (f.type == FieldType::Text && f.size > 0 && t.size() > f.size && characterCount(t) > f.size)
                throw fieldTooSmall(f.name);
            if (hasUnpairedSurrogate(t)) unpairedSurrogate(f);
        };
        // a text, as every window's writes bring it, is taken as it is
        if (const QString* t = v.get<QString>()) {
            fits(*t);
            return v;
        }
        if (v.get<QByteArray>()) conversionError(f);   // as the triggers refuse a blob
        QString s = v.toString();
        fits(s);
        return s;
    }
    case FieldType::Binary: {
        if (auto b = v.get<QByteArray>()) return *b;
        if (v.isText()) return v.get<QString>()->toUtf8();
        conversionError(f);
    }
    case FieldType::Guid: {
        if (auto g = v.get<QUuid>()) return *g;
        if (v.isText()) {
            QUuid g = QUuid::fromString(v.get<QString>()->trimmed());
            if (g.isNull() && !v.get<QString>()->trimmed().startsWith(QLatin1String("{00000000")))
                conversionError(f);
            return g;
        }
        conversionError(f);
    }
    default: break;
    }
    conversionError(f);
}

Value convertForChange(const Value& v, FieldType type, int size)
{
    FieldMeta f;
    f.type = type;
    f.size = size;
    if (v.isNull()) return v;
    if (type == FieldType::Text && v.isText())
        return size > 0 ? Value(leftCharacters(*v.get<QString>(), size)) : v;
    // a changed field's bytes become their text, which a write of bytes into a text never does
    if ((type == FieldType::Text || type == FieldType::Memo) && v.get<QByteArray>())
        return type == FieldType::Text && size > 0 ? leftCharacters(v.toString(), size) : v.toString();
    if (type == FieldType::Boolean && v.isText()) {
        // a changed field's words keep their meaning, as a write never takes them
        const QString t = v.get<QString>()->trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
            return false;
    }
    try {
        return coerce(v, f);
    } catch (const Error& e) {
        if (e.number == errc::FieldTooSmall) return leftCharacters(v.toString(), size);
        return Value();
    }
}

}   // namespace rt::db::detail

namespace rt::db {

bool emptyTextIsNull(FieldType type)
{
    return detail::numericType(type) || type == FieldType::Date;
}

Error emptyTextRefused(const QString& field, FieldType type)
{
    return Error(errc::ConversionError, detail::refusalText(errc::ConversionError, field, type));
}

}   // namespace rt::db
