/*
 * Drives the record shop screen one update at a time with scripted pad and pointer input, and
 * checks its state, its sound cues and the sprites it draws. A rig sets up the world, the songs
 * and a small layout, enters the screen, and then offers helpers that walk it to the tabs, a grid
 * or the box over a cell. Song prices are also compared with a Python model. Input lasts for a
 * single update, so tests set it just before the step that should see it.
 */
#include "frontend/shops/sonic_amp_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/menu_music_audio.h"
#include "pc/pads/pad_state.h"
#include "support/test_support.h"
#include "ui/layouts/layout_file.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kShopTownMap = 41;

LayoutTable shop_sprite_table(const char* name, std::vector<LayoutSprite> rows)
{
    LayoutTable t;
    t.name = name;
    t.layout = "SpriteSlot";
    // The count is read before the rows are moved out on the next line; afterwards rows.size()
    // could no longer be relied on.
    t.count = std::int32_t(rows.size());
    t.sprites = std::move(rows);
    return t;
}

LayoutSprite shop_row(std::int32_t sprite, float x, float y)
{
    LayoutSprite r;
    r.sprite = sprite;
    r.x = x;
    r.y = y;
    r.blend = 260;
    r.color = 0xFFFFFFFFu;
    r.z = 1.0f;
    return r;
}

// The page arrows at the screen's edges, 16 pixels square as every texture here.
LayoutFile record_shop_layout()
{
    LayoutFile file;
    file.push_back(
        shop_sprite_table("sonic_amp_chart_sprites_3", {shop_row(10, 20, 250), shop_row(11, 20, 250),
                                                        shop_row(12, 600, 250), shop_row(13, 600, 250)}));
    return file;
}

// The record shop on a recording Ui: 81 songs, a stock of songs 0..9, money and divisor
// as asked.
struct RecordShopRig {
    // The rig owns the world, while front_end holds a plain pointer to it, so the world must stay
    // in place as long as the screen is updated.
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit RecordShopRig(std::int32_t money = 1000, std::int8_t divisor = 1)
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        ui.layouts["sonic_amp"] = record_shop_layout();
        front_end.world = world.get();
        std::memset(world->story.songs, 0, sizeof world->story.songs);
        world->story.money = money;
        // A negative divisor is stored as its byte, -1 as 0xFF; the price tests show that it is
        // read back as negative and makes songs free.
        world->story.rules.shop_divisor = std::uint8_t(divisor);
        // The ten stock entries fill the first tab's grid, so there the cell number and the song
        // id agree unless a test changes the stock.
        for (std::int16_t i = 0; i < 10; ++i)
            world->profile.music.sonic_amp_stock[std::size_t(i)] = i;
        for (std::int32_t i = 0; i < 81; ++i) {
            Song song;
            song.id = i;
            // Wave and id differ by 100, so a track number heard in a test tells which song is
            // playing: song 1 is track 101.
            song.wave = 100 + i;
            song.title = "T" + std::to_string(i);
            song.artist = "A" + std::to_string(i);
            front_end.jukebox.songs.push_back(song);
        }
        front_end.screen = SonicAmpScreen{};
        front_end.previous_state = kShopTownMap;
        // Entering comes last because the world, the songs and the layout must be in place by
        // then; later changes by a test act on a screen that is already open.
        sonic_amp_enter(front_end, ui);
    }
    SonicAmpScreen& s() { return std::get<SonicAmpScreen>(front_end.screen); }
    // Runs one update and returns the cues it raised. Cues and the draw list are emptied first, so
    // both describe this update alone, and they stay readable until the next call. The pad, click,
    // wheel and moved flags are cleared afterwards, so a button counts as newly pressed on every
    // call that passes it. The pointer's position and presence are kept.
    std::vector<int> step(std::uint16_t pressed = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        sonic_amp_update(front_end, ui);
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
    // Up to the tab menu taking input: past the fade and the tabs' intro.
    void to_tabs()
    {
        const int c = ui.cadence;
        // The casts cut toward zero, so each part is a whole number of updates: at cadence 60 it
        // is 24 + 96 + 6, at 30 it is 12 + 48 + 3 = 63. The cadence must therefore be set before
        // this runs.
        const int intro = int(0.4 * c) - 8 * int(-0.2 * c) - int(-0.1 * c); // 126 at 60
        // The limit of 400 ends the loop if the tabs never arrive, so the test fails on a later
        // check and does not hang. If the tabs are already waiting for input, no update is run.
        for (int i = 0; i < 400 && (s().step != kSonicAmpTabs || s().tab_intro < intro); ++i)
            step();
    }
    void open_tab(std::int32_t tab)
    {
        to_tabs();
        // Counts presses from the tab now chosen, so it reaches the wanted tab just when the first
        // one is chosen, as it is after entering.
        for (std::int32_t i = 0; i < tab; ++i)
            step(kPadRight);
        step(kPadA);
    }
    void run_out()
    {
        for (int i = 0; i < 100 && s().step != kSonicAmpDone; ++i)
            step();
    }
    // The box opened on the cell under the cursor, with buy chosen.
    void box_on_buy()
    {
        // The box opens on listen, choice 1, which is why one press to the left is needed to reach
        // buy.
        step(kPadA);
        step(kPadLeft);
    }
    void click(float x, float y)
    {
        // Nothing happens until the next step, which uses the click and then clears it.
        ui.pointer.present = true;
        ui.pointer.x = x;
        ui.pointer.y = y;
        ui.pointer.clicked = true;
    }
};

