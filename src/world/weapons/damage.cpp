/*
 * Carries a hit from weapon to victim in three stages that communicate through FighterCombat.
 * apply_hit_damage works out the amount and leaves the push, stagger and pending break on the
 * victim, score_hit books the amount in damage_tally, and fighter_damage_step later sums the
 * tallies, lowers durability and settles knock-outs and breaks. upkeep closes the damage step by
 * clearing what the hits left behind, so hits must be booked before the victim's step runs. Random
 * draws come from the shared world state, so adding, dropping or reordering one changes the
 * results that follow.
 */
#include "world/weapons/damage.h"

#include <algorithm>

#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/data/weapon_behavior.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/move_states.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/rand_draws.h"
#include "world/flow/fighter_state_machine.h"
#include "world/flow/versus_rounds.h"
#include "world/stage/stage_event_list.h"
#include "world/weapons/camouflage.h"
#include "world/weapons/combat_events.h"
#include "world/weapons/combat_math.h"
#include "world/weapons/combat_warnings.h"
#include "world/weapons/shots.h"

namespace {

using fixed::kHundred;
using fixed::kOne;
constexpr std::int64_t kBehindCosine = 46341; // 0.7071
// Timers are 16.16 step counts lowered by kOne, hence 30 times kOne for 30 countdowns.
constexpr std::int32_t kProtectTicks = 30 * kOne;
constexpr std::int64_t kKnockbackScale = 34594; // 0.5279
using weapon_behavior::kLaser;
constexpr std::uint64_t kBehindEvent = 1ull << 7;
constexpr std::uint64_t kShieldEvent = 1ull << 10;
constexpr std::uint64_t kCriticalEvent = 1ull << 17;
constexpr std::uint32_t kWeaponButtons = 0x3C0;
constexpr std::int32_t kMoveHitReaction = 7;
constexpr std::int32_t kOutMotion = 12;
constexpr std::int32_t kHitTicks = 15;
constexpr std::int64_t kImpulseDecay = 58617; // 0.8944
constexpr std::int32_t kBattleFrontEnd = 6;

fixed::Vec3 point_of(const std::int32_t (&v)[3])
{
    return combat::to_vec(v);
}

// A fractional timer can end slightly below zero, so users test for greater than zero, not for
// equality.
void damage_count_down(std::int32_t& timer)
{
    if (timer > 0) {
        timer -= kOne;
    }
}

// Turns the push into the fighter's own frame by rotating through minus the heading, then lets the
// larger horizontal axis choose the motion. A tie goes to the sideways pair, and a zero push gives
// 19 on the ground or 31 in the air.
std::int32_t hit_reaction_motion(const FighterSlot& f)
{
    std::int32_t x = 0;
    std::int32_t z = 0;
    fixed::rotate_xz_fixed(f.impulse_b[0], f.impulse_b[2], 0u - f.heading, x, z);
    const std::int64_t ax = x < 0 ? -std::int64_t{x} : x;
    const std::int64_t az = z < 0 ? -std::int64_t{z} : z;
    const bool ground = f.grounded != 0;
    if (az > ax) {
        return z >= 0 ? (ground ? 17 : 29) : (ground ? 18 : 30);
    }
    return x <= 0 ? (ground ? 19 : 31) : (ground ? 20 : 32);
}

// Runs on both exits of fighter_damage_step, so the tallies, stagger and pending break start empty
// for the next hits even when this step ignored them.
void upkeep(World& world, FighterSlot& f)
{
    FighterCombat& c = f.combat;
    c.aim_point[0] = f.position[0];
    c.aim_point[1] = fixed::wrap_add(f.position[1], f.leg_radius);
    c.aim_point[2] = f.position[2];
    for (std::int32_t& t : c.damage_tally) {
        t = 0;
    }
    c.stagger_max = 0;
    c.facing[0] = fixed::sin(f.heading);
    c.facing[1] = 0;
    c.facing[2] = fixed::cos(f.heading);
    for (std::int32_t& v : f.impulse_b) {
        // The magnitude rounds down, so a push decays to exactly zero.
        const std::int64_t m = v < 0 ? -std::int64_t{v} : v;
        const std::int64_t scaled = (m * kImpulseDecay) >> 16;
        v = static_cast<std::int32_t>(v < 0 ? -scaled : scaled);
    }
    for (int i = 0; i < 3; ++i) {
        c.lock_point[i] = c.aim_point[i];
    }
    c.break_pending = 0;
    damage_count_down(c.protect_timer);
    // The timer is stored unsigned; the signed view treats a value with the top bit set as already
    // expired.
    if (static_cast<std::int32_t>(f.dodge_timer) > 0) {
        f.dodge_timer -= static_cast<std::uint32_t>(kOne);
    }
    if (c.combo_timer > 0) {
        const std::int32_t old = c.combo_timer;
        c.combo_timer -= kOne;
        // The countdown that uses up the timer also ends the combo, so the count is not left
        // standing without time.
        if (old <= kOne) {
            c.combo_count = 0;
        }
    }
    if (world.battle_state.active != 0 && world.battle_state.front_end_state == kBattleFrontEnd) {
        ammo_level_update(f);
    }
    camo_events(world, f);
}

} // namespace

