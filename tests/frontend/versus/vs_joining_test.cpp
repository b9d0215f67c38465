/*
 * Drives the joining step of the versus set-up with scripted input and checks the seat table, the
 * joined flags, the printed lines and the cues. Input set on the harness counts for the next
 * update alone, so a test sets it, updates, and then reads the result. The sub step tells where
 * the flow stands: 1 takes joins, 2 asks the start question, 3 follows a no and 4 follows a
 * request to leave. The last tests call the exit, intro scale and seat status functions directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/versus/vs_area_select_screen.h"
#include "frontend/versus/vs_harness.h"

namespace {

using vs_test::pad_device;
using vs_test::VsHarness;

bool vs_join_has(const std::vector<int>& cues, int cue)
{
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
}

// Events and seats are indexed from 0 but printed from 1, so event(3) on seat 0 reads "Pad 4 joins
// as seat 1". Pad 3 gets the lower seat because its event came first, although its number is
// higher.
TEST(VsJoining, TwoJoinsInOneUpdateTakeTheLowestFreeSeatsInEventOrder)
{
    VsHarness v;
    v.run_to_joining();
    // The output gathers over updates, so the lines of the run up to joining are dropped before
    // the exact comparison.
    v.out.clear();
    v.event(3, true);
    v.event(1, true);
    v.update();
    const std::string update = std::to_string(v.fe().update_count);
    EXPECT_EQ(v.out, "vs: Pad 4 joins as seat 1 (update " + update + ")\nvs: Pad 2 joins as seat 2 (update " +
                         update + ")\n");
    EXPECT_EQ(seat_of_device(v.seats, pad_device(3)), 0);
    EXPECT_EQ(seat_of_device(v.seats, pad_device(1)), 1);
    EXPECT_EQ(v.vs().joined, (std::array<std::uint8_t, 4>{1, 1, 0, 0}));
    EXPECT_EQ(v.vs().panels[0].latched, 1);
    EXPECT_EQ(v.vs().panels[1].joined_at, v.fe().update_count);
    // One cue for each join: two joins in an update are not merged into one sound.
    EXPECT_EQ(v.cues(), (std::vector<int>{5, 5}));
}

TEST(VsJoining, TheKeyboardJoinsByALeftClickAndLeavesByARightOne)
{
    VsHarness v;
    v.run_to_joining();
    v.out.clear();
    v.ui().pointer.clicked = true;
    v.update();
    // rfind from position 0 is a prefix test, which leaves the update number out of the
    // comparison.
    EXPECT_EQ(v.out.rfind("vs: Keyboard and mouse joins as seat 1 (update ", 0), 0u) << v.out;
    EXPECT_EQ(keyboard_seat(v.seats), 0);
    // Two updates let the new seat's latch go before the keyboard acts again.
    v.updates(2);
    v.ui().pointer.right_clicked = true;
    v.update();
    EXPECT_EQ(keyboard_seat(v.seats), -1) << "a seated keyboard's right click is its own back";
    EXPECT_EQ(v.vs().joined[0], 0);
    EXPECT_EQ(v.vs().vs_sub_step, 1) << "not a leave request";
    // The same click now has the other meaning, because the click before it freed the seat.
    v.ui().pointer.right_clicked = true;
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 4) << "a seatless keyboard's right click asks to leave";
    EXPECT_TRUE(vs_join_has(v.cues(), 8));
}

// A refused device still gets a printed line, with seat 0, a number no real seat is printed with.
// The refusal shows in cue 8 and in the unchanged seat table and joined flags.
TEST(VsJoining, AFifthDeviceIsRefused)
{
    VsHarness v;
    v.run_to_joining();
    v.join_pads({0, 1, 2, 3});
    v.out.clear();
    v.event(4, true);
    v.update();
    EXPECT_EQ(v.out, "vs: Pad 5 joins as seat 0 (update " + std::to_string(v.fe().update_count) + ")\n");
    EXPECT_EQ(v.cues(), (std::vector<int>{8}));
    EXPECT_EQ(seat_of_device(v.seats, pad_device(4)), -1);
    EXPECT_EQ(v.vs().joined, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));
}

TEST(VsJoining, AJoinedSeatIsLatchedUntilItsPadIsLetGo)
{
    VsHarness v;
    v.run_to_joining();
    v.event(0, true);
    // The second pad makes enough seats for a start, so only the latch can hold back seat 0's
    // press below.
    v.event(1, true);
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 1) << "the joining press is not a start";
    struct Step {
        bool held;
        std::uint8_t latched;
    };
    // Held through the next update, then let go: the latch goes once the pad rests and the
    // join is more than an update old.
    const Step steps[] = {{true, 1}, {true, 1}, {false, 0}};
    for (const Step& s : steps) {
        // Seat 0's latch follows the held buttons at index 1 of the Ui's pads. The empty press
        // keeps new presses out of the step, so holding alone is tested.
        v.ui().pads[1].held = s.held ? kPadA : 0;
        v.press(0, 0);
        v.update();
        EXPECT_EQ(v.vs().panels[0].latched, s.latched) << s.held;
        EXPECT_EQ(v.vs().vs_sub_step, 1);
    }
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 2) << "a start once let go";
    EXPECT_EQ(v.vs().question_cursor, 0);
}

TEST(VsJoining, ALostDeviceLeavesDuringJoining)
{
    VsHarness v;
    v.run_to_joining();
    v.join_pads({0, 1, 2});
    // Takes out the second pad, which holds seat 1. The seats around it keep their places: seat 2
    // does not move down into the gap.
    v.seats.connected_pads.erase(v.seats.connected_pads.begin() + 1);
    v.update();
    EXPECT_EQ(v.vs().joined, (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(v.seats.seats[1].in_use, 0);
}

TEST(VsJoining, SeatsZeroAndThreeCountAsTwo)
{
    VsHarness v;
    v.run_to_joining();
    v.join_pads({0, 1, 2, 3});
    // Both middle seats go back in one update, which leaves seats 0 and 3.
    for (const int seat : {1, 2})
        v.press(seat, kPadB);
    v.update();
    ASSERT_EQ(v.vs().joined, (std::array<std::uint8_t, 4>{1, 0, 0, 1}));
    // The start counts joined seats wherever they are, 1 + 0 + 0 + 1 = 2, and it may come from a
    // seat other than the first.
    v.press(3, kPadStart);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 2);
    EXPECT_EQ(v.cues(), (std::vector<int>{5}));
}

TEST(VsJoining, OneSeatAloneCannotStart)
{
    VsHarness v;
    v.run_to_joining();
    // Pad 2 is alone and so takes the lowest seat, which is why the start is pressed on seat 0.
    v.join_pads({2});
    v.press(0, kPadStart);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 1);
    EXPECT_EQ(v.cues(), (std::vector<int>{8}));
}

TEST(VsJoining, NoAfterJoiningReleasesEverySeatTheKeyboardsToo)
{
    VsHarness v;
    v.run_to_joining();
    v.ui().pointer.clicked = true;
    v.event(0, true);
    v.update();
    v.updates(2);
    ASSERT_EQ(keyboard_seat(v.seats), 1) << "the click comes after the pad's event";
    v.press(0, kPadStart);
    v.update();
    ASSERT_EQ(v.vs().vs_sub_step, 2);
    v.updates(10);
    // The question opens on answer 0, yes. One step right gives 1, no; accepting it passes through
    // sub step 3 and is back at joining within ten updates.
    v.press(0, kPadRight);
    v.update();
    EXPECT_EQ(v.vs().question_cursor, 1);
    EXPECT_EQ(v.cues(), (std::vector<int>{4}));
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 3);
    v.updates(10);
    EXPECT_EQ(v.vs().vs_sub_step, 1);
    EXPECT_EQ(keyboard_seat(v.seats), -1);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(v.seats.seats[seat].in_use, 0) << seat;
    EXPECT_EQ(v.vs().joined, (std::array<std::uint8_t, 4>{}));
}

TEST(VsJoining, YesGoesOnToTheMachineChoiceWithTheSeatsJoined)
{
    VsHarness v;
    v.run_to_joining();
    v.join_pads({0, 1});
    v.run_to_machine_choice();
    EXPECT_EQ(v.vs().joined, (std::array<std::uint8_t, 4>{1, 1, 0, 0}));
    // Nothing was written to the harness's save folder, so the list of kept machines is empty.
    EXPECT_TRUE(v.vs().saved_machines.empty());
}

TEST(VsJoining, ASeatlessBackClosesThePanelsAndLeavesForTheTitle)
{
    VsHarness v;
    v.run_to_joining();
    v.event(2, false, true);
    v.update();
    ASSERT_EQ(v.vs().vs_sub_step, 4);
    v.updates(70);
    EXPECT_EQ(v.fe().exit_index, -1) << "not before the screen is black";
    // Updates alone do not make the screen black here, so the test sets the fade phase that the
    // exit waits for.
    v.ui().fade_phase = 2;
    v.update();
    EXPECT_EQ(v.fe().exit_index, 0);
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(v.vs().panels[std::size_t(seat)].element_state[0], 0) << seat;
    std::int32_t next = -1;
    // Set beforehand so that the exit can be seen to clear it.
    v.vs().versus_active = 1;
    EXPECT_TRUE(vs_area_select_exit(v.fe(), 44, 0, next));
    EXPECT_EQ(next, 40);
    EXPECT_EQ(v.vs().versus_active, 0);
    EXPECT_EQ(keyboard_seat(v.seats), 0) << "the keyboard and mouse back on seat 0";
    // The exit index picks the next state: 0 led to 40 and 1 leads to 6. State 43 is not this
    // screen's, so the last call returns false.
    EXPECT_TRUE(vs_area_select_exit(v.fe(), 44, 1, next));
    EXPECT_EQ(next, 6);
    EXPECT_FALSE(vs_area_select_exit(v.fe(), 43, 1, next));
}

TEST(VsJoining, TheIntroOpensTheFramesOneAfterAnother)
{
    struct Case {
        std::int32_t t;
        float scale;
    };
    // The scale grows over 15 ticks, holds, and shrinks over 15 from 75: at 3 it is 3 / 15 = 0.2,
    // at 81 it is (90 - 81) / 15 = 0.6.
    const Case cases[] = {{0, 0.0f}, {3, 0.2f}, {15, 1.0f}, {74, 1.0f}, {75, 1.0f}, {81, 0.6f}, {90, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(vs_intro_scale(c.t), c.scale) << c.t;
    VsHarness v;
    vs_area_select_enter(v.fe(), v.ui());
    while (v.vs().vs_step != kVsStepJoinIntro)
        v.update();
    v.updates(76); // timer 0..75
    EXPECT_EQ(v.vs().panels[0].element_state[0], 1);
    EXPECT_EQ(v.vs().panels[1].element_state[0], 0);
    v.updates(4);
    EXPECT_EQ(v.vs().panels[1].element_state[0], 1);
    // 76 + 4 + 10 = 90 updates run the timer through 0..89, after which the step changes to
    // joining with its sub step at 0.
    v.updates(10);
    EXPECT_EQ(v.vs().vs_step, kVsStepJoining);
    EXPECT_EQ(v.vs().vs_sub_step, 0);
}

TEST(VsJoining, ASeatIsShownAvailableByTheDevicesWithoutASeat)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> pads; // connected
        std::vector<int> seated;        // pads (0..) holding seats 0, 1, ...
        std::array<bool, 4> available;
    };
    // Free devices fill the empty seats from the lowest up. In the last case the keyboard and two
    // pads are free, three devices for seats 1 to 3, while seat 0 is held by a pad that is not
    // connected.
    const Case cases[] = {
        {"the keyboard and one pad free: two seats", {10}, {}, {true, true, false, false}},
        {"five pads and the keyboard: every seat", {10, 11, 12, 13, 14}, {}, {true, true, true, true}},
        {"a seat whose pad went is not", {10, 11}, {2}, {false, true, true, true}},
    };
    for (const Case& c : cases) {
        VsHarness v;
        seat_table_clear(v.seats);
        for (const int pad : c.seated)
            seat_join(v.seats, pad_device(pad));
        // Set after the joins, so that a case can seat a pad and then have it missing.
        v.seats.connected_pads = c.pads;
        for (int seat = 0; seat < 4; ++seat) {
            vs_seat_status_show(v.fe(), seat, false);
            const VsSeatPanel& panel = v.vs().panels[std::size_t(seat)];
            EXPECT_EQ(panel.element_state[1], c.available[std::size_t(seat)] ? kVsOpening : kVsHidden)
                << c.name << " " << seat;
            // Elements 1 and 3 are opposites: where one opens, the other is hidden.
            EXPECT_EQ(panel.element_state[3], c.available[std::size_t(seat)] ? kVsHidden : kVsOpening)
                << c.name << " " << seat;
        }
    }
}

} // namespace
