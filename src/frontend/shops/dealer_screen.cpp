/*
 * Runs the dealer screen as a state machine kept in DealerScreen. dealer_enter resets it, the
 * first dealer_update sets it up through dealer_begin, and each later update runs the function for
 * d.step, which draws the frame, reads input and may choose the step for the next update. The
 * purchase steps work on the same object. Leaving counts down under a fade, then publishes the
 * result as exit_index and rests in kDealerDone until dealer_leave clears up.
 */
#include "frontend/shops/dealer_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/menu_input.h"
#include "frontend/screen_script.h"
#include "frontend/shops/dealer_frame.h"
#include "frontend/shops/dealer_stock.h"
#include "frontend/shops/dealer_table.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/stand/model_stand_state.h"
#include "ui/stand/model_stand_update.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/stand/stand_draw.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kDsDealerState = 34;
constexpr std::int32_t kDsStandPlace = 2;
constexpr std::int32_t kDsTextureSets[] = {1680, 1645};
constexpr int kDsWrapFlags = kCursorHorizontal | kCursorRepeat | kCursorWrapOnPress | kCursorLeftStick;
constexpr SpriteRect kDsStandWide{340.0f, 96.0f, 640.0f, 330.0f};
// The narrow area starts at x 460, clear of the garage strip, whose right arrow reaches x 450;
// with the wide one a press there could also turn the stand.
constexpr SpriteRect kDsStandNarrow{460.0f, 96.0f, 640.0f, 330.0f};
constexpr std::uint32_t kDsHelpColour = 0xFFF2E8E8u;
constexpr std::int32_t kDsHelpLayer = 257;
constexpr std::int32_t kDsGreetingTexture = 1216;
constexpr std::int32_t kDsFarewellTexture = 1215;
constexpr std::int32_t kDsTalkPlate = 3134;
constexpr std::int32_t kDsGreetingUpdates = 60;
constexpr std::int32_t kDsTalkDelay = 10;
// The main menu has the talk at 0, the offers at 1 to 3 and leaving at 4.
constexpr std::int32_t kDsLeaveItem = 4;
constexpr std::int32_t kDsMachineBackItem = 2;
// Offer pictures share a table with the leg buttons and start at this entry, sixteen for each
// mode: mode 2 with display 5 reads 86 + 32 + 5 = 123.
constexpr std::int32_t kDsDisplayBase = 86;
constexpr std::int32_t kDsDisplayPerMode = 16;
constexpr std::size_t kDsSpecNameCodes = 8;

enum ds_Cue : std::int32_t {
    kDsCueMove = 3,
    kDsCueBack = 4,
    kDsCueAccept = 5,
    kDsCueTalkEnd = 8,
    kDsCueWelcome = 25,
    kDsCueLeave = 26,
    kDsCueGreeting = 44,
};

DealerScreen* ds_screen_of(FrontEnd& front_end)
{
    // Gives null when another screen is active, in which case the callers do nothing.
    return std::get_if<DealerScreen>(&front_end.screen);
}

void ds_draw_texture(Ui& ui, std::int32_t texture, float x, float y, std::int32_t blend, std::uint32_t colour)
{
    SpriteDraw sprite = ui_sprite(ui, texture);
    sprite.x = x;
    sprite.y = y;
    sprite.blend = blend;
    sprite.color = colour;
    ui_draw_sprite(ui, sprite);
}

std::uint32_t ds_white_with_alpha(float alpha)
{
    return (std::uint32_t(std::clamp(alpha, 0.0f, 255.0f)) << 24) | 0x00FFFFFFu;
}

void ds_draw_frame(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    // The highlighted button pulses only while the main menu has control or has just been accepted
    // for the talk.
    const bool menu = d.step == kDealerMainMenu || d.step == kDealerBeforeTalk;
    dealer_screen_draw(front_end, ui, d, menu ? 1 : 0);
}

// Row 0 of the screen rows: its numbers and its first string.
const std::vector<double>* ds_screen_row_numbers(Ui& ui)
{
    const LayoutTable* rows = ui_find_table(ui, kDealerLayout, "dealer_screen_rows");
    // The pointer leads into the layout table itself; null means the table or its first row is
    // absent, and callers must test for it.
    return rows != nullptr && !rows->row_numbers.empty() ? &rows->row_numbers[0] : nullptr;
}

