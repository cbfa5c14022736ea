#pragma once

// Every benchmark program compares our code with a baseline doing the same work and ends with
// the line
//
//   ratio X (target ≤ Y)
//
// where X is our time divided by the baseline's. Both are timed in turns in one run (ours,
// baseline, ours, …), each the median of at least five rounds, so one busy moment of a shared
// machine moves one round of one side, never the verdict.

#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

using Body = std::function<void(benchmark::State &)>;

struct Comparison
{
    std::string ours; // benchmark names, as the console report shows them per round
    Body oursBody;
    std::string baseline;
    Body baselineBody;
    double target = 1.0; // the ratio must stay at or below it
    benchmark::TimeUnit unit = benchmark::kNanosecond;
    int rounds = 5;
    // The bodies time themselves (State::SetIterationTime), e.g. moments another process reports.
    bool manualTime = false;
};

// `ours` against `baseline`, in milliseconds, within the usual target of twice the baseline.
Comparison inMilliseconds(std::string ours, Body oursBody, std::string baseline, Body baselineBody);

// Time per iteration of every benchmark that ran, by name (a round's name for the compared
// pair), in the benchmark's own unit.
using Times = std::map<std::string, double>;

// Runs the program's other benchmarks (registered with BENCHMARK) and then the comparison in
// interleaved rounds; `report` may print lines of its own before the ratio line. Returns the
// exit code for main().
int run(int &argc, char **argv, const Comparison &comparison,
        const std::function<void(const Times &)> &report = {});

// The median of the values, or 0 for none.
double median(std::vector<double> values);

} // namespace benchsupport
