/*
 * Runs the fighter table extraction on a small made-up disc and checks both ends of the path: the
 * text it writes, and what the cook reader and the fight loader take from that text. FighterDisc
 * plants values at fixed addresses, fighters_run calls the extractor and gathers its result,
 * output, errors and manifest, and the tests compare those with the planted values. Many of the
 * values sit at an edge, such as the last row of a table, a missing asset or a malformed name. The
 * rest of the image is zero, so the expected rows depend on exactly what the constructor puts
 * there.
 */
#include "extract/fighters/fighters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "cook/readers/fighter_assets_reader.h"
#include "extract/families.h"
#include "packs/pack_builder.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "support/comma_decimal_locale.h"
#include "support/core_pack.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"
#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world_loaders/fighter_assets.h"

namespace {

constexpr std::uint32_t kFighterStart = 0x19F000;
constexpr std::uint32_t kFighterSpan = 0x260000 - kFighterStart;
constexpr std::uint32_t kNames = 0x25F000; // past every table
constexpr std::uint32_t kPaintList = 0x25F800;

// A made-up copy: the executable's fighter tables, a 392-byte attachment asset (0) and a
// 391-byte one (1) in a game folder.
struct FighterDisc {
    qt_test::TempDir dir;
    GameDisc disc;

    FighterDisc()
    {
        const std::filesystem::path game = dir / "game";
        // 392 bytes are 14 records of 28: three floats, an integer selector, three more floats.
        // The values go into record 13 at byte 364, so a reader that stops early or slips by a few
        // bytes loses them.
        std::vector<std::uint8_t> attach(392, 0);
        // The -0 keeps its sign in the text but becomes plain 0 in fixed point.
        const float a[3] = {1.5f, -0.0f, 0.1f};
        const std::int32_t selector = -3;
        std::memcpy(attach.data() + 13 * 28, a, 12);
        std::memcpy(attach.data() + 13 * 28 + 12, &selector, 4);
        qt_test::write_file(game / "Media/leg/full.att", std::string(attach.begin(), attach.end()));
        // One byte short of 14 records, this file must yield none at all rather than 13.
        qt_test::write_file(game / "Media/leg/short.att", std::string(attach.begin(), attach.end() - 1));
        SourceFailure failure;
        std::string error;
        EXPECT_TRUE(open_game_source(disc.source, game.string(), failure, error)) << error;
        // The position in disc.assets is the asset id, so full.att is 0 and short.att is 1. The
        // leg rows below refer to them by those numbers.
        for (const auto& [path, size] :
             {std::pair{"d:\\Media\\leg\\full.att", 392u}, {"d:\\Media\\leg\\short.att", 391u}}) {
            AssetRecord record;
            record.path = path;
            record.kind = 7;
            record.values = {0, 0, 0};
            record.size = size;
            disc.assets.push_back(record);
        }
        // The zero fill matters: an unset pointer reads as null, an unset class or asset id as 0,
        // and the names get their terminators from the zeros after them.
        disc.xbe.bytes.assign(kFighterSpan, 0);
        // Byte 0 of the image belongs to kFighterStart, which is why put and name subtract it from
        // an address.
        disc.xbe.sections.push_back({".data", kFighterStart, kFighterSpan, 0, kFighterSpan});
        put<std::int32_t>(0x25AB88, -7);              // body-models
        // The text keeps this address as 0x2418c0; the cook reader turns it into a graph node
        // index.
        put<std::uint32_t>(0x2415D0 + 4, 0x2418c0);   // leg-graphs, class 1
        put<std::int32_t>(0x259218 + 4 * 20, 12);     // leg-motions, class 20
        // Paints are reached through a pointer. Class 1's leads to 57 numbers, 100 to 156, while
        // class 0's stays null and gives an empty list.
        put<std::uint32_t>(0x25AAE0 + 8, kPaintList); // leg class 1's paints
        for (std::int32_t i = 0; i < 57; ++i) {
            put<std::int32_t>(kPaintList + 4 * static_cast<std::uint32_t>(i), 100 + i);
        }
        // A leg's 592 bytes hold 37 timing slots of 16, so slot 36 is the last and a slip by one
        // would land in leg 3.
        put<std::int32_t>(0x22F3E0 + 592 * 2 + 16 * 36, 1); // leg 2, slot 36: enabled
        put(0x22F3E0 + 592 * 2 + 16 * 36 + 4, 0.1f);
        // Radius and walk both sit in pairs of floats: the radius is the second of its pair, walk
        // the first of its own, with run after it.
        put(0x22F338 + 8 * 3 + 4, 0.75f);     // leg radius, second float
        put(0x232470 + 8 * 4, 2.0f);          // walk
        put<std::int32_t>(0x259270, 0);       // leg 0: the 392-byte asset
        put<std::int32_t>(0x259270 + 4, 1);   // leg 1: the 391-byte one
        put<std::int32_t>(0x259270 + 8, 99);  // leg 2: no such asset
        name(0, "\x83\x41\x83\x8b");          // CP932 katakana
        name(1, "bad\x83");                   // a lone lead byte
        name(2, "q\"b\\");                    // quote and backslash
        // Body records are 64 bytes apart and start with the name's address; the class is a single
        // byte at +4.
        put<std::uint32_t>(0x1B5B88, kNames); // body record 0
        put<std::uint8_t>(0x1B5B88 + 4, 5);
        put<std::uint32_t>(0x1B5B88 + 64, kNames + 0x40);
        put<std::uint32_t>(0x1B5B88 + 128, kNames + 0x80);
        // Back records take 200 bytes, and 68 is the last of 69. Here the class is a 32-bit number
        // at +8, so it can be -1.
        put<std::uint32_t>(0x1BE9A8 + 200 * 68, kNames + 0x40);
        put<std::int32_t>(0x1BE9A8 + 200 * 68 + 8, -1); // back class -1
        // The last of 1190 build rows of 60 bytes. The numbers set here are signed 16-bit ones,
        // with the fourth weapon at +22 and the name's address at +56.
        const std::uint32_t row = 0x19F920 + 60 * 1189;
        put<std::int16_t>(row + 2, -2);
        put<std::int16_t>(row + 6, 3);
        put<std::int16_t>(row + 22, 40);
        put<std::int16_t>(row + 32, -1);
        put<std::uint32_t>(row + 56, kNames + 0x80);
    }
    template <typename T>
    void put(std::uint32_t address, T v)
    {
        // The address must lie inside the span. memcpy lets a value sit at any alignment.
        std::memcpy(disc.xbe.bytes.data() + (address - kFighterStart), &v, sizeof v);
    }
    // Names get 0x40 bytes each from kNames on. The terminator isn't copied but comes from the
    // zero fill, so a name has to stay under 64 bytes.
    void name(int n, const char* bytes)
    {
        std::memcpy(disc.xbe.bytes.data() + (kNames + 0x40 * static_cast<std::uint32_t>(n) - kFighterStart),
                    bytes, std::strlen(bytes));
    }
};

struct FighterRun {
    bool result = false;
    std::string out;
    std::string err;
    FamilyManifest manifest;
};

FighterRun fighters_run(GameDisc& disc, const std::filesystem::path& out_dir)
{
    FighterRun run;
    ExtractContext context;
    context.out_dir = out_dir.string();
    // The filter lists asset 1 alone, yet the tests expect the whole table, with asset 0's records
    // in it.
    context.asset_filter = {1};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = extract::extract_fighters(disc, context, run.manifest);
    // Flushed before the captures are read, so text still in the stdio buffers counts towards this
    // run.
    std::fflush(stdout);
    std::fflush(stderr);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

} // namespace

TEST(Fighters, WritesTheWholeTableAndTheCookReadsItBack)
{
    FighterDisc fixture;
    const FighterRun run = fighters_run(fixture.disc, fixture.dir / "data");
    ASSERT_TRUE(run.result) << run.err;
    EXPECT_EQ(run.out, "fighters: written\n");
    ASSERT_EQ(run.manifest.entries.size(), 1u);
    EXPECT_EQ(
        run.manifest.entries[0],
        "(table (name fighter-assets) (file \"tables/fighter_assets.sexp\") (xbe body_model_assets 0x25ab88 "
        "leg_model_assets 0x25abc0 part_color_assets 0x25aae0 rumble_gantrek_loadouts 0x19f920))");
    const std::string text = qt_test::read_file(fixture.dir / "data/tables/fighter_assets.sexp");
    EXPECT_NE(text.find("\n(body-models -7 0 0 0 0 0 0)  ; "), std::string::npos);
    EXPECT_NE(text.find("\n(leg-graphs 0x0 0x2418c0 0x0"), std::string::npos);
    EXPECT_NE(text.find("\n  (leg 0)\n  (leg 1 100 101 "), std::string::npos) << "a zero paint address";
    EXPECT_NE(text.find("\n    (1 0.100000001 0 0))\n"), std::string::npos);
    // Both floats of the pair are written; picking the second as the radius is left to the loader.
    EXPECT_NE(text.find("\n  (3 0 0.75)\n"), std::string::npos);
    EXPECT_NE(text.find("\n  (4 2 0)\n"), std::string::npos);
    EXPECT_NE(text.find("\n    (1.5 -0 0.100000001 -3 0 0 0))\n  (leg 1 1)\n  (leg 2 99)\n"),
              std::string::npos)
        << "392 bytes give 14 records, 391 none";
    EXPECT_NE(text.find("\n  (1 0 \"bad\x83\")\n"), std::string::npos) << "invalid CP932 kept";
    EXPECT_NE(text.find("\n  (2 0 \"q\\\"b\\\\\")\n"), std::string::npos);
    EXPECT_NE(text.find("\n  (68 -1 \"bad\x83\")\n)\n(builds"), std::string::npos);
    EXPECT_NE(text.find("\n  (1189 -2 3 (weapons 0 0 0 40) 0 -1 \"q\\\"b\\\\\")\n)\n"), std::string::npos);
    int status = 0;
    // iconv gives the expected UTF-8 independently of the extractor. The octal bytes are those of
    // name(0): 203 101 203 213 is 83 41 83 8b in hex.
    const std::string utf8 =
        disc_test::command_output("printf '\\203\\101\\203\\213' | iconv -f CP932 -t UTF-8", status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(text.find("\n  (0 5 \"" + utf8 + "\")\n"), std::string::npos);

    // The graph roots resolve through the skeleton graphs written beside it.
    FamilyManifest graphs;
    ExtractContext context;
    context.out_dir = (fixture.dir / "data").string();
    testing::internal::CaptureStdout();
    // Has to run before read_fighter_assets, which needs these graphs to resolve the root
    // addresses. Its output is captured and dropped.
    ASSERT_TRUE(extract::extract_skeletons(fixture.disc, context, graphs));
    testing::internal::GetCapturedStdout();
    FighterTable table;
    std::string error;
    ASSERT_TRUE(read_fighter_assets((fixture.dir / "data").string(), table, error)) << error;
    EXPECT_EQ(table.body_models, (std::vector<std::int32_t>{-7, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(table.leg_models.size(), 21u);
    EXPECT_EQ(table.arm_a_models.size(), 34u);
    EXPECT_EQ(table.back_b_blocks.size(), 37u);
    EXPECT_EQ(table.arm_b_motions.size(), 42u);
    ASSERT_EQ(table.leg_motions.size(), 21u);
    EXPECT_EQ(table.leg_motions[20], 12);
    ASSERT_EQ(table.leg_graphs.size(), 21u);
    EXPECT_EQ(table.leg_graphs[1], 0) << "the root is the first graph node";
    ASSERT_EQ(table.part_paints.size(), 21u);
    EXPECT_TRUE(table.part_paints[0].empty());
    EXPECT_EQ(table.part_paints[1].size(), 57u);
    EXPECT_EQ(table.body_classes.size(), 16u);
    EXPECT_EQ(table.leg_classes.size(), 43u);
    EXPECT_EQ(table.arm_classes.size(), 76u);
    ASSERT_EQ(table.back_classes.size(), 69u);
    EXPECT_EQ(table.back_classes[68], -1);
    ASSERT_EQ(table.builds.size(), 1190u);
    EXPECT_EQ(table.builds[1189].body, -2);
    EXPECT_EQ(table.builds[1189].weapons[3], 40);
    EXPECT_EQ(table.builds[1189].sticker, -1);
    // The reader undoes the escapes, so the name is back to its four stored characters.
    EXPECT_EQ(table.builds[1189].name, "q\"b\\");
    // Leg classes 3 to 20 read asset id 0 too: 19 rows with 14 records.
    ASSERT_EQ(table.leg_attachments.size(), 19u);
    EXPECT_FLOAT_EQ(table.leg_attachments[0].point[0], 1.5f);
}

// The table text goes into a core pack, and load_fighter_assets fills BattleData from that pack,
// turning floats into fixed point with fixed::kOne as 1.0.
TEST(Fighters, TheFightSetUpLoadsTheLegDataFromACorePack)
{
    FighterDisc fixture;
    const FighterRun run = fighters_run(fixture.disc, fixture.dir / "data");
    ASSERT_TRUE(run.result) << run.err;
    const std::string text = qt_test::read_file(fixture.dir / "data/tables/fighter_assets.sexp");
    PackBuilder builder;
    builder.add_entry(pack_kind_sexp, kPackNoId, "tables/fighter_assets.sexp",
                      std::vector<std::uint8_t>(text.begin(), text.end()));
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, fixture.dir / "cooked", fixture.dir / "data", error))
        << error;
    PackFile core;
    ASSERT_TRUE(pack_file_open(pack_file_path((fixture.dir / "cooked").string(), "core"), core, error))
        << error;

    BattleData data;
    std::vector<std::int32_t> legs;
    ASSERT_TRUE(load_fighter_assets(data, core, legs, error)) << error;
    // The loader also hands back the leg motions by class: 21 entries with the planted 12 in the
    // last.
    std::vector<std::int32_t> motions(21, 0);
    motions[20] = 12;
    EXPECT_EQ(legs, motions);
    const MotionTimingRow& timing = data.leg_classes[2].timing[36];
    EXPECT_EQ(timing.enabled, 1);
    // 0.1f has no exact fixed-point value, so one unit either way is accepted; 0.75, 1.5 and 2
    // must match exactly.
    EXPECT_NEAR(timing.phase_a, fixed::kOne / 10, 1);
    EXPECT_EQ(timing.phase_b, 0);
    EXPECT_EQ(data.leg_classes[2].timing[35].enabled, 0);
    EXPECT_EQ(data.leg_classes[3].radius, 3 * fixed::kOne / 4) << "the second float of the pair";
    EXPECT_EQ(data.leg_classes[4].root_walk, 2 * fixed::kOne);
    EXPECT_EQ(data.leg_classes[4].root_run, 0);
    // Leg 0's 392-byte asset: the last record as stored; leg 1's 391 bytes give none.
    const BattleLegAttachment& last = data.leg_classes[0].attachments[13];
    EXPECT_EQ(last.a[0], 3 * fixed::kOne / 2);
    EXPECT_EQ(last.a[1], 0);
    EXPECT_NEAR(last.a[2], fixed::kOne / 10, 1);
    EXPECT_EQ(last.selector, -3);
    EXPECT_EQ(last.b[0], 0);
    EXPECT_EQ(data.leg_classes[0].attachments[0].selector, 0);
    for (const BattleLegAttachment& a : data.leg_classes[1].attachments) {
        EXPECT_EQ(a.a[0], 0);
        EXPECT_EQ(a.selector, 0);
    }
}

TEST(Fighters, TheSameBytesUnderACommaDecimalLocale)
{
    FighterDisc fixture;
    // The plain run has to come before CommaDecimalLocale is made, or both runs would use the
    // comma locale and agree even if wrong.
    ASSERT_TRUE(fighters_run(fixture.disc, fixture.dir / "plain").result);
    qt_test::CommaDecimalLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no comma locale could be made";
    }
    ASSERT_TRUE(fighters_run(fixture.disc, fixture.dir / "comma").result);
    const std::string plain = qt_test::read_file(fixture.dir / "plain/tables/fighter_assets.sexp");
    // Makes sure the table holds a fraction at all; without one the comparison below would prove
    // nothing about decimal points.
    EXPECT_NE(plain.find("0.100000001"), std::string::npos);
    EXPECT_EQ(plain, qt_test::read_file(fixture.dir / "comma/tables/fighter_assets.sexp"));
}

TEST(Fighters, AnUnwritableTargetFailsWithoutAManifestLine)
{
    FighterDisc fixture;
    // A directory under the file's own name makes the write fail.
    std::filesystem::create_directories(fixture.dir / "data/tables/fighter_assets.sexp");
    const FighterRun run = fighters_run(fixture.disc, fixture.dir / "data");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.err, "fighters: can't write tables/fighter_assets.sexp\n");
    EXPECT_EQ(run.out, "");
    // An entry left here would make the manifest name a table that wasn't written.
    EXPECT_TRUE(run.manifest.entries.empty());
}

TEST(Fighters, QuotedNamesOfAddressZeroAndUnmapped)
{
    // An image without sections maps nothing, so addresses 0 and 0x1234 both give an empty quoted
    // name, and the number lists print one zero, with a space before it, per value asked for.
    XbeImage xbe;
    EXPECT_EQ(extract::xbe_quoted_name(xbe, 0), "\"\"");
    EXPECT_EQ(extract::xbe_quoted_name(xbe, 0x1234), "\"\"");
    EXPECT_EQ(extract::xbe_hex_values(xbe, 0x10, 2), " 0x0 0x0");
    EXPECT_EQ(extract::xbe_i32_values(xbe, 0x10, 3), " 0 0 0");
}
