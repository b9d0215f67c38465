/*
 * Runs a shop's front-end screen as a step machine: an update looks up the current step, and that
 * step's handler reads input, draws the screen and picks the next step. The mode says what is
 * being bought or sold; after set-up it changes only while the screen is black. Messages and
 * questions store a box with a follow-up code, and accepting the box turns that code into a trade,
 * another box, a step or a fade. The lists, cursors, price and chosen slot live in the shared
 * screen state, so a list has to be filled before code reads its current entry. Naming a chip
 * leaves the screen altogether, and the place to come back to is kept in the front end.
 */
#include "frontend/shops/wild_machines_screen.h"

#include <algorithm>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/garage/part_prices.h"
#include "frontend/menu_input.h"
#include "frontend/shops/part_trades.h"
#include "frontend/shops/shop_price.h"
#include "frontend/shops/shop_stock.h"
#include "frontend/shops/wild_machines_tables.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "tables/part_catalogue.h"
#include "tables/story_operations.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_sprite.h"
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
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kWmState = 15;
constexpr std::int32_t kWmStandPlace = 3;
constexpr std::int32_t kWmTextureSets[] = {1680, 1678, 1682, 1683};
constexpr std::int32_t kWmLeaveItem = 5;
constexpr std::int32_t kWmSellChipsItem = 4;
// Length of a dial turn in updates. The update that starts a turn already counts as 1, so the
// count passes 8 on the eighth update after it, and moves are read again from the one after that.
constexpr std::int32_t kWmDialTurn = 8;
constexpr int kWmHorizontalFlags = 0x17; // left/right, repeat, wrapping on a press, left stick
constexpr int kWmVerticalFlags = 0x16;
constexpr int kWmAnswerFlags = 0x13;
constexpr int kWmListFlags = 0x12;
constexpr int kWmPointerOnlyFlags = 0x40;
// The two fade phases the steps wait for: 0 when a fade-in has finished, 2 when a fade-out has
// reached full black.
constexpr std::int32_t kWmFadeNone = 0;
constexpr std::int32_t kWmFadeBlack = 2;
constexpr std::int32_t kWmVisibleRows = 4;
// Column 3, row 1 is place 1 + 2 * 3 = 7, the last of the eight tab frames.
constexpr std::int32_t kWmLeaveCol = 3;
constexpr std::int32_t kWmLeaveRow = 1;
constexpr std::int32_t kWmFrameStart = -400;
constexpr std::int32_t kWmFrameDelay = 20;
// Starting positions of the two frame rows, 65 apart within a row. The bottom row sits 43 further
// along than the top one, as -193 against -236.
constexpr std::int32_t kWmTopStarts[4] = {-236, -171, -106, -41};
constexpr std::int32_t kWmBottomStarts[4] = {-193, -128, -63, 2};
// The rectangle in which a pointer press accepts the chip in the middle of the carousel.
constexpr SpriteRect kWmMiddleCard{246.0f, 136.0f, 396.0f, 286.0f};
// Areas where the pointer may drag the model on the stand, one for each of the three steps that
// allow it. The other steps pass an empty rectangle.
constexpr SpriteRect kWmDragList{360.0f, 80.0f, 640.0f, 330.0f};
constexpr SpriteRect kWmDragUsed{430.0f, 80.0f, 640.0f, 420.0f};
constexpr SpriteRect kWmDragSubmenu{470.0f, 80.0f, 640.0f, 420.0f};
// The box place lookup asks for rows 1 to 8, so nine rows cover its whole range.
constexpr std::int32_t kWmBoxPlaces = 9;

// Sound numbers handed to ui_play_sound. The column cue also marks back moving the cursor to a
// leave or refusing choice, while the back cue marks a real return to the previous step.
enum wm_Cue : std::int32_t {
    kWmCueRow = 3,
    kWmCueColumn = 4,
    kWmCueAccept = 5,
    kWmCueBack = 8,
    kWmCueDial = 23,
    kWmCueWelcome = 25,
    kWmCueLeave = 26,
    kWmCueTraded = 27,
};

// Null when the front end's variant holds some other screen, so the result must be checked before
// use.
WildMachinesScreen* wm_screen_of(FrontEnd& front_end)
{
    return std::get_if<WildMachinesScreen>(&front_end.screen);
}

// The halving is done on integers before the conversion: a cadence of 25 gives 12.0, not 12.5.
// Set-up computes its counter the same way, so both fades last equally long.
float wm_half_fade(const Ui& ui)
{
    return float(ui.cadence / 2);
}

std::int64_t wm_money(const FrontEnd& front_end)
{
    return front_end.world != nullptr ? front_end.world->story.money : 0;
}

// Falls back to 1 and not 0 without a world, because the result is used as a price divisor.
std::uint8_t wm_divisor(const FrontEnd& front_end)
{
    return front_end.world != nullptr ? front_end.world->story.rules.shop_divisor : 1;
}

std::int32_t wm_day(const FrontEnd& front_end)
{
    return front_end.world != nullptr ? front_end.world->story.day : 0;
}

// An item outside the menu is ignored, which keeps the index into menu_lines in range.
void wm_menu_line_set(Ui& ui, WildMachinesScreen& s, std::int32_t item)
{
    if (item < 0 || item >= WildMachinesScreen::kMenuItems)
        return;
    const std::string text = wild_machines_help_text(ui, "wild_machines_menu_lines", item);
    ui_text_box(ui, s.menu_lines[std::size_t(item)], 85, 211, text, 85, 211, 265, 229);
}

void wm_help_set(Ui& ui, WildMachinesScreen& s, std::string_view table, std::int32_t row)
{
    ui_help_line(ui, s.help, wild_machines_help_text(ui, table, row));
}

