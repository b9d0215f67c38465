/*
 * Checks how stage forms in tables/stage_scene.sexp become a StageTable of eight stages, selectors
 * 0 to 7. Each text is written under a temporary root, read by read_stage_table and encoded; the
 * bytes are then checked twice, as lines of a Python dump and by a round trip through the C++
 * decoder. A missing file and an unfinished form must each fail with a message naming the path.
 */
#include "cook/readers/stage_table_reader.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/support/payload_dump.h"
#include "support/test_support.h"

namespace {

std::vector<std::uint8_t> stage_table_payload(const StageTable& table)
{
    PackEntryWriter writer;
    encode_stage_table_payload(writer, table);
    return writer.bytes;
}

// The landed decoder reads back every field: its table encodes to the same bytes.
void expect_stage_table_round_trip(const std::vector<std::uint8_t>& bytes)
{
    PackEntryReader reader(bytes.data(), bytes.size());
    StageTable decoded;
    decode_stage_table_payload(reader, decoded);
    EXPECT_TRUE(reader.ok);
    EXPECT_EQ(reader.remaining(), 0u);
    EXPECT_EQ(stage_table_payload(decoded), bytes);
}

TEST(StageTableReader, FormsBecomeTheTable)
{
    struct Case {
        const char* name;
        const char* text;
        // The bytes lines add up from fixed sizes: an empty table takes 168 bytes, a name its
        // length, a point 16 and an object 48. One point and two objects give 168 + 16 + 2 * 48 =
        // 280.
        std::vector<std::string> expected; // lines of the payload as Python reads it, in order
    };
    // A selector that is out of range, absent or in quotes changes nothing. When a selector
    // repeats, points and objects add up, but name, model set and collision come from the last
    // form alone, so those it omits go back to '' and -1. lod-distances also goes by its last
    // form: that one has no far, so the default 200 returns instead of 50. Numbers may be hex or
    // octal (010 is 8), and short points, lods and zones are filled with 0. A bare object reads as
    // model -1, layer 2, submit 1, animate 0.
    const Case cases[] = {
        {"no lod-distances",
         "(stage (selector 0) (name \"a\"))\n",
         {"bytes 169", "lod 120 200", "stage 0 'a' -1 -1", "stage 7 '' -1 -1"}},
        {"lod-distances with only mid",
         "(lod-distances (far 50))\n(lod-distances (mid 90.5))\n",
         {"lod 90.5 200"}},
        {"selectors 8, -1 and absent change nothing",
         "(stage (selector 8) (name \"eight\") (model-set 3))\n(stage (selector -1) (model-set 4))\n"
         "(stage (name \"none\") (collision 5))\n(stage (selector \"2\") (model-set 6))\n",
         {"bytes 168", "stage 0 '' -1 -1", "stage 1 '' -1 -1", "stage 2 '' -1 -1", "stage 7 '' -1 -1"}},
        {"an empty object, zones 0x10 and 7, a point of two numbers",
         "(stage (selector 1) (entry-points (point 1 2) loose (spot 9 9 9))\n"
         "  (objects (object) (object (model 4) (lods 1 0x2 010) (zones 0x10 7)) (thing (model 2))))\n",
         {"bytes 280", "stage 1 '' -1 -1", "point 1 2 0 0", "object -1 2 1 0 lods 0 0 0 zones 0 0 0 0 0",
          "object 4 2 1 0 lods 1 2 8 zones 16 7 0 0 0", "stage 2 '' -1 -1"}},
        {"two selector-3 forms: points and objects collect, the later one's values win",
         "(stage (selector 3) (name \"first\") (model-set 30) (collision 31)\n"
         "  (entry-points (point 1 1 1 (yaw 1)) (point 2 2 2)) (objects (object (layer 5))))\n"
         "(stage (selector 3) (model-set 32) (entry-points (point 3 3 3 (yaw -0.5))))\n",
         {"stage 3 '' 32 -1", "point 1 1 1 1", "point 2 2 2 0", "point 3 3 3 -0.5",
          "object -1 5 1 0 lods 0 0 0 zones 0 0 0 0 0", "stage 4 '' -1 -1"}},
        {"a 12-byte name adds 12 bytes",
         "(stage (selector 5) (name \"twelve bytes\"))\n",
         {"bytes 180", "stage 5 'twelve bytes' -1 -1"}},
        {"other heads and atoms are ignored", "(stages (selector 0) (name \"x\"))\nword\n", {"bytes 168"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt_test::TempDir dir;
        qt_test::write_file(dir / "tables/stage_scene.sexp", c.text);
        // A new table for each case, since forms add to what a stage already holds within a read.
        StageTable table;
        std::string error;
        ASSERT_TRUE(read_stage_table(table, dir.path().string(), error)) << error;
        const std::vector<std::uint8_t> bytes = stage_table_payload(table);
        EXPECT_TRUE(cook_test::holds_in_order(cook_test::python_dump("stage", bytes), c.expected));
        expect_stage_table_round_trip(bytes);
    }
}

// The file as the stage family writes it: nine-digit floats, z and yaw already negated.
TEST(StageTableReader, ExtractedSceneFile)
{
    // The expected size is 168 + 12 + 14 for the two names + 2 * 16 for the points + 48 for the
    // object = 274. The notes after each semicolon add nothing to it.
    const char* text =
        ";; stage_scene: per stage selector (stage * 2 + night), from the XBE tables named below.\n"
        ";; Positions are in the port frame (the original's with z negated), yaws negated to match.\n"
        "(lod-distances (mid 0.100000001) (far 1234.56775))  ; D_002211BC, D_002211C0\n"
        "(stage (selector 0) (name \"Shinjuku day\")\n"
        "  (model-set 1200)  ; model sets\n"
        "  (collision 1300)  ; collision grids\n"
        "  (entry-points  ; entry points\n"
        "    (point 10.5 -2 -0 (yaw -0))\n"
        "    (point 1e+10 0.333333343 -7.25 (yaw 1.57079637))\n"
        "  )\n"
        "  (objects  ; D_00221204 rows, D_00221224 lods, D_00221244 zones\n"
        "    (object (model 3) (layer -1) (submit 200) (animate 1) (lods 10 20 30) (zones 1 2 3 4 255))\n"
        "  ))\n"
        "(stage (selector 1) (name \"Shinjuku night\")\n"
        "  (model-set -1)  ; model sets\n"
        "  (collision -1)  ; collision grids\n"
        "  (entry-points  ; entry points\n"
        "  )\n"
        "  (objects  ; D_00221204 rows, D_00221224 lods, D_00221244 zones\n"
        "  ))\n";
    qt_test::TempDir dir;
    qt_test::write_file(dir / "tables/stage_scene.sexp", text);
    StageTable table;
    std::string error;
    ASSERT_TRUE(read_stage_table(table, dir.path().string(), error)) << error;
    // Nine significant digits are enough to restore a float exactly, so plain equality works here:
    // 0.100000001 parses to the same float as 0.1f.
    EXPECT_EQ(table.mid, 0.1f);
    EXPECT_EQ(table.far, 1234.5678f);
    ASSERT_EQ(table.stages[0].entry_points.size(), 2u);
    // -0 compares equal to 0, so only the sign bit shows that the minus survived.
    EXPECT_TRUE(std::signbit(table.stages[0].entry_points[0].point[2]));
    EXPECT_EQ(table.stages[0].entry_points[1].point[1], 1.0f / 3.0f);
    const std::vector<std::uint8_t> bytes = stage_table_payload(table);
    EXPECT_TRUE(cook_test::holds_in_order(
        cook_test::python_dump("stage", bytes),
        {"bytes 274", "lod 0.100000001 1234.56775", "stage 0 'Shinjuku day' 1200 1300", "point 10.5 -2 -0 -0",
         "point 1e+10 0.333333343 -7.25 1.57079637", "object 3 -1 200 1 lods 10 20 30 zones 1 2 3 4 255",
         "stage 1 'Shinjuku night' -1 -1", "stage 2 '' -1 -1"}));
    expect_stage_table_round_trip(bytes);
}

TEST(StageTableReader, UnreadableFile)
{
    qt_test::TempDir dir;
    StageTable table;
    std::string error;
    // The directory is still empty, so this is the failure to open. The caller passes the root
    // alone; the reader adds tables/stage_scene.sexp, as the message shows.
    EXPECT_FALSE(read_stage_table(table, dir.path().string(), error));
    EXPECT_EQ(error, "can't open " + dir.path().string() + "/tables/stage_scene.sexp");
    qt_test::write_file(dir / "tables/stage_scene.sexp", "(stage (selector 0)");
    error.clear();
    EXPECT_FALSE(read_stage_table(table, dir.path().string(), error));
    EXPECT_EQ(error.rfind("can't parse " + dir.path().string() + "/tables/stage_scene.sexp", 0), 0u) << error;
}

} // namespace
