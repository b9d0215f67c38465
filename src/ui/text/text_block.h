#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kTextBlockLines = 6;

// A message box from a layout table's text layer: its glyph-code lines, the box sprite's place
// and opening scale, and whether it was found. A move hands over the line storage and leaves
// the source's lines empty.
struct TextBlock {
    std::array<std::vector<std::int16_t>, kTextBlockLines> lines; // empty lines are skipped
    std::int32_t x = 0;                                           // the first line's top-left
    std::int32_t y = 0;
    std::int32_t text_layer = 0; // the lines draw on layer text_layer + 1
    std::int32_t size = 18;      // glyph cell width
    std::int32_t step = 18;      // glyph cell height and line spacing
    std::uint32_t color = 0xFFFFFFFFu;
    std::int32_t style = 0; // 0 plain; 1..3 with two extra sprites; also picks the button places
    std::int32_t blend = 0; // the box sprites' blend base
    float cx = 320.0f;      // the box sprite's centre
    float cy = 240.0f;
    float sx = 0.1f; // the box sprite's scale: 0.1 closed, growing to 1
    float sy = 0.1f;
    bool done = false;                  // fully open: the lines and buttons show
    bool active = false;                // found in its table, so drawn
    bool alternative_placement = false; // the buttons at the styled boxes' places even in style 0

    TextBlock() = default;
    TextBlock(const TextBlock&) = default;
    TextBlock& operator=(const TextBlock&) = default;
    TextBlock(TextBlock&& other) noexcept;
    TextBlock& operator=(TextBlock&& other) noexcept;
};
