/*
 * Stores stage tables in a StagesXbe image, runs the scene writer and checks the text: the heading
 * lines, then one form per selector with its entry points and objects. Entry points are counted by
 * a stored number, while object lists run until a model of -1. Both have a limit of 1001, so
 * damaged data cannot make the output grow without end. Tests that look at a selector other than 0
 * first move to its own form, because each form repeats the same line starts.
 */
#include "extract/stages/stage_scene.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stages_fixture.h"

namespace {

using stages_test::StagesXbe;

// Rows of 12 bytes by selector: the address of the points, their count and the address of the
// yaws.
constexpr std::uint32_t kEntryRows = 0x2014B8;
// One address per selector, each of a list of 16-byte object rows.
constexpr std::uint32_t kObjectRows = 0x221204;

TEST(StageScene, HeaderLodLineAndStageFormsInSelectorOrder)
{
    StagesXbe x;
    x.f32(0x2211BC, 120.0f);
    x.f32(0x2211C0, 0.1f);
    // The two int tables adjoin: 0x2211C4 plus eight ints is 0x2211E4. Slot 3 of each goes to
    // selector 3, and the signed -2 must survive.
    x.i32(0x2211C4 + 4 * 3, 77);
    x.i32(0x2211E4 + 4 * 3, -2);
    const std::string text = extract::write_stage_scene(x.xbe);
    const std::vector<std::string> lines = stages_test::stages_lines(text);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              ";; stage_scene: per stage selector (stage * 2 + night), from the XBE tables named below.");
    EXPECT_EQ(lines[1],
              ";; Positions are in the port frame (the original's with z negated), yaws negated to match.");
    EXPECT_EQ(lines[2], "(lod-distances (mid 120) (far 0.100000001))  ; D_002211BC, D_002211C0");
    // Gathering the heads alone checks their number, order and names together, whatever stands
    // inside the forms.
    std::vector<std::string> heads;
    for (const std::string& line : lines)
        if (line.rfind("(stage ", 0) == 0)
            heads.push_back(line);
    EXPECT_EQ(heads, (std::vector<std::string>{
                         "(stage (selector 0) (name \"Shinjuku day\")",
                         "(stage (selector 1) (name \"Shinjuku night\")",
                         "(stage (selector 2) (name \"Shibuya day\")",
                         "(stage (selector 3) (name \"Shibuya night\")",
                         "(stage (selector 4) (name \"Umihotaru day\")",
                         "(stage (selector 5) (name \"Umihotaru night\")",
                         "(stage (selector 6) (name \"test arena (vidud) day\")",
                         "(stage (selector 7) (name \"test arena (vidud) night\")",
                     }));
    const std::vector<std::string> third = stages_test::stages_lines_from(text, "(stage (selector 3)", 3);
    ASSERT_EQ(third.size(), 3u);
    EXPECT_EQ(third[1].substr(0, third[1].find("  ;")), "  (model-set 77)");
    EXPECT_EQ(third[2].substr(0, third[2].find("  ;")), "  (collision -2)");
    EXPECT_TRUE(text.ends_with("  ))\n"));
}

// Zero z and yaw print -0 (a plain change of sign); x and y as stored.
TEST(StageScene, EntryPointsNegateZAndYaw)
{
    StagesXbe x;
    // Points and yaws are parallel lists of 12 and 4 bytes an entry. The first yaw is left at 0
    // and prints as -0; the second, -0.5, prints as 0.5.
    const std::uint32_t points = x.room(24);
    const std::uint32_t yaws = x.room(8);
    x.point(points, 0.0f, 2.5f, 0.0f);
    x.point(points + 12, -1.0f, 0.0f, 3.0f);
    x.f32(yaws + 4, -0.5f);
    x.u32(kEntryRows, points);
    x.i32(kEntryRows + 4, 2);
    x.u32(kEntryRows + 8, yaws);
    const std::vector<std::string> lines =
        stages_test::stages_lines_from(extract::write_stage_scene(x.xbe), "  (entry-points", 4);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"  (entry-points  ; D_002014B8", "    (point 0 2.5 -0 (yaw -0))",
                                        "    (point -1 0 -3 (yaw 0.5))", "  )"}));
}

