/*
 * Handles two per-fighter steps: filling weapons that have run dry, and putting a fighter into an
 * exit state when its aim point enters a zone. The zone check takes the zones from the battle data
 * and keeps its progress in the slot's zone_latch, which goes from unarmed to armed to entered. An
 * unarmed fighter must first be seen outside all zones before an entry counts.
 */
#include "world/stage/exit_zones.h"

#include <cstddef>
#include <cstdint>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/stage/stage_events.h"

namespace {

constexpr std::int32_t kZoneRadius = 391249;  // about 5.97
constexpr std::int32_t kZoneTop = 0xA7FFF;    // just below 10.5
constexpr std::int32_t kExitTimer = 0xF00000; // 240.0 steps
constexpr std::int32_t kExitState = 6;
constexpr std::int32_t kLatchUnarmed = 0;
constexpr std::int32_t kLatchArmed = 1;
constexpr std::int32_t kLatchEntered = 2;
constexpr std::uint64_t kEventExitDamaged = 0x200;
constexpr std::uint64_t kEventExitSound = 0x10000000;

constexpr std::uint8_t kSoundEvent = 0;
constexpr std::int32_t kRefillBank = 3;
constexpr std::int32_t kRefillCue = 38;

// The zone is an upright cylinder: distance is measured on x and z alone, and height separately.
// The base height itself is outside, since h must be at least 1.
bool inside_zone(const std::int32_t aim[3], const ExitZone& zone)
{
    const std::int64_t dx = std::int64_t{aim[0]} - zone.x;
    const std::int64_t dz = std::int64_t{aim[2]} - zone.z;
    const std::uint64_t sq = static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dz * dz);
    const std::int32_t distance = fixed::saturate32(static_cast<std::int64_t>(fixed::isqrt(sq)));
    const std::int64_t h = std::int64_t{aim[1]} - zone.y;
    return distance <= kZoneRadius && h >= 1 && h <= kZoneTop;
}

} // namespace

void fighter_refill_weapons(World& world, int slot)
{
    FighterSlot& f = world.fighters[slot];
    for (int k = 0; k < 4; ++k) {
        WeaponSlot& w = f.combat.slots[k];
        if (w.ammo > 0) {
            continue;
        }
        // resource is a whole count and ammo is 16.16, so 30 becomes 30 * 65536.
        w.ammo = fixed::wrap_shl16(w.resource);
        stage_event_add(world.stage, kSoundEvent, f.position[0], f.position[1], f.position[2], kRefillBank,
                        kRefillCue, 0);
    }
}

void fighter_zone_check(World& world, int slot)
{
    if (world.battle_state.active == 0 || !world.battle_data) {
        return;
    }
    FighterSlot& f = world.fighters[slot];
    BattleSlotState& s = world.battle_state.slots[slot];
    const std::vector<ExitZone>& zones = world.battle_data->exit_zones;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const ExitZone& zone = zones[i];
        if (!inside_zone(f.combat.aim_point, zone)) {
            continue;
        }
        // An unarmed fighter that starts inside a zone isn't sent out, and an entered latch
        // doesn't fire again.
        if (s.zone_latch != kLatchArmed) {
            return;
        }
        s.zone_latch = kLatchEntered;
        // A special entry or spent durability skips the exit state, yet the latch is used up and
        // an event is still flagged.
        if (!world_entry_is_special(world) && f.combat.durability > 0) {
            s.battle_state = kExitState;
            s.sub_phase = 0;
            s.state_timer = kExitTimer;
            f.combat.protect_timer = kExitTimer;
            f.dodge_timer = static_cast<std::uint32_t>(kExitTimer);
            s.target_point[0] = zone.x;
            s.target_point[1] = zone.y;
            s.target_point[2] = zone.z;
            s.target_heading = static_cast<std::int32_t>(zone.heading);
            s.partner = static_cast<std::int32_t>(i);
        }
        // Durability 249 of 1000 gives 996 < 1000 and flags damage; 250 gives 1000 and flags the
        // sound event.
        const bool badly_damaged = std::int64_t{4} * f.combat.durability < f.combat.max_durability;
        f.tick_events |= badly_damaged ? kEventExitDamaged : kEventExitSound;
        return;
    }
    if (s.zone_latch == kLatchUnarmed) {
        s.zone_latch = kLatchArmed;
    }
}
