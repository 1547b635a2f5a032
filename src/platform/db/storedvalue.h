#pragma once
// Internal: values in the form the engine stores them (see store.h): dates as text worked out
// without the calendar classes, values bound to statements without copies, and columns read into
// the storage of the value read before. What every row read or written passes through is inline
// here, for the store's row paths; the rarer cases are in storedvalue.cpp.

#include "platform/db/store.h"
#include "platform/db/store_p.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <QVarLengthArray>

#include <sqlite3.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace rt::db::detail {

// The order key of Null, below every value (see keyExpression).
constexpr double kNullKey = -std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------- values

// Day numbers of the proleptic Gregorian calendar counted from 30 December 1899, worked out
// directly: every row read or written converts its dates, and the calendar classes cost more.
constexpr std::int64_t kEpochToDayZero = 25569;   // 1 January 1970 is day 25569

// The rarer cases, out of line (storedvalue.cpp).
std::int64_t dayNumber(int y, int m, int d);
[[gnu::noinline, gnu::cold]] int farDateChars(DateTime d, std::int64_t s, char* out);
QByteArray dateText(DateTime d);
// A column of the statement's row as a value of the field's kind.
Value read(sqlite3_stmt* s, int i, FieldType t, const QString& field);

// A stored number that the field's kind cannot hold (another tool's, an earlier layout's): it
// reads as no other number. Thrown without a field's name, which the caller that knows the column
// gives it (namedFailure).
[[noreturn, gnu::cold, gnu::noinline]] void beyondKind();
// The failure e met reading the column named (quoted, as a plan holds it), with the field's name.
[[gnu::cold, gnu::noinline]] Error namedFailure(const Error& e, QByteArrayView quotedName);
// Whether the n bytes of UTF-8 at p are a text longer than size (the field's, in characters as
// SQLite's length() counts them), which is refused as the engine's own write of it is: thrown
// without a field's name, which namedFailure gives it.
[[gnu::cold, gnu::noinline]] void checkLength(const char* p, int n, int size);
// A stored value that is no value of its field's kind as the engine reads it (another tool's
// word in a number or a Boolean, a blob in a number, a text or a date, a number in a Date, an
// earlier layout's): it reads as its cell's fault, never as 0, False, an empty text or day 0.
// So does a whole number kind's real with a fraction (another tool's, its triggers off): the
// number it would read as is not the key its index keeps for it.
[[noreturn, gnu::cold, gnu::noinline]] void notOfItsKind();
// What a row holds for a value that cannot be read as its field's kind (see Fault): the key its
// index keeps for it, as readStoredKey reads one (a text lowered and cut of its trailing blanks, a
// number's text as the number), and the value as stored, as text, into `stored`.
[[gnu::cold, gnu::noinline]] void readFault(Value& out, sqlite3_value* v, FieldType t, QString& stored);
// The largest magnitude that narrows to a Single's largest, not to an infinity: below the midpoint
// between FLT_MAX and 2^128. The shortest decimal of FLT_MAX (3.4028235e38) lies above FLT_MAX.
constexpr double kSingleLimit = 0x1.ffffffp127;

// The paths of every row are file-local to each file that includes them, as they were when they
// lived in the store's own file, so that the compiler inlines them as it did then.
namespace {

void dayParts(std::int64_t day, int& y, int& m, int& d)
{
    const std::int64_t z = day - kEpochToDayZero + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2));
}

// The month of the date read or written last ("YYYY-MM-" as one word), its first day and its
// length: rows of a walk, and the rows a run of writes adds, mostly carry dates of the month of the
// row before.
struct DateMonth {
    std::uint64_t word = 0;   // 0: none yet
    std::int64_t firstDay = 0;
    int days = 0;
};
thread_local DateMonth t_month;

// The months of dates read lately, each at its place by its year's last digit and its month (60
// months in a row, each at a place of its own): look-ups read rows in no order, whose dates are
// of many months.
struct DateMonths {
    static constexpr int kPlaces = 64;
    DateMonth at[kPlaces];
    static int place(std::uint64_t w)
    {
        // the bytes of the year's last digit and of the month's two ("YYYY-MM-"): the same
        // offset for every month, consecutive months at consecutive places
        return int((unsigned(w >> 24 & 0xff) * 12 + unsigned(w >> 40 & 0xff) * 10 + unsigned(w >> 48 & 0xff)) %
                   kPlaces);
    }
};
thread_local DateMonths t_months;

