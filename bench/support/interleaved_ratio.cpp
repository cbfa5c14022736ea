/*
 * Times two benchmark bodies in alternating rounds and prints the ratio of their medians. run()
 * registers one benchmark per side and round, KeepingReporter collects each result under its name
 * while the console output goes on as usual, and roundTimes() picks the rounds out again by the
 * same names. roundName() is therefore the link between registering and reading back, and both
 * must go through it.
 */
#include "bench/support/interleaved_ratio.h"

#include "platform/system/local_time.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace benchsupport {

namespace {

// The benchmark's name without the "/manual_time" a self-timed benchmark's name carries.
std::string nameOf(const benchmark::BenchmarkReporter::Run &run)
{
    // With manual time the library appends a suffix, so "save/round:1/manual_time" is cut back to
    // "save/round:1", the key that roundTimes() looks up.
    std::string name = run.benchmark_name();
    const std::string manual = "/manual_time";
    if (name.size() > manual.size() && name.ends_with(manual))
        name.resize(name.size() - manual.size());
    return name;
}

// Prints as usual and keeps each benchmark's time per iteration.
class KeepingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Aggregates and failed runs are left out, so a round that called SkipWithError leaves a
        // gap instead of a misleading time.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[nameOf(run)] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    Times times;
};

std::string roundName(const std::string &name, int round)
{
    return name + "/round:" + std::to_string(round);
}

std::vector<double> roundTimes(const Times &times, const std::string &name, int rounds)
{
    std::vector<double> values;
    for (int round = 1; round <= rounds; ++round) {
        // A round may be absent because it failed or because a filter on the command line excluded
        // it; it is skipped, and run() judges by how many are left.
        const auto it = times.find(roundName(name, round));
        if (it != times.end())
            values.push_back(it->second);
    }
    return values;
}

} // namespace

Comparison inMilliseconds(std::string ours, Body oursBody, std::string baseline, Body baselineBody)
{
    Comparison comparison;
    comparison.ours = std::move(ours);
    comparison.oursBody = std::move(oursBody);
    comparison.baseline = std::move(baseline);
    comparison.baselineBody = std::move(baselineBody);
    comparison.target = 2.0;
    comparison.unit = benchmark::kMillisecond;
    return comparison;
}

// Takes its own copy to sort. For 10, 1, 3, 2 the sorted middle pair is 2 and 3, giving 2.5; for
// an odd count it is the single middle value.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int run(int &argc, char **argv, const Comparison &comparison,
        const std::function<void(const Times &)> &report)
{
    sys::readLocalTimeZoneOnce(); // as the program does, for both sides
    benchmark::Initialize(&argc, argv);
    // Raised to at least 5 because the check at the end refuses a ratio from fewer.
    const int rounds = std::max(comparison.rounds, 5);
    // Registered after the program's own benchmarks, in turns, so they run in this order.
    for (int round = 1; round <= rounds; ++round) {
        // The pairs hold pointers, so the names and bodies are not copied for each round.
        for (const auto &[name, body] :
             {std::pair {&comparison.ours, &comparison.oursBody},
              std::pair {&comparison.baseline, &comparison.baselineBody}}) {
            benchmark::internal::Benchmark *b
                = benchmark::RegisterBenchmark(roundName(*name, round).c_str(), *body);
            b->Unit(comparison.unit);
            if (comparison.manualTime)
                b->UseManualTime();
        }
    }
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (report)
        report(reporter.times);

    const std::vector<double> ours = roundTimes(reporter.times, comparison.ours, rounds);
    const std::vector<double> baseline = roundTimes(reporter.times, comparison.baseline, rounds);
    const double oursMedian = median(ours);
    const double baselineMedian = median(baseline);
    std::printf("\n%s: median of %zu rounds %.4g, %s: median of %zu rounds %.4g (%s)\n",
                comparison.ours.c_str(), ours.size(), oursMedian, comparison.baseline.c_str(),
                baseline.size(), baselineMedian, benchmark::GetTimeUnitString(comparison.unit));
    benchmark::Shutdown();
    // The test on the baseline median also keeps the division below from dividing by zero. The
    // exit code tells only whether a ratio could be formed; the target is printed beside it and
    // not compared.
    if (ours.size() < 5 || baseline.size() < 5 || baselineMedian <= 0) {
        std::printf(
            "ratio unavailable: fewer than 5 rounds of each side ran (target \u2264 %.2f)\n",
            comparison.target);
        return 1;
    }
    std::printf("ratio %.2f (target \u2264 %.2f)\n", oursMedian / baselineMedian,
                comparison.target);
    return 0;
}

} // namespace benchsupport
