#pragma once

#include <array>
#include <cstdint>

#include "render/frame_view.h"

inline constexpr int kFrameMaxViews = 4;

// Red, then green, then blue, 256 bytes each; the identity maps every value to itself.
using ColourRamps = std::array<std::uint8_t, 768>;
constexpr ColourRamps identity_colour_ramps()
{
    ColourRamps ramps{};
    for (int i = 0; i < 768; ++i)
        ramps[std::size_t(i)] = std::uint8_t(i % 256);
    return ramps;
}

// What a caller asks of one frame; the renderer works on its own copy.
struct FrameParams {
    float frame_vectors[8] = {};                      // the frame uniform block's first 32 bytes
    float clear_colour[4] = {0.0f, 0.0f, 0.0f, 1.0f}; // R, G, B, A
    float scene_rect[4] = {0.0f, 0.0f, 640.0f, 480.0f};
    std::int32_t view_count = 0; // 0: one view, the scene rectangle
    FrameView views[kFrameMaxViews];
    std::uint8_t safe_area_scissor = 0;
    float frame_offset[2] = {0.0f, 0.0f}; // replaced by the Renderer's pair
    std::uint32_t overlay_colour = 0;     // 0xAARRGGBB
    std::uint8_t soft_focus = 0;
    std::uint8_t focus_style = 0;
    std::uint32_t blur_tint = 0xffffffffu; // 0xAARRGGBB
    float focus_amount = 0.0f;
    float focus_pair[2] = {0.0f, 0.0f};
    float wave_phase = 0.0f;
    ColourRamps colour_ramps = identity_colour_ramps();
};
