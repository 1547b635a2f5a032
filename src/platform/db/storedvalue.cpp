// The rarer cases of the stored form of values (see storedvalue.h): dates outside the usual
// range, and a column read into a value of its own.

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

Value read(sqlite3_stmt* s, int i, FieldType t, const QString& field)
{
    Value out;
    try {
        readInto(out, sqlite3_column_value(s, i), t);
    } catch (const Error& e) {
        throw namedFailure(e, quote(field));
    }
    return out;
}

void beyondKind()
{
    throw Error(errc::NumericOverflow, QString());
}

void notOfItsKind()
{
    throw Error(errc::ConversionError, QString());
}

void readFault(Value& out, sqlite3_value* v, FieldType t, QString& stored)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_BLOB) {
        stored = QStringLiteral("(%1 bytes)").arg(sqlite3_value_bytes(v));
        readStoredKey(out, v);
        return;
    }
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));   // before its length
    stored = QString::fromUtf8(p, sqlite3_value_bytes(v));
    if (type != SQLITE_TEXT) {
        readStoredKey(out, v);
        return;
    }
    if (numericType(t)) {
        sqlite3_value_numeric_type(v);   // as the key's CAST reads a number's text
        readStoredKey(out, v);
        return;
    }
    QString key = stored;
    qsizetype n = key.size();
    while (n > 0 && key.at(n - 1) == QLatin1Char(' ')) --n;
    key.truncate(n);
    for (QChar& c : key)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    out = Value(std::move(key));
}

namespace {
QString unquoted(QByteArrayView quotedName)
{
    QString name = QString::fromUtf8(quotedName.sliced(1, quotedName.size() - 2));
    return name.replace(QLatin1String("\"\""), QLatin1String("\""));
}
}   // namespace

Error namedFailure(const Error& e, QByteArrayView quotedName)
{
    if (!e.description.isEmpty()) return e;
    if (e.number == errc::FieldTooSmall) return fieldTooSmall(unquoted(quotedName));
    if (e.number == errc::ConversionError)
        return Error(errc::ConversionError,
                     QStringLiteral("Data type conversion error in field '%1'.").arg(unquoted(quotedName)));
    if (e.number != errc::NumericOverflow) return e;
    return Error(errc::NumericOverflow,
                 QStringLiteral("Numeric field overflow in field '%1'.").arg(unquoted(quotedName)));
}

void checkLength(const char* p, int n, int size)
{
    // in characters, as SQLite's length() and the engine's own write count them: every byte but a
    // continuation byte begins one
    int characters = 0;
    for (int i = 0; i < n; ++i) characters += (static_cast<unsigned char>(p[i]) & 0xc0) != 0x80;
    if (characters > size) throw Error(errc::FieldTooSmall, QString());
}

}   // namespace rt::db::detail
