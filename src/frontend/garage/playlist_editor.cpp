/*
 * Runs the playlist editor of the media screen: choosing a playlist, filling it from a paged
 * catalogue of songs, and listening to one song. The update functions draw first, then read input,
 * and pass control on by writing s.step. The cursor is a page, a row and a column, which
 * media_cursor_song turns into a song number for the caption, the drawing and the edits. The
 * caption is stored text, so code that moves the cursor must call media_caption_update.
 */
#include <algorithm>
#include <string>

#include "frontend/front_end.h"
#include "frontend/garage/media_screen.h"
#include "frontend/menu_input.h"
#include "frontend/screen_script.h"
#include "music/songs.h"
#include "pc/pads/pad_state.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr const char* kEditorLayout = "media_playlist";
constexpr std::int32_t kEditorTrack = 15;
constexpr std::int32_t kEditorColumns = 5;
constexpr std::int32_t kEditorRows = 4; // three of songs and the done button
constexpr std::int32_t kEditorCells = MediaScreen::kPageCells;
constexpr std::int32_t kEditorLight = 15;
constexpr std::int32_t kEditorPreviewMax = 255;
constexpr std::int32_t kEditorPreviewLockout = 5;
constexpr std::int32_t kEditorCellTexture = 1693;
constexpr std::int32_t kEditorLeftArrow = 1728;
constexpr std::int32_t kEditorRightArrow = 1730;
constexpr SpriteRect kEditorDoneRect{290.0f, 380.0f, 380.0f, 407.0f};

constexpr int kEditorDownRepeat = kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick;
constexpr int kEditorAcrossRepeat = kCursorHorizontal | kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick;

enum EditorCue : std::int32_t {
    kEditorCueRow = 3,
    kEditorCuePage = 4,
    kEditorCueAccept = 5,
    kEditorCueBack = 8,
};

// The moment the catalogue has opened, when its input begins.
std::int32_t editor_opened(std::int32_t c)
{
    // Each term is cut to a whole number by itself; at a cadence of 60 this is 9 + 36 + 24 = 69.
    // The terms are the stages media_catalogue_draw goes through: 0.3 for the cells to fade in,
    // 0.4 to spread, 0.15 for the next sprite and 0.3 for the jacket.
    return std::int32_t(0.15 * c) + 2 * std::int32_t(0.3 * c) + std::int32_t(0.4 * c);
}

std::size_t editor_list(const MediaScreen& s)
{
    return std::size_t(std::clamp(s.shown, 0, MediaScreen::kPlaylists - 1));
}

SpriteRect editor_cell_rect(std::int32_t column, std::int32_t row)
{
    // Cells are 47 by 30 and share their edges: column 2, row 1 runs from 187, 269 to 234, 299.
    // The numbers and the cursor frame in media_catalogue_draw step by the same 47 and 30, so a
    // change here has to be made there too.
    return {93.0f + 47.0f * float(column), 239.0f + 30.0f * float(row), 140.0f + 47.0f * float(column),
            269.0f + 30.0f * float(row)};
}

LayoutSprite editor_row(Ui& ui, std::string_view table, std::int32_t n)
{
    LayoutSprite row;
    ui_table_sprite(row, ui, kEditorLayout, table, n);
    return row;
}

void editor_draw_row(Ui& ui, std::string_view table, std::int32_t n, float dx = 0.0f, float dy = 0.0f,
                     float alpha = 1.0f)
{
    LayoutSprite row = editor_row(ui, table, n);
    // z carries the row's opacity, so a fade multiplies it and keeps what the table set.
    row.z *= alpha;
    ui_draw_layout_sprite_offset(ui, dx, dy, row);
}

const Song* editor_cursor_song(const FrontEnd& front_end, const MediaScreen& s)
{
    return song_by_index(front_end.jukebox, media_cursor_song(s));
}

void editor_turn(FrontEnd& front_end, Ui& ui, MediaScreen& s, std::int32_t direction, bool cue)
{
    // Adding pages before the remainder keeps it from going negative: from page 0 of 3, going back
    // gives (0 - 1 + 3) % 3 = 2. pages is the divisor and must be at least 1.
    s.page = (s.page + direction + s.pages) % s.pages;
    if (s.pages > 1) {
        if (direction < 0)
            s.left_light = kEditorLight;
        else
            s.right_light = kEditorLight;
    }
    if (cue)
        ui_play_sound(ui, 0, kEditorCuePage);
    media_caption_update(front_end, ui, s);
}

