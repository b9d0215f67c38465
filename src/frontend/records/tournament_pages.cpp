/*
 * Runs the tournament menu, the three area grids and the two-page side grid of the records screen,
 * one call per update while the matching step is current. The shared RecordsScreen carries the
 * cursors, timers and page between them: the menu's cursor picks the area that the area grid then
 * shows, and accepting an item clears the timers and grid cursors before the step changes. Each
 * page draws first and reads input last, so a cursor move shows on the next update, and input
 * waits until the opening title fade has run. Trophies are not drawn here but queued in the record
 * with the current spin.
 */
#include "frontend/records/tournament_pages.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/records/records_screen.h"
#include "pc/pads/pad_state.h"
#include "tables/story_operations.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "world/world.h"

namespace {

constexpr const char* kPagesLayout = "record";
constexpr std::int32_t kPagesMenuItems = 5;
constexpr std::int32_t kPagesBackItem = 4;
// Menu items 0 to 2 double as area indexes, so the side grid has to stay at 3 and the back item at
// 4.
constexpr std::int32_t kPagesSideItem = 3;
// Offset, not a fixed row: the lit version of menu item i sits six rows further on in the side
// sprites, so item 3 is lit by row 9.
constexpr std::size_t kPagesHighlightRow = 6;
constexpr std::size_t kPagesAreaListRow = 12;
constexpr std::size_t kPagesLabelRow = 16;
constexpr std::size_t kPagesClassLabelRow = 17;
constexpr std::int32_t kPagesFirstRanker = 49;
constexpr std::int32_t kPagesHiddenTournament = 14;
constexpr std::int32_t kPagesHiddenEvent = 10;
constexpr std::int32_t kPagesHiddenPilot = 824;
constexpr std::int32_t kPagesHiddenMachine = 767;
constexpr std::int32_t kPagesHiddenCard = 2234;
// Index into the 26 side ids, not a position on the page: 13 is 12 + 1, so column 1 of the top row
// on the second page.
constexpr std::int32_t kPagesSideSpecialCell = 13;
constexpr std::int32_t kPagesSideSpecialFace = 2178;
constexpr std::int32_t kPagesSideCursorLabel = 2167;
constexpr std::int32_t kPagesGridTitle = 2206;
constexpr std::int32_t kPagesCellTexture = 2215;
constexpr std::int32_t kPagesRankerTexture = 2217;
// Follows the eight ordinary cells 0 to 7, so one index covers the whole area page, for the
// pointer rectangles as well as for the tournament and card tables.
constexpr std::int32_t kPagesRankerCell = 8;
constexpr std::int32_t kPagesRankerColumn = 4;
constexpr std::int32_t kPagesAreaColumns = 4;
constexpr std::int32_t kPagesSideColumns = 6;
constexpr std::int32_t kPagesSideCells = 12;
constexpr std::int32_t kPagesSideTournaments = 26;
// Pitch of both grids, across and down. Cell (2, 1) lies at 194 + 124 = 318, 232 + 62 = 294, and
// the ranker's x of 442 is the same pitch at column 4.
constexpr float kPagesCellStep = 62.0f;
constexpr float kPagesCellX = 194.0f;
constexpr float kPagesCellY = 232.0f;
constexpr float kPagesRankerX = 442.0f;
constexpr std::int32_t kPagesNameX = 227;
constexpr std::int32_t kPagesNameY = 198;
constexpr std::int32_t kPagesTimerLimit = 0xFFFFFF;
constexpr std::uint32_t kPagesYellow = 0xFFFFD300u;
constexpr std::uint32_t kPagesWhite = 0xFFFFFFFFu;
// Radians per update; a full turn takes about 314 updates.
constexpr float kPagesSpinStep = 0.02f;
constexpr int kPagesUpDown = 0x2 | 0x4 | 0x10; // with repeat, wrapping on a fresh press, the stick too
constexpr int kPagesAcross = 0x1 | kPagesUpDown;
// The same bits as kPagesUpDown and, below, kPagesAcross, written out for the side grid, which
// steps its cursor through pad_cursor_step instead of ui_menu_move.
constexpr int kPagesPadUpDown = 0x16;
constexpr int kPagesPadAcross = 0x17;
constexpr std::uint16_t kPagesTriggers = 0x4000 | 0x8000;
constexpr std::int32_t kPagesCueRow = 3;
constexpr std::int32_t kPagesCueColumn = 4;
constexpr std::int32_t kPagesCueAccept = 5;
constexpr std::int32_t kPagesCueBack = 8;

// Stops at the limit instead of running on, so a page left open for long can't overflow its timer
// and replay the fades.
void pages_count(std::int32_t& timer)
{
    timer = std::min(timer + 1, kPagesTimerLimit);
}

// Without a world nothing counts as won, so the pages still draw, just without trophies.
bool pages_won(const FrontEnd& front_end, std::int32_t tournament)
{
    return front_end.world != nullptr && tournament_won(front_end.world->story, tournament);
}

// Hands back a copy, which lets callers swap sprites and positions in the rows without touching
// the layout's own table. A missing table gives an empty list, so callers check the size before
// indexing.
std::vector<LayoutSprite> pages_rows(Ui& ui, const char* table)
{
    const LayoutTable* found = ui_find_table(ui, kPagesLayout, table);
    return found != nullptr ? found->sprites : std::vector<LayoutSprite>();
}

std::vector<LayoutSprite> pages_side_rows(Ui& ui)
{
    std::vector<LayoutSprite> rows;
    ui_layout_sprite_rows(rows, ui, kPagesLayout, "record_sprites_3");
    return rows;
}

// Rows from first up to the first negative texture.
void pages_draw_rows(Ui& ui, const std::vector<LayoutSprite>& rows, std::size_t first)
{
    for (std::size_t i = first; i < rows.size() && rows[i].sprite >= 0; ++i)
        ui_draw_layout_sprite(ui, rows[i]);
}

void pages_draw_row(Ui& ui, const char* table, std::int32_t n, float dx = 0.0f, float dy = 0.0f)
{
    if (const LayoutSprite* row = ui_table_row(ui, kPagesLayout, table, n); row != nullptr)
        ui_draw_layout_sprite_offset(ui, dx, dy, *row);
}

// Gives -1, the same value as for no face, when the id is negative or past the end, so the -1 of
// an empty cell can be passed straight in.
std::int32_t pages_face(const std::vector<std::int32_t>& faces, std::int32_t id)
{
    return id >= 0 && std::size_t(id) < faces.size() ? faces[std::size_t(id)] : -1;
}

// Rises from 0 to 1 over 0.3 seconds of updates and then holds. With a cadence of 60 that is 18
// steps: timer 9 gives 0.5, timer 18 and later give 1. The divisor is at least 1, so a low cadence
// can't divide by zero.
float pages_title_alpha(const Ui& ui, std::int32_t timer)
{
    return std::min(1.0f, float(timer) / float(records_cadence_steps(ui, 0.3f)));
}

void pages_draw_name(Ui& ui, const RecordsScreen& screen, std::int32_t id)
{
    if (id < 0 || std::size_t(id) >= screen.names.size())
        return;
    ui_draw_text(ui, screen.names[std::size_t(id)], kPagesNameX, kPagesNameY, 1, 18, 18, kPagesWhite, 128, 0);
}

// Reads three numbers from at on, so points must reach at + 2. The spin is taken at queue time;
// pages advance it after queuing, which keeps the trophies of one update turned alike.
void pages_queue_trophy(RecordsScreen& screen, std::int32_t slot, const std::vector<double>& points,
                        std::size_t at, float tilt)
{
    screen.trophies.push_back(
        {slot, float(points[at]), float(points[at + 1]), float(points[at + 2]), tilt, screen.spin});
}

SpriteRect pages_cell_rect(const Ui& ui, std::int32_t column, std::int32_t row)
{
    return ui_sprite_rect(ui, kPagesCellTexture, false, kPagesCellX + kPagesCellStep * float(column),
                          kPagesCellY + kPagesCellStep * float(row));
}

// Makes the current tick the base of the pulse, so a blink starts afresh after the cursor moves.
void pages_blink_restart(Ui& ui)
{
    ui.pulse_base = ui.tick;
}

// Area page: input once the title is in.
void area_grid_input(Ui& ui, RecordsScreen& screen)
{
    // The order matters: cells go in as column + 4 x row, then the ranker at 8, and the index that
    // comes back is taken apart the same way below.
    std::array<SpriteRect, 9> rects{};
    for (std::int32_t r = 0; r < 2; ++r)
        for (std::int32_t c = 0; c < kPagesAreaColumns; ++c)
            rects[std::size_t(c + kPagesAreaColumns * r)] = pages_cell_rect(ui, c, r);
    rects[kPagesRankerCell] = ui_sprite_rect(ui, kPagesRankerTexture, false, kPagesRankerX, kPagesCellY);
    const std::int32_t rc = ui_pointer_item_if_active(ui, rects.data(), std::int32_t(rects.size()));
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kPagesCueBack);
        screen.step = kRecordsStepTournamentMenu;
        return;
    }
    // While the pointer is on a cell it decides the cursor, and the directions are not read even
    // if nothing changes. Index 6, for example, is column 2, row 1. The ranker has no row of its
    // own, so the current one is kept for the way back.
    if (rc >= 0) {
        const std::int32_t column = rc == kPagesRankerCell ? kPagesRankerColumn : rc % kPagesAreaColumns;
        const std::int32_t row = rc == kPagesRankerCell ? screen.area_row : rc / kPagesAreaColumns;
        if (column != screen.area_column) {
            // A jump that changes column and row at once sounds as a row move; the column cue is
            // for moves within the row.
            ui_play_sound(ui, 0, row == screen.area_row ? kPagesCueColumn : kPagesCueRow);
            screen.area_column = column;
            screen.area_row = row;
            pages_blink_restart(ui);
        } else if (row != screen.area_row) {
            ui_play_sound(ui, 0, kPagesCueRow);
            screen.area_row = row;
            pages_blink_restart(ui);
        }
        return;
    }
    // Up and down go first, and a row move skips the column, so a diagonal press moves one way per
    // update.
    if (ui_menu_move(ui, &screen.area_row, 0, 2, kPagesUpDown, 0, kPagesCueRow) == 0)
        ui_menu_move(ui, &screen.area_column, 0, kPagesRankerColumn + 1, kPagesAcross, 0, kPagesCueColumn);
}

