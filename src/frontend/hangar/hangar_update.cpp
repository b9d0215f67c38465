/*
 * Runs the hangar as a chain of steps: hangar_screen_update looks at the screen's step once an
 * update and hands it to one function that reads input, draws and may choose the next step. Entry
 * leads through a fade-in to the card list or straight to a panel, and list, panel, unlock
 * question and message box lead to one another until a fade-out ends the visit. hangar_enter has
 * to run before the first update, because the entry step branches on the caller state it stores.
 * The player's garage is held as a copy on the screen from entry until hangar_leave writes it
 * back. An exit is only pending during the fade-out; the front end's exit index is set when that
 * has run out.
 */
#include <algorithm>
#include <numbers>
#include <span>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/hangar/hangar_screen.h"
#include "frontend/menu_input.h"
#include "frontend/state_id.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_textures.h"
#include "ui/stand/model_stand_state.h"
#include "ui/stand/model_stand_update.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

constexpr const char* kHangarBoxesLayout = "hangar";
constexpr std::int32_t kHuState = 14;
constexpr std::int32_t kHuTextureSets[] = {1680, 1654};
constexpr std::int32_t kHuStandPlace = 6;
constexpr SpriteRect kHuDragRect{40.0f, 70.0f, 330.0f, 200.0f, -1};
constexpr std::int32_t kHuPanelTexture = 1532;
constexpr std::int32_t kHuKeepPanelTexture = 1583;
// The pop-in grows for 4 updates and has settled by the 8th.
constexpr std::int32_t kHuPanelGrow = 4;
constexpr std::int32_t kHuPanelSettled = 8;
// Tab k starts at -745 + 72 k, so the tenth one, k = 9, starts at -97.
constexpr std::int32_t kHuTabFirstX = -745;
constexpr std::int32_t kHuTabStepX = 72;
constexpr std::int32_t kHuListFlags = 0x17;
constexpr std::int32_t kHuPanelFlags = 0x16;
// Tested against extra_buttons shifted up by 16, so this is bit 0x0400 of extra_buttons itself.
constexpr std::uint32_t kHuJumpToSelectedBit = 0x04000000u;

// Menu sounds, bank 0.
constexpr std::int32_t kHuCueMove = 3;
constexpr std::int32_t kHuCueAnswer = 4;
constexpr std::int32_t kHuCueAccept = 5;
constexpr std::int32_t kHuCueBack = 8;
constexpr std::int32_t kHuCueBought = 27;
constexpr std::int32_t kHuCueCard = 28;
constexpr std::int32_t kHuCueMachineMessage = 42;

// Messages: rows of "hangar_boxes".
constexpr std::int32_t kHuMessageMadePlayers = 0;
constexpr std::int32_t kHuMessageNotReady = 1;
constexpr std::int32_t kHuMessageUnlock = 2;
// Rows 3 and 4 are kHangarBoughtMessage and kHangarNoMoneyMessage, the answers of
// hangar_buy_garage.
constexpr std::int32_t kHuMessageAlreadyPlayers = 5;
constexpr std::int32_t kHuMessageNoWeapon = 7;

// Panel items.
constexpr std::int32_t kHuItemMakePlayers = 0;
constexpr std::int32_t kHuItemTestDrive = 1;
constexpr std::int32_t kHuItemSpec = 2;
// Garage and Back must stay the last two items in a row: the panel of an incomplete machine is the
// same menu cut down to the range that starts here.
constexpr std::int32_t kHuItemGarage = 3;
constexpr std::int32_t kHuItemBack = 4;
constexpr std::int32_t kHuKeepItemKeep = 0;
constexpr std::int32_t kHuKeepItemSpec = 1;
constexpr std::int32_t kHuKeepItemBack = 2;

// Exit indexes.
constexpr std::int32_t kHuExitGarageMenu = 0;
constexpr std::int32_t kHuExitAreaSelect = 1;
constexpr std::int32_t kHuExitGarage = 2;
constexpr std::int32_t kHuExitSpec = 3;
constexpr std::int32_t kHuExitKeepNone = 4;
constexpr std::int32_t kHuExitTestDrive = 5;
constexpr std::int32_t kHuExitKeepChosen = 6;