std::vector<long long> song_model_prices(const std::vector<int>& divisors)
{
    const std::string input = qt_test::process_temp_file("song_price_in.txt");
    {
        std::ofstream out(input);
        for (const int d : divisors)
            out << d << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_SONG_PRICE_MODEL + " < " + input;
    std::vector<long long> out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    long long v = 0;
    while (std::fscanf(pipe, "%lld", &v) == 1)
        out.push_back(v);
    pclose(pipe);
    return out;
}

TEST(SonicAmpPrice, EveryDivisorAgainstTheModel)
{
    std::vector<int> divisors;
    // The loop covers each signed 8-bit value. The counter is an int because a std::int8_t could
    // never exceed 127 and the loop would not end.
    for (int d = -128; d <= 127; ++d)
        divisors.push_back(d);
    const std::vector<long long> expected = song_model_prices(divisors);
    ASSERT_EQ(expected.size(), divisors.size());
    for (std::size_t i = 0; i < divisors.size(); ++i)
        EXPECT_EQ(sonic_amp_price(divisors[i]), expected[i]) << "divisor " << divisors[i];
}

TEST(SonicAmpBuy, ThePriceTableWithMoneyEqualToThePrice)
{
    struct Case {
        std::int8_t divisor;
        std::int32_t price;
    };
    // A song costs 200 before division, so a divisor of 3 gives 66.67, rounded to 67. With 0 or -1
    // the song is free, and it can be bought with no money at all.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 200}, {2, 100}, {3, 67}, {4, 50}};
    for (const Case& c : cases) {
        RecordShopRig rig(c.price, c.divisor);
        rig.open_tab(0);
        rig.box_on_buy();
        // Cue 27 is added when the purchase goes through; a refusal gives cue 5 alone.
        EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5, 27})) << int(c.divisor);
        EXPECT_EQ(rig.world->story.money, 0) << int(c.divisor);
        EXPECT_EQ(rig.world->story.songs[0], 1) << int(c.divisor);
        EXPECT_EQ(rig.s().message, 1);
        EXPECT_EQ(rig.s().step, kSonicAmpResult);
        // A free song has no amount that is one too little, so the second half is left out for it.
        if (c.price == 0)
            continue;
        // One unit short must change nothing: money and song state stay as they were, and message
        // 2 takes the place of 1.
        RecordShopRig short_rig(c.price - 1, c.divisor);
        short_rig.open_tab(0);
        short_rig.box_on_buy();
        EXPECT_EQ(short_rig.step(kPadA), (std::vector<int>{5})) << int(c.divisor);
        EXPECT_EQ(short_rig.world->story.money, c.price - 1);
        EXPECT_EQ(short_rig.world->story.songs[0], 0);
        EXPECT_EQ(short_rig.s().message, 2);
    }
}

