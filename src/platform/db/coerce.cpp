// Values written into fields: each becomes the field's own kind or fails as the engine reports it.

#include "engine_p.h"

#include <cfloat>
#include <cmath>

namespace rt::db::detail {

namespace {

[[noreturn]] void conversionError(const FieldMeta& f)
{
    throw Error(errc::ConversionError,
                QStringLiteral("Data type conversion error in field '%1'.").arg(f.name));
}

[[noreturn]] void overflow(const FieldMeta& f)
{
    throw Error(errc::NumericOverflow, QStringLiteral("Numeric field overflow in field '%1'.").arg(f.name));
}

bool parseNumber(const QString& text, double& out)
{
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(out);
}

bool parseDate(const QString& text, DateTime& out)
{
    const QString t = text.trimmed();
    static const char* formats[] = {"M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss AP", "M/d/yyyy H:mm",
                                    "M/d/yyyy",         "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                    "yyyy-MM-dd",       "yyyyMMdd"};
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

}  // namespace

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
        if ((f.type == FieldType::Long && v.get<std::int32_t>()) || (f.type == FieldType::Integer && v.get<std::int16_t>()) ||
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
        const double lo = f.type == FieldType::Byte ? 0 : f.type == FieldType::Integer ? -32768 : -2147483648.0;
        const double hi = f.type == FieldType::Byte ? 255 : f.type == FieldType::Integer ? 32767 : 2147483647.0;
        if (!(d >= lo && d <= hi)) overflow(f);
        if (f.type == FieldType::Byte) return Value(std::uint8_t(d));
        if (f.type == FieldType::Integer) return Value(std::int16_t(d));
        return Value(int(std::int32_t(d)));
    }
    case FieldType::Currency: {
        if (auto c = v.get<Currency>()) return *c;
        if (v.kind() == FieldType::Long || v.kind() == FieldType::Integer || v.kind() == FieldType::Byte)
            return v.toCurrency();
        const double d = numberOf(v, f);
        if (!(std::fabs(d) < 922337203685477.0)) overflow(f);
        return Currency::fromDouble(d);
    }
    case FieldType::Single: {
        if (const float* x = v.get<float>(); x && std::fabs(*x) <= FLT_MAX) return v;
        const double d = numberOf(v, f);
        if (!(std::fabs(d) <= double(FLT_MAX))) overflow(f);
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
            if (!parseDate(*v.get<QString>(), dt)) conversionError(f);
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
        auto fits = [&](qsizetype n) {
            if (f.type == FieldType::Text && f.size > 0 && n > f.size) throw fieldTooSmall(f.name);
        };
        // a text, as every window's writes bring it, is taken as it is
        if (const QString* t = v.get<QString>()) {
            fits(t->size());
            return v;
        }
        QString s = v.toString();
        fits(s.size());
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
    if (type == FieldType::Text && v.isText()) return v.get<QString>()->left(size > 0 ? size : v.get<QString>()->size());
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
        if (e.number == errc::FieldTooSmall) return v.toString().left(size);
        return Value();
    }
}

}  // namespace rt::db::detail
