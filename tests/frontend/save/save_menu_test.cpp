/*
 * Drives the save menu through button presses, pointer moves and clicks, then checks its mode, its
 * sound cues, the drawn sprites and the files left on disk. Each test builds its own
 * SaveScreenFixture, calls open_menu to reach the running step and feeds further input through
 * step. A step clears the cues of the one before, so cues have to be read before the next step. A
 * slot that needs a file beforehand gets it before open_menu, because the menu fills its slot
 * codes as it opens and again after a save.
 */
#include "frontend/save/save_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "frontend/exit_tables.h"
#include "frontend/save/save_screen_fixture.h"
#include "save/save_parse.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "world/world.h"

namespace {

using frontend_test::SaveScreenFixture;

// The message box's own sound as it opens.
constexpr int kMenuBoxOpens = 12;

constexpr std::uint16_t kMenuLeft = 4;
constexpr std::uint16_t kMenuRight = 8;
constexpr std::uint16_t kMenuDown = 2;
constexpr std::uint16_t kMenuAccept = 0x100;
constexpr std::uint16_t kMenuBack = 0x200;

// The reference points into the screen variant, so a test can take it once and read it again after
// later steps. std::get throws if the front end holds another screen.
SaveSlotList& menu_list(SaveScreenFixture& f)
{
    return std::get<SaveMenuScreen>(f.front_end.screen).list;
}

std::int32_t menu_step(SaveScreenFixture& f)
{
    return std::get<SaveMenuScreen>(f.front_end.screen).step;
}

// A slot written before the menu opens, with its money as a mark.
void menu_save_before(SaveScreenFixture& f, std::int32_t slot, std::int32_t money)
{
    // Both values are put back after the write: the money so that the mark stays only in the file,
    // and the count because a save raises it.
    const std::int32_t kept = f.world->story.money;
    const std::int32_t count = f.world->profile.saves;
    f.world->story.money = money;
    std::string error;
    ASSERT_TRUE(save_write_file(f.front_end.saves, slot, *f.world, f.options, error)) << error;
    f.world->story.money = kept;
    f.world->profile.saves = count;
}

// Reads the slot from disk rather than from the menu's list, so it shows what was really written.
// A slot that is missing or damaged gives -1.
std::int32_t menu_money_in(const SaveScreenFixture& f, std::int32_t slot)
{
    auto snapshot = std::make_unique<SaveSnapshot>();
    std::string error;
    if (save_read_file(f.front_end.saves, slot, *snapshot, error) != kSaveSlotRead)
        return -1;
    return snapshot->story.money;
}

// Slot 2 is made current first, since a cursor of 0 could not be told from a plain default. The
// codes of 1 are kSaveSlotMissing, as no save folder exists yet, and choice 1 is the question's
// no. Step 2 is the running step, reached after the two steps in open_menu.
TEST(SaveMenu, OpensOnTheCurrentSlotWithItsSetUp)
{
    SaveScreenFixture f;
    f.front_end.current_slot = 2;
    f.open_menu();
    const SaveSlotList& list = menu_list(f);
    EXPECT_EQ(list.entered_from, state_number(StateId::kSystem));
    EXPECT_EQ(list.cursor, 2);
    EXPECT_EQ(list.mode, kSaveMenuChoosing);
    EXPECT_EQ(list.choice, 1);
    EXPECT_EQ(list.codes, (std::array<std::uint8_t, 3>{1, 1, 1}));
    EXPECT_EQ(menu_step(f), 2);
    EXPECT_FALSE(list.help.codes.empty()) << "the help line's text";
    EXPECT_EQ(f.count_of(3905), 1) << "the screen's sprites";
    EXPECT_EQ(f.count_of(SaveScreenFixture::kEmptySlotSprite), 1) << "the slot view";
}

// Saving into a slot without a file goes straight to the success message; the slot
// becomes current only on its OK.
TEST(SaveMenu, ASlotWithoutAFileIsSavedAtOnceAndBecomesCurrentOnTheOk)
{
    SaveScreenFixture f;
    f.open_menu();
    f.step(kMenuRight);
    EXPECT_EQ(menu_list(f).cursor, 1);
    EXPECT_EQ(f.cues(), std::vector<int>{4});
    testing::internal::CaptureStderr();
    f.step(kMenuAccept);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(f.cues(), (std::vector<int>{5, kMenuBoxOpens}));
    SaveSlotList& list = menu_list(f);
    EXPECT_EQ(list.mode, kSaveMenuSaved);
    // The fixture gives message block b the single glyph 16 + b, so glyph 18 proves that block 2
    // is on show.
    EXPECT_EQ(list.box.lines[0], (std::vector<std::int16_t>{18})) << "block 2";
    EXPECT_EQ(list.codes[1], kSaveSlotRead) << "the slots were read again";
    EXPECT_EQ(f.world->profile.saves, 1);
    const std::string text = qt_test::read_file(f.slot_path(1));
    EXPECT_NE(text.find("(save (version 1)"), std::string::npos);
    auto snapshot = std::make_unique<SaveSnapshot>();
    std::string error;
    EXPECT_TRUE(save_parse(text, *snapshot, error)) << error;
    EXPECT_EQ(snapshot->written, SaveScreenFixture::kClock);
    EXPECT_EQ(f.front_end.current_slot, 0) << "not before the OK";

    f.step(kMenuAccept);
    EXPECT_EQ(f.cues(), std::vector<int>{5});
    EXPECT_EQ(list.mode, kSaveMenuChoosing);
    EXPECT_EQ(f.front_end.current_slot, 1);

    // A second fixture has a folder and a world of its own, so only the current slot is carried
    // over, and that alone has to place the cursor.
    SaveScreenFixture again;
    again.front_end.current_slot = f.front_end.current_slot;
    again.open_menu();
    EXPECT_EQ(menu_list(again).cursor, 1) << "the next menu offers the saved slot first";
}

// Back on the question selects no and leaves it open; only accept on no cancels it.
TEST(SaveMenu, BackOnTheOverwriteQuestionChoosesNoAndKeepsItOpen)
{
    SaveScreenFixture f;
    menu_save_before(f, 0, 111);
    f.open_menu();
    f.step(kMenuAccept);
    SaveSlotList& list = menu_list(f);
    EXPECT_EQ(f.cues(), (std::vector<int>{5, kMenuBoxOpens}));
    EXPECT_EQ(list.mode, kSaveMenuAsking);
    EXPECT_EQ(list.choice, 1);
    EXPECT_EQ(list.box.lines[0], (std::vector<std::int16_t>{16})) << "block 0";
    f.step(kMenuLeft);
    EXPECT_EQ(list.choice, 0);
    EXPECT_EQ(f.cues(), std::vector<int>{4});
    f.step(kMenuBack);
    EXPECT_EQ(list.choice, 1);
    EXPECT_EQ(list.mode, kSaveMenuAsking);
    EXPECT_EQ(f.cues(), std::vector<int>{4});
    f.step(kMenuAccept);
    EXPECT_EQ(list.mode, kSaveMenuChoosing);
    EXPECT_EQ(f.cues(), std::vector<int>{5});
    // The helper put the world's own money back, so a write at this point would have put that in
    // place of the 111.
    EXPECT_EQ(menu_money_in(f, 0), 111) << "no save was written";

    f.world->story.money = 222;
    f.step(kMenuAccept);
    // The question opens on no again, so left is needed to reach yes before the accept.
    f.step(kMenuLeft);
    f.step(kMenuAccept);
    EXPECT_EQ(list.mode, kSaveMenuSaved);
    EXPECT_EQ(menu_money_in(f, 0), 222) << "yes replaced the slot";
}

TEST(SaveMenu, ADamagedSlotIsAskedAboutLikeAnyFile)
{
    SaveScreenFixture f;
    qt_test::write_file(f.slot_path(0), "(broken");
    // The slots are read while the menu opens, so the capture has to start before open_menu to
    // catch the report.
    testing::internal::CaptureStderr();
    f.open_menu();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("save: slot 0: "), std::string::npos);
    EXPECT_EQ(menu_list(f).codes[0], kSaveSlotDamaged);
    f.step(kMenuAccept);
    EXPECT_EQ(menu_list(f).mode, kSaveMenuAsking);
}

