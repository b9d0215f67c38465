/*
 * Exercises the hangar screen from entry to exit: card moves, the machine panel, messages, buying,
 * and what is drawn. HangarRig builds a world with one garage for each condition and enters the
 * screen, and its helpers repeat single updates until the screen is ready for the next input. The
 * screen's step number runs 1 for the fade-in, 2 for the cards, 3 for the panel, 4 for the buy
 * question, 5 for a message, 6 for the fade-out and 7 once the exit index is set. The state the
 * hangar was entered from shapes much of this: 43 turns on keep mode, with a panel and refusals of
 * its own. Two tests at the end of the file's logic part call the stand functions directly.
 */
#include "frontend/hangar/hangar_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "save/save_snapshot.h"
#include "tables/part_catalogue.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kHangarUp = 0x01;
constexpr std::uint16_t kHangarDown = 0x02;
constexpr std::uint16_t kHangarLeft = 0x04;
constexpr std::uint16_t kHangarRight = 0x08;
constexpr std::uint16_t kHangarA = 0x100;
constexpr std::uint16_t kHangarB = 0x200;

// Sets a mode and a base and leaves the other fields at their defaults, so the part values below
// are plain constants.
TuneCurve hangar_flat(double value)
{
    TuneCurve curve;
    curve.mode = 2;
    curve.base = value;
    return curve;
}

// Body 0 weighs 10, leg 0 carries 20 and leg 1 only 15 of a 20 machine.
void hangar_catalogue(PartCatalogue& c)
{
    // An armed machine weighs 10 + 5 + 5 = 20. Leg 0 carries exactly that and is not overweight,
    // while leg 1 with 15 is. Changing one of these weights changes which garages of the fixture
    // count as ready.
    c.bodies.resize(1);
    c.bodies[0].weight = hangar_flat(10);
    c.bodies[0].body_class = 3;
    c.legs.resize(2);
    c.legs[0].weight = hangar_flat(5);
    c.legs[0].capacity = hangar_flat(20);
    c.legs[1].weight = hangar_flat(5);
    c.legs[1].capacity = hangar_flat(15);
    c.arm_weapons.resize(1);
    c.arm_weapons[0].weight = hangar_flat(5);
    // One default entry per kind makes part number 0 a valid index for each of them; the machines
    // use chip 0.
    c.back_weapons.resize(1);
    c.chips.resize(1);
    c.options.resize(1);
}

// Puts a part into the first free owned slot, one whose part is -1, and returns the slot number,
// or -1 when all slots are taken. Garage builds refer to parts by this slot number, not by their
// number in the catalogue.
std::int16_t hangar_own(Garages& g, std::int32_t garage, std::int16_t kind, std::int16_t part)
{
    for (std::int16_t slot = 0; slot < kOwnedPartSlotCount; ++slot) {
        OwnedPart& p = g.owned[std::size_t(slot)];
        if (p.part != -1)
            continue;
        // Resets the slot first, so fields not set here hold the values of an empty part.
        p = empty_owned_part();
        p.kind = kind;
        p.part = part;
        p.garage = std::int8_t(garage);
        p.name[0] = 1;
        p.name[1] = -1;
        return slot;
    }
    return -1;
}

// Garages 0 ready and the player's machine, 1 complete without a weapon, 2 a body only,
// 3 empty, 4 complete and overweight, 5..9 locked.
enum HangarFixture : std::int32_t {
    kHgReady = 0,
    kHgUnarmed,
    kHgIncomplete,
    kHgEmpty,
    kHgOverweight,
    // Garage 5, the first whose bit is clear in the 0x1f mask the rig sets.
    kHgLocked
};

