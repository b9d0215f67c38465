/*
 * Cooks collision grid text into a CollisionGrid and checks the encoded payload in two ways: a
 * Python dump must show the expected lines, and decoding then encoding again must give the same
 * bytes. The texts go through a temporary file because cook_collision_grid takes a path. Small
 * cases cover number forms, skipped rows and absent lists, and a full 32 x 4 x 32 grid adds the
 * payload size and validate_collision_grid.
 */
#include "cook/readers/collision_grid_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/support/payload_dump.h"
#include "support/test_support.h"

namespace {

// Comparing payloads instead of fields covers whatever the encoder writes, down to the sign of a
// -0.
std::vector<std::uint8_t> grid_payload(const CollisionGrid& grid)
{
    PackEntryWriter writer;
    encode_collision_grid_payload(writer, grid);
    return writer.bytes;
}

// The landed decoder reads back every field, and the grid passes its checks.
void expect_grid_round_trip(const std::vector<std::uint8_t>& bytes)
{
    PackEntryReader reader(bytes.data(), bytes.size());
    CollisionGrid decoded;
    decode_collision_grid_payload(reader, decoded);
    EXPECT_TRUE(reader.ok);
    // Leftover bytes would mean that the decoder reads fewer fields than the encoder writes.
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(grid_payload(decoded), bytes);
    std::string what;
    EXPECT_TRUE(validate_collision_grid(decoded, what)) << what;
}

bool cook_grid_text(const std::string& text, CollisionGrid& grid, std::string& error)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "collision/grid.sexp", text);
    return cook_collision_grid((dir / "collision/grid.sexp").string(), grid, error);
}

TEST(CollisionGridReader, FilesBecomeGrids)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> expected; // lines of the payload as Python reads it, in order
    };
    // Numbers follow C prefixes: 010 is 8 and 0x10 is 16. A triangle row needs 13 numbers, nine
    // for corners, three for the normal and one for the type, so the row of 12 is dropped;
    // anything after the 13th, such as extra, is ignored. The second payload is 108 fixed bytes +
    // 2 x 52 for triangles + 5 x 4 for two cells and three refs = 232.
    const Case cases[] = {
        {"no asset, no lists",
         "(collision-grid (dims 32 4 32))\n",
         {"bytes 108", "asset -1", "dims 32 4 32", "cell 0 0 0", "centre 0 0 0", "triangles 0",
          "cells 0: ", "refs 0: ", "floor-triangles 0",
          "floor-cells 0: ", "floor-refs 0: ", "surface-bits 0x0 0x0 0x0 0x0 0x0 0x0 0x0 0x0 0x0 0x0 0x0"}},
        {"a row of 12 numbers is skipped, atoms and the head too",
         "(collision-grid (asset 7) (dims 2 0x1 010) (cell 1.5 2) (centre-original -1 -2 -3)\n"
         "  (triangles  ; comment\n    (0 0 0 1 0 0 0 0 1 0 1 0 1003)\n    (1 1 1 2 2 2 3 3 3 0 0 1)\n"
         "    loose\n    (0.5 0 -0 1 0 0 0 0 -1 0 1 -0 0x10 extra))\n"
         "  (refs 0 1 -1) (cells 0 -1))\n",
         {"bytes 232", "asset 7", "dims 2 1 8", "cell 1.5 2 0", "centre -1 -2 -3", "triangles 2",
          "triangle 0 0 0 1 0 0 0 0 1 0 1 0 type 1003", "triangle 0.5 0 -0 1 0 0 0 0 -1 0 1 -0 type 16",
          "cells 2: 0 -1", "refs 3: 0 1 -1"}},
        {"surface bits in hex, missing words 0",
         "(collision-grid (asset 1) (surface-bits 0x1 0x80000000 7 0xffffffff))\n",
         {"surface-bits 0x1 0x80000000 0x7 0xffffffff 0x0 0x0 0x0 0x0 0x0 0x0 0x0"}},
        {"cells written in hex",
         "(collision-grid (cells 0x10 -1 010) (floor-cells 0x0 -0x1) (floor-refs 3 -1))\n",
         {"cells 3: 16 -1 8", "refs 0: ", "floor-cells 2: 0 -1", "floor-refs 2: 3 -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CollisionGrid grid;
        std::string error;
        ASSERT_TRUE(cook_grid_text(c.text, grid, error)) << error;
        const std::vector<std::uint8_t> bytes = grid_payload(grid);
        // The expected lines may leave out dump lines but must keep their order: the surface-bits
        // case names a single line.
        EXPECT_TRUE(cook_test::holds_in_order(cook_test::python_dump("collision", bytes), c.expected));
        PackEntryReader reader(bytes.data(), bytes.size());
        CollisionGrid decoded;
        decode_collision_grid_payload(reader, decoded);
        EXPECT_TRUE(reader.ok);
        // validate_collision_grid isn't called for these grids, whose lists needn't fill dims: the
        // second has dims 2 1 8 but two cells.
        EXPECT_EQ(grid_payload(decoded), bytes);
    }
}

// values as index runs: a line feed and four spaces before every 32nd value.
std::string index_runs(const std::vector<std::string>& values)
{
    std::string out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        // k = 0 gets the line feed too. In the full-grid text a ; comment stands right before the
        // list, and without the line feed it would swallow the first 32 values.
        out += k % 32 == 0 ? "\n    " : " ";
        out += values[k];
    }
    return out;
}

