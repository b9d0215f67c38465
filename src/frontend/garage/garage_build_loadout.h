#pragma once

#include <cstdint>

#include "world/data/battle_loadout_row.h"
#include "world/game_state/garages.h"

// A garage's build as a roster loadout row, as the fight set-ups take the player's machine:
// every id -1 and every tune, the colour and the sticker 0, then, for a garage 0..9, the
// part and tune of each place that names an owned-part slot 0..254 (options the part
// only) and the build's colour and sticker.
BattleLoadoutRow garage_build_loadout(const Garages& garages, std::int32_t garage);
