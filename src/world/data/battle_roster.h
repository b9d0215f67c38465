#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_loadout_row.h"
#include "world/data/battle_opponent_row.h"
#include "world/data/battle_part_prices.h"
#include "world/data/battle_pilot_row.h"

// The roster's rows as the battle set-up reads them: the front end's roster tables hold
// them, filled by the table readers, with the derived fields (the loadouts' classes,
// weight, camouflage and name, the opponents' values, the prices) worked out once at
// load. Rows by id never fail: an id outside a list takes its first row.
struct BattleRoster {
    std::vector<BattleOpponentRow> opponents;
    std::vector<BattleLoadoutRow> loadouts;
    std::vector<BattlePilotRow> pilots;
    // The player's own build takes the loadout id equal to this count.
    std::int32_t loadout_count = 0;
    // Part prices by part kind (0 body, 1 leg, 2 arm weapon, 3 back weapon, 4 chip,
    // 5 option), then id.
    static constexpr int kPricedKinds = 6;
    std::vector<BattlePartPrices> part_prices[kPricedKinds];
};

const BattleOpponentRow& roster_opponent(const BattleRoster& roster, std::int32_t opponent);
const BattleLoadoutRow& roster_loadout(const BattleRoster& roster, std::int32_t loadout);
const BattlePilotRow& roster_pilot(const BattleRoster& roster, std::int32_t pilot);
// A part's price by kind (0 body .. 5 option) at a tune: 0 for other kinds, a negative
// id or an empty list; an id past the end prices the first row.
std::int32_t roster_part_price(const BattleRoster& roster, std::int32_t kind, std::int32_t id,
                               std::int8_t tune);
