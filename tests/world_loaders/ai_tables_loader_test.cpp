/*
 * Checks the computer-pilot table loader and the route graph reader on small texts written in
 * place. The AI tests put generated tables into a temporary core pack and load them with a stage
 * library that was never opened. Such a load can't succeed, so they judge it by the tables already
 * filled in and by which error text comes back. The graph tests parse their text directly and look
 * at the nodes, at the error, and at how many nodes were kept before a failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "packs/pack_library.h"
#include "world_loaders/ai_tables_loader.h"
#include "world_loaders/core_pack_fixture.h"
#include "world_loaders/route_graph_loader.h"

namespace {

// A complete ai.sexp: every transition row, profile, stat band and level row, then extra forms.
std::string generated_ai_table(int profile_cell, const std::string& extra)
{
    // The row's id is written into one of its cells, first in the normal rows and last in the
    // alternate ones, so a test can tell that a row landed at its own index: alternate row 17 must
    // end in 17.
    std::string t;
    for (int id = 0; id < 42; ++id) {
        t += "(ai_transition_probs_normal (id " + std::to_string(id) + ") (thresholds " + std::to_string(id) +
             " 1 2 3 4))\n";
        t += "(ai_transition_probs_alternate (id " + std::to_string(id) + ") (thresholds 9 8 7 6 " +
             std::to_string(id) + "))\n";
    }
    for (int id = 0; id < 12; ++id) {
        t += "(ai_selection_profiles (id " + std::to_string(id) + ") (cells";
        // Cells hold (id + c) % 42, which names an existing transition row. Only the last cell of
        // the last profile takes profile_cell, so a caller can plant one bad value, such as 42, in
        // an otherwise complete table.
        for (int c = 0; c < 25; ++c) {
            t += " " + std::to_string(id == 11 && c == 24 ? profile_cell : (id + c) % 42);
        }
        t += "))\n";
    }
    for (int id = 0; id < 20; ++id) {
        t += "(ai_stat_bands (id " + std::to_string(id) + ") (boost " + std::to_string(id) + ") (dodge 7))\n";
    }
    for (int level = -128; level < 128; ++level) {
        t += "(ai_level_timing_profiles (level " + std::to_string(level) + ") (timers " +
             std::to_string(level) + " 2 3 4 5 6))\n";
    }
    t += "(ai_transition_result_map (states 0 -1 2 3 6))\n";
    // The -1 ends the list, so the loader keeps 5 and 3 and drops the 7 behind it.
    t += "(ai_search_move_weights (weights 5 3 -1 7))\n";
    return t + extra;
}

struct Loaded {
    bool ok = false;
    std::string error;
    AiTables tables;
};

// Loads the given ai.sexp text beside fixed weapon, opponent and pilot tables. The tables are
// returned even when the load fails, since they are what the callers examine.
Loaded load_ai_text(const std::string& ai_text)
{
    Loaded out;
    CorePackFixture fx;
    std::string error;
    // These short tables mix decimal, hexadecimal (0x5) and octal (010, which is 8) numbers, a
    // form that is not a weapon, and forms with missing fields, to show what is skipped and which
    // defaults apply.
    const bool written =
        fx.write({{"ai.sexp", ai_text},
                  {"arm_weapons.sexp", "(weapon (behavior 6 1) (lock_rule 2)) (other) (weapon)"},
                  {"back_weapons.sexp", "(weapon (behavior 0x5) (lock_rule 010))"},
                  {"opponents.sexp", "(opponent (pilot 3)) (opponent (pilot 1) (loadout 2) "
                                     "(ai_profile 7) (level -5))"},
                  {"pilots.sexp", "(pilot (team 2)) (pilot)"}},
                 error);
    EXPECT_TRUE(written) << error;
    PackLibrary library; // never opened: the stage pack can't be had
    out.ok = load_ai_tables(out.tables, fx.pack, library, 3, out.error);
    return out;
}

// The extra forms sit just past each range: transition row 42, profile 12 and level 128. Level 128
// would land on row 128 + 128 = 256, which is the fixed row, so the 18000 checks below also prove
// that it was ignored.
TEST(AiTablesLoader, GeneratedTableFillsEveryMember)
{
    const Loaded l =
        load_ai_text(generated_ai_table(5, "(ai_transition_probs_normal (id 42) (thresholds 1))\n"
                                           "(ai_selection_profiles (id 12) (cells 1))\n"
                                           "(ai_level_timing_profiles (level 128) (timers 1))\n"
                                           "(ai_transition_probs_normal (id 3) (thresholds 0x20 010 5))\n"));
    // Everything of the core pack was read; the route graph is what fails here.
    EXPECT_FALSE(l.ok);
    EXPECT_FALSE(l.error.empty());
    const AiTables& t = l.tables;
    EXPECT_EQ(t.normal_rows[41][0], 41);
    EXPECT_EQ(t.alternate_rows[17][4], 17);
    // The second form for id 3 replaces the first one whole. It gives three numbers, so the last
    // two cells become 0 and don't keep the 3 and 4 of the earlier row.
    const std::int32_t hex_row[5] = {32, 8, 5, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.normal_rows[3][i], hex_row[i]);
    }
    EXPECT_EQ(t.selection_profiles[11][24], 5);
    EXPECT_EQ(t.selection_profiles[2][3], 5);
    EXPECT_EQ(t.stat_bands[19][0], 19);
    // The generated band forms name only boost and dodge, columns 0 and 2, so the column between
    // them stays 0.
    EXPECT_EQ(t.stat_bands[19][1], 0);
    EXPECT_EQ(t.stat_bands[19][2], 7);
    EXPECT_EQ(t.result_states[1], -1);
    // Level -128 is row 0; the fixed row follows row 255.
    EXPECT_EQ(t.level_timers[0], -128);
    // Rows are six timers long and start at level -128, so level 127 is row 127 + 128 = 255.
    EXPECT_EQ(t.level_timers[255 * 6], 127);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(t.level_timers[256 * 6 + k], 18000);
    }
    EXPECT_EQ(t.search_move_weights, (std::vector<std::int32_t>{5, 3}));
    // Two rows from three forms: the one named other is not counted, and the bare weapon form
    // still takes a row with zero values.
    ASSERT_EQ(t.arm_weapon_rows.size(), 2u);
    EXPECT_EQ(t.arm_weapon_rows[0].behavior, 6);
    EXPECT_EQ(t.arm_weapon_rows[0].lock_rule, 2);
    EXPECT_EQ(t.arm_weapon_rows[1].lock_rule, 0);
    ASSERT_EQ(t.back_weapon_rows.size(), 1u);
    EXPECT_EQ(t.back_weapon_rows[0].behavior, 5);
    EXPECT_EQ(t.back_weapon_rows[0].lock_rule, 8);
    ASSERT_EQ(t.opponents.size(), 2u);
    EXPECT_EQ(t.opponents[0].pilot, 3);
    EXPECT_EQ(t.opponents[0].loadout, 0);
    // An opponent form without an ai_profile gets 4, while its missing loadout and level become 0.
    // A pilot without a team gets -1.
    EXPECT_EQ(t.opponents[0].ai_profile, 4);
    EXPECT_EQ(t.opponents[0].level, 0);
    EXPECT_EQ(t.opponents[1].level, -5);
    EXPECT_EQ(t.pilot_teams, (std::vector<std::int32_t>{2, -1}));
}

// Every case fails in any event for want of a stage pack, so the error text is what tells a
// rejected table from an accepted one.
TEST(AiTablesLoader, DamagedTablesFailWithTheirMessages)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string missing = "tables/ai.sexp: missing rows (gs_extract --only tables)";
    const Case cases[] = {
        // A thirteenth profile form counts even with a repeated id.
        {generated_ai_table(5, "(ai_selection_profiles (id 4) (cells 1))"), missing},
        {generated_ai_table(5, "(ai_selection_profiles (cells 1))"), ""},
        {"(ai_search_move_weights (weights -1))", missing},
        // A cell naming no transition row would be read past the rows.
        {generated_ai_table(42, ""), "tables/ai.sexp: profile 11 cell 24 names transition row 42, not 0..41"},
        {generated_ai_table(-1, ""), "tables/ai.sexp: profile 11 cell 24 names transition row -1, not 0..41"},
    };
    for (const Case& c : cases) {
        const Loaded l = load_ai_text(c.text);
        EXPECT_FALSE(l.ok);
        if (!c.error.empty()) {
            EXPECT_EQ(l.error, c.error);
        } else {
            // With the form skipped, the twelve profiles are complete and the load goes on to fail
            // later with some other text.
            EXPECT_NE(l.error, missing); // a form without an id is skipped, not counted
        }
    }
}

// A node with n segments takes 3n + 1 points: 1 segment gives 4 points, 2 give 7, and 0 give 1, so
// the fourth number of node 1 is left unused. Of the two id numbers the second is kept.
TEST(RouteGraphLoader, ThreeNodeGraph)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse_text(
        "; three nodes\n"
        "(enpt (asset 1) (nodes 3)\n"
        " (node (index 0) (id 9 4) (kind 0) (links 1 2) (segments 1) (points 0 0 0 1 0 0 2 0 0 3 0 0))\n"
        " (node (index 1) (id 9 7) (links 0x2) (segments 0) (points 1.5 -2 0.25 9))\n"
        " (node (index 2) (id 9 1) (kind 7) (links 0 9) (segments 2)\n"
        "  (points 0 0 0 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0 6 0 0)))");
    RouteGraph g;
    std::string error;
    ASSERT_TRUE(read_route_graph_document(g, doc, error)) << error;
    ASSERT_EQ(g.nodes.size(), 3u);
    EXPECT_EQ(g.nodes[0].id, 4);
    EXPECT_EQ(g.nodes[1].id, 7);
    // Node 1 has no kind form, and 3 is the default.
    EXPECT_EQ(g.nodes[1].kind, 3);
    EXPECT_EQ(g.nodes[1].links, (std::vector<std::int32_t>{2}));
    // Coordinates become 16.16 fixed point: 1.5 x 65536 = 98304, and 0.25 x 65536 = 16384.
    EXPECT_EQ(g.nodes[1].points[0], (fixed::Vec3{98304, -131072, 16384}));
    // Links are stored as written. The reader accepts 9 although the graph has only three nodes.
    EXPECT_EQ(g.nodes[2].links, (std::vector<std::int32_t>{0, 9}));
    EXPECT_EQ(g.nodes[2].points.size(), 7u);
    EXPECT_EQ(g.nodes[0].points[3], (fixed::Vec3{3 * 65536, 0, 0}));
}

TEST(RouteGraphLoader, DamagedGraphs)
{
    struct Case {
        const char* text;
        const char* error;
        std::size_t kept;
    };
    // One segment needs 12 numbers, so 3 or 6 are too few. Nodes read before the bad one stay in
    // the graph, and a node inside a form other than enpt doesn't count.
    const Case cases[] = {
        {"(enpt (node (segments 1) (points 0 0 0)))", "route graph: node 0's points", 0},
        {"(enpt (node (points 0 0 0)) (node (segments 1) (points 0 0 0 1 1 1)))",
         "route graph: node 1's points", 1},
        {"(enpt (asset 1)) (other (node (points 0 0 0)))", "route graph: no nodes", 0},
    };
    for (const Case& c : cases) {
        RouteGraph g;
        std::string error;
        EXPECT_FALSE(read_route_graph_document(g, bsexp::sexp_parse_text(c.text), error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(g.nodes.size(), c.kept);
    }
}

TEST(RouteGraphLoader, MissingStagePackKeepsTheLibraryText)
{
    // The library is never opened, so the stage pack can't be found. The caller must get a reason,
    // and no nodes.
    PackLibrary library;
    RouteGraph g;
    std::string error;
    EXPECT_FALSE(load_route_graph(g, library, 2, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(g.nodes.empty());
}

} // namespace
