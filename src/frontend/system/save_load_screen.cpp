/*
 * Holds three state updates that share SaveLoadScreen: the load screen, a check for damaged saves
 * and a short pass that fades out and exits. The load screen counts through step: set-up, fade-in,
 * input, fade-out, then exit. The other two use step just for their first update and count through
 * mode instead. All three keep the way out in result and copy it to front_end.exit_index once the
 * fade is black. Slots must be scanned before anything reads their codes or snapshots, which
 * sl_set_up and records_check_update do first.
 */
#include "frontend/system/save_load_screen.h"

#include <array>
#include <span>
#include <string>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "save/save_slots.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kSlStateTitle = state_number(StateId::kTitle);
constexpr std::int32_t kSlStateSaveLoad = state_number(StateId::kSaveLoad);
constexpr std::int32_t kSlSoundMove = 3;
constexpr std::int32_t kSlSoundAnswer = 4;
constexpr std::int32_t kSlSoundAccept = 5;
constexpr std::uint32_t kSlHelpColour = 0xFFF0F0F0u;
constexpr std::int32_t kSlListTexture = 2313;
constexpr std::int32_t kSlBackTexture = 2323;
constexpr std::int32_t kSlFadeBlack = 2;

// save_load_boxes rows and save_dialogs rows.
constexpr std::int32_t kSlBoxLoaded = 0;
constexpr std::int32_t kSlBoxNoSave = 2;
constexpr std::int32_t kSlBoxQuestion = 3;
constexpr std::int32_t kSlDialogDamaged = 1;
constexpr std::int32_t kSlDialogOnlyDamagedTitle = 2;
constexpr std::int32_t kSlDialogOnlyDamaged = 3;

// The load screen's steps.
constexpr std::int32_t kSlStepScreen = 3;
constexpr std::int32_t kSlStepLeaving = 4;

// Half a second as a whole number of updates: a cadence of 60 gives 30, and 25 gives 12, the
// fraction being dropped.
float sl_half_second(const Ui& ui)
{
    return float(std::int32_t(float(ui.cadence) * 0.5f));
}

// Null when the front end currently holds another kind of screen; the update functions then return
// without doing anything.
SaveLoadScreen* sl_screen(FrontEnd& front_end)
{
    return std::get_if<SaveLoadScreen>(&front_end.screen);
}

bool sl_from_title(const SaveLoadScreen& screen)
{
    return screen.return_state == kSlStateTitle;
}

void sl_show(Ui& ui, SaveLoadScreen& screen, std::string_view table, std::int32_t row)
{
    ui_text_block(screen.message, ui, "save", table, row);
    ui_hide_text_block(screen.message);
}

// The fade and the step belong together: the leaving step waits for the black that this fade
// brings, and takes no more input.
void sl_leave_fading(Ui& ui, SaveLoadScreen& screen)
{
    ui_begin_fade(ui, 0, sl_half_second(ui));
    screen.step = kSlStepLeaving;
}

// Expects the cursor on a slot that is in use. sl_list_step checks that before it loads directly
// or opens the question, and the cursor can't move while the question is up.
void sl_load_slot(FrontEnd& front_end, Ui& ui, SaveLoadScreen& screen)
{
    apply_loaded_save(front_end, ui, screen.slots.cursor,
                      screen.slots.snapshots[std::size_t(screen.slots.cursor)]);
    sl_show(ui, screen, "save_load_boxes", kSlBoxLoaded);
    screen.focus = kLoadFocusLoaded;
}