// A whole 32 x 4 x 32 grid in the form the collision family writes.
TEST(CollisionGridReader, ExtractedFullGrid)
{
    // The sizes follow dims: 32 x 4 x 32 = 4096 cells and 32 x 32 = 1024 floor cells. cells[1]
    // starts its run at refs[16], which the loop below fills at i = 8 with 0 and -1; cells[2]
    // starts at refs[0].
    std::vector<std::string> cells(4096, "-1");
    cells[1] = "0x10";
    cells[2] = "0";
    std::vector<std::string> refs;
    for (int i = 0; i < 9; ++i) {
        refs.insert(refs.end(), {i % 2 == 0 ? "0" : "1", "-1"});
    }
    std::vector<std::string> floor_cells(1024, "-1");
    floor_cells[0] = "0";
    const std::string text =
        ";; collision grid 40 (stage01+0x8000), see tools/extract/collision\n"
        "(collision-grid (asset 40)\n"
        "  (dims 32 4 32) (cell 12.5 8 12.5)\n"
        "  (centre-original 0 4 -100.25)  ; the grid's own frame: z not negated\n"
        "  (surface-bits 0x1 0x2 0x4 0x8 0x10 0x20 0x40 0x80 0x100 0x200 0x400)  ; surfaces by type % 1000\n"
        "  (triangles  ; v0 v1 v2 normal (port frame), type\n"
        "    (0 0 0 1 0 0 0 0 -1 0 1 0 1002)\n"
        "    (0.100000001 0 0 0 1 0 0 0 0 0 0 -1 2005))\n"
        "  (cells  ; first ref of each [x][y][z] cell, -1 none" +
        index_runs(cells) +
        ")\n"
        "  (refs  ; triangle indices, each cell's run ended by -1" +
        index_runs(refs) +
        ")\n"
        "  (floor-triangles\n    (0 0 0 1 0 0 0 0 -1 0 1 0 3))\n"
        "  (floor-cells  ; [x][z]" +
        index_runs(floor_cells) +
        ")\n"
        "  (floor-refs\n    0 -1))\n";
    CollisionGrid grid;
    std::string error;
    ASSERT_TRUE(cook_grid_text(text, grid, error)) << error;
    ASSERT_EQ(grid.cells.size(), 4096u);
    EXPECT_EQ(grid.cells[1], 16);
    ASSERT_EQ(grid.floor_cells.size(), 1024u);
    const std::vector<std::uint8_t> bytes = grid_payload(grid);
    // 20,588 + 52 x (T + FT) + 4 x (R + FR)
    EXPECT_EQ(bytes.size(), 20588u + 52u * (2 + 1) + 4u * (18 + 2));
    std::string cells_line = "cells 4096: -1 16 0";
    for (int i = 3; i < 4096; ++i) {
        cells_line += " -1";
    }
    EXPECT_TRUE(cook_test::holds_in_order(
        cook_test::python_dump("collision", bytes),
        {"bytes 20824", "asset 40", "dims 32 4 32", "cell 12.5 8 12.5", "centre 0 4 -100.25", "triangles 2",
         "triangle 0 0 0 1 0 0 0 0 -1 0 1 0 type 1002",
         "triangle 0.100000001 0 0 0 1 0 0 0 0 0 0 -1 type 2005", cells_line,
         "refs 18: 0 -1 1 -1 0 -1 1 -1 0 -1 1 -1 0 -1 1 -1 0 -1", "floor-triangles 1",
         "triangle 0 0 0 1 0 0 0 0 -1 0 1 0 type 3", "floor-refs 2: 0 -1",
         "surface-bits 0x1 0x2 0x4 0x8 0x10 0x20 0x40 0x80 0x100 0x200 0x400"}));
    expect_grid_round_trip(bytes);
}

TEST(CollisionGridReader, UnreadableFile)
{
    qt_test::TempDir dir;
    const std::string path = (dir / "collision/none.sexp").string();
    CollisionGrid grid;
    std::string error;
    // Nothing was written to the folder, so the open fails, and the message must repeat the path
    // as passed.
    EXPECT_FALSE(cook_collision_grid(path, grid, error));
    EXPECT_EQ(error, "can't open " + path);
}

} // namespace
