/*
 * Lets the player enter a name on a paged letter grid, by pad, pointer or typed keys, writing
 * straight into the buffer that name_entry_buffer returns. name_entry_update runs one step per
 * call: set-up, fade in, input, a step for an empty name that can go back to input, and a fade out
 * that ends by setting the exit index. During input, typed keys come first, then the cursor move,
 * the page keys, back and accept; the order matters because the later ones read the row, tab and
 * page the earlier ones set. name_entry_confirm decides between leaving and the empty-name step.
 */
#include "frontend/garage/name_entry_state.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/shops/name_entry_screen.h"
#include "music/music_choice.h"
#include "music/ui_music_port.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/text_block.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"

namespace {

// The order matters: name_entry_update tests a range from kNeFadeIn to kNeEmptyName.
enum NameStep : std::int32_t { kNeSetUp = 0, kNeFadeIn, kNeInput, kNeEmptyName, kNeFadeOut, kNeDone };

// The row just below the letter grid. Cursor moves run over kNameGridRows + 1 rows, so this has to
// equal kNameGridRows.
constexpr std::int32_t kNeTabRow = 6;
// Places are numbered with the grid cells first, row by row, and the three tabs after them.
constexpr std::int32_t kNePlaces = kNameGridPageCells + 3;
constexpr std::int32_t kNeCueMove = 4;
constexpr std::int32_t kNeCueRow = 3;
constexpr std::int32_t kNeCueAccept = 5;
constexpr std::int32_t kNeCuePage = 9;
constexpr std::int32_t kNeCueDelete = 21;
constexpr int kNeFlagsPointer = 64;
constexpr int kNeFlagsAcross = 23;
constexpr int kNeFlagsDown = 18;
constexpr std::uint16_t kNeTriggers = kPadLeftTrigger | kPadRightTrigger;
constexpr std::int16_t kNeEnd = -1;

NameEntryScreen* name_entry_of(FrontEnd& front_end)
{
    return std::get_if<NameEntryScreen>(&front_end.screen);
}

// For these callers name_entry_update keeps selecting the song, and ne_set_up starts no music of
// its own.
bool ne_plays_chosen_song(std::int32_t caller)
{
    return caller == 48 || caller == 8;
}

// Appends a letter, or replaces the last one when the name is full, because length stops at
// kNameLetters. No end mark is written; name_entry_confirm adds it.
void ne_write_letter(FrontEnd& front_end, NameEntryScreen& s, std::int16_t code)
{
    const std::span<std::int16_t> name = name_entry_buffer(front_end);
    s.length = std::min(s.length + 1, kNameLetters);
    if (std::size_t(s.length) <= name.size())
        name[std::size_t(s.length - 1)] = code;
}

void ne_delete_letter(FrontEnd& front_end, Ui& ui, NameEntryScreen& s)
{
    if (s.length <= 0)
        return;
    const std::span<std::int16_t> name = name_entry_buffer(front_end);
    --s.length;
    if (std::size_t(s.length) < name.size())
        name[std::size_t(s.length)] = kNeEnd;
    ui_play_sound(ui, 0, kNeCueDelete);
}

void ne_begin_fade_out(Ui& ui, NameEntryScreen& s, std::int32_t exit)
{
    s.exit_to_take = exit;
    s.countdown = ui.cadence / 2;
    ui_begin_fade(ui, 0, float(ui.cadence / 2));
    s.step = kNeFadeOut;
}

// The cross-faded switch to a page, or to the end tab.
void ne_show_page(Ui& ui, NameEntryScreen& s, std::int32_t page)
{
    ui_play_sound(ui, 0, kNeCuePage);
    s.previous_page = s.page;
    s.page = page;
    // Kept equal to page, because ne_move_cursor takes a difference between the two as a request
    // to switch.
    s.tab = page;
    s.page_fade = 0.0f;
    name_entry_help_line(ui, s, page);
}

void ne_cursor_to_tabs(NameEntryScreen& s)
{
    if (s.row != kNeTabRow)
        s.remembered_row = s.row;
    s.row = kNeTabRow;
    s.tab_row = kNeTabRow;
    s.on_tabs = 1;
}

// Back's jump: straight to the end tab, without the cross-fade or a new help line.
void ne_jump_to_end(Ui& ui, NameEntryScreen& s)
{
    ui_play_sound(ui, 0, kNeCuePage);
    s.previous_page = s.page;
    // From the tab row there is no grid row to remember, so 5 is stored and leaving the end tab
    // lands on the last grid row.
    s.remembered_row = s.row == kNeTabRow ? 5 : s.row;
    s.page = kNameEntryEndTab;
    s.tab = kNameEntryEndTab;
    s.tab_row = kNeTabRow;
    s.on_tabs = 1;
    s.row = kNeTabRow;
}

// A machine's name has no page 1: from page 0 it goes on to the end tab, from the end tab
// back to page 0.
void ne_switch_page(FrontEnd& front_end, Ui& ui, NameEntryScreen& s, std::int32_t page)
{
    if (front_end.name_target_kind == 1 && page == 1) {
        if (s.page == kNameEntryEndTab) {
            ne_show_page(ui, s, 0);
        } else {
            ne_jump_to_end(ui, s);
        }
        return;
    }
    ne_show_page(ui, s, page);
    if (page == kNameEntryEndTab)
        ne_cursor_to_tabs(s);
}

// Runs in overlapping stages. Once the grid is more than half faded in, slide_x moves by 30 an
// update: from 640, twelve moves reach 280, and the next update sets 289 and starts the header's
// fade. page_fade also rises here, by 0.1 an update, so this has to keep running after the intro
// to carry the cross-fades ne_show_page starts.
void ne_intro(NameEntryScreen& s)
{
    if (s.grid_alpha < 1.0f)
        s.grid_alpha = std::min(s.grid_alpha + 0.05f, 1.0f);
    if (s.grid_alpha >= 1.0f)
        s.page_fade = std::min(s.page_fade + 0.1f, 1.0f);
    if (s.grid_alpha > 0.5f) {
        if (s.slide_x > 289.0f) {
            s.slide_x -= 30.0f;
        } else {
            s.slide_x = 289.0f;
            s.header_alpha = std::min(s.header_alpha + 0.1f, 1.0f);
        }
    }
    if (s.slide_x < 350.0f)
        s.intro_count = std::min(s.intro_count + 1, 10);
}

// The typed keys in order; true when a confirm ended the input.
bool ne_drain_typed(FrontEnd& front_end, Ui& ui, NameEntryScreen& s)
{
    // Takes the whole list at once, so keys queued behind a confirm are dropped. The clear is
    // needed because a moved-from vector has no guaranteed contents.
    const std::vector<std::int32_t> typed = std::move(front_end.typed_letters);
    front_end.typed_letters.clear();
    for (const std::int32_t code : typed) {
        if (code == kTypedConfirm) {
            ui_play_sound(ui, 0, kNeCueAccept);
            ui_restart_pulse(ui);
            name_entry_confirm(ui, front_end, s);
            return true;
        }
        if (code == kTypedBackspace) {
            ne_delete_letter(front_end, ui, s);
        } else if (code >= 0 && s.length < kNameLetters) {
            // Typed letters are dropped when the name is full, whereas a letter from the grid
            // replaces the last one.
            ne_write_letter(front_end, s, std::int16_t(code));
            ui_play_sound(ui, 0, kNeCueAccept);
        }
    }
    return false;
}

void ne_places(FrontEnd& front_end, Ui& ui, const NameEntryScreen& s, std::array<SpriteRect, kNePlaces>& out)
{
    const std::vector<double> values = name_entry_layout_values(ui);
    const auto value = [&](std::size_t n) { return n < values.size() ? float(values[n]) : 0.0f; };
    for (std::int32_t r = 0; r < kNameGridRows; ++r) {
        for (std::int32_t c = 0; c < kNameGridColumns; ++c) {
            SpriteRect& cell = out[std::size_t(r * kNameGridColumns + c)];
            cell = {};
            if (s.page == kNameEntryEndTab)
                continue;
            const float x = 72.0f + 34.0f * float(c);
            const float y = 180.0f + 26.0f * float(r);
            // Cells are 34 by 26, the same as their spacing, so neighbours meet without gaps:
            // column 0 covers x 64 to 98 and column 1 covers 98 to 132.
            cell = {x - 8.0f, y - 4.0f, x + 26.0f, y + 22.0f, -1};
        }
    }
    for (std::int32_t j = 0; j < 3; ++j) {
        SpriteRect& tab = out[std::size_t(kNameGridPageCells + j)];
        tab = ui_sprite_rect(ui, std::int32_t(value(5)), true, value(6) + 170.0f * float(j), value(7));
        if (front_end.name_target_kind == 1 && j == 1)
            tab = {};
    }
}

// Tries the pointer first, over one list of places, then the other controls. A cell hit sets row
// and column and leaves the page alone; a changed tab falls through to the page switch at the end.
void ne_move_cursor(FrontEnd& front_end, Ui& ui, NameEntryScreen& s, std::span<const SpriteRect> places)
{
    std::int32_t place =
        s.row == kNeTabRow ? kNameGridPageCells + s.tab : s.row * kNameGridColumns + s.column;
    const bool pointed = ui_menu_move(ui, &place, 0, kNePlaces, kNeFlagsPointer, 0, kNeCueMove, places) != 0;
    if (pointed && place < kNameGridPageCells) {
        s.tab_row = kNeTabRow;
        s.row = place / kNameGridColumns;
        s.column = place % kNameGridColumns;
        return;
    }
    if (pointed) {
        if (s.row != kNeTabRow)
            s.remembered_row = s.row;
        s.row = kNeTabRow;
        s.tab = place - kNameGridPageCells;
    } else if (s.row != kNeTabRow) {
        s.remembered_row = s.row;
        ui_menu_move(ui, &s.column, 0, kNameGridColumns, kNeFlagsAcross, 0, kNeCueMove);
        ui_menu_move(ui, &s.row, 0, kNameGridRows + 1, kNeFlagsDown, 0, kNeCueRow);
        return;
    } else {
        ui_menu_move(ui, &s.tab, 0, 3, kNeFlagsAcross, 0, kNeCueMove);
        // The move off the tabs goes into tab_row and not row, so ne_page_keys can see it and
        // decide which grid row to land on.
        ui_menu_move(ui, &s.tab_row, 0, kNameGridRows + 1, kNeFlagsDown, 0, kNeCueRow);
    }
    if (s.tab != s.page)
        ne_switch_page(front_end, ui, s, s.tab);
}

// Turns the triggers into a page change and then settles the move on or off the tab row. It must
// follow ne_move_cursor, because on_tabs still holds the state from before that move.
void ne_page_keys(FrontEnd& front_end, Ui& ui, NameEntryScreen& s, const PadState& pad)
{
    const bool left_new = (pad.pressed & kPadLeftTrigger) != 0;
    const bool right_new = (pad.pressed & kPadRightTrigger) != 0;
    const bool left = (pad.repeat & kPadLeftTrigger) != 0;
    const bool right = (pad.repeat & kPadRightTrigger) != 0;
    std::int32_t to = -1;
    if (s.tab == 0) {
        // Wrapping needs a fresh press, here from page 0 to the end tab and below from the end tab
        // to page 0. The other changes follow the repeat, so a held trigger stops at either end.
        if (left_new && !right)
            to = kNameEntryEndTab;
        else if (right)
            to = 1;
    } else if (s.tab == 1) {
        if (left && !right)
            to = 0;
        else if (right)
            to = kNameEntryEndTab;
    } else if (right_new) {
        to = 0;
    } else if (left && !right) {
        to = 1;
    }
    if (to >= 0)
        ne_switch_page(front_end, ui, s, to);

    if (s.on_tabs == 0 && s.row == kNeTabRow) {
        s.tab_row = kNeTabRow;
        s.tab = s.page;
    } else if (s.on_tabs != 0 && s.row == kNeTabRow && s.tab_row != kNeTabRow) {
        if (s.tab == kNameEntryEndTab) {
            // Back to the page left for the end tab, as it stands: no cross-fade.
            s.page = s.previous_page == kNameEntryEndTab ? 0 : s.previous_page;
            s.tab = s.page;
            // The end tab has no letter rows, so the cursor returns to the row where it left the
            // grid and not to the one tab_row moved to.
            s.row = s.remembered_row;
        } else {
            s.row = s.tab_row;
        }
        s.tab_row = kNeTabRow;
    }
    s.on_tabs = s.row == kNeTabRow ? 1 : 0;
}

void ne_accept(FrontEnd& front_end, Ui& ui, NameEntryScreen& s, std::span<const SpriteRect> places,
               const PadState& pad)
{
    const bool on_tabs = s.row == kNeTabRow;
    const SpriteRect& rect = on_tabs ? places[std::size_t(kNameGridPageCells + s.tab)]
                                     : places[std::size_t(s.row * kNameGridColumns + s.column)];
    if (ui_accept_pressed(ui, &rect)) {
        ui_play_sound(ui, 0, kNeCueAccept);
        ui_restart_pulse(ui);
        // The accept sound has played by now, even if the cell is empty (-1) or the tab is a
        // letter page, in which case nothing else happens.
        if (!on_tabs && s.page != kNameEntryEndTab) {
            const std::int32_t letter = name_entry_grid_cell(ui, s.page, s.row, s.column);
            if (letter != -1)
                ne_write_letter(front_end, s, std::int16_t(letter));
        } else if (on_tabs && s.tab == kNameEntryEndTab) {
            name_entry_confirm(ui, front_end, s);
        }
        return;
    }
    if ((pad.repeat & kPadX) != 0) {
        ne_delete_letter(front_end, ui, s);
    } else if ((pad.repeat & kPadY) != 0) {
        ui_play_sound(ui, 0, kNeCueAccept);
        // Code 0 takes up a place in the name, but name_entry_confirm does not count it as a
        // letter.
        ne_write_letter(front_end, s, 0);
    }
}

void ne_input(FrontEnd& front_end, Ui& ui, NameEntryScreen& s)
{
    ne_intro(s);
    set_text_input(front_end, true);
    s.was_on_tabs = s.on_tabs;
    if (!ne_drain_typed(front_end, ui, s)) {
        PadState pad;
        menu_input_snapshot(pad, ui);
        if (ui.pointer.present) {
            pad.pressed &= std::uint16_t(~kNeTriggers);
            pad.repeat &= std::uint16_t(~kNeTriggers);
        }
        std::array<SpriteRect, kNePlaces> places;
        ne_places(front_end, ui, s, places);
        ne_move_cursor(front_end, ui, s, places);
        ne_page_keys(front_end, ui, s, pad);
        if (ui_back_pressed(ui) && s.page != kNameEntryEndTab)
            ne_jump_to_end(ui, s);
        // Built again because a page change above may have emptied or restored the cells, and
        // accept must test the current ones.
        ne_places(front_end, ui, s, places);
        ne_accept(front_end, ui, s, places, pad);
    }
    s.blink_phase += 0.05f;
    if (s.blink_phase > std::numbers::pi_v<float>)
        s.blink_phase -= std::numbers::pi_v<float>;
    name_entry_screen_draw(front_end, ui, s, true);
}

// Handles a confirmed name without letters by kind: kind 3 leaves at once with exit 6, kind 1 asks
// whether to go back, and the others show a message and return to input.
void ne_empty_name(FrontEnd& front_end, Ui& ui, NameEntryScreen& s)
{
    const std::int32_t kind = front_end.name_target_kind;
    if (kind == 3) {
        ne_begin_fade_out(ui, s, 6);
        return;
    }
    if (kind == 1) {
        TextBlock& block = s.messages[1];
        std::array<SpriteRect, 2> answers{};
        ui_text_block_choice_rects(ui, block, answers);
        // The answers take the pointer only once the opened block shows them.
        ui_menu_move(ui, &s.question_cursor, 0, 2, kNeFlagsAcross, 0, kNeCueRow,
                     block.done ? std::span<const SpriteRect>(answers) : std::span<const SpriteRect>());
        name_entry_screen_draw(front_end, ui, s, true);
        ui_draw_text_block_choice(ui, block, s.question_cursor == 1);
        if (!ui_accept_pressed(ui, &answers[std::size_t(s.question_cursor == 1 ? 1 : 0)]))
            return;
        ui_play_sound(ui, 0, kNeCueAccept);
        ui_hide_text_block(block);
        // Answer 1 returns to typing and is preselected by name_entry_confirm; answer 0 leaves
        // with exit 2, the one name_entry_exit_for gives caller 4.
        if (s.question_cursor == 1)
            s.step = kNeInput;
        else
            ne_begin_fade_out(ui, s, 2);
        return;
    }
    TextBlock& block = s.messages[kind == 2 ? 2 : 0];
    ui_menu_move(ui, &s.question_cursor, 0, 2, kNeFlagsAcross, 0, kNeCueRow);
    name_entry_screen_draw(front_end, ui, s, false);
    ui_draw_text_block_confirm(ui, block);
    const SpriteRect arrow = ui_text_block_confirm_rect(ui, block);
    if (!ui_accept_pressed(ui, &arrow))
        return;
    ui_play_sound(ui, 0, kNeCueAccept);
    ui_hide_text_block(block);
    s.length = 0;
    s.step = kNeInput;
}

void ne_set_up(FrontEnd& front_end, Ui& ui, NameEntryScreen& s)
{
    ui_use_texture_set(ui, 1680, -1);
    ui_use_texture_set(ui, 1659, -1);
    ui_timeline_start(ui, s.list, "level_meter_a");
    const std::span<std::int16_t> name = name_entry_buffer(front_end);
    // The length comes from the first end mark among the first nine codes: 5, 7, -1 gives 2.
    // Without a mark there it stays 0, and entry starts as if the name were empty.
    s.length = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(name.size(), 9); ++i) {
        if (name[i] == kNeEnd) {
            s.length = std::min(std::int32_t(i), kNameLetters);
            break;
        }
    }
    s.tab = 0;
    s.tab_row = kNeTabRow;
    s.column = 0;
    s.row = 0;
    s.intro_count = 0;
    s.clock = -1;
    s.on_tabs = 0;
    s.was_on_tabs = 0;
    s.page = 0;
    s.previous_page = 0;
    // Full from the start, so the first page shows no cross-fade, while the three values below are
    // the ones ne_intro animates from.
    s.page_fade = 1.0f;
    s.slide_x = 640.0f;
    s.header_alpha = 0.0f;
    s.grid_alpha = 0.0f;
    front_end.typed_letters.clear();
    for (std::int32_t n = 0; n < 3; ++n) {
        name_entry_help_line(ui, s, n);
        ui_text_block(s.messages[std::size_t(n)], ui, "name_entry", "name_entry_message_boxes", n);
    }
    switch (s.caller_state) {
    case 4:
    case 14:
    case 15:
    case 34:
        front_end_play_state_music(front_end, ui, s.caller_state);
        break;
    case 33:
        ui_play_music(ui, 15, true);
        break;
    default:
        break;
    }
    ui_show_menu_song(ui, s.song);
    s.countdown = ui.cadence / 2;
    ui_fade_second_half(ui, float(ui.cadence / 2));
    s.step = kNeFadeIn;
}

} // namespace

