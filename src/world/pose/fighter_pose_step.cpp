#include "world/pose/fighter_pose_step.h"

void pose_channel_clocks_tick(FighterSlot&, const BattleData&)
{
}

void fighter_pose_tick(FighterSlot&, const BattleData&, bool)
{
}
