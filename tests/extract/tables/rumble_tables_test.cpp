/*
 * Tests the writers that turn the rumble tables of a game image into s-expression text files. The
 * table tests poke raw values at fixed addresses, move the image into a TablesRun, call one writer
 * on the run's context, then read the file back and compare comments, rows and notes as exact
 * text. Pokes must come before the move. The last two tests run the whole step: one checks order,
 * manifest and time, the other blocks one output at a time to see what stays behind. Both walk the
 * shared rumble_test_files list.
 */
#include "extract/tables/rumble_tables.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// Some tables lie back to back, and the end checks below depend on it. 1190 loadouts of 60 bytes
// take 0x116E8 bytes, and 0x19F920 + 0x116E8 is 0x1B1008, the first opponent. In the same way 990
// identities of 16 bytes end at 0x1C98D8, the first kind label.
constexpr std::uint32_t kRumbleTestLoadouts = 0x19F920;
constexpr std::uint32_t kRumbleTestOpponents = 0x1B1008;
constexpr std::uint32_t kRumbleTestPilots = 0x1C9920;
constexpr std::uint32_t kRumbleTestIdentities = 0x1C5AF8;
constexpr std::uint32_t kRumbleTestKinds = 0x1C98D8;
constexpr std::uint32_t kRumbleTestTeams = 0x20C1F0;
constexpr std::uint32_t kRumbleTestNoTeam = 0x206E20;
constexpr std::uint32_t kRumbleTestBarks = 0x1B3520;

std::string rumble_test_header(const std::string& text)
{
    // Without a newline find returns npos, and substr then gives back the whole text.
    return text.substr(0, text.find('\n'));
}

// The comment lines after the two header lines.
std::vector<std::string> rumble_test_comments(const std::string& text)
{
    std::vector<std::string> comments;
    std::size_t at = 0;
    for (int line = 0; at < text.size() && text.compare(at, 3, ";; ") == 0; ++line) {
        const std::size_t end = text.find('\n', at);
        if (line >= 2)
            comments.push_back(text.substr(at + 3, end - at - 3));
        at = end + 1;
    }
    return comments;
}

// The seven files in the order the step writes them, with their last row's start.
struct RumbleTestFile {
    const char* name;
    // The tail of the manifest record, after its file form. The row count here is the one the
    // writer states.
    const char* entry;
    // Rows found in the file itself. Teams has 85 against the stated 84, because the row for id -1
    // comes from outside the array.
    std::size_t rows;
    // Compared as a prefix of the last row. A reaction profile breaks its line right after the id,
    // so its prefix ends in a newline where the others end in a space.
    const char* last;
};

// The order matters twice: element i must match manifest entry i, and the failure test takes
// whatever stands after the blocked name as unwritten.
const RumbleTestFile rumble_test_files[] = {
    {"gantreks", "(decomp \"rumble_gantrek_loadouts (BuildRecord)\") (xbe 0x19f920) (rows 1190)", 1190,
     "(gantrek (id 1189) "},
    {"opponents", "(decomp \"rumble_opponent_entries (OpponentEntry)\") (xbe 0x1b1008) (rows 1187)", 1187,
     "(opponent (id 1186) "},
    {"pilots", "(decomp \"rumble_pilot_records (PilotRecord)\") (xbe 0x1c9920) (rows 1060)", 1060,
     "(pilot (id 1059) "},
    {"identity_kinds", "(decomp \"D_001C98D8 (char *)\") (xbe 0x1c98d8) (rows 17)", 17,
     "(identity_kind (id 16) "},
    {"identities", "(decomp \"rumble_identities (IdentityRecord)\") (xbe 0x1c5af8) (rows 990)", 990,
     "(identity (id 989) "},
    {"teams", "(decomp \"rumble_team_names (char *)\") (xbe 0x20c1f0) (rows 84)", 85, "(team (id 83) "},
    {"reaction_profiles", "(decomp \"rumble_reaction_profiles (ReactionProfile)\") (xbe 0x1b3520) (rows 67)",
     67, "(reaction_profile (id 66)\n"},
};

