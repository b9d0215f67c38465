/*
 * Runs the records screen one update at a time on a front end, world and layout tables built by
 * hand, then tests the reading of the tournament tables from small packs. A test walks the menus
 * with pad presses, through open and the helpers on top of it, and may then set the screen's
 * fields directly. Results are read from the screen state, the cues, the recorded trophy calls and
 * the draw list. These hold one update's output, since step empties them first, so the order of
 * steps and checks matters.
 */
#include "frontend/records/records_screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/records/tournament_pages.h"
#include "frontend/state_id.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "ui/layouts/layout_table.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kRecDown = 0x2;
constexpr std::uint16_t kRecLeft = 0x4;
constexpr std::uint16_t kRecRight = 0x8;
constexpr std::uint16_t kRecStart = 0x10;
constexpr std::uint16_t kRecBack = 0x20;
constexpr std::uint16_t kRecTrigger = 0x4000;
constexpr std::uint16_t kRecOtherTrigger = 0x8000;

// Lays the sprites out 40 pixels apart on y 400 with consecutive textures. The page button test
// relies on these places: row 0 is at (20, 400) and row 1 at (60, 400).
LayoutTable rec_rows(const char* name, std::size_t count, std::int32_t first_texture)
{
    LayoutTable table;
    table.name = name;
    table.layout = "SpriteRow";
    for (std::size_t i = 0; i < count; ++i) {
        LayoutSprite row;
        row.sprite = first_texture + std::int32_t(i);
        row.x = 20.0f + 40.0f * float(i);
        row.y = 400.0f;
        row.blend = 258;
        row.color = 0xFFFFFFFFu;
        row.z = 1.0f;
        table.sprites.push_back(row);
    }
    return table;
}

LayoutTable rec_numbers(const char* name, std::vector<double> values)
{
    LayoutTable table;
    table.name = name;
    table.layout = "Float";
    // The count is taken before the move, which leaves values empty or unspecified.
    table.count = std::int32_t(values.size());
    table.values = std::move(values);
    return table;
}

LayoutTable rec_words(const char* name, std::vector<std::string> words)
{
    LayoutTable table;
    table.name = name;
    table.layout = "Words";
    table.count = std::int32_t(words.size());
    table.strings = std::move(words);
    return table;
}

// Each value equals its own index, so a trophy drawn at (3, 4, 5) shows that the second triple of
// the point table was read.
std::vector<double> rec_count_up(std::size_t n)
{
    std::vector<double> values;
    for (std::size_t i = 0; i < n; ++i)
        values.push_back(double(i));
    return values;
}

// One trophy call. The vectors come in as pointers, so their numbers are copied to outlast the
// call.
struct RecDrawn {
    int model;
    float position[3];
    float rotation[3];
    int flags;
    float angle;
};

