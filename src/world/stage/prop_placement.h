#pragma once

#include <cstdint>

// Where one prop of a stage stands and what it is.
struct PropPlacement {
    std::int32_t model = -1;
    std::int32_t alternate_model = -1; // shown once the prop breaks
    std::int32_t position[3] = {0, 0, 0};
    std::uint32_t rotation[3] = {0, 0, 0}; // x, y, z angles
    std::int32_t cell[3] = {0, 0, 0};      // position / 15.0
    std::int32_t shape = 0;                // negative: no shape
    std::int32_t gate = -1;                // not -1: a gate door
};
