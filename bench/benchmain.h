#pragma once
// The main of a benchmark program: headless (offscreen unless QT_QPA_PLATFORM says otherwise),
// `prepare` run first (the site built), then the benchmarks the command line asks for.

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

namespace rtbench {

template <class Prepare>
int runBenchmarks(int argc, char** argv, Prepare prepare)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

inline int runBenchmarks(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {});
}

}   // namespace rtbench
