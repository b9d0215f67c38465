/*
 * Runs the song shop as a chain of steps: start, fade in, the tab menu, a grid of picks or of a
 * chart, then a purchase result or a listening view that both lead back to the grid, and at last
 * the fade out. Enter resets the screen's state, and update runs one step and then draws the
 * timeline and moves the song caption. The steps draw before they read input, so a choice shows on
 * the next update. The drawing also advances slides and fades, which some steps override
 * beforehand. In the grid steps, browsing tells whether the cells or the message box take the
 * input.
 */
#include "frontend/shops/sonic_amp_screen.h"

#include <algorithm>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/message_texts.h"
#include "frontend/screen_script.h"
#include "frontend/shops/price_divisor.h"
#include "frontend/state_id.h"
#include "music/songs.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

constexpr const char* kAmpLayout = "sonic_amp";
constexpr std::int32_t kAmpTextureSets[] = {1680, 1668, 1658};
constexpr std::int32_t kAmpShopTrack = 15;
constexpr std::int32_t kAmpRetailPrice = 200;
constexpr std::int32_t kAmpSongStates = StoryProgress::kSongs;
// Start of the rank number texts, one entry of four bytes per rank.
constexpr std::uint32_t kAmpRankNumbers = 0x1DE208;
constexpr std::int32_t kAmpTabs = 5;
constexpr std::int32_t kAmpPickColumns = 5;
constexpr std::int32_t kAmpPickRows = 2;
constexpr std::int32_t kAmpChartColumns = 6;
constexpr std::int32_t kAmpChartRows = 2;
constexpr std::int32_t kAmpLightUpdates = 15;
constexpr std::int32_t kAmpListenMax = 255;
constexpr std::int32_t kAmpListenLockout = 5;
constexpr std::int32_t kAmpRankSeconds = 11;
constexpr float kAmpArrowReach = 20.0f;

constexpr int kAmpAcrossWrap = kCursorHorizontal | kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick;
// The two fresh sets leave out the repeat flag that kAmpAcrossWrap has.
constexpr int kAmpDownFresh = kCursorWrapOnPress | kCursorLeftStick;
constexpr int kAmpAcrossFresh = kCursorHorizontal | kCursorWrapOnPress | kCursorLeftStick;
constexpr int kAmpPointerOnly = kCursorSticksOnly;

enum AmpCue : std::int32_t {
    kAmpCueRow = 3,
    kAmpCueMove = 4,
    kAmpCueAccept = 5,
    kAmpCueBack = 8,
    kAmpCueArrive = 25,
    kAmpCueLeave = 26,
    kAmpCuePaid = 27,
};

// The values choose the message's three text lines when the box is drawn, so their order must
// match the text entries.
enum AmpMessage : std::int32_t { kAmpAsk = 0, kAmpBought = 1, kAmpShort = 2, kAmpOwned = 3 };
// The values are also the button rows of "sonic_amp_sprites_3", used both for drawing and for the
// pointer's rectangles.
enum AmpBoxChoice : std::int32_t { kAmpBuy = 0, kAmpListen = 1, kAmpCancel = 2 };

// Gives null while the front end holds another screen; enter and update then do nothing.
SonicAmpScreen* amp_screen_of(FrontEnd& front_end)
{
    return std::get_if<SonicAmpScreen>(&front_end.screen);
}

// Tab 0 has its own grid step and the chart tabs share one. The result and listening steps use
// this to find their way back.
std::int32_t amp_grid_step(const SonicAmpScreen& s)
{
    return s.tab == 0 ? kSonicAmpPicks : kSonicAmpChart;
}

// Moves the pulse's base along with the tick, so no pulse time passes while a fade runs.
void amp_hold_clock(Ui& ui)
{
    ui.pulse_base = ui.tick;
}

SpriteRect amp_row_rect(Ui& ui, std::string_view table, std::int32_t n)
{
    const LayoutSprite* row = ui_table_row(ui, kAmpLayout, table, n);
    if (row == nullptr)
        return {};
    return ui_sprite_rect(ui, row->sprite, (row->flags & 8u) != 0, row->x, row->y);
}

