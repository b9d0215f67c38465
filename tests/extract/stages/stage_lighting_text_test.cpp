/*
 * Stores values in a StagesXbe image at the addresses the stage lighting writer reads, then
 * compares the text it returns. Each test starts from a fresh image and sets just the fields it
 * looks at, so the rest print as zeros. The selector picks the entry in the record table and in
 * the lamp rows, and the stages_test helpers pick that selector's lines out of the text. Positions
 * and directions are printed with z negated, so a stored 0 appears as -0.
 */
#include "extract/stages/stage_lighting_text.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stages_fixture.h"

namespace {

using stages_test::StagesXbe;

// One four-byte table address per selector; that of selector 5 is at kRecords + 20.
constexpr std::uint32_t kRecords = 0x2013E8;
// Rows of 24 bytes by selector. The words at 8, 12, 16 and 20 hold the lamp count and the
// addresses of the zone ranges, the positions and the lamps.
constexpr std::uint32_t kLampRows = 0x281648;

TEST(StageLighting, HeaderWordsAndGlobalDefaults)
{
    StagesXbe x;
    x.point(0x280CE8, 1.0f, 2.0f, 0.0f);
    x.u32(0x280CF4, 0xFF102030u);
    x.f32(0x280CF8, 0.01f);
    x.f32(0x280604, 1234.5678f);
    x.point(0x280CFC, -1.0f, 0.0f, 4.0f);
    const std::vector<std::string> lines = stages_test::stages_lines(extract::write_stage_lighting(x.xbe));
    // Must stop the test on failure, because lines up to index 6 are read below.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_TRUE(lines[0].starts_with(";; stage_lighting: per stage selector (stage * 2 + night) what"));
    EXPECT_TRUE(lines[1].starts_with(";; "));
    EXPECT_TRUE(lines[2].ends_with("Directions and positions are in the port frame.")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with(";; fog kind is the record's: 0 none, 1 linear, 2 exp, 3 exp2"));
    EXPECT_TRUE(lines[3].ends_with(").")) << lines[3];
    // Nine significant digits show the float that is really stored: 0.01f prints as 0.00999999978,
    // and 1234.5678f below as 1234.56775.
    EXPECT_EQ(lines[4],
              "(point-light-default (position 1 2 -0) (colour 0xff102030) (range 0.00999999978))  ; "
              "0x280CE8");
    EXPECT_EQ(lines[5], "(point-height-scale 1234.56775)  ; D_00280604");
    EXPECT_EQ(lines[6], "(lamp-default (position -1 0 -4))  ; 0x280CFC");
}

TEST(StageLighting, VectorsAndInts)
{
    StagesXbe x;
    const std::uint32_t at = x.room(12);
    // x and y keep their stored sign, that of zero included, and z alone flips: (-0, 0.5, -2)
    // gives "-0 0.5 2".
    x.point(at, -0.0f, 0.5f, -2.0f);
    EXPECT_EQ(extract::format_lighting_vector(x.xbe, at), "-0 0.5 2");
    x.i32(at, -7);
    x.i32(at + 4, 0);
    x.i32(at + 8, 2147483647);
    // The same twelve bytes read as ints print as stored; the third one is not negated.
    EXPECT_EQ(extract::format_lighting_ints(x.xbe, at), "-7 0 2147483647");
    // An unmapped address reads as zeros and does not fail, and the negated z of those zeros is
    // -0.
    EXPECT_EQ(extract::format_lighting_vector(x.xbe, 0x10), "0 0 -0"); // unmapped
}

// The record r = table + 84 v, v read as stored (a negative v moves back).
TEST(StageLighting, RecordFieldsOfTheVariant)
{
    for (const std::int32_t v : {2, -1}) {
        SCOPED_TRACE(v);
        StagesXbe x;
        // The table starts one record into a room of four, so that both variants stay inside it: v
        // = -1 uses the 84 bytes before the table, and v = 2 ends exactly at the room's end.
        const std::uint32_t table = x.room(84 * 4) + 84;
        // For v = -1 the cast turns -84 into 0xffffffac, and the 32-bit sum wraps to 84 bytes
        // before the table.
        const std::uint32_t r = table + static_cast<std::uint32_t>(84 * v);
        const std::uint32_t name = x.room(5008);
        // The name is longer than the writer prints: 4096 of its 5000 characters are expected.
        x.text(name, std::string(5000, 'n'));
        x.u32(r, name);
        // The same word is stored at 4 and at 24 and prints in two ways: as the fog colour without
        // its top byte, 0x123456, and as the light colour whole.
        x.u32(r + 4, 0xAB123456u);
        x.f32(r + 8, 0.5f);
        x.f32(r + 12, 10.0f);
        x.f32(r + 16, 1e10f);
        x.i32(r + 20, 2);
        x.u32(r + 24, 0xAB123456u);
        x.f32(r + 28, 1.0f);
        x.f32(r + 32, 0.25f);
        // The ten ints hold -3 to 6. The first four are the tint, the next three gamma low and the
        // last three gamma high.
        for (std::uint32_t k = 0; k < 10; ++k)
            x.i32(r + 36 + 4 * k, static_cast<std::int32_t>(k) - 3);
        // 200 here and 255 below are over 127, so a byte read as signed would print as negative.
        x.u8(r + 76, 200);
        x.f32(r + 80, -3.0f);
        x.u32(kRecords + 4 * 5, table);
        // There is one variant for all selectors, which is why it shows in selector 0's record
        // address too.
        x.i32(0x4168BC, v);
        x.point(0x201518 + 12 * 5, 0.0f, -1.0f, 0.0f);
        x.u32(0x201408 + 4 * 5, 0x80808080u);
        x.f32(0x203740 + 4 * 5, 80.0f);
        x.u8(0x203760 + 5, 255);
        const std::string text = extract::write_stage_lighting(x.xbe);
        const std::vector<std::string> lines =
            stages_test::stages_lines_from(text, "(lighting (selector 5)", 8);
        ASSERT_EQ(lines.size(), 8u);
        char head[64];
        std::snprintf(head, sizeof head, "(lighting (selector 5) (record 0x%x) (name \"", r);
        EXPECT_EQ(lines[0], head + std::string(4096, 'n') + "\")");
        EXPECT_EQ(lines[1], "  (fog (kind 2) (colour 0x123456) (density 0.5) (start 10) (end 1e+10))");
        // Cutting at "  ;" holds the test to the values and leaves the wording of the trailing
        // comment free.
        EXPECT_EQ(lines[2].substr(0, lines[2].find("  ;")),
                  "  (light (direction 0 -1 -0) (colour 0xab123456) (diffuse 1) (ambient 0.25))");
        EXPECT_EQ(lines[3].substr(0, lines[3].find("  ;")), "  (tint -3 -2 -1 0)");
        EXPECT_TRUE(lines[3].find(")  ; a r g b, ") != std::string::npos);
        EXPECT_EQ(lines[4].substr(0, lines[4].find("  ;")), "  (gamma (low 1 2 3) (high 4 5 6))");
        EXPECT_EQ(lines[5],
                  "  (record-4c 200) (record-50 -3)  ; to D_004168AC and D_00416850, read by nothing ported");
        EXPECT_EQ(lines[6].substr(0, lines[6].find("  ;")), "  (shadow-colour 0x80808080)");
        EXPECT_EQ(lines[7], "  (dof-level 80) (heat-wave 255)  ; D_00203740, D_00203760");
        // Another selector's record is at 84 v from address 0: unmapped, all zeros.
        EXPECT_NE(text.find("(lighting (selector 0) (record 0x" + std::string(v == 2 ? "a8" : "ffffffac") +
                            ") (name \"\")\n"),
                  std::string::npos);
    }
}

// One lamp row: its stored count, a (first, end) pair for each of five zones, and the number of
// lamp lines expected, which is the largest of count, the ends and 0.
struct LampCase {
    const char* name;
    std::int32_t count;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    std::size_t lamps;
};

TEST(StageLighting, LampLinesAreTheLargestOfCountAndZoneEnds)
{
    // In the first case the count is 3 but zone 1 ends at 7, so seven lamps print. In the second
    // the ends of 0, -5 and -1 do not pull the count of 4 down.
    const LampCase cases[] = {
        {"a zone ending past the count", 3, {{0, 2}, {2, 7}, {0, 0}, {0, 0}, {0, 0}}, 7},
        {"ends at zero or below", 4, {{0, 0}, {0, -5}, {0, 0}, {0, -1}, {0, 0}}, 4},
        {"none", 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0},
    };
    for (const LampCase& c : cases) {
        SCOPED_TRACE(c.name);
        StagesXbe x;
        const std::uint32_t ranges = x.room(40);
        for (std::uint32_t z = 0; z < 5; ++z) {
            x.i32(ranges + 8 * z, c.ranges[z].first);
            x.i32(ranges + 8 * z + 4, c.ranges[z].second);
        }
        const std::uint32_t positions = x.room(12 * 8);
        const std::uint32_t lamps = x.room(24 * 8);
        // Filling entry 1 and not entry 0 checks the strides: 12 bytes for a position, 24 for a
        // lamp, which is a direction followed by a colour.
        x.point(positions + 12, 1.0f, 2.0f, 0.0f);
        x.point(lamps + 24, 0.0f, 1.0f, 1.0f);
        x.point(lamps + 36, 0.5f, 0.25f, 1.0f);
        const std::uint32_t row = kLampRows + 24 * 1;
        x.i32(row + 8, c.count);
        x.u32(row + 12, ranges);
        x.u32(row + 16, positions);
        x.u32(row + 20, lamps);
        const std::string text = extract::write_stage_lighting(x.xbe);
        // Selector 0 has a lamps block as well, so the text must start at selector 1 before the
        // first "  (lamps" is looked for.
        const std::string block = text.substr(text.find("(lighting (selector 1)"));
        // The three lines besides the lamps are the count, the ranges and the closing brackets.
        const std::vector<std::string> lines = stages_test::stages_lines_from(block, "  (lamps", c.lamps + 3);
        ASSERT_EQ(lines.size(), c.lamps + 3);
        // The count prints as stored, even where more lamps follow it.
        EXPECT_EQ(lines[0], "  (lamps (count " + std::to_string(c.count) + ")");
        std::string ranges_text = "    (ranges";
        for (const auto& [first, end] : c.ranges)
            ranges_text += " (" + std::to_string(first) + " " + std::to_string(end) + ")";
        EXPECT_EQ(lines[1].substr(0, lines[1].find("  ;")), ranges_text + ")");
        EXPECT_TRUE(lines[1].find(")  ; first and end lamp by zone (") != std::string::npos);
        EXPECT_TRUE(lines[1].ends_with(" on stages 2 and 3, else 0)"));
        for (std::size_t j = 0; j < c.lamps; ++j)
            EXPECT_TRUE(lines[2 + j].starts_with("    (lamp (position ")) << lines[2 + j];
        if (c.lamps > 1) {
            // z is negated in the position and the direction, but the third colour value stays 1.
            EXPECT_EQ(lines[3], "    (lamp (position 1 2 -0) (direction 0 1 -1) (colour 0.5 0.25 1))");
        }
        EXPECT_EQ(lines.back(), "  ))");
    }
}

// A damaged count is cut at 1001 lamps with its line, in bounded time and memory.
TEST(StageLighting, AHugeLampCountIsCutAt1001)
{
    StagesXbe x;
    x.i32(kLampRows + 24 * 4 + 8, 0x7FFFFFFF);
    testing::internal::CaptureStderr();
    const std::string text = extract::write_stage_lighting(x.xbe);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "stages: selector 4: 2147483647 lamps, 1001 written\n");
    // This counts over the whole text, so it also shows that the other selectors, with counts of
    // 0, write no lamp.
    EXPECT_EQ(stages_test::stages_count_starting(text, "    (lamp "), 1001u);
}

} // namespace