// The fixture keeps the world that front_end points to, and its trophy callbacks write into drawn
// and resets. Every texture is 16 by 16, which the pointer and centring checks count on.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui_test::seed_texture_sizes(ui, 4000, 16.0f, 16.0f);
        // Glyph codes are the characters less 0x20, which lets text_at turn drawn glyphs back into
        // letters.
        for (char32_t c = 0x20; c <= 0x7E; ++c)
            ui.font.glyphs[c] = std::int32_t(c - 0x20);
        world = std::make_unique<World>();
        front_end.world = world.get();
        front_end.schedule.tournaments.resize(56);

        LayoutTable areas;
        areas.name = "record_area_tournaments";
        areas.layout = "Words";
        areas.count = 3;
        areas.strings = {"rec_area_a", "rec_area_b", "rec_area_c"};
        // Side cells: page one 20..31 with cell 3 empty; page two with its first cell empty.
        std::vector<double> side;
        // The id is 20 plus the index, and the second page starts at index 12: tournament 21 is
        // cell 1 of page one and 34 is cell 14, the third of page two. The value -1 marks an empty
        // cell.
        for (std::int32_t i = 0; i < 26; ++i)
            side.push_back(i == 3 || i == 12 || i >= 24 ? -1.0 : double(20 + i));
        // Area a lists eight grid cells and then its ranker, tournament 14. The trophy models run
        // from 100, so the model drawn tells which entry was picked; the side kinds are all 6 and
        // give 106. The percent list has a 9 after its -1 to show that reading stops there. The
        // blank unit is "_", which makes leading blanks visible in the text checks.
        ui.layouts["record"] = LayoutFile{
            rec_numbers("record_trophy_models", {100, 101, 102, 103, 104, 105, 106, 107}),
            rec_rows("record_sprites_2", 4, 3100),
            rec_rows("record_sprites_3", 18, 3200),
            areas,
            rec_numbers("rec_area_a", {0, 1, 2, 3, 4, 5, 6, 7, 14}),
            rec_numbers("record_area_trophy_points", rec_count_up(30)),
            rec_rows("record_sprites_10", 2, 3300),
            rec_rows("record_sprites_9", 2, 3310),
            rec_rows("record_sprites_5", 2, 3320),
            rec_rows("record_sprites_6", 2, 3330),
            rec_rows("record_sprites_11", 1, 3340),
            rec_numbers("record_side_tournaments", side),
            rec_numbers("record_side_trophy_points", rec_count_up(36)),
            rec_numbers("record_side_trophy_kinds", std::vector<double>(12, 6.0)),
            rec_rows("record_tournament_grid6_sprites", 1, 3350),
            rec_rows("record_tournament_grid6_sprites_2", 6, 3360),
            rec_numbers("record_percent_tournaments", {3, 5, 7, -1, 9}),
            rec_words("record_unit_strings", {"_", "x", "%", ",", ":", "k", "d", "$"}),
            rec_words("record_digit_strings", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}),
        };
        // Stands in for the 3D trophy drawing and records what the screen asked for.
        ui.trophies.draw = [this](Ui&, int model, const float position[3], const float rotation[3], int flags,
                                  float angle) {
            drawn.push_back({model,
                             {position[0], position[1], position[2]},
                             {rotation[0], rotation[1], rotation[2]},
                             flags,
                             angle});
        };
        ui.trophies.reset = [this](Ui&) { ++resets; };
    }

    // Runs one update with the given buttons as pressed, repeated and held at once. The lists are
    // cleared before it, so afterwards they hold this update's output, and the pad is cleared
    // after it, so a press lasts for one step.
    void step(std::uint16_t pressed = 0)
    {
        ui_begin_frame(ui);
        ui.cues.clear();
        drawn.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        ui.pads[0].held = pressed;
        records_update(front_end, ui);
        ui.pads[0] = SeatPad{};
    }

    // Enters the screen from another state, with a new RecordsScreen so that cursors, timers and
    // slides start over. One update runs with fade_phase at 2 and one at 0 before the first press
    // of a test. The state given as from decides the exit taken on leaving.
    void open(std::int32_t from = state_number(StateId::kGarage))
    {
        front_end.previous_state = from;
        front_end.state = state_number(StateId::kRecord);
        front_end.screen = RecordsScreen{};
        records_enter(front_end, ui);
        ui.fade_phase = 2;
        step();
        ui.fade_phase = 0;
        step();
    }

    // From the main menu onto the tournament menu with its input open.
    void open_tournaments()
    {
        open();
        step(kRecDown);
        step(kRecStart);
        ASSERT_EQ(screen().step, kRecordsStepTournamentMenu);
        // The menu ignores input for 18 updates after it opens; the 19th is the first to draw a
        // trophy, and presses count after it.
        for (int i = 0; i < 19; ++i)
            step();
    }

    // From the tournament menu onto an item's grid page with its title in.
    void open_grid(std::int32_t item)
    {
        // Items 0 to 2 are the areas and item 3 is the side tournaments. The cursor starts on item
        // 0, so the item number is also the number of presses down.
        open_tournaments();
        for (std::int32_t i = 0; i < item; ++i)
            step(kRecDown);
        step(kRecStart);
        for (int i = 0; i < 18; ++i)
            step();
    }

    std::vector<int> cues() const
    {
        std::vector<int> out;
        for (const UiCue& c : ui.cues)
            out.push_back(c.cue);
        return out;
    }

    RecordsScreen& screen() { return std::get<RecordsScreen>(front_end.screen); }

    // The glyphs drawn on the text layer in the row at y, left to right, as ASCII.
    std::string text_at(std::int32_t y) const
    {
        // Keeps glyph quads of blend 258 whose top lies from one pixel above y to less than a cell
        // below it. The glyph code comes back from the place in the font texture: whole rows times
        // kGlyphsPerRow, plus the column.
        std::vector<std::pair<float, char>> found;
        for (const SpriteQuad& quad : ui.draw_list) {
            if (quad.key != kGlyphFontKey || quad.blend != 258 || quad.y < float(y) - 1.0f ||
                quad.y >= float(y + kGlyphCell))
                continue;
            const std::int32_t code = std::int32_t(quad.src_y0) / kGlyphCell * kGlyphsPerRow +
                                      std::int32_t(quad.src_x0) / kGlyphCell;
            found.emplace_back(quad.x, char(0x20 + code));
        }
        // Sorted by x, because the draw order need not run from left to right.
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string text;
        for (const auto& [x, c] : found)
            text += c;
        return text;
    }

    void win(std::int32_t tournament) { world->story.won_tournaments[tournament] = 1; }

    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world;
    std::vector<RecDrawn> drawn;
    int resets = 0;
};

