/*
 * Converts a float collision grid to 16.16 fixed point and checks the size test, the rounding, the
 * saturation and a warning that doesn't stop the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "world/collision/battle_collision_grid.h"
#include "world/fixed/fixed_point.h"
#include "world_loaders/stage_collision.h"

namespace {

using fixed::kOne;

TEST(StageCollision, Loading)
{
    CollisionGrid entry;
    entry.asset = 17;
    entry.cells.assign(4096, -1);
    // One short of 32 x 32 = 1024, so the load must be refused.
    entry.floor_cells.assign(1023, -1);
    BattleCollisionGrid grid;
    std::string error;
    EXPECT_FALSE(load_stage_collision(grid, entry, error));
    EXPECT_EQ(error, "the cell arrays aren't 32 x 4 x 32 and 32 x 32");
    EXPECT_EQ(grid.loaded, 0);

    entry.floor_cells.assign(1024, -1);
    entry.cell[0] = 1.5f;
    entry.cell[1] = -1.5f;
    // Half a fixed-point step. Halves round away from zero: this gives 1, and the negative half in
    // centre[0] gives -1.
    entry.cell[2] = 0.5f / 65536;
    entry.centre[0] = -0.5f / 65536;
    entry.centre[1] = 40000.0f;
    entry.centre[2] = -40000.0f;
    CollisionTriangle t{};
    t.normal[1] = 1.0f;
    t.surface = 1003;
    entry.triangles = {t};
    entry.floor_triangles = {t, t};
    entry.refs = {0, -1};
    // Capture has to start before the load, which writes its warning to stderr and still returns
    // true.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(load_stage_collision(grid, entry, error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "collision grid 17: no surface bits (run gs_extract --only collision)\n");
    EXPECT_EQ(grid.cell, (fixed::Vec3{98304, -98304, 1}));
    // 40000 x 65536 is outside int32, so both signs saturate. The minimum is written as a
    // subtraction because 2147483648 doesn't fit in an int.
    EXPECT_EQ(grid.centre, (fixed::Vec3{-1, 2147483647, -2147483647 - 1}));
    ASSERT_EQ(grid.triangles.size(), 1u);
    EXPECT_EQ(grid.triangles[0].normal.y, kOne);
    EXPECT_EQ(grid.triangles[0].type, 1003);
    EXPECT_EQ(grid.floor_triangles.size(), 2u);
    EXPECT_EQ(grid.refs, entry.refs);
    EXPECT_EQ(grid.loaded, 1);
}

} // namespace
