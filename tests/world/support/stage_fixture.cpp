/*
 * Supplies the small stage that the stage tests share: box-shaped props, one three-segment craft
 * route and even crate weights. stage_fixture_tables makes the tables, and stage_fixture_state
 * starts a StageState on them with the caller's random table and index. The state refers to the
 * tables by address, so the caller has to keep them alive and in place. stage_world_hash hashes a
 * world without that address.
 */
#include "world/support/stage_fixture.h"

#include <utility>

#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_draws.h"
#include "world/stage/stage_events.h"
#include "world/support/world_stream_hash.h"
#include "world/world.h"

namespace {

using fixed::kOne;

PropPlacement placement(std::int32_t x, std::int32_t z, std::int32_t shape, std::int32_t gate)
{
    PropPlacement p;
    p.model = 10;
    p.alternate_model = 11;
    p.position[0] = x;
    p.position[2] = z;
    // A cell is 983040 units, or 15 kOne, wide. The two doors at x 60 and 63 both fall in cell 4.
    p.cell[0] = x / 983040;
    p.cell[2] = z / 983040;
    p.shape = shape;
    p.gate = gate;
    return p;
}

} // namespace

// Gives twelve triangles, two for each face of a cube reaching from -kOne to kOne on every axis.
PropShape stage_fixture_box()
{
    PropShape shape;
    int t = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            const int u = (axis + 1) % 3;
            const int v = (axis + 2) % 3;
            std::int32_t corner[4][3] = {};
            const int us[4] = {-1, 1, 1, -1};
            const int vs[4] = {-1, -1, 1, 1};
            for (int c = 0; c < 4; ++c) {
                corner[c][axis] = sign * kOne;
                corner[c][u] = us[c] * kOne;
                corner[c][v] = vs[c] * kOne;
            }
            const int tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto& tri : tris) {
                std::int32_t(&out)[3][3] = shape.triangles[t++];
                for (int k = 0; k < 3; ++k) {
                    for (int j = 0; j < 3; ++j) {
                        out[k][j] = corner[tri[k]][j];
                    }
                }
                // Normal (v2 - v0) x (v1 - v0) must point along sign on axis.
                std::int64_t a[3];
                std::int64_t b[3];
                for (int j = 0; j < 3; ++j) {
                    a[j] = out[2][j] - out[0][j];
                    b[j] = out[1][j] - out[0][j];
                }
                // The edges are up to 131072 long and their products reach 2^34, so 32 bits would
                // overflow.
                const std::int64_t n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                           a[0] * b[1] - a[1] * b[0]};
                // Both triangles of a face come out of the corner order with their normal towards
                // the negative side. Faces with sign -1 are therefore kept, and those with sign 1
                // have two corners swapped, which turns the normal round.
                if (n[axis] * sign < 0) {
                    for (int j = 0; j < 3; ++j) {
                        std::swap(out[1][j], out[2][j]);
                    }
                }
            }
        }
    }
    return shape;
}

StagePropTables stage_fixture_tables()
{
    StagePropTables t;
    for (int i = 0; i < 9; ++i) {
        t.prop_scores[i] = i + 1;
    }
    SelectorProps& s0 = t.selectors[0];
    s0.shapes = {stage_fixture_box()};
    s0.types = {0};
    s0.placements.push_back(placement(0, 0, 0, -1));
    // The doors use shape 1, a box of type 6.
    s0.shapes.push_back(stage_fixture_box());
    // shapes and types run in parallel, so this type belongs to the box pushed just before.
    s0.types.push_back(6);
    s0.placements.push_back(placement(60 * kOne, 0, 1, -1));
    s0.placements.push_back(placement(63 * kOne, 0, 1, 0));

    StagePropTables::Route route;
    for (int s = 0; s < 3; ++s) {
        RouteSegment seg;
        for (int i = 0; i < 4; ++i) {
            // In x the segments join up: 0 to 30, 30 to 60 and 60 to 90. The height is 40 at every
            // control point, so only rounding can vary it along the curve.
            seg.points[i][0] = (s * 3 + i) * 10 * kOne;
            seg.points[i][1] = 40 * kOne;
            seg.points[i][2] = (i % 2 == 0 ? 5 : -5) * kOne;
        }
        route.push_back(seg);
    }
    t.routes.push_back(route);
    t.route_counts[0] = 1;
    t.route_choices[0] = RouteChoice{0, 2, 1, 1, 2, 2 * kOne};
    // The ten weights add up to 65540, slightly over 65536, so even the largest draw finds a kind.
    t.pickup_weights.push_back({6554, 6554, 6554, 6554, 6554, 6554, 6554, 6554, 6554, 6554});

    SelectorProps& s6 = t.selectors[6];
    s6.shapes = {stage_fixture_box()};
    s6.types = {2};
    for (int i = 0; i < 12; ++i) {
        s6.placements.push_back(placement(i * 30 * kOne, 90 * kOne, 0, -1));
    }
    // Copied after the twelve placements are in, so selector 7 has the same row of props.
    t.selectors[7] = s6;
    t.route_counts[6] = 1;
    t.route_counts[7] = 1;
    t.route_choices[6] = t.route_choices[0];
    t.route_choices[7] = t.route_choices[0];
    return t;
}

FixtureRandTable::FixtureRandTable(std::int32_t constant)
{
    for (int i = 0; i < kRandTableSize; ++i) {
        // A negative constant asks for the index table; 0 is a valid constant and fills the table
        // with zeros.
        table.values[static_cast<std::size_t>(i)] = constant < 0 ? i : constant;
    }
}

std::unique_ptr<StageState> stage_fixture_state(const StagePropTables& tables, const StageSetup& setup,
                                                const RandTable& table, std::int32_t& random)
{
    auto stage = std::make_unique<StageState>();
    stage_events_init(*stage, &tables, setup, table, random);
    return stage;
}

std::uint64_t stage_world_hash(World& world)
{
    const StagePropTables* tables = world.stage.tables;
    // Cleared only while hashing, which is why world isn't const. It has to be put back before
    // returning, or the next step would find no tables.
    world.stage.tables = nullptr;
    const std::uint64_t h = world_stream_hash(world);
    world.stage.tables = tables;
    return h;
}