TEST(SonicAmpBuy, AnOwnedSongTakesNoMoney)
{
    // Both nonzero states count as owned, and the attempt must not turn one into the other.
    for (const std::uint8_t state : {1, 2}) {
        RecordShopRig rig(1000);
        rig.world->story.songs[0] = state;
        rig.open_tab(0);
        rig.box_on_buy();
        EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
        EXPECT_EQ(rig.s().message, 3);
        EXPECT_EQ(rig.world->story.money, 1000);
        EXPECT_EQ(rig.world->story.songs[0], state);
    }
}

TEST(SonicAmpBuy, TheResultGoesBackToTheGridOnAcceptOrAfterTwoSeconds)
{
    RecordShopRig rig(1000);
    rig.open_tab(0);
    rig.box_on_buy();
    rig.step(kPadA);
    // Two seconds at 60 updates each are 120: after 119 the result still stands, and the next
    // update returns to the grid and clears the message.
    for (int i = 0; i < 119; ++i)
        rig.step();
    EXPECT_EQ(rig.s().step, kSonicAmpResult);
    rig.step();
    EXPECT_EQ(rig.s().step, kSonicAmpPicks);
    EXPECT_EQ(rig.s().browsing, 1);
    EXPECT_EQ(rig.s().message, 0);
    // Song 0 is owned by now, so this second attempt ends in a result without a sale, which is
    // enough to test closing it with accept.
    rig.box_on_buy();
    rig.step(kPadA);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().step, kSonicAmpPicks);
}

TEST(SonicAmpBuy, ADamagedStockTouchesNoStateBelowZero)
{
    RecordShopRig rig(1000);
    // The stock holds one id below zero and one beyond the 81 songs of the jukebox, to show that
    // song state is written for the second and not for the first.
    rig.world->profile.music.sonic_amp_stock[0] = -3;
    rig.world->profile.music.sonic_amp_stock[1] = 150;
    rig.open_tab(0);
    // Copied after the tab is open, so the comparison covers just the box and the attempt to buy.
    const StoryProgress before = rig.world->story;
    rig.box_on_buy();
    rig.step(kPadA);
    EXPECT_EQ(std::memcmp(&before, &rig.world->story, sizeof before), 0) << "the buy of -3 writes nothing";
    EXPECT_EQ(rig.s().message, 0);
    // This accept goes back to the grid; without it the press to the right would not move the
    // cursor to the second cell.
    rig.step(kPadA);
    rig.step(kPadRight);
    EXPECT_EQ(sonic_amp_cursor_song(rig.s()), 150);
    rig.box_on_buy();
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5, 27}));
    EXPECT_EQ(rig.world->story.songs[150], 1);
    // 1000 less the undivided price of 200.
    EXPECT_EQ(rig.world->story.money, 800);
}

TEST(SonicAmpBox, BackMovesToCancelAndCancelCloses)
{
    RecordShopRig rig;
    rig.open_tab(0);
    rig.step(kPadA);
    EXPECT_EQ(rig.s().browsing, 0);
    EXPECT_EQ(rig.s().box_choice, 1);
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{4}));
    // Choice 2 is cancel. Back moves there and does not close the box, and a second Back is
    // silent; it takes an accept to return to the grid.
    EXPECT_EQ(rig.s().box_choice, 2);
    EXPECT_EQ(rig.s().browsing, 0) << "still open";
    EXPECT_EQ(rig.step(kPadB), std::vector<int>{});
    EXPECT_EQ(rig.s().box_choice, 2);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().browsing, 1);
    EXPECT_EQ(rig.s().step, kSonicAmpPicks);
}