// The help row is the part number of the chip under the cursor, taken from the stock when buying
// and from the owned chips when selling. A cursor outside the list leaves part at -1, which clears
// the help line.
void wm_chip_help_set(Ui& ui, WildMachinesScreen& s)
{
    if (s.chip_view.exit_selected != 0) {
        wm_help_set(ui, s, "wild_machines_chip_leave_help", 0);
        return;
    }
    const std::int32_t i = s.chip_view.cursor;
    std::int32_t part = -1;
    if (s.mode == kShopBuyChips && i >= 0 && std::size_t(i) < s.chip_stock.size())
        part = s.chip_stock[std::size_t(i)].id;
    const std::vector<PartListEntry>& owned = s.owned_lists[kPartChip].entries;
    if (s.mode == kShopSellChips && i >= 0 && std::size_t(i) < owned.size())
        part = owned[std::size_t(i)].part;
    ui_help_line(ui, s.help, part >= 0 ? wild_machines_help_text(ui, "wild_machines_chip_help", part) : "");
}

// Restarts the three card timers. They are given their sprites and lengths when a part mode is
// entered, so that has to come first.
void wm_start_pop_ins(Ui& ui, WildMachinesScreen& s)
{
    for (PopTimer* t : {&s.card_frame, &s.card_back, &s.card_front})
        ui_timer_start(ui, *t, false, 0, 0, 1.0f, 1.0f);
}

void wm_start_fade_in(Ui& ui)
{
    ui_fade_second_half(ui, wm_half_fade(ui));
}

void wm_start_fade_out(Ui& ui)
{
    ui_begin_fade(ui, 0, wm_half_fade(ui));
}

// The first timeline belongs to the modes inside the shop, the second to the top menu.
void wm_timeline_for(Ui& ui, WildMachinesScreen& s, bool meter_a)
{
    ui_timeline_start(ui, s.list, meter_a ? "level_meter_a" : "level_meter_b");
}

// The chip list of the mode must be filled before this call, since the help line looks up the chip
// under the cursor.
void wm_open_carousel(Ui& ui, WildMachinesScreen& s)
{
    chip_carousel_open(s.chip_view);
    wm_chip_help_set(ui, s);
}

// The phase a finished fade-in opens for the mode.
std::int32_t wm_phase_of_mode(std::int32_t mode)
{
    switch (mode) {
    case kShopBuyParts:
    case kShopSellParts:
        return kShopTabs;
    case kShopBuyChips:
    case kShopSellChips:
        return kShopChipList;
    case kShopUsed:
        return kShopUsedList;
    // Covers the top menu and any mode number not listed. The follow-up for unknown codes relies
    // on this too, so it cannot end up without a step.
    default:
        return kShopMenu;
    }
}

// Prepares textures, texts, music and the stand layout, then decides where the visit begins. It
// moves the step on at the end, so it runs for one update only.
void wm_step_set_up(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    for (const std::int32_t set : kWmTextureSets)
        ui_use_texture_set(ui, set, -1);
    for (std::int32_t i = 0; i < WildMachinesScreen::kMenuItems; ++i)
        wm_menu_line_set(ui, s, i);
    for (std::int32_t i = 0; i < WildMachinesScreen::kBoxes; ++i)
        ui_text_block(s.boxes[std::size_t(i)], ui, kWildMachinesLayout, "wild_machines_boxes", i);
    front_end_play_state_music(front_end, ui, kWmState);
    read_model_viewer_layout(ui, *front_end.stand, kWmStandPlace);
    // Coming back from the two states the shop itself leads to resumes where the player was. From
    // name entry, the saved mode tells a used-machine visit from a chip purchase.
    const std::int32_t from = front_end.previous_state;
    const bool from_spec = from == state_number(StateId::kSpecGantrek);
    const bool from_name = from == state_number(StateId::kNameEntry);
    s.mode = kShopTopMenu;
    if (from_spec || (from_name && front_end.shop_return.mode == kShopUsed)) {
        s.mode = kShopUsed;
        s.menu_cursor = s.menu_prev = 2;
        // The mode must be set before this call, which switches on it. The call also sets the
        // frame to slide in from -400 after a delay of 20, so both values are zeroed afterwards to
        // have the frame in place at once.
        wild_machines_mode_enter(front_end, ui, s);
        s.frame_x = 0;
        s.frame_delay = 0;
        const std::int32_t n = std::int32_t(s.used_list.size());
        // The list is rebuilt on return and may be shorter than the saved row. With three entries
        // a saved row of 5 becomes 3, the position just after the last entry, which is allowed.
        s.used_cursor = std::clamp(front_end.shop_return.used_row, 0, n);
        // Remembered until the fade-in ends, which opens the submenu instead of the list.
        s.resume_submenu = from_spec;
    } else if (from_name) {
        s.mode = kShopBuyChips;
        s.menu_cursor = s.menu_prev = 1;
        wild_machines_mode_enter(front_end, ui, s);
    }
    wm_timeline_for(ui, s, (from_spec || from_name) && s.mode != kShopTopMenu);
    s.counter = ui.cadence / 2;
    ui_fade_second_half(ui, float(s.counter));
    if (from == state_number(StateId::kTownMap))
        ui_play_sound(ui, 0, kWmCueWelcome);
    // Stays at -1 until the fade-in finishes and stores the real tick.
    s.menu_tick = -1;
    s.step = kShopFadeIn;
}

