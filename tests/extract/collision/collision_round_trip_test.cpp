// A written grid file through the cook's reader and the kind-4 payload: every field of the
// source bytes comes back, z negated into the port frame, and the stage loader's checks pass.

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "collision_fixture.h"
#include "cook/readers/collision_grid_reader.h"
#include "extract/collision/collision_grid_text.h"
#include "packs/collision_grid.h"
#include "support/test_support.h"

namespace {

using collision_test::GridSpec;
using collision_test::GridTriangle;

// Compares bit patterns because -0.0f == 0.0f is true for floats, and the sign of a zero is part
// of what these tests check.
std::uint32_t trip_bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

void expect_triangles(const std::vector<CollisionTriangle>& got, const std::vector<GridTriangle>& source,
                      const char* list)
{
    // An ASSERT in a helper leaves only the helper: the caller goes on to its next check. It
    // stands before the loop because the loop indexes both lists by the same t.
    ASSERT_EQ(got.size(), source.size()) << list;
    for (std::size_t t = 0; t < got.size(); ++t) {
        // The source keeps twelve floats in a row, the cook four vectors of three. k / 3 picks the
        // vector and k % 3 the axis: k = 5 is the z of v1.
        const float* fields[4] = {got[t].v0, got[t].v1, got[t].v2, got[t].normal};
        for (int k = 0; k < 12; ++k) {
            const float stored = source[t].v[k];
            // The port frame's z: negated, a zero of either sign +0; x and y bit for bit.
            const float expected = k % 3 != 2 ? stored : (stored == 0.0f ? 0.0f : -stored);
            EXPECT_EQ(trip_bits(fields[k / 3][k % 3]), trip_bits(expected)) << list << " " << t << " " << k;
        }
        EXPECT_EQ(got[t].surface, source[t].type) << list << " " << t;
    }
}

TEST(CollisionRoundTrip, TheCookAndThePayloadGiveBackTheSource)
{
    GridSpec big = collision_test::small_grid();
    // Values that are hard on a text format: 1 / (t + 3) is mostly inexact in decimal, 1e30 and
    // -1e-30 need exponents, and t = 0 gives a y of -0 that must keep its sign. The types run from
    // 7 to 39007.
    for (int t = 0; t < 40; ++t)
        big.triangles.push_back({{float(t), -0.5f * float(t), 1.0f / float(t + 3), 0.0f, 2.0f, float(-t),
                                  1e30f, -1e-30f, 3.0f, 0.0f, -1.0f, 0.0f},
                                 t * 1000 + 7});
    // With the two small triangles there are 42, so 41 is the last valid index. The new run starts
    // at 8 - 3 = 5 in refs, and the very last cell points at it, so both ends of the ranges are in
    // use.
    big.refs.insert(big.refs.end(), {41, 2, -1});
    big.cells[4095] = static_cast<std::int32_t>(big.refs.size()) - 3;
    const std::pair<const char*, GridSpec> grids[] = {
        {"small", collision_test::small_grid()}, {"empty", GridSpec()}, {"forty more", big}};
    for (const auto& [name, spec] : grids) {
        extract::CollisionGridText text;
        ASSERT_EQ(
            extract::collision_grid_text(spec.bytes(), 12, "stage+0x0", collision_test::kSurfaceWords, text),
            extract::GridRefusal::none)
            << name;
        qt_test::TempDir dir;
        qt_test::write_file(dir / "collision/0012_stage.sexp", text.text);
        CollisionGrid cooked;
        std::string error;
        ASSERT_TRUE(cook_collision_grid((dir / "collision/0012_stage.sexp").string(), cooked, error))
            << name << ": " << error;

        PackEntryWriter writer;
        encode_collision_grid_payload(writer, cooked);
        const std::size_t t = spec.triangles.size() + spec.floor_triangles.size();
        const std::size_t r = spec.refs.size() + spec.floor_refs.size();
        // A triangle takes 52 bytes, twelve floats and its type, and a ref takes 4. The small grid
        // has 3 triangles and 7 refs over both lists: 20588 + 156 + 28 = 20772.
        EXPECT_EQ(writer.bytes.size(), 20588 + 52 * t + 4 * r) << name;
        PackEntryReader reader(writer.bytes.data(), writer.bytes.size());
        CollisionGrid grid;
        decode_collision_grid_payload(reader, grid);
        // Checked before the fields, since a short read would make all the comparisons below
        // meaningless.
        ASSERT_TRUE(reader.ok) << name;

        EXPECT_EQ(grid.asset, 12) << name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(grid.dims[k], spec.lattice[k]) << name;
            // Cell size and centre stay in the grid's own frame.
            EXPECT_EQ(trip_bits(grid.cell[k]), trip_bits(spec.cell[k])) << name;
            EXPECT_EQ(trip_bits(grid.centre[k]), trip_bits(spec.centre[k])) << name;
        }
        for (std::size_t k = 0; k < kCollisionSurfaceCount; ++k)
            EXPECT_EQ(grid.surface_bits[k], collision_test::kSurfaceWords[k]) << name;
        expect_triangles(grid.triangles, spec.triangles, name);
        expect_triangles(grid.floor_triangles, spec.floor_triangles, name);
        EXPECT_EQ(grid.cells, spec.cells) << name;
        EXPECT_EQ(grid.refs, spec.refs) << name;
        EXPECT_EQ(grid.floor_cells, spec.floor_cells) << name;
        EXPECT_EQ(grid.floor_refs, spec.floor_refs) << name;
        // Filled by the check with its reason, and printed if the grid is turned down.
        std::string what;
        EXPECT_TRUE(validate_collision_grid(grid, what)) << name << ": " << what;
    }
}

} // namespace
