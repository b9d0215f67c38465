#include "world/ai/ai_context.h"

#include "world/data/battle_data.h"

AiPilotContext ai_context(World& world, int slot)
{
    return AiPilotContext{
        world, slot, world.fighters[slot], world.ai[slot], world.huds[slot], world.battle_data->ai};
}