void wm_step_fade_in(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    // The drawing comes before the phase check, so the screen is drawn in the final update of the
    // fade as well.
    wild_machines_screen_draw(front_end, ui, s, kShopFadeIn);
    if (ui.fade_phase != kWmFadeNone)
        return;
    s.menu_tick = ui.tick;
    ui_show_menu_song(ui, s.song, s.mode == kShopTopMenu ? kMenuSongPanelY : kMenuSongY);
    s.step = wm_phase_of_mode(s.mode);
    // Overrides the step just chosen from the mode. The flag is cleared so that a later fade-in to
    // this mode opens the list.
    if (s.mode == kShopUsed && s.resume_submenu) {
        s.resume_submenu = false;
        s.submenu_cursor = 0;
        s.step = kShopUsedSubmenu;
    }
    // Has to follow the submenu override, because the help line depends on the final step.
    if (s.step == kShopUsedList || s.step == kShopUsedSubmenu)
        wild_machines_used_help_line(ui, s, s.step);
}

// Turns the item dial and handles the choice. A running turn blocks only cursor moves; accept and
// back are still read below.
void wm_step_menu(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    if (s.sliding != 0) {
        if (++s.slide_count > kWmDialTurn) {
            s.sliding = 0;
            s.slide_count = 0;
            s.menu_prev = s.menu_cursor;
        }
    } else {
        // The pointer is asked only when the pad did not move the cursor, so one update cannot
        // step twice.
        if (ui_menu_move(ui, &s.menu_cursor, 0, WildMachinesScreen::kMenuItems, kWmHorizontalFlags, -1, -1) ==
            0)
            ui_pointer_step(ui, s.menu_cursor, WildMachinesScreen::kMenuItems,
                            wild_machines_menu_item_value(ui, s));
        // Against the item the dial shows, so that back's jump to the leave item turns it too.
        if (s.menu_cursor != s.menu_prev) {
            ui_play_sound(ui, 0, kWmCueDial);
            wm_menu_line_set(ui, s, s.menu_cursor);
            s.sliding = 1;
            s.slide_count = 0;
            // The turn counts from this update.
            ++s.slide_count;
        }
    }
    wild_machines_screen_draw(front_end, ui, s, kShopMenu);
    PadState pad;
    menu_input_snapshot(pad, ui);
    // A click accepts only on the item at the centre of the wheel. A click on another item counts
    // as a step towards it and must not choose anything.
    const bool on_centre =
        ui.pointer.clicked && ui_pointer_on_wheel(ui, wild_machines_menu_item_value(ui, s)) == 0;
    if (!on_centre && !pad_pressed_ok(pad)) {
        // Back does not leave the shop. It puts the cursor on the leave item, and the player still
        // has to accept that.
        if (ui_back_pressed(ui)) {
            s.menu_prev = s.menu_cursor;
            s.menu_cursor = kWmLeaveItem;
        }
        return;
    }
    if (s.menu_cursor == kWmLeaveItem) {
        ui_play_sound(ui, 0, kWmCueLeave);
        s.exit_to_take = 0;
        wm_start_fade_out(ui);
        s.step = kShopLeaving;
        return;
    }
    ui_play_sound(ui, 0, kWmCueAccept);
    // Selling chips without owning one is caught before the fade. The box's code leads straight
    // back to the menu, with no change of mode.
    if (s.menu_cursor == kWmSellChipsItem) {
        wild_machines_refresh_owned(front_end, s);
        if (s.owned_lists[kPartChip].entries.empty()) {
            wild_machines_show_box(s, kShopBoxNoChips, kShopCodeTopMenu);
            s.step = kShopBoxPhase;
            return;
        }
    }
    // Modes are numbered one above the menu items, so item 2 opens mode 3. Reordering either the
    // menu or the mode numbers breaks this link.
    wild_machines_fade_to_mode(ui, s, s.menu_cursor + 1);
    s.step = kShopToMode;
}

// Waits for full black before changing the mode, so the player never sees the lists and frames
// being swapped.
void wm_step_to_mode(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    wild_machines_screen_draw(front_end, ui, s, kShopToMode);
    if (ui.fade_phase != kWmFadeBlack)
        return;
    // The mode goes first, because both entering it and choosing the timeline read it.
    s.mode = s.next_mode;
    wild_machines_mode_enter(front_end, ui, s);
    wm_timeline_for(ui, s, s.mode != kShopTopMenu);
    wm_start_fade_in(ui);
    s.step = kShopFadeIn;
}

// The exit index is handed to the front end only at full black, after the song caption and music
// have been stopped.
void wm_step_leaving(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    wild_machines_screen_draw(front_end, ui, s, kShopLeaving);
    if (ui.fade_phase != kWmFadeBlack)
        return;
    s.song.shown = false;
    ui_stop_music(ui);
    s.step = kShopDone;
    front_end.exit_index = s.exit_to_take;
}

// Null for a box number outside the array. The callers then skip the drawing but still take an
// accept, so the player is not stuck.
TextBlock* wm_box_block(WildMachinesScreen& s)
{
    return s.box >= 0 && s.box < WildMachinesScreen::kBoxes ? &s.boxes[std::size_t(s.box)] : nullptr;
}

void wm_step_box(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    wild_machines_screen_draw(front_end, ui, s, kShopBoxPhase);
    TextBlock* block = wm_box_block(s);
    SpriteRect arrow{};
    if (block != nullptr) {
        ui_draw_text_block_confirm(ui, *block);
        arrow = ui_text_block_confirm_rect(ui, *block);
    }
    if (!ui_accept_pressed(ui, block != nullptr ? &arrow : nullptr))
        return;
    ui_play_sound(ui, 0, kWmCueAccept);
    if (block != nullptr)
        ui_hide_text_block(*block);
    // Comes last because the follow-up may store a new box and code in the same fields. The code
    // is passed by value, so that overwriting does not change the one being handled.
    wild_machines_follow_up(front_end, ui, s, s.box_code);
}

