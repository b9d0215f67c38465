#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kTextLayerLines = 6;

// One message box row of a layout table: up to six lines of glyph codes (without end
// codes), where and how large they are drawn, and the box sprite behind them.
struct TextLayer {
    std::array<std::vector<std::uint16_t>, kTextLayerLines> lines;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t text_layer = 0;
    std::int32_t size = 18;
    std::int32_t step = 18;
    std::uint32_t color = 0xFFFFFFFF;
    std::int32_t style = 0;
    std::int32_t blend = 0;
    float cx = 320.0f; // the box's centre
    float cy = 240.0f;
    float sx = 0.1f; // the box's scale: 0.1 closed, growing towards 1
    float sy = 0.1f;
    bool done = false; // the box is open and its lines are shown
};
