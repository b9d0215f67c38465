/*
 * Runs one weapon slot of a fighter for one tick, choosing a laser, melee or shot handler by the
 * row's behavior. Lasers and melee keep one shot record in active_shot and move it with the
 * muzzle, while the shot handler launches records and forgets them. The handlers share
 * refire_timer and ammo in the slot, but with different meanings, so a change to either has to be
 * checked in each handler. Records come from the world's common pool, and any allocation may fail
 * with -1.
 */
#include "world/weapons/weapon_tick.h"

#include <algorithm>

#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/data/weapon_behavior.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/track_sample.h"
#include "world/fighter/unit_reset.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/rand_draws.h"
#include "world/weapons/combat_math.h"
#include "world/weapons/muzzle_aim.h"
#include "world/weapons/shots.h"
#include "world/weapons/weapon_motion.h"

namespace {

using fixed::kOne;
using weapon_behavior::kLaser;
using weapon_behavior::kMelee;
constexpr std::int32_t kSpreadShots = 2;
constexpr std::int32_t kBurstPause = 10;
constexpr std::int32_t kBeamGrowth = 8;
constexpr std::int32_t kMeleeAttack = 9;
constexpr std::int32_t kAirAttackOffset = 10;
constexpr std::uint64_t kBackFiredEvent = 1ull << 32;

std::int32_t full_charge(const WeaponSlot& w)
{
    return fixed::wrap_shl16(w.resource);
}

// Adds full / (2 * recharge_frames) per tick. With resource 100 and recharge_frames 50.0 that is
// 1.0 a tick, so an empty slot fills in 100 ticks.
void recharge(WeaponSlot& w)
{
    const std::int32_t full = full_charge(w);
    if (w.recharge_frames < kOne) {
        w.ammo = full;
        return;
    }
    const std::int32_t r = fixed::div_round(static_cast<std::int64_t>(full) * kOne,
                                            2 * static_cast<std::int64_t>(w.recharge_frames));
    w.ammo = fixed::saturate32(std::min<std::int64_t>(full, static_cast<std::int64_t>(w.ammo) + r));
}

// For a beam, radius holds its current length. It is clamped to beam_length here, and the tip is
// set that far from origin along forward.
void place_tip(ShotRecord& s, const WeaponSlot& w, bool started)
{
    const std::int32_t length = std::min(w.beam_length, s.radius);
    s.radius = length;
    for (int i = 0; i < 3; ++i) {
        s.previous[i] = s.position[i];
    }
    const fixed::Vec3 tip =
        fixed::vec_add(combat::to_vec(s.origin), combat::scale(combat::to_vec(s.forward), length));
    combat::store(s.position, tip);
    if (started) {
        combat::store(s.older, tip);
    }
}

void laser_tick(World& world, FighterSlot& f, WeaponSlot& w, int k)
{
    const FighterCombat::Control& ctl = f.combat.controls[k];
    const bool firing = ctl.trigger != 0 && w.ready != 0 && w.ammo >= kOne && f.combat.alive != 0;
    ShotRecord* beam = w.active_shot >= 0 && w.active_shot < CombatBlock::kShots
                           ? &world.combat.shots[w.active_shot]
                           : nullptr;
    // Drops the beam and starts recharging in the same tick; active_shot must go to -1 with it, or
    // the slot would keep pointing at a record that can be handed out again.
    const auto free_beam = [&]() {
        if (beam != nullptr) {
            shot_clear(*beam);
        }
        w.active_shot = -1;
        w.refire_timer = 0;
        recharge(w);
    };

    if (!firing) {
        if (w.refire_timer > 0) {
            w.refire_timer -= 1;
        }
        if (beam == nullptr) {
            w.refire_timer = 0;
            recharge(w);
        } else if (w.refire_timer > 1) {
            // The beam outlives the trigger by the growth it had: a count of 8 shows it for six
            // more ticks (7 down to 2) and frees it on the seventh, while a one-tick tap is freed
            // at once.
            place_tip(*beam, w, false);
        } else {
            free_beam();
        }
        return;
    }

    std::int32_t record = w.active_shot;
    bool started = false;
    if (beam == nullptr) {
        // A new beam needs a full charge, though a running one needs only 1.0. Holding the trigger
        // on a drained laser therefore recharges it until it is full.
        if (w.ammo != full_charge(w)) {
            recharge(w);
            return;
        }
        record = shot_alloc(world);
        started = record >= 0;
    }
    MuzzleFrame m;
    // The record is claimed only once the aim succeeds; until then a new one is still as
    // shot_alloc cleared it and active_shot does not name it.
    if (record >= 0 && fire_solution(world, f, w, true, true, m)) {
        ShotRecord& s = world.combat.shots[record];
        w.active_shot = record;
        // Packs fighter and slot into one number, five slots to a fighter: fighter 2, slot 3 gives
        // 13.
        s.owner = f.index * 5 + k;
        combat::store(s.right, m.right);
        combat::store(s.up, m.up);
        combat::store(s.forward, m.forward);
        combat::store(s.origin, m.point);
        s.state = 1;
        if (w.refire_timer < kBeamGrowth) {
            w.refire_timer += 1;
        }
        w.ammo = fixed::wrap_sub(w.ammo, kOne);
        // Growth comes before place_tip, which cuts it back to beam_length.
        s.radius = fixed::wrap_add(s.radius, w.beam_rate);
        place_tip(s, w, started);
        return;
    }
    // The aim failed (or no record was free).
    if (beam == nullptr) {
        recharge(w);
    } else if (w.refire_timer > 0) {
        // The beam stays on its last stored line and costs no ammo this tick.
        place_tip(*beam, w, false);
    } else {
        free_beam();
    }
}

void melee_tick(World& world, FighterSlot& f, WeaponSlot& w, int k)
{
    FighterCombat& c = f.combat;
    const BattleData* data = world.battle_data.get();
    if (c.controls[k].raise_latch != 0 && c.alive != 0) {
        // Asked for before the checks below, so the part's motion is requested even when the swing
        // is refused.
        weapon_motion_fire(world, f, w);
        const std::int32_t record = w.active_shot >= 0 ? w.active_shot : shot_alloc(world);
        // No new swing while one is running (kMeleeAttack) or in move states 6, 7 and 10.
        const bool blocked =
            f.move_state == 6 || f.move_state == 7 || f.move_state == kMeleeAttack || f.move_state == 10;
        if (record >= 0 && !blocked && w.ready != 0 && w.ammo >= kOne) {
            ShotRecord& s = world.combat.shots[record];
            w.active_shot = record;
            s.owner = f.index * 5 + k;
            s.state = 1;
            c.melee_active = 1;
            MuzzleFrame m;
            if (fire_solution(world, f, w, true, true, m)) {
                combat::store(s.origin, m.point);
                combat::store(s.position, m.point);
                combat::store(s.previous, m.point);
                combat::store(s.older, m.point);
                c.held_shot = record;
            }
            if (data != nullptr) {
                // The lunge acts (blade live, carried forward, steered at a lock) in its
                // first phases only, so the swing starts in phase 1.
                const std::int32_t motion = c.melee_motion[k] + (f.grounded != 0 ? 0 : kAirAttackOffset);
                fighter_set_motion(f, *data, motion, kMeleeAttack, 1, 0);
            }
            if (c.melee_lock_done != 0) {
                c.melee_lock = 1;
                const std::int32_t t = c.locked_target;
                // Taken once, when the swing starts: the locked fighter's lock point, or the
                // attacker's own position if there is no valid target.
                const std::int32_t(&p)[3] =
                    t >= 0 && t < World::kFighters ? world.fighters[t].combat.lock_point : f.position;
                for (int i = 0; i < 3; ++i) {
                    c.melee_target_point[i] = p[i];
                }
            } else {
                c.melee_lock = 0;
            }
        }
    }
    if (w.active_shot < 0 || w.active_shot >= CombatBlock::kShots) {
        return;
    }
    ShotRecord& s = world.combat.shots[w.active_shot];
    // The blade follows the muzzle while the attack lasts, and previous keeps the last tick's
    // place. If the aim fails, position and previous both stay.
    if (s.state == 1 && f.move_state == kMeleeAttack) {
        MuzzleFrame m;
        if (fire_solution(world, f, w, true, true, m)) {
            for (int i = 0; i < 3; ++i) {
                s.previous[i] = s.position[i];
            }
            combat::store(s.position, m.point);
        }
        for (int i = 0; i < 3; ++i) {
            s.origin[i] = s.position[i];
        }
    }
    // The blade goes at phase 3, on death or when the attack state is left. Clearing the record,
    // active_shot and held_shot together leaves nothing pointing at it.
    if (f.move_phase == 3 || c.alive == 0 || f.move_state != kMeleeAttack) {
        shot_clear(s);
        w.active_shot = -1;
        if (f.move_state != kMeleeAttack) {
            c.melee_active = 0;
        }
        if (c.melee_lock != 0) {
            c.melee_lock = 0;
            c.single_lock.target = -1;
            c.single_lock.side = -1;
            c.single_lock.timer = 0;
            c.melee_lock_done = 0;
        }
        c.held_shot = -1;
    }
}

// The frame of every shot after the first, rolled by t about forward and pitched by g.
void scatter(World& world, const WeaponSlot& w, MuzzleFrame& m)
{
    // Pitch takes the first draw and roll the second. Swapping them, or drawing more or fewer,
    // changes the random sequence for everything that draws later.
    const std::int64_t r1 = rand_table_next(world_rand_table(world), world.random);
    const std::int64_t r2 = rand_table_next(world_rand_table(world), world.random);
    const std::int64_t u = fixed::div_round(r1 * kOne, kRandMax);
    // u runs from 0 to 65536, so g runs from minus half the spread to plus half, and a middle draw
    // of 32768 gives no pitch.
    const std::uint32_t g =
        static_cast<std::uint32_t>(fixed::round16((u - 32768) * static_cast<std::int64_t>(w.spread)));
    // The roll covers a whole turn; a draw of kRandMax gives 2^32, which the cast wraps to 0.
    const std::uint32_t t = static_cast<std::uint32_t>((static_cast<std::uint64_t>(r2) << 32) / kRandMax);
    const std::int64_t ct = fixed::cos(t);
    const std::int64_t st = fixed::sin(t);
    const std::int64_t cg = fixed::cos(g);
    const std::int64_t sg = fixed::sin(g);
    const auto mix = [](const fixed::Vec3& a, std::int64_t ka, const fixed::Vec3& b, std::int64_t kb) {
        return fixed::Vec3{fixed::round16_sat(a.x * ka + b.x * kb), fixed::round16_sat(a.y * ka + b.y * kb),
                           fixed::round16_sat(a.z * ka + b.z * kb)};
    };
    const fixed::Vec3 right1 = mix(m.right, ct, m.up, st);
    const fixed::Vec3 up1 = mix(m.up, ct, m.right, -st);
    // The pitch turns up and forward about the rolled right axis, so right1 needs no second step.
    // Both lines must read the unpitched up1 and m.forward.
    const fixed::Vec3 up2 = mix(up1, cg, m.forward, sg);
    const fixed::Vec3 forward2 = mix(m.forward, cg, up1, -sg);
    m.right = right1;
    m.up = up2;
    m.forward = forward2;
}

void reload(WeaponSlot& w, std::int32_t behavior)
{
    w.lock_target = -1;
    // The result is forced odd: refire_frames of 10 gives 11, while 11 and 12 both give 13.
    w.refire_timer = (w.refire_frames + 1) | 1;
    // A spread volley costs one unit however many shots it holds; other behaviors pay per shot in
    // the firing loop.
    if (behavior == kSpreadShots) {
        w.ammo = fixed::wrap_sub(w.ammo, kOne);
    }
}

// First picks what this tick does (stop, fire, go on with a burst or just count), then fires, then
// counts down the burst pause. Of the timers, only refire_timer is lowered while picking.
void shots_tick(World& world, FighterSlot& f, WeaponSlot& w, int k)
{
    const std::int32_t behavior = w.row->behavior;
    const FighterCombat::Control& ctl = f.combat.controls[k];
    const bool can_fire = ctl.trigger != 0 && w.ammo >= kOne && w.ready != 0 && f.combat.alive != 0;
    enum class Go { kStop, kFire, kBurst, kCount };
    Go go;
    if (can_fire) {
        // Tested before the burst, so with the trigger held an expired refire_timer fires the next
        // burst shot without waiting for the pause.
        if (w.refire_timer < 1) {
            go = Go::kFire;
        } else if (w.burst_active != 0) {
            go = Go::kBurst;
        } else {
            w.refire_timer -= 1;
            go = Go::kCount;
        }
    } else if (w.burst_active == 0) {
        if (w.refire_timer < 1) {
            return;
        }
        w.refire_timer -= 1;
        go = Go::kCount;
    } else {
        // A burst that has begun runs on after the trigger is released.
        go = Go::kBurst;
    }

    if (go == Go::kBurst) {
        if (w.burst_pause > 0) {
            if (w.refire_timer < 1) {
                // The closing count is skipped by this return, so the pause is lowered here and
                // still falls by one a tick.
                w.burst_pause -= 1;
                return;
            }
            w.refire_timer -= 1;
            go = Go::kCount;
        } else {
            go = Go::kFire;
        }
    }

    if (go == Go::kFire) {
        weapon_motion_fire(world, f, w);
        const bool back = k >= 2;
        if (back && (behavior == 1 || behavior == 3)) {
            f.tick_events |= kBackFiredEvent;
        }
        if ((!back || behavior == 1 || behavior == 3) && behavior == weapon_behavior::kGuided &&
            w.turn != 0) {
            w.burst_active = 1;
        }
        if (w.shots < 1) {
            w.lock_target = -1;
            w.refire_timer = (w.refire_frames + 1) | 1;
        } else {
            // Outside a burst the whole volley leaves in this one tick; a burst breaks out after a
            // single step, so i stays 0 and its shots are not scattered.
            for (std::int32_t i = 0;; ++i) {
                const std::int32_t ammo_before = w.ammo;
                std::int32_t record = -1;
                if (ammo_before > 0 && (record = shot_alloc(world)) >= 0) {
                    const bool push = i == 0 || behavior != kSpreadShots;
                    MuzzleFrame m;
                    if (fire_solution(world, f, w, push, true, m)) {
                        if (i >= 1) {
                            scatter(world, w, m);
                        }
                        // The lock is taken only after the aim succeeds, as take_lock uses it up.
                        w.lock_target = behavior == weapon_behavior::kGuided ? take_lock(f, k) : -1;
                        shot_init(world, f, w, f.index * 5 + k, world.combat.shots[record], m);
                        if (behavior != kSpreadShots) {
                            w.ammo = fixed::wrap_sub(w.ammo, kOne);
                        }
                    }
                }
                if (w.burst_active != 0) {
                    w.burst_pause = kBurstPause;
                    // Steps count even when no record or aim was found, so a burst ends after
                    // shots steps.
                    w.burst_count += 1;
                    if (w.burst_count >= w.shots) {
                        w.burst_active = 0;
                        w.burst_count = 0;
                        w.burst_pause = 0;
                    }
                    break;
                }
                if (!(i + 1 < w.shots && ammo_before > 0)) {
                    break;
                }
            }
            reload(w, behavior);
        }
    }
    // Count.
    if (w.burst_active != 0) {
        // Runs in the firing tick too: the pause of 10 is 9 at once, reaches 0 nine ticks later,
        // and the next shot leaves on the tenth.
        w.burst_pause -= 1;
    }
}

} // namespace

