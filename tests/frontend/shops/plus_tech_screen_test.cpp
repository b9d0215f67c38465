/*
 * Runs the tuning shop by calling its update once per step with a chosen pad press or pointer
 * state, then looks at the step reached, the cues, the sprites drawn, and the money and tunes in
 * the world. PlusTechRig builds a small catalogue and stock whose prices are easy to work out, and
 * its helpers walk from the menu to the part meter or the chip list. No fade runs by itself here:
 * tests set ui.fade_phase to 2 for black and to 0 for faded in. A few tests call the tune, table
 * and draw functions directly.
 */
#include "frontend/shops/plus_tech_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "tables/part_catalogue.h"
#include "tables/tune_curve.h"
#include "ui/layouts/layout_file.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// The previous state from which the shop's first update gives its welcome cue.
constexpr std::int32_t kTownMap = 41;

// Builds a curve that is `base` at level 0 and has moved by `at_max` at level 99. `negative` is
// the sign of that change below zero: with 1 the value rises both ways, with -1 it falls. For base
// 1000 and at_max 990 a level is worth 10, so levels 10 and -10 both give 1100.
TuneCurve shop_curve(double base, double at_max, int negative)
{
    TuneCurve c;
    c.mode = 2;
    c.base = base;
    c.at_max = at_max;
    c.negative = negative;
    return c;
}

// Builds a stock slot holding one part. The name is one glyph code followed by the -1 that ends
// it, so the part counts as named.
OwnedPart owned_slot(std::int16_t kind, std::int16_t part, std::int8_t garage, std::int8_t tune)
{
    OwnedPart p = empty_owned_part();
    p.kind = kind;
    p.part = part;
    p.garage = garage;
    p.tune = tune;
    p.name[0] = 1;
    p.name[1] = -1;
    return p;
}

// The tuning shop on a recording Ui: a body on garage 0 with two one-socket options, and
// chips at levels 10 and 99 when asked.
struct PlusTechRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit PlusTechRig(bool chips = true, std::int32_t caller = kTownMap)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        // The front end gets only a plain pointer; the rig keeps ownership of the world.
        front_end.world = world.get();
        PartCatalogue& c = *front_end.catalogue;
        c.bodies.resize(1);
        c.bodies[0].name_sjis = "BODY";
        c.bodies[0].price = shop_curve(1000, 990, 1); // 1000 + 10 a level either way
        c.bodies[0].sockets = shop_curve(4, 4, -1);   // 0 at -99, 4 at 0
        c.bodies[0].weight = shop_curve(1000, 0, 1);
        c.options.resize(1);
        // Each option takes one socket, so the rig's two options need a body with at least 2.
        c.options[0].sockets = 1;
        c.chips.resize(2);
        for (ChipRow& chip : c.chips) {
            chip.price = shop_curve(100, 99, 1); // 100 + a level
            chip.lock_range_a = shop_curve(0, 999, 1);
            chip.lock_range_b = shop_curve(0, 999, 1);
        }
        Garages& g = world->garages;
        // Slots and builds are emptied first, so the lists hold only what is placed below.
        g.owned.fill(empty_owned_part());
        g.builds.fill(empty_garage_build());
        g.owned[0] = owned_slot(0, 0, 0, 0);
        g.owned[1] = owned_slot(5, 0, 0, 0);
        g.owned[2] = owned_slot(5, 0, 0, 0);
        if (chips) {
            // Chips start on no garage. They use rows 0 and 1 and differ in level, which is how
            // the tests find them again once the list is sorted.
            g.owned[3] = owned_slot(4, 0, -1, 10);
            g.owned[4] = owned_slot(4, 1, -1, 99);
        }
        g.builds[0].body = 0;
        // Builds refer to parts by slot index: 1 and 2 are the two options in `owned`. The garage
        // number in those slots agrees with this, as both sides describe the same fitting.
        g.builds[0].option[0] = 1;
        g.builds[0].option[1] = 2;
        g.unlocked = 1;
        g.selected = 0;
        world->story.money = 100000;
        world->story.rules.tune_divisor = 1;
        // The screen has to be in place first, since s() reads it out of the variant.
        // `previous_state` decides whether the first update gives the welcome.
        front_end.screen = PlusTechScreen{};
        front_end.previous_state = caller;
        plus_tech_enter(front_end, ui);
    }
    // Returns a reference, so tests can set a level or cursor directly. std::get throws if the
    // front end holds another screen.
    PlusTechScreen& s() { return std::get<PlusTechScreen>(front_end.screen); }
    // Plays one update and returns the cue numbers it gave. Cues and sprites are cleared
    // beforehand, so afterwards both lists hold this update's alone.
    std::vector<int> step(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        // The press goes into both the pressed and the repeat fields, as a new press would, so it
        // works for accepting as well as for moving a cursor or level.
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        plus_tech_update(front_end, ui);
        // One-update input is wiped here so that it does not act again. The pointer's position and
        // its `present`, `held` and `released` flags are left alone, so a drag lasts over several
        // steps until the test ends it.
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.wheel = 0;
        ui.pointer.moved = false;
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues)
            cues.push_back(c.cue);
        return cues;
    }
    void to_menu()
    {
        // The first update is played apart from the loop, which then runs until the menu has faded
        // in.
        step();
        while (s().step == kPlusTechMenuFadeIn)
            step();
    }
    // Through the fades from the dial into a view.
    void open(std::int32_t item)
    {
        to_menu();
        if (item == 1)
            step(kPadRight);
        step(kPadA);
        // The switch waits for black, so the test supplies it: the next update opens the view, and
        // setting the phase back to 0 lets the one after that take input.
        ui.fade_phase = 2;
        step();
        ui.fade_phase = 0;
        step();
    }
    void to_level()
    {
        open(0);
        step(kPadA);    // tab 0, bodies
        step();         // the list fills
        step(kPadA);    // the body
        ui.tick += 100; // the panels have popped in
    }
    void to_chips()
    {
        open(1);
        // Up to forty updates give the carousel time to come to rest. The loop ends early if the
        // shop leaves the list, as it does when there is no chip.
        for (int i = 0; i < 40 && s().step == kPlusTechChipList; ++i)
            step();
    }
};

