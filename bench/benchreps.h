#pragma once
// How many repetitions each benchmark runs: $RIGTALLY_BENCH_REPS, else one in the smoke run
// (benchenv.h), else the benchmark's own number.

#include "benchenv.h"

namespace rtbench {

inline int repetitions(int fallback = 5)
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_REPS");
    return n > 0 ? n : smokeRun() ? 1
                                  : fallback;
}

}   // namespace rtbench
