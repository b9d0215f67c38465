#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kTextBlockLines = 6;

// A block of text from a layout table: glyph codes line by line, then plain layout fields.
// A move hands over the line storage and leaves the source's lines empty.
struct TextBlock {
    std::array<std::vector<std::int16_t>, kTextBlockLines> lines;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t cell_width = 0;
    std::int32_t cell_height = 0;
    std::uint32_t flags = 0;
    bool built = false;           // ui_text_block has filled it
    std::int32_t draws_shown = 0; // draws since it was built or hidden: the opening's clock

    TextBlock() = default;
    TextBlock(const TextBlock&) = default;
    TextBlock& operator=(const TextBlock&) = default;
    TextBlock(TextBlock&& other) noexcept;
    TextBlock& operator=(TextBlock&& other) noexcept;
};