// Positive margins pull the sides in and negative ones push them out, as the page arrows use it.
SpriteRect amp_shrunk(SpriteRect r, float left, float top, float right, float bottom)
{
    r.x0 += left;
    r.y0 += top;
    r.x1 -= right;
    r.y1 -= bottom;
    return r;
}

// The pointer's area of a cell, 70 pixels square inside a spacing of 80 by 79. In the picks,
// column 2, row 1 covers x 331 to 401 and y 276 to 346.
SpriteRect amp_cell_rect(const SonicAmpScreen& s, std::int32_t column, std::int32_t row)
{
    const float x0 = s.tab == 0 ? 169.0f : 89.0f;
    const float y = sonic_amp_short_page(s) ? 39.0f : 0.0f;
    return {x0 + 80.0f * float(column) + 2.0f, 194.0f + y + 79.0f * float(row) + 3.0f,
            x0 + 80.0f * float(column) + 72.0f, 194.0f + y + 79.0f * float(row) + 73.0f};
}

std::int32_t amp_grid_columns(const SonicAmpScreen& s)
{
    return s.tab == 0 ? kAmpPickColumns : kAmpChartColumns;
}

// This count bounds cursor moves and pointer cells, so the missing second row of a short page
// can't be reached.
std::int32_t amp_grid_rows(const SonicAmpScreen& s)
{
    if (s.tab == 0)
        return kAmpPickRows;
    return sonic_amp_short_page(s) ? 1 : kAmpChartRows;
}

// The cells of the grid shown, row by row.
std::int32_t amp_grid_cells(const SonicAmpScreen& s, std::array<SpriteRect, 12>& rects)
{
    const std::int32_t columns = amp_grid_columns(s);
    const std::int32_t n = columns * amp_grid_rows(s);
    for (std::int32_t i = 0; i < n; ++i)
        rects[std::size_t(i)] = amp_cell_rect(s, i % columns, i / columns);
    return n;
}

// The pointer choosing a cell: the cursor follows the cell.
bool amp_pointer_cell(Ui& ui, SonicAmpScreen& s)
{
    std::array<SpriteRect, 12> rects{};
    const std::int32_t n = amp_grid_cells(s, rects);
    const std::int32_t columns = amp_grid_columns(s);
    // The menu helper works on one number, so column and row are joined and split again: with six
    // columns, cell 8 is column 2, row 1.
    std::int32_t cell = s.column + columns * s.row;
    if (ui_menu_move(ui, &cell, 0, n, kAmpPointerOnly, 0, kAmpCueMove,
                     std::span<const SpriteRect>(rects.data(), n)) == 0)
        return false;
    s.column = cell % columns;
    s.row = cell / columns;
    return true;
}

// Turns the page and keeps the cursor on a cell that exists there. The caption is renewed last,
// since it depends on both page and row.
void amp_turn_page(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s, std::int32_t direction)
{
    const std::int32_t pages = sonic_amp_chart_pages(s.chart);
    // Adding the page count keeps the remainder from going negative: from page 0 of 2, direction
    // -1 gives page 1.
    s.page = (s.page + direction + pages) % pages;
    if (direction < 0)
        s.left_light = kAmpLightUpdates;
    else
        s.right_light = kAmpLightUpdates;
    if (sonic_amp_short_page(s))
        s.row = 0;
    s.row = std::clamp(s.row, 0, amp_grid_rows(s) - 1);
    sonic_amp_caption_update(front_end, ui, s);
}

void amp_grid_accept_or_back(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    (void)front_end;
    // Only the cell under the cursor is handed over as the accept area, so the callers let the
    // pointer move the cursor first.
    const SpriteRect cell = amp_cell_rect(s, s.column, s.row);
    if (ui_back_pressed(ui)) {
        s.panel_away = s.tab == SonicAmpScreen::kExitTab ? 1 : 0;
        ui_play_sound(ui, 0, kAmpCueBack);
        s.step = kSonicAmpTabs;
    } else if (ui_accept_pressed(ui, &cell)) {
        ui_play_sound(ui, 0, kAmpCueAccept);
        // Gives the input to the message box on the next update, with listening preselected and
        // the question as its text.
        s.browsing = 0;
        s.box_choice = kAmpListen;
        s.message = kAmpAsk;
    }
}