// Only the tilt may differ from zero among the rotations, and the flags are 2 throughout. A caller
// that doesn't test the angle passes the drawn one back in.
void expect_drawn(const RecDrawn& d, int model, float x, float y, float z, float tilt, float angle)
{
    EXPECT_EQ(d.model, model);
    EXPECT_FLOAT_EQ(d.position[0], x);
    EXPECT_FLOAT_EQ(d.position[1], y);
    EXPECT_FLOAT_EQ(d.position[2], z);
    EXPECT_FLOAT_EQ(d.rotation[0], tilt);
    EXPECT_EQ(d.rotation[1], 0.0f);
    EXPECT_EQ(d.rotation[2], 0.0f);
    EXPECT_EQ(d.flags, 2);
    EXPECT_FLOAT_EQ(d.angle, angle);
}

// Tournament 49 has to be won for the menu to show a trophy. During the lockout neither the trophy
// nor the cursor reacts; then the angle starts at 0 and grows by 0.02 an update.
TEST_F(RecordsTest, TournamentMenuTurnsTheFirstRankersTrophyOnceItsInputOpens)
{
    win(49);
    open();
    step(kRecDown);
    step(kRecStart);
    ASSERT_EQ(screen().step, kRecordsStepTournamentMenu);
    for (int i = 0; i < 18; ++i) {
        step(kRecBack); // ignored during the lockout
        EXPECT_TRUE(drawn.empty()) << i;
        EXPECT_EQ(screen().tournament_cursor, 0);
    }
    step();
    ASSERT_EQ(drawn.size(), 1u);
    expect_drawn(drawn[0], 100, 0.999999f, -1.86f, -2.71f, -0.43633f, 0.0f);
    step();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].angle, 0.02f);
    // Back doesn't leave at once but jumps to the last item, 4, with cue 4. A second Back finds
    // the cursor there already and makes no sound.
    step(kRecBack);
    EXPECT_EQ(screen().tournament_cursor, 4);
    EXPECT_EQ(cues(), std::vector<int>{4});
    step(kRecBack);
    EXPECT_TRUE(cues().empty());
}

// A grid row has four cells and then the ranker's column, so the points go five to a row. Cell 5
// is column 1 of row 1, which is point 1 + 5 = 6 and starts at value 18. The ranker uses the last
// point, number 9 at value 27, and a model of its own area, 101. All three share one spin.
TEST_F(RecordsTest, AreaPageTrophiesForWonCellsAndTheRanker)
{
    win(1);
    win(5);
    win(14);
    open_grid(0);
    ASSERT_EQ(screen().step, kRecordsStepAreaGrid);
    ASSERT_EQ(drawn.size(), 3u);
    const float spin = drawn[0].angle;
    expect_drawn(drawn[0], 104, 3, 4, 5, 0, spin);    // cell 1: column 1, row 0
    expect_drawn(drawn[1], 104, 18, 19, 20, 0, spin); // cell 5: column 1, row 1 (j + 5r = 6)
    expect_drawn(drawn[2], 101, 27, 28, 29, 0, spin); // the ranker of area 0, slot 1
    step();
    EXPECT_FLOAT_EQ(drawn[0].angle, spin + 0.02f);

    // The wins are looked up at every update, so the trophy goes with the win.
    world->story.won_tournaments[14] = 0;
    step();
    EXPECT_EQ(drawn.size(), 2u);
}

// Cells are 62 pixels apart from (194, 232), so the ranker's column starts at 194 + 4 x 62 = 442.
// A change of row sounds cue 3, also when the column changes with it, and a change of column alone
// cue 4. A pointer that moved takes the update for itself, even if it ends on the current cell.
TEST_F(RecordsTest, AreaPagePointerAndPadMoves)
{
    struct Case {
        std::int32_t column, row;
        std::uint16_t pressed;
        float px, py; // a pointer moving there; negative: none
        std::int32_t column_after, row_after;
        std::vector<int> cues;
    };
    const Case cases[] = {
        {0, 0, kRecRight, -1, -1, 1, 0, {4}},
        {0, 0, kRecLeft, -1, -1, 4, 0, {4}}, // wraps onto the ranker
        {0, 0, kRecDown, -1, -1, 0, 1, {3}},
        {0, 1, kRecDown, -1, -1, 0, 0, {3}},
        {0, 0, 0, 194 + 62 + 4, 232 + 62 + 4, 1, 1, {3}}, // a new column and row
        {0, 0, 0, 194 + 62 + 4, 232 + 4, 1, 0, {4}},
        {1, 0, 0, 194 + 62 + 4, 232 + 62 + 4, 1, 1, {3}}, // the row alone
        {1, 1, 0, 442 + 4, 232 + 4, 4, 1, {4}},           // the ranker keeps the row
        {0, 0, kRecRight, 194 + 4, 232 + 4, 0, 0, {}},    // over the current cell: the pad waits
    };
    for (const Case& c : cases) {
        open_grid(0);
        screen().area_column = c.column;
        screen().area_row = c.row;
        if (c.px >= 0.0f) {
            ui.pointer.present = true;
            ui.pointer.x = c.px;
            ui.pointer.y = c.py;
            ui.pointer.moved = true;
        }
        step(c.pressed);
        // present and the position stay set for the next case; without moved the pointer doesn't
        // steer its walk through the menus.
        ui.pointer.moved = false;
        EXPECT_EQ(screen().area_column, c.column_after) << c.column << "," << c.row << " " << c.pressed;
        EXPECT_EQ(screen().area_row, c.row_after) << c.column << "," << c.row << " " << c.pressed;
        EXPECT_EQ(cues(), c.cues) << c.column << "," << c.row << " " << c.pressed;
    }
}

