#pragma once

#include <cstdint>
#include <vector>

// A key-framed curve in 16.16: block 0 is the value at time 0, block i + 1 belongs to
// key i, each block as many values as the kind needs.
struct MotionCurve {
    std::int32_t kind = 0;
    std::vector<std::uint16_t> keys; // ticks
    std::vector<std::int32_t> values;
    std::uint8_t present = 0;
};
