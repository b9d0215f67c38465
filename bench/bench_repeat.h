#pragma once

// Shared by the benchmark programs: on a shared machine one run is noise, so a
// benchmark is repeated and only its minimum and maximum are reported. Read the
// "min" row's time (and the "max" row's rate).

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

namespace qt_bench {

inline void repeated(benchmark::internal::Benchmark* b)
{
    b->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics(
            "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// repeated, for a benchmark that starts a program or window and times one whole run of
// it itself: each repetition is that one run, in milliseconds.
inline void repeated_runs(benchmark::internal::Benchmark* b)
{
    repeated(b);
    b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace qt_bench
