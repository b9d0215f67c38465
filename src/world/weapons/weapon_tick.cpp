#include "world/weapons/weapon_tick.h"

void fighter_weapon_tick(World&, int, int)
{
}