TEST(RumbleTables, LoadoutRows)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "Ab");
    const std::uint32_t r0 = kRumbleTestLoadouts;
    // No back weapons, each slot keeping its own tune; no options.
    poke_u16(xbe, r0 + 18, 0xFFFF);
    // A tune is one signed byte: 0x9D is 157, and 157 - 256 gives -99. The id before it is a
    // signed 16-bit word, so 0xFFFF prints as -1.
    poke_u8(xbe, r0 + 20, 0x9D);
    poke_u16(xbe, r0 + 22, 0xFFFF);
    poke_u8(xbe, r0 + 24, 7);
    // The options are ten 16-bit words at +34 to +53. Left unpoked they would print as 0, which is
    // a row id, and not as -1.
    for (std::uint32_t k = 0; k < 10; ++k)
        poke_u16(xbe, r0 + 34 + 2 * k, 0xFFFF);
    const std::uint32_t r1 = r0 + 60;
    poke_u16(xbe, r1, 0x8000);
    poke_u16(xbe, r1 + 2, 3);
    poke_u8(xbe, r1 + 4, 0x63);
    poke_u16(xbe, r1 + 6, 0xFFFF);
    poke_u16(xbe, r1 + 10, 5);
    poke_u8(xbe, r1 + 12, 0x9D);
    poke_u16(xbe, r1 + 14, 75);
    // The file's own comment gives -99..99 for tunes, yet the byte is written as it stands: 0x80
    // becomes -128, with no clamping.
    poke_u8(xbe, r1 + 16, 0x80);
    poke_u16(xbe, r1 + 18, 68);
    poke_u16(xbe, r1 + 22, 1);
    poke_u8(xbe, r1 + 24, 0xFF);
    poke_u16(xbe, r1 + 26, 95);
    poke_u8(xbe, r1 + 28, 1);
    poke_u16(xbe, r1 + 30, 0xFFFF);
    poke_u16(xbe, r1 + 32, 205);
    for (std::uint32_t k = 0; k < 10; ++k)
        poke_u16(xbe, r1 + 34 + 2 * k, static_cast<std::uint16_t>(100 + k));
    // These bytes follow the one-byte tunes and the options and belong to no field. Filled with
    // 0x55 they expose a tune read as 16 bits: body tune 0x63 with 0x55 behind it would come out
    // as 0x5563, or 21859, and not 99.
    for (const std::uint32_t unread : {5u, 9u, 13u, 17u, 21u, 25u, 29u, 54u, 55u})
        poke_u8(xbe, r1 + unread, 0x55);
    // The name pointer is the record's last word, at +56. Row 0 keeps zero there and prints nil.
    poke_u32(xbe, r1 + 56, kGameTablesStrings);
    // The first opponent entry starts where the last loadout ends.
    poke_u16(xbe, kRumbleTestOpponents, 0x1234);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_gantrek_loadouts_table(run.context));
    const std::string text = read_table(run, "gantreks");
    EXPECT_EQ(rumble_test_header(text),
              ";; gantreks: rumble_gantrek_loadouts (BuildRecord) at 0x19f920 in the "
              "retail XBE, 1190 rows. Written by gs_extract (tables);");
    EXPECT_EQ(
        rumble_test_comments(text),
        (std::vector<std::string>{
            "a full build; every part is a row of its part table, -1 none; tunes -99..99",
            "(body id tune) (leg id tune) (chip id tune); weapon: (arm_a id tune) (arm_b ..) (back_a ..) "
            "(back_b ..)",
            "color and sticker: rows of colors.sexp and stickers.sexp; option: ten rows of options.sexp. "
            "unused_00 (+0x00): no reader read",
            "dealer and shop Gantreks and every opponent's build are rows here"}));
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 1190u);
    EXPECT_EQ(
        rows[0],
        "(gantrek (id 0) (name nil) (unused_00 0) (body 0 0) (leg 0 0)\n"
        "  (weapon (arm_a 0 0) (arm_b 0 0) (back_a -1 -99) (back_b -1 7)) (chip 0 0) (color 0) (sticker 0)\n"
        "  (option -1 -1 -1 -1 -1 -1 -1 -1 -1 -1))");
    // Line breaks depend on width. Row 0 keeps its sticker on a second line of 97 characters; here
    // that line would reach 105, so the sticker moves down to the third.
    EXPECT_EQ(rows[1],
              "(gantrek (id 1) (name \"Ab\") (unused_00 -32768) (body 3 99) (leg -1 0)\n"
              "  (weapon (arm_a 5 -99) (arm_b 75 -128) (back_a 68 0) (back_b 1 -1)) (chip 95 1) (color -1)\n"
              "  (sticker 205) (option 100 101 102 103 104 105 106 107 108 109))");
    EXPECT_EQ(rows[2].substr(0, 28), "(gantrek (id 2) (name nil) (");
    EXPECT_EQ(rows[1189].substr(0, 18), "(gantrek (id 1189)");
    EXPECT_EQ(text.find(" ; "), std::string::npos);
    // 4660 is 0x1234, the word poked just past loadout 1189. Finding it would mean that one row
    // too many was read.
    EXPECT_EQ(text.find("4660"), std::string::npos);
}

