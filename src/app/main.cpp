// The program: the main window is the start object; its load runs the whole start-up.

#include "shell/frmRGTMAIN.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rigtally"));
    // The program ends when the main window says so, not when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);

    frmRGTMAIN main;
    main.load();
    if (main.ended()) return 0;
    return app.exec();
}
