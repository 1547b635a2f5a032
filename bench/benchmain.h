#pragma once
// The main of a benchmark program: headless (offscreen unless QT_QPA_PLATFORM says otherwise),
// `prepare` run first (the site built), then the benchmarks the command line asks for, of the side
// $RIGTALLY_BENCH_SIDE names (benchside.h).

#include "benchside.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

namespace rtbench {

template <class Prepare>
int runBenchmarks(int argc, char** argv, Prepare prepare)
{
    announceSide();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepare();
    runSpecified(&argc, argv);
    benchmark::Shutdown();
    return 0;
}

inline int runBenchmarks(int argc, char** argv)
{
    return runBenchmarks(argc, argv, [] {});
}

}   // namespace rtbench
