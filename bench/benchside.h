#pragma once
// One side of a benchmark program alone ($RIGTALLY_BENCH_SIDE): `run` runs the program's
// benchmarks of those the command line selects, `floor` their floors (a benchmark whose name says
// "floor"), `setup` none; each after the program's shared set-up (its sites built or opened), which
// runs as always. The side is the first line the program prints ("side: run"), so that a count
// taken of the whole process (instructions under callgrind, system calls under `strace -c -f`) is
// known for its side, and the set-up's own count, taken with `setup`, can be subtracted from it.
// Unset, every selected benchmark runs, as before.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace rtbench {

enum class Side { both,
                  run,
                  floor,
                  setup };

inline Side side()
{
    static const Side s = [] {
        const QByteArray v = qgetenv("RIGTALLY_BENCH_SIDE");
        if (v.isEmpty()) return Side::both;
        if (v == "run") return Side::run;
        if (v == "floor") return Side::floor;
        if (v == "setup") return Side::setup;
        std::fprintf(stderr, "RIGTALLY_BENCH_SIDE is run, floor or setup, not %s\n", v.constData());
        std::exit(2);
    }();
    return s;
}

// Says the side as the program's first line (once), before its set-up writes anything.
inline void announceSide()
{
    static const bool said = [] {
        static const char* const names[] = {nullptr, "run", "floor", "setup"};
        if (side() != Side::both) {
            std::printf("side: %s\n", names[int(side())]);
            std::fflush(stdout);
        }
        return true;
    }();
    (void)said;
}

// Whether the benchmark named `name` is a floor: its name says so ("WeeklyFloor/10000",
// "Seek/floor/10000", "FloorPrint").
inline bool isFloor(const std::string& name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("floor") != std::string::npos;
}

// `name` as a POSIX extended expression that matches it alone (the library's filters are such).
inline std::string literally(const std::string& name)
{
    std::string out;
    for (char c : name) {
        if (std::strchr("\\.[](){}*+?|^$", c)) out += '\\';
        out += c;
    }
    return out;
}

namespace detail {
// What the command line asked of the library's listing, kept over the look at the names.
inline bool& listAsked()
{
    static bool asked = false;
    return asked;
}

// The library's flags set as the arguments `args` set them, the others left as they are.
inline void setFlags(std::initializer_list<const char*> args)
{
    std::vector<char*> argv{const_cast<char*>("benchmark")};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    int argc = int(argv.size()) - 1;
    benchmark::Initialize(&argc, argv.data());
}

// A reporter that only keeps what a listing writes.
class Quiet : public benchmark::ConsoleReporter {
public:
    Quiet()
    {
        SetOutputStream(&out);
        SetErrorStream(&err);
    }
    std::ostringstream out, err;
};
}   // namespace detail

// benchmark::Initialize, the side said first.
inline void initialize(int* argc, char** argv)
{
    announceSide();
    for (int i = 1; i < *argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--benchmark_list_tests", 0) == 0)
            detail::listAsked() = a == "--benchmark_list_tests" || a == "--benchmark_list_tests=true" ||
                                  a == "--benchmark_list_tests=1";
    }
    benchmark::Initialize(argc, argv);
}

// benchmark::RunSpecifiedBenchmarks for the side: those of the benchmarks the command line selects
// (--benchmark_filter) that are of the side, or none for `setup`; `reporter` as the library's.
inline std::size_t runSpecified(benchmark::BenchmarkReporter* reporter = nullptr)
{
    announceSide();
    if (side() == Side::both)
        return reporter ? benchmark::RunSpecifiedBenchmarks(reporter) : benchmark::RunSpecifiedBenchmarks();
    if (side() == Side::setup) return 0;
    // The names the command line selects, as the library lists them (each with its arguments,
    // repetitions and time kind, which its filter is matched against).
    std::string filter;
    {
        detail::setFlags({"--benchmark_list_tests=true"});
        detail::Quiet names;
        benchmark::RunSpecifiedBenchmarks(&names);
        detail::setFlags({detail::listAsked() ? "--benchmark_list_tests=true" : "--benchmark_list_tests=false"});
        std::istringstream lines(names.out.str());
        for (std::string name; std::getline(lines, name);)
            if (!name.empty() && isFloor(name) == (side() == Side::floor))
                filter += (filter.empty() ? "^(" : "|") + literally(name);
    }
    if (filter.empty()) return 0;
    filter += ")$";
    return reporter ? benchmark::RunSpecifiedBenchmarks(reporter, filter) : benchmark::RunSpecifiedBenchmarks(filter);
}

// initialize and runSpecified.
inline std::size_t runSpecified(int* argc, char** argv, benchmark::BenchmarkReporter* reporter = nullptr)
{
    initialize(argc, argv);
    return runSpecified(reporter);
}

}   // namespace rtbench