// Dates as text: "YYYY-MM-DD", with " HH:MM:SS" when there is a time of day. Writes at most
// 19 characters (20 for years outside the stored range) to out and answers how many. A date of
// the month of the date read or written last takes that month's "YYYY-MM-" as it is.
// A date outside the stored range (seek keys only): as the calendar classes name the year.
int dateChars(DateTime d, char* out)
{
    const std::int64_t s = ((d.secs % DateTime::kDay) + DateTime::kDay) % DateTime::kDay;
    const std::int64_t dn = (d.secs - s) / DateTime::kDay;
    auto two = [](char* at, int v) {
        at[0] = char('0' + v / 10);
        at[1] = char('0' + v % 10);
    };
    DateMonth& month = t_month;   // the thread's storage found once
    if (month.word != 0 && dn >= month.firstDay && dn < month.firstDay + month.days) [[likely]] {
        std::memcpy(out, &month.word, sizeof month.word);
        two(out + 8, int(dn - month.firstDay) + 1);
    } else {
        int y, m, day;
        dayParts(dn, y, m, day);
        if (y < 100 || y > 9999) [[unlikely]]
            return farDateChars(d, s, out);
        two(out, y / 100);
        two(out + 2, y % 100);
        out[4] = '-';
        two(out + 5, m);
        out[7] = '-';
        two(out + 8, day);
        static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        std::memcpy(&month.word, out, sizeof month.word);
        month.firstDay = dn - day + 1;
        month.days = lengths[m - 1] + (m == 2 && leap);
    }
    if (s == 0) return 10;
    out[10] = ' ';
    two(out + 11, int(s / 3600));
    out[13] = ':';
    two(out + 14, int(s / 60 % 60));
    out[16] = ':';
    two(out + 17, int(s % 60));
    return 19;
}

Q_NEVER_INLINE bool parseDateMonth(std::uint64_t w)
{
    DateMonth& kept = t_months.at[DateMonths::place(w)];
    if (kept.word == w) {   // checked when it was kept
        t_month = kept;
        return true;
    }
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
    kept = t_month;
    return true;
}

// ".123456": a point and at least one digit, nothing else.
Q_NEVER_INLINE bool fractionOfSecond(const char* p, int n)
{
    if (n < 2 || p[0] != '.') return false;
    for (int i = 1; i < n; ++i)
        if (unsigned(static_cast<unsigned char>(p[i])) - unsigned('0') > 9) return false;
    return true;
}

Q_ALWAYS_INLINE bool parseDateText(const char* p, int n, DateTime& out)
{
    // Every date of every row read comes through here.
    if (n < 10 || (n > 10 && n < 19)) return false;
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const DateMonth& month = t_month;   // the thread's storage found once
    if (w != month.word && !parseDateMonth(w)) return false;
    auto digit = [p](int at) { return unsigned(static_cast<unsigned char>(p[at])) - unsigned('0'); };
    const unsigned d0 = digit(8), d1 = digit(9);
    if ((d0 > 9) | (d1 > 9)) return false;
    const int d = int(d0 * 10 + d1);
    if (d < 1 || d > month.days) return false;
    int hh = 0, mm = 0, ss = 0;
    if (n > 10) {
        // "YYYY-MM-DD HH:MM:SS" or the 'T' form, a fraction of a second after it ignored
        const unsigned h0 = digit(11), h1 = digit(12), i0 = digit(14), i1 = digit(15), s0 = digit(17), s1 = digit(18);
        if ((h0 > 9) | (h1 > 9) | (i0 > 9) | (i1 > 9) | (s0 > 9) | (s1 > 9) | (p[13] != ':') | (p[16] != ':') |
            (p[10] != ' ' && p[10] != 'T'))
            return false;
        if (n > 19 && !fractionOfSecond(p + 19, n - 19)) [[unlikely]]
            return false;
        hh = int(h0 * 10 + h1);
        mm = int(i0 * 10 + i1);
        ss = int(s0 * 10 + s1);
        if ((hh > 23) | (mm > 59) | (ss > 59)) return false;
    }
    out.secs = (month.firstDay + d - 1) * DateTime::kDay + hh * 3600 + mm * 60 + ss;
    return true;
}

// Copies the n units at p into d, one byte each; answers whether they were all plain ASCII (else
// what d holds is no text). A plain loop: the compiler makes of it code of as few instructions as
// a hand-written SSE2 loop had (see bench/db/README.md).
Q_ALWAYS_INLINE bool narrowAscii(const char16_t* p, int n, char* d)
{
    char16_t rest = 0;
    for (int i = 0; i < n; ++i) {
        rest |= p[i];
        d[i] = char(p[i]);
    }
    return rest < 0x80;
}

