/*
 * Turns path texts into this system's form and cleans proposed file names, by string work alone.
 * The two jobs are independent; the folder-and-name variant joins first and then takes the same
 * route as a single path.
 */
#include "pathtext.h"

#include "platform/db/paths.h"

#include <QDir>

namespace rt::ui {

QString pathText(const QString& path)
{
    QString t = path;
    // With one kind of separator, the steps below need to look only for "/".
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (t.size() >= 2 && t[1] == QLatin1Char(':') && t[0].isLetter()) {
        QString rest = t.mid(2);
        // "C:data" has no separator after the colon; without this one the name would run into the
        // home folder's.
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/'))) rest.prepend(QLatin1Char('/'));
        t = QDir::fromNativeSeparators(rt::paths::home()) + rest;
    }
    while (t.contains(QLatin1String("//"))) t.replace(QLatin1String("//"), QLatin1String("/"));
    return QDir::toNativeSeparators(t);
}

QString pathText(const QString& folder, const QString& name) { return pathText(rt::paths::join(folder, name)); }

QString safeFileName(const QString& name)
{
    static const QString refused = QStringLiteral("\\/:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        QChar c = name[i];
        // "Job Site: NORTH" reads "Job Site - NORTH".
        if (c == QLatin1Char(':') && i + 1 < name.size() && name[i + 1].isSpace()) {
            // No second blank is added when one already precedes the colon: "A : B" gives "A - B".
            if (!out.endsWith(QLatin1Char(' '))) out += QLatin1Char(' ');
            out += QLatin1Char('-');
            continue;
        }
        // Blanks are tested before control characters, so a tab becomes a space and not "-".
        if (c.isSpace()) c = QLatin1Char(' ');
        else if (refused.contains(c) || c.unicode() < 32) c = QLatin1Char('-');
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' '))) continue;
        out += c;
    }
    while (!out.isEmpty() && (out.front() == QLatin1Char(' ') || out.front() == QLatin1Char('.'))) out.remove(0, 1);
    while (!out.isEmpty() && (out.back() == QLatin1Char(' ') || out.back() == QLatin1Char('.'))) out.chop(1);
    return out.isEmpty() ? QStringLiteral("Untitled") : out;
}

}   // namespace rt::ui
