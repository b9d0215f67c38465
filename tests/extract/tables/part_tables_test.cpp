/*
 * Checks the part table writers row by row and then the step that runs them all. PartImage holds
 * the arrays in one zeroed block with two short strings after it, and the setters poke fields by
 * address before xbe() hands the block to a TablesRun. The row tests call one writer and compare
 * exact text, which pins signedness, names for codes, null handling and line wrapping. The step
 * tests look at file order, headers, manifest entries and what is left behind when a file can't be
 * written.
 */
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/part_frame_tables.h"
#include "extract/tables/part_option_tables.h"
#include "extract/tables/part_weapon_table.h"
#include "extract/tables/table_steps.h"
#include "tables_fixture.h"

namespace {

using tables_test::TablesRun;

// The arrays follow one another from here: 16 bodies of 64 bytes end at 0x1B5F88, where the legs
// begin.
constexpr std::uint32_t part_test_base = 0x1B5B88;
constexpr std::uint32_t part_test_end = 0x1C34A8 + 206 * 12;
// Points at a zero byte, so this address is the empty string and the next one is "Ab".
constexpr std::uint32_t part_test_strings = part_test_end; // "" then "Ab"

// Every part array zero, with an empty string and "Ab" just after the stickers.
struct PartImage {
    // The eight spare bytes hold the strings, with zeros left after "Ab" to end it.
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(part_test_end - part_test_base + 8, 0);

    PartImage()
    {
        bytes[part_test_strings - part_test_base + 1] = 'A';
        bytes[part_test_strings - part_test_base + 2] = 'b';
    }
    // The setters don't check their range, so va must lie between part_test_base and the end of
    // the spare bytes. The wider ones copy in host order and rely on a little-endian machine.
    void u8(std::uint32_t va, std::uint8_t v) { bytes[va - part_test_base] = v; }
    void u16(std::uint32_t va, std::uint16_t v) { std::memcpy(&bytes[va - part_test_base], &v, 2); }
    void u32(std::uint32_t va, std::uint32_t v) { std::memcpy(&bytes[va - part_test_base], &v, 4); }
    void f32(std::uint32_t va, float v) { std::memcpy(&bytes[va - part_test_base], &v, 4); }
    XbeImage xbe() const { return tables_test::memory_xbe(part_test_base, bytes); }
};

std::string part_test_read(const std::filesystem::path& path)
{
    // Line ends are kept as written. A missing file gives an empty string, hence no rows, and the
    // row counts below then fail.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file's rows: every line after the comment lines, continuation lines kept.
std::vector<std::string> part_test_rows(const std::string& text)
{
    std::vector<std::string> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(";;", 0) == 0) {
            continue;
        }
        // A line with two leading spaces belongs to the row before it. The line feed goes back in,
        // so the expected texts can show where the wrapping falls.
        if (line.rfind("  ", 0) == 0 && !rows.empty()) {
            rows.back() += "\n" + line;
        } else {
            rows.push_back(line);
        }
    }
    return rows;
}

