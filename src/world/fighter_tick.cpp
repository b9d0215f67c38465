/*
 * Defines the fighter tick as a call that changes nothing.
 */
#include "world/fighter_tick.h"

void fighter_tick(FighterSlot&, const BattleData&, const FighterTickInput&)
{
}
