/*
 * Checks the effects text against executable images whose bytes the tests poke in at the table
 * addresses, and then the family that writes this text to disk. The fixture's room, text, ints and
 * emitters hand out addresses, and the tests store them in the pointer tables for
 * effects_file_text to follow. Bytes left alone read as zero, so rows that no test fills still
 * have a known text. The family tests catch stdout and stderr and compare the written file with
 * effects_file_text for the same image, so the wording of the text is proved by the EffectsFile
 * tests alone.
 */
#include "extract/effects/effects_file.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "extract/families.h"
#include "support/test_support.h"

namespace {

using effects_test::effects_line;
using effects_test::effects_lines_starting;
using effects_test::EffectsXbe;

// One 4-byte list address per effect: effect 2 has its own at 0x215848 + 8 = 0x215850.
constexpr std::uint32_t kLists = 0x215848;
// Laid out like the lists, with the address of a string per effect. An address left at 0 gives the
// name "".
constexpr std::uint32_t kNames = 0x20C8B0;
// Two addresses a row, first the effect ids and then the sprite kinds, so a row takes 8 bytes and
// row 3 starts at 0x205B30 + 24 = 0x205B48.
constexpr std::uint32_t kSets = 0x205B30;

// Lower case, with no leading zeros, as addresses appear in the written text.
std::string effects_hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// Three particle records: low, middle and high by address, the low one first used second.
struct NumberingXbe {
    EffectsXbe x;
    std::uint32_t low = 0, middle = 0, high = 0;