// The note is resolved in two hops: the opponent's pilot index picks a 28-byte pilot record, and
// that record's first two words pick the 16-byte identity records that hold the name pointers.
TEST(RumbleTables, OpponentRowsWithAndWithoutTheNote)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "Ann");
    poke_string(xbe, kGameTablesStrings + 8, "Bolt");
    poke_u32(xbe, kRumbleTestIdentities + 16 * 4, kGameTablesStrings);
    poke_u32(xbe, kRumbleTestIdentities + 16 * 5, kGameTablesStrings + 8);
    // pilot 3 has both names, pilot 0 neither
    poke_u16(xbe, kRumbleTestPilots + 28 * 3, 4);
    poke_u16(xbe, kRumbleTestPilots + 28 * 3 + 2, 5);
    // The last valid pilot has identity 5, named Bolt, while its Gantrek identity stays 0, whose
    // name pointer is null. One name is enough for a note.
    poke_u16(xbe, kRumbleTestPilots + 28 * 1059, 5);
    poke_u16(xbe, kRumbleTestPilots + 28 * 1060, 4); // past the pilots: never a note
    const std::uint32_t o = kRumbleTestOpponents;
    poke_u16(xbe, o, 3);
    poke_u16(xbe, o + 2, 1189);
    poke_u16(xbe, o + 4, 0xFFFE);
    // Level is a 16-bit word, so 0x9D stays 157 here, unlike the one-byte tunes of a loadout. The
    // last opponent's 0xFF9D is the word that gives -99.
    poke_u16(xbe, o + 6, 0x9D);
    // A record takes 8 bytes, so offsets 8, 16 and 24 are the pilot words of opponents 1, 2 and 3.
    poke_u16(xbe, o + 8, 0xFFFF);
    poke_u16(xbe, o + 16, 1060);
    poke_u16(xbe, o + 24, 1059);
    poke_u16(xbe, o + 8 * 1186 + 6, 0xFF9D);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_opponent_entries_table(run.context));
    const std::string text = read_table(run, "opponents");
    EXPECT_EQ(
        rumble_test_comments(text),
        (std::vector<std::string>{"who fights: pilot (pilots.sexp), loadout (gantreks.sexp), ai_profile (row "
                                  "of ai_selection_profiles, ai.sexp), level (the tune applied to every "
                                  "part, -99..99)",
                                  "the note is the pilot's and the Gantrek's shown names"}));
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 1187u);
    EXPECT_EQ(rows[0], "(opponent (id 0) (pilot 3) (loadout 1189) (ai_profile -2) (level 157)) ; Ann / Bolt");
    EXPECT_EQ(rows[1], "(opponent (id 1) (pilot -1) (loadout 0) (ai_profile 0) (level 0))");
    // Pilot 1060 would resolve to Ann if the index went unchecked, since a record was poked there.
    // The number itself is still printed as stored.
    EXPECT_EQ(rows[2], "(opponent (id 2) (pilot 1060) (loadout 0) (ai_profile 0) (level 0))");
    // The missing second name leaves the separator and its trailing space in place.
    EXPECT_EQ(rows[3], "(opponent (id 3) (pilot 1059) (loadout 0) (ai_profile 0) (level 0)) ; Bolt / ");
    // Pilot 0 is in range, but both its indices lead to identity 0, which has no name, so the note
    // is dropped altogether.
    EXPECT_EQ(rows[4], "(opponent (id 4) (pilot 0) (loadout 0) (ai_profile 0) (level 0))");
    EXPECT_EQ(rows[1186], "(opponent (id 1186) (pilot 0) (loadout 0) (ai_profile 0) (level -99))");
}