// Entry must stay the lowest value, since hangar_leave takes any higher step as proof that the
// entry step has run.
enum HangarStep : std::int32_t {
    kHuStepEntry = 0,
    kHuStepFadeIn,
    kHuStepList,
    kHuStepPanel,
    kHuStepUnlock,
    kHuStepMessage,
    kHuStepFadeOut,
    kHuStepDone,
};

// Null when the front end's current screen is not a hangar; the public functions test for that
// before they touch the screen.
HangarScreen* hu_hangar_of(FrontEnd& front_end)
{
    return std::get_if<HangarScreen>(&front_end.screen);
}

// Gives the right answer after a sub-screen only once the entry step has put the origin back into
// caller_state.
bool hu_from_keep(const HangarScreen& s)
{
    return s.caller_state == state_number(StateId::kKeepSv);
}

// Index 10, the exit card, and other values outside 0..9 give 0, so callers can pass the cursor
// unchecked.
std::int32_t hu_mark_of(const HangarScreen& s, std::int32_t garage)
{
    return garage >= 0 && garage < HangarScreen::kGarages ? s.marks[std::size_t(garage)] : 0;
}

bool hu_complete(const HangarScreen& s, std::int32_t garage)
{
    return (hu_mark_of(s, garage) & kGarageComplete) != 0;
}

// Without a world the marks keep their last values. The list and panel steps call this on every
// update, so a garage just bought counts as owned as soon as the list runs again.
void hu_refresh_marks(FrontEnd& front_end, HangarScreen& s)
{
    if (front_end.world == nullptr)
        return;
    for (std::int32_t g = 0; g < HangarScreen::kGarages; ++g)
        s.marks[std::size_t(g)] = garage_mark_if_owned(*front_end.catalogue, front_end.world->garages, g);
    s.marks_valid = true;
}

void hu_help_lines_set(Ui& ui, HangarScreen& s, std::int32_t mode, std::int32_t last)
{
    for (std::int32_t i = 0; i <= last; ++i)
        hangar_help_line_set(ui, s, mode, i);
}

// The list and the panels share one set of help lines, so each way back to the list has to refill
// them here or the panel's texts would stay.
void hu_list_help_set(Ui& ui, HangarScreen& s)
{
    hu_help_lines_set(ui, s, kHangarHelpList, HangarScreen::kExitCard);
}

// Needs the cursor and the marks in place first, since they decide which of the two texts is
// loaded.
void hu_machine_help_set(Ui& ui, HangarScreen& s)
{
    hu_help_lines_set(ui, s, hu_complete(s, s.cursor) ? kHangarHelpComplete : kHangarHelpIncomplete,
                      kHuItemBack);
}

// Picks the sprite and restarts the pop-in only; the caller sets the panel cursor, the help lines
// and the step.
void hu_panel_open(Ui& ui, HangarScreen& s)
{
    s.panel_timer.sprite = hu_from_keep(s) ? kHuKeepPanelTexture : kHuPanelTexture;
    ui_timer_start(ui, s.panel_timer, false, 0, 0, 1.0f, 1.0f);
}

// message indexes the boxes unchecked here, so it must be 0..7. The step given in then is entered
// once the player confirms the box.
void hu_show_message(HangarScreen& s, std::int32_t message, std::int32_t then)
{
    s.message = message;
    s.step_after_message = then;
    ui_hide_text_block(s.boxes[std::size_t(message)]);
    s.step = kHuStepMessage;
}

// Fades for half a cadence, and the exit takes effect only when hu_step_fade_out has counted down.
// With a cadence of 60 the countdown starts at 30 and drops below zero on the 31st update.
void hu_begin_leave(Ui& ui, HangarScreen& s, std::int32_t exit)
{
    s.countdown = ui.cadence / 2;
    ui_begin_fade(ui, 0, float(s.countdown));
    s.pending_exit = exit;
    s.step = kHuStepFadeOut;
}