struct HangarRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    // `caller` is the state the hangar is entered from, which decides the exit card and the kind
    // of panel. `cadence` sets the length of the card slide.
    explicit HangarRig(std::int32_t caller, std::int32_t cadence = 60)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        ui.cadence = cadence;
        front_end.world = world.get();
        hangar_catalogue(*front_end.catalogue);
        Garages& g = world->garages;
        g = save_default_garages();
        g.unlocked = 0x1f;
        // Gives garage n a body, leg and chip, which makes it complete, and an arm weapon if
        // asked. Each part takes an owned slot of its own, so no two garages share one.
        const auto machine = [&](std::int32_t n, bool weapon, std::int16_t leg) {
            GarageBuild& b = g.builds[std::size_t(n)];
            b.body = hangar_own(g, n, 0, 0);
            b.leg = hangar_own(g, n, 1, leg);
            b.chip = hangar_own(g, n, 4, 0);
            if (weapon)
                b.arm[0] = hangar_own(g, n, 2, 0);
            b.name = {std::int16_t(10 + n), -1, -1, -1, -1, -1, -1, -1, -1};
        };
        machine(kHgReady, true, 0);
        machine(kHgUnarmed, false, 0);
        g.builds[kHgIncomplete].body = hangar_own(g, kHgIncomplete, 0, 0);
        machine(kHgOverweight, true, 1);
        g.selected = kHgReady;
        front_end.screen = HangarScreen{};
        front_end.previous_state = caller;
        // The entry work is left to the first update, so a test can still change the world,
        // hangar_origin or hangar_garage after building the rig.
        hangar_enter(front_end, ui);
    }
    HangarScreen& s() { return std::get<HangarScreen>(front_end.screen); }
    // Runs one update with the given input and then clears it, so a press never carries over into
    // the next call. The draw list is emptied before the update, which means that sprite checks
    // see the latest update only. The returned list holds the cues in the order they were raised,
    // none left out.
    std::vector<int> step(std::uint16_t pressed = 0, std::int32_t wheel = 0, std::uint32_t extra = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        ui.pointer.wheel = wheel;
        ui.extra_buttons = extra;
        hangar_screen_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.wheel = 0;
        ui.extra_buttons = 0;
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues)
            cues.push_back(c.cue);
        return cues;
    }
    // Through the entry and the fade-in.
    void open()
    {
        // The first update does the entry and sets step 1. The loop ends on the cards, or on the
        // panel when the hangar is coming back from a sub-screen.
        step();
        while (s().step == 1)
            step();
    }
    // Lets the card slide come to rest.
    void settle()
    {
        // The limit is 8 at cadence 60 and 16 at 30. Until the counter reaches it, a move is
        // dropped.
        while (s().slide_counter < hangar_slide_limit(ui.cadence))
            step();
    }
    // Goes right one card at a time, with a rest after each move because a press during the slide
    // would be lost. Nothing but reaching `card` ends the loop, so it must be a card the cursor
    // can reach.
    void move_to(std::int32_t card)
    {
        while (s().cursor != card) {
            step(kHangarRight);
            settle();
        }
    }
    // Until the fade-out sets the exit index.
    std::int32_t leave()
    {
        // The exit index is negative until the fade-out is over. The limit of 200 updates lets a
        // fade that never ends return that negative value and fail the caller's check.
        for (int i = 0; i < 200 && front_end.exit_index < 0; ++i)
            step();
        return front_end.exit_index;
    }
};

// An update can raise several cues at once, such as 8 and 28 for back, so most tests look for one
// and ignore the rest.
bool hangar_has(const std::vector<int>& cues, int cue)
{
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
}

TEST(HangarScreen, EntryRepairsTheGaragesAndTheLeaveWritesTheSelectionBack)
{
    HangarRig rig(13);
    rig.world->garages.selected = 3; // an empty garage: the repair clears it
    rig.step();
    EXPECT_EQ(rig.world->garages.selected, -1);
    EXPECT_EQ(rig.s().selected_garage, -1);
    EXPECT_EQ(rig.s().step, 1);
    EXPECT_EQ(rig.s().countdown, 30);
    // The slide counter starts at its limit, so the first move need not wait for a slide.
    EXPECT_EQ(rig.s().slide_counter, 8);
    EXPECT_EQ(rig.s().marks[kHgLocked], 1);
    // While the hangar is open the selection is held in the screen; hangar_leave copies it to the
    // world.
    rig.s().selected_garage = kHgUnarmed;
    rig.ui.clear_colour = 0;
    hangar_leave(rig.front_end, rig.ui);
    EXPECT_EQ(rig.world->garages.selected, kHgUnarmed);
    EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);

    HangarRig unopened(13);
    hangar_leave(unopened.front_end, unopened.ui);
    EXPECT_EQ(unopened.world->garages.selected, kHgReady) << "no entry step, nothing written";
}

