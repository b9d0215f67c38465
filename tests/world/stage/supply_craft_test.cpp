/*
 * Drives the supply craft and its three crates through the stage functions on a small fixed stage
 * and checks positions, states, events and random draws against exact numbers. The fixture starts
 * a stage on its own tables, while the crate kind tests start a bare StageState so that they can
 * set the random table, the weights or the no-money flag first. Where motion matters the tests
 * call stage_events_tick once per step, and they set event_count to 0 before a tick whose events
 * they read. Positions, speeds and curve parameters are fixed point with 65536 as 1.0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/craft_contact.h"
#include "world/stage/stage_craft.h"
#include "world/stage/stage_events.h"
#include "world/support/stage_fixture.h"
#include "world/support/world_stream_hash.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct CraftFixture : ::testing::Test {
    FixtureRandTable rand;
    StagePropTables tables = stage_fixture_tables();
    std::int32_t random = 0;
    std::unique_ptr<StageState> stage;

    // The stage keeps the address of tables, not a copy. A test can therefore change a route after
    // SetUp and the craft follows the changed one, and tables has to live as long as stage.
    void SetUp() override { stage = stage_fixture_state(tables, StageSetup{}, rand.table, random); }
};

// The cubic Bezier in doubles; the fixed-point point stays within a few units of it.
TEST_F(CraftFixture, BezierPointMatchesADoublePrecisionReference)
{
    RouteSegment& seg = tables.routes[0][1];
    // The odd units (777, 12345, 1, -99) give the coordinates fractional parts, so rounding of the
    // products is exercised along with large values of both signs.
    const std::int32_t points[4][3] = {{-300 * kOne, 12 * kOne + 777, 4 * kOne},
                                       {150 * kOne + 12345, -80 * kOne, 90 * kOne},
                                       {20 * kOne, 200 * kOne + 1, -250 * kOne - 99},
                                       {400 * kOne, 7 * kOne, 33 * kOne}};
    std::memcpy(seg.points, points, sizeof points);
    stage->craft.route = 0;
    // Both ends, their nearest neighbours, the quarter and the half are covered; 983 is the
    // craft's advance in one step.
    const std::int32_t ts[] = {0, 1, 983, 16384, 32768, 40000, 65535, 65536};
    for (const std::int32_t t : ts) {
        stage->craft.segment = 1;
        stage->craft.t = t;
        const fixed::Vec3 p = route_bezier_point(*stage);
        const double s = t / 65536.0;
        const double u = 1.0 - s;
        const double b[4] = {u * u * u, 3 * s * u * u, 3 * s * s * u, s * s * s};
        const std::int32_t got[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; ++k) {
            double want = 0;
            for (int i = 0; i < 4; ++i) {
                want += b[i] * points[i][k];
            }
            // Each weight is off by at most 2 units, each product by half a unit more.
            double bound = 1.0;
            for (int i = 0; i < 4; ++i) {
                // For the x axis the magnitudes add up to about 870.2, so the bound is 1 + 2 x
                // 870.2 + 4 x 0.5, about 1743 units or 0.027 of kOne.
                bound += 2.0 * std::fabs(points[i][k]) / 65536.0 + 0.5;
            }
            EXPECT_NEAR(got[k], want, bound) << "t " << t << " axis " << k;
        }
    }
    // Past the last segment the last one is used; t = 1.0 is its end point.
    stage->craft.segment = 9;
    stage->craft.t = kOne;
    const fixed::Vec3 end = route_bezier_point(*stage);
    EXPECT_EQ(end.x, tables.routes[0][2].points[3][0]);
}

TEST_F(CraftFixture, StartResetsCraftAndCrates)
{
    // SetUp has already run the start. The position is the first control point of segment 0, x 0
    // and y 40, and last_segment is the index of the last of the route's three segments.
    const SupplyCraft& c = stage->craft;
    EXPECT_EQ(c.state, 8);
    EXPECT_EQ(c.speed, 983);
    EXPECT_EQ(c.last_segment, 2);
    EXPECT_EQ(c.height, 2 * kOne);
    EXPECT_EQ(c.position[0], 0);
    EXPECT_EQ(c.position[1], 40 * kOne);
    EXPECT_EQ(c.rotation[1][1], kOne);
    EXPECT_EQ(c.targetable, 1);
    EXPECT_EQ(stage->crates[1].release_delay, 100);
    EXPECT_EQ(stage->crates[2].life, 1801);
    EXPECT_EQ(stage->crates[0].position[1], 1000 * kOne);
}

// Ten weights of 0.1: a draw m falls in the first kind whose running sum reaches it.
TEST(CrateKinds, DrawFallsInTheFirstKindWhoseSumReachesIt)
{
    struct Case {
        std::int32_t value; // table value: m = 2 x value
        std::int32_t kind;
    };
    // The running sums are multiples of 6554. Value 3277 gives m = 6554, which just reaches the
    // first sum (kind 0), while 3278 gives 6556 and moves on to kind 1. At the top, 29493 gives
    // 58986 = 9 x 6554 (kind 8) and 29494 gives 58988 (kind 9).
    const Case cases[] = {{0, 0}, {3277, 0}, {3278, 1}, {32767, 9}, {29494, 9}, {29493, 8}, {29492, 8}};
    const StagePropTables tables = stage_fixture_tables();
    for (const Case& c : cases) {
        FixtureRandTable rand(c.value);
        StageState stage{};
        stage.tables = &tables;
        std::int32_t random = 0;
        stage_craft_start(stage, rand.table, random);
        EXPECT_EQ(stage.crates[0].kind, c.kind) << c.value;
        // One draw chooses the route and one draw each chooses the kinds of the three crates. The
        // index starts at 0 and moves by one per draw.
        EXPECT_EQ(random, 4);
    }
}

TEST(CrateKinds, NoMoneyRedrawIsCappedWhenNoOtherKindCanComeUp)
{
    StagePropTables tables = stage_fixture_tables();
    // The first running sum is already 65536, above the largest m, so a redraw can't give another
    // kind and only the cap ends the loop.
    tables.pickup_weights[0] = {kOne, 0, 0, 0, 0, 0, 0, 0, 0, 0}; // kind 0 always
    FixtureRandTable rand;
    StageState stage{};
    stage.tables = &tables;
    stage.no_money_crates = 1;
    std::int32_t random = 0;
    stage_craft_start(stage, rand.table, random);
    // One route draw, then kCrateRedrawCap draws for each crate. The index wraps at the table
    // size, hence the remainder. The last kind drawn is kept, so the crates still get kind 0.
    EXPECT_EQ(random, (1 + 3 * kCrateRedrawCap) % kRandTableSize);
    EXPECT_EQ(stage.crates[2].kind, 0);
}

TEST(CrateKinds, NoMoneyRedrawsUntilAnotherKind)
{
    StagePropTables tables = stage_fixture_tables();
    FixtureRandTable rand;
    // Index table: m = 2 x index, so kinds 0..3 need index up to 13108.
    for (int i = 0; i < kRandTableSize; ++i) {
        // The value 100 gives m = 200, kind 0, which is drawn again. The value 20000 gives m =
        // 40000, above six weights (39324) but within seven (45878), so it is kind 6. The draw
        // therefore stops at the next index divisible by 3.
        rand.table.values[static_cast<std::size_t>(i)] = (i % 3 == 0) ? 20000 : 100;
    }
    StageState stage{};
    stage.tables = &tables;
    stage.no_money_crates = 1;
    std::int32_t random = 0;
    stage_craft_start(stage, rand.table, random);
    for (const SupplyCrate& crate : stage.crates) {
        EXPECT_EQ(crate.kind, 6);
    }
    // Route choice at 1, then crate 0 at 2, 3 (kind 6), crate 1 at 4, 5, 6, crate 2 at 7, 8, 9.
    EXPECT_EQ(random, 9);
}

// Event kinds of a whole run against the route: 983 per step, segment s begins on
// advance k with 983 k > 65536 s.
TEST_F(CraftFixture, RunDropsCratesAndLeaves)
{
    std::vector<std::pair<int, std::uint8_t>> events;
    int landed_at[3] = {-1, -1, -1};
    int gone_at = -1;
    for (int step = 0; step < 600; ++step) {
        // Cleared before every tick, so that the loop below records an event only under the step
        // that raised it.
        stage->event_count = 0;
        stage_events_tick(*stage, rand.table, random, step, nullptr);
        for (int i = 0; i < stage->event_count; ++i) {
            if (stage->events[i].kind >= 4) {
                events.emplace_back(step, stage->events[i].kind);
            }
        }
        for (int k = 0; k < 3; ++k) {
            // The -1 marks a crate that has not landed yet, so only its first step in state 2 is
            // recorded and its height is checked once.
            if (landed_at[k] < 0 && stage->crates[k].state == 2) {
                landed_at[k] = step;
                EXPECT_EQ(stage->crates[k].position[1], 3 * kOne);
            }
        }
        if (gone_at < 0 && stage->craft.state == 6) {
            gone_at = step;
        }
    }
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], std::make_pair(0, std::uint8_t{4}));
    // 983 x 66 = 64878 is still inside segment 0 and 983 x 67 = 65861 is past it. Advance 67 is
    // the step with index 66.
    EXPECT_EQ(events[1], std::make_pair(66, std::uint8_t{5}));
    EXPECT_EQ(events[2].second, 4);
    EXPECT_GT(gone_at, events[2].first);
    EXPECT_GT(landed_at[0], 66);
    // Released 100 steps apart; the hang height differs by a few units along the curve,
    // which can move a landing by one step.
    EXPECT_NEAR(landed_at[1] - landed_at[0], 100, 1);
    EXPECT_NEAR(landed_at[2] - landed_at[1], 100, 1);
}

TEST_F(CraftFixture, GoldenStreamOfACraftRun)
{
    auto world = std::make_unique<World>();
    auto data = std::make_shared<BattleData>();
    // The battle data gets the same random table that stage_events_init draws from below.
    data->rand_table = rand.table;
    world->battle_data = data;
    stage_events_init(world->stage, &tables, StageSetup{}, rand.table, world->random);
    std::uint64_t stream = 0;
    const StepInput input{};
    int gone_at = -1;
    for (int i = 0; i < 700; ++i) {
        world->step(input);
        // stage_world_hash keeps the address of tables out of the hash. That address can change
        // from run to run and would make the golden value useless.
        stream = stream_fold(stream, stage_world_hash(*world));
        if (gone_at < 0 && world->stage.craft.state == 6) {
            gone_at = i;
        }
    }
    EXPECT_EQ(stream, 0x352fdc705529dfa1ull) << std::hex << "0x" << stream;
    EXPECT_EQ(world->step_count, 700);
    // Segment n begins on the advance k with 983 k > 65536 n; the sixth (the circling
    // wrapped once) is past the last segment on advance 401, the step with index 400.
    EXPECT_EQ(gone_at, 400);
}

TEST_F(CraftFixture, ShotDownWreckFallsAndBurnsOut)
{
    // Ten steps first, so that the craft is flying its route when it is hit and its x velocity can
    // be compared before and after.
    for (int step = 0; step < 10; ++step) {
        stage_events_tick(*stage, rand.table, random, step, nullptr);
    }
    const std::int32_t vx = stage->craft.velocity[0];
    ASSERT_TRUE(stage_craft_shot_down(*stage));
    EXPECT_FALSE(stage_craft_shot_down(*stage));
    // 39322 / 65536 is about 0.6, and adding 0x8000 before the shift rounds to the nearest unit.
    // The product is taken in 64 bits because it can exceed 32.
    EXPECT_EQ(stage->craft.velocity[0], static_cast<std::int32_t>((std::int64_t{vx} * 39322 + 0x8000) >> 16));
    EXPECT_EQ(stage->craft.velocity[1], -9830);
    int steps = 0;
    bool stopped = false;
    // The limit of 2000 turns a wreck that never burns out into a failed step count instead of an
    // endless loop.
    while (!stopped && steps < 2000) {
        stage->event_count = 0;
        stage_events_tick(*stage, rand.table, random, steps, nullptr);
        ++steps;
        for (int i = 0; i < stage->event_count; ++i) {
            stopped = stopped || stage->events[i].kind == 1;
        }
    }
    // Without a grid the countdown of 1001 runs below 0.
    EXPECT_EQ(steps, 1002);
    // The loop clears the events only at the start of a pass, so those of the final tick are still
    // here. The kind 1 event is the last but one.
    EXPECT_EQ(stage->events[stage->event_count - 2].kind, 1);
    EXPECT_EQ(stage->events[stage->event_count - 2].b, 47);
}

TEST_F(CraftFixture, HoldAndResume)
{
    stage_events_tick(*stage, rand.table, random, 0, nullptr);
    ASSERT_TRUE(stage_craft_hold(*stage));
    // A second hold is refused while the first is in force, and resume below likewise works once
    // per hold.
    EXPECT_FALSE(stage_craft_hold(*stage));
    const std::int32_t x = stage->craft.position[0];
    stage_events_tick(*stage, rand.table, random, 1, nullptr);
    EXPECT_EQ(stage->craft.position[0], x);
    stage->event_count = 0;
    ASSERT_TRUE(stage_craft_resume(*stage));
    EXPECT_EQ(stage->craft.state, 1);
    EXPECT_EQ(stage->events[0].kind, 4);
    EXPECT_FALSE(stage_craft_resume(*stage));
}

TEST_F(CraftFixture, FighterAboveRidesAndBesideIsPushedOut)
{
    stage_events_tick(*stage, rand.table, random, 0, nullptr);
    const std::int32_t(&c)[3] = stage->craft.body_centre;
    fixed::Vec3 p{c[0], c[1] + kOne, c[2]};
    const std::int32_t r = kOne;
    // Bit 0x80000 is set in both contacts of this test, and bit 8 only when the fighter rides on
    // top.
    EXPECT_EQ(craft_contact(*stage, p, c[1] + 3 * kOne, r, true).flags, 0x80008);
    // The rider ends one radius plus one kOne above the body centre and is carried along by the
    // craft's velocity of this step.
    EXPECT_EQ(p.y, c[1] + r + kOne + stage->craft.velocity[1]);
    EXPECT_EQ(p.x, c[0] + stage->craft.velocity[0]);

    fixed::Vec3 q{c[0] + 2 * kOne, c[1], c[2]};
    const CraftContact pushed = craft_contact(*stage, q, c[1], r, true);
    EXPECT_EQ(pushed.flags, 0x80000);
    // The push runs along the offset from the centre, here x alone, and takes the fighter from 2
    // to 4 kOne away, so z must stay as it was.
    EXPECT_EQ(q.x, c[0] + 4 * kOne);
    EXPECT_EQ(q.z, c[2]);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(pushed.kinds[k], -1);
        EXPECT_EQ(pushed.positions[k][0], 0);
    }
}

TEST_F(CraftFixture, TouchedCrateIsPickedInAnyCraftState)
{
    SupplyCrate& crate = stage->crates[1];
    crate.state = 3;
    crate.kind = 7;
    crate.position[0] = 500 * kOne;
    crate.position[1] = 0;
    // With the craft gone only the crate can answer, so the expected flags lack the craft contact
    // bit 0x80000.
    stage->craft.state = 6;
    fixed::Vec3 p{500 * kOne + kOne, 0, 0};
    const CraftContact contact = craft_contact(*stage, p, 0, kOne, true);
    EXPECT_EQ(contact.flags, 0x100000);
    // Crate order: only the second slot holds the pick.
    EXPECT_EQ(contact.kinds[0], -1);
    EXPECT_EQ(contact.kinds[1], 7);
    EXPECT_EQ(contact.kinds[2], -1);
    EXPECT_EQ(contact.positions[1][0], 500 * kOne);
    EXPECT_EQ(contact.positions[1][1], 0);
    EXPECT_EQ(contact.positions[0][0], 0);
    EXPECT_EQ(crate.state, 4);
    // Gone: the next step's crate pass pushes no vanish effect for it.
    stage->event_count = 0;
    stage_events_tick(*stage, rand.table, random, 1, nullptr);
    for (int i = 0; i < stage->event_count; ++i) {
        EXPECT_FALSE(stage->events[i].kind == 2 && stage->events[i].a == 64);
    }
}

} // namespace
