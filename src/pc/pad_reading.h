#pragma once

#include <cstdint>

// What the input reader found for one seat in this update, before edges and repeats.
struct PadReading {
    std::uint8_t present = 0;    // 1 when the seat has a device this update
    std::uint16_t digital = 0;   // button bits 0-7
    std::uint8_t analog[8] = {}; // A, B, X, Y, black, white, left trigger, right trigger
    std::int16_t sticks[4] = {}; // left x, left y, right x, right y; y up positive
};