// The tournament id in place k, or -1 for an empty place or one outside the table. ids must hold
// all 26 numbers, as the range check is against the constant and not the vector's size.
std::int32_t side_id(const std::vector<double>& ids, std::int32_t k)
{
    return k >= 0 && k < kPagesSideTournaments ? std::int32_t(ids[std::size_t(k)]) : -1;
}

std::int32_t side_page_base(const RecordsScreen& screen)
{
    return screen.side_first_page ? 0 : kPagesSideCells;
}

// Turns to the other page and starts the slide, with the cursor on the top left cell. If that cell
// is empty on the new page, the cursor goes back to its old place, but the page stays turned.
void side_flip(Ui& ui, RecordsScreen& screen, const std::vector<double>& ids, std::int32_t old_column,
               std::int32_t old_row)
{
    screen.side_column = 0;
    screen.side_row = 0;
    screen.slide = std::int32_t(float(ui.cadence) * 0.3f);
    screen.side_first_page = !screen.side_first_page;
    if (side_id(ids, side_page_base(screen)) == -1) {
        screen.side_column = old_column;
        screen.side_row = old_row;
    }
}

// Runs only when no slide is under way, as the page returns earlier while one is, so a second flip
// can't start in the middle of the first. page_rows needs at least two rows for the buttons; the
// caller has checked for six.
void side_grid_input(Ui& ui, RecordsScreen& screen, const std::vector<double>& ids,
                     const std::vector<LayoutSprite>& page_rows)
{
    // Kept from before any move, since a step onto an empty cell is taken back further down.
    const std::int32_t old_column = screen.side_column;
    const std::int32_t old_row = screen.side_row;
    std::array<SpriteRect, kPagesSideCells> cells{};
    for (std::int32_t r = 0; r < 2; ++r)
        for (std::int32_t c = 0; c < kPagesSideColumns; ++c)
            cells[std::size_t(c + kPagesSideColumns * r)] = pages_cell_rect(ui, c, r);
    const SpriteRect buttons[2] = {
        ui_sprite_rect(ui, page_rows[0].sprite, false, page_rows[0].x, page_rows[0].y),
        ui_sprite_rect(ui, page_rows[1].sprite, false, page_rows[1].x, page_rows[1].y)};
    const std::int32_t rc = ui_pointer_item_if_active(ui, cells.data(), std::int32_t(cells.size()));
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kPagesCueBack);
        screen.step = kRecordsStepTournamentMenu;
        // The page is put back to the first one on leaving, so the grid opens there next time.
        screen.side_first_page = true;
        return;
    }
    // Both arrows do the same thing, because with two pages forward and back lead to the same one.
    if (ui.pointer.clicked && (ui_pointer_inside(ui, buttons[0]) || ui_pointer_inside(ui, buttons[1]))) {
        side_flip(ui, screen, ids, old_column, old_row);
        return;
    }
    bool moved = false;
    std::int32_t cue = -1;
    if (rc >= 0) {
        const std::int32_t column = rc % kPagesSideColumns;
        const std::int32_t row = rc / kPagesSideColumns;
        if (column != screen.side_column) {
            cue = row == screen.side_row ? kPagesCueColumn : kPagesCueRow;
            screen.side_column = column;
            screen.side_row = row;
            moved = true;
        } else if (row != screen.side_row) {
            cue = kPagesCueRow;
            screen.side_row = row;
            moved = true;
        }
    }
    // Unlike on the area page, the pad is still read when the pointer rests on the cell that is
    // already chosen; it is skipped only when the pointer has moved the cursor in this update.
    if (!moved) {
        PadState pad;
        menu_input_snapshot(pad, ui);
        if (pad_cursor_step(pad, &screen.side_row, 0, 2, kPagesPadUpDown) != 0) {
            cue = kPagesCueRow;
            moved = true;
        } else if (const int step =
                       pad_cursor_step(pad, &screen.side_column, 0, kPagesSideColumns, kPagesPadAcross);
                   step != 0) {
            // The step has already been applied, so a step right that ends in column 0, or a step
            // left that ends in column 5, must have wrapped past the edge. Either one turns the
            // page and starts at the top left cell.
            if ((step > 0 && screen.side_column == 0) ||
                (step < 0 && screen.side_column == kPagesSideColumns - 1)) {
                screen.side_column = 0;
                screen.side_row = 0;
                screen.slide = std::int32_t(float(ui.cadence) * 0.3f);
                screen.side_first_page = !screen.side_first_page;
            }
            cue = kPagesCueColumn;
            moved = true;
        } else if ((pad.pressed & kPagesTriggers) != 0) {
            side_flip(ui, screen, ids, old_column, old_row);
            return;
        }
    }
    if (!moved)
        return;
    pages_blink_restart(ui);
    // A move onto an empty cell is undone; after a wrap onto an empty first cell the
    // cursor keeps its place on the new page.
    const std::int32_t k = screen.side_column +
                           kPagesSideColumns * (screen.side_row + 2 * (1 - (screen.side_first_page ? 1 : 0)));
    // k adds two rows for the second page: column 5, row 1 there is 5 + 6 x (1 + 2) = 23, the same
    // as adding side_page_base. A move that is taken back returns before the cue, so it makes no
    // sound.
    if (k > kPagesSideTournaments - 1 || side_id(ids, k) == -1) {
        screen.side_column = old_column;
        screen.side_row = old_row;
        return;
    }
    ui_play_sound(ui, 0, cue);
}

} // namespace

