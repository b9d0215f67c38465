#include "world/weapons/lock_warning_pulse.h"

void lock_warning_tick(World&, int)
{
}
