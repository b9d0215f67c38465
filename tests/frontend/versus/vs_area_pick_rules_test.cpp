#include "frontend/versus/vs_area_pick_rules.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// An injected rand giving the values of a list in turn.
std::vector<int> vs_area_rolls;
std::size_t vs_area_roll_at = 0;
int vs_area_scripted_rand()
{
    const int value = vs_area_rolls[vs_area_roll_at % vs_area_rolls.size()];
    ++vs_area_roll_at;
    return value;
}

void vs_area_script(std::vector<int> rolls)
{
    vs_area_rolls = std::move(rolls);
    vs_area_roll_at = 0;
}

TEST(VsAreaPick, TheEntriesOfTwoAndThreeSeats)
{
    const std::pair<std::int32_t, std::int32_t> cases[] = {{1, 0}, {2, 0}, {3, 3}, {4, 3}};
    for (const auto& [players, first] : cases)
        EXPECT_EQ(vs_area_first_entry(players), first) << players;
    EXPECT_EQ(vs_area_of_entry(3, 0), 6);
    EXPECT_EQ(vs_area_of_entry(3, 1), 7) << "three or four seats only reach areas 6 and 7";
    EXPECT_EQ(vs_area_of_entry(0, 1), 1);
}

TEST(VsAreaPick, TheRandomEntryWithAnInjectedRand)
{
    struct Case {
        std::int32_t players;
        int roll;
        std::int32_t area;
    };
    const Case cases[] = {{2, 0, 0}, {2, 7, 7}, {2, 8, 0},  {2, 13, 5},        {1, 2147483647, 7},
                          {3, 0, 6}, {3, 1, 7}, {4, 12, 6}, {4, 2147483647, 7}};
    for (const Case& c : cases) {
        vs_area_script({c.roll});
        EXPECT_EQ(vs_area_random_pick(c.players, vs_area_scripted_rand), c.area)
            << c.players << " " << c.roll;
        EXPECT_EQ(vs_area_roll_at, 1u) << "one draw";
    }
}

TEST(VsAreaPick, TheRandomPreviewChangesEveryTime)
{
    vs_area_script({3, 3, 11, 5});
    EXPECT_EQ(vs_area_next_preview(2, 3, vs_area_scripted_rand), 5) << "3, 3 and 11 (3 again) are drawn past";
    EXPECT_EQ(vs_area_roll_at, 4u);
    vs_area_script({0});
    EXPECT_EQ(vs_area_next_preview(3, 6, vs_area_scripted_rand), 7);
    EXPECT_EQ(vs_area_next_preview(4, 7, vs_area_scripted_rand), 6);
    EXPECT_EQ(vs_area_next_preview(3, 2, vs_area_scripted_rand), 6) << "from outside the pair";
    EXPECT_EQ(vs_area_roll_at, 0u) << "more seats draw nothing";
}

TEST(VsAreaPick, ThePulsingColourAgainstThePythonModel)
{
    const std::string input = qt_test::process_temp_file("vs_area_in.txt");
    std::vector<std::uint32_t> ticks = {0, 15, 30, 45};
    for (std::uint32_t t = 0; t < 130; ++t)
        ticks.push_back(t);
    ticks.push_back(4294967295u);
    {
        std::ofstream out(input);
        for (const std::uint32_t t : ticks)
            out << t << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_VS_AREA_MODEL + " < " + input;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::uint32_t> model;
    unsigned value = 0;
    while (std::fscanf(pipe, "%x", &value) == 1)
        model.push_back(value);
    pclose(pipe);
    ASSERT_EQ(model.size(), ticks.size());
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(vs_area_pulse_colour(ticks[i]), model[i]) << "tick " << ticks[i];
    EXPECT_EQ(vs_area_pulse_colour(0), 0xFFFFFFFFu);
    EXPECT_EQ(vs_area_pulse_colour(30), 0xFFFED77Fu);
}

} // namespace