TEST(PlusTechMenu, BackTurnsToLeaveAndLeavingFadesFirst)
{
    PlusTechRig rig;
    EXPECT_EQ(rig.step(), (std::vector<int>{25}));
    rig.to_menu();
    EXPECT_EQ(rig.s().step, kPlusTechMenu);
    // Back does not leave at once. It only moves the cursor to item 2, and the cue and the turning
    // of the dial follow on the next update.
    EXPECT_EQ(rig.step(kPadB), std::vector<int>{});
    EXPECT_EQ(rig.s().menu_cursor, 2);
    EXPECT_EQ(rig.s().step, kPlusTechMenu);
    EXPECT_EQ(rig.step(), (std::vector<int>{23}));
    EXPECT_TRUE(rig.s().dial_turning);
    // The turn ends within nine more updates, after which menu_previous has caught up with the
    // cursor.
    for (int i = 0; i < 9; ++i)
        rig.step();
    EXPECT_FALSE(rig.s().dial_turning);
    EXPECT_EQ(rig.s().menu_previous, 2);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{26}));
    EXPECT_EQ(rig.s().step, kPlusTechLeaving);
    EXPECT_EQ(rig.ui.fade_phase, 1);
    // The fade is still at phase 1 here, so no exit may be reported yet.
    rig.step();
    EXPECT_EQ(rig.front_end.exit_index, -1);
    rig.ui.fade_phase = 2;
    rig.step();
    EXPECT_EQ(rig.front_end.exit_index, 0);
    EXPECT_EQ(rig.s().step, kPlusTechDone);
    // Clearing the exit shows that the finished step reports it only once; a further update leaves
    // it at -1.
    rig.front_end.exit_index = -1;
    rig.step();
    EXPECT_EQ(rig.front_end.exit_index, -1);
    // The colour is set to something else first, so that the check proves leaving restores opaque
    // black.
    rig.ui.clear_colour = 0;
    plus_tech_leave(rig.front_end, rig.ui);
    EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);
}