void amp_picks_input(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    bool moved = ui_menu_move(ui, &s.column, 0, kAmpPickColumns, kAmpAcrossWrap, 0, kAmpCueMove) != 0;
    // The rows are read only if the column stayed, so buttons or stick move along one axis per
    // update.
    if (!moved)
        moved = ui_menu_move(ui, &s.row, 0, kAmpPickRows, kAmpDownFresh, 0, kAmpCueRow) != 0;
    if (amp_pointer_cell(ui, s))
        moved = true;
    if (moved)
        sonic_amp_caption_update(front_end, ui, s);
    amp_grid_accept_or_back(front_end, ui, s);
}

// Reads page turns before plain moves, because leaving the grid sideways also turns the page.
// Triggers keep the column, while a step past either edge lands on the opposite column of the next
// page.
void amp_chart_input(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    PadState pad;
    menu_input_snapshot(pad, ui);
    const std::int32_t last_column = kAmpChartColumns - 1;
    if ((pad.pressed & kPadLeftTrigger) != 0) {
        ui_play_sound(ui, 0, kAmpCueMove);
        amp_turn_page(front_end, ui, s, -1);
    } else if ((pad.pressed & kPadRightTrigger) != 0) {
        ui_play_sound(ui, 0, kAmpCueMove);
        amp_turn_page(front_end, ui, s, 1);
    } else if ((pad.pressed & kPadLeft) != 0 && s.column == 0) {
        s.column = last_column;
        amp_turn_page(front_end, ui, s, -1);
    } else if ((pad.pressed & kPadRight) != 0 && s.column == last_column) {
        s.column = 0;
        amp_turn_page(front_end, ui, s, 1);
    } else {
        // The helper wraps by itself when the edge is crossed by a move not caught above.
        // Comparing the columns before and after finds that wrap: 0 to 5 turns back, 5 to 0 turns
        // forward.
        const std::int32_t before = s.column;
        if (ui_menu_move(ui, &s.column, 0, kAmpChartColumns, kAmpAcrossWrap, 0, kAmpCueMove) != 0) {
            if (before == 0 && s.column == last_column)
                amp_turn_page(front_end, ui, s, -1);
            else if (before == last_column && s.column == 0)
                amp_turn_page(front_end, ui, s, 1);
            sonic_amp_caption_update(front_end, ui, s);
            // A column move ends the input for this update, so the arrows, wheel, pointer cells
            // and accept wait for the next one.
            return;
        }
        if (ui_menu_move(ui, &s.row, 0, amp_grid_rows(s), kAmpDownFresh, 0, kAmpCueRow) != 0)
            sonic_amp_caption_update(front_end, ui, s);
    }
    // The negative margins widen each arrow's click area by 20 pixels on every side.
    const SpriteRect left = amp_shrunk(amp_row_rect(ui, "sonic_amp_chart_sprites_3", 0), -kAmpArrowReach,
                                       -kAmpArrowReach, -kAmpArrowReach, -kAmpArrowReach);
    const SpriteRect right = amp_shrunk(amp_row_rect(ui, "sonic_amp_chart_sprites_3", 2), -kAmpArrowReach,
                                        -kAmpArrowReach, -kAmpArrowReach, -kAmpArrowReach);
    if (ui.pointer.clicked && ui_pointer_inside(ui, left)) {
        // The click is used up here, so the cell and accept checks further down don't find it set.
        ui.pointer.clicked = false;
        ui_play_sound(ui, 0, kAmpCueMove);
        amp_turn_page(front_end, ui, s, -1);
    } else if (ui.pointer.clicked && ui_pointer_inside(ui, right)) {
        ui.pointer.clicked = false;
        ui_play_sound(ui, 0, kAmpCueMove);
        amp_turn_page(front_end, ui, s, 1);
    } else if (ui.pointer.wheel != 0) {
        ui_play_sound(ui, 0, kAmpCueMove);
        // Turning the wheel up goes to the previous page and down to the next.
        amp_turn_page(front_end, ui, s, ui.pointer.wheel > 0 ? -1 : 1);
    }
    if (amp_pointer_cell(ui, s))
        sonic_amp_caption_update(front_end, ui, s);
    amp_grid_accept_or_back(front_end, ui, s);
}

