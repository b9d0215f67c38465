/*
 * Runs one fighter's lock-on and writes the result to its HudState. The aim point glides toward
 * the sight target on each step; the locks themselves advance on even steps, where candidates are
 * gathered, given to free lock slots, counted down and dropped when their target is lost. Mounts 2
 * and 3 share the 24 lock slots, with at most one lock per side in progress, tracked by
 * lock_cursor; melee mounts 0 and 1 use single_lock instead. The sight pass must have filled the
 * HudState first, since targets, distances and screen positions are read from it.
 */
#include "world/weapons/lock_on.h"

#include <algorithm>
#include <limits>

#include "world/camera/look_at_frame.h"
#include "world/data/battle_weapon_row.h"
#include "world/data/weapon_behavior.h"
#include "world/fixed/int_ops.h"
#include "world/weapons/camouflage.h"
#include "world/weapons/combat_events.h"
#include "world/weapons/combat_math.h"
#include "world/weapons/lock_view.h"

namespace {

using fixed::kOne;
constexpr std::int64_t kLockNearDepth = 6555;  // 0.1
constexpr std::int32_t kNearScale = 0x27FF600; // 639.96
constexpr std::int64_t kScaleNumerator = std::int64_t{1} << 38;
constexpr std::int64_t kRateSpan = 999;
constexpr std::int64_t kRateGain = 5243;          // 0.08
constexpr std::int64_t kRateFloor = 1311;         // 0.02
// One unit under kHoldRange: a new lock needs a distance below 125.0, while a held one still lasts
// at exactly 125.0.
constexpr std::int32_t kCandidateRange = 8191999; // below 125.0
constexpr std::int32_t kHoldRange = 8192000;      // 125.0
constexpr std::int32_t kHoldBearing = 102944;     // pi / 2
constexpr std::int32_t kPilotMeleeRange = 0x140000;
constexpr std::int32_t kSeatMeleeRange = 0x190000;
using weapon_behavior::kMelee;
constexpr std::uint64_t kLockedOnEvent = 1ull << 23;
constexpr int kLockSlots = 24;

std::int32_t scale_at(const ViewFrame& v, const fixed::Vec3& p)
{
    const std::int64_t depth =
        fixed::round16(std::int64_t{v.m[2]} * p.x + std::int64_t{v.m[5]} * p.y + std::int64_t{v.m[8]} * p.z) +
        v.t[2];
    // Points behind the camera or closer than 0.1 share one fixed scale, near what the division
    // gives at 0.1, so the divisor is never zero or negative.
    if (depth < kLockNearDepth) {
        return kNearScale;
    }
    return fixed::div_round(kScaleNumerator, depth);
}

// The box is centred on the sight and its edge counts as outside. The differences are taken in 64
// bits so far-off screen values cannot overflow.
bool inside_box(const HudState& hud, const HudState::View& view, const FighterCombat::HalfBox& box)
{
    const std::int64_t dx = std::int64_t{view.screen_x} - hud.sight_screen[0];
    const std::int64_t dy = std::int64_t{view.screen_y} - hud.sight_screen[1];
    return (dx < 0 ? -dx : dx) < box.half_width && (dy < 0 ? -dy : dy) < box.half_height;
}

std::int64_t lock_abs(std::int64_t v)
{
    return v < 0 ? -v : v;
}

// Frees slot i and takes its lock off the side's count, which stops at zero. The cursor is reset
// only when this slot was the one still counting down; releasing a finished lock must not disturb
// another lock in progress on the same side.
void release_slot(FighterCombat& c, int i)
{
    FighterCombat::LockSlot& l = c.lock_slots[i];
    const std::int32_t side = l.side;
    l.target = -1;
    l.timer = 0;
    if (side == 0 || side == 1) {
        c.locks_held[side] = std::max(0, c.locks_held[side] - 1);
        if (c.lock_cursor[side] == i) {
            c.lock_cursor[side] = -1;
        }
    }
}

// Leaves locked_target as it was, so fighter_copy_targets keeps following the last finished melee
// lock.
void drop_single(FighterCombat& c)
{
    c.melee_lock_done = 0;
    c.single_lock.target = -1;
    c.single_lock.side = -1;
    c.single_lock.timer = 0;
}

// Moves the aim offset from the sight toward the target's screen point by a limited step, does the
// same for scale, then projects the result back into the world as lock_aim_point. Without a valid
// sight target the goal is the sight itself at the scale of front_point, so the offsets shrink
// back to zero.
void smooth_aim(World& world, FighterSlot& f, const ViewFrame& v)
{
    FighterCombat& c = f.combat;
    const HudState& hud = world.huds[f.index];
    const std::int32_t e = scale_at(v, combat::to_vec(f.front_point));
    std::int64_t tx = hud.sight_screen[0];
    std::int64_t ty = hud.sight_screen[1];
    std::int32_t h = e;
    const std::int32_t st = hud.sight_target;
    if (st >= 0 && st < World::kFighters) {
        tx = hud.views[st].screen_x;
        ty = hud.views[st].screen_y;
        h = scale_at(v, combat::to_vec(world.fighters[st].combat.lock_point));
    }
    const std::int64_t ax = std::int64_t{hud.sight_screen[0]} + c.aim_offset[0];
    const std::int64_t ay = std::int64_t{hud.sight_screen[1]} + c.aim_offset[1];
    const std::int64_t dx = tx - ax;
    const std::int64_t dy = ty - ay;
    const std::int64_t w = static_cast<std::int64_t>(
        fixed::isqrt(static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy)));
    // The step grows with lock_rate: 0 gives 1311 (0.02) and 999 gives 5243 + 1311 = 6554 (0.1).
    const std::int64_t l = fixed::div_round(std::int64_t{c.lock_rate} * kOne, kRateSpan);
    const std::int64_t n = fixed::round16(l * kRateGain) + kRateFloor;
    // Within one step of the goal the aim snaps onto it. With a lock_rate of zero or more this
    // also catches w == 0, which the divisions below could not take.
    if (w < n) {
        c.aim_offset[0] = fixed::saturate32(tx - hud.sight_screen[0]);
        c.aim_offset[1] = fixed::saturate32(ty - hud.sight_screen[1]);
        c.aim_scale_offset = fixed::saturate32(std::int64_t{h} - e);
    } else {
        c.aim_offset[0] = fixed::saturate32(c.aim_offset[0] + std::int64_t{fixed::div_round(dx * n, w)});
        c.aim_offset[1] = fixed::saturate32(c.aim_offset[1] + std::int64_t{fixed::div_round(dy * n, w)});
        // The scale closes the same fraction n / w of its gap as the screen offset does, so both
        // reach the goal together.
        const std::int64_t gap = std::int64_t{h} - (std::int64_t{e} + c.aim_scale_offset);
        c.aim_scale_offset =
            fixed::saturate32(c.aim_scale_offset + std::int64_t{fixed::div_round(n * gap, w)});
    }