TEST(PlusTechMenu, WelcomeOnlyFromTheTownMap)
{
    // State 13 stands for any caller other than the town map; the first update is then silent.
    PlusTechRig rig(true, 13);
    EXPECT_EQ(rig.step(), std::vector<int>{});
}

TEST(PlusTechSteps, TheDialOpensEachView)
{
    struct Case {
        std::int32_t item;
        std::vector<std::int32_t> steps; // after: accept, black, faded in
    };
    const Case cases[] = {
        {0, {kPlusTechSwitch, kPlusTechViewOpen, kPlusTechTabs}},
        {1, {kPlusTechSwitch, kPlusTechViewOpen, kPlusTechChipList}},
    };
    for (const Case& c : cases) {
        PlusTechRig rig;
        rig.to_menu();
        if (c.item == 1)
            rig.step(kPadRight);
        rig.step(kPadA);
        EXPECT_EQ(rig.s().step, c.steps[0]);
        // `mode` changes as soon as the item is accepted, whereas `view` changes only under black.
        // Until then the old view is still the one on display.
        EXPECT_EQ(rig.s().mode, c.item + 1);
        rig.step();
        EXPECT_EQ(rig.s().step, c.steps[0]) << "waits for black";
        rig.ui.fade_phase = 2;
        rig.step();
        EXPECT_EQ(rig.s().step, c.steps[1]);
        EXPECT_EQ(rig.s().view, c.item + 1);
        EXPECT_EQ(rig.s().song.y, 419);
        rig.ui.fade_phase = 0;
        rig.step();
        EXPECT_EQ(rig.s().step, c.steps[2]);
    }
}

TEST(PlusTechSteps, PartTuningWalk)
{
    // Each row: the press, then the step it leads to.
    PlusTechRig rig;
    rig.open(0);
    ASSERT_EQ(rig.s().step, kPlusTechTabs);
    // The first accept on the meter does nothing because the level is unchanged; one press to the
    // right makes it open the pay box. That box starts on no, so an accept returns to the meter.
    // Back stays inside the box, and only left followed by accept pays. On the tabs, back does not
    // leave either: the accept after it does.
    const std::pair<std::uint16_t, std::int32_t> walk[] = {
        {kPadA, kPlusTechListFill}, {0, kPlusTechPartList},      {kPadB, kPlusTechTabs},
        {kPadA, kPlusTechListFill}, {0, kPlusTechPartList},      {kPadA, kPlusTechLevel},
        {kPadA, kPlusTechLevel},    {kPadRight, kPlusTechLevel}, {kPadA, kPlusTechPay},
        {kPadA, kPlusTechLevel},    {kPadA, kPlusTechPay},       {kPadB, kPlusTechPay},
        {kPadB, kPlusTechPay},      {kPadLeft, kPlusTechPay},    {kPadA, kPlusTechPartBox},
        {kPadA, kPlusTechListFill}, {0, kPlusTechPartList},      {kPadB, kPlusTechTabs},
        {kPadB, kPlusTechTabs},     {kPadA, kPlusTechSwitch},
    };
    for (const auto& [press, want] : walk) {
        rig.step(press);
        EXPECT_EQ(rig.s().step, want) << "press " << press;
    }
    EXPECT_EQ(rig.s().mode, 0);
}

