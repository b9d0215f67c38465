/*
 * Follows stage props through their states: placing, being shot or blasted, breaking and burning,
 * and the opening and closing of gate doors. Shots and gate commands only change a prop's state or
 * flags; the events, timers and door angles follow when stage_prop_tick runs, so tests alternate a
 * command with a number of ticks. In the fixture stage, prop 0 is a box, and props 2 and 1 are the
 * two doors of gate 0. Step counts are exact, so one tick more or less changes the outcome.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/stage/stage_events.h"
#include "world/stage/stage_gates.h"
#include "world/stage/stage_props.h"
#include "world/support/stage_fixture.h"

namespace {

using fixed::kOne;

struct PropsFixture : ::testing::Test {
    FixtureRandTable rand;
    StagePropTables tables = stage_fixture_tables();
    std::int32_t random = 0;
    std::unique_ptr<StageState> stage;

    void SetUp() override
    {
        StageSetup setup;
        setup.no_craft = 1;
        stage = stage_fixture_state(tables, setup, rand.table, random);
    }
    // Advances all props n steps in index order. The event queue is emptied before each step, so
    // afterwards it holds the events of the last step only.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            stage->event_count = 0;
            for (std::int32_t p = 0; p < stage->prop_count; ++p) {
                stage_prop_tick(*stage, stage->props[p]);
            }
        }
    }
    // Counts queued events by kind and a; a negative b matches every b.
    int count_events(std::uint8_t kind, std::int32_t a, std::int32_t b = -1) const
    {
        int n = 0;
        for (int i = 0; i < stage->event_count; ++i) {
            const StageEvent& e = stage->events[i];
            n += e.kind == kind && e.a == a && (b < 0 || e.b == b) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(PropsFixture, PlacedBoxHasOutwardUnitNormalsAndRestFrame)
{
    const StageProp& box = stage->props[0];
    EXPECT_EQ(box.type, 0);
    EXPECT_EQ(box.rest_rotation[0][0], kOne);
    EXPECT_EQ(box.rest_rotation[1][1], kOne);
    EXPECT_EQ(box.rest_rotation[2][2], kOne);
    for (const auto& tri : box.triangles) {
        // The sum needs 64 bits, since 1.0 squared is 65536 x 65536 = 2^32. It comes out exact
        // because a box normal has a single component of 1.0 or -1.0.
        const std::int64_t len = std::int64_t{tri[3][0]} * tri[3][0] + std::int64_t{tri[3][1]} * tri[3][1] +
                                 std::int64_t{tri[3][2]} * tri[3][2];
        EXPECT_EQ(len, std::int64_t{kOne} * kOne);
        // Outward: the normal points the same way as the face's first corner.
        const std::int64_t dot = std::int64_t{tri[3][0]} * tri[0][0] + std::int64_t{tri[3][1]} * tri[0][1] +
                                 std::int64_t{tri[3][2]} * tri[0][2];
        EXPECT_GT(dot, 0);
    }
    // Placed triangles are in stage coordinates; taking off the rest position gives back the
    // corner of the shape.
    EXPECT_EQ(stage->props[2].triangles[0][0][0] - stage->props[2].rest_position[0],
              tables.selectors[0].shapes[1].triangles[0][0][0]);
}

TEST_F(PropsFixture, QuarterTurnAboutYMovesCornersLikeTheRotationRows)
{
    PropPlacement p = tables.selectors[0].placements[0];
    // A full turn is 2^32, so this is a quarter of it.
    p.rotation[1] = 0x40000000u;
    StageProp prop{};
    stage_prop_place(prop, p, tables.selectors[0]);
    // r0 = (cz cy, sz cy, -sy) = (0, 0, -1), r2 = (0, 0 , 0) + (cz sy cx) = (1, 0, 0).
    EXPECT_EQ(prop.rest_rotation[0][2], -kOne);
    EXPECT_EQ(prop.rest_rotation[2][0], kOne);
    const std::int32_t(&src)[3] = tables.selectors[0].shapes[0].triangles[0][0];
    // Corners are multiplied as row vectors: x' = x * r0.x + z * r2.x = z, and z' = x * r0.z = -x.
    // The box stands at the origin, so no offset is added.
    EXPECT_EQ(prop.triangles[0][0][0], src[2]);
    EXPECT_EQ(prop.triangles[0][0][2], -src[0]);
}

TEST_F(PropsFixture, TypeZeroBreaksBurnsAndStaysBroken)
{
    bool broke = false;
    // The shot gives the score at once, but the events and the burnt model only come with the next
    // tick.
    EXPECT_EQ(stage_prop_shot(*stage, 0, broke), 10);
    EXPECT_TRUE(broke);
    tick();
    EXPECT_EQ(count_events(2, 14), 1);
    EXPECT_EQ(count_events(0, 1, 16), 1);
    EXPECT_EQ(count_events(0, 1, 30), 1);
    EXPECT_EQ(stage->props[0].model, 11);
    EXPECT_EQ(stage->props[0].flags, kPropBurnt);
    // Together with the tick above this makes 360, the last step in state 2.
    tick(359);
    EXPECT_EQ(stage->props[0].state, 2);
    tick();
    // Kind 1 ends the effect 30 that kind 0 started when the box broke.
    EXPECT_EQ(count_events(1, 1, 30), 1);
    EXPECT_EQ(stage->props[0].state, 11);
    // State 11 is final: another shot scores nothing and breaks nothing.
    EXPECT_EQ(stage_prop_shot(*stage, 0, broke), 0);
    EXPECT_FALSE(broke);
}

TEST_F(PropsFixture, TypeOneSecondHitIsDestroyedAStepLater)
{
    // The type is changed on the placed box, so the shape stays the same and only the reaction
    // differs.
    stage->props[0].type = 1;
    bool broke = false;
    stage_prop_shot(*stage, 0, broke);
    tick();
    EXPECT_EQ(count_events(2, 13), 1);
    tick(360);
    // Unlike type 0, this type returns to state 0 after its 361 steps and can be hit again.
    EXPECT_EQ(stage->props[0].state, 0);
    EXPECT_EQ(stage_prop_shot(*stage, 0, broke), 20);
    tick();
    EXPECT_EQ(count_events(2, 15), 1);
    EXPECT_EQ(stage->props[0].flags & 0x30u, 0x30u);
    // The second hit stops in state 4 for one step before it reaches the final state 11.
    EXPECT_EQ(stage->props[0].state, 4);
    tick();
    EXPECT_EQ(stage->props[0].state, 11);
}

TEST_F(PropsFixture, HitTableAndScoresByType)
{
    struct Case {
        std::int32_t type;
        std::uint8_t state;
        bool broke;
        std::int32_t score;
    };
    // Scores are 10 x (type + 1) for the listed types up to 7, and 0 for 8 and 9. Score and
    // breaking are separate: 5 and 6 score without breaking, while 9 breaks without a score. Types
    // 6 and 9 also stay in state 0.
    const Case cases[] = {{0, 1, true, 10},  {1, 3, true, 20},  {2, 5, true, 30},
                          {4, 5, true, 50},  {5, 6, false, 60}, {6, 0, false, 70},
                          {7, 10, true, 80}, {8, 11, false, 0}, {9, 0, true, 0}};
    for (const Case& c : cases) {
        stage->props[0].type = c.type;
        stage->props[0].state = 0;
        bool broke = false;
        EXPECT_EQ(stage_prop_shot(*stage, 0, broke), c.score) << c.type;
        EXPECT_EQ(stage->props[0].state, c.state) << c.type;
        EXPECT_EQ(broke, c.broke) << c.type;
    }
}

// Door opened by command: (steps since the request, state, timer, swing, passable).
TEST_F(PropsFixture, DoorTimeline)
{
    struct Row {
        int after;
        std::uint8_t state;
        std::int32_t timer;
        std::int32_t swing;
        bool passable;
    };
    // The first tick only enters state 8 with timer 0; from then on the angle grows by 634 a step.
    // Step 60 would give 38040, so it is set to the end value 38011 instead. The door is passable
    // from timer 40 until the close begins, 300 steps after entering state 8. Closing takes 60
    // steps, and one more brings back state 0.
    const Row rows[] = {
        {1, 8, 0, 0, false},          {2, 8, 1, 634, false},
        {40, 8, 39, 634 * 39, false}, {41, 8, 40, 634 * 40, true},
        {60, 8, 59, 634 * 59, true},  {61, 8, 60, 38011, true},
        {62, 8, 61, 38011, true},     {301, 8, 300, 38011, true},
        {302, 9, 0, 38011, false},    {303, 9, 1, 38011 - 634, false},
        {362, 9, 60, 0, false},       {363, 0, 60, 0, false},
    };
    ASSERT_TRUE(stage_gate_open(*stage, 0));
    // The request alone makes the gate count as not shut, before any tick has moved a door.
    EXPECT_FALSE(stage_gate_is_shut(*stage, 0));
    int done = 0;
    const StageProp& door = stage->props[2];
    const StageProp& partner = stage->props[1];
    for (const Row& r : rows) {
        // Rows count from the request, so only the steps since the previous row are run.
        tick(r.after - done);
        done = r.after;
        EXPECT_EQ(door.state, r.state) << r.after;
        EXPECT_EQ(door.timer, r.timer) << r.after;
        EXPECT_EQ(door.swing_angle, r.swing) << r.after;
        EXPECT_EQ((door.flags & kPropDoorOpen) != 0, r.passable) << r.after;
        EXPECT_EQ(partner.state, r.state) << r.after;
        // The partner swings by the same amount in the other direction.
        EXPECT_EQ(partner.swing_angle, -r.swing) << r.after;
    }
    EXPECT_EQ(door.flags, 0u);
    EXPECT_TRUE(stage_gate_is_shut(*stage, 0));
    // Back at rest, the rotation is the unit matrix again, with no rounding left from the swing.
    EXPECT_EQ(door.rotation[0][0], kOne);
}

TEST_F(PropsFixture, ForcedCloseNeedsAFullyOpenDoor)
{
    ASSERT_TRUE(stage_gate_open(*stage, 0));
    // Gate 1 has no door row in this stage, so the command is refused.
    EXPECT_FALSE(stage_gate_open(*stage, 1));
    tick(60); // timer 59
    // One step before the door is fully open, neither command is accepted.
    EXPECT_FALSE(stage_gate_open(*stage, 0));
    EXPECT_FALSE(stage_gate_close(*stage, 0));
    tick();
    ASSERT_TRUE(stage_gate_close(*stage, 0));
    // An exact match: closing also takes away the open flag, so the door blocks again at once.
    EXPECT_EQ(stage->props[2].flags, kPropForcedShut | kPropClosing);
    EXPECT_EQ(stage->props[1].state, 9);
    // Opened again while closing: the timer mirrors, the door turns back where it stands.
    tick(20);
    ASSERT_TRUE(stage_gate_open(*stage, 0));
    // 20 of 60 closing steps are done, which leaves timer 60 - 20 = 40.
    EXPECT_EQ(stage->props[2].timer, 40);
    EXPECT_EQ(stage->props[2].state, 7);
}

TEST_F(PropsFixture, CommandOnlyGatesRefuseADoorWithOtherFlags)
{
    stage->gates_by_command_only = 1;
    // The request is accepted despite the pending hit; the tick is what turns it down and leaves
    // the door shut.
    stage->props[2].flags = kPropHitPending;
    ASSERT_TRUE(stage_gate_open(*stage, 0));
    tick();
    EXPECT_EQ(stage->props[2].state, 0);
    ASSERT_TRUE(stage_gate_open(*stage, 0));
    // Overwrites the flags, so that the command is the only one set.
    stage->props[2].flags = kPropOpenedByCommand;
    tick();
    EXPECT_EQ(stage->props[2].state, 8);
}

// The seat's start answers with the stage's enable flag, or 0 where nothing opened.
TEST_F(PropsFixture, FighterStartStaggerOpensTheSeatsGate)
{
    const std::uint8_t flag = stage->active;
    ASSERT_NE(flag, 0);
    // Seats 4 and -1 lie outside the four gate entries and give 0.
    EXPECT_EQ(fighter_start_stagger(*stage, 4), 0);
    EXPECT_EQ(fighter_start_stagger(*stage, -1), 0);
    stage->active = 0;
    EXPECT_EQ(fighter_start_stagger(*stage, 0), 0);
    // An inactive stage must not leave a request behind, or the door would open later on its own.
    EXPECT_EQ(stage->props[2].flags & kPropOpenedByCommand, 0u);
    stage->active = flag;
    EXPECT_EQ(fighter_start_stagger(*stage, 0), flag);
    EXPECT_NE(stage->props[2].flags & kPropOpenedByCommand, 0u);
    tick(60);
    EXPECT_EQ(stage->props[2].state, 8);
    // The door is at timer 59 and still swinging, so nothing new opens and the answer is 0.
    EXPECT_EQ(fighter_start_stagger(*stage, 0), 0);
}

TEST_F(PropsFixture, BlastSkipsUnhittableProps)
{
    // An unhittable prop takes no state change from the blast. Once the flag is gone, the same
    // blast puts the box in state 1, as a shot does.
    stage->props[0].flags = kPropUnhittable;
    stage_prop_blast(*stage, 0);
    EXPECT_EQ(stage->props[0].state, 0);
    stage->props[0].flags = 0;
    stage_prop_blast(*stage, 0);
    EXPECT_EQ(stage->props[0].state, 1);
    EXPECT_EQ(stage->props[0].flags, kPropHitPending);
}

} // namespace
