/*
 * Makes a user's session number from the user number and two pairs of characters cut from the
 * clock's text, and supplies the date text and blank trimming used around it. The pairs are found
 * by their distance from the end of the text, so the length of the date in front does not matter.
 * Sums outside 32 bits raise error 6 instead of wrapping.
 */
#include "session.h"

#include "platform/db/error.h"
#include "platform/db/value.h"

#include <cmath>
#include <limits>

namespace rt::shell {

QString generalDateText(const QDateTime& t) { return rt::db::Value(rt::db::DateTime::fromQDateTime(t)).toString(); }

namespace {

// The number at the head of a short text: blanks skipped, then digits; 0 without a digit.
int leadingNumber(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    int n = 0;
    bool any = false;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        n = n * 10 + text[i].digitValue();
        any = true;
    }
    return any ? n : 0;
}

QString twoFromEnd(const QString& text, int back)
{
    const qsizetype start = text.size() - back;
    // A text shorter than the distance gives an empty pair, which leadingNumber turns into 0.
    return start < 0 ? QString() : text.mid(start, 2);
}

}   // namespace

std::int32_t sessionNumber(std::int32_t userTag, const QString& timeText)
{
    const std::int64_t base = std::int64_t(userTag) * 1000000;
    if (base > std::numeric_limits<std::int32_t>::max() || base < std::numeric_limits<std::int32_t>::min())
        throw rt::db::Error(6, QStringLiteral("Overflow"));
    // User 12 at "03/15/2021 14:05:09": eight from the end starts "14", five from the end starts
    // "05", so 12000000 + 14000 + 5 = 12014005.
    const double sum = double(base) + leadingNumber(twoFromEnd(timeText, 8)) * 1000.0 +
                       leadingNumber(twoFromEnd(timeText, 5));
    const double rounded = std::nearbyint(sum);
    if (rounded > std::numeric_limits<std::int32_t>::max() || rounded < std::numeric_limits<std::int32_t>::min())
        throw rt::db::Error(6, QStringLiteral("Overflow"));
    return std::int32_t(rounded);
}

QString trimBlanks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == QLatin1Char(' ')) ++b;
    while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

}   // namespace rt::shell
