#pragma once
// Texts as the engine's indexes compare them: without trailing blanks, the letters A to Z in one
// case (other characters as they are). Texts that compare equal fall together in an index: a seek
// for one finds the rows of the other.

#include <QHashFunctions>
#include <QString>
#include <QStringView>

namespace rt::db {

namespace detail {
inline char16_t foldedUnit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u;
}
inline QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' ')) --n;
    return text.first(n);
}
}   // namespace detail

inline bool indexTextEquals(QStringView a, QStringView b)
{
    a = detail::withoutTrailingBlanks(a);
    b = detail::withoutTrailingBlanks(b);
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (detail::foldedUnit(a[i]) != detail::foldedUnit(b[i])) return false;
    return true;
}

// A hash that texts equal by indexTextEquals share.
inline size_t indexTextHash(QStringView text, size_t seed = 0)
{
    size_t h = seed;
    for (QChar c : detail::withoutTrailingBlanks(text)) h = h * 31 + detail::foldedUnit(c);
    return qHash(h);
}

}   // namespace rt::db
