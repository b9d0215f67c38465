/*
 * Drives the dealer screen through pad presses and pointer clicks, one update at a time, and
 * checks its steps, cues, cursors, money and drawn sprites. A DealerRun owns the world, front end
 * and Ui and fills them with a tiny catalogue, one day's stock and a layout whose texture ids can
 * be worked out by hand. Opening runs updates until a menu step is reached; leaving runs them
 * until the done step and gives the exit index. State builds up within a run, so the order of
 * presses matters. Waiting loops are bounded, so a stuck screen fails a check instead of hanging.
 */
#include "frontend/shops/dealer_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/inventory_fixture.h"
#include "frontend/shops/dealer_entry.h"
#include "frontend/shops/dealer_purchase.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_file.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/game_state/garage_build.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kFlowTownMap = 41;
constexpr std::int32_t kFlowPrice = 1650; // (1000 + 500) x 1.1

LayoutTable flow_numbers(const char* name, std::vector<double> values)
{
    LayoutTable t;
    t.name = name;
    t.values = std::move(values);
    // Counted from t.values, because the parameter has already been moved from.
    t.count = std::int32_t(t.values.size());
    return t;
}

// The menu buttons side by side, 64 x 24 each; leg id L's buttons are 500 + 2L and 501 + 2L,
// the display pictures 600 + the value index.
LayoutFile flow_layout()
{
    LayoutFile layout;
    // Five x, y pairs, one for each cursor place: the talk at 0, the offers at 1 to 3 and leave at
    // 4.
    layout.push_back(flow_numbers("dealer_menu_button_x", {0, 400, 100, 400, 200, 400, 300, 400, 400, 400}));
    std::vector<double> legs;
    // The first 86 values are leg buttons, two to a leg, and the other 48 are pictures in runs of
    // 16, one run to a mode. Leg 1 gets 502 and 503; mode 1 with display 1 is value 86 + 16 + 1 =
    // 103, which is texture 703.
    for (int i = 0; i < 134; ++i)
        legs.push_back(i < 86 ? 500 + i : 600 + i);
    layout.push_back(flow_numbers("dealer_leg_buttons", legs));
    LayoutTable rows;
    rows.name = "dealer_screen_rows";
    rows.row_numbers = {{0, 1, 2, 3, 0, 0, 0, 0x2a, 0x2b, 0x2c, 0, 0, 0}};
    rows.row_texts = {std::vector<std::string>(13)};
    layout.push_back(rows);
    return layout;
}

