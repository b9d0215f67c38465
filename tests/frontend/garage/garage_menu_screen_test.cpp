/*
 * Runs the garage menu one update at a time on a recording Ui and checks its state, sound cues,
 * fade phase and drawn sprites. The rig builds the layout, enters the menu and then feeds it
 * buttons through step(), which hands back the cues of that update. Across the tests the menu's
 * own step field goes from 1 (fading in) to 2 (choosing), 3 (fading out) and 4 (exit set). The
 * tests write ui.fade_phase by hand to put the fade where they need it.
 */
#include "frontend/garage/garage_menu_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "frontend/front_end.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kRight = 0x08;
constexpr std::uint16_t kA = 0x100;
constexpr std::uint16_t kB = 0x200;

LayoutTable garage_table(const char* name, std::vector<double> values)
{
    LayoutTable t;
    t.name = name;
    t.values = std::move(values);
    // Counted from t.values, because the move above leaves the parameter in an unspecified state.
    t.count = std::int32_t(t.values.size());
    return t;
}

// The garage menu on a recording Ui, with a hand-written "garage" layout.
struct GarageMenuRig {
    Ui ui;
    FrontEnd front_end;
    // The rig owns the World and front_end gets the bare pointer, so front_end must not be used
    // once the rig is gone.
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit GarageMenuRig(std::int32_t caller)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        front_end.world = world.get();
        LayoutFile garage;
        garage.push_back(garage_table("garage_menu_items", {3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007}));
        garage.push_back(garage_table("garage_menu_lit", {3100, 3101, 3102, 3103, 3104, 3105, 3106, 3107}));
        garage.push_back(
            garage_table("garage_hub_headers", {3200, 3201, 3202, 3203, 3204, 3205, 3206, 3207}));
        LayoutTable sprites;
        sprites.name = "garage_menu_sprites";
        sprites.sprites = {LayoutSprite{3300, 10, 20, 260, 0xFFFFFFFFu, 1, 0},
                           LayoutSprite{3301, 30, 40, 260, 0xFFFFFFFFu, 1, 0}, LayoutSprite{}};
        garage.push_back(sprites);
        LayoutTable help;
        help.name = "garage_menu_help";
        help.layout = "string";
        help.strings = {"x", "one", "two", "three", "four", "five", "six", "seven", "eight"};
        help.count = 9;
        garage.push_back(help);
        garage.push_back(garage_table("garage_menu_help_at", {100, 300}));
        ui.layouts["garage"] = garage;
        // The variant must hold a GarageMenuScreen and previous_state must name the caller before
        // the menu is entered. With another alternative in place s() would throw
        // std::bad_variant_access.
        front_end.screen = GarageMenuScreen{};
        front_end.previous_state = caller;
        garage_menu_enter(front_end, ui);
    }
    GarageMenuScreen& s() { return std::get<GarageMenuScreen>(front_end.screen); }
    // Runs one update with the given buttons and returns its cues in order. Cues and draw list are
    // cleared first, so what a test reads afterwards belongs to this update alone. Pad, click and
    // wheel are cleared last, so a press lasts a single update.
    std::vector<int> step(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        garage_menu_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.wheel = 0;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues)
            cues.push_back(c.cue);
        return cues;
    }
    // Through the set-up and the fade-in to choosing.
    void open()
    {
        // Phase 2 is the black screen. The set-up update turns it to 3, fading in, and the 0 below
        // marks the fade as over.
        ui.fade_phase = 2;
        step();
        ui.fade_phase = 0;
        while (s().step == 1)
            step();
    }
};

TEST(GarageMenu, TheScreenCameFromPicksTheFirstItem)
{
    struct Came {
        std::int32_t caller;
        std::int32_t item;
        bool arrive_sound;
    };
    // Caller, item it selects, and whether cue 25 sounds. Callers 14 and -1 have no item of their
    // own and land on item 0, as 41 does, but 41 alone brings the sound.
    const Came cases[] = {{39, 6, false}, {29, 3, false}, {32, 4, false}, {33, 1, false},
                          {38, 2, false}, {41, 0, true},  {14, 0, false}, {-1, 0, false}};
    for (const Came& c : cases) {
        GarageMenuRig rig(c.caller);
        rig.ui.fade_phase = 2;
        const std::vector<int> cues = rig.step();
        EXPECT_EQ(rig.s().caller_state, c.caller);
        EXPECT_EQ(rig.s().item, c.item) << c.caller;
        EXPECT_EQ(rig.s().from_item, c.item) << c.caller;
        // The clock stays at -1 until the fade-in ends, when it takes the current tick.
        EXPECT_EQ(rig.s().clock, -1);
        EXPECT_EQ(rig.s().countdown, 30);
        EXPECT_EQ(rig.ui.fade_phase, 3); // fading in
        EXPECT_EQ(std::count(cues.begin(), cues.end(), 25), c.arrive_sound ? 1 : 0) << c.caller;
        EXPECT_EQ(rig.s().step, 1);
    }
}

TEST(GarageMenu, FadeInEndsAfterHalfTheCadenceWithTheClockAndCaption)
{
    GarageMenuRig rig(14);
    rig.ui.fade_phase = 2;
    rig.step();
    rig.ui.tick = 1000;
    int updates = 0;
    while (rig.s().step == 1) {
        // Zeroed before each update so that the 1000 read afterwards must have been written by
        // that update.
        rig.ui.pulse_base = 0;
        rig.step();
        EXPECT_EQ(rig.ui.pulse_base, 1000); // restarted every update of the fade-in
        ++updates;
    }
    // One more than the countdown of 30 that the set-up stores.
    EXPECT_EQ(updates, 31);
    EXPECT_EQ(rig.s().step, 2);
    EXPECT_EQ(rig.s().clock, 1000);
    EXPECT_TRUE(rig.s().song.shown);
    EXPECT_EQ(rig.s().song.y, 339);
}

