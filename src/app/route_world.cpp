/*
 * Copies what the route needs out of the World into plain values. The functions only read and keep
 * no state, so each call shows the World as it is at that moment. Indices that come from the
 * World's own data are checked before use, and facts that can't be looked up keep their defaults.
 */
#include "app/route_world.h"

#include "world/world.h"

namespace {

constexpr int kEntryGroups = 4;

} // namespace

RouteSlotFacts route_slot_facts(const World& world, int slot)
{
    RouteSlotFacts facts;
    if (slot < 0 || slot >= kRouteFighterSlots)
        return facts;
    const FighterSlot& fighter = world.fighters[slot];
    facts.in_use = fighter.in_use != 0;
    facts.seat = fighter.seat;
    facts.position[0] = fighter.position[0];
    facts.position[1] = fighter.position[1];
    facts.position[2] = fighter.position[2];
    facts.heading = fighter.heading;
    facts.aim = fighter.torso_yaw;
    facts.pitch = fighter.camera.pitch;
    facts.motion = fighter.motion;
    facts.durability = fighter.combat.durability;
    // The upper half of the 16.16 timer: 0x00058000, which is 5.5, gives 5.
    facts.immune = std::int16_t(fighter.combat.protect_timer >> 16);
    facts.kills = fighter.combat.ko_count;

    const std::int32_t group = world.battle_state.rumble_group;
    // With no valid group, opponent stays -1 and role and queue stay 0, while the fighter's own
    // facts above are still filled in.
    if (group >= 0 && group < kEntryGroups) {
        const BattleSlotEntry& entry = world.rumble[group].roster[slot];
        facts.opponent = entry.ticket.opponent;
        facts.role = entry.player;
        facts.queue = entry.queue;
    }
    // The fighter's own slot index picks its per-slot record; a damaged one reads as 0.
    const std::int32_t record = fighter.index;
    if (record >= 0 && record < kRouteFighterSlots) {
        const BattleSlotState& state = world.battle_state.slots[record];
        facts.scene_id = state.battle_state;
        facts.scene_number = state.sub_phase;
        facts.parked = state.gone != 0;
    }
    return facts;
}

// The lowest matching slot wins. Callers must test for -1 before using the result as an index.
int route_player_one(const World& world)
{
    for (int slot = 0; slot < kRouteFighterSlots; ++slot) {
        if (world.fighters[slot].in_use != 0 && world.fighters[slot].seat == 0)
            return slot;
    }
    return -1;
}

bool route_battle_running(const World& world)
{
    return world.battle_state.active != 0;
}

bool route_fixed_opponent_down(const World& world)
{
    return world.battle_state.result.special_defeated != 0;
}

bool story_infinite_money(const World& world)
{
    return world.story.rules.infinite_money != 0;
}
