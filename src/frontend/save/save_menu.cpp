/*
 * Runs the save menu as a step machine. The first update loads textures, help text and slots and
 * starts the fade, later ones only draw until it ends, and from then on input is handled before
 * drawing. While running, the mode in the slot list decides who gets the input: the slot row, the
 * return button, the question or the message. A write is started from a slot without a file or by
 * agreeing to the question, and it ends in a message that has to be accepted. Leaving stores an
 * exit choice, fades out and hands the choice on once the screen is black.
 */
#include "frontend/save/save_menu.h"

#include <array>
#include <cstdio>
#include <string>
#include <variant>

#include <SDL3/SDL_log.h>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "save/save_slots.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_number_boxes.h"

namespace {

constexpr std::int32_t kSaveStepStart = 0;
constexpr std::int32_t kSaveStepFadingIn = 1;
constexpr std::int32_t kSaveStepRunning = 2;
constexpr std::int32_t kSaveStepFadingOut = 3;
constexpr std::int32_t kSaveStepDone = 4;
// The fade_phase that ends the way out; the way in waits for 0 instead.
constexpr std::int32_t kSaveFadeBlack = 2;

constexpr std::array<std::int32_t, 2> kSaveTextureSets = {1665, 1680};
constexpr std::int32_t kSaveMusicTrack = 12;
constexpr const char* kSaveLayout = "save";
constexpr std::int32_t kSaveBlockQuestion = 0;
constexpr std::int32_t kSaveBlockFailed = 1;
constexpr std::int32_t kSaveBlockSaved = 2;
constexpr std::int32_t kSaveSlotArea = 2313;
constexpr std::int32_t kSaveReturnButton = 2323;
constexpr std::uint32_t kSaveHelpColour = 0xFFF0F0F0u;
constexpr std::int32_t kSaveHelpLayer = 263;
constexpr std::int32_t kSaveBoxesLayer = 264;
constexpr std::uint32_t kSavePulse = 0x2000;
// The drawing indexes rows 0 to 3 directly, so a table with fewer rows than this is not drawn from
// at all.
constexpr std::size_t kSaveSlotRows = 4; // the slot row, the frame, the return highlight, the top

// Horizontal or vertical, with repeat, wrapping on a fresh press, the stick too.
constexpr int kSaveAcross = 0x1 | 0x2 | 0x4 | 0x10;
// Differs from the mask above only by the missing 0x1, so the slot row and the mode can be moved
// by separate calls in one update.
constexpr int kSaveUpDown = 0x2 | 0x4 | 0x10;
constexpr std::int32_t kSaveCueMode = 3;
constexpr std::int32_t kSaveCueSlot = 4;
constexpr std::int32_t kSaveCueConfirm = 5;

// Gives the menu's record, first replacing whatever other screen's record the variant holds. The
// reference lasts only until front_end.screen is given another kind of record.
SaveMenuScreen& save_screen(FrontEnd& front_end)
{
    if (!std::holds_alternative<SaveMenuScreen>(front_end.screen))
        front_end.screen = SaveMenuScreen{};
    return std::get<SaveMenuScreen>(front_end.screen);
}

// Scales the fade with the cadence, so a cadence of 2 gives a speed of 1.0. The way in and the way
// out share it.
float save_fade_speed(const Ui& ui)
{
    return float(ui.cadence) * 0.5f;
}

// The slot row and the return button, for the pointer.
std::array<SpriteRect, 2> save_mode_rects(const Ui& ui)
{
    return {ui_sprite_rect(ui, kSaveSlotArea, false, 256.0f, 107.0f),
            ui_sprite_rect(ui, kSaveReturnButton, false, 400.0f, 318.0f)};
}

void save_open_box(Ui& ui, SaveSlotList& list, std::int32_t block)
{
    ui_text_block(list.box, ui, kSaveLayout, "save_menu_boxes", block);
    ui_hide_text_block(list.box);
}

// The range of 2 from kSaveMenuChoosing covers modes 0 and 1 only, so those two have to stay
// neighbours, and the rectangles have to be in the same order. The box modes, 2 and up, are
// entered by assignment.
void save_move_mode(Ui& ui, SaveSlotList& list, const std::array<SpriteRect, 2>& rects)
{
    ui_menu_move(ui, &list.mode, kSaveMenuChoosing, 2, kSaveUpDown, 0, kSaveCueMode, rects);
}

void save_choosing(FrontEnd& front_end, Ui& ui, SaveSlotList& list, const std::array<SpriteRect, 2>& rects)
{
    // The mode is moved only when the slot move returns 0, so one update does not change both.
    if (ui_menu_move(ui, &list.cursor, 0, kSaveSlotCount, kSaveAcross, 0, kSaveCueSlot) == 0)
        save_move_mode(ui, list, rects);
    // If the move went to the return button, the rest is skipped, or an accept in the same update
    // would act on the slot just left.
    if (list.mode != kSaveMenuChoosing)
        return;
    if (ui_accept_pressed(ui, &rects[0])) {
        ui_play_sound(ui, 0, kSaveCueConfirm);
        // A slot without a file has nothing to lose and is written at once. Other codes, a damaged
        // file included, go through the question.
        if (list.codes[std::size_t(list.cursor)] == kSaveSlotMissing) {
            save_menu_do_save(front_end, ui);
            return;
        }
        save_open_box(ui, list, kSaveBlockQuestion);
        list.mode = kSaveMenuAsking;
        // The question opens on the refusing side, 1, so a second quick accept does not replace
        // the file.
        list.choice = 1;
    } else if (ui_back_pressed(ui)) {
        // Back does not leave the menu; it only goes to the return button, which still needs an
        // accept.
        list.mode = kSaveMenuReturn;
        ui_play_sound(ui, 0, kSaveCueMode);
    }
}

void save_on_return(FrontEnd& front_end, Ui& ui, SaveSlotList& list, const std::array<SpriteRect, 2>& rects)
{
    save_move_mode(ui, list, rects);
    // The move above may have gone back to the slot row, in which case an accept no longer means
    // leaving.
    if (list.mode != kSaveMenuReturn || !ui_accept_pressed(ui, &rects[1]))
        return;
    ui_play_sound(ui, 0, kSaveCueConfirm);
    list.exit_choice = 0;
    ui_begin_fade(ui, 0, save_fade_speed(ui));
    // The step ends input handling from the next update on. The exit choice set above is passed on
    // only when the fade has finished.
    screen_head(front_end.screen).step = kSaveStepFadingOut;
}

// A pad accept, or a click on the button when it shows.
bool save_box_accept(const Ui& ui, const SpriteRect& button, bool shown)
{
    const SpriteRect none{};
    return ui_accept_pressed(ui, shown ? &button : &none);
}

void save_asking(FrontEnd& front_end, Ui& ui, SaveSlotList& list)
{
    std::array<SpriteRect, 2> buttons{};
    ui_text_block_choice_rects(ui, list.box, buttons);
    const bool shown = list.box.done;
    // The pointer gets the two buttons only once the box is done; before that an empty span leaves
    // it nothing to hit, while the choice can still be moved.
    ui_menu_move(ui, &list.choice, 0, 2, kSaveAcross, 0, kSaveCueSlot,
                 shown ? std::span<const SpriteRect>(buttons) : std::span<const SpriteRect>());
    // The rectangle is picked after the move, so a click is tested against the button that is
    // selected now.
    if (save_box_accept(ui, buttons[std::size_t(list.choice == 0 ? 0 : 1)], shown)) {
        ui_play_sound(ui, 0, kSaveCueConfirm);
        if (list.choice == 0)
            save_menu_do_save(front_end, ui);
        else
            list.mode = kSaveMenuChoosing;
    } else if (ui_back_pressed(ui)) {
        // Back selects the refusing side but keeps the box open; an accept is needed to close it.
        list.choice = 1;
        ui_play_sound(ui, 0, kSaveCueSlot);
    }
}

void save_acknowledging(FrontEnd& front_end, Ui& ui, SaveSlotList& list)
{
    if (!save_box_accept(ui, ui_text_block_confirm_rect(ui, list.box), list.box.done))
        return;
    ui_play_sound(ui, 0, kSaveCueConfirm);
    // Only a written slot becomes the current one, and only when its message is accepted. The
    // cursor does not move while a box is open, so it still names the slot that was written.
    if (list.mode == kSaveMenuSaved)
        front_end.current_slot = list.cursor;
    list.mode = kSaveMenuChoosing;
}

void save_running(FrontEnd& front_end, Ui& ui)
{
    SaveSlotList& list = save_screen(front_end).list;
    const std::array<SpriteRect, 2> rects = save_mode_rects(ui);
    switch (list.mode) {
    case kSaveMenuChoosing:
        save_choosing(front_end, ui, list, rects);
        break;
    case kSaveMenuReturn:
        save_on_return(front_end, ui, list, rects);
        break;
    case kSaveMenuAsking:
        save_asking(front_end, ui, list);
        break;
    // Saved and failed both land here, as both only wait for an accept.
    default:
        save_acknowledging(front_end, ui, list);
        break;
    }
}

void save_start(FrontEnd& front_end, Ui& ui)
{
    SaveMenuScreen& screen = save_screen(front_end);
    SaveSlotList& list = screen.list;
    for (const std::int32_t set : kSaveTextureSets)
        ui_use_texture_set(ui, set, -1);
    const std::int32_t slot = front_end.current_slot;
    // Starts on the slot in play when there is one: 2 stays 2, while -1 or 3 falls back to 0.
    list.cursor = slot >= 0 && slot < kSaveSlotCount ? slot : 0;
    list.mode = kSaveMenuChoosing;
    list.choice = 1;
    ui_timeline_start(ui, screen.level_meter, "level_meter_a");
    ui_play_music(ui, kSaveMusicTrack, true);
    ui_show_menu_song(ui, screen.song);
    std::string help;
    ui_table_text(help, ui, kSaveLayout, "save_menu_help_lines", 0);
    ui_text_box(ui, list.help, 0, 72, help, 0, 0, 640, 480);
    // The slots have to be read before the step changes, because the next update already draws
    // from their codes and snapshots.
    scan_save_slots(front_end, list);
    ui_fade_second_half(ui, save_fade_speed(ui));
    screen.step = kSaveStepFadingIn;
}

} // namespace