TEST(PartTables, BodyRows)
{
    PartImage image;
    const std::uint32_t b0 = 0x1B5B88;
    const std::uint32_t b1 = b0 + 64;
    // 0xFF has to be read as signed: the row shows -1, which has no name and gets "unknown".
    image.u8(b0 + 4, 0xFF);
    image.u8(b0 + 5, 0x11); // never read
    // A pointer to an empty string gives "", whereas the null pointer of body 0 gives nil.
    image.u32(b1, part_test_strings);
    image.u8(b1 + 4, 7);
    image.u32(b1 + 8, 5);
    image.u32(b1 + 12, static_cast<std::uint32_t>(-6));
    image.u32(b1 + 16, 70000);
    // The mid and negative bytes of the curve: 0x63 is 99, and 0x9C read as signed is -100.
    image.u8(b1 + 20, 0x63);
    image.u8(b1 + 21, 0x9C);
    // These two bytes lie between the durability and weight curves and must leave no trace in the
    // row.
    image.u8(b1 + 22, 0x55);
    image.u8(b1 + 23, 0x55);
    image.f32(b1 + 24, 1.5F);
    // 16-bit curve values are signed too, so 0xFFFF comes out as -1 in sockets.
    image.u16(b1 + 40, 0xFFFF);
    image.u16(b1 + 42, 3);
    // Skips the empty string's terminator and lands on "Ab".
    image.u32(b0 + 64 * 2, part_test_strings + 1);
    TablesRun run(image.xbe());
    ASSERT_TRUE(extract::write_body_table(run.context));
    const std::vector<std::string> rows = part_test_rows(part_test_read(run.dir / "tables/bodies.sexp"));
    ASSERT_EQ(rows.size(), 16U);
    EXPECT_EQ(rows[0], "(body (id 0) (name nil) (body_class -1 unknown) (durability (curve 0 0 0 0 0))\n"
                       "  (weight (curve 0 0 0 0 0)) (sockets (curve 0 0 0 0 0)) (price (curve 0 0 0 0 0)))");
    EXPECT_EQ(rows[1],
              "(body (id 1) (name \"\") (body_class 7 object) (durability (curve 5 -6 70000 99 -100))\n"
              "  (weight (curve 1.5 0 0 0 0)) (sockets (curve -1 3 0 0 0)) (price (curve 0 0 0 0 0)))");
    EXPECT_EQ(rows[2].substr(0, 40), "(body (id 2) (name \"Ab\") (body_class 0 h");
    // Shows that the array was walked to its last record.
    EXPECT_EQ(rows[15].substr(0, 13), "(body (id 15)");
}

TEST(PartTables, LegRow)
{
    PartImage image;
    const std::uint32_t l0 = 0x1B5F88;
    const std::uint32_t l1 = l0 + 192;
    image.u32(l0 + 4, 0xFFFFFFFF);
    // One past geometry 20, the highest named code tested here, so 21 must be "unknown" and not a
    // read beyond the names.
    image.u32(l0 + 8, 21);
    image.u32(l1 + 4, 2);
    image.u32(l1 + 8, 20);
    // The last four bytes of the 192-byte record; a stride or offset that was off would lose the
    // 0.25.
    image.f32(l1 + 188, 0.25F);
    TablesRun run(image.xbe());
    ASSERT_TRUE(extract::write_leg_table(run.context));
    const std::vector<std::string> rows = part_test_rows(part_test_read(run.dir / "tables/legs.sexp"));
    ASSERT_EQ(rows.size(), 43U);
    const std::string zeros = "(curve 0 0 0 0 0)";
    EXPECT_EQ(rows[0], "(leg (id 0) (name nil) (maker -1 unknown) (geometry 21 unknown) (durability " +
                           zeros + ")\n  (speed " + zeros + ") (jump " + zeros + ") (turn_deg " + zeros +
                           ")\n  (weight " + zeros + ") (capacity " + zeros + ") (landing " + zeros +
                           ")\n  (knockback_resist " + zeros + ") (price " + zeros + ") (dodge_ground " +
                           zeros + ")\n  (dodge_air " + zeros + ") (slide_decay 0))");
    // The same two fields with codes that do have names, to pair with the unknown ones of leg 0.
    EXPECT_NE(rows[1].find("(maker 2 ae) (geometry 20 dr_3roller)"), std::string::npos);
    EXPECT_NE(rows[1].find("(slide_decay 0.25))"), std::string::npos);
    EXPECT_EQ(rows[42].substr(0, 12), "(leg (id 42)");
}

