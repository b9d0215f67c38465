#include "world/ai/ai_pilot.h"

void ai_pilot_init(World&, int, std::int32_t, std::int32_t)
{
}

void ai_pilot_tick(World&, int)
{
}

void ai_sample_collision_flags(World&, int)
{
}
