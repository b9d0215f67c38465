#pragma once

#include <array>
#include <cstdint>

#include "battle/scene/camera_pose.h"

namespace hud {

// What the caller tells the HUD of one view: its camera, the output, and where the view
// sits on the 640 x 480 virtual screen.
struct HudView {
    CameraPose camera;        // its fov_delta gives the HUD's field-of-view scale
    std::int32_t width = 640; // output size in pixels
    std::int32_t height = 480;
    std::uint8_t safe_area = 0;                                      // keep the TV-safe picture
    std::int32_t view_index = -1;                                    // -1 the one full view
    std::array<float, 4> safe_rect = {32.0f, 16.0f, 576.0f, 448.0f}; // x, y, w, h; x, y an inset
    std::array<float, 4> rect = {0.0f, 0.0f, 640.0f, 480.0f};
    float shift = 0.0f; // the view's horizontal shift
    float sway = 1.0f;  // the sway amount; 1 or more: no sway
};

} // namespace hud