// Applies the modifiers in a fixed order: rear hit, laser reduction, shield, critical. A rear
// laser hit of 100 against a reduction of 16384 becomes 300, then 225, and 450 if critical. The
// return value is only a figure to book; durability is untouched here.
std::int32_t apply_hit_damage(World& world, FighterSlot& v, const WeaponSlot& w, const FighterSlot& t,
                              std::int32_t damage, bool back_test, const fixed::Vec3& d_in)
{
    FighterCombat& c = v.combat;
    if (c.protect_timer > 0) {
        return 0;
    }
    std::int64_t d = damage;
    const fixed::Vec3 facing = point_of(c.facing);
    if (back_test && !combat::is_zero(d_in)) {
        // Full-width roots are used because combat::length clamps to int32. Dividing by both
        // lengths later means d_in need not be a unit vector.
        const std::int64_t lf = static_cast<std::int64_t>(fixed::isqrt(combat::length_sq(facing)));
        const std::int64_t ld = static_cast<std::int64_t>(fixed::isqrt(combat::length_sq(d_in)));
        const std::int64_t f = fixed::round16(lf * ld);
        const std::int64_t cs = combat::dot(facing, d_in);
        const std::int64_t rc = fixed::round16(cs);
        bool behind;
        if (cs < 0) {
            behind = f == 0 && rc == 0;
        } else {
            // A length product that rounds to zero cannot be divided by and counts as behind.
            // Otherwise the push must point within about 45 degrees of where the victim faces.
            behind = f == 0 || fixed::div_round(rc * kOne, f) > kBehindCosine;
        }
        if (behind) {
            d *= 3;
            v.tick_events |= kBehindEvent;
        }
    }
    if (w.row != nullptr && w.row->behavior == kLaser) {
        d -= (d * c.laser_reduction) >> 16;
    }
    if (d <= 0) {
        return 0;
    }
    // A shielded hit deals nothing and starts the protection that turns away following hits before
    // they draw any random number.
    if (rand_table_scaled_rounded(world_rand_table(world), world.random, kOne) < c.shield_fraction) {
        v.tick_events |= kShieldEvent;
        c.protect_timer = kProtectTicks;
        return 0;
    }
    if (rand_table_scaled_rounded(world_rand_table(world), world.random, kHundred) < t.combat.crit_chance) {
        v.tick_events |= kCriticalEvent;
        const std::int64_t q = static_cast<std::int64_t>(w.break_chance) - c.break_resist;
        // The third draw happens only for a critical hit with a positive margin and no break
        // waiting, so the first break of a step keeps its side.
        if (q > 0 && c.break_pending == 0 &&
            rand_table_scaled_rounded(world_rand_table(world), world.random, kHundred) < q) {
            c.break_pending = 1;
            // This is the push's component along the victim's right, as frame_along defines it.
            // Facing +z it reduces to d_in.x times facing.z, so a push towards +x sets side 1.
            const std::int64_t side = std::int64_t{d_in.x} * facing.z - std::int64_t{d_in.z} * facing.x;
            c.break_side = side > 0 ? 1 : 0;
        }
        d *= 2;
    }
    // The strongest stagger of the step counts, not the sum.
    c.stagger_max = std::max(c.stagger_max, w.stagger);
    const std::int32_t dealt = fixed::saturate32(d);
    // Without a direction there is nothing to push along, but the damage still stands.
    if (combat::is_zero(d_in)) {
        return dealt;
    }
    // The share of knockback left after resistance, in 16.16: a resistance of a quarter of
    // kHundred gives 49152.
    const std::int64_t f =
        fixed::div_round((static_cast<std::int64_t>(kHundred) - v.knockback_resist) * kOne, kHundred);
    const std::int64_t k = fixed::round16_sat(f * w.knockback);
    const std::int64_t strength = fixed::round16(k * kKnockbackScale);
    // difference_times divides by the length of d_in, so the push depends on strength and not on
    // how long the direction vector is.
    const fixed::Vec3 push = combat::difference_times(d_in, strength);
    v.impulse_b[0] = fixed::wrap_add(v.impulse_b[0], push.x);
    v.impulse_b[1] = fixed::wrap_add(v.impulse_b[1], push.y);
    v.impulse_b[2] = fixed::wrap_add(v.impulse_b[2], push.z);
    return dealt;
}

