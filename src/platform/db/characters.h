#pragma once
// Texts counted in characters as the file counts them (SQLite's length()): a character beyond the
// basic plane, an emoji, is one character though a QString holds it in two units. Every limit
// that stands for a field's size counts this way, from the text box to the engine, and a text cut
// to a size is never cut between the two units of one character.

#include <QString>
#include <QStringView>

namespace rt::db {

// The characters of a text; an unpaired half of a pair counts as one.
inline qsizetype characterCount(QStringView t)
{
    qsizetype n = t.size();
    for (qsizetype i = 0; i + 1 < t.size(); ++i)
        if (t[i].isHighSurrogate() && t[i + 1].isLowSurrogate()) --n, ++i;
    return n;
}

// The units that the first n characters of a text take (all of it when it has fewer).
inline qsizetype unitsOfCharacters(QStringView t, qsizetype n)
{
    qsizetype i = 0;
    for (; n > 0 && i < t.size(); --n)
        i += (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) ? 2 : 1;
    return i;
}

// The text's first n characters.
inline QString leftCharacters(const QString& t, qsizetype n) { return t.left(unitsOfCharacters(t, n < 0 ? 0 : n)); }

// A text padded with `fill` to n characters, or its first n characters when it is longer.
inline QString fittedCharacters(const QString& t, qsizetype n, QChar fill = u' ')
{
    const qsizetype have = characterCount(t);
    if (have >= n) return leftCharacters(t, n);
    return t + QString(n - have, fill);
}

// Whether the text holds half of a pair without its other half: no file can store that as a
// character (the UTF-8 that the file holds has none for it).
inline bool hasUnpairedSurrogate(QStringView t)
{
    // Every text the engine writes passes here: a look without branches first, since nearly
    // none holds a surrogate at all.
    const char16_t* units = t.utf16();
    bool any = false;
    for (qsizetype i = 0; i < t.size(); ++i) any |= (units[i] & 0xF800) == 0xD800;
    if (!any) return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!c.isSurrogate()) continue;
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}

}   // namespace rt::db
