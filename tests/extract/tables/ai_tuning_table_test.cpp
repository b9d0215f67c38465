/*
 * Pokes known values into a test game image, runs the AI table writer and checks the rows of
 * ai.sexp, their order and their number. Each poke goes to a table's base plus row times row size
 * plus column, and the checks find it by its row index in the whole file. Cells that were not
 * poked are expected to be 0.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

TEST(AiTuningTable, RowsInOrder)
{
    XbeImage xbe = game_tables_xbe();
    poke_u8(xbe, 0x205DA8, 0xFF);
    // Rows are 5 bytes, so this is the last threshold of row 41, the final row of the first table.
    poke_u8(xbe, 0x205DA8 + 5 * 41 + 4, 9);
    poke_u8(xbe, 0x205E80 + 5, 200);
    for (std::uint32_t c = 0; c < 25; ++c) {
        poke_u8(xbe, 0x205F58 + c, static_cast<std::uint8_t>(c % 10));
        poke_u8(xbe, 0x205F58 + 25 + c, static_cast<std::uint8_t>(100 + c));
    }
    // These words are read as signed 16-bit values: 0xFFFF becomes -1 and 0x8000 becomes -32768.
    poke_u16(xbe, 0x206088, 0xFFFF);
    poke_u16(xbe, 0x206088 + 2, 0x8000);
    poke_u16(xbe, 0x206088 + 6 * 19 + 4, 30);
    poke_i32(xbe, 0x20611C + 44, -7);
    poke_i32(xbe, 0x20614C, 12);
    // Row 4 of 16 bytes, fourth float. It must be printed as 0.1, without the extra digits of the
    // stored float.
    poke_f32(xbe, 0x206170 + 16 * 4 + 12, 0.1f);
    poke_i32(xbe, 0x2061C0 + 16, 41);
    poke_i32(xbe, 0x2061D4, -1);
    // This is 128 rows of 12 bytes past 0x206208. Levels start at -128, so row 128 is level 0.
    poke_u16(xbe, 0x206808, 60);
    poke_u16(xbe, 0x206808 + 10, 0xFFFF);
    poke_u16(xbe, 0x206208, 1);
    poke_u16(xbe, 0x206E08 + 14, 0xFFFE);
    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_ai_tuning_tables(run.context));
    const std::string text = read_table(run, "ai");
    EXPECT_EQ(text.substr(0, text.find('\n')),
              ";; ai: ai_transition_probs_normal .. ai_search_move_weights at "
              "0x205da8 in the retail XBE, 382 rows. Written by gs_extract "
              "(tables);");
    const std::vector<std::string> rows = table_rows(text);
    // The tables have 42, 42, 12, 20, 1, 1, 5, 1, 1, 256 and 1 rows, which gives the indexes used
    // below.
    ASSERT_EQ(rows.size(), 382u);
    EXPECT_EQ(rows[0], "(ai_transition_probs_normal (id 0) (thresholds 255 0 0 0 0))");
    EXPECT_EQ(rows[41], "(ai_transition_probs_normal (id 41) (thresholds 0 0 0 0 9))");
    EXPECT_EQ(rows[43], "(ai_transition_probs_alternate (id 1) (thresholds 200 0 0 0 0))");
    // One-digit cells stay on one line; three-digit ones wrap before the cells.
    EXPECT_EQ(rows[84],
              "(ai_selection_profiles (id 0) (cells 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4))");
    std::string cells = "(cells";
    for (int c = 0; c < 25; ++c)
        cells += " " + std::to_string(100 + c);
    EXPECT_EQ(rows[85], "(ai_selection_profiles (id 1)\n  " + cells + "))");
    EXPECT_EQ(rows[96], "(ai_stat_bands (id 0) (boost -1) (jump -32768) (dodge 0))");
    EXPECT_EQ(rows[115], "(ai_stat_bands (id 19) (boost 0) (jump 0) (dodge 30))");
    EXPECT_EQ(rows[116], "(d_0020611c (values 0 0 0 0 0 0 0 0 0 0 0 -7))");
    EXPECT_EQ(rows[117], "(ai_nav_resource_selectors (assets 12 0 0 0 0 0 0 0))");
    EXPECT_EQ(rows[118], "(d_00206170 (id 0) (values 0 0 0 0))");
    EXPECT_EQ(rows[122], "(d_00206170 (id 4) (values 0 0 0 0.1))");
    EXPECT_EQ(rows[123], "(ai_transition_result_map (states 0 0 0 0 41))");
    EXPECT_EQ(rows[124], "(d_002061d4 (values -1 0 0 0 0 0 0 0 0 0 0 0))");
    EXPECT_EQ(rows[125], "(ai_level_timing_profiles (level -128) (timers 1 0 0 0 0 0))");
    EXPECT_EQ(rows[125 + 128], "(ai_level_timing_profiles (level 0) (timers 60 0 0 0 0 -1))");
    EXPECT_EQ(rows[380], "(ai_level_timing_profiles (level 127) (timers 0 0 0 0 0 0))");
    EXPECT_EQ(rows[381], "(ai_search_move_weights (weights 0 0 0 0 0 0 0 -2))");
    EXPECT_EQ(run.manifest.entries.back(),
              "(table (file \"tables/ai.sexp\") (decomp \"ai_transition_probs_normal .. "
              "ai_search_move_weights\") (xbe 0x205da8) (rows 382))");
    std::size_t comments = 0;
    // Steps from line start to line start and stops at the first line that isn't a comment.
    for (std::size_t at = 0; text.compare(at, 3, ";; ") == 0; at = text.find('\n', at) + 1)
        ++comments;
    EXPECT_EQ(comments, 2u + 7u);
}

} // namespace