void amp_buy(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    // Set before the checks, so each outcome passes through the result step, which shows the
    // message and returns to the grid.
    s.step = kSonicAmpResult;
    const std::int32_t song = sonic_amp_cursor_song(s);
    // A damaged stock can name any index; only real song states are touched.
    if (song < 0 || song >= kAmpSongStates || front_end.world == nullptr)
        return;
    StoryProgress& story = front_end.world->story;
    // A reference into the story's progress, so the assignment after payment is what records the
    // purchase.
    std::uint8_t& state = story.songs[std::size_t(song)];
    // Ownership is tested before money, so an owned song is never charged again nor reported as
    // too dear.
    if (state != 0) {
        s.message = kAmpOwned;
        return;
    }
    // The divisor's byte is read as signed, so 0xFF is -1 and makes the song free.
    const std::int32_t price = sonic_amp_price(std::int8_t(story.rules.shop_divisor));
    if (story.money < price) {
        s.message = kAmpShort;
        return;
    }
    story.money -= price;
    state = 1;
    s.message = kAmpBought;
    ui_play_sound(ui, 0, kAmpCuePaid);
}

// Starts the song's music and its talk script. With no song at the cursor the shop's music plays
// on, but the listening step is still entered and back leads out of it.
void amp_listen(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    s.listen_song = sonic_amp_cursor_song(s);
    if (const Song* song = song_by_index(front_end.jukebox, s.listen_song)) {
        ui_play_music(ui, song->wave, true);
        // The talk is stepped later only if the script reports that it started.
        s.talk_running = run_screen_script(front_end, ui, s.talk, s.talk_player, song->bio) ? 1 : 0;
    }
    s.listen_time = 0;
    s.step = kSonicAmpListen;
}

// Runs for one update to load textures, texts and music, and begins the fade in that the next step
// counts down.
void amp_step_start(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    for (const std::int32_t set : kAmpTextureSets)
        ui_use_texture_set(ui, set, -1);
    ui_timeline_start(ui, s.list, "level_meter_a");
    s.panel_slide = ui_cadence_span(ui.cadence, 0.25);
    ui_play_music(ui, kAmpShopTrack, true);
    if (front_end.world != nullptr) {
        // The picks must be copied before the rank text below is built from them. Without a world
        // they keep the -1 given on entering.
        const auto& stock = front_end.world->profile.music.sonic_amp_stock;
        for (std::size_t i = 0; i < s.picks.size(); ++i)
            s.picks[i] = stock[i];
    }
    sonic_amp_rank_text_update(front_end, ui, s);
    ui_text_box(ui, s.banner_line, 280, 45, sonic_amp_table_text(ui, "sonic_amp_banner_line"), 0, 0, 640,
                480);
    ui_play_sound(ui, 0, kAmpCueArrive);
    s.fade_count = ui_cadence_span(ui.cadence, 0.5);
    ui_fade_second_half(ui, float(s.fade_count));
    s.step = kSonicAmpFadeIn;
}

void amp_step_fade_in(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    amp_hold_clock(ui);
    // The drawing moves the panel one step inward each time, so it is put back to fully away
    // before every draw of the fade.
    s.panel_slide = ui_cadence_span(ui.cadence, 0.25);
    sonic_amp_screen_draw(front_end, ui, s);
    sonic_amp_texts_draw(front_end, ui, s);
    // The test is below zero after the decrement, so a count of 30 lasts 31 updates.
    if (--s.fade_count < 0) {
        ui_show_menu_song(ui, s.song);
        s.step = kSonicAmpTabs;
    }
}

