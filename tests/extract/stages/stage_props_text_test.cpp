/*
 * Fills the tables that the stage props writer reads in a StagesXbe image and checks its text
 * table by table: first the blocks that belong to a selector, then the routes and the tables after
 * them. Lists end in different ways, by a -1 entry, by a count fixed per selector or by a stored
 * last index, and the tests go to the limit of each. Points print with z negated, but here a zero
 * z prints as 0 whatever its sign. The last test checks the separate random number table.
 */
#include "extract/stages/stage_props_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stages_fixture.h"

namespace {

using stages_test::StagesXbe;

// One address per selector, each of a list of 52-byte rows.
constexpr std::uint32_t kPlacements = 0x22E550;
// Rows of 28 bytes: the route address, its count at 4, further ints from 8 and the height as a
// float at 24.
constexpr std::uint32_t kRouteChoices = 0x21C2E8;
// Eight slots that end where kSkyLast begins. The two tables run in parallel, so slot 3 of one
// belongs with slot 3 of the other.
constexpr std::uint32_t kSkyRoutes = 0x21C688;
constexpr std::uint32_t kSkyLast = 0x21C6A8;

// Gives the text from the selector's head to the end of everything, not just its own block, so a
// caller that counts lines must cut the end off. A selector that is not found gives an empty
// string.
std::string props_block(const std::string& text, int selector)
{
    const std::size_t at = text.find("(stage-props (selector " + std::to_string(selector) + ")");
    return at == std::string::npos ? std::string() : text.substr(at);
}

TEST(StageProps, PointsAndPairs)
{
    StagesXbe x;
    const std::uint32_t at = x.room(32);
    // x keeps its -0, while the z of -0 comes out as a plain 0.
    x.point(at, -0.0f, 0.0f, -0.0f);
    EXPECT_EQ(extract::format_stage_point(x.xbe, at), "-0 0 0");
    x.point(at, 1.5f, -0.0f, 2.0f);
    EXPECT_EQ(extract::format_stage_point(x.xbe, at), "1.5 -0 -2");
    // The eight ints are -4 to 3. The pair reads the first two of them and the selector list all
    // eight, with no sign changed.
    for (std::uint32_t k = 0; k < 8; ++k)
        x.i32(at + 4 * k, static_cast<std::int32_t>(k) - 4);
    EXPECT_EQ(extract::format_int_pair(x.xbe, at), "-4 -3");
    EXPECT_EQ(extract::format_selector_ints(x.xbe, at), "-4 -3 -2 -1 0 1 2 3");
}

TEST(StageProps, PropRowsInThePortFrame)
{
    StagesXbe x;
    const std::uint32_t rows = x.room(52 * 4);
    // The two rows hold zeros of opposite sign, so each coordinate filled from here is seen with
    // both. The x of pos and the z of rot keep the sign, -0 then 0; the z of pos and the x and y
    // of rot print 0 either way.
    const float zeros[][3] = {{-0.0f, 0.0f, -0.0f}, {0.0f, -0.0f, 0.0f}};
    for (std::uint32_t k = 0; k < 2; ++k) {
        const std::uint32_t row = rows + 52 * k;
        x.i32(row, 40 + static_cast<std::int32_t>(k));
        x.i32(row + 4, -1);
        x.point(row + 8, zeros[k][0], 2.0f, zeros[k][2]);
        x.point(row + 20, zeros[k][1], zeros[k][2], zeros[k][0]);
        x.i32(row + 32, 1);
        x.i32(row + 36, 2);
        // The third cell value prints negated: 5 becomes -5, and 0 stays 0.
        x.i32(row + 40, k == 0 ? 5 : 0);
        x.i32(row + 44, 3);
        x.i32(row + 48, -4);
    }
    // Negating INT32_MIN does not fit in 32 signed bits. The expected 2147483648 holds the writer
    // to a wider calculation.
    x.i32(rows + 52 * 2 + 40, INT32_MIN);
    // A model of -1 ends the list and is not printed itself. The -1 in alt above does not end it.
    x.i32(rows + 52 * 3, -1);
    x.u32(kPlacements + 4 * 2, rows);
    const std::vector<std::string> lines = stages_test::stages_lines_from(
        props_block(extract::write_stage_props_text(x.xbe), 2), "  (placements", 5);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "  (placements  ; D_0022E550 rows: model alt pos rot cell shape gate",
            "    (prop (model 40) (alt -1) (pos -0 2 0) (rot 0 0 -0) (cell 1 2 -5) (shape 3) (gate -4))",
            "    (prop (model 41) (alt -1) (pos 0 2 0) (rot 0 0 0) (cell 1 2 0) (shape 3) (gate -4))",
            "    (prop (model 0) (alt 0) (pos 0 0 0) (rot 0 0 0) (cell 0 0 2147483648) (shape 0) (gate "
            "0))",
            "  )",
        }));
}

