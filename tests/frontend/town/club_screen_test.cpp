/*
 * Tests the club's menu, six items on a turning drum, by calling its enter, update and draw
 * functions on a hand-made layout. ClubRig enters the screen when it is built, and its step runs
 * one update and returns the cues that update queued. A move sets the new item at once, while the
 * previous item stays behind until the turn has ended; most checks look at that pair, the turn and
 * the exit index. Tests that press buttons first step through the fade-in.
 */
#include "frontend/town/club_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/layout_file.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kClubTestDrum = 500; // item i's drum texture is 500 + i

LayoutFile club_layout()
{
    LayoutFile layout;
    LayoutTable drum;
    drum.name = "club_wired_item_sprites";
    LayoutTable lit;
    lit.name = "club_wired_item_lit_sprites";
    LayoutTable headers;
    headers.name = "club_wired_headers";
    // The three tables start at 500, 600 and 700, so a texture number found in the draw list tells
    // both its table and its item.
    for (int i = 0; i < 6; ++i) {
        drum.values.push_back(kClubTestDrum + i);
        lit.values.push_back(600 + i);
        headers.values.push_back(700 + i);
    }
    drum.count = lit.count = headers.count = 6;
    layout.push_back(drum);
    layout.push_back(lit);
    layout.push_back(headers);
    LayoutTable lines;
    lines.name = "club_wired_item_lines";
    // This table carries its entries in strings instead of values, with the count set to match.
    lines.layout = "string";
    lines.strings = {"JOBS", "HELP", "RECORDS", "SCHEDULE", "NAME", "MAP"};
    lines.count = 6;
    layout.push_back(lines);
    LayoutTable pos;
    pos.name = "club_wired_label_pos";
    pos.values = {100, 300};
    pos.count = 2;
    layout.push_back(pos);
    return layout;
}

struct ClubRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    // The default caller, 41, is the town map, which starts on item 0 and is the caller whose
    // arrival sounds.
    explicit ClubRig(std::int32_t caller = 41)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        ui.layouts["club_wired"] = club_layout();
        front_end.world = world.get();
        front_end.screen = ClubScreen{};
        front_end.previous_state = caller;
        club_wired_enter(front_end, ui);
    }
    ClubScreen& s() { return std::get<ClubScreen>(front_end.screen); }
    std::vector<int> step(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        club_wired_update(front_end, ui);
        // Input lasts for one update: pad, clicks and wheel are cleared here, so a later step
        // without arguments presses nothing.
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.right_clicked = false;
        ui.pointer.wheel = 0;
        // The tick moves on after the update, so whatever the screen stamped during a step reads
        // as ui.tick - 1 afterwards.
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues)
            cues.push_back(c.cue);
        return cues;
    }
    std::vector<int> to_choosing()
    {
        // The cues of the first update are kept and returned because the following steps clear
        // them.
        std::vector<int> first = step();
        while (s().step == kClubFadeIn)
            step();
        return first;
    }
    // Steps until the turn has ended.
    void settle()
    {
        for (int i = 0; i < 20 && s().turning != 0; ++i)
            step();
    }
};

