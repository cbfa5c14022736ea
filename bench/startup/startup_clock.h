#pragma once

// The moments the start-up benchmark compares, read on the system's steady clock so that the
// benchmark and the programs it starts read the same clock.

#include <cstdio>
#include <ctime>

namespace startupbench {

inline long long steadyNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// One line "<moment> <nanoseconds>" on standard output, at once.
inline void report(const char *moment)
{
    std::printf("%s %lld\n", moment, steadyNanoseconds());
    std::fflush(stdout);
}

} // namespace startupbench
