#pragma once

#include <cstdint>

// What the seat reading of one update needs to know about a seat's fighter.
struct SeatFighterContext {
    float x = 0.0f;
    float y = 0.0f;
    float low = -1.0e9f;
    float high = 1.0e9f;
    bool active = false;
};

inline constexpr std::uint32_t kAllSeatsMask = 15;

// Built by the update step for every update and handed to the seat reading.
struct InputContext {
    std::int32_t cadence = 60; // updates per second of the current screen
    bool fading = false;
    std::uint32_t seat_mask = kAllSeatsMask;
    bool relative_mouse = false;
    bool escape_free = false;
    SeatFighterContext fighters[4];
};
