/*
 * Checks the extra items of the pause menu and the options overlay that they open.
 * pause_pc_items_update moves the cursor, takes clicks and draws the labels; accepting an item
 * opens the overlay, and from then on options_overlay_tick takes the input while the items stay
 * silent. The items come in two forms: a grid of two columns with a cursor of its own, and one
 * column below two rows of the host, whose cursor counts those rows too. The tests call the two
 * updates by hand, and the order and the input left between the calls are part of what is checked.
 */
#include "frontend/fight/pause_pc_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/options_harness.h"
#include "frontend/pc_config/options_overlay.h"
#include "frontend/pc_config/options_tabs.h"
#include "pc/pads/pad_state.h"

namespace {

using frontend_test::OptionsHarness;

// Both flags are needed for the overlay to stay open: its tick closes it as soon as either the
// fight or the pause is gone.
void paused_fight(OptionsHarness& h)
{
    h.front_end.fight.live = true;
    h.front_end.pause_open = true;
    h.front_end.state = 42;
    screen_head(h.front_end.screen).step = 0;
}

TEST(PausePcItems, CountAndPlaces)
{
    OptionsHarness h;
    EXPECT_EQ(pause_item_count(), 3);
    // The report item is the fourth and exists only while reports are configured; the other three
    // are there in either case.
    h.reports = true;
    EXPECT_EQ(pause_item_count(), 4);
    // Labels are 192 by 40. In one column, item i starts at y = 300 + 42 * i, so item 2 is at 384.
    // In the grid, item 3 is column 1 and row 1: x = 122 + 204 = 326 and y = 258 + 42 = 300.
    EXPECT_EQ(pause_item_position(2, true), (SpriteRect{224, 384, 416, 424, -1}));
    EXPECT_EQ(pause_item_position(0, false), (SpriteRect{122, 258, 314, 298, -1}));
    EXPECT_EQ(pause_item_position(3, false), (SpriteRect{326, 300, 518, 340, -1}));
}

// The cursor is an index into the grid, so left and right change it by 1, up and down by 2. An
// empty cue list means that a press which moves nothing must also make no sound.
struct PauseMoveCase {
    const char* name;
    bool reports;
    int cursor;
    std::uint16_t press;
    int expected;
    std::vector<int> cues;
};

TEST(PausePcItems, TwoByTwoMoves)
{
    // Down from 1 asks for 1 + 2 = 3. Without reports the last index is 2, so the cursor is held
    // there; it still moved, and cue 3 plays.
    const std::vector<PauseMoveCase> cases = {
        {"PC CONFIG down with reports", true, 1, kPadDown, 3, {3}},
        {"PC CONFIG down without reports is capped at MUSIC", false, 1, kPadDown, 2, {3}},
        {"OPTIONS right", false, 0, kPadRight, 1, {3}},
        {"MUSIC up", true, 2, kPadUp, 0, {3}},
        {"OPTIONS up stays", true, 0, kPadUp, 0, {}},
    };
    for (const PauseMoveCase& c : cases) {
        OptionsHarness h;
        paused_fight(h);
        h.reports = c.reports;
        h.front_end.pause_cursor = c.cursor;
        h.ui.pads[0].pressed = c.press;
        h.ui.pads[0].repeat = c.press;
        pause_pc_items_update(h.front_end, h.ui, false);
        EXPECT_EQ(h.front_end.pause_cursor, c.expected) << c.name;
        EXPECT_EQ(h.cues(), c.cues) << c.name;
        EXPECT_FALSE(h.ui.draw_list.empty()) << c.name << ": drawn";
    }
}

TEST(PausePcItems, OneColumnDrawsUnderTheHostsTwoRows)
{
    OptionsHarness h;
    paused_fight(h);
    h.reports = true;
    h.front_end.pause_cursor = 3; // the host's rows are 0 and 1: PC CONFIG
    h.ui.pads[0].pressed = kPadA; // the host takes the accepts in this form
    pause_pc_items_update(h.front_end, h.ui, true);
    EXPECT_FALSE(h.front_end.options.overlay_open);
    std::vector<float> plain;
    std::vector<float> lit;
    // Only sprites cut from the left edge of the plate are counted, which gives one y for each
    // row.
    for (const ui_test::SeenSprite& s : h.sprites_of(2108)) {
        if (s.src_x0 == 0.0f)
            plain.push_back(s.y);
    }
    for (const ui_test::SeenSprite& s : h.sprites_of(2109)) {
        if (s.src_x0 == 0.0f) {
            lit.push_back(s.y);
            EXPECT_EQ(s.x, 224.0f);
            EXPECT_NE(s.flags & 0x2000u, 0u);
        }
    }
    EXPECT_EQ(plain, (std::vector<float>{300, 384, 426}));
    // Cursor 3 less the host's two rows is item 1, lit at 300 + 42 = 342. The other three items
    // keep the plain plate.
    EXPECT_EQ(lit, (std::vector<float>{342}));
    // The update must leave this flag off for whatever is drawn after it.
    EXPECT_FALSE(h.ui.overlay);
}

// Plain and lit labels take one layer, 0x1003: high enough that the overlay keeps it,
// just above the pause box (0x1001) and the host's rows (0x1002).
TEST(PausePcItems, LabelsTakeTheLayerAboveThePauseBox)
{
    for (const bool one_column : {false, true}) {
        OptionsHarness h;
        paused_fight(h);
        // Both cursors stand on PC CONFIG: index 1 in the grid, and 1 plus the host's two rows in
        // one column.
        h.front_end.pause_cursor = one_column ? 3 : 1;
        pause_pc_items_update(h.front_end, h.ui, one_column);
        std::size_t seen = 0;
        for (const int plate : {2108, 2109}) {
            for (const ui_test::SeenSprite& s : h.sprites_of(plate)) {
                EXPECT_EQ(s.blend, 0x1003) << "one column " << one_column << ", plate " << plate;
                EXPECT_NE(s.flags & 0x20000000u, 0u) << "an overlay sprite";
                ++seen;
            }
        }
        // Without this count the loops above would pass even if no label were drawn.
        EXPECT_GT(seen, 0u) << one_column;
    }
}

TEST(PausePcItems, ThePointerSelectsAndClicks)
{
    OptionsHarness h;
    paused_fight(h);
    const SpriteRect r = pause_item_position(1, false);
    h.move_pointer(r.x0 + 5, r.y0 + 5);
    // The pointer alone moves the cursor, with no button involved; the click that follows opens
    // the item.
    pause_pc_items_update(h.front_end, h.ui, false);
    EXPECT_EQ(h.front_end.pause_cursor, 1);
    h.ui.cues.clear();
    h.click(r.x0 + 5, r.y0 + 5);
    pause_pc_items_update(h.front_end, h.ui, false);
    EXPECT_TRUE(h.front_end.options.overlay_open);
    EXPECT_EQ(h.front_end.options.page, 0) << "PC CONFIG opens on SCREEN";
    // A click left standing would be taken again by the overlay that has just opened under the
    // pointer.
    EXPECT_FALSE(h.ui.pointer.clicked) << "the click is used up";
}

TEST(PausePcItems, APressThatOpenedTheOverlayIsNotSeenAgain)
{
    OptionsHarness h;
    paused_fight(h);
    h.ui.pads[0].pressed = kPadA;
    pause_pc_items_update(h.front_end, h.ui, false);
    ASSERT_TRUE(h.front_end.options.overlay_open);
    EXPECT_EQ(h.front_end.options.page, 7);
    EXPECT_TRUE(h.front_end.options.in_fight);
    EXPECT_EQ(h.cues(), std::vector<int>{5});
    h.ui.cues.clear();
    // The pad is not released between the two calls. Had the first left the A in place, this tick
    // would read it and move the focus from the tabs into the rows.
    options_overlay_tick(h.front_end, h.ui);
    EXPECT_FALSE(h.front_end.options.items_focus) << "A did not enter the rows";
    EXPECT_TRUE(h.cues().empty());
    EXPECT_FALSE(h.sprites_of(3708).empty()) << "the dark sheet over the fight";
}

TEST(PausePcItems, MusicOpensTheMusicOnlyForm)
{
    OptionsHarness h;
    paused_fight(h);
    pause_item_activate(h.front_end, h.ui, 2);
    const OptionsScreenState& s = h.front_end.options;
    ASSERT_TRUE(s.overlay_open);
    EXPECT_TRUE(s.music_only);
    EXPECT_FALSE(s.music_return_to_sound);
    EXPECT_EQ(s.page, 8);
    EXPECT_TRUE(s.items_focus);
    EXPECT_EQ(options_tab_count(s), 3);
    // Leaving EXIT closes the overlay, back in the pause menu.
    h.front_end.options.page = 6;
    h.front_end.options.items_focus = false;
    h.ui.pads[0].pressed = kPadA;
    options_overlay_tick(h.front_end, h.ui);
    EXPECT_FALSE(h.front_end.options.overlay_open);
}

TEST(PausePcItems, WithoutPcSettingsOnlyTheCuePlays)
{
    OptionsHarness h;
    paused_fight(h);
    // The overlay has nothing to edit without settings, so activating an item stops after its cue
    // and no pointer is followed.
    h.front_end.pc_settings = nullptr;
    for (int item = 0; item < 3; ++item) {
        h.ui.cues.clear();
        pause_item_activate(h.front_end, h.ui, item);
        EXPECT_FALSE(h.front_end.options.overlay_open) << item;
        EXPECT_EQ(h.cues(), std::vector<int>{5}) << item;
    }
}

struct PauseBackCase {
    const char* name;
    bool one_column;
    bool reports;
    bool report_opened;
};

TEST(PausePcItems, BackAloneOpensTheReportWhenConfigured)
{
    const std::vector<PauseBackCase> cases = {
        {"two columns, reports", false, true, true},
        {"two columns, no reports", false, false, false},
        {"one column, reports", true, true, true},
        {"one column, no reports", true, false, false},
    };
    for (const PauseBackCase& c : cases) {
        OptionsHarness h;
        paused_fight(h);
        h.reports = c.reports;
        // The cursor is on MUSIC in the grid and on OPTIONS in one column, never on the report
        // item, so it is the Back button itself that opens the report.
        h.front_end.pause_cursor = 2;
        h.ui.pads[0].pressed = kPadBack;
        pause_pc_items_update(h.front_end, h.ui, c.one_column);
        // One flag decides three results. Opening the report plays cue 5, skips the drawing and
        // uses up the press; otherwise Back stays in the pad for others to read and the items are
        // drawn as usual.
        EXPECT_EQ(h.cues(), c.report_opened ? std::vector<int>{5} : std::vector<int>{}) << c.name;
        EXPECT_EQ(h.ui.draw_list.empty(), c.report_opened)
            << c.name << ": nothing drawn when the report opens";
        EXPECT_EQ(h.ui.pads[0].pressed == 0, c.report_opened) << c.name;
    }
}

TEST(PausePcItems, NothingWhileTheOverlayOrAReportShows)
{
    OptionsHarness h;
    paused_fight(h);
    h.front_end.report.screen = 1;
    h.ui.pads[0].pressed = kPadA;
    pause_pc_items_update(h.front_end, h.ui, false);
    EXPECT_FALSE(h.front_end.options.overlay_open);
    EXPECT_TRUE(h.ui.draw_list.empty());
    // The report is closed again before the overlay opens, so each of the two conditions is seen
    // to silence the items by itself.
    h.front_end.report.screen = 0;
    options_overlay_open(h.front_end, h.ui, 0);
    pause_pc_items_update(h.front_end, h.ui, false);
    EXPECT_TRUE(h.ui.draw_list.empty());
}

TEST(OptionsOverlay, UnpausingClosesItAndEndsCalibrationAndListening)
{
    for (const bool end_fight : {false, true}) {
        OptionsHarness h;
        paused_fight(h);
        options_overlay_open(h.front_end, h.ui, 3);
        h.front_end.options.calibrating = true;
        h.front_end.options.listening = true;
        (end_fight ? h.front_end.fight.live : h.front_end.pause_open) = false;
        options_overlay_tick(h.front_end, h.ui);
        EXPECT_FALSE(h.front_end.options.overlay_open) << end_fight;
        // Both modes must end with the overlay, or they would stay on with no page left to finish
        // them.
        EXPECT_FALSE(h.front_end.options.calibrating) << end_fight;
        EXPECT_FALSE(h.front_end.options.listening) << end_fight;
    }
}

TEST(OptionsOverlay, TheTickUsesUpTheUpdatesInput)
{
    OptionsHarness h;
    paused_fight(h);
    options_overlay_open(h.front_end, h.ui, 0);
    h.front_end.options.status = "x";
    h.ui.pads[0].pressed = kPadDown;
    h.ui.pointer.clicked = true;
    h.ui.pointer.right_clicked = true;
    h.ui.pointer.wheel = 3;
    // Sized before any address is taken, because a later resize could move the elements and leave
    // the pointers below dangling.
    h.ui.anchors.resize(2);
    h.ui.anchors[0].states = {7};
    // The overlay finds its anchors by state 160. The screen below keeps entry 0, and both of its
    // pointers must be the same after the tick as before it.
    h.ui.anchors[1].states = {160};
    h.ui.anchor_screen = &h.ui.anchors[0];
    h.ui.pointer.anchor_screen = &h.ui.anchors[0];
    options_overlay_tick(h.front_end, h.ui);
    EXPECT_EQ(h.ui.pads[0].pressed, 0);
    EXPECT_FALSE(h.ui.pointer.clicked);
    EXPECT_FALSE(h.ui.pointer.right_clicked);
    EXPECT_EQ(h.ui.pointer.wheel, 0);
    EXPECT_FALSE(h.ui.overlay);
    EXPECT_EQ(h.ui.anchor_screen, &h.ui.anchors[0]);
    EXPECT_EQ(h.ui.pointer.anchor_screen, &h.ui.anchors[0]);
    EXPECT_EQ(h.ui.overlay_anchor_screen, &h.ui.anchors[1]);
}

TEST(OptionsOverlay, VersusPauseMergesTheJoinedPads)
{
    OptionsHarness h;
    paused_fight(h);
    h.front_end.vs.versus_active = true;
    h.front_end.vs.joined[1] = true;
    h.ui.pad_count = 2;
    options_overlay_open(h.front_end, h.ui, 2);
    // Entry 0 is the menu pad, so seat 1 is read from entry 2. Entry 0 gets no press here; the A
    // can reach the overlay only because seat 1 has joined.
    h.ui.pads[2].pressed = kPadA;
    options_overlay_tick(h.front_end, h.ui);
    EXPECT_TRUE(h.front_end.options.items_focus) << "seat 1's A entered the rows";
}

} // namespace