// The page inputs; true when one of them was given, which ends the update.
bool editor_page_input(FrontEnd& front_end, Ui& ui, MediaScreen& s, const PadState& pad)
{
    const SpriteRect left = ui_sprite_rect(ui, kEditorLeftArrow, false, 58.0f, 250.0f);
    const SpriteRect right = ui_sprite_rect(ui, kEditorRightArrow, false, 331.0f, 250.0f);
    // Back is settled first and rules out forward, so both triggers at once turn one page back.
    const bool back = (pad.pressed & kPadLeftTrigger) != 0 || ui.pointer.wheel > 0 ||
                      (ui.pointer.clicked && ui_pointer_inside(ui, left));
    const bool forward = !back && ((pad.pressed & kPadRightTrigger) != 0 || ui.pointer.wheel < 0 ||
                                   (ui.pointer.clicked && ui_pointer_inside(ui, right)));
    if (!back && !forward)
        return false;
    // With a single page the press is still taken, and the caller does nothing else in that
    // update.
    if (s.pages > 1)
        editor_turn(front_end, ui, s, back ? -1 : 1, true);
    return true;
}

// Starts a song's music and talk and switches to the preview step. An unknown song number falls
// back to the first song; with an empty jukebox no music starts, but the step still changes.
void editor_preview(FrontEnd& front_end, Ui& ui, MediaScreen& s, std::int32_t song_index)
{
    const Song* song = song_by_index(front_end.jukebox, song_index);
    if (song == nullptr && !front_end.jukebox.songs.empty())
        song = &front_end.jukebox.songs.front();
    if (song != nullptr) {
        ui_play_music(ui, song->wave, true);
        s.talk_running = run_screen_script(front_end, ui, s.talk, s.talk_player, song->bio) ? 1 : 0;
    }
    s.preview_time = 0;
    media_help_line_set(ui, s);
    s.step = kMediaPreview;
}

// Handles one action per update: the checks run in a fixed order and the first that applies
// returns. Page turns come first, then preview, back, add and remove, and last the cursor moves.
void editor_grid_input(FrontEnd& front_end, Ui& ui, MediaScreen& s, std::int32_t song)
{
    PadState pad;
    menu_input_snapshot(pad, ui);
    if (editor_page_input(front_end, ui, s, pad))
        return;
    const std::size_t list = editor_list(s);
    std::int32_t& count = s.counts[list];
    const SpriteRect cell = editor_cell_rect(s.column, s.row);
    if ((pad.pressed & kPadY) != 0) {
        if (song != -1)
            editor_preview(front_end, ui, s, song);
        return;
    }
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kEditorCuePage);
        // Back goes to the done button instead of leaving; editor_done_input makes the exit.
        s.row = MediaScreen::kDoneRow;
        return;
    }
    if (ui_accept_pressed(ui, &cell)) {
        // A full list or a cell with no song swallows the press without a sound. Nothing looks for
        // duplicates, so a song can be added more than once.
        if (count >= MediaScreen::kSlots || song == -1)
            return;
        ui_play_sound(ui, 0, kEditorCueAccept);
        s.playlists[list][std::size_t(count++)] = song;
        return;
    }
    if ((pad.pressed & kPadX) != 0) {
        if (count > 0) {
            // The count drops first, so with 5 songs slot 4 is the one cleared to -1. Songs come
            // off the end, whatever the cursor is on.
            s.playlists[list][std::size_t(--count)] = -1;
            ui_play_sound(ui, 0, kEditorCueBack);
        }
        return;
    }
    const std::int32_t before = s.column;
    if (ui_menu_move(ui, &s.column, 0, kEditorColumns, kEditorAcrossRepeat, 0, kEditorCueRow) != 0) {
        // With five columns a single step gets from 0 to 4, or from 4 to 0, just by wrapping, so
        // that jump is taken as leaving the page at its side. The row stays as it was.
        if (before == 0 && s.column == kEditorColumns - 1)
            editor_turn(front_end, ui, s, -1, false);
        else if (before == kEditorColumns - 1 && s.column == 0)
            editor_turn(front_end, ui, s, 1, false);
        media_caption_update(front_end, ui, s);
        return;
    }
    if (ui_menu_move(ui, &s.row, 0, kEditorRows, kEditorDownRepeat, 0, kEditorCueRow) != 0)
        media_caption_update(front_end, ui, s);
}

