/*
 * Creates and moves the shots in the fixed pool world.combat.shots and lists them as threats to
 * the fighters. A shot is claimed by shot_alloc, filled by shot_init and counts as live once its
 * state is nonzero. On each step world_update_shots hands the live shots to shot_update, then
 * builds the threat lists from the resulting positions. shot_move picks the motion by kind and
 * takes its limits from the owner's weapon slot.
 */
#include "world/weapons/shots.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "world/data/battle_weapon_row.h"
#include "world/data/weapon_behavior.h"
#include "world/fighter/unit_reset.h"
#include "world/fixed/fixed_tables.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/rand_draws.h"
#include "world/weapons/camouflage.h"
#include "world/weapons/combat_math.h"
#include "world/weapons/shot_contacts.h"
#include "world/weapons/shot_prop_cells.h"
#include "world/weapons/weapon_slot.h"
#include "world/world.h"

namespace {

using fixed::kOne;
constexpr std::int32_t kFlyingRadius = 19661; // 0.3
constexpr std::int64_t kSpeedSpread = 229376; // 3.5
constexpr std::int32_t kFall = 892;           // per-tick vertical speed loss of a rotating shot
constexpr std::int32_t kHalfFall = 446;
constexpr std::uint64_t kThreatRange = 0x18FFFFFFFFull; // below 5.0 squared

enum Kind : std::uint8_t {
    kNone = 0,
    kStraight = 1,
    kRotating = 2,
    kGuided = 3,
    kUnguided = 4,
    kBlast = 5,
    kArea = 6
};
enum Delivery : std::int32_t { kDeliverStraight = 0, kDeliverRotating = 1, kDeliverGuided = 2 };
using weapon_behavior::kLaser;
using weapon_behavior::kMelee;

std::int32_t sat(std::int64_t v)
{
    return fixed::saturate32(v);
}

// Must run before position is overwritten, and older must take previous before previous changes.
void shift_history(ShotRecord& s)
{
    for (int i = 0; i < 3; ++i) {
        s.older[i] = s.previous[i];
        s.previous[i] = s.position[i];
    }
}

std::uint64_t raw_length(const std::int32_t (&v)[3])
{
    return fixed::isqrt(combat::length_sq(combat::to_vec(v)));
}

// Takes a 30-bit fraction, 0 to 1 << 30: the upper bits pick a table entry and the low 20
// interpolate towards the next. Ratio 0x20080000 lands halfway between entries 512 and 513.
std::int32_t arctan_lookup(std::uint32_t ratio)
{
    const std::uint32_t i = ratio >> 20;
    const std::uint32_t f = ratio & 0xFFFFFu;
    std::int64_t t = kAtanTable[i];
    if (f != 0) {
        t += ((static_cast<std::int64_t>(kAtanTable[i + 1]) - kAtanTable[i]) * f + 0x80000) >> 20;
    }
    return static_cast<std::int32_t>(t);
}

// Divides by 2^s with halves rounded away from zero: 6 and -6 shifted by 2 give 2 and -2. s must
// be at least 1. The unsigned magnitude lets the lowest 64-bit value be negated.
std::int64_t shift_half_away(std::int64_t v, int s)
{
    const std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const std::uint64_t r = (m + (std::uint64_t{1} << (s - 1))) >> s;
    return v < 0 ? -static_cast<std::int64_t>(r) : static_cast<std::int64_t>(r);
}

using fixed::magnitude;

// The angle between the flight direction v and the way to the target D, 0..a half turn.
std::uint32_t angle_between(const fixed::Vec3& v, const fixed::Vec3& d)
{
    combat::Wide3 c = combat::cross(v, d);
    std::int64_t dt = combat::dot(v, d);
    const std::uint64_t m = magnitude(c.x) | magnitude(c.y) | magnitude(c.z);
    // Cross and dot share one shift, which keeps their ratio and so the angle. Components of at
    // most 2^30 keep the sum of three squares within 64 bits.
    const int b = 64 - std::countl_zero(m);
    if (b > 30) {
        const int s = b - 30;
        c = {shift_half_away(c.x, s), shift_half_away(c.y, s), shift_half_away(c.z, s)};
        dt = shift_half_away(dt, s);
    }
    const std::uint64_t q =
        magnitude(c.x) * magnitude(c.x) + magnitude(c.y) * magnitude(c.y) + magnitude(c.z) * magnitude(c.z);
    std::uint64_t cn = fixed::isqrt(q);
    std::uint64_t dn = magnitude(dt);
    // Smaller over larger keeps the ratio within 0 to 1, and the two folds below restore the true
    // angle. Equal parts with a negative dot give an eighth of a turn, then three eighths.
    std::uint64_t hi = cn > dn ? cn : dn;
    std::uint64_t lo = cn > dn ? dn : cn;
    if (hi == 0) {
        return 0;
    }
    while (hi >= (std::uint64_t{1} << 31)) {
        hi >>= 1;
        lo >>= 1;
    }
    const std::uint32_t ratio = hi == 0 ? 0 : static_cast<std::uint32_t>((lo << 30) / hi);
    std::uint32_t a = static_cast<std::uint32_t>(arctan_lookup(ratio));
    if (dn < cn) {
        a = fixed::kQuarterTurn - a;
    }
    if (dt < 0) {
        a = fixed::kHalfTurn - a;
    }
    return a;
}

// Length 1000 with acceleration 50 gives 1050, or 1020 under a top speed of 1020. A shot already
// above the top drops to it in one step.
std::int32_t speed_step_from(std::uint64_t length, std::int32_t top_speed, std::int32_t acceleration)
{
    const std::int64_t len = length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                                 ? std::numeric_limits<std::int32_t>::max()
                                 : static_cast<std::int64_t>(length);
    return std::min(top_speed, sat(len + acceleration));
}

// The velocity is rebuilt along forward and only its length carries over, so sideways speed taken
// from the fighter in shot_init is gone after the first move.
void move_straight(ShotRecord& s, std::int32_t top, std::int32_t accel)
{
    for (int i = 0; i < 3; ++i) {
        s.origin[i] = s.position[i];
    }
    const std::uint64_t length = raw_length(s.velocity);
    const std::int64_t old_speed = static_cast<std::int64_t>(length);
    const std::int32_t speed = speed_step_from(length, top, accel);
    const fixed::Vec3 forward = combat::to_vec(s.forward);
    combat::store(s.velocity, combat::scale(forward, speed));
    shift_history(s);
    std::int64_t delta;
    // The step is the new velocity plus half the change in speed. Speed 1000, acceleration 100 and
    // top 1060 give velocity 1060, delta 60 and a step of 1090.
    if (speed > old_speed) {
        delta = std::min<std::int64_t>(speed - old_speed, accel);
    } else {
        delta = accel > 0 ? 0 : accel;
    }
    const fixed::Vec3 extra = combat::scale(forward, delta / 2);
    const fixed::Vec3 step = fixed::vec_add(combat::to_vec(s.velocity), extra);
    combat::store(s.position, fixed::vec_add(combat::to_vec(s.position), step));
}

// The vertical speed loses 892 and the position then uses 446 less than the result: 1000 becomes
// 108 and the shot moves -338 vertically. The frame follows the new velocity, so the shot tips
// over as it falls.
void move_rotating(ShotRecord& s)
{
    const std::int32_t old_vy = s.velocity[1];
    s.velocity[1] = fixed::wrap_sub(old_vy, kFall);
    const fixed::Vec3 v = combat::to_vec(s.velocity);
    fixed::Vec3 right, up, forward;
    combat::frame_along(v, right, up, forward);
    combat::store(s.right, right);
    combat::store(s.up, up);
    combat::store(s.forward, forward);
    shift_history(s);
    for (int i = 0; i < 3; ++i) {
        s.origin[i] = s.previous[i];
    }
    const fixed::Vec3 step{v.x, fixed::wrap_sub(v.y, kHalfFall), v.z};
    combat::store(s.position, fixed::vec_add(combat::to_vec(s.position), step));
}

void move_guided(World& world, ShotRecord& s, const WeaponSlot& slot, std::int32_t top, std::int32_t accel)
{
    const bool has_target = s.kind == kGuided && s.target >= 0 && s.target < World::kFighters;
    // A camouflaged target breaks the guidance: the kind itself changes, so later moves here no
    // longer steer. This step coasts at the old velocity without accelerating.
    if (s.kind == kGuided && has_target && fighter_camouflaged(world.fighters[s.target])) {
        s.kind = kUnguided;
        shift_history(s);
        combat::store(s.position, fixed::vec_add(combat::to_vec(s.position), combat::to_vec(s.velocity)));
        combat::store(s.origin, combat::to_vec(s.position));
        return;
    }
    shift_history(s);
    const std::uint64_t speed_raw = raw_length(s.velocity);
    const std::int32_t step_speed = speed_step_from(speed_raw, top, accel);
    std::int64_t delta;
    if (speed_raw > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        delta = std::min<std::int64_t>(accel, 0);
    } else {
        delta = std::min<std::int64_t>(
            accel, std::max<std::int64_t>(step_speed - static_cast<std::int64_t>(speed_raw), 0));
    }
    // The move follows the old velocity, less half the speed about to be gained: speed 1000 with
    // acceleration 100 and a high top moves 950, and only afterwards becomes 1100.
    const std::int64_t half = delta / 2;
    const std::int64_t len = static_cast<std::int64_t>(speed_raw);
    for (int i = 0; i < 3; ++i) {
        const std::int32_t back = fixed::div_round(static_cast<std::int64_t>(s.velocity[i]) * half, len);
        s.position[i] = fixed::wrap_sub(fixed::wrap_add(s.position[i], s.velocity[i]), back);
    }
    // Here origin is the end of the step, while the straight and rotating moves keep its start.
    combat::store(s.origin, combat::to_vec(s.position));

    if (s.kind == kGuided && has_target) {
        const fixed::Vec3 d = fixed::vec_sub(combat::to_vec(world.fighters[s.target].combat.lock_point),
                                             combat::to_vec(s.position));
        const std::uint32_t a = angle_between(combat::to_vec(s.velocity), d);
        fixed::Vec3 dir;
        if (slot.turn >= a) {
            dir = combat::unit_of_difference(d);
        } else {
            // The target lies further off than one step may turn, so forward is rotated by
            // slot.turn towards it: off is the part of e at right angles to f, and f cos + p sin
            // is f turned by that angle.
            const fixed::Vec3 f = combat::to_vec(s.forward);
            const fixed::Vec3 e = combat::unit_of_difference(d);
            const std::int64_t k = fixed::round16(combat::dot(f, e));
            const fixed::Vec3 off = fixed::vec_sub(e, combat::scale(f, k));
            const fixed::Vec3 p = fixed::normalise(off.x, off.y, off.z);
            const std::int64_t c = fixed::cos(slot.turn);
            const std::int64_t sn = fixed::sin(slot.turn);
            dir = fixed::normalise(f.x * c + p.x * sn, f.y * c + p.y * sn, f.z * c + p.z * sn);
        }
        // A larger angle, or a lock point at the shot's own position, leaves the frame alone; the
        // shot flies on but keeps its target.
        if (a <= 0x3FFFFFFFu && !combat::is_zero(d)) {
            fixed::Vec3 right, up, forward;
            combat::frame_along(dir, right, up, forward);
            combat::store(s.right, right);
            combat::store(s.up, up);
            combat::store(s.forward, forward);
        }
    }
    combat::store(s.velocity, combat::scale(combat::to_vec(s.forward), step_speed));
}

} // namespace