void ds_menu_help_set(Ui& ui, DealerScreen& d, std::int32_t item)
{
    const std::int32_t line = item >= 1 && item <= DealerScreen::kOffers ? 1 : item;
    const std::vector<std::string> lines =
        dealer_table_strings(ui, "dealer_menu_help_lines", DealerScreen::kButtons);
    dealer_text_box(ui, d.menu_help[std::size_t(line)], lines[std::size_t(line)]);
}

void ds_machine_help_set(Ui& ui, DealerScreen& d, std::int32_t item)
{
    const std::vector<std::string> lines =
        dealer_table_strings(ui, "dealer_machine_menu_help_lines", DealerScreen::kMachineItems);
    dealer_text_box(ui, d.machine_help[std::size_t(item)], lines[std::size_t(item)]);
}

std::int32_t ds_help_line_of(std::int32_t item)
{
    // The same sharing as in ds_menu_help_set, with other values clamped, so the result can index
    // the help boxes directly.
    return item >= 1 && item <= DealerScreen::kOffers ? 1 : std::clamp(item, 0, kDsLeaveItem);
}

// dealer_begin restores these when the player comes back from the machine's details.
void ds_save_return(FrontEnd& front_end, const DealerScreen& d)
{
    front_end.dealer_return = {d.menu_cursor, d.plate, d.button_fade};
}

void ds_hand_over_spec(FrontEnd& front_end, const DealerScreen& d)
{
    SpecMachine& spec = front_end.spec_machine;
    // Both names are cleared before the machine is looked up, so an early return does not leave
    // the names of a machine shown before.
    spec.name.fill(-1);
    spec.chip_name.fill(-1);
    const ResolvedBuild* machine = dealer_offer_machine(front_end, d, d.plate);
    if (machine == nullptr)
        return;
    spec.build = *machine;
    if (const ChipRow* chip = catalogue_chip(*front_end.catalogue, machine->chip)) {
        // Copies at most eight codes and stops at -1; the rest keep the -1 from the fill.
        for (std::size_t i = 0; i < chip->name_glyphs.size() && i < kDsSpecNameCodes; ++i) {
            if (chip->name_glyphs[i] == -1)
                break;
            spec.chip_name[i] = chip->name_glyphs[i];
        }
    }
}

// Measures the buttons at their resting places from the second texture of each pair. The slide is
// ignored, so during it the rectangles are already where the buttons will stop.
std::array<SpriteRect, DealerScreen::kButtons> ds_menu_rects(Ui& ui, const DealerScreen& d)
{
    std::array<std::int32_t, DealerScreen::kButtons> textures{d.plain_button_texture, d.leg_buttons[0][1],
                                                              d.leg_buttons[1][1], d.leg_buttons[2][1],
                                                              d.machine_button_textures[1]};
    std::array<SpriteRect, DealerScreen::kButtons> rects{};
    for (std::int32_t j = 0; j < DealerScreen::kButtons; ++j) {
        const float x = float(dealer_table_int(ui, "dealer_menu_button_x", 2 * j));
        const float y = float(dealer_table_int(ui, "dealer_menu_button_x", 2 * j + 1));
        rects[std::size_t(j)] = ui_sprite_rect(ui, textures[std::size_t(j)], false, x, y);
    }
    return rects;
}

void ds_draw_fading_greeting(Ui& ui, const DealerScreen& d)
{
    ds_draw_texture(ui, kDsGreetingTexture, 115.0f, 178.0f, 260,
                    ds_white_with_alpha((1.0f - d.button_slide) * d.bar_slide * 255.0f));
}

