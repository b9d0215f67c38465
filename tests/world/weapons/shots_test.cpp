/*
 * Drives shots through allocation, launch, per-tick movement and threat listing, and compares
 * results with fixed-point values where kOne (65536) is one unit. Most movement tests launch
 * through the fixture, which fills a weapon slot, takes a free record and initialises it from that
 * slot, then step the record with shot_move. The threat tests instead write records directly into
 * the world's shot array and run world_update_shots, which moves the shots and rebuilds the
 * per-fighter lists. Expected values are exact integers in most places, so a change of rounding or
 * of the order of integration shows up as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include "world/data/weapon_behavior.h"
#include "world/fighter/unit_reset.h"
#include "world/fixed/int_ops.h"
#include "world/support/weapons_fixture.h"
#include "world/weapons/shots.h"

namespace weapons_test {
namespace {

// Works on the world that WeaponWorld sets up. The reference launch returns points into
// world->combat.shots, so it must not be used after a later SetUp call.
class Shots : public WeaponWorld {
protected:
    // A shot of fighter 0's slot 0 at z = 0 flying along +z at speed.
    ShotRecord& launch(std::int32_t delivery, std::int32_t speed, std::int32_t top, std::int32_t accel)
    {
        // The slot's speed, top speed, acceleration and life have to be in place before shot_init,
        // which takes the launch values from the slot. shot_move still consults the slot later, so
        // a test can change the top speed or turn rate after launching.
        add_fighter(0, 0, 0, 0);
        BattleWeaponRow row;
        row.delivery = delivery;
        WeaponSlot& w = mount(0, 0, row);
        w.shot_speed = speed;
        w.beam_length = top;
        w.beam_rate = accel;
        // A life of 100 ticks outlasts the few moves each test makes, so no flight ends early.
        w.shot_life = 100;
        const std::int32_t idx = shot_alloc(*world);
        MuzzleFrame m;
        // The muzzle axes equal the world axes, so the whole launch speed appears in velocity[2]
        // and sideways or vertical motion must come from something else.
        m.right = {kOne, 0, 0};
        m.up = {0, kOne, 0};
        m.forward = {0, 0, kOne};
        ShotRecord& s = world->combat.shots[idx];
        shot_init(*world, world->fighters[0], w, 0, s, m);
        return s;
    }
};

TEST_F(Shots, AllocationWrapsPastTheLastRecord)
{
    // The search starts at the cursor. With record 1023 taken it wraps and finds record 0, leaving
    // the cursor at 1, one past the record it returned.
    world->combat.shot_cursor = 1023;
    world->combat.shots[1023].state = 1;
    EXPECT_EQ(shot_alloc(*world), 0);
    EXPECT_EQ(world->combat.shot_cursor, 1);
    world->combat.shot_cursor = 1023;
    world->combat.shots[1023].state = 0;
    EXPECT_EQ(shot_alloc(*world), 1023);
    // The cursor is stored as 1024 here, one past the array, and not folded back to 0. The next
    // allocation therefore has to accept a starting value equal to the array size.
    EXPECT_EQ(world->combat.shot_cursor, 1024);
    // Owner and target come back as -1, meaning none. Zero would not do, since 0 is a valid
    // fighter and a valid weapon slot.
    EXPECT_EQ(world->combat.shots[1023].owner, -1);
    EXPECT_EQ(world->combat.shots[1023].target, -1);
    for (ShotRecord& s : world->combat.shots) {
        s.state = 1;
    }
    // A full array yields -1 and leaves the cursor where it was, so a failed allocation has no
    // effect on the next search.
    EXPECT_EQ(shot_alloc(*world), -1);
    EXPECT_EQ(world->combat.shot_cursor, 1024);
}

TEST_F(Shots, StraightShotAcceleratesToItsTopSpeed)
{
    // Each step equals the newly raised speed plus half the acceleration: from 1.0 the first tick
    // gives 1.5 + 0.25 = 1.75. The fourth reaches the top speed of 3.0 and still adds 0.25, which
    // is why 3.25 exceeds the top before the steps settle at 3.0.
    ShotRecord& s = launch(0, kOne, 3 * kOne, kOne / 2);
    EXPECT_EQ(world->random, 1); // a straight launch draws one number and discards it
    std::vector<std::int32_t> steps;
    for (int t = 0; t < 6; ++t) {
        const std::int32_t before = s.position[2];
        shot_move(*world, s);
        steps.push_back(s.position[2] - before);
    }
    // 1.75, 2.25, 2.75, 3.25, then 3.0 per tick.
    EXPECT_EQ(steps, (std::vector<std::int32_t>{114688, 147456, 180224, 212992, 196608, 196608}));
    // older and previous trail the position as consecutive points of the path, here one full-speed
    // step of 196608 apart.
    EXPECT_EQ(s.older[2] + steps[4], s.previous[2]);
}

TEST_F(Shots, RotatingShotFalls)
{
    // Delivery 1 launches as kind 2 and draws no random number, unlike the straight and guided
    // launches.
    ShotRecord& s = launch(1, 2 * kOne, 0, 0);
    EXPECT_EQ(world->random, 0);
    EXPECT_EQ(s.kind, 2);
    std::vector<std::int32_t> drops;
    std::vector<std::int32_t> speeds;
    for (int t = 0; t < 3; ++t) {
        const std::int32_t before = s.position[1];
        shot_move(*world, s);
        drops.push_back(s.position[1] - before);
        speeds.push_back(s.velocity[1]);
    }
    // The fall follows the same rule as the straight acceleration: speed changes by -892 a tick
    // and the drop adds half of that, so the first is -892 - 446 = -1338 and the second -1784 -
    // 446 = -2230.
    EXPECT_EQ(drops, (std::vector<std::int32_t>{-1338, -2230, -3122}));
    EXPECT_EQ(speeds, (std::vector<std::int32_t>{-892, -1784, -2676}));
    // Falling leaves the horizontal motion alone: three ticks at 2 units give 6. The nose dips to
    // follow the path, so forward[1] turns negative.
    EXPECT_EQ(s.position[2], 6 * kOne);
    EXPECT_LT(s.forward[1], 0);
}

TEST_F(Shots, GuidedLaunchDrawsTwoAndScalesItsSpeed)
{
    // Index 2 holds 2: u = 2 / 32767, k = (u + 3) / 3.5.
    ShotRecord& s = launch(2, 7 * kOne, 7 * kOne, 0);
    // The random field counts draws and serves as the table index, so the second draw of a fresh
    // world reads entry 2. That draw scales the speed.
    EXPECT_EQ(world->random, 2);
    EXPECT_EQ(s.kind, 4);
    // With no target the launch gives kind 4, the unguided flight, and not kind 3, which steers.
    EXPECT_EQ(s.target, -1);
    const std::int64_t u = (2 * 65536 + 32767 / 2) / 32767;                 // 4
    // 229376 is 3.5 in fixed point. Half the divisor is added before each division to round to
    // nearest, and 0x8000 does the same for the final shift. A draw of 0 gives a factor near 0.857
    // and a draw of 32767 one near 1.143.
    const std::int64_t k = ((u + 3 * 65536) * 65536 + 229376 / 2) / 229376; // 56173
    EXPECT_EQ(s.velocity[2], (k * 7 * 65536 + 0x8000) >> 16);
}

TEST_F(Shots, LifeIsRoundedUpToEvenTicks)
{
    add_fighter(0, 0, 0, 0);
    WeaponSlot& w = mount(0, 0, BattleWeaponRow{});
    MuzzleFrame m{};
    for (const auto& [life, expected] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {5, 6 * kOne}, {6, 6 * kOne}, {0, 0}, {1, 2 * kOne}}) {
        // shot_life counts whole ticks while the record's life is fixed point. Odd values go up to
        // the next even tick (5 becomes 6, 1 becomes 2), and zero stays zero.
        w.shot_life = life;
        ShotRecord s{};
        shot_init(*world, world->fighters[0], w, 0, s, m);
        EXPECT_EQ(s.life, expected) << life;
        // The radius is 0.3 units, 0.3 * 65536 rounded to 19661. The state is 1 even for a life of
        // zero, so init itself does not reject such a shot.
        EXPECT_EQ(s.radius, 19661);
        EXPECT_EQ(s.state, 1);
    }
}

TEST_F(Shots, GuidedShotIgnoresATargetBehindIt)
{
    ShotRecord& s = launch(2, 0, 0, 0);
    add_fighter(1, 0, 0, -20 * kOne);
    // The launch had no target and gave kind 4, so kind and target are forced here to make the
    // shot steer. The velocity is rewritten too, because the launch speed was zero.
    s.kind = 3;
    s.target = 1;
    s.velocity[0] = s.velocity[1] = 0;
    s.velocity[2] = kOne;
    // The top speed and turn rate are read from the owner's slot during the move. Angles use the
    // full 32-bit range for one turn, so 0x08000000 is 1/32 of a turn, or 11.25 degrees.
    fighter_part_slot(*world, 0).beam_length = kOne;
    fighter_part_slot(*world, 0).turn = 0x08000000;
    shot_move(*world, s);
    EXPECT_EQ(s.forward[0], 0);
    EXPECT_EQ(s.forward[2], kOne);
    EXPECT_EQ(s.position[2], kOne);

    // Ahead and to the side it turns by at most its turn angle.
    world->fighters[1].combat.lock_point[0] = 10 * kOne;
    // The fighter's own position stays behind the shot and just its lock_point moves, so the turn
    // that follows shows the shot steers by lock_point.
    world->fighters[1].combat.lock_point[2] = 10 * kOne;
    shot_move(*world, s);
    EXPECT_GT(s.forward[0], 0);
    // The target lies about 48 degrees off the shot's path, far more than one tick's turn, so the
    // cap decides the result. The bound of 13000 leaves a little room above 12785 for rounding.
    EXPECT_LT(s.forward[0], 13000); // sin(11.25 degrees) = 0.195 = 12785
}

TEST_F(Shots, CamouflagedTargetTurnsAGuidedShotBlind)
{
    ShotRecord& s = launch(2, kOne, kOne, 0);
    add_fighter(1, 10 * kOne, 0, 10 * kOne);
    s.kind = 3;
    s.target = 1;
    // Camo state 4 hides the target. The shot drops to kind 4 within the same move and still
    // covers a full step along its old course, so losing the target costs it no tick.
    world->fighters[1].camo.camo_state = 4;
    const std::int32_t z = s.position[2];
    shot_move(*world, s);
    EXPECT_EQ(s.kind, 4);
    EXPECT_EQ(s.position[2], z + s.velocity[2]);
    EXPECT_EQ(s.origin[2], s.position[2]);
}

// One launch and the exact positions after each of eight moves. The struct must precede the
// include below, whose tables are built from it.
struct StraightFlightCase {
    std::int32_t forward[3];
    std::int32_t speed, top, accel;
    std::int32_t fighter_velocity[3];
    std::int32_t positions[8][3];
};
struct GuidedSpeedCase {
    // draw is the raw random table value and velocity the expected launch speed along z. factor
    // appears just in the failure message.
    std::int32_t draw, factor, velocity;
};
#include "shot_flight_expected.inc"

TEST_F(Shots, StraightFlightsFollowTheExactIntegerModel)
{
    for (const StraightFlightCase& c : kStraightFlights) {
        // A fresh world for each case restarts the shot cursor and the random index, so no case
        // depends on those before it.
        SetUp();
        add_fighter(0, 0, 0, 0);
        WeaponSlot& w = mount(0, 0, BattleWeaponRow{});
        w.shot_speed = c.speed;
        w.beam_length = c.top;
        w.beam_rate = c.accel;
        w.shot_life = 100;
        for (int i = 0; i < 3; ++i) {
            // The shooter's velocity is set before shot_init because it feeds into the shot's
            // launch velocity.
            world->fighters[0].velocity[i] = c.fighter_velocity[i];
        }
        MuzzleFrame m{};
        m.forward = {c.forward[0], c.forward[1], c.forward[2]};
        ShotRecord& s = world->combat.shots[shot_alloc(*world)];
        shot_init(*world, world->fighters[0], w, 0, s, m);
        for (int t = 0; t < 8; ++t) {
            shot_move(*world, s);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(s.position[i], c.positions[t][i])
                    << "speed " << c.speed << " accel " << c.accel << " tick " << t << " axis " << i;
            }
        }
    }
}

TEST_F(Shots, GuidedSpeedFactorFollowsTheExactIntegerModel)
{
    for (const GuidedSpeedCase& c : kGuidedSpeeds) {
        SetUp();
        // Entry 2 is what the second draw of a guided launch reads, so it must be replaced after
        // SetUp and before launch.
        data->rand_table.values[2] = c.draw;
        ShotRecord& s = launch(2, kGuidedSpeed, kGuidedSpeed, 0);
        EXPECT_EQ(s.velocity[2], c.velocity) << "draw " << c.draw << " factor " << c.factor;
    }
}

TEST(ShotBlast, RadiusGrowsFromStartToEnd)
{
    WeaponSlot w{};
    w.impact_frames = 10 * kOne;
    w.blast_radius_start = kOne;
    w.blast_radius_end = 5 * kOne;
    // The first argument is the time left, not the time elapsed: all 10 frames left gives the
    // start radius, none left the end radius. Halfway the result is 1 + 4 * 0.5 = 3.
    EXPECT_EQ(curve_lerp_fixed(10 * kOne, w), kOne);
    EXPECT_EQ(curve_lerp_fixed(5 * kOne, w), 3 * kOne);
    EXPECT_EQ(curve_lerp_fixed(0, w), 5 * kOne);
    w.impact_frames = 0;
    // A blast of zero frames gives radius 0, which avoids dividing by the frame count.
    EXPECT_EQ(curve_lerp_fixed(5 * kOne, w), 0);
}

TEST_F(Shots, ThreatListsStopShortOfFiveUnits)
{
    add_fighter(0, 0, 0, 0);
    add_fighter(1, 0, 0, 0);
    BattleWeaponRow row;
    row.behavior = 4;
    mount(0, 0, row);
    for (const auto& [z, listed] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {5 * kOne, 0}, {5 * kOne - 1, 1}, {-5 * kOne + 1, 1}}) {
        ShotRecord& s = world->combat.shots[7];
        // Clearing leaves the velocity at zero, so the update does not carry the shot off the
        // distance under test. Exactly 5 units is outside, and one fixed-point step less is inside
        // on either side.
        shot_clear(s);
        s.owner = 0;
        s.state = 2;
        s.kind = 1;
        s.life = 100 * kOne;
        s.position[2] = z;
        world_update_shots(*world);
        EXPECT_EQ(world->combat.threats[1].incoming_count, listed) << z;
        // Fighter 0 stands just as close but owns the shot, and a fighter's own shots are never
        // listed against it.
        EXPECT_EQ(world->combat.threats[0].incoming_count, 0);
    }
}

// Live records at the ends of the passes' blocks of eight and alone in a block are all
// updated and listed; the free ones stay free.
TEST_F(Shots, EveryLiveRecordIsUpdatedWhereverItLies)
{
    add_fighter(0, 0, 0, 0);
    add_fighter(1, 0, 0, 0);
    BattleWeaponRow row;
    row.behavior = 4;
    mount(0, 0, row);
    // 0 and 7 end the first block, 8 and 15 the second, 1016 and 1023 the last, and 100 is alone
    // in block 96 to 103. A pass that skips a block or misses an edge loses one of them.
    const int live[] = {0, 7, 8, 9, 15, 100, 1016, 1023};
    for (const int i : live) {
        ShotRecord& s = world->combat.shots[i];
        s.owner = 0;
        s.state = 2;
        s.kind = 1;
        s.life = 10 * kOne;
    }
    world_update_shots(*world);
    int listed = 0;
    for (int i = 0; i < CombatBlock::kShots; ++i) {
        const bool is_live = std::find(std::begin(live), std::end(live), i) != std::end(live);
        EXPECT_EQ(world->combat.shots[i].state != 0, is_live) << i;
        if (is_live) {
            EXPECT_EQ(world->combat.shots[i].life, 9 * kOne) << i;
            // The list is filled in ascending record order, so the running count doubles as the
            // expected position. Eight entries stay well below the list's cap of 29.
            EXPECT_EQ(world->combat.threats[1].incoming[listed++], i);
        }
    }
    EXPECT_EQ(world->combat.threats[1].incoming_count, listed);
}

// Fighters in use or not, standing close together, far apart or by the 32-bit edges,
// and shots of every kind near and far: each fighter's lists hold exactly the shots the
// distance to it admits, in shot order.
TEST_F(Shots, ThreatListsMatchTheDistanceToEachFighterWhereverTheyStand)
{
    std::mt19937_64 rng(0x7e4a);
    const std::int32_t behaviors[] = {4, weapon_behavior::kGuided, weapon_behavior::kMelee,
                                      weapon_behavior::kLaser};
    const std::int32_t spreads[] = {6 * kOne, 60 * kOne, INT32_MAX};
    std::vector<BattleWeaponRow> rows(World::kFighters);
    int listed = 0;
    for (int round = 0; round < 300; ++round) {
        const std::int32_t spread = spreads[round % 3];
        const auto draw = [&](std::int32_t by) {
            // The modulus is taken in 64 bits because 2 * INT32_MAX + 1 does not fit in a signed
            // 32-bit integer. Results run from -by to by, so they always fit back.
            return static_cast<std::int32_t>(static_cast<std::int64_t>(rng() % (2 * std::uint64_t(by) + 1)) -
                                             by);
        };
        for (int i = 0; i < World::kFighters; ++i) {
            FighterSlot& f = add_fighter(i, draw(spread), draw(spread), draw(spread));
            f.in_use = rng() % 5 == 0 ? 0 : 1;
            rows[static_cast<std::size_t>(i)].behavior = behaviors[rng() % 4];
            mount(i, 0, rows[static_cast<std::size_t>(i)]);
        }
        for (ShotRecord& s : world->combat.shots) {
            shot_clear(s);
        }
        for (int n = 0; n < 80; ++n) {
            ShotRecord& s = world->combat.shots[rng() % CombatBlock::kShots];
            // The same index can be drawn twice, so the record is cleared again before it is
            // filled. A round thus has at most 80 live shots.
            shot_clear(s);
            const int owner = static_cast<int>(rng() % World::kFighters);
            // Owner numbers pack fighter and slot as fighter * 5 + slot. This picks slot 0, and
            // dividing by 5 below recovers the fighter.
            s.owner = owner * 5;
            s.state = 2;
            s.kind = 1;
            s.life = 100 * kOne;
            s.target = static_cast<std::int32_t>(rng() % World::kFighters);
            const FighterSlot& near = world->fighters[rng() % World::kFighters];
            for (int k = 0; k < 3; ++k) {
                // Each axis is placed near a chosen fighter half the time. Otherwise the widest
                // spread would almost never put a shot within 5 units. The wrapping add keeps
                // positions near the 32-bit edges defined.
                s.position[k] =
                    rng() % 2 == 0 ? fixed::wrap_add(near.position[k], draw(6 * kOne)) : draw(spread);
            }
        }
        world_update_shots(*world);

        // The model is built from the world after the update and checks each fighter against each
        // shot directly, so it shares no shortcut with the code under test.
        ThreatRecord expected[World::kFighters] = {};
        for (int i = 0; i < CombatBlock::kShots; ++i) {
            const ShotRecord& s = world->combat.shots[i];
            if (s.state == 0 || s.owner < 0) {
                continue;
            }
            const std::int32_t behavior = rows[static_cast<std::size_t>(s.owner / 5)].behavior;
            for (int e = 0; e < World::kFighters; ++e) {
                const FighterSlot& f = world->fighters[e];
                if (f.in_use == 0 || e == s.owner / 5) {
                    continue;
                }
                ThreatRecord& t = expected[e];
                const fixed::Vec3 d{fixed::wrap_sub(f.position[0], s.position[0]),
                                    fixed::wrap_sub(f.position[1], s.position[1]),
                                    fixed::wrap_sub(f.position[2], s.position[2])};
                const auto sq = [](std::int32_t c) {
                    // One square can reach 2^62 and three of them 3 * 2^62, which overflows a
                    // signed 64-bit sum but fits an unsigned one.
                    return static_cast<std::uint64_t>(std::int64_t{c} * c);
                };
                // Squaring fixed-point values doubles the scale, so 5 units squared is 25 * 2^32.
                // Comparing squares avoids a root.
                const bool close = sq(d.x) + sq(d.y) + sq(d.z) < 25 * (std::uint64_t{1} << 32);
                if (behavior == weapon_behavior::kLaser) {
                    // Lasers are tested before the distance because they are listed however far
                    // away they are. Once a list is full, later shots are dropped.
                    if (t.laser_count < 4) {
                        t.lasers[t.laser_count++] = i;
                    }
                } else if (!close) {
                } else if (behavior == weapon_behavior::kMelee) {
                    if (t.melee_count < 4) {
                        t.melee[t.melee_count++] = i;
                    }
                } else if (behavior == weapon_behavior::kGuided && s.target == e) {
                    // A guided shot chasing someone else fails this branch and falls through to
                    // the incoming list like a plain shot.
                    if (t.locked_at_me_count < 9) {
                        t.locked_at_me[t.locked_at_me_count++] = i;
                    }
                } else if (t.incoming_count < 29) {
                    t.incoming[t.incoming_count++] = i;
                }
            }
        }
        for (int e = 0; e < World::kFighters; ++e) {
            const ThreatRecord& got = world->combat.threats[e];
            const ThreatRecord& want = expected[e];
            // The counts are asserted first, since the loops below index both lists by the
            // expected count.
            ASSERT_EQ(got.incoming_count, want.incoming_count) << "round " << round << " fighter " << e;
            ASSERT_EQ(got.melee_count, want.melee_count) << "round " << round;
            ASSERT_EQ(got.locked_at_me_count, want.locked_at_me_count) << "round " << round;
            ASSERT_EQ(got.laser_count, want.laser_count) << "round " << round;
            for (int k = 0; k < want.incoming_count; ++k) {
                EXPECT_EQ(got.incoming[k], want.incoming[k]);
            }
            for (int k = 0; k < want.melee_count; ++k) {
                EXPECT_EQ(got.melee[k], want.melee[k]);
            }
            for (int k = 0; k < want.locked_at_me_count; ++k) {
                EXPECT_EQ(got.locked_at_me[k], want.locked_at_me[k]);
            }
            // Lasers are left out of the tally because they need no closeness and would hide
            // rounds in which nothing was near.
            listed += want.incoming_count + want.melee_count + want.locked_at_me_count;
        }
    }
    // Shots near the fighters are well visited.
    EXPECT_GT(listed, 300);

    // The distance wraps as the 32-bit differences do: a shot just past the far edge is
    // as near as it is on the ground.
    for (int i = 2; i < World::kFighters; ++i) {
        world->fighters[i].in_use = 0;
    }
    rows[0].behavior = 4;
    add_fighter(0, 0, 0, 0);
    add_fighter(1, INT32_MAX - kOne, 0, 0);
    for (ShotRecord& s : world->combat.shots) {
        shot_clear(s);
    }
    ShotRecord& s = world->combat.shots[3];
    s.owner = 0;
    s.state = 2;
    s.kind = 1;
    s.life = 100 * kOne;
    // The true gap is almost the whole 32-bit range, but the wrapped difference is -131073, barely
    // over 2 units, so the shot counts as close.
    s.position[0] = INT32_MIN + kOne;
    world_update_shots(*world);
    EXPECT_EQ(world->combat.threats[1].incoming_count, 1);
}

} // namespace
} // namespace weapons_test
