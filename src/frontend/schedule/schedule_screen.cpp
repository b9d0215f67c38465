/*
 * Runs a calendar screen on which the cursor picks a tournament slot on one of the visible days,
 * opens its detail card or goes to the back button. schedule_screen_update steps through load,
 * fade-in, run and leave; in the run step it usually hands over to schedule_input, which draws
 * first and then reads input against the rectangles that draw stored. Drawing also moves the
 * scroll and card animations on, so the screen must not be drawn twice in one update. A scroll
 * sets first_day to its goal at once, and scroll_steps holds how far the picture lags behind.
 */
#include "frontend/schedule/schedule_screen.h"

#include <algorithm>
#include <span>
#include <string>
#include <variant>

#include "frontend/area_select/job_map.h"
#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/text_strings.h"
#include "music/music_choice.h"
#include "music/ui_music_port.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/pointer_state.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr const char* kLayout = "schedule";
constexpr std::int32_t kClubState = 8;
constexpr std::int32_t kScheduleMusic = 12;
constexpr std::int32_t kEmptyCell = 2356;
// Each base starts a run of four textures: +1 in the cursor's column and +2 at night, so a night
// cell of slot 0 in the cursor's column is 2402 + 1 + 2 = 2405.
constexpr std::int32_t kSlotTextures[kScheduleSlots] = {2402, 2397, 2393};
constexpr std::int32_t kCellX = 158;
constexpr std::int32_t kCellY = 159;
constexpr std::int32_t kColumnStep = 83;
constexpr std::int32_t kRowStep = 62;
constexpr std::int32_t kCells = kScheduleSlots * kScheduleColumns;
// Menu items count the 15 cells row by row from 0, which makes the back button item 15.
constexpr std::int32_t kScheduleBackItem = kCells;
constexpr std::int32_t kFirstPostGameRanker = 52;
constexpr std::int32_t kLastPostGameRanker = 54;
// Pages times days per page must stay equal to kScheduleDays: 12 * 5 = 60.
constexpr std::int32_t kPages = 12;
constexpr std::int32_t kPageDays = 5;
constexpr std::int32_t kSlideUpdates = 20;
constexpr std::uint32_t kScheduleTextColour = 0xFFF0F0F0u;
constexpr std::uint32_t kDimMark = 0xFF404040u;
constexpr std::int32_t kScheduleMoneySign = 3754;
// The order matters: page_turns takes item 0 as back and item 1 as forward.
constexpr SpriteRect kArrowRects[2] = {{4.0f, 214.0f, 52.0f, 272.0f, -1},
                                       {588.0f, 214.0f, 636.0f, 272.0f, -1}};

// The remainder of a negative day is negative, so it is lifted by a full calendar: -1 becomes 59,
// and 60 becomes 0.
std::int32_t wrap_day(std::int32_t day)
{
    const std::int32_t d = day % kScheduleDays;
    return d < 0 ? d + kScheduleDays : d;
}

// Lengths are a share of the cadence, cut to whole updates: a cadence of 60 and a part of 0.2 give
// 12. A low cadence can give 0, so code that divides by a length raises it to at least 1 first.
std::int32_t cadence_part(const Ui& ui, float part)
{
    return std::int32_t(float(ui.cadence) * part);
}

std::int32_t scroll_length(const Ui& ui)
{
    return cadence_part(ui, 0.05f);
}

// The day may lie outside the calendar, as it is wrapped here. A slot outside 0..2, such as the
// back row, gives -1.
std::int32_t tournament_at(const ScheduleScreen& screen, std::int32_t slot, std::int32_t day)
{
    if (slot < 0 || slot >= kScheduleSlots)
        return -1;
    return screen.tournaments[std::size_t(slot)][std::size_t(wrap_day(day))];
}

// Without a world nothing counts as won, so nothing is hidden.
bool hidden_once_won(const FrontEnd& front_end, std::int32_t t)
{
    return t == kWonOnceTournament && front_end.world != nullptr && tournament_won(front_end.world->story, t);
}

bool shown_tournament(const FrontEnd& front_end, std::int32_t t)
{
    return t >= 0 && !hidden_once_won(front_end, t);
}