TEST(PlusTechPartTuning, PaysTheDifferenceAndWritesTheTune)
{
    struct Case {
        std::int32_t money;
        std::int32_t divisor;
        std::int32_t presses; // right presses from level 0
        std::int32_t want_box;
        std::int32_t want_money;
    };
    // A level costs 10 either way, so ten presses cost 100 and a divisor of 2 makes that 50.
    // Divisor 0 means free, not a division. Tuning down is paid for as well: 1000 - 100 = 900.
    const Case cases[] = {
        {100, 1, 10, 1, 0}, // exactly the price
        {99, 1, 10, 0, 99}, // one short
        {50, 2, 10, 1, 0},  // halved
        {0, 0, 10, 1, 0},   // free
        {1000, 1, -10, 1, 900},
    };
    for (const Case& c : cases) {
        PlusTechRig rig;
        // Money and divisor are set before the walk to the meter, so that everything on the way
        // sees the same values.
        rig.world->story.money = c.money;
        rig.world->story.rules.tune_divisor = std::int16_t(c.divisor);
        rig.to_level();
        ASSERT_EQ(rig.s().step, kPlusTechLevel);
        for (int i = 0; i < std::abs(c.presses); ++i)
            rig.step(c.presses > 0 ? kPadRight : kPadLeft);
        EXPECT_EQ(rig.s().level, c.presses);
        rig.step(kPadA);
        EXPECT_EQ(rig.s().message, c.want_box) << c.money;
        if (c.want_box == 1) {
            // The box opens on 1, which is no; left moves to 0, and accepting there pays, writes
            // the tune and gives cue 27.
            EXPECT_EQ(rig.s().answer, 1);
            rig.step(kPadLeft);
            EXPECT_EQ(rig.s().answer, 0);
            EXPECT_EQ(rig.step(kPadA), (std::vector<int>{27}));
            EXPECT_EQ(rig.world->garages.owned[0].tune, c.presses);
            EXPECT_EQ(rig.s().message, 2);
        } else {
            EXPECT_EQ(rig.s().step, kPlusTechPartBox);
            // The refusal box returns to the meter with the tune unwritten.
            rig.step(kPadA);
            EXPECT_EQ(rig.s().step, kPlusTechLevel);
            EXPECT_EQ(rig.world->garages.owned[0].tune, 0);
        }
        EXPECT_EQ(rig.world->story.money, c.want_money) << c.money;
    }
}

TEST(PlusTechPartTuning, AnUnchangedLevelAcceptsNothing)
{
    PlusTechRig rig;
    rig.to_level();
    // The level still equals the part's tune of 0, so there is nothing to pay for; accepting gives
    // no cue and opens no box.
    EXPECT_EQ(rig.step(kPadA), std::vector<int>{});
    EXPECT_EQ(rig.s().step, kPlusTechLevel);
}

TEST(PlusTechPartTuning, TheMeterFollowsThePointer)
{
    struct Case {
        float x;
        std::int32_t level;
    };
    // Level 0 lies at x 207 with one level per pixel, so 250 gives 43. Half a pixel rounds away
    // from zero, to -1 or 1. Positions 100 and 400 would give -107 and 193 and are held at -99 and
    // 99.
    const Case cases[] = {{207.0f, 0}, {206.5f, -1}, {207.5f, 1}, {100.0f, -99}, {400.0f, 99}, {250.0f, 43}};
    for (const Case& c : cases) {
        PlusTechRig rig;
        rig.to_level();
        rig.ui.pointer.present = true;
        rig.ui.pointer.x = 200.0f;
        rig.ui.pointer.y = 300.0f;
        rig.ui.pointer.clicked = true;
        rig.ui.pointer.held = true;
        // The first update only takes hold of the meter. step() then clears the click, so the next
        // one follows the moved pointer as a drag.
        rig.step();
        EXPECT_TRUE(rig.s().meter_drag);
        rig.ui.pointer.x = c.x;
        rig.ui.pointer.held = true;
        rig.step();
        EXPECT_EQ(rig.s().level, c.level) << c.x;
        // The click that started the drag inside the accept area did not accept.
        EXPECT_EQ(rig.s().step, kPlusTechLevel);
        // Letting go ends the drag; `held` is dropped by hand because step() keeps it.
        rig.ui.pointer.held = false;
        rig.ui.pointer.released = true;
        rig.step();
        EXPECT_FALSE(rig.s().meter_drag);
    }
}

TEST(PlusTechPartTuning, WheelStopsAtBothEnds)
{
    PlusTechRig rig;
    rig.to_level();
    // Starting one short of the end makes the five wheel notches overshoot, so the result has to
    // be held at the limit.
    rig.s().level = 98;
    rig.ui.pointer.wheel = 5;
    rig.step();
    EXPECT_EQ(rig.s().level, 99);
    rig.s().level = -98;
    rig.ui.pointer.wheel = -5;
    rig.step();
    EXPECT_EQ(rig.s().level, -99);
}