TEST(GarageMenu, ATurnRunsNineUpdatesAndIgnoresMovesWhileAcceptAndBackAct)
{
    GarageMenuRig rig(14);
    rig.open();
    // The press that starts the turn leaves turn_count at 0, so the eight updates below count 1 to
    // 8 and the ninth ends the turn.
    EXPECT_EQ(rig.step(kRight), (std::vector<int>{23}));
    EXPECT_EQ(rig.s().item, 1);
    EXPECT_TRUE(rig.s().turning);
    EXPECT_EQ(rig.s().turn_count, 0);
    EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 3101).empty()); // not lit while turning
    for (int t = 1; t <= 8; ++t) {
        EXPECT_TRUE(rig.step(kRight).empty()) << t; // moves are ignored
        EXPECT_EQ(rig.s().item, 1);
        EXPECT_EQ(rig.s().turn_count, t);
        EXPECT_TRUE(rig.s().turning);
    }
    rig.step(kRight); // the ninth update ends it, and takes no move
    EXPECT_FALSE(rig.s().turning);
    EXPECT_EQ(rig.s().turn_count, 0);
    EXPECT_EQ(rig.s().from_item, 1);
    EXPECT_EQ(rig.s().item, 1);
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 3101).size(), 1u); // lit once at rest

    rig.step(kRight); // a new turn
    ASSERT_TRUE(rig.s().turning);
    // Back replaces the target while the dial still turns from 1 to 2. from_item becomes 2, the
    // item chosen at that moment, and not 1, where the turn began.
    EXPECT_EQ(rig.step(kB), (std::vector<int>{23})); // back mid-turn
    EXPECT_EQ(rig.s().item, 7);
    EXPECT_EQ(rig.s().from_item, 2);
    EXPECT_EQ(rig.step(kA), (std::vector<int>{26})); // accept mid-turn, on item 7
    EXPECT_EQ(rig.s().step, 3);
    EXPECT_EQ(rig.ui.fade_phase, 1);
}

TEST(GarageMenu, BackGoesToItemSevenAndTheFaceButtonsJump)
{
    GarageMenuRig rig(32); // item 4
    rig.open();
    // Unlike a move to the right, back only changes the item in this update. The turn starts in
    // the next one, which sounds cue 23 a second time.
    EXPECT_EQ(rig.step(kB), (std::vector<int>{23}));
    EXPECT_EQ(rig.s().item, 7);
    EXPECT_EQ(rig.s().from_item, 4);
    EXPECT_EQ(rig.step(), (std::vector<int>{23})); // the dial starts turning to it
    EXPECT_TRUE(rig.s().turning);
    // Nine updates bring the dial to rest, so the next press is tested outside a turn.
    for (int i = 0; i < 9; ++i)
        rig.step();
    EXPECT_TRUE(rig.step(kB).empty()); // already on 7: silent
    EXPECT_EQ(rig.s().item, 7);

    rig.step(0x400);
    EXPECT_EQ(rig.s().item, 0);
    EXPECT_EQ(rig.s().from_item, 7);
    EXPECT_EQ(rig.step(), (std::vector<int>{23}));
    for (int i = 0; i < 9; ++i)
        rig.step();
    rig.step(0x800);
    EXPECT_EQ(rig.s().item, 5);
}

TEST(GarageMenu, TheExitIsSetOnlyOnceTheScreenIsBlack)
{
    GarageMenuRig rig(14);
    rig.open();
    rig.step(kRight);
    for (int i = 0; i < 9; ++i)
        rig.step();
    // Accepting item 1 sounds cue 5, whereas item 7 sounds 26 in the turn test.
    EXPECT_EQ(rig.step(kA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().step, 3);
    for (int i = 0; i < 3; ++i) {
        rig.step();
        EXPECT_EQ(rig.front_end.exit_index, -1);
    }
    // The fade-out is declared finished by hand; the next update then publishes item 1 as the
    // exit.
    rig.ui.fade_phase = 2;
    rig.step();
    EXPECT_EQ(rig.front_end.exit_index, 1);
    EXPECT_EQ(rig.s().step, 4);
    EXPECT_FALSE(rig.s().song.shown);
    // Put back to -1 so that a second write in step 4 would show.
    rig.front_end.exit_index = -1;
    rig.step();
    EXPECT_EQ(rig.front_end.exit_index, -1); // later updates only draw
    rig.ui.clear_colour = 0;
    garage_menu_leave(rig.front_end, rig.ui);
    EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);
}

TEST(GarageMenu, DrawingAndTables)
{
    GarageMenuRig rig(33); // item 1
    rig.open();
    rig.step();
    // The header row shows the item's header texture in place of the table's first.
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 3300).size(), 0u);
    // Item 1 takes texture 3201, entry 1 of garage_hub_headers, in the place of 3300, while 3301
    // is drawn as the table has it.
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 3201).size(), 1u);
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 3301).size(), 1u);
    const auto lit = ui_test::seen_sprites_of(rig.ui, 3101);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].blend, 4);
    EXPECT_EQ(rig.s().help[1].x, 100);
    EXPECT_EQ(rig.s().help[1].y, 300);
    EXPECT_EQ(rig.s().help[1].clip_right, 280);

    // The table has two values and the result has eight, the rest filled with zeros. An unknown
    // table gives an empty vector instead.
    EXPECT_EQ(garage_table_ints(rig.ui, "garage_menu_help_at"),
              (std::vector<std::int32_t>{100, 300, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(garage_table_ints(rig.ui, "no_such_table").empty());
}

} // namespace