TEST(SonicAmpCursor, TheSongUnderTheCursor)
{
    struct Case {
        std::int32_t tab, column, row, page, song;
    };
    // The first tab reads picks[row * 5 + column], so row 1, column 4 is pick 9, song 39. A chart
    // counts 24 songs per chart, 12 per page and 6 per row: tab 2, page 1, row 1, column 3 gives
    // 24 + 12 + 6 + 3 = 45.
    const Case cases[] = {
        {0, 0, 0, 0, 30}, {0, 4, 0, 0, 34}, {0, 0, 1, 0, 35}, {0, 4, 1, 0, 39}, {1, 0, 0, 0, 0},
        {1, 5, 1, 1, 23}, {2, 0, 0, 0, 24}, {2, 3, 1, 1, 45}, {3, 0, 0, 2, 72}, {3, 5, 0, 2, 77},
    };
    for (const Case& c : cases) {
        SonicAmpScreen s;
        for (std::int32_t i = 0; i < SonicAmpScreen::kPicks; ++i)
            s.picks[std::size_t(i)] = 30 + i;
        s.tab = c.tab;
        s.chart = c.tab > 0 ? c.tab - 1 : 0;
        s.column = c.column;
        s.row = c.row;
        s.page = c.page;
        EXPECT_EQ(sonic_amp_cursor_song(s), c.song)
            << c.tab << " " << c.column << " " << c.row << " " << c.page;
    }
}

TEST(SonicAmpChart, TheLastChartsPagesTurnAndWrap)
{
    RecordShopRig rig;
    // Tab 3 opens chart 2, as the first tab holds the picks and the charts start at tab 1.
    rig.open_tab(3);
    ASSERT_EQ(rig.s().step, kSonicAmpChart);
    EXPECT_EQ(rig.s().chart, 2);
    EXPECT_EQ(rig.step(kPadRightTrigger), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 1);
    // The cursor goes to the lower row first, so that the next page, which has one row, must pull
    // it back to row 0.
    rig.step(kPadDown);
    EXPECT_EQ(rig.s().row, 1);
    rig.step(kPadRightTrigger);
    EXPECT_EQ(rig.s().page, 2);
    EXPECT_EQ(rig.s().row, 0) << "the one-row page";
    EXPECT_TRUE(sonic_amp_short_page(rig.s()));
    EXPECT_EQ(rig.s().right_light, 15);
    // From page 2 the right trigger wraps to 0, and from there the left one wraps back to 2.
    rig.step(kPadRightTrigger);
    EXPECT_EQ(rig.s().page, 0);
    EXPECT_EQ(rig.step(kPadLeftTrigger), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 2);
    EXPECT_EQ(rig.s().left_light, 15);
}

TEST(SonicAmpChart, AFreshPressAtTheEdgeTurnsWithoutACue)
{
    RecordShopRig rig;
    rig.open_tab(1);
    // Five presses bring the cursor from column 0 to 5, the last one, so the next press has to
    // turn the page.
    for (int i = 0; i < 5; ++i)
        rig.step(kPadRight);
    EXPECT_EQ(rig.s().column, 5);
    EXPECT_EQ(rig.s().page, 0);
    EXPECT_EQ(rig.step(kPadRight), std::vector<int>{});
    EXPECT_EQ(rig.s().page, 1);
    EXPECT_EQ(rig.s().column, 0);
    EXPECT_EQ(rig.step(kPadLeft), std::vector<int>{});
    EXPECT_EQ(rig.s().page, 0);
    EXPECT_EQ(rig.s().column, 5);
    EXPECT_EQ(rig.step(kPadRightTrigger), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 1);
    EXPECT_EQ(rig.s().column, 5) << "the trigger keeps the column";
}