// Looks up in two stages: the area's string in the first table names a second table, and cell (0
// to 7, 8 the ranker) picks the number in it. An unknown area, an empty name or a missing number
// gives -1.
std::int32_t area_tournament(Ui& ui, std::int32_t area, std::int32_t cell)
{
    const LayoutTable* table = ui_find_table(ui, kPagesLayout, "record_area_tournaments");
    if (table == nullptr || area < 0 || std::size_t(area) >= table->strings.size() ||
        table->strings[std::size_t(area)].empty())
        return -1;
    return ui_table_number(ui, kPagesLayout, table->strings[std::size_t(area)], cell, -1);
}

// Dims the menu from white to dark grey as side_timer runs, to show that the grid now has the
// input. Halfway, at a = 0.5, the channel is 127.5 + 32, cut to 159, so the colour is 0xFF9F9F9F;
// at 1 it reaches 64, the 0x40 that then stays.
void records_draw_side_menu(Ui& ui, RecordsScreen& screen, const std::vector<LayoutSprite>& side_rows)
{
    // Not capped at 1 here, since going past 1 is what selects the final grey.
    const float a = float(screen.side_timer) / float(records_cadence_steps(ui, 0.3f));
    std::uint32_t grey = 0xFFFFFFFFu;
    if (a > 1.0f)
        grey = 0xFF404040u;
    else if (a >= 0.0f)
        grey = 0xFF000000u + std::uint32_t(std::int32_t((1.0f - a) * 255.0f + a * 64.0f)) * 0x010101u;
    for (std::size_t i = 0; i + kPagesHighlightRow < side_rows.size() && i < std::size_t(kPagesMenuItems);
         ++i) {
        if (std::int32_t(i) == screen.tournament_cursor) {
            const LayoutSprite& lit = side_rows[i + kPagesHighlightRow];
            ui_draw_sprite_at(ui, lit.sprite, lit.blend, kPagesYellow, 0, lit.x, lit.y, 1.0f);
        }
        LayoutSprite row = side_rows[i];
        row.color = grey;
        ui_draw_layout_sprite(ui, row);
    }
}

