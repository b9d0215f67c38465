/*
 * Pokes state arrays into a test game image, runs the state table writer and checks the text of
 * states.sexp. Most tests go through write_states, which expects success and returns the text to
 * be split into rows. Row 0 is the boot state, so state i is in row i + 1. The golden test also
 * has the C++ parser and the Python reader split the same text, and both must find 161 forms.
 */
#include "extract/tables/app_state_table.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_tables_fixture.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "table_reader.h"

namespace {

using namespace tables_test;

constexpr std::uint32_t kCadence = 0x2559c8;
constexpr std::uint32_t kPause = 0x255c48;
constexpr std::uint32_t kRestart = 0x255ec8;
constexpr std::uint32_t kMusic = 0x256148;
// This array has 159 elements where the four before it have 160. 0x2563c8 + 4 * 159 is 0x256644,
// the boot word, so there is no element for state 159.
constexpr std::uint32_t kPadPause = 0x2563c8;
constexpr std::uint32_t kBoot = 0x256644;
constexpr std::uint32_t kEntry = 0x256650;

// The file's text; forms, when given, gets it as the Python table reader splits it.
std::string write_states(XbeImage xbe, TableForms* forms = nullptr)
{
    TablesRun run(std::move(xbe));
    EXPECT_TRUE(extract::write_app_state_table(run.context));
    EXPECT_EQ(run.context.files_written, 1);
    // The files are read while run still exists, since the folder is one of its members.
    if (forms != nullptr)
        *forms = read_table_forms(run.dir / "tables" / "states.sexp");
    return qt_test::read_file(run.dir / "tables" / "states.sexp");
}

TEST(AppStateTable, HeaderBootRowAndGoldenRows)
{
    XbeImage xbe = game_tables_xbe();
    poke_i32(xbe, kBoot, 18);
    poke_i32(xbe, kCadence, 60);
    poke_i32(xbe, kPause, 1);
    poke_i32(xbe, kRestart, 21);
    poke_i32(xbe, kMusic, 3);
    poke_u32(xbe, kEntry, 0x11abc0);
    // State 159 is the last element of the four full arrays, so these pokes test their upper end.
    poke_i32(xbe, kCadence + 4 * 159, 30);
    poke_i32(xbe, kRestart + 4 * 159, 159);
    poke_i32(xbe, kMusic + 4 * 159, -1);
    // The words between the lost-pad array's end and the entry array are never read.
    poke_i32(xbe, 0x256648, 123456789);
    poke_i32(xbe, 0x25664c, 123456789);
    TableForms forms;
    const std::string text = write_states(std::move(xbe), &forms);

    // A backward search from position 0 can only match at the very start, so this checks that the
    // text begins with the header.
    EXPECT_EQ(text.rfind(";; states: frame_cadence_table, state_pause_allowed, app_state_restart_table, "
                         "state_music, state_pad_pause, app_state_entry_table at 0x2559c8 in the retail XBE, "
                         "160 rows. Written by gs_extract (tables);\n;; see docs/tables.md.\n",
                         0),
              0u);
    const std::vector<std::string> rows = table_rows(text);
    ASSERT_EQ(rows.size(), 161u);
    EXPECT_EQ(rows[0], "(boot (state 18 logo))");
    EXPECT_EQ(rows[1],
              "(state (id 0) (name adjust) (cadence 60) (pause_allowed 1) (restart 21 title) (music 3)\n"
              "  (pad_pause 0) (entry 0x11abc0))");
    EXPECT_EQ(rows[2],
              "(state (id 1) (name attract_demo) (cadence 0) (pause_allowed 0) (restart 0 adjust) (music 0)\n"
              "  (pad_pause 0) (entry 0x0))");
    // State 159 has no lost-pad or entry element, so both fields are left out and not printed as
    // 0.
    EXPECT_EQ(rows[160],
              "(state (id 159) (name none) (cadence 30) (pause_allowed 0) (restart 159 none) (music -1))");
    EXPECT_EQ(text.find("123456789"), std::string::npos);
    const bsexp::SexpDocument document = bsexp::sexp_parse(text);
    ASSERT_TRUE(document.ok);
    EXPECT_EQ(bsexp::sexp_top_form_count(document), 161u);
    // A reader of its own splits the file into the same rows: the boot row, then 160 states.
    EXPECT_EQ(forms.count, 161);
    EXPECT_EQ(forms.forms, rows);
    // Stops the test here if the size is wrong, before the heads are read by index.
    ASSERT_EQ(forms.heads.size(), 161u);
    EXPECT_EQ(forms.heads[0], "boot");
    for (std::size_t i = 1; i < forms.heads.size(); ++i)
        EXPECT_EQ(forms.heads[i], "state") << i;
}

TEST(AppStateTable, RestartNamesAndBareStateNames)
{
    struct Case {
        std::int32_t state;
        std::int32_t restart;
        const char* part;
    };
    // The restart values cover both ends of the named range and one step beyond each. Outside it,
    // at -1 and 160, the number is kept and the name is unknown.
    const Case cases[] = {
        {2, 48, "(restart 48 talk_30)"},   {3, 158, "(restart 158 vantorel_logo)"},
        {4, 159, "(restart 159 none)"},    {5, -1, "(restart -1 unknown)"},
        {6, 160, "(restart 160 unknown)"}, {7, 45, "(restart 45 sound_logo)"},
    };
    XbeImage xbe = game_tables_xbe();
    for (const Case& c : cases)
        poke_i32(xbe, kRestart + 4 * static_cast<std::uint32_t>(c.state), c.restart);
    const std::vector<std::string> rows = table_rows(write_states(std::move(xbe)));
    ASSERT_EQ(rows.size(), 161u);
    for (const Case& c : cases)
        EXPECT_NE(rows[static_cast<std::size_t>(c.state) + 1].find(c.part), std::string::npos)
            << rows[c.state + 1];
    // Nothing was poked for these states: the name follows from the row's index, not from the
    // image.
    EXPECT_NE(rows[157 + 1].find("(name talk_9d)"), std::string::npos);
    EXPECT_NE(rows[36 + 1].find("(name spec_gantrek)"), std::string::npos);
    EXPECT_NE(rows[158 + 1].find("(name vantorel_logo)"), std::string::npos);
}

TEST(AppStateTable, EveryArrayElementLandsInItsRow)
{
    XbeImage xbe = game_tables_xbe();
    for (std::uint32_t i = 0; i < 160; ++i) {
        // Each array gets its own range of values, with the index added, so an element taken from
        // the wrong array or row shows up. For state 5 they are 1005, 2005, -5 and 3005.
        poke_i32(xbe, kCadence + 4 * i, 1000 + static_cast<std::int32_t>(i));
        poke_i32(xbe, kPause + 4 * i, 2000 + static_cast<std::int32_t>(i));
        poke_i32(xbe, kMusic + 4 * i, -static_cast<std::int32_t>(i));
        // A lost-pad element 159 would overwrite the boot word, which the last check expects to be
        // 0.
        if (i < 159) {
            poke_i32(xbe, kPadPause + 4 * i, 3000 + static_cast<std::int32_t>(i));
            // The top bit is set, so the value has to be printed as unsigned hex.
            poke_u32(xbe, kEntry + 4 * i, 0xf0000000u + i);
        }
    }
    const std::vector<std::string> rows = table_rows(write_states(std::move(xbe)));
    ASSERT_EQ(rows.size(), 161u);
    for (std::uint32_t i = 0; i < 160; ++i) {
        const std::string& row = rows[i + 1];
        const std::string n = std::to_string(i);
        EXPECT_NE(row.find("(cadence " + std::to_string(1000 + i) + ")"), std::string::npos) << row;
        EXPECT_NE(row.find("(pause_allowed " + std::to_string(2000 + i) + ")"), std::string::npos) << row;
        EXPECT_NE(row.find("(music " + std::to_string(-static_cast<std::int32_t>(i)) + ")"),
                  std::string::npos)
            << row;
        if (i < 159) {
            EXPECT_NE(row.find("(pad_pause " + std::to_string(3000 + i) + ")"), std::string::npos) << row;
            char entry[32];
            std::snprintf(entry, sizeof entry, "(entry 0x%x))", 0xf0000000u + i);
            // Compares the end of the row, so the entry must also be its last field.
            EXPECT_EQ(row.substr(row.size() - std::string(entry).size()), entry) << row;
        } else {
            EXPECT_EQ(row.find("pad_pause"), std::string::npos);
            EXPECT_EQ(row.find("entry"), std::string::npos);
        }
        // Long rows are wrapped, so the limit of 100 characters holds for each line and not for
        // the whole row.
        for (const std::string& line : table_lines(row + "\n"))
            EXPECT_LE(line.size(), 100u) << row;
    }
    // The boot word follows the last lost-pad element.
    EXPECT_EQ(rows[0], "(boot (state 0 adjust))");
}

TEST(AppStateTable, UnwritableFileFailsWithItsPath)
{
    TablesRun run(game_tables_xbe());
    // On Linux, /dev/full can be opened but writes to it fail for lack of space. The writer
    // therefore has to notice a failed write, not only a failed open.
    std::filesystem::create_symlink("/dev/full", run.dir / "tables" / "states.sexp");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(extract::write_app_state_table(run.context));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("tables: can't write " + (run.dir / "tables" / "states.sexp").string()),
              std::string::npos)
        << err;
    // A file that couldn't be written must not be counted.
    EXPECT_EQ(run.context.files_written, 0);
}

} // namespace
