#pragma once

#include <array>
#include <cstdint>

// Number of values in the battle's random table: 0x7FF, not 0x800.
inline constexpr int kRandTableSize = 2047;

// The fixed table every random number of a fight is drawn from, so that a fight is
// reproducible from its inputs and a starting position. All zero until loaded.
struct RandTable {
    std::array<std::int32_t, kRandTableSize> values{};
};