// Waits for the fade-in, then goes on according to where the player came from: back into the
// machine menu, straight to the main menu after the name entry, or to the greeting.
void ds_step_arrival(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    const bool from_spec = d.return_state == state_number(StateId::kSpecGantrek);
    if (from_spec)
        dealer_machine_menu_draw(ui, d);
    ds_draw_frame(front_end, ui, d);
    // The test is made after the decrement, so a countdown of 30 gives 31 updates.
    if (--d.countdown >= 0)
        return;
    if (from_spec) {
        dealer_machine_menu_help(ui, d);
        d.step = kDealerMachineMenu;
    } else if (d.return_state == state_number(StateId::kNameEntry)) {
        d.step = kDealerMainMenu;
    } else {
        d.step = kDealerGreeting;
    }
}

void ds_step_greeting(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    ds_draw_frame(front_end, ui, d);
    // Alpha 0 is also what ds_draw_fading_greeting gives before the bar moves, so the main menu
    // can fade the picture in from here without a jump.
    ds_draw_texture(ui, kDsGreetingTexture, 115.0f, 178.0f, 260, 0x00FFFFFFu);
    if (++d.frame_count > kDsGreetingUpdates) {
        // Cleared for the farewell, which uses the same counter.
        d.frame_count = 0;
        ui_play_sound(ui, 0, kDsCueGreeting);
        d.step = kDealerMainMenu;
    }
}

// Has two phases. While the bar and then the buttons slide in, the cursor is fixed and a press
// only completes the slides; after that the menu takes moves and choices.
void ds_step_main_menu(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    d.cursor_at_start = d.menu_cursor;
    const std::array<SpriteRect, DealerScreen::kButtons> rects = ds_menu_rects(ui, d);
    const bool fading = d.bar_slide < 1.0f || d.button_slide < 1.0f;
    if (fading) {
        // The bar goes first, in about 20 updates, and the buttons follow in about 40.
        if (d.bar_slide < 1.0f)
            d.bar_slide = std::min(1.0f, d.bar_slide + 0.05f);
        else
            d.button_slide = std::min(1.0f, d.button_slide + 0.025f);
        // Winds down the count that ds_step_before_talk built up, so going back to the talk soon
        // after leaving it means a shorter wait.
        d.pause = std::max(0, d.pause - 1);
        ds_draw_frame(front_end, ui, d);
        ds_draw_fading_greeting(ui, d);
    } else {
        ui_menu_move(ui, &d.menu_cursor, 0, DealerScreen::kButtons, kDsWrapFlags, 0, kDsCueMove, rects);
        if (d.menu_cursor != d.cursor_at_start) {
            // The old cursor and a fade of 0 start the crossfade that dealer_screen_draw carries
            // on.
            d.previous_menu_cursor = d.cursor_at_start;
            d.button_fade = 0.0f;
            // The offers share one help line, set up only when the cursor comes to them.
            const bool to_offer = ds_help_line_of(d.menu_cursor) == 1;
            const bool from_offer = ds_help_line_of(d.cursor_at_start) == 1;
            if (!to_offer || !from_offer)
                ds_menu_help_set(ui, d, d.menu_cursor);
        }
        d.pause = std::max(0, d.pause - 1);
        ds_draw_frame(front_end, ui, d);
    }
    ui_draw_text_box(ui, d.menu_help[std::size_t(ds_help_line_of(d.menu_cursor))], kDsHelpColour,
                     kDsHelpLayer);
    // Cursor 2 selects plate 1; the talk and leave items give -1. It is set after the draw, so the
    // frame and the stand follow the cursor one update later.
    d.plate = d.menu_cursor >= 1 && d.menu_cursor <= DealerScreen::kOffers ? d.menu_cursor - 1 : -1;
    // Tested again because the slides may have finished in this very update.
    const bool still_fading = d.bar_slide < 1.0f || d.button_slide < 1.0f;
    if (ui_accept_pressed(ui, &rects[std::size_t(std::clamp(d.menu_cursor, 0, kDsLeaveItem))])) {
        if (still_fading) {
            d.bar_slide = 1.0f;
            d.button_slide = 1.0f;
        } else if (d.menu_cursor == 0) {
            ui_play_sound(ui, 0, kDsCueAccept);
            d.step = kDealerBeforeTalk;
        } else if (d.menu_cursor == kDsLeaveItem) {
            ui_play_sound(ui, 0, kDsCueLeave);
            // Result 0 is the plain exit, the one that shows the farewell picture.
            d.result = 0;
            d.frame_count = 0;
            d.step = kDealerFarewell;
        } else {
            ui_play_sound(ui, 0, kDsCueAccept);
            dealer_machine_menu_help(ui, d);
            d.step = kDealerMachineMenu;
        }
    } else if (ui_back_pressed(ui)) {
        if (still_fading) {
            d.bar_slide = 1.0f;
            d.button_slide = 1.0f;
        } else if (d.menu_cursor != kDsLeaveItem) {
            ui_play_sound(ui, 0, kDsCueBack);
            d.button_fade = 0.0f;
            // The crossfade and help line are set by hand here: the next update starts with the
            // cursor already on the leave item and would see no change.
            d.previous_menu_cursor = d.menu_cursor;
            d.menu_cursor = kDsLeaveItem;
            ds_menu_help_set(ui, d, kDsLeaveItem);
        }
    }
}