TEST(HangarScreen, TheWayBackFromASubScreenReopensThePanelOnItsItem)
{
    struct Case {
        const char* what;
        std::int32_t caller;
        std::int32_t origin;
        std::int32_t hangar_garage;
        std::int32_t caller_after;
        std::int32_t cursor;
        std::int32_t panel_cursor;
        std::int32_t step_after_fade;
        std::int32_t hangar_garage_after;
    };
    // Callers 4, 36 and 47 are sub-screens: caller_state is taken from hangar_origin and the panel
    // reopens at once, in step 3. Callers 13 and 43 are kept as they are and start on the cards,
    // in step 2. The sheet is item 2 of the normal panel but item 1 of the keep panel, hence the
    // lower panel cursor for origin 43. With garage 12, outside the range, the card cursor falls
    // back to 0 while hangar_garage keeps its 12.
    const Case cases[] = {
        {"from the garage screen", 4, 13, kHgUnarmed, 13, kHgUnarmed, 3, 3, kHgUnarmed},
        {"from the sheet", 36, 3, kHgReady, 3, kHgReady, 2, 3, kHgReady},
        {"from the sheet, opened from keep_sv", 36, 43, kHgReady, 43, kHgReady, 1, 3, kHgReady},
        {"from the test drive", 47, 13, kHgReady, 13, kHgReady, 1, 3, kHgReady},
        {"from keep_sv", 43, 13, 4, 43, 0, 0, 2, -1},
        {"from the garage menu", 13, 3, 4, 13, 0, 0, 2, 4},
        {"a hangar garage out of range", 4, 13, 12, 13, 0, 3, 3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HangarRig rig(c.caller);
        rig.front_end.hangar_origin = c.origin;
        rig.front_end.hangar_garage = c.hangar_garage;
        rig.open();
        EXPECT_EQ(rig.s().caller_state, c.caller_after);
        EXPECT_EQ(rig.s().cursor, c.cursor);
        EXPECT_EQ(rig.s().panel_cursor, c.panel_cursor);
        EXPECT_EQ(rig.s().step, c.step_after_fade);
        EXPECT_EQ(rig.front_end.hangar_garage, c.hangar_garage_after);
        EXPECT_NE(rig.s().list_ready_tick, -1);
        EXPECT_TRUE(rig.s().song.shown);
    }
}

TEST(HangarScreen, EveryExitIndex)
{
    struct Case {
        const char* what;
        std::int32_t caller;
        std::int32_t card;
        // The presses that lead from the card to the exit.
        std::vector<std::uint16_t> presses; // after the card is reached, each followed by a rest
        std::int32_t exit;
        std::int32_t origin;
        std::int32_t hangar_garage;
    };
    // The same two moves down lead to different items. On the unarmed machine the test drive is
    // skipped, so they go 0, 2, 3 and reach the garage screen; on the player's machine they go 0,
    // 1, 2 and reach the sheet. In keep mode item 0 keeps the machine and item 1 is the sheet.
    // Leaving by the exit card gives hangar_garage -1, except for caller 43, where it is the
    // card's own number, 10.
    const Case cases[] = {
        {"exit card to the garage menu", 13, 10, {kHangarA}, 0, 13, -1},
        {"exit card back to the area select", 3, 10, {kHangarA}, 1, 3, -1},
        {"the garage screen",
         13,
         kHgUnarmed,
         {kHangarA, kHangarDown, kHangarDown, kHangarA},
         2,
         13,
         kHgUnarmed},
        {"the sheet", 13, kHgReady, {kHangarA, kHangarDown, kHangarDown, kHangarA}, 3, 13, kHgReady},
        {"exit card back to keep_sv", 43, 10, {kHangarA}, 4, 43, 10},
        {"the test drive of the player's machine",
         13,
         kHgReady,
         {kHangarA, kHangarDown, kHangarA},
         5,
         13,
         kHgReady},
        {"the machine kept", 43, kHgReady, {kHangarA, kHangarA}, 6, 43, kHgReady},
        {"the sheet from keep mode", 43, kHgReady, {kHangarA, kHangarDown, kHangarA}, 3, 43, kHgReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HangarRig rig(c.caller);
        rig.open();
        rig.move_to(c.card);
        for (const std::uint16_t p : c.presses) {
            rig.step(p);
            // No rest once the fade-out has begun, so the check below sees the state right after
            // the last press.
            if (rig.s().step < 6)
                rig.step();
        }
        EXPECT_EQ(rig.s().step, 6);
        EXPECT_EQ(rig.leave(), c.exit);
        // The update that sets the exit index also moves the screen from step 6 to 7.
        EXPECT_EQ(rig.s().step, 7);
        EXPECT_FALSE(rig.s().song.shown);
        EXPECT_EQ(rig.front_end.hangar_origin, c.origin);
        EXPECT_EQ(rig.front_end.hangar_garage, c.hangar_garage);
    }
}

TEST(HangarScreen, MovesWaitForTheSlideAndTheWheelWraps)
{
    for (const std::int32_t cadence : {60, 30}) {
        SCOPED_TRACE(cadence);
        HangarRig rig(13, cadence);
        rig.open();
        EXPECT_TRUE(hangar_has(rig.step(kHangarRight), 28));
        EXPECT_EQ(rig.s().cursor, 1);
        const std::int32_t limit = hangar_slide_limit(cadence);
        EXPECT_EQ(limit, cadence == 60 ? 8 : 16);
        std::int32_t ignored = 0;
        // At cadence 60 the counter stands at 1 after the move, so seven presses are dropped
        // before it reaches 8; at 30 it is fifteen before 16.
        while (rig.s().slide_counter < limit) {
            EXPECT_TRUE(rig.step(kHangarRight).empty());
            ++ignored;
        }
        EXPECT_EQ(ignored, limit - 1); // the move's hangar_own update counted one
        EXPECT_EQ(rig.s().cursor, 1);
        // The counter is at its limit, so this press is the first to be taken again.
        rig.step(kHangarLeft);
        EXPECT_EQ(rig.s().cursor, 0);
        rig.settle();

        // A positive wheel step on card 0 goes to the exit card, a negative one back.
        std::vector<int> cues = rig.step(0, 1);
        EXPECT_EQ(rig.s().cursor, 10);
        // The wheel raises cue 3 in addition to the 28 that a move by pad raises too.
        EXPECT_TRUE(hangar_has(cues, 3));
        EXPECT_TRUE(hangar_has(cues, 28));
        rig.settle();
        rig.step(0, -1);
        EXPECT_EQ(rig.s().cursor, 0);
        rig.settle();
        rig.step(0, -1);
        EXPECT_EQ(rig.s().cursor, 1);
    }
}

TEST(HangarScreen, BackGoesToTheExitCardThenOnlyRestartsTheSlide)
{
    HangarRig rig(13);
    rig.open();
    rig.move_to(3);
    // Back on a garage card does not leave the hangar; it jumps to card 10, and previous_cursor
    // keeps the card it came from.
    std::vector<int> cues = rig.step(kHangarB);
    EXPECT_TRUE(hangar_has(cues, 8));
    EXPECT_TRUE(hangar_has(cues, 28));
    EXPECT_EQ(rig.s().cursor, 10);
    EXPECT_EQ(rig.s().previous_cursor, 3);
    rig.settle();
    // On the exit card back raises no cue and keeps the cursor. It does set the slide counter to
    // 0, so moves are held up again, and the exit index stays -1: leaving takes an accept.
    EXPECT_TRUE(rig.step(kHangarB).empty());
    EXPECT_EQ(rig.s().cursor, 10);
    EXPECT_EQ(rig.s().slide_counter, 0);
    EXPECT_EQ(rig.front_end.exit_index, -1);
    // The selected-garage button brings the cursor to the player's machine.
    rig.settle();
    rig.step(0, 0, 0x400);
    EXPECT_EQ(rig.s().cursor, kHgReady);
}

TEST(HangarScreen, TheTestDriveIsSkippedForAMachineThatIsNotThePlayers)
{
    struct Case {
        std::int32_t garage;
        std::int32_t from;
        std::uint16_t press;
        std::int32_t to;
    };
    // Item 1, the test drive, is open to the selected garage alone. For garage 1 the cursor jumps
    // over it in both directions, from 0 to 2 and from 2 to 0; for garage 0 it stops on it.
    const Case cases[] = {
        {kHgUnarmed, 0, kHangarDown, 2},
        {kHgUnarmed, 2, kHangarUp, 0},
        {kHgReady, 0, kHangarDown, 1},
        {kHgReady, 2, kHangarUp, 1},
    };
    for (const Case& c : cases) {
        HangarRig rig(13);
        rig.open();
        rig.move_to(c.garage);
        rig.step(kHangarA);
        ASSERT_EQ(rig.s().step, 3);
        // Written directly so that a case starts on `from` without depending on the moves being
        // tested.
        rig.s().panel_cursor = c.from;
        rig.step(c.press);
        EXPECT_EQ(rig.s().panel_cursor, c.to) << c.garage << " from " << c.from;
    }
}

TEST(HangarScreen, ThePanelOfAnIncompleteMachineOffersOnlyTheGarageAndBack)
{
    HangarRig rig(13);
    rig.open();
    rig.move_to(kHgIncomplete);
    rig.step(kHangarA);
    ASSERT_EQ(rig.s().step, 3);
    rig.step(); // the panel cursor starts at 0; a move brings it into 3..4
    rig.step(kHangarDown);
    EXPECT_GE(rig.s().panel_cursor, 3);
    // Back goes to item 4 and does not close the panel; a second back there does nothing, and
    // accept closes it to the cards.
    rig.step(kHangarB);
    EXPECT_EQ(rig.s().panel_cursor, 4);
    EXPECT_TRUE(rig.step(kHangarB).empty());
    rig.step(kHangarA);
    EXPECT_EQ(rig.s().step, 2);
}

TEST(HangarScreen, MakingThePlayersMachineTakesEffectWhenTheMessageCloses)
{
    HangarRig rig(13);
    rig.open();
    rig.move_to(kHgUnarmed);
    rig.step(kHangarA);
    rig.step(kHangarA); // item 0
    EXPECT_EQ(rig.s().step, 5);
    EXPECT_EQ(rig.s().message, 0);
    // The message is up but the world still has the old selection. The change is made by the press
    // that closes the message, so code that reads garages.selected in between sees the previous
    // machine.
    EXPECT_EQ(rig.world->garages.selected, kHgReady);
    const std::vector<int> cues = rig.step(kHangarA);
    EXPECT_TRUE(hangar_has(cues, 42));
    EXPECT_EQ(rig.world->garages.selected, kHgUnarmed);
    EXPECT_EQ(rig.s().selected_garage, kHgUnarmed);
    // The screen is back on the cards, not in the panel, so choosing the same item again takes two
    // presses.
    EXPECT_EQ(rig.s().step, 2);
    EXPECT_EQ(rig.s().message, -1);

    // Already the player's machine: message 5 and back to the panel.
    rig.step(kHangarA);
    rig.step(kHangarA);
    EXPECT_EQ(rig.s().message, 5);
    rig.step(kHangarA);
    EXPECT_EQ(rig.s().step, 3);
}

TEST(HangarScreen, KeepModeRefusesMachinesThatAreNotReady)
{
    struct Case {
        std::int32_t garage;
        std::int32_t message; // -1: the keep panel opens
    };
    // A complete machine without a weapon has a message of its own, 7, while incomplete, empty and
    // locked garages share 1. A locked garage brings no buy question here, unlike in the normal
    // hangar.
    const Case cases[] = {{kHgReady, -1}, {kHgUnarmed, 7}, {kHgIncomplete, 1}, {kHgEmpty, 1}, {kHgLocked, 1}};
    for (const Case& c : cases) {
        HangarRig rig(43);
        rig.open();
        rig.move_to(c.garage);
        rig.step(kHangarA);
        EXPECT_EQ(rig.s().message, c.message) << c.garage;
        EXPECT_EQ(rig.s().step, c.message < 0 ? 3 : 5) << c.garage;
        if (c.message >= 0) {
            // Closing message 1 raises cue 42 and closing 7 does not; both return to the cards.
            EXPECT_EQ(hangar_has(rig.step(kHangarA), 42), c.message == 1) << c.garage;
            EXPECT_EQ(rig.s().step, 2);
        }
    }
}

TEST(HangarScreen, BuyingALockedGarage)
{
    struct Case {
        std::int32_t money;
        std::uint16_t answer_move; // 0: stay on no
        std::int32_t message;
        std::int32_t money_after;
        bool bought;
    };
    const Case cases[] = {
        {10000, kHangarLeft, 3, 0, true},
        {9999, kHangarLeft, 4, 9999, false},
        {50000, 0, -1, 50000, false},
    };
    for (const Case& c : cases) {
        HangarRig rig(13);
        // Set before the screen opens, so the money is in place for the entry as well.
        rig.world->story.money = c.money;
        rig.open();
        rig.move_to(kHgLocked);
        rig.step(kHangarA);
        ASSERT_EQ(rig.s().step, 4);
        // The question opens on 1, which is no, so a hasty second accept does not spend money. A
        // move left goes to yes.
        EXPECT_EQ(rig.s().panel_cursor, 1);
        if (c.answer_move != 0) {
            EXPECT_TRUE(hangar_has(rig.step(c.answer_move), 4));
        }
        const std::vector<int> cues = rig.step(kHangarA);
        // Cue 27 belongs to a completed purchase; a refusal for lack of money does not raise it.
        EXPECT_EQ(hangar_has(cues, 27), c.bought) << c.money;
        EXPECT_EQ(rig.s().message, c.message) << c.money;
        EXPECT_EQ(rig.world->story.money, c.money_after);
        // The shift binds tighter than the mask, so this reads bit 5 of `unlocked`.
        EXPECT_EQ((rig.world->garages.unlocked >> kHgLocked & 1u) != 0, c.bought);
        // Answering no leaves no message to close. A further press would then land on the card and
        // ask again.
        if (c.message >= 0)
            rig.step(kHangarA);
        EXPECT_EQ(rig.s().step, 2);
    }
}

TEST(HangarScreen, CardsAndMarksOfEachGarage)
{
    HangarRig rig(13);
    rig.open();
    rig.step();
    struct Case {
        const char* what;
        std::int32_t garage;
        std::uint32_t card_colour;
        std::vector<std::int32_t> shown;
        std::vector<std::int32_t> not_shown;
    };
    // Body 0 is class 3: icon 1582.
    const Case cases[] = {
        {"ready and selected", kHgReady, 0xFFFF9400u, {1549, 1582, 1576}, {1529, 1528, 1585, 1586, 1587}},
        {"unarmed", kHgUnarmed, 0xFFF0F0F0u, {1582, 1576, 1586}, {1549, 1585, 1587}},
        {"incomplete", kHgIncomplete, 0xFFF0F0F0u, {1582, 1576, 1585}, {1586, 1587}},
        {"empty", kHgEmpty, 0xFFF0F0F0u, {1528}, {1576}},
        {"overweight", kHgOverweight, 0xFFF0F0F0u, {1582, 1576, 1587}, {1586}},
        {"locked", kHgLocked, 0xFFF0F0F0u, {1529}, {1528, 1576}},
    };
    const float card0 = rig.s().card_x[0];
    EXPECT_EQ(card0, 149.0f);
    // Counts the sprites of a texture that start within one card's width, 269, from x. Without the
    // range, the same icon on a neighbouring card would be counted too.
    const auto near_card = [&](std::int32_t texture, float x) {
        std::int32_t n = 0;
        for (const ui_test::SeenSprite& seen : ui_test::seen_sprites_of(rig.ui, texture))
            n += seen.x >= x && seen.x < x + 269.0f ? 1 : 0;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float x = rig.s().card_x[std::size_t(c.garage)];
        // The number textures follow each other from 1538, one per garage, so a garage's number
        // can be found without knowing its card's place.
        const auto numbers = ui_test::seen_sprites_of(rig.ui, 1538 + c.garage);
        ASSERT_EQ(numbers.size(), 1u);
        EXPECT_EQ(numbers[0].x, x + 238.0f);
        // Cards share texture 1531, so the right one is picked by its x. Its colour is orange for
        // the selected garage and light grey for the others.
        bool card_seen = false;
        for (const ui_test::SeenSprite& seen : ui_test::seen_sprites_of(rig.ui, 1531)) {
            if (seen.x == x) {
                card_seen = true;
                EXPECT_EQ(seen.color, c.card_colour);
            }
        }
        EXPECT_TRUE(card_seen);
        for (const std::int32_t t : c.shown)
            EXPECT_EQ(near_card(t, x), 1) << t;
        for (const std::int32_t t : c.not_shown)
            EXPECT_EQ(near_card(t, x), 0) << t;
    }
    // The overweight mark of an armed machine stands at y 210, under a no-weapon mark at 162.
    const auto over = ui_test::seen_sprites_of(rig.ui, 1587);
    ASSERT_FALSE(over.empty());
    EXPECT_EQ(over[0].y, 210.0f);
    // The exit card by where the hangar came from.
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 1530).size(), 1u);
    // The exit card has one texture per origin: 1530 for caller 13, 1524 for 3 and 1525 for 43.
    // The other callers must not show 1530 as well.
    for (const auto& [caller, texture] : {std::pair{3, 1524}, std::pair{43, 1525}}) {
        HangarRig other(caller);
        other.open();
        other.step();
        EXPECT_EQ(ui_test::seen_sprites_of(other.ui, texture).size(), 1u) << caller;
        EXPECT_TRUE(ui_test::seen_sprites_of(other.ui, 1530).empty()) << caller;
    }
}

