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
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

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
    QString toString() const;   // "12.5", "-0.0001", "3"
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
    static DateTime fromDate(const QDate& d);   // at midnight
    static DateTime fromDate(const QDate& d, const QTime& t);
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

// Two texts code unit by code unit, as QString's own comparison, without its call: keys and
// fields are compared on every row of a walk.
inline bool sameCodeUnits(const QString& a, const QString& b)
{
    return a.size() == b.size() &&
           (a.constData() == b.constData() ||
            std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * sizeof(QChar)) == 0);
}

// A tagged union rather than std::variant: values are copied and dropped on every field read of
// every row, and the variant copied and destroyed each one through a table of calls. Here a value
// that owns no storage copies as plain bytes and drops as nothing.
class Value {
public:
    struct Null {
        friend bool operator==(Null, Null) { return true; }
    };

    Value() = default;   // Null
    Value(Null) {}
    Value(bool v) : tag_(kBool) { s_.b = v; }
    Value(std::uint8_t v) : tag_(kByte) { s_.u8 = v; }
    Value(std::int16_t v) : tag_(kInteger) { s_.i16 = v; }
    Value(int v) : tag_(kLong) { s_.i32 = std::int32_t(v); }   // Long
    Value(std::int64_t v) = delete;                            // say which width is meant
    Value(Currency v) : tag_(kCurrency) { s_.cur = v; }
    Value(float v) : tag_(kSingle) { s_.f = v; }
    Value(double v) : tag_(kDouble) { s_.d = v; }
    Value(DateTime v) : tag_(kDate) { s_.dt = v; }
    Value(const QUuid& v) : tag_(kGuid) { s_.uuid = v; }
    Value(const QString& v) : tag_(kText) { new (&s_.text) QString(v); }
    Value(QString&& v) noexcept : tag_(kText) { new (&s_.text) QString(std::move(v)); }
    Value(const char* v) : Value(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : tag_(kBytes) { new (&s_.bytes) QByteArray(v); }
    Value(QByteArray&& v) noexcept : tag_(kBytes) { new (&s_.bytes) QByteArray(std::move(v)); }

    Value(const Value& o) : s_(Storage::Unset{}), tag_(o.tag_)
    {
        if (tag_ < kText) s_.raw = o.s_.raw;
        else copyOwned(o);
    }
    Value(Value&& o) noexcept : s_(Storage::Unset{}), tag_(o.tag_)
    {
        if (tag_ < kText) s_.raw = o.s_.raw;
        else moveOwned(std::move(o));
    }
    Value& operator=(const Value& o)
    {
        if (this == &o) return *this;
        if (tag_ < kText && o.tag_ < kText) {
            s_.raw = o.s_.raw;
            tag_ = o.tag_;
            return *this;
        }
        Value copy(o);
        drop();
        tag_ = copy.tag_;
        if (tag_ < kText) s_.raw = copy.s_.raw;
        else moveOwned(std::move(copy));
        return *this;
    }
    Value& operator=(Value&& o) noexcept
    {
        if (this == &o) return *this;
        drop();
        tag_ = o.tag_;
        if (tag_ < kText) s_.raw = o.s_.raw;
        else moveOwned(std::move(o));
        return *this;
    }
    ~Value() { drop(); }
    // Exchanges two values as they lie in memory: each kind may be moved as its bytes (texts and
    // bytes are Qt's relocatable kinds), so a row handed over copies none of its texts.
    friend void swap(Value& a, Value& b) noexcept
    {
        alignas(Value) unsigned char t[sizeof(Value)];
        std::memcpy(t, static_cast<const void*>(&a), sizeof(Value));
        std::memcpy(static_cast<void*>(&a), static_cast<const void*>(&b), sizeof(Value));
        std::memcpy(static_cast<void*>(&b), t, sizeof(Value));
    }

    static Value null() { return Value(); }
    static Value byte(int v) { return Value(std::uint8_t(v)); }
    static Value integer(int v) { return Value(std::int16_t(v)); }
    static Value longValue(std::int32_t v) { return Value(int(v)); }
    static Value single(double v) { return Value(float(v)); }
    static Value currency(double v) { return Value(Currency::fromDouble(v)); }

    // Kind of value held: Empty for Null, Text for text (text and memo fields alike),
    // Binary for bytes.
    FieldType kind() const;
    bool isNull() const { return tag_ == kNull; }
    bool isNumeric() const { return tag_ >= kBool && tag_ <= kDate; }   // Boolean ... Date
    bool isText() const { return tag_ == kText; }

    // Conversions. Numbers convert among each other (to integers with rounding half to even,
    // as the original platform did); text converts to a number when it reads as one, else 0;
    // Null converts to 0, False, the empty text, day 0. A number beyond the range of the kind
    // asked for fails with errc::NumericOverflow (toLong beyond 32 bits, toCurrency beyond 64,
    // toDate outside the years 100 to 9999).
    bool toBool() const;
    std::int32_t toLong() const;
    std::int16_t toInteger() const { return std::int16_t(toLong()); }
    double toDouble() const
    {
        switch (tag_) {   // the numbers here, the rest in otherToDouble
        case kLong: return double(s_.i32);
        case kCurrency: return s_.cur.toDouble();
        case kDouble: return s_.d;
        case kDate: return double(s_.dt.secs) / double(DateTime::kDay);
        default: return otherToDouble();
        }
    }
    Currency toCurrency() const;
    DateTime toDate() const;
    QString toString() const;   // numbers in their shortest plain form; dates as mm/dd/yyyy[ hh:mm:ss]
    QByteArray toBytes() const;
    QUuid toUuid() const;

    // Convert to the kind a field of the given type stores; Single narrows to float.
    // Returns Null for Null; text that is not a number becomes 0; a number out of the kind's
    // range fails with errc::NumericOverflow.
    Value convertedTo(FieldType t) const;

    // The value held when it is of type T, else null.
    template <class T> const T* get() const
    {
        return tag_ == tagOf<T>() ? static_cast<const T*>(static_cast<const void*>(&s_)) : nullptr;
    }
    template <class T> T* get()
    {
        return tag_ == tagOf<T>() ? static_cast<T*>(static_cast<void*>(&s_)) : nullptr;
    }

    // Same kind and same content (texts exact, character by character).
    friend bool operator==(const Value& a, const Value& b);

private:
    // Alternatives that own storage come last, so that one comparison tells them apart.
    enum Tag : std::uint8_t { kNull,
                              kBool,
                              kByte,
                              kInteger,
                              kLong,
                              kCurrency,
                              kSingle,
                              kDouble,
                              kDate,
                              kGuid,
                              kText,
                              kBytes };
    template <class T> static constexpr Tag tagOf()
    {
        if constexpr (std::is_same_v<T, Null>) return kNull;
        else if constexpr (std::is_same_v<T, bool>) return kBool;
        else if constexpr (std::is_same_v<T, std::uint8_t>) return kByte;
        else if constexpr (std::is_same_v<T, std::int16_t>) return kInteger;
        else if constexpr (std::is_same_v<T, std::int32_t>) return kLong;
        else if constexpr (std::is_same_v<T, Currency>) return kCurrency;
        else if constexpr (std::is_same_v<T, float>) return kSingle;
        else if constexpr (std::is_same_v<T, double>) return kDouble;
        else if constexpr (std::is_same_v<T, DateTime>) return kDate;
        else if constexpr (std::is_same_v<T, QUuid>) return kGuid;
        else if constexpr (std::is_same_v<T, QString>) return kText;
        else {
            static_assert(std::is_same_v<T, QByteArray>, "not a kind of value");
            return kBytes;
        }
    }
    struct Raw {
        alignas(8) unsigned char bytes[24];
    };
    union Storage {
        struct Unset {};
        Storage() : raw{} {}
        explicit Storage(Unset) {}   // for a copy, which sets what it holds itself
        ~Storage() {}
        Raw raw;
        bool b;
        std::uint8_t u8;
        std::int16_t i16;
        std::int32_t i32;
        Currency cur;
        float f;
        double d;
        DateTime dt;
        QUuid uuid;
        QString text;
        QByteArray bytes;
    };
    static_assert(sizeof(QString) <= sizeof(Raw) && sizeof(QByteArray) <= sizeof(Raw) && sizeof(QUuid) <= sizeof(Raw));
    static_assert(std::is_trivially_copyable_v<QUuid> && std::is_trivially_copyable_v<Currency> &&
                  std::is_trivially_copyable_v<DateTime>);

    double otherToDouble() const;
    void copyOwned(const Value& o)
    {
        if (tag_ == kText) new (&s_.text) QString(o.s_.text);
        else new (&s_.bytes) QByteArray(o.s_.bytes);
    }
    void moveOwned(Value&& o) noexcept
    {
        if (tag_ == kText) new (&s_.text) QString(std::move(o.s_.text));
        else new (&s_.bytes) QByteArray(std::move(o.s_.bytes));
    }
    void drop() noexcept
    {
        if (tag_ < kText) return;
        if (tag_ == kText) {
            // QString's own destructor, written out: the compiler calls it out of line, and a text
            // field's value is dropped on every read of it
            auto& d = s_.text.data_ptr();
            if (!d.deref()) QTypedArrayData<char16_t>::deallocate(d.d_ptr());
        } else {
            s_.bytes.~QByteArray();
        }
    }

    Storage s_;
    Tag tag_ = kNull;
};

// Key equality of the shared routines: numbers equal when their values are equal whatever their
// widths; texts identical character by character; Null equals nothing.
bool keyEqualsOther(const Value& key, const Value& field);   // every case but the ones inline
inline bool keyEquals(const Value& key, const Value& field)
{
    // Two texts, or two numbers of one width, as a walk's keys and fields are at every row: their
    // contents, without a call. Texts are asked first: so they cost an integer key one question,
    // where after the two widths they would cost a text key two.
    if (const auto* k = key.get<QString>())
        if (const auto* f = field.get<QString>()) return sameCodeUnits(*k, *f);
    if (const auto* k = key.get<std::int16_t>())
        if (const auto* f = field.get<std::int16_t>()) return *k == *f;
    if (const auto* k = key.get<std::int32_t>())
        if (const auto* f = field.get<std::int32_t>()) return *k == *f;
    return keyEqualsOther(key, field);
}

// The shortest decimal that reads back as the Single f, as a Double: 7.65f gives 7.65, not
// 7.650000095367432. Narrowing the result to a Single gives f again.
double singleDecimal(float f);

}   // namespace rt::db