// Hands out and removes the first finished lock of a back slot, slot 2 using side 0 and slot 3
// side 1; other slots, or no finished lock, give -1.
std::int32_t take_lock(FighterSlot& f, int slot_index)
{
    if (slot_index != 2 && slot_index != 3) {
        return -1;
    }
    const std::int32_t side = slot_index - 2;
    FighterCombat& c = f.combat;
    for (int i = 0; i < 24; ++i) {
        FighterCombat::LockSlot& l = c.lock_slots[i];
        if (l.target != -1 && l.side == side && l.timer <= 0) {
            const std::int32_t target = l.target;
            l.target = -1;
            l.timer = 0;
            c.locks_held[side] = std::max(0, c.locks_held[side] - 1);
            // A cursor left on the emptied entry would point at a lock that is gone.
            if (c.lock_cursor[side] == i) {
                c.lock_cursor[side] = -1;
            }
            return target;
        }
    }
    return -1;
}

void weapon_motion_fire(World& world, FighterSlot& fighter, WeaponSlot& weapon)
{
    const BattleData* data = world.battle_data.get();
    // slot_index picks an entry of block_motion below, so it has to be in range first.
    if (data == nullptr || weapon.slot_index < 0 || weapon.slot_index >= FighterModel::kMounts) {
        return;
    }
    const FighterModel* model = build_pose_find(*data, fighter.loadout_id);
    if (model == nullptr) {
        return;
    }
    weapon_motion_request(weapon, model->block_motion[weapon.slot_index], kWeaponMotionFiring);
}

void fighter_weapon_tick(World& world, int slot, int k)
{
    FighterSlot& f = world.fighters[slot];
    WeaponSlot& w = f.combat.slots[k];
    if (w.present == 0 || w.row == nullptr || f.combat.broken[k] != 0) {
        return;
    }
    if (w.row->behavior == kLaser) {
        laser_tick(world, f, w, k);
    } else if (w.row->behavior == kMelee) {
        melee_tick(world, f, w, k);
    } else {
        shots_tick(world, f, w, k);
    }
    // Reached after every handler, including those that returned early, but not for slots skipped
    // above.
    weapon_slot_reach(w);
}
