// rigtally-make-demo FOLDER: builds the demo program folder (see shell/demo.h) for the login
// name of the user who runs it.

#include "shell/demo.h"

#include "platform/db/error.h"
#include "platform/ui/seams.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: rigtally-make-demo FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    try {
        rt::shell::makeDemoFolder(folder, rt::ui::userName());
    } catch (const rt::db::Error& e) {
        std::fprintf(stderr, "rigtally-make-demo: %d %s\n", e.number, qPrintable(e.description));
        return 1;
    }
    std::printf("Demo program folder ready: %s\n", qPrintable(folder));
    return 0;
}