// Slides the items in, then shows the first ranker's faces and trophy and takes input. The item
// rectangles are those of the resting places, so pointing doesn't depend on the slide.
void records_tournament_menu(FrontEnd& front_end, Ui& ui)
{
    RecordsScreen& screen = records_screen(front_end);
    records_draw_base(front_end, ui);
    const std::vector<LayoutSprite> side = pages_side_rows(ui);
    const float t = float(screen.page_timer) / float(records_cadence_steps(ui, 0.5f));
    std::vector<SpriteRect> rects;
    for (std::size_t i = 0; i + kPagesHighlightRow < side.size() && i < std::size_t(kPagesMenuItems); ++i) {
        // Items come in from the left one after another; item i is in place at t = 0.5 + i / 8. At
        // t = 0.5 item 0 has 160 - 160 = 0 while item 4 still stands at -160, and it arrives at t
        // = 1. The minimum with 0 keeps items from sliding on to the right once t passes 1.
        const float e = float(std::min(0, (160 - 40 * std::int32_t(i)) - std::int32_t((1.0f - t) * 320.0f)));
        if (std::int32_t(i) == screen.tournament_cursor) {
            LayoutSprite lit = side[i + kPagesHighlightRow];
            lit.color = kPagesYellow;
            ui_draw_layout_sprite_offset(ui, e, 0.0f, lit);
        }
        LayoutSprite row = side[i];
        row.color = kPagesWhite;
        ui_draw_layout_sprite_offset(ui, e, 0.0f, row);
        rects.push_back(ui_sprite_rect(ui, side[i].sprite, false, side[i].x, side[i].y));
    }
    if (const LayoutSprite* title = ui_table_row(ui, kPagesLayout, "record_tournament_page_sprites_2", 0);
        title != nullptr)
        records_draw_title(ui, title->sprite, 262, 195.0f, 97.0f, pages_title_alpha(ui, screen.page_timer));
    pages_draw_row(ui, "record_tournament_page_sprites_2", 1);
    pages_count(screen.page_timer);
    // At a cadence of 60 this opens on the 19th update, while the slide above takes 30, so input
    // is accepted before the last items have settled.
    if (screen.page_timer <= std::int32_t(float(ui.cadence) * 0.3f))
        return;

    std::vector<LayoutSprite> faces = pages_rows(ui, "record_tournament_page_sprites");
    if (faces.size() >= 2) {
        faces[0].sprite = pages_face(screen.pilot_faces, kPagesFirstRanker);
        faces[1].sprite = pages_face(screen.machine_faces, kPagesFirstRanker);
        pages_draw_rows(ui, faces, 0);
    }
    if (pages_won(front_end, kPagesFirstRanker)) {
        screen.trophies.push_back({0, 0.999999f, -1.86f, -2.71f, -0.43633f, screen.spin});
        screen.spin += kPagesSpinStep;
        pages_draw_row(ui, "record_sprites_9", 1);
        pages_draw_row(ui, "record_sprites_9", 1, 75.0f);
    }
    if (ui_menu_move(ui, &screen.tournament_cursor, 0, kPagesMenuItems, kPagesUpDown, 0, kPagesCueRow,
                     rects) != 0)
        return;
    // An empty rectangle for the accept test when the table was too short to give the cursor's
    // item one.
    const SpriteRect nowhere{};
    const SpriteRect* current = std::size_t(screen.tournament_cursor) < rects.size()
                                    ? &rects[std::size_t(screen.tournament_cursor)]
                                    : &nowhere;
    // Back doesn't leave the menu by itself: it puts the cursor on the back item, silently if it
    // is there already, and accepting that item leaves.
    if (ui_back_pressed(ui)) {
        if (screen.tournament_cursor != kPagesBackItem)
            ui_play_sound(ui, 0, kPagesCueColumn);
        screen.tournament_cursor = kPagesBackItem;
    } else if (ui_accept_pressed(ui, current)) {
        ui_play_sound(ui, 0, kPagesCueAccept);
        screen.area_column = 0;
        screen.area_row = 0;
        screen.side_column = 0;
        screen.side_row = 0;
        // Both timers restart so that the next page fades in from the beginning. The grid pages
        // count side_timer alone, so page_timer is still 0 on the return and the menu slides in
        // again.
        screen.page_timer = 0;
        screen.side_timer = 0;
        // tournament_cursor is left as it is, because the area page reads it as its area and the
        // dimmed side menu lights the same item.
        if (screen.tournament_cursor < kPagesSideItem)
            screen.step = kRecordsStepAreaGrid;
        else if (screen.tournament_cursor == kPagesSideItem)
            screen.step = kRecordsStepSideGrid;
        else
            screen.step = 2;
    }
}