// The cursor has to change before the offset is taken, because the offset is measured from the x
// of the card that is now the cursor card. That lets a slide start from the middle of another one
// without a jump.
void hu_cursor_to(HangarScreen& s, std::int32_t cursor)
{
    s.previous_cursor = s.cursor;
    s.cursor = cursor;
    s.slide_counter = 0;
    s.slide_offset = hangar_slide_offset(s);
}

void hu_draw_help(Ui& ui, HangarScreen& s, std::int32_t line)
{
    if (line >= 0 && line < HangarScreen::kCards)
        ui_draw_text_box(ui, s.help_lines[std::size_t(line)], 0xFFF0F0F0u, 263);
}

// Sets up the whole screen in one update and chooses where the visit begins. Marks are refreshed
// before the switch, which needs them for the help lines, and a panel cursor other than 0 tells
// the fade-in to end in the panel.
void hu_step_entry(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    for (const std::int32_t set : kHuTextureSets)
        ui_use_texture_set(ui, set, -1);
    ui_timeline_start(ui, s.list, "level_meter_a");
    s.list_ready_tick = -1;
    // The counter starts at its limit, so the cards stand at rest and the list takes cursor input
    // at once.
    s.slide_counter = hangar_slide_limit(ui.cadence);
    s.slide_offset = 0.0f;
    if (front_end.world != nullptr) {
        // Repair comes before the reads, so the copied selection, the marks and the machine
        // classes below all come from the repaired garages.
        garages_repair(front_end.world->garages);
        s.selected_garage = front_end.world->garages.selected;
    }
    ModelStand& stand = *front_end.stand;
    read_model_viewer_layout(ui, stand, kHuStandPlace);
    model_stand_set_drag_rect(stand, kHuDragRect);
    model_stand_clear_highlights(stand);
    ui_timer_init(s.panel_timer, kHuPanelTexture, kHuPanelGrow, kHuPanelSettled);
    hu_refresh_marks(front_end, s);
    if (front_end.world != nullptr) {
        const Garages& garages = front_end.world->garages;
        // Classes are worked out once per visit, unlike the marks, which are refreshed while the
        // screen runs.
        for (std::int32_t g = 0; g < HangarScreen::kGarages; ++g)
            s.machine_class[std::size_t(g)] =
                garage_build_class(*front_end.catalogue, garages.owned, garages.builds[std::size_t(g)]);
    }
    for (std::int32_t b = 0; b < HangarScreen::kBoxes; ++b)
        ui_text_block(s.boxes[std::size_t(b)], ui, kHangarBoxesLayout, "hangar_boxes", b);

    const std::int32_t hangar = front_end.hangar_garage;
    // The garage noted before a sub-screen was opened; a value outside 0..10, such as -1, falls
    // back to the first card.
    const std::int32_t g = hangar >= 0 && hangar <= HangarScreen::kExitCard ? hangar : 0;
    // After a sub-screen, caller_state names that sub-screen, so the origin saved on the way out
    // replaces it. For example, area select, hangar, spec and back gives area select again, and
    // the exit card still leads there.
    switch (StateId(s.caller_state)) {
    case StateId::kAssemble:
        s.caller_state = front_end.hangar_origin;
        s.cursor = g;
        // The cursor returns to the item that opened the sub-screen. The machine may have become
        // complete or incomplete meanwhile, hence the help lines chosen by its mark.
        s.panel_cursor = kHuItemGarage;
        hu_machine_help_set(ui, s);
        hu_panel_open(ui, s);
        break;
    case StateId::kSpecGantrek:
        s.caller_state = front_end.hangar_origin;
        s.cursor = g;
        // Has to follow the line that restores caller_state, or the keep panel would not be
        // recognised. Spec is item 1 there and item 2 on the machine panel.
        if (hu_from_keep(s)) {
            s.panel_cursor = kHuKeepItemSpec;
            hu_help_lines_set(ui, s, kHangarHelpKeep, kHuKeepItemBack);
        } else {
            s.panel_cursor = kHuItemSpec;
            hu_help_lines_set(ui, s, kHangarHelpComplete, kHuItemBack);
        }
        hu_panel_open(ui, s);
        break;
    case StateId::kTestDrive:
        s.caller_state = front_end.hangar_origin;
        s.cursor = g;
        s.panel_cursor = kHuItemTestDrive;
        hu_help_lines_set(ui, s, kHangarHelpComplete, kHuItemBack);
        hu_panel_open(ui, s);
        break;
    case StateId::kKeepSv:
        front_end.hangar_garage = -1;
        s.panel_cursor = 0;
        hu_list_help_set(ui, s);
        hu_panel_open(ui, s);
        break;
    default:
        s.cursor = 0;
        s.panel_cursor = 0;
        hu_list_help_set(ui, s);
        break;
    }
    s.cursor = std::min(s.cursor, HangarScreen::kExitCard);

    s.tabs.start = ui.tick;
    for (std::int32_t k = 0; k < HangarScreen::kGarages; ++k)
        s.tabs.x[std::size_t(k)] = kHuTabFirstX + kHuTabStepX * k;
    front_end_play_state_music(front_end, ui, kHuState);
    s.countdown = ui.cadence / 2;
    ui_fade_second_half(ui, float(s.countdown));
    s.step = kHuStepFadeIn;
}

