#pragma once

#include <cstddef>
#include <cstdint>

// A sound, UI sound or music cue for the front end.
struct BattleCue {
    std::uint8_t kind;
    std::uint8_t reserved_1[7];
    std::int64_t step;
    std::int32_t value;
    std::int32_t extra;
};
static_assert(sizeof(BattleCue) == 24);
static_assert(offsetof(BattleCue, step) == 8);
