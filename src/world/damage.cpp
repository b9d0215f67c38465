/*
 * Supplies a damage step that leaves the world and fighter unchanged.
 */
#include "world/damage.h"

void fighter_damage_step(World&, int)
{
}