void sl_set_up(FrontEnd& front_end, Ui& ui, SaveLoadScreen& screen)
{
    ui_use_texture_set(ui, 1665, -1);
    ui_use_texture_set(ui, 1680, -1);
    ui_timeline_start(ui, screen.list, "level_meter_a");
    screen.focus = kLoadFocusList;
    std::string help;
    ui_table_text(help, ui, "save", "save_load_help_lines", 0);
    ui_text_box(ui, screen.help, 0, 72, help, 0, 0, 640, 480);
    ui_play_music(ui, 12, true);
    ui_show_menu_song(ui, screen.song);
    // The exit for leaving without a load. From the title it becomes 2 after a load; from
    // elsewhere it is 0 either way.
    screen.result = sl_from_title(screen) ? 1 : 0;
    scan_save_slots(front_end, screen.slots);
    const std::int32_t newest = newest_usable_slot(screen.slots);
    bool damaged = false;
    for (const std::uint8_t code : screen.slots.codes)
        damaged = damaged || code == kSaveSlotDamaged;
    // One usable slot is enough for the list, even beside damaged ones. With none usable, the
    // notice depends on whether any slot was damaged.
    if (newest < 0 && !damaged) {
        ui_text_block(screen.message, ui, "save", "save_load_boxes", kSlBoxNoSave);
        screen.mode = kLoadNoSave;
    } else if (newest < 0) {
        ui_text_block(screen.message, ui, "save", "save_dialogs",
                      sl_from_title(screen) ? kSlDialogOnlyDamagedTitle : kSlDialogOnlyDamaged);
        screen.mode = kLoadOnlyDamaged;
    } else {
        // The cursor starts on the newest usable save, so accepting at once picks that one.
        screen.slots.cursor = newest;
        screen.mode = kLoadSlotList;
    }
    ui_hide_text_block(screen.message);
    ui_fade_second_half(ui, sl_half_second(ui));
}

// Works in two passes over the focus: the first moves the cursor, focus or answer, the second
// picks the area that accept applies to. As the second pass reads the values after the move, a
// press in the same update acts on what was just chosen.
void sl_list_step(FrontEnd& front_end, Ui& ui, SaveLoadScreen& screen)
{
    // The order matches kLoadFocusList (0) and kLoadFocusBack (1), because the focus is used as an
    // index here and as the cursor over these areas.
    const std::array<SpriteRect, 2> areas = {ui_sprite_rect(ui, kSlListTexture, false, 256.0f, 107.0f),
                                             ui_sprite_rect(ui, kSlBackTexture, false, 400.0f, 318.0f)};
    std::array<SpriteRect, 2> answers{};
    ui_text_block_choice_rects(ui, screen.message, answers);
    const SpriteRect arrow = ui_text_block_confirm_rect(ui, screen.message);

    switch (screen.focus) {
    case kLoadFocusList:
        // The slot cursor has the first claim on the input; the focus can go to the back item only
        // when the slot didn't change.
        if (ui_menu_move(ui, &screen.slots.cursor, 0, kSaveSlotCount, 23, 0, kSlSoundAnswer) == 0)
            ui_menu_move(ui, &screen.focus, 0, 2, 22, 0, kSlSoundMove, areas);
        break;
    case kLoadFocusBack:
        ui_menu_move(ui, &screen.focus, 0, 2, 22, 0, kSlSoundMove, areas);
        break;
    case kLoadFocusQuestion:
        // The answer areas are handed over only once the message is done; before that the span is
        // empty and offers the pointer nothing.
        ui_menu_move(ui, &screen.answer, 0, 2, 23, 0, kSlSoundAnswer,
                     screen.message.done ? std::span<const SpriteRect>(answers)
                                         : std::span<const SpriteRect>());
        break;
    default:
        break;
    }

    const SpriteRect* target = nullptr;
    switch (screen.focus) {
    case kLoadFocusList:
    case kLoadFocusBack:
        target = &areas[std::size_t(screen.focus)];
        break;
    case kLoadFocusLoaded:
        target = &arrow;
        break;
    case kLoadFocusQuestion:
        target = &answers[std::size_t(screen.answer)];
        break;
    default:
        break;
    }
    if (target != nullptr && ui_accept_pressed(ui, target)) {
        ui_play_sound(ui, 0, kSlSoundAccept);
        switch (screen.focus) {
        case kLoadFocusBack:
            sl_leave_fading(ui, screen);
            break;
        case kLoadFocusList:
            // Accepting a slot that isn't in use plays the sound but leaves the focus on the list.
            if (!save_slot_in_use(screen.slots, screen.slots.cursor))
                break;
            // From the title the save is loaded at once. From elsewhere a question comes first,
            // with "no" preselected, so a second quick accept returns to the list instead of
            // loading.
            if (sl_from_title(screen)) {
                sl_load_slot(front_end, ui, screen);
            } else {
                sl_show(ui, screen, "save_load_boxes", kSlBoxQuestion);
                screen.focus = kLoadFocusQuestion;
                screen.answer = 1;
            }
            break;
        case kLoadFocusLoaded:
            // Runs after sl_load_slot has applied the save, so the title gets 2 here and can tell
            // a load from the plain exit, 1.
            screen.result = sl_from_title(screen) ? 2 : 0;
            sl_leave_fading(ui, screen);
            break;
        // Only the question can get here: the other focus values have their own case or no target.
        default:
            if (screen.answer == 1)
                screen.focus = kLoadFocusList;
            else
                sl_load_slot(front_end, ui, screen);
            break;
        }
    } else if (ui_back_pressed(ui)) {
        // Back never leaves by itself. It moves the focus from the list to the back item, or the
        // answer to "no", and accept then confirms.
        if (screen.focus == kLoadFocusList) {
            screen.focus = kLoadFocusBack;
            ui_play_sound(ui, 0, kSlSoundMove);
        } else if (screen.focus == kLoadFocusQuestion) {
            screen.answer = 1;
            ui_play_sound(ui, 0, kSlSoundAnswer);
        }
    }
    save_load_screen_draw(front_end, ui, screen);
}