TEST(RumbleTables, PilotRows)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "Ann");
    poke_string(xbe, kGameTablesStrings + 8, "Bolt");
    poke_u32(xbe, kRumbleTestIdentities, kGameTablesStrings);
    poke_u32(xbe, kRumbleTestIdentities + 16, kGameTablesStrings + 8);
    const std::uint32_t p0 = kRumbleTestPilots;
    poke_u16(xbe, p0, 0);
    poke_u16(xbe, p0 + 2, 1);
    poke_u16(xbe, p0 + 4, 0xFFFF);
    poke_u16(xbe, p0 + 6, 0x8001);
    poke_i32(xbe, p0 + 8, 500);
    poke_i32(xbe, p0 + 12, 1000);
    poke_i32(xbe, p0 + 16, 3000);
    // The curve's last two numbers are single signed bytes after three 32-bit values. Pilot 1
    // tests their sign with 0xFF for -1 and 0x80 for -128.
    poke_u8(xbe, p0 + 20, 50);
    poke_u8(xbe, p0 + 21, 0);
    poke_u8(xbe, p0 + 22, 0x55); // never read
    poke_u8(xbe, p0 + 23, 0x55);
    poke_u16(xbe, p0 + 24, 66);
    poke_u16(xbe, p0 + 26, 0xFFFE);
    const std::uint32_t p1 = p0 + 28;
    // Identities run from 0 to 989, so 990 is the first index past them. It and the -1 below must
    // print unchanged and give no note.
    poke_u16(xbe, p1, 990);
    poke_u16(xbe, p1 + 2, 0xFFFF);
    poke_i32(xbe, p1 + 8, -7);
    poke_u8(xbe, p1 + 20, 0xFF);
    poke_u8(xbe, p1 + 21, 0x80);
    const std::uint32_t p2 = p1 + 28;
    poke_u16(xbe, p2, 0xFFFF);
    poke_u16(xbe, p2 + 2, 1);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_pilot_records_table(run.context));
    const std::string text = read_table(run, "pilots");
    EXPECT_EQ(
        rumble_test_comments(text),
        (std::vector<std::string>{
            "identity and gantrek_identity: rows of identities.sexp; team: row of teams.sexp, -1 none (equal "
            "teams can't target each other)",
            "destruction_value: money for destroying this pilot by level, a curve (curve base at_mid at_max "
            "mid negative), units of 10 New Yen",
            "reaction: row of reaction_profiles.sexp (battle barks). unused_06, unused_1a (+0x06, +0x1A): no "
            "reader read"}));
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 1060u);
    EXPECT_EQ(rows[0],
              "(pilot (id 0) (identity 0) (gantrek_identity 1) (team -1) (unused_06 -32767)\n"
              "  (destruction_value (curve 500 1000 3000 50 0)) (reaction 66) (unused_1a -2)) ; Ann / Bolt");
    EXPECT_EQ(rows[1], "(pilot (id 1) (identity 990) (gantrek_identity -1) (team 0) (unused_06 0)\n"
                       "  (destruction_value (curve -7 0 0 -1 -128)) (reaction 0) (unused_1a 0))");
    // Two spaces follow the semicolon: one opens the note, the other belongs to the separator
    // after the empty first name. The row is streamed because EXPECT_TRUE alone would not show it.
    EXPECT_TRUE(rows[2].ends_with("(unused_1a 0)) ;  / Bolt")) << rows[2];
    EXPECT_EQ(rows[1059].substr(0, 16), "(pilot (id 1059)");
}

