/*
 * Drives the schedule screen through pad presses and checks its day grid, scrolling, page turns,
 * cells, detail card and exits. The fixture fills a 60 day table; open() enters the screen and
 * runs it until it takes input, and update() gives one press to one update. State is carried in
 * the ScheduleScreen record held by the front end, which the tests read back after each step.
 * Scrolls, the card and leaving all take several updates, so tests wait for them before checking
 * the outcome.
 */
#include "frontend/schedule/schedule_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <variant>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

class Schedule : public ::testing::Test {
protected:
    // Also called again by tests that loop over cases. That renews the screen record, the day
    // table and the cadence, but keeps the world, the Ui and whatever was put into the tournaments
    // and rules.
    void SetUp() override
    {
        ScheduleTables& s = front_end.schedule;
        s.tournaments.resize(56);
        s.rules.resize(28);
        s.days.resize(60);
        // Day d holds tournament d mod 56 in slot d mod 3.
        for (std::int32_t d = 0; d < 60; ++d) {
            // Each day has one tournament and three empty slots marked -1. Day 58 has tournament 2
            // in slot 1, as 58 mod 56 is 2 and 58 mod 3 is 1.
            for (std::int32_t slot = 0; slot < 4; ++slot)
                s.days[std::size_t(d)].tournaments[slot] = slot == d % 3 ? d % 56 : -1;
        }
        front_end.world = world.get();
        ui.cadence = 60;
        front_end.screen = ScheduleScreen{};
    }

    // Throws if the front end holds another screen's record, which fails the test.
    ScheduleScreen& screen() { return std::get<ScheduleScreen>(front_end.screen); }

    // The day is counted from 0. Both it and the previous state must be set before schedule_enter;
    // the loop then runs until the opening step 1 is over.
    void open(std::int32_t day, std::int32_t from = 13)
    {
        world->story.day = day;
        front_end.previous_state = from;
        schedule_enter(front_end, ui);
        update(); // entry
        while (screen().step == 1)
            update();
    }

    // The press lasts for this update only: it is set as both pressed and repeat, then cleared, so
    // a following update() is one with no button down.
    void update(std::uint16_t press = 0, std::uint32_t extra = 0)
    {
        ui.pads[0].pressed = press;
        ui.pads[0].repeat = press;
        ui.extra_buttons = extra;
        schedule_screen_update(front_end, ui);
        ui_fade_step(ui);
        ui.pads[0].pressed = 0;
        ui.pads[0].repeat = 0;
        ui.extra_buttons = 0;
        ++ui.tick;
    }

