#pragma once

#include <cstdint>

// One opponent the story can send into a fight: roster pilot and loadout rows, computer
// pilot profile and level, and the pilot's destruction value at that level in whole units.
struct BattleOpponentRow {
    std::int32_t pilot = 0;
    std::int32_t loadout = 0;
    std::int32_t ai_profile = 4;
    std::int32_t level = 0;
    std::int32_t value = 0;
};
