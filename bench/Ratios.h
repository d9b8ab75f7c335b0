// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Writing to disk varies from run to run: every benchmark is repeated and
// its median kept.
inline benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* bench)
{
    return bench->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
}

// Google Benchmark's console report, keeping each benchmark's median real
// time per iteration so that ratios between benchmarks of the same run can be
// printed.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0.0 : found->second;
    }

private:
    std::map<std::string, double> m_times;
};

// A ratio to print: the first benchmark's time over the second's.
struct Ratio
{
    std::string label, measured, baseline;
};

// Runs the registered benchmarks, then prints each ratio of their times.
inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n");
    for (const Ratio& ratio : ratios) {
        const double below = reporter.time(ratio.baseline);
        if (below > 0)
            std::printf("%-48s %6.2f\n", ratio.label.c_str(),
                        reporter.time(ratio.measured) / below);
    }
    return 0;
}