// Asks a two-way question: choice 0 runs the stored follow-up, choice 1 refuses it.
void wm_step_question(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    TextBlock* block = wm_box_block(s);
    std::array<SpriteRect, 2> rects{};
    // The answers have rectangles for the pointer only once the block is done. Until then an empty
    // span is passed and the pad alone moves the choice.
    const bool shown = block != nullptr && block->done;
    if (shown)
        ui_text_block_choice_rects(ui, *block, rects);
    ui_menu_move(ui, &s.choice, 0, 2, kWmAnswerFlags, 0, kWmCueColumn,
                 shown ? std::span<const SpriteRect>(rects) : std::span<const SpriteRect>());
    wild_machines_screen_draw(front_end, ui, s, kShopQuestion);
    if (block != nullptr)
        ui_draw_text_block_choice(ui, *block, s.choice == 1);
    const std::int32_t answer = std::clamp(s.choice, 0, 1);
    if (ui_accept_pressed(ui, shown ? &rects[std::size_t(answer)] : nullptr)) {
        if (block != nullptr)
            ui_hide_text_block(*block);
        // The branch that shows the naming box relies on this step; the others replace it.
        s.step = kShopBoxPhase;
        if (answer == 0)
            wild_machines_follow_up(front_end, ui, s, s.box_code);
        else if (s.box_code == kShopCodeMakeSelected)
            wild_machines_show_box(s, kShopBoxNaming, kShopCodeNameMachineChip);
        else
            s.step = s.box_code == kShopCodeChipSaleAsk ? kShopChipList : kShopPartList;
        return;
    }
    // Back only moves the choice to the refusing answer, which then has to be accepted.
    if (ui_back_pressed(ui) && s.choice != 1) {
        s.choice = 1;
        ui_play_sound(ui, 0, kWmCueColumn);
    }
}

// Carries out the part purchase agreed in the question, at the price stored when the entry was
// accepted in the list.
void wm_purchase(FrontEnd& front_end, WildMachinesScreen& s, Ui& ui)
{
    const PartListEntry* entry = wild_machines_current_entry(s);
    if (entry != nullptr && front_end.world != nullptr) {
        const PartListEntry chosen = *entry;
        if (part_purchase(front_end.world->garages, front_end.world->story, s.kind, chosen, s.price))
            ui_play_sound(ui, 0, kWmCueTraded);
    }
    wild_machines_show_box(s, kShopBoxBought, kShopCodePartList);
}

// Sells the entry under the cursor, then rebuilds the owned lists. The entry is copied first and
// its pointer must not be used after the rebuild, which replaces what it points into.
void wm_sale(FrontEnd& front_end, WildMachinesScreen& s, Ui& ui)
{
    const PartListEntry* entry = wild_machines_current_entry(s);
    if (entry != nullptr && front_end.world != nullptr) {
        const PartListEntry chosen = *entry;
        ui_play_sound(ui, 0, kWmCueTraded);
        part_sale(front_end.world->garages, front_end.world->story, s.kind, chosen, s.price);
    }
    wild_machines_refresh_owned(front_end, s);
    // The list has changed, so the cursor goes back to the top. If nothing is left, the follow-up
    // after this box shows the nothing-to-sell message instead of an empty list.
    s.list_row = 0;
    s.list_first = 0;
    wild_machines_show_box(s, kShopBoxSold, kShopCodePartList);
}

void wm_chip_sale(FrontEnd& front_end, WildMachinesScreen& s)
{
    const std::vector<PartListEntry>& chips = s.owned_lists[kPartChip].entries;
    const std::int32_t i = s.chip_view.cursor;
    if (front_end.world != nullptr && i >= 0 && std::size_t(i) < chips.size()) {
        const PartListEntry chip = chips[std::size_t(i)];
        // The price is worked out again here, because the confirm step stores a price only when
        // buying.
        const std::int32_t price =
            shop_price(*front_end.catalogue, wm_divisor(front_end), kPartChip, chip.part, chip.tune, true);
        chip_sale(front_end.world->garages, front_end.world->story, chip.slot, price);
    }
    wild_machines_refresh_owned(front_end, s);
    const std::int32_t n = std::int32_t(s.owned_lists[kPartChip].entries.size());
    // With the last chip gone there is no list to return to, so the box leads back to the top
    // menu. The step is already the box step, set by the follow-up that called this.
    if (n == 0) {
        wild_machines_show_box(s, kShopBoxNoChips, kShopCodeToTopMenu);
        return;
    }
    // Selling the last chip in the row leaves the cursor past the end. With three chips and the
    // cursor on 2, two remain and it moves to 1; the shown position moves along so the carousel
    // agrees.
    if (s.chip_view.cursor >= n)
        s.chip_view.cursor = s.chip_view.shown = n - 1;
    s.step = kShopChipList;
}

// A view straight into the owned slot, so that name entry can write to it. It is empty without a
// world or with a slot out of range.
std::span<std::int16_t> wm_new_chip_name(FrontEnd& front_end, const WildMachinesScreen& s)
{
    if (front_end.world == nullptr || s.new_slot < 0 || s.new_slot >= kOwnedPartSlotCount)
        return {};
    return front_end.world->garages.owned[std::size_t(s.new_slot)].name;
}

} // namespace

bool wild_machines_selling(const WildMachinesScreen& s)
{
    return s.mode == kShopSellParts || s.mode == kShopSellChips;
}

// Modes that do not sell use the buy list. Chip selling ignores the current kind, which belongs to
// the part tabs.
const PartList& wild_machines_current_list(const WildMachinesScreen& s)
{
    if (!wild_machines_selling(s))
        return s.buy_list;
    const std::int32_t kind = s.mode == kShopSellChips ? kPartChip : s.kind;
    return s.owned_lists[std::size_t(std::clamp<std::int32_t>(kind, 0, kPartListKinds - 1))];
}

