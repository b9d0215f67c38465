#pragma once

#include <cstdint>

// One phase of a rumble program: how long it lasts and the two motor strengths.
struct RumblePhase {
    std::int32_t ticks = 0;
    std::int32_t low = 0;  // low-frequency motor, 0..65535
    std::int32_t high = 0; // high-frequency motor
};

// A seat's three-phase rumble after a hit, played one step per update.
struct RumbleProgram {
    RumblePhase phases[3];
    std::int32_t phase = -1; // -1 idle
    std::int32_t ticks_left = 0;
    std::uint8_t in_gap = 0;   // the two silent updates after a phase
    std::uint8_t rumbling = 0; // a motor command was sent and not stopped yet
    std::uint8_t held = 0;     // the seat's fighter was frozen at the last update
};
