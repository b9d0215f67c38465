/*
 * Advances a shot record and settles what its path touches. The segment is tried against stage,
 * craft, crates, props and then fighters; a hit pulls s.position back, so later tests see the
 * shortened path. A projectile or melee hit on a fighter is passed on through kContactBit and
 * hit_point to fighter_contact. shot_impact then clears the record, leaves it, or turns it into a
 * blast that later updates run. Beams also sweep the triangle between old tip, new tip and origin.
 * Blasts, melee and beam damage run on even steps.
 */
#include "world/weapons/shot_contacts.h"

#include <algorithm>
#include <cstdlib>

#include "world/collision/collision_geometry.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/data/weapon_behavior.h"
#include "world/fighter/unit_reset.h"
#include "world/fixed/int_ops.h"
#include "world/stage/craft_contact.h"
#include "world/stage/prop_collision.h"
#include "world/stage/prop_hits.h"
#include "world/stage/prop_segment_cells.h"
#include "world/weapons/combat_events.h"
#include "world/weapons/combat_math.h"
#include "world/weapons/damage.h"
#include "world/weapons/shots.h"
#include "world/world.h"

namespace {

using fixed::kOne;
constexpr std::int32_t kMeleeReachFactor = 78643; // 1.2
// Set in s.flags by shot_fighter_contacts together with hit_point, and read by shot_update right
// after that call. fighter_contact clears it once the contact is handled.
constexpr std::int32_t kContactBit = 1;
// Props with either bit let a shot's own segment pass. The beam's sweep skips only those with
// 0x10.
constexpr std::uint32_t kPropSkipShots = 0x10 | 0x200;
constexpr std::uint32_t kPropNoCollision = 0x10;
constexpr std::int32_t kCraftHitScore = 1000;
constexpr std::int32_t kBeamCraftScore = 100;
constexpr std::uint64_t kCraftHitEvent = 1ull << 22;
constexpr std::uint64_t kMeleeContactEvent = 1ull << 25;
constexpr std::uint64_t kLaserContactEvent = 1ull << 26;
constexpr std::uint64_t kBlastDamageEvent = 1ull << 27;
constexpr std::uint64_t kPropDestroyedEvent = 1ull << 31;
constexpr std::int32_t kBlastState = 3;

using weapon_behavior::kLaser;
using weapon_behavior::kMelee;
// What the segment last ran into among the scenery. A later find replaces an earlier one because
// it was made on the already shortened segment.
enum Outcome { kNoOutcome, kStage, kCraft, kCrate, kProp };

// What the helpers of shot_update share for one shot. It holds references, so changes made through
// it land in the world, and it must not outlive the call.
struct ShotContext {
    World& world;
    ShotRecord& s;
    WeaponSlot& slot;
    FighterSlot& owner;
    std::int32_t behavior;
    bool even;
    const ShotPropCells& props;
};

bool craft_targetable(const SupplyCraft& craft)
{
    return craft.state != 0 && craft.state != 6 && craft.targetable != 0;
}

// The shot's axes with its origin as the point, not its position. Callers that want the impact
// placed at the contact must move s.origin first, as fighter_contact does.
MuzzleFrame own_frame(const ShotRecord& s)
{
    MuzzleFrame f;
    f.right = combat::to_vec(s.right);
    f.up = combat::to_vec(s.up);
    f.forward = combat::to_vec(s.forward);
    f.point = combat::to_vec(s.origin);
    return f;
}

void push_shot_hit(ShotContext& c)
{
    // The owner number holds the fighter and the part in one: 13 is fighter 13 / 5 = 2, part 13 %
    // 5 = 3.
    world_push_event(c.world, CombatEvent::kShotHit, c.s.owner / 5, c.s.owner % 5,
                     combat::to_vec(c.s.position), -1, fixed::Vec3{}, 0, 0);
}

void deal(World& world, FighterSlot& attacker, FighterSlot& victim, WeaponSlot& slot, std::int32_t owner,
          std::int32_t damage, bool directional, const fixed::Vec3& direction)
{
    // Read before the damage is applied, so score_hit gets the break state from before this hit.
    const std::uint8_t pending = victim.combat.break_pending;
    const std::int32_t d = apply_hit_damage(world, victim, slot, attacker, damage, directional, direction);
    score_hit(world, attacker, victim, owner, d, pending);
}

bool dodging(const FighterSlot& f)
{
    return static_cast<std::int32_t>(f.dodge_timer) > 0;
}

// Whether every fighter but the owner lies off the segment's box for a shot of this
// radius: their centres' box, widened by the largest reach any of them can have, is off
// it on one axis. Then each fighter's own test would pass it by, so a shot far from all
// of them tests none.
bool all_fighters_off(const World& world, int owner, const SegmentSphereBox& box, std::int32_t shot_radius)
{
    std::int64_t lo[3] = {INT64_MAX, INT64_MAX, INT64_MAX};
    std::int64_t hi[3] = {INT64_MIN, INT64_MIN, INT64_MIN};
    std::int64_t widest = 0;
    // Slots not in use are counted too. That can only widen the box, so the answer may be false
    // without need but never wrongly true.
    for (int v = 0; v < World::kFighters; ++v) {
        if (v == owner) {
            continue;
        }
        const FighterSlot& f = world.fighters[v];
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min<std::int64_t>(lo[k], f.combat.aim_point[k]);
            hi[k] = std::max<std::int64_t>(hi[k], f.combat.aim_point[k]);
        }
        widest = std::max(widest, std::abs(std::int64_t{f.combat.hit_radius}));
    }
    // The reach grows with the radius, and a fighter's radius is at most the sum of the
    // magnitudes before it saturates.
    const std::int64_t most = std::abs(std::int64_t{shot_radius}) + widest;
    // The margin is a quarter of the radii plus 1.0. A shot radius of 0.5 and a widest fighter of
    // 2.0 give 2.5 + 0.625 + 1.0 = 4.125.
    const std::int64_t reach = most + most / 4 + kOne;
    for (int k = 0; k < 3; ++k) {
        if (hi[k] + reach < box.lo[k] || lo[k] - reach > box.hi[k]) {
            return true;
        }
    }
    return false;
}

