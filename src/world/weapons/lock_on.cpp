#include "world/weapons/lock_on.h"

void fighter_copy_targets(World&, int)
{
}

void fighter_lock_tick(World&, int)
{
}
