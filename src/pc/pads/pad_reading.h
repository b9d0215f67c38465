#pragma once

#include <cstdint>

// What the input reader found for one seat in this update, before edges and repeats.
struct PadReading {
    std::uint8_t connected = 0;  // 1 when the seat has a usable device
    std::uint16_t buttons = 0;   // D-pad, Start, Back and the stick clicks (bits 0-7)
    std::uint8_t analog[8] = {}; // A, B, X, Y, black, white, left trigger, right trigger
    std::int16_t left_x = 0;     // -32767..32767, y positive upward
    std::int16_t left_y = 0;
    std::int16_t right_x = 0;
    std::int16_t right_y = 0;
};