TEST(HangarScreen, TheTabRowAndTheCursorTab)
{
    HangarRig rig(13);
    rig.open();
    // Gives the tab row time to come to rest; the positions below are the final ones.
    for (int i = 0; i < 40; ++i)
        rig.step();
    for (std::int32_t k = 0; k < 10; ++k)
        EXPECT_EQ(rig.s().tabs.x[std::size_t(k)], 65 + 32 * k) << k;
    const auto cursor_tab = ui_test::seen_sprites_of(rig.ui, 1554);
    // Garage 0 is both the selected and the cursor garage: orange, then the pulsing cursor.
    ASSERT_EQ(cursor_tab.size(), 2u);
    EXPECT_EQ(cursor_tab[0].color, 0xFFFF9400u);
    EXPECT_EQ(cursor_tab[1].color, 0xFFFFCD00u);
    EXPECT_NE(cursor_tab[1].flags & 0x2000u, 0u);
    // The clickable area is the 16 wide tab less 4 on either side. Tab 3 stands at 65 + 96 = 161,
    // so its area runs from 165 to 173. Entry 10, the exit card, has a place of its own outside
    // the row.
    EXPECT_EQ(rig.s().list_rects[3].x0, float(65 + 32 * 3 + 4));
    EXPECT_EQ(rig.s().list_rects[3].x1, float(65 + 32 * 3 + 16 - 4));
    EXPECT_EQ(rig.s().list_rects[10].x0, 349.0f);
    EXPECT_EQ(rig.s().list_rects[10].y1, 384.0f + 15.0f);
}

