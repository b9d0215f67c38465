#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ui/anchors/fill_row.h"

// Anchor kinds: where a matched sprite goes in a window wider than 4:3.
inline constexpr std::uint8_t kAnchorCentre = 0;
inline constexpr std::uint8_t kAnchorLeft = 1;
inline constexpr std::uint8_t kAnchorRight = 2;
inline constexpr std::uint8_t kAnchorFree = 3;
inline constexpr std::uint8_t kAnchorExtend = 4;
inline constexpr std::uint8_t kAnchorBlur = 5;

// How an extend fill continues the picture's edge.
inline constexpr std::uint8_t kFillMirror = 0;
inline constexpr std::uint8_t kFillTile = 1;
inline constexpr std::uint8_t kFillClamp = 2;

// One matching rule of an anchor screen with its placement; an empty test always passes.
struct AnchorRule {
    std::vector<std::int32_t> ids; // image ids, ascending; empty: any image
    std::int32_t slot_lo = -1;     // texture-key range; -1: no key test
    std::int32_t slot_hi = -1;
    float size_w = -1.0f; // drawn size; negative: no size test
    float size_h = -1.0f;
    bool has_area = false;
    float area_x0 = 0.0f;
    float area_y0 = 0.0f;
    float area_x1 = 0.0f;
    float area_y1 = 0.0f;
    bool ticker_end = false;
    std::uint8_t kind = kAnchorCentre;
    std::uint8_t fill_mode = kFillMirror;
    float fill_value = 16.0f; // texels of the edge strip mirror and tile repeat
    std::vector<FillRow> rows;
    float split = -1.0f; // texture u of the column the halves part at; negative: none
    float soft = 0.0f;
    float dim = 1.0f;
    float feather = 0.0f;
    std::array<float, 4> pattern{}; // left u, top v, right u, bottom v
    std::array<float, 2> lines{};   // period, value
    float inset = 0.0f;
    float blur_radius = 12.0f;
    float blur_dim = 0.55f;

    friend bool operator==(const AnchorRule&, const AnchorRule&) = default;
};
