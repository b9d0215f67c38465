/*
 * Checks how bodies and line segments meet stage props, using a box in cell 0 and a pair of gate
 * doors near x = 60.0. stage_props_touch works on the whole stage and changes prop flags and door
 * states, while collision_mesh_segment_hit asks a single prop and fills a MeshHit.
 * stage_props_segment_hit asks the whole stage and lets segments through open doors. Flags and
 * states are written by hand before a query, because no prop is ticked here.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "world/collision/battle_collision_grid.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/prop_collision.h"
#include "world/stage/stage_props.h"
#include "world/support/stage_fixture.h"

namespace {

using fixed::kOne;

struct CollisionFixture : ::testing::Test {
    FixtureRandTable rand;
    StagePropTables tables = stage_fixture_tables();
    std::int32_t random = 0;
    // The state keeps a pointer to the tables, so it must not outlive them; being declared later,
    // it is destroyed first.
    std::unique_ptr<StageState> stage;
    BattleCollisionGrid grid;

    void SetUp() override
    {
        StageSetup setup;
        setup.no_craft = 1;
        stage = stage_fixture_state(tables, setup, rand.table, random);
        grid.loaded = 1;
    }
    CollisionBody body_at(std::int32_t x, std::int32_t y, std::int32_t z) const
    {
        CollisionBody b;
        b.position = {x, y, z};
        // Equal positions mean the body did not move in this step.
        b.previous_position = b.position;
        b.radius = kOne;
        return b;
    }
};

// The box sits in cell 0: a body two cells (30.0) away is not looked at, so a touch mark
// from an earlier body of the step stays; one cell away it is tested and cleared.
TEST_F(CollisionFixture, OnlyPropsWithinOneCellAreTested)
{
    struct Case {
        std::int32_t x;
        bool tested;
    };
    // The cell is the coordinate divided by 15.0 and truncated: 29.0 gives cell 1, which is a
    // neighbour, and 30.0 gives cell 2, which is not. Negative x mirrors this.
    const Case cases[] = {
        {30 * kOne, false}, {29 * kOne, true}, {15 * kOne, true}, {-15 * kOne, true}, {-30 * kOne, false}};
    for (const Case& c : cases) {
        // Setting the mark by hand makes the test visible: it stays set only if the box was passed
        // over.
        stage->props[0].flags = kPropTouched;
        CollisionBody b = body_at(c.x, 0, -40 * kOne);
        // Back to z = 0 and cell 0, so that x alone decides.
        b.position.z = 0;
        b.previous_position.z = 0;
        stage_props_touch(*stage, grid, b);
        EXPECT_EQ((stage->props[0].flags & kPropTouched) == 0, c.tested) << c.x;
    }
}

TEST_F(CollisionFixture, TouchingAGateDoorOpensIt)
{
    StageProp& door = stage->props[1];
    CollisionBody b = body_at(60 * kOne + kOne + kOne / 2, 0, 0);
    const std::int32_t flags = stage_props_touch(*stage, grid, b);
    EXPECT_NE(flags & 0x20000, 0);
    EXPECT_EQ(door.state, 7);

    // State 9 is the closing swing, which takes 60 steps. A touch at step 20 turns it round with
    // timer 60 - 20 = 40, so the door opens on from about the angle it had reached.
    door.state = 9;
    door.timer = 20;
    CollisionBody again = body_at(60 * kOne + kOne + kOne / 2, 0, 0);
    stage_props_touch(*stage, grid, again);
    EXPECT_EQ(door.state, 7);
    EXPECT_EQ(door.timer, 40);

    door.state = 0;
    // A door that was forced shut ignores the touch and stays in state 0.
    door.flags = kPropForcedShut;
    CollisionBody shut = body_at(60 * kOne + kOne + kOne / 2, 0, 0);
    stage_props_touch(*stage, grid, shut);
    EXPECT_EQ(door.state, 0);
}

TEST_F(CollisionFixture, NearerOfTwoCrossedFacesIsReported)
{
    const StageProp& box = stage->props[0];
    MeshHit hit;
    const std::int32_t r = collision_mesh_segment_hit(box, {5 * kOne, 0, 0}, {-5 * kOne, 0, 0}, true, hit);
    EXPECT_NE(r & 0xFF, 0);
    // The +x face: 0.05 off it along its normal, 4.0 + 2.0 - 0.05 from the shifted start.
    EXPECT_EQ(hit.point.x, kOne + 3277);
    // The distance counts from a start moved back by 2.0, from 5.0 to 7.0, so it is 7.0 - 1.0 -
    // 0.05 = 5.95.
    EXPECT_EQ(hit.distance, 7 * kOne - kOne - 3277);
    // Row 3 of a triangle is its normal; x = 1.0 confirms the face towards the start.
    EXPECT_EQ(box.triangles[hit.face][3][0], kOne);
    MeshHit back;
    collision_mesh_segment_hit(box, {-5 * kOne, 0, 0}, {5 * kOne, 0, 0}, true, back);
    EXPECT_EQ(back.point.x, -kOne - 3277);
}

TEST_F(CollisionFixture, SegmentQueriesSkipOpenDoorsButTheMeshQueryDoesNot)
{
    const fixed::Vec3 s{61 * kOne + 52429, 0, 0}; // clear of the other door's front
    const fixed::Vec3 e{60 * kOne - 5 * kOne, 0, 0};
    EXPECT_NE(stage_props_segment_hit(*stage, s, e), 0);
    // Assignment replaces all flags, so each query below sees exactly one.
    stage->props[1].flags = kPropDoorOpen;
    EXPECT_EQ(stage_props_segment_hit(*stage, s, e), 0);
    MeshHit hit;
    EXPECT_NE(collision_mesh_segment_hit(stage->props[1], s, e, false, hit), 0);
    // Unlike the open flag, this one stops the single-prop query as well.
    stage->props[1].flags = kPropUnhittable;
    EXPECT_EQ(collision_mesh_segment_hit(stage->props[1], s, e, false, hit), 0);
}

TEST_F(CollisionFixture, FarSegmentWalksInCellStepsAndZeroLengthTestsItsStart)
{
    const StageProp& box = stage->props[0];
    MeshHit hit;
    // From 200.0 away: the 15.0 walk reaches the box's cells.
    EXPECT_NE(collision_mesh_segment_hit(box, {200 * kOne, 0, 0}, {-5 * kOne, 0, 0}, false, hit), 0);
    MeshHit none;
    // The start lies inside the box, but a segment without length crosses no face, so face reads
    // -1.
    EXPECT_EQ(collision_mesh_segment_hit(box, {kOne / 2, 0, 0}, {kOne / 2, 0, 0}, false, none), 0);
    EXPECT_EQ(none.face, -1);
}

} // namespace
