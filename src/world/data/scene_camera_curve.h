#pragma once

#include <cstdint>
#include <vector>

// One keyed curve of a scene table: 16.16 values for the simulation's root routes,
// floats for the battle camera's copy.
template <typename Value>
struct SceneCameraCurve {
    // The kind word as written.
    std::uint32_t kind = 0;
    // Key times in simulation steps, cut to 16 bits.
    std::vector<std::int16_t> times;
    std::vector<Value> values;
    // 1 when the table held a curve form here.
    std::uint8_t present = 0;
};
