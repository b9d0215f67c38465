#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"
#include "battle/hud/bark_table.h"
#include "battle/hud/hud_fighter.h"
#include "story/talk_context.h"
#include "story/talk_input.h"
#include "story/talk_player.h"
#include "story/talk_script.h"

namespace hud {

inline constexpr std::int32_t kNoBarkChoice = 35;

// The HUD's pilot barks: the running bark's talk and what it last drew, the bark random
// state and the bark table.
struct BarkState {
    bool bark_active = false;
    TalkScript bark_script;
    TalkPlayer bark_player;
    TalkContext bark_view;              // speaker_a/b are the speaker's name and machine lines and sprites
    std::vector<SpriteQuad> bark_draws; // the last run's drawing, copied out every frame
    std::array<std::int32_t, kHudFighterSlots> bark_choice = {kNoBarkChoice, kNoBarkChoice, kNoBarkChoice,
                                                              kNoBarkChoice, kNoBarkChoice, kNoBarkChoice};
    std::uint32_t bark_random = 1; // never reset while the HUD lives
    BarkTable barks;
    TalkInput bark_input;
    // For the bark talks: the fight's three bark ids, a press that advances the talk (set by
    // the battle tick until the talk takes it) and the skip combo held.
    std::array<std::int32_t, 3> bark_ids{};
    bool talk_advance = false;
    bool hud_skip = false;
};

} // namespace hud