// Panel cursor 0 doubles as the sign for the list: the panel is drawn and entered only for another
// value, which the entry step sets when coming back from a sub-screen.
void hu_step_fade_in(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    hangar_screen_draw(front_end, ui, s, false);
    if (s.panel_cursor != 0)
        hangar_garage_card_draw(ui, s);
    if (--s.countdown < 0) {
        ui_show_menu_song(ui, s.song);
        s.list_ready_tick = ui.tick;
        s.step = s.panel_cursor == 0 ? kHuStepList : kHuStepPanel;
    }
}

// The exit card leaves by one of three exits, depending on who opened the hangar. A garage card
// opens a panel, a message or the unlock question, depending on its mark and on whether a garage
// is being picked for keep.
void hu_list_accept(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    ui_play_sound(ui, 0, kHuCueAccept);
    if (s.cursor == HangarScreen::kExitCard) {
        if (s.caller_state == state_number(StateId::kAreaSelect)) {
            front_end.hangar_origin = state_number(StateId::kAreaSelect);
            hu_begin_leave(ui, s, kHuExitAreaSelect);
        } else if (hu_from_keep(s)) {
            // The exit card's own number, 10, is left as the garage, so it differs from the 0..9
            // of a real choice.
            front_end.hangar_garage = HangarScreen::kExitCard;
            front_end.hangar_origin = state_number(StateId::kKeepSv);
            hu_begin_leave(ui, s, kHuExitKeepNone);
        } else {
            front_end.hangar_origin = s.caller_state;
            hu_begin_leave(ui, s, kHuExitGarageMenu);
        }
        return;
    }
    const std::int32_t mark = hu_mark_of(s, s.cursor);
    // These two marks are compared as whole values, while complete and no weapon are tested as
    // single bits.
    const bool owned = mark != kGarageNotOwned && mark != kGarageOutOfRange;
    if (hu_from_keep(s)) {
        // The order decides the message: a locked or incomplete garage is not ready, and only a
        // complete machine is checked for a weapon. The unlock question is not asked on this path.
        if (!owned || (mark & kGarageComplete) == 0) {
            hu_show_message(s, kHuMessageNotReady, kHuStepList);
        } else if ((mark & kGarageNoWeapon) != 0) {
            hu_show_message(s, kHuMessageNoWeapon, kHuStepList);
        } else {
            hu_help_lines_set(ui, s, kHangarHelpKeep, kHuKeepItemBack);
            s.panel_cursor = 0;
            hu_panel_open(ui, s);
            s.step = kHuStepPanel;
        }
        return;
    }
    s.panel_cursor = 0;
    if (owned) {
        hu_machine_help_set(ui, s);
        hu_panel_open(ui, s);
        s.step = kHuStepPanel;
    } else {
        hu_help_lines_set(ui, s, kHangarHelpUnlock, 1);
        // The question opens on no, so pressing accept twice in a row does not spend money.
        s.panel_cursor = 1;
        s.step = kHuStepUnlock;
    }
}