// Plays the tabs' entrance, then rotates the ranks and reads the menu. No input is taken until the
// entrance has ended.
void amp_step_tabs(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    const std::int32_t c = ui.cadence;
    const std::int32_t q = ui_cadence_span(c, 0.25);
    // Each negative product is cut toward zero before it is subtracted, so the parts add up. At a
    // cadence of 60 this is 24 + 96 + 6, or 126 updates.
    const std::int32_t t = std::int32_t(0.4 * c) - 8 * std::int32_t(-0.2 * c) - std::int32_t(-0.1 * c);
    // Holds the panel away until q updates remain, which is just the time its slide back to 0
    // needs.
    if (s.tab_intro < t - q)
        s.panel_slide = q;
    sonic_amp_screen_draw(front_end, ui, s);
    sonic_amp_texts_draw(front_end, ui, s);
    if (s.tab_intro < t) {
        ++s.tab_intro;
        return;
    }
    sonic_amp_hints_draw(front_end, ui, s);
    if (++s.rank_time >= kAmpRankSeconds * c) {
        s.rank_time = 0;
        // Ranks are shown from the last to the first, then start again at the last. The text is
        // rebuilt at the same moment, so it matches the jacket drawn.
        s.rank_shown = s.rank_shown == 0 ? SonicAmpScreen::kPicks - 1 : s.rank_shown - 1;
        sonic_amp_rank_text_update(front_end, ui, s);
    }
    std::array<SpriteRect, kAmpTabs> rects{};
    for (std::int32_t i = 0; i < kAmpTabs; ++i)
        rects[std::size_t(i)] =
            amp_shrunk(amp_row_rect(ui, "sonic_amp_sprites", 6 + i), 3.0f, 3.0f, 4.0f, 4.0f);
    if (ui_menu_move(ui, &s.tab, 0, kAmpTabs, kAmpAcrossWrap, 0, kAmpCueMove, rects) != 0) {
        // The exit tab has no list to preview, so choosing it sends the panel away; any other tab
        // calls it back.
        s.panel_away = s.tab == SonicAmpScreen::kExitTab ? 1 : 0;
    } else if (ui_back_pressed(ui)) {
        // Back doesn't leave at once: it moves the cursor to the exit tab, where an accept leaves.
        // The sound and the panel's move are skipped when the cursor is already there.
        if (s.tab != SonicAmpScreen::kExitTab) {
            ui_play_sound(ui, 0, kAmpCueMove);
            s.panel_away = 1;
        }
        s.tab = SonicAmpScreen::kExitTab;
    } else if (ui_accept_pressed(ui, &rects[std::size_t(std::clamp(s.tab, 0, kAmpTabs - 1))])) {
        ui_play_sound(ui, 0, kAmpCueAccept);
        if (s.tab == SonicAmpScreen::kExitTab) {
            ui_play_sound(ui, 0, kAmpCueLeave);
            // The same count drives the fade and the step that waits for it, so the two end
            // together.
            s.fade_count = ui_cadence_span(c, 0.5);
            ui_begin_fade(ui, 0, float(s.fade_count));
            s.step = kSonicAmpFadeOut;
        } else {
            s.panel_away = 0;
            // Starting from 0 makes the grid's backdrop fade in anew for each opened tab.
            s.grid_fade = 0;
            s.browsing = 1;
            s.page = 0;
            s.column = 0;
            s.row = 0;
            // Tab 1 is chart 0, and tab 0 also gets 0 but doesn't use it. It is set before the
            // caption, whose song number depends on the chart.
            s.chart = std::max(0, s.tab - 1);
            sonic_amp_caption_update(front_end, ui, s);
            s.step = amp_grid_step(s);
        }
    }
    s.chart = std::max(0, s.tab - 1);
}

void amp_draw_grid(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    sonic_amp_screen_draw(front_end, ui, s);
    // Chosen by tab and not by step, since the result step draws the same grid beneath its
    // message.
    if (s.tab == 0)
        sonic_amp_picks_draw(front_end, ui, s);
    else
        sonic_amp_chart_draw(front_end, ui, s);
    ui_draw_text_box(ui, s.caption_line, 0xFFFFFFFFu, 258);
}

