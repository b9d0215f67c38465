#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "world/collision/collision_fixture.h"
#include "world/collision/collision_queries.h"
#include "world/collision/face_reach.h"

namespace {

using fixed::kOne;
using fixed::Vec3;

// The whole grid's bounds hold every face of both lists.
TEST(GridReach, TheWholeGridsBoundsHoldEveryFace)
{
    const BattleCollisionGrid grid = make_collision_fixture();
    ASSERT_EQ(grid.all_bounds.size(), 1u);
    const FaceRunBounds& all = grid.all_bounds[0];
    for (const auto* tris : {&grid.triangles, &grid.floor_triangles}) {
        for (const BattleCollisionTriangle& t : *tris) {
            for (const Vec3& v : {t.v0, t.v1, t.v2}) {
                const std::int32_t p[3] = {v.x, v.y, v.z};
                for (int k = 0; k < 3; ++k) {
                    EXPECT_LE(all.lo[k], p[k]);
                    EXPECT_GE(all.hi[k], p[k]);
                }
            }
        }
    }
    EXPECT_EQ(all.plain, 1);
    // The fixture's sliver keeps the widened test silent.
    EXPECT_EQ(all.widenable, 0);
    // A face without a unit normal leaves the whole grid's test silent.
    BattleCollisionGrid odd = grid;
    odd.triangles[2].normal = {0, 0, 0};
    bucket_everything(odd);
    ASSERT_EQ(odd.all_bounds.size(), 1u);
    EXPECT_EQ(odd.all_bounds[0].plain, 0);
    BattleCollisionGrid empty;
    collision_grid_bound_runs(empty);
    ASSERT_EQ(empty.all_bounds.size(), 1u);
    EXPECT_EQ(empty.all_bounds[0].plain, 1);
}

// Segments near the faces, above and below the stage and out past it: the segment
// queries give the same answers and points with the whole grid's bounds as without, on
// the whole fixture (whose walls and sliver leave only the unwidened test to speak) and
// on its floor and ramp alone.
TEST(GridReach, SegmentQueriesAnswerAsWithoutTheWholeGridsBounds)
{
    BattleCollisionGrid open = make_collision_fixture();
    open.triangles = {open.triangles[0], open.triangles[1], open.triangles[4], open.triangles[5]};
    bucket_everything(open);
    ASSERT_EQ(open.all_bounds.size(), 1u);
    ASSERT_EQ(open.all_bounds[0].widenable, 1);
    std::mt19937_64 rng(0x9e1d);
    const auto coordinate = [&](std::int32_t spread) {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(rng() % (2 * std::uint64_t(spread) + 1)) -
                                         spread);
    };
    for (const BattleCollisionGrid& with : {make_collision_fixture(), open}) {
        BattleCollisionGrid without = with;
        without.all_bounds.clear();
        int far = 0;
        const int rounds = 4000;
        for (int round = 0; round < rounds; ++round) {
            const std::int32_t spread = round % 3 == 0 ? 120 * kOne : 30 * kOne;
            const Vec3 s{coordinate(spread), 10 * kOne + coordinate(40 * kOne), coordinate(spread)};
            const std::int32_t reach = round % 2 == 0 ? 3 * kOne : 60 * kOne;
            const Vec3 e{fixed::saturate32(std::int64_t{s.x} + coordinate(reach)),
                         fixed::saturate32(std::int64_t{s.y} + coordinate(reach)),
                         fixed::saturate32(std::int64_t{s.z} + coordinate(reach))};
            far += run_segment_clearly_apart(with.all_bounds[0], s, e, 0) ? 1 : 0;
            for (const bool two_sided : {false, true}) {
                Vec3 hit_a{7, 7, 7};
                Vec3 hit_b{7, 7, 7};
                Vec3 normal_a{7, 7, 7};
                Vec3 normal_b{7, 7, 7};
                ASSERT_EQ(collision_segment_hit(with, s, e, hit_a, normal_a, two_sided),
                          collision_segment_hit(without, s, e, hit_b, normal_b, two_sided))
                    << "round " << round;
                ASSERT_EQ(hit_a, hit_b) << "round " << round;
                ASSERT_EQ(normal_a, normal_b) << "round " << round;
                Vec3 point_a{7, 7, 7};
                Vec3 point_b{7, 7, 7};
                ASSERT_EQ(collision_segment_point(with, s, e, point_a, two_sided),
                          collision_segment_point(without, s, e, point_b, two_sided))
                    << "round " << round;
                ASSERT_EQ(point_a, point_b) << "round " << round;
            }
            Vec3 face_a{7, 7, 7};
            Vec3 face_b{7, 7, 7};
            ASSERT_EQ(collision_segment_faces(with, s, e, face_a),
                      collision_segment_faces(without, s, e, face_b))
                << "round " << round;
            ASSERT_EQ(face_a, face_b) << "round " << round;
        }
        // Both sides of the whole grid's test are well visited.
        EXPECT_GT(far, rounds / 10);
        EXPECT_LT(far, rounds * 9 / 10);
    }
}

} // namespace