TEST(RumbleTables, TeamRows)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "none");
    poke_string(xbe, kGameTablesStrings + 8, "Red");
    poke_string(xbe, kGameTablesStrings + 16, "Last");
    // The name for team -1 is a pointer of its own. Index -1 of the array would be the word at
    // 0x20C1EC instead.
    poke_u32(xbe, kRumbleTestNoTeam, kGameTablesStrings);
    poke_u32(xbe, kRumbleTestTeams, kGameTablesStrings + 8);
    poke_u32(xbe, kRumbleTestTeams + 4 * 83, kGameTablesStrings + 16);
    poke_u32(xbe, kRumbleTestTeams + 4 * 84, kGameTablesStrings + 8); // past the array
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_team_names_table(run.context));
    const std::string text = read_table(run, "teams");
    EXPECT_EQ(
        rumble_test_header(text),
        ";; teams: rumble_team_names (char *) at 0x20c1f0 in the retail XBE, 84 rows. Written by gs_extract "
        "(tables);");
    EXPECT_EQ(rumble_test_comments(text),
              (std::vector<std::string>{"the team a pilot flies for, by PilotRecord.team; 68..83 never fly",
                                        "team -1 reads the none name (D_00206E20)"}));
    const std::vector<std::string> rows = table_rows(text);
    // 84 array rows and the one for -1 make 85, so row n of the file holds team n - 1.
    ASSERT_EQ(rows.size(), 85u);
    EXPECT_EQ(rows[0], "(team (id -1) (name \"none\"))");
    EXPECT_EQ(rows[1], "(team (id 0) (name \"Red\"))");
    EXPECT_EQ(rows[2], "(team (id 1) (name nil))");
    EXPECT_EQ(rows[84], "(team (id 83) (name \"Last\"))");
    // The manifest counts the array alone, so it says 84 although the file has 85 rows.
    EXPECT_EQ(run.manifest.entries.back(),
              "(table (file \"tables/teams.sexp\") (decomp \"rumble_team_names (char *)\") (xbe 0x20c1f0) "
              "(rows 84))");

    // No pointer stored for team -1: its name is nil.
    TablesRun bare(game_tables_xbe());
    ASSERT_TRUE(extract::write_team_names_table(bare.context));
    EXPECT_EQ(table_rows(read_table(bare, "teams"))[0], "(team (id -1) (name nil))");
}

// Kinds and identities share a test because one writer makes both files, and an identity's note is
// the label its kind points at.
TEST(RumbleTables, IdentityAndKindRows)
{
    XbeImage xbe = game_tables_xbe();
    poke_string(xbe, kGameTablesStrings, "man");
    poke_string(xbe, kGameTablesStrings + 8, "CPU");
    poke_string(xbe, kGameTablesStrings + 16, "Ann");
    poke_string(xbe, kGameTablesStrings + 24, "");
    poke_u32(xbe, kRumbleTestKinds, kGameTablesStrings);
    poke_u32(xbe, kRumbleTestKinds + 4 * 3, kGameTablesStrings + 8);
    poke_u32(xbe, kRumbleTestKinds + 4 * 16, kGameTablesStrings + 24);
    // kind 17 would read the word after the labels
    poke_u32(xbe, kRumbleTestKinds + 4 * 17, kGameTablesStrings);
    const std::uint32_t i0 = kRumbleTestIdentities;
    poke_u32(xbe, i0, kGameTablesStrings + 16);
    poke_u16(xbe, i0 + 8, 0x8000);
    poke_u16(xbe, i0 + 10, 27);
    poke_i32(xbe, i0 + 12, 3);
    const std::uint32_t i1 = i0 + 16;
    poke_u32(xbe, i1 + 4, kGameTablesStrings + 16);
    poke_u16(xbe, i1 + 10, 0xFFFF);
    // Kinds -1 and 17 lie on either side of the valid 0..16. Without a range check 17 would take
    // the word at 0x1C991C, poked with the address of "man", and put that label in the note.
    poke_i32(xbe, i1 + 12, -1);
    poke_i32(xbe, i1 + 16 + 12, 17);
    poke_i32(xbe, i1 + 32 + 12, 4);  // a label address of 0
    poke_i32(xbe, i1 + 48 + 12, 16); // an empty label
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_identity_tables(run.context));
    // One call writes two files, the labels first. The failure test relies on that order for its
    // counts.
    EXPECT_EQ(run.context.files_written, 2);
    ASSERT_EQ(run.manifest.entries.size(), 2u);
    EXPECT_EQ(run.manifest.entries[0].substr(0, 42), "(table (file \"tables/identity_kinds.sexp\")");

    const std::string kinds_text = read_table(run, "identity_kinds");
    EXPECT_EQ(
        rumble_test_comments(kinds_text),
        (std::vector<std::string>{"labels matching IdentityRecord.f_0c's values (kind) (man, woman, CPU, the "
                                  "animals); no reader read"}));
    const std::vector<std::string> kinds = table_rows(kinds_text);
    ASSERT_EQ(kinds.size(), 17u);
    EXPECT_EQ(kinds[0], "(identity_kind (id 0) (name \"man\"))");
    EXPECT_EQ(kinds[1], "(identity_kind (id 1) (name nil))");
    EXPECT_EQ(kinds[3], "(identity_kind (id 3) (name \"CPU\"))");
    EXPECT_EQ(kinds[16], "(identity_kind (id 16) (name \"\"))");

    const std::string text = read_table(run, "identities");
    EXPECT_EQ(
        rumble_test_comments(text),
        (std::vector<std::string>{
            "name: shown name; name_en: the Latin spelling in most rows (a guess)",
            "sprite: render registry id of the picture (a pilot's portrait, a Gantrek's, a chip's art)",
            "unused_0a (+0x0A): no reader read, -1..27 (the range of the 28 portrait actors); kind (+0x0C): "
            "no reader read, a row of identity_kinds.sexp in every record"}));
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 990u);
    EXPECT_EQ(rows[0],
              "(identity (id 0) (name \"Ann\") (name_en nil) (sprite -32768) (unused_0a 27) (kind 3)) ; CPU");
    EXPECT_EQ(rows[1], "(identity (id 1) (name nil) (name_en \"Ann\") (sprite 0) (unused_0a -1) (kind -1))");
    EXPECT_EQ(rows[2], "(identity (id 2) (name nil) (name_en nil) (sprite 0) (unused_0a 0) (kind 17))");
    EXPECT_EQ(rows[3], "(identity (id 3) (name nil) (name_en nil) (sprite 0) (unused_0a 0) (kind 4))");
    EXPECT_EQ(rows[4], "(identity (id 4) (name nil) (name_en nil) (sprite 0) (unused_0a 0) (kind 16))");
    // An untouched record is all zeros, and kind 0 has a label, so it still gets a note.
    EXPECT_EQ(rows[5], "(identity (id 5) (name nil) (name_en nil) (sprite 0) (unused_0a 0) (kind 0)) ; man");
    EXPECT_EQ(rows[989].substr(0, 19), "(identity (id 989) ");
}

