/*
 * Feeds pad input to a ShopRig one update at a time and compares the cues each step returns, the
 * screen state and the values left for the front end. The menu tests follow the dial and the
 * fades, the follow-up tests run the codes that decide what a closing box or an answer leads to,
 * and the resume test enters from other screens with a return block set. Fades do not run by
 * themselves here: a test writes ui.fade_phase, where 2 lets the pending change happen and 0 lets
 * the new mode take input.
 */
#include "frontend/shops/wild_machines_screen.h"

#include <gtest/gtest.h>

#include "frontend/shops/part_trades.h"
#include "frontend/shops/wild_machines_rig.h"

namespace {

using shop_test::kMoney;
using shop_test::ShopRig;

TEST(WildMachinesMenu, ArrivalBackAndLeaving)
{
    ShopRig rig;
    // Cue 25 is the welcome; the test that starts the rig from screen 8 expects no cue at this
    // point.
    EXPECT_EQ(rig.step(), (std::vector<int>{25}));
    rig.step();
    ASSERT_EQ(rig.s().step, kShopMenu);
    EXPECT_EQ(rig.s().menu_tick, 1);
    // Back only turns the dial to the leave item.
    EXPECT_EQ(rig.step(kPadB), std::vector<int>{});
    EXPECT_EQ(rig.s().menu_cursor, 5);
    EXPECT_EQ(rig.s().step, kShopMenu);
    // The dial turns to it in the next update, which also takes the accept.
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{23, 26}));
    EXPECT_EQ(rig.s().step, kShopLeaving);
    // Leaving holds exit_index at -1 until the fade phase reads 2; only then is exit 0 published
    // and the step set to kShopDone.
    EXPECT_EQ(rig.front_end.exit_index, -1);
    rig.ui.fade_phase = 2;
    rig.step();
    EXPECT_EQ(rig.s().step, kShopDone);
    EXPECT_EQ(rig.front_end.exit_index, 0);
}

TEST(WildMachinesMenu, NoWelcomeFromElsewhereAndTheDialTurnsNineUpdates)
{
    ShopRig rig(8);
    EXPECT_EQ(rig.step(), std::vector<int>{});
    rig.step();
    EXPECT_EQ(rig.step(kPadRight), (std::vector<int>{23}));
    EXPECT_EQ(rig.s().menu_cursor, 1);
    EXPECT_EQ(rig.s().sliding, 1);
    // The press was update one and this loop covers two to eight, so the dial is still turning;
    // the ninth update clears sliding and brings menu_prev level with the cursor.
    for (int i = 0; i < 7; ++i)
        rig.step();
    EXPECT_EQ(rig.s().sliding, 1);
    rig.step();
    EXPECT_EQ(rig.s().sliding, 0);
    EXPECT_EQ(rig.s().menu_prev, 1);
}

TEST(WildMachinesMenu, AnItemFadesIntoItsMode)
{
    ShopRig rig;
    rig.open();
    // With cursor and menu_prev equal the dial is at rest, so the accept gives only its own cue 5
    // and no turning cue 23.
    rig.s().menu_cursor = rig.s().menu_prev = 2;
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().step, kShopToMode);
    EXPECT_EQ(rig.s().next_mode, kShopUsed);
    rig.ui.fade_phase = 2;
    rig.step();
    // The mode changes in the update that sees phase 2, which also fills the used list and parks
    // the frame at -400, ready to slide in.
    EXPECT_EQ(rig.s().mode, kShopUsed);
    EXPECT_EQ(rig.s().step, kShopFadeIn);
    EXPECT_EQ(rig.s().used_list.size(), 2u);
    EXPECT_EQ(rig.s().frame_x, -400);
    rig.ui.fade_phase = 0;
    rig.step();
    EXPECT_EQ(rig.s().step, kShopUsedList);
}

// Each follow-up code from a mode, with the owned list empty or not: the phase, the box
// and code shown, the exit, the return block and the fade's mode.
struct FollowUpCase {
    std::int32_t mode;
    std::int32_t code;
    // Fills owned slot 0, which decides whether code 0 in kShopSellParts returns to the list or
    // shows box 24.
    bool owned_body;
    std::int32_t phase;
    std::int32_t box;
    // -9 is the preset written before the call, so it means the follow-up showed no box.
    std::int32_t box_code;
    std::int32_t exit;
    std::int32_t return_mode;
    std::int32_t next_mode;
};

