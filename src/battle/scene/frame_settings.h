#pragma once

#include <cstdint>

// What the renderer takes with a frame's draw list: fog, clear colour, views, shadow,
// tint, depth of field, heat haze and gamma ramps. Each frame starts from these values.
struct FrameSettings {
    static constexpr int kViews = 4;

    struct View {
        float rect[4] = {0.0f, 0.0f, 640.0f, 480.0f};
        std::int32_t first_command = 0;
        std::int32_t command_count = 0;
    };

    float fog_colour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float fog_start = 0.0f;
    float fog_end = 0.0f;
    float fog_density = 0.0f;
    float fog_mode = 0.0f;
    float backdrop[3] = {0.0f, 0.0f, 0.0f};
    float backdrop_alpha = 1.0f;
    float single_view_rect[4] = {0.0f, 0.0f, 640.0f, 480.0f};
    std::int32_t view_count = 0; // 2 to 4 for split screen, 0 for one view
    View views[kViews];
    std::uint32_t shadow_colour = 0;
    std::uint8_t shadow_on = 1;
    std::uint8_t heat_wave = 0;
    std::uint32_t tint = 0xFFFFFFFFu;
    float depth_of_field = 0.0f;
    float heat_wave_scale = 1.0f;
    float heat_wave_amount = 0.0f;
    float heat_phase = 0.0f;
    std::uint8_t gamma_ramps[3][256] = {};
};