// Whether the craft and every crate lie clearly apart from the segment of the box, as
// the sphere test's own filter would find each: the box narrow, their centres' box near
// it and, widened by the craft's reach (the larger), off it on one axis.
bool scenery_apart(const StageState& stage, const SegmentSphereBox& box)
{
    static_assert(kCraftRadius >= kCrateRadius);
    constexpr std::int64_t kNarrow = std::int64_t{1} << 30;
    if (!box.narrow) {
        return false;
    }
    std::int64_t lo[3];
    std::int64_t hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = hi[k] = stage.craft.position[k];
        for (const SupplyCrate& crate : stage.crates) {
            lo[k] = std::min<std::int64_t>(lo[k], crate.position[k]);
            hi[k] = std::max<std::int64_t>(hi[k], crate.position[k]);
        }
        // Centres must lie less than 2^30 from the segment's box on each axis, or the shortcut is
        // given up and the full tests decide.
        if (lo[k] <= box.hi[k] - kNarrow || hi[k] >= box.lo[k] + kNarrow) {
            return false;
        }
    }
    const std::int64_t reach = segment_sphere_reach(kCraftRadius);
    for (int k = 0; k < 3; ++k) {
        if (hi[k] + reach < box.lo[k] || lo[k] - reach > box.hi[k]) {
            return true;
        }
    }
    return false;
}

// Continuation after a contact: the beam goes on, a live melee volume keeps its point.
enum class Next { kStop, kBeam, kFinish };

// Must be called after shot_impact, since that may have cleared the record: a melee shot goes on
// only while its state is not zero. Projectiles stop here in either case.
Next after_contact(const ShotContext& c)
{
    if (c.behavior == kLaser) {
        return Next::kBeam;
    }
    if (c.behavior == kMelee && c.s.state != 0) {
        return Next::kFinish;
    }
    return Next::kStop;
}

// Handles a fighter contact already recorded in hit_point: event, owner's tick bit, then the
// impact. A record in the blast state ends here without a further impact. A beam pushes its hit
// event on even steps only.
Next fighter_contact(ShotContext& c)
{
    ShotRecord& s = c.s;
    if (!(c.behavior == kLaser && !c.even)) {
        push_shot_hit(c);
        if (s.state == kBlastState) {
            s.state = 0;
            s.flags &= ~kContactBit;
            return Next::kStop;
        }
        if (c.behavior == kMelee) {
            c.owner.tick_events |= kMeleeContactEvent;
        } else if (c.behavior == kLaser) {
            c.owner.tick_events |= kLaserContactEvent;
        }
    } else {
        if (s.state == kBlastState) {
            s.state = 0;
            return Next::kStop;
        }
        c.owner.tick_events |= kLaserContactEvent;
    }
    // The origin moves to the contact before shot_impact, because both the frame and the point
    // passed to it are read from s.origin.
    for (int i = 0; i < 3; ++i) {
        s.origin[i] = s.hit_point[i];
    }
    shot_impact(c.world, s, false, own_frame(s), combat::to_vec(s.origin), true, fixed::Vec3{}, 0);
    s.flags &= ~kContactBit;
    return after_contact(c);
}