// The profile holds wins, a shortest time and a payout but no battles. The rate and the time then
// show zero, while the payout is still shown, held at the money limit.
TEST_F(RecordsTest, BattlePageRowsWithoutBattles)
{
    world->profile.battles = 0;
    world->profile.wins = 3;
    world->profile.shortest_battle = 215996400;
    world->profile.best_payout = 120000000;
    open();
    step(kRecStart);
    ASSERT_EQ(screen().step, 3);
    // Long enough for the rows to have come in, as a row's text appears some time after the page
    // opens.
    for (int i = 0; i < 60; ++i)
        step();
    EXPECT_EQ(text_at(124 + 22 * 2), "____________0%"); // no division by zero battles
    EXPECT_EQ(text_at(124 + 22 * 4), "00:00:00");       // no shortest battle yet
    EXPECT_EQ(text_at(124 + 22 * 5), "__999,999,990$");
    EXPECT_EQ(text_at(124 + 22 * 6), "____________0_k");

    // One update is enough for the new figures, so the page reads the profile as it draws. Two
    // wins in three battles give 66 %, cut and not rounded up to 67.
    world->profile.battles = 3;
    world->profile.wins = 2;
    step();
    EXPECT_EQ(text_at(124 + 22 * 2), "___________66%");
    EXPECT_EQ(text_at(124 + 22 * 4), "99:59:00");
    step(kRecBack);
    EXPECT_EQ(screen().step, 2);
    EXPECT_EQ(cues(), std::vector<int>{8});
}

// Texture 2234 is drawn on the ranker's column as long as bit 10 of events_done[0] is clear, and
// is gone at the update after the bit is set.
TEST_F(RecordsTest, AreaPageHidesTheRankersCardUntilItsEvent)
{
    open_grid(0);
    // One step left from column 0 wraps round to the last column.
    step(kRecLeft); // column 4, the ranker
    EXPECT_EQ(screen().area_column, 4);
    step();
    EXPECT_EQ(ui_test::seen_sprites_of(ui, 2234).size(), 1u);
    EXPECT_EQ(ui_test::seen_sprites_of(ui, 824).size(), 1u);
    world->story.events_done[0] = 1u << 10;
    step();
    EXPECT_TRUE(ui_test::seen_sprites_of(ui, 2234).empty());
    step(kRecBack);
    EXPECT_EQ(screen().step, kRecordsStepTournamentMenu);
    EXPECT_EQ(cues(), std::vector<int>{8});
}

// Both tournaments are won, but each shows on its own page only. The points count from the page's
// first cell: 21 is slot 1 and starts at value 3, and 34 is slot 2 and starts at value 6.
TEST_F(RecordsTest, SideGridTrophiesOfThePageShown)
{
    win(21);
    win(34);
    open_grid(3);
    ASSERT_EQ(screen().step, kRecordsStepSideGrid);
    ASSERT_EQ(drawn.size(), 1u);
    expect_drawn(drawn[0], 106, 3, 4, 5, 0, drawn[0].angle);
    screen().side_first_page = false;
    step();
    ASSERT_EQ(drawn.size(), 1u);
    expect_drawn(drawn[0], 106, 6, 7, 8, 0, drawn[0].angle); // id 34 is cell 14, slot 2
}

// The spin turns on the tournament menu only while tournament 49's trophy shows, and on the
// side page every update once its title is in, but not while a flip slides.
TEST_F(RecordsTest, TheSpinTurnsOnlyWhileATrophyCanShow)
{
    open_tournaments();
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(screen().spin, 0.0f) << "tournament 49 not won";

    win(21);
    // Opening the grid starts a new screen, so the spin is read again here and not carried over
    // from the menu above.
    open_grid(3);
    const float spin = screen().spin;
    step();
    EXPECT_FLOAT_EQ(screen().spin, spin + 0.02f);
    // A slide set by hand counts down by one in the update, to 4, and the spin and the grid both
    // wait for it to end.
    screen().slide = 5;
    step();
    EXPECT_FLOAT_EQ(screen().spin, spin + 0.02f) << "held during the slide";
    EXPECT_EQ(screen().slide, 4);
    EXPECT_TRUE(drawn.empty()) << "no grid during the slide";
}