// The caller passes break_pending as it was before apply_hit_damage; a change from zero shows that
// this hit caused the break. With an entrant value of 50 that scores 6 points instead of 1.
void score_hit(World& world, FighterSlot& t, FighterSlot& v, std::int32_t owner, std::int32_t d,
               std::uint8_t break_pending_before)
{
    if (d <= 0 || v.combat.alive == 0 || &t == &v) {
        return;
    }
    const int a = t.index;
    if (a < 0 || a >= World::kFighters) {
        return;
    }
    v.combat.damage_tally[a] = fixed::wrap_add(v.combat.damage_tally[a], d);
    v.combat.last_weapon_by_attacker[a] = owner;
    v.combat.last_hit_step_by_attacker[a] = world.step_count;
    if (break_pending_before == 0 && v.combat.break_pending != 0) {
        t.combat.score += 1 + v.combat.entrant_value / 10;
    } else {
        t.combat.score += 1;
    }
    const fixed::Vec3 at = point_of(v.combat.aim_point);
    world_push_event(world, CombatEvent::kHit, v.index, d, at, -1, fixed::Vec3{}, 0, 0);
    world_push_event(world, CombatEvent::kPopup, a, 1, at, 1, fixed::Vec3{}, 0, 0);
}

// Settles one fighter's step. Knock-outs are credited from the tallies first, durability falls
// next, and a pending break is handled only if the fighter survives.
void fighter_damage_step(World& world, int slot)
{
    FighterSlot& f = world.fighters[slot];
    FighterCombat& c = f.combat;
    const BattleData* data = world.battle_data.get();
    camo_step(world, f);

    // Hits booked against a fighter who is out, or after the round has ended, are dropped: upkeep
    // clears them unread.
    if (f.move_state == kOutState || world_vs_round_over(world)) {
        f.buttons &= ~kWeaponButtons;
        for (FighterCombat::Control& k : c.controls) {
            k.raise_latch = 0;
        }
        upkeep(world, f);
        return;
    }

    // Damage a fighter did to itself is discarded before the sum.
    c.damage_tally[slot] = 0;
    // A 64-bit total keeps large tallies from overflowing before they are saturated.
    std::int64_t total = 0;
    for (std::int32_t t : c.damage_tally) {
        total += t;
    }
    const std::int32_t b = fixed::saturate32(total);
    const fixed::Vec3 at{f.position[0], f.position[1], f.position[2]};
    if (b > 0) {
        world_push_event(world, CombatEvent::kPopup, slot, 0, at, 0, fixed::Vec3{}, 0, 0);
        if (f.seat != -1 && f.camera.mode == 0) {
            stage_set_hit_ticks(world.stage, kHitTicks);
            stage_set_shake_ticks(world.stage, kHitTicks);
            world.stage.shake_seat = f.seat;
        }
        // Must come before the subtraction and before the tallies are cleared, since it reads
        // both.
        durability_warnings(world, f, b);
        if (c.durability > 0 && b >= c.durability) {
            // Every attacker with damage in this step gets the full knock-out credit, not just the
            // one who dealt the most.
            for (int i = 0; i < World::kFighters; ++i) {
                if (c.damage_tally[i] <= 0) {
                    continue;
                }
                FighterSlot& a = world.fighters[i];
                std::int32_t points = c.entrant_value;
                // Tested before the count is raised, so a first knock-out pays single points and
                // one inside a running combo pays double.
                if (a.combat.combo_count > 0) {
                    points *= 2;
                }
                world_push_event(world, CombatEvent::kPopup, i, 2, at, points, fixed::Vec3{}, 0, 0);
                a.combat.score += points;
                a.combat.ko_count += 1;
                const std::int32_t old_combo = a.combat.combo_count;
                a.combat.combo_count += 1;
                // The window shrinks as the combo grows: 780 steps after the first knock-out, 660
                // after the second, and 180 from the sixth on.
                a.combat.combo_timer =
                    std::max<std::int64_t>(180, 780 - 120 * std::int64_t{old_combo}) * kOne;
                knockout_credit(world, f, a);
                fighter_defeated_opponent(world, slot, i);
                fighter_knocked_out(world, slot, i,
                                    c.last_weapon_by_attacker[i] != -1 && a.move_state != kOutState);
            }
        } else {
            // A survivor forgets who used what, so a later knock-out looks only at weapons booked
            // since.
            for (std::int32_t& w : c.last_weapon_by_attacker) {
                w = -1;
            }
        }
        c.durability = fixed::wrap_sub(c.durability, b);
        for (std::int32_t& t : c.damage_tally) {
            t = 0;
        }
        camo_hit_reset(f.camo);
        if (c.stagger_max > 0 && data != nullptr) {
            fighter_set_motion(f, *data, hit_reaction_motion(f), kMoveHitReaction, 0, 0);
            const std::int64_t two = 2 * kOne;
            // Rounds up to an even number of steps, so 3.0 becomes 4.0, then caps it at
            // motion_timing[3] as it stands after the motion change.
            const std::int64_t rounded = (static_cast<std::int64_t>(c.stagger_max) + two - 1) / two * two;
            c.stagger_timer = static_cast<std::int32_t>(std::min<std::int64_t>(f.motion_timing[3], rounded));
        }
        if (f.seat != -1 && world.battle_phase == 0) {
            world_push_event(world, CombatEvent::kRumble, slot, b, at, -1, fixed::Vec3{}, 0, 0);
        }
    }

    if (c.durability <= 0) {
        c.alive = 0;
        if (data != nullptr) {
            fighter_set_motion(f, *data, kOutMotion, kOutState, 0, 0);
        }
        c.durability = 0;
        camo_hit_reset(f.camo);
        world_push_event(world, CombatEvent::kDestroyed, slot, 0, at, -1, fixed::Vec3{}, 0, 0);
    } else if (c.break_pending != 0) {
        // Both draws are made even if the chosen slot turns out to be empty or broken; equal
        // values choose the back pair.
        const std::int32_t r1 = rand_table_next(world_rand_table(world), world.random);
        const std::int32_t r2 = rand_table_next(world_rand_table(world), world.random);
        const bool back = r1 >= r2;
        // Front slots are 0 and 1, back slots 2 and 3, and side 1 takes the lower of the pair.
        // Back with side 0 gives 3.
        const int k = (back ? 2 : 0) + (c.break_side == 0 ? 1 : 0);
        WeaponSlot& w = c.slots[k];
        if (w.present != 0 && c.broken[k] == 0) {
            c.broken[k] = 1;
            w.ready = 0;
            w.ammo = 0;
            break_warning(f, back);
            // The shot index may be -1, so it is checked before the shot is cleared from the
            // shared table.
            if (w.active_shot >= 0 && w.active_shot < CombatBlock::kShots) {
                shot_clear(world.combat.shots[w.active_shot]);
            }
            w.active_shot = -1;
            if (c.held_shot != -1) {
                c.held_shot = -1;
            }
            world_push_event(world, CombatEvent::kBreak, slot, k, at, -1, fixed::Vec3{}, 0, 0);
        } else {
            break_warning(f, back);
        }
    }
    upkeep(world, f);
}
