#include "qvformat.h"

#include "platform/db/characters.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Trim removes spaces only; a tab is content.
QString trimBlanksFormat(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

QString blanks(int n)
{
    return n > 0 ? QString(n, u' ') : QString();
}

// Widths count characters as the file does: a character beyond the basic plane is one.
QString padLeft(const QString& s, int width, QChar fill)
{
    const qsizetype n = rt::db::characterCount(s);
    return n >= width ? s : QString(width - n, fill) + s;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

const QChar kBadFileChars[] = {u'\\', u'/', u':', u'*', u'?', u'<', u'>', u'|'};

// The fifteen significant digits of a finite a > 0 by exact integer arithmetic, the same as
// to_chars(scientific, 14) gives them: a = m x 2^e, so a x 10^k = m x 10^k / 2^-e is split into
// its whole part and remainder exactly. Answers the decimal exponent of the first digit, or
// kNoDigits when a is outside the range done this way (below 1e-5, from 1e15 up) or lies
// exactly half way between two results, where to_chars answers instead.
constexpr int kNoDigits = 1 << 30;

int fastDigits(double a, char* out)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    const int biased = int(bits >> 52);
    if (biased == 0 || biased >= 0x7ff) return kNoDigits;
    const std::uint64_t m = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int e = biased - 1075;   // a = m x 2^e
    const int b = biased - 1023;   // 2^b <= a < 2^(b+1)
    // floor(b log10 2): the exponent of a, or one less.
    int e10 = (b * 78913) >> 18;
    static constexpr std::uint64_t kPow10[20] = {
        1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
        100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
        10000000000000ULL, 100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
        100000000000000000ULL, 1000000000000000000ULL, 10000000000000000000ULL};
    constexpr std::uint64_t kLow = 100000000000000ULL, kHigh = 1000000000000000ULL;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int k = 14 - e10;
        if (k < 0 || k > 19 || e >= 0 || -e >= 128) return kNoDigits;
        const unsigned __int128 p = static_cast<unsigned __int128>(m) * kPow10[k];
        const int s = -e;
        const unsigned __int128 whole = p >> s;
        if (whole >= kHigh) {   // the exponent was one more than the estimate
            ++e10;
            continue;
        }
        const unsigned __int128 rest = p - (whole << s);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
        if (rest == half) return kNoDigits;
        std::uint64_t n = std::uint64_t(whole) + (rest > half ? 1 : 0);
        if (n < kLow || n >= kHigh) return kNoDigits;
        static constexpr auto kPairs = [] {
            std::array<char, 200> t{};
            for (int i = 0; i < 100; ++i)
                t[size_t(2 * i)] = char('0' + i / 10), t[size_t(2 * i + 1)] = char('0' + i % 10);
            return t;
        }();
        for (int i = 14; i > 0; i -= 2) {
            const auto r = size_t(n % 100);
            n /= 100;
            out[i - 1] = kPairs[2 * r];
            out[i] = kPairs[2 * r + 1];
        }
        out[0] = char('0' + n);
        return e10;
    }
    return kNoDigits;
}

// The same by to_chars, for every value.
int slowDigits(double a, char* out)
{
    // "d.dddddddddddddde+xx": the digits without the point, then the exponent.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, 14);
    if (ec != std::errc()) return kNoDigits;
    const char* e = std::find(buf, end, 'e');
    out[0] = buf[0];
    std::copy(static_cast<const char*>(buf) + 2, e, out + 1);
    int exponent = 0;
    if (e != end) {
        const char* x = e + 1;
        const bool below = *x == '-';
        if (*x == '-' || *x == '+') ++x;
        for (; x < end; ++x) exponent = exponent * 10 + (*x - '0');
        if (below) exponent = -exponent;
    }
    return exponent;
}

}   // namespace

int qvSignificantDigits(double a, char* out)
{
    const int exponent = fastDigits(a, out);
    return exponent != kNoDigits ? exponent : slowDigits(a, out);
}

namespace {

// A number's absolute value as decimal digits: value = 0.digits x 10^intDigits. At most 20
// digits: fifteen of a double, nineteen of a currency amount, one more from rounding up.
struct Decimal {
    char digits[24];
    int count = 0;
    int intDigits = 0;