// A page has six columns and two rows. A flip starts a slide of 18 updates and puts the cursor on
// the new page's first cell if that holds a tournament; otherwise the cursor stays, as it does
// going to page two here. A step onto an empty cell within a page is undone without a cue. Back
// returns to page one and leaves the cursor where it was.
TEST_F(RecordsTest, SideGridMovesFlipsAndSlides)
{
    struct Case {
        bool first;
        std::int32_t column, row, slide;
        std::uint16_t pressed;
        bool first_after;
        std::int32_t column_after, row_after, slide_after;
        std::vector<int> cues;
    };
    const Case cases[] = {
        {true, 0, 0, 0, kRecRight, true, 1, 0, 0, {4}},
        {true, 2, 0, 0, kRecRight, true, 2, 0, 0, {}},   // onto the empty cell 3: undone
        {true, 5, 0, 0, kRecRight, false, 5, 0, 18, {}}, // wraps onto an empty first cell
        {true, 5, 1, 0, kRecRight, false, 5, 1, 18, {}},
        {true, 0, 0, 0, kRecDown, true, 0, 1, 0, {3}},
        {true, 1, 0, 0, kRecTrigger, false, 1, 0, 18, {}},      // a trigger flips without a cue
        {true, 1, 0, 0, kRecOtherTrigger, false, 1, 0, 18, {}}, // the other trigger too
        {false, 1, 0, 0, kRecOtherTrigger, true, 0, 0, 18, {}}, // back onto a full first cell
        {false, 1, 0, 0, kRecLeft, false, 1, 0, 0, {}},         // onto the empty first cell: undone
        {false, 0, 1, 0, kRecLeft, true, 0, 0, 18, {4}},        // wraps onto a full first cell
        {true, 0, 0, 5, kRecRight, true, 0, 0, 4, {}},          // no input during a slide
        {false, 2, 1, 0, kRecBack, true, 2, 1, 0, {8}},
    };
    for (const Case& c : cases) {
        open_grid(3);
        RecordsScreen& s = screen();
        s.side_first_page = c.first;
        s.side_column = c.column;
        s.side_row = c.row;
        s.slide = c.slide;
        // The fields were set without an update in between, so this one press is applied to
        // exactly the state in the case.
        step(c.pressed);
        const std::string what = std::to_string(c.first) + " " + std::to_string(c.column) + "," +
                                 std::to_string(c.row) + " pad " + std::to_string(c.pressed);
        EXPECT_EQ(s.side_first_page, c.first_after) << what;
        EXPECT_EQ(s.side_column, c.column_after) << what;
        EXPECT_EQ(s.side_row, c.row_after) << what;
        EXPECT_EQ(s.slide, c.slide_after) << what;
        EXPECT_EQ(cues(), c.cues) << what;
    }
}

TEST_F(RecordsTest, PageButtonClickFlipsWithoutACue)
{
    // Page rows 0 and 1 at (20, 400) and (60, 400): either button flips the page.
    for (const float x : {28.0f, 68.0f}) {
        // Clears the click of the round before, which would otherwise act on the menus while the
        // grid is being opened.
        ui.pointer = {};
        open_grid(3);
        ui.pointer.present = true;
        ui.pointer.x = x;
        ui.pointer.y = 405.0f;
        ui.pointer.moved = true;
        ui.pointer.clicked = true;
        step();
        EXPECT_FALSE(screen().side_first_page) << x;
        EXPECT_EQ(screen().slide, 18) << x;
        EXPECT_TRUE(cues().empty()) << x;
    }
}

// Leaving calls the reset once, drops the screen's trophies and puts the clear colour back to
// opaque black. The colour is changed beforehand so that the last of these shows.
TEST_F(RecordsTest, LeaveResetsTheTrophyScene)
{
    win(49);
    open_tournaments();
    EXPECT_FALSE(screen().trophies.empty());
    ui.clear_colour = 0xFF224466u;
    records_leave(front_end, ui);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(screen().trophies.empty());
    EXPECT_EQ(ui.clear_colour, 0xFF000000u);

    // Unbound, the trophy calls do nothing.
    ui.trophies = TrophyCalls{};
    // Both the update and the leave must get by with empty callbacks; the count stays at 1 because
    // nothing is called.
    step();
    records_leave(front_end, ui);
    EXPECT_EQ(resets, 1);
}

