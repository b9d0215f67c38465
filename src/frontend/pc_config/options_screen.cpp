/*
 * Runs the options screen as a front-end state and handles its input, which the fight overlay
 * shares. The state keeps its phase in the screen head's step: it loads and fades in, takes input,
 * fades out, and sets the front end's exit index once the screen is covered. In a frame,
 * options_input_step serves one of listening, calibration, the row list or the tab column, chosen
 * by flags in OptionsScreenState. Changes and accepts are then routed by page to the module that
 * owns the row. Key events arrive separately through options_key_event.
 */
#include "frontend/pc_config/options_screen.h"

#include <array>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/pc_config/bindings_page.h"
#include "frontend/pc_config/bug_report_screen.h"
#include "frontend/pc_config/cheats_page.h"
#include "frontend/pc_config/front_end_cheats_game.h"
#include "frontend/pc_config/game_option_page.h"
#include "frontend/pc_config/glyph_text.h"
#include "frontend/pc_config/gs_art.h"
#include "frontend/pc_config/music_pages.h"
#include "frontend/pc_config/options_items.h"
#include "frontend/pc_config/options_overlay.h"
#include "frontend/pc_config/options_pages_draw.h"
#include "frontend/pc_config/options_screen_text.h"
#include "frontend/pc_config/options_tabs.h"
#include "frontend/pc_config/stick_calibration.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"

namespace {

// The song caption along the bottom left: from x 0 at y 419, 23 cells wide.
constexpr std::int32_t kOptionsCueMove = 3;
constexpr std::int32_t kOptionsCueAccept = 5;
constexpr std::int32_t kOptionsCueBindings = 12;
constexpr int kMenuFlags = kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick; // 22
constexpr int kStepFlags = kCursorHorizontal | kCursorRepeat | kCursorLeftStick;  // 19
constexpr std::array<std::int32_t, 4> kScreenTextureSets = {1680, 1669, 1655, 1660};
// Where an item's value column starts: its label part is the row left of it.
constexpr float kWideValueX = 370.0f;
constexpr float kNarrowValueX = 448.0f;

// The state draws in every phase except kEntering, but input is taken in kTakingInput alone.
enum Phase : std::int32_t { kEntering = 0, kFadingIn = 1, kTakingInput = 2, kFadingOut = 3, kDone = 4 };

void cue(Ui& ui, std::int32_t k)
{
    ui_play_sound(ui, 0, k);
}

bool pointer_in(const Ui& ui, const SpriteRect& r)
{
    return ui_pointer_inside(ui, r);
}

// A page without rows leaves the focus on the tabs, so the row code is not entered with an empty
// list. A fresh entry starts on the first row and drops any old status message.
void enter_item_list(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    if (options_page_item_count(s.page) < 1)
        return;
    s.items_focus = true;
    s.cursor = 0;
    s.scroll = 0;
    s.status.clear();
    cue(ui, kOptionsCueAccept);
    ui_restart_pulse(ui);
}

// Leaving has three meanings, tested in this order. Music pages opened from the SOUND page close
// back to it, even during a fight; the overlay closes at once; the full screen starts a fade, and
// its state ends when that is done.
void leave_screen(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    cue(ui, kOptionsCueAccept);
    if (s.music_return_to_sound) {
        close_music_pages(front_end, ui);
        return;
    }
    if (s.in_fight) {
        options_overlay_close(front_end, ui);
        return;
    }
    ui_begin_fade(ui, 0x000000u, float(ui.cadence / 2)); // towards black
    // Leaving kTakingInput stops input from the next update on, so the fade cannot be started
    // twice.
    screen_head(front_end.screen).step = kFadingOut;
}

// The change of a left or right step, sent where the item belongs; true when it changed.
bool item_change(FrontEnd& front_end, Ui& ui, std::int32_t step)
{
    OptionsScreenState& s = front_end.options;
    switch (s.page) {
    case kPageBindings:
        return bindings_adjust(front_end, s.cursor, step);
    case kPageOptions:
        return game_option_change(front_end, ui, s.cursor, step);
    case kPageMusic:
    case kPageSongs:
        return music_page_update(front_end, ui, s.page, s.cursor, step);
    case kPageCheats: {
        CheatsGame game = front_end_cheats_game(front_end);
        return cheats_item_change(game, s.cursor, step);
    }
    default:
        break;
    }
    // The calibration row's step goes to the screen state and not to PcSettings, so it is caught
    // before the general settings path.
    if (options_item_is_calibration(s.page, s.cursor))
        return calibration_pad_step(s, step);
    // Without settings the result is false, and the caller then plays no sound.
    return front_end.pc_settings != nullptr &&
           options_apply_item(*front_end.pc_settings, s.page, s.cursor, step);
}

// Accept on an item without arrows.
void item_accept(FrontEnd& front_end, Ui& ui)
{
    // The tests run from special rows to the general case. The last branch resets a page, which
    // succeeds on its DEFAULT row alone, so accepting any other row that gets there is silent.
    OptionsScreenState& s = front_end.options;
    if (s.page == kPageBindings) {
        cue(ui, kOptionsCueBindings);
        bindings_activate(front_end, ui, s.cursor);
    } else if (options_item_is_report_bug(s.page, s.cursor)) {
        cue(ui, kOptionsCueAccept);
        open_bug_report_screen(front_end, false);
    } else if (options_item_is_music(s.page, s.cursor)) {
        cue(ui, kOptionsCueAccept);
        open_music_pages(front_end, ui, true);
    } else if (options_item_is_cheats(s.page, s.cursor)) {
        // With cheats unavailable the row does nothing and makes no sound.
        if (cheats_available(front_end_cheats_game(front_end))) {
            cue(ui, kOptionsCueAccept);
            s.page = kPageCheats;
            // The old cursor and scroll counted rows of the GAME page, so both restart for the new
            // list.
            s.cursor = 0;
            s.scroll = 0;
        }
    } else if (s.page == kPageCheats) {
        CheatsGame game = front_end_cheats_game(front_end);
        if (cheats_log_use(game, s.cursor))
            cue(ui, kOptionsCueAccept);
    } else if (s.page != kPageOptions && front_end.pc_settings != nullptr) {
        // The fight's OPTION page takes no accepts.
        if (options_item_reset_page(*front_end.pc_settings, s.page, s.cursor))
            cue(ui, kOptionsCueAccept);
    }
    ui_restart_pulse(ui);
}

} // namespace

