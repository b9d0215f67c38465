#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_opponent_row.h"

// The roster as the battle set-up reads it, copied from the front end's roster tables
// by the loaders.
struct BattleRoster {
    std::vector<BattleOpponentRow> opponents;
    // The player's own build takes the loadout id equal to this count.
    std::int32_t loadout_count = 0;
};
