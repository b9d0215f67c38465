#include "world/stage/exit_zones.h"

void fighter_refill_weapons(World&, int)
{
}

void fighter_zone_check(World&, int)
{
}