// Offer 0 a whole machine (body, leg 1, chip, two weapons), offer 1 one without a chip,
// offer 2 a loadout past the machine list.
struct DealerRun {
    DealerRun()
    {
        ui.cadence = 60;
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 24.0f);
        ui.layouts["dealer"] = flow_layout();
        front_end.world = world.get();
        PartCatalogue& c = *front_end.catalogue;
        c.bodies.resize(1);
        c.bodies[0].price = inventory_test::flat_curve(1000);
        c.legs.resize(2);
        c.legs[1].price = inventory_test::flat_curve(500);
        c.arm_weapons.resize(1);
        c.back_weapons.resize(1);
        c.chips.resize(1);
        c.chips[0].name_glyphs = {11, 12, 13, -1};
        ResolvedBuild whole;
        whole.body = 0;
        whole.leg = 1;
        whole.chip = 0;
        whole.weapon_rows = {0, -1, 0, -1};
        // Differs from the whole machine only in its chip, so a refused sale comes down to the
        // chip, and a chip of -1 on the specification sheet shows which machine was taken.
        ResolvedBuild chipless = whole;
        chipless.chip = -1;
        c.machine_builds = {whole, chipless};
        front_end.dealer_stock.resize(4);
        // Each pair is a machine index and a display. Only machines 0 and 1 exist, so loadout 7
        // falls back to machine 0 while offer 2 keeps its own display 2.
        front_end.dealer_stock[3].offers = {{{0, 1}, {1, 0}, {7, 2}}};
        front_end.schedule.days.resize(60);
        // These tests open the screen as dealer 1, so that is the place in the day's row that has
        // to hold the stock id.
        front_end.schedule.days[0].dealer[1] = 3;
        world->story.day = 0;
        // Exactly the price of one machine: a purchase leaves 0, and one unit less is too little.
        world->story.money = kFlowPrice;
        world->story.rules.shop_divisor = 1;
        Garages& g = world->garages;
        g.owned.fill(empty_owned_part());
        g.builds.fill(empty_garage_build());
        g.unlocked = 0x07; // garages 0..2
        // A garage no purchase here goes to, so "made current" (0) and "left alone" (5) can be
        // told apart.
        g.selected = 5;
        dealer_set_entry_mode(front_end, 6);
    }

    // std::get throws std::bad_variant_access if another screen is active, so a DealerScreen must
    // be in place before this is called.
    DealerScreen& d() { return std::get<DealerScreen>(front_end.screen); }

    // Enters from a state and runs to the main menu (or the machine menu from the sheet).
    void open_from(std::int32_t previous)
    {
        front_end.previous_state = previous;
        front_end.screen = DealerScreen{};
        // Reset so that an index from an earlier visit in the same run cannot pass for this one's.
        front_end.exit_index = -1;
        dealer_enter(front_end, ui);
        const std::int32_t stop =
            previous == state_number(StateId::kSpecGantrek) ? kDealerMachineMenu : kDealerMainMenu;
        for (int i = 0; i < 300 && d().step != stop; ++i)
            update();
        // A failing ASSERT returns from this helper only; the calling test carries on with the
        // screen in the wrong step.
        ASSERT_EQ(d().step, stop);
    }

    // The menu, its fades done.
    void open_menu()
    {
        open_from(kFlowTownMap);
        // Reaching the menu step is not enough: while the fades run, an accept only completes
        // them, and a test's first press would be used up by that.
        for (int i = 0; i < 300 && d().button_slide < 1.0f; ++i)
            update();
    }

    // Draw list and cues are emptied first, so what a test finds afterwards belongs to this one
    // update. The button is set as pressed, repeated and held together, so it counts whichever of
    // the three the screen reads.
    std::vector<int> update(std::uint16_t pressed = 0)
    {
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        ui.pads[0].held = pressed;
        dealer_update(front_end, ui);
        ui_fade_step(ui);
        // Releases the button, so it is down for a single update and a call without an argument is
        // an idle one.
        ui.pads[0] = PadState{};
        std::vector<int> cues;
        for (const UiCue& cue : ui.cues)
            cues.push_back(cue.cue);
        return cues;
    }

    // Takes 11 updates for each press, one with the button and ten idle, and drops the cues; tests
    // that check a cue call update() themselves. With times at 0 nothing runs at all, which the
    // purchase cases use to stay on the first garage.
    void press(std::uint16_t button, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            update(button);
            // Let a garage strip settle between steps.
            for (int k = 0; k < 10; ++k)
                update();
        }
    }

    // Runs the leaving fade to its end; the exit index.
    std::int32_t leave()
    {
        // The farewell and the other ways out all end in kDealerDone, and only then is the screen
        // left. The index tells where to: 0 after leave, 1 to the specification, 2 to the name
        // entry.
        for (int i = 0; i < 300 && d().step != kDealerDone; ++i)
            update();
        dealer_leave(front_end, ui);
        return front_end.exit_index;
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;
};

TEST(DealerScreen, GreetsFromTheTownMapAndTheFadesOnlyComplete)
{
    DealerRun run;
    run.front_end.previous_state = kFlowTownMap;
    run.front_end.screen = DealerScreen{};
    dealer_enter(run.front_end, run.ui);
    EXPECT_EQ(run.update(), (std::vector<int>{25}));
    EXPECT_EQ(run.d().dealer, 1);
    EXPECT_EQ(run.front_end.dealer_kind, 1);
    int updates = 0;
    std::vector<int> cues;
    // Only the last update's cues survive the loop, which ties cue 44 to the very update that
    // reaches the menu.
    while (run.d().step != kDealerMainMenu && updates < 300) {
        cues = run.update();
        ++updates;
    }
    EXPECT_EQ(cues, (std::vector<int>{44}));
    EXPECT_EQ(updates, 31 + 61) << "the arrival's countdown, then the greeting";
    EXPECT_LT(run.d().bar_slide, 1.0f);
    // The cursor is on the talk, so an accept that got through would change the step; staying in
    // the main menu shows that the fades used it up.
    EXPECT_EQ(run.update(kPadA), std::vector<int>{}) << "accept only completes the fades";
    EXPECT_EQ(run.d().step, kDealerMainMenu);
    EXPECT_EQ(run.d().bar_slide, 1.0f);
    EXPECT_EQ(run.d().button_slide, 1.0f);
    EXPECT_EQ(run.d().menu_cursor, 0);
}

