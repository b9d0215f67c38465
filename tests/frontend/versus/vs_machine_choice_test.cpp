/*
 * Drives the machine choice of the versus set-up with two joined seats, from moving through the
 * list to the final question or the quit box. The list holds three stock choices, 0 to 2, and then
 * the kept machines from 3 on, seen through a window of three. Kept machine files and layouts are
 * put in place before vs_choice_start, which runs the state up to the choice and has the folder
 * read. Sub step 1 is choosing, 2 the question, 5 follows its yes, 6 is the quit box and 4 follows
 * that box's yes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "frontend/versus/vs_area_select_screen.h"
#include "frontend/versus/vs_entry_draw.h"
#include "frontend/versus/vs_harness.h"
#include "support/test_support.h"
#include "ui/layouts/layout_table.h"

namespace {

using vs_test::VsHarness;

// Two seats (pads 1 and 2) at the machine choice, the kept machines of the folder read.
void vs_choice_start(VsHarness& v)
{
    v.run_to_joining();
    v.join_pads({0, 1});
    v.run_to_machine_choice();
}

std::int32_t vs_choice_of(VsHarness& v, int seat)
{
    // The cursor counts within the window, so the choice is the sum: first 1 with cursor 2 is
    // choice 3, the first kept machine.
    const VsSeatPanel& panel = v.vs().panels[std::size_t(seat)];
    return panel.first + panel.cursor;
}

// Runs updates until seat's list is still again.
void vs_choice_settle(VsHarness& v, int seat)
{
    // A slide lasts seven updates. The limit of 20 makes one that does not end fail the caller's
    // next check instead of hanging the test.
    for (int i = 0; i < 20 && v.vs().panels[std::size_t(seat)].slide != 0; ++i)
        v.update();
}

// Three choices fill the window exactly, so only the cursor moves. The third press each way meets
// the end of the list: the choice stays and no cue plays.
TEST(VsMachineChoice, WithoutKeptMachinesThreeChoicesAndNoSlide)
{
    VsHarness v;
    vs_choice_start(v);
    struct Step {
        std::uint16_t button;
        std::int32_t choice;
        bool moved;
    };
    const Step steps[] = {{kPadRight, 1, true}, {kPadRight, 2, true}, {kPadRight, 2, false},
                          {kPadLeft, 1, true},  {kPadLeft, 0, true},  {kPadLeft, 0, false}};
    for (const Step& s : steps) {
        v.press(0, s.button);
        v.update();
        EXPECT_EQ(vs_choice_of(v, 0), s.choice);
        EXPECT_EQ(v.vs().panels[0].first, 0);
        EXPECT_EQ(v.vs().panels[0].slide, 0) << "the window never slides";
        EXPECT_EQ(v.cues(), s.moved ? std::vector<int>{4} : std::vector<int>{});
    }
    EXPECT_EQ(vs_choice_of(v, 1), 0) << "each seat has its own list";
}

TEST(VsMachineChoice, ADamagedKeptMachineIsShownPlainAndCannotBeConfirmed)
{
    VsHarness v;
    v.keep_machine("a", true, 0);
    v.keep_machine("b", false);
    vs_choice_start(v);
    ASSERT_EQ(v.vs().saved_machines.size(), 2u);
    EXPECT_EQ(v.vs().panels[0].notice, 0) << "the first kept machine read well";
    // The wheel moves towards the last choice, and clamps there.
    v.ui().pointer.wheel = -3;
    // The wheel acts for the seat that holds the keyboard, so seat 0's device is swapped after the
    // pads have joined.
    v.fe().seats->seats[0].device = kKeyboardDevice; // seat 0 as the keyboard seat
    v.update();
    // Three notches go from choice 0 to 3. With the cursor at most 2, the window has to start at 3
    // - 2 = 1.
    EXPECT_EQ(v.vs().panels[0].target_first, 1);
    vs_choice_settle(v, 0);
    EXPECT_EQ(vs_choice_of(v, 0), 3);
    EXPECT_EQ(v.vs().panels[0].first, 1);
    EXPECT_EQ(v.vs().panels[0].notice, 0);
    // Ten notches from choice 3 would pass the end. The list has 3 + 2 = 5 entries, so the choice
    // stops at 4 and the window at 2.
    v.ui().pointer.wheel = -10;
    v.update();
    EXPECT_EQ(v.vs().panels[0].target_first, 2);
    vs_choice_settle(v, 0);
    EXPECT_EQ(vs_choice_of(v, 0), 4) << "clamped to the last choice";
    EXPECT_EQ(v.vs().panels[0].first, 2);
    EXPECT_EQ(v.vs().panels[0].notice, 1) << "the damaged machine came into view";
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().panels[0].notice, 0) << "accept closes the notice";
    // The first accept was used up by the notice. This one reaches the machine and plays the
    // accept cue, yet ready stays 0.
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.cues(), (std::vector<int>{5}));
    EXPECT_EQ(v.vs().panels[0].ready, 0) << "a damaged machine is not confirmed";
    EXPECT_TRUE(vs_choice_name_codes(v.fe(), v.ui(), 4).empty());
}

// Unlike a pad's press at the end of the list, a wheel notch that moves nothing still plays cue 4.
TEST(VsMachineChoice, TheWheelPlaysItsCueAlsoAtTheListsEnd)
{
    VsHarness v;
    vs_choice_start(v);
    v.fe().seats->seats[0].device = kKeyboardDevice;
    v.ui().pointer.wheel = 1;
    v.update();
    EXPECT_EQ(vs_choice_of(v, 0), 0) << "clamped to the first choice";
    EXPECT_EQ(v.cues(), (std::vector<int>{4}));
}

TEST(VsMachineChoice, ADamagedFirstKeptMachineShowsItsNoticeAtOnce)
{
    VsHarness v;
    v.keep_machine("a", false);
    vs_choice_start(v);
    EXPECT_EQ(v.vs().panels[0].notice, 1);
    EXPECT_EQ(v.vs().panels[1].notice, 1);
    EXPECT_EQ(v.vs().panels[2].notice, 0) << "only joined seats";
}

TEST(VsMachineChoice, TheListSlidesOutThenIn)
{
    VsHarness v;
    v.keep_machine("a", true);
    vs_choice_start(v);
    // Two presses bring the cursor to 2. The third asks for choice 3, and its own update already
    // leaves slide 3 with time 3, the first row of the tables below.
    for (int i = 0; i < 3; ++i) {
        v.press(1, kPadRight);
        v.update();
    }
    // Cursor 2 then the window moves one choice up: three updates out, four in.
    const std::int32_t slides[] = {3, 3, 3, 4, 4, 4, 4, 0};
    const float times[] = {3, 2, 1, 4, 3, 2, 1, 0};
    for (std::size_t i = 0; i < std::size(slides); ++i) {
        EXPECT_EQ(v.vs().panels[1].slide, slides[i]) << i;
        EXPECT_EQ(v.vs().panels[1].slide_time, times[i]) << i;
        v.update();
    }
    // The window start is checked once the slide is over: first 1 with the cursor still at 2 gives
    // choice 3.
    EXPECT_EQ(v.vs().panels[1].first, 1);
    EXPECT_EQ(vs_choice_of(v, 1), 3);
}

TEST(VsMachineChoice, SlideOffsetsAgainstThePythonModel)
{
    const std::string input = qt_test::process_temp_file("vs_slide_in.txt");
    std::vector<std::pair<int, float>> cases;
    // Five slide states by six times, 30 cases. They include the still state 0, times outside a
    // slide's own run and a half step.
    for (int slide = 0; slide <= 4; ++slide)
        for (const float t : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 0.5f})
            cases.emplace_back(slide, t);
    {
        // The stream lives in a block of its own so that the file is flushed and closed before the
        // model reads it.
        std::ofstream out(input);
        for (const auto& [slide, t] : cases)
            out << slide << ' ' << t << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_VS_SLIDE_MODEL + " < " + input;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    for (const auto& [slide, t] : cases) {
        float expected = 0.0f;
        // The model answers in input order, one number for each case, so reading and comparing go
        // through the same list.
        ASSERT_EQ(std::fscanf(pipe, "%f", &expected), 1);
        EXPECT_FLOAT_EQ(vs_slide_offset(slide, t), expected) << slide << " " << t;
    }
    EXPECT_EQ(pclose(pipe), 0);
}

TEST(VsMachineChoice, BodyClassToIconAndPictureRows)
{
    struct Case {
        std::int32_t body_class;
        std::int32_t icon;
        std::int32_t picture;
    };
    // Icons are two rows apart and pictures one, in the class order 2, 5, 0, 1, 3, 4: icon 82 + 2k
    // goes with picture 104 + k. Class 0 has k = 2, which gives 86 and 106. The classes outside
    // 0..5 tried here share icon 96 and have no picture.
    const Case cases[] = {{0, 86, 106}, {1, 88, 107}, {2, 82, 104}, {3, 90, 108}, {4, 92, 109},
                          {5, 84, 105}, {6, 96, -1},  {8, 96, -1},  {-1, 96, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(vs_class_icon_row(c.body_class), c.icon) << c.body_class;
        EXPECT_EQ(vs_class_picture_row(c.body_class), c.picture) << c.body_class;
    }
}

TEST(VsMachineChoice, EveryoneReadyAndYesCommitsTheMachines)
{
    VsHarness v;
    LayoutTable loadouts;
    loadouts.name = "vs_stock_loadouts";
    loadouts.va = 0x1FFBB8;
    // The values are out of numeric order, so 1081 can only come from looking up choice 1, not
    // from adding to a base.
    loadouts.values = {1082, 1081, 1083};
    v.ui().layouts["vs_mode"] = {loadouts};
    v.keep_machine("a", true);
    v.keep_machine("b", true);
    vs_choice_start(v);
    EXPECT_EQ(vs_layout_value_at(v.ui(), 2), 1083);
    EXPECT_EQ(vs_layout_value_at(v.ui(), 3), -1);
    v.press(0, kPadRight);
    v.update();
    v.ui().pointer.wheel = -10; // seat 0 holds no keyboard: the wheel does nothing
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().panels[0].ready, 1);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 1) << "seat 1 is not ready";
    // The list settles after each press, so every press meets a still window. Four presses go from
    // choice 0 to 4.
    for (int i = 0; i < 4; ++i) {
        v.press(1, kPadRight);
        v.update();
        vs_choice_settle(v, 1);
    }
    ASSERT_EQ(vs_choice_of(v, 1), 4);
    v.press(1, kPadA);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 2) << "every joined seat ready: the question";
    v.updates(10);
    // The question opens on yes, so accept needs no cursor move before it.
    v.press(1, kPadA);
    v.update();
    ASSERT_EQ(v.vs().vs_sub_step, 5);
    v.updates(62);
    EXPECT_EQ(v.vs().vs_step, kVsStepMachineChoice) << "not before the screen is black";
    v.ui().fade_phase = 2;
    v.update();
    EXPECT_EQ(v.vs().vs_step, kVsStepAreaSetUp);
    // Each seat ends with one of the two set and the other at -1. Seat 0's choice 1 is a stock
    // loadout; seat 1's choice 4 is kept machine 4 - 3 = 1.
    EXPECT_EQ(v.vs().stock_loadout[0], 1081);
    EXPECT_EQ(v.vs().saved_index[0], -1);
    EXPECT_EQ(v.vs().stock_loadout[1], -1);
    EXPECT_EQ(v.vs().saved_index[1], 1);
}

TEST(VsMachineChoice, ReadyIsWithdrawnByBack)
{
    VsHarness v;
    vs_choice_start(v);
    v.press(0, kPadA);
    v.update();
    ASSERT_EQ(v.vs().panels[0].ready, 1);
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.cues(), (std::vector<int>{8})) << "a ready seat's accept is refused";
    // On a ready seat back only withdraws the choice; on a seat still choosing it opens the quit
    // box.
    v.press(0, kPadB);
    v.update();
    EXPECT_EQ(v.vs().panels[0].ready, 0);
    EXPECT_EQ(v.vs().panels[0].element_state[2], kVsClosing);
}

TEST(VsMachineChoice, ALostDeviceStopsActingButStaysJoined)
{
    VsHarness v;
    vs_choice_start(v);
    // The first pad holds seat 0. During joining the loss would free the seat; here the seat stays
    // joined and its presses are ignored, with no move and no cue.
    v.seats.connected_pads.erase(v.seats.connected_pads.begin());
    v.press(0, kPadRight);
    v.update();
    EXPECT_EQ(v.vs().joined[0], 1);
    EXPECT_EQ(vs_choice_of(v, 0), 0);
    EXPECT_TRUE(v.cues().empty());
}

TEST(VsMachineChoice, TheQuitBoxYesGoesBackToAFreshJoin)
{
    VsHarness v;
    vs_choice_start(v);
    v.press(1, kPadB);
    v.update();
    ASSERT_EQ(v.vs().vs_sub_step, 6);
    // The quit box opens on no, so a hasty accept stays in the choice.
    EXPECT_EQ(v.vs().question_cursor, 1);
    v.press(1, kPadA);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 1) << "no";
    v.press(1, kPadB);
    v.update();
    // Seat 1 opened the box and seat 0 answers it: both seats move the same cursor.
    v.press(0, kPadLeft);
    v.update();
    EXPECT_EQ(v.vs().question_cursor, 0);
    v.press(0, kPadA);
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 4) << "yes";
    v.updates(46);
    EXPECT_EQ(v.vs().vs_step, kVsStepFreshJoin);
    // The fresh join step takes one update, which clears the joined seats and goes on to the
    // intro.
    v.update();
    EXPECT_EQ(v.vs().joined, (std::array<std::uint8_t, 4>{}));
    EXPECT_EQ(v.vs().vs_step, kVsStepJoinIntro);
}

TEST(VsMachineChoice, AClickAnywhereAnswersTheQuitBox)
{
    VsHarness v;
    vs_choice_start(v);
    v.fe().seats->seats[0].device = kKeyboardDevice;
    v.press(0, kPadB);
    v.update();
    ASSERT_EQ(v.vs().vs_sub_step, 6);
    v.ui().pointer.present = true;
    v.ui().pointer.x = 600.0f;
    v.ui().pointer.y = 450.0f;
    v.ui().pointer.clicked = true;
    v.update();
    EXPECT_EQ(v.vs().vs_sub_step, 1) << "no, the cursor's answer";
    EXPECT_EQ(v.cues(), (std::vector<int>{5}));
}

// The hundreds digit stops at 9 while tens and units still come from the count, so 1234 shows 934
// and 1000 shows 900. A negative count shows zeros.
TEST(VsMachineChoice, RecordCountsOfAThousandShowNineHundreds)
{
    struct Case {
        std::int32_t count;
        std::array<std::int32_t, 3> digits;
    };
    const Case cases[] = {{0, {0, 0, 0}},    {57, {0, 5, 7}},   {999, {9, 9, 9}},
                          {1000, {9, 0, 0}}, {1234, {9, 3, 4}}, {-3, {0, 0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(vs_record_digits(c.count), c.digits) << c.count;
}

TEST(VsMachineChoice, TheSpriteRowsStopAt120)
{
    VsHarness v;
    LayoutTable rows;
    rows.name = "vs_sprites_2";
    rows.va = 0x100;
    rows.sprites.resize(122);
    rows.sprites[72].sprite = 5000;
    // The row past the limit is filled too, so a null result for 121 comes from the limit and not
    // from a missing row.
    rows.sprites[121].sprite = 5001;
    v.ui().layouts["vs_mode"] = {rows};
    ASSERT_NE(vs_sprite_row(v.ui(), 72), nullptr);
    EXPECT_EQ(vs_sprite_row(v.ui(), 72)->sprite, 5000);
    EXPECT_EQ(vs_sprite_row(v.ui(), 121), nullptr);
    EXPECT_EQ(vs_sprite_row(v.ui(), -1), nullptr);
}

} // namespace