// Only notes the state the player came from; the loading waits for the first update, in
// save_start.
void save_menu_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    save_screen(front_end).list.entered_from = front_end.previous_state;
}

void save_menu_update(FrontEnd& front_end, Ui& ui)
{
    SaveMenuScreen& screen = save_screen(front_end);
    switch (screen.step) {
    case kSaveStepStart:
        save_start(front_end, ui);
        break;
    case kSaveStepFadingIn:
        save_menu_draw_screen(front_end, ui);
        // Input is ignored until the fade has ended, since save_running is not called in this
        // step.
        if (ui.fade_phase == 0)
            screen.step = kSaveStepRunning;
        break;
    case kSaveStepRunning:
        // Input comes first so that the picture shows its result in the same update.
        save_running(front_end, ui);
        save_menu_draw_screen(front_end, ui);
        break;
    case kSaveStepFadingOut:
        save_menu_draw_screen(front_end, ui);
        if (ui.fade_phase == kSaveFadeBlack) {
            screen.step = kSaveStepDone;
            // The exit is given only at black, so the change of state is not seen. The done step
            // then keeps drawing.
            front_end.exit_index = screen.list.exit_choice;
        }
        break;
    default:
        save_menu_draw_screen(front_end, ui);
        break;
    }
}

void save_menu_leave(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    ui_stop_music(ui);
}