// Null only for an empty list. The pointer goes into the list itself and is good only until that
// list is refilled or sorted.
const PartListEntry* wild_machines_current_entry(const WildMachinesScreen& s)
{
    const std::vector<PartListEntry>& entries = wild_machines_current_list(s).entries;
    if (entries.empty())
        return nullptr;
    const std::int64_t n = std::int64_t(entries.size());
    // The window may run over the end of the list, so the index wraps: with 5 entries, first 4 and
    // row 2 give 6, which becomes 1. Adding n before the second remainder turns a negative sum
    // such as -1 into 4.
    const std::int64_t i = ((std::int64_t(s.list_first) + s.list_row) % n + n) % n;
    return &entries[std::size_t(i)];
}

void wild_machines_refresh_owned(FrontEnd& front_end, WildMachinesScreen& s)
{
    if (front_end.world == nullptr)
        return;
    // The lists have to be built before the sides can be marked in them. Pointers to earlier
    // entries should be dropped before this.
    inventory_build_lists(*front_end.catalogue, front_end.world->garages, s.owned_lists);
    inventory_mark_sides(front_end.world->garages, s.owned_lists);
}

// Only records the target and starts the fade. The caller must also set the step to kShopToMode,
// or nothing picks up the new mode at black.
void wild_machines_fade_to_mode(Ui& ui, WildMachinesScreen& s, std::int32_t mode)
{
    s.next_mode = mode;
    wm_start_fade_out(ui);
}

void wild_machines_leave_with_exit(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s, std::int32_t exit)
{
    // Saved for set-up, which reads the row and mode when the player comes back.
    front_end.shop_return = {s.used_cursor, s.mode};
    s.exit_to_take = exit;
    wm_start_fade_out(ui);
    s.step = kShopLeaving;
}

std::string wild_machines_help_text(Ui& ui, std::string_view table, std::int32_t row)
{
    std::string out;
    // A negative row means no text and gives an empty string without a table lookup.
    if (row >= 0)
        ui_table_text(out, ui, kWildMachinesLayout, table, row);
    return out;
}

void wild_machines_fill_buy_list(FrontEnd& front_end, WildMachinesScreen& s)
{
    s.buy_list = wild_machines_buy_list(*front_end.catalogue, front_end.schedule, wm_day(front_end), s.tab);
}

// Call it after the list or the cursor has changed, since it reads the current entry. An empty
// list is passed on as part -1.
void wild_machines_stand_show_part(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    const PartListEntry* entry = wild_machines_current_entry(s);
    model_stand_show_part(ui, *front_end.stand, s.tab, entry != nullptr ? entry->part : -1);
}

std::int32_t wild_machines_chip_count(const WildMachinesScreen& s)
{
    return s.mode == kShopSellChips ? std::int32_t(s.owned_lists[kPartChip].entries.size())
                                    : std::int32_t(s.chip_stock.size());
}

// Gives 0 for an index outside the list. Selling prices the owned chip through the sale path of
// shop_price, while buying divides the catalogue price of the stocked chip by the shop divisor.
std::int32_t wild_machines_chip_price(const FrontEnd& front_end, const WildMachinesScreen& s, std::int32_t i)
{
    if (s.mode == kShopSellChips) {
        const std::vector<PartListEntry>& chips = s.owned_lists[kPartChip].entries;
        if (i < 0 || std::size_t(i) >= chips.size())
            return 0;
        const PartListEntry& chip = chips[std::size_t(i)];
        return shop_price(*front_end.catalogue, wm_divisor(front_end), kPartChip, chip.part, chip.tune, true);
    }
    if (i < 0 || std::size_t(i) >= s.chip_stock.size())
        return 0;
    const StockItem& chip = s.chip_stock[std::size_t(i)];
    return shop_price_divided(part_price_int(*front_end.catalogue, kPartChip, chip.id, chip.tune),
                              wm_divisor(front_end));
}

// Stores the box and what follows it, and puts the choice on the refusing answer, so a hasty
// accept on a question does not trade. It leaves the step alone: callers set it or rely on the
// follow-up having done so.
void wild_machines_show_box(WildMachinesScreen& s, std::int32_t box, std::int32_t code)
{
    s.box = box;
    s.box_code = code;
    s.choice = 1;
    if (TextBlock* block = wm_box_block(s))
        ui_hide_text_block(*block);
}

// Resets the cursors and the frame slide, then fills what the mode needs. The caller must have set
// the mode.
void wild_machines_mode_enter(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    s.list_row = 0;
    s.list_first = 0;
    s.list_sound_played = 0;
    s.frame_x = kWmFrameStart;
    s.frame_delay = kWmFrameDelay;
    switch (s.mode) {
    case kShopBuyParts:
    case kShopSellParts: {
        const bool selling = s.mode == kShopSellParts;
        // Tab, kind, column and row are reset together, because the tab step derives the first two
        // from the last two and acts only on a difference.
        s.tab = 0;
        s.kind = wild_machines_tab_kind(0);
        s.tab_col = 0;
        s.tab_row = 0;
        slide_row_init(s.frame_codes_top, 4, kWmTopStarts);
        slide_row_init(s.frame_codes_bottom, 4, kWmBottomStarts);
        s.frame_codes_top.start = ui.tick;
        s.frame_codes_bottom.start = ui.tick;
        ui_timer_init(s.card_frame, selling ? 2905 : 2860, 5, 10);
        ui_timer_init(s.card_back, 2880, 6, 12);
        ui_timer_init(s.card_front, 2881, 6, 12);
        // Only the selling side fills its lists here. The buy list depends on the tab and is
        // filled when a tab is accepted.
        if (selling) {
            wild_machines_refresh_owned(front_end, s);
            wm_help_set(ui, s, "wild_machines_sell_help", 0);
        } else {
            wm_help_set(ui, s, "wild_machines_buy_help", 0);
        }
        break;
    }
    case kShopBuyChips:
        // The stock goes in before the carousel opens, as its first help line is read from it.
        s.chip_stock = wild_machines_chip_stock(*front_end.catalogue, front_end.schedule, wm_day(front_end));
        wm_open_carousel(ui, s);
        break;
    case kShopUsed:
        wild_machines_used_list_fill(front_end, ui, s);
        break;
    case kShopSellChips:
        wild_machines_refresh_owned(front_end, s);
        wm_open_carousel(ui, s);
        break;
    default:
        break;
    }
}

