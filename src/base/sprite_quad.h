#pragma once

#include <cstdint>

// One sprite of the 2D list the menus and the HUD hand the renderer each frame, in the
// 640 x 480 units of the console picture.
struct SpriteQuad {
    std::int32_t key = -1; // the producer's texture index into its texture table; negative: untextured
    float src_x0 = 0.0f;   // source rectangle in texels
    float src_y0 = 0.0f;
    float src_x1 = 0.0f;
    float src_y1 = 0.0f;
    float sheet_w = 1.0f; // the nominal texture size that turns texels into coordinates
    float sheet_h = 1.0f;
    float x = 0.0f; // top-left corner
    float y = 0.0f;
    float w = 0.0f; // drawn size
    float h = 0.0f;
    std::uint32_t color = 0xFFFFFFFFu; // 0xAARRGGBB
    float alpha = 1.0f;                // multiplies the colour's alpha byte
    std::int32_t blend = 0;            // the layer: draw-order key, compared unsigned
    std::int32_t sequence = 0;         // order within a layer
    float centre_x = 0.0f;             // rotation centre from the top-left corner
    float centre_y = 0.0f;
    float angle = 0.0f; // radians
    std::uint32_t flags = 0;
    std::int32_t view = -1;       // split-screen view; -1 the whole screen
    std::uint8_t anchor_mode = 0; // 0 taken as 1: centre; 2 left, 3 right, 4 the widened area
    float softness = 0.0f;        // the three fragment-shader values
    float line_period = 0.0f;
    float line_value = 0.0f;
    float edge_left = 1.0f; // alpha factors of the left and right edges
    float edge_right = 1.0f;

    friend bool operator==(const SpriteQuad&, const SpriteQuad&) = default;
};

// Flags the renderer reads.
inline constexpr std::uint32_t kSpriteModeZero = 0x1;
inline constexpr std::uint32_t kSpritePixelSize = 0x2;
inline constexpr std::uint32_t kSpriteSmooth = 0x10;
inline constexpr std::uint32_t kSpriteMirror = 0x400;
inline constexpr std::uint32_t kSpriteFlip = 0x800;
inline constexpr std::uint32_t kSpriteFullWindow = 0x10000000;
// The top layer, over everything and outside the screen adjust.
inline constexpr std::int32_t kSpriteTopLayer = 32767;