// Shows one area's eight cells and its ranker, with the name, faces and card of the chosen one.
// Until the title is fully in, it draws the frame and side menu and returns before the cells, the
// trophies and the input.
void records_area_grid_page(FrontEnd& front_end, Ui& ui)
{
    RecordsScreen& screen = records_screen(front_end);
    const std::int32_t area = screen.tournament_cursor;
    records_draw_base(front_end, ui);
    const std::vector<LayoutSprite> side = pages_side_rows(ui);
    if (side.size() > kPagesAreaListRow)
        pages_draw_rows(ui, side, kPagesAreaListRow);
    pages_draw_row(ui, "record_sprites_7", area);
    records_draw_side_menu(ui, screen, side);
    pages_count(screen.side_timer);
    const float t = pages_title_alpha(ui, screen.side_timer);
    records_draw_title(ui, kPagesGridTitle, 4, 183.0f, 93.0f, t);
    if (t < 1.0f)
        return;

    records_draw_rows(ui, "record_sprites_8", 4);
    const std::vector<LayoutSprite> cursor = pages_rows(ui, "record_sprites_5");
    if (cursor.size() >= 2) {
        if (screen.area_column < kPagesRankerColumn) {
            LayoutSprite at = cursor[0];
            at.x = kPagesCellX + kPagesCellStep * float(screen.area_column);
            at.y = kPagesCellY + kPagesCellStep * float(screen.area_row);
            ui_draw_layout_sprite(ui, at);
        } else {
            ui_draw_layout_sprite(ui, cursor[1]);
        }
    }
    if (side.size() > kPagesClassLabelRow) {
        LayoutSprite label = side[kPagesLabelRow];
        if (screen.area_column == kPagesRankerColumn) {
            label.sprite = ui_table_number(ui, kPagesLayout, "record_ranker_labels", area, -1);
        } else {
            LayoutSprite kind = side[kPagesClassLabelRow];
            kind.sprite = ui_table_number(ui, kPagesLayout, "record_grid_class_labels",
                                          screen.area_column + kPagesAreaColumns * area, -1);
            ui_draw_layout_sprite(ui, kind);
            label.sprite = ui_table_number(ui, kPagesLayout, "record_grid_row_labels", screen.area_row, -1);
        }
        ui_draw_layout_sprite(ui, label);
    }

    // The ranker column ignores the row, so both rows of it lead to cell 8; column 2, row 1 is
    // cell 6.
    const std::int32_t cell = screen.area_column == kPagesRankerColumn
                                  ? kPagesRankerCell
                                  : screen.area_column + kPagesAreaColumns * screen.area_row;
    const std::int32_t tid = area_tournament(ui, area, cell);
    if (tid >= 0 && pages_won(front_end, tid)) {
        pages_draw_row(ui, "record_sprites_9", 0);
        pages_draw_row(ui, "record_sprites_9", 0, 70.0f);
    }
    std::vector<LayoutSprite> faces = pages_rows(ui, "record_sprites_6");
    std::vector<LayoutSprite> card = pages_rows(ui, "record_sprites_11");
    if (faces.size() >= 2 && !card.empty()) {
        // The ranker's card stays hidden until its event has been seen, won or not.
        const bool hidden =
            tid == kPagesHiddenTournament &&
            (front_end.world == nullptr || event_done(front_end.world->story, kPagesHiddenEvent) == 0);
        if (hidden) {
            faces[0].sprite = kPagesHiddenPilot;
            faces[1].sprite = kPagesHiddenMachine;
            card[0].sprite = kPagesHiddenCard;
        } else {
            faces[0].sprite = pages_face(screen.pilot_faces, tid);
            faces[1].sprite = pages_face(screen.machine_faces, tid);
            std::string cards;
            ui_table_text(cards, ui, kPagesLayout, "record_area_cards", area);
            // Two stages again: the area's text names the card table and the cell picks from it.
            // -1 stands for no card.
            card[0].sprite = cards.empty() ? -1 : ui_table_number(ui, kPagesLayout, cards, cell, -1);
        }
        ui_draw_layout_sprite(ui, card[0]);
        // Drawing stops at the first negative sprite, so when the pilot's face is -1 the machine's
        // face isn't drawn either.
        pages_draw_rows(ui, faces, 0);
    }

    // Ten points of three numbers, five to a row. Column 3, row 1 starts at 3 x (3 + 5) = 24, and
    // the ranker takes the last point, from 27.
    const std::vector<double> points = ui_table_numbers(ui, kPagesLayout, "record_area_trophy_points", 30);
    const std::vector<LayoutSprite> marks = pages_rows(ui, "record_sprites_10");
    for (std::int32_t j = 0; j < kPagesAreaColumns; ++j) {
        for (std::int32_t r = 0; r < 2; ++r) {
            // Despite its name this is the cell's tournament id; whether it has been won is tested
            // in the next condition.
            const std::int32_t won = area_tournament(ui, area, j + kPagesAreaColumns * r);
            if (won < 0 || !pages_won(front_end, won) || marks.size() < 2)
                continue;
            pages_queue_trophy(screen, 4, points, std::size_t(3 * (j + 5 * r)), 0.0f);
            ui_draw_layout_sprite_offset(ui, kPagesCellStep * float(j), kPagesCellStep * float(r), marks[0]);
        }
    }
    if (const std::int32_t ranker = area_tournament(ui, area, kPagesRankerCell);
        ranker >= 0 && pages_won(front_end, ranker) && marks.size() >= 2) {
        // The ranker's model depends on the area, slots 1 to 3, while the ordinary cells share
        // slot 4.
        pages_queue_trophy(screen, area + 1, points, 27, 0.0f);
        ui_draw_layout_sprite(ui, marks[1]);
    }
    screen.spin += kPagesSpinStep;
    pages_draw_name(ui, screen, tid);
    area_grid_input(ui, screen);
}