void editor_done_input(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    if (ui_accept_pressed(ui, &kEditorDoneRect)) {
        ui_play_sound(ui, 0, kEditorCueAccept);
        media_help_line_set(ui, s);
        s.step = kMediaEditSelect;
        return;
    }
    if (ui_menu_move(ui, &s.row, 0, kEditorRows, kEditorDownRepeat, 0, kEditorCueRow) != 0)
        media_caption_update(front_end, ui, s);
}

} // namespace

std::int32_t media_cursor_song(const MediaScreen& s)
{
    if (s.row < 0 || s.row >= MediaScreen::kDoneRow)
        return -1;
    // Counts along rows, then pages. With 15 cells on a page, page 2, row 1, column 3 is entry 30
    // + 5 + 3 = 38.
    const std::int32_t entry = kEditorCells * s.page + kEditorColumns * s.row + s.column;
    if (entry < 0 || entry >= MediaScreen::kCatalogue)
        return -1;
    return s.catalogue[std::size_t(entry)];
}

void media_caption_update(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    const Song* song = editor_cursor_song(front_end, s);
    const std::string text = song != nullptr ? song_caption(*song) : std::string("\u3000\u3000\u3000");
    ui_text_box(ui, s.caption, 0, 72, text, 0, 0, 640, 480);
}

// Picks the playlist to edit. Back restores shown from current, while accept keeps the choice for
// the catalogue, where editor_list reads it.
void media_edit_select_update(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_header_draw(front_end, ui, s);
    media_playlist_panel_draw(front_end, ui, s);
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kEditorLayout, "media_sprites_7", 0));
    media_list_cursor_draw(front_end, ui, s);
    std::array<SpriteRect, MediaScreen::kPlaylists> rects{};
    media_list_item_rects(ui, rects);
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kEditorCueBack);
        s.shown = s.current;
        s.step = kMediaFromEdit;
    } else if (ui_accept_pressed(ui, &rects[editor_list(s)])) {
        ui_play_sound(ui, 0, kEditorCueAccept);
        s.right_light = 0;
        // Zero replays the opening animation and keeps input off until it is through.
        s.catalogue_intro = 0;
        s.help_shown = 0;
        s.column = 0;
        s.row = 0;
        s.page = 0;
        s.left_light = 0;
        // Comes after the page, row and column are cleared, since the caption is made from them.
        media_caption_update(front_end, ui, s);
        s.step = kMediaCatalogue;
    } else {
        ui_menu_move(ui, &s.shown, 0, MediaScreen::kPlaylists, kEditorDownRepeat, 0, kEditorCueRow, rects);
    }
}

void media_catalogue_update(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_header_draw(front_end, ui, s);
    media_catalogue_draw(front_end, ui, s);
    const std::int32_t song = media_cursor_song(s);
    s.left_light = std::max(0, s.left_light - 1);
    s.right_light = std::max(0, s.right_light - 1);
    // media_catalogue_draw is what advances catalogue_intro, so it has to run on each update for
    // this wait to end.
    if (s.catalogue_intro < editor_opened(ui.cadence))
        return;
    std::array<SpriteRect, kEditorCells + 1> targets{};
    for (std::int32_t i = 0; i < kEditorCells; ++i)
        targets[std::size_t(i)] = editor_cell_rect(i % kEditorColumns, i / kEditorColumns);
    targets[kEditorCells] = kEditorDoneRect;
    // Lays the cells and the done button out as one range that matches targets. Row 2, column 3 is
    // 13, and 13 % 5 and 13 / 5 lead back to them. The done button has no column, so choosing it
    // leaves s.column alone.
    std::int32_t target = s.row == MediaScreen::kDoneRow ? kEditorCells : kEditorColumns * s.row + s.column;
    if (ui_menu_move(ui, &target, 0, kEditorCells + 1, kCursorSticksOnly, 0, kEditorCueRow, targets) != 0) {
        if (target == kEditorCells) {
            s.row = MediaScreen::kDoneRow;
        } else {
            s.column = target % kEditorColumns;
            s.row = target / kEditorColumns;
        }
        media_caption_update(front_end, ui, s);
        return;
    }
    if (s.row < MediaScreen::kDoneRow)
        editor_grid_input(front_end, ui, s, song);
    else
        editor_done_input(front_end, ui, s);
}