// Moves the cursor, refreshes the marks, draws, and then reads the buttons, so accept acts on the
// card and mark just drawn.
void hu_step_list(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    // Pad, pointer and wheel moves wait until the running slide is complete: 8 updates at a
    // cadence of 60, 16 at 30. Accept, back and the jump below are read during a slide too.
    if (s.slide_counter >= hangar_slide_limit(ui.cadence)) {
        s.previous_cursor = s.cursor;
        const std::int32_t moved = ui_menu_move(ui, &s.cursor, 0, HangarScreen::kCards, kHuListFlags, 0,
                                                kHuCueMove, std::span<const SpriteRect>(s.list_rects));
        // The wheel counts only when the menu did not move. Adding 10 modulo 11 is one card back,
        // so 5 becomes 4 and 0 becomes the exit card 10; the other way 10 becomes 0.
        if (moved == 0 && ui.pointer.wheel != 0) {
            s.cursor =
                (s.cursor + (ui.pointer.wheel > 0 ? HangarScreen::kCards - 1 : 1)) % HangarScreen::kCards;
            ui_play_sound(ui, 0, kHuCueMove);
        }
        if (s.cursor != s.previous_cursor) {
            ui_play_sound(ui, 0, kHuCueCard);
            s.slide_counter = 0;
            s.slide_offset = hangar_slide_offset(s);
        }
    }
    hu_refresh_marks(front_end, s);
    hangar_screen_draw(front_end, ui, s, true);
    hu_draw_help(ui, s, s.cursor == HangarScreen::kExitCard ? HangarScreen::kExitCard : 0);

    if (ui_accept_pressed(ui, &s.list_rects[std::size_t(s.cursor)])) {
        hu_list_accept(front_end, ui, s);
        return;
    }
    // Back does not leave by itself. It moves the cursor to the exit card, silently if it is
    // already there, and accept then leaves.
    if (ui_back_pressed(ui)) {
        if (s.cursor != HangarScreen::kExitCard) {
            ui_play_sound(ui, 0, kHuCueBack);
            ui_play_sound(ui, 0, kHuCueCard);
        }
        hu_cursor_to(s, HangarScreen::kExitCard);
        return;
    }
    const std::uint32_t wide = std::uint32_t(ui.extra_buttons) << 16;
    if ((wide & kHuJumpToSelectedBit) != 0 && s.selected_garage >= 0 &&
        s.selected_garage <= HangarScreen::kExitCard)
        hu_cursor_to(s, s.selected_garage);
}