TEST(PartTables, ChipRow)
{
    PartImage image;
    const std::uint32_t c0 = 0x1B7FC8;
    image.u32(c0 + 4, 3);
    // Signed 16-bit: 0xFFFE is written as -2.
    image.u16(c0 + 24, 0xFFFE);
    image.u16(c0 + 26, 9);
    image.u8(c0 + 28, 0xFF);
    image.u8(c0 + 29, 0x44); // never read
    image.u16(c0 + 38, 999);
    image.u8(c0 + 40, 2);
    image.u8(c0 + 41, 0x44); // never read
    // The lowest 16-bit value, 0x8000, must come out as -32768 and not as 32768.
    image.u16(c0 + 50, 0x8000);
    TablesRun run(image.xbe());
    ASSERT_TRUE(extract::write_chip_table(run.context));
    const std::vector<std::string> rows = part_test_rows(part_test_read(run.dir / "tables/chips.sexp"));
    ASSERT_EQ(rows.size(), 96U);
    const std::string z = "(curve 0 0 0 0 0)";
    EXPECT_EQ(rows[0], "(chip (id 0) (name nil) (style 3) (weight " + z +
                           ") (bark_profile -2) (family 9)\n  (lock_kind_a -1) (lock_range_a " + z +
                           ") (lock_rate 999) (lock_kind_b 2)\n  (lock_range_b " + z +
                           ") (lock_time -32768) (lock_hit " + z + ")\n  (crit_chance " + z +
                           ") (shield_chance " + z + ") (break_resist " + z + ")\n  (price " + z + "))");
    // 96 records of 124 bytes, so the last id is 95.
    EXPECT_EQ(rows[95].substr(0, 13), "(chip (id 95)");
}

TEST(PartTables, WeaponRowWrapsOntoContinuationLines)
{
    PartImage image;
    const std::uint32_t w0 = 0x1BE9A8;
    image.u32(w0 + 4, 0xFFFFFFFE);
    image.u32(w0 + 8, 0xFFFFFFFF);
    image.u8(w0 + 28, 4);
    image.u8(w0 + 29, 2);
    image.u8(w0 + 30, 1);
    // An unsigned byte, unlike the kinds in the chip record: 255 stays 255.
    image.u8(w0 + 35, 255);
    // The same bits in three neighbouring fields: elevation_deg is signed and gives -1, while
    // refire_frames and shot_life are unsigned and give 65535.
    image.u16(w0 + 36, 0xFFFF);
    image.u16(w0 + 38, 0xFFFF);
    image.u16(w0 + 40, 0xFFFF);
    image.u8(w0 + 42, 0x33); // never read
    image.f32(w0 + 44, 1.5F);
    image.u8(w0 + 56, 12);
    image.u8(w0 + 57, 0x33); // never read
    // The base of the shots curve. shots_min, two bytes earlier, stays 0, which shows that the two
    // aren't mixed up.
    image.u16(w0 + 82, 7);
    image.u8(w0 + 88, 0x63);
    image.u8(w0 + 89, 0x9C);
    TablesRun run(image.xbe());
    ASSERT_TRUE(
        extract::write_weapon_table(run.context, "back_weapons", "sv_back_table (WeaponRecord)", w0, 69));
    const std::string text = part_test_read(run.dir / "tables/back_weapons.sexp");
    // The line feed is part of the comparison, so nothing may follow on the first comment line.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              ";; back_weapons: sv_back_table (WeaponRecord) at 0x1be9a8 in the retail XBE, 69 "
              "rows. Written by gs_extract (tables);\n");
    const std::vector<std::string> rows = part_test_rows(text);
    ASSERT_EQ(rows.size(), 69U);
    const std::string z = "(curve 0 0 0 0 0)";
    EXPECT_EQ(rows[0],
              "(weapon (id 0) (name nil) (maker -2 unknown) (geometry -1) (weight " + z +
                  ")\n  (behavior 4 fire) (delivery 2 guided) (lock_rule 1) (impact 0) (impact_alt 0) "
                  "(muzzle_fx 0)\n  (shot_model 0) (impact_fx 255) (elevation_deg -1) (refire_frames 65535) "
                  "(shot_life 65535)\n  (shot_speed 1.5) (beam_length 0) (beam_rate 0) (spread_deg 12) "
                  "(turn_min_deg 0)\n  (turn_deg " +
                  z + ") (shots_min 0) (shots (curve 7 0 0 99 -100)) (damage_min 0)\n  (damage " + z +
                  ") (blast_radius_end " + z + ") (blast_radius_start 0)\n  (impact_frames " + z +
                  ") (impact_damage " + z + ") (resource_min 0)\n  (resource " + z + ") (recharge_frames " +
                  z + ") (stagger " + z + ")\n  (knockback " + z + ") (break_chance " + z + ") (price " + z +
                  "))");
    EXPECT_EQ(rows[68].substr(0, 15), "(weapon (id 68)");
}