TEST(SonicAmpChart, TheWheelAndTheArrows)
{
    RecordShopRig rig;
    rig.open_tab(1);
    // Wheel down goes to the next page and wheel up to the previous one. It is set before each
    // step because the step clears it.
    rig.ui.pointer.wheel = -1;
    EXPECT_EQ(rig.step(), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 1);
    rig.ui.pointer.wheel = 1;
    EXPECT_EQ(rig.step(), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 0);
    // The arrows are 16 pixels square at x 20 and 600; a click 15 beyond them still counts.
    rig.click(5.0f, 240.0f);
    EXPECT_EQ(rig.step(), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 1);
    EXPECT_EQ(rig.s().left_light, 15);
    EXPECT_EQ(rig.s().browsing, 1) << "the click was used up";
    rig.click(630.0f, 280.0f);
    EXPECT_EQ(rig.step(), (std::vector<int>{4}));
    EXPECT_EQ(rig.s().page, 0);
    // Far from both arrows, so neither the page nor the cues may change.
    rig.click(320.0f, 20.0f);
    EXPECT_EQ(rig.step(), std::vector<int>{});
    EXPECT_EQ(rig.s().page, 0);
}

TEST(SonicAmpRank, CountsDownEveryElevenSecondsAndWraps)
{
    for (const std::int32_t cadence : {60, 30}) {
        RecordShopRig rig;
        // Set after entering but before the tabs arrive, since to_tabs works out its wait from the
        // cadence.
        rig.ui.cadence = cadence;
        rig.to_tabs();
        EXPECT_EQ(rig.s().rank_shown, 9);
        // At cadence 60 a rank lasts 660 updates and at 30 it lasts 330. Stopping one short shows
        // that the change falls on the exact update.
        for (int i = 0; i < 11 * cadence - 1; ++i)
            rig.step();
        EXPECT_EQ(rig.s().rank_shown, 9) << cadence;
        rig.step();
        EXPECT_EQ(rig.s().rank_shown, 8) << cadence;
        // One change has been seen, so eight more periods bring the rank from 8 to 0, and one
        // further period wraps it to 9.
        for (int i = 0; i < 8 * 11 * cadence; ++i)
            rig.step();
        EXPECT_EQ(rig.s().rank_shown, 0);
        for (int i = 0; i < 11 * cadence; ++i)
            rig.step();
        EXPECT_EQ(rig.s().rank_shown, 9) << "from the first back to the tenth";
    }
}

TEST(SonicAmpListen, BackIsIgnoredForTheFirstFiveUpdates)
{
    RecordShopRig rig;
    rig.open_tab(0);
    rig.step(kPadA);
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.s().step, kSonicAmpListen);
    EXPECT_EQ(rig.s().listen_song, 0);
    // The accept that starts listening is followed by five updates in which Back does nothing and
    // makes no sound; the sixth is the first to be heard.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(rig.step(kPadB), std::vector<int>{}) << i;
    EXPECT_EQ(rig.s().step, kSonicAmpListen);
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(rig.s().step, kSonicAmpPicks);
    EXPECT_EQ(rig.s().box_choice, 0);
    EXPECT_EQ(rig.s().browsing, 1);
}

TEST(SonicAmpListen, TheSongPlaysLoopedAndTheShopsTrackComesBack)
{
    // Declared before the rig, so it is destroyed after it and outlives the Ui that points to its
    // audio.
    frontend_test::MenuMusicAudio music;
    RecordShopRig rig;
    rig.ui.audio = &music.audio();
    rig.step();
    EXPECT_EQ(music.track(), 15);
    EXPECT_TRUE(music.looped());
    rig.open_tab(0);
    rig.step(kPadRight);
    rig.step(kPadA);
    rig.step(kPadA);
    EXPECT_EQ(music.track(), 101);
    EXPECT_TRUE(music.looped());
    // Five of these presses are ignored and the sixth ends listening, which must bring back track
    // 15.
    for (int i = 0; i < 6; ++i)
        rig.step(kPadB);
    EXPECT_EQ(music.track(), 15);
    EXPECT_TRUE(music.looped());
    // Back leaves the grid for the tabs and then moves to the leave tab, where a further Back has
    // no effect; the accept confirms leaving.
    rig.step(kPadB);
    rig.step(kPadB);
    rig.step(kPadB);
    rig.step(kPadA);
    rig.run_out();
    EXPECT_EQ(music.track(), -1) << "stopped once black";
    rig.ui.audio = nullptr;
}