// Three menus share this step: the keep panel with items 0..2, a complete machine's with 0..4 and
// an incomplete one's with 3..4. Accept acts on the item, while back only moves the cursor to the
// back item.
void hu_step_panel(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    const bool keep = hu_from_keep(s);
    const bool whole = hu_complete(s, s.cursor);
    const std::int32_t before = s.panel_cursor;
    std::int32_t moved = 0;
    if (keep) {
        moved = ui_menu_move(ui, &s.panel_cursor, 0, 3, kHuPanelFlags, 0, kHuCueMove,
                             std::span<const SpriteRect>(s.panel_rects).first(3));
    } else if (whole) {
        moved = ui_menu_move(ui, &s.panel_cursor, 0, HangarScreen::kPanelItems, kHuPanelFlags, 0, kHuCueMove,
                             std::span<const SpriteRect>(s.panel_rects));
    } else {
        // The rectangles are cut to start at item 3 as well, so that the first one passed belongs
        // to the first row of the range.
        moved = ui_menu_move(ui, &s.panel_cursor, kHuItemGarage, 2, kHuPanelFlags, 0, kHuCueMove,
                             std::span<const SpriteRect>(s.panel_rects).subspan(kHuItemGarage));
    }
    if (moved != 0) {
        if (keep)
            hangar_help_line_set(ui, s, kHangarHelpKeep, s.panel_cursor);
        else if (whole)
            hangar_help_line_set(ui, s, kHangarHelpComplete, s.panel_cursor);
    }
    hu_refresh_marks(front_end, s);
    // Test drive is open only to the player's own machine, so the cursor steps over it: coming
    // from item 0 it goes on to 2, coming from any other it goes to 0.
    if (!keep && s.cursor != s.selected_garage && s.panel_cursor == kHuItemTestDrive) {
        s.panel_cursor = before == kHuItemMakePlayers ? kHuItemSpec : kHuItemMakePlayers;
        hangar_help_line_set(ui, s, kHangarHelpComplete, s.panel_cursor);
    }
    hangar_screen_draw(front_end, ui, s, false);
    hangar_garage_card_draw(ui, s);
    hu_draw_help(ui, s, s.panel_cursor);

    // The clamp keeps the index inside the five rectangles whatever the cursor holds.
    const std::int32_t item = std::clamp(s.panel_cursor, 0, HangarScreen::kPanelItems - 1);
    if (ui_accept_pressed(ui, &s.panel_rects[std::size_t(item)])) {
        if (keep) {
            ui_play_sound(ui, 0, kHuCueAccept);
            if (s.panel_cursor == kHuKeepItemKeep) {
                front_end.hangar_origin = state_number(StateId::kKeepSv);
                front_end.hangar_garage = s.cursor;
                hu_begin_leave(ui, s, kHuExitKeepChosen);
            } else if (s.panel_cursor == kHuKeepItemSpec) {
                front_end.hangar_garage = s.cursor;
                // The garage, the spec machine and the origin are all set before the fade-out,
                // since the entry step reads the garage and origin to reopen this panel.
                hangar_spec_machine_set(front_end, s.cursor);
                front_end.hangar_origin = s.caller_state;
                hu_begin_leave(ui, s, kHuExitSpec);
            } else {
                hu_list_help_set(ui, s);
                s.step = kHuStepList;
            }
            return;
        }
        switch (s.panel_cursor) {
        case kHuItemMakePlayers:
            // Without a held core, accept has no effect here and makes no sound; control goes on
            // to the back check.
            if (front_end.world == nullptr || !garage_core_held(front_end.world->garages, s.cursor))
                break;
            ui_play_sound(ui, 0, kHuCueAccept);
            // Nothing is selected yet: the message step changes the player's machine when the box
            // is confirmed. A machine that is already the player's returns to its panel instead of
            // the list.
            if (s.cursor == s.selected_garage)
                hu_show_message(s, kHuMessageAlreadyPlayers, kHuStepPanel);
            else
                hu_show_message(s, kHuMessageMadePlayers, kHuStepList);
            return;
        case kHuItemTestDrive:
            if (s.cursor != s.selected_garage)
                break;
            ui_play_sound(ui, 0, kHuCueAccept);
            front_end.hangar_origin = s.caller_state;
            front_end.hangar_garage = s.cursor;
            hu_begin_leave(ui, s, kHuExitTestDrive);
            return;
        case kHuItemSpec:
            ui_play_sound(ui, 0, kHuCueAccept);
            front_end.hangar_garage = s.cursor;
            hangar_spec_machine_set(front_end, s.cursor);
            front_end.hangar_origin = s.caller_state;
            hu_begin_leave(ui, s, kHuExitSpec);
            return;
        case kHuItemGarage:
            ui_play_sound(ui, 0, kHuCueAccept);
            front_end.hangar_origin = s.caller_state;
            front_end.hangar_garage = s.cursor;
            hu_begin_leave(ui, s, kHuExitGarage);
            return;
        default:
            ui_play_sound(ui, 0, kHuCueAccept);
            hu_list_help_set(ui, s);
            s.step = kHuStepList;
            return;
        }
    }
    if (ui_back_pressed(ui)) {
        const std::int32_t back = keep ? kHuKeepItemBack : kHuItemBack;
        if (s.panel_cursor != back)
            ui_play_sound(ui, 0, kHuCueMove);
        s.panel_cursor = back;
    }
}

