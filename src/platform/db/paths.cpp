#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <sys/stat.h>

namespace rt::paths {

namespace {
QString g_home;

QString normalise(QString t)
{
    t.replace('\\', '/');
    return t;
}

bool hasDrivePrefix(const QString& t)
{
    return t.size() >= 2 && t[1] == ':' && t[0].isLetter();
}

enum class Kind { None,
                  File,
                  Folder,
                  Other };

// What stands at a path, symbolic links followed: one call, where QFileInfo makes two.
Kind kindOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return Kind::None;
    return S_ISDIR(st.st_mode) ? Kind::Folder : S_ISREG(st.st_mode) ? Kind::File
                                                                    : Kind::Other;
}

// Whether t is an absolute path as QDir::cleanPath leaves it: no part empty, "." or "..", no
// slash at its end.
bool cleanAbsolute(const QString& t)
{
    if (t.size() < 2 || t[0] != u'/' || t.endsWith(u'/')) return false;
    qsizetype start = 1;
    for (qsizetype i = 1; i <= t.size(); ++i) {
        if (i < t.size() && t[i] != u'/') continue;
        const QStringView part = QStringView(t).sliced(start, i - start);
        if (part.isEmpty() || part == u"." || part == u"..") return false;
        start = i + 1;
    }
    return true;
}

QString joined(const QString& base, const QStringList& parts, qsizetype n)
{
    QString p = base;
    for (qsizetype i = 0; i < n; ++i) p += u'/' + parts[i];
    return QDir::cleanPath(p);
}
}   // namespace

void setHomeOverride(const QString& folder) { g_home = folder; }

QString home() { return g_home.isEmpty() ? QDir::homePath() : g_home; }

bool isBareName(const QString& name)
{
    const QString n = name.trimmed();
    return !n.contains(u'/') && !n.contains(u'\\') && !n.contains(u':') && n != QLatin1String(".") &&
           n != QLatin1String("..");
}

QString join(const QString& folder, const QString& name)
{
    QString f = normalise(folder);
    QString n = normalise(name);
    if (f.isEmpty()) return n;
    while (f.endsWith('/') && f.size() > 1) f.chop(1);
    while (n.startsWith('/')) n.remove(0, 1);
    return f.endsWith('/') ? f + n : f + '/' + n;
}

QString resolve(const QString& pathText)
{
    QString t = normalise(pathText.trimmed());
    // A file or folder named as it stands, the path written clean: the walk would answer it.
    const bool clean = cleanAbsolute(t);
    if (clean && kindOf(t) != Kind::None) return t;
    QString base;
    if (hasDrivePrefix(t)) {
        base = home();
        t = t.mid(2);
    } else if (t.startsWith('/')) {
        base = "/";
    } else {
        base = QDir::currentPath();
    }
    const QStringList parts = t.split('/', Qt::SkipEmptyParts);
    QString cur = base;
    qsizetype from = 0;
    bool exists = false;
    // Most texts name a file or folder as it stands, or a file in a folder as it stands: the
    // walk would keep every part of that as written, so it starts after it. With "." or ".."
    // among the parts it walks them all, as before.
    const bool plain = !parts.contains(QStringLiteral(".")) && !parts.contains(QStringLiteral(".."));
    // A clean text was looked at whole already.
    for (qsizetype n = parts.size() - (clean ? 1 : 0); plain && n >= std::max<qsizetype>(1, parts.size() - 1); --n) {
        const QString prefix = joined(base, parts, n);
        const Kind k = kindOf(prefix);
        if (k == Kind::None) continue;
        if (n == parts.size()) return prefix;
        cur = prefix;
        from = n;
        exists = k == Kind::Folder;
        break;
    }
    if (from == 0) exists = kindOf(cur) == Kind::Folder;
    for (qsizetype i = from; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == ".") continue;
        if (part == "..") {
            cur = QFileInfo(cur).dir().absolutePath();
            continue;
        }
        QString next = QDir(cur).filePath(part);
        if (exists && kindOf(next) == Kind::None) {
            const QStringList entries =
                QDir(cur).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entries) {
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = QDir(cur).filePath(e);
                    break;
                }
            }
        }
        cur = next;
        exists = exists && kindOf(cur) == Kind::Folder;
    }
    return QDir::cleanPath(cur);
}

bool fileExists(const QString& pathText)
{
    return kindOf(resolve(pathText)) == Kind::File;
}

bool folderExists(const QString& pathText)
{
    return kindOf(resolve(pathText)) == Kind::Folder;
}

}   // namespace rt::paths
