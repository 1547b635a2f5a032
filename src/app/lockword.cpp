// rigtally-lockword SITEFOLDER: the administrator's way to set or remove the period lock word of a
// job site. The word is read twice from standard input, unechoed at a terminal, and stored only
// as the digest that the period lock checks.

#include "folderargs.h"

#include "costs/pelock.h"

#include "platform/db/error.h"
#include "platform/db/paths.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

const char* const kUsage =
    "Usage: rigtally-lockword [--clear] [--] SITEFOLDER\n"
    "Sets the period lock word of the job site in SITEFOLDER (the folder that holds CVLSYS.mdb).\n"
    "The word is read twice from standard input, one line each, and not shown at a terminal; it is\n"
    "compared without regard to letter case, and leading blanks are dropped as the lock prompt\n"
    "drops them. Only a digest of the word is stored.\n"
    "\n"
    "Options:\n"
    "  --clear     remove the lock word: no period can then be locked or unlocked\n"
    "  -h, --help  show this text and end\n"
    "  --          take the next argument as the folder, even when it begins with \"-\"\n";

// Restores the terminal's echo however the reading ends.
class NoEcho {
public:
    NoEcho()
    {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho()
    {
        if (active_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

// One line of standard input without its line end; false at the end of input.
bool readLine(const char* prompt, std::string& line)
{
    const bool terminal = isatty(STDIN_FILENO);
    if (terminal) {
        std::fputs(prompt, stderr);
        std::fflush(stderr);
    }
    line.clear();
    bool any = false;
    {
        NoEcho quiet;
        for (int c; (c = std::fgetc(stdin)) != EOF;) {
            any = true;
            if (c == '\n') break;
            line.push_back(static_cast<char>(c));
        }
    }
    if (terminal) std::fputc('\n', stderr);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

// The word as the lock prompt hands it on: leading blanks dropped.
QString asTyped(const std::string& line)
{
    QString word = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
    while (word.startsWith(u' ')) word.remove(0, 1);
    return word;
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    rt::app::FolderArgs args;
    if (const int code = rt::app::parseFolderArgs(argc, argv, "rigtally-lockword", kUsage, {"--clear"}, args); code >= 0)
        return code;
    const char* folderArg = args.folder;
    const bool clear = args.flags.count("--clear") > 0;
    const QString folder = QString::fromLocal8Bit(folderArg);
    if (!rt::paths::fileExists(rt::paths::join(folder, QStringLiteral("CVLSYS.mdb")))) {
        std::fprintf(stderr, "rigtally-lockword: %s is not a job site folder: it has no CVLSYS.mdb\n", folderArg);
        return 2;
    }

    QString word;
    if (!clear) {
        std::string first;
        std::string second;
        readLine("New period lock word: ", first);
        word = asTyped(first);
        if (word.isEmpty()) {
            std::fputs("rigtally-lockword: the lock word may not be empty; nothing changed\n", stderr);
            return 1;
        }
        readLine("The same word again: ", second);
        if (asTyped(second).toUpper() != word.toUpper()) {
            std::fputs("rigtally-lockword: the two words differ; nothing changed\n", stderr);
            return 1;
        }
    }
    try {
        rt::costs::setPeriodLockWord(folder, word);
    } catch (const rt::db::Error& e) {
        std::fprintf(stderr, "rigtally-lockword: %d %s\n", e.number, qPrintable(e.description));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rigtally-lockword: %s\n", e.what());
        return 1;
    }
    std::printf(clear ? "Period lock word removed: %s\n" : "Period lock word set: %s\n", folderArg);
    return 0;
}
