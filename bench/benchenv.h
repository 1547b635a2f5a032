#pragma once
// What the environment tells every benchmark: the folder it builds its files in and whether this
// is the smoke run of scripts/test ($RIGTALLY_BENCH_SMOKE set), in which every benchmark builds its
// data at a tiny size and runs once, only to show that it still builds and runs (its figures mean
// nothing then).

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

namespace rtbench {

inline bool smokeRun() { return qEnvironmentVariableIsSet("RIGTALLY_BENCH_SMOKE"); }

// `normal`, or `tiny` in the smoke run.
inline int sized(int normal, int tiny) { return smokeRun() ? tiny : normal; }

// The folder of benchmark `name`, created: $RIGTALLY_BENCH_DIR/<name> (the variable names a parent
// folder, the same for every benchmark), else /dev/shm/rigtally-bench-<name>, else the same in the
// temp folder.
inline QString benchFolder(const QString& name)
{
    const QByteArray env = qgetenv("RIGTALLY_BENCH_DIR");
    const QString d = !env.isEmpty() ? QString::fromLocal8Bit(env) + u'/' + name
                      : QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                          ? QStringLiteral("/dev/shm/rigtally-bench-") + name
                          : QDir::temp().filePath(QStringLiteral("rigtally-bench-") + name);
    QDir().mkpath(d);
    return d;
}

}   // namespace rtbench