TEST(PartTables, WeaponBehaviorAndDeliveryNames)
{
    struct Case {
        std::uint8_t behavior;
        std::uint8_t delivery;
        const char* text;
    };
    // Behaviours 0 and 4 share the name "fire". Delivery 3 is the first without a name, and 255
    // checks the top of the byte for both fields. The last case looks at the behaviour alone.
    const Case cases[] = {
        {0, 0, "(behavior 0 fire) (delivery 0 straight)"},
        {4, 1, "(behavior 4 fire) (delivery 1 rotating)"},
        {5, 2, "(behavior 5 laser) (delivery 2 guided)"},
        {6, 3, "(behavior 6 melee)\n  (delivery 3 unknown)"},
        {7, 255, "(behavior 7 unknown) (delivery 255 unknown)"},
        {255, 0, "(behavior 255 unknown)"},
    };
    for (const Case& c : cases) {
        PartImage image;
        const std::uint32_t w0 = 0x1BAE48;
        image.u8(w0 + 28, c.behavior);
        image.u8(w0 + 29, c.delivery);
        TablesRun run(image.xbe());
        ASSERT_TRUE(
            extract::write_weapon_table(run.context, "arm_weapons", "sv_arm_table (WeaponRecord)", w0, 76));
        const std::vector<std::string> rows =
            part_test_rows(part_test_read(run.dir / "tables/arm_weapons.sexp"));
        ASSERT_EQ(rows.size(), 76U);
        std::string flat = rows[0];
        // Where a row wraps depends on the length of the names, so continuation breaks are turned
        // back into single spaces before the search. The replacement has no line feed, so the loop
        // ends.
        for (std::size_t at = flat.find("\n  "); at != std::string::npos; at = flat.find("\n  ")) {
            flat.replace(at, 3, " ");
        }
        std::string want = c.text;
        // The expected text gets the same treatment, since the melee case is written with its
        // break.
        for (std::size_t at = want.find("\n  "); at != std::string::npos; at = want.find("\n  ")) {
            want.replace(at, 3, " ");
        }
        EXPECT_NE(flat.find(want), std::string::npos) << int(c.behavior) << " " << flat;
    }
}

