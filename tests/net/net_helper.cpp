// A session of its own for the tests that meet several sessions in one database.
//
//   net_helper wintag <user folder> <count>
//       registers <count> windows; prints "TAG <n>" for each
//   net_helper usertag <program folder> <count> <name> [<name> ...]
//       asks the number of each name, <count> rounds; prints "USER <name> <n>" for each
//   net_helper lock <program folder> <user name> <session> <attempts> <hold ms> <marker file>
//       tries to lock one record <attempts> times; while holding it, owns the marker file
//       (created exclusively) for <hold ms>; prints "HELD", "REFUSED" or "OVERLAP"
//   net_helper hold <database> <table> <ms>
//       another user busy writing: holds the database's write lock for <ms>; prints "HOLDING"
//
// Boxes are answered with their default button and printed as "BOX <title>"; the record-locked
// notice is answered with OK.

#include "net/qvnet.h"
#include "net/qvwintag.h"

#include "platform/db/engine.h"
#include "platform/ui/seams.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

class HelperSeams : public rt::ui::Seams {
public:
    int messageBox(const rt::ui::Box& box) override
    {
        std::printf("BOX %s\n", qPrintable(box.title));
        return box.defaultAnswer();
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString choosePath(rt::ui::Chooser, const QString&, const QString&, const QString&) override { return {}; }
    bool printDialog(QPrinter*) override { return false; }
    void playSound(const QString&) override {}
    void openUrl(const QString&) override {}
    QString userName() override { return QStringLiteral("helper"); }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void showModal(QWidget* window) override
    {
        if (auto* ok = window->findChild<QPushButton*>(QStringLiteral("cmdOK"))) ok->click();
    }
    void doEvents() override {}
};

int wintag(const QStringList& a)
{
    const int count = a.value(1).toInt();
    for (int i = 0; i < count; ++i) std::printf("TAG %d\n", int(qvSetWINTAG(a.value(0))));
    return 0;
}

int usertag(const QStringList& a)
{
    QDir::setCurrent(a.value(0));
    const int rounds = a.value(1).toInt();
    for (int r = 0; r < rounds; ++r)
        for (const QString& name : a.mid(2))
            std::printf("USER %s %d\n", qPrintable(name), int(qvGetUSERTAG(name)));
    return 0;
}

int lock(const QStringList& a)
{
    QDir::setCurrent(a.value(0));
    const QString user = a.value(1);
    const int session = a.value(2).toInt();
    const int attempts = a.value(3).toInt();
    const int holdMs = a.value(4).toInt();
    const QByteArray marker = a.value(5).toLocal8Bit();
    for (int i = 0; i < attempts; ++i) {
        if (qvLockRecord(7, QStringLiteral("RGTREMTEXT"), session, user, session)) {
            std::printf("REFUSED\n");
            continue;
        }
        const int fd = ::open(marker.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        std::printf(fd < 0 ? "OVERLAP\n" : "HELD\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        if (fd >= 0) {
            ::close(fd);
            ::unlink(marker.constData());
        }
        qvUnlockRecord(7, QStringLiteral("RGTREMTEXT"));
    }
    return 0;
}

int hold(const QStringList& a)
{
    auto ws = rt::db::Workspace::create(QStringLiteral("wksBUSY"));
    auto db = ws.openDatabase(a.value(0));
    auto rs = db.openRecordset(a.value(1), rt::db::Table, 0, rt::db::Pessimistic);
    ws.beginTrans();
    rs.addNew();
    rs.update();
    std::printf("HOLDING\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(a.value(2).toInt()));
    ws.rollback();
    ws.close();
    return 0;
}

}   // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HelperSeams seams;
    rt::ui::setSeams(&seams);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = app.arguments().mid(1);
    const QString command = args.value(0);
    int rc = 2;
    try {
        if (command == QLatin1String("wintag")) rc = wintag(args.mid(1));
        if (command == QLatin1String("usertag")) rc = usertag(args.mid(1));
        if (command == QLatin1String("lock")) rc = lock(args.mid(1));
        if (command == QLatin1String("hold")) rc = hold(args.mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    rt::ui::setSeams(nullptr);
    return rc;
}