void draw_row(Ui& ui, LayoutSprite row)
{
    if (row.sprite >= 0)
        ui_draw_layout_sprite(ui, row);
}

// The row is a copy, so the caller can place it again. Opacity travels in z; a negative alpha
// keeps the z of the table.
void draw_row_at(Ui& ui, LayoutSprite row, float x, float y, float alpha = -1.0f)
{
    row.x = x;
    row.y = y;
    if (alpha >= 0.0f)
        row.z = alpha;
    draw_row(ui, row);
}

std::string name_of(const std::vector<std::string>& list, std::int32_t i)
{
    return i >= 0 && std::size_t(i) < list.size() ? list[std::size_t(i)] : std::string();
}

// Draws the grid as it stands in the current scroll, then moves the scroll on by one update. Each
// day step has three phases: the column at one edge fades out, the other four slide over, and a
// new one fades in at the opposite edge. At a cadence of 60 a phase counts 3, 2, 1, 0, which is
// four draws, so one day takes 12 draws and a page of five days 60.
void draw_cells(FrontEnd& front_end, Ui& ui, ScheduleScreen& screen)
{
    const std::int32_t x = std::max(scroll_length(ui), 1);
    const float c = float(screen.scroll_countdown) / float(x);
    const std::int32_t dir = screen.scroll_steps > 0 ? 1 : (screen.scroll_steps < 0 ? -1 : 0);
    // first_day is already the goal, so the steps left are taken off again. Scrolling from day
    // index 10 to 11 gives 11 - 1 = 10 during the fade-out, and 11 once phases 2 and 3 add dir.
    std::int32_t shown_first = screen.first_day - screen.scroll_steps;
    if (screen.scroll_phase == 2 || screen.scroll_phase == 3)
        shown_first += dir;
    const bool still = screen.scroll_phase == 0;
    const std::int32_t leaving_edge = dir > 0 ? 0 : kScheduleColumns - 1;
    const std::int32_t arriving_edge = dir > 0 ? kScheduleColumns - 1 : 0;
    const LayoutSprite cell_row = schedule_sprite_row3(ui, "schedule_sprites_2");
    const LayoutSprite mark_row = schedule_sprite_row3(ui, "schedule_sprites_5");
    const LayoutSprite stamp_row = schedule_sprite_row(ui, "schedule_sprites_2", 5);
    for (std::int32_t p = 0; p < kScheduleColumns; ++p) {
        float alpha = 1.0f;
        float dx = 0.0f;
        if (screen.scroll_phase == 1 && p == leaving_edge)
            alpha = c;
        if (screen.scroll_phase == 2) {
            if (p == arriving_edge)
                continue;
            // c falls from 1 to 0, so a forward slide starts 83 to the right, exactly where these
            // days stood in phase 1, and ends on the grid.
            dx = float(kColumnStep) * c * float(dir);
        }
        if (screen.scroll_phase == 3 && p == arriving_edge)
            alpha = 1.0f - c;
        const float cx = float(kCellX + kColumnStep * p) + dx;
        const bool cursor_column = p == screen.column;
        for (std::int32_t j = 0; j < kScheduleSlots; ++j) {
            const float cy = float(kCellY + kRowStep * j);
            const ScheduleCell cell =
                schedule_cell(front_end, j, tournament_at(screen, j, shown_first + p), cursor_column);
            LayoutSprite row = cell_row;
            row.sprite = cell.texture;
            draw_row_at(ui, row, cx, cy, alpha);
            if (!cell.shown)
                continue;
            const std::int32_t mark = ui_table_number(ui, kLayout, "schedule_marks", cell.mark, -1);
            if (mark != -1) {
                LayoutSprite m = mark_row;
                m.sprite = mark;
                m.color = cursor_column && still ? 0xFFFFFFFFu : kDimMark;
                draw_row_at(ui, m, cx, cy, alpha);
            }
            if (cell.stamp)
                draw_row_at(ui, stamp_row, cx, cy, alpha);
        }
    }
    if (screen.scroll_phase == 0)
        return;
    // The draw at countdown 0 shows the end pose of the phase, so the phase changes only after it.
    if (screen.scroll_countdown > 0) {
        --screen.scroll_countdown;
        return;
    }
    screen.scroll_countdown = scroll_length(ui);
    if (screen.scroll_phase < 3) {
        ++screen.scroll_phase;
        return;
    }
    // One day is done. A page turn still has steps left here and starts again at phase 1 for the
    // next day.
    screen.scroll_steps -= dir;
    screen.scroll_phase = screen.scroll_steps != 0 ? 1 : 0;
}