void options_screen_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    front_end.options = OptionsScreenState{};
}

void options_state_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void options_state_update(FrontEnd& front_end, Ui& ui)
{
    // With no settings to edit, the state asks to exit at once with index 0, before any loading or
    // drawing.
    if (front_end.pc_settings == nullptr) {
        front_end.exit_index = 0;
        return;
    }
    switch (screen_head(front_end.screen).step) {
    case kEntering:
        // Setup takes one update and draws nothing; the first picture comes with kFadingIn.
        for (const std::int32_t set : kScreenTextureSets)
            ui_use_texture_set(ui, set, -1);
        gs_art_report(front_end.glyph_art, ui);
        ui_timeline_start(ui, front_end.options.level_meter, "level_meter_a");
        ui_show_menu_song(ui, screen_head(front_end.screen).song);
        front_end_play_state_music(front_end, ui, state_number(StateId::kOptions));
        ui_fade_second_half(ui, float(ui.cadence / 2));
        screen_head(front_end.screen).step = kFadingIn;
        break;
    case kFadingIn:
        options_pages_draw(front_end, ui, false);
        // Input waits until the fade has fully ended.
        if (ui.fade_phase == 0)
            screen_head(front_end.screen).step = kTakingInput;
        break;
    case kTakingInput:
        // Input runs before drawing, so the frame already shows its effect.
        options_input_step(front_end, ui);
        options_pages_draw(front_end, ui, true);
        break;
    case kFadingOut:
        options_pages_draw(front_end, ui, false);
        // The chosen exit index is held in the options state until the fade covers the screen, so
        // the change of state is not seen.
        if (ui.fade_phase == kFadeCovered) {
            screen_head(front_end.screen).step = kDone;
            front_end.exit_index = front_end.options.exit_index;
        }
        break;
    default:
        options_pages_draw(front_end, ui, false);
        break;
    }
}

void options_input_step(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    music_page_sync_cursor(front_end, ui);
    // The cooldown runs down in every mode, before it is tested. A value of 1 therefore blocks
    // nothing, and a value of 2 blocks accept and back for one update. Cursor moves and pad steps
    // ignore it.
    if (s.input_cooldown > 0)
        --s.input_cooldown;
    // Listening shuts out all menu input, so a press meant as a binding cannot also move the
    // cursor. A countdown of 2 drops to 1 and keeps waiting; the next update reaches 0 and gives
    // up.
    if (s.listening) {
        --s.listen_countdown;
        if (s.listen_countdown > 0)
            return;
        s.listening = false;
        s.status = "Stopped listening.";
        return;
    }
    if (s.calibrating)
        stick_calibration_measure(s, ui, front_end.pc_settings);
    else if (s.items_focus)
        options_items_update(front_end, ui);
    else
        options_tabs_update(front_end, ui);
}

