// The grid step alone: its refusals, its lines, and its text against the Python model of
// the same bytes.

#include "extract/collision/collision_grid_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collision_fixture.h"

namespace {

using collision_test::GridSpec;
using collision_test::kSurfaceWords;

// The asset number 9 and the label "stage+0x40" are fixed here because the model calls below pass
// the same two, and both end up in the text's first lines. Change them in one place and the
// comparisons fail.
extract::GridRefusal grid_step(const std::vector<std::uint8_t>& bytes, extract::CollisionGridText& out)
{
    return extract::collision_grid_text(bytes, 9, "stage+0x40", kSurfaceWords, out);
}

// Splits at each '\n' and drops it. The text has to end in a newline, as the grid text does, since
// the search result is used as the line's end without a check. An empty line comes back as an
// empty string.
std::vector<std::string> grid_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The lines between the head line that starts with head and the next line of two-space indent.
std::vector<std::string> grid_list_lines(const std::string& text, const std::string& head)
{
    // Head lines carry two spaces and a bracket, value rows four spaces, so the indent alone tells
    // them apart. The match is on the start of the line: "  (refs" doesn't pick up "
    // (floor-refs". The last list runs to the end of the text, and an unknown head gives an empty
    // vector.
    const std::vector<std::string> lines = grid_lines(text);
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& line : lines) {
        if (line.starts_with("  (") && !line.starts_with("   ")) {
            if (in)
                break;
            in = line.starts_with(head);
            continue;
        }
        if (in)
            out.push_back(line);
    }
    return out;
}

TEST(CollisionGridText, RefusesWhatIsNotAWholeGrid)
{
    struct RefusalCase {
        const char* name;
        std::vector<std::uint8_t> bytes;
        extract::GridRefusal refusal;
    };
    // A depth of 16 in place of 32 is enough for not_a_grid, whatever the rest of the bytes hold.
    GridSpec lattice = collision_test::small_grid();
    lattice.lattice[2] = 16;
    // The empty grid is the smallest whole one, so a byte less is refused as not_a_grid. The same
    // cut on a grid with rows, below, still leaves a full header and is refused as wrong_close.
    std::vector<std::uint8_t> short_header = GridSpec().bytes();
    short_header.pop_back();
    std::vector<std::uint8_t> long_grid = collision_test::small_grid().bytes();
    long_grid.push_back(0);
    std::vector<std::uint8_t> short_grid = collision_test::small_grid().bytes();
    short_grid.pop_back();
    // Counts whose sizes sum past 2^32: only 64-bit sums see they don't close.
    std::vector<std::uint8_t> wrapping = GridSpec().bytes();
    // Both counts are multiples of 2^30, so times a row size divisible by 4 each gives a multiple
    // of 2^32: 0x40000000 * 4 is exactly 2^32. In 32 bits they would add nothing, and these bytes
    // would pass for the empty grid.
    asset_disc_test::LeBytes patch{wrapping};
    patch.put_u32(28, 0x40000000u);
    patch.put_u32(16428, 0xC0000000u);
    const RefusalCase cases[] = {
        {"20547 bytes", short_header, extract::GridRefusal::not_a_grid},
        {"empty", {}, extract::GridRefusal::not_a_grid},
        {"lattice 32 4 16", lattice.bytes(), extract::GridRefusal::not_a_grid},
        {"one byte too long", long_grid, extract::GridRefusal::wrong_close},
        {"one byte short", short_grid, extract::GridRefusal::wrong_close},
        {"counts that wrap in 32 bits", patch.bytes, extract::GridRefusal::wrong_close},
    };
    for (const RefusalCase& c : cases) {
        extract::CollisionGridText out;
        // A refusal must leave the caller's text as it was, so a marker goes in first and is
        // looked for afterwards.
        out.text = "kept";
        EXPECT_EQ(grid_step(c.bytes, out), c.refusal) << c.name;
        EXPECT_EQ(out.text, "kept") << c.name;
        // Starts at the value that fails the check below, so a model call that never sets status
        // can't pass as a refusal.
        int status = 0;
        EXPECT_EQ(collision_test::model_grid_text(c.bytes, 9, "stage+0x40", status), "") << c.name;
        EXPECT_NE(status, 0) << c.name;
    }
}

TEST(CollisionGridText, HeadLinesAndTriangleRows)
{
    extract::CollisionGridText out;
    ASSERT_EQ(grid_step(collision_test::small_grid().bytes(), out), extract::GridRefusal::none);
    EXPECT_EQ(out.triangles, 2u);
    EXPECT_EQ(out.floor_triangles, 1u);
    const std::vector<std::string> lines = grid_lines(out.text);
    // Guards the fixed indexes below: an ASSERT ends the test here, where an EXPECT would go on
    // and read past the vector.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], ";; collision grid 9 (stage+0x40), see tools/extract/collision");
    EXPECT_EQ(lines[1], "(collision-grid (asset 9)");
    EXPECT_EQ(lines[2], "  (dims 32 4 32) (cell 12.5 30 -12.5)");
    EXPECT_EQ(lines[3], "  (centre-original -100 0 250.25)  ; the grid's own frame: z not negated");
    // Eleven words in table order. By the text's own note a type picks its word by type % 1000, so
    // the first triangle's 1003 picks number 3, 0xffffffff.
    EXPECT_EQ(lines[4], "  (surface-bits 0x0 0x1 0x80000000 0xffffffff 0x10 0x2056 0x7 0x8 0x9 0xabc "
                        "0x7fffffff)  ; D_002056F8 by type % 1000");
    EXPECT_EQ(lines[5], "  (triangles  ; v0 v1 v2 normal (port frame), type");
    // Every z negated, a zero z of either sign "0"; a stored -0 x kept.
    EXPECT_EQ(lines[6], "    (1.5 2 -3 -0 5 0 7 8 0 0 1 0 1003)");
    // Nine significant digits bring any float back exactly, hence 0.100000001 for 0.1f. The second
    // bracket closes the list on its last row, with no line of its own.
    EXPECT_EQ(lines[7],
              "    (0.100000001 -2.5 3.25 4 1.00000001e-07 -6 -7 8.5 -9 0.600000024 0.800000012 0 -4))");
    // Two runs in one row: triangles 0 and 1, then triangle 1 alone, each ended by -1. The run
    // ends are written out like any other value.
    EXPECT_EQ(grid_list_lines(out.text, "  (refs"), std::vector<std::string>{"    0 1 -1 1 -1)"});
    EXPECT_EQ(grid_list_lines(out.text, "  (floor-triangles"),
              std::vector<std::string>{"    (-1 0 1 1 0 1 0 0 -1 0 1 0 7))"});
    EXPECT_EQ(grid_list_lines(out.text, "  (floor-refs"), std::vector<std::string>{"    0 -1))"});
    EXPECT_TRUE(out.text.ends_with("    0 -1))\n"));
}