// Exits 6 and 2 are also written out in ne_empty_name, so a change here for callers 33 or 4 has to
// be made there too.
std::int32_t name_entry_exit_for(std::int32_t caller_state)
{
    switch (caller_state) {
    case 4:
        return 2;
    case 14:
    case 43:
        return 5;
    case 15:
        return 4;
    case 33:
        return 6;
    case 34:
        return 3;
    case 48:
        return 1;
    default:
        return 0;
    }
}

void name_entry_enter(FrontEnd& front_end, Ui&)
{
    if (NameEntryScreen* s = name_entry_of(front_end))
        s->caller_state = front_end.previous_state;
}

void name_entry_confirm(Ui& ui, FrontEnd& front_end, NameEntryScreen& screen)
{
    const std::span<std::int16_t> name = name_entry_buffer(front_end);
    // Limits the count to the buffer; a name that fills it completely gets no end mark.
    const std::size_t letters = std::min(std::size_t(std::max(screen.length, 0)), name.size());
    if (letters < name.size())
        name[letters] = kNeEnd;
    // A name made up of code 0 alone counts as empty: 0, 0 is refused, while 0, 5 is accepted.
    const bool has_letter = std::any_of(name.begin(), name.begin() + std::ptrdiff_t(letters),
                                        [](std::int16_t code) { return code != 0; });
    if (letters > 0 && has_letter) {
        ui_stop_music(ui);
        ne_begin_fade_out(ui, screen, name_entry_exit_for(screen.caller_state));
        return;
    }
    if (!name.empty())
        name[0] = kNeEnd;
    screen.question_cursor = 1;
    screen.step = kNeEmptyName;
}

