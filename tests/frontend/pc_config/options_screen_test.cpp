/*
 * Drives the options screen through input and front end ticks and checks the state it ends in. The
 * large table runs short scripts of pad, pointer and wheel input on a fresh OptionsHarness each,
 * then compares page, focus, cursor, screen step, sound cues and the overlay flag. The other tests
 * call the item texts directly, follow the steps from entry to the return to state 26, and check
 * when key events are consumed. Steps matter throughout: input is taken in step 2, accepting EXIT
 * moves to step 3, and step 4 means the screen is done.
 */
#include "frontend/pc_config/options_screen.h"

#include <SDL3/SDL_events.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/options_harness.h"
#include "frontend/pc_config/options_screen_state.h"
#include "frontend/pc_config/options_screen_text.h"
#include "frontend/pc_config/options_tabs.h"
#include "pc/pads/pad_state.h"

namespace {

using frontend_test::OptionsHarness;

// act prepares the state and also plays the input; the remaining fields are what must hold once it
// returns. Checks on values in between, such as a volume after the first of two clicks, live
// inside act itself.
struct OptionsScreenCase {
    const char* name;
    std::function<void(OptionsHarness&)> act;
    int page;
    bool items_focus;
    int cursor;
    // Compared with the step of the screen head: 2 while the screen still takes input, 3 once it
    // is fading out.
    int phase;
    // An empty list requires silence, which is how ignored input is told apart from input that
    // happened to change nothing visible. Cases that act twice, such as the two clicks around x
    // 517, still expect a single 3.
    std::vector<int> cues;
    // The default suits cases that never open the overlay. The cases that do open it spell out
    // false, since there it proves that leaving closed it.
    bool overlay_open = false;
};

// Writes the fields directly instead of navigating, so no cue is played and no page change logic
// runs. scroll is left as it was.
void on_page(OptionsHarness& h, int page, bool rows, int cursor = 0)
{
    h.front_end.options.page = page;
    h.front_end.options.items_focus = rows;
    h.front_end.options.cursor = cursor;
}

// Both flags are needed: in_fight selects the form of the screen, and overlay_open is what the
// leaving cases expect to see cleared.
void in_overlay(OptionsHarness& h)
{
    h.front_end.options.in_fight = true;
    h.front_end.options.overlay_open = true;
}

// The centre of a rectangle.
float mid_x(const SpriteRect& r)
{
    return (r.x0 + r.x1) / 2.0f;
}
float mid_y(const SpriteRect& r)
{
    return (r.y0 + r.y1) / 2.0f;
}

TEST(OptionsScreen, FocusTabsRowsAndForms)
{
    const std::vector<OptionsScreenCase> cases = {
        {"back on a tab goes to EXIT",
         [](OptionsHarness& h) {
             // From an ordinary tab, back only selects EXIT on page 6; a second press there is
             // what could leave.
             on_page(h, 2, false);
             h.step(kPadB);
         },
         6,
         false,
         0,
         2,
         {3}},
        {"plain: back on EXIT does nothing",
         [](OptionsHarness& h) {
             // Outside the overlay, back on EXIT is ignored, so leaving takes an accept as in the
             // next case.
             on_page(h, 6, false);
             h.step(kPadB);
         },
         6,
         false,
         0,
         2,
         {}},
        {"plain: accepting EXIT fades out",
         [](OptionsHarness& h) {
             on_page(h, 6, false);
             h.step(kPadA);
         },
         6,
         false,
         0,
         3,
         {5}},
        {"overlay: back on EXIT leaves",
         [](OptionsHarness& h) {
             // The overlay closes at once: the step stays 2 and only overlay_open changes, whereas
             // the plain form goes to step 3 and fades.
             in_overlay(h);
             on_page(h, 6, false);
             h.step(kPadB);
         },
         6,
         false,
         0,
         2,
         {5},
         false},
        {"music-only: back on EXIT leaves",
         [](OptionsHarness& h) {
             in_overlay(h);
             h.front_end.options.music_only = true;
             on_page(h, 6, false);
             h.step(kPadB);
         },
         6,
         false,
         0,
         2,
         {5},
         false},
        {"music-only from SOUND: EXIT returns to its MUSIC item",
         [](OptionsHarness& h) {
             // With music_return_to_sound set, EXIT does not end the screen: the step stays 2 and
             // the focus lands on row 4 of page 2.
             h.front_end.options.music_only = true;
             h.front_end.options.music_return_to_sound = true;
             on_page(h, 6, false);
             h.step(kPadA);
         },
         2,
         true,
         4,
         2,
         {5}},
        {"entering the rows starts on the first item",
         [](OptionsHarness& h) {
             // The cursor starts at 5 so that the expected 0 can only come from a reset on
             // entering the rows.
             on_page(h, 3, false, 5);
             h.front_end.options.scroll = 2;
             h.step(kPadA);
         },
         3,
         true,
         0,
         2,
         {5}},
        {"RIGHT on a tab enters the rows",
         [](OptionsHarness& h) {
             on_page(h, 0, false, 0);
             h.step(kPadRight);
         },
         0,
         true,
         0,
         2,
         {5}},
        {"down on the tabs moves to the next page",
         [](OptionsHarness& h) {
             // A page change resets the cursor, here from 3 to 0. Going back from the rows to the
             // tab of the same page keeps it, as a later case shows.
             on_page(h, 0, false, 3);
             h.step(kPadDown);
         },
         1,
         false,
         0,
         2,
         {3}},
        {"back on the cheats page puts the cursor on CHEATS",
         [](OptionsHarness& h) {
             // The cheats page returns to the rows of page 5, not to the tabs, with the cursor on
             // the item that opens it. The old cursor 7 must not carry over.
             on_page(h, 10, true, 7);
             h.step(kPadB);
         },
         5,
         true,
         3,
         2,
         {3}},
        {"with reports CHEATS is the sixth item",
         [](OptionsHarness& h) {
             // Reports put two more items ahead of CHEATS, so its index moves from 3 to 5. A fixed
             // index would land on the wrong row.
             h.reports = true;
             on_page(h, 10, true, 7);
             h.step(kPadB);
         },
         5,
         true,
         5,
         2,
         {3}},
        {"back on the rows gives the tabs the focus",
         [](OptionsHarness& h) {
             on_page(h, 1, true, 2);
             h.step(kPadB);
         },
         1,
         false,
         2,
         2,
         {3}},
        {"listening: 360 updates, then stopped",
         [](OptionsHarness& h) {
             // B is held back while listening: 359 presses neither stop it nor move the focus nor
             // play a cue. Update 360 comes without any button, so it is the countdown reaching
             // zero that ends it.
             on_page(h, 4, true, 3);
             h.front_end.options.listening = true;
             h.front_end.options.listen_countdown = 360;
             for (int i = 0; i < 359; ++i)
                 h.step(kPadB);
             EXPECT_TRUE(h.front_end.options.listening);
             EXPECT_EQ(h.front_end.options.status, "");
             h.step();
             EXPECT_FALSE(h.front_end.options.listening);
             EXPECT_EQ(h.front_end.options.status, "Stopped listening.");
         },
         4,
         true,
         3,
         2,
         {}},
        {"cooldown: back on the rows waits",
         [](OptionsHarness& h) {
             // The cooldown drops by one per update, 5 to 4 here, and the B pressed meanwhile is
             // discarded, leaving the rows focused.
             on_page(h, 1, true, 2);
             h.front_end.options.input_cooldown = 5;
             h.step(kPadB);
             EXPECT_EQ(h.front_end.options.input_cooldown, 4);
         },
         1,
         true,
         2,
         2,
         {}},
        {"cooldown: RIGHT on a tab waits",
         [](OptionsHarness& h) {
             // One update takes the cooldown from 2 to 1, so it is still running when RIGHT is
             // looked at.
             on_page(h, 1, false);
             h.front_end.options.input_cooldown = 2;
             h.step(kPadRight);
         },
         1,
         false,
         0,
         2,
         {}},
        {"cooldown: menu moves and pad steps still work",
         [](OptionsHarness& h) {
             // The cooldown holds back accept, back and clicks but not these: RIGHT still adds 5
             // to the volume and DOWN still moves from row 0 to row 1.
             on_page(h, 2, true, 0);
             h.settings.values.master_volume = 50;
             h.front_end.options.input_cooldown = 5;
             h.step(kPadRight);
             EXPECT_EQ(h.settings.values.master_volume, 55);
             h.step(kPadDown);
         },
         2,
         true,
         1,
         2,
         {3}},
        {"a click left of 517 on a narrow row steps down, the label included",
         [](OptionsHarness& h) {
             // y 110 falls in row 0, which spans 98 to 124. x 517 itself belongs to the upward
             // half, so the pair of clicks goes 50, 45, 50 and pins the boundary.
             on_page(h, 2, true, 0);
             h.settings.values.master_volume = 50;
             h.click(300.0f, 110.0f);
             h.step();
             EXPECT_EQ(h.settings.values.master_volume, 45);
             h.click(517.0f, 110.0f);
             h.step();
             EXPECT_EQ(h.settings.values.master_volume, 50);
         },
         2,
         true,
         0,
         2,
         {3}},
        {"cooldown: a click on a value waits",
         [](OptionsHarness& h) {
             on_page(h, 2, true, 0);
             h.settings.values.master_volume = 50;
             h.front_end.options.input_cooldown = 3;
             h.click(300.0f, 110.0f);
             h.step();
             EXPECT_EQ(h.settings.values.master_volume, 50);
         },
         2,
         true,
         0,
         2,
         {}},
        {"the wheel over an adjustable row steps it",
         [](OptionsHarness& h) {
             // A wheel value of -2 still makes one step of 5, from 50 to 45 and not to 40: the
             // direction counts, not the amount.
             on_page(h, 2, true, 1);
             h.settings.values.music_volume = 50;
             h.ui.pointer.x = 400.0f;
             h.ui.pointer.y = 98.0f + 26.0f + 10.0f;
             h.ui.pointer.wheel = -2;
             h.step();
             EXPECT_EQ(h.settings.values.music_volume, 45);
         },
         2,
         true,
         1,
         2,
         {3}},
        {"hover over the current page's tab takes the focus",
         [](OptionsHarness& h) {
             // Only the focus changes, so the cursor stays at 3 and no cue is played. Hovering
             // over a different tab, in the next case, does both.
             on_page(h, 2, true, 3);
             h.move_pointer(mid_x(options_tab_rect(2)), mid_y(options_tab_rect(2)));
             h.step();
         },
         2,
         false,
         3,
         2,
         {}},
        {"hover over another tab changes the page",
         [](OptionsHarness& h) {
             on_page(h, 2, true, 3);
             h.move_pointer(mid_x(options_tab_rect(3)), mid_y(options_tab_rect(3)));
             h.step();
         },
         3,
         false,
         0,
         2,
         {3}},
        {"hover over a row from the tabs",
         [](OptionsHarness& h) {
             // The pointer is at 98 + 78 + 10 = 186, inside row 3. Hovering takes the focus from
             // the tabs and sets the cursor in one update.
             on_page(h, 1, false);
             h.move_pointer(400.0f, 98.0f + 26.0f * 3.0f + 10.0f); // below row 2's overlap
             h.step();
         },
         1,
         true,
         3,
         2,
         {3}},
        {"accepting an EXIT-less empty page does nothing",
         [](OptionsHarness& h) {
             // The page set by on_page is replaced at once by 11. Accepting must not move the
             // focus into rows that do not exist.
             h.front_end.options.music_only = true;
             on_page(h, 8, false);
             h.front_end.options.page = 11; // no such page: no items
             h.step(kPadA);
         },
         11,
         false,
         0,
         2,
         {}},
        {"CHEATS out of reach: accepting it does nothing",
         [](OptionsHarness& h) {
             // The item can hold the cursor while it is dimmed, but accepting it neither opens
             // page 10 nor plays a cue.
             on_page(h, 5, true, 3);
             h.step(kPadA);
         },
         5,
         true,
         3,
         2,
         {}},
    };
    for (const OptionsScreenCase& c : cases) {
        // A new harness per case keeps volumes, cooldowns and cues from leaking into the next one.
        OptionsHarness h;
        c.act(h);
        const OptionsScreenState& s = h.front_end.options;
        EXPECT_EQ(s.page, c.page) << c.name;
        EXPECT_EQ(s.items_focus, c.items_focus) << c.name;
        EXPECT_EQ(s.cursor, c.cursor) << c.name;
        EXPECT_EQ(screen_head(h.front_end.screen).step, c.phase) << c.name;
        EXPECT_EQ(h.cues(), c.cues) << c.name;
        EXPECT_EQ(s.overlay_open, c.overlay_open) << c.name;
    }
}

// help_end is only the tail of the help text, so the general wording of an item can change without
// touching the table. An empty tail matches every text.
struct ItemTextCase {
    const char* name;
    bool in_fight;
    int page;
    int item;
    const char* value;
    bool dimmed;
    const char* help_end;
};

TEST(OptionsScreen, ItemTextsByTheForm)
{
    const std::vector<ItemTextCase> cases = {
        {"CHEATS in a fight", true, 5, 3, "NOT IN A FIGHT", true,
         " Open them from the menus between fights."},
        {"CHEATS without a game", false, 5, 3, "IN A GAME", true, " Load or start a game first."},
        {"SAFE FRAME in a fight", true, 1, 3, "OFF NEXT FIGHT", false,
         " This fight keeps the one it started with."},
        {"DOUBLE TAP STEP in a fight", true, 3, 3, "ON NEXT FIGHT", false,
         " This fight keeps the one it started with."},
        {"SAFE FRAME between fights", false, 1, 3, "OFF", false, ""},
        {"STICK CALIBRATION without pads", false, 3, 7, "NO PAD", true, ""},
    };
    for (const ItemTextCase& c : cases) {
        OptionsHarness h;
        h.front_end.options.in_fight = c.in_fight;
        // The text is asked for by page and item index alone; the screen's own page and cursor are
        // not set and need not match.
        const OptionsItemText t = options_item_text(h.front_end, h.ui, c.page, c.item);
        EXPECT_EQ(t.value, c.value) << c.name;
        EXPECT_EQ(t.dimmed, c.dimmed) << c.name;
        EXPECT_TRUE(t.help.ends_with(c.help_end)) << c.name << ": " << t.help;
        // Needed because the empty tails above accept anything: outside a fight the sentence about
        // the running fight must not appear.
        if (!c.in_fight) {
            EXPECT_FALSE(t.help.ends_with(" This fight keeps the one it started with.")) << c.name;
        }
    }
}

TEST(OptionsScreen, StatePhasesAndTheWayBackToTheOptionMenu)
{
    OptionsHarness h;
    FrontEnd& fe = h.front_end;
    // The front end is placed in state 26 before entering 160, since the state it comes from is
    // recorded in previous_state and is where the exit leads.
    fe.entered = false;
    fe.state = 26;
    enter_front_end_state(fe, h.ui, 160);
    EXPECT_EQ(screen_head(fe.screen).step, 0);
    EXPECT_EQ(fe.previous_state, 26);
    front_end_tick(fe, h.ui);
    EXPECT_EQ(screen_head(fe.screen).step, 0) << "no update in the entry's tick";
    front_end_tick(fe, h.ui);
    EXPECT_EQ(screen_head(fe.screen).step, 1);
    // Nothing covered the screen before, so no fade in runs and input is taken at once.
    front_end_tick(fe, h.ui);
    EXPECT_EQ(screen_head(fe.screen).step, 2);
    fe.options.page = 6;
    // The pad is set by hand because the ticks are called directly. It is cleared after one tick
    // so that the press does not count again during the fade.
    h.ui.pads[0].pressed = kPadA;
    front_end_tick(fe, h.ui);
    h.ui.pads[0] = PadState{};
    EXPECT_EQ(screen_head(fe.screen).step, 3);
    // Out towards black: the screen is done once the picture is covered.
    int ticks = 0;
    // The limit of 100 turns a fade that never finishes into a failed check below instead of an
    // endless loop.
    while (screen_head(fe.screen).step == 3 && ticks < 100) {
        front_end_tick(fe, h.ui);
        ++ticks;
    }
    EXPECT_EQ(screen_head(fe.screen).step, 4);
    EXPECT_GE(ticks, 30);
    // Reaching step 4 and leaving are separate: one more tick sets pending_state, and the tick
    // after that makes it the current state.
    EXPECT_EQ(fe.exit_index, 0) << "the exit is taken in the next tick";
    front_end_tick(fe, h.ui);
    EXPECT_EQ(fe.pending_state, 26);
    front_end_tick(fe, h.ui);
    EXPECT_EQ(fe.state, 26);
}

TEST(OptionsScreen, WithoutPcSettingsItLeavesAtOnce)
{
    OptionsHarness h;
    // With no settings to edit, the screen ends itself in its first update, without input or a
    // fade.
    h.front_end.pc_settings = nullptr;
    enter_front_end_state(h.front_end, h.ui, 160);
    front_end_tick(h.front_end, h.ui); // the entry's tick: no update
    front_end_tick(h.front_end, h.ui); // the update ends the screen
    front_end_tick(h.front_end, h.ui); // and the exit is taken
    EXPECT_EQ(h.front_end.pending_state, 26);
    // Nothing may have been drawn in any of the three ticks, so not even one frame of the page
    // shows.
    EXPECT_TRUE(h.ui.draw_list.empty());
}

TEST(OptionsScreen, KeyEventsReachTheCalibrationOnlyWhileTakingInput)
{
    OptionsHarness h;
    h.front_end.options.calibrating = true;
    h.front_end.options.calibration_phase = 1;
    // Zeroed first, so the fields not set below hold known values.
    SDL_Event event{};
    event.type = SDL_EVENT_KEY_DOWN;
    event.key.scancode = SDL_SCANCODE_DELETE;
    // Calibration is already active here, so the refusal comes from the step alone: the event is
    // not consumed and the phase stays 1.
    screen_head(h.front_end.screen).step = 1;
    EXPECT_FALSE(front_end_key_event(h.front_end, h.ui, event));
    EXPECT_EQ(h.front_end.options.calibration_phase, 1);
    screen_head(h.front_end.screen).step = 2;
    // The same event in step 2 is consumed, and Delete takes the calibration from phase 1 back to
    // 0.
    EXPECT_TRUE(front_end_key_event(h.front_end, h.ui, event));
    EXPECT_EQ(h.front_end.options.calibration_phase, 0);
    h.front_end.options.calibrating = false;
    // Step 2 alone is not enough either: with calibration off, the key is left for others to
    // handle.
    EXPECT_FALSE(front_end_key_event(h.front_end, h.ui, event));
}

} // namespace