// Binds a value in the stored form of a field of type t. Texts and dates are handed to SQLite
// from `keep` (see Store::Stmt), which outlives the statement's run, so that SQLite need not copy
// them.
struct BindKeep {
    char scratch[480];
    int used = 0;
    QVarLengthArray<QByteArray, 2> bytes;
    QVarLengthArray<int, 8> params;   // parameters bound to kept storage

    char* text(const QString& q, int& n)
    {
        const qsizetype len = q.size();
        // plain ASCII: one byte per unit. Its units as they stand: utf16() would copy a text of
        // static storage (a literal) at every call, for a terminating zero never read here.
        if (used + len <= qsizetype(sizeof scratch)) {
            char* dst = scratch + used;
            if (narrowAscii(reinterpret_cast<const char16_t*>(q.constData()), int(len), dst)) {
                used += int(len);
                n = int(len);
                return dst;
            }
        }
        return copied(q, n);
    }
    // text that is not plain ASCII, or does not fit in the scratch
    [[gnu::noinline]] char* copied(const QString& q, int& n)
    {
        bytes.append(q.toUtf8());
        n = int(bytes.last().size());
        return bytes.last().data();
    }
    const char* room(int n)
    {
        if (used + n > int(sizeof scratch)) {
            bytes.append(QByteArray(n, '\0'));
            return bytes.last().data();
        }
        char* at = scratch + used;
        used += n;
        return at;
    }
};

// Any value in any field, converted to the field's kind; out of line, so that the path of the
// kinds every write brings stays small.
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

// The kinds every write brings, each in its own field's kind, are bound here; the rest converted.
inline int bindValue(sqlite3_stmt* s, int i, const Value& v, FieldType t, BindKeep& keep)
{
    if (v.isNull()) return sqlite3_bind_null(s, i);
    switch (t) {
    case FieldType::Long:
        if (const std::int32_t* n = v.get<std::int32_t>()) return sqlite3_bind_int64(s, i, *n);
        break;
    case FieldType::Currency:
        if (const Currency* c = v.get<Currency>()) return sqlite3_bind_int64(s, i, c->scaled);
        break;
    case FieldType::Double:
        if (const double* d = v.get<double>()) return sqlite3_bind_double(s, i, *d);
        break;
    case FieldType::Date:
        if (const DateTime* dt = v.get<DateTime>()) {
            char* at = const_cast<char*>(keep.room(20));
            const int n = dateChars(*dt, at);
            keep.params.append(i);
            return sqlite3_bind_text(s, i, at, n, SQLITE_STATIC);
        }
        break;
    case FieldType::Text:
    case FieldType::Memo:
        if (const QString* q = v.get<QString>()) {
            int n = 0;
            const char* at = keep.text(*q, n);
            keep.params.append(i);
            return sqlite3_bind_text64(s, i, at, sqlite3_uint64(n), SQLITE_STATIC, SQLITE_UTF8);
        }
        break;
    default: break;
    }
    return bindConverted(s, i, v, t, keep);
}

// A value as its order key compares (see keyExpression): what a write stores beside the value and
// what seeks and moves compare with. Texts are lowered and cut in `keep`, without a copy of their own.
int bindStoredKey(sqlite3_stmt* s, int i, const Value& v, FieldType t, BindKeep& keep)
{
    if (v.isNull()) return sqlite3_bind_double(s, i, kNullKey);
    if (t == FieldType::Single) {
        // the Single's own value, not the shortest decimal it is stored as: the file's triggers
        // work it out from another tool's number with arithmetic alone (keyExpression)
        const float* f = v.get<float>();
        return sqlite3_bind_double(s, i, double(f ? *f : float(v.toDouble())));
    }
    if (t != FieldType::Text && t != FieldType::Memo) return bindValue(s, i, v, t, keep);   // dates: digits only
    int n = 0;
    const QString* q = v.get<QString>();
    char* at = q ? keep.text(*q, n) : keep.text(v.toString(), n);
    while (n > 0 && at[n - 1] == ' ') --n;
    for (int k = 0; k < n; ++k)
        if (at[k] >= 'A' && at[k] <= 'Z') at[k] = char(at[k] + 32);
    keep.params.append(i);
    return sqlite3_bind_text64(s, i, at, sqlite3_uint64(n), SQLITE_STATIC, SQLITE_UTF8);
}

// Puts v into out; when out holds a value of the same kind (the same field of the row before),
// in place, without changing the kind.
template <class T> void put(Value& out, T v)
{
    if (T* held = out.get<T>()) *held = v;
    else out = Value(v);
}

