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
// A statement that gives back the value bound to it, on a connection of the thread's own that
// holds no file: what a key bound as the engine's write binds it (bindStoredKey) is, as SQLite
// keeps it.
struct KeyEcho {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    KeyEcho()
    {
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
            sqlite3_prepare_v2(db, "SELECT ?1", -1, &s, nullptr);
    }
    ~KeyEcho()
    {
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    KeyEcho(const KeyEcho&) = delete;
    KeyEcho& operator=(const KeyEcho&) = delete;
};

// "_rt_key(value, kind)": the order key of a stored value of a field of that kind as the engine
// reads the value (readInto) and keys it (bindStoredKey), so that a walk that moves on from the
// value read finds the row where its key stands; a value that cannot be read as its kind keeps the
// key its fault reads as (readFault), which a move from it binds again as stored.
void storedKeyFunction(sqlite3_context* c, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const auto t = FieldType(sqlite3_value_int(argv[1]));
    Value read;
    try {
        readInto(read, v, t);
    } catch (const Error&) {
        QString stored;
        readFault(read, v, t, stored);
        if (const Currency* n = read.get<Currency>()) sqlite3_result_int64(c, n->scaled);
        else if (const double* d = read.get<double>()) sqlite3_result_double(c, *d);
        else if (const QString* q = read.get<QString>()) {
            const QByteArray u = q->toUtf8();
            sqlite3_result_text64(c, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (const QByteArray* b = read.get<QByteArray>()) {
            sqlite3_result_blob64(c, b->constData(), sqlite3_uint64(b->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_result_null(c);
        }
        return;
    }
    thread_local KeyEcho echo;
    if (!echo.s) {
        sqlite3_result_error_nomem(c);
        return;
    }
    BindKeep keep;
    const int rc = bindStoredKey(echo.s, 1, read, t, keep);
    if (rc == SQLITE_OK && sqlite3_step(echo.s) == SQLITE_ROW) sqlite3_result_value(c, sqlite3_column_value(echo.s, 0));
    else sqlite3_result_error_code(c, rc == SQLITE_OK ? sqlite3_errcode(echo.db) : rc);
    sqlite3_reset(echo.s);
    sqlite3_clear_bindings(echo.s);   // nothing may point into keep
}
}   // namespace

int addKeyFunction(sqlite3* db)
{
    return sqlite3_create_function_v2(db, kKeyFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                      nullptr, storedKeyFunction, nullptr, nullptr, nullptr);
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