void ds_step_before_talk(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    ds_draw_frame(front_end, ui, d);
    // The count normally starts at 0, so the talk opens on the tenth update.
    if (++d.pause < kDsTalkDelay)
        return;
    const std::vector<double>* row = ds_screen_row_numbers(ui);
    // Columns 7 to 9 hold one script number for each dealer.
    const std::size_t at = std::size_t(std::clamp(d.dealer, 0, 2) + 7);
    const std::int32_t id = row != nullptr && row->size() > 9 ? std::int32_t((*row)[at]) : 0;
    char name[32];
    // The number is written in hexadecimal, so 26 asks for "maker_1a". Eight digits at most fit
    // well within the buffer.
    std::snprintf(name, sizeof name, "maker_%x", unsigned(id));
    d.talk_running = run_screen_script(front_end, ui, d.talk, d.talk_player, name);
    d.step = kDealerTalk;
}

void ds_step_talk(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    ds_draw_frame(front_end, ui, d);
    ui_draw_icon_plate(ui, 414, 317, 259, kDsTalkPlate, 16);
    // A script that did not start is not stepped; the screen then just waits for the back press.
    if (d.talk_running)
        ui_step_screen_talk(front_end, ui, d.talk, d.talk_player);
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kDsCueTalkEnd);
        // Only the back press returns to the menu, and it does so even in the middle of the talk.
        d.talk_running = false;
        d.step = kDealerMainMenu;
    }
}

void ds_step_machine_menu(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    std::array<SpriteRect, DealerScreen::kMachineItems> rects{};
    for (std::int32_t i = 0; i < DealerScreen::kMachineItems; ++i) {
        LayoutSprite row;
        ui_table_sprite(row, ui, kDealerLayout, "dealer_machine_menu_sprites", i);
        rects[std::size_t(i)] = ui_sprite_rect(ui, row.sprite, false, row.x, row.y);
    }
    // The text is set again only when the cursor has moved, not on every update.
    if (ui_menu_move(ui, &d.machine_menu_cursor, 0, DealerScreen::kMachineItems, kDsWrapFlags, 0, kDsCueBack,
                     rects) != 0)
        ds_machine_help_set(ui, d, d.machine_menu_cursor);
    dealer_machine_menu_draw(ui, d);
    ds_draw_frame(front_end, ui, d);
    const std::size_t item = std::size_t(std::clamp(d.machine_menu_cursor, 0, kDsMachineBackItem));
    ui_draw_text_box(ui, d.machine_help[item], kDsHelpColour, kDsHelpLayer);
    if (ui_accept_pressed(ui, &rects[item])) {
        ui_play_sound(ui, 0, kDsCueAccept);
        if (item == 0) {
            // The return values and the machine are stored before the leave begins, as the screen
            // object is reset on the next entry.
            ds_save_return(front_end, d);
            ds_hand_over_spec(front_end, d);
            dealer_begin_leave(front_end, ui, d, 1);
        } else if (item == 1) {
            // The purchase works on d.plate, which the main menu set and which does not change in
            // this menu.
            d.step = kDealerBuyCheck;
        } else {
            d.step = kDealerMainMenu;
        }
    } else if (ui_back_pressed(ui) && d.machine_menu_cursor != kDsMachineBackItem) {
        // Only the cursor moves: the back item's help line goes on from where it was.
        ui_play_sound(ui, 0, kDsCueMove);
        d.machine_menu_cursor = kDsMachineBackItem;
    }
}

