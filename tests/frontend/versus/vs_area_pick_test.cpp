#include <gtest/gtest.h>

#include <vector>

#include "frontend/versus/vs_area_select_screen.h"
#include "frontend/versus/vs_harness.h"

namespace {

using vs_test::VsHarness;

// An injected rand counting up from a value the test sets.
int vs_pick_next_roll = 0;
int vs_pick_counting_rand()
{
    return vs_pick_next_roll++;
}

// The seats joined, entering straight at the area pick as after a fight.
void vs_pick_start(VsHarness& v, std::vector<int> seats)
{
    for (const int seat : seats)
        v.vs().joined[std::size_t(seat)] = 1;
    v.vs().resume = kVsResumeArea;
    v.vs().area_random = vs_pick_counting_rand;
    vs_area_select_enter(v.fe(), v.ui());
    v.update();
    ASSERT_EQ(v.vs().vs_step, kVsStepAreaSetUp);
    v.update();
    ASSERT_EQ(v.vs().vs_step, kVsStepAreaPick);
    EXPECT_EQ(v.vs().resume, -1);
}

TEST(VsAreaPickScreen, TheEntriesSlideInWithTheirCueOnTheFirstUpdateAfterTheSetUp)
{
    VsHarness v;
    vs_pick_start(v, {0, 1});
    EXPECT_TRUE(v.cues().empty()) << "the set-up draws nothing";
    v.update();
    EXPECT_EQ(v.cues(), (std::vector<int>{44}));
    v.update();
    EXPECT_TRUE(v.cues().empty()) << "once only";
}

TEST(VsAreaPickScreen, TheEntriesOfTwoAndOfThreeSeats)
{
    struct Case {
        std::vector<int> seats;
        std::int32_t first;
        std::vector<std::int32_t> after_left; // the cursor after each press of left
    };
    const Case cases[] = {
        {{0, 1}, 0, {5, 4, 3, 2, 1, 0, 5}}, {{0, 2, 3}, 3, {5, 4, 3, 5}}, {{0, 1, 2, 3}, 3, {5, 4}}};
    for (const Case& c : cases) {
        VsHarness v;
        vs_pick_start(v, c.seats);
        EXPECT_EQ(v.vs().area_cursor, c.first);
        EXPECT_EQ(v.vs().shown_entry, c.first);
        for (const std::int32_t cursor : c.after_left) {
            v.press(0, kPadLeft);
            v.update();
            EXPECT_EQ(v.vs().area_cursor, cursor) << c.seats.size();
        }
    }
}

TEST(VsAreaPickScreen, TheRandomEntryPicksAndHandsOverInTheSameUpdate)
{
    struct Case {
        std::vector<int> seats;
        int presses; // right presses to the random entry
        int roll;
        std::int32_t area;
    };
    const Case cases[] = {
        {{0, 1}, 4, 13, 5}, {{0, 1}, 4, 8, 0}, {{1, 2, 3}, 1, 13, 7}, {{0, 1, 2}, 1, 12, 6}};
    for (const Case& c : cases) {
        VsHarness v;
        vs_pick_start(v, c.seats);
        const int seat = c.seats.front();
        for (int i = 0; i < c.presses; ++i) {
            v.press(seat, kPadRight);
            v.update();
        }
        ASSERT_EQ(v.vs().area_cursor, 4);
        v.update();
        vs_pick_next_roll = c.roll;
        v.press(seat, kPadA);
        v.update();
        EXPECT_EQ(v.cues(), (std::vector<int>{5}));
        EXPECT_EQ(v.vs().picked_area, c.area) << c.roll;
        EXPECT_EQ(v.vs().area, c.area) << "handed over in the accepting update";
        EXPECT_EQ(v.vs().vs_step, kVsStepToFight);
        EXPECT_EQ(v.vs().versus_active, 0);
        v.update();
        EXPECT_EQ(v.fe().exit_index, -1) << "not before the screen is black";
        v.ui().fade_phase = 2;
        v.update();
        EXPECT_EQ(v.vs().versus_active, 1);
        EXPECT_EQ(v.fe().exit_index, 1);
        EXPECT_EQ(v.vs().vs_step, -1);
    }
}

TEST(VsAreaPickScreen, AnAcceptDuringACrossFadeIsIgnored)
{
    VsHarness v;
    vs_pick_start(v, {0, 1});
    v.press(1, kPadRight | kPadA);
    v.update();
    EXPECT_EQ(v.vs().area_cursor, 1);
    EXPECT_EQ(v.vs().pick_state, 0) << "the pictures had not caught up: seat 1's accept does not count";
    EXPECT_EQ(v.cues(), (std::vector<int>{4, 44})) << "the move, then the entries' slide-in";
    v.vs().change_tick = v.ui().tick; // a cross-fade running
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().pick_state, 0);
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().pick_state, 1) << "the question opens";
    EXPECT_EQ(v.vs().variant, 0);
    EXPECT_EQ(v.vs().old_variant, 1);
}