TEST(DealerScreen, OffersComeFromTheDaysStockAndAStrayLoadoutIsTheFirstMachine)
{
    struct Case {
        const char* what;
        std::int32_t stock_id;
        std::array<std::int32_t, 3> machines;
        std::array<std::int32_t, 3> displays; // "dealer_leg_buttons" value 86 + 16 x mode + display
        std::array<std::int32_t, 3> prices;
    };
    // Both bad ids give machine 0 with display 0 for every offer: value 86 + 16 + 0 = 102, texture
    // 702. The real stock has displays 1, 0 and 2, hence 103, 102 and 104; its third machine is 0
    // because loadout 7 does not exist.
    const Case cases[] = {
        {"the day's stock", 3, {0, 1, 0}, {103, 102, 104}, {kFlowPrice, kFlowPrice, kFlowPrice}},
        {"no stock", -1, {0, 0, 0}, {102, 102, 102}, {kFlowPrice, kFlowPrice, kFlowPrice}},
        {"an id past the list", 9, {0, 0, 0}, {102, 102, 102}, {kFlowPrice, kFlowPrice, kFlowPrice}},
    };
    for (const Case& c : cases) {
        DealerRun run;
        run.front_end.schedule.days[0].dealer[1] = c.stock_id;
        run.open_menu();
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(run.d().machines[i], c.machines[i]) << c.what << " offer " << i;
            EXPECT_EQ(run.d().offer_textures[i], 600 + c.displays[i]) << c.what << " offer " << i;
            EXPECT_EQ(run.d().leg_buttons[i][1], 503) << c.what << ": leg 1's second button";
        }
        // One step right goes from the talk to the first offer. The plate is the offer index, the
        // cursor less one, and -1 on the talk and on leave.
        run.press(kPadRight);
        EXPECT_EQ(run.d().plate, 0) << c.what;
    }
}

TEST(DealerScreen, MenuCursorWrapsAndBackGoesToLeave)
{
    DealerRun run;
    run.open_menu();
    // Left from the talk at 0 wraps to leave at 4, and the second left reaches offer 2 at 3.
    EXPECT_EQ(run.update(kPadLeft), (std::vector<int>{3}));
    EXPECT_EQ(run.d().menu_cursor, 4);
    EXPECT_EQ(run.d().plate, -1);
    EXPECT_EQ(run.update(kPadLeft), (std::vector<int>{3}));
    EXPECT_EQ(run.d().plate, 2);
    EXPECT_EQ(run.d().previous_menu_cursor, 4) << "the picture crossfades from the old cursor";
    EXPECT_EQ(run.d().button_fade, 0.05f) << "restarted, then raised once by the frame";
    // Back only moves the cursor to leave; it takes an accept there to start the farewell.
    EXPECT_EQ(run.update(kPadB), (std::vector<int>{4}));
    EXPECT_EQ(run.d().menu_cursor, 4);
    EXPECT_EQ(run.update(kPadB), std::vector<int>{}) << "already on leave";
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{26}));
    EXPECT_EQ(run.d().step, kDealerFarewell);
    EXPECT_EQ(run.leave(), 0);
    EXPECT_EQ(run.ui.clear_colour, 0xFF000000u);
}