// While detail_countdown runs only the card is drawn, growing from 0.3 to full size on its way
// from the cell; the texts wait until it is at rest.
void draw_detail(FrontEnd& front_end, Ui& ui, ScheduleScreen& screen)
{
    const std::int32_t z = std::max(cadence_part(ui, 0.2f), 1);
    const float f = float(screen.detail_countdown) / float(z);
    const float scale = (1.0f - f) * 0.7f + 0.3f;
    LayoutSprite card = schedule_sprite_row3(ui, "schedule_sprites_4");
    if (scale < 1.0f)
        card.flags |= 0x10;
    // f goes from 1 to 0. For column 2 and row 1 the card starts 158 + 166 - 170 = 154 right of
    // its resting place and 159 + 62 - 110 = 111 below it.
    const float dx = float(kCellX + kColumnStep * screen.column - 170) * f;
    const float dy = float(kCellY + kRowStep * screen.row - 110) * f;
    if (card.sprite >= 0) {
        TextureAt at{card.sprite, card.x + dx, card.y + dy, card.blend, card.color, card.z, card.flags};
        ui_draw_texture_scaled(ui, scale, scale, at);
    }
    if (screen.detail_countdown > 0) {
        --screen.detail_countdown;
        return;
    }
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kLayout, "schedule_sprites_5", 0));
    // Two ids are in use: t finds the tournament's name and rules text, while rule finds the
    // rule's name and the entry fee.
    const std::int32_t t = tournament_at(screen, screen.row, screen.first_day + screen.column);
    const std::int32_t rule = tournament_id_at(front_end.schedule, t);
    const auto draw_name = [&](const std::string& text, std::int32_t y) {
        ui_draw_text(ui, ui_text_codes(ui, text), 184, y, 8, 18, 18, kScheduleTextColour, 20, 0x200);
    };
    draw_name(name_of(front_end.roster.tournament_names, t), 157);
    draw_name(name_of(front_end.roster.rule_names, rule), 192);
    tournament_rules_text_draw(front_end, ui, t, 184, 227, 265);
    const std::int64_t fee = schedule_rule(front_end.schedule, rule).entry_fee;
    // The fee runs right from the card's text column and gives its width as a negative;
    // the money sign follows it.
    const std::int32_t w = ui_draw_number_font(ui, 0, fee, 184, 334, 265, 0xFFFFFFFFu, 8, 1, 4);
    // Subtracting the negative width moves the sign right: a w of -40 puts it at 186 + 40 = 226.
    ui_draw_sprite_at(ui, kScheduleMoneySign, 265, 0xFFFFFFFFu, 0, float(186 - w), 334.0f, 1.0f);
}

// The goal day is set at once and the steps are left for draw_cells to play out. Callers start a
// scroll only when none is running.
void scroll_by(Ui& ui, ScheduleScreen& screen, std::int32_t steps)
{
    screen.scroll_steps += steps;
    screen.first_day = wrap_day(screen.first_day + steps);
    screen.scroll_phase = 1;
    screen.scroll_countdown = scroll_length(ui);
}

void page_turns(Ui& ui, ScheduleScreen& screen)
{
    PadState pad;
    menu_input_snapshot(pad, ui);
    // The pad word fills the low 16 bits and the extra buttons the high 16, where both page bits
    // lie.
    const std::uint32_t wide = std::uint32_t(pad.pressed) | (ui.extra_buttons << 16);
    std::int32_t item = -1;
    if (ui.pointer.clicked)
        item = ui_pointer_item(ui.pointer, kArrowRects, 2);
    // A click on an arrow overrules the pad; the pad bits count only when no arrow was hit. If
    // both bits are set, forward wins below.
    const bool forward = item == 1 || (item < 0 && (wide & kPageForwardBit) != 0);
    const bool back = item == 0 || (item < 0 && (wide & kPageBackBit) != 0);
    if ((!forward && !back) || screen.scroll_phase != 0)
        return;
    if (forward) {
        // Going forward puts the cursor on the first of the new days, going back on the last, so
        // it carries on in the direction of the turn.
        screen.column = 0;
        screen.slide_forward = kSlideUpdates;
        screen.page = (screen.page + 1) % kPages;
        scroll_by(ui, screen, kPageDays);
    } else {
        screen.column = kScheduleColumns - 1;
        screen.slide_back = kSlideUpdates;
        // Adding 11 instead of taking 1 off keeps the remainder from going negative: page 0 goes
        // to 11.
        screen.page = (screen.page + kPages - 1) % kPages;
        scroll_by(ui, screen, -kPageDays);
    }
    screen.page_turned = true;
    ui_play_sound(ui, 0, 4);
}

