/*
 * Drops a fighter's live controls and the computer pilot's saved ones together, so no old input is
 * left to replay; a bad slot is ignored.
 */
#include "world/flow/fighter_freeze.h"

void fighter_freeze_pilot(World& world, int slot)
{
    if (slot < 0 || slot >= World::kFighters) {
        return;
    }
    world.battle_state.slots[slot].no_pilot = 1;
    FighterSlot& f = world.fighters[slot];
    f.stick_forward = 0;
    f.stick_turn = 0;
    f.stick_aim = 0;
    f.stick_side = 0;
    f.buttons = 0;
    AiState& ai = world.ai[slot];
    for (std::int32_t& axis : ai.saved_axes) {
        axis = 0;
    }
    ai.saved_buttons = 0;
}
