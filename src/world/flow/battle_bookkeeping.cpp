#include "world/flow/battle_bookkeeping.h"

void world_battle_bookkeeping(World&)
{
}

void world_ack_scene_text(World&, std::int32_t)
{
}