// Answer 0 is yes and 1 is no. Back only moves the cursor to no, so closing the question takes an
// accept.
void hu_step_unlock(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    TextBlock& box = s.boxes[kHuMessageUnlock];
    std::array<SpriteRect, 2> answers{};
    ui_text_block_choice_rects(ui, box, answers);
    if (ui_menu_move(ui, &s.panel_cursor, 0, 2, kHuListFlags, 0, kHuCueAnswer,
                     std::span<const SpriteRect>(answers)) != 0)
        hangar_help_line_set(ui, s, kHangarHelpUnlock, s.panel_cursor);
    hangar_screen_draw(front_end, ui, s, false);
    ui_draw_text_block_choice(ui, box, s.panel_cursor == 1);
    hu_draw_help(ui, s, s.panel_cursor);

    const std::int32_t answer = std::clamp(s.panel_cursor, 0, 1);
    if (ui_accept_pressed(ui, &answers[std::size_t(answer)])) {
        ui_play_sound(ui, 0, kHuCueAccept);
        ui_hide_text_block(box);
        if (answer == 0 && front_end.world != nullptr) {
            const std::int32_t message =
                hangar_buy_garage(front_end.world->story, front_end.world->garages, s.cursor);
            if (message == kHangarBoughtMessage)
                ui_play_sound(ui, 0, kHuCueBought);
            // Both 3 (bought) and 4 (too little money) show a box and then the list. A result of
            // -1, like the answer no, goes to the list directly.
            if (message >= 0) {
                hu_show_message(s, message, kHuStepList);
                return;
            }
        }
        hu_list_help_set(ui, s);
        s.step = kHuStepList;
        return;
    }
    if (ui_back_pressed(ui)) {
        if (s.panel_cursor == 0)
            ui_play_sound(ui, 0, kHuCueAnswer);
        s.panel_cursor = 1;
    }
}

// Accept is the only way out of a message. Its effect is applied at that moment, before the step
// noted by hu_show_message is entered.
void hu_step_message(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    hangar_screen_draw(front_end, ui, s, false);
    // These two messages were raised from the machine panel, which stays visible behind them; the
    // purchase messages keep the unlock question's help line instead.
    if (s.message == kHuMessageMadePlayers || s.message == kHuMessageAlreadyPlayers)
        hangar_garage_card_draw(ui, s);
    if (s.message == kHangarBoughtMessage || s.message == kHangarNoMoneyMessage)
        hu_draw_help(ui, s, s.panel_cursor);
    TextBlock& box = s.boxes[std::size_t(std::clamp(s.message, 0, HangarScreen::kBoxes - 1))];
    ui_draw_text_block_confirm(ui, box);
    const SpriteRect arrow = ui_text_block_confirm_rect(ui, box);
    if (!ui_accept_pressed(ui, &arrow))
        return;
    ui_play_sound(ui, 0, kHuCueAccept);
    ui_hide_text_block(box);
    if (s.message == kHuMessageMadePlayers) {
        ui_play_sound(ui, 0, kHuCueMachineMessage);
        // Both the screen's copy and the world's value change, because hangar_leave later writes
        // the copy over the world's.
        s.selected_garage = s.cursor;
        if (front_end.world != nullptr)
            front_end.world->garages.selected = s.cursor;
    } else if (s.message == kHuMessageNotReady) {
        ui_play_sound(ui, 0, kHuCueMachineMessage);
    }
    // Going back to the panel needs no refill, as its help lines are still loaded.
    if (s.step_after_message == kHuStepList)
        hu_list_help_set(ui, s);
    s.step = s.step_after_message;
    s.message = -1;
}