TEST(RumbleTables, ReactionProfileRows)
{
    XbeImage xbe = game_tables_xbe();
    // This is the same number as kRumbleTestKinds, yet the row must show the address in hex and
    // not follow it to a label.
    poke_u32(xbe, kRumbleTestBarks, 0x1C98D8);
    // Slot 34 is the last of the 35 words. Zero stands for nil, so all ones must print as
    // 0xffffffff and not as nil or -1.
    poke_u32(xbe, kRumbleTestBarks + 4 * 34, 0xFFFFFFFF);
    // A profile is 35 words of 4 bytes, 140 in all, so this is slot 1 of profile 1.
    poke_u32(xbe, kRumbleTestBarks + 140 + 4, 0x10);
    poke_u32(xbe, kRumbleTestBarks + 140 * 67, 0xABC); // past the profiles
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_reaction_profiles_table(run.context));
    const std::string text = read_table(run, "reaction_profiles");
    EXPECT_EQ(
        rumble_test_comments(text),
        (std::vector<std::string>{
            "a pilot's battle barks: 35 event scripts by situation (which slot is which isn't read yet), "
            "chosen by PilotRecord.reaction or ChipRecord.bark_profile",
            "each is the XBE address of an EventCommand array (the game's bark script source), nil for none; "
            "the event text family keys scripts by that address"}));
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 67u);
    std::string nils;
    // Row 0 has its first and last slots set, which leaves 35 - 2 = 33 nils. Row 1 reuses the
    // string: one nil, 0x10, then 33 more.
    for (int k = 0; k < 33; ++k)
        nils += " nil";
    EXPECT_EQ(rows[0], "(reaction_profile (id 0)\n  (barks 0x1c98d8" + nils + " 0xffffffff))");
    EXPECT_EQ(rows[1], "(reaction_profile (id 1)\n  (barks nil 0x10" + nils + "))");
    std::string all_nil = "(barks";
    for (int k = 0; k < 35; ++k)
        all_nil += " nil";
    EXPECT_EQ(rows[66], "(reaction_profile (id 66)\n  " + all_nil + "))");
    // The word poked at 140 * 67 would be slot 0 of a profile 67 and would show up here if the
    // writer ran one row too far.
    EXPECT_EQ(text.find("0xabc"), std::string::npos);
}