void options_tabs_update(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    const std::int32_t n = options_tab_count(s);
    // The array is filled without a bounds check, so options_tab_count may be at most 8.
    std::array<SpriteRect, 8> rects{};
    for (std::int32_t i = 0; i < n; ++i)
        rects[std::size_t(i)] = options_tab_rect(i);
    std::int32_t tab = options_tab_of_page(s, s.page);
    // The move works on a tab index, not a page number, and the result is mapped back to a page.
    // Rows of the old page mean nothing on the new one, hence the reset.
    if (ui_menu_move(ui, &tab, 0, n, kMenuFlags, 0, kOptionsCueMove,
                     std::span(rects.data(), std::size_t(n))) != 0) {
        s.page = options_tab_page(s, tab);
        s.cursor = 0;
        s.scroll = 0;
    }
    // Pointing at a row moves the focus into the list and ends the update. It needs pointer
    // movement, so a pointer at rest does not take the focus back from a pad.
    if (ui.pointer.moved && s.page != kPageExit) {
        const std::int32_t count = options_page_item_count(s.page);
        for (std::int32_t j = 0; j < kOptionsRows && s.scroll + j < count; ++j) {
            if (pointer_in(ui, options_row_rect(j))) {
                s.items_focus = true;
                s.cursor = s.scroll + j;
                cue(ui, kOptionsCueMove);
                ui_restart_pulse(ui);
                return;
            }
        }
    }
    if (s.input_cooldown > 0)
        return;
    // The rectangle is worked out after the move above, so accept is tested against the tab that
    // is current now.
    const SpriteRect r = options_tab_rect(options_tab_of_page(s, s.page));
    if (ui_accept_pressed(ui, &r)) {
        if (s.page == kPageExit)
            leave_screen(front_end, ui);
        else
            enter_item_list(front_end, ui);
    } else if ((ui.pads[0].pressed & kPadRight) != 0 && s.page != kPageExit) {
        enter_item_list(front_end, ui);
    } else if (ui_back_pressed(ui) && s.page != kPageExit) {
        // Back first jumps to the EXIT tab. Pressed again there, it leaves if this is the overlay
        // or the music-only form; on the full screen EXIT has to be accepted.
        s.page = kPageExit;
        cue(ui, kOptionsCueMove);
        ui_restart_pulse(ui);
    } else if (ui_back_pressed(ui) && (s.in_fight || s.music_only)) {
        leave_screen(front_end, ui);
    }
}