void amp_step_grid(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    if (s.step == kSonicAmpChart) {
        // The lights are lowered before drawing, so one set to 15 by a page turn is seen lit for
        // 14 updates.
        s.left_light = std::max(0, s.left_light - 1);
        s.right_light = std::max(0, s.right_light - 1);
    }
    amp_draw_grid(front_end, ui, s);
    if (s.browsing == 0)
        sonic_amp_message_update(front_end, ui, s);
    else if (s.step == kSonicAmpPicks)
        amp_picks_input(front_end, ui, s);
    else
        amp_chart_input(front_end, ui, s);
}

void amp_step_result(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    amp_draw_grid(front_end, ui, s);
    ++s.message_time;
    const bool accepted = ui_accept_pressed(ui, nullptr);
    if (accepted)
        ui_play_sound(ui, 0, kAmpCueAccept);
    // The message closes on accept or after two seconds' worth of updates, and the question is
    // restored for the next time the box opens.
    if (accepted || s.message_time >= 2 * ui.cadence) {
        s.browsing = 1;
        s.message_time = 0;
        s.message = kAmpAsk;
        s.step = amp_grid_step(s);
    }
}

void amp_step_listen(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    sonic_amp_listen_draw(front_end, ui, s);
    if (s.talk_running != 0)
        ui_step_screen_talk(front_end, ui, s.talk, s.talk_player);
    s.listen_time = std::min(kAmpListenMax, s.listen_time + 1);
    // Back is ignored for the first five updates, so a press just after the view opens can't close
    // it.
    if (s.listen_time > kAmpListenLockout && ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kAmpCueBack);
        s.browsing = 1;
        s.box_choice = kAmpBuy;
        // Puts the shop's own track back in place of the song.
        ui_play_music(ui, kAmpShopTrack, true);
        s.talk_running = 0;
        sonic_amp_caption_update(front_end, ui, s);
        s.step = amp_grid_step(s);
    }
}

void amp_step_fade_out(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    amp_hold_clock(ui);
    sonic_amp_screen_draw(front_end, ui, s);
    sonic_amp_texts_draw(front_end, ui, s);
    if (--s.fade_count < 0) {
        ui_stop_music(ui);
        s.song.shown = false;
        // The exit is set before the step becomes done, after which update goes on drawing the
        // screen without reading input.
        front_end.exit_index = 0;
        s.step = kSonicAmpDone;
    }
}

} // namespace

// The retail price is 200: a divisor of 1 keeps it, 3 gives 67, and 0 or less gives 0.
std::int32_t sonic_amp_price(std::int32_t divisor)
{
    return std::int32_t(price_divided(kAmpRetailPrice, divisor));
}

// Chart 2 has a third page with six cells, so its songs run from 48 to 77, while charts 0 and 1
// have 24 each.
std::int32_t sonic_amp_chart_pages(std::int32_t chart)
{
    return chart == 2 ? 3 : 2;
}

bool sonic_amp_short_page(const SonicAmpScreen& s)
{
    return s.tab != 0 && s.chart == 2 && s.page == 2;
}

// The song number under the cursor, shared by caption, purchase and listening. On chart 2, page 2,
// column 4 it is 48 + 24 + 4, or 76. A cursor outside the picks gives -1, and an empty pick holds
// -1 too.
std::int32_t sonic_amp_cursor_song(const SonicAmpScreen& s)
{
    if (s.tab == 0) {
        const std::int32_t i = s.column + kAmpPickColumns * s.row;
        return i >= 0 && i < SonicAmpScreen::kPicks ? s.picks[std::size_t(i)] : -1;
    }
    return 24 * s.chart + 12 * s.page + 6 * s.row + s.column;
}

std::string sonic_amp_table_text(Ui& ui, std::string_view table)
{
    std::string out;
    ui_table_text(out, ui, kAmpLayout, table, 0);
    return out;
}

void sonic_amp_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    SonicAmpScreen* s = amp_screen_of(front_end);
    if (s == nullptr)
        return;
    *s = SonicAmpScreen{};
    s->entered_from = front_end.previous_state;
    const std::int32_t state = state_number(StateId::kSonicAmp);
    // Takes the cadence from this state's own entry, so the panel starts fully away before the
    // first update.
    s->panel_slide = ui_cadence_span(front_end.states[std::size_t(state)].cadence, 0.25);
    // With -1 in each place, the picks name no song until the start step copies the stock.
    s->picks.fill(-1);
}

