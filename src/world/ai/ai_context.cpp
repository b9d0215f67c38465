#include "world/ai/ai_context.h"

#include "world/data/battle_data.h"

AiPilotContext ai_context(World& world, int slot)
{
    // A World without fight data gets empty tables rather than a null dereference.
    static const AiTables kNoTables{};
    const AiTables& tables = world.battle_data ? world.battle_data->ai : kNoTables;
    return AiPilotContext{world, slot, world.fighters[slot], world.ai[slot], world.huds[slot], tables};
}
