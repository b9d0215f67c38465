// The seven roster files, written from the model's executable, read back by the game's
// roster reader: every record it keeps equals the model's description of it.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/tables/table_steps.h"
#include "roster_model_fixture.h"
#include "tables/roster_tables.h"

namespace {

// A text of the description: UTF-8 in hexadecimal, "-" for the empty text.
std::string roster_readback_text(const std::string& hex)
{
    std::string text;
    // The lines are split at white space, so an empty name needs a visible mark; without it, the
    // next column would be read as the name.
    if (hex == "-")
        return text;
    // Takes two digits per byte, so "416e6e" gives "Ann". The bound i + 1 leaves out a lone last
    // digit instead of reading it as half a byte.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return text;
}

// Unlike the calendar tests, the expected values come from the text the model script writes beside
// its executable, so both the writers and the reader are held against a separate account of the
// data.
TEST(RosterTablesReadback, LoadRosterTablesTakesWhatTheModelDescribes)
{
    for (const int seed : {4, 11}) {
        tables_test::RosterModelRun model;
        // The start function uses fatal assertions, which end only that function; the wrapper ends
        // this test too, before model.run is dereferenced.
        ASSERT_NO_FATAL_FAILURE(tables_test::roster_model_start(model, seed));
        const tables_test::TablesRun& run = *model.run;
        ASSERT_TRUE(extract::run_rumble_table_writers(model.run->context)) << seed;
        // The other files the roster reader opens, empty: only the roster's rows count here.
        for (const char* other : {"tournaments", "tournament_rules", "bodies", "legs", "arm_weapons",
                                  "back_weapons", "chips", "options"})
            std::ofstream(run.dir / "tables" / (std::string(other) + ".sexp"));

        RosterTables tables;
        std::string error;
        ASSERT_TRUE(load_roster_tables(tables, run.dir.path().string(), error)) << error;
        // The sizes are asserted before the description is read, since its lines index straight
        // into these vectors.
        ASSERT_EQ(tables.opponents.size(), 1187u);
        ASSERT_EQ(tables.loadouts.size(), 1190u);
        ASSERT_EQ(tables.loadout_names.size(), 1190u);
        ASSERT_EQ(tables.pilots.size(), 1060u);
        ASSERT_EQ(tables.identity_names.size(), 990u);
        ASSERT_EQ(tables.identity_sprites.size(), 990u);
        // The none row and the 84 teams, though the header counts 84.
        ASSERT_EQ(tables.team_names.size(), 85u);

        // Each line is a kind, an index and then the columns of that record, so the lines may come
        // in any order.
        std::istringstream lines(model.file("roster.txt"));
        std::string line;
        int checked = 0;
        while (std::getline(lines, line)) {
            std::istringstream in(line);
            std::string kind;
            std::size_t i = 0;
            in >> kind >> i;
            if (kind == "opponent") {
                const BattleOpponentRow& row = tables.opponents[i];
                // The extraction order is the column order of the description and has to match
                // what the model prints.
                std::int32_t pilot = 0, loadout = 0, ai_profile = 0, level = 0;
                in >> pilot >> loadout >> ai_profile >> level;
                EXPECT_EQ(row.pilot, pilot) << line;
                EXPECT_EQ(row.loadout, loadout) << line;
                EXPECT_EQ(row.ai_profile, ai_profile) << line;
                EXPECT_EQ(row.level, level) << line;
            } else if (kind == "loadout") {
                const BattleLoadoutRow& row = tables.loadouts[i];
                // The 27 numbers are f_00, seven pairs of id and tune, the color, the sticker and
                // ten options: 1 + 14 + 2 + 10. The name follows them.
                int v[27] = {};
                for (int& value : v)
                    in >> value;
                std::string name;
                in >> name;
                EXPECT_EQ(row.f_00, v[0]) << line;
                // Pointers in the order of the description's pairs, so one loop covers parts that
                // the row keeps in different members.
                const BattleLoadoutRow::Part* parts[7] = {&row.body,       &row.leg,        &row.weapons[0],
                                                          &row.weapons[1], &row.weapons[2], &row.weapons[3],
                                                          &row.chip};
                for (int k = 0; k < 7; ++k) {
                    // Pair k sits at 1 + 2k and 2 + 2k. The chip, k = 6, takes v[13] and v[14],
                    // just before the color at v[15].
                    EXPECT_EQ(parts[k]->id, v[1 + 2 * k]) << line << " part " << k;
                    EXPECT_EQ(parts[k]->tune, v[2 + 2 * k]) << line << " part " << k;
                }
                EXPECT_EQ(row.color, v[15]) << line;
                EXPECT_EQ(row.sticker, v[16]) << line;
                for (int k = 0; k < 10; ++k)
                    EXPECT_EQ(row.options[k], v[17 + k]) << line << " option " << k;
                // Names are kept in a vector of their own, parallel to the loadouts and sharing
                // their index.
                EXPECT_EQ(tables.loadout_names[i], roster_readback_text(name)) << line;
            } else if (kind == "pilot") {
                const BattlePilotRow& row = tables.pilots[i];
                std::int32_t identity = 0, gantrek = 0, team = 0, f06 = 0, base = 0, at_mid = 0, at_max = 0;
                std::int32_t mid = 0, negative = 0, reaction = 0, f1a = 0;
                in >> identity >> gantrek >> team >> f06 >> base >> at_mid >> at_max >> mid >> negative >>
                    reaction >> f1a;
                EXPECT_EQ(row.identity, identity) << line;
                EXPECT_EQ(row.gantrek_identity, gantrek) << line;
                EXPECT_EQ(row.team, team) << line;
                EXPECT_EQ(row.f_06, f06) << line;
                // The description gives these three as whole numbers, but the row holds floats, so
                // the expected side is converted before an exact comparison.
                EXPECT_EQ(row.destruction_base, static_cast<float>(base)) << line;
                EXPECT_EQ(row.destruction_at_mid, static_cast<float>(at_mid)) << line;
                EXPECT_EQ(row.destruction_at_max, static_cast<float>(at_max)) << line;
                EXPECT_EQ(row.destruction_mid, mid) << line;
                EXPECT_EQ(row.destruction_negative, negative) << line;
                EXPECT_EQ(row.reaction, reaction) << line;
                EXPECT_EQ(row.f_1a, f1a) << line;
            } else if (kind == "identity") {
                std::string name;
                std::int32_t sprite = 0;
                in >> name >> sprite;
                // The name comes as hexadecimal and has to be decoded before it can be compared
                // with the reader's UTF-8.
                EXPECT_EQ(tables.identity_names[i], roster_readback_text(name)) << line;
                EXPECT_EQ(tables.identity_sprites[i], sprite) << line;
            } else if (kind == "team") {
                std::string name;
                in >> name;
                EXPECT_EQ(tables.team_names[i], roster_readback_text(name)) << line;
            } else {
                // An unknown kind, or a blank line, is a failure and not skipped quietly. The
                // continue keeps it out of the count below.
                ADD_FAILURE() << line;
                continue;
            }
            ++checked;
        }
        // The loop checks only the lines it is given, so an empty or shortened description would
        // pass without this. The sum is 4512, one line for each row of the five kinds.
        EXPECT_EQ(checked, 1187 + 1190 + 1060 + 990 + 85) << seed;
    }
}

} // namespace