// Sweeps the area the beam passed over, the triangle of tip, older tip and origin, and hits what
// lies in it. The length is stored in s.radius on each call; the rest runs on even steps and needs
// a tip that has moved. skip is the fighter already hit directly, or -1.
void beam(ShotContext& c, std::int32_t skip)
{
    ShotRecord& s = c.s;
    const fixed::Vec3 tip = combat::to_vec(s.position);
    const fixed::Vec3 older = combat::to_vec(s.older);
    const fixed::Vec3 origin = combat::to_vec(s.origin);
    s.radius = combat::length(fixed::vec_sub(tip, origin));
    if (!c.even || tip == older) {
        return;
    }
    StageState& stage = c.world.stage;
    const PropSegmentCells to_older = prop_segment_cells(tip, older);
    const PropSegmentCells to_origin = prop_segment_cells(tip, origin);
    // One cell range covering both edges lets the props be gathered once. Each edge's own range
    // then filters its mesh test.
    PropSegmentCells either = to_older;
    for (int k = 0; k < 3; ++k) {
        either.lo[k] = std::min(to_older.lo[k], to_origin.lo[k]);
        either.hi[k] = std::max(to_older.hi[k], to_origin.hi[k]);
    }
    shot_props_near(c.props, stage, either, [&](std::int32_t p) {
        const StageProp& prop = stage.props[p];
        if ((prop.flags & kPropNoCollision) != 0) {
            return;
        }
        MeshHit h1;
        MeshHit h2;
        // A prop is blasted when it crosses the edge from the tip to the older tip or the one from
        // the tip to the origin. The second mesh test runs only if the first finds nothing.
        if ((!prop_segment_cells_apart(prop.cell, to_older) &&
             (collision_mesh_segment_hit(prop, tip, older, false, h1) & 0xFF) != 0) ||
            (!prop_segment_cells_apart(prop.cell, to_origin) &&
             (collision_mesh_segment_hit(prop, tip, origin, false, h2) & 0xFF) != 0)) {
            stage_prop_blast(stage, p);
        }
    });
    bool touched = false;
    fixed::Vec3 contact;
    if (craft_targetable(stage.craft) &&
        triangle_sphere_hit(tip, older, origin, combat::to_vec(stage.craft.position), kCraftRadius,
                            contact)) {
        // Cleared at once so the craft cannot be scored again by craft_targetable while it goes
        // down.
        stage.craft.targetable = 0;
        c.owner.tick_events |= kCraftHitEvent;
        stage_craft_shot_down(stage);
        c.owner.combat.score += kBeamCraftScore;
        touched = true;
    }
    // Each intact crate in the triangle breaks, unlike the direct path in shot_update, which stops
    // at the first one.
    for (SupplyCrate& crate : stage.crates) {
        if (crate.intact != 0 &&
            triangle_sphere_hit(tip, older, origin, combat::to_vec(crate.position), kCrateRadius, contact)) {
            crate.intact = 0;
            crate.state = 3;
            touched = true;
        }
    }
    // One impact stands for the craft and the crates together, however many were touched.
    // hit_point is set first because some impact profiles take their position from it.
    if (touched) {
        combat::store(s.hit_point, tip);
        shot_impact(c.world, s, false, own_frame(s), origin, true, fixed::Vec3{}, 0);
    }
    beam_fighter_sweep(c.world, static_cast<int>(&s - c.world.combat.shots), skip);
}

} // namespace

