#pragma once

#include <cstdint>

inline constexpr std::int32_t kRenderScaleFit = 0;
inline constexpr std::int32_t kRenderScaleStretch = 1;

// How the render target sits in the framework's window: what the pointer mapping reads
// of the video state.
struct PointerGeometry {
    std::int32_t window_width = 0; // pixels
    std::int32_t window_height = 0;
    std::uint32_t render_width = 1280;
    std::uint32_t render_height = 720;
    std::int32_t scale_mode = kRenderScaleFit; // fit keeps the aspect with bars
    float preview_zoom = 1.0f;
    float pan_x = 0.0f; // window pixels
    float pan_y = 0.0f;
    float safe_left = 0.0f; // fractions of the window
    float safe_right = 0.0f;
    float safe_top = 0.0f;
    float safe_bottom = 0.0f;
};