TEST(WildMachinesFollowUp, CodesAsATable)
{
    // The rows chain: code 9 shows box 21 with code 8, code 8 shows box 30 with code 100, and code
    // 100 leaves by exit 2. Code 0 depends on the mode and, when selling, on the stock.
    const FollowUpCase cases[] = {
        {kShopBuyParts, -2, false, kShopMenu, -1, -9, -1, -1, -1},
        {kShopBuyParts, 0, false, kShopPartList, -1, -9, -1, -1, -1},
        {kShopSellParts, 0, true, kShopPartList, -1, -9, -1, -1, -1},
        {kShopSellParts, 0, false, kShopBoxPhase, 24, 1, -1, -1, -1},
        {kShopBuyParts, 1, false, kShopTabs, -1, -9, -1, -1, -1},
        {kShopSellChips, 2, false, kShopToMode, -1, -9, -1, -1, kShopTopMenu},
        {kShopBuyChips, 3, false, kShopChipList, -1, -9, -1, -1, -1},
        {kShopBuyChips, 4, false, kShopChipList, -1, -9, -1, -1, -1},
        {kShopUsed, 5, false, kShopUsedList, -1, -9, -1, -1, -1},
        {kShopUsed, 6, false, kShopGarageChoice, -1, -9, -1, -1, -1},
        {kShopBuyChips, 7, false, kShopLeaving, -1, -9, 3, kShopBuyChips, -1},
        {kShopUsed, 8, false, kShopBoxPhase, 30, 100, -1, -1, -1},
        {kShopUsed, 9, false, kShopBoxPhase, 21, 8, -1, -1, -1},
        {kShopBuyParts, 10, false, kShopBoxPhase, 13, 0, -1, -1, -1},
        {kShopSellChips, 12, false, kShopBoxPhase, 29, 13, -1, -1, -1},
        {kShopUsed, 100, false, kShopLeaving, -1, -9, 2, kShopUsed, -1},
        {kShopBuyChips, 101, false, kShopBoxPhase, 30, 7, -1, -1, -1},
        {kShopUsed, 102, false, kShopQuestion, 20, 9, -1, -1, -1},
    };
    for (const FollowUpCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " code " << c.code);
        ShopRig rig;
        if (c.owned_body)
            rig.garages().owned[0] = {-1, 0, 0, 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}};
        rig.enter_mode(c.mode);
        // These presets come after enter_mode, so that nothing it wrote can be mistaken for a
        // result of the follow-up.
        rig.s().kind = 0;
        rig.s().box = -1;
        rig.s().box_code = -9;
        // The cursors are 1 rather than 0 because they come back as shop_return.used_row and as
        // the selected garage, where a zero could pass unnoticed.
        rig.s().used_cursor = 1;
        rig.s().garage_cursor = 1;
        rig.s().new_slot = 0;
        rig.s().next_mode = -1;
        rig.front_end.shop_return = {-1, -1};
        wild_machines_follow_up(rig.front_end, rig.ui, rig.s(), c.code);
        EXPECT_EQ(rig.s().step, c.phase);
        EXPECT_EQ(rig.s().box, c.box);
        EXPECT_EQ(rig.s().box_code, c.box_code);
        // An exit_to_take of 0 is folded into -1, so the table marks "no exit" like its other
        // unset columns.
        EXPECT_EQ(rig.s().exit_to_take == 0 ? -1 : rig.s().exit_to_take, c.exit);
        EXPECT_EQ(rig.front_end.shop_return.mode, c.return_mode);
        if (c.return_mode >= 0) {
            EXPECT_EQ(rig.front_end.shop_return.used_row, 1);
        }
        EXPECT_EQ(rig.s().next_mode, c.next_mode);
        // Choice 1 is the "no" side, so a bare accept on a new question declines it.
        if (c.box >= 0) {
            EXPECT_EQ(rig.s().choice, 1);
        }
        if (c.code == 9) {
            EXPECT_EQ(rig.garages().selected, 1);
        }
        if (c.exit >= 2) {
            EXPECT_EQ(rig.front_end.name_target_kind, 2);
            // Addresses are compared, not contents: name_target has to refer to the name inside
            // the owned slot given by new_slot, so a copy would fail.
            EXPECT_EQ(rig.front_end.name_target.data(), rig.garages().owned[0].name.data());
        }
    }
}

