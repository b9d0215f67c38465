#pragma once

#include <array>
#include <cstdint>

#include "story/game_text.h"

struct FontAtlas;
struct ImageCatalogue;

inline constexpr std::size_t kTalkActors = 28;

// What a talk draws with: the font, the pictures, the cast positions of the actors, the
// name texts and the two substitute sprites; the caller sets clock and cadence each run.
struct TalkContext {
    const FontAtlas* atlas = nullptr;
    const ImageCatalogue* catalogue = nullptr;
    std::array<std::int32_t, kTalkActors> actor_slot = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                        -1, -1, -1, -1, -1, -1, -1, -1};
    GameText player_text{kGameTextEnd};
    GameText chip_text{kGameTextEnd};
    GameText speaker_a_text{kGameTextEnd};
    GameText speaker_b_text{kGameTextEnd};
    std::int32_t sprite_a = -1;
    std::int32_t sprite_b = -1;
    std::int32_t clock = 0;
    std::int32_t cadence = 60;
};
