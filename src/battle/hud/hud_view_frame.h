#pragma once

#include <array>
#include <cstdint>

namespace hud {

// Where one view's HUD lands on the 640 x 480 virtual screen, handed to every piece of it.
struct HudViewFrame {
    std::array<float, 2> origin = {320.0f, 240.0f}; // where the normalised (0, 0) lands
    std::array<float, 2> unit = {288.0f, 224.0f};   // screen units per normalised unit
    std::array<float, 2> ring_scale = {0.9f, 0.93333334f};
    float mark_scale = 1.0f;       // reticle, mark and lock-box sprites
    float blend = 0.0f;            // between the previous and the current step
    std::int32_t layout_class = 1; // 1 one view, 2 two views, 3 four views
    float fov_scale = 1.0f;

    friend bool operator==(const HudViewFrame&, const HudViewFrame&) = default;
};

} // namespace hud
