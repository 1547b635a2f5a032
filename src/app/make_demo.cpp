// rigtally-make-demo FOLDER: builds the demo program folder (see shell/demo.h) for the login
// name of the user who runs it.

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
    const char* folderArg = nullptr;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (options && (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0)) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (options && std::strcmp(a, "--") == 0) {
            options = false;
        } else if (options && a[0] == '-' && a[1] != 0) {
            std::fprintf(stderr, "rigtally-make-demo: unknown option %s\nTry rigtally-make-demo --help\n", a);
            return 2;
        } else if (folderArg) {
            std::fprintf(stderr, "rigtally-make-demo: one folder only\n%s", kUsage);
            return 2;
        } else {
            folderArg = a;
        }
    }
    if (!folderArg || !*folderArg) {
        std::fputs(kUsage, stderr);
        return 2;
    }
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
