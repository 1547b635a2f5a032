#pragma once
// Internal: what the store's files share (store.cpp, rows.cpp, catalogue.cpp, layouts.cpp,
// repair.cpp, damage.cpp): the layouts' labels, failures as the engine reports them, names of the
// engine's columns and indexes, and connections of their own for the work on whole files.

#include "platform/db/error.h"
#include "platform/db/store.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <charconv>
#include <cstdint>
#include <cstring>

namespace rt::db::detail {

constexpr const char* kFormat = "rigtally-db 16";
// The triggers keyed another tool's whole number or real in a Text field as a number (the engine
// keys the text it reads), and a Single as given (7.650001234) where the engine keyed the Single's
// shortest decimal; the engine's own Single keys were that decimal.
constexpr const char* kUnroundedKeysFormat = "rigtally-db 15";
// Double fields refused another tool's number written as text beyond a Double's range ('1.8e308')
// as no number (3421), where every other kind refuses a number beyond it as an overflow (3349).
constexpr const char* kTextDoublesFormat = "rigtally-db 14";
// Text fields took a blob from other tools and Date fields kept their empty text, refusals named
// neither the kind nor the range wanted, and a Currency amount with a point was taken through a
// real (the largest refused).
constexpr const char* kUnnamedKindsFormat = "rigtally-db 13";
// Text fields took other tools' texts longer than their size (refused only when read), and the
// trigger of the rows added set the order keys itself.
constexpr const char* kUnsizedTextsFormat = "rigtally-db 12";
// Date fields took only "2025-03-15" and "2025-03-15 13:05:09" from other tools (not the 'T' form
// nor a fraction of a second) and any number, and Single fields refused a Single's largest as the
// engine writes it (3.4028235e38).
constexpr const char* kNarrowDatesFormat = "rigtally-db 11";
// Numeric fields took other tools' numbers beyond their kind when given as numbers (an Integer's
// 40000, a Single's 1e39), Date fields any text, and a repeated key was refused in SQLite's words.
constexpr const char* kUnrangedFormat = "rigtally-db 10";
// The program's tag identity indexes (EQUIPMENT.EQTAG and the others that layouts.cpp names) were
// unique and not primary, so other tools could empty their keys.
constexpr const char* kUniqueTagsFormat = "rigtally-db 9";
// Numeric fields took other tools' numbers beyond their kind's bounds and unrounded (an Integer's
// 40000, 12.5), and the keys of a primary index took Null and an empty text from them.
constexpr const char* kUnboundedFormat = "rigtally-db 8";
// Numeric fields refused an empty text from other tools (a CSV import's Null), and kept the
// numbers they wrote as text as text.
constexpr const char* kTextNumbersFormat = "rigtally-db 7";
// Every order key had triggers of its own, each repeating its field's check of numbers, and the
// row count triggers of its own.
constexpr const char* kPerKeyFormat = "rigtally-db 6";
// Numeric fields without an index let another tool store any text.
constexpr const char* kUncheckedFormat = "rigtally-db 5";
// Order keys of numbers that other tools stored as text were texts; Singles were stored widened.
constexpr const char* kUntypedFormat = "rigtally-db 4";
// Tables with AUTOINCREMENT and row-count triggers that the engine's own writes fired.
constexpr const char* kCountedFormat = "rigtally-db 3";
constexpr const char* kFormerFormat = "rigtally-db 2";
constexpr const char* kRid = "\"_rt_rid\"";

// How a failure over a damaged page that names no file begins; SQLite's words follow.
extern const QString kDamagedLead;

// A failure of SQLite (rc) as the engine reports it.
[[noreturn]] void fail(sqlite3* db, int rc, const QString& context = QString());

// The writes to a file in one transaction after which its page cache grows for the transaction
// (see Store::wrote): fewer change fewer pages (a row and its index entries each) than the cache
// holds at its own size.
constexpr int kWidenAfter = 8;

// Registers the packing function of the statements of long batches on a session's connection
// (rows.cpp); SQLite's answer.
int addAheadFunction(sqlite3* db);

inline QByteArray num(std::int64_t n) { return QByteArray::number(qlonglong(n)); }

// Whether SQLite's answer is another user's lock (or this process's own), which is never damage.
inline bool lockedOut(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// SQL text as the engine writes it: made into a statement's text, or compared piece by piece with a
// text the file holds, which is then never copied (see DefinitionCheck).
class SqlOut {
public:
    explicit SqlOut(QByteArray& text) : text_(&text) {}
    explicit SqlOut(QByteArrayView held) : at_(held.data()), end_(held.data() + held.size()) {}
    Q_ALWAYS_INLINE SqlOut& operator<<(QByteArrayView piece)
    {
        if (text_) {
            text_->append(piece);
        } else if (same_) {
            const qsizetype n = piece.size();
            same_ = end_ - at_ >= n &&
                    (n == 0 || std::memcmp(at_, piece.data(), std::size_t(n)) == 0 || sameQuotedName(at_, piece));
            if (same_) at_ += n;
        }
        return *this;
    }
    // Compared: the text held is exactly what was written.
    bool matches() const { return same_ && at_ == end_; }

private:
    // A name in double quotes (a field's, a table's) written in other letters, as SQLite's
    // names compare: another tool's RENAME COLUMN "NAME" TO "name" writes it so in the triggers.
    [[gnu::cold, gnu::noinline]] static bool sameQuotedName(const char* at, QByteArrayView piece)
    {
        const qsizetype n = piece.size();
        if (n < 2 || piece.front() != '"' || piece.back() != '"') return false;
        for (qsizetype i = 0; i < n; ++i) {
            char x = at[i], y = piece.at(i);
            if (x >= 'A' && x <= 'Z') x = char(x + 32);
            if (y >= 'A' && y <= 'Z') y = char(y + 32);
            if (x != y) return false;
        }
        return true;
    }
    QByteArray* text_ = nullptr;
    const char* at_ = nullptr;
    const char* end_ = nullptr;
    bool same_ = true;
};

// A number as SQL writes it, without a text of its own.
struct Number {
    explicit Number(std::int64_t n) : size(int(std::to_chars(digits, digits + sizeof digits, n).ptr - digits)) {}
    operator QByteArrayView() const { return QByteArrayView(digits, size); }
    char digits[24];
    int size;
};
inline Number number(std::int64_t n)
{
    return Number(n);
}

inline void writeKeyColumn(SqlOut& o, int col)
{
    o << "\"_rt_k" << number(col) << "\"";
}
inline QByteArray keyColumn(int col)
{
    QByteArray s;
    SqlOut o(s);
    writeKeyColumn(o, col);
    return s;
}
inline QByteArray indexName(int table, int index)
{
    return "\"_rt_x" + num(table) + "_" + num(index) + "\"";
}
inline QByteArray uniqueName(int table, int index)
{
    return "\"_rt_u" + num(table) + "_" + num(index) + "\"";
}

// Boolean, Byte, Integer, Long, Currency, Single and Double: the types numbered 1 to 7.
inline bool numericType(FieldType t) { return t >= FieldType::Boolean && t <= FieldType::Double; }
// The types whose values the file's triggers check when other tools write them (a Text field's by
// its size): a change of a field of one makes its table's triggers again.
inline bool triggerChecked(FieldType t) { return numericType(t) || t == FieldType::Date || t == FieldType::Text; }

// The order key of a column: text lower-cased with trailing blanks cut (a number in a Text field
// as its text), a Single as the exact value of the Single it reads as, other values as they are,
// Null below every value; of a field of a numeric type t, a number another tool stored as text
// ("12", " 100") orders as the number it reads as.
inline void writeKeyExpression(SqlOut& o, QByteArrayView column, FieldType t)
{
    if (t == FieldType::Text || t == FieldType::Memo) {
        // a number another tool wrote into a text (42, not '42') keys as its text, as the engine
        // reads it (a blob never reaches here: the triggers refuse it before they key)
        o << "coalesce(lower(rtrim(" << column << ",' ')),-9e999)";
        return;
    }
    if (t == FieldType::Single) {
        // the value a Single keeps, as the engine keys it (bindStoredKey): rounded to 24 bits by
        // IEEE arithmetic alone, which every SQLite does alike (no function of ours, no printf):
        // Veltkamp's split (x*(2^29+1) less its difference from x) for a normal Single; below
        // 2^-126, x scaled by 2^149 is rounded to a whole number, half to even, and scaled back
        const QByteArrayView up = "*4294967296.0*4294967296.0*4294967296.0*4294967296.0*2097152.0";
        o << "coalesce(CASE WHEN abs(" << column << ")" << up << "<8388608 THEN (" << column << up
          << "+6755399441055744.0-6755399441055744.0)/4294967296.0/4294967296.0/4294967296.0/4294967296.0/2097152.0"
             " ELSE "
          << column << "*536870913.0-(" << column << "*536870913.0-" << column << ") END,-9e999)";
        return;
    }
    o << "CASE WHEN typeof(" << column << ")='text' THEN ";
    if (numericType(t))
        o << "CAST(" << column << " AS NUMERIC)";
    else
        o << "lower(rtrim(" << column << ",' '))";
    o << " ELSE coalesce(" << column << ",-9e999) END";
}
inline QByteArray keyExpression(const QByteArray& column, FieldType t = FieldType::Text)
{
    QByteArray s;
    SqlOut o(s);
    writeKeyExpression(o, column, t);
    return s;
}

// The order key of a column's values as the engine reads them, for the fills of whole key columns
// on the engine's own connections (a repair, a conversion, a new index): what keyExpression
// gives, but for values another tool left that read as another value of their kind (an empty
// text that reads as Null in a number or a date, a real amount in a Currency, a date in the 'T'
// form, a Boolean's 5), which it keys as they read. Registered on every connection of
// openConnection (addKeyFunction, storedvalue.cpp); no file's own text ever names it.
constexpr const char* kKeyFunction = "_rt_key";
int addKeyFunction(sqlite3* db);
inline QByteArray keyAsRead(const QByteArray& column, FieldType t)
{
    return kKeyFunction + ("(" + column + "," + QByteArray::number(int(t)) + ")");
}

// A connection of its own on a file, through the engine's file layer.
sqlite3* openConnection(const QString& path, int flags);
// A double-quoted name that names no column is an error, never read as a text: one damaged bit
// in a column's name would otherwise give every row the name for its value, without a word.
inline void namesAreNames(sqlite3* db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}
// Runs statements on a connection of its own; a failure throws as the engine reports one.
void execOn(sqlite3* db, const char* sql);
// The settings of a file attached under the schema name sc (see attach).
QByteArray filePragmas(const QByteArray& sc, const QString& path);
void checkOpen(int rc, const QString& path);
// A connection on a new session file in folder; null when the folder cannot hold one (`mark` is
// then negative).
sqlite3* openSession(const QString& folder, QString& file, int& mark);

struct Closer {
    sqlite3* db;
    ~Closer() { sqlite3_close_v2(db); }
};

// The first column of a prepared statement's first row, empty when none; rc is SQLite's answer,
// SQLITE_OK for a row or for none.
QByteArray firstValue(sqlite3_stmt* s, int& rc);
// The first column of the first row of a query on a connection of its own; empty when none.
QByteArray scalar(sqlite3* db, const QByteArray& sql, int* rcOut = nullptr);

}   // namespace rt::db::detail
