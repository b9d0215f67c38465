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

} // namespace qt_bench
