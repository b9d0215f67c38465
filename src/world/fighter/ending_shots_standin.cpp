// STAND-IN: placeholder bodies until the ending shots land; drop this file then.
#include "world/fighter/ending_shots.h"

void ending_shot_enter(World&, int)
{
}

void ending_shot_run(World&, int)
{
}

void ending_shot_leave(World&, int)
{
}