TEST(HangarScreen, TheStandShowsTheCursorGarageAndTwoNeighboursEachSide)
{
    struct Case {
        std::int32_t cursor;
        std::vector<std::int32_t> garages;
    };
    // Owned with machines: 0, 1, 2, 4; 3 empty; 5..9 locked.
    const Case cases[] = {
        {0, {0, 1, 2}},    // 10 is the exit card, 9 locked
        {2, {2, 1, 0, 4}}, // 3 empty
        {10, {0, 1}},      {4, {4, 2}}, {7, {}},
    };
    HangarRig rig(13);
    // One update does the entry that fills in the garage marks; after that the cursor can be
    // written directly.
    rig.step();
    for (const Case& c : cases) {
        rig.s().cursor = c.cursor;
        EXPECT_EQ(hangar_stand_garages(rig.s()), c.garages) << c.cursor;
    }
}

TEST(HangarScreen, StandMachinesTurnByTheirCards)
{
    HangarScreen s;
    s.cursor = 2;
    s.card_x[2] = 149.0f;
    s.card_x[3] = 149.0f + 269.0f;
    // Two cards to the left of the cursor's card; card 3 above is one to the right.
    s.card_x[1] = 149.0f - 2.0f * 269.0f;
    // The result is 7 for each card of distance: 0 here, 7 for one card right and -14 for two
    // left. The angle is 0.4 plus 0.4 per card, which gives 0.8 and -0.4. Only the machine under
    // the cursor gets a spin.
    EXPECT_EQ(hangar_stand_pose(s, 2), 0.0f);
    EXPECT_EQ(s.machine_angle[2], 0.4f);
    EXPECT_EQ(s.machine_spin[2], 0.25f);
    s.machine_angle[2] = 1.5f; // turning already: kept
    hangar_stand_pose(s, 2);
    EXPECT_EQ(s.machine_angle[2], 1.5f);
    EXPECT_NEAR(hangar_stand_pose(s, 3), 7.0f, 1e-4f);
    EXPECT_NEAR(s.machine_angle[3], 0.8f, 1e-5f);
    EXPECT_EQ(s.machine_spin[3], 0.0f);
    EXPECT_NEAR(hangar_stand_pose(s, 1), -14.0f, 1e-4f);
    EXPECT_NEAR(s.machine_angle[1], -0.4f, 1e-5f);
    // Card 10 is the exit card and has no machine to turn.
    EXPECT_EQ(hangar_stand_pose(s, 10), 0.0f);
}