// Each cell's chart picture at its place, the owned mark moved there for owned songs, and
// the last chart's one-row page drawn 39 lower with six cells.
TEST(SonicAmpDraw, CellsShowChartPicturesAndOwnedMarks)
{
    RecordShopRig rig;
    std::vector<LayoutSprite> places;
    // Six places per row, 80 apart across and 79 down. Both grids get the same places, so cell 3
    // is at x 340, y 200 on either.
    for (int i = 0; i < 12; ++i)
        places.push_back(shop_row(900, 100.0f + 80.0f * float(i % 6), 200.0f + 79.0f * float(i / 6)));
    std::vector<LayoutSprite> marks(12);
    // The mark's own place, 5 and 7, matches no cell, so finding it at a cell proves that it was
    // moved.
    marks[11] = shop_row(80, 5.0f, 7.0f);
    rig.ui.layouts["sonic_amp"].push_back(shop_sprite_table("sonic_amp_picks_sprites", places));
    rig.ui.layouts["sonic_amp"].push_back(shop_sprite_table("sonic_amp_chart_sprites", places));
    rig.ui.layouts["sonic_amp"].push_back(shop_sprite_table("sonic_amp_picks_sprites_2", marks));
    for (std::int32_t i = 0; i < 81; ++i)
        rig.front_end.jukebox.songs[std::size_t(i)].chart_sprite = 1000 + i;
    // States 2 and 1 are used once each, and both must show the mark.
    rig.world->story.songs[3] = 2;
    rig.world->story.songs[73] = 1;

    rig.open_tab(0);
    rig.step();
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 1003).size(), 1u);
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 1009).size(), 1u);
    std::vector<ui_test::SeenSprite> mark = ui_test::seen_sprites_of(rig.ui, 80);
    ASSERT_EQ(mark.size(), 1u);
    EXPECT_FLOAT_EQ(mark[0].x, 340.0f);
    EXPECT_FLOAT_EQ(mark[0].y, 200.0f);

    rig.step(kPadB);
    rig.step(kPadRight);
    rig.step(kPadRight);
    rig.step(kPadRight);
    rig.step(kPadA);
    // On page 0 the left trigger wraps straight to page 2, the one-row page.
    rig.step(kPadLeftTrigger);
    ASSERT_EQ(rig.s().page, 2);
    rig.step();
    // Page 2 holds songs 72 to 77, so 1071 belongs to the page before and 1078 would be a seventh
    // cell.
    EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 1071).empty());
    EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 1078).empty());
    const std::vector<ui_test::SeenSprite> first = ui_test::seen_sprites_of(rig.ui, 1072);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FLOAT_EQ(first[0].y, 239.0f);
    EXPECT_EQ(ui_test::seen_sprites_of(rig.ui, 1077).size(), 1u);
    mark = ui_test::seen_sprites_of(rig.ui, 80);
    ASSERT_EQ(mark.size(), 1u);
    // Song 73 is in the second cell: 100 + 80 = 180 across, and 200 + 39 = 239 down.
    EXPECT_FLOAT_EQ(mark[0].x, 180.0f);
    EXPECT_FLOAT_EQ(mark[0].y, 239.0f);
}

// The chart's grid fades in over half a second of its updates once the panel is in place;
// the page numbers come only after the fade-in has completed: at cadence 60 the fade is
// complete at the end of the 30th update, so they are first drawn in the 31st.
TEST(SonicAmpDraw, PageNumbersFollowTheCompletedFadeIn)
{
    RecordShopRig rig;
    rig.open_tab(1);
    ASSERT_EQ(rig.s().step, kSonicAmpChart);
    // The fade starts once the panel has arrived, so a panel still sliding would shift the update
    // count below.
    ASSERT_EQ(rig.s().panel_slide, 0);
    for (int update = 1; update <= 30; ++update) {
        rig.step();
        EXPECT_EQ(rig.s().grid_fade, update);
        EXPECT_TRUE(ui_test::seen_sprites_of(rig.ui, 3750).empty()) << update;
    }
    rig.step();
    EXPECT_EQ(rig.s().grid_fade, 30);
    const std::vector<ui_test::SeenSprite> slash = ui_test::seen_sprites_of(rig.ui, 3750);
    ASSERT_EQ(slash.size(), 1u);
    EXPECT_FLOAT_EQ(slash[0].x, 561.0f);
    EXPECT_FLOAT_EQ(slash[0].y, 169.0f);
}

