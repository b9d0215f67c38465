#pragma once

#include <cstdint>

// Timing of one motion slot of a leg class; times in 16.16 ticks.
struct MotionTimingRow {
    std::int32_t enabled = 0; // also the track whose root motion the slot copies
    std::int32_t phase_a = 0; // loop start
    std::int32_t phase_b = 0; // loop end
    std::int32_t phase_end = 0;
};
static_assert(sizeof(MotionTimingRow) == 16);
