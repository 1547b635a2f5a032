#pragma once
// The command line of the tools that take options and one folder: -h/--help prints the usage to
// standard output, "--" ends the options, a listed flag is noted, a listed option with a value
// takes the next argument, anything else beginning with "-" is refused. Returns the exit code when
// the tool must end now, or -1 to go on.

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <set>
#include <string>

namespace rt::app {

struct FolderArgs {
    const char* folder = nullptr;
    std::set<std::string> flags;
    std::map<std::string, const char*> values;
};

inline int parseFolderArgs(int argc, char** argv, const char* tool, const char* usage,
                           std::initializer_list<const char*> known, FolderArgs& out,
                           std::initializer_list<const char*> valued = {})
{
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (options && (std::strcmp(a, "-h") == 0 || std::strcmp(a, "--help") == 0)) {
            std::fputs(usage, stdout);
            return 0;
        }
        bool flag = false;
        for (const char* k : known) flag = flag || (options && std::strcmp(a, k) == 0);
        bool value = false;
        for (const char* k : valued) value = value || (options && std::strcmp(a, k) == 0);
        if (options && std::strcmp(a, "--") == 0) {
            options = false;
        } else if (value) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "%s: option %s needs a value\nTry %s --help\n", tool, a, tool);
                return 2;
            }
            out.values[a] = argv[++i];
        } else if (flag) {
            out.flags.insert(a);
        } else if (options && a[0] == '-' && a[1] != 0) {
            std::fprintf(stderr, "%s: unknown option %s\nTry %s --help\n", tool, a, tool);
            return 2;
        } else if (out.folder) {
            std::fprintf(stderr, "%s: one folder only\n%s", tool, usage);
            return 2;
        } else {
            out.folder = a;
        }
    }
    if (!out.folder || !*out.folder) {
        std::fputs(usage, stderr);
        return 2;
    }
    return -1;
}

}   // namespace rt::app