// The machine panel pops in over 4 growing and 8 settling updates: flat and widening, then
// opening upright, whole at the eighth update after it started; only then are its items drawn.
TEST(HangarScreen, ThePanelPopsInOverEightUpdates)
{
    HangarRig rig(13);
    LayoutTable items;
    items.name = "hangar_garage_card_sprites";
    for (std::int32_t r = 0; r < 15; ++r)
        items.sprites.push_back(
            LayoutSprite{r == 5 || r == 9 ? -1 : 3000 + r, 300.0f, 160.0f, 261, 0xFFFFFFFFu, 1.0f, 0});
    rig.ui.layouts["hangar"] = {items};
    rig.open();
    rig.move_to(kHgReady);
    rig.step(kHangarA);
    ASSERT_EQ(rig.s().step, 3);
    std::int32_t first_items = -1;
    // t counts updates after the press that opened the panel.
    for (std::int32_t t = 1; t <= 14; ++t) {
        rig.step();
        const auto panel = ui_test::seen_sprites_of(rig.ui, 1532);
        ASSERT_EQ(panel.size(), 1u) << t;
        EXPECT_GE(panel[0].scale_y, 0.05f) << t;
        // The upright opening covers updates 5 to 8, so update 6 is two of its four parts: 0.05 +
        // 0.95 * 2 / 4 = 0.525.
        if (t == 6) {
            EXPECT_NEAR(panel[0].scale_y, 0.05f + 0.95f * 2.0f / 4.0f, 1e-5f);
        }
        if (first_items < 0 && !ui_test::seen_sprites_of(rig.ui, 3000).empty())
            first_items = t;
    }
    EXPECT_EQ(first_items, 8);
}

