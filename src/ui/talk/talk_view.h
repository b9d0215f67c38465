#pragma once

#include <cstdint>
#include <vector>

struct FontAtlas;
struct Ui;

// The view a talk draws through: the talk resources and draw target it was given, the two
// speakers' texts and sprites, and two further fields its owner sets.
struct TalkView {
    const FontAtlas* resources = nullptr;
    Ui* target = nullptr;
    std::vector<std::int16_t> speaker_a_text;
    std::vector<std::int16_t> speaker_b_text;
    std::vector<std::int16_t> player_text;
    std::vector<std::int16_t> chip_text;
    std::int32_t speaker_a_sprite = -1;
    std::int32_t speaker_b_sprite = -1;
    std::int32_t clock = 0;
    std::int32_t cadence = 30;
};