// The lattice has 32 * 4 * 32 = 4096 cells, which is 128 lines of 32, and the floor has 32 * 32 =
// 1024, which is 32 lines. In a cell's index z runs fastest, then y, then x: (5, 2, 31) is (5 * 4
// + 2) * 32 + 31 = 735. A line therefore holds the z run of one x and y.
TEST(CollisionGridText, CellsRunThirtyTwoALine)
{
    extract::CollisionGridText out;
    ASSERT_EQ(grid_step(collision_test::small_grid().bytes(), out), extract::GridRefusal::none);
    const struct {
        const char* head;
        std::size_t lines;
    } lists[] = {{"  (cells", 128}, {"  (floor-cells", 32}};
    for (const auto& list : lists) {
        const std::vector<std::string> lines = grid_list_lines(out.text, list.head);
        ASSERT_EQ(lines.size(), list.lines) << list.head;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::string line = lines[k];
            ASSERT_TRUE(line.starts_with("    ") && line[4] != ' ') << list.head << " " << k;
            // The list's closing bracket sits on its last line and is taken off, so that the count
            // below treats all lines alike.
            if (k + 1 == lines.size()) {
                ASSERT_TRUE(line.ends_with(")"));
                line.pop_back();
            }
            // Four spaces of indent and 31 between values mean exactly 32 values.
            EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 4 + 31) << list.head << " " << k;
        }
    }
    // Cell (5, 2, 31) is value 735: line 23, last place.
    EXPECT_TRUE(grid_list_lines(out.text, "  (cells")[22].ends_with(" 3")) << out.text.substr(0, 100);
    // The second line holds values 32 to 63, so the 0 in its second place is value 33.
    EXPECT_TRUE(grid_list_lines(out.text, "  (floor-cells")[1].starts_with("    -1 0 -1"));
}

TEST(CollisionGridText, EmptyListsCloseOnALineOfTheirOwn)
{
    // T = 0 and R = 0: the head line's comment must not swallow the ")".
    GridSpec g;
    extract::CollisionGridText out;
    ASSERT_EQ(grid_step(g.bytes(), out), extract::GridRefusal::none);
    EXPECT_EQ(out.triangles, 0u);
    // The triangles and refs heads end in a comment, so their bracket needs a new line. The two
    // floor heads have none and close on the spot.
    EXPECT_NE(out.text.find("\n  (triangles  ; v0 v1 v2 normal (port frame), type\n)\n  (cells"),
              std::string::npos);
    EXPECT_NE(
        out.text.find("\n  (refs  ; triangle indices, each cell's run ended by -1\n)\n  (floor-triangles)\n"),
        std::string::npos);
    EXPECT_TRUE(out.text.ends_with("\n  (floor-refs))\n"));
}

TEST(CollisionGridText, MatchesThePythonModel)
{
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> grids = {
        {"small", collision_test::small_grid().bytes()},
        {"empty lists", GridSpec().bytes()},
    };
    // Fixed seeds give the same six grids on each run, so a mismatch can be repeated from the name
    // in its message.
    for (int seed = 1; seed <= 6; ++seed)
        grids.emplace_back("seed " + std::to_string(seed), collision_test::model_random_grid(seed));
    for (const auto& [name, bytes] : grids) {
        extract::CollisionGridText out;
        ASSERT_EQ(grid_step(bytes, out), extract::GridRefusal::none) << name;
        // Starts as a failure, the reverse of the refusal test, so that success has to be reported
        // by the model.
        int status = -1;
        const std::string expected = collision_test::model_grid_text(bytes, 9, "stage+0x40", status);
        ASSERT_EQ(status, 0) << name;
        EXPECT_EQ(out.text, expected) << name;
    }
}

TEST(CollisionGridText, ListWritersReadZeroPastTheBuffer)
{
    // Nine bytes: two whole words and one byte over. The word at offset 8 has a single byte left
    // and reads as 0, not 255, so a value cut off by the end counts as missing altogether.
    asset_disc_test::LeBytes b;
    b.i32(-7);
    b.i32(12);
    b.u8(0xFF);
    std::string runs;
    extract::write_index_runs(runs, b.bytes, 0, 4);
    EXPECT_EQ(runs, "\n    -7 12 0 0");
    std::string rows;
    extract::write_float_list(rows, b.bytes, 4, 1);
    // Offset 4 holds the integer 12, which as a float is 12 * 2^-149, about 1.68e-44. The row
    // still gets its 13 values, and the closing bracket is left to the caller.
    EXPECT_EQ(rows, "\n    (1.68155816e-44 0 0 0 0 0 0 0 0 0 0 0 0)");
}

} // namespace