// Ends or transforms a shot according to its weapon row: impact_alt when its life ran out or it
// struck craft or crate, impact otherwise. Callers must set s.hit_point beforehand, since profiles
// 2 and 3 place the blast there. A zero normal makes the event use the shot's up axis as
// direction.
void shot_impact(World& world, ShotRecord& s, bool life_ended, const MuzzleFrame& frame,
                 const fixed::Vec3& point, bool object_contact, const fixed::Vec3& normal,
                 std::int32_t surface)
{
    const WeaponSlot& slot = fighter_part_slot(world, s.owner);
    if (slot.row == nullptr) {
        shot_clear(s);
        return;
    }
    const BattleWeaponRow& row = *slot.row;
    const std::int32_t profile = life_ended ? row.impact_alt : row.impact;
    const std::int32_t owner_fighter = s.owner / 5;
    const fixed::Vec3 direction = combat::is_zero(normal) ? combat::to_vec(s.up) : normal;
    const std::int32_t aux_a = life_ended ? 1 : row.behavior == weapon_behavior::kGuided ? 2 : 0;
    const auto push = [&](std::int32_t value, const fixed::Vec3& at, std::int32_t effect) {
        world_push_event(world, CombatEvent::kImpact, owner_fighter, value, at, effect, direction, aux_a,
                         surface);
    };
    switch (profile) {
    case 1:
        // The event goes out before the record is cleared, because it reads the position from it.
        push(1, combat::to_vec(s.position), row.impact_fx);
        shot_clear(s);
        break;
    case 2:
        // The record itself becomes the blast. Its segment runs from older to the hit point, and
        // its damage is the slot's 16.16 value cut to whole points, so 30.0 (1966080) becomes 30.
        s.state = kBlastState;
        s.kind = 5;
        for (int i = 0; i < 3; ++i) {
            s.position[i] = s.hit_point[i];
            s.previous[i] = s.older[i];
        }
        s.life = slot.impact_frames;
        s.damage = slot.impact_damage / kOne;
        combat::store(s.right, frame.right);
        combat::store(s.up, frame.up);
        combat::store(s.forward, frame.forward);
        combat::store(s.origin, point);
        push(2, point, row.impact_fx);
        break;
    // Also a blast, but without an event, and the damage, axes and origin already in the record
    // stay.
    case 3:
        s.state = kBlastState;
        s.kind = 6;
        for (int i = 0; i < 3; ++i) {
            s.position[i] = s.hit_point[i];
        }
        s.life = slot.impact_frames;
        break;
    case 4:
        // Profiles 4 and 5 leave the state alone, so a beam or melee volume can go on after the
        // impact. Here the effect is -1 unless an object was touched.
        push(4, combat::to_vec(s.position), object_contact ? row.impact_fx : -1);
        break;
    case 5:
        push(5, combat::to_vec(s.position), row.impact_fx);
        break;
    default:
        shot_clear(s);
        break;
    }
}

// The owner is checked before the lookup, because a negative one names no part. The overload below
// repeats the check for callers that bring their own slot.
std::int32_t shot_fighter_contacts(World& world, int index, bool even)
{
    ShotRecord& s = world.combat.shots[index];
    if ((s.state != 1 && s.state != kBlastState) || s.owner < 0) {
        return -1;
    }
    return shot_fighter_contacts(world, index, even, fighter_part_slot(world, s.owner));
}

