/*
 * Clears a fighter's controls and takes the rest of the field out for a scene. Isolating records
 * in the scene owner's marks whom it removed, and restoring undoes just those, so the two calls
 * belong in pairs on the same slot.
 */
#include "world/flow/fighter_isolation.h"

#include "world/fighter/fighter_queries.h"

namespace {

constexpr std::int16_t kNobody = -2;

} // namespace

void fighter_freeze_pilot(World& world, int slot)
{
    FighterSlot& f = world.fighters[slot];
    world.battle_state.slots[slot].no_pilot = 1;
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

void world_isolate_fighter(World& world, int slot)
{
    BattleSlotState& own = world.battle_state.slots[slot];
    for (int i = 0; i < World::kFighters; ++i) {
        BattleSlotState& other = world.battle_state.slots[i];
        const BattleSlotEntry* entry = battle_slot_entry_view(world, i);
        // Fighters already removed are not marked, or the restore would bring them back wrongly. A
        // missing roster entry does not protect a fighter from being taken.
        const bool take = i != slot && world.fighters[i].in_use != 0 && other.removed == 0 &&
                          (entry == nullptr || entry->player != kNobody);
        own.marks[i] = take ? 1 : 0;
        if (take) {
            other.removed = 1;
        }
    }
}

void world_restore_fighters(World& world, int slot)
{
    BattleSlotState& own = world.battle_state.slots[slot];
    for (int i = 0; i < World::kFighters; ++i) {
        if (own.marks[i] != 0) {
            world.battle_state.slots[i].removed = 0;
            own.marks[i] = 0;
        }
    }
}
