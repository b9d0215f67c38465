/*
 * Maps any index to a valid fighter entry of the scenery, with the same range check for mutable
 * and const access.
 */
#include "battle/scene/fighter_asset_slot.h"

#include "battle/scene/scenery.h"

SceneFighter& fighter_asset_slot(Scenery& scenery, int index)
{
    return scenery.fighters[index >= 1 && index < Scenery::kFighterSlots ? index : 0];
}

const SceneFighter& fighter_asset_slot(const Scenery& scenery, int index)
{
    return scenery.fighters[index >= 1 && index < Scenery::kFighterSlots ? index : 0];
}