    // Updates until the grid is still again, counting them.
    int scroll_updates()
    {
        // The update that started the scroll is not counted. The limit of 1000 ends the loop if
        // the grid never comes to rest.
        int n = 0;
        while (screen().scroll_phase != 0 && n < 1000) {
            update();
            ++n;
        }
        return n;
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;
};

TEST_F(Schedule, EnteringOnDay58ShowsDays59To3)
{
    open(58);
    EXPECT_EQ(screen().step, 2);
    EXPECT_EQ(screen().first_day, 58);
    // Pages are five days long, so day 58 opens on page 58 / 5 = 11.
    EXPECT_EQ(screen().page, 11);
    // Columns show days counted from 1 and wrap after 60: column 2 is (58 + 2) mod 60 + 1 = 1.
    const std::int32_t want[] = {59, 60, 1, 2, 3};
    for (std::int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(schedule_column_day(screen(), i), want[i]) << i;
    // The screen's own grid is indexed by slot and then day, the reverse of the day table.
    EXPECT_EQ(screen().tournaments[1][58], 58 % 56);
    EXPECT_EQ(screen().tournaments[0][58], -1);
}

TEST_F(Schedule, ScrollingBackFromDayZeroShowsDay60)
{
    open(0);
    // The cursor is already in the first column, so left moves the grid instead: first_day wraps
    // from 0 to 59, shown as day 60.
    update(kPadLeft);
    EXPECT_EQ(screen().column, 0);
    EXPECT_EQ(screen().first_day, 59);
    EXPECT_EQ(screen().scroll_steps, -1);
    EXPECT_EQ(screen().scroll_phase, 1);
    EXPECT_EQ(schedule_column_day(screen(), 0), 60);
    scroll_updates();
    EXPECT_EQ(screen().scroll_steps, 0);
}

TEST_F(Schedule, ScrollTimingFollowsTheCadence)
{
    struct Case {
        std::int32_t cadence;
        int one_day;
    };
    // Three phases of x + 1 updates each, x = trunc(cadence x 0.05).
    for (const Case c : {Case{60, 12}, Case{30, 6}}) {
        SetUp();
        // SetUp has just put the cadence back to 60, so this has to follow it. At 60 x is 3,
        // giving 3 x 4 = 12 updates; at 30 it is 1, giving 3 x 2 = 6.
        ui.cadence = c.cadence;
        open(10);
        // In the last column a press to the right scrolls the grid by a day rather than moving the
        // cursor.
        screen().column = 4;
        update(kPadRight);
        EXPECT_EQ(screen().first_day, 11);
        EXPECT_EQ(scroll_updates(), c.one_day) << c.cadence;
        EXPECT_EQ(screen().column, 4);
        // A page turn is five one-day steps.
        update(0, kPageForwardBit >> 16);
        // Five days on from 11. The cursor lands in column 0 after a forward turn, and in column 4
        // after a turn back.
        EXPECT_EQ(screen().first_day, 16);
        EXPECT_EQ(screen().page, 3);
        EXPECT_EQ(screen().column, 0);
        EXPECT_EQ(scroll_updates(), 5 * c.one_day) << c.cadence;
    }
}

TEST_F(Schedule, APageTurnDuringAScrollIsIgnored)
{
    open(10);
    update(kPadLeft); // column 0: scrolls a day back
    ASSERT_NE(screen().scroll_phase, 0);
    update(0, kPageForwardBit >> 16);
    update(0, kPageBackBit >> 16);
    EXPECT_EQ(screen().first_day, 9);
    // The one-day scroll took first_day to 9 but leaves the page at 2, so the page can't be worked
    // out as first_day / 5 at all times.
    EXPECT_EQ(screen().page, 2);
    scroll_updates();
    update(0, kPageBackBit >> 16);
    // With the grid at rest the same button works: 9 - 5 = 4, and the page falls to 1.
    EXPECT_EQ(screen().first_day, 4);
    EXPECT_EQ(screen().page, 1);
    EXPECT_EQ(screen().column, 4);
    EXPECT_TRUE(screen().page_turned);
    update(); // the page-turn update draws the page shifted
    EXPECT_FALSE(screen().page_turned);
    EXPECT_EQ(screen().page_shift, 0);
}

TEST_F(Schedule, CellsMarksAndStamps)
{
    ScheduleTables& s = front_end.schedule;
    // Gives tournaments 0 to 27 the rule of their own number, so each case below picks a rule by
    // picking a tournament.
    for (std::int32_t r = 0; r < 28; ++r)
        s.tournaments[std::size_t(r)].rule = r;
    s.tournaments[30].rule = 1;
    s.tournaments[30].night = 1;
    world->story.won_tournaments[5] = 1;
    world->story.won_tournaments[52] = 1;
    struct Case {
        std::int32_t slot;
        std::int32_t tournament;
        bool cursor;
        std::int32_t texture;
        std::int32_t mark;
        bool stamp;
    };
    // The mark follows the rule: tournaments 1 and 30 share rule 1 and so mark 2. Night and cursor
    // change only the texture, as tournament 30 shows with 2399 and 2400. An empty slot, -1, has
    // no mark.
    const Case cases[] = {
        {0, 0, false, 2402, 6, false},   {1, 1, false, 2397, 2, false},  {2, 2, true, 2394, 3, false},
        {0, 3, false, 2402, 4, false},   {0, 4, false, 2402, 5, false},  {0, 5, false, 2402, 7, true},
        {0, 21, false, 2402, 7, false},  {0, 22, false, 2402, 1, false}, {0, 23, false, 2402, 0, false},
        {0, 24, false, 2402, 7, false},  {1, 30, false, 2399, 2, false}, {1, 30, true, 2400, 2, false},
        {0, 52, false, 2402, 6, false}, // won, but never stamped
        {0, -1, false, 2356, -1, false}, {2, -1, true, 2357, -1, false},
    };
    for (const Case& c : cases) {
        const ScheduleCell cell = schedule_cell(front_end, c.slot, c.tournament, c.cursor);
        EXPECT_EQ(cell.texture, c.texture) << c.tournament;
        EXPECT_EQ(cell.mark, c.mark) << c.tournament;
        EXPECT_EQ(cell.stamp, c.stamp) << c.tournament;
    }
    EXPECT_TRUE(schedule_cell(front_end, 0, 48, false).shown);
    world->story.won_tournaments[48] = 1;
    EXPECT_FALSE(schedule_cell(front_end, 0, 48, false).shown);
}

TEST_F(Schedule, TournamentFortyEightOnceWonCannotBeOpened)
{
    // Has to be set before open(), during which the screen fills its own grid.
    front_end.schedule.days[0].tournaments[0] = 48;
    open(0);
    update(kPadA);
    EXPECT_TRUE(screen().detail_open);
    update(kPadB);
    EXPECT_FALSE(screen().detail_open);
    // Changed while the screen is open: the win counts at the next press, without entering again.
    world->story.won_tournaments[48] = 1;
    update(kPadA);
    EXPECT_FALSE(screen().detail_open);
}

// The card's fee starts at the text column x 184, and its money sign follows it at 186 less
// the (negative) width the number took: 500 in digits 12 wide gives the sign at 222.
TEST_F(Schedule, TheDetailCardsFeeStartsAtTheTextColumnAndItsSignFollows)
{
    constexpr std::int32_t kAdvance = 12;
    LayoutTable fonts;
    fonts.name = kNumberFontTable;
    fonts.layout = "NumberFontEntry";
    // Five fonts of 16 entries in one run, with textures numbered from 1000. Font 4 therefore
    // starts at 1000 + 4 x 16 = 1064, and its digit 5 is 1069.
    for (std::int32_t k = 0; k < 5 * 16; ++k)
        fonts.font_rows.push_back(NumberFontEntry{1000 + k, kAdvance});
    ui.layouts[kNumberFontLayout] = LayoutFile{fonts};
    ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
    front_end.schedule.tournaments[0].rule = 0;
    front_end.schedule.rules[0].entry_fee = 500;
    open(0);
    update(kPadA);
    ASSERT_TRUE(screen().detail_open);
    for (int n = 0; n < 100 && screen().detail_countdown > 0; ++n)
        update();
    // Drops what earlier updates drew, so the sprites looked at below come from one update with
    // the card fully open.
    ui.draw_list.clear();
    update();
    std::vector<ui_test::SeenSprite> sign;
    for (const ui_test::SeenSprite& seen : ui_test::seen_sprites_of(ui, 3754)) {
        if (seen.y == 334.0f)
            sign.push_back(seen); // not the money box's
    }
    ASSERT_EQ(sign.size(), 1u);
    EXPECT_EQ(sign[0].x, float(186 + 3 * kAdvance));
    const std::int32_t font4 = 1000 + 4 * 16;
    // The 5 stands at 184 and the first 0 one advance later at 196. The last 0, at 208, is not
    // checked.
    const std::pair<std::int32_t, float> digits[] = {{font4 + 5, 184.0f}, {font4 + 0, 196.0f}};
    for (const auto& [texture, x] : digits) {
        bool found = false;
        for (const ui_test::SeenSprite& seen : ui_test::seen_sprites_of(ui, texture))
            found = found || (seen.y == 334.0f && seen.x == x);
        EXPECT_TRUE(found) << texture << " at " << x;
    }
}

TEST_F(Schedule, BackLeavesWithTheExitOfWhereItCameFrom)
{
    for (const std::int32_t from : {13, 8}) {
        SetUp();
        open(5, from);
        // The first B only moves the cursor to row 3; it takes A on that row to start leaving.
        update(kPadB);
        EXPECT_EQ(screen().row, 3);
        update(kPadA);
        EXPECT_TRUE(screen().leaving);
        // Leaving takes several updates, and the exit is read once step has moved on from 2.
        for (int u = 0; u < 100 && screen().step == 2; ++u)
            update();
        EXPECT_EQ(front_end.exit_index, from == 8 ? 1 : 0) << from;
        schedule_leave(front_end, ui);
        EXPECT_EQ(ui.clear_colour, 0xFF000000u);
    }
}

} // namespace