TEST(PlusTechPartTuning, ABodyTunedBelowItsOptionsLosesThem)
{
    PartCatalogue catalogue;
    catalogue.bodies.resize(1);
    catalogue.bodies[0].sockets = shop_curve(4, 4, -1);
    catalogue.options.resize(1);
    catalogue.options[0].sockets = 1;
    // Makes sure of the test's premise: at -60 the sockets are 4 - 4 x 60 / 99, about 1.6 and so
    // 1, too few for two options. At -20 they are about 3.2, which still holds both.
    ASSERT_LT(std::int32_t(part_curve_value(catalogue.bodies[0].sockets, -60)), 2);
    Garages g{};
    g.owned.fill(empty_owned_part());
    g.builds.fill(empty_garage_build());
    g.owned[0] = owned_slot(0, 0, 3, 0);
    g.owned[1] = owned_slot(5, 0, 3, 0);
    g.owned[7] = owned_slot(5, 0, 3, 0);
    g.builds[3].body = 0;
    // The options sit at positions 0, 4 and 9, so the clearing must go through the whole array and
    // not stop at the first gap.
    g.builds[3].option[0] = 1;
    g.builds[3].option[4] = 7;
    g.builds[3].option[9] = 300; // no slot: only the build's reference goes
    // Still enough sockets: nothing comes off.
    EXPECT_FALSE(plus_tech_apply_tune(catalogue, g, 0, -20));
    EXPECT_EQ(g.owned[0].tune, -20);
    EXPECT_EQ(g.builds[3].option[0], 1);
    // The return value tells whether options came off; the tune is written in both cases.
    EXPECT_TRUE(plus_tech_apply_tune(catalogue, g, 0, -60));
    EXPECT_EQ(g.owned[0].tune, -60);
    for (const std::int16_t option : g.builds[3].option)
        EXPECT_EQ(option, -1);
    // Both sides of the fitting are undone: the build drops its references and the option slots
    // return to garage -1, so they can be used elsewhere. The body itself stays on.
    EXPECT_EQ(g.owned[1].garage, -1);
    EXPECT_EQ(g.owned[7].garage, -1);
    EXPECT_EQ(g.builds[3].body, 0);
    EXPECT_EQ(g.owned[0].garage, 3);
}

TEST(PlusTechPartTuning, TheBoxSaysWhetherOptionsCameOff)
{
    for (const bool on_garage : {true, false}) {
        PlusTechRig rig;
        // Only the part's garage number is changed; the build still names the body. The options
        // therefore staying on shows that the garage number decides.
        if (!on_garage)
            rig.world->garages.owned[0].garage = -1;
        rig.to_level();
        // Sixty levels down leave 1 socket for two options. The price of 600 is well within the
        // rig's money.
        for (int i = 0; i < 60; ++i)
            rig.step(kPadLeft);
        rig.step(kPadA);
        rig.step(kPadLeft);
        rig.step(kPadA);
        // Box 3 reports that options came off, box 2 a plain success.
        EXPECT_EQ(rig.s().message, on_garage ? 3 : 2);
        EXPECT_EQ(rig.world->garages.builds[0].option[0], on_garage ? -1 : 1);
    }
}

TEST(PlusTechChips, NoChipShowsBoxEightAndGoesBack)
{
    // With no chip in stock, opening the view ends in box 8 instead of the list, and accepting it
    // starts the switch back to the menu.
    PlusTechRig rig(false);
    rig.open(1);
    EXPECT_EQ(rig.s().step, kPlusTechChipBox);
    EXPECT_EQ(rig.s().message, 8);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kPlusTechSwitch);
    EXPECT_EQ(rig.s().mode, 0);
}

TEST(PlusTechChips, AChipAtTheTopAsksFirst)
{
    PlusTechRig rig;
    rig.to_chips();
    ASSERT_TRUE(chip_carousel_ready(rig.s().carousel));
    // The chip lists sort by name; find the one at 99.
    const std::vector<PartListEntry>& chips = rig.s().lists[4].entries;
    ASSERT_EQ(chips.size(), 2u);
    const std::int32_t top = chips[0].tune == 99 ? 0 : 1;
    // Setting `cursor` and `shown` together keeps the carousel at rest, so the accept below is
    // taken at once.
    rig.s().carousel.cursor = rig.s().carousel.shown = top;
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kPlusTechChipAsk);
    EXPECT_EQ(rig.s().message, 9);
    // This box opens on yes, unlike the pay boxes, so a single accept goes on to the meter.
    EXPECT_EQ(rig.s().answer, 0);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kPlusTechChipLevel);
    // At 99 the level can't rise, so it stays equal to the chip's tune and the accept below finds
    // nothing to pay for.
    rig.step(kPadRight);
    EXPECT_EQ(rig.s().chip_level, 99);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().step, kPlusTechChipLevel);
}

