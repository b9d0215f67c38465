#include "world/collision/collision_fixture.h"
#include "world/collision/face_run_bounds.h"
#include "world/fixed/fixed_point.h"

namespace {

using fixed::kOne;

BattleCollisionTriangle tri(fixed::Vec3 a, fixed::Vec3 b, fixed::Vec3 c, fixed::Vec3 n, std::int32_t type)
{
    // Wound so that (v2 - v0) x (v1 - v0) points along the normal, the winding the
    // sweep's orientation tests accept for a body coming from the front.
    BattleCollisionTriangle t;
    t.v0 = a;
    t.v1 = c;
    t.v2 = b;
    t.normal = n;
    t.type = type;
    return t;
}

fixed::Vec3 at(double x, double y, double z)
{
    return {static_cast<std::int32_t>(x * kOne), static_cast<std::int32_t>(y * kOne),
            static_cast<std::int32_t>(z * kOne)};
}

} // namespace

void bucket_everything(BattleCollisionGrid& grid)
{
    grid.refs.clear();
    for (std::size_t i = 0; i < grid.triangles.size(); ++i) {
        grid.refs.push_back(static_cast<std::int32_t>(i));
    }
    grid.refs.push_back(-1);
    grid.cells.assign(BattleCollisionGrid::kCellCount, 0);
    grid.floor_refs.clear();
    for (std::size_t i = 0; i < grid.floor_triangles.size(); ++i) {
        grid.floor_refs.push_back(static_cast<std::int32_t>(i));
    }
    grid.floor_refs.push_back(-1);
    grid.floor_cells.assign(BattleCollisionGrid::kColumnCount, 0);
    collision_grid_bound_runs(grid);
}

BattleCollisionGrid make_collision_fixture()
{
    BattleCollisionGrid g;
    g.cell = {10 * kOne, 10 * kOne, 10 * kOne};
    g.centre = {0, 0, 0};
    const fixed::Vec3 up{0, kOne, 0};
    // Ramp y = (x + 60) / 2 for x in -60..-20: normal (-1, 2, 0) / sqrt(5).
    const fixed::Vec3 ramp_n{-29309, 58617, 0};
    g.triangles = {
        tri(at(-100, 0, -100), at(-100, 0, 100), at(100, 0, -100), up, kFixtureFloorType),
        tri(at(100, 0, -100), at(-100, 0, 100), at(100, 0, 100), up, kFixtureFloorType),
        tri(at(50, 0, -100), at(50, 0, 100), at(50, 15, -100), {-kOne, 0, 0}, kFixtureWallType),
        tri(at(50, 15, -100), at(50, 0, 100), at(50, 15, 100), {-kOne, 0, 0}, kFixtureWallType),
        tri(at(-60, 0, -10), at(-60, 0, 10), at(-20, 20, -10), ramp_n, kFixtureRampType),
        tri(at(-20, 20, -10), at(-60, 0, 10), at(-20, 20, 10), ramp_n, kFixtureRampType),
        tri(at(0, 5, 0), at(1, 5, 0), at(2, 5, 0), up, kFixtureFloorType), // degenerate
    };
    // The ramp first so that it wins over the floor under it.
    g.floor_triangles = {g.triangles[4], g.triangles[5], g.triangles[0], g.triangles[1]};
    g.surface_bits[kFixtureFloorType] = kFixtureFloorBits;
    g.surface_bits[kFixtureWallType] = kFixtureWallBits;
    g.surface_bits[kFixtureRampType] = kFixtureRampBits;
    bucket_everything(g);
    g.loaded = 1;
    return g;
}
