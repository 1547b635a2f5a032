// The program: the main window is the start object; its load runs the whole start-up.

#include "shell/frmRGTMAIN.h"

#include "platform/ui/form.h"
#include "platform/ui/seams.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The program's own windows and databases close as soon as the event loop has ended; the
// toolkit's teardown after them can wait on the desktop (a sound device draining its buffer,
// the session bus) for seconds after the window is gone. It gets half a second, then the
// program ends regardless.
void endWithin(std::chrono::milliseconds limit, int code)
{
    std::thread([limit, code] {
        std::this_thread::sleep_for(limit);
        std::fflush(nullptr);
        std::_Exit(code);
    }).detach();
}

}   // namespace

int main(int argc, char** argv)
{
    // Shows any failure that escapes the handling of an event instead of ending the program.
    rt::ui::Application app(argc, argv);
    rt::ui::Application::setApplicationName(QStringLiteral("Rigtally"));
    // The program ends when the main window says so, not when its last window closes.
    rt::ui::Application::setQuitOnLastWindowClosed(false);

    int code = 0;
    {
        frmRGTMAIN main;
        // A start-up that fails outright has shown why; there is no main window to go on with.
        if (!rt::ui::guard(QStringLiteral("frmRGTMAIN Form_Load"), [&] { main.load(); })) return 1;
        if (main.ended()) return 0;
        code = app.exec();
    }
    // Our windows and databases are closed now; only the toolkit's own teardown is timed.
    endWithin(std::chrono::milliseconds(500), code);
    return code;
}