    // Turns the smoothed scale back into a depth. A scale of 1 or less, or one so small that the
    // depth would pass 32 bits, gives the largest depth instead.
    const std::int64_t k = std::int64_t{e} + c.aim_scale_offset;
    const std::int64_t depth = k > 1 ? std::min<std::int64_t>(fixed::div_round(kScaleNumerator, k),
                                                              std::numeric_limits<std::int32_t>::max())
                                     : std::numeric_limits<std::int32_t>::max();
    const std::int64_t sx = std::int64_t{hud.sight_screen[0]} + c.aim_offset[0];
    const std::int64_t sy = std::int64_t{hud.sight_screen[1]} + c.aim_offset[1];
    // Undoes the screen projection at that depth. The view adds v.t after rotating, so the way
    // back subtracts v.t first and then applies the transposed rotation.
    const std::int64_t cam[3] = {fixed::div_round(depth * sx, kScreenX),
                                 fixed::div_round(depth * sy, kScreenY), depth};
    std::int64_t q[3];
    for (int i = 0; i < 3; ++i) {
        q[i] = cam[i] - v.t[i];
    }
    for (int i = 0; i < 3; ++i) {
        // Column i of the transposed rotation: the i components of the side, up and forward axes.
        c.lock_aim_point[i] =
            fixed::round16_sat(std::int64_t{v.m[3 * i]} * q[0] + std::int64_t{v.m[3 * i + 1]} * q[1] +
                               std::int64_t{v.m[3 * i + 2]} * q[2]);
    }
}

// The conditions to start a lock. They are stricter than still_held, which drops the on-screen
// test and accepts a bearing up to a quarter turn either way, so a lock survives its target
// leaving the screen.
bool lockable(const World& world, const HudState& hud, int x)
{
    const FighterSlot& t = world.fighters[x];
    const HudState::View& view = hud.views[x];
    return t.combat.alive != 0 && !fighter_camouflaged(t) && view.hidden == 0 && view.on_screen != 0;
}

bool still_held(const World& world, const HudState& hud, int t, std::int32_t range)
{
    const FighterSlot& x = world.fighters[t];
    const HudState::View& view = hud.views[t];
    return x.combat.alive != 0 && !fighter_camouflaged(x) && view.hidden == 0 && view.distance <= range &&
           lock_abs(view.bearing) <= kHoldBearing;
}