    static Decimal fromDouble(double a)
    {
        Decimal d;
        if (a == 0.0 || !std::isfinite(a)) return d;
        // Fifteen significant digits first, as the old report formatting did, so 1.005 shows as
        // 1.01 and not as the binary neighbour below it.
        const int exponent = qvSignificantDigits(a, d.digits);
        if (exponent == kNoDigits) return d;
        d.count = 15;
        d.intDigits = exponent + 1;
        return d;
    }

    static Decimal fromCurrency(rt::db::Currency c)
    {
        Decimal d;
        const std::uint64_t a = c.scaled < 0 ? 0 - std::uint64_t(c.scaled) : std::uint64_t(c.scaled);
        if (a == 0) return d;
        d.count = int(std::to_chars(d.digits, d.digits + sizeof d.digits, a).ptr - d.digits);
        d.intDigits = d.count - 4;
        return d;
    }

    bool isZero() const
    {
        return std::all_of(digits, digits + count, [](char c) { return c == '0'; });
    }
    char at(int pos) const { return pos >= 0 && pos < count ? digits[pos] : '0'; }

    // Half away from zero at the given count of decimals.
    void round(int decimals)
    {
        const int keep = intDigits + decimals;
        if (keep >= count) return;
        if (keep < 0) {
            count = 0;
            return;
        }
        const bool up = digits[keep] >= '5';
        count = keep;
        if (!up) return;
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            std::copy_backward(digits, digits + count, digits + count + 1);
            digits[0] = '1';
            ++count;
            ++intDigits;
        }
    }
};

bool isPlaceholder(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

// What a number pattern asks for, read once per pattern: the reports format every amount of
// every line with one of a few patterns.
struct PatternParts {
    QString pattern;
    bool used = false;
    QString prefix, suffix;
    bool hasPoint = false, grouping = false;
    int minInt = 0, decimals = 0, minDec = 0;
};

const PatternParts& partsOf(const QString& pattern)
{
    thread_local PatternParts recent[4];
    thread_local int next = 0;
    // The reports hand the same literal every time: the same characters are the same pattern.
    for (const PatternParts& p : recent)
        if (p.used && ((p.pattern.constData() == pattern.constData() && p.pattern.size() == pattern.size()) ||
                       p.pattern == pattern))
            return p;
    PatternParts& p = recent[next];
    next = (next + 1) % 4;
    p = PatternParts{};
    p.pattern = pattern;
    p.used = true;
    qsizetype first = 0, last = pattern.size();
    while (first < last && !isPlaceholder(pattern.at(first))) ++first;
    while (last > first && !isPlaceholder(pattern.at(last - 1))) --last;
    p.prefix = pattern.left(first);
    p.suffix = pattern.mid(last);
    const QString core = pattern.mid(first, last - first);

    const qsizetype point = core.indexOf(u'.');
    p.hasPoint = point >= 0;
    const QString intPat = point < 0 ? core : core.left(point);
    const QString decPat = point < 0 ? QString() : core.mid(point + 1);

    p.grouping = intPat.contains(u',');
    if (qsizetype z = intPat.indexOf(u'0'); z >= 0)
        for (qsizetype i = z; i < intPat.size(); ++i)
            if (intPat.at(i) == u'#' || intPat.at(i) == u'0') ++p.minInt;
    for (QChar c : decPat) {
        if (c == u'#' || c == u'0') ++p.decimals;
        if (c == u'0') p.minDec = p.decimals;
    }
    return p;
}

QString applyPattern(Decimal d, bool negative, const QString& pattern)
{
    const PatternParts& parts = partsOf(pattern);
    const int decimals = parts.decimals, minDec = parts.minDec, minInt = parts.minInt;
    const bool grouping = parts.grouping;
    d.round(decimals);
    if (d.isZero()) negative = false;
    // The integer part without its leading zeros (the digits past the stored ones are zeros),
    // then zeros in front up to the pattern's least count.
    int first = 0;
    const int stored = std::min(d.intDigits, d.count);
    while (first < stored && d.digits[first] == '0') ++first;
    const int ipLen = first < stored ? d.intDigits - first : 0;
    const int n = std::max(ipLen, minInt);
    // The decimals without trailing zeros beyond the pattern's least count.
    int fpLen = decimals;
    while (fpLen > minDec && d.at(d.intDigits + fpLen - 1) == '0') --fpLen;

    // Built in one piece, of its exact length: every amount of every report line comes through here.
    const qsizetype size = (negative ? 1 : 0) + parts.prefix.size() + n + (grouping && n > 0 ? (n - 1) / 3 : 0) +
                           (parts.hasPoint ? 1 + fpLen : 0) + parts.suffix.size();
    if (size == 0) return QStringLiteral("");   // empty, not null
    QString out(size, Qt::Uninitialized);
    QChar* w = out.data();
    if (negative) *w++ = u'-';
    w = std::copy(parts.prefix.cbegin(), parts.prefix.cend(), w);
    // Digit k of the integer part stands at d.digits[first + k - (n - ipLen)]: zeros before the
    // first stored digit (the padding) and after the last one.
    const int shift = first - (n - ipLen);
    int toComma = n > 0 ? (n - 1) % 3 : 0;   // digits after this one before a comma
    for (int k = 0; k < n; ++k) {
        const int pos = shift + k;
        *w++ = QLatin1Char(pos >= first && pos < d.count ? d.digits[pos] : '0');
        if (grouping && toComma == 0 && k < n - 1) *w++ = u',';
        toComma = toComma == 0 ? 2 : toComma - 1;
    }
    if (parts.hasPoint) {
        *w++ = u'.';
        for (int i = 0; i < fpLen; ++i) *w++ = QLatin1Char(d.at(d.intDigits + i));
    }
    std::copy(parts.suffix.cbegin(), parts.suffix.cend(), w);
    return out;
}

// Text read as a number the way typed amounts are: thousands commas allowed.
bool readNumber(const QString& text, double& out)
{
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    out = t.toDouble(&ok);
    return ok;
}

}   // namespace

