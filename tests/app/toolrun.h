#pragma once
// Runs one of the command-line tools as a user would and keeps what it said and how it ended.

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace rt::test {

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// `folder` is the working folder (blank: this one); `input` goes to standard input.
inline Outcome runTool(const QString& program, const QStringList& args, const QString& folder = QString(),
                       const QByteArray& input = QByteArray())
{
    QProcess p;
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The scripts must never build anything here: they are only asked for their options.
    env.insert(QStringLiteral("RIGTALLY_BUILD_DIR"), QStringLiteral("/nonexistent/no-build"));
    // What a tool keeps under the home folder (the definition refresh's reference copies) stays in
    // the run's own folder: runs side by side would otherwise rewrite the same files at once.
    if (!folder.isEmpty()) {
        const QString home = QDir(folder).filePath(QStringLiteral(".home"));
        QDir().mkpath(home);
        env.insert(QStringLiteral("HOME"), home);
    }
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
    }
    Outcome r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

}   // namespace rt::test
