#pragma once

// Shared by the benchmark programs that price a freshness check: the cost of one stat per
// source file, the floor any check of the sources' times pays.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace qt_bench {

// Each iteration stats every path; the "files" counter says how many.
inline void stat_every_file(benchmark::State& state, const std::vector<std::string>& paths)
{
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const std::string& path : paths) {
            struct stat info {};
            if (::stat(path.c_str(), &info) == 0) {
                total += info.st_size;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["files"] = static_cast<double>(paths.size());
}

} // namespace qt_bench