// The input step for the two modes without a list. Confirming is the one action; it leaves with
// the result chosen in sl_set_up.
void sl_notice_step(FrontEnd& front_end, Ui& ui, SaveLoadScreen& screen)
{
    const SpriteRect arrow = ui_text_block_confirm_rect(ui, screen.message);
    if (ui_accept_pressed(ui, &arrow)) {
        ui_play_sound(ui, 0, kSlSoundAccept);
        sl_leave_fading(ui, screen);
    }
    save_load_screen_draw(front_end, ui, screen);
}

void sl_draw_row(Ui& ui, std::string_view table, std::int32_t row, std::uint32_t flags)
{
    const LayoutSprite* sprite = ui_table_row(ui, "save", table, row);
    if (sprite == nullptr)
        return;
    // The row is read through a const pointer into the layout, so the extra flags go onto a copy
    // and don't stay on for the next draw.
    LayoutSprite copy = *sprite;
    copy.flags |= flags;
    ui_draw_layout_sprite(ui, copy);
}

} // namespace

// Walks the slots upwards and replaces the choice only for a strictly later time: with times 5, 9
// and 9 in slots 0 to 2, slot 1 is kept.
std::int32_t newest_usable_slot(const SaveSlotList& slots)
{
    std::int32_t newest = -1;
    for (std::int32_t slot = 0; slot < kSaveSlotCount; ++slot) {
        if (!save_slot_in_use(slots, slot))
            continue;
        // The test for -1 must stand first, as it keeps the comparison from indexing the snapshots
        // with -1.
        if (newest < 0 ||
            slots.snapshots[std::size_t(slot)].written > slots.snapshots[std::size_t(newest)].written)
            newest = slot;
    }
    return newest;
}

// Draws for the steps from the fade-in on, by mode and focus. It also updates the song caption at
// the end, so it should run once in an update; that is why each path through the input steps ends
// in a single call.
void save_load_screen_draw(FrontEnd& front_end, Ui& ui, SaveLoadScreen& screen)
{
    ui_draw_text_box(ui, screen.help, kSlHelpColour, 263);
    ui_draw_layout_sprites(ui, ui_table_rows(ui, "save", "save_load_sprites", 0));
    if (!sl_from_title(screen) && front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, 264);
        ui_draw_money_box(ui, *front_end.world, 264);
    }
    if (screen.mode == kLoadSlotList) {
        // While the back item has the focus, the slot list and its marker are left out. The marker
        // pulses only when the list itself takes the input, not while a box is open over it.
        if (screen.focus != kLoadFocusBack) {
            draw_save_slot_list(front_end, ui, screen.slots);
            sl_draw_row(ui, "save_menu_slot_sprites", 1,
                        screen.focus == kLoadFocusList ? kSpritePulseHigh : 0);
        }
        sl_draw_row(ui, "save_menu_slot_sprites", 0, 0);
        if (screen.focus == kLoadFocusBack)
            sl_draw_row(ui, "save_menu_slot_sprites", 2, 0);
        sl_draw_row(ui, "save_menu_slot_sprites", 3, 0);
        if (screen.focus == kLoadFocusLoaded)
            ui_draw_text_block_confirm(ui, screen.message);
        else if (screen.focus == kLoadFocusQuestion)
            ui_draw_text_block_choice(ui, screen.message, screen.answer == 1);
    } else {
        ui_draw_text_block_confirm(ui, screen.message);
    }
    ui_timeline_draw(ui, screen.list);
    ui_update_song(ui, screen.song);
}