TEST(RumbleTables, StepWritesSevenFilesInOrder)
{
    TablesRun run(game_tables_xbe());
    // The clock starts after the image and the run are built, so the limit covers the writers
    // alone. A steady clock can't jump when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(extract::run_rumble_table_writers(run.context));
    const auto took = std::chrono::steady_clock::now() - start;
#ifdef NDEBUG
    constexpr long long limit_ms = 100;
#else
    constexpr long long limit_ms = 1000; // sanitized debug builds run several times slower
#endif
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), limit_ms);
    EXPECT_EQ(run.context.files_written, 7);
    ASSERT_EQ(run.manifest.entries.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const RumbleTestFile& file = rumble_test_files[i];
        EXPECT_EQ(run.manifest.entries[i],
                  std::string("(table (file \"tables/") + file.name + ".sexp\") " + file.entry + ")");
        const std::vector<std::string> rows = table_rows(read_table(run, file.name));
        // Has to stop the test on a mismatch, because back() on an empty vector is undefined.
        ASSERT_EQ(rows.size(), file.rows) << file.name;
        EXPECT_EQ(rows.back().substr(0, std::string(file.last).size()), file.last) << file.name;
    }
}

// A folder where a file goes: that writer fails with the path, and the step writes nothing
// after it while what came before stays.
TEST(RumbleTables, EachWriterFailsOnAFileItCannotWrite)
{
    using Writer = bool (*)(extract::TablesContext&);
    struct Case {
        const char* blocked;
        Writer writer;
        // Files finished before the failure when the writer runs alone. It is 1 for identities,
        // since the same writer has already done identity_kinds.
        int written_by_writer;
        // Equals the blocked file's position in rumble_test_files, counted from 0, as the step
        // stops there.
        int written_by_step;
    };
    const Case cases[] = {
        {"gantreks", extract::write_gantrek_loadouts_table, 0, 0},
        {"opponents", extract::write_opponent_entries_table, 0, 1},
        {"pilots", extract::write_pilot_records_table, 0, 2},
        {"identity_kinds", extract::write_identity_tables, 0, 3},
        {"identities", extract::write_identity_tables, 1, 4},
        {"teams", extract::write_team_names_table, 0, 5},
        {"reaction_profiles", extract::write_reaction_profiles_table, 0, 6},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(c.blocked) + ".sexp";
        for (const bool whole_step : {false, true}) {
            // Each pass needs a fresh run, so that counts and records start again from nothing.
            TablesRun run(game_tables_xbe());
            // Opening a directory for writing fails for a privileged user too, which a read-only
            // file would not ensure.
            std::filesystem::create_directories(run.dir / "tables" / file);
            testing::internal::CaptureStderr();
            EXPECT_FALSE(whole_step ? extract::run_rumble_table_writers(run.context) : c.writer(run.context))
                << c.blocked;
            // The exact match also proves that the message is printed once and that no later
            // writer adds one.
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "tables: can't write " + (run.dir / "tables").string() + "/" + file + "\n")
                << c.blocked;
            EXPECT_EQ(run.context.files_written, whole_step ? c.written_by_step : c.written_by_writer)
                << c.blocked;
            EXPECT_EQ(run.manifest.entries.size(), static_cast<std::size_t>(run.context.files_written));
            bool after = false;
            for (const RumbleTestFile& other : rumble_test_files) {
                const std::filesystem::path path = run.dir / "tables" / (std::string(other.name) + ".sexp");
                if (std::string(other.name) == c.blocked) {
                    // The list is in writing order, so names after this one must be missing. The
                    // blocked name itself is skipped, since its path is a folder.
                    after = true;
                    continue;
                }
                // The writer alone writes only its own files; the step also those before.
                const bool own = c.writer == extract::write_identity_tables &&
                                 std::string(other.name).rfind("identit", 0) == 0;
                // With identities blocked and the writer alone, identity_kinds must exist, being
                // earlier and the writer's own. Gantreks is earlier too but not its own, so it
                // must be absent.
                const bool expect = after ? false : (whole_step || own);
                EXPECT_EQ(std::filesystem::is_regular_file(path), expect) << c.blocked << " " << other.name;
            }
        }
    }
}

} // namespace