// Plays the entrance backwards under the farewell picture: the buttons go out in about 40 updates
// and then the bar in about 20, which fills the 60 updates counted below.
void ds_step_farewell(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    ds_draw_frame(front_end, ui, d);
    ds_draw_texture(ui, kDsFarewellTexture, 160.0f, 174.0f, 260, 0xFFFFFFFFu);
    if (d.button_slide > 0.0f)
        d.button_slide = std::max(0.0f, d.button_slide - 0.025f);
    else
        d.bar_slide = std::max(0.0f, d.bar_slide - 0.05f);
    if (++d.frame_count > kDsGreetingUpdates) {
        d.frame_count = 0;
        d.result = 0;
        // The same span drives the fade and the wait in ds_step_leaving, so the two end together.
        d.countdown = ui_cadence_span(ui.cadence, 0.5);
        ui_begin_fade(ui, 0, float(d.countdown));
        d.step = kDealerLeaving;
    }
}

void ds_step_leaving(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    ds_draw_frame(front_end, ui, d);
    // Keeps what was on screen when the leave began, the machine menu or the farewell, visible
    // under the fade.
    if (d.result == 1)
        dealer_machine_menu_draw(ui, d);
    else if (d.result == 0)
        ds_draw_texture(ui, kDsFarewellTexture, 160.0f, 174.0f, 260, 0xFFFFFFFFu);
    if (--d.countdown >= 0)
        return;
    d.song.shown = false;
    ui_stop_music(ui);
    // Published only after the countdown, so the screen stays until the fade has run.
    front_end.exit_index = d.result;
    d.step = kDealerDone;
}

} // namespace

void dealer_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    DealerScreen* d = ds_screen_of(front_end);
    if (d == nullptr)
        return;
    *d = DealerScreen{};
    // Must follow the reset, which would otherwise wipe it; dealer_begin and ds_step_arrival
    // depend on it.
    d->return_state = front_end.previous_state;
}

void dealer_update(FrontEnd& front_end, Ui& ui)
{
    DealerScreen* found = ds_screen_of(front_end);
    if (found == nullptr)
        return;
    DealerScreen& d = *found;
    // The stand is given its layout and machines in dealer_begin, so it is not updated before
    // that.
    if (d.step != kDealerBegin) {
        ModelStand& stand = *front_end.stand;
        const bool narrow = d.step == kDealerMachineMenu || d.step == kDealerChooseGarageStep;
        const bool hidden = d.step == kDealerMessageStep || d.step == kDealerQuestion;
        // An empty rectangle leaves no area to drag in while a message or the question is open.
        model_stand_set_drag_rect(stand, hidden ? SpriteRect{} : narrow ? kDsStandNarrow : kDsStandWide);
        model_stand_highlight_slot(ui, stand, d.plate);
        model_stand_update(ui, stand);
    }
    switch (d.step) {
    case kDealerBegin:
        dealer_begin(front_end, ui, d);
        break;
    case kDealerArrival:
        ds_step_arrival(front_end, ui, d);
        break;
    case kDealerGreeting:
        ds_step_greeting(front_end, ui, d);
        break;
    case kDealerMainMenu:
        ds_step_main_menu(front_end, ui, d);
        break;
    case kDealerBeforeTalk:
        ds_step_before_talk(front_end, ui, d);
        break;
    case kDealerTalk:
        ds_step_talk(front_end, ui, d);
        break;
    case kDealerMachineMenu:
        ds_step_machine_menu(front_end, ui, d);
        break;
    case kDealerBuyCheck:
        dealer_buy_check(front_end, ui, d);
        break;
    case kDealerChooseGarageStep:
        dealer_choose_garage(front_end, ui, d);
        break;
    case kDealerMessageStep:
        dealer_message(front_end, ui, d);
        break;
    case kDealerQuestion:
        dealer_question(front_end, ui, d);
        break;
    case kDealerFarewell:
        ds_step_farewell(front_end, ui, d);
        break;
    case kDealerLeaving:
        ds_step_leaving(front_end, ui, d);
        break;
    // Covers kDealerDone: the picture goes on being drawn, but no input is read.
    default:
        ds_draw_frame(front_end, ui, d);
        break;
    }
    model_stand_draw(ui, *front_end.stand);
    ui_timeline_draw(ui, d.list);
    ui_update_song(ui, d.song);
}