// Tests one shot against the fighters and deals its damage. The result is the fighter touched by a
// beam or projectile; melee and blasts return -1 even when they hit. Melee and projectile hits set
// kContactBit, beam hits do not, so callers need both the result and the flag.
std::int32_t shot_fighter_contacts(World& world, int index, bool even, WeaponSlot& slot)
{
    ShotRecord& s = world.combat.shots[index];
    if ((s.state != 1 && s.state != kBlastState) || s.owner < 0) {
        return -1;
    }
    if (slot.row == nullptr) {
        return -1;
    }
    const std::int32_t behavior = slot.row->behavior;
    const int o = (s.owner / 5) % World::kFighters;
    FighterSlot& owner = world.fighters[o];
    // The owner, empty slots and fighters in a dodge are passed by in each of the branches below.
    const auto skipped = [&](int v) {
        const FighterSlot& f = world.fighters[v];
        return v == o || f.in_use == 0 || dodging(f);
    };

    if (behavior == kLaser) {
        std::int32_t nearest = -1;
        const fixed::Vec3 origin = combat::to_vec(s.origin);
        SegmentSphereBox box = segment_sphere_box(origin, combat::to_vec(s.position));
        for (int v = 0; v < World::kFighters; ++v) {
            if (skipped(v)) {
                continue;
            }
            const FighterSlot& f = world.fighters[v];
            fixed::Vec3 hit;
            const fixed::Vec3 tip = combat::to_vec(s.position);
            if (segment_sphere_hit(box, origin, tip, combat::to_vec(f.combat.aim_point), f.combat.hit_radius,
                                   hit)) {
                // A hit shortens the beam and the box is rebuilt from it, so a later fighter is
                // found only if it is nearer. The last one found is therefore the nearest.
                combat::store(s.position, hit);
                box = segment_sphere_box(origin, hit);
                nearest = v;
            }
        }
        // The beam is shortened on odd steps too, but damage and event come on even steps only.
        if (even && nearest >= 0) {
            const fixed::Vec3 tip = combat::to_vec(s.position);
            world_push_event(world, CombatEvent::kBeamHit, o, nearest, tip, -1, fixed::Vec3{}, 0, 0);
            deal(world, owner, world.fighters[nearest], slot, s.owner, slot.damage, true,
                 fixed::vec_sub(tip, origin));
        }
        return nearest;
    }

    if (behavior == kMelee) {
        if (!even) {
            return -1;
        }
        const fixed::Vec3 origin = combat::to_vec(s.origin);
        for (int v = 0; v < World::kFighters; ++v) {
            // melee_active is read again for each fighter, because a hit that does damage clears
            // it below and so ends the swing for the fighters after it.
            if (skipped(v) || owner.combat.melee_active == 0) {
                continue;
            }
            FighterSlot& f = world.fighters[v];
            // The reach is 1.2 times the victim's leg_radius, measured from the shot's origin to
            // its aim point: 5.0 (327680) gives 393215, just under 6.0. A negative reach is
            // skipped, since squaring it would make it count.
            const std::int64_t r = fixed::round16(std::int64_t{f.leg_radius} * kMeleeReachFactor);
            if (r < 0) {
                continue;
            }
            const std::uint64_t d2 =
                combat::length_sq(fixed::vec_sub(combat::to_vec(f.combat.aim_point), origin));
            if (d2 >= static_cast<std::uint64_t>(r * r)) {
                continue;
            }
            const fixed::Vec3 dir = fixed::vec_sub(combat::to_vec(s.older), combat::to_vec(s.position));
            const std::uint8_t pending = f.combat.break_pending;
            const std::int32_t d = apply_hit_damage(world, f, slot, owner, slot.damage, true, dir);
            score_hit(world, owner, f, s.owner, d, pending);
            // The lock is given up on a hit even when no damage was done; only real damage ends
            // the swing and reports a contact.
            owner.combat.melee_lock = 0;
            if (d > 0) {
                owner.combat.melee_active = 0;
                s.flags |= kContactBit;
                for (int i = 0; i < 3; ++i) {
                    s.hit_point[i] = s.position[i];
                }
            }
        }
        return -1;
    }

    // From here on the shot has a radius of its own. Adding it to the fighter's radius lets the
    // moving sphere be tested as a plain segment against a larger sphere.
    const fixed::Vec3 start = combat::to_vec(s.previous);
    // The segment's box off which each fighter's sphere is tried: a sphere clearly off it
    // cannot be touched, and one not clearly off goes to the full test.
    SegmentSphereBox box = segment_sphere_box(start, combat::to_vec(s.position));
    if (s.state == kBlastState) {
        if (!even || all_fighters_off(world, o, box, s.radius)) {
            return -1;
        }
        // A blast does not stop at the nearest fighter: each one it touches takes s.damage,
        // without direction, on each even step the blast lasts.
        for (int v = 0; v < World::kFighters; ++v) {
            if (skipped(v)) {
                continue;
            }
            FighterSlot& f = world.fighters[v];
            fixed::Vec3 hit;
            const std::int32_t r = fixed::saturate32(std::int64_t{s.radius} + f.combat.hit_radius);
            const fixed::Vec3 centre = combat::to_vec(f.combat.aim_point);
            if (segment_sphere_box_off(box, centre, r) ||
                !segment_sphere_hit_unfiltered(start, combat::to_vec(s.position), centre, r, hit)) {
                continue;
            }
            const fixed::Vec3 dir =
                fixed::vec_sub(combat::to_vec(f.combat.aim_point), combat::to_vec(s.position));
            const std::uint8_t pending = f.combat.break_pending;
            const std::int32_t d = apply_hit_damage(world, f, slot, owner, s.damage, false, dir);
            // The event is kept for a victim that was damaged and still has durability left.
            if (d > 0 && f.combat.durability > 0) {
                f.tick_events |= kBlastDamageEvent;
            }
            score_hit(world, owner, f, s.owner, d, pending);
            // A hit may break a weapon and clear its shot record.
            box = segment_sphere_box(start, combat::to_vec(s.position));
        }
        return -1;
    }

    if (all_fighters_off(world, o, box, s.radius)) {
        return -1;
    }
    std::int32_t victim = -1;
    fixed::Vec3 entry;
    for (int v = 0; v < World::kFighters; ++v) {
        if (skipped(v)) {
            continue;
        }
        const FighterSlot& f = world.fighters[v];
        fixed::Vec3 hit;
        const std::int32_t r = fixed::saturate32(std::int64_t{s.radius} + f.combat.hit_radius);
        const fixed::Vec3 centre = combat::to_vec(f.combat.aim_point);
        if (!segment_sphere_box_off(box, centre, r) &&
            segment_sphere_hit_unfiltered(start, combat::to_vec(s.position), centre, r, hit)) {
            // Cutting the path at the hit leaves only nearer fighters to be found, so victim ends
            // as the first one along the path.
            combat::store(s.position, hit);
            box = segment_sphere_box(start, hit);
            entry = hit;
            victim = v;
        }
    }
    if (victim >= 0) {
        // State 2 keeps the record from hitting another fighter, since only states 1 and 3 are
        // tested. shot_impact may then move it on to the blast state.
        s.state = 2;
        s.flags |= kContactBit;
        combat::store(s.hit_point, entry);
        const fixed::Vec3 dir = fixed::vec_sub(combat::to_vec(s.position), start);
        deal(world, owner, world.fighters[victim], slot, s.owner, slot.damage, true, dir);
    }
    return victim;
}