    NumberingXbe()
    {
        // Each call to room has to return a higher address than the one before, because the
        // expected ids follow the address order. The life value at +0x74 differs per record, which
        // shows whose bytes were printed under which id.
        low = x.room(0x150);
        middle = x.room(0x150);
        high = x.room(0x150);
        effects_test::poke_f32(x.xbe, low + 0x74, 1.0f);
        effects_test::poke_f32(x.xbe, middle + 0x74, 2.0f);
        effects_test::poke_f32(x.xbe, high + 0x74, 3.0f);
        // High comes first here and low second, so numbering by first use would give other ids
        // than numbering by address. 0x200001 has the end bit 0x200000 set beside another bit and
        // must still end the list, leaving the 0x9 row unread.
        list(0, {{0x5, high}, {0x6, low}, {0x7, 0}, {0x200001, middle}, {0x9, middle}});
        // An end row with every other bit set too.
        list(1, {{0x8, low}, {0xFFFFFFFF, high}});
        // No end row within 32 rows: all 32 written.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> rows(33, {0x10, middle});
        // Row 33 is an end row just past the limit. The marker 0x11 in row 32 shows that the
        // reading gets exactly that far and no further.
        rows[32] = {0x200000, 0};
        rows[31].first = 0x11;
        list(2, rows);
        // An end row in first place: the effect has no emitters, and the record in that row isn't
        // listed.
        list(3, {{0x200000, high}});
        name(0, "spark");
        // The quote, the backslash and the tab come out escaped, and the two bytes above 0x7F
        // unchanged.
        name(2, std::string("a\"b\\c\t\xE9\x81", 8));
    }
    // Stores the rows first and then points the effect's table entry at them.
    void list(int effect, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& rows)
    {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> stored = rows;
        effects_test::poke_u32(x.xbe, kLists + 4 * static_cast<std::uint32_t>(effect), x.emitters(stored));
    }
    void name(int effect, const std::string& bytes)
    {
        effects_test::poke_u32(x.xbe, kNames + 4 * static_cast<std::uint32_t>(effect), x.text(bytes));
    }
};

TEST(EffectsFile, ParticlesAreNumberedByAddressAndWrittenOnce)
{
    NumberingXbe n;
    // Effect 2's 32 rows each also carry the middle record, which hides it unless the
    // 32nd row is the last one read.
    const extract::EffectsText file = extract::effects_file_text(n.x.xbe);
    // Low and middle are used by several rows, yet each record counts once.
    EXPECT_EQ(file.particle_count, 3u);
    EXPECT_EQ(effects_lines_starting(file.text, "(particle "), 3u);
    // Low gets id 0 for its address, although the first row of effect 0 uses high.
    EXPECT_EQ(effects_line(file.text, "(particle (id 0)"),
              "(particle (id 0) (xbe " + effects_hex(n.low) + ")");
    EXPECT_EQ(effects_line(file.text, "(particle (id 1)"),
              "(particle (id 1) (xbe " + effects_hex(n.middle) + ")");
    EXPECT_EQ(effects_line(file.text, "(particle (id 2)"),
              "(particle (id 2) (xbe " + effects_hex(n.high) + ")");
    // In id order, each with its own record.
    EXPECT_LT(file.text.find("(particle (id 0)"), file.text.find("(particle (id 1)"));
    EXPECT_LT(file.text.find("(particle (id 1)"), file.text.find("(particle (id 2)"));
    EXPECT_LT(file.text.find("  (life 1)"), file.text.find("  (life 2)"));
    EXPECT_LT(file.text.find("  (life 2)"), file.text.find("  (life 3)"));

    // The emitters keep their row order and name records by id: high is 2, low is 0, and a record
    // address of 0 becomes -1.
    EXPECT_EQ(effects_line(file.text, "(effect (id 0)"),
              "(effect (id 0) (name \"spark\") (emitter 0x5 2) (emitter 0x6 0) (emitter 0x7 -1))");
    EXPECT_EQ(effects_line(file.text, "(effect (id 1)"), "(effect (id 1) (name \"\") (emitter 0x8 0))");
    // 31 equal rows and the marked one make the limit of 32.
    EXPECT_EQ(effects_line(file.text, "(effect (id 2)"),
              "(effect (id 2) (name " + std::string("\"a\\\"b\\\\c\\t\xE9\x81\"") + ")" +
                  effects_test::effects_repeated(" (emitter 0x10 1)", 31) + " (emitter 0x11 1))");
    EXPECT_EQ(effects_line(file.text, "(effect (id 3)"), "(effect (id 3) (name \"\"))");
    // A list address of 0 reads 32 zero rows, none of them an end row.
    EXPECT_EQ(effects_line(file.text, "(effect (id 61)"),
              "(effect (id 61) (name \"\")" + effects_test::effects_repeated(" (emitter 0x0 -1)", 32) + ")");
    // All 62 effects get a line, those with no list or name too.
    EXPECT_EQ(effects_lines_starting(file.text, "(effect "), 62u);
}

TEST(EffectsFile, SetListsStopAtTheirOwnMarkers)
{
    EffectsXbe x;
    // Points row j at its two lists. A row that is never set keeps both addresses at 0.
    auto set = [&x](int j, std::uint32_t effects, std::uint32_t sprites) {
        effects_test::poke_u32(x.xbe, kSets + 8 * static_cast<std::uint32_t>(j), effects);
        effects_test::poke_u32(x.xbe, kSets + 8 * static_cast<std::uint32_t>(j) + 4, sprites);
    };
    set(0, x.ints({3, -2, 7, -1, 9}), x.ints({-1, 4, -2, 5}));
    set(1, x.ints({-1, 3}), x.ints({-2, 3}));
    // Seventeen values with no end marker among them. The last, 116, lies past the limit of 16 and
    // must not show up.
    std::vector<std::int32_t> sixteen;
    for (int k = 0; k < 17; ++k)
        sixteen.push_back(k + 100);
    set(3, x.ints(sixteen), x.ints(sixteen));
    const std::string text = extract::effects_file_text(x.xbe).text;
    // Each list has its own marker: -2 is an ordinary value among the effects, which end at -1,
    // and -1 is ordinary among the sprites, which end at -2.
    EXPECT_EQ(effects_line(text, "(effect-set (id 0)"),
              "(effect-set (id 0) (effects 3 -2 7) (sprites -1 4))");
    EXPECT_EQ(effects_line(text, "(effect-set (id 1)"), "(effect-set (id 1) (effects) (sprites))");
    // Address 0 reads as zeros, and 0 ends neither list, so both run to the limit of 16.
    EXPECT_EQ(effects_line(text, "(effect-set (id 2)"),
              "(effect-set (id 2) (effects" + effects_test::effects_repeated(" 0", 16) + ") (sprites" +
                  effects_test::effects_repeated(" 0", 16) + "))");
    std::string values;
    for (int k = 0; k < 16; ++k)
        values += " " + std::to_string(k + 100);
    EXPECT_EQ(effects_line(text, "(effect-set (id 3)"),
              "(effect-set (id 3) (effects" + values + ") (sprites" + values + "))");
    EXPECT_EQ(effects_lines_starting(text, "(effect-set "), 79u);
    // The ids start at 0, so the last of the 79 rows is 78.
    EXPECT_NE(effects_line(text, "(effect-set (id 78)"), "");
}

TEST(EffectsFile, SideSectionsGoldenLines)
{
    EffectsXbe x;
    auto& b = x.xbe;
    // Sprite kind 1, and the bytes after its flags that are not read.
    effects_test::poke_i32(b, 0x215D68 + 32 + 0x00, 3);
    // Rows are 32 bytes, so the + 32 selects kind 1. The word at +0x10 stays unset and comes out
    // as no_billboard 0.
    effects_test::poke_i32(b, 0x215D68 + 32 + 0x04, -1);
    effects_test::poke_i32(b, 0x215D68 + 32 + 0x08, 2);
    effects_test::poke_i32(b, 0x215D68 + 32 + 0x0C, 1);
    effects_test::poke_u32(b, 0x215D68 + 32 + 0x14, 0x00FF8040);
    effects_test::poke_u32(b, 0x215D68 + 32 + 0x18, 0xDEADBEEF);
    effects_test::poke_u32(b, 0x215D68 + 32 + 0x1C, 0xDEADBEEF);
    // Cell 2 in rows of 16 bytes. The value at +0x4 is left out on purpose: the expected line has
    // a 0 in second place.
    effects_test::poke_f32(b, 0x22E370 + 2 * 16 + 0x0, 1.1f);
    effects_test::poke_f32(b, 0x22E370 + 2 * 16 + 0x8, 32.0f);
    effects_test::poke_f32(b, 0x22E370 + 2 * 16 + 0xC, -0.5f);
    effects_test::poke_i32(b, 0x22E430 + 0x0, 3);
    effects_test::poke_f32(b, 0x22E430 + 0x4, 0.25f);
    effects_test::poke_f32(b, 0x22E430 + 0x8, 2.0f);
    effects_test::poke_u32(b, 0x22E430 + 0xC, 0xFF8040);
    // A cell of -1 in row 2 ends the list. Row 1 is all zeros and still gets its line, since 0 is
    // a valid cell.
    effects_test::poke_i32(b, 0x22E430 + 16 * 2, -1);
    // Row 12 is the last of 13, so a table read one row short would lose it.
    effects_test::poke_f32(b, 0x253320 + 12 * 12 + 0x0, 1.5f);
    effects_test::poke_i32(b, 0x253320 + 12 * 12 + 0x4, 9);
    effects_test::poke_u8(b, 0x253320 + 12 * 12 + 0x8, 0xFF);
    // The mark is a single byte. The three bytes after it are filled, so reading four would print
    // something other than 255.
    for (std::uint32_t k = 9; k < 12; ++k)
        effects_test::poke_u8(b, 0x253320 + 12 * 12 + k, 0xAB);
    // Row 14 is the last of 15, in rows of three ints.
    effects_test::poke_i32(b, 0x242AF0 + 14 * 12 + 0x0, 3);
    effects_test::poke_i32(b, 0x242AF0 + 14 * 12 + 0x4, -1);
    effects_test::poke_i32(b, 0x242AF0 + 14 * 12 + 0x8, -1);
    // Rows are 44 bytes, and 17 is the last of 18.
    const std::uint32_t shot = 0x2533C0 + 17 * 44;
    effects_test::poke_i32(b, shot + 0x00, 1);
    // The words at +0x04 and +0x08 have no field in the expected line. Filling them shows they
    // don't slip into one.
    effects_test::poke_u32(b, shot + 0x04, 0x11111111);
    effects_test::poke_u32(b, shot + 0x08, 0x22222222);
    effects_test::poke_i32(b, shot + 0x0C, 5);
    effects_test::poke_i32(b, shot + 0x10, -1);
    effects_test::poke_i32(b, shot + 0x14, 1);
    effects_test::poke_f32(b, shot + 0x18, 0.5f);
    effects_test::poke_f32(b, shot + 0x1C, -2.0f);
    effects_test::poke_f32(b, shot + 0x20, 1.0f);
    effects_test::poke_f32(b, shot + 0x24, 2.0f);
    effects_test::poke_f32(b, shot + 0x28, 3.0f);
    // Fourteen ints take 0x38 bytes and end at 0x242C34, exactly where the columns begin. One
    // model too many would therefore print the first column.
    for (std::uint32_t n = 0; n < 14; ++n)
        effects_test::poke_i32(b, 0x242BFC + 4 * n, static_cast<std::int32_t>(n) - 3);
    for (std::uint32_t n = 0; n < 4; ++n)
        effects_test::poke_i32(b, 0x242C34 + 4 * n, static_cast<std::int32_t>(n * 10));
    // Adding 0.1f makes the values inexact, so the expected line pins the nine printed digits: 2.1
    // comes out as 2.0999999.
    for (std::uint32_t n = 0; n < 16; ++n)
        effects_test::poke_f32(b, 0x2325F8 + 4 * n, static_cast<float>(n) + 0.1f);
    // A value past each fixed-length line is not read (the glow models run into the columns).
    effects_test::poke_i32(b, 0x242C34 + 4 * 4, 77);
    effects_test::poke_f32(b, 0x2325F8 + 4 * 16, 77.0f);

    const std::string text = extract::effects_file_text(b).text;
    // Kind 0 was never filled, and its line still has all the fields.
    EXPECT_EQ(effects_line(text, "(sprite-kind (id 0)"), "(sprite-kind (id 0) (model 0) (frames 0) (step 0) "
                                                         "(scale_from_kind 0) (no_billboard 0) (flags 0x0))");
    EXPECT_EQ(effects_line(text, "(sprite-kind (id 1)"),
              "(sprite-kind (id 1) (model 3) (frames -1) (step 2) (scale_from_kind 1) (no_billboard 0) "
              "(flags 0xff8040))");
    EXPECT_EQ(effects_line(text, "(flare-cell (id 2)"), "(flare-cell (id 2) (rect 1.10000002 0 32 -0.5))");
    EXPECT_EQ(effects_line(text, "(flare-piece (id 0)"),
              "(flare-piece (id 0) (cell 3) (along 0.25) (scale 2) (color 0xff8040))");
    EXPECT_EQ(effects_line(text, "(flare-piece (id 1)"),
              "(flare-piece (id 1) (cell 0) (along 0) (scale 0) (color 0x0))");
    EXPECT_EQ(effects_line(text, "(impact-fx (id 12)"),
              "(impact-fx (id 12) (scale 1.5) (effect_set 9) (mark 255))");
    EXPECT_EQ(effects_line(text, "(foot-landing (id 14)"), "(foot-landing (id 14) (sets 3 -1 -1))");
    EXPECT_EQ(effects_line(text, "(shot-look (id 17)"),
              "(shot-look (id 17) (billboard 1) (model 5) (quad -1) (flame 1) (scale 0.5) (flame_z -2) "
              "(flame_scale 1 2 3))");
    EXPECT_EQ(effects_line(text, "(lamp-glow-models"), "(lamp-glow-models -3 -2 -1 0 1 2 3 4 5 6 7 8 9 10)");
    EXPECT_EQ(effects_line(text, "(lamp-glow-columns"), "(lamp-glow-columns 0 10 20 30)");
    EXPECT_EQ(
        effects_line(text, "(arc-delays"),
        "(arc-delays 0.100000001 1.10000002 2.0999999 3.0999999 4.0999999 5.0999999 6.0999999 7.0999999 "
        "8.10000038 9.10000038 10.1000004 11.1000004 12.1000004 13.1000004 14.1000004 15.1000004)");

    // Rows in the sections' order, each section complete.
    const std::vector<std::pair<const char*, std::size_t>> sections = {
        {"(sprite-kind ", 4},      {"(flare-cell ", 12},       {"(flare-piece ", 2},
        {"(impact-fx ", 13},       {"(foot-landing ", 15},     {"(shot-look ", 18},
        {"(lamp-glow-models ", 1}, {"(lamp-glow-columns ", 1}, {"(arc-delays ", 1},
    };
    // Moves forward through the text, from one section's first row to the next. The newline in
    // front keeps the match at the start of a line. A missing section would give npos, which
    // passes the order check, but its row count would then be wrong.
    std::size_t at = text.find("\n(sprite-kind ");
    for (const auto& [head, rows] : sections) {
        EXPECT_EQ(effects_lines_starting(text, head), rows) << head;
        const std::size_t first = text.find(std::string("\n") + head);
        EXPECT_GE(first, at) << head;
        at = first;
    }
    // By now this is the place of the arc-delays line, which has to come after the last effect
    // set.
    EXPECT_GT(at, text.rfind("\n(effect-set "));
}

struct FlarePiecesCase {
    const char* name;
    // The row that gets a cell of -1. Row 32 is the 33rd and lies just outside the table.
    int end_row; // -1: no end among the 32
    std::size_t lines;
};

TEST(EffectsFile, FlarePiecesEndAtTheFirstCellOfMinusOne)
{
    // An end in row 0 gives no lines at all. With an end in the 33rd row the count is 32, the same
    // as with none, because reading stops at the limit first.
    const FlarePiecesCase cases[] = {{"first", 0, 0}, {"sixth", 5, 5}, {"none", -1, 32}, {"33rd", 32, 32}};
    for (const FlarePiecesCase& c : cases) {
        SCOPED_TRACE(c.name);
        EffectsXbe x;
        if (c.end_row >= 0)
            effects_test::poke_i32(x.xbe, 0x22E430 + 16 * static_cast<std::uint32_t>(c.end_row), -1);
        // Another negative cell, put in each case's row 7, must not end the list: -1 alone does
        // that.
        effects_test::poke_i32(x.xbe, 0x22E430 + 16 * 7, -2);
        const std::string text = extract::effects_file_text(x.xbe).text;
        EXPECT_EQ(effects_lines_starting(text, "(flare-piece "), c.lines);
        // Row 7 is printed when the list is longer than 7, which holds for the two cases of 32
        // lines.
        EXPECT_EQ(effects_line(text, "(flare-piece (id 7)") != "", c.lines > 7);
    }
}

// The last 16 of the 19 header lines, spelled out because a reader of the data file relies on
// them. A changed line in the writer needs the same change here.
const char* const kEffectsHeaderTail[] = {
    ";; particle: a ParticleRecord, numbered by address; curves are (time value) keys to the",
    ";;   time -1 key, nil for none (IntKey values for the colour bytes; color_r writes byte 0,",
    ";;   which draws as blue, and color_b byte 2).",
    ";; effect: a row of effect_lists 0x215848: (emitter flags particle) rows up to the 0x200000",
    ";;   row; its name from effect_names 0x20C8B0.",
    ";; effect-set: a row of effect_sets 0x205B30: effect ids (ended by -1) and sprite effect",
    ";;   kinds (ended by -2).",
    ";; sprite-kind: sprite_fx_kinds 0x215D68. flare-cell: D_0022E370 left top right bottom",
    ";;   texels. flare-piece: D_0022E430 cell, along, scale, RGB.",
    ";; impact-fx: impact_fx.rows 0x253320 by WeaponRecord.impact_fx, all 13: the set, its sprite",
    ";;   scale, mark 1 for a scorch mark too.",
    ";; foot-landing: foot_landing_sets 0x242AF0 by motion state: the set for leg groups 0, 1, 2",
    ";;   (-1 none).",
    ";; shot-look: shot_model_draw's rows 0x2533C0 by WeaponRecord.shot_model.",
    ";; arc-delays: arc_restart_delay_max 0x2325F8, [arc side][arc], updates.",
    ";; lamp-glow-models: D_00242BFC [body class][column]; lamp-glow-columns: D_00242C34 by lamp.",
};

TEST(EffectsFile, HeaderThenFormsWithNoBlankLine)
{
    NumberingXbe n;
    const std::string text = extract::effects_file_text(n.x.xbe).text;
    const std::vector<std::string> lines = effects_test::effects_lines(text);
    // The checks below index up to 19, the first line after the header.
    ASSERT_GT(lines.size(), 19u);
    // The first three lines are held only to their comment mark. Of their wording, the tool name
    // below is the one part looked for.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(k)].rfind(";; ", 0), 0u)
            << lines[static_cast<std::size_t>(k)];
    EXPECT_NE(text.find("gs_extract (effects)"), std::string::npos);
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_EQ(lines[3 + k], kEffectsHeaderTail[k]);
    EXPECT_EQ(lines[19], "(particle (id 0) (xbe " + effects_hex(n.low) + ")");
    // Exactly 19 lines start with a semicolon, so no comment line turns up among the forms.
    EXPECT_EQ(effects_lines_starting(text, ";"), 19u);
    EXPECT_EQ(text.find("\n\n"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    // The arc table was never filled, so the file closes with 16 zeros, which also shows that the
    // last form is complete.
    EXPECT_EQ(lines.back(), "(arc-delays" + effects_test::effects_repeated(" 0", 16) + ")");
}

// The family run with stdout and stderr caught.
struct EffectsRun {
    bool ok = false;
    std::string out;
    std::string err;
    FamilyManifest manifest;
};

// Runs the family on a disc that has only the executable set. Both streams are caught around the
// call, so a test can check each of them on its own, and the run's result and manifest come back
// with them.
EffectsRun effects_run(const XbeImage& xbe, const std::string& out_dir)
{
    GameDisc disc;
    disc.xbe = xbe;
    ExtractContext context;
    context.out_dir = out_dir;
    EffectsRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The manifest is filled in place inside the result, so rows added before a failure would be
    // seen as well.
    run.ok = extract::extract_effects(disc, context, run.manifest);
    std::fflush(stdout);
    run.err = testing::internal::GetCapturedStderr();
    run.out = testing::internal::GetCapturedStdout();
    return run;
}

TEST(EffectsFamily, WritesTheFileTheManifestLineAndTheSummary)
{
    NumberingXbe n;
    qt_test::TempDir dir;
    // The data folder's missing parents are made too; an older, longer file is replaced.
    const std::string out_dir = (dir / "data" / "deeper").string();
    // A megabyte of filler, far longer than the new text. If the old file were not cut, its tail
    // would remain and the comparison at the end would fail.
    qt_test::write_file(out_dir + "/tables/effects.sexp", std::string(1 << 20, '@'));
    const EffectsRun run = effects_run(n.x.xbe, out_dir);
    EXPECT_TRUE(run.ok) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "effects: 3 particle records, 62 effects, 79 sets\n");
    // One row for the whole file, unlike the grids, naming the tables and their addresses in
    // lower-case hex.
    EXPECT_EQ(
        run.manifest.entries,
        std::vector<std::string>{"(table (name effects) (file \"tables/effects.sexp\") (xbe effect_lists "
                                 "0x215848 effect_sets 0x205b30 sprite_fx_kinds 0x215d68 D_0022E370 "
                                 "0x22e370))"});
    EXPECT_EQ(qt_test::read_file(out_dir + "/tables/effects.sexp"), extract::effects_file_text(n.x.xbe).text);

    // An executable with nothing at the table addresses still says 62 effects and 79 sets.
    qt_test::TempDir empty;
    // The counts of effects and sets are the fixed sizes of their tables, not what was found
    // there. The particle records are found by following the lists, and here there are none.
    const EffectsRun bare = effects_run(XbeImage(), empty.path().string());
    EXPECT_TRUE(bare.ok);
    EXPECT_EQ(bare.out, "effects: 0 particle records, 62 effects, 79 sets\n");
}

struct UnwritableCase {
    const char* name;
    // Sets up the obstacle in the data folder before the run. A plain function pointer is enough
    // because the lambdas capture nothing.
    void (*block)(const std::filesystem::path& out_dir);
    // True if the obstacle stops root as well. File permissions don't, so that case is skipped for
    // root, where the write would succeed.
    bool binds_root;
};

TEST(EffectsFamily, AFileThatCannotBeWrittenFailsWithItsPath)
{
    const UnwritableCase cases[] = {
        {"no tables folder",
         [](const std::filesystem::path& out) {
             // A regular file holds the name of the folder, so the folder can't be created.
             qt_test::write_file(out / "tables", "a file in the folder's place");
         },
         true},
        {"read-only file",
         [](const std::filesystem::path& out) {
             qt_test::write_file(out / "tables" / "effects.sexp", "old");
             // Replaces all the permissions with read for the owner, so opening the existing file
             // for writing fails.
             std::filesystem::permissions(out / "tables" / "effects.sexp",
                                          std::filesystem::perms::owner_read);
         },
         false},
        // Short enough to reach the disk only at the close.
        {"full disk",
         [](const std::filesystem::path& out) {
             std::filesystem::create_directories(out / "tables");
             // Opening /dev/full works, but on Linux writing to it fails with "no space left". The
             // failure thus comes after the open, and the family has to notice it when the
             // buffered text is flushed.
             std::filesystem::create_symlink("/dev/full", out / "tables" / "effects.sexp");
         },
         true},
    };
    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.binds_root && ::geteuid() == 0)
            continue; // permissions do not bind root
        qt_test::TempDir dir;
        // Has to come before the run, which would otherwise find a clear folder and succeed.
        c.block(dir.path());
        const EffectsRun run = effects_run(XbeImage(), dir.path().string());
        EXPECT_FALSE(run.ok);
        // All three obstacles give the same message, with the full path and not the short one of
        // the manifest.
        EXPECT_EQ(run.err, "effects: can't write " + (dir / "tables" / "effects.sexp").string() + "\n");
        EXPECT_EQ(run.out, "");
        // A file that couldn't be written must not be listed, so the manifest stays empty.
        EXPECT_TRUE(run.manifest.entries.empty());
    }
}

} // namespace