TEST(StageProps, PlacementListsEndAtMinusOneOrAfter100Rows)
{
    StagesXbe x;
    const std::uint32_t first = x.room(52);
    x.i32(first, -1);
    x.u32(kPlacements + 4 * 3, first);
    const std::string text = extract::write_stage_props_text(x.xbe);
    // The end mark is looked for before a row is written, so a list that starts with it has just
    // its head and its closing bracket.
    EXPECT_EQ(stages_test::stages_lines_from(props_block(text, 3), "  (placements", 2)[1], "  )");
    // Seven selectors of unmapped rows: 100 zero rows each.
    EXPECT_EQ(stages_test::stages_count_starting(text, "    (prop "), 700u);
}

TEST(StageProps, ShapeAndTypeCountsAreTheProgramsOwn)
{
    StagesXbe x;
    // 432 bytes are one shape: twelve triangles of three points, 36 bytes each.
    const std::uint32_t shapes = x.room(432);
    x.point(shapes, 1.0f, 2.0f, 3.0f);
    x.point(shapes + 12, 4.0f, 5.0f, 6.0f);
    x.point(shapes + 24, 7.0f, 8.0f, -0.0f);
    x.u32(0x22E570, shapes);
    const std::uint32_t types = x.room(64);
    for (std::uint32_t k = 0; k < 16; ++k)
        x.i32(types + 4 * k, static_cast<std::int32_t>(k));
    // Selectors 0 and 6 share these 16 ints, yet selector 6 must print just 0 to 5. The count
    // therefore comes from the selector and not from the data.
    x.u32(0x22E700, types);
    x.u32(0x22E700 + 4 * 6, types);
    const std::string text = extract::write_stage_props_text(x.xbe);
    // Indexed by selector, with neighbours 0 and 1, 2 and 3 and so on alike. At twelve triangle
    // lines a shape, selector 0 needs 16 * 12 = 192 lines.
    const std::size_t expected[] = {16, 16, 12, 12, 12, 12, 6, 6};
    for (int s = 0; s < 8; ++s) {
        std::string block = props_block(text, s);
        // props_block runs on into later selectors, which would spoil the counts, so the block is
        // cut after its first "  ))" line. The 6 is the length of the searched text, line breaks
        // included.
        block = block.substr(0, block.find("\n  ))\n") + 6);
        EXPECT_EQ(stages_test::stages_count_starting(block, "    (shape"), expected[s]) << s;
        EXPECT_EQ(stages_test::stages_count_starting(block, "      ("), expected[s] * 12) << s;
        const std::vector<std::string> types_line = stages_test::stages_lines_from(block, "  (types ", 1);
        ASSERT_EQ(types_line.size(), 1u);
        // "  (types " is nine characters long. The numbers up to the bracket are parted by single
        // spaces, so there is one more number than spaces.
        const std::string list = types_line[0].substr(9, types_line[0].find(")") - 9);
        EXPECT_EQ(static_cast<std::size_t>(std::count(list.begin(), list.end(), ' ')) + 1, expected[s]) << s;
    }
    EXPECT_EQ(stages_test::stages_lines_from(props_block(text, 6), "  (types ", 1)[0],
              "  (types 0 1 2 3 4 5)  ; D_0022E700");
    const std::vector<std::string> first = stages_test::stages_lines_from(text, "  (shapes", 3);
    EXPECT_EQ(first[0], "  (shapes  ; D_0022E570, twelve triangles v0 v1 v2 each");
    EXPECT_EQ(first[1], "    (shape");
    EXPECT_EQ(first[2], "      (1 2 -3 4 5 -6 7 8 0)");
    // The extra bracket after nine zeros closes a shape on its last triangle line.
    const std::vector<std::string> end =
        stages_test::stages_lines_from(text, "      (0 0 0 0 0 0 0 0 0))", 2);
    ASSERT_EQ(end.size(), 2u);
}