void save_load_update(FrontEnd& front_end, Ui& ui)
{
    SaveLoadScreen* screen = sl_screen(front_end);
    if (screen == nullptr)
        return;
    switch (screen->step) {
    case 0:
        screen->step = 1;
        break;
    case 1:
        sl_set_up(front_end, ui, *screen);
        screen->step = 2;
        break;
    case 2:
        save_load_screen_draw(front_end, ui, *screen);
        // Input opens only when the fade-in has ended, so that leaving can start its own fade.
        if (ui.fade_phase == 0)
            screen->step = kSlStepScreen;
        break;
    case kSlStepScreen:
        if (screen->mode == kLoadSlotList)
            sl_list_step(front_end, ui, *screen);
        else
            sl_notice_step(front_end, ui, *screen);
        break;
    case kSlStepLeaving:
        save_load_screen_draw(front_end, ui, *screen);
        // The exit is given once, when the screen is black; step 5 then falls to the default case,
        // which just goes on drawing.
        if (ui.fade_phase == kSlFadeBlack) {
            front_end.exit_index = screen->result;
            screen->step = 5;
        }
        break;
    default:
        save_load_screen_draw(front_end, ui, *screen);
        break;
    }
}

void save_load_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}

// Goes through mode: 0 scans the slots, 4 shows the notice if one is damaged, 5 waits for black
// and sets the exit, and 6 does nothing more. Without a damaged slot mode 4 is passed over. The
// result is 0 on both ways.
void records_check_update(FrontEnd& front_end, Ui& ui)
{
    SaveLoadScreen* screen = sl_screen(front_end);
    if (screen == nullptr)
        return;
    if (screen->step == 0) {
        screen->step = 1;
        screen->mode = 0;
        screen->result = 0;
        ui_use_texture_set(ui, 1680, -1);
        return;
    }
    switch (screen->mode) {
    case 0: {
        scan_save_slots(front_end, screen->slots);
        bool damaged = false;
        for (const std::uint8_t code : screen->slots.codes)
            damaged = damaged || code == kSaveSlotDamaged;
        if (damaged) {
            sl_show(ui, *screen, "save_dialogs", kSlDialogDamaged);
            // The notice is brought up by a fade-in of its own, which mode 4 waits for before it
            // takes the confirmation.
            ui_fade_second_half(ui, sl_half_second(ui));
            screen->mode = 4;
        } else {
            screen->mode = 5;
        }
        break;
    }
    case 4: {
        ui_draw_text_block_confirm(ui, screen->message);
        const SpriteRect arrow = ui_text_block_confirm_rect(ui, screen->message);
        // Taken once the notice has faded in: a fade-out can't start over a running fade.
        if (ui.fade_phase == 0 && ui_accept_pressed(ui, &arrow)) {
            ui_play_sound(ui, 0, kSlSoundAccept);
            screen->mode = 5;
            ui_begin_fade(ui, 0, sl_half_second(ui));
        }
        break;
    }
    case 5:
        if (ui.fade_phase == kSlFadeBlack) {
            screen->mode = 6;
            front_end.exit_index = screen->result;
        }
        break;
    default:
        break;
    }
}

// Asks nothing of the player: the first update sets up, the second starts a fade-out, and the exit
// is given when the screen is black. Mode 5 matches no branch, so the exit is set once.
void save_files_update(FrontEnd& front_end, Ui& ui)
{
    SaveLoadScreen* screen = sl_screen(front_end);
    if (screen == nullptr)
        return;
    if (screen->step == 0) {
        screen->step = 1;
        ui.pulse_base = ui.tick;
        ui_restart_pulse(ui);
        screen->mode = 0;
        // Exit 1 is for a return to the load screen, 0 for any other return state.
        screen->result = screen->return_state == kSlStateSaveLoad ? 1 : 0;
        ui_use_texture_set(ui, 1680, -1);
        return;
    }
    if (screen->mode == 0) {
        screen->mode = 4;
        ui_begin_fade(ui, 0, sl_half_second(ui));
    } else if (screen->mode == 4 && ui.fade_phase == kSlFadeBlack) {
        screen->mode = 5;
        front_end.exit_index = screen->result;
    }
}
