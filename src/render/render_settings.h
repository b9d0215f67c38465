#pragma once

#include <cstdint>

// The renderer's twelve picture settings; the PC settings hold the same fields in the same
// order and hand them over whole, and the renderer keeps a copy.
struct RenderSettings {
    std::uint8_t vsync = 1;
    std::int32_t render_scale = 100; // pixels drawn per hundred window pixels
    std::uint8_t fit_43 = 0;
    std::int32_t anisotropy = 0;
    std::uint8_t soft_focus = 1;
    std::uint8_t fxaa = 0;
    std::int32_t brightness = 100;
    std::int32_t flashes = 100;
    std::int32_t camera_shake = 100;
    std::int32_t fov = 82; // degrees across 16:9
    std::int32_t hud_width = 100;
    std::int32_t hud_size = 100;

    friend bool operator==(const RenderSettings&, const RenderSettings&) = default;
};
