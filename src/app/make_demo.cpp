// rigtally-make-demo FOLDER: builds the demo program folder (see shell/demo.h) for the login
// name of the user who runs it.

#include "folderargs.h"
#include "shell/demo.h"

#include "platform/db/error.h"
#include "platform/ui/seams.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

const char* const kUsage =
    "Usage: rigtally-make-demo [--] FOLDER\n"
    "Builds a demo program folder in FOLDER (made when missing) from the table definitions: the\n"
    "path databases, the network folder CVLNET, the user folder CVLUSER, the job site CVLDEMO and\n"
    "the DidEvo folder ZYP with a few projects. The login name that runs it becomes user 1.\n"
    "Databases already there keep their rows. Start the program from that folder.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this text and end\n"
    "  --          take the next argument as the folder, even when it begins with \"-\"\n";

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    rt::app::FolderArgs args;
    if (const int code = rt::app::parseFolderArgs(argc, argv, "rigtally-make-demo", kUsage, {}, args); code >= 0)
        return code;
    const char* folderArg = args.folder;
    const QString folder = QString::fromLocal8Bit(folderArg);
    try {
        rt::shell::makeDemoFolder(folder, rt::ui::userName());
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
