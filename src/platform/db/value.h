#pragma once
// The one value type of the program: Null or a value of one of the engine's field kinds.
// Fields, keys, settings and formatting routines all pass values of this type.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QUuid>

#include <cstdint>
#include <variant>

namespace rt::db {

// Field type numbers as the stored definitions carry them.
enum class FieldType : int {
    Empty = 0,
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Binary = 11,
    Memo = 12,
    Guid = 15,
};

// Exact money: a 64-bit count of ten-thousandths.
struct Currency {
    std::int64_t scaled = 0;
    static constexpr std::int64_t kScale = 10000;
    // Rounds half away from zero to four decimals; fails with errc::NumericOverflow beyond the
    // 64-bit range and for a value that is not a number.
    static Currency fromDouble(double v);
    static Currency fromScaled(std::int64_t s) { return Currency{s}; }
    double toDouble() const { return double(scaled) / double(kScale); }
    QString toString() const;               // "12.5", "-0.0001", "3"
    friend bool operator==(Currency a, Currency b) { return a.scaled == b.scaled; }
    friend auto operator<=>(Currency a, Currency b) { return a.scaled <=> b.scaled; }
    friend Currency operator+(Currency a, Currency b) { return {a.scaled + b.scaled}; }
    friend Currency operator-(Currency a, Currency b) { return {a.scaled - b.scaled}; }
};

// A date and time as whole seconds from 30 December 1899 00:00:00 (day 0 of the old serial
// dates), so day arithmetic and ordering are exact and times have no zone.
struct DateTime {
    std::int64_t secs = 0;
    static constexpr std::int64_t kDay = 86400;
    static DateTime fromDate(const QDate& d, const QTime& t = QTime(0, 0));
    static DateTime fromQDateTime(const QDateTime& dt) { return fromDate(dt.date(), dt.time()); }
    // Days since 30 Dec 1899, fraction = time; fails with errc::NumericOverflow outside the
    // years 100 to 9999 and for a value that is not a number.
    static DateTime fromSerial(double serial);
    QDate date() const;
    QTime time() const;
    QDateTime toQDateTime() const { return QDateTime(date(), time()); }
    double toSerial() const;
    DateTime addDays(std::int64_t n) const { return {secs + n * kDay}; }
    friend bool operator==(DateTime a, DateTime b) { return a.secs == b.secs; }
    friend auto operator<=>(DateTime a, DateTime b) { return a.secs <=> b.secs; }
};

class Value {
public:
    struct Null {
        friend bool operator==(Null, Null) { return true; }
    };

    Value() = default;                             // Null
    Value(Null) {}
    Value(bool v) : v_(v) {}
    Value(std::uint8_t v) : v_(v) {}
    Value(std::int16_t v) : v_(v) {}
    Value(int v) : v_(std::int32_t(v)) {}          // Long
    Value(std::int64_t v) = delete;                // say which width is meant
    Value(Currency v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(DateTime v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : v_(v) {}
    Value(const QUuid& v) : v_(v) {}

    static Value null() { return Value(); }
    static Value byte(int v) { return Value(std::uint8_t(v)); }
    static Value integer(int v) { return Value(std::int16_t(v)); }
    static Value longValue(std::int32_t v) { return Value(int(v)); }
    static Value single(double v) { return Value(float(v)); }
    static Value currency(double v) { return Value(Currency::fromDouble(v)); }

    // Kind of value held: Empty for Null, Text for text (text and memo fields alike),
    // Binary for bytes.
    FieldType kind() const;
    bool isNull() const { return std::holds_alternative<Null>(v_); }
    bool isNumeric() const;   // Boolean, Byte, Integer, Long, Currency, Single, Double, Date
    bool isText() const { return std::holds_alternative<QString>(v_); }

    // Conversions. Numbers convert among each other (to integers with rounding half to even,
    // as the original platform did); text converts to a number when it reads as one, else 0;
    // Null converts to 0, False, the empty text, day 0. A number beyond the range of the kind
    // asked for fails with errc::NumericOverflow (toLong beyond 32 bits, toCurrency beyond 64,
    // toDate outside the years 100 to 9999).
    bool toBool() const;
    std::int32_t toLong() const;
    std::int16_t toInteger() const { return std::int16_t(toLong()); }
    double toDouble() const;
    Currency toCurrency() const;
    DateTime toDate() const;
    QString toString() const;      // numbers in their shortest plain form; dates as mm/dd/yyyy[ hh:mm:ss]
    QByteArray toBytes() const;
    QUuid toUuid() const;

    // Convert to the kind a field of the given type stores; Single narrows to float.
    // Returns Null for Null; text that is not a number becomes 0; a number out of the kind's
    // range fails with errc::NumericOverflow.
    Value convertedTo(FieldType t) const;

    template <class T> const T* get() const { return std::get_if<T>(&v_); }
    template <class T> T* get() { return std::get_if<T>(&v_); }

    // Same kind and same content (texts exact, character by character).
    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

private:
    std::variant<Null, bool, std::uint8_t, std::int16_t, std::int32_t, Currency, float, double,
                 DateTime, QString, QByteArray, QUuid>
        v_;
};

// Key equality of the shared routines: numbers equal when their values are equal whatever their
// widths; texts identical character by character; Null equals nothing.
bool keyEquals(const Value& key, const Value& field);

// The shortest decimal that reads back as the Single f, as a Double: 7.65f gives 7.65, not
// 7.650000095367432. Narrowing the result to a Single gives f again.
double singleDecimal(float f);

}  // namespace rt::db