// The exit depends on the state the screen was entered from: 1 for the club, 0 for the garage. As
// on the tournament menu, the first Back moves to the last item and the second is silent; Start on
// it begins the way out.
TEST_F(RecordsTest, LeavingGoesBackWhereItCameFrom)
{
    for (const auto& [from, exit] :
         {std::pair{state_number(StateId::kClubWired), 1}, std::pair{state_number(StateId::kGarage), 0}}) {
        open(from);
        // Set to a value that is no exit, so that the loop below can tell when one is chosen.
        front_end.exit_index = -1;
        step(kRecBack);
        EXPECT_EQ(screen().main_cursor, 3);
        step(kRecBack);
        EXPECT_TRUE(cues().empty());
        step(kRecStart);
        EXPECT_EQ(screen().step, 8);
        // The exit comes after the way out has run, within 31 updates; the bound keeps a screen
        // that doesn't leave from hanging the test.
        for (int i = 0; i < 31 && front_end.exit_index == -1; ++i)
            step();
        EXPECT_EQ(front_end.exit_index, exit) << from;
        EXPECT_FALSE(screen().help_shown);
    }
}

// The list counts tournaments 3, 5 and 7 up to its end mark, of which two are won, and three of
// the four triggers count as talks, of which bits 0 and 1 are done. That is 4 of 6; the win of 9
// adds nothing.
TEST_F(RecordsTest, CompletionPercentCountsWinsAndTalks)
{
    front_end.schedule.triggers.resize(4);
    front_end.schedule.triggers[2].repeat = -1; // no talk
    win(3);
    win(7);
    win(9); // past the list's end mark
    world->story.events_done[0] = 0x3u;
    EXPECT_FLOAT_EQ(records_completion_percent(front_end, ui), 4.0f / 6.0f * 100.0f);

    // With no triggers and an empty list the total is 0, and the result has to be 0 and not a
    // division by zero.
    front_end.schedule.triggers.clear();
    for (LayoutTable& table : ui.layouts["record"])
        if (table.name == "record_percent_tournaments")
            table.values = {-1};
    EXPECT_EQ(records_completion_percent(front_end, ui), 0.0f);
}

// Half of 0xFF is 127.5 and is cut to 0x7F. A share above 1 or below 0 is held at the end it
// passed, and the alpha is the target's even when no colour has moved, as the last case shows with
// 0x80.
TEST_F(RecordsTest, ColourLerpBlendsEachChannelAndKeepsTheTargetsAlpha)
{
    EXPECT_EQ(colour_lerp(0xFFFFD300u, 0xFFFFFFFFu, 0.0f), 0xFFFFD300u);
    EXPECT_EQ(colour_lerp(0xFFFFD300u, 0xFFFFFFFFu, 1.0f), 0xFFFFFFFFu);
    EXPECT_EQ(colour_lerp(0x00000000u, 0x80FF00FFu, 0.5f), 0x807F007Fu);
    EXPECT_EQ(colour_lerp(0x00000000u, 0x80FF00FFu, 7.0f), 0x80FF00FFu);
    EXPECT_EQ(colour_lerp(0x00FFFFFFu, 0x80000000u, -3.0f), 0x80FFFFFFu);
}

// The command sends standard error elsewhere than the pipe, so the answers hold the model's
// standard output alone. The input file goes in by shell redirection, which is why its stream is
// closed in the inner block first.
std::vector<std::string> rec_model(const std::vector<std::string>& lines)
{
    // A folder of its own: a fixed name in the shared temporary folder would be overwritten
    // by another run of the tests at the same time.
    const qt_test::TempDir dir;
    const std::string input = (dir / "records_reveal_in.txt").string();
    {
        std::ofstream out(input);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_RECORDS_MODEL + " < " + input;
    std::vector<std::string> answers;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return answers;
    // A line of 4096 characters or more would come back in pieces and upset the count of answers;
    // the reveal answers are far shorter.
    char line[4096];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string answer(line);
        while (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        answers.push_back(answer);
    }
    return answers;
}

// Three cadences, eleven times and four rows give 132 cases, each one request. The times lie close
// together around 18 and then spread out, and the cadences show how the reveal scales with the
// update rate.
TEST_F(RecordsTest, RowRevealMatchesTheModel)
{
    struct Case {
        std::int32_t cadence, timer, row;
    };
    std::vector<Case> cases;
    for (const std::int32_t cadence : {60, 30, 2})
        for (const std::int32_t timer : {0, 17, 18, 19, 24, 30, 45, 60, 100, 200, 400})
            for (const std::int32_t row : {0, 1, 3, 10})
                cases.push_back({cadence, timer, row});
    std::vector<std::string> lines;
    for (const Case& c : cases)
        lines.push_back("reveal " + std::to_string(c.cadence) + " " + std::to_string(c.timer) + " " +
                        std::to_string(c.row));
    const std::vector<std::string> answers = rec_model(lines);
    ASSERT_EQ(answers.size(), lines.size()) << "the Python model did not run";
    open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ui.cadence = cases[i].cadence;
        // A new frame empties the draw list, so bars holds what this case drew and its first entry
        // is the bar of this row.
        ui_begin_frame(ui);
        const std::uint32_t colour = records_row_reveal(front_end, ui, cases[i].row, cases[i].timer);
        const std::vector<ui_test::SeenSprite> bars = ui_test::seen_sprites_of(ui, 2228);
        std::string got = std::to_string(colour);
        if (bars.empty()) {
            // Put together just as the model prints it: the colour, then either "none" or the
            // bar's colour and its width to six places. Comparing text makes the width's rounding
            // part of the check.
            got += " none";
        } else {
            char width[32];
            std::snprintf(width, sizeof width, "%.6f", double(bars[0].scale_x));
            got += " " + std::to_string(bars[0].color) + " " + width;
            EXPECT_FLOAT_EQ(bars[0].y, float(117 + 22 * cases[i].row) + 8.0f) << lines[i]; // centred
        }
        EXPECT_EQ(got, answers[i]) << lines[i];
    }
}

