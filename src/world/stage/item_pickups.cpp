/*
 * Turns up to three crates recorded on a fighter into score, durability or ammunition, and queues
 * the matching stage and combat events. The crate's kind number picks the branch, and the amounts
 * come from the tables in the header. A used entry is set to -1, so a second call in the same step
 * adds nothing.
 */
#include "world/stage/item_pickups.h"

#include "world/data/battle_weapon_row.h"
#include "world/data/weapon_behavior.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_draws.h"
#include "world/game_state/ticket_kind.h"
#include "world/stage/stage_event.h"
#include "world/stage/stage_events.h"
#include "world/weapons/combat_events.h"

namespace {

constexpr std::int32_t kPickupBank = 3;
constexpr std::int32_t kPickupCue = 38;
using weapon_behavior::kLaser;
using weapon_behavior::kMelee;
constexpr std::uint64_t kRepairLow = 0x800;
constexpr std::uint64_t kRepair = 0x20000000;
constexpr std::uint64_t kAmmoLow = 0x80000;
constexpr std::uint64_t kAmmo = 0x40000000;
using fixed::kHalf;

bool fixed_entrant(const World& world, int slot)
{
    // A group outside 0 to 3 has no roster to look in, and the test keeps the array index in
    // range.
    const std::int32_t group = world.battle_state.rumble_group;
    if (group < 0 || group >= 4) {
        return false;
    }
    return world.rumble[group].roster[slot].ticket.kind == kTicketFixed;
}

// A fixed entrant gets half: 3 tenths of a maximum of 1000 heals 300, or 150 with the divisor of
// 20. The event depends on the durability after healing.
void repair_fighter(const World& world, FighterSlot& f, int slot, std::int32_t tenths)
{
    FighterCombat& c = f.combat;
    const std::int64_t divisor = fixed_entrant(world, slot) ? 20 : 10;
    const std::int64_t healed =
        std::int64_t{c.durability} + std::int64_t{c.max_durability} * tenths / divisor;
    c.durability = healed < c.max_durability ? static_cast<std::int32_t>(healed) : c.max_durability;
    f.tick_events |= std::int64_t{4} * c.durability < c.max_durability ? kRepairLow : kRepair;
}

void refill(World& world, FighterSlot& f, std::int32_t tenths)
{
    FighterCombat& c = f.combat;
    int candidates[4];
    std::int32_t count = 0;
    for (int k = 0; k < 4; ++k) {
        const WeaponSlot& w = c.slots[k];
        if (w.ready != 0 && w.row != nullptr && w.row->behavior != kLaser && w.row->behavior != kMelee &&
            std::int64_t{w.ammo} < std::int64_t{w.resource} * fixed::kOne) {
            candidates[count++] = k;
        }
    }
    // With no candidate, count is 0 and the range test below rejects whatever is drawn.
    const std::int32_t x = rand_table_scaled(world_rand_table(world), world.random, count);
    if (x >= 0 && x < count) {
        WeaponSlot& w = c.slots[candidates[x]];
        const std::int64_t full = std::int64_t{w.resource} * fixed::kOne;
        // Division comes before scaling, so only whole rounds are added: a resource of 25 at 3
        // tenths gives 75 / 10 = 7 rounds.
        const std::int64_t gained =
            std::int64_t{w.ammo} + std::int64_t{w.resource} * tenths / 10 * fixed::kOne;
        w.ammo = fixed::saturate32(gained < full ? gained : full);
        const fixed::Vec3 at{f.position[0], f.position[1], f.position[2]};
        world_push_event(world, CombatEvent::kRefill, f.index, w.slot_index, at, -1, {}, 0, 0);
    }
    if (c.ammo_level < kHalf) {
        f.tick_events |= kAmmoLow;
    } else if (c.ammo_level < fixed::kOne) {
        f.tick_events |= kAmmo;
    }
}

} // namespace

void fighter_collect_items(World& world, int slot)
{
    if (slot < 0 || slot >= World::kFighters) {
        return;
    }
    FighterSlot& f = world.fighters[slot];
    for (int i = 0; i < 3; ++i) {
        const std::int32_t k = f.picked_crate_kinds[i];
        if (k < 0) {
            continue;
        }
        const std::int32_t(&at)[3] = f.picked_crate_positions[i];
        stage_event_add(world.stage, kEventPickup, at[0], at[1], at[2], f.index, k, 0);
        // A dead fighter still uses up the crate and raises the pickup event, but gains nothing.
        if (f.combat.alive != 0) {
            if (f.seat != -1) {
                stage_event_add(world.stage, kEventSoundStart, f.position[0], f.position[1], f.position[2],
                                kPickupBank, kPickupCue, 0);
            }
            // Kinds 0 to 3 are money, 4 to 6 repair and 7 to 9 ammunition; kind 8 reads
            // kAmmoCrateTenths[1], which is 5 tenths.
            if (k <= 3) {
                f.combat.score += kMoneyCrateValues[k];
            } else if (k <= 6) {
                repair_fighter(world, f, slot, kRepairCrateTenths[k - 4]);
            } else if (k <= 9) {
                refill(world, f, kAmmoCrateTenths[k - 7]);
            }
        }
        f.picked_crate_kinds[i] = -1;
    }
}