struct RouteCase {
    const char* name;
    std::vector<std::int32_t> counts; // route-choice rows naming the route
    std::int32_t sky;                 // the sky route's last segment, or below -1: no sky row names it
    std::int32_t segments;
};

TEST(StageProps, RoutesPrintSegmentsToTheLargestCount)
{
    // The stored value is the index of the last segment, so one more is printed: the largest of 2,
    // 5 and 3 gives 6. If all are negative, segment 0 is still printed. A sky row counts like a
    // route-choice row, so 4 beats 1 and gives 5.
    const RouteCase cases[] = {
        {"counts 2, 5 and 3", {2, 5, 3}, -2, 6},
        {"all negative", {-1, -4}, -2, 1},
        {"a sky route's last segment", {1}, 4, 5},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        StagesXbe x;
        const std::uint32_t route = x.room(48 * 8);
        // A segment is four points, 48 bytes; this is the fourth point of segment 1.
        x.point(route + 48 * 1 + 12 * 3, 1.0f, 2.0f, 0.0f);
        for (std::size_t r = 0; r < c.counts.size(); ++r) {
            x.u32(kRouteChoices + 28 * static_cast<std::uint32_t>(r), route);
            x.i32(kRouteChoices + 28 * static_cast<std::uint32_t>(r) + 4, c.counts[r]);
        }
        if (c.sky > -2) {
            x.u32(kSkyRoutes + 4 * 3, route);
            x.i32(kSkyLast + 4 * 3, c.sky);
        }
        const std::string text = extract::write_stage_props_text(x.xbe);
        char head[48];
        std::snprintf(head, sizeof head, "(route (address 0x%x)", route);
        // Eight lines are just enough for the largest case: the head, six segments and the line
        // after them, which must not be a segment.
        const std::vector<std::string> lines = stages_test::stages_lines_from(text, head, 8);
        ASSERT_GE(lines.size(), static_cast<std::size_t>(c.segments) + 1);
        for (std::int32_t k = 0; k < c.segments; ++k)
            EXPECT_TRUE(lines[1 + k].starts_with("    (segment (")) << lines[1 + k];
        // The route's closing bracket stands on its last segment line, so this also shows where
        // the route ends.
        EXPECT_TRUE(lines[c.segments].ends_with("))")) << lines[c.segments];
        EXPECT_FALSE(lines[c.segments + 1].starts_with("    (segment")) << lines[c.segments + 1];
        if (c.segments > 1) {
            EXPECT_EQ(lines[2], "    (segment (0 0 0) (0 0 0) (0 0 0) (1 2 0))" +
                                    std::string(c.segments == 2 ? ")" : ""));
        }
        // Address 0, named by the other rows, comes first; the route once.
        EXPECT_TRUE(stages_test::stages_lines_from(text, "(route (address 0x0)", 1).size() == 1);
        // Routes are counted by address: however many rows name them, there are the room's address
        // and 0.
        EXPECT_EQ(extract::stage_routes(x.xbe).size(), 2u);
    }
}

// A damaged last segment is cut at 1001 segments with its line, in bounded time and memory.
TEST(StageProps, AHugeLastSegmentIsCutAt1001)
{
    StagesXbe x;
    // The sky route in slot 7 is left at 0, as in the other rows, so route 0x0 is the one route
    // and all the segments counted below are its own.
    x.i32(kSkyLast + 4 * 7, 0x7FFFFFFF);
    testing::internal::CaptureStderr();
    const std::string text = extract::write_stage_props_text(x.xbe);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "stage-props: route 0x0: last segment 2147483647, 1001 segments written\n");
    EXPECT_EQ(stages_test::stages_count_starting(text, "    (segment "), 1001u);
}