TEST(PlusTechChips, TuningUpPaysAndRestartsTheList)
{
    struct Case {
        std::int32_t money;
        std::int32_t want_box;
        std::int32_t want_tune;
    };
    // Going from 10 to 15 costs 115 - 110 = 5. With 4 the shop shows box 5 and the tune stays at
    // 10.
    const Case cases[] = {{5, 7, 15}, {4, 5, 10}, {6, 7, 15}}; // exactly the price pays
    for (const Case& c : cases) {
        PlusTechRig rig;
        rig.to_chips();
        const std::vector<PartListEntry>& chips = rig.s().lists[4].entries;
        const std::int32_t low = chips[0].tune == 10 ? 0 : 1;
        // The slot is copied out now because the list restarts before the tune is checked at the
        // end.
        const std::int32_t slot = chips[std::size_t(low)].slot;
        rig.s().carousel.cursor = rig.s().carousel.shown = low;
        rig.step(kPadA);
        ASSERT_EQ(rig.s().step, kPlusTechChipLevel);
        // Only upwards.
        rig.step(kPadLeft);
        // A chip's own tune is the lowest level that can be chosen, so left has no effect here.
        EXPECT_EQ(rig.s().chip_level, 10);
        for (int i = 0; i < 5; ++i)
            rig.step(kPadRight);
        EXPECT_EQ(rig.s().chip_level, 15);
        EXPECT_EQ(plus_tech_chip_price(rig.front_end, rig.s()), 5);
        // The money is set only now, just before the accept that compares it with the price.
        rig.world->story.money = c.money;
        rig.step(kPadA);
        if (c.money >= 5) {
            EXPECT_EQ(rig.s().message, 6);
            // No goes back to the level.
            rig.step(kPadA);
            EXPECT_EQ(rig.s().step, kPlusTechChipLevel);
            // The box opens on no again, so it takes left and then accept to pay.
            rig.step(kPadA);
            rig.step(kPadLeft);
            EXPECT_EQ(rig.step(kPadA), (std::vector<int>{27}));
            EXPECT_EQ(rig.world->story.money, c.money - 5);
        }
        EXPECT_EQ(rig.s().message, c.want_box);
        EXPECT_EQ(rig.s().step, kPlusTechChipBox);
        rig.step(kPadA);
        EXPECT_EQ(rig.s().step, kPlusTechChipList);
        // After the box the carousel begins again at the first chip, not at the one just tuned.
        EXPECT_EQ(rig.s().carousel.cursor, 0);
        EXPECT_EQ(rig.world->garages.owned[std::size_t(slot)].tune, c.want_tune);
    }
}

TEST(PlusTechTables, NegativeAndMissingRowsAreEmpty)
{
    Ui ui;
    LayoutFile layout;
    LayoutTable help;
    help.name = "plus_tech_chip_help";
    help.layout = "string";
    help.strings = {"first", "second"};
    help.count = 2;
    layout.push_back(help);
    LayoutTable numbers;
    numbers.name = "plus_tech_menu_items";
    numbers.values = {700, 701, 702};
    numbers.count = 3;
    layout.push_back(numbers);
    ui.layouts["plus_tech"] = layout;
    EXPECT_EQ(plus_tech_table_text(ui, "plus_tech_chip_help", 1, 96), "second");
    EXPECT_EQ(plus_tech_table_text(ui, "plus_tech_chip_help", -2, 96), "");
    // The last argument limits the rows: row 1 exists in the table but is not below a limit of 1,
    // so the text is empty. The number lookup answers -1 in the same situations.
    EXPECT_EQ(plus_tech_table_text(ui, "plus_tech_chip_help", 1, 1), "");
    EXPECT_EQ(plus_tech_table_text(ui, "missing", 0, 96), "");
    EXPECT_EQ(plus_tech_table_number(ui, "plus_tech_menu_items", 2, 3), 702);
    EXPECT_EQ(plus_tech_table_number(ui, "plus_tech_menu_items", -1, 3), -1);
    EXPECT_EQ(plus_tech_table_number(ui, "plus_tech_menu_items", 3, 3), -1);
    // A fresh Ui is enough: the dial's texture is the first of the menu items.
    EXPECT_EQ(plus_tech_dial_texture(ui), 700);
}

