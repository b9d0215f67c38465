#include "world/ai/ai_pilot.h"

void ai_pilot_tick(World&, int)
{
}

void ai_sample_collision_flags(World&, int)
{
}