bool qvIsBlank(const QString& text)
{
    for (QChar c : text)
        if (c != u' ') return false;
    return true;
}

bool qvIsNotBlank(const QString& text)
{
    return !qvIsBlank(text);
}

double qvVal(const QString& text)
{
    std::string s;
    s.reserve(size_t(text.size()));
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s += c.unicode() < 128 ? char(c.unicode()) : '\x01';

    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string num;
    size_t mantissaDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], ++mantissaDigits;
    }
    if (mantissaDigits == 0) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exp += s[j++], ++expDigits;
        if (expDigits) num += exp;
    }
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is infinite (the exponent's sign tells which).
        auto e = num.find('e');
        bool tiny = e != std::string::npos && e + 1 < num.size() && num[e + 1] == '-';
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -v : v;
}

QString qvPadInt(std::int16_t value, int width)
{
    return padLeft(QString::number(value), width, u' ');
}

QString qvPadLong(std::int32_t value, int width)
{
    return padLeft(QString::number(value), width, u' ');
}

void qvAppendPadded(QString& out, std::int32_t value, int width)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const int n = int(end - digits);
    if (n < width) out.resize(out.size() + (width - n), u' ');
    out.append(QLatin1StringView(digits, n));
}

QString qvRepeatStr(const QString& text, int count)
{
    return count > 0 ? text.repeated(count) : QString();
}

QString qvPadZeros(const rt::db::Value& value, int width)
{
    return padLeft(trimBlanksFormat(value.toString()), width, u'0');
}

QString qvProperCase(QString& text, const QString& separator)
{
    const qsizetype original = text.size();
    text = trimBlanksFormat(text);
    if (qvIsBlank(text)) return blanks(int(original));

    text[0] = text.at(0).toUpper();
    if (separator.isEmpty()) return text;
    static const char* const kSmallWords[] = {"a ", "of ", "the ", "and ", "for "};
    qsizetype at = text.indexOf(separator);
    while (at >= 0) {
        const qsizetype next = at + separator.size();
        const QString follows = text.mid(next) + QStringLiteral("    ");
        bool small = false;
        for (const char* w : kSmallWords)
            if (follows.startsWith(QLatin1String(w))) small = true;
        if (!small && next < text.size()) text[next] = text.at(next).toUpper();
        at = text.indexOf(separator, at + 1);
    }
    return text;
}

QString qvProperCase(const QString& text, const QString& separator)
{
    QString t = text;
    return qvProperCase(t, separator);
}

QString qvFormatPhone(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (isDigit(c)) d += c;
    if (d.size() == 10) return u'(' + d.left(3) + QStringLiteral(") ") + d.mid(3, 3) + u'-' + d.mid(6);
    if (d.size() == 7) return QStringLiteral("(   ) ") + d.left(3) + u'-' + d.mid(3);
    return d;
}

