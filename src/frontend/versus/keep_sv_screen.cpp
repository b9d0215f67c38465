/*
 * Runs the versus-save screen: it lists kept machines, keeps a garage's machine picked in the
 * hangar, shows one on the machine sheet, and deletes. Entering resets the shared KeepSvScreen,
 * and each update then advances its step through set-up, opening, running and done. While running,
 * a pad snapshot, which the pointer may add directions to, goes to the handler of the current
 * mode, and that handler changes mode, focus and list in the same struct before it is drawn. Mode
 * and focus column have to agree, since the list and button handlers switch mode by the column.
 * Leaving fades to black first, and the list's place is stored in the front end because the next
 * entry wipes the struct.
 */
#include "frontend/versus/keep_sv_screen.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <variant>

#include <SDL3/SDL_log.h>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/menu_input.h"
#include "frontend/state_id.h"
#include "frontend/versus/keep_sv_layout.h"
#include "frontend/versus/vs_machine_file_stem.h"
#include "pc/pads/pad_state.h"
#include "save/vs_save_store.h"
#include "tables/part_catalogue.h"
#include "tables/resolved_build.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/pointer_state.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "world/world.h"

namespace {

// Values of step, in the order keep_sv_screen_update runs them; no phase goes back to an earlier
// one.
constexpr std::int32_t kKsPhaseSetUp = 0;
constexpr std::int32_t kKsPhaseOpening = 1;
constexpr std::int32_t kKsPhaseRunning = 2;
constexpr std::int32_t kKsPhaseDone = 3;
constexpr std::int32_t kKsFadeBlack = 2;

constexpr std::int32_t kKsStateHangar = state_number(StateId::kHangar);
constexpr std::int32_t kKsStateSystem = state_number(StateId::kSystem);

constexpr std::int32_t kKsTextureSets[] = {1656, 1680};
constexpr std::int32_t kKsMusic = 12;
constexpr float kKsFadeInLength = 30.0f;
// Input starts once opening reaches this value, well before kOpened (75), so the rest of the
// opening can play while the player already moves about.
constexpr float kKsPhaseTwoOpening = 26.0f;

constexpr std::int32_t kKsCueFocus = 3;
constexpr std::int32_t kKsCueRow = 4;
constexpr std::int32_t kKsCueAccept = 5;
constexpr std::int32_t kKsCueRefused = 8;

// The list steps on left and right while the focus column steps on up and down, so ks_list_mode
// can read both from the same pad in one update.
constexpr int kKsListFlags = kCursorHorizontal | kCursorRepeat | kCursorLeftStick;    // 19
constexpr int kKsColumnFlags = kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick; // 22
constexpr int kKsAnswerFlags = kKsListFlags | kCursorWrapOnPress;                     // 23
// Length of one half of a slide; sliding out and sliding in each take this long.
constexpr float kKsSlideLength = 4.0f;

// Exits of state 43.
constexpr std::int32_t kKsExitBack = 0;
// ks_running copies these to exit_index, so their values are part of the agreement with the state
// machine that picks the next state.
constexpr std::int32_t kKsExitKeep = 1;
constexpr std::int32_t kKsExitView = 3;

// Boxes of the modes.
constexpr std::int32_t kKsBoxKeepQuestion = 0;
// Each box number is both the index into boxes and the row of keep_sv_boxes it is built from, so
// it has to stay below kBoxes.
constexpr std::int32_t kKsBoxMachineMenu = 1;
constexpr std::int32_t kKsBoxKept = 2;
constexpr std::int32_t kKsBoxDeleteQuestion = 3;
constexpr std::int32_t kKsBoxReplaceQuestion = 4;
constexpr std::int32_t kKsBoxWriteFailed = 6;
constexpr std::int32_t kKsBoxDeleteFailed = 7;
constexpr std::int32_t kKsBoxDamagedMenu = 10;
constexpr std::int32_t kKsBoxNothingToKeep = 14;

// Answers of the menus.
constexpr std::int32_t kKsAnswerYes = 0;
// The menus count answers from the top. A damaged machine's menu has no view entry, which makes
// delete 0 there and 1 in the full menu; other answers cancel.
constexpr std::int32_t kKsMenuView = 0;
constexpr std::int32_t kKsMenuDelete = 1;
constexpr std::int32_t kKsDamagedDelete = 0;

// Puts a fresh screen in the variant when it holds another type, so std::get cannot throw. The
// reference is good only until front_end.screen takes another type.
KeepSvScreen& ks_screen(FrontEnd& front_end)
{
    if (!std::holds_alternative<KeepSvScreen>(front_end.screen))
        front_end.screen = KeepSvScreen{};
    return std::get<KeepSvScreen>(front_end.screen);
}

// Time one update takes off a slide: 1 at a cadence of 60, 2 at 30. With kKsSlideLength at 4, half
// a slide is four updates or two. The floor of 1 keeps a zero cadence from dividing by zero.
float ks_step_length(const Ui& ui)
{
    return 60.0f / float(std::max(ui.cadence, 1));
}

float ks_fade_out_length(const Ui& ui)
{
    return float(ui.cadence) * 0.5f;
}

// Shows a mode's box anew: it pops in again from closed.
void ks_show(KeepSvScreen& s, std::int32_t mode, std::int32_t box)
{
    s.mode = mode;
    ui_hide_text_block(s.boxes[std::size_t(box)]);
}

// Only records the exit and starts the fade; ks_running hands the value over once the fade is
// black. The mode stays as it was, so an open box remains in place while the picture darkens.
void ks_fade_out(Ui& ui, KeepSvScreen& s, std::int32_t exit_value)
{
    s.exit_value = exit_value;
    ui_begin_fade(ui, 0, ks_fade_out_length(ui));
}

std::int32_t ks_machine_count(const KeepSvScreen& s)
{
    return std::int32_t(s.machines.size());
}

// Null for a row with no machine, which the cursor can reach because the window keeps five rows
// even for a shorter list. The pointer dies as soon as machines is read again, so don't hold it
// across a store or a delete.
const VsSave* ks_machine_at(const KeepSvScreen& s, std::int32_t index)
{
    return index >= 0 && index < ks_machine_count(s) ? &s.machines[std::size_t(index)] : nullptr;
}

// The values are matched by position with KeepSvListPlace, and all five have the same type, so
// reordering either side would still compile and silently mix them up.
void ks_place_save(FrontEnd& front_end, const KeepSvScreen& s)
{
    front_end.keep_sv_place = {s.first, s.target_first, s.row, s.column, s.selected};
}

void ks_place_restore(const FrontEnd& front_end, KeepSvScreen& s)
{
    const KeepSvListPlace& p = front_end.keep_sv_place;
    s.first = p.first;
    s.target_first = p.target_first;
    s.row = p.row;
    s.column = p.column;
    s.selected = p.selected;
}

// Copies up to the first -1 or the end of the shorter side and fills the rest with -1: {5, 9, -1,
// 7} into four places gives {5, 9, -1, -1}. A name that fills out has no closing -1, so readers
// must stop at the array's end too.
void ks_copy_codes(std::span<std::int16_t> out, std::span<const std::int16_t> in)
{
    std::fill(out.begin(), out.end(), std::int16_t(-1));
    for (std::size_t i = 0; i < out.size() && i < in.size() && in[i] != -1; ++i)
        out[i] = in[i];
}

// Clamping comes before the narrowing: a tune of 200 is stored as 99, where a bare cast to int8
// would turn it into -56.
VsSave::Part ks_part(std::int32_t row, std::int32_t tune)
{
    return {std::int16_t(row), std::int8_t(std::clamp(tune, -99, 99))};
}

// The machine sheet's machine from a kept machine.
void ks_view_machine(FrontEnd& front_end, const VsSave& m)
{
    SpecMachine& spec = front_end.spec_machine;
    ResolvedBuild& b = spec.build;
    b = ResolvedBuild{}; // a kept machine has no catalogue name text

    // Undoes the packing in keep_sv_store_garage field by field, so a part added to one needs
    // adding to the other. The pilot's name and the buttons are not carried over.
    b.body = m.body.row;
    b.body_tune = m.body.tune;
    b.leg = m.leg.row;
    b.leg_tune = m.leg.tune;
    b.chip = m.chip.row;
    b.chip_tune = m.chip.tune;
    for (std::size_t i = 0; i < m.weapons.size(); ++i) {
        b.weapon_rows[i] = m.weapons[i].row;
        b.weapon_tunes[i] = m.weapons[i].tune;
    }
    b.color = m.colour;
    b.sticker = m.sticker;
    for (std::size_t i = 0; i < m.option.size(); ++i)
        b.option_rows[i] = m.option[i];
    ks_copy_codes(spec.name, m.mech);
    ks_copy_codes(spec.chip_name, m.chip_name);
}

// Decides whether the keep button asks its question or says there is nothing to keep. One complete
// garage is enough, and the mark is tested as a bit because it can hold other flags.
bool ks_any_garage_to_keep(const FrontEnd& front_end)
{
    if (front_end.world == nullptr)
        return false;
    for (std::int32_t g = 0; g < Garages::kBuilds; ++g) {
        if ((garage_mark_if_owned(*front_end.catalogue, front_end.world->garages, g) & kGarageComplete) != 0)
            return true;
    }
    return false;
}

// The world is tested along with the range, since callers go on to read a build through
// front_end.world.
bool ks_garage_valid(const FrontEnd& front_end, std::int32_t garage)
{
    return front_end.world != nullptr && garage >= 0 && garage < Garages::kBuilds;
}

// Reads the world unchecked, so ks_garage_valid must have passed for this garage first.
std::string ks_garage_stem(const FrontEnd& front_end, const Ui& ui, std::int32_t garage)
{
    return vs_machine_file_stem(ui, front_end.world->garages.builds[std::size_t(garage)].name);
}

// Phase 0: the boxes, the list, the mode, music and the keeping of a machine picked in the
// hangar.
void ks_set_up(FrontEnd& front_end, Ui& ui, KeepSvScreen& s)
{
    for (const std::int32_t set : kKsTextureSets)
        ui_use_texture_set(ui, set, -1);
    for (std::int32_t i = 0; i < KeepSvScreen::kBoxes; ++i)
        ui_text_block(s.boxes[std::size_t(i)], ui, kKeepSvLayout, "keep_sv_boxes", i);
    // Has to come before the name check below, which looks for the new machine's stem in this
    // list.
    s.machines = read_vs_save(front_end.saves);
    ui_timeline_start(ui, s.list, "level_meter_a");

    const std::int32_t garage = front_end.hangar_garage;
    // The kept mode is provisional here: it marks that a machine came back from the hangar, and
    // the store further down may turn it into the replace question or the failure message. Without
    // a valid garage the screen just shows its list.
    if (s.came_from == kKsStateHangar && ks_garage_valid(front_end, garage))
        ks_show(s, kKeepSvKept, kKsBoxKept);
    else if (s.came_from == kKsStateHangar)
        s.mode = kKeepSvList;
    else
        s.mode = kKeepSvKeepButton;

    std::string help;
    ui_table_text(help, ui, kKeepSvLayout, "keep_sv_help", 0);
    ui_help_line(ui, s.help_box, help);
    s.opened_at = ui.tick;
    ui_play_music(ui, kKsMusic, true);
    ui_show_menu_song(ui, s.song);

    // From the system menu the screen starts at the top of the list with the keep button focused
    // and plays its opening. From elsewhere the old place returns and opening is set to its end,
    // so the opening phase lasts a single update.
    if (s.came_from == kKsStateSystem) {
        s.first = s.target_first = s.row = s.selected = 0;
        s.column = 1;
        s.opening = 0.0f;
    } else {
        ks_place_restore(front_end, s);
        s.opening = KeepSvScreen::kOpened;
    }

    if (s.mode == kKeepSvKept) {
        // Reading the stem is allowed because the kept mode was set above only for a valid garage.
        const std::string stem = ks_garage_stem(front_end, ui, garage);
        // The store names its machine with the same stem, so an equal name means an existing one
        // would be replaced. Nothing is written until the player agrees.
        const bool taken = std::any_of(s.machines.begin(), s.machines.end(),
                                       [&](const VsSave& m) { return m.name == stem; });
        if (taken) {
            ks_show(s, kKeepSvReplaceQuestion, kKsBoxReplaceQuestion);
            // Starts on the answer that is not yes, so a hasty accept leaves the old machine
            // alone.
            s.question_cursor = 1;
        } else if (!keep_sv_store_garage(front_end, ui, s, garage)) {
            ks_show(s, kKeepSvWriteFailed, kKsBoxWriteFailed);
        }
    }
    ui_fade_second_half(ui, kKsFadeInLength);
    s.step = kKsPhaseOpening;
}

// One update of a running slide: a slide-out jumps to the new window and slides in.
void ks_slide_on(Ui& ui, KeepSvScreen& s)
{
    s.slide_time -= ks_step_length(ui);
    if (s.slide_time > 0.0f)
        return;
    // Odd slides go out and the next number up comes in: 1 then 2 towards the start, 3 then 4
    // towards the end. The window changes between the halves, so the new rows appear only on the
    // way in.
    if (s.slide == 1 || s.slide == 3) {
        s.first = s.target_first;
        s.slide += 1;
        s.slide_time = kKsSlideLength;
    } else {
        s.slide = 0;
        s.slide_time = 0.0f;
    }
}

// The focus column moved by up and down; true when it left the list or the button it was on.
std::int32_t ks_column_step(Ui& ui, KeepSvScreen& s, const PadState& pad)
{
    // The result is the column itself, 0 to 2, moved or not; callers compare it with their own
    // column to see whether they still have the focus.
    if (pad_cursor_step(pad, &s.column, 0, 3, kKsColumnFlags) != 0) {
        ui_play_sound(ui, 0, kKsCueFocus);
        ui_restart_pulse(ui);
    }
    return s.column;
}

// Mode and column are set together: with the column left at 0, ks_back_button_mode would hand the
// focus straight back to the list on the next update.
void ks_focus_back_button(Ui& ui, KeepSvScreen& s)
{
    s.mode = kKeepSvBackButton;
    s.column = 2;
    s.selected = -1;
    ui_play_sound(ui, 0, kKsCueFocus);
}

void ks_list_mode(FrontEnd& front_end, Ui& ui, KeepSvScreen& s, const PadState& pad)
{
    if (s.slide == 0) {
        int moved = 0;
        // At least a full window, so the cursor can rest on empty plates; with two machines kept
        // there are still five rows to step through.
        const std::int32_t total = std::max(KeepSvScreen::kWindow, ks_machine_count(s));
        // Moves target_first rather than first, so the plates on screen stay those of the old
        // window until the slide swaps them.
        pad_cursor_wrap(pad, &s.row, &s.target_first, 0, total, KeepSvScreen::kWindow, kKsListFlags, &moved);
        if (moved != 0) {
            ui_play_sound(ui, 0, kKsCueRow);
            ui_restart_pulse(ui);
        }
        if (s.target_first != s.first) {
            // A higher target slides forward (3), a lower one back (1); a jump from the end of the
            // list to its start therefore counts as back.
            s.slide = s.target_first > s.first ? 3 : 1;
            s.slide_time = kKsSlideLength;
        }
    }
    // Also runs in the update that starts the slide. Nothing else is read until it ends, so no
    // machine can be picked while first and target_first differ.
    if (s.slide != 0) {
        ks_slide_on(ui, s);
        return;
    }
    // Worked out anew on each still update, which is why moves of the row elsewhere need not set
    // it: first 3 and row 2 select machine 5.
    s.selected = s.first + s.row;
    const std::int32_t column = ks_column_step(ui, s, pad);
    // Also settles a mode that was set to the list while a button had the focus. Answering no to
    // the keep question does this with column 1, and the keep button takes over here on the next
    // update.
    if (column != 0) {
        s.selected = -1;
        s.mode = column == 1 ? kKeepSvKeepButton : kKeepSvBackButton;
        return;
    }
    const KeepSvPlaces places = keep_sv_places(ui);
    const SpriteRect nowhere{};
    // Plate 0 is the spare place before the window, so window row 0 is plate 1. Without valid
    // places an empty rectangle stands in for the plate.
    const SpriteRect* plate = places.valid ? &places.plates[std::size_t(s.row + 1)] : &nowhere;
    if (ui_accept_pressed(ui, plate)) {
        const VsSave* m = ks_machine_at(s, s.selected);
        if (m == nullptr) {
            ui_play_sound(ui, 0, kKsCueRefused);
            return;
        }
        ui_play_sound(ui, 0, kKsCueAccept);
        s.question_cursor = 0;
        // A damaged machine gets the menu without view, so its contents never reach the machine
        // sheet from here.
        if (m->valid)
            ks_show(s, kKeepSvMachineMenu, kKsBoxMachineMenu);
        else
            ks_show(s, kKeepSvDamagedMenu, kKsBoxDamagedMenu);
    } else if (ui_back_pressed(ui)) {
        ks_focus_back_button(ui, s);
    }
    (void)front_end;
}

void ks_keep_button_mode(FrontEnd& front_end, Ui& ui, KeepSvScreen& s, const PadState& pad)
{
    const std::int32_t column = ks_column_step(ui, s, pad);
    // Leaves selected alone, because ks_list_mode sets it from first and row on the next still
    // update.
    if (column == 0) {
        s.mode = kKeepSvList;
        return;
    }
    if (column == 2) {
        s.mode = kKeepSvBackButton;
        s.selected = -1;
        return;
    }
    const SpriteRect button = keep_sv_button_rect(ui, kKeepSvKeepButtonRow);
    if (ui_accept_pressed(ui, &button)) {
        ui_play_sound(ui, 0, kKsCueAccept);
        // Asked at the press, so the player isn't sent to the hangar when no garage there is
        // complete.
        if (ks_any_garage_to_keep(front_end))
            ks_show(s, kKeepSvKeepQuestion, kKsBoxKeepQuestion);
        else
            ks_show(s, kKeepSvNothingToKeep, kKsBoxNothingToKeep);
        s.question_cursor = 0;
    } else if (ui_back_pressed(ui)) {
        ks_focus_back_button(ui, s);
    }
}

void ks_back_button_mode(Ui& ui, KeepSvScreen& s, const PadState& pad)
{
    const std::int32_t column = ks_column_step(ui, s, pad);
    if (column != 2) {
        s.mode = column == 0 ? kKeepSvList : kKeepSvKeepButton;
        return;
    }
    const SpriteRect button = keep_sv_button_rect(ui, kKeepSvBackButtonRow);
    if (ui_accept_pressed(ui, &button)) {
        ui_play_sound(ui, 0, kKsCueAccept);
        ks_fade_out(ui, s, kKsExitBack);
    }
}

// Deletes the machine under first + row, the one the menu was opened on, since neither moves while
// a box is open. The caller has already set the list mode, which stays unless the delete fails.
void ks_delete_at_cursor(FrontEnd& front_end, KeepSvScreen& s)
{
    const VsSave* m = ks_machine_at(s, s.first + s.row);
    if (m == nullptr || !remove_vs_save(front_end.saves, *m)) {
        ks_show(s, kKeepSvDeleteFailed, kKsBoxDeleteFailed);
        return;
    }
    s.machines = read_vs_save(front_end.saves);
    // The cursor keeps its window row while the window steps back. With eight machines and first
    // at 3, a delete leaves seven; 3 >= 7 - 5, so the window slides to 2 and shows machines 2 to
    // 6.
    if (s.first > 0 && s.first >= ks_machine_count(s) - KeepSvScreen::kWindow) {
        s.target_first = s.first - 1;
        s.slide = 1;
        s.slide_time = kKsSlideLength;
    }
}

void ks_question_answered(FrontEnd& front_end, Ui& ui, KeepSvScreen& s)
{
    const std::int32_t answer = s.question_cursor;
    switch (s.mode) {
    case kKeepSvMachineMenu:
        if (answer == kKsMenuView) {
            // The machine is copied before the fade starts, so the sheet doesn't depend on this
            // screen's list.
            if (const VsSave* m = ks_machine_at(s, s.first + s.row))
                ks_view_machine(front_end, *m);
            ks_fade_out(ui, s, kKsExitView);
        } else if (answer == kKsMenuDelete) {
            // The cursor is still on 1, the delete entry, which in the delete question is the
            // answer that is not yes; a second accept therefore deletes nothing.
            ks_show(s, kKeepSvDeleteQuestion, kKsBoxDeleteQuestion);
        } else {
            s.mode = kKeepSvList;
        }
        break;
    case kKeepSvDamagedMenu:
        if (answer == kKsDamagedDelete) {
            // Delete is entry 0 in this menu, so the cursor must be moved to 1 by hand, or a
            // double press would confirm the deletion.
            s.question_cursor = 1;
            ks_show(s, kKeepSvDeleteQuestion, kKsBoxDeleteQuestion);
        } else {
            s.mode = kKeepSvList;
        }
        break;
    case kKeepSvKeepQuestion:
        if (answer == kKsAnswerYes)
            ks_fade_out(ui, s, kKsExitKeep);
        else
            s.mode = kKeepSvList;
        break;
    case kKeepSvReplaceQuestion:
        if (answer != kKsAnswerYes)
            s.mode = kKeepSvKeepButton;
        else if (keep_sv_store_garage(front_end, ui, s, front_end.hangar_garage))
            ks_show(s, kKeepSvKept, kKsBoxKept);
        else
            ks_show(s, kKeepSvWriteFailed, kKsBoxWriteFailed);
        break;
    case kKeepSvDeleteQuestion:
        // Set before the delete, because ks_delete_at_cursor replaces it with the failure mode
        // when the machine can't be removed.
        s.mode = kKeepSvList;
        if (answer == kKsAnswerYes)
            ks_delete_at_cursor(front_end, s);
        break;
    default:
        break;
    }
}

void ks_question_mode(FrontEnd& front_end, Ui& ui, KeepSvScreen& s)
{
    const KeepSvChoices choices = keep_sv_choices(ui, s);
    const std::span<const SpriteRect> rects =
        choices.open ? std::span<const SpriteRect>(choices.rects.data(), std::size_t(choices.count))
                     : std::span<const SpriteRect>();
    const std::int32_t moved =
        ui_menu_move(ui, &s.question_cursor, 0, choices.count, kKsAnswerFlags, 0, kKsCueRow, rects);
    // The cursor indexes rects just below, so it must lie within this box's answers whatever the
    // last box left in it.
    s.question_cursor = std::clamp(s.question_cursor, 0, choices.count - 1);
    // Until the buttons show, only the pad answers.
    const SpriteRect nowhere{};
    const SpriteRect& target = choices.open ? choices.rects[std::size_t(s.question_cursor)] : nowhere;
    if (ui_accept_pressed(ui, &target)) {
        ui_play_sound(ui, 0, kKsCueAccept);
        // Back does not close the box. It puts the cursor on the last answer, and only if the
        // cursor did not move in this update; an accept is still needed.
        ks_question_answered(front_end, ui, s);
    } else if (moved == 0 && ui_back_pressed(ui)) {
        s.question_cursor = choices.count - 1;
        ui_play_sound(ui, 0, kKsCueRow);
    }
}

void ks_message_mode(Ui& ui, KeepSvScreen& s)
{
    const bool framed = s.mode != kKeepSvNothingToKeep;
    // ks_running sends only modes with a box here, so the index is never -1. A new message mode
    // needs its entry in keep_sv_mode_box as well.
    const TextBlock& box = s.boxes[std::size_t(keep_sv_mode_box(s.mode))];
    const SpriteRect arrow = ui_text_block_confirm_rect(ui, box);
    if (ui_accept_pressed(ui, framed ? &arrow : nullptr)) {
        ui_play_sound(ui, 0, kKsCueAccept);
        // The list mode is right for a failed delete, where the column is 0; when the column is
        // still on a button, ks_list_mode passes the focus on to it.
        s.mode = s.mode == kKeepSvKept ? kKeepSvKeepButton : kKeepSvList;
    }
}

// The pointer over the list and the buttons, in the modes without a box.
void ks_pointer(Ui& ui, KeepSvScreen& s, PadState& pad)
{
    // Hovering during a slide would change the row while the plates are between two windows.
    if (s.slide != 0)
        return;
    const PointerState& p = ui.pointer;
    const std::int32_t scroll = keep_sv_pointer_scroll(ui);
    if (scroll != 0) {
        // The arrows and the wheel step the list as the pad would.
        const std::uint16_t direction = scroll < 0 ? kPadLeft : kPadRight;
        // Only this update's snapshot is changed. Mode and column go to the list as well, since no
        // other handler would read left and right.
        pad.pressed |= direction;
        pad.repeat |= direction;
        s.mode = kKeepSvList;
        s.column = 0;
    }
    // A resting pointer is ignored, otherwise it would pull the focus back each time the pad moved
    // it away.
    if (!p.moved)
        return;
    const KeepSvPlaces places = keep_sv_places(ui);
    if (places.valid) {
        for (std::int32_t k = 1; k <= KeepSvScreen::kWindow; ++k) {
            if (!ui_pointer_in(p, places.plates[std::size_t(k)]))
                continue;
            // Acts only on a change of row or focus, so moving about within one plate doesn't
            // repeat the sound and restart the pulse.
            if (k - 1 != s.row || s.column != 0) {
                s.row = k - 1;
                s.column = 0;
                s.mode = kKeepSvList;
                ui_play_sound(ui, 0, kKsCueRow);
                ui_restart_pulse(ui);
            }
            return;
        }
    }
    const struct {
        std::int32_t row;
        std::int32_t column;
        KeepSvMode mode;
    } buttons[] = {{kKeepSvKeepButtonRow, 1, kKeepSvKeepButton},
                   {kKeepSvBackButtonRow, 2, kKeepSvBackButton}};
    for (const auto& b : buttons) {
        if (!ui_pointer_in(p, keep_sv_button_rect(ui, b.row)))
            continue;
        if (s.column != b.column) {
            s.column = b.column;
            s.selected = -1;
            s.mode = b.mode;
            ui_play_sound(ui, 0, kKsCueFocus);
            ui_restart_pulse(ui);
        }
        return;
    }
}

void ks_running(FrontEnd& front_end, Ui& ui, KeepSvScreen& s)
{
    // Input is read only with no fade under way, so the fade in holds the player back and nobody
    // can change an exit already chosen. Drawing goes on regardless.
    if (ui.fade_phase == 0) {
        PadState pad;
        menu_input_snapshot(pad, ui);
        const bool pointer_mode =
            s.mode == kKeepSvList || s.mode == kKeepSvKeepButton || s.mode == kKeepSvBackButton;
        // Comes before the switch because the pointer can change the mode, and the handler of the
        // new mode should run in this same update.
        if (pointer_mode)
            ks_pointer(ui, s, pad);
        switch (s.mode) {
        case kKeepSvList:
            ks_list_mode(front_end, ui, s, pad);
            break;
        case kKeepSvKeepButton:
            ks_keep_button_mode(front_end, ui, s, pad);
            break;
        case kKeepSvBackButton:
            ks_back_button_mode(ui, s, pad);
            break;
        case kKeepSvMachineMenu:
        case kKeepSvDamagedMenu:
        case kKeepSvKeepQuestion:
        case kKeepSvReplaceQuestion:
        case kKeepSvDeleteQuestion:
            ks_question_mode(front_end, ui, s);
            break;
        case kKeepSvKept:
        case kKeepSvNothingToKeep:
        case kKeepSvWriteFailed:
        case kKeepSvDeleteFailed:
            ks_message_mode(ui, s);
            break;
        default:
            break;
        }
    }
    keep_sv_screen_draw(front_end, ui, s);
    // The exit is given only at black, so the next state never cuts into a visible picture.
    if (ui.fade_phase == kKsFadeBlack) {
        s.step = kKsPhaseDone;
        front_end.exit_index = s.exit_value;
    }
}

} // namespace