void name_entry_update(FrontEnd& front_end, Ui& ui)
{
    NameEntryScreen* found = name_entry_of(front_end);
    if (found == nullptr)
        return;
    NameEntryScreen& s = *found;
    // The range stops short of kNeFadeOut, so no song is selected after name_entry_confirm has
    // stopped the music.
    if (ne_plays_chosen_song(s.caller_state) && s.step >= kNeFadeIn && s.step <= kNeEmptyName) {
        UiMusicPort port(ui);
        select_song(front_end.jukebox, port, front_end.update_count, 1.0f);
    }
    switch (s.step) {
    case kNeSetUp:
        ne_set_up(front_end, ui, s);
        break;
    case kNeFadeIn:
        ui_restart_pulse(ui);
        name_entry_screen_draw(front_end, ui, s, false);
        if (--s.countdown < 0) {
            s.step = kNeInput;
            s.clock = ui.tick;
        }
        break;
    case kNeInput:
        ne_input(front_end, ui, s);
        break;
    case kNeEmptyName:
        ne_empty_name(front_end, ui, s);
        break;
    case kNeFadeOut:
        name_entry_screen_draw(front_end, ui, s, false);
        // The exit index is held back until the fade is over: a countdown of 30 is used up on the
        // 31st update.
        if (--s.countdown < 0) {
            s.step = kNeDone;
            front_end.exit_index = s.exit_to_take;
        }
        break;
    default:
        name_entry_screen_draw(front_end, ui, s, false);
        break;
    }
}

// Input updates switch text input on, so it has to be switched off here. The player name is copied
// whatever kind of name was entered.
void name_entry_leave(FrontEnd& front_end, Ui& ui)
{
    set_text_input(front_end, false);
    ui.clear_colour = 0xFF000000u;
    front_end_copy_player_name(front_end);
}