QString qvFindBadFileChar(const QString& text)
{
    for (QChar c : kBadFileChars)
        if (text.contains(c)) return QString(c);
    return QStringLiteral(" ");
}

bool qvHasBadFileChar(const QString& text)
{
    return qvFindBadFileChar(text) != QStringLiteral(" ");
}

QString qvFixFileName(QString& text)
{
    for (QChar c : kBadFileChars)
        if (text.contains(c)) qvReplaceChar(text, QString(c), QStringLiteral("$"));
    return text;
}

QString qvFixFileName(const QString& text)
{
    QString t = text;
    return qvFixFileName(t);
}

QString qvRemoveChar(QString& text, const QString& ch)
{
    text = trimBlanksFormat(text);
    if (!ch.isEmpty()) text.remove(ch.at(0));
    return text;
}

QString qvRemoveChar(const QString& text, const QString& ch)
{
    QString t = text;
    return qvRemoveChar(t, ch);
}

QString qvReplaceChar(QString& text, const QString& find, const QString& replace)
{
    if (qvIsBlank(text)) return text;
    const QChar f = find.isEmpty() ? QChar(u' ') : find.at(0);
    const QChar r = replace.isEmpty() ? QChar(u' ') : replace.at(0);
    text.replace(f, r);
    return text;
}

QString qvReplaceChar(const QString& text, const QString& find, const QString& replace)
{
    QString t = text;
    return qvReplaceChar(t, find, replace);
}

bool qvIsTooLargeMark(const QString& text)
{
    return !text.isEmpty() && text.count(u'?') == text.size();
}

QString qvFormatColumn(const QString& text, const QString& type, int width, bool leftJustify)
{
    if (width <= 0) return QString();
    const bool number = type == QStringLiteral("N");
    // A text already of the width, padded on the left only and, for type C, without small
    // letters (a code as stored) is its own format: the common case, kept without copies.
    if (!number && text.size() == width && text.back() != u' ' && (!leftJustify || text.front() != u' ') &&
        rt::db::characterCount(text) == width) {
        bool same = true;
        if (type == QStringLiteral("C"))
            for (const QChar c : text)
                if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z')) {
                    same = false;
                    break;
                }
        if (same) return text;
    }
    QString t = text;
    if (number) {
        const double v = qvVal(text);
        // A value outside the 32-bit range below is shown like one too large, not failed.
        if (v == 0.0) t = blanks(width);
        else if (v >= 99999999.0 || v < double(std::numeric_limits<std::int32_t>::min()) - 0.5)
            t = QString(width, u'?');
        else t = QString::number(std::int32_t(std::nearbyint(v)));
    }
    QString trimmed = trimBlanksFormat(t);
    const qsizetype length = rt::db::characterCount(trimmed);
    QString out = length > width ? rt::db::leftCharacters(trimmed, width) : blanks(width - int(length)) + trimmed;
    if (type == QStringLiteral("C")) out = out.toUpper();
    if (leftJustify) {
        out = trimBlanksFormat(out);
        out += blanks(width - int(rt::db::characterCount(out)));
    }
    return out;
}

QString qvFormatNumber(const rt::db::Value& value, const QString& pattern)
{
    if (value.isNull()) return QString();
    if (pattern.isEmpty()) return value.toString();
    if (auto c = value.get<rt::db::Currency>()) return applyPattern(Decimal::fromCurrency(*c), c->scaled < 0, pattern);
    double v = 0.0;
    if (value.isText()) {
        if (!readNumber(*value.get<QString>(), v)) return *value.get<QString>();
    } else {
        v = value.toDouble();
    }
    if (!std::isfinite(v)) return value.toString();
    return applyPattern(Decimal::fromDouble(std::fabs(v)), v < 0, pattern);
}

QString qvFormatNonZero(const rt::db::Value& value, const QString& pattern, bool dashForZero)
{
    bool zero = value.isNull();
    if (auto c = value.get<rt::db::Currency>()) zero = c->scaled == 0;
    else if (value.isText()) {
        double v = 0.0;
        zero = qvIsBlank(*value.get<QString>()) || (readNumber(*value.get<QString>(), v) && v == 0.0);
    } else if (!zero) zero = value.toDouble() == 0.0;
    if (zero) return dashForZero ? QStringLiteral("-") : QStringLiteral(" ");
    return qvFormatNumber(value, pattern);
}