// Copies the n bytes at p into d, one unit each, eight at a time; answers whether they were all
// plain ASCII (else what d holds is no text).
Q_ALWAYS_INLINE bool widenAscii(const char* p, int n, char16_t* d)
{
    std::uint64_t high = 0;
    auto eight = [&](int i) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        high |= w;
#ifdef __SSE2__
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i)), _mm_setzero_si128()));
#else
        for (int k = i; k < i + 8; ++k) d[k] = char16_t(static_cast<unsigned char>(p[k]));
#endif
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) eight(i);
    if (i < n && n >= 8) {
        eight(n - 8);   // the last bytes as one more word, overlapping the one before
    } else {
        for (; i < n; ++i) {
            high |= static_cast<unsigned char>(p[i]);
            d[i] = char16_t(static_cast<unsigned char>(p[i]));
        }
    }
    return (high & 0x8080808080808080ull) == 0;
}

// Puts the n bytes of UTF-8 at p into the text out holds, when no one else shares it, they fit
// and they are plain ASCII; false when they were not put (out then holds no text to keep).
Q_ALWAYS_INLINE bool textInPlace(Value& out, const char* p, int n)
{
    QString* held = out.get<QString>();
    if (!held || !held->isDetached()) return false;
    // its own, as just seen, with room from where it starts: resized and written without a call
    // and without data()'s second look at its owners, as QString::resize does it then (its
    // terminating zero in the room the storage keeps for it)
    QString::DataPointer& d = held->data_ptr();
    if (d.size != n) {
        if (n > held->capacity() - d.freeSpaceAtBegin()) return false;
        d.size = n;
        d.data()[n] = u'\0';
    }
    return widenAscii(p, n, d.data());
}

// The kind a key field left out of a plan is read as: the key its index stores, kept as SQLite
// holds it (whole numbers in a Currency's scaled number, so that none is narrowed), for a move from
// the row to bind again (Stmt::bindStored).
constexpr FieldType kStoredKey = FieldType::Empty;

Q_ALWAYS_INLINE void readStoredKey(Value& out, sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: put(out, Currency::fromScaled(sqlite3_value_int64(v))); return;
    case SQLITE_FLOAT: put(out, sqlite3_value_double(v)); return;
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));   // before its length
        const int n = sqlite3_value_bytes(v);
        if (out.get<QString>() && textInPlace(out, p, n)) return;
        out = Value(QString::fromUtf8(p, n));
        return;
    }
    case SQLITE_BLOB:
        out = Value(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
        return;
    default: out = Value(); return;
    }
}

// Reads a column's value into out, in the field's kind: every case (see readInto).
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
        // a whole number kind's real: whole, or the cell's fault
        const double r = std::nearbyint(d);
        switch (t) {
        case FieldType::Single:
            if (!(std::fabs(d) < kSingleLimit)) beyondKind();
            put(out, float(d));
            return;
        case FieldType::Double:
            if (!std::isfinite(d)) beyondKind();
            put(out, d);
            return;
        case FieldType::Byte:
            if (!(r >= 0 && r <= 255)) beyondKind();
            if (r != d) notOfItsKind();
            put(out, std::uint8_t(r));
            return;
        case FieldType::Integer:
            if (!(r >= -32768 && r <= 32767)) beyondKind();
            if (r != d) notOfItsKind();
            put(out, std::int16_t(r));
            return;
        case FieldType::Long:
            if (!(r >= -2147483648.0 && r <= 2147483647.0)) beyondKind();
            if (r != d) notOfItsKind();
            put(out, std::int32_t(r));
            return;
        case FieldType::Date:
        case FieldType::Binary:
        case FieldType::Guid: notOfItsKind();
        case FieldType::Text:
        case FieldType::Memo: {
            // another tool's real in a text: as SQLite writes it, as every tool shows it and as
            // the file's key of it is
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));   // before its length
            out = Value(QString::fromUtf8(p, sqlite3_value_bytes(v)));
            return;
        }
        default: out = Value(d).convertedTo(t); return;
        }
    }
    case SQLITE_INTEGER: {
        const std::int64_t n = sqlite3_value_int64(v);
        switch (t) {
        case FieldType::Boolean: put(out, n != 0); return;
        case FieldType::Byte:
            if (n != std::uint8_t(n)) beyondKind();
            put(out, std::uint8_t(n));
            return;
        case FieldType::Integer:
            if (n != std::int16_t(n)) beyondKind();
            put(out, std::int16_t(n));
            return;
        case FieldType::Long:
            if (n != std::int32_t(n)) beyondKind();
            put(out, std::int32_t(n));
            return;
        case FieldType::Currency: put(out, Currency::fromScaled(n)); return;
        // through a double, as the file's triggers key it (SQLite's arithmetic is a double's)
        case FieldType::Single: put(out, float(double(n))); return;
        case FieldType::Double: put(out, double(n)); return;
        case FieldType::Date:
        case FieldType::Binary:
        case FieldType::Guid: notOfItsKind();
        default: out = Value(QString::number(n)).convertedTo(t); return;
        }
    }
    case SQLITE_BLOB: {
        QByteArray b(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
        if (t == FieldType::Guid && b.size() == 16) out = Value(QUuid::fromRfc4122(b));
        else if (t == FieldType::Binary) out = Value(b);
        else notOfItsKind();
        return;
    }
    default: break;
    }
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    // another tool's empty text (a CSV import's cell of a value never set) in a number or a date
    // is Null, as the triggers and the engine's own write store it
    if (n == 0 && t != FieldType::Text && t != FieldType::Memo && t != FieldType::Binary) {
        if (!out.isNull()) out = Value();
        return;
    }
    if (t == FieldType::Date) {
        DateTime d;
        if (parseDateText(p, n, d)) {
            put(out, d);
            return;
        }
        notOfItsKind();
    }
    // a text that is no number in a numeric field (numeric_type kept it a text above)
    if (numericType(t)) notOfItsKind();
    if (t == FieldType::Binary) {
        out = Value(QByteArray(p, n));
        return;
    }
    if (t == FieldType::Guid) {
        const QUuid g = QUuid::fromString(QString::fromUtf8(p, n).trimmed());
        if (g.isNull()) notOfItsKind();
        out = Value(g);
        return;
    }
    // readInto has tried the storage of the text held already
    out = Value(QString::fromUtf8(p, n));
}