void hu_step_fade_out(FrontEnd& front_end, Ui& ui, HangarScreen& s)
{
    hangar_screen_draw(front_end, ui, s, false);
    // Exits taken from a panel keep drawing it while fading; those taken from the exit card had
    // none open.
    const std::int32_t e = s.pending_exit;
    if (e == kHuExitGarage || e == kHuExitSpec || e == kHuExitTestDrive || e == kHuExitKeepChosen)
        hangar_garage_card_draw(ui, s);
    if (--s.countdown < 0) {
        s.song.shown = false;
        ui_stop_music(ui);
        s.step = kHuStepDone;
        front_end.exit_index = s.pending_exit;
    }
}

// The machines turn on their own unless the pointer holds the stand; a drag turns the cursor's.
void hu_stand_turn(ModelStand& stand, HangarScreen& s)
{
    // Spin is in degrees and the angle in radians: 0.4 degrees adds about 0.007 an update.
    if (!model_stand_held(stand)) {
        for (std::int32_t g = 0; g < HangarScreen::kGarages; ++g)
            s.machine_angle[std::size_t(g)] +=
                s.machine_spin[std::size_t(g)] * std::numbers::pi_v<float> / 180.0f;
    }
    // The exit card, 10, has no machine, so the hand turn must not be stored for it.
    if (s.cursor >= 0 && s.cursor < HangarScreen::kGarages)
        s.machine_angle[std::size_t(s.cursor)] += model_stand_hand_turn(stand);
    model_stand_count_update(stand);
}

} // namespace

// Keeps the previous state for the entry step, which does the actual setup on the first update.
void hangar_enter(FrontEnd& front_end, Ui&)
{
    if (HangarScreen* s = hu_hangar_of(front_end))
        s->caller_state = front_end.previous_state;
}

void hangar_screen_update(FrontEnd& front_end, Ui& ui)
{
    HangarScreen* found = hu_hangar_of(front_end);
    if (found == nullptr)
        return;
    HangarScreen& s = *found;
    ModelStand& stand = *front_end.stand;
    // The stand can be dragged only in the list. In all other steps the drag is cleared before the
    // step runs, so a hold does not carry over into a panel or a fade.
    if (s.step == kHuStepList) {
        model_stand_drag(ui, stand);
    } else {
        model_stand_drag_clear(stand);
    }
    switch (s.step) {
    case kHuStepEntry:
        hu_step_entry(front_end, ui, s);
        break;
    case kHuStepFadeIn:
        hu_step_fade_in(front_end, ui, s);
        break;
    case kHuStepList:
        hu_step_list(front_end, ui, s);
        break;
    case kHuStepPanel:
        hu_step_panel(front_end, ui, s);
        break;
    case kHuStepUnlock:
        hu_step_unlock(front_end, ui, s);
        break;
    case kHuStepMessage:
        hu_step_message(front_end, ui, s);
        break;
    case kHuStepFadeOut:
        hu_step_fade_out(front_end, ui, s);
        break;
    // Once the fade-out is done the screen is still drawn on each update until the front end
    // leaves it.
    default:
        hangar_screen_draw(front_end, ui, s, false);
        break;
    }
    // Runs after the step, so a hand turn goes to the machine of the cursor as it now stands.
    hu_stand_turn(stand, s);
}

// selected_garage is -1 until the entry step has read the world, so writing it back earlier would
// wipe the player's selection. The stand, music and clear colour are reset in any case.
void hangar_leave(FrontEnd& front_end, Ui& ui)
{
    HangarScreen* s = hu_hangar_of(front_end);
    // Only a hangar that took the selection at its entry hands it back.
    if (s != nullptr && s->step > kHuStepEntry && front_end.world != nullptr)
        front_end.world->garages.selected = s->selected_garage;
    model_stand_reset(*front_end.stand);
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}