// The order matters: the cursor moves first, then the scroll follows, then the row's record is
// read again, and only then do steps, accepts and back act. Most branches return, so one update
// does one thing.
void options_items_update(FrontEnd& front_end, Ui& ui)
{
    OptionsScreenState& s = front_end.options;
    const std::int32_t n = options_page_item_count(s.page);
    OptionsItemText item = options_item_text(front_end, ui, s.page, s.cursor);
    SpriteRect row = options_row_rect(s.cursor - s.scroll);

    // Over a row with arrows the wheel changes the value, and the menu move is skipped so that the
    // same turn does not also move the cursor.
    const bool wheel = ui.pointer.wheel != 0 && item.arrows && pointer_in(ui, row);
    if (!wheel && ui_menu_move(ui, &s.cursor, 0, n, kMenuFlags, 0, kOptionsCueMove) != 0)
        s.status.clear();

    if (ui.pointer.moved) {
        for (std::int32_t j = 0; j < kOptionsRows && s.scroll + j < n; ++j) {
            if (!pointer_in(ui, options_row_rect(j)))
                continue;
            // Pointer movement within the current row changes nothing, so it does not repeat the
            // sound or clear the status.
            if (s.scroll + j != s.cursor) {
                s.cursor = s.scroll + j;
                s.status.clear();
                cue(ui, kOptionsCueMove);
                ui_restart_pulse(ui);
            }
            break;
        }
        // Pointing at a tab hands the focus back to the tab column, and switches page if the tab
        // belongs to another one.
        for (std::int32_t i = 0; i < options_tab_count(s); ++i) {
            if (!pointer_in(ui, options_tab_rect(i)))
                continue;
            s.items_focus = false;
            const std::int32_t page = options_tab_page(s, i);
            if (page != s.page) {
                s.page = page;
                s.cursor = 0;
                s.scroll = 0;
                cue(ui, kOptionsCueMove);
            }
            return;
        }
    }

    // Scrolls by the least amount that shows the cursor. If ten rows fit, cursor 12 with scroll 0
    // gives scroll 12 - 9 = 3, which puts it on the last visible row.
    if (s.cursor < s.scroll)
        s.scroll = s.cursor;
    if (s.cursor > s.scroll + kOptionsRows - 1)
        s.scroll = s.cursor - (kOptionsRows - 1);
    // The cursor may have moved: the step and accepts act on the item it is on now.
    item = options_item_text(front_end, ui, s.page, s.cursor);
    row = options_row_rect(s.cursor - s.scroll);

    std::int32_t step = 0;
    if (item.arrows) {
        int scratch = 1;
        // The pad code needs a cursor to move, so it gets a throwaway one at 1 with room on both
        // sides. Only the returned step counts.
        step = pad_cursor_step(ui.pads[0], &scratch, 0, 3, kStepFlags);
        if (wheel)
            step = ui.pointer.wheel > 0 ? 1 : -1;
        // Of several sources the last wins: the wheel replaces the pad, and a click replaces both,
        // receiving the step so far.
        if (ui.pointer.clicked && pointer_in(ui, row) && s.input_cooldown == 0)
            step = options_click_step(item.wide_value, ui.pointer.x, step);
    } else if (s.page == kPageBindings && (ui.pads[0].pressed & kPadLeft) != 0) {
        // Left is free to return to the tabs here because this row has no arrows.
        s.items_focus = false;
        cue(ui, kOptionsCueMove);
        return;
    }
    // A step uses up the update even when the value did not change; the sound is kept for a real
    // change.
    if (step != 0) {
        if (item_change(front_end, ui, step))
            cue(ui, kOptionsCueMove);
        ui_restart_pulse(ui);
        return;
    }
    if (s.input_cooldown > 0)
        return;

    const bool calibration = options_item_is_calibration(s.page, s.cursor);
    // For rows with arrows, accept is tested against the label part, up to x 370 or 448, which
    // leaves the value part to clicks on the arrows. The calibration row uses 448 even if its
    // value is marked wide.
    const float label_end = item.wide_value && !calibration ? kWideValueX : kNarrowValueX;
    const SpriteRect label{row.x0, row.y0, label_end, row.y1, -1};
    if (calibration && ui_accept_pressed(ui, &label)) {
        stick_calibration_begin(s, ui, front_end.glyph_art);
        return;
    }
    if ((s.page == kPageMusic || s.page == kPageSongs) && ui_accept_pressed(ui, &label)) {
        if (music_page_accept(front_end, ui, s.page, s.cursor))
            cue(ui, kOptionsCueAccept);
        ui_restart_pulse(ui);
        return;
    }
    // Rows without arrows have no value to step, so the whole row is the accept area.
    if (!item.arrows && ui_accept_pressed(ui, &row)) {
        item_accept(front_end, ui);
        return;
    }
    // CHEATS is a level below GAME, so back returns to the CHEATS row there and keeps the focus in
    // the list.
    if (ui_back_pressed(ui) && s.page == kPageCheats) {
        s.page = kPageGame;
        s.cursor = options_cheats_row();
        // Same rule as the scrolling above: if ten rows fit, row 4 needs scroll 0 and row 11 needs
        // scroll 2.
        s.scroll = s.cursor >= kOptionsRows - 1 ? s.cursor - (kOptionsRows - 1) : 0;
        cue(ui, kOptionsCueMove);
        ui_restart_pulse(ui);
    } else if (ui_back_pressed(ui)) {
        s.items_focus = false;
        s.status.clear();
        cue(ui, kOptionsCueMove);
        ui_restart_pulse(ui);
    }
}

bool options_key_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    OptionsScreenState& s = front_end.options;
    // The step belongs to whichever state is current, so its value means something here only once
    // the state is known to be 160 and entered. The overlay runs under another state and is
    // admitted by its own flag.
    const bool taking =
        front_end.state == 160 && front_end.entered && screen_head(front_end.screen).step == kTakingInput;
    if (!taking && !s.overlay_open)
        return false;
    // Calibration is tested before the page, so it gets the event whatever page is open.
    if (s.calibrating)
        return stick_calibration_key_event(s, ui, front_end.pc_settings, event);
    if (s.page == kPageBindings)
        return bindings_page_event(front_end, ui, event);
    return false;
}

void pc_config_menu_label_draw(FrontEnd& front_end, Ui& ui, bool selected, std::int32_t label_flags,
                               std::uint32_t colour_flags, float x, float y)
{
    // The glyph art is reported here as well, since a menu may draw this label before the options
    // screen has been entered.
    gs_art_report(front_end.glyph_art, ui);
    glyph_label_draw(ui, front_end.glyph_art, "PC CONFIG", selected, label_flags, colour_flags, x, y);
}