// The fade and the countdown share one length; step 2 counts it down while the screen is still
// drawn.
void start_leaving(Ui& ui, ScheduleScreen& screen)
{
    ui_play_sound(ui, 0, 5);
    screen.countdown = cadence_part(ui, 0.5f);
    ui_begin_fade(ui, 0, float(screen.countdown));
    screen.leaving = true;
}

} // namespace

// Days are stored from 0 and shown from 1: with first_day 58, column 3 is 61, which wraps to 1 and
// shows as 2.
std::int32_t schedule_column_day(const ScheduleScreen& screen, std::int32_t column)
{
    return wrap_day(screen.first_day + column) + 1;
}

// The result is an entry of the "schedule_marks" table. Any rule without a mark of its own, a
// negative one included, gets 7.
std::int32_t schedule_rule_mark(std::int32_t rule)
{
    constexpr std::int32_t kFirstMarks[] = {6, 2, 3, 4, 5};
    if (rule >= 0 && rule <= 4)
        return kFirstMarks[rule];
    if (rule == 22)
        return 1;
    if (rule == 23)
        return 0;
    return 7;
}

// A missing or hidden tournament returns early with shown still false, which makes draw_cells skip
// the mark and the stamp.
ScheduleCell schedule_cell(const FrontEnd& front_end, std::int32_t slot, std::int32_t tournament,
                           bool cursor_column)
{
    ScheduleCell cell;
    if (!shown_tournament(front_end, tournament) || slot < 0 || slot >= kScheduleSlots) {
        cell.texture = kEmptyCell + (cursor_column ? 1 : 0);
        return cell;
    }
    const bool night = schedule_tournament(front_end.schedule, tournament).night != 0;
    cell.texture = kSlotTextures[slot] + (cursor_column ? 1 : 0) + (night ? 2 : 0);
    cell.mark = schedule_rule_mark(tournament_id_at(front_end.schedule, tournament));
    // Tournaments 52 to 54 go without a stamp even when won.
    cell.stamp = front_end.world != nullptr && tournament_won(front_end.world->story, tournament) &&
                 (tournament < kFirstPostGameRanker || tournament > kLastPostGameRanker);
    cell.shown = true;
    return cell;
}

LayoutSprite schedule_sprite_row(Ui& ui, std::string_view table, std::int32_t row)
{
    LayoutSprite out;
    ui_table_sprite(out, ui, kLayout, table, row);
    return out;
}

LayoutSprite schedule_sprite_row3(Ui& ui, std::string_view table)
{
    return schedule_sprite_row(ui, table, 3);
}

void schedule_text_draw(Ui& ui, std::string_view text, std::int32_t x, std::int32_t y, std::int32_t layer)
{
    std::vector<std::int16_t> codes = ui_text_codes(ui, text);
    // The cut counts glyph codes after the conversion, not bytes of the text.
    if (codes.size() > 20)
        codes.resize(20);
    ui_draw_text(ui, codes, x, y, layer - 257, 18, 18, kScheduleTextColour, 20, 0x14);
}

// On the back row or an empty cell the former help text stays in place; schedule_screen_draw hides
// it there.
void schedule_help_set(FrontEnd& front_end, Ui& ui, ScheduleScreen& screen)
{
    if (screen.row == kScheduleBackRow)
        return;
    const std::int32_t t = tournament_at(screen, screen.row, screen.first_day + screen.column);
    if (t < 0)
        return;
    const std::string text =
        name_of(front_end.roster.tournament_names, t) + text_string_by_key(ui, "str.19caa0");
    ui_help_line(ui, screen.help, text);
}

