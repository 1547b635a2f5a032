#pragma once
// The job site of a benchmark that builds it once and reuses it: its folder (below
// $RIGTALLY_BENCH_DIR, else /dev/shm, else the temp folder) with "site" and "user" in it, and rows
// added by field name.

#include "platform/db/engine.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <initializer_list>
#include <utility>

namespace rtbench {

// The folder of benchmark `name`, created with its "site" and "user" folders.
inline QString benchDir(const QString& name)
{
    const QByteArray env = qgetenv("RIGTALLY_BENCH_DIR");
    const QString d = !env.isEmpty() ? QString::fromLocal8Bit(env) + u'/' + name
                      : QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/rigtally-bench-") + name
                          : QDir::temp().filePath(QStringLiteral("rigtally-bench-") + name);
    QDir().mkpath(d + QStringLiteral("/site"));
    QDir().mkpath(d + QStringLiteral("/user"));
    return d;
}

inline void addRow(rt::db::Recordset& rs, std::initializer_list<std::pair<const char*, rt::db::Value>> fields)
{
    rs.addNew();
    for (const auto& [name, value] : fields) rs[QLatin1String(name)].setValue(value);
    rs.update();
}

}  // namespace rtbench