// Back while choosing selects the return button; a second back does nothing; accept on it
// fades out and leaves with exit 0, to the system menu.
TEST(SaveMenu, BackSelectsTheReturnButtonOnceAndAcceptLeaves)
{
    SaveScreenFixture f;
    f.open_menu();
    f.step(kMenuBack);
    SaveSlotList& list = menu_list(f);
    EXPECT_EQ(list.mode, kSaveMenuReturn);
    EXPECT_EQ(f.cues(), std::vector<int>{3});
    f.step(kMenuBack);
    EXPECT_EQ(list.mode, kSaveMenuReturn);
    EXPECT_TRUE(f.cues().empty()) << "the second back is silent";
    EXPECT_EQ(f.count_of(SaveScreenFixture::kEmptySlotSprite), 0) << "no slot view on the return button";
    EXPECT_EQ(f.count_of(3903), 1) << "the return button's highlight";
    f.step(kMenuAccept);
    EXPECT_EQ(f.cues(), std::vector<int>{5});
    EXPECT_EQ(menu_step(f), 3);
    EXPECT_EQ(f.ui.fade_phase, 1);
    // Accept only starts the fade; the exit stays at -1 until a step finds the fade at phase 2,
    // which the test sets by hand.
    EXPECT_EQ(f.front_end.exit_index, -1);
    f.ui.fade_phase = 2;
    f.step();
    EXPECT_EQ(menu_step(f), 4);
    EXPECT_EQ(f.front_end.exit_index, 0);
    EXPECT_EQ(exit_table_next(state_number(StateId::kSaveMenu), 0, 0), state_number(StateId::kSystem));
    // Opening the menu only reads, so not even the save folder has been made.
    EXPECT_TRUE(std::filesystem::is_empty(f.dir.path())) << "nothing was saved";
}