TEST(PartTables, OptionAndPaintRows)
{
    PartImage image;
    const std::uint32_t o0 = 0x1C1F90;
    image.u32(o0, part_test_strings + 1);
    image.u32(o0 + 4, 2);
    image.f32(o0 + 12, 0.5F);
    // Kept and printed as -1 even though the field is called unused; unused_21 is treated
    // likewise.
    image.u32(o0 + 28, 0xFFFFFFFF);
    // Unsigned, so 0xC8 is 200, while 0xFFFF in the next field is signed and gives -1.
    image.u8(o0 + 32, 0xC8);
    image.u8(o0 + 33, 9);
    image.u16(o0 + 34, 0xFFFF);
    image.u16(o0 + 36, 600);
    image.u8(o0 + 38, 0x77); // never read
    image.u32(o0 + 40, 1234);
    // 107 options of 44 bytes end at 0x1C31F4, four bytes short of the colours. A colour read that
    // began too early would pick up this marker.
    image.u32(0x1C31F4, 0x12345678); // the four bytes before the colours
    image.u32(0x1C31F8 + 4, 0);
    image.u32(0x1C31F8 + 8, 50);
    // This is also the first word after the 57th colour, so reading one row too many would show
    // it.
    image.u32(0x1C34A4, 0x12345678); // and before the stickers
    TablesRun run(image.xbe());
    ASSERT_TRUE(extract::write_option_table(run.context));
    ASSERT_TRUE(extract::write_paint_table(run.context, "colors", "color", "sv_color_table (PaintRecord)",
                                           0x1C31F8, 57));
    const std::vector<std::string> options = part_test_rows(part_test_read(run.dir / "tables/options.sexp"));
    ASSERT_EQ(options.size(), 107U);
    EXPECT_EQ(options[0],
              "(option (id 0) (name \"Ab\") (style 2) (durability 0) (weight 0.5) (sockets 0) "
              "(crit_chance 0)\n  (break_resist 0) (unused_1c -1) (laser_reduction 200) (unused_21 9) "
              "(camo_frames -1)\n  (camo_recharge 600) (price 1234))");
    EXPECT_EQ(options[106].substr(0, 16), "(option (id 106)");
    const std::string colors_text = part_test_read(run.dir / "tables/colors.sexp");
    const std::vector<std::string> colors = part_test_rows(colors_text);
    ASSERT_EQ(colors.size(), 57U);
    EXPECT_EQ(colors[0], "(color (id 0) (name nil) (selector 0) (price 50))");
    EXPECT_EQ(colors[56], "(color (id 56) (name nil) (selector 0) (price 0))");
    // 305419896 is 0x12345678 in decimal, the form a misread selector or price would take.
    EXPECT_EQ(colors_text.find("305419896"), std::string::npos);
    // Besides the note's wording, this fixes its place directly above the first row.
    EXPECT_NE(colors_text.find(";; selector equals the row in every record (archive)\n(color (id 0)"),
              std::string::npos);
}