// Turns a box's code into what happens next. Buying a machine's chip, for example, can run from
// the question through the made-selected box and the naming box to name entry.
void wild_machines_follow_up(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s, std::int32_t code)
{
    // The default for codes that show another box. Codes that lead elsewhere overwrite it, so this
    // line has to stay ahead of the switch.
    s.step = kShopBoxPhase;
    switch (code) {
    case kShopCodeTopMenu:
        s.step = kShopMenu;
        break;
    case kShopCodePartList:
        // Reached after a sale too, when the list may just have become empty.
        if (wild_machines_selling(s) && wild_machines_current_list(s).entries.empty())
            wild_machines_show_box(s, kShopBoxNothingToSell, kShopCodeTabs);
        else
            s.step = kShopPartList;
        break;
    case kShopCodeTabs:
        s.step = kShopTabs;
        break;
    case kShopCodeToTopMenu:
        wild_machines_fade_to_mode(ui, s, kShopTopMenu);
        s.step = kShopToMode;
        break;
    case kShopCodeChipList:
        s.step = kShopChipList;
        break;
    case kShopCodeReenter:
        // Refills the stock and reopens the carousel directly, without a fade.
        wild_machines_mode_enter(front_end, ui, s);
        s.step = kShopChipList;
        break;
    case kShopCodeUsedList:
        s.step = kShopUsedList;
        break;
    case kShopCodeGarages:
        s.step = kShopGarageChoice;
        break;
    case kShopCodeLeaveToName:
        // The name's destination must be set before leaving, while the new slot is still known.
        // This path takes exit 3, the one for a machine's chip exit 2.
        front_end_name_target(front_end, 2, wm_new_chip_name(front_end, s));
        wild_machines_leave_with_exit(front_end, ui, s, 3);
        break;
    case kShopCodeNaming:
        wild_machines_show_box(s, kShopBoxNaming, kShopCodeNameMachineChip);
        break;
    case kShopCodeMakeSelected:
        if (front_end.world != nullptr)
            front_end.world->garages.selected = std::int8_t(s.garage_cursor);
        wild_machines_show_box(s, kShopBoxMadeSelected, kShopCodeNaming);
        break;
    case kShopCodePurchase:
        wm_purchase(front_end, s, ui);
        break;
    case kShopCodeSale:
        wm_sale(front_end, s, ui);
        break;
    // The sold box is shown first; the chip and the money change hands when that box is accepted.
    case kShopCodeChipSaleAsk:
        wild_machines_show_box(s, kShopBoxChipSold, kShopCodeChipSale);
        break;
    case kShopCodeChipSale:
        wm_chip_sale(front_end, s);
        break;
    case kShopCodeNameMachineChip:
        front_end_name_target(front_end, 2, wm_new_chip_name(front_end, s));
        wild_machines_leave_with_exit(front_end, ui, s, 2);
        break;
    case kShopCodeNameChip:
        wild_machines_show_box(s, kShopBoxNaming, kShopCodeLeaveToName);
        break;
    case kShopCodeAskSelected:
        wild_machines_show_box(s, kShopBoxAskSelected, kShopCodeMakeSelected);
        // Replaces the box step, because this box needs an answer and not just a confirmation.
        s.step = kShopQuestion;
        break;
    default:
        // An unknown code leaves the box for the list it came from.
        s.step = wm_phase_of_mode(s.mode);
        break;
    }
}

// Moves over a grid of two rows by four columns. Tab and kind follow from the cursor before
// drawing, so the frame drawn matches the input just read.
void wild_machines_tab_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    const std::array<SpriteRect, 8> rects = wild_machines_frame_rects(ui, s);
    ui_menu_move(ui, &s.tab_row, 0, 2, kWmVerticalFlags, 0, kWmCueRow);
    ui_menu_move(ui, &s.tab_col, 0, 4, kWmHorizontalFlags, 0, kWmCueColumn);
    // Places count down the columns: row 1, column 2 is 1 + 2 * 2 = 5. Going back, 5 % 2 gives row
    // 1 and 5 / 2 gives column 2.
    std::int32_t place = s.tab_row + 2 * s.tab_col;
    if (ui_menu_move(ui, &place, 0, 8, kWmPointerOnlyFlags, 0, kWmCueColumn, rects) != 0) {
        s.tab_row = place % 2;
        s.tab_col = place / 2;
    }
    const bool selling = wild_machines_selling(s);
    const std::int32_t tab = wild_machines_tab_at(s.tab_row, s.tab_col);
    if (tab != s.tab) {
        s.tab = tab;
        // The leave tab has no part kind, so the last real one is kept.
        if (tab < kShopLeaveTab)
            s.kind = wild_machines_tab_kind(tab);
        wm_help_set(ui, s, selling ? "wild_machines_sell_help" : "wild_machines_buy_help", tab);
    }
    wild_machines_screen_draw(front_end, ui, s, kShopTabs);
    const std::size_t at = std::size_t(std::clamp(s.tab_row + 2 * s.tab_col, 0, 7));
    if (ui_accept_pressed(ui, &rects[at])) {
        ui_play_sound(ui, 0, kWmCueAccept);
        if (s.tab == kShopLeaveTab) {
            wild_machines_fade_to_mode(ui, s, kShopTopMenu);
            s.step = kShopToMode;
            return;
        }
        s.list_row = 0;
        s.list_first = 0;
        wm_start_pop_ins(ui, s);
        if (selling) {
            // Refreshed before the emptiness check, so the answer reflects what is owned now.
            wild_machines_refresh_owned(front_end, s);
            if (wild_machines_current_list(s).entries.empty()) {
                wild_machines_show_box(s, kShopBoxNothingToSell, kShopCodeTabs);
                s.step = kShopBoxPhase;
                return;
            }
        } else {
            wild_machines_fill_buy_list(front_end, s);
        }
        // Needs the filled list and the reset cursor, because it shows the current entry.
        wild_machines_stand_show_part(front_end, ui, s);
        s.step = kShopPartList;
        return;
    }
    // Back moves the cursor to the leave frame. The tab itself changes in the next update, when it
    // is derived from the row and column again.
    if (ui_back_pressed(ui) && s.tab != kShopLeaveTab) {
        ui_play_sound(ui, 0, kWmCueColumn);
        s.tab_col = kWmLeaveCol;
        s.tab_row = kWmLeaveRow;
    }
}