void schedule_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    ScheduleScreen* screen = std::get_if<ScheduleScreen>(&front_end.screen);
    if (screen == nullptr)
        return;
    *screen = ScheduleScreen{};
    // Has to follow the reset above, which would put came_from back to -1.
    screen->came_from = front_end.previous_state;
}

void schedule_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}

void schedule_screen_draw(FrontEnd& front_end, Ui& ui, ScheduleScreen& screen)
{
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    for (std::int32_t r = 0;; ++r) {
        const LayoutSprite* row = ui_table_row(ui, kLayout, "schedule_sprites", r);
        if (row == nullptr || row->sprite < 0)
            break;
        // Row 4 needs its own opacity, and rows 6 and 7 take no page shift, so these are drawn
        // separately below.
        if (r != 4 && r != 6 && r != 7)
            ui_draw_layout_sprite_offset(ui, float(screen.page_shift), 0.0f, *row);
    }
    LayoutSprite faded = schedule_sprite_row(ui, "schedule_sprites", 4);
    faded.z = screen.page_alpha;
    faded.x += float(screen.page_shift);
    draw_row(ui, faded);
    const bool still = screen.scroll_phase == 0;
    if (screen.row == kScheduleBackRow) {
        draw_row(ui, schedule_sprite_row(ui, "schedule_sprites_4", 1));
        draw_row(ui, schedule_sprite_row(ui, "schedule_sprites_4", 0));
    } else {
        // The cursor is left out while the columns move or the card is open.
        if (!screen.detail_open && still) {
            const float cx = float(157 + kColumnStep * screen.column);
            const float cy = float(kCellY + kRowStep * screen.row);
            draw_row_at(ui, schedule_sprite_row(ui, "schedule_sprites_3", 0), cx, cy);
            draw_row_at(ui, schedule_sprite_row(ui, "schedule_sprites_3", 1), cx, cy);
            // This part keeps the y of its table row, so it follows the cursor's column but not
            // its row.
            LayoutSprite under = schedule_sprite_row(ui, "schedule_sprites_3", 2);
            draw_row_at(ui, under, cx, under.y);
        }
        draw_row(ui, schedule_sprite_row(ui, "schedule_sprites_4", 1));
    }
    if (screen.scroll_steps > 0)
        draw_row(ui, schedule_sprite_row(ui, "schedule_sprites_2", 1));
    else if (screen.scroll_steps < 0)
        draw_row(ui, schedule_sprite_row(ui, "schedule_sprites_2", 0));
    draw_row(ui, schedule_sprite_row(ui, "schedule_sprites", 6));
    draw_row(ui, schedule_sprite_row(ui, "schedule_sprites", 7));
    // The help box can still hold the text of an earlier cell, so it is drawn only over a cell
    // that shows a tournament.
    if (still && screen.row != kScheduleBackRow &&
        shown_tournament(front_end, tournament_at(screen, screen.row, screen.first_day + screen.column)))
        ui_draw_text_box(ui, screen.help, 0xFFFFFFFFu, 263);
    for (std::int32_t i = 0; i < kScheduleColumns; ++i) {
        const std::int32_t d = schedule_column_day(screen, i);
        // Digit n is looked up at n + 1: day 42 reads entries 5 and 3, and day 7 reads 1 and 8,
        // with its leading zero drawn.
        const std::int32_t tens = ui_table_number(ui, kLayout, "schedule_day_digits", d / 10 + 1, -1);
        const std::int32_t ones = ui_table_number(ui, kLayout, "schedule_day_digits", d % 10 + 1, -1);
        LayoutSprite a = schedule_sprite_row(ui, "schedule_sprites_3", 4);
        a.sprite = tens;
        draw_row_at(ui, a, float(206 + kColumnStep * i), 133.0f, screen.page_alpha);
        LayoutSprite b = schedule_sprite_row(ui, "schedule_sprites_3", 5);
        b.sprite = ones;
        draw_row_at(ui, b, float(216 + kColumnStep * i), 133.0f, screen.page_alpha);
    }
    draw_cells(front_end, ui, screen);
    // Every cell gets a rectangle measured from the empty-cell texture, whatever it shows. The
    // row-by-row order must match the menu index in schedule_input.
    for (std::int32_t j = 0; j < kScheduleSlots; ++j) {
        for (std::int32_t p = 0; p < kScheduleColumns; ++p)
            screen.cell_rects[std::size_t(j * kScheduleColumns + p)] = ui_sprite_rect(
                ui, kEmptyCell, false, float(kCellX + kColumnStep * p), float(kCellY + kRowStep * j));
    }
    screen.back_rect =
        ui_sprite_rect(ui, schedule_sprite_row(ui, "schedule_sprites_4", 1).sprite, false, 261.0f, 349.0f);
    if (screen.detail_open && screen.scroll_phase == 0)
        draw_detail(front_end, ui, screen);
}

