#pragma once
// A demo program folder in a temporary folder (the current folder while a test runs), the main
// window on it, and helpers to run its start-up as the user sees it: the splash comes up and the
// watchdog closes it two seconds later. Drive prefixes ("C:\...") stand for a home folder inside
// the same temporary folder. The program's end is recorded, not carried out.
//
// The demo folder is built once per build of the test program (databases are written with full
// synchronous writes, which is slow) and copied for each test; its folder texts are relative, so
// the copy works as it is.

#include "support/driver.h"
#include "support/programfolder.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"
#include "platform/ui/controls.h"
#include "shell/demo.h"
#include "shell/frmAboutView.h"
#include "shell/frmRGTMAIN.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace shelltest {

using rt::db::Value;

using rt::test::kCrLf;

using rt::test::addRow;
using rt::test::Row;
using rt::test::rowsOf;

inline void emptyTable(const QString& file, const QString& table)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(file).openRecordset(table);
    while (rs.recordCount() > 0) {
        rs.moveFirst();
        rs.remove();
    }
    ws.close();
}

// Sets one field of the table's first row.
inline void setField(const QString& file, const QString& table, const QString& field, const Value& value)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksTEST"));
    auto rs = ws.openDatabase(file).openRecordset(table);
    rs.moveFirst();
    rs.edit();
    rs[field].setValue(value);
    rs.update();
    ws.close();
}

inline void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

inline void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (it.fileInfo().isDir()) QDir().mkpath(target);
        else QFile::copy(path, target);
    }
}

// The demo folder built for user "tester" by this build of the test program.
inline QString demoTemplate()
{
    static QString path;
    if (!path.isEmpty()) return path;
    const QFileInfo bin(QCoreApplication::applicationFilePath());
    const QString dir = QDir(QStringLiteral(RIGTALLY_TEST_BINARY_DIR))
                            .filePath(QStringLiteral("demo-%1").arg(bin.lastModified().toMSecsSinceEpoch()));
    if (!QFileInfo::exists(dir)) {
        // Built aside and renamed into place, so parallel test processes never see half of it.
        const QString building = dir + QStringLiteral(".") + QString::number(QCoreApplication::applicationPid());
        rt::shell::makeDemoFolder(building, QStringLiteral("tester"), rt::shell::DemoData::Empty);
        if (!QDir().rename(building, dir)) QDir(building).removeRecursively();
    }
    return path = dir;
}

class ShellTest : public ::testing::Test, protected rt::test::ProgramFolder {
protected:
    QString site = QDir(program).filePath(QStringLiteral("CVLDEMO"));
    const QString siteText = QStringLiteral("CVLDEMO");   // as the path rows name it
    QString user = QDir(program).filePath(QStringLiteral("CVLUSER"));
    QString net = QDir(program).filePath(QStringLiteral("CVLNET"));
    rt::test::Driver d;
    int endings = 0;
    std::unique_ptr<frmRGTMAIN> main;
    bool splashScripted_ = false;

    void SetUp() override
    {
        copyTree(demoTemplate(), program);
        d.setCurrentFolder(program);
        frmRGTMAIN::setEndHandler([this] { ++endings; });
        main = std::make_unique<frmRGTMAIN>();
    }

    void TearDown() override
    {
        main.reset();
        frmRGTMAIN::setEndHandler({});
    }

    QString inSite(const QString& name) const { return QDir(site).filePath(name); }

    // The splash is expected first; the watchdog's ticks close it.
    void expectSplash()
    {
        if (splashScripted_) return;
        splashScripted_ = true;
        d.onModal([this](QWidget&) { d.advance(2000); }, QStringLiteral("frmRGTSplash"));
    }

    // Runs the start-up with the splash; the boxes it shows must have been scripted.
    void startUp()
    {
        expectSplash();
        main->load();
    }

    // A box of the start-up (after the splash), answered with OK.
    void expectBox(const QString& title)
    {
        expectSplash();
        d.answer(rt::ui::vbOK, title);
    }
    void expectStartupErrors() { expectBox(QStringLiteral("Startup Error")); }

    QString startupText(const QString& problems) const
    {
        return QStringLiteral("Errors were encountered during application startup. ") + kCrLf + kCrLf + problems;
    }
};

}   // namespace shelltest
