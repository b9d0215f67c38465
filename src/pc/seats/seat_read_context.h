#pragma once

#include <cstdint>

#include "pc/seats/seat_aim.h"

inline constexpr std::int32_t kAllSeatsMask = 15;

// Built by the update step for every update and handed to the seat reading.
struct SeatReadContext {
    std::int32_t repeat_rate = 60; // handed to the pads' auto-repeat
    bool suspended = false;        // no seat reads its devices (a screen fade runs)
    std::int32_t seat_mask = kAllSeatsMask;
    bool relative_mouse = false;  // mouse aim and air turn need it
    bool escape_as_start = false; // Escape pauses instead of going back
    bool typing = false;          // text input is on: keys that type text are no buttons
    SeatAim aims[4];
};
