/*
 * Checks what shots do when they meet fighters, the stage craft, crates and triangles. Most tests
 * mount a weapon on fighter 0, write shot 0 directly in the state they need, run shot_update and
 * read back damage tallies, events and the shot record. The randomized tests work out the expected
 * contact first with segment_sphere_hit, one body at a time, and compare it with the result of the
 * pass. Damage depends on step parity, so the fixture starts on an even step and tests set
 * step_count where odd steps matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "world/collision/collision_geometry.h"
#include "world/stage/craft_contact.h"
#include "world/support/weapons_fixture.h"
#include "world/weapons/shot_contacts.h"
#include "world/weapons/shots.h"

namespace weapons_test {
namespace {

class ShotContacts : public WeaponWorld {
protected:
    // Fighter 0 is the shooter. Step 2 is even, so damage can land without a test having to set
    // the step.
    void SetUp() override
    {
        WeaponWorld::SetUp();
        add_fighter(0, 0, 0, 0);
        world->step_count = 2;
    }

    // The first profile applies when a shot hits, the second when it ends without hitting. Calling
    // this again mounts a new weapon in the same slot.
    WeaponSlot& gun(std::int32_t behavior, std::int32_t impact = 1, std::int32_t impact_alt = 1)
    {
        BattleWeaponRow row;
        row.behavior = behavior;
        row.impact = impact;
        row.impact_alt = impact_alt;
        WeaponSlot& w = mount(0, 0, row);
        w.damage = 10;
        w.beam_length = 100 * kOne;
        return w;
    }

    // A flying straight shot of fighter 0 at (0, 1.0, z) moving speed per tick along +z.
    ShotRecord& bullet(std::int32_t z, std::int32_t speed, std::int32_t life = 100 * kOne)
    {
        // The same record is cleared and refilled on each call, so a reference from an earlier
        // call sees the new shot.
        ShotRecord& s = world->combat.shots[0];
        shot_clear(s);
        s.owner = 0;
        s.state = 1;
        s.kind = 1;
        // 0.3 in 16.16 fixed point.
        s.radius = 19661;
        s.life = life;
        s.forward[2] = kOne;
        s.up[1] = kOne;
        // All three positions start equal, so the shot has no path until an update moves it or a
        // test sets its ends apart.
        s.position[1] = s.previous[1] = s.older[1] = kOne;
        s.position[2] = s.previous[2] = s.older[2] = z;
        s.velocity[2] = speed;
        return s;
    }

    // A fighter at (0, 0, z) facing the shooter, so no hit counts as from behind.
    FighterSlot& target(int i, std::int32_t z)
    {
        FighterSlot& f = add_fighter(i, 0, 0, z);
        f.combat.facing[2] = -kOne;
        return f;
    }
};

TEST_F(ShotContacts, BulletDamagesOnlyTheNearerOfTwoFighters)
{
    gun(0);
    target(1, 5 * kOne);
    target(2, 3 * kOne);
    // The path runs from z = 1.0 to 9.0 and crosses both fighters. The farther one has the lower
    // index, so stopping at the first index touched would hurt the wrong fighter.
    bullet(kOne, 8 * kOne);
    shot_update(*world, 0);
    EXPECT_EQ(world->fighters[2].combat.damage_tally[0], 10);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 0);
    EXPECT_EQ(world->combat.shots[0].state, 0); // impact profile 1 frees it
    EXPECT_EQ(events_of(CombatEvent::kShotHit), 1);
    EXPECT_EQ(events_of(CombatEvent::kImpact), 1);
    EXPECT_EQ(events_of(CombatEvent::kHit), 1);
}

TEST_F(ShotContacts, DodgingFighterIsPassedThrough)
{
    gun(0);
    // Any nonzero dodge_timer should do; the shot crosses this fighter's position and must stay in
    // flight.
    add_fighter(1, 0, 0, 3 * kOne).dodge_timer = kOne;
    bullet(kOne, 8 * kOne);
    shot_update(*world, 0);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 0);
    EXPECT_EQ(world->combat.shots[0].state, 1);
}

TEST_F(ShotContacts, BlastHitsEveryoneItReachesOnEvenStepsOnly)
{
    WeaponSlot& w = gun(0);
    w.impact_frames = 10 * kOne;
    w.impact_damage = 7 * kOne;
    w.blast_radius_start = w.blast_radius_end = 5 * kOne;
    for (int i = 1; i <= 3; ++i) {
        add_fighter(i, i * kOne, 0, 0);
    }
    // The flying shot is turned into a blast by hand: state 3, with a radius of 5.0 that covers
    // the fighters at x = 1.0, 2.0 and 3.0.
    ShotRecord& s = bullet(0, 0);
    s.state = 3;
    s.kind = 5;
    s.radius = 5 * kOne;
    s.damage = 7;
    s.life = 10 * kOne;
    world->step_count = 3;
    shot_update(*world, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(world->fighters[i].combat.damage_tally[0], 0);
    }
    // An odd step leaves the life alone as well as the fighters. The even step then takes 2.0 at
    // once, from 10.0 to 8.0.
    EXPECT_EQ(s.life, 10 * kOne);
    world->step_count = 4;
    shot_update(*world, 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(world->fighters[i].combat.damage_tally[0], 7) << i;
        EXPECT_NE(world->fighters[i].tick_events & (1u << 27), 0u);
    }
    EXPECT_EQ(s.life, 8 * kOne);
}

TEST_F(ShotContacts, ShotThatHitsNothingEndsWithItsAlternateProfile)
{
    gun(0, 1, 2);
    world->fighters[0].combat.slots[0].impact_frames = 6 * kOne;
    world->fighters[0].combat.slots[0].impact_damage = 3 * kOne;
    ShotRecord& s = bullet(0, kOne, 2 * kOne);
    shot_update(*world, 0);
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(events_of(CombatEvent::kImpact), 0);
    // The life of 2.0 runs out on the second update with nothing hit, so profile 2 applies and
    // turns the same record into a blast.
    shot_update(*world, 0);
    ASSERT_EQ(events_of(CombatEvent::kImpact), 1);
    const CombatEvent& e = world->combat.events[0];
    EXPECT_EQ(e.value, 2);
    EXPECT_EQ(e.aux_a, 1);
    EXPECT_EQ(s.state, 3);
    EXPECT_EQ(s.kind, 5);
    // The weapon holds impact_damage in fixed point, 3 * kOne, while the shot carries whole
    // points, 3.
    EXPECT_EQ(s.damage, 3);
    EXPECT_EQ(s.life, 6 * kOne);
}

TEST_F(ShotContacts, ImpactEventsCarryTheImpactLookOfTheWeapon)
{
    // Every "impact" event names the weapon's impact look, except a piercing (profile
    // 4) contact with something that is neither a fighter nor a scenery object.
    struct Case {
        std::int32_t profile;
        bool object;
        std::int32_t effect;
    };
    const Case cases[] = {{1, false, 7}, {2, false, 7}, {4, true, 7}, {4, false, -1}, {5, false, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        BattleWeaponRow row;
        row.impact = c.profile;
        row.impact_fx = 7;
        mount(0, 0, row);
        // Emptied for each case, so events[0] is the event of this impact.
        world->combat.event_count = 0;
        ShotRecord& s = bullet(0, kOne);
        // The impact is called directly, so the case alone says whether the thing hit counts as an
        // object.
        shot_impact(*world, s, false, MuzzleFrame{}, fixed::Vec3{0, kOne, 0}, c.object, fixed::Vec3{}, 0);
        ASSERT_EQ(events_of(CombatEvent::kImpact), 1);
        EXPECT_EQ(world->combat.events[0].value, c.profile);
        EXPECT_EQ(world->combat.events[0].effect, c.effect);
    }
}

TEST_F(ShotContacts, PiercingShotFliesOnAndTouchesNoFurtherFighter)
{
    gun(0, 4, 1);
    target(1, 3 * kOne);
    target(2, 10 * kOne);
    // The first update sweeps z = 1.0 to 4.0 and meets fighter 1 at 3.0. The shot then goes to
    // state 2 and is not freed.
    ShotRecord& s = bullet(kOne, 3 * kOne);
    shot_update(*world, 0);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 10);
    EXPECT_EQ(s.state, 2);
    // Five more updates at 3.0 each carry the shot past fighter 2 at z = 10.0, which must stay
    // unhurt.
    for (int t = 0; t < 5; ++t) {
        shot_update(*world, 0);
    }
    EXPECT_EQ(world->fighters[2].combat.damage_tally[0], 0);
    EXPECT_GT(s.position[2], 12 * kOne);
}

TEST_F(ShotContacts, LaserOnAnOddStepIsShortenedButDealsNothing)
{
    gun(5);
    target(1, 4 * kOne);
    // The record is reshaped into a beam from the origin at height 1.0 to z = 10.0; its far end is
    // set directly and has no velocity.
    ShotRecord& s = bullet(0, 0);
    s.kind = 0;
    s.origin[1] = kOne;
    s.position[2] = 10 * kOne;
    s.older[2] = 10 * kOne;
    world->step_count = 5;
    shot_update(*world, 0);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 0);
    // The beam is cut 1.0 short of the fighter's centre at z = 4.0, and radius takes the same 3.0,
    // the distance from its origin.
    EXPECT_EQ(s.position[2], 3 * kOne);
    EXPECT_EQ(s.radius, 3 * kOne);

    // The odd step shortened the beam, so its full length is put back before the even step that
    // deals damage.
    s.position[2] = 10 * kOne;
    world->step_count = 6;
    shot_update(*world, 0);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 10);
    EXPECT_EQ(events_of(CombatEvent::kBeamHit), 1);
}

TEST_F(ShotContacts, FlyingShotTouchesExactlyWhereTheSegmentTestSaysSo)
{
    gun(0);
    FighterSlot& f = target(1, 0);
    // Short and long paths passing the sphere at distances around its radius.
    for (std::int32_t length : {1, 3, 7, kOne, 20 * kOne}) {
        // The path runs parallel to z at x = 4.0 + off, and the shot's radius is 4.0. The result
        // should therefore change from touch to miss as off passes the fighter's own hit radius.
        for (std::int32_t off = 0; off < 3 * kOne; off += 1531) {
            ShotRecord& s = bullet(-length / 2, 0);
            s.radius = 4 * kOne;
            s.position[2] = s.previous[2] + length;
            s.position[0] = s.previous[0] = off + 4 * kOne;
            f.combat.damage_tally[0] = 0;
            fixed::Vec3 hit;
            // Worked out before the contact pass runs, because a touch moves the shot's end to the
            // contact point.
            const bool expected = segment_sphere_hit(
                {s.previous[0], s.previous[1], s.previous[2]}, {s.position[0], s.position[1], s.position[2]},
                {f.combat.aim_point[0], f.combat.aim_point[1], f.combat.aim_point[2]},
                s.radius + f.combat.hit_radius, hit);
            EXPECT_EQ(shot_fighter_contacts(*world, 0, true), expected ? 1 : -1) << length << " " << off;
        }
    }
}

// Whether a fighter's sphere lies beyond 1.25 r + 1.0 off the segment's box on one axis.
bool sphere_off_segment_box(const fixed::Vec3& a, const fixed::Vec3& b, const fixed::Vec3& c, std::int32_t r)
{
    // Widened before the sign is changed, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t m = r < 0 ? -std::int64_t{r} : r;
    // For r = 4.0 the reach is 4.0 + 1.0 + 1.0 = 6.0. On an axis where the segment spans 0 to
    // 10.0, a centre at 16.0 is still kept and one raw unit more is off.
    const std::int64_t reach = m + m / 4 + kOne;
    const std::int32_t p[3] = {a.x, a.y, a.z};
    const std::int32_t q[3] = {b.x, b.y, b.z};
    const std::int32_t o[3] = {c.x, c.y, c.z};
    for (int k = 0; k < 3; ++k) {
        // The sums are in 64 bits, since the segment's ends may lie near the limits of the 32-bit
        // range. Being off on one axis is enough.
        if (o[k] < std::int64_t{std::min(p[k], q[k])} - reach ||
            o[k] > std::int64_t{std::max(p[k], q[k])} + reach) {
            return true;
        }
    }
    return false;
}

// Fighters scattered near the shot and far from it, with radii of every size and some
// dodging: a flying shot stops at, and a blast hurts, exactly the fighters the segment
// test reaches one by one, however far the others lie.
TEST_F(ShotContacts, TouchesTheFightersTheSegmentTestReachesOneByOne)
{
    gun(0);
    // A fixed seed gives the same rounds on every run, so a failing round number can be
    // reproduced.
    std::mt19937_64 rng(0x5407);
    const std::int32_t spreads[] = {2 * kOne, 40 * kOne, 1 << 28, 1 << 30};
    int touching = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::int32_t spread = spreads[round % 4];
        // Gives a value from at - by to at + by, both included. The span is computed in 64 bits
        // because 2 * by reaches 2^31 for the widest spread, and the sum is clamped back to 32
        // bits.
        const auto around = [&](std::int32_t at, std::int32_t by) {
            return fixed::saturate32(std::int64_t{at} +
                                     static_cast<std::int64_t>(rng() % (2 * std::uint64_t(by) + 1)) - by);
        };
        for (int i = 1; i < World::kFighters; ++i) {
            FighterSlot& f = target(i, 0);
            for (std::int32_t& c : f.combat.aim_point) {
                c = around(0, spread);
            }
            // About one radius in eight is zero or negative, so the combined radius can also fall
            // below zero.
            f.combat.hit_radius = rng() % 8 == 0 ? -static_cast<std::int32_t>(rng() % (4 * kOne))
                                                 : static_cast<std::int32_t>(rng() % (8 * kOne));
            f.dodge_timer = rng() % 6 == 0 ? 5u : 0u;
            f.combat.damage_tally[0] = 0;
        }
        // Blasts come every third round and spreads repeat every four, so twelve rounds pair each
        // spread with both kinds of shot.
        const bool blast = round % 3 == 0;
        // Refilled each round, since a hit in the round before may have changed the record's
        // state.
        ShotRecord& s = bullet(0, 0);
        for (int k = 0; k < 3; ++k) {
            s.previous[k] = around(0, spread);
            // About half the paths stay within 4.0 of their start on each axis; the rest may be as
            // long as the spread allows.
            s.position[k] = around(s.previous[k], rng() % 2 == 0 ? 4 * kOne : spread);
        }
        s.radius = static_cast<std::int32_t>(rng() % (6 * kOne));
        s.state = blast ? 3 : 1;
        s.damage = 5;

        // The per-fighter walk, the flying shot's end moved to each touch in turn.
        const fixed::Vec3 start{s.previous[0], s.previous[1], s.previous[2]};
        fixed::Vec3 end{s.position[0], s.position[1], s.position[2]};
        std::int32_t victim = -1;
        bool reached[World::kFighters] = {};
        for (int v = 1; v < World::kFighters; ++v) {
            const FighterSlot& f = world->fighters[v];
            if (f.dodge_timer > 0) {
                continue;
            }
            const std::int32_t r = fixed::saturate32(std::int64_t{s.radius} + f.combat.hit_radius);
            const fixed::Vec3 centre{f.combat.aim_point[0], f.combat.aim_point[1], f.combat.aim_point[2]};
            fixed::Vec3 hit;
            // The box check is part of the expected result, not just a shortcut: a fighter it
            // rules out does not count as reached.
            if (!sphere_off_segment_box(start, end, centre, r) &&
                segment_sphere_hit(start, end, centre, r, hit)) {
                reached[v] = true;
                // Each touch shortens the flying shot's path, so a later fighter counts only if
                // the remaining part reaches it, and the last one touched is the victim. A blast
                // keeps its full path and marks everyone it reaches.
                if (!blast) {
                    end = hit;
                    victim = v;
                }
            }
        }
        touching += std::count(std::begin(reached), std::end(reached), true) > 0 ? 1 : 0;
        const std::int32_t got = shot_fighter_contacts(*world, 0, true);
        if (blast) {
            // A blast reports no single victim; its touches show only in the tallies, which were
            // zeroed above.
            EXPECT_EQ(got, -1);
            for (int v = 1; v < World::kFighters; ++v) {
                EXPECT_EQ(world->fighters[v].combat.damage_tally[0] > 0, reached[v])
                    << "round " << round << " " << v;
            }
        } else {
            ASSERT_EQ(got, victim) << "round " << round;
            // The pass must also leave the shot's end at the last contact, bit for bit the same as
            // in the walk above.
            const fixed::Vec3 stopped{s.position[0], s.position[1], s.position[2]};
            EXPECT_EQ(stopped, end) << "round " << round;
        }
    }
    // Touches and misses both well visited.
    EXPECT_GT(touching, 400);
    EXPECT_LT(touching, 3600);
}

// The craft and the crates scattered near the shot and far from it: the shot stops at
// the craft or the first crate the sphere test reaches, in that order, however far the
// others lie.
TEST_F(ShotContacts, StopsAtTheCraftOrCrateTheSphereTestReaches)
{
    // A behavior whose shots keep the ends they are given: no flight step moves them.
    gun(4);
    std::mt19937_64 rng(0xc4a7);
    const std::int32_t spreads[] = {3 * kOne, 40 * kOne, 1 << 28, 1 << 30};
    int touching = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::int32_t spread = spreads[round % 4];
        const auto around = [&](std::int32_t at, std::int32_t by) {
            return fixed::saturate32(std::int64_t{at} +
                                     static_cast<std::int64_t>(rng() % (2 * std::uint64_t(by) + 1)) - by);
        };
        StageState& stage = world->stage;
        stage.craft.state = rng() % 5 == 0 ? 0 : 3;
        // Set back to 1 each round, because a hit is recognized below by this flag turning 0.
        stage.craft.targetable = 1;
        for (std::int32_t& c : stage.craft.position) {
            c = around(0, spread);
        }
        for (SupplyCrate& crate : stage.crates) {
            crate.intact = rng() % 5 == 0 ? 0 : 1;
            crate.state = 0;
            for (std::int32_t& c : crate.position) {
                c = around(0, spread);
            }
        }
        ShotRecord& s = bullet(0, 0);
        for (int k = 0; k < 3; ++k) {
            s.previous[k] = around(0, spread);
            s.position[k] = around(s.previous[k], rng() % 2 == 0 ? 4 * kOne : spread);
        }

        const fixed::Vec3 start{s.previous[0], s.previous[1], s.previous[2]};
        fixed::Vec3 end{s.position[0], s.position[1], s.position[2]};
        fixed::Vec3 hit;
        // The radius passed is the craft's alone; the shot's own radius is not added. The crates
        // below are treated the same way.
        const bool craft =
            stage.craft.state != 0 &&
            segment_sphere_hit(start, end,
                               {stage.craft.position[0], stage.craft.position[1], stage.craft.position[2]},
                               kCraftRadius, hit);
        if (craft) {
            // The crates are then tested against the shortened path, so one update can hit the
            // craft and also a crate in front of it.
            end = hit;
        }
        int crate_hit = -1;
        // The first crate by index wins, even if a later one lies nearer to the start of the path.
        for (int k = 0; k < 3 && crate_hit < 0; ++k) {
            const SupplyCrate& crate = stage.crates[k];
            if (crate.intact != 0 &&
                segment_sphere_hit(start, end, {crate.position[0], crate.position[1], crate.position[2]},
                                   kCrateRadius, hit)) {
                crate_hit = k;
            }
        }
        // Copied before the update, which clears intact on the crate it hits; a crate already
        // broken must stay broken.
        bool intact[3];
        for (int k = 0; k < 3; ++k) {
            intact[k] = stage.crates[k].intact != 0;
        }
        touching += craft || crate_hit >= 0 ? 1 : 0;

        shot_update(*world, 0);
        EXPECT_EQ(stage.craft.targetable == 0, craft) << "round " << round;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(stage.crates[k].intact != 0, intact[k] && k != crate_hit)
                << "round " << round << " " << k;
        }
    }
    // Touches and misses both well visited.
    EXPECT_GT(touching, 250);
    EXPECT_LT(touching, 3750);
}

TEST(TriangleSphere, FaceAndEdgeContacts)
{
    // A unit right triangle in y = 0 whose normal points to -y.
    const fixed::Vec3 a{0, 0, 0};
    const fixed::Vec3 b{0, 0, kOne};
    const fixed::Vec3 c{kOne, 0, 0};
    const std::int32_t r = 26214; // 0.4
    const std::int32_t p = 19661; // 0.3
    fixed::Vec3 contact;
    // The centre is 0.3 below the face, within the radius of 0.4, and its foot (0.3, 0.3) is
    // inside the triangle because 0.3 + 0.3 is below 1.
    EXPECT_TRUE(triangle_sphere_hit(a, b, c, {p, -p, p}, r, contact));
    // The contact lies toward the first corner.
    EXPECT_LT(contact.x, p);
    EXPECT_GT(contact.y, -p);
    // Too far below the face, or on its back: the edges are all more than 0.4 away.
    EXPECT_FALSE(triangle_sphere_hit(a, b, c, {p, -kOne / 2, p}, r, contact));
    // The face is only 0.3 away but on its back. The edges are about 0.42, 0.42 and 0.41 away, so
    // none of them touches either.
    EXPECT_FALSE(triangle_sphere_hit(a, b, c, {p, p, p}, r, contact));
    // Beside an edge, outside the face.
    EXPECT_TRUE(triangle_sphere_hit(a, b, c, {-kOne / 4, 0, kOne / 2}, r, contact));
    // The same height along the edge as above, but 1.0 away from it instead of 0.25.
    EXPECT_FALSE(triangle_sphere_hit(a, b, c, {-kOne, 0, kOne / 2}, r, contact));
}

} // namespace
} // namespace weapons_test

namespace weapons_test {
namespace {

TEST_F(ShotContacts, MeleeSwingHurtsOneVictimOnEvenSteps)
{
    BattleWeaponRow claw;
    claw.behavior = 6;
    claw.impact = 4;
    WeaponSlot& w = mount(0, 0, claw);
    w.ammo = kOne;
    w.damage = 40;
    target(1, kOne / 2);
    target(2, -kOne / 2);
    FighterSlot& owner = world->fighters[0];
    // The latch makes weapon_tick start the swing, which sets active_shot and melee_active. Both
    // are asserted before the shot is updated, since the index is used to address the pool.
    owner.combat.controls[0].raise_latch = 1;
    weapon_tick(0, 0, false);
    ASSERT_GE(w.active_shot, 0);
    ASSERT_EQ(owner.combat.melee_active, 1);
    // Copied, so the later updates address the same shot whatever happens to the weapon's
    // active_shot.
    const int idx = w.active_shot;

    world->step_count = 3;
    shot_update(*world, idx);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 0);
    world->step_count = 4;
    shot_update(*world, idx);
    EXPECT_EQ(world->fighters[1].combat.damage_tally[0], 40);
    EXPECT_EQ(world->fighters[2].combat.damage_tally[0], 0);
    // The hit ends the damaging part of the swing, while the shot itself stays in state 1.
    EXPECT_EQ(owner.combat.melee_active, 0);
    EXPECT_NE(owner.tick_events & (1u << 25), 0u);
    EXPECT_EQ(world->combat.shots[idx].state, 1);
    // Another even step with the shot still present: fighter 2, just as close on the other side,
    // must not become a second victim.
    world->step_count = 6;
    shot_update(*world, idx);
    EXPECT_EQ(world->fighters[2].combat.damage_tally[0], 0);
}

} // namespace
} // namespace weapons_test
