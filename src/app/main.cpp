// The program: the main window is the start object; its load runs the whole start-up.

#include "shell/frmRGTMAIN.h"

#include "platform/ui/form.h"
#include "platform/ui/seams.h"

int main(int argc, char** argv)
{
    // Shows any failure that escapes the handling of an event instead of ending the program.
    rt::ui::Application app(argc, argv);
    rt::ui::Application::setApplicationName(QStringLiteral("Rigtally"));
    // The program ends when the main window says so, not when its last window closes.
    rt::ui::Application::setQuitOnLastWindowClosed(false);

    frmRGTMAIN main;
    // A start-up that fails outright has shown why; there is no main window to go on with.
    if (!rt::ui::guard(QStringLiteral("frmRGTMAIN Form_Load"), [&] { main.load(); })) return 1;
    if (main.ended()) return 0;
    return app.exec();
}
