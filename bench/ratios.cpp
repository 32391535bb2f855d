/*
 * Runs the registered benchmarks through a reporter that prints the usual table and also keeps
 * times by benchmark name, then looks up the two names of each ratio and prints their quotient.
 * The reporter carries the failure flag as well, which decides the exit status after the last
 * ratio.
 */
#include "ratios.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace tarnwick::bench {
namespace {

/// The usual report, which also keeps each benchmark's best time.
class Recorder : public benchmark::ConsoleReporter {
public:
    Recorder() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
            } else if (run.run_type == Run::RT_Iteration) {
                const double time = run.cpu_accumulated_time / static_cast<double>(run.iterations);
                // The first repetition inserts its time and later ones can only lower it: 5, 4 and
                // 6 ns leave 4. Aggregates such as the mean have another run type and do not get
                // here.
                double& best = seconds.try_emplace(run.benchmark_name(), time).first->second;
                best = std::min(best, time);
            }
        }
    }

    std::map<std::string, double> seconds;
    bool failed = false;
};

} // namespace

int runAndPrintRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so any that are left are mistakes.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();

    fmt::print("\n");
    const auto& seconds = recorder.seconds;
    for (const auto& [caption, dividend, divisor] : ratios) {
        if (seconds.contains(dividend) && seconds.contains(divisor)) {
            fmt::print("{:6.2f}  {}\n", seconds.at(dividend) / seconds.at(divisor), caption);
        } else if (benchmark::GetBenchmarkFilter().empty()) {
            fmt::print("     ?  {}: no time for {} or {}\n", caption, dividend, divisor);
            recorder.failed = true;
        }
    }
    return recorder.failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace tarnwick::bench
