/*
 * Carries out the developer command bits for the player fighter during an active battle.
 * Knock-outs are not applied directly: they are written into the victim's damage records as if an
 * attacker had dealt its whole durability. The protection command comes first and works even in a
 * scripted state, while the rest need a player who is up and either unscripted or in a lesson.
 * Several bits may be set at once and run in the order knock out opponents, knock out self, go to
 * exit.
 */
#include "world/flow/command_flags.h"

#include <algorithm>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/training_lessons.h"
#include "world/game_state/ticket_kind.h"

namespace {

constexpr std::int32_t kProtectFloor = 0x20000; // 2.0 steps
constexpr std::int32_t kMoveStateOut = 10;
constexpr int kMaxKnockOuts = 6;

// Takes the lowest slot in use with seat 0, or -1, on which the command word is ignored.
std::int32_t player_fighter(const World& world)
{
    for (std::int32_t i = 0; i < World::kFighters; ++i) {
        if (world.fighters[i].in_use != 0 && world.fighters[i].seat == 0) {
            return i;
        }
    }
    return -1;
}

// The bare number of the first of weapon slots 0..2 with a part, else 3.
std::int32_t first_present_slot(const FighterSlot& f)
{
    for (std::int32_t k = 0; k < 3; ++k) {
        if (f.combat.slots[k].present != 0) {
            return k;
        }
    }
    return 3;
}

std::uint64_t distance(const std::int32_t (&a)[3], std::int32_t x, std::int32_t y, std::int32_t z)
{
    // Widened before subtracting, since two far-apart 32-bit coordinates could overflow. Offsets
    // of 3.0, 0 and 4.0 give 5.0, because the root of a sum of squared 16.16 values is again
    // 16.16.
    const std::int64_t d[3] = {static_cast<std::int64_t>(a[0]) - x, static_cast<std::int64_t>(a[1]) - y,
                               static_cast<std::int64_t>(a[2]) - z};
    std::uint64_t sum = 0;
    for (const std::int64_t v : d) {
        sum += static_cast<std::uint64_t>(v) * static_cast<std::uint64_t>(v);
    }
    return fixed::isqrt(sum);
}

void credit_knock_out(FighterSlot& victim, std::int32_t attacker, std::int32_t weapon, std::int64_t step)
{
    // Adds the full remaining durability to the attacker's tally but leaves durability itself
    // alone, so the victim still counts as standing for the rest of this call.
    victim.combat.damage_tally[attacker] += victim.combat.durability;
    victim.combat.last_weapon_by_attacker[attacker] = weapon;
    victim.combat.last_hit_step_by_attacker[attacker] = step;
}

// The opponent to knock out next: a fixed entrant first, then one from the queue of
// opponents not yet beaten, then the lowest slot.
std::int32_t choose_opponent(const World& world, std::int32_t p, const bool (&chosen)[World::kFighters])
{
    const RumbleContext& ctx = world.rumble[std::clamp(world.battle_state.rumble_group, 0, 3)];
    std::int32_t best = -1;
    int best_rank = 0;
    for (std::int32_t i = 0; i < World::kFighters; ++i) {
        const FighterSlot& f = world.fighters[i];
        // Passes over fighters that are out, protected, in a scripted state or driven by a seat,
        // and those already picked in this call.
        if (i == p || f.in_use == 0 || chosen[i] || world.battle_state.slots[i].removed != 0 ||
            f.combat.durability <= 0 || world.battle_state.slots[i].battle_state != 0 ||
            f.combat.protect_timer > 0 || f.move_state == kMoveStateOut || f.seat != -1) {
            continue;
        }
        const BattleSlotEntry& e = ctx.roster[i];
        const int rank = e.ticket.kind == kTicketFixed ? 3 : (e.queue == 1 ? 2 : 1);
        // The strict comparison keeps the lowest slot among equals. With a plain entrant in slot
        // 1, a queued one in slot 2 and a fixed one in slot 4, the ranks 1, 2 and 3 make slot 4
        // the choice.
        if (rank > best_rank) {
            best = i;
            best_rank = rank;
        }
    }
    return best;
}

} // namespace

