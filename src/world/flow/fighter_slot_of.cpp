/*
 * Scans the slots upwards, so the lowest match wins when two fighters share a seat.
 */
#include "world/flow/fighter_slot_of.h"

#include "world/world.h"

std::int32_t fighter_slot_of(const World& world, std::int32_t seat)
{
    for (std::int32_t slot = 0; slot < World::kFighters; ++slot) {
        const FighterSlot& fighter = world.fighters[slot];
        if (fighter.in_use != 0 && fighter.seat == seat)
            return slot;
    }
    return -1;
}