void wild_machines_part_list_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    const bool selling = wild_machines_selling(s);
    const std::int32_t n = std::int32_t(wild_machines_current_list(s).entries.size());
    const std::array<SpriteRect, 4> rows = wild_machines_list_rects(ui, selling);
    const std::array<SpriteRect, 2> arrows = wild_machines_list_arrow_rects(ui, selling);
    PadState pad;
    menu_input_snapshot(pad, ui);
    // The pad helper writes through int pointers, so the cursor passes through local copies and is
    // stored back.
    int row = s.list_row;
    int first = s.list_first;
    int moved = 0;
    pad_cursor_wrap(pad, &row, &first, 0, n, kWmVisibleRows, kWmListFlags, &moved);
    s.list_row = row;
    s.list_first = first;
    if (moved == 0) {
        // Four rows are visible, so the scroll arrows take part only from five entries on.
        const bool with_arrows = n >= 5;
        moved = ui_pointer_choice(ui, s.list_row, s.list_first, kWmVisibleRows, n, kWmListFlags, rows,
                                  with_arrows ? &arrows[0] : nullptr, with_arrows ? &arrows[1] : nullptr);
    }
    if (moved != 0) {
        ui_play_sound(ui, 0, kWmCueRow);
        ui_restart_pulse(ui);
        wild_machines_stand_show_part(front_end, ui, s);
    }
    wild_machines_screen_draw(front_end, ui, s, kShopPartList);
    // An empty list is drawn once and returns to the tabs. This also guards the dereference of the
    // current entry below, which is null only for an empty list.
    if (n == 0) {
        s.step = kShopTabs;
        return;
    }
    const std::size_t cursor_row = std::size_t(std::clamp(s.list_row, 0, kWmVisibleRows - 1));
    if (ui_accept_pressed(ui, &rows[cursor_row])) {
        ui_play_sound(ui, 0, kWmCueAccept);
        const PartListEntry entry = *wild_machines_current_entry(s);
        s.price =
            shop_price(*front_end.catalogue, wm_divisor(front_end), s.kind, entry.part, entry.tune, selling);
        // The mask keeps the class within 0 to 7 and the added 1 skips the first row: class 3
        // reads row 4.
        const std::int32_t class_box = wild_machines_table_number(
            ui, "wild_machines_box_places", (entry.machine_class & 7) + 1, kWmBoxPlaces);
        // Stands in for the garages without a world, so that the reference below has something to
        // bind to.
        static const Garages kNoGarages{};
        const Garages& garages = front_end.world != nullptr ? front_end.world->garages : kNoGarages;
        // Only decides which box to show; no part changes hands here. The trade runs later from
        // the box's code, using the price stored above.
        const ShopBox box =
            part_trade_box(garages, wm_money(front_end), s.kind, entry, selling, s.price, class_box);
        wild_machines_show_box(s, box.box, box.code);
        s.step = box.question ? kShopQuestion : kShopBoxPhase;
        return;
    }
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kWmCueBack);
        model_stand_reset(*front_end.stand);
        s.step = kShopTabs;
        return;
    }
    // Sorting is reached only when neither accept nor back was pressed. X wins if both buttons
    // arrive in the same update.
    const std::uint16_t pressed = ui.pads[0].pressed;
    if ((pressed & (kPadX | kPadY)) == 0)
        return;
    // Chosen again here because wild_machines_current_list returns a const reference and sorting
    // changes the list.
    PartList& list = selling
                         ? s.owned_lists[std::size_t(std::clamp<std::int32_t>(s.kind, 0, kPartListKinds - 1))]
                         : s.buy_list;
    part_list_sort_toggle(list, (pressed & kPadX) != 0 ? 0 : 1);
    ui_play_sound(ui, 0, kWmCueAccept);
    // Sorting can put a different entry under an unmoved cursor, so the stand is updated.
    wild_machines_stand_show_part(front_end, ui, s);
}

void wild_machines_chip_list_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    const bool selling = wild_machines_selling(s);
    const std::int32_t n = wild_machines_chip_count(s);
    const SpriteRect exit_rect = wild_machines_chip_exit_rect(ui);
    if (chip_carousel_input(ui, s.chip_view, n, !selling, exit_rect) != 0 && n > 0)
        wm_chip_help_set(ui, s);
    wild_machines_screen_draw(front_end, ui, s, kShopChipList);
    // Accept and back wait until the carousel reports ready, though it has been drawn and fed
    // input by then.
    if (!chip_carousel_ready(s.chip_view))
        return;
    const bool on_exit = s.chip_view.exit_selected != 0;
    // The press area follows the selection: the exit's rectangle when that is selected, the middle
    // card otherwise.
    if (ui_accept_pressed(ui, on_exit ? &exit_rect : &kWmMiddleCard)) {
        if (!on_exit && n == 0)
            return; // nothing on the middle card to choose
        ui_play_sound(ui, 0, kWmCueAccept);
        if (on_exit) {
            wild_machines_fade_to_mode(ui, s, kShopTopMenu);
            s.step = kShopToMode;
        } else {
            // The confirmation opens on the refusing answer.
            s.choice = 1;
            s.step = kShopChipConfirm;
        }
        return;
    }
    if (ui_back_pressed(ui) && !on_exit) {
        ui_play_sound(ui, 0, kWmCueColumn);
        s.chip_view.exit_selected = 1;
    }
}

