#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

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
}  // namespace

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
    bool exists = QFileInfo(cur).isDir();
    for (const QString& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            cur = QFileInfo(cur).dir().absolutePath();
            continue;
        }
        QString next = QDir(cur).filePath(part);
        if (exists && !QFileInfo::exists(next)) {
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
        exists = exists && QFileInfo(cur).isDir();
    }
    return QDir::cleanPath(cur);
}

bool fileExists(const QString& pathText)
{
    QFileInfo fi(resolve(pathText));
    return fi.exists() && fi.isFile();
}

bool folderExists(const QString& pathText)
{
    return QFileInfo(resolve(pathText)).isDir();
}

}  // namespace rt::paths
