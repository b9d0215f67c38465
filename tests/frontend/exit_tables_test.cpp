/*
 * Checks where the front end goes when a state asks to leave. The first two tests call
 * exit_table_next directly and compare it with a text copy of the tables. The others run
 * front_end_follow_exit on an ExitMachine, which takes state and exit_index, writes pending_state,
 * and for some states also changes the name target or the versus flag. Each case there builds a
 * new ExitMachine, so no result leaks into the next.
 */
#include "frontend/exit_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "pc/seats/seat_table.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// Every state's next state for the exit indices 0..9: "-" an ignored exit, "E" the exit
// index itself. A state that is not listed proposes the exit index itself.
const std::map<int, const char*> kExits = {
    {0, "26 26 26 26 26 26 26 26 26 26"},   {1, "158 40 40 40 40 40 40 40 40 40"},
    {2, "40 40 40 40 40 40 40 40 40 40"},   {3, "14 8 6 6 6 6 6 6 6 6"},
    {4, "14 36 22 22 22 22 22 22 22 22"},   {5, "30 30 30 30 30 30 30 30 30 30"},
    {6, "30 6 44 44 40 10 - - - -"},        {8, "3 19 29 32 22 41 - - - -"},
    {9, "46 40 40 40 40 40 40 40 40 40"},   {10, "11 11 11 11 11 11 11 11 11 11"},
    {11, "37 37 37 37 37 37 37 37 37 37"},  {12, "24 24 24 24 24 24 24 24 24 24"},
    {13, "14 33 38 29 32 24 39 41 - -"},    {14, "13 3 4 36 43 47 43 13 13 13"},
    {15, "41 36 22 22 22 22 22 22 22 22"},  {16, "26 26 26 26 26 26 26 26 26 26"},
    {17, "39 21 46 - - - - - - -"},         {18, "45 2 2 2 2 2 2 2 2 2"},
    {20, "41 41 41 41 41 41 41 41 41 41"},  {21, "28 17 44 26 40 - - - - -"},
    {22, "8 19 4 34 15 43 33 8 8 8"},       {24, "13 13 13 13 13 13 13 13 13 13"},
    {25, "22 40 22 22 22 22 22 22 22 22"},  {26, "35 16 0 21 39 160 - - - -"},
    {27, "41 41 41 41 41 41 41 41 41 41"},  {29, "13 8 13 13 13 13 13 13 13 13"},
    {30, "5 24 24 24 24 24 24 24 24 24"},   {31, "39 39 39 39 39 39 39 39 39 39"},
    {32, "13 8 13 13 13 13 13 13 13 13"},   {33, "13 22 13 13 13 13 13 13 13 13"},
    {34, "41 36 22 41 41 41 41 41 41 41"},  {35, "26 26 26 26 26 26 26 26 26 26"},
    {36, "14 4 34 15 43 34 34 34 34 34"},   {37, "24 12 12 12 12 12 12 12 12 12"},
    {38, "13 13 13 13 13 13 13 13 13 13"},  {39, "31 17 43 26 13 E E E E E"},
    {40, "1 21 21 21 21 21 21 21 21 21"},   {41, "13 8 15 27 20 34 - - - -"},
    {42, "19 19 19 19 19 19 19 19 19 19"},  {43, "39 14 22 36 39 39 39 39 39 39"},
    {44, "40 6 40 40 40 40 40 40 40 40"},   {45, "2 2 2 2 2 2 2 2 2 2"},
    {46, "25 39 39 39 39 39 39 39 39 39"},  {47, "14 14 14 14 14 14 14 14 14 14"},
    {158, "18 18 18 18 18 18 18 18 18 18"}, {160, "26 26 26 26 26 26 26 26 26 26"},
};

// Starts from the row 0..9 and overwrites it word by word, so a state missing from kExits keeps
// its exit indices. State 39 gives 31 17 43 26 13 5 6 7 8 9.
std::vector<std::int32_t> expected_row(int state)
{
    std::vector<std::int32_t> row;
    const auto it = kExits.find(state);
    for (int e = 0; e < 10; ++e)
        row.push_back(e);
    if (it == kExits.end())
        return row;
    std::istringstream in(it->second);
    std::string word;
    // The two markers must be tested before std::stoi, which throws on a word that is not a
    // number.
    for (int e = 0; e < 10 && in >> word; ++e)
        row[std::size_t(e)] = word == "-" ? kExitIgnored : word == "E" ? e : std::stoi(word);
    return row;
}