TEST(HangarScreen, ThePanelCoversTheItemsThatCannotBeChosen)
{
    struct Case {
        const char* what;
        std::int32_t caller;
        std::int32_t garage;
        std::vector<float> covers; // y of each cover
        std::int32_t panel;
        std::int32_t lit; // the highlight row's texture
    };
    // Covers lie 21 apart, starting at 169 for item 0. The test drive is item 1, so another
    // complete machine has its cover at 190, and an incomplete one has items 0 to 2 covered.
    // Highlights start at row 10: 3010 is item 0, and 3013 is item 3, the first an incomplete
    // machine offers. The keep panel takes its highlight from the second table, hence 3100.
    const Case cases[] = {
        {"the player's machine", 13, kHgReady, {}, 1532, 3010},
        {"another complete machine", 13, kHgUnarmed, {190.0f}, 1532, 3010},
        {"an incomplete machine", 13, kHgIncomplete, {169.0f, 190.0f, 211.0f}, 1532, 3013},
        {"the keep panel", 43, kHgReady, {}, 1583, 3100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HangarRig rig(c.caller);
        LayoutFile layout;
        LayoutTable items;
        items.name = "hangar_garage_card_sprites";
        for (std::int32_t r = 0; r < 15; ++r) {
            LayoutSprite row;
            row.sprite = r == 5 || r == 9 ? -1 : 3000 + r;
            row.x = 300.0f;
            // Rows are 20 apart so that the rectangles checked at the end reveal which row they
            // were built from.
            row.y = 160.0f + 20.0f * float(r);
            row.blend = 261;
            row.color = 0xFFFFFFFFu;
            row.z = 1.0f;
            items.sprites.push_back(row);
        }
        layout.push_back(items);
        LayoutTable keep_lit;
        keep_lit.name = "hangar_garage_card_sprites_2";
        for (std::int32_t r = 0; r < 3; ++r)
            keep_lit.sprites.push_back(LayoutSprite{3100 + r, 300.0f, 200.0f, 262, 0xFFFFFFFFu, 1.0f, 0});
        layout.push_back(keep_lit);
        rig.ui.layouts["hangar"] = layout;
        rig.open();
        rig.move_to(c.garage);
        rig.step(kHangarA);
        ASSERT_EQ(rig.s().step, 3);
        for (int i = 0; i < 14; ++i)
            rig.step(); // the pop-in settles
        EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, c.panel).size(), 1u);
        std::vector<float> covers;
        for (const ui_test::SeenSprite& seen : ui_test::seen_sprites_of(rig.ui, 1548))
            covers.push_back(seen.y);
        EXPECT_EQ(covers, c.covers);
        EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, c.lit).size(), 1u);
        EXPECT_EQ(rig.s().panel_rects[0].x0, 300.0f);
        // The items of the keep panel begin at row 6, and 160 + 6 * 20 = 280; those of the normal
        // panel begin at row 0.
        EXPECT_EQ(rig.s().panel_rects[0].y0, c.caller == 43 ? 280.0f : 160.0f);
    }
}

} // namespace