// Names are kept by tournament id, so 0 and 55 fill the ends of a list of 56, and id 56, an entry
// without an id and one of another kind are passed over. A face is found by going from opponent to
// pilot to identity to sprite, and a break anywhere in that chain leaves -1.
TEST(ReadTournaments, NamesAndFacesFromSmallTables)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    const auto add = [&](const char* name, const std::string& text) {
        builder.add_entry(pack_kind_sexp, kPackNoId, name,
                          std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    add("tables/tournaments.sexp", R"((tournament (id 0) (name "Open")) (tournament (id 55) (name "Last"))
        (tournament (id 56) (name "Past")) (tournament (name "None")) (other (id 1) (name "Other")))");
    add("tables/opponents.sexp",
        R"((opponent (id 3) (pilot 2)) (opponent (id 4)) (opponent (id 2147483647) (pilot 1))
        (opponent (id 65537) (pilot 1)))");
    add("tables/pilots.sexp", R"((pilot (id 2) (identity 7) (gantrek_identity 8)))");
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "cooked", dir / "data", error)) << error;
    PackLibrary library;
    ASSERT_TRUE(library.open((dir / "data").string(), (dir / "cooked").string(), error)) << error;
    Ui ui;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        ui.font.glyphs[c] = std::int32_t(c - 0x20);
    ui.packs = &library;
    ui.data_folder = (dir / "data").string();
    for (const char* name : {"tables/tournaments.sexp", "tables/opponents.sexp", "tables/pilots.sexp"})
        ui.file_packs[name] = "core";
    FrontEnd front_end;
    front_end.schedule.tournaments.resize(56);
    front_end.schedule.tournaments[0].fixed_opponent = 3; // pilot 2, but no identities table
    front_end.schedule.tournaments[1].fixed_opponent = 4; // an opponent without a pilot
    front_end.schedule.tournaments[2].fixed_opponent = 65537;
    RecordsScreen screen;
    // Started just before the read, so the captured text holds its messages and nothing from
    // building the packs.
    testing::internal::CaptureStderr();
    read_tournaments(front_end, ui, screen);
    const std::string printed = testing::internal::GetCapturedStderr();
    // The identities table is not in the pack yet. That is reported, but the names are still read
    // and the faces stay at -1.
    EXPECT_NE(printed.find("records: "), std::string::npos) << printed;
    ASSERT_EQ(screen.names.size(), 56u);
    EXPECT_EQ(screen.names[0], (std::vector<std::int16_t>{'O' - 0x20, 'p' - 0x20, 'e' - 0x20, 'n' - 0x20}));
    EXPECT_EQ(screen.names[55].size(), 4u);
    EXPECT_TRUE(screen.names[1].empty());
    EXPECT_EQ(screen.pilot_faces, std::vector<std::int32_t>(56, -1));
    EXPECT_EQ(screen.machine_faces, std::vector<std::int32_t>(56, -1));

    // With the sprites table too, tournament 0's faces are its opponent's pilot's.
    add("tables/identities.sexp", R"((identity (id 7) (sprite 70)) (identity (id 8) (sprite 80)))");
    // The builder still holds the earlier entries, so this pack has all four tables. It goes into
    // a folder of its own, as the first library is still open on the other.
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "cooked2", dir / "data", error)) << error;
    PackLibrary second;
    ASSERT_TRUE(second.open((dir / "data").string(), (dir / "cooked2").string(), error)) << error;
    ui.packs = &second;
    ui.file_packs["tables/identities.sexp"] = "core";
    // Reads into the same screen, so the earlier -1 values have to be replaced. Opponent 3 has
    // pilot 2, whose identity 7 gives sprite 70 and gantrek_identity 8 gives 80.
    read_tournaments(front_end, ui, screen);
    EXPECT_EQ(screen.pilot_faces[0], 70);
    EXPECT_EQ(screen.machine_faces[0], 80);
    EXPECT_EQ(screen.pilot_faces[1], -1);
    EXPECT_EQ(screen.pilot_faces[2], -1);
}