void media_preview_update(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    media_preview_draw(front_end, ui, s);
    if (s.talk_running != 0)
        ui_step_screen_talk(front_end, ui, s.talk, s.talk_player);
    s.preview_time = std::min(kEditorPreviewMax, s.preview_time + 1);
    // The count is raised first, so back is ignored for the first five updates and heard from the
    // sixth.
    if (s.preview_time > kEditorPreviewLockout && ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kEditorCueBack);
        // The previewed song replaced the editor's music, so its track has to be started again.
        ui_play_music(ui, kEditorTrack, true);
        s.talk_running = 0;
        s.help_shown = 0;
        media_caption_update(front_end, ui, s);
        s.step = kMediaCatalogue;
    }
}

// Draws the catalogue at moment k of its opening, then moves that moment on by one, so a second
// call in the same update would hurry the opening. The cells fade in and spread with the arrows,
// the jacket follows, and the cursor and song numbers come after editor_opened.
void media_catalogue_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    const std::int32_t c = ui.cadence;
    const std::int32_t k = s.catalogue_intro;
    const std::int32_t open = std::int32_t(0.3 * c);
    const std::int32_t spread = std::int32_t(0.4 * c);
    const std::int32_t spread_span = ui_cadence_span(c, 0.4);
    editor_draw_row(ui, "media_catalogue_sprites", 1);
    ui_draw_text_box(ui, s.caption, 0xFFFFFFFFu, 263);

    if (k > open + spread) {
        const float t = std::min(1.0f, float(k - open - spread) / float(ui_cadence_span(c, 0.15)));
        const LayoutSprite row = editor_row(ui, "media_sprites", 3);
        if (row.sprite >= 0) {
            TextureAt at;
            at.texture = row.sprite;
            at.x = row.x;
            at.y = row.y;
            at.blend = row.blend;
            at.colour = row.color;
            at.alpha = row.z;
            ui_draw_texture_scaled(ui, 1.2f - 0.2f * t, t, at);
        }
    }

    std::int32_t sp = 0;
    if (k > open)
        sp = k < open + spread ? k - open : open + spread;
    const std::int32_t d = sp * 94 / spread_span;
    const float cell_alpha = std::min(1.0f, float(k) / float(ui_cadence_span(c, 0.3)));
    // The columns start stacked on the middle one and part evenly. The limits 47 and 94 are one
    // and two cell widths, which leaves the columns at the spacing of editor_cell_rect.
    const std::int32_t moves[kEditorColumns] = {-std::min(d, 94), -std::min(d, 47), 0, std::min(d, 47),
                                                std::min(d, 94)};
    const std::int32_t layers[kEditorColumns] = {259, 260, 261, 260, 259};
    for (std::int32_t i = 0; i < kEditorCells; ++i) {
        const std::int32_t column = i % kEditorColumns;
        ui_draw_sprite_at(ui, kEditorCellTexture, layers[column], 0xFFFFFFFFu, 0,
                          183.0f + float(moves[column]), 236.0f + 30.0f * float(i / kEditorColumns),
                          cell_alpha);
    }

    const float a = float(sp) * 136.5f / float(spread_span);
    const std::int32_t left = s.left_light > 0 ? kEditorLeftArrow + 1 : kEditorLeftArrow;
    const std::int32_t right = s.right_light > 0 ? kEditorRightArrow + 1 : kEditorRightArrow;
    const std::int32_t left_layer = s.left_light > 0 ? 258 : 257;
    const std::int32_t right_layer = s.right_light > 0 ? 258 : 257;
    // The arrows leave the centre at 194.5 and end 136.5 to either side, at 58 and 331. The other
    // branch and the click areas in editor_page_input use those same places, so the three must
    // agree.
    if (a <= 136.5f) {
        ui_draw_sprite_at(ui, left, left_layer, 0xFFFFFFFFu, 0, 194.5f - a, 250.0f, a / 136.5f);
        ui_draw_sprite_at(ui, right, right_layer, 0xFFFFFFFFu, 0, 194.5f + a, 250.0f, a / 136.5f);
    } else {
        ui_draw_sprite_at(ui, left, left_layer, 0xFFFFFFFFu, 0, 58.0f, 250.0f, 1.0f);
        ui_draw_sprite_at(ui, right, right_layer, 0xFFFFFFFFu, 0, 331.0f, 250.0f, 1.0f);
    }

    const Song* song = editor_cursor_song(front_end, s);
    const std::int32_t jacket_from = open + std::int32_t(0.15 * c) + spread;
    if (k > jacket_from) {
        const float e = std::min(1.0f, float(k - jacket_from) / float(ui_cadence_span(c, 0.3)));
        if (song != nullptr && song->jacket_sprite >= 0) {
            LayoutSprite place = editor_row(ui, "media_catalogue_sprites_3", 0);
            // The sprite is about to be overwritten by the jacket, which would hide that the table
            // row is missing; zero opacity keeps it from showing.
            if (place.sprite < 0)
                place.z = 0.0f;
            place.sprite = song->jacket_sprite;
            place.z *= e;
            ui_draw_layout_sprite(ui, place);
        }
        editor_draw_row(ui, "media_catalogue_sprites_3", 1, 0.0f, 0.0f, e);
    }

    media_playlist_panel_draw(front_end, ui, s);

    const std::int32_t count = s.counts[editor_list(s)];
    if (s.row != MediaScreen::kDoneRow) {
        if (s.pages > 1) {
            editor_draw_row(ui, "media_catalogue_sprites_2", 4);
            editor_draw_row(ui, "media_sprites_4", 0);
            editor_draw_row(ui, "media_catalogue_sprites_2", 5);
            editor_draw_row(ui, "media_sprites_4", 1);
        }
        if (count > 0) {
            editor_draw_row(ui, "media_catalogue_sprites_2", 6);
            editor_draw_row(ui, "media_sprites_4", 2);
        }
        if (song != nullptr && song->jacket_sprite >= 0) {
            editor_draw_row(ui, "media_catalogue_sprites_2", 7);
            editor_draw_row(ui, "media_sprites_4", 3);
        }
    }

    const std::int32_t opened = editor_opened(c);
    // Runs on for 0.6 of the cadence past the opening so that the numbers can fade in. At a
    // cadence of 60 the counter stops at 69 + 36 = 105.
    if (k < opened + std::int32_t(0.6 * c))
        ++s.catalogue_intro;
    if (k <= opened)
        return;
    if (s.row == MediaScreen::kDoneRow)
        editor_draw_row(ui, "media_catalogue_sprites_2", 0);
    else
        editor_draw_row(ui, "media_catalogue_sprites_2", 2, 47.0f * float(s.column), 30.0f * float(s.row));
    // The marker moves 45 for each song and stops at 11, so 3 songs put it 135 to the right and a
    // longer list holds it at 495.
    editor_draw_row(ui, "media_catalogue_sprites_2", 1, 45.0f * float(std::min(count, 11)), 0.0f);

    const float alpha = std::clamp(float(k - opened) / float(ui_cadence_span(c, 0.6)), 0.0f, 1.0f);
    const std::uint32_t colour = (std::uint32_t(alpha * 255.0f) << 24) | 0xFFFFFFu;
    // The last page may be part full: with 15 cells, 37 songs and page 2, this leaves 7. Zero or
    // less draws none.
    const std::int32_t on_page = std::min(kEditorCells, s.owned_count - kEditorCells * s.page);
    for (std::int32_t i = 0; i < on_page; ++i) {
        const std::int32_t entry = kEditorCells * s.page + i;
        if (entry < 0 || entry >= MediaScreen::kCatalogue)
            break;
        const std::int32_t index = s.catalogue[std::size_t(entry)];
        const std::int32_t col = i % kEditorColumns;
        const std::int32_t row = i / kEditorColumns;
        ui_draw_number_field(ui, kNumberZeroPad, index, 99 + 47 * col, 247 + 30 * row, 262, float(index),
                             colour, 2, 0, 1, 0);
        if (front_end.world != nullptr && index >= 0 && index < StoryProgress::kSongs &&
            front_end.world->story.songs[std::size_t(index)] == 1)
            editor_draw_row(ui, "media_sprites_4", 5, 47.0f * float(col), 30.0f * float(row), alpha);
    }
}

void media_preview_draw(FrontEnd& front_end, Ui& ui, MediaScreen& s)
{
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    editor_draw_row(ui, "media_sprites_6", 2);
    editor_draw_row(ui, "media_sprites_6", 3);
    // The cursor doesn't move during a preview, so it still points at the cell the preview was
    // opened from.
    if (const Song* song = editor_cursor_song(front_end, s)) {
        for (const auto& [row, sprite] :
             {std::pair{4, song->jacket_sprite}, std::pair{5, song->listen_sprite_a},
              std::pair{6, song->listen_sprite_b}}) {
            if (sprite < 0)
                continue;
            LayoutSprite r = editor_row(ui, "media_sprites_6", row);
            if (r.sprite < 0)
                continue;
            r.sprite = sprite;
            ui_draw_layout_sprite(ui, r);
        }
    }
    editor_draw_row(ui, "media_sprites_6", 7);
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kEditorLayout, "media_preview_sprites", 0));
}
