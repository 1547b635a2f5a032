#pragma once
// A small suite on disk for the network tests: a program folder (the current folder while a test
// runs) with "NETPATH.mdb", "RGTPATH.mdb" and "USERPATH.mdb", a network folder with "CVLNET.mdb"
// and a user folder with "CVLUSER.mdb", all built from the table definitions. Drive prefixes
// ("C:\...") stand for a home folder inside the same temporary folder.

#include "support/driver.h"
#include "support/programfolder.h"
#include "support/waits.h"

#include "platform/db/engine.h"
#include "platform/schema/builder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>

#include <cstdint>

namespace nettest {

using rt::db::Value;

using rt::test::addRow;
using rt::test::Row;
using rt::test::rowsOf;

struct Folders : rt::test::ProgramFolder {
    QString net = folder(QStringLiteral("net"));
    QString user = folder(QStringLiteral("user"));

    QString netDb() const { return QDir(net).filePath(QStringLiteral("CVLNET.mdb")); }
    QString userDb() const { return QDir(user).filePath(QStringLiteral("CVLUSER.mdb")); }

    void makeNetDb() const { rt::schema::createDatabase(netDb(), QStringLiteral("CVLNET")); }
    void makeUserDb() const { rt::schema::createDatabase(userDb(), QStringLiteral("CVLUSER")); }
};

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs one helper session per argument list, all at once, while another user holds the write
// lock of `busyDb` (writing to `busyTable`) for the first moments, so that every session reads
// before any can write. Answers each session's output lines.
inline QList<QList<QByteArray>> runSessions(const QList<QStringList>& sessions, const QString& busyDb,
                                            const QString& busyTable)
{
    QProcess busy;
    busy.start(QStringLiteral(RT_NET_HELPER), {QStringLiteral("hold"), busyDb, busyTable, QStringLiteral("600")});
    EXPECT_TRUE(busy.waitForReadyRead(rt::test::kHelperWaitMs));
    EXPECT_TRUE(busy.readLine().startsWith("HOLDING"));
    QList<QProcess*> running;
    for (const QStringList& args : sessions) {
        auto* p = new QProcess;
        p->start(QStringLiteral(RT_NET_HELPER), args);
        running << p;
    }
    QList<QList<QByteArray>> out;
    for (QProcess* p : running) {
        EXPECT_TRUE(p->waitForFinished(rt::test::kHelperWaitMs));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        out << p->readAllStandardOutput().split('\n');
        delete p;
    }
    EXPECT_TRUE(busy.waitForFinished(rt::test::kHelperWaitMs));
    return out;
}

// A program folder whose NETPATH row names the network folder, with the network and user
// databases in place; the driver works in the program folder.
class NetTest : public ::testing::Test {
protected:
    Folders f;
    rt::test::Driver d;

    void SetUp() override
    {
        f.makePathDb(QStringLiteral("NETPATH"), f.net);
        f.makeNetDb();
        f.makeUserDb();
        d.setCurrentFolder(f.program);
    }

    void addUser(std::int32_t tag, const QString& name) const
    {
        addRow(f.netDb(), QStringLiteral("USERLIST"),
               {{QStringLiteral("USERTAG"), Value::longValue(tag)}, {QStringLiteral("UserName"), name}});
    }
};

}   // namespace nettest