// Each table that can't be read says so once, in the order they are read.
TEST(ReadTournaments, EveryMissingTableIsReported)
{
    Ui ui;
    FrontEnd front_end;
    RecordsScreen screen;
    testing::internal::CaptureStderr();
    read_tournaments(front_end, ui, screen);
    const std::string printed = testing::internal::GetCapturedStderr();
    std::vector<std::string> records;
    // Cuts each message from its prefix to the end of its line. Comparing the whole list then
    // checks the order and that none comes twice.
    for (std::size_t at = printed.find("records: "); at != std::string::npos;
         at = printed.find("records: ", at + 1))
        records.push_back(printed.substr(at, printed.find('\n', at) - at));
    EXPECT_EQ(records, (std::vector<std::string>{"records: no pack holds tables/tournaments.sexp",
                                                 "records: no pack holds tables/opponents.sexp",
                                                 "records: no pack holds tables/pilots.sexp",
                                                 "records: no pack holds tables/identities.sexp"}))
        << printed;
    // The schedule is empty here, yet the lists have their full 56 entries, so a screen can index
    // them after a failed read.
    EXPECT_EQ(screen.names, std::vector<std::vector<std::int16_t>>(56));
    EXPECT_EQ(screen.pilot_faces, std::vector<std::int32_t>(56, -1));
}

// Ids up to 65,536 are kept in every table; larger ones, up to 2^31 and past it, are skipped
// before any list grows to them (one such id would otherwise ask for gigabytes).
TEST(ReadTournaments, IdsPastTheBoundAreSkippedInEveryTable)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    const auto add = [&](const char* name, const std::string& text) {
        builder.add_entry(pack_kind_sexp, kPackNoId, name,
                          std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    add("tables/tournaments.sexp", R"((tournament (id 0) (name "A")) (tournament (id 1) (name "B"))
        (tournament (id 2) (name "C")) (tournament (id 2147483648) (name "D")))");
    add("tables/opponents.sexp", R"((opponent (id 65536) (pilot 65536)) (opponent (id 65537) (pilot 65536))
        (opponent (id 2147483647) (pilot 65536)) (opponent (id 2147483648) (pilot 1)) (opponent (id 5) (pilot 65537))
        (opponent (id 6) (pilot 2)))");
    add("tables/pilots.sexp",
        R"((pilot (id 65536) (identity 65536) (gantrek_identity 3)) (pilot (id 65537) (identity 3))
        (pilot (id 2147483647) (identity 3)) (pilot (id 2) (identity 65537) (gantrek_identity 2147483647)))");
    add("tables/identities.sexp", R"((identity (id 65536) (sprite 70)) (identity (id 3) (sprite 80))
        (identity (id 65537) (sprite 90)) (identity (id 2147483647) (sprite 90)))");
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "cooked", dir / "data", error)) << error;
    PackLibrary library;
    ASSERT_TRUE(library.open((dir / "data").string(), (dir / "cooked").string(), error)) << error;
    Ui ui;
    ui.packs = &library;
    ui.data_folder = (dir / "data").string();
    for (const char* name :
         {"tables/tournaments.sexp", "tables/opponents.sexp", "tables/pilots.sexp", "tables/identities.sexp"})
        ui.file_packs[name] = "core";
    FrontEnd front_end;
    front_end.schedule.tournaments.resize(56);
    // Each tournament after the first breaks at another link: opponents 65537 and 2147483647 are
    // skipped themselves, opponent 5 names pilot 65537, and opponent 6 reaches pilot 2, whose two
    // identities are past the bound.
    const std::int32_t opponents[] = {65536, 65537, 2147483647, 5, 6};
    for (std::size_t i = 0; i < std::size(opponents); ++i)
        front_end.schedule.tournaments[i].fixed_opponent = opponents[i];
    RecordsScreen screen;
    testing::internal::CaptureStderr();
    read_tournaments(front_end, ui, screen);
    // A skipped id is not reported; the messages are for tables that can't be read.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("records: "), std::string::npos);
    EXPECT_EQ(screen.names.size(), 56u);
    // Only tournament 0 reaches its faces: through opponent, pilot and identity 65536.
    std::vector<std::int32_t> pilot_faces(56, -1);
    std::vector<std::int32_t> machine_faces(56, -1);
    pilot_faces[0] = 70;
    machine_faces[0] = 80;
    EXPECT_EQ(screen.pilot_faces, pilot_faces);
    EXPECT_EQ(screen.machine_faces, machine_faces);
}

} // namespace
