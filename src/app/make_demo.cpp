// rigtally-make-demo [--empty] [--user NAME] FOLDER: builds the demo program folder (see
// shell/demo.h) for the login name of the user who runs it, with the demo data set unless --empty
// is given, and adds the user NAME with a user folder of its own.

#include "folderargs.h"
#include "shell/demo.h"

#include "platform/db/error.h"
#include "platform/schema/builder.h"
#include "platform/ui/seams.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <utility>
#include <exception>

namespace {

const char* const kDemoUsage =
    "Usage: rigtally-make-demo [--empty] [--user NAME] [--] FOLDER\n"
    "Builds a demo program folder in FOLDER (made when missing) from the table definitions: the\n"
    "path databases, the network folder CVLNET, the user folder CVLUSER, the job site CVLDEMO and\n"
    "the DidEvo folder ZYP with a few projects. The login name that runs it becomes user 1.\n"
    "The job site gets a working set of demo data (companies, jobs, periods, equipment, usage,\n"
    "customers, rentals, repair and work orders) dated around today. Databases already there keep\n"
    "their rows, and a job site that holds rows gets no demo data. Start the program from that\n"
    "folder.\n"
    "\n"
    "Options:\n"
    "  --empty     leave the job site empty but for its settings row\n"
    "  --user NAME add the login name NAME as the next user (to a folder made before, too), with\n"
    "              a user folder of its own, CVLUSER<number>, made empty but for the demo's\n"
    "              remembered choices; start the program as that user with\n"
    "              scripts/run --user NAME\n"
    "  -h, --help  show this text and end\n"
    "  --          take the next argument as the folder, even when it begins with \"-\"\n";

// The desktop without windows: a box the routines show is written to standard error and taken as
// refused, the clock and the user are the system's.
class ConsoleSeams : public rt::ui::Seams {
public:
    explicit ConsoleSeams(QString user) : user_(std::move(user)) {}
    int messageBox(const rt::ui::Box& box) override
    {
        std::fprintf(stderr, "rigtally-make-demo: %s: %s\n", qPrintable(box.title), qPrintable(box.text));
        return box.safeAnswer();
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return QString(); }
    QString choosePath(rt::ui::Chooser, const QString&, const QString&, const QString&) override { return QString(); }
    bool printDialog(QPrinter*) override { return false; }
    void playSound(const QString&) override {}
    void openUrl(const QString&) override {}
    QString userName() override { return user_; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void showModal(QWidget*) override {}
    void doEvents() override {}

private:
    QString user_;
};

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    rt::app::FolderArgs args;
    if (const int code = rt::app::parseFolderArgs(argc, argv, "rigtally-make-demo", kDemoUsage, {"--empty"}, args,
                                                  {"--user"});
        code >= 0)
        return code;
    const char* folderArg = args.folder;
    const QString folder = QString::fromLocal8Bit(folderArg);
    // User 1 is the login that runs the tool, whatever demo user the environment names.
    ConsoleSeams console(rt::ui::seams().userName());
    rt::ui::setSeams(&console);
    const auto user = args.values.find("--user");
    try {
        // A user is added to a demo folder that may be in use: what is there stays unopened.
        if (user == args.values.end() || !QFileInfo::exists(QDir(folder).filePath(QStringLiteral("RGTPATH.mdb")))) {
            rt::shell::makeDemoFolder(folder, console.userName(),
                                      args.flags.count("--empty") ? rt::shell::DemoData::Empty
                                                                  : rt::shell::DemoData::Filled);
            // The reference copies from which the definition refresh reads the definitions
            // ("C:\CVLREF\..." under the home folder).
            rt::schema::createReferenceCopies();
        }
        if (user != args.values.end()) {
            const QString name = QString::fromLocal8Bit(user->second);
            const rt::shell::DemoUser added = rt::shell::addDemoUser(folder, name);
            std::printf("%s is user %d, with the user folder %s\n", qPrintable(name), int(added.number),
                        qPrintable(added.folder));
        }
    } catch (const rt::db::Error& e) {
        std::fprintf(stderr, "rigtally-make-demo: %d %s\n", e.number, qPrintable(e.description));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rigtally-make-demo: %s\n", e.what());
        return 1;
    }
    std::printf("Demo program folder ready: %s\n", qPrintable(folder));
    return 0;
}