TEST(PlusTechDraw, TheKnobSitsAtItsLevel)
{
    for (const std::int32_t level : {-99, 0, 99}) {
        PlusTechRig rig;
        rig.to_level();
        rig.s().level = level;
        rig.step();
        const std::vector<ui_test::SeenSprite> knob = ui_test::seen_sprites_of(rig.ui, 1161);
        ASSERT_EQ(knob.size(), 1u);
        // The knob moves one pixel per level around x 203, so the ends lie at 104 and 302.
        EXPECT_FLOAT_EQ(knob[0].x, float(203 + level));
    }
}

// Number fonts whose digits are textures 3900.. so the price's digits can be found.
void add_number_fonts(Ui& ui)
{
    LayoutTable fonts;
    fonts.name = "number_fonts";
    fonts.layout = "NumberFontEntry";
    // The same sixteen textures repeat for each group of 16 rows, so the digits can be recognised
    // whichever font the panel picks.
    for (int i = 0; i < 105 * 16; ++i)
        fonts.font_rows.push_back(NumberFontEntry{3900 + i % 16, 10});
    ui.layouts["font"] = LayoutFile{fonts};
}

// The colours of the tune panel's price digits.
std::vector<std::uint32_t> price_colours(const Ui& ui)
{
    std::vector<std::uint32_t> out;
    // Keys are 0x10000 plus the texture number. The position window keeps only the price, as other
    // numbers on the panel use the same digit textures.
    for (const SpriteQuad& q : ui.draw_list)
        if (q.key >= 0x10000 + 3900 && q.key < 0x10000 + 3916 && q.y >= 330.0f && q.y < 345.0f &&
            q.x > 150.0f && q.x < 280.0f)
            out.push_back(q.color);
    return out;
}

TEST(PlusTechDraw, ThePriceTurnsRedAboveTheMoney)
{
    struct Case {
        std::int32_t money;
        std::uint32_t colour;
    };
    // Ten levels cost 100. Money of exactly 100 keeps the normal colour, matching the rule that
    // the exact price can be paid.
    const Case cases[] = {{99, 0xFFFF0000u}, {100, 0xFFF0F0F0u}, {5000, 0xFFF0F0F0u}};
    for (const Case& c : cases) {
        PlusTechRig rig;
        add_number_fonts(rig.ui);
        rig.world->story.money = c.money;
        rig.to_level();
        for (int i = 0; i < 10; ++i)
            rig.step(kPadRight);
        const std::vector<std::uint32_t> colours = price_colours(rig.ui);
        // Without this check, a price that was not drawn at all would pass the loop below
        // unnoticed.
        ASSERT_FALSE(colours.empty()) << c.money;
        for (const std::uint32_t colour : colours)
            EXPECT_EQ(colour, c.colour) << c.money;
    }
    // Without an entry the price is 0, whatever the money.
    PlusTechRig rig;
    add_number_fonts(rig.ui);
    rig.world->story.money = 0;
    rig.to_level();
    // Kind -1 leaves the card without an entry. Its price of 0 is not above the money of 0, so the
    // digits keep the normal colour.
    rig.s().kind = -1;
    rig.ui.draw_list.clear();
    plus_tech_tune_card_draw(rig.front_end, rig.ui, rig.s(), true);
    const std::vector<std::uint32_t> colours = price_colours(rig.ui);
    ASSERT_FALSE(colours.empty());
    for (const std::uint32_t colour : colours)
        EXPECT_EQ(colour, 0xFFF0F0F0u);
}