TEST(ExitTables, EveryStateAndExitIndexAgainstTheTables)
{
    // Running to 160 reaches the highest key and also the unlisted numbers between, such as 7 and
    // 23. A negative exit must be ignored in those too, not handed back as itself.
    for (int state = 0; state <= 160; ++state) {
        const std::vector<std::int32_t> row = expected_row(state);
        EXPECT_EQ(exit_table_next(state, -1, 0), kExitIgnored) << state;
        EXPECT_EQ(exit_table_next(state, -7, 0), kExitIgnored) << state;
        for (int e = 0; e < 10; ++e)
            EXPECT_EQ(exit_table_next(state, e, 0), row[std::size_t(e)])
                << "state " << state << " exit " << e;
    }
    // Past the columns: the table's "any other" column.
    EXPECT_EQ(exit_table_next(6, 100, 0), kExitIgnored);
    // The last column of row 39 is E, so 100 comes back as 100, while row 14 ends in 13 and row 6
    // in an ignored exit.
    EXPECT_EQ(exit_table_next(39, 100, 0), 100);
    EXPECT_EQ(exit_table_next(14, 159, 0), 13);
}

TEST(ExitTables, TheHelpMenusTalksReturnToItWhileItIsOpen)
{
    // Only exit 159 together with a third argument of 21 is turned into 19; exit 40 passes
    // unchanged. States 104 and 129 below lie just outside the redirected ones.
    for (int state : {105, 116, 128, 157}) {
        EXPECT_EQ(exit_table_next(state, 159, 21), 19) << state;
        EXPECT_EQ(exit_table_next(state, 159, 0), 159) << state;
        EXPECT_EQ(exit_table_next(state, 40, 21), 40) << state;
    }
    EXPECT_EQ(exit_table_next(104, 159, 21), 159);
    EXPECT_EQ(exit_table_next(129, 159, 21), 159);
}

// The front end keeps plain pointers into this object, so an ExitMachine must stay where it was
// built: after a move, front_end.seats would still point at the old one.
struct ExitMachine {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();
    SeatTable seats;

    ExitMachine()
    {
        front_end.world = world.get();
        front_end.seats = &seats;
        front_end.pending_state = -1;
        front_end.name_target = world->profile.pilot_name;
    }
};

TEST(ExitTables, TheGaragesNameExitAimsTheNameEntryAtTheHangarGarage)
{
    ExitMachine m;
    m.front_end.state = 4;
    m.front_end.hangar_garage = 3;
    m.front_end.exit_index = 2;
    front_end_follow_exit(m.front_end, m.ui);
    EXPECT_EQ(m.front_end.pending_state, 22);
    EXPECT_EQ(m.front_end.name_target_kind, 1);
    // Compares addresses, not text: the name entry must write into the garage's own buffer.
    EXPECT_EQ(m.front_end.name_target.data(), m.world->garages.builds[3].name.data());

    ExitMachine outside;
    outside.front_end.state = 4;
    outside.front_end.hangar_garage = 10;
    outside.front_end.exit_index = 2;
    front_end_follow_exit(outside.front_end, outside.ui);
    EXPECT_EQ(outside.front_end.pending_state, 22);
    EXPECT_EQ(outside.front_end.name_target_kind, 0) << "no garage: the target stays";
}

TEST(ExitTables, TheOpeningMovieAsksForThePilotsNameUnlessSkipped)
{
    // Kind 3 is a marker that shows whether the target was reset. Exit 1 goes to 40 and leaves it
    // alone; 0 and 5 go to 22 and set it to 0.
    for (int e : {0, 1, 5}) {
        ExitMachine m;
        m.front_end.state = 25;
        m.front_end.name_target_kind = 3;
        m.front_end.exit_index = e;
        front_end_follow_exit(m.front_end, m.ui);
        EXPECT_EQ(m.front_end.pending_state, e == 1 ? 40 : 22) << e;
        EXPECT_EQ(m.front_end.name_target_kind, e == 1 ? 3 : 0) << e;
    }
}

TEST(ExitTables, LeavingTheVersusEntryOtherwiseThanToTheFightEndsTheRun)
{
    // By row 44, exit 1 leads to state 6 and must keep the run; the other exits lead to 40 and
    // clear it.
    for (int e : {0, 1, 2}) {
        ExitMachine m;
        m.front_end.state = 44;
        m.front_end.vs.versus_active = true;
        m.front_end.exit_index = e;
        front_end_follow_exit(m.front_end, m.ui);
        EXPECT_EQ(m.front_end.pending_state, e == 1 ? 6 : 40) << e;
        EXPECT_EQ(m.front_end.vs.versus_active, e == 1) << e;
    }
}

} // namespace