// Both moves are fresh presses of down: the first leaves the slots for the return button, the
// second wraps back to them.
TEST(SaveMenu, UpAndDownMoveBetweenTheSlotsAndTheReturnButton)
{
    SaveScreenFixture f;
    f.open_menu();
    f.step(kMenuDown);
    EXPECT_EQ(menu_list(f).mode, kSaveMenuReturn);
    EXPECT_EQ(f.cues(), std::vector<int>{3});
    f.step(kMenuDown);
    EXPECT_EQ(menu_list(f).mode, kSaveMenuChoosing) << "a fresh press wraps";
}

// A fresh press wraps round the slots; a held repeat stops at the end.
TEST(SaveMenu, SlotMovesWrapOnlyOnAFreshPress)
{
    SaveScreenFixture f;
    f.open_menu();
    // The first argument is the fresh press and the second the repeat, so this step is a button
    // held down with nothing newly pressed.
    f.step(0, kMenuLeft);
    EXPECT_EQ(menu_list(f).cursor, 0) << "a held repeat stops at slot 0";
    EXPECT_TRUE(f.cues().empty());
    f.step(kMenuLeft);
    EXPECT_EQ(menu_list(f).cursor, 2);
    EXPECT_EQ(f.cues(), std::vector<int>{4});
    f.step(0, kMenuRight);
    EXPECT_EQ(menu_list(f).cursor, 2) << "and at slot 2";
    f.step(kMenuRight);
    EXPECT_EQ(menu_list(f).cursor, 0);
}

// The save folder can't be made: the failure message, the error on standard error, the
// slot list as it was and the save count back.
TEST(SaveMenu, AFailedSaveShowsTheFailureAndKeepsTheCurrentSlot)
{
    SaveScreenFixture f;
    // A plain file at the folder's path makes creating the folder fail, without relying on file
    // permissions.
    qt_test::write_file(f.front_end.saves.folder, "a file where the folder goes");
    // Starting from 5 rather than 0 shows that the count returns to its earlier value and is not
    // merely reset.
    f.world->profile.saves = 5;
    f.open_menu();
    f.step(kMenuRight);
    testing::internal::CaptureStderr();
    f.step(kMenuAccept);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "save: slot 1: can't write " + f.slot_path(1) + "\n");
    SaveSlotList& list = menu_list(f);
    EXPECT_EQ(list.mode, kSaveMenuFailed);
    EXPECT_EQ(list.box.lines[0], (std::vector<std::int16_t>{17})) << "block 1";
    EXPECT_EQ(list.codes[1], kSaveSlotMissing);
    EXPECT_EQ(f.world->profile.saves, 5);
    f.step(kMenuBack);
    EXPECT_EQ(list.mode, kSaveMenuFailed) << "back does not close the message";
    f.step(kMenuAccept);
    EXPECT_EQ(list.mode, kSaveMenuChoosing);
    EXPECT_EQ(f.front_end.current_slot, 0);
}

// The pointer: moving onto the return button selects it, a click on it leaves; a click
// on the slot area saves the slot shown.
TEST(SaveMenu, ThePointerPicksTheReturnButtonAndTheSlotArea)
{
    SaveScreenFixture f;
    f.open_menu();
    // step clears moved and clicked but leaves present and the position, so the flags are set
    // again for each event while present is set once.
    f.ui.pointer.present = true;
    f.ui.pointer.x = 405.0f; // texture 2323 at (400, 318), 16 x 16 here
    f.ui.pointer.y = 322.0f;
    f.ui.pointer.moved = true;
    f.step();
    EXPECT_EQ(menu_list(f).mode, kSaveMenuReturn);
    EXPECT_EQ(f.cues(), std::vector<int>{3});
    f.ui.pointer.x = 260.0f; // texture 2313 at (256, 107)
    f.ui.pointer.y = 110.0f;
    f.ui.pointer.moved = true;
    f.step();
    EXPECT_EQ(menu_list(f).mode, kSaveMenuChoosing);
    // The click needs no new move: the pointer still rests on the slot area, and the cursor is on
    // slot 0, which has no file and so brings no question.
    f.ui.pointer.clicked = true;
    f.step();
    EXPECT_EQ(menu_list(f).mode, kSaveMenuSaved) << "the click saved the slot without a file";
    EXPECT_TRUE(std::filesystem::is_regular_file(f.slot_path(0)));
}

} // namespace
