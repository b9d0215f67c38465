/*
 * Stamps an event with the current step number and appends it to the combat block's fixed array,
 * keeping the order of the calls.
 */
#include "world/weapons/combat_events.h"

void world_push_event(World& world, std::uint8_t kind, std::int32_t slot, std::int32_t value,
                      const fixed::Vec3& position, std::int32_t effect, const fixed::Vec3& direction,
                      std::int32_t aux_a, std::int32_t aux_b)
{
    CombatBlock& combat = world.combat;
    // The negative test matters because the count is signed and is used as the index below.
    if (combat.event_count < 0 || combat.event_count >= CombatBlock::kEvents) {
        return;
    }
    // Reserved bytes keep whatever an earlier step left there.
    CombatEvent& e = combat.events[combat.event_count];
    e.kind = kind;
    e.step = world.step_count;
    e.slot = slot;
    e.value = value;
    e.effect = effect;
    e.position[0] = position.x;
    e.position[1] = position.y;
    e.position[2] = position.z;
    e.direction[0] = direction.x;
    e.direction[1] = direction.y;
    e.direction[2] = direction.z;
    e.aux_a = aux_a;
    e.aux_b = aux_b;
    // Raised after the fields are filled, so the count covers complete events.
    ++combat.event_count;
}
