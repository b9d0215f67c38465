#pragma once

#include "world/world.h"

struct AiTables;

// Everything one decision of a computer pilot reads and writes, built afresh per call.
struct AiPilotContext {
    World& world;
    int slot;
    FighterSlot& fighter;
    AiState& ai;
    HudState& hud;
    const AiTables& tables;
};

// The pilot context of a slot; empty tables when the World holds no BattleData.
AiPilotContext ai_context(World& world, int slot);