void keep_sv_screen_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    // Clears everything from the last visit, including step, so set-up runs on the next update.
    // The list's place survives because it lives in front_end.keep_sv_place.
    KeepSvScreen& s = ks_screen(front_end);
    s = KeepSvScreen{};
    s.came_from = front_end.previous_state;
}

void keep_sv_screen_update(FrontEnd& front_end, Ui& ui)
{
    KeepSvScreen& s = ks_screen(front_end);
    switch (s.step) {
    case kKsPhaseSetUp:
        ks_set_up(front_end, ui, s);
        break;
    case kKsPhaseOpening:
        keep_sv_screen_draw(front_end, ui, s);
        // Tested after drawing, so the opening gets at least one drawn update even when it begins
        // at its end.
        if (s.opening >= kKsPhaseTwoOpening)
            s.step = kKsPhaseRunning;
        break;
    case kKsPhaseRunning:
        ks_running(front_end, ui, s);
        break;
    // Once done, keeps the last picture up until the front end leaves the state.
    default:
        keep_sv_screen_draw(front_end, ui, s);
        break;
    }
}

void keep_sv_screen_leave(FrontEnd& front_end, Ui& ui)
{
    // Uses get_if instead of ks_screen, so that leaving never creates a blank screen and saves its
    // default place over the real one.
    if (KeepSvScreen* s = std::get_if<KeepSvScreen>(&front_end.screen)) {
        ks_place_save(front_end, *s);
        s->song.shown = false;
    }
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}

