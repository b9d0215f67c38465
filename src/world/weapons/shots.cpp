#include "world/weapons/shots.h"

void world_update_shots(World&)
{
}