// The list rows' names go on the text layer 0 (blend 257), under the cursor on 258.
TEST(PlusTechDraw, TheListNamesLieUnderTheCursor)
{
    PlusTechRig rig;
    // Two glyph codes make the row's name exactly two sprites, which the count below relies on.
    rig.front_end.catalogue->bodies[0].name_glyphs = {31, 32};
    rig.open(0);
    rig.step(kPadA); // tab 0, bodies
    rig.step();      // the list fills
    rig.ui.tick += 100;
    rig.ui.draw_list.clear();
    plus_tech_part_list_draw(rig.front_end, rig.ui, rig.s(), true);
    std::vector<ui_test::SeenSprite> glyphs;
    for (const SpriteQuad& quad : rig.ui.draw_list) {
        const ui_test::SeenSprite seen = ui_test::seen_sprite(quad);
        // Key, row height and left edge together pick out the name of the first list row from the
        // other text.
        if (seen.key == kGlyphFontKey && seen.y == 232.0f && seen.x >= 81.0f)
            glyphs.push_back(seen);
    }
    ASSERT_EQ(glyphs.size(), 2u);
    for (const ui_test::SeenSprite& glyph : glyphs)
        EXPECT_EQ(glyph.blend, 257);
    const std::vector<ui_test::SeenSprite> cursor = ui_test::seen_sprites_of(rig.ui, 1163);
    ASSERT_EQ(cursor.size(), 1u);
    EXPECT_EQ(cursor[0].blend, 258);
}

TEST(PlusTechDraw, WeightAndCapacityOnlyForAPartOnAGarage)
{
    for (const bool on_garage : {true, false}) {
        PlusTechRig rig;
        if (!on_garage)
            rig.world->garages.owned[0].garage = -1;
        rig.to_level();
        // The copy is compared at the end: trying out a level changes what is drawn, never the
        // stock or the builds.
        const Garages before = rig.world->garages;
        rig.step(kPadRight);
        EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 1176).size(), on_garage ? 1u : 0u);
        EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 1177).size(), on_garage ? 1u : 0u);
        EXPECT_TRUE(rig.world->garages == before);
    }
}

TEST(PlusTechDraw, LockBoxesOnlyOnceTheCardHasOpened)
{
    Ui ui;
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    PartCatalogue catalogue;
    catalogue.chips.resize(1);
    catalogue.chips[0].lock_kind_a = 1;
    catalogue.chips[0].lock_kind_b = 5; // any other kind sizes as kind 0
    catalogue.chips[0].lock_range_a = shop_curve(0, 999, 1);
    catalogue.chips[0].lock_range_b = shop_curve(0, 999, 1);
    // The third number in the braces is the card's opening count; the lock boxes appear only when
    // it reaches 6.
    for (std::int32_t c = 0; c <= 6; ++c) {
        ui.draw_list.clear();
        plus_tech_chip_card_draw(ui, catalogue, {10, 10, c}, 0, 0, 50, 10, 5, true);
        const std::vector<ui_test::SeenSprite> a = ui_test::seen_sprites_of(ui, 3680);
        const std::vector<ui_test::SeenSprite> b = ui_test::seen_sprites_of(ui, 3681);
        EXPECT_EQ(a.size(), c == 6 ? 1u : 0u) << c;
        if (c < 6)
            continue;
        ASSERT_EQ(b.size(), 1u);
        // Level 50 gives a range share of about 0.505. The first box is then about 60 + 60.6 =
        // 120.6 wide, divided by 16 because scales are relative to the seeded texture size. Kind 1
        // has a wide box, while kind 5 gets the square one of kind 0.
        const float v = part_curve_value(catalogue.chips[0].lock_range_a, 50) / 999.0f;
        EXPECT_FLOAT_EQ(a[0].scale_x, (60.0f + 120.0f * v) / 16.0f);
        EXPECT_FLOAT_EQ(a[0].scale_y, (20.0f + 40.0f * v) / 16.0f);
        EXPECT_FLOAT_EQ(b[0].scale_x, (70.0f + 90.0f * v) / 16.0f);
        EXPECT_FLOAT_EQ(b[0].scale_y, (70.0f + 90.0f * v) / 16.0f);
    }
}

} // namespace
