#pragma once
// How many repetitions each benchmark runs: $RIGTALLY_BENCH_REPS, else the benchmark's own number.

#include <QtGlobal>

namespace rtbench {

inline int repetitions(int fallback = 5)
{
    const int n = qEnvironmentVariableIntValue("RIGTALLY_BENCH_REPS");
    return n > 0 ? n : fallback;
}

}  // namespace rtbench