TEST(VsAreaPickScreen, TheQuestionOpensOncePerActingSeat)
{
    for (const std::vector<int>& seats : {std::vector<int>{2}, std::vector<int>{0, 3}}) {
        VsHarness v;
        vs_pick_start(v, seats);
        v.press(seats.front(), kPadA);
        v.update();
        ASSERT_EQ(v.vs().pick_state, 1);
        const int updates = 12 / int(seats.size());
        v.updates(updates - 1);
        EXPECT_EQ(v.vs().pick_state, 1) << seats.size();
        v.update();
        EXPECT_EQ(v.vs().pick_state, 2) << seats.size();
    }
}

TEST(VsAreaPickScreen, BackingOutAfterTheSecondAreaFadesBackToTheFirst)
{
    VsHarness v;
    vs_pick_start(v, {1});
    v.press(1, kPadRight);
    v.update();
    v.update();
    v.press(1, kPadA);
    v.update();
    v.updates(12);
    ASSERT_EQ(v.vs().pick_state, 2);
    v.press(1, kPadRight);
    v.update();
    EXPECT_EQ(v.vs().variant, 1);
    EXPECT_EQ(v.vs().old_variant, 0);
    EXPECT_EQ(v.cues(), (std::vector<int>{4}));
    v.vs().change_tick = -1;
    v.press(1, kPadB);
    const std::int32_t tick = v.ui().tick;
    v.update();
    EXPECT_EQ(v.cues(), (std::vector<int>{8}));
    EXPECT_EQ(v.vs().pick_state, 3);
    EXPECT_EQ(v.vs().variant, 0);
    EXPECT_EQ(v.vs().old_variant, 1);
    EXPECT_EQ(v.vs().pick_time, 0);
    EXPECT_TRUE(v.vs().change_tick == tick || v.vs().change_tick == -1) << "the preview fades back";
    v.updates(12);
    EXPECT_EQ(v.vs().pick_state, 0);
    EXPECT_EQ(v.vs().area_cursor, 1);
}

TEST(VsAreaPickScreen, TheSecondAreaOfAPair)
{
    VsHarness v;
    vs_pick_start(v, {0, 1});
    for (int i = 0; i < 2; ++i) {
        v.press(0, kPadRight);
        v.update();
    }
    v.update();
    v.press(0, kPadA);
    v.update();
    v.updates(6);
    ASSERT_EQ(v.vs().pick_state, 2);
    v.press(0, kPadRight);
    v.update();
    v.press(1, kPadA);
    v.update();
    EXPECT_EQ(v.vs().area, 5);
    EXPECT_EQ(v.vs().vs_step, kVsStepToFight);
}

TEST(VsAreaPickScreen, BackMovesToTheBackEntryAndItsAcceptReturnsToTheMachines)
{
    VsHarness v;
    v.keep_machine("a", true);
    vs_pick_start(v, {0, 1});
    v.press(0, kPadB);
    v.update();
    EXPECT_EQ(v.vs().area_cursor, 5);
    EXPECT_EQ(v.cues(), (std::vector<int>{4, 44})) << "the move, then the entries' slide-in";
    v.update();
    v.press(1, kPadA);
    v.update();
    EXPECT_EQ(v.vs().vs_step, kVsStepBackToMachines);
    v.ui().fade_phase = 2;
    v.update();
    EXPECT_EQ(v.vs().vs_step, kVsStepLoadMachines);
    v.update();
    EXPECT_EQ(v.vs().vs_step, kVsStepMachineIntro);
    EXPECT_EQ(v.vs().saved_machines.size(), 1u) << "the kept machines read again";
    EXPECT_EQ(v.vs().joined, (std::array<std::uint8_t, 4>{1, 1, 0, 0}));
}

} // namespace