// Undoes what the screen did to shared state: the music, the model stand and the clear colour,
// which becomes opaque black.
void dealer_leave(FrontEnd& front_end, Ui& ui)
{
    ui_stop_music(ui);
    model_stand_reset(*front_end.stand);
    ui.clear_colour = 0xFF000000u;
}

// Sets up everything the later steps read: the dealer, the textures, the day's offers, the
// buttons, the boxes and the entry position. It runs in the first update, draws no frame and ends
// by starting the arrival.
void dealer_begin(FrontEnd& front_end, Ui& ui, DealerScreen& d)
{
    const std::int32_t mode = std::clamp(front_end.dealer_entry_mode, 0, 2);
    d.dealer = mode;
    front_end.dealer_kind = mode;
    // A copy for the checks; dealer_choose_garage writes it back after a sale.
    d.money = front_end.world != nullptr ? front_end.world->story.money : 0;
    for (const std::int32_t set : kDsTextureSets)
        ui_use_texture_set(ui, set, -1);
    // Columns 1 to 3 name the dealer's own texture set.
    if (const std::vector<double>* row = ds_screen_row_numbers(ui); row != nullptr && row->size() >= 13)
        ui_use_texture_set(ui, std::int32_t((*row)[std::size_t(mode + 1)]), -1);
    ui_timeline_start(ui, d.list, "level_meter_a");
    read_model_viewer_layout(ui, *front_end.stand, kDsStandPlace);

    dealer_stock_load(ui, front_end.dealer_stock);
    const std::int32_t day = front_end.world != nullptr ? front_end.world->story.day : 0;
    // The day's row picks the stock for this mode, so the offers depend on the day in the world.
    const DealerStock stock =
        dealer_stock_of(front_end.dealer_stock, schedule_day_row(front_end.schedule, day).dealer[mode]);
    const std::vector<ResolvedBuild>& list = front_end.catalogue->machine_builds;
    std::array<ResolvedBuild, DealerScreen::kOffers> shown{};
    for (std::size_t i = 0; i < DealerStock::kOffers; ++i) {
        const DealerOffer& offer = stock.offers[i];
        // An index outside the list shows the first machine, and is priced and sold as it.
        const bool inside = offer.loadout >= 0 && std::size_t(offer.loadout) < list.size();
        // Storing 0 keeps the price in step with the picture, since dealer_machine_price gives 0
        // for an index outside the list while dealer_offer_machine falls back to the first
        // machine.
        d.machines[i] = inside || list.empty() ? offer.loadout : 0;
        d.offer_textures[i] = dealer_table_int(ui, "dealer_leg_buttons",
                                               kDsDisplayBase + kDsDisplayPerMode * mode + offer.display);
        const ResolvedBuild* machine = dealer_offer_machine(front_end, d, std::int32_t(i));
        shown[i] = machine != nullptr ? *machine : stand_cleared_build();
        // A machine without a leg uses the pair of leg 0. Each leg has two entries, so leg 3 reads
        // 6 and 7.
        const std::int32_t leg = machine != nullptr ? std::max(0, machine->leg) : 0;
        d.leg_buttons[i] = {dealer_table_int(ui, "dealer_leg_buttons", 2 * leg),
                            dealer_table_int(ui, "dealer_leg_buttons", 2 * leg + 1)};
    }
    model_stand_set_slot_builds(*front_end.stand, shown.data(), DealerScreen::kOffers);

    d.menu_button_texture = ui_table_number(ui, kDealerLayout, "dealer_menu_buttons", 0, 1209);
    d.plain_button_texture = ui_table_number(ui, kDealerLayout, "dealer_menu_buttons_plain", 0, 1208);
    d.machine_button_textures = {ui_table_number(ui, kDealerLayout, "dealer_machine_button_slots", 5, 1211),
                                 ui_table_number(ui, kDealerLayout, "dealer_machine_button_slots", 6, 1210)};
    d.buttons[0] = {d.menu_button_texture, d.plain_button_texture};
    // The offers fill buttons 1 to 3, between the talk and leave buttons, in the same order as the
    // cursor positions.
    for (std::size_t i = 0; i < DealerStock::kOffers; ++i)
        d.buttons[i + 1] = {d.leg_buttons[i][0], d.leg_buttons[i][1]};
    d.buttons[kDsLeaveItem] = {d.machine_button_textures[0], d.machine_button_textures[1]};
    for (std::int32_t i = 0; i < DealerScreen::kBoxes; ++i) {
        ui_text_block(d.boxes[std::size_t(i)], ui, kDealerLayout, "dealer_boxes", i);
        d.boxes[std::size_t(i)].alternative_placement = true;
    }
    const std::vector<std::string> lines =
        dealer_table_strings(ui, "dealer_menu_help_lines", DealerScreen::kButtons);
    for (std::size_t i = 0; i < lines.size(); ++i)
        dealer_text_box(ui, d.menu_help[i], lines[i]);

    if (d.return_state == state_number(StateId::kSpecGantrek) ||
        d.return_state == state_number(StateId::kNameEntry)) {
        // Coming back from either screen restores the position and completes the slides, so the
        // entrance is not played again.
        d.menu_cursor = front_end.dealer_return.cursor;
        d.plate = front_end.dealer_return.offer;
        d.button_fade = front_end.dealer_return.crossfade;
        d.bar_slide = 1.0f;
        d.button_slide = 1.0f;
    } else {
        d.menu_cursor = 0;
        d.plate = -1;
        d.button_fade = 1.0f;
        d.bar_slide = 0.0f;
        d.button_slide = 0.0f;
    }
    // With both cursors equal, the first frames do not fade from some other offer's picture.
    d.previous_menu_cursor = d.menu_cursor;

    front_end_play_state_music(front_end, ui, kDsDealerState);
    ui_show_menu_song(ui, d.song);
    // The arrival waits for the same span that the fade-in uses.
    d.countdown = ui_cadence_span(ui.cadence, 0.5);
    ui_fade_second_half(ui, float(d.countdown));
    if (d.return_state == state_number(StateId::kTownMap))
        ui_play_sound(ui, 0, kDsCueWelcome);
    d.step = kDealerArrival;
}