bool keep_sv_store_garage(FrontEnd& front_end, Ui& ui, KeepSvScreen& screen, std::int32_t garage)
{
    std::string error;
    bool stored = false;
    // An invalid garage is reported like a failed write, so callers have one failure to handle.
    if (!ks_garage_valid(front_end, garage)) {
        error = "no garage " + std::to_string(garage) + " to keep";
    } else {
        const Garages& garages = front_end.world->garages;
        const GarageBuild& build = garages.builds[std::size_t(garage)];
        VsSave m;
        // The stem identifies the machine in the list, while the name's own codes are kept
        // separately in mech for showing.
        m.name = ks_garage_stem(front_end, ui, garage);
        m.valid = true;
        m.written = save_slots_now(front_end.saves);
        ResolvedBuild b;
        // Turns the garage's references to owned parts into the rows and tunes that are kept, so a
        // kept machine can be shown without looking up the garage again.
        build_resolve(b, garages.owned, build);
        m.body = ks_part(b.body, b.body_tune);
        m.leg = ks_part(b.leg, b.leg_tune);
        m.chip = ks_part(b.chip, b.chip_tune);
        for (std::size_t i = 0; i < m.weapons.size(); ++i)
            m.weapons[i] = ks_part(b.weapon_rows[i], b.weapon_tunes[i]);
        m.colour = std::int16_t(b.color);
        m.sticker = std::int16_t(b.sticker);
        for (std::size_t i = 0; i < m.option.size(); ++i)
            m.option[i] = std::int16_t(b.option_rows[i]);
        ks_copy_codes(m.mech, build.name);
        // With no owned chip in the build, chip_name keeps its default.
        if (const OwnedPart* chip = owned_part_at(garages.owned, build.chip))
            ks_copy_codes(m.chip_name, chip->name);
        const PilotProfile& profile = front_end.world->profile;
        ks_copy_codes(m.pilot, profile.pilot_name);
        const PlayerButtons& buttons = profile.buttons;
        // Eleven entries in a fixed order: the three settings first, then the eight buttons at 3
        // to 10. Whoever reads them back must use the same order.
        m.buttons[0] = buttons.control;
        m.buttons[1] = buttons.view_change;
        m.buttons[2] = buttons.beginner;
        for (std::size_t i = 0; i < 8; ++i)
            m.buttons[3 + i] = buttons.buttons[i];
        stored = store_vs_save(front_end.saves, m, error);
    }
    if (!stored)
        SDL_Log("keep sv: %s", error.c_str());
    // Read again after a failure too, so the list shows what is really stored. This ends the life
    // of pointers from ks_machine_at.
    screen.machines = read_vs_save(front_end.saves);
    return stored;
}