// Draws first, because the pointer tests below need the rectangles that the draw fills in. It then
// handles the open card, the pointer and menu index, and last the buttons for the row the cursor
// is on.
void schedule_input(FrontEnd& front_end, Ui& ui, ScheduleScreen& screen)
{
    schedule_screen_draw(front_end, ui, screen);
    // No input is taken while the columns are between days.
    if (screen.scroll_phase != 0)
        return;
    // An open card holds the cursor still: only back is read, and it closes the card.
    if (screen.detail_open) {
        if (ui_back_pressed(ui)) {
            screen.detail_open = false;
            ui_play_sound(ui, 0, 8);
        }
        return;
    }
    std::array<SpriteRect, kCells + 1> rects{};
    std::copy(screen.cell_rects.begin(), screen.cell_rects.end(), rects.begin());
    rects[kScheduleBackItem] = screen.back_rect;
    // Cells and back button share one index: row 1, column 2 is 1 * 5 + 2 = 7, and the division
    // and remainder below undo it.
    std::int32_t index =
        screen.row == kScheduleBackRow ? kScheduleBackItem : screen.row * kScheduleColumns + screen.column;
    const std::int32_t before = index;
    ui_menu_move(ui, &index, 0, kCells + 1, 0x40, 0, 4, rects);
    if (index != before) {
        // The column is kept on the way to the back button, so moving back up by row returns to
        // the same column.
        if (index == kScheduleBackItem) {
            screen.row = kScheduleBackRow;
        } else {
            screen.row = index / kScheduleColumns;
            screen.column = index % kScheduleColumns;
        }
    }
    if (screen.row == kScheduleBackRow) {
        if (ui_accept_pressed(ui, &screen.back_rect)) {
            start_leaving(ui, screen);
            return;
        }
        ui_menu_move(ui, &screen.row, 0, 4, 0x16, 0, 3);
    } else {
        const std::int32_t cell = screen.row * kScheduleColumns + screen.column;
        if (ui_accept_pressed(ui, &screen.cell_rects[std::size_t(cell)])) {
            ui_play_sound(ui, 0, 5);
            const std::int32_t t = tournament_at(screen, screen.row, screen.first_day + screen.column);
            // The sound plays for an empty cell too, but only a shown tournament opens the card.
            if (shown_tournament(front_end, t)) {
                screen.detail_open = true;
                screen.detail_countdown = cadence_part(ui, 0.2f);
            }
        } else if (ui_back_pressed(ui)) {
            if (screen.row != kScheduleBackRow)
                ui_play_sound(ui, 0, 4);
            // Back only takes the cursor to the back button; leaving needs an accept there.
            screen.row = kScheduleBackRow;
        } else {
            // The column is tried first, then the row, then a page turn, so one update makes at
            // most one of these moves.
            const std::int32_t old_column = screen.column;
            const std::int32_t moved = ui_menu_move(ui, &screen.column, 0, kScheduleColumns, 0x17, 0, 4);
            if (moved != 0) {
                // A wrap past the edge means a scroll by a day: moving right from column 4 lands
                // on 0, so the cursor is put back on 4 and the days move on by one.
                if (moved < 0 && old_column == 0 && screen.column == kScheduleColumns - 1) {
                    screen.column = 0;
                    scroll_by(ui, screen, -1);
                } else if (moved > 0 && old_column == kScheduleColumns - 1 && screen.column == 0) {
                    screen.column = kScheduleColumns - 1;
                    scroll_by(ui, screen, 1);
                }
            } else if (ui_menu_move(ui, &screen.row, 0, 4, 0x16, 0, 3) == 0) {
                page_turns(ui, screen);
            }
        }
    }
    // Runs after the moves above, so the help text matches the new cell or the new first day.
    if (screen.row >= 0 && screen.row < kScheduleBackRow)
        schedule_help_set(front_end, ui, screen);
}

