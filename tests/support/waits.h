#pragma once
// How long a test waits for a helper process's answer (started, a line, finished). On a busy
// machine a process may take many seconds to start; the bound only makes a helper that never
// answers fail its case within ctest's limit, so it is not a timing of anything.

namespace rt::test {

inline constexpr int kHelperWaitMs = 120'000;

}   // namespace rt::test
