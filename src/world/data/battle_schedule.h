#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_tournament_row.h"

// The story schedule as the battle set-up reads it, copied from the front end's
// schedule tables by the loaders, so the simulation needs no table reader.
struct BattleSchedule {
    std::vector<BattleTournamentRow> tournaments;
    std::vector<std::int32_t> pool_primaries; // first opponent of each pool, -1 none
};
