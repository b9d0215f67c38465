#pragma once

#include <array>
#include <cstdint>

namespace hud {

inline constexpr int kLockBoxCorners = 4;

// A lock box closing from the aim rectangle onto its target, in normalised view units.
struct HudLockBox {
    using Corners = std::array<std::array<float, 2>, kLockBoxCorners>;

    std::int32_t target = -1; // fighter slot; -1 none
    float remaining = 0.0f;   // lock time left, 16.16 taken as a float
    float jitter_x = 0.0f;
    float jitter_y = 0.0f;
    Corners corners{};
    Corners corners_prev{};
};

} // namespace hud