TEST(DealerScreen, TheTalkStartsAfterTenUpdatesAndOnlyBackEndsIt)
{
    DealerRun run;
    run.open_menu();
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(run.d().step, kDealerBeforeTalk);
    int updates = 0;
    // Bounded well above the expected 10, so a wrong delay shows up as a number.
    while (run.d().step == kDealerBeforeTalk && updates < 50) {
        run.update();
        ++updates;
    }
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(run.d().step, kDealerTalk);
    for (int i = 0; i < 20; ++i)
        run.update(kPadA);
    EXPECT_EQ(run.d().step, kDealerTalk);
    EXPECT_EQ(run.update(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(run.d().step, kDealerMainMenu);
    EXPECT_FALSE(run.d().talk_running);
}

TEST(DealerScreen, TheSpecificationLeavesAndComesBackToTheSameOffer)
{
    DealerRun run;
    run.open_menu();
    // Two presses put the cursor at 2, which is offer 1, since the talk takes place 0.
    run.press(kPadRight, 2); // offer 1
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(run.d().step, kDealerMachineMenu);
    // The machine menu opens with its cursor on the specification, so accepting at once starts the
    // way out with exit index 1.
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(run.leave(), 1);
    EXPECT_EQ(run.front_end.spec_machine.build.chip, -1) << "offer 1's machine";
    EXPECT_EQ(run.front_end.dealer_return.cursor, 2);
    EXPECT_EQ(run.front_end.dealer_return.offer, 1);

    // Coming back from the sheet goes straight to the machine menu. Cursor and offer match what
    // dealer_return kept, and the bar is already fully in instead of sliding again.
    run.open_from(state_number(StateId::kSpecGantrek));
    EXPECT_EQ(run.d().menu_cursor, 2);
    EXPECT_EQ(run.d().plate, 1);
    EXPECT_EQ(run.d().machine_menu_cursor, 0);
    EXPECT_EQ(run.d().bar_slide, 1.0f);
}

TEST(DealerScreen, BackingOutOfTheMachineMenuAndTheGarageChoice)
{
    DealerRun run;
    run.open_menu();
    run.press(kPadRight);
    run.update(kPadA);
    // The machine menu holds the specification at 0, buy at 1 and back at 2. The back button first
    // moves to entry 2 and then does nothing more; leaving the menu takes an accept on that entry.
    EXPECT_EQ(run.update(kPadB), (std::vector<int>{3}));
    EXPECT_EQ(run.d().machine_menu_cursor, 2);
    EXPECT_EQ(run.update(kPadB), std::vector<int>{});
    run.update(kPadLeft);
    EXPECT_EQ(run.d().machine_menu_cursor, 1);
    run.update(kPadA);
    // Accepting buy does not open the garage choice in the same update; one more is needed.
    run.update();
    EXPECT_EQ(run.d().step, kDealerChooseGarageStep);
    EXPECT_EQ(run.update(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(run.d().step, kDealerMachineMenu);
    // The cursor is still on buy after backing out, so a single right reaches back. Had it
    // returned to 0, the accept below would land on buy.
    run.update(kPadRight);
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(run.d().step, kDealerMainMenu);
    EXPECT_EQ(run.world->story.money, kFlowPrice) << "nothing bought";
}

// One purchase through the screen: the set-up, the garage chosen by presses of right, and
// the message shown and where accepting it leads.
TEST(DealerScreen, PurchaseOutcomes)
{
    struct Case {
        const char* what;
        std::int32_t offer;
        std::int32_t money;
        std::uint32_t unlocked;
        bool garage0_full;
        std::int32_t free_entries; // -1 all
        int rights;                // garage presses
        std::int32_t message;
        std::int32_t step_after;
        std::int32_t money_after;
    };
    // Offer 0 needs five owned-part entries: body, leg, chip and two weapons. Four free entries
    // are therefore refused and five suffice. The mask 0x07 opens garages 0 to 2, so three presses
    // right stop on garage 3, which is locked.
    const Case cases[] = {
        {"money equal to the price", 0, kFlowPrice, 0x07, false, -1, 0, kDealerBought, kDealerQuestion, 0},
        {"money below the price", 0, kFlowPrice - 1, 0x07, false, -1, 0, kDealerShortOfMoney, kDealerMainMenu,
         kFlowPrice - 1},
        {"no garage owned", 0, kFlowPrice, 0x00, false, -1, 0, kDealerNoGarage, kDealerMainMenu, kFlowPrice},
        {"one entry short", 0, kFlowPrice, 0x07, false, 4, 0, kDealerNoRoom, kDealerMainMenu, kFlowPrice},
        {"no chip: never sold", 1, kFlowPrice, 0x07, false, -1, 0, kDealerNoGarage, kDealerMainMenu,
         kFlowPrice},
        {"a full garage", 0, kFlowPrice, 0x07, true, -1, 0, kDealerGarageFull, kDealerChooseGarageStep,
         kFlowPrice},
        {"a locked garage", 0, kFlowPrice, 0x07, false, -1, 3, kDealerGarageLocked, kDealerChooseGarageStep,
         kFlowPrice},
        {"five entries are enough", 0, kFlowPrice, 0x07, false, 5, 1, kDealerBought, kDealerQuestion, 0},
    };
    for (const Case& c : cases) {
        DealerRun run;
        Garages& g = run.world->garages;
        run.world->story.money = c.money;
        g.unlocked = c.unlocked;
        if (c.garage0_full) {
            // The build refers to parts by their index in owned, so entry 0 and build 0 are set
            // together to make garage 0 hold a body.
            g.owned[0].kind = 0;
            g.owned[0].part = 0;
            g.owned[0].garage = 0;
            g.builds[0].body = 0;
        }
        if (c.free_entries >= 0) {
            // Leaves the first free_entries entries empty and fills the rest: with 4, entries 0 to
            // 3 stay free. The start moves up by one when garage 0's body already takes entry 0,
            // so the number still counts free entries.
            for (std::int32_t i = c.free_entries + (c.garage0_full ? 1 : 0); i < kOwnedPartSlotCount; ++i) {
                g.owned[std::size_t(i)].kind = 5;
                g.owned[std::size_t(i)].part = 0;
            }
        }
        run.open_menu();
        // One press more than the offer index, because the menu starts on the talk.
        run.press(kPadRight, c.offer + 1);
        run.update(kPadA);
        run.update(kPadRight); // buy
        run.update(kPadA);
        run.update();
        run.press(kPadRight, c.rights);
        // Where a refusal has already put up its message, another accept would dismiss it before
        // it is checked.
        if (run.d().step == kDealerChooseGarageStep)
            run.update(kPadA);
        ASSERT_EQ(run.d().step, kDealerMessageStep) << c.what;
        EXPECT_EQ(run.d().message, c.message) << c.what;
        EXPECT_EQ(run.update(kPadA), (std::vector<int>{5})) << c.what;
        EXPECT_EQ(run.d().step, c.step_after) << c.what;
        EXPECT_EQ(run.world->story.money, c.money_after) << c.what;
        // The screen keeps its own money figure, which has to agree with the world's after a sale
        // as well as after a refusal.
        EXPECT_EQ(run.d().money, c.money_after) << c.what;
        const bool bought = c.message == kDealerBought;
        const std::int32_t garage = c.rights;
        // A garage filled by the set-up has a body without any sale, so the flag forces that case
        // to false; in the others a body means that the purchase went through.
        EXPECT_EQ(g.builds[std::size_t(garage)].body >= 0 && !c.garage0_full, bought) << c.what;
        EXPECT_EQ(run.d().chosen_garage, bought ? garage : -1) << c.what;
    }
}

// After the purchase: yes makes the garage the current one, no keeps it; both go on to the
// name entry with the new chip's name.
TEST(DealerScreen, TheQuestionThenTheNameEntry)
{
    for (const bool yes : {true, false}) {
        DealerRun run;
        run.open_menu();
        run.press(kPadRight);
        run.update(kPadA);
        run.update(kPadRight); // buy
        run.update(kPadA);
        run.update();
        // Buys into garage 0 and brings up the bought message; the accept after it moves on to the
        // question.
        EXPECT_EQ(run.update(kPadA), (std::vector<int>{5, 27}));
        run.update(kPadA);
        ASSERT_EQ(run.d().step, kDealerQuestion);
        EXPECT_EQ(run.d().answer, 1) << "starts on no";
        run.update(kPadLeft);
        EXPECT_EQ(run.d().answer, 0);
        EXPECT_EQ(run.update(kPadB), (std::vector<int>{3})) << "back selects no";
        EXPECT_EQ(run.d().step, kDealerQuestion) << "without answering";
        // Back has just put the answer on no, so yes needs another step left.
        if (yes)
            run.update(kPadLeft);
        run.update(kPadA);
        EXPECT_EQ(run.d().message, yes ? kDealerMadeCurrent : kDealerBeforeName);
        EXPECT_EQ(run.world->garages.selected, yes ? 0 : 5);
        // Yes shows one message more than no, and it has to be accepted before both paths meet.
        if (yes) {
            run.update(kPadA);
            EXPECT_EQ(run.d().message, kDealerBeforeName);
        }
        run.update(kPadA);
        EXPECT_EQ(run.leave(), 2);
        EXPECT_EQ(run.front_end.name_target_kind, 2);
        const Garages& g = run.world->garages;
        const std::int32_t chip = g.builds[0].chip;
        ASSERT_GE(chip, 0);
        // Comparing addresses shows that the target is the stored name of the owned chip itself,
        // not a copy of it.
        EXPECT_EQ(run.front_end.name_target.data(), g.owned[std::size_t(chip)].name.data());
        EXPECT_EQ(g.owned[std::size_t(chip)].name[0], 11);
        EXPECT_EQ(g.owned[std::size_t(chip)].name[3], -1);
        EXPECT_EQ(run.front_end.dealer_return.offer, 0);

        // Returning from the name entry opens the main menu, unlike the return from the
        // specification sheet.
        run.open_from(state_number(StateId::kNameEntry));
        EXPECT_EQ(run.d().menu_cursor, 1) << "back on the offer bought";
        EXPECT_EQ(run.d().plate, 0);
    }
}

// Click on the screen at (x, y) for one update; the cues.
std::vector<int> click(DealerRun& run, float x, float y)
{
    run.ui.pointer.present = true;
    run.ui.pointer.x = x;
    run.ui.pointer.y = y;
    run.ui.pointer.clicked = true;
    std::vector<int> cues = run.update();
    // Only the click is taken back; the pointer stays present at the same place during the updates
    // that follow.
    run.ui.pointer.clicked = false;
    return cues;
}

// Runs to the garage choice on offer 0.
void to_garage_choice(DealerRun& run)
{
    run.open_menu();
    run.press(kPadRight);
    run.update(kPadA);
    run.update(kPadRight); // buy
    run.update(kPadA);
    run.update();
    // As in open_from, a failure here ends the helper but not the test that called it.
    ASSERT_EQ(run.d().step, kDealerChooseGarageStep);
}

TEST(DealerScreen, TheGarageArrowsAndTheMiddleTakeClicks)
{
    DealerRun run;
    to_garage_choice(run);
    run.ui.tick = 500;
    // Base and tick are made to differ, so the restart can be seen.
    run.ui.pulse_base = 0;
    EXPECT_EQ(click(run, 400.0f, 230.0f), (std::vector<int>{4}));
    EXPECT_EQ(run.ui.pulse_base, run.ui.tick) << "the click restarts the highlight's pulse, as a key does";
    // The chosen garage changes at once, while the shown one stays behind until the labels have
    // slid over; clicks in between are ignored.
    EXPECT_EQ(run.d().strip_garage, 1);
    EXPECT_EQ(run.d().strip_shown, 0);
    EXPECT_EQ(run.d().strip_step, 0) << "the labels slide";
    EXPECT_EQ(click(run, 400.0f, 230.0f), std::vector<int>{}) << "no step while sliding";
    for (int i = 0; i < 10; ++i)
        run.update();
    run.ui.tick = 700;
    EXPECT_EQ(click(run, 200.0f, 230.0f), (std::vector<int>{4}));
    EXPECT_EQ(run.ui.pulse_base, run.ui.tick);
    EXPECT_EQ(run.d().strip_garage, 0);
    for (int i = 0; i < 10; ++i)
        run.update();
    EXPECT_EQ(click(run, 200.0f, 230.0f), (std::vector<int>{4}));
    EXPECT_EQ(run.d().strip_garage, 9) << "wrapping";
    for (int i = 0; i < 10; ++i)
        run.update();
    // Steps from garage 9 round to 0, which is unlocked; at 9 the click on the middle would be
    // refused.
    run.press(kPadRight);
    EXPECT_EQ(click(run, 300.0f, 230.0f), (std::vector<int>{5, 27})) << "the middle buys";
    EXPECT_EQ(run.d().message, kDealerBought);
}

// What each step draws.
TEST(DealerScreen, EachStepDrawsItsPieces)
{
    struct Seen {
        std::int32_t texture;
        float x, y;
        std::int32_t blend;
    };
    struct Case {
        const char* what;
        std::int32_t step;
        std::vector<Seen> drawn;
    };
    // The message case lists no sprites, so it only has the update run in that step with a message
    // set.
    const Case cases[] = {
        {"greeting", kDealerGreeting, {{1216, 115.0f, 178.0f, 260}}},
        {"talk: the icon 16 into its plate", kDealerTalk, {{3134, 430.0f, 319.0f, 259}}},
        {"machine menu", kDealerMachineMenu, {{1194, 187.0f, 220.0f, 258}}},
        {"garage choice", kDealerChooseGarageStep, {{1206, 191.0f, 186.0f, 260}}},
        {"a message", kDealerMessageStep, {}},
        {"farewell", kDealerFarewell, {{1215, 160.0f, 174.0f, 260}}},
    };
    for (const Case& c : cases) {
        DealerRun run;
        run.open_menu();
        // Puts the screen into the step directly instead of playing up to it, so each case needs
        // only one update.
        run.d().step = c.step;
        run.d().message = kDealerShortOfMoney;
        run.update();
        for (const Seen& seen : c.drawn) {
            const std::vector<ui_test::SeenSprite> sprites = ui_test::seen_sprites_of(run.ui, seen.texture);
            // Stops before sprites[0] is read from an empty list.
            ASSERT_FALSE(sprites.empty()) << c.what << ": texture " << seen.texture;
            EXPECT_EQ(sprites[0].x, seen.x) << c.what;
            EXPECT_EQ(sprites[0].y, seen.y) << c.what;
            EXPECT_EQ(sprites[0].blend, seen.blend) << c.what;
        }
    }
}

TEST(DealerScreen, TheOffersShareOneHelpLineSetUpOnlyWhenComingToThem)
{
    DealerRun run;
    run.open_menu();
    TickerBox& shared = run.d().menu_help[1];
    run.update(kPadRight);
    EXPECT_EQ(shared.x, 280) << "set up coming from the talk";
    // Setting the line up writes x as 280, so the marker survives just as long as that does not
    // happen again.
    shared.x = -77; // marks it
    run.update(kPadRight);
    run.update(kPadRight);
    EXPECT_EQ(run.d().menu_cursor, 3);
    EXPECT_EQ(shared.x, -77) << "not set up again between the offers";
    // Right to leave and left again, so that offer 2 is now reached from a place outside the
    // offers.
    run.update(kPadRight);
    run.update(kPadLeft);
    EXPECT_EQ(run.d().menu_cursor, 3);
    EXPECT_EQ(shared.x, 280) << "set up again coming from leave";
}

TEST(DealerScreen, BackInTheMachineMenuMovesToBackWithoutSettingItsHelpLineUpAgain)
{
    DealerRun run;
    run.open_menu();
    run.press(kPadRight);
    run.update(kPadA);
    ASSERT_EQ(run.d().step, kDealerMachineMenu);
    TickerBox& back_line = run.d().machine_help[2];
    EXPECT_EQ(back_line.x, 280) << "set up on opening the menu";
    back_line.x = -77; // marks it
    EXPECT_EQ(run.update(kPadB), (std::vector<int>{3}));
    EXPECT_EQ(run.d().machine_menu_cursor, 2);
    EXPECT_EQ(back_line.x, -77) << "back only moves the cursor";
    // Left to buy and right to back: the same entry as before, but reached by moving the cursor.
    run.update(kPadLeft);
    run.update(kPadRight);
    EXPECT_EQ(back_line.x, 280) << "a cursor move sets it up again";
}

} // namespace