TEST(Club, TheCallerPicksTheFirstItemAndOnlyTheTownMapSounds)
{
    struct Case {
        std::int32_t caller;
        std::int32_t item;
        std::vector<int> cues;
    };
    const Case cases[] = {
        {19, 1, {}}, {22, 4, {}}, {29, 2, {}}, {32, 3, {}}, {3, 0, {}}, {13, 0, {}}, {41, 0, {25}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(club_first_item(c.caller), c.item);
        ClubRig rig(c.caller);
        // Step clears the cues before updating, so the arrival sound found here was queued by the
        // first update and not by enter.
        const std::vector<int> cues = rig.step();
        EXPECT_EQ(rig.s().item, c.item) << c.caller;
        // Both items are equal on arrival, so the drum stands still instead of turning to the
        // caller's item.
        EXPECT_EQ(rig.s().previous_item, c.item);
        EXPECT_EQ(cues, c.cues) << c.caller;
        EXPECT_EQ(rig.s().countdown, 30);
        EXPECT_EQ(rig.s().ready_tick, -1);
    }
}

// The menu jukebox steps once per front-end update: its key is the update count, so the
// first update after the club's fresh song order starts one of the sixteen, and an update
// that doesn't advance the count starts nothing more.
TEST(Club, TheMenuJukeboxStepsOncePerFrontEndUpdate)
{
    ClubRig rig;
    const auto played = [&rig] {
        int n = 0;
        for (const std::uint8_t p : rig.front_end.jukebox.menu_played)
            n += p != 0;
        return n;
    };
    // The rig does not go through front_end_tick, so the test advances the update count by hand.
    ++rig.front_end.update_count;
    rig.step();
    EXPECT_EQ(played(), 1);
    EXPECT_EQ(rig.front_end.jukebox.menu_countdown, -1);
    rig.step();
    EXPECT_EQ(played(), 1) << "the same update count steps nothing";
}

TEST(Club, FadeInEndsWithTheReadyTickAndTheCaption)
{
    ClubRig rig;
    rig.to_choosing();
    EXPECT_EQ(rig.s().step, kClubChoosing);
    EXPECT_EQ(rig.s().ready_tick, rig.ui.tick - 1);
    EXPECT_TRUE(rig.s().song.shown);
    EXPECT_EQ(rig.s().song.y, 339);
}

TEST(Club, TurnsTakeNineUpdatesAndIgnoreMovesButNotChoosing)
{
    ClubRig rig;
    rig.to_choosing();
    EXPECT_EQ(rig.step(kPadRight), std::vector<int>{23});
    EXPECT_EQ(rig.s().item, 1);
    EXPECT_EQ(rig.s().turning, 1);
    // The press itself set turning to 1. Eight more updates swallow further moves, and the ninth
    // ends the turn and brings previous_item up to item.
    for (int i = 1; i <= 8; ++i) {
        EXPECT_TRUE(rig.step(kPadRight).empty()) << i;
        EXPECT_EQ(rig.s().item, 1) << "moves are ignored mid-turn";
    }
    rig.step();
    EXPECT_EQ(rig.s().turning, 0);
    EXPECT_EQ(rig.s().previous_item, 1);
    // Choosing mid-turn leaves with the item the drum turns to.
    rig.step(kPadRight);
    EXPECT_EQ(rig.s().item, 2);
    EXPECT_EQ(rig.step(kPadA), std::vector<int>{5});
    EXPECT_EQ(rig.s().step, kClubFadeOut);
    for (int i = 0; i < 40 && rig.front_end.exit_index < 0; ++i)
        rig.step();
    // The exit index is the number of the chosen item, here the 2 the drum was still turning to
    // when A was pressed.
    EXPECT_EQ(rig.front_end.exit_index, 2);
    EXPECT_FALSE(rig.s().song.shown);
}

TEST(Club, BackTurnsToTheTownMapItemAndChoosingItLeavesWithItsSound)
{
    ClubRig rig(32);
    rig.to_choosing();
    // Caller 32 starts on item 3, so back jumps two items to 5 at once. The turn itself begins
    // only with the next update, which is why cue 23 is heard twice.
    EXPECT_EQ(rig.step(kPadB), std::vector<int>{23});
    EXPECT_EQ(rig.s().item, 5);
    EXPECT_EQ(rig.s().previous_item, 3);
    // The next update starts the drum's turn, with the turn sound once more.
    EXPECT_EQ(rig.step(), std::vector<int>{23});
    EXPECT_EQ(rig.s().turning, 1);
    rig.settle();
    // A second back on item 5 is silent and changes nothing.
    EXPECT_TRUE(rig.step(kPadB).empty());
    EXPECT_EQ(rig.s().item, 5);
    EXPECT_EQ(rig.s().turning, 0);
    // Item 5 leaves with cue 26, where item 2 in the turn test left with cue 5.
    EXPECT_EQ(rig.step(kPadA), std::vector<int>{26});
    for (int i = 0; i < 40 && rig.front_end.exit_index < 0; ++i)
        rig.step();
    EXPECT_EQ(rig.front_end.exit_index, 5);
}

TEST(Club, TheDrumTurnsTheShortWayAcrossItsEnds)
{
    struct Case {
        std::int32_t from;
        std::int32_t to;
        float step; // the turn per whole move
    };
    constexpr float q = std::numbers::pi_v<float> / 4.0f;
    // From 0 to 5 is one step backwards across the end, not five forwards. Moving to the next item
    // turns by -q and to the one before by +q, where q is 45 degrees.
    const Case cases[] = {{0, 5, q}, {5, 0, -q}, {2, 3, -q}, {3, 2, q}, {1, 1, 0.0f}};
    for (const Case& c : cases) {
        for (const std::int32_t t : {0, 4, 8}) {
            ClubRig rig;
            rig.s().previous_item = c.from;
            rig.s().item = c.to;
            rig.s().turn_count = t;
            rig.s().turning = c.from != c.to;
            // The turn's fields are set by hand and only the draw is called, so any moment of a
            // turn can be checked without running updates up to it.
            club_wired_screen_draw(rig.front_end, rig.ui, rig.s());
            // Drum sprite k is item (from - 1 + k) mod 6, at (k - 1) quarter turns plus the turn.
            for (int k = 0; k < 8; ++k) {
                // Eight places show six items, so two items appear twice: from 0, item 5 is at
                // both k = 0 and k = 6. That is why the search below accepts any sprite of the
                // texture with the right angle.
                const int i = c.from - 1 + k;
                const int item = i < 0 ? 5 : i % 6;
                const std::vector<ui_test::SeenSprite> seen =
                    ui_test::seen_sprites_of(rig.ui, kClubTestDrum + item);
                // From 0 to 5 at t = 8, item 5 in place 0 is at -q + q = 0: the new item has
                // arrived where the old one stood.
                const float want = float(k - 1) * q + c.step * float(t) / 8.0f;
                bool found = false;
                for (const ui_test::SeenSprite& sp : seen)
                    found = found || std::fabs(sp.angle - want) < 1e-5f;
                EXPECT_TRUE(found) << c.from << "->" << c.to << " t " << t << " k " << k;
            }
            EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 600 + c.to).size(), c.from == c.to ? 1u : 0u)
                << "the lit item only while still";
        }
    }
}

TEST(Club, TablesAndLabels)
{
    Ui ui;
    ui.layouts["club_wired"] = club_layout();
    EXPECT_EQ(club_item_sprites(ui), (std::vector<std::int32_t>{500, 501, 502, 503, 504, 505}));
    Ui empty;
    // Without the layout the list of sprites is empty.
    EXPECT_TRUE(club_item_sprites(empty).empty());
    ClubScreen s;
    // The table has six lines, so 3 is in range and 6 is one past the last; the third call uses a
    // Ui without any layout.
    club_label_set(ui, s, 3);
    club_label_set(ui, s, 6); // out of range: nothing
    club_label_set(empty, s, 1);
}

} // namespace