// Step 0 loads, 1 fades in, 2 runs and leaves, 3 only draws. Without a world nothing happens, not
// even the load.
void schedule_screen_update(FrontEnd& front_end, Ui& ui)
{
    ScheduleScreen* found = std::get_if<ScheduleScreen>(&front_end.screen);
    if (found == nullptr || front_end.world == nullptr)
        return;
    ScheduleScreen& screen = *found;
    ui_timeline_draw(ui, screen.list);
    ui_update_song(ui, screen.song);
    // Coming from this state, the jukebox picks the songs on every update; otherwise step 0 starts
    // the screen's own track.
    if (screen.came_from == kClubState) {
        UiMusicPort port(ui);
        select_song(front_end.jukebox, port, front_end.update_count, 1.0f);
    }
    const StoryProgress& story = front_end.world->story;
    switch (screen.step) {
    case 0:
        ui_use_texture_set(ui, 1680, -1);
        ui_use_texture_set(ui, 1667, -1);
        ui_timeline_start(ui, screen.list, "level_meter_a");
        // Today lands in the first column, and the page follows from it: day index 17 is on page
        // 17 / 5 = 3.
        screen.first_day = wrap_day(story.day);
        screen.page = screen.first_day / kPageDays;
        // The whole calendar is worked out once here, so a change in the story shows only after
        // the screen is entered again.
        for (std::int32_t slot = 0; slot < kScheduleSlots; ++slot) {
            for (std::int32_t day = 0; day < kScheduleDays; ++day)
                screen.tournaments[std::size_t(slot)][std::size_t(day)] =
                    day_tournament_slot(story, front_end.schedule, day, slot);
        }
        // Must follow the fill: the array starts as zeros, and 0 would name a real tournament.
        schedule_help_set(front_end, ui, screen);
        if (screen.came_from == kClubState)
            reset_song_order(front_end.jukebox);
        else
            ui_play_music(ui, kScheduleMusic, true);
        screen.countdown = cadence_part(ui, 0.5f);
        ui_fade_second_half(ui, float(screen.countdown));
        screen.step = 1;
        break;
    case 1:
        schedule_screen_draw(front_end, ui, screen);
        // The step ends when the count drops below 0, so a countdown of 30 lasts 31 updates. No
        // input is read during them.
        if (--screen.countdown < 0) {
            ui_show_menu_song(ui, screen.song);
            screen.step = 2;
        }
        break;
    case 2:
        // Tested before the input branch, so nothing can be picked once leaving has begun.
        if (screen.leaving) {
            schedule_screen_draw(front_end, ui, screen);
            if (--screen.countdown < 0) {
                screen.song.shown = false;
                screen.step = 3;
                // Exit 1 goes with an entry from the club state, 0 with any other.
                front_end.exit_index = screen.came_from == kClubState ? 1 : 0;
            }
        } else if (screen.page_turned) {
            if (screen.slide_forward > 0) {
                screen.page_shift = (screen.slide_forward - 21) * 32;
                screen.page_alpha = float(screen.slide_forward - 1) * 0.05f;
                --screen.slide_forward;
            } else if (screen.slide_back > 0) {
                screen.page_shift = (21 - screen.slide_back) * 32;
                screen.page_alpha = float(screen.slide_back - 1) * 0.05f;
                --screen.slide_back;
            }
            schedule_screen_draw(front_end, ui, screen);
            screen.page_turned = false;
            screen.page_shift = 0;
            screen.page_alpha = 1.0f;
        } else {
            schedule_input(front_end, ui, screen);
        }
        break;
    default:
        // Keeps the picture up after the exit is set, until another screen takes over.
        schedule_screen_draw(front_end, ui, screen);
        break;
    }
}
