// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Writing to disk varies from run to run: every benchmark is repeated in
// short runs, interleaved at random with those of the others, and its median
// kept.
inline benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* bench)
{
    return bench->UseRealTime()->MinTime(0.02)->Repetitions(51);
}

// Google Benchmark's console report of the aggregates, keeping each
// benchmark's real time per iteration, median and repetition by repetition,
// so that ratios between benchmarks of the same run can be printed.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Times
    {
        double median = 0;
        std::vector<double> repetitions; // by repetition index
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> aggregates;
        for (const Run& run : runs) {
            Times& times = m_times[run.run_name.function_name];
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median")
                    times.median = run.GetAdjustedRealTime();
                aggregates.push_back(run);
            } else if (run.repetition_index >= 0) {
                times.repetitions.resize(
                    std::max(times.repetitions.size(), std::size_t(run.repetition_index + 1)));
                times.repetitions[std::size_t(run.repetition_index)] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(aggregates);
    }

    const Times& times(const std::string& name) const
    {
        static const Times none;
        const auto found = m_times.find(name);
        return found == m_times.end() ? none : found->second;
    }

private:
    std::map<std::string, Times> m_times;
};

// A ratio to print: the first benchmark's time over the second's.
struct Ratio
{
    std::string label, measured, baseline;
};

// The ratio of the medians, then the smallest and largest ratio of the two
// benchmarks' repetitions of the same index.
inline void printRatio(const Ratio& ratio, const RatioReporter& reporter)
{
    const RatioReporter::Times& measured = reporter.times(ratio.measured);
    const RatioReporter::Times& baseline = reporter.times(ratio.baseline);
    if (measured.median <= 0 || baseline.median <= 0)
        return;
    std::vector<double> ratios;
    const std::size_t n = std::min(measured.repetitions.size(), baseline.repetitions.size());
    for (std::size_t k = 0; k < n; ++k) {
        if (baseline.repetitions[k] > 0)
            ratios.push_back(measured.repetitions[k] / baseline.repetitions[k]);
    }
    std::printf("%s  %.2f", ratio.label.c_str(), measured.median / baseline.median);
    if (!ratios.empty()) {
        const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("  (%.2f-%.2f)", *least, *most);
    }
    std::printf("\n");
}

// Runs the registered benchmarks, their repetitions interleaved at random
// unless the command line says otherwise, then prints each ratio of their
// times.
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    const bool given = std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
        return std::strncmp(argument, interleaved, std::strlen(interleaved) - 5) == 0;
    });
    if (!given)
        arguments.insert(arguments.begin() + std::min(argc, 1), interleaved);
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    for (const Ratio& ratio : ratios)
        printRatio(ratio, reporter);
    return 0;
}
