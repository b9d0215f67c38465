#pragma once

#include <cstddef>
#include <cstdint>

// One seat's pad: the 54-byte record the step input carries for each seat and replays
// record byte for byte. The PC layer fills it (as PadState) and the menus read it.
struct SeatPad {
    std::uint8_t reserved_0[4] = {};
    std::uint16_t held = 0;
    std::uint16_t pressed = 0; // newly pressed this update
    std::uint16_t repeat = 0;
    std::uint8_t reserved_10[12] = {};
    std::int16_t stick1_x = 0;
    std::int16_t stick1_y = 0;
    std::uint8_t reserved_26[12] = {};
    std::int16_t stick2_x = 0;
    std::int16_t stick2_y = 0;
    std::uint8_t reserved_42[12] = {};
};
static_assert(sizeof(SeatPad) == 54);
static_assert(offsetof(SeatPad, held) == 4 && offsetof(SeatPad, pressed) == 6);
static_assert(offsetof(SeatPad, repeat) == 8);
static_assert(offsetof(SeatPad, stick1_x) == 22);
static_assert(offsetof(SeatPad, stick2_x) == 38);