void world_apply_command_flags(World& world, std::uint32_t flags)
{
    if (flags == 0 || !world.battle_data || world.battle_state.active == 0) {
        return;
    }
    const std::int32_t p = player_fighter(world);
    if (p < 0) {
        return;
    }
    FighterSlot& player = world.fighters[p];
    // Raises the timer to the floor and leaves a longer protection as it is.
    if ((flags & kCommandProtect) != 0 && player.combat.protect_timer < kProtectFloor) {
        player.combat.protect_timer = kProtectFloor;
    }

    const BattleSlotState& ps = world.battle_state.slots[p];
    // Lessons are scripted states too, but the player fights in them, so commands stay available
    // there.
    const bool lesson = ps.battle_state >= kFirstLessonState && ps.battle_state <= kLastLessonState;
    if (ps.removed != 0 || player.combat.durability <= 0 || (ps.battle_state != 0 && !lesson) ||
        player.move_state == kMoveStateOut) {
        return;
    }

    if ((flags & (kCommandKnockOutOne | kCommandKnockOutAll)) != 0) {
        // If both bits are set, the larger one decides. Six rounds cover the six slots, and the
        // loop stops early once no opponent qualifies.
        const int rounds = (flags & kCommandKnockOutAll) != 0 ? kMaxKnockOuts : 1;
        bool chosen[World::kFighters] = {};
        const std::int32_t weapon = first_present_slot(player);
        for (int n = 0; n < rounds; ++n) {
            const std::int32_t o = choose_opponent(world, p, chosen);
            if (o < 0) {
                break;
            }
            // Needed because the credited victim keeps its durability here and would otherwise be
            // picked again in the next round.
            chosen[o] = true;
            credit_knock_out(world.fighters[o], p, weapon, world.step_count);
        }
    }

    if ((flags & kCommandKnockOutSelf) != 0) {
        std::int32_t nearest = -1;
        std::uint64_t best = 0;
        for (std::int32_t i = 0; i < World::kFighters; ++i) {
            const FighterSlot& f = world.fighters[i];
            if (i == p || f.in_use == 0 || f.combat.durability <= 0) {
                continue;
            }
            const std::uint64_t d = distance(player.position, f.position[0], f.position[1], f.position[2]);
            // On equal distances the lower slot stays the nearest, which keeps the result
            // independent of anything but the world state.
            if (nearest < 0 || d < best) {
                nearest = i;
                best = d;
            }
        }
        if (nearest >= 0) {
            credit_knock_out(player, nearest, first_present_slot(world.fighters[nearest]), world.step_count);
        }
    }

    if ((flags & kCommandToExit) != 0 && !world.battle_data->exit_zones.empty()) {
        const std::vector<ExitZone>& zones = world.battle_data->exit_zones;
        std::size_t nearest = 0;
        std::uint64_t best = 0;
        for (std::size_t z = 0; z < zones.size(); ++z) {
            const std::uint64_t d = distance(player.position, zones[z].x, zones[z].y, zones[z].z);
            if (z == 0 || d < best) {
                nearest = z;
                best = d;
            }
        }
        const ExitZone& zone = zones[nearest];
        BattleSlotState& s = world.battle_state.slots[p];
        // A latch that already holds another value is kept.
        if (s.zone_latch == 0) {
            s.zone_latch = 1;
        }
        player.position[0] = zone.x;
        player.position[1] = zone.y;
        player.position[2] = zone.z;
        // The old walking speed would otherwise carry the player off the zone's point; the
        // vertical part is left alone.
        player.velocity[0] = 0;
        player.velocity[2] = 0;
        player.combat.aim_point[0] = zone.x;
        // The aim point moves along with the body, raised by the leg radius, so it does not stay
        // behind at the old place.
        player.combat.aim_point[1] = zone.y + player.leg_radius;
        player.combat.aim_point[2] = zone.z;
    }
}