// Searches the pool as a ring from the cursor: with the cursor at 5 and records 5 and 6 live, it
// returns 7 and leaves the cursor at 8. The record still counts as free until the caller sets its
// state. Returns -1 when every record is live.
std::int32_t shot_alloc(World& world)
{
    CombatBlock& c = world.combat;
    for (int n = 0; n < CombatBlock::kShots; ++n) {
        std::int64_t i = (static_cast<std::int64_t>(c.shot_cursor) + n) % CombatBlock::kShots;
        if (i < 0) {
            i += CombatBlock::kShots;
        }
        ShotRecord& s = c.shots[i];
        if (s.state == 0) {
            shot_clear(s);
            c.shot_cursor = static_cast<std::int32_t>(i + 1);
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Owner and target need -1 because 0 would name fighter 0.
void shot_clear(ShotRecord& shot)
{
    shot = ShotRecord{};
    shot.owner = -1;
    shot.target = -1;
}

// Expects a cleared record, as hit_point and seen_mask are not set here. The history points all
// start at the muzzle, so the first step sees no stale path.
void shot_init(World& world, const FighterSlot& fighter, const WeaponSlot& weapon, std::int32_t owner,
               ShotRecord& s, const MuzzleFrame& m)
{
    s.owner = owner;
    combat::store(s.position, m.point);
    combat::store(s.previous, m.point);
    combat::store(s.older, m.point);
    combat::store(s.origin, m.point);
    combat::store(s.right, m.right);
    combat::store(s.up, m.up);
    combat::store(s.forward, m.forward);

    const std::int32_t delivery = weapon.row != nullptr ? weapon.row->delivery : kDeliverStraight;
    std::int64_t k = kOne;
    // The unused draws still advance world.random, one for a straight shot and the first of two
    // for a guided one; dropping either would change the numbers drawn later.
    if (delivery == kDeliverStraight) {
        rand_table_next(world_rand_table(world), world.random);
    } else if (delivery == kDeliverGuided) {
        rand_table_next(world_rand_table(world), world.random);
        const std::int32_t r = rand_table_next(world_rand_table(world), world.random);
        const std::int64_t u = fixed::div_round(static_cast<std::int64_t>(r) * kOne, kRandMax);
        // This is (u + 3) / 3.5: u of 0 gives 6/7 of the weapon's speed, a half gives all of it
        // and 1 gives 8/7.
        k = fixed::div_round((u + 3 * kOne) * kOne, kSpeedSpread);
    }

    const std::int64_t speed = fixed::round16_sat(k * weapon.shot_speed);
    const fixed::Vec3 v = combat::scale(m.forward, speed);
    s.velocity[0] = sat(std::int64_t{v.x} + sat(2 * std::int64_t{fighter.velocity[0]}));
    s.velocity[1] = sat(std::int64_t{v.y} + sat(2 * std::int64_t{fighter.velocity[1]}));
    s.velocity[2] = sat(std::int64_t{v.z} + sat(2 * std::int64_t{fighter.velocity[2]}));

    s.flags = 0;
    s.radius = kFlyingRadius;
    // Rounds the life up to an even count in 16.16: 5 becomes 6.0, or 393216, and 4 stays 4.0.
    s.life = fixed::wrap_mul((weapon.shot_life + 1) / 2, 2u * kOne);
    s.damage = weapon.damage;
    if (delivery == kDeliverGuided) {
        // Guidance needs both a lock and a turn rate. With a turn of 0 the shot is unguided but
        // keeps its target, which world_update_shots still reads.
        s.kind = weapon.lock_target != -1 && weapon.turn != 0 ? kGuided : kUnguided;
        s.target = weapon.lock_target;
    } else {
        s.kind = delivery == kDeliverStraight   ? kStraight
                 : delivery == kDeliverRotating ? kRotating
                                                : kUnguided;
        s.target = -1;
    }
    s.state = 1;
}

// Without a weapon row or a free record nothing is spawned, and the caller is not told.
void shot_spawn_blast(World& world, const FighterSlot& fighter, const fixed::Vec3& point)
{
    const WeaponSlot& slot = fighter.combat.slots[kBlastSlot];
    if (slot.row == nullptr) {
        return;
    }
    const std::int32_t idx = shot_alloc(world);
    if (idx < 0) {
        return;
    }
    MuzzleFrame m;
    m.right = {kOne, 0, 0};
    m.up = {0, kOne, 0};
    m.forward = {0, 0, kOne};
    m.point = point;
    ShotRecord& s = world.combat.shots[idx];
    shot_init(world, fighter, slot, fighter.index * 5 + kBlastSlot, s, m);
    // These must follow shot_init, which has just set the same fields for a flying shot. The
    // radius stays at 0.3 until shot_move works out the curve.
    s.state = 3;
    s.life = slot.impact_frames;
    s.kind = kBlast;
    s.damage = slot.impact_damage / kOne;
    combat::store(s.position, point);
    combat::store(s.previous, point);
    combat::store(s.older, point);
    combat::store(s.origin, point);
    combat::store(s.right, m.right);
    combat::store(s.up, m.up);
    combat::store(s.forward, m.forward);
}

std::int32_t shot_speed_step(const ShotRecord& shot, std::int32_t top_speed, std::int32_t acceleration)
{
    return speed_step_from(raw_length(shot.velocity), top_speed, acceleration);
}

// The radius for the life remaining: all frames left gives the start, none gives the end. From 100
// to 500 over 10 frames, 4 left gives 500 - 160 = 340.
std::int32_t curve_lerp_fixed(std::int32_t remaining, const WeaponSlot& w)
{
    if (w.impact_frames <= 0) {
        return 0;
    }
    const std::int64_t span = static_cast<std::int64_t>(w.blast_radius_end) - w.blast_radius_start;
    return sat(static_cast<std::int64_t>(w.blast_radius_end) -
               fixed::div_round(static_cast<std::int64_t>(remaining) * span, w.impact_frames));
}

void shot_move(World& world, ShotRecord& s)
{
    shot_move(world, s, fighter_part_slot(world, s.owner));
}

void shot_move(World& world, ShotRecord& s, const WeaponSlot& slot)
{
    // For moving shots the slot's beam fields serve as top speed and acceleration.
    const std::int32_t top = slot.beam_length;
    const std::int32_t accel = slot.beam_rate;
    switch (s.kind) {
    case kStraight:
        move_straight(s, top, accel);
        break;
    case kRotating:
        move_rotating(s);
        break;
    case kGuided:
    case kUnguided:
        move_guided(world, s, slot, top, accel);
        break;
    case kBlast:
        // A blast stays in place; only its size and damage are worked out again from the slot.
        s.radius = curve_lerp_fixed(s.life, slot);
        s.damage = slot.impact_damage / kOne;
        break;
    default:
        break;
    }
}

// The order matters: the threats are cleared, the shots updated and only then listed, so the lists
// use the new positions and skip shots whose state has returned to 0.
void world_update_shots(World& world)
{
    CombatBlock& c = world.combat;
    for (ThreatRecord& t : c.threats) {
        t = ThreatRecord{};
    }
    // The props are indexed once the first live shot needs them: a step without shots
    // pays nothing for the index.
    std::optional<ShotPropCells> props;
    // State is read as the loop arrives, so a shot placed at a higher index during an update is
    // updated in this same pass, while one at a lower index waits for the next.
    for (int i = 0; i < CombatBlock::kShots; ++i) {
        if (c.shots[i].state != 0) {
            if (!props) {
                props.emplace(shot_prop_cells(world.stage));
            }
            shot_update(world, i, *props);
        }
    }
    // The lists only read the fighters, so their places are gathered once for every shot.
    struct Place {
        bool in_use;
        std::int32_t position[3];
    };
    Place places[World::kFighters];
    for (int e = 0; e < World::kFighters; ++e) {
        const FighterSlot& f = world.fighters[e];
        places[e] = {f.in_use != 0, {f.position[0], f.position[1], f.position[2]}};
    }
    // The box of the fighters in use but one (the last entry: of all of them), so that a
    // shot 5.0 or more off it on one axis skips the distance to each.
    struct Spread {
        bool any = false;
        std::int64_t lo[3] = {};
        std::int64_t hi[3] = {};
    };
    Spread spreads[World::kFighters + 1];
    bool spread = false;
    const auto work_spreads = [&] {
        spread = true;
        for (int b = 0; b <= World::kFighters; ++b) {
            Spread& u = spreads[b];
            for (int e = 0; e < World::kFighters; ++e) {
                if (!places[e].in_use || e == b) {
                    continue;
                }
                for (int k = 0; k < 3; ++k) {
                    const std::int64_t p = places[e].position[k];
                    u.lo[k] = u.any ? std::min(u.lo[k], p) : p;
                    u.hi[k] = u.any ? std::max(u.hi[k], p) : p;
                }
                u.any = true;
            }
        }
    };
    // Off by 5.0 on an axis, with every difference short of the 32-bit wrap, each squared
    // distance is past the range.
    const auto out_of_range = [](const Spread& u, const std::int32_t(&p)[3]) {
        constexpr std::int64_t kReach = 5 * std::int64_t{kOne};
        constexpr std::int64_t kWrap = std::int64_t{1} << 31;
        bool off = false;
        for (int k = 0; k < 3; ++k) {
            // The exact test subtracts in 32 bits, which cannot hold such a distance, so the box
            // gives no verdict and leaves the shot to that test.
            if (p[k] - u.lo[k] >= kWrap || u.hi[k] - p[k] >= kWrap) {
                return false;
            }
            off = off || u.lo[k] - p[k] >= kReach || p[k] - u.hi[k] >= kReach;
        }
        return off;
    };
    // At 5.0 off on one axis the squared distance is at least 25 x 2^32. A wider range would let
    // the box test drop shots that the exact test lists.
    static_assert(kThreatRange < 25 * (std::uint64_t{1} << 32));
    for (int i = 0; i < CombatBlock::kShots; ++i) {
        const ShotRecord& s = c.shots[i];
        if (s.state == 0 || s.owner < 0) {
            continue;
        }
        const WeaponSlot& slot = fighter_part_slot(world, s.owner);
        if (slot.row == nullptr) {
            continue;
        }
        const std::int32_t behavior = slot.row->behavior;
        const int b = s.owner / 5;
        // Lasers are listed for the other fighters at any distance, so the box does not apply to
        // them.
        if (behavior != kLaser) {
            if (!spread) {
                work_spreads();
            }
            if (out_of_range(spreads[b < World::kFighters ? b : World::kFighters], s.position)) {
                continue;
            }
        }
        for (int e = 0; e < World::kFighters; ++e) {
            const Place& f = places[e];
            if (!f.in_use || e == b) {
                continue;
            }
            ThreatRecord& t = c.threats[e];
            if (behavior == kLaser) {
                // The lists fill in ascending shot index, and once one is full later shots are
                // left out.
                if (t.laser_count < 4) {
                    t.lasers[t.laser_count++] = i;
                }
                continue;
            }
            const fixed::Vec3 d{f.position[0] - s.position[0], f.position[1] - s.position[1],
                                f.position[2] - s.position[2]};
            if (combat::length_sq(d) > kThreatRange) {
                continue;
            }
            if (behavior == kMelee) {
                if (t.melee_count < 4) {
                    t.melee[t.melee_count++] = i;
                }
            } else if (behavior == weapon_behavior::kGuided && s.target == e) {
                // A shot locked on this fighter that finds the list full is dropped, not moved to
                // incoming.
                if (t.locked_at_me_count < 9) {
                    t.locked_at_me[t.locked_at_me_count++] = i;
                }
            } else if (t.incoming_count < 29) {
                t.incoming[t.incoming_count++] = i;
            }
        }
    }
}
