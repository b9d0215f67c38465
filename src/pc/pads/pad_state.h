#pragma once

#include <cstdint>

#include "pc/pads/pad_reading.h"
#include "world/flow/seat_pad.h"

// One seat's pad as the game reads it: the simulation's seat pad record itself, which
// the step input carries byte for byte.
using PadState = SeatPad;

inline constexpr std::uint16_t kPadUp = 0x1;
inline constexpr std::uint16_t kPadDown = 0x2;
inline constexpr std::uint16_t kPadLeft = 0x4;
inline constexpr std::uint16_t kPadRight = 0x8;
inline constexpr std::uint16_t kPadStart = 0x10;
inline constexpr std::uint16_t kPadBack = 0x20;
inline constexpr std::uint16_t kPadLeftStick = 0x40;
inline constexpr std::uint16_t kPadRightStick = 0x80;
inline constexpr std::uint16_t kPadA = 0x100;
inline constexpr std::uint16_t kPadB = 0x200;
inline constexpr std::uint16_t kPadX = 0x400;
inline constexpr std::uint16_t kPadY = 0x800;
inline constexpr std::uint16_t kPadBlack = 0x1000;
inline constexpr std::uint16_t kPadWhite = 0x2000;
inline constexpr std::uint16_t kPadLeftTrigger = 0x4000;
inline constexpr std::uint16_t kPadRightTrigger = 0x8000;

// Cursor flags of pad_cursor_step and pad_cursor_wrap.
inline constexpr int kCursorHorizontal = 0x01;
inline constexpr int kCursorRepeat = 0x02;
inline constexpr int kCursorWrapOnPress = 0x04;
inline constexpr int kCursorWrap = 0x08;
inline constexpr int kCursorLeftStick = 0x10;
inline constexpr int kCursorRightStick = 0x20;
inline constexpr int kCursorSticksOnly = 0x40;

// A trigger on the 0..255 scale with its rest noise cut off.
int pad_trigger_byte(int v);
// A raw stick axis with the inner dead zone removed and the outer zone saturated,
// rescaled to -32767..32767.
int pad_axis_dead_zone(int v, int inner, int outer);
// Zeroes everything but the connected flag.
void pad_state_clear(PadState& state);
// Advances the state by one update's reading; cadence is the screen's updates a second.
void pad_state_from_device(PadState& state, const PadReading& reading, int cadence);

bool pad_pressed_ok(const PadState& state);
bool pad_pressed_back(const PadState& state);
bool pad_pressed_start(const PadState& state);
bool pad_pressed_back_only(const PadState& state);
// Both stick clicks and both triggers held.
bool pad_held_reset_combo(const PadState& state);

// Moves *value within first..first+count-1 by this update's presses; returns the step made.
int pad_cursor_step(const PadState& state, int* value, int first, int count, int flags);
// Moves a cursor row inside a window of visible rows over a circular list; returns the
// selected index.
int pad_cursor_wrap(const PadState& state, int* cursor, int* top, int first, int total, int visible,
                    int flags, int* step_out);