// Reads a column's value into out, in the field's kind (size: a Text field's, else 0). Text goes into the storage of the text
// out already holds when no one else shares it: a scan then reuses the storage of the rows
// before it instead of allocating for every field of every row. The values as the engine writes
// them into a field of the same kind as the row before are read here; the rest in readAny.
Q_ALWAYS_INLINE void readInto(Value& out, sqlite3_value* v, FieldType t, int size = 0)
{
    // A number goes into the number held when it is of the field's kind (as readAny puts it).
    auto inPlace = [&](auto n) {
        using T = decltype(n);
        T* held = out.get<T>();
        if (held) *held = n;
        return held != nullptr;
    };
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        // a number beyond the field's kind goes on to readAny, which refuses it
        switch (t) {
        case FieldType::Long: {
            const std::int64_t n = sqlite3_value_int64(v);
            if (n == std::int32_t(n) && inPlace(std::int32_t(n))) return;
            break;
        }
        case FieldType::Integer: {
            const std::int64_t n = sqlite3_value_int64(v);
            if (n == std::int16_t(n) && inPlace(std::int16_t(n))) return;
            break;
        }
        case FieldType::Byte: {
            const std::int64_t n = sqlite3_value_int64(v);
            if (n == std::uint8_t(n) && inPlace(std::uint8_t(n))) return;
            break;
        }
        case FieldType::Boolean:
            if (inPlace(sqlite3_value_int64(v) != 0)) return;
            break;
        case FieldType::Currency:
            if (inPlace(Currency::fromScaled(sqlite3_value_int64(v)))) return;
            break;
        case FieldType::Single:
            if (inPlace(float(double(sqlite3_value_int64(v))))) return;   // as readAny
            break;
        case FieldType::Double:
            if (inPlace(double(sqlite3_value_int64(v)))) return;
            break;
        default: break;
        }
        break;
    case SQLITE_FLOAT:
        if (t == FieldType::Double) {
            const double d = sqlite3_value_double(v);
            if (std::isfinite(d) && inPlace(d)) return;
        } else if (t == FieldType::Single) {
            const double d = sqlite3_value_double(v);
            if (std::fabs(d) < kSingleLimit && inPlace(float(d))) return;
        }
        break;
    case SQLITE_TEXT:
        if (t == FieldType::Text || t == FieldType::Memo) {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));   // before its length
            const int n = sqlite3_value_bytes(v);
            // a byte a unit at least: only a text of more bytes than the size may be too long
            if (n > size && size > 0) [[unlikely]]
                checkLength(p, n, size);
            if (out.get<QString>() && textInPlace(out, p, n)) return;
        } else if (t == FieldType::Date) {
            if (DateTime* held = out.get<DateTime>()) {
                const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                if (parseDateText(p, sqlite3_value_bytes(v), *held)) return;
            }
        }
        break;
    default: break;
    }
    readAny(out, v, t);
}

}   // namespace

}   // namespace rt::db::detail