// The yes/no box's answers: yes runs the code, no returns to the list it came from, but
// no to making the machine selected still goes on to the naming step.
struct AnswerCase {
    std::int32_t mode;
    std::int32_t code;
    bool yes;
    std::int32_t phase;
    // After a "no" that returns to a list, box and code still hold the question just answered,
    // such as 6 and 10; nothing resets them.
    std::int32_t box;
    std::int32_t box_code;
};

TEST(WildMachinesFollowUp, AnswersAsATable)
{
    const AnswerCase cases[] = {
        {kShopBuyParts, 10, false, kShopPartList, 6, 10},
        {kShopSellParts, 11, false, kShopPartList, 22, 11},
        {kShopSellChips, 12, false, kShopChipList, 27, 12},
        {kShopSellChips, 12, true, kShopBoxPhase, 29, 13},
        {kShopUsed, 9, false, kShopBoxPhase, 30, 100},
        {kShopUsed, 9, true, kShopBoxPhase, 21, 8},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " yes " << c.yes);
        ShopRig rig;
        rig.enter_mode(c.mode);
        // Pairs each code with its question box: 20 for code 9, 6 for code 10, 22 for code 11 and
        // 27 for code 12.
        wild_machines_show_box(rig.s(),
                               c.mode == kShopUsed ? 20
                                                   : (c.code == 10   ? 6
                                                      : c.code == 11 ? 22
                                                                     : 27),
                               c.code);
        // The phase is forced to the question so that the next press is read as an answer.
        rig.s().step = kShopQuestion;
        if (c.yes)
            rig.yes();
        else
            rig.step(kPadA);
        EXPECT_EQ(rig.s().step, c.phase);
        EXPECT_EQ(rig.s().box, c.box);
        EXPECT_EQ(rig.s().box_code, c.box_code);
    }
}

TEST(WildMachinesFollowUp, BackOnAQuestionTurnsToNo)
{
    ShopRig rig;
    rig.enter_mode(kShopBuyParts);
    rig.step(); // past the tab labels' slide-in sound
    rig.step();
    wild_machines_show_box(rig.s(), 6, 10);
    rig.s().step = kShopQuestion;
    rig.step(kPadLeft);
    EXPECT_EQ(rig.s().choice, 0);
    // Back neither answers nor closes the question; it moves the choice from 0 (yes) to 1 (no),
    // and a further accept is needed to decline.
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().choice, 1);
    EXPECT_EQ(rig.s().step, kShopQuestion);
}

// The returns from the machine sheet and the name entry.
struct ResumeCase {
    std::int32_t previous;
    // The row comes first, then the mode: {1, kShopUsed} is row 1 of the used list.
    ShopReturn back;
    std::int32_t mode;
    std::int32_t cursor;
    std::int32_t phase;
    std::int32_t used_cursor;
};

TEST(WildMachinesResume, FromTheSheetAndTheNameEntry)
{
    // The return block counts only when coming from the sheet or the name entry. The last row
    // carries the same {1, kShopUsed} as the first, yet from the town map the shop opens on its
    // top menu with the cursors at 0.
    const ResumeCase cases[] = {
        {shop_test::kSpecScreen, {1, kShopUsed}, kShopUsed, 2, kShopUsedSubmenu, 1},
        {shop_test::kNameEntry, {1, kShopUsed}, kShopUsed, 2, kShopUsedList, 1},
        {shop_test::kNameEntry, {0, kShopBuyChips}, kShopBuyChips, 1, kShopChipList, 0},
        {shop_test::kTownMap, {1, kShopUsed}, kShopTopMenu, 0, kShopMenu, 0},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.previous);
        ShopRig rig(c.previous);
        rig.front_end.shop_return = c.back;
        rig.step();
        EXPECT_EQ(rig.s().mode, c.mode);
        // Cursor and menu_prev both sit on the item of the resumed mode, so the dial is at rest
        // there.
        EXPECT_EQ(rig.s().menu_cursor, c.cursor);
        EXPECT_EQ(rig.s().menu_prev, c.cursor);
        if (c.mode == kShopUsed) {
            // The frame does not slide in again.
            EXPECT_EQ(rig.s().frame_x, 0);
            EXPECT_EQ(rig.s().frame_delay, 0);
        }
        // Mode and cursors are restored in the first update; the phase is checked after the
        // second.
        rig.step();
        EXPECT_EQ(rig.s().step, c.phase);
        EXPECT_EQ(rig.s().used_cursor, c.used_cursor);
        EXPECT_EQ(rig.s().submenu_cursor, 0);
    }
}

} // namespace
