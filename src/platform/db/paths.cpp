#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <QHash>

#include <algorithm>
#include <mutex>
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

// What stands at a path, symbolic links followed: one call, where QFileInfo makes two. `st`, when
// given, holds what stat() told (its mode 0 when nothing stands there).
Kind kindOf(const QString& path, struct stat* st = nullptr)
{
    struct stat own {};
    struct stat& s = st ? *st : own;
    if (::stat(QFile::encodeName(path).constData(), &s) != 0) {
        s.st_mode = 0;
        return Kind::None;
    }
    return S_ISDIR(s.st_mode) ? Kind::Folder : S_ISREG(s.st_mode) ? Kind::File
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

// Names found in another letter case by listing their folder ("MAIN.mdb" for "MAIN.MDB"), by the
// path as asked: the next look at that path checks the remembered name with one stat instead of
// listing the folder again. While it stands it is what a listing would find, unless two names
// differing in case only stand in the folder, where the listing's first is not chosen anyway.
// Names found absent are not remembered: the program's own files (in-use marks, journals) come
// and go in the folders looked in, so a folder's change time would rarely vouch for a listing.
class CaseNames {
public:
    QString find(const QString& asked)
    {
        const std::lock_guard lock(mutex_);
        return names_.value(asked);
    }
    void keep(const QString& asked, const QString& name)
    {
        const std::lock_guard lock(mutex_);
        if (names_.size() >= kMaxNames) names_.clear();
        names_.insert(asked, name);
    }
    void forget(const QString& asked)
    {
        const std::lock_guard lock(mutex_);
        names_.remove(asked);
    }

private:
    static constexpr qsizetype kMaxNames = 256;
    std::mutex mutex_;
    QHash<QString, QString> names_;
};

CaseNames& caseNames()
{
    static CaseNames names;
    return names;
}

// The name in `folder` remembered for the absent path `asked`, when it still stands there (`st`
// then holds what stands there); else empty.
QString rememberedVariant(const QString& folder, const QString& asked, struct stat* st)
{
    const QString known = caseNames().find(asked);
    if (known.isEmpty()) return QString();
    if (kindOf(QDir(folder).filePath(known), st) != Kind::None) return known;
    caseNames().forget(asked);   // renamed or gone since: listed again
    return QString();
}

// The entry of `folder` named `part` in another letter case, as a listing finds it (the first
// that differs in case only), else empty.
QString listedVariant(const QString& folder, const QString& part)
{
    const QString asked = QDir(folder).filePath(part);
    if (QString known = rememberedVariant(folder, asked, nullptr); !known.isEmpty()) return known;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        if (e.compare(part, Qt::CaseInsensitive) == 0) {
            caseNames().keep(asked, e);
            return e;
        }
    }
    return QString();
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

QString resolve(const QString& pathText) { return resolve(pathText, nullptr); }

QString resolve(const QString& pathText, struct stat* st)
{
    QString t = normalise(pathText.trimmed());
    // A file or folder named as it stands, the path written clean: the walk would answer it; so
    // would it a name remembered in another case that still stands (its folder stands as written).
    const bool clean = cleanAbsolute(t);
    if (clean) {
        if (kindOf(t, st) != Kind::None) return t;
        const qsizetype slash = t.lastIndexOf(u'/');
        const QString folder = slash == 0 ? QStringLiteral("/") : t.left(slash);
        if (const QString known = rememberedVariant(folder, t, st); !known.isEmpty())
            return QDir(folder).filePath(known);
    }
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
        const Kind k = kindOf(prefix, n == parts.size() ? st : nullptr);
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
        const bool last = i == parts.size() - 1;
        QString next = QDir(cur).filePath(part);
        // The whole clean text was found absent above: its last part is not looked at again.
        if (exists && ((clean && last && from == i) || kindOf(next) == Kind::None)) {
            const QString variant = listedVariant(cur, part);
            if (!variant.isEmpty()) next = QDir(cur).filePath(variant);
        }
        cur = next;
        // Nothing follows the last part that would need to know what it is.
        exists = exists && !last && kindOf(cur) == Kind::Folder;
    }
    cur = QDir::cleanPath(cur);
    if (st) kindOf(cur, st);
    return cur;
}

bool fileExists(const QString& pathText)
{
    struct stat st {};
    resolve(pathText, &st);
    return S_ISREG(st.st_mode);
}

bool folderExists(const QString& pathText)
{
    struct stat st {};
    resolve(pathText, &st);
    return S_ISDIR(st.st_mode);
}

}   // namespace rt::paths
