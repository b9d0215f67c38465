#include "world/weapons/damage.h"

void fighter_damage_step(World&, int)
{
}
