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

    friend bool operator==(const PlayerButtons&, const PlayerButtons&) = default;
};
static_assert(sizeof(PlayerButtons) == 44);

// Bit 0 when the control scheme is standard (0), bit 1 when the view change is normal (0).
inline std::int32_t pair_zero_mask(const PlayerButtons& buttons)
{
    return (buttons.control == 0 ? 1 : 0) | (buttons.view_change == 0 ? 2 : 0);
}
