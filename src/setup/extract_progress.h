#pragma once

#include <atomic>
#include <cstdint>

// How far one extraction run is, shared between the job's thread (the driver and the
// families write it) and the window's (which draws it and raises cancel). Every store is
// sequentially consistent; the fields are stored one by one, only the display reads them.
struct ExtractProgress {
    std::atomic<std::int32_t> base{0};     // per mille finished before the current family
    std::atomic<std::int32_t> family{-1};  // row of the family that runs or ran last
    std::atomic<std::int32_t> share{0};    // per mille the current family covers
    std::atomic<std::int32_t> expected{0}; // the current family's expected asset count; 0: none
    std::atomic<std::int32_t> done{0};     // assets the current family has counted
    std::atomic<bool> cancel{false};       // the user's cancel
};

// The whole run's progress in per mille, 0 to 1000: base plus the counted part of the
// current family's share, held at base + share when a family counts more than it expected.
std::int32_t extract_progress(const ExtractProgress& progress);