TEST(StageProps, TheTablesAfterTheRoutes)
{
    StagesXbe x;
    x.u32(kRouteChoices + 28 * 30, 0x1234);
    x.i32(kRouteChoices + 28 * 30 + 4, -1);
    // The fifth int, at 24, is overwritten by the height on the next statement. The third, at 16,
    // is not printed, which is why the expected line goes from 2 to 4.
    for (std::uint32_t k = 0; k < 5; ++k)
        x.i32(kRouteChoices + 28 * 30 + 8 + 4 * k, static_cast<std::int32_t>(k) + 1);
    x.f32(kRouteChoices + 28 * 30 + 24, 2.5f);
    // From here on the last slot of each table is set, here 6 of 0 to 6, so a table printed a slot
    // short would lose its value.
    x.f32(0x21C66C + 4 * 6, 0.1f);
    x.i32(0x21C1D8 + 4, 9);
    x.i32(0x21C298 + 4 * 19, -9);
    x.point(0x221274 + 12 * 3, 1.0f, 0.0f, 2.0f);
    x.i32(0x2212D8 + 4 * 29, 30);
    const std::string text = extract::write_stage_props_text(x.xbe);
    // Returns the first line with the prefix, or an empty string, so that a missing table fails
    // its comparison and no empty vector is indexed.
    const auto line = [&text](const std::string& prefix) {
        const std::vector<std::string> lines = stages_test::stages_lines_from(text, prefix, 1);
        return lines.empty() ? std::string() : lines[0];
    };
    EXPECT_EQ(line("(route-choice (row 30)"), "(route-choice (row 30) (route 0x1234) (count -1) (ingress 1) "
                                              "(release-start 2) (release-end 4) (height 2.5))");
    EXPECT_EQ(line("(ending-speeds"), "(ending-speeds 0 0 0 0 0 0 0.100000001)  ; D_0021C66C");
    EXPECT_EQ(line("(craft-models"),
              "(craft-models (body 0 0) (wreck 0 0) (rotor 0 0) (hatch-a 0 0) (hatch-b 0 9))"
              "  ; D_0021C1B8..D_0021C1D8");
    EXPECT_EQ(line("(crate-models"),
              "(crate-models 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -9)  ; D_0021C298 [kind][night]");
    EXPECT_EQ(line("(sky-screen-textures"), "(sky-screen-textures 0 0 0 0 0 0)");
    EXPECT_EQ(line("(ambience-points").substr(0, line("(ambience-points").find("  ;")),
              "(ambience-points (0 0 0) (0 0 0) (0 0 0) (1 0 -2))");
    EXPECT_TRUE(line("(ambience-points").ends_with(" 0x221274"));
    EXPECT_EQ(line("(moon-points"), "(moon-points (0 0 0) (0 0 0) (0 0 0) (0 0 0))  ; D_002212A4, by stage");
    EXPECT_TRUE(line("(moon-textures").ends_with(" 30)  ; D_002212D8, by day % 30"));
    // The head, eight rows and the closing bracket make ten lines.
    EXPECT_EQ(stages_test::stages_lines_from(text, "(sky-routes", 10).back(), ")");
    EXPECT_TRUE(text.ends_with(")  ; D_002212D8, by day % 30\n"));
}

TEST(StageProps, RandTableSixteenValuesALine)
{
    StagesXbe x;
    for (std::uint32_t j = 0; j < 0x7FF; ++j)
        x.i32(0x201578 + 4 * j, static_cast<std::int32_t>(j) - 100);
    const std::vector<std::string> lines = stages_test::stages_lines(extract::write_rand_table_text(x.xbe));
    // 0x7FF is 2047, or 127 lines of 16 and one of 15. With the comment and the opening line that
    // makes 130, and the last line runs from 2032 - 100 = 1932 to 1946.
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_TRUE(lines[0].starts_with(";; ")) << lines[0];
    EXPECT_TRUE(lines[0].find("0x201578: the 0x7FF values ") != std::string::npos) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" steps through (docs/port/architecture, \"Randomness\")")) << lines[0];
    EXPECT_EQ(lines[1], "(rand-table");
    EXPECT_EQ(lines[2], "  -100 -99 -98 -97 -96 -95 -94 -93 -92 -91 -90 -89 -88 -87 -86 -85");
    EXPECT_EQ(lines[129], "  1932 1933 1934 1935 1936 1937 1938 1939 1940 1941 1942 1943 1944 1945 1946)");
}

} // namespace