TEST(StageScene, CountsOfZeroOrLessGiveAnEmptyList)
{
    // The count is signed: -3 has to mean no points, not a huge unsigned number.
    for (const std::int32_t count : {0, -3}) {
        StagesXbe x;
        x.i32(kEntryRows + 4, count);
        const std::vector<std::string> lines =
            stages_test::stages_lines_from(extract::write_stage_scene(x.xbe), "  (entry-points", 2);
        EXPECT_EQ(lines, (std::vector<std::string>{"  (entry-points  ; D_002014B8", "  )"})) << count;
    }
}

// A damaged count is cut at 1001 points with its line, in bounded time and memory.
TEST(StageScene, AHugeEntryCountIsCutAt1001)
{
    StagesXbe x;
    // This is the count word of selector 2's row, 12 * 2 + 4 bytes into the table.
    x.i32(kEntryRows + 12 * 2 + 4, 0x7FFFFFFF);
    testing::internal::CaptureStderr();
    const std::string text = extract::write_stage_scene(x.xbe);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "stages: selector 2: 2147483647 entry points, 1001 written\n");
    // The counts of the other selectors are 0, so the whole text holds just these points.
    EXPECT_EQ(stages_test::stages_count_starting(text, "    (point "), 1001u);
}

TEST(StageScene, ObjectListsEndAtMinusOneOrAfter1001Rows)
{
    StagesXbe x;
    // Selector 0: first model -1. Selector 1: two rows then -1. Others: unmapped rows of 0.
    const std::uint32_t first = x.room(16);
    x.i32(first, -1);
    x.u32(kObjectRows, first);
    // Room for three rows of 16 bytes. The lods, 12 bytes a row, and the zones, 5 bytes a row,
    // need just two, since the row that ends the list has none.
    const std::uint32_t rows = x.room(48);
    const std::uint32_t lods = x.room(24);
    const std::uint32_t zones = x.room(10);
    x.i32(rows, 12);
    // A layer of -1 must not end the list; the model alone decides that.
    x.i32(rows + 4, -1);
    x.u8(rows + 8, 200);
    x.i32(rows + 12, 3);
    x.i32(lods, 10);
    x.i32(lods + 4, -20);
    x.i32(lods + 8, 30);
    // 250 to 254 print unchanged only if the bytes are read as unsigned.
    for (std::uint32_t z = 0; z < 5; ++z)
        x.u8(zones + z, static_cast<std::uint8_t>(250 + z));
    // The third row starts at 32, and its model ends the list.
    x.i32(rows + 32, -1);
    x.u32(kObjectRows + 4, rows);
    x.u32(0x221224 + 4, lods);
    x.u32(0x221244 + 4, zones);
    const std::string text = extract::write_stage_scene(x.xbe);
    EXPECT_EQ(stages_test::stages_lines_from(text, "  (objects", 2)[1], "  ))");
    const std::vector<std::string> second =
        stages_test::stages_lines_from(text.substr(text.find("(stage (selector 1)")), "  (objects", 4);
    EXPECT_EQ(second[1],
              "    (object (model 12) (layer -1) (submit 200) (animate 3) (lods 10 -20 30) (zones 250 "
              "251 252 253 254))");
    // Row 1 was left unset. Its model of 0 is a normal value, so the row prints in full with
    // zeros.
    EXPECT_EQ(second[2],
              "    (object (model 0) (layer 0) (submit 0) (animate 0) (lods 0 0 0) (zones 0 0 0 0 0))");
    EXPECT_EQ(second[3], "  ))");
    // Six selectors of 1001 zero rows and the one zero row of selector 1.
    EXPECT_EQ(stages_test::stages_count_starting(text, "    (object (model 0) "), 6u * 1001u + 1u);
}

} // namespace