TEST(SonicAmpTabs, ArrivalBackAndExit)
{
    RecordShopRig rig;
    // Cue 25 comes with the first update, so it is checked before to_tabs, which throws away the
    // cues of its steps.
    EXPECT_EQ(rig.step(), (std::vector<int>{25}));
    rig.to_tabs();
    EXPECT_EQ(rig.step(kPadB), (std::vector<int>{4}));
    // Tab 4 is the way out: Back moves there and sends the panel away, a second Back is silent,
    // and an accept starts the fade.
    EXPECT_EQ(rig.s().tab, 4);
    EXPECT_EQ(rig.s().panel_away, 1);
    EXPECT_EQ(rig.step(kPadB), std::vector<int>{});
    EXPECT_EQ(rig.step(kPadA), (std::vector<int>{5, 26}));
    EXPECT_EQ(rig.s().step, kSonicAmpFadeOut);
    for (int i = 0; i < 31; ++i)
        rig.step();
    EXPECT_EQ(rig.front_end.exit_index, 0);
    EXPECT_EQ(rig.s().step, kSonicAmpDone);
    // Given another value first, so the check below can tell that leaving really writes the
    // colour.
    rig.ui.clear_colour = 0;
    sonic_amp_leave(rig.front_end, rig.ui);
    EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);
}

TEST(SonicAmpTabs, TheTabsComeInWithTheirCue)
{
    RecordShopRig rig;
    std::vector<int> all;
    // The whole list is compared, so a cue repeated on a later update would fail as well as a
    // missing one.
    for (int i = 0; i < 100; ++i)
        for (const int cue : rig.step())
            all.push_back(cue);
    EXPECT_EQ(all, (std::vector<int>{25, 44}));
}

// The open tab's highlight moves in with its tab on the tab menu, as its row has it; on the
// grid it stands in place at full alpha and without its flags, so it no longer pulses.
TEST(SonicAmpTabs, TheOpenTabsHighlightHoldsStillOnTheGrid)
{
    RecordShopRig rig;
    std::vector<LayoutSprite> rows(17);
    // Rows 6 to 10 are the five tabs, 90 apart, and row 12 is the highlight of the first one, at
    // the same place.
    for (int i = 0; i < 5; ++i)
        rows[std::size_t(6 + i)] = shop_row(300 + i, 100.0f + 90.0f * float(i), 120.0f);
    rows[12] = shop_row(312, 100.0f, 120.0f);
    rows[12].flags = 0x2000u;
    rows[12].z = 0.5f;
    rig.ui.layouts["sonic_amp"].push_back(shop_sprite_table("sonic_amp_sprites", rows));
    // Returns a pointer into the draw list, or null if the highlight was not drawn. The next step
    // clears that list, so the pointer must be fetched again after each step.
    const auto highlight = [&rig]() -> const SpriteQuad* {
        for (const SpriteQuad& q : rig.ui.draw_list)
            if (q.key == 0x10000 + 312)
                return &q;
        return nullptr;
    };

    rig.to_tabs();
    // Another update fills the draw list with the tab menu at rest, where the highlight still has
    // the flag from its row.
    rig.step();
    ASSERT_NE(highlight(), nullptr);
    EXPECT_NE(highlight()->flags & 0x2000u, 0u);

    rig.open_tab(0);
    ASSERT_EQ(rig.s().step, kSonicAmpPicks);
    rig.step();
    const SpriteQuad* still = highlight();
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->flags & 0x2000u, 0u);
    EXPECT_FLOAT_EQ(still->alpha, 1.0f);
    EXPECT_FLOAT_EQ(still->x, 100.0f);
    EXPECT_FLOAT_EQ(still->y, 120.0f);
}

} // namespace
