#include "world/camera/fighter_camera_step.h"

void camera_mode_step(FighterSlot&, bool)
{
}

void fighter_camera_update(FighterSlot&, const BattleData&, const StageState*)
{
}
