#pragma once

#include <cstdint>

// A seat's button configuration.
struct PlayerButtons {
    std::int32_t control;     // 0 standard, 1 preferred
    std::int32_t view_change; // 0 normal, 1 reverse
    std::int32_t beginner;
    // Pad button indices 0..7 of arm-a, arm-b, back-a, back-b, left-step, right-step,
    // jump and camouflage.
    std::int32_t buttons[8];
};
static_assert(sizeof(PlayerButtons) == 44);