// Shows one page of twelve side tournaments. Nothing past the title is drawn until the fade is
// complete, and during a page slide the grid's contents and the input are held back.
void records_side_grid_page(FrontEnd& front_end, Ui& ui)
{
    RecordsScreen& screen = records_screen(front_end);
    records_draw_base(front_end, ui);
    pages_draw_row(ui, "record_sprites_7", 3);
    const std::vector<LayoutSprite> side = pages_side_rows(ui);
    records_draw_side_menu(ui, screen, side);
    pages_count(screen.side_timer);

    // Half the slide, at least 1 because it is a divisor. At a cadence of 60 a slide starts at 18
    // and the half is 9: the grid fades out from 1 at 18 to 0 at 9, then back in to 1 at 0, which
    // is also its value when no slide runs.
    const std::int32_t u_steps = std::max(1, records_cadence_steps(ui, 0.3f) / 2);
    const float s = float(screen.slide);
    const float u =
        std::clamp(screen.slide > u_steps ? (s - float(u_steps)) / float(u_steps) : 1.0f - s / float(u_steps),
                   0.0f, 1.0f);
    if (const LayoutSprite* grid = ui_table_row(ui, kPagesLayout, "record_tournament_grid6_sprites", 0);
        grid != nullptr)
        records_draw_title(ui, grid->sprite, 4, 172.0f, 231.0f, u);
    const float t = pages_title_alpha(ui, screen.side_timer);
    records_draw_title(ui, kPagesGridTitle, 4, 183.0f, 93.0f, t);
    if (t < 1.0f)
        return;
    const std::vector<LayoutSprite> page_rows = pages_rows(ui, "record_tournament_grid6_sprites_2");
    if (page_rows.size() < 6)
        return;
    // Counts the slide down, one per update, and returns, so cells, trophies and input come back
    // on the update after it reaches 0. The trophies' spin stands still meanwhile.
    if (screen.slide > 0) {
        ui_draw_layout_sprite(ui, page_rows[2]);
        ui_draw_layout_sprite(ui, page_rows[3]);
        --screen.slide;
        return;
    }
    ui_draw_layout_sprite(ui, page_rows[0]);
    ui_draw_layout_sprite(ui, page_rows[1]);

    records_draw_rows(ui, "record_sprites_8", 4);
    if (const std::vector<LayoutSprite> cursor = pages_rows(ui, "record_sprites_5"); !cursor.empty()) {
        LayoutSprite at = cursor[0];
        at.x = kPagesCellX + kPagesCellStep * float(screen.side_column);
        at.y = kPagesCellY + kPagesCellStep * float(screen.side_row);
        ui_draw_layout_sprite(ui, at);
    }
    if (side.size() > kPagesLabelRow) {
        LayoutSprite label = side[kPagesLabelRow];
        label.sprite = kPagesSideCursorLabel;
        ui_draw_layout_sprite(ui, label);
    }

    const std::vector<double> ids =
        ui_table_numbers(ui, kPagesLayout, "record_side_tournaments", kPagesSideTournaments);
    // Page, row and column in one index: column 2, row 1 on the second page is 2 + 6 + 12 = 20.
    // The highest is 23, within the 26 ids.
    const std::int32_t k = screen.side_column + kPagesSideColumns * screen.side_row + side_page_base(screen);
    // -1 marks an empty cell, which gets no name, faces or card.
    if (k < kPagesSideTournaments && ids[std::size_t(k)] != -1.0) {
        const std::int32_t id = std::int32_t(ids[std::size_t(k)]);
        pages_draw_name(ui, screen, id);
        std::vector<LayoutSprite> faces = pages_rows(ui, "record_sprites_6");
        std::vector<LayoutSprite> card = pages_rows(ui, "record_sprites_11");
        if (!card.empty() && faces.size() >= 2) {
            card[0].sprite = ui_table_number(ui, kPagesLayout, "record_side_cards", k, -1);
            ui_draw_layout_sprite(ui, card[0]);
            // This cell has a fixed sprite for its pilot instead of a face looked up by id; the
            // machine still comes from the table.
            if (k == kPagesSideSpecialCell) {
                faces[0].sprite = kPagesSideSpecialFace;
                ui_draw_layout_sprite(ui, faces[0]);
                faces[1].sprite = pages_face(screen.machine_faces, id);
                if (faces[1].sprite != -1)
                    ui_draw_layout_sprite(ui, faces[1]);
            } else if (id >= 0) {
                faces[0].sprite = pages_face(screen.pilot_faces, id);
                faces[1].sprite = pages_face(screen.machine_faces, id);
                // Each face is tested on its own, so one that is missing doesn't keep the other
                // from being drawn.
                for (const LayoutSprite& face : {faces[0], faces[1]})
                    if (face.sprite != -1)
                        ui_draw_layout_sprite(ui, face);
            }
        }
        if (id >= 0 && pages_won(front_end, id)) {
            // The special cell gets one won mark, the right-hand one, where other cells get two.
            if (k != kPagesSideSpecialCell)
                pages_draw_row(ui, "record_sprites_9", 0);
            pages_draw_row(ui, "record_sprites_9", 0, 70.0f);
        }
    }

    const std::vector<double> points = ui_table_numbers(ui, kPagesLayout, "record_side_trophy_points", 36);
    const std::vector<LayoutSprite> marks = pages_rows(ui, "record_sprites_10");
    for (std::int32_t c = 0; c < kPagesSideColumns; ++c) {
        for (std::int32_t r = 0; r < 2; ++r) {
            const std::int32_t i = c + kPagesSideColumns * r + side_page_base(screen);
            const std::int32_t id = std::int32_t(ids[std::size_t(i)]);
            const float dx = kPagesCellStep * float(c);
            const float dy = kPagesCellStep * float(r);
            // Empty cells get their own cover sprite and the mark, but no trophy.
            if (id == -1) {
                ui_draw_layout_sprite_offset(ui, dx, dy, page_rows[5]);
                if (!marks.empty())
                    ui_draw_layout_sprite_offset(ui, dx, dy, marks[0]);
            } else if (id >= 0 && pages_won(front_end, id)) {
                // Both pages share twelve trophy places, so the page is taken out of the index: i
                // = 13 becomes slot 1, whose point starts at number 3. The model kind also goes by
                // slot, with 5 when the table has none.
                const std::int32_t slot = i % kPagesSideCells;
                const std::int32_t model =
                    ui_table_number(ui, kPagesLayout, "record_side_trophy_kinds", slot, 5);
                pages_queue_trophy(screen, model, points, std::size_t(3 * slot), 0.0f);
                if (!marks.empty())
                    ui_draw_layout_sprite_offset(ui, dx, dy, marks[0]);
            }
        }
    }
    screen.spin += kPagesSpinStep;
    // Comes last, so that a flip or cursor move can't change the page between the drawing of its
    // parts.
    side_grid_input(ui, screen, ids, page_rows);
}
