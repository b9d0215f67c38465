// What the families write, read back by the cook's stage-table reader (through the kind-7
// payload), the battle scene's lighting reader, the game tables' stage-props and random
// table loaders (through a core pack) and the cook's manifest reader.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/scene/stage_lighting_load.h"
#include "cook/readers/cook_manifest.h"
#include "cook/readers/cook_manifest_reader.h"
#include "cook/readers/stage_table_reader.h"
#include "extract/families.h"
#include "extract/stages/stage_lighting_text.h"
#include "extract/stages/stage_props_text.h"
#include "extract/stages/stage_scene.h"
#include "packs/cook_options.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/stage_table.h"
#include "sexp/sexp_parser.h"
#include "stages_fixture.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "tables/rand_table_load.h"
#include "world_loaders/stage_props_loader.h"

namespace fs = std::filesystem;

namespace {

using stages_test::StagesXbe;

// Writes known values into a zeroed image, runs the extract writers over it and checks the fields
// that the consuming readers return. Scene text goes on through the binary payload, lighting text
// is parsed directly, and the props and random tables pass through a core pack made by
// readback_core. The last test runs both families and hands their joined records to the manifest
// reader. Along the way z coordinates and yaws change sign, and prop and route positions become
// integers scaled by 65536, so expected values differ from those written.
TEST(StagesReadback, SceneThroughTheStageTableAndItsPayload)
{
    StagesXbe x;
    x.f32(0x2211BC, 90.5f);
    x.f32(0x2211C0, 300.0f);
    const std::uint32_t points = x.room(24);
    const std::uint32_t yaws = x.room(8);
    x.point(points, 1.5f, -2.0f, 3.25f);
    // 0.1 has no exact binary form, so the exact comparison further down also shows that the text
    // carries enough digits to restore the same float.
    x.point(points + 12, 0.1f, 0.0f, -7.0f);
    x.f32(yaws, 0.75f);
    x.f32(yaws + 4, -1.5f);
    // Each selector has a 12-byte entry of point address, count and yaw address. Selector 5 alone
    // is set, at 0x2014F4; the zero entries of the others must give empty lists.
    x.u32(0x2014B8 + 12 * 5, points);
    x.i32(0x2014B8 + 12 * 5 + 4, 2);
    x.u32(0x2014B8 + 12 * 5 + 8, yaws);
    for (std::uint32_t s = 0; s < 8; ++s) {
        // Values grow with the selector, so a row read for the wrong selector shows up as a wrong
        // number.
        x.i32(0x2211C4 + 4 * s, static_cast<std::int32_t>(10 + s));
        x.i32(0x2211E4 + 4 * s, static_cast<std::int32_t>(20 + s));
        const std::uint32_t rows = x.room(32);
        x.i32(rows, 40 + static_cast<std::int32_t>(s));
        // The first word of a row decides the end of the list, so a layer of -1 here must not cut
        // it short; the -1 at offset 16 does end it, leaving one object.
        x.i32(rows + 4, -1);
        // Above 127, so a signed reading of this byte would come back as -56.
        x.u8(rows + 8, 200);
        x.i32(rows + 12, 1);
        x.i32(rows + 16, -1);
        const std::uint32_t lods = x.room(12);
        x.i32(lods, 5);
        x.i32(lods + 8, -6);
        const std::uint32_t zones = x.room(5);
        // Just the last of the five bytes is set, which pins both the order and the length of the
        // array.
        x.u8(zones + 4, 9);
        x.u32(0x221204 + 4 * s, rows);
        x.u32(0x221224 + 4 * s, lods);
        x.u32(0x221244 + 4 * s, zones);
    }
    qt_test::TempDir dir;
    qt_test::write_file(dir / "tables" / "stage_scene.sexp", extract::write_stage_scene(x.xbe));
    StageTable read;
    std::string error;
    ASSERT_TRUE(read_stage_table(read, dir.path().string(), error)) << error;
    // The table is encoded and decoded again before the checks, so a field lost by either half of
    // the payload code fails here too. The writer's buffer stays alive and unchanged while it is
    // read.
    PackEntryWriter writer;
    encode_stage_table_payload(writer, read);
    PackEntryReader reader(writer.bytes.data(), writer.bytes.size());
    StageTable table;
    decode_stage_table_payload(reader, table);
    EXPECT_EQ(table.mid, 90.5f);
    EXPECT_EQ(table.far, 300.0f);
    for (std::size_t s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        const StageEntry& stage = table.stages[s];
        EXPECT_EQ(stage.model_set, static_cast<std::int32_t>(10 + s));
        EXPECT_EQ(stage.collision, static_cast<std::int32_t>(20 + s));
        ASSERT_EQ(stage.objects.size(), 1u);
        EXPECT_EQ(stage.objects[0].model, static_cast<std::int32_t>(40 + s));
        EXPECT_EQ(stage.objects[0].layer, -1);
        EXPECT_EQ(stage.objects[0].submit, 200);
        EXPECT_EQ(stage.objects[0].animate, 1);
        EXPECT_EQ(stage.objects[0].lods[0], 5);
        EXPECT_EQ(stage.objects[0].lods[2], -6);
        EXPECT_EQ(stage.objects[0].zones[4], 9);
        EXPECT_EQ(stage.entry_points.size(), s == 5 ? 2u : 0u);
    }
    // No name is written into the image, so these come from the code and depend on the selector
    // number alone.
    EXPECT_EQ(table.stages[0].name, "Shinjuku day");
    EXPECT_EQ(table.stages[7].name, "test arena (vidud) night");
    const std::vector<StageEntryPoint>& entry = table.stages[5].entry_points;
    ASSERT_EQ(entry.size(), 2u);
    EXPECT_EQ(entry[0].point[0], 1.5f);
    EXPECT_EQ(entry[0].point[1], -2.0f);
    // z and yaw are negated on the way, while x and y keep their sign.
    EXPECT_EQ(entry[0].point[2], -3.25f);
    EXPECT_EQ(entry[0].yaw, -0.75f);
    EXPECT_EQ(entry[1].point[0], 0.1f);
    EXPECT_EQ(entry[1].point[2], 7.0f);
    EXPECT_EQ(entry[1].yaw, 1.5f);
}

TEST(StagesReadback, LightingThroughTheBattleScenesReader)
{
    StagesXbe x;
    x.point(0x280CE8, 1.0f, 2.0f, 3.0f);
    x.u32(0x280CF4, 0x00FF8040u);
    x.f32(0x280CF8, 55.0f);
    x.f32(0x280604, 0.5f);
    const std::uint32_t table = x.room(84 * 2);
    // The variant word is set to 1, so the values go in the second 84-byte record and the first
    // stays zero. A reader that ignored the variant would return zeros.
    const std::uint32_t r = table + 84;
    x.i32(0x4168BC, 1);
    // The top byte is set here and must be gone in the fog colour read back, 0x112233. The shadow
    // colour further down keeps its top byte.
    x.u32(r + 4, 0xFF112233u);
    x.f32(r + 8, 0.25f);
    x.f32(r + 12, 10.0f);
    x.f32(r + 16, 900.0f);
    x.i32(r + 20, 1);
    x.u32(r + 24, 0x00ABCDEFu);
    x.f32(r + 28, 0.75f);
    x.f32(r + 32, 0.125f);
    for (std::uint32_t k = 0; k < 4; ++k)
        x.i32(r + 36 + 4 * k, 100 + static_cast<std::int32_t>(k));
    // Six words from 0 to 50: the first three are the low gamma and the last three the high, so
    // index 2 of each reads 20 and 50.
    for (std::uint32_t k = 0; k < 6; ++k)
        x.i32(r + 52 + 4 * k, 10 * static_cast<std::int32_t>(k));
    x.u32(0x2013E8 + 4 * 2, table);
    x.point(0x201518 + 12 * 2, 0.0f, -1.0f, 0.5f);
    x.u32(0x201408 + 4 * 2, 0x40404040u);
    x.f32(0x203740 + 4 * 2, 60.0f);
    // One byte per selector, directly after the eight floats that start at 0x203740.
    x.u8(0x203760 + 2, 1);
    const std::uint32_t ranges = x.room(40);
    // The second of five start and end pairs, 0 to 2; the others stay 0 to 0.
    x.i32(ranges + 8, 0);
    x.i32(ranges + 12, 2);
    const std::uint32_t positions = x.room(24);
    const std::uint32_t lamps = x.room(48);
    x.point(positions + 12, 4.0f, 5.0f, 6.0f);
    x.point(lamps + 24, 0.0f, 0.0f, 1.0f);
    x.point(lamps + 36, 1.0f, 0.5f, 0.25f);
    // Selector 2's 24-byte row, with the count at offset 8 and then the addresses of the ranges,
    // the positions and the lamps.
    x.i32(0x281648 + 24 * 2 + 8, 1);
    x.u32(0x281648 + 24 * 2 + 12, ranges);
    x.u32(0x281648 + 24 * 2 + 16, positions);
    x.u32(0x281648 + 24 * 2 + 20, lamps);
    const bsexp::SexpDocument doc = bsexp::sexp_parse(extract::write_stage_lighting(x.xbe));
    StageLighting lighting;
    stage_lighting_read(doc, lighting);
    // The point light's z and the light direction's z are both negated; the direction's y is not.
    EXPECT_EQ(lighting.point_light_position[2], -3.0f);
    EXPECT_EQ(lighting.point_light_colour, 0x00FF8040u);
    EXPECT_EQ(lighting.point_light_range, 55.0f);
    EXPECT_EQ(lighting.point_height_scale, 0.5f);
    const LightingRecord& l = lighting.lighting[2];
    EXPECT_EQ(l.fog_kind, 1);
    EXPECT_EQ(l.fog_colour, 0x112233u);
    EXPECT_EQ(l.fog_density, 0.25f);
    EXPECT_EQ(l.fog_start, 10.0f);
    EXPECT_EQ(l.fog_end, 900.0f);
    EXPECT_EQ(l.light_direction[1], -1.0f);
    EXPECT_EQ(l.light_direction[2], -0.5f);
    EXPECT_EQ(l.light_colour, 0x00ABCDEFu);
    EXPECT_EQ(l.diffuse, 0.75f);
    EXPECT_EQ(l.ambient, 0.125f);
    EXPECT_EQ(l.tint[3], 103);
    EXPECT_EQ(l.gamma_low[2], 20);
    EXPECT_EQ(l.gamma_high[2], 50);
    EXPECT_EQ(l.shadow_colour, 0x40404040u);
    EXPECT_EQ(l.dof_level, 60.0f);
    EXPECT_TRUE(l.heat_wave);
    EXPECT_EQ(l.lamp_count, 1);
    EXPECT_EQ(l.lamp_ranges[1].end, 2);
    // Two lamps come back although the count is 1: the list is as long as the end of the second
    // range.
    ASSERT_EQ(l.lamps.size(), 2u);
    // Another selector: the record at 84 from address 0 reads all zeros.
    EXPECT_EQ(lighting.lighting[0].fog_end, 0.0f);
}

// Packs each text under its name as raw bytes, without a terminator. The library is opened if the
// pack was written, so error tells of the first step that failed.
bool readback_core(const fs::path& dir, const std::vector<std::pair<std::string, std::string>>& files,
                   PackLibrary& library, std::string& error)
{
    fs::create_directories(dir / "data");
    PackBuilder builder;
    for (const auto& [name, text] : files)
        builder.add_entry(pack_kind_sexp, kPackNoId, name,
                          std::vector<std::uint8_t>(text.begin(), text.end()));
    return qt_test::write_core_pack(builder, dir / "packs", dir / "data", error) &&
           library.open((dir / "data").string(), (dir / "packs").string(), error);
}

TEST(StagesReadback, PropsAndRandTableThroughTheGameTablesLoaders)
{
    StagesXbe x;
    // One 52-byte placement and an end row, whose first word is the -1 at offset 52. The -1 at
    // offset 44 is the placement's shape and doesn't end the list.
    const std::uint32_t rows = x.room(52 * 2);
    x.i32(rows, 7);
    x.i32(rows + 4, 8);
    x.point(rows + 8, 1.5f, 2.0f, 3.0f);
    x.i32(rows + 32, 4);
    x.i32(rows + 40, 5);
    x.i32(rows + 44, -1);
    x.i32(rows + 48, 2);
    x.i32(rows + 52, -1);
    x.u32(0x22E550 + 4 * 1, rows);
    const std::uint32_t route = x.room(48 * 3);
    x.point(route + 48 * 2, 0.5f, 0.0f, 1.0f);
    x.u32(0x21C2E8 + 28 * 1, route);
    // This is the index of the last segment, not a count: 2 means three segments, hence the room
    // for three.
    x.i32(0x21C2E8 + 28 * 1 + 4, 2);
    x.i32(0x21C2E8 + 28 * 1 + 8, 11);
    x.u32(0x21C688 + 4 * 4, route);
    // Values run from -500 to 499, and neighbours differ, so a table shifted by one entry is
    // noticed: entry 0 is -500 and entry 1 is 919 - 500 = 419. The cast comes before the
    // subtraction so that the result can be negative.
    for (std::uint32_t j = 0; j < 0x7FF; ++j)
        x.i32(0x201578 + 4 * j, static_cast<std::int32_t>(j * 7919u % 1000u) - 500);
    qt_test::TempDir dir;
    PackLibrary library;
    std::string error;
    // The two short texts after the extracted ones are handwritten, and none of the checks below
    // look at their content.
    ASSERT_TRUE(
        readback_core(dir.path(),
                      {{"tables/stage_props.sexp", extract::write_stage_props_text(x.xbe)},
                       {"tables/rand_table.sexp", extract::write_rand_table_text(x.xbe)},
                       {"tables/tournaments.sexp", "(tournament (id 0)) (tournament (id 1))"},
                       {"tables/day_schedule.sexp", "(day (tournament 0 1 0 1)) (day (tournament 1 0 1 0))"}},
                      library, error))
        << error;
    StagePropTables props;
    ASSERT_TRUE(load_stage_props(props, library.core(), error)) << error;
    const SelectorProps& s = props.selectors[1];
    ASSERT_EQ(s.placements.size(), 1u);
    EXPECT_EQ(s.placements[0].model, 7);
    EXPECT_EQ(s.placements[0].alternate_model, 8);
    // 1.5 * 65536 is 98304. The z of 3 becomes -196608, and the third cell number is negated in
    // the same way, from 5 to -5.
    EXPECT_EQ(s.placements[0].position[0], 98304);
    EXPECT_EQ(s.placements[0].position[2], -196608);
    EXPECT_EQ(s.placements[0].cell[0], 4);
    EXPECT_EQ(s.placements[0].cell[2], -5);
    EXPECT_EQ(s.placements[0].shape, -1);
    EXPECT_EQ(s.placements[0].gate, 2);
    // No address of types or shapes is set for this selector, yet both lists have 16 rows;
    // selector 7 gets six shapes from the same zeros, so the length depends on the selector.
    EXPECT_EQ(s.types.size(), 16u);
    EXPECT_EQ(s.shapes.size(), 16u);
    EXPECT_EQ(props.selectors[7].shapes.size(), 6u);
    // Routes by ascending address: 0 first, then the route, with its three segments.
    ASSERT_EQ(props.routes.size(), 2u);
    // Rows left at zero name address 0 with a last segment of 0, which makes a route of one
    // segment.
    EXPECT_EQ(props.routes[0].size(), 1u);
    ASSERT_EQ(props.routes[1].size(), 3u);
    EXPECT_EQ(props.routes[1][2].points[0][0], 32768);
    EXPECT_EQ(props.routes[1][2].points[0][2], -65536);
    // Choices hold an index into the sorted routes instead of an address: the route is 1, and a
    // row left at zero gives 0.
    EXPECT_EQ(props.route_choices[1].route, 1);
    EXPECT_EQ(props.route_choices[1].last_segment, 2);
    EXPECT_EQ(props.route_choices[1].ingress, 11);
    EXPECT_EQ(props.route_choices[0].route, 0);
    EXPECT_EQ(props.sky_route_index[4], 1);

    ASSERT_TRUE(load_rand_table(library.core(), error)) << error;
    // The loader has no output argument; its values are reached through rand_table(). The indexes
    // include both ends of the 2047 entries.
    for (std::uint32_t j : {0u, 1u, 1000u, 2046u})
        EXPECT_EQ(rand_table().values[j], static_cast<std::int32_t>(j * 7919u % 1000u) - 500) << j;
}

TEST(StagesReadback, TheFourRecordsListTheFilesAsTables)
{
    StagesXbe x;
    GameDisc disc;
    disc.xbe = x.xbe;
    qt_test::TempDir dir;
    ExtractContext context;
    // Here the output folder is the temporary folder itself, so the manifest written beside the
    // tables folder and the cook's data folder share one root.
    context.out_dir = dir.path().string();
    FamilyManifest manifest;
    testing::internal::CaptureStdout();
    // Both families append to the same manifest, so the order of these two calls is the order of
    // the paths expected below.
    ASSERT_TRUE(extract::extract_stages(disc, context, manifest));
    ASSERT_TRUE(extract::extract_stage_props(disc, context, manifest));
    testing::internal::GetCapturedStdout();
    std::string joined;
    for (const std::string& entry : manifest.entries)
        joined += entry + "\n";
    qt_test::write_file(dir / "manifest.sexp", joined);
    CookOptions options;
    options.data_folder = dir.path().string();
    CookManifest read;
    std::string error;
    ASSERT_TRUE(read_cook_manifest(options, read, error)) << error;
    EXPECT_EQ(read.tables, (std::vector<std::string>{"tables/stage_scene.sexp", "tables/stage_lighting.sexp",
                                                     "tables/stage_props.sexp", "tables/rand_table.sexp"}));
    EXPECT_TRUE(read.assets.empty());
}

} // namespace
