#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_loadout_row.h"
#include "world/data/battle_opponent_row.h"
#include "world/data/battle_pilot_row.h"

// The roster as the battle set-up reads it, copied from the front end's roster tables
// by the loaders. Rows by id never fail: an id outside a list takes its first row.
struct BattleRoster {
    std::vector<BattleOpponentRow> opponents;
    std::vector<BattleLoadoutRow> loadouts;
    std::vector<BattlePilotRow> pilots;
    // The player's own build takes the loadout id equal to this count.
    std::int32_t loadout_count = 0;
};

const BattleOpponentRow& roster_opponent(const BattleRoster& roster, std::int32_t opponent);
const BattleLoadoutRow& roster_loadout(const BattleRoster& roster, std::int32_t loadout);
const BattlePilotRow& roster_pilot(const BattleRoster& roster, std::int32_t pilot);