void sonic_amp_update(FrontEnd& front_end, Ui& ui)
{
    SonicAmpScreen* s = amp_screen_of(front_end);
    if (s == nullptr)
        return;
    switch (s->step) {
    case kSonicAmpStart:
        amp_step_start(front_end, ui, *s);
        break;
    case kSonicAmpFadeIn:
        amp_step_fade_in(front_end, ui, *s);
        break;
    case kSonicAmpTabs:
        amp_step_tabs(front_end, ui, *s);
        break;
    case kSonicAmpPicks:
    case kSonicAmpChart:
        amp_step_grid(front_end, ui, *s);
        break;
    case kSonicAmpResult:
        amp_step_result(front_end, ui, *s);
        break;
    case kSonicAmpListen:
        amp_step_listen(front_end, ui, *s);
        break;
    case kSonicAmpFadeOut:
        amp_step_fade_out(front_end, ui, *s);
        break;
    // Covers the done step: the picture stays up until the front end moves on.
    default:
        sonic_amp_screen_draw(front_end, ui, *s);
        break;
    }
    ui_timeline_draw(ui, s->list);
    ui_update_song(ui, s->song);
}

void sonic_amp_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui.clear_colour = 0xFF000000u;
}

// Handles the three buttons: buying and listening change the step, while cancel just returns the
// input to the grid.
void sonic_amp_message_update(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    std::array<SpriteRect, 3> rects{};
    for (std::int32_t i = 0; i < 3; ++i)
        rects[std::size_t(i)] =
            amp_shrunk(amp_row_rect(ui, "sonic_amp_sprites_3", i), 3.0f, 2.0f, 4.0f, 2.0f);
    if (ui_menu_move(ui, &s.box_choice, 0, 3, kAmpAcrossFresh, 0, kAmpCueMove, rects) != 0)
        return;
    if (ui_accept_pressed(ui, &rects[std::size_t(std::clamp(s.box_choice, 0, 2))])) {
        ui_play_sound(ui, 0, kAmpCueAccept);
        switch (s.box_choice) {
        case kAmpBuy:
            amp_buy(front_end, ui, s);
            break;
        case kAmpListen:
            amp_listen(front_end, ui, s);
            break;
        default:
            s.browsing = 1;
            break;
        }
    } else if (ui_back_pressed(ui) && s.box_choice != kAmpCancel) {
        ui_play_sound(ui, 0, kAmpCueMove);
        s.box_choice = kAmpCancel;
    }
}

void sonic_amp_caption_update(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    const Song* song = song_by_index(front_end.jukebox, sonic_amp_cursor_song(s));
    // With no song the caption becomes three full-width spaces, which replaces the former song's
    // text.
    const std::string text = song != nullptr ? song_caption(*song) : std::string("\u3000\u3000\u3000");
    ui_text_box(ui, s.caption_line, 280, 45, text, 0, 0, 640, 480);
}

// Joins the head, rank number, middle, title and tail into one line. A rank without a song keeps
// the frame text but has no title, and its artist line is empty.
void sonic_amp_rank_text_update(FrontEnd& front_end, Ui& ui, SonicAmpScreen& s)
{
    const std::int32_t rank = std::clamp(s.rank_shown, 0, SonicAmpScreen::kPicks - 1);
    const Song* song = song_by_index(front_end.jukebox, s.picks[std::size_t(rank)]);
    std::string line = sonic_amp_table_text(ui, "sonic_amp_rank_head");
    line += read_text_strings(ui, kAmpRankNumbers + 4u * std::uint32_t(rank));
    line += sonic_amp_table_text(ui, "sonic_amp_rank_mid");
    if (song != nullptr)
        line += song->title;
    line += sonic_amp_table_text(ui, "sonic_amp_rank_tail");
    ui_text_box(ui, s.rank_line, 50, 246, line, 50, 246, 338, 264);
    ui_text_box(ui, s.artist_line, 160, 320, song != nullptr ? song->artist : std::string(), 0, 0, 640, 480);
}