// Lists the enemies inside the lock box that a new lock may take, in the order new_locks will take
// them. With a lock in progress on both sides nothing can start, so the list stays empty.
void build_candidates(World& world, FighterSlot& f)
{
    FighterCombat& c = f.combat;
    const HudState& hud = world.huds[f.index];
    c.candidate_count = 0;
    if (c.lock_cursor[0] != -1 && c.lock_cursor[1] != -1) {
        return;
    }
    const std::int32_t enemies = std::clamp(hud.enemy_count, 0, World::kFighters);
    for (std::int32_t i = 0; i < enemies; ++i) {
        const std::int32_t x = hud.enemies[i];
        if (x < 0 || x >= World::kFighters || !lockable(world, hud, x) ||
            hud.views[x].distance > kCandidateRange || !inside_box(hud, hud.views[x], c.lock_box_b)) {
            continue;
        }
        c.candidates[c.candidate_count++] = x;
    }
    bool all_marked = true;
    for (std::int32_t i = 0; i < c.candidate_count; ++i) {
        all_marked = all_marked && c.locked_this_cycle[c.candidates[i]] != 0;
    }
    // Once all candidates have had a lock in this cycle, their marks are cleared and a new cycle
    // begins. A lone enemy is therefore offered again and can gather several locks.
    if (all_marked) {
        for (std::int32_t i = 0; i < c.candidate_count; ++i) {
            c.locked_this_cycle[c.candidates[i]] = 0;
        }
    }
    // Fighters not yet locked in this cycle first, each group in list order. One pass of
    // neighbour swaps would leave the first of three in front once two are marked, and the
    // third would never be locked.
    std::stable_partition(c.candidates, c.candidates + c.candidate_count,
                          [&c](std::int32_t x) { return c.locked_this_cycle[x] == 0; });
}

// Starts at most one lock per side. Both sides draw from the same list through next, so two locks
// started in one call go to different candidates.
void new_locks(FighterSlot& f)
{
    FighterCombat& c = f.combat;
    std::int32_t next = 0;
    for (int side = 0; side < 2; ++side) {
        if (c.lock_cursor[side] != -1 || next >= c.candidate_count) {
            continue;
        }
        const WeaponSlot& mount = c.slots[2 + side];
        // Ammo is 16.16 and must cover the locks already held plus the new one: with 2 held, at
        // least 3.0 (196608) is needed.
        const std::int64_t need = (std::int64_t{c.locks_held[side]} + 1) * kOne;
        if (c.locks_held[side] >= c.locks_max[side] || mount.ammo <= 0 || mount.ammo < need ||
            mount.burst_active != 0) {
            continue;
        }
        for (int i = 0; i < kLockSlots; ++i) {
            FighterCombat::LockSlot& l = c.lock_slots[i];
            if (l.target != -1) {
                continue;
            }
            const std::int32_t x = c.candidates[next++];
            l.target = x;
            l.timer = fixed::wrap_shl16(c.lock_time);
            l.side = side;
            c.lock_cursor[side] = i;
            c.locks_held[side] += 1;
            c.locked_this_cycle[x] = 1;
            break;
        }
    }
}

// The event is pushed for any target; the target's own tick_events bit is set only when it has a
// seat.
void push_lock_done(World& world, FighterSlot& f, std::int32_t target, std::int32_t side)
{
    FighterSlot& t = world.fighters[target];
    world_push_event(world, CombatEvent::kLockDone, f.index, target, combat::to_vec(f.position), side,
                     fixed::Vec3{}, 0, 0);
    if (t.seat != -1) {
        t.tick_events |= kLockedOnEvent;
    }
}

// Counts down the locks in progress and marks the finished ones in lock_shown. A slot is released
// as soon as its mount is missing, not ready or out of ammo, or its target is no longer held.
void run_lock_slots(World& world, FighterSlot& f)
{
    FighterCombat& c = f.combat;
    const HudState& hud = world.huds[f.index];
    for (int i = 0; i < kLockSlots; ++i) {
        FighterCombat::LockSlot& l = c.lock_slots[i];
        const std::int32_t t = l.target;
        if (t == -1) {
            continue;
        }
        const bool side_ok = l.side == 0 || l.side == 1;
        const WeaponSlot* mount = side_ok ? &c.slots[2 + l.side] : nullptr;
        const bool armed = mount != nullptr && mount->present != 0 && mount->row != nullptr &&
                           mount->ready != 0 && mount->ammo > 0;
        if (t >= 0 && t < World::kFighters && armed && still_held(world, hud, t, kHoldRange)) {
            if (l.timer < 1) {
                c.lock_shown[t] = 1;
            } else {
                const std::int32_t old = l.timer;
                // Two steps are taken off because this runs on even steps only. A lock_time of 5
                // goes 5.0, 3.0, 1.0 and finishes on the third pass, which frees the cursor for
                // the side's next lock; lock_shown is first set on the pass after that.
                l.timer -= 2 * kOne;
                if (old <= 2 * kOne) {
                    c.lock_cursor[l.side] = -1;
                    l.timer = 0;
                    push_lock_done(world, f, t, l.side);
                }
            }
        } else {
            release_slot(c, i);
        }
    }
}