// Damages each fighter inside the triangle the beam swept, not just the nearest. The owner number
// must be valid, which shot_update has checked before it gets here.
void beam_fighter_sweep(World& world, int index, std::int32_t skip)
{
    ShotRecord& s = world.combat.shots[index];
    WeaponSlot& slot = fighter_part_slot(world, s.owner);
    const int o = (s.owner / 5) % World::kFighters;
    const fixed::Vec3 tip = combat::to_vec(s.position);
    const fixed::Vec3 older = combat::to_vec(s.older);
    const fixed::Vec3 origin = combat::to_vec(s.origin);
    for (int v = 0; v < World::kFighters; ++v) {
        FighterSlot& f = world.fighters[v];
        if (f.in_use == 0 || v == skip || v == o || dodging(f)) {
            continue;
        }
        fixed::Vec3 contact;
        if (!triangle_sphere_hit(tip, older, origin, combat::to_vec(f.combat.aim_point), f.combat.hit_radius,
                                 contact)) {
            continue;
        }
        world_push_event(world, CombatEvent::kBeamHit, o, v, contact, -1, fixed::Vec3{}, 0, 0);
        deal(world, world.fighters[o], f, slot, s.owner, slot.damage, true, fixed::vec_sub(origin, contact));
    }
}

// Tests a sphere against the triangle's face first and then its three edges. If b and c are equal
// or the corners lie in line there is no face, and the edges alone decide.
bool triangle_sphere_hit(const fixed::Vec3& a, const fixed::Vec3& b, const fixed::Vec3& c,
                         const fixed::Vec3& centre, std::int32_t radius, fixed::Vec3& contact)
{
    if (!(b == c)) {
        const combat::Wide3 w = combat::cross(fixed::vec_sub(c, a), fixed::vec_sub(b, a));
        const fixed::Vec3 n{static_cast<std::int32_t>(fixed::round16(w.x)),
                            static_cast<std::int32_t>(fixed::round16(w.y)),
                            static_cast<std::int32_t>(fixed::round16(w.z))};
        if (!combat::is_zero(n)) {
            const std::int64_t d = combat::dot(n, fixed::vec_sub(centre, a));
            const std::int64_t near =
                static_cast<std::int64_t>(radius) * static_cast<std::int64_t>(combat::length_sq(n) >> 16);
            // The face counts only from the side its normal points to. A centre on the other side
            // can still be caught by the edges.
            if (d >= 0 && d < near) {
                BattleCollisionTriangle tri;
                tri.v0 = a;
                tri.v1 = b;
                tri.v2 = c;
                tri.normal = fixed::normalise(n.x, n.y, n.z);
                if (face_project_inside(face_project(tri, centre))) {
                    const fixed::Vec3 u = combat::unit_of_difference(fixed::vec_sub(a, centre));
                    // The contact is the point of the sphere's surface toward corner a, the beam's
                    // tip for the callers here, not the nearest point of the face.
                    contact = fixed::vec_add(centre, combat::scale(u, radius));
                    return true;
                }
            }
        }
    }
    // The edges are tried in this order, and the contact comes from the first that hits.
    return segment_sphere_hit(b, a, centre, radius, contact) ||
           segment_sphere_hit(c, a, centre, radius, contact) ||
           segment_sphere_hit(c, b, centre, radius, contact);
}

// Builds the prop cells for this one shot. A caller with several shots can build them once and use
// the overload below.
void shot_update(World& world, int index)
{
    shot_update(world, index, shot_prop_cells(world.stage));
}