void save_menu_do_save(FrontEnd& front_end, Ui& ui)
{
    SaveSlotList& list = save_screen(front_end).list;
    std::string error;
    // Without a world or options nothing is written, and the failed message opens as for a write
    // that went wrong.
    const bool saved =
        front_end.world != nullptr && front_end.game_options != nullptr &&
        save_write_file(front_end.saves, list.cursor, *front_end.world, *front_end.game_options, error);
    if (saved) {
        // The list draws from memory, so it has to be read again to show the game just written and
        // to have its slot ask next time.
        scan_save_slots(front_end, list);
        ui_text_block(list.box, ui, kSaveLayout, "save_menu_boxes", kSaveBlockSaved);
        list.mode = kSaveMenuSaved;
    } else {
        SDL_Log("save: slot %d: %s", int(list.cursor), error.c_str());
        ui_text_block(list.box, ui, kSaveLayout, "save_menu_boxes", kSaveBlockFailed);
        list.mode = kSaveMenuFailed;
    }
    ui_hide_text_block(list.box);
}

void save_menu_draw_screen(FrontEnd& front_end, Ui& ui)
{
    SaveMenuScreen& screen = save_screen(front_end);
    SaveSlotList& list = screen.list;
    ui_draw_layout_sprites(ui, ui_table_rows(ui, kSaveLayout, "save_menu_sprites", 0));
    ui_draw_text_box(ui, list.help, kSaveHelpColour, kSaveHelpLayer);
    // On the return button the slot's details and its row are left out and the return highlight is
    // drawn instead.
    const bool on_return = list.mode == kSaveMenuReturn;
    if (!on_return)
        draw_save_slot_list(front_end, ui, list);
    if (front_end.world != nullptr) {
        ui_draw_day_box(ui, *front_end.world, kSaveBoxesLayer);
        ui_draw_money_box(ui, *front_end.world, kSaveBoxesLayer);
    }
    if (const LayoutTable* rows = ui_find_table(ui, kSaveLayout, "save_menu_slot_sprites");
        rows != nullptr && rows->sprites.size() >= kSaveSlotRows) {
        if (!on_return) {
            // The flags are changed on a copy, as the table's row is shared and has to keep its
            // own values.
            LayoutSprite slot_row = rows->sprites[1];
            // The bit is set or cleared explicitly, so the row pulses only while a slot is being
            // chosen, whatever the table says.
            if (list.mode == kSaveMenuChoosing)
                slot_row.flags |= kSavePulse;
            else
                slot_row.flags &= ~kSavePulse;
            ui_draw_layout_sprite(ui, slot_row);
        }
        ui_draw_layout_sprite(ui, rows->sprites[0]);
        if (on_return)
            ui_draw_layout_sprite(ui, rows->sprites[2]);
        ui_draw_layout_sprite(ui, rows->sprites[3]);
    }
    if (list.mode == kSaveMenuAsking)
        ui_draw_text_block_choice(ui, list.box, list.choice != 0);
    else if (list.mode == kSaveMenuSaved || list.mode == kSaveMenuFailed)
        ui_draw_text_block_confirm(ui, list.box);
    ui_timeline_draw(ui, screen.level_meter);
    ui_update_song(ui, screen.song);
}