// The melee lock: one target, no cycle marks and no ammo test. It needs a ready melee weapon in
// mount 0 or 1 and is dropped when neither has one.
void run_single_lock(World& world, FighterSlot& f)
{
    FighterCombat& c = f.combat;
    const HudState& hud = world.huds[f.index];
    bool melee_ready = false;
    for (int k = 0; k < 2 && !melee_ready; ++k) {
        const WeaponSlot& w = c.slots[k];
        melee_ready = w.present != 0 && w.row != nullptr && w.ready != 0 && w.row->behavior == kMelee;
    }
    if (!melee_ready) {
        if (c.single_lock.target != -1) {
            drop_single(c);
        }
        return;
    }
    const std::int32_t range = f.seat == -1 ? kPilotMeleeRange : kSeatMeleeRange;
    FighterCombat::LockSlot& l = c.single_lock;
    if (l.target == -1) {
        const std::int32_t enemies = std::clamp(hud.enemy_count, 0, World::kFighters);
        // The first suitable enemy in list order is taken. The countdown begins on the next even
        // step, unlike lock slots, which are counted in the same call that fills them.
        for (std::int32_t i = 0; i < enemies; ++i) {
            const std::int32_t x = hud.enemies[i];
            if (x < 0 || x >= World::kFighters || !lockable(world, hud, x) ||
                hud.views[x].distance >= range || !inside_box(hud, hud.views[x], c.lock_box_b)) {
                continue;
            }
            l.target = x;
            l.side = -1;
            l.timer = fixed::wrap_shl16(c.lock_time);
            break;
        }
        return;
    }
    const std::int32_t t = l.target;
    if (t < 0 || t >= World::kFighters || !still_held(world, hud, t, range)) {
        drop_single(c);
        return;
    }
    if (l.timer < 1) {
        c.lock_shown[t] = 1;
    } else if (l.timer <= 2 * kOne) {
        l.timer = 0;
        c.melee_lock_done = 1;
        // Only the melee lock sets locked_target here; locks held in lock_slots do not.
        c.locked_target = t;
        push_lock_done(world, f, t, -1);
    } else {
        l.timer -= 2 * kOne;
    }
}

} // namespace

// The has_ flags follow the sign of the index alone. A point is refreshed only when the index is
// also inside its array; otherwise the earlier point stays.
void fighter_copy_targets(World& world, int slot)
{
    FighterCombat& c = world.fighters[slot].combat;
    c.has_held_shot = c.held_shot >= 0 ? 1 : 0;
    if (c.held_shot >= 0 && c.held_shot < CombatBlock::kShots) {
        const ShotRecord& s = world.combat.shots[c.held_shot];
        for (int i = 0; i < 3; ++i) {
            c.held_shot_point[i] = s.position[i];
        }
    }
    c.has_locked_target = c.locked_target >= 0 ? 1 : 0;
    if (c.locked_target >= 0 && c.locked_target < World::kFighters) {
        const FighterCombat& t = world.fighters[c.locked_target].combat;
        for (int i = 0; i < 3; ++i) {
            c.locked_target_point[i] = t.lock_point[i];
        }
    }
}

void fighter_lock_tick(World& world, int slot, FighterViews& views)
{
    FighterSlot& f = world.fighters[slot];
    FighterCombat& c = f.combat;
    smooth_aim(world, f, views.of(slot, f));

    // The order matters: lock_shown is cleared before the runs below mark it again, candidates
    // must exist before new_locks takes them, and new locks are counted at once. On odd steps the
    // marks of the last even step stay.
    if ((world.step_count & 1) == 0) {
        for (std::uint8_t& shown : c.lock_shown) {
            shown = 0;
        }
        build_candidates(world, f);
        new_locks(f);
        run_lock_slots(world, f);
        run_single_lock(world, f);
    }

    HudState& hud = world.huds[slot];
    for (int j = 0; j < World::kFighters; ++j) {
        hud.locks_by_me[j] = c.lock_shown[j];
        std::uint8_t on_me = 0;
        const FighterSlot& other = world.fighters[j];
        if (j != slot && other.in_use != 0 && other.combat.alive != 0) {
            for (const FighterCombat::LockSlot& l : other.combat.lock_slots) {
                // Counts a lock from its first step, finished or not, so the target is warned
                // early; locks_by_me shows finished ones only. Melee locks are not looked at.
                if (l.target == slot) {
                    on_me = 1;
                }
            }
        }
        hud.locks_on_me[j] = on_me;
    }
    hud.single_lock_done = c.melee_lock_done;
}

void fighter_lock_tick(World& world, int slot)
{
    FighterViews views;
    fighter_lock_tick(world, slot, views);
}
