#pragma once

#include <cstdint>

// The fight's HUD record held by the battle run.
struct BattleHud {
    std::int32_t own_slot = 0; // fighter slot shown as the player's
    std::int32_t bark_ids[3] = {};
    bool talk_advance = false; // consumed by the talk runner
    bool hud_skip = false;
    std::int32_t seat_count = 0;
    std::int32_t focus_slot = 0;
    std::int32_t start_countdown = 0; // updates
};