// Gives a pointer into the catalogue's list, not a copy. An index outside the list falls back to
// the first machine; null comes only from an offer outside 0 to 2 or an empty list.
const ResolvedBuild* dealer_offer_machine(const FrontEnd& front_end, const DealerScreen& d,
                                          std::int32_t offer)
{
    const std::vector<ResolvedBuild>& list = front_end.catalogue->machine_builds;
    if (offer < 0 || offer >= DealerScreen::kOffers || list.empty())
        return nullptr;
    const std::int32_t index = d.machines[std::size_t(offer)];
    return index >= 0 && std::size_t(index) < list.size() ? &list[std::size_t(index)] : &list[0];
}

void dealer_machine_menu_help(Ui& ui, DealerScreen& d)
{
    const std::vector<std::string> lines =
        dealer_table_strings(ui, "dealer_machine_menu_help_lines", DealerScreen::kMachineItems);
    for (std::size_t i = 0; i < lines.size(); ++i)
        dealer_text_box(ui, d.machine_help[i], lines[i]);
    // Called when the menu opens afresh. Backing out of the garage choice does not come through
    // here, so the cursor then stays on the buy item.
    d.machine_menu_cursor = 0;
}

void dealer_text_box(Ui& ui, TickerBox& box, std::string_view text)
{
    // One placement serves all the help lines and the garage prompt, so they replace each other on
    // the same spot.
    ui_text_box(ui, box, 280, 45, text, 280, 45, 622, 63);
}

std::vector<std::string> dealer_table_strings(Ui& ui, std::string_view table, std::int32_t count)
{
    return ui_table_strings(ui, kDealerLayout, table, 0, count);
}
