// The rarer cases of the stored form of values (see storedvalue.h): dates outside the usual
// range, values bound converted to another kind, columns read in any kind.

#include "storedvalue.h"

#include "store_p.h"

#include <algorithm>
#include <cstdio>

namespace rt::db::detail {

std::int64_t dayNumber(int y, int m, int d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kEpochToDayZero;
}


[[gnu::noinline, gnu::cold]] int farDateChars(DateTime d, std::int64_t s, char* out)
{
    const QDate q = d.date();
    char buf[48];
    int n = s == 0 ? std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", q.year(), q.month(), q.day())
                   : std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", q.year(), q.month(), q.day(),
                                   int(s / 3600), int(s / 60 % 60), int(s % 60));
    n = std::min(n, 20);
    std::memcpy(out, buf, size_t(n));
    return n;
}


QByteArray dateText(DateTime d)
{
    char buf[20];
    return QByteArray(buf, dateChars(d, buf));
}


Q_NEVER_INLINE bool parseDateMonth(std::uint64_t w)
{
    // "YYYY-MM-" is checked and taken apart as one word (each digit becomes its value, each '-' a
    // zero byte; anything else a byte above 9).
    static constexpr char kPattern[8] = {'0', '0', '0', '0', '-', '0', '0', '-'};
    static constexpr unsigned char kDashes[8] = {0, 0, 0, 0, 0xff, 0, 0, 0xff};
    std::uint64_t pattern, dashes;
    std::memcpy(&pattern, kPattern, sizeof pattern);
    std::memcpy(&dashes, kDashes, sizeof dashes);
    const std::uint64_t v = w ^ pattern;
    if ((((v + 0x7676767676767676ull) | v) & 0x8080808080808080ull) != 0 || (v & dashes) != 0) return false;
    unsigned char b[8];
    std::memcpy(b, &v, sizeof b);
    const int y = b[0] * 1000 + b[1] * 100 + b[2] * 10 + b[3], m = b[5] * 10 + b[6];
    if (y == 0 || m < 1 || m > 12) return false;   // the calendar has no year 0
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    t_month.word = w;
    t_month.firstDay = dayNumber(y, m, 1);
    t_month.days = lengths[m - 1] + (m == 2 && leap);
    return true;
}


[[gnu::noinline, gnu::cold]] int bindConverted(sqlite3_stmt* s, int i, const Value& v, FieldType t, BindKeep& keep)
{
    switch (t) {
    case FieldType::Boolean: return sqlite3_bind_int(s, i, v.toBool() ? -1 : 0);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: return sqlite3_bind_int64(s, i, v.toLong());
    case FieldType::Currency: {
        const Currency* c = v.get<Currency>();
        return sqlite3_bind_int64(s, i, c ? c->scaled : v.toCurrency().scaled);
    }
    case FieldType::Single: {
        const float* f = v.get<float>();
        return sqlite3_bind_double(s, i, singleDecimal(f ? *f : float(v.toDouble())));
    }
    case FieldType::Double: {
        const double* d = v.get<double>();
        return sqlite3_bind_double(s, i, d ? *d : v.toDouble());
    }
    case FieldType::Date: {
        const DateTime* dt = v.get<DateTime>();
        char* at = const_cast<char*>(keep.room(20));
        const int n = dateChars(dt ? *dt : v.toDate(), at);
        keep.params.append(i);
        return sqlite3_bind_text(s, i, at, n, SQLITE_STATIC);
    }
    case FieldType::Binary: {
        QByteArray b = v.toBytes();
        return sqlite3_bind_blob64(s, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case FieldType::Guid: {
        QByteArray b = v.toUuid().toRfc4122();
        return sqlite3_bind_blob(s, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        int n = 0;
        const QString* q = v.get<QString>();
        const char* at = q ? keep.text(*q, n) : keep.text(v.toString(), n);
        keep.params.append(i);
        return sqlite3_bind_text64(s, i, at, sqlite3_uint64(n), SQLITE_STATIC, SQLITE_UTF8);
    }
    }
}


Q_NEVER_INLINE void readAny(Value& out, sqlite3_value* v, FieldType t)
{
    int type = sqlite3_value_type(v);
    // a number another tool stored as text reads as the number its order key holds
    if (type == SQLITE_TEXT && numericType(t)) type = sqlite3_value_numeric_type(v);
    switch (type) {
    case SQLITE_NULL:
        if (!out.isNull()) out = Value();
        return;
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(v);
        switch (t) {
        case FieldType::Single: put(out, float(d)); return;
        case FieldType::Double: put(out, d); return;
        default: out = Value(d).convertedTo(t); return;
        }
    }
    case SQLITE_INTEGER: {
        const std::int64_t n = sqlite3_value_int64(v);
        switch (t) {
        case FieldType::Boolean: put(out, n != 0); return;
        case FieldType::Byte: put(out, std::uint8_t(n)); return;
        case FieldType::Integer: put(out, std::int16_t(n)); return;
        case FieldType::Long: put(out, std::int32_t(n)); return;
        case FieldType::Currency: put(out, Currency::fromScaled(n)); return;
        case FieldType::Single: put(out, float(n)); return;
        case FieldType::Double: put(out, double(n)); return;
        default: out = Value(double(n)).convertedTo(t); return;
        }
    }
    case SQLITE_BLOB: {
        QByteArray b(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        if (t == FieldType::Guid) out = Value(QUuid::fromRfc4122(b));
        else if (t == FieldType::Binary) out = Value(b);
        else out = Value(b).convertedTo(t);
        return;
    }
    default: break;
    }
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    if (t == FieldType::Date) {
        DateTime d;
        if (parseDateText(p, n, d)) {
            put(out, d);
            return;
        }
    }
    if (t != FieldType::Text && t != FieldType::Memo) {
        out = Value(QString::fromUtf8(p, n)).convertedTo(t);
        return;
    }
    // readInto has tried the storage of the text held already
    out = Value(QString::fromUtf8(p, n));
}


Value read(sqlite3_stmt* s, int i, FieldType t)
{
    Value out;
    readInto(out, sqlite3_column_value(s, i), t);
    return out;
}


}  // namespace rt::db::detail
