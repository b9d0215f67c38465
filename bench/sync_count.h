#pragma once

#include <cstdint>

namespace qt_bench {

// What the program's calls of fsync, fdatasync, syncfs and sync_file_range have added up to
// so far: a benchmark linking sync_count.cpp, whose definitions stand in for the C library's,
// reads it before and after a run.
struct SyncTally {
    std::int64_t fsync = 0;
    std::int64_t fdatasync = 0;
    std::int64_t syncfs = 0;
    std::int64_t sync_file_range = 0;
    double seconds = 0; // inside those calls, every thread's added
};

SyncTally sync_tally();
// after's counts and seconds less before's.
SyncTally sync_tally_since(const SyncTally& before);

} // namespace qt_bench