// Runs one shot through a step: move, test the path, handle the contact, then count down its life.
// A shot without owner or weapon row is ended by its state alone, before the owner is used as an
// index.
void shot_update(World& world, int index, const ShotPropCells& props)
{
    ShotRecord& s = world.combat.shots[index];
    if (s.owner < 0) {
        s.state = 0;
        return;
    }
    WeaponSlot& slot = fighter_part_slot(world, s.owner);
    if (slot.row == nullptr) {
        s.state = 0;
        return;
    }
    ShotContext c{world,
                  s,
                  slot,
                  world.fighters[(s.owner / 5) % World::kFighters],
                  slot.row->behavior,
                  (world.step_count & 1) == 0,
                  props};
    const std::int32_t b = c.behavior;
    const bool shooting = b != kLaser && b != kMelee;

    // Blasts and melee volumes are updated on even steps only, which is why a blast's life falls
    // by 2.0 at a time.
    if ((s.state == kBlastState || b == kMelee) && !c.even) {
        return;
    }
    // Only behaviors 0 to 3 are moved here, and one of those with kind 0 is ended instead.
    if (b >= 0 && b <= 3) {
        if (s.kind == 0) {
            s.state = 0;
            return;
        }
        shot_move(world, s, slot);
    }

    Next next = Next::kStop;
    std::int32_t touched = -1;
    if (s.state == kBlastState) {
        touched = shot_fighter_contacts(world, index, c.even, slot);
        if ((s.flags & kContactBit) != 0) {
            next = fighter_contact(c);
        } else if (shooting) {
            const std::int32_t old = s.life;
            // The fighters are tested before the countdown, so the last update still does damage.
            // A life of 6.0 gives three updates: 6.0 to 4.0, to 2.0, then the end.
            s.life = fixed::wrap_sub(s.life, 2u * kOne);
            if (old <= 2 * kOne) {
                s.state = 0;
            }
            return;
        } else {
            next = b == kLaser ? Next::kBeam : Next::kFinish;
        }
    } else {
        // A beam is tested over its full length from the origin, a melee volume from its older
        // position and a projectile from its previous one.
        const fixed::Vec3 start = b == kLaser   ? combat::to_vec(s.origin)
                                  : b == kMelee ? combat::to_vec(s.older)
                                                : combat::to_vec(s.previous);
        Outcome outcome = kNoOutcome;
        MuzzleFrame hit_frame;
        fixed::Vec3 surface_normal;
        std::int32_t surface = 0;
        std::int32_t prop_index = -1;
        const BattleData* data = world.battle_data.get();
        if (data != nullptr) {
            fixed::Vec3 hit;
            fixed::Vec3 n;
            const std::int32_t flags =
                collision_segment_hit(data->collision, start, combat::to_vec(s.position), hit, n, false);
            if (flags != 0) {
                combat::store(s.position, hit);
                // Builds axes on the surface with forward along the normal. A floor with normal
                // (0, 1, 0) gives right (0, 0, 1) and up (1, 0, 0).
                hit_frame.right = fixed::normalise(0, -static_cast<std::int64_t>(n.z), n.y);
                hit_frame.up = combat::unit(combat::cross(n, hit_frame.right));
                hit_frame.forward = fixed::normalise(n.x, n.y, n.z);
                hit_frame.point = hit;
                surface_normal = n;
                surface = flags;
                outcome = kStage;
            }
        }
        StageState& stage = world.stage;
        fixed::Vec3 hit;
        bool craft_hit = false;
        // Taken after the stage has cut the path, so craft and crates behind a wall are out of
        // reach.
        const SegmentSphereBox box = segment_sphere_box(start, combat::to_vec(s.position));
        const bool scenery_off = scenery_apart(stage, box);
        if (!scenery_off && craft_targetable(stage.craft) &&
            segment_sphere_hit(box, start, combat::to_vec(s.position), combat::to_vec(stage.craft.position),
                               kCraftRadius, hit)) {
            stage.craft.targetable = 0;
            combat::store(s.position, hit);
            craft_hit = true;
            outcome = kCraft;
        }
        // After a craft hit the path is shorter and needs a new box. The old one can be kept
        // otherwise.
        const SegmentSphereBox to_crates = craft_hit ? segment_sphere_box(start, hit) : box;
        for (SupplyCrate& crate : stage.crates) {
            if (!scenery_off && crate.intact != 0 &&
                segment_sphere_hit(to_crates, start, combat::to_vec(s.position),
                                   combat::to_vec(crate.position), kCrateRadius, hit)) {
                crate.intact = 0;
                crate.state = 3;
                combat::store(s.position, hit);
                // The first crate in array order that is touched breaks and ends the search. If
                // the craft was hit as well the outcome stays kCraft, so its score is still given.
                outcome = craft_hit ? kCraft : kCrate;
                break;
            }
        }
        MeshHit best;
        const fixed::Vec3 end = combat::to_vec(s.position);
        // The cells the segment can reach, worked once for all props.
        const PropSegmentCells cells = prop_segment_cells(start, end);
        // The walk along the segment, worked once for the props near it.
        PropSegmentWalk walk;
        bool walked = false;
        shot_props_near(c.props, stage, cells, [&](std::int32_t p) {
            const StageProp& prop = stage.props[p];
            if ((prop.flags & kPropSkipShots) != 0) {
                return;
            }
            if (!walked) {
                walk = prop_segment_walk(start, end);
                walked = true;
            }
            MeshHit h;
            // Of the props crossed, the one with the smallest distance is kept; on a tie the first
            // found stays.
            if ((collision_mesh_segment_hit(prop, start, end, walk, false, h) & 0xFF) != 0 &&
                (prop_index < 0 || h.distance < best.distance)) {
                best = h;
                prop_index = p;
            }
        });
        if (prop_index >= 0) {
            combat::store(s.position, best.point);
            outcome = kProp;
        }

        // Fighters come last, on the path already cut by the scenery, so one that is touched lies
        // no farther than what was found before. Its contact then takes the place of the scenery's
        // outcome.
        touched = shot_fighter_contacts(world, index, c.even, slot);
        if ((s.flags & kContactBit) != 0) {
            next = fighter_contact(c);
        } else if (outcome != kNoOutcome) {
            if (!(b == kLaser && !c.even)) {
                push_shot_hit(c);
            }
            // Shared by craft and crates. The blast is spawned before shot_impact, which may clear
            // the record the position is read from.
            const auto scenery_blast = [&]() {
                for (int i = 0; i < 3; ++i) {
                    s.hit_point[i] = s.position[i];
                }
                shot_spawn_blast(world, c.owner, combat::to_vec(s.position));
                shot_impact(world, s, true, own_frame(s), combat::to_vec(s.origin), false, fixed::Vec3{}, 0);
            };
            switch (outcome) {
            case kStage:
                for (int i = 0; i < 3; ++i) {
                    s.hit_point[i] = s.position[i];
                }
                shot_impact(world, s, false, hit_frame, hit_frame.point, false, surface_normal, surface);
                // A beam keeps its base at the muzzle: only its tip stops at the wall.
                if (s.state != 0 && b != kLaser) {
                    combat::store(s.right, hit_frame.right);
                    combat::store(s.up, hit_frame.up);
                    combat::store(s.forward, hit_frame.forward);
                    combat::store(s.origin, hit_frame.point);
                }
                break;
            case kCraft:
                c.owner.tick_events |= kCraftHitEvent;
                // The score is given only when the craft reports that this shot brought it down.
                if (stage_craft_shot_down(stage)) {
                    c.owner.combat.score += kCraftHitScore;
                }
                scenery_blast();
                break;
            case kCrate:
                scenery_blast();
                break;
            case kProp: {
                bool broke = false;
                // The prop's score is added for each hit, while the event and the extra blast need
                // the prop to break. That blast, too, must come before shot_impact.
                c.owner.combat.score += stage_prop_shot(stage, prop_index, broke);
                if (broke) {
                    c.owner.tick_events |= kPropDestroyedEvent;
                    shot_spawn_blast(world, c.owner, combat::to_vec(s.position));
                }
                for (int i = 0; i < 3; ++i) {
                    s.hit_point[i] = s.position[i];
                }
                shot_impact(world, s, false, own_frame(s), combat::to_vec(s.origin), false, fixed::Vec3{}, 0);
                break;
            }
            default:
                break;
            }
            next = after_contact(c);
        } else if (shooting) {
            const std::int32_t old = s.life;
            s.life = fixed::wrap_sub(s.life, kOne);
            // Life falls by 1.0 each step without a contact. With 2.0 left, the next update leaves
            // 1.0 and the one after ends the shot through its impact_alt profile.
            if (old <= kOne) {
                for (int i = 0; i < 3; ++i) {
                    s.hit_point[i] = s.position[i];
                }
                shot_impact(world, s, true, own_frame(s), combat::to_vec(s.origin), false, fixed::Vec3{}, 0);
            }
            return;
        } else {
            // A beam or melee volume that touched nothing has no life to count here and goes
            // straight on.
            next = after_contact(c);
        }
    }

    if (next == Next::kStop) {
        return;
    }
    if (next == Next::kBeam) {
        // The fighter found by the direct test is passed as the one to skip, so the sweep does not
        // damage it a second time in this step.
        beam(c, touched);
    }
    // Only beams and live melee volumes get here. Their tip is kept as the start of the next
    // sweep, so it must be stored after beam has used the old one.
    for (int i = 0; i < 3; ++i) {
        s.older[i] = s.position[i];
    }
}
