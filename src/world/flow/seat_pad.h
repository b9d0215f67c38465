#pragma once

#include <cstddef>
#include <cstdint>

// One seat's pad: the 54-byte record the step input carries for each seat and replays
// record byte for byte. The PC layer fills it (as PadState) and the menus read it.
// Button words share one bit per control; stick direction words use 1 up, 2 down,
// 4 left, 8 right.
struct SeatPad {
    std::uint8_t connected = 0; // 1 when a device was read this update
    std::uint8_t reserved = 0;
    std::uint16_t held_prev = 0;
    std::uint16_t held = 0;
    std::uint16_t pressed = 0;  // held now and not before
    std::uint16_t released = 0; // held before and not now
    std::uint16_t repeat = 0;   // auto-repeat pulses
    std::uint16_t repeat_count = 0;
    std::uint8_t analog[8] = {}; // A, B, X, Y, black, white, left trigger, right trigger
    std::int16_t left_x = 0;
    std::int16_t left_y = 0; // up positive
    std::uint16_t left_dir_prev = 0;
    std::uint16_t left_dir = 0;
    std::uint16_t left_entered = 0;
    std::uint16_t left_left = 0;
    std::uint16_t left_repeat = 0;
    std::uint16_t left_repeat_count = 0;
    std::int16_t right_x = 0;
    std::int16_t right_y = 0;
    std::uint16_t right_dir_prev = 0;
    std::uint16_t right_dir = 0;
    std::uint16_t right_entered = 0;
    std::uint16_t right_left = 0;
    std::uint16_t right_repeat = 0;
    std::uint16_t right_repeat_count = 0;
};
static_assert(sizeof(SeatPad) == 54);
static_assert(offsetof(SeatPad, held_prev) == 2 && offsetof(SeatPad, held) == 4);
static_assert(offsetof(SeatPad, pressed) == 6 && offsetof(SeatPad, released) == 8);
static_assert(offsetof(SeatPad, repeat) == 10 && offsetof(SeatPad, repeat_count) == 12);
static_assert(offsetof(SeatPad, analog) == 14 && offsetof(SeatPad, left_x) == 22);
static_assert(offsetof(SeatPad, left_dir) == 28 && offsetof(SeatPad, left_repeat_count) == 36);
static_assert(offsetof(SeatPad, right_x) == 38 && offsetof(SeatPad, right_dir) == 44);
static_assert(offsetof(SeatPad, right_repeat_count) == 52);