TEST(PartTables, StepWritesEightFilesInOrderWithTheirHeaders)
{
    PartImage image;
    TablesRun run(image.xbe());
    // The clock covers the writers alone, not the building of the image or the checks. A steady
    // clock can't jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(extract::run_part_table_writers(run.context));
    const auto took = std::chrono::steady_clock::now() - start;
#ifdef NDEBUG
    constexpr long long limit_ms = 50;
#else
    constexpr long long limit_ms = 500; // sanitized debug builds run several times slower
#endif
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), limit_ms);
    EXPECT_EQ(run.context.files_written, 8);
    struct Want {
        const char* name;
        const char* head;
        const char* entry;
        std::size_t rows;
    };
    // Listed in the order the step writes them, because entry i of the manifest is compared with
    // wants[i].
    const Want wants[] = {
        {"bodies", "body", "(decomp \"sv_body_table (BodyRecord)\") (xbe 0x1b5b88) (rows 16)", 16},
        {"legs", "leg", "(decomp \"sv_leg_table (LegRecord)\") (xbe 0x1b5f88) (rows 43)", 43},
        {"chips", "chip", "(decomp \"sv_chip_table (ChipRecord)\") (xbe 0x1b7fc8) (rows 96)", 96},
        {"arm_weapons", "weapon", "(decomp \"sv_arm_table (WeaponRecord)\") (xbe 0x1bae48) (rows 76)", 76},
        {"back_weapons", "weapon", "(decomp \"sv_back_table (WeaponRecord)\") (xbe 0x1be9a8) (rows 69)", 69},
        {"options", "option", "(decomp \"sv_option_table (OptionRecord)\") (xbe 0x1c1f90) (rows 107)", 107},
        {"colors", "color", "(decomp \"sv_color_table (PaintRecord)\") (xbe 0x1c31f8) (rows 57)", 57},
        {"stickers", "sticker", "(decomp \"sv_sticker_table (PaintRecord)\") (xbe 0x1c34a8) (rows 206)", 206},
    };
    // An ASSERT, since the loop indexes the entries.
    ASSERT_EQ(run.manifest.entries.size(), 8U);
    for (std::size_t i = 0; i < 8; ++i) {
        const Want& w = wants[i];
        EXPECT_EQ(run.manifest.entries[i],
                  std::string("(table (file \"tables/") + w.name + ".sexp\") " + w.entry + ")");
        const std::vector<std::string> rows =
            part_test_rows(part_test_read(run.dir / "tables" / (std::string(w.name) + ".sexp")));
        ASSERT_EQ(rows.size(), w.rows) << w.name;
        const std::string head = std::string("(") + w.head;
        // " (id 0) " is eight characters, so this checks the row's head and its first id together.
        EXPECT_EQ(rows.front().substr(0, head.size() + 8), head + " (id 0) ") << w.name;
        // For the bodies this is "(body (id 15) ": ids run from 0 to one less than the row count.
        const std::string last = head + " (id " + std::to_string(w.rows - 1) + ") ";
        EXPECT_EQ(rows.back().substr(0, last.size()), last) << w.name;
    }
    const std::string bodies = part_test_read(run.dir / "tables/bodies.sexp");
    // Everything before the first row, which is the whole comment block. No comment line contains
    // "(body", so the cut can't fall too early.
    EXPECT_EQ(
        bodies.substr(0, bodies.find("(body")),
        ";; bodies: sv_body_table (BodyRecord) at 0x1b5b88 in the retail XBE, 16 rows. Written by gs_extract "
        "(tables);\n;; see docs/tables.md.\n;; a curve is (curve base at_mid at_max mid negative): at_mid "
        "and "
        "at_max are added to base, at |tune| mid and 99, linear between (docs/tables.md); a negative tune "
        "scales the addition by negative\n;; weights in hundredths of a ton, prices in units of 10 New Yen, "
        "frames at 60 Hz\n;; body_class: Gantrek::body_class (hl holy, ph photon, ae aeron, tl, tr, cg, dr "
        "drones); names with \xE6\x95\xB5 are opponent-only parts\n");
    const std::string options = part_test_read(run.dir / "tables/options.sexp");
    EXPECT_NE(options.find(";; camo_frames: optical camouflage time (rule \"No O.C.\" sums it);"),
              std::string::npos);
}

TEST(PartTables, StepStopsAtTheFirstFileItCannotWrite)
{
    PartImage image;
    TablesRun run(image.xbe());
    // A directory in place of the second file makes the writer's open fail, while the first file
    // can still be written.
    std::filesystem::create_directories(run.dir / "tables/legs.sexp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::run_part_table_writers(run.context));
    // The exact message is compared, so the failure is reported once and no later writer adds to
    // it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tables: can't write " + (run.dir / "tables").string() + "/legs.sexp\n");
    // What was written before the failure stays on disk; the step doesn't roll it back.
    EXPECT_TRUE(std::filesystem::is_regular_file(run.dir / "tables/bodies.sexp"));
    for (const char* later : {"chips", "arm_weapons", "back_weapons", "options", "colors", "stickers"}) {
        EXPECT_FALSE(std::filesystem::exists(run.dir / "tables" / (std::string(later) + ".sexp"))) << later;
    }
    EXPECT_EQ(run.context.files_written, 1);
}

TEST(PartTables, StickersAreTheStepsLastResult)
{
    PartImage image;
    TablesRun run(image.xbe());
    // Blocks the last file, where no later writer would be skipped. The step must still return
    // false, so the final writer's result can't be dropped.
    std::filesystem::create_directories(run.dir / "tables/stickers.sexp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::run_part_table_writers(run.context));
    testing::internal::GetCapturedStderr();
    // The seven files before the stickers are written and counted; the failed one isn't.
    EXPECT_EQ(run.context.files_written, 7);
}

} // namespace