// Answer 0 goes on with the trade, answer 1 returns to the list. Buying is completed here, while
// selling only fetches the next box.
void wild_machines_chip_confirm_update(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    const bool selling = wild_machines_selling(s);
    const std::array<SpriteRect, 2> rects = wild_machines_chip_button_rects(ui, selling);
    ui_menu_move(ui, &s.choice, 0, 2, kWmHorizontalFlags, 0, kWmCueColumn, rects);
    wild_machines_screen_draw(front_end, ui, s, kShopChipConfirm);
    const std::int32_t answer = std::clamp(s.choice, 0, 1);
    if (ui_accept_pressed(ui, &rects[std::size_t(answer)])) {
        if (answer == 1) {
            ui_play_sound(ui, 0, kWmCueAccept);
            s.step = kShopChipList;
            return;
        }
        s.step = kShopBoxPhase;
        const std::int32_t i = s.chip_view.cursor;
        if (selling) {
            const std::vector<PartListEntry>& chips = s.owned_lists[kPartChip].entries;
            if (front_end.world == nullptr || i < 0 || std::size_t(i) >= chips.size()) {
                s.step = kShopChipList;
                return;
            }
            // Chosen by the owned slot, not by the position in the list, as the two numbers
            // differ.
            const ShopBox box = chip_sale_box(front_end.world->garages, chips[std::size_t(i)].slot);
            wild_machines_show_box(s, box.box, box.code);
            s.step = box.question ? kShopQuestion : kShopBoxPhase;
            return;
        }
        if (front_end.world == nullptr || i < 0 || std::size_t(i) >= s.chip_stock.size()) {
            s.step = kShopChipList;
            return;
        }
        s.price = wild_machines_chip_price(front_end, s, i);
        // The purchase happens in this call. It also receives new_slot, which later picks the chip
        // whose name is to be entered.
        const ShopBox box =
            chip_purchase(*front_end.catalogue, front_end.world->garages, front_end.world->story,
                          s.chip_stock[std::size_t(i)], s.price, s.new_slot);
        // The box returned tells whether the purchase went through, so the trade sound depends on
        // it.
        if (box.box == kShopBoxChipBought)
            ui_play_sound(ui, 0, kWmCueTraded);
        wild_machines_show_box(s, box.box, box.code);
        return;
    }
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kWmCueBack);
        s.step = kShopChipList;
    }
}

// Empty because the preparation is done by the set-up step in the first update.
void wild_machines_enter(FrontEnd&, Ui&)
{
}

void wild_machines_update(FrontEnd& front_end, Ui& ui)
{
    WildMachinesScreen* found = wm_screen_of(front_end);
    if (found == nullptr)
        return;
    WildMachinesScreen& s = *found;
    // Set-up is what reads the stand's layout, so the stand is left alone until that step has run.
    if (s.step != kShopSetUp) {
        SpriteRect drag{};
        if (s.step == kShopPartList)
            drag = kWmDragList;
        else if (s.step == kShopUsedList)
            drag = kWmDragUsed;
        else if (s.step == kShopUsedSubmenu)
            drag = kWmDragSubmenu;
        model_stand_set_drag_rect(*front_end.stand, drag);
        model_stand_update(ui, *front_end.stand);
    }
    switch (s.step) {
    case kShopSetUp:
        wm_step_set_up(front_end, ui, s);
        break;
    case kShopFadeIn:
        wm_step_fade_in(front_end, ui, s);
        break;
    case kShopMenu:
        wm_step_menu(front_end, ui, s);
        break;
    case kShopToMode:
        wm_step_to_mode(front_end, ui, s);
        break;
    case kShopLeaving:
        wm_step_leaving(front_end, ui, s);
        break;
    case kShopBoxPhase:
        wm_step_box(front_end, ui, s);
        break;
    case kShopQuestion:
        wm_step_question(front_end, ui, s);
        break;
    case kShopTabs:
        wild_machines_tab_update(front_end, ui, s);
        break;
    case kShopPartList:
        wild_machines_part_list_update(front_end, ui, s);
        break;
    case kShopChipList:
        wild_machines_chip_list_update(front_end, ui, s);
        break;
    case kShopChipConfirm:
        wild_machines_chip_confirm_update(front_end, ui, s);
        break;
    case kShopUsedList:
        wild_machines_used_list_update(front_end, ui, s);
        break;
    case kShopUsedSubmenu:
        wild_machines_used_submenu_update(front_end, ui, s);
        break;
    case kShopGarageChoice:
        wild_machines_garage_choice_update(front_end, ui, s);
        break;
    // Reached once leaving has finished: the screen keeps being drawn, with no input read, until
    // the front end moves on.
    default:
        wild_machines_screen_draw(front_end, ui, s, kShopDone);
        break;
    }
}

// Resets the stand, which is shared through the front end, and restores an opaque black clear
// colour. Stopping the music here also covers a departure that did not pass through the leaving
// step.
void wild_machines_leave(FrontEnd& front_end, Ui& ui)
{
    model_stand_reset(*front_end.stand);
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}
