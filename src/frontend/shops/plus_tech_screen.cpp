/*
 * Runs a shop screen where the player pays to change the tune level of owned parts and chips, as a
 * state machine advanced once per call of plus_tech_update. A dial menu leads either to the part
 * view (tabs, list, level, payment) or to the chip carousel, and changes between these happen
 * while the fade covers the screen. All progress lives in the PlusTechScreen held by the front
 * end's screen variant: step picks the handler, mode is the destination of a switch, view is what
 * is on display. Lists are snapshots of the garages, so they are rebuilt after a payment has
 * changed a tune. Handlers draw in the same call that reads input, and set step for the next call.
 */
#include "frontend/shops/plus_tech_screen.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/garage/part_prices.h"
#include "frontend/menu_input.h"
#include "frontend/shops/price_divisor.h"
#include "frontend/state_id.h"
#include "pc/pads/pad_state.h"
#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "tables/story_operations.h"
#include "tables/tune_curve.h"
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

constexpr const char* kPlusTechLayout = "plus_tech";
constexpr std::int32_t kState = 27;
constexpr std::int32_t kStandPlace = 4;
constexpr std::int32_t kPlusTechTextureSets[] = {1680, 1661, 1682, 1683, 1644, 1675};
constexpr std::int32_t kMenuItems = 3;
constexpr std::int32_t kLeaveItem = 2;
constexpr std::int32_t kDialTurnFrames = 8;
constexpr int kWrapFlags = 0x17;
constexpr int kClampedFlags = 0x13;
constexpr int kListFlags = 0x12;
// Part kind shown by each tab, which is also the index into s.lists. Tab order differs from kind
// order: tab 1 shows kind 2 and tab 3 shows kind 1. The -1 belongs to the back tab, which has no
// list, so code must test kind before indexing with it.
constexpr std::int32_t kTabKinds[PlusTechScreen::kTabs] = {0, 2, 3, 1, -1};
constexpr std::int32_t kBackTab = 4;
constexpr std::int32_t kTabY = 263;
constexpr std::int32_t kTabStarts[PlusTechScreen::kTabs] = {-304, -235, -166, -97, -28};
constexpr std::int32_t kVisibleRows = 4;
constexpr std::int32_t kLevelMin = -99;
constexpr std::int32_t kLevelMax = 99;
// Number of levels from kLevelMin to kLevelMax inclusive: 99 - (-99) + 1 = 199. It has to change
// together with those two limits.
constexpr std::int32_t kLevelCount = 199;
// Screen x at which the meter reads level 0, with one pixel per level. A pointer at x 250 gives
// 250 - 207 = 43, and one at x 96 gives -111, which is clamped to -99.
constexpr float kMeterZeroX = 207.0f;
constexpr SpriteRect kMeterRect{96.0f, 286.0f, 310.0f, 336.0f};
// Encloses kMeterRect, so a click on the meter is also inside this accept area; step_level has to
// consume that click.
constexpr SpriteRect kLevelAcceptRect{43.0f, 220.0f, 340.0f, 400.0f};
constexpr SpriteRect kChipLevelAcceptRect{104.0f, 110.0f, 536.0f, 380.0f};
constexpr SpriteRect kMiddleCardRect{246.0f, 136.0f, 396.0f, 286.0f};
constexpr SpriteRect kStandDragRect{360.0f, 96.0f, 640.0f, 330.0f};
constexpr std::uint32_t kPlusTechHelpColour = 0xFFF2E8E8u;
constexpr std::int32_t kHelpLayer = 263;
// Lengths of the three chip price animation stages, which run one after another: 10 + 10 + 6 = 26
// frames in total.
constexpr std::int32_t kChipAnimEnds[3] = {10, 10, 6};

enum Cue : std::int32_t {
    kPlusTechCueList = 3,
    kPlusTechCueLevel = 4,
    kPlusTechCueAccept = 5,
    kPlusTechCueBack = 8,
    kPlusTechCueDial = 23,
    kPlusTechCueWelcome = 25,
    kPlusTechCueLeave = 26,
    kPlusTechCuePaid = 27,
};

// Boxes of the "plus_tech_boxes" table.
enum Box : std::int32_t {
    // These values index both s.boxes and the rows of the layout table, because set-up loads box i
    // from row i. Reordering them would show the wrong text.
    kBoxShort = 0,
    kBoxPay = 1,
    kBoxTuned = 2,
    kBoxOptionsOff = 3,
    kBoxNoParts = 4,
    kBoxChipShort = 5,
    kBoxChipPay = 6,
    kBoxChipTuned = 7,
    kBoxNoChips = 8,
    kBoxChipTop = 9,
};

// Offsets from kPlusTechChipList. plus_tech_update converts by subtracting and adding that base,
// so the four chip steps of the screen must stay consecutive and in this order.
enum ChipStep : std::int32_t { kChipList = 0, kChipLevel, kChipAsk, kChipBox };

constexpr std::int32_t kChipListSize = 96;

// Gives nullptr when the variant holds another screen; plus_tech_enter and plus_tech_update then
// do nothing.
PlusTechScreen* screen_of(FrontEnd& front_end)
{
    return std::get_if<PlusTechScreen>(&front_end.screen);
}

// Without a world the player counts as having no money, so a positive price is refused.
std::int32_t money_of(const FrontEnd& front_end)
{
    return front_end.world != nullptr ? front_end.world->story.money : 0;
}

std::int32_t tune_divisor(const FrontEnd& front_end)
{
    return front_end.world != nullptr ? front_end.world->story.rules.tune_divisor : 1;
}

// Narrows a 64-bit price by saturating instead of wrapping: 3,000,000,000 becomes 2,147,483,647,
// where a plain cast would turn it negative.
std::int32_t clamp_price(std::int64_t price)
{
    return std::int32_t(std::clamp<std::int64_t>(price, INT32_MIN, INT32_MAX));
}

void half_cadence_fade_in(Ui& ui)
{
    ui_fade_second_half(ui, float(ui.cadence / 2));
}

// Starts the fade that step_switch and the leaving step wait on; both hold back their change until
// fade_phase is kFadeCovered.
void half_cadence_fade_out(Ui& ui)
{
    ui_begin_fade(ui, 0, float(ui.cadence / 2));
}

void tab_help_set(Ui& ui, PlusTechScreen& s)
{
    ui_help_line(ui, s.help_line,
                 plus_tech_table_text(ui, "plus_tech_tab_help", s.tab, PlusTechScreen::kTabs));
}

void label_set(Ui& ui, PlusTechScreen& s, std::int32_t i)
{
    if (i < 0 || i >= kMenuItems)
        return;
    const std::string text = plus_tech_table_text(ui, "plus_tech_labels", i, kMenuItems);
    ui_text_box(ui, s.labels[std::size_t(i)], 85, 211, text, 85, 211, 265, 229);
}

// Takes a fresh copy of the owned parts, then marks sides on the finished lists, so the order of
// the two calls matters. Entry pointers obtained earlier may no longer be valid afterwards.
// Without a world the old lists stay as they are.
void rebuild_lists(FrontEnd& front_end, PlusTechScreen& s)
{
    if (front_end.world == nullptr)
        return;
    inventory_build_lists(*front_end.catalogue, front_end.world->garages, s.lists);
    inventory_mark_sides(front_end.world->garages, s.lists);
}

// Passes -1 as the part when the cursor is on no entry, for example with an empty list.
void stand_follow(FrontEnd& front_end, Ui& ui, const PlusTechScreen& s)
{
    const PartListEntry* entry = plus_tech_current_entry(s);
    model_stand_show_part(ui, *front_end.stand, s.kind, entry != nullptr ? entry->part : -1);
}

const PartList& chip_list(const PlusTechScreen& s)
{
    return s.lists[kPartChip];
}

// Chip under the carousel cursor, or nullptr if the cursor lies outside the list, which includes
// an empty list. The pointer goes into s.lists, so use it before the next rebuild.
const PartListEntry* chip_entry(const PlusTechScreen& s)
{
    const PartList& chips = chip_list(s);
    const std::int32_t i = s.carousel.cursor;
    return i >= 0 && std::size_t(i) < chips.entries.size() ? &chips.entries[std::size_t(i)] : nullptr;
}

void draw_help_line(Ui& ui, PlusTechScreen& s)
{
    ui_draw_text_box(ui, s.help_line, kPlusTechHelpColour, kHelpLayer);
}

void draw_part_view(FrontEnd& front_end, Ui& ui, PlusTechScreen& s, bool pulse)
{
    plus_tech_frame_draw(front_end, ui, s, false);
    plus_tech_part_list_draw(front_end, ui, s, pulse);
}

// Accept on one of a yes/no box's two answers; the pointer only over the answer chosen.
bool answer_accepted(Ui& ui, const PlusTechScreen& s, const std::array<SpriteRect, 2>& rects)
{
    return ui_accept_pressed(ui, &rects[std::size_t(std::clamp(s.answer, 0, 1))]);
}

// Moves between the two answers, 0 for yes and 1 for no, and returns their rectangles for the
// accept test that follows.
std::array<SpriteRect, 2> answer_move(Ui& ui, PlusTechScreen& s, const TextBlock& box)
{
    std::array<SpriteRect, 2> rects{};
    ui_text_block_choice_rects(ui, box, rects);
    // When neither answer has any width there is nothing to point at, so an empty span is passed
    // and the choice is left to the other inputs.
    const bool has_rects = rects[0].x1 > rects[0].x0 || rects[1].x1 > rects[1].x0;
    ui_menu_move(ui, &s.answer, 0, 2, kClampedFlags, 0, kPlusTechCueLevel,
                 has_rects ? std::span<const SpriteRect>(rects) : std::span<const SpriteRect>());
    return rects;
}

// Back selects "no" but does not close the box; the player still has to accept. Callers run it
// after their accept test, so an accept in the same frame is settled with the answer that was on
// display.
void back_to_no(Ui& ui, PlusTechScreen& s)
{
    if (ui_back_pressed(ui) && s.answer != 1) {
        s.answer = 1;
        ui_play_sound(ui, 0, kPlusTechCueLevel);
    }
}

// Records which box is up. The box steps later read s.message both to draw the box and to decide
// where to go once it is confirmed.
void show_box(PlusTechScreen& s, std::int32_t box)
{
    s.message = box;
    ui_hide_text_block(s.boxes[std::size_t(box)]);
}

void step_menu(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    // The cursor cannot move while the dial turns. menu_previous keeps the old item until the turn
    // is over, and its difference from menu_cursor is what starts a turn.
    if (!s.dial_turning) {
        const std::int32_t moved = ui_menu_move(ui, &s.menu_cursor, 0, kMenuItems, kWrapFlags, -1, -1);
        // The pointer gets its chance only if the menu move did nothing, so one frame cannot
        // advance the cursor twice.
        if (moved == 0)
            ui_pointer_step(ui, s.menu_cursor, kMenuItems, plus_tech_dial_texture(ui));
        if (s.menu_cursor != s.menu_previous) {
            ui_play_sound(ui, 0, kPlusTechCueDial);
            label_set(ui, s, s.menu_cursor);
            s.dial_turning = true;
            s.dial_frames = 0;
        }
    } else if (++s.dial_frames > kDialTurnFrames) {
        s.dial_turning = false;
        s.dial_frames = 0;
        s.menu_previous = s.menu_cursor;
    }
    plus_tech_menu_draw(front_end, ui, s);
    const bool on_centre = ui.pointer.clicked && ui_pointer_on_wheel(ui, plus_tech_dial_texture(ui)) == 0;
    if (pad_pressed_ok(ui.pads[0]) || on_centre) {
        half_cadence_fade_out(ui);
        if (s.menu_cursor == kLeaveItem) {
            ui_play_sound(ui, 0, kPlusTechCueLeave);
            s.step = kPlusTechLeaving;
        } else {
            ui_play_sound(ui, 0, kPlusTechCueAccept);
            // Mode 0 stands for the menu itself, so item 0 becomes mode 1 (parts) and item 1
            // becomes mode 2 (chips).
            s.mode = s.menu_cursor + 1;
            s.step = kPlusTechSwitch;
        }
    } else if (ui_back_pressed(ui)) {
        // Back moves the dial to the leave item instead of leaving. Making the two cursors equal
        // to the old item first lets the next frame see a change and start the turn; if the cursor
        // is already on the leave item, nothing happens.
        s.menu_previous = s.menu_cursor;
        s.menu_cursor = kLeaveItem;
    }
}

// Prepares the part view while the screen is covered. The panel timers are only initialised here;
// step_list_fill starts the list and the cards, and accepting a row starts the tune panel.
void open_parts(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    s.view = 1;
    s.tab = 0;
    s.kind = kTabKinds[0];
    s.overlay_offsets = {};
    rebuild_lists(front_end, s);
    slide_row_init(s.tab_slide, PlusTechScreen::kTabs, kTabStarts);
    ui_timer_init(s.list_panel, 1162, 5, 10);
    ui_timer_init(s.card_right, 1165, 6, 12);
    ui_timer_init(s.card_left, 1166, 6, 12);
    ui_timer_init(s.tune_panel, 1168, 4, 8);
    tab_help_set(ui, s);
    s.step = kPlusTechViewOpen;
}

void step_switch(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    // Until the fade covers the screen, the outgoing view must still be drawn. mode already names
    // the destination here while view names what is on display, so a nonzero mode means the menu
    // is being left.
    if (s.mode != 0 || s.view == 0) {
        plus_tech_menu_draw(front_end, ui, s);
    } else if (s.view == 2) {
        plus_tech_chip_list_draw(front_end, ui, s, false);
    } else {
        plus_tech_frame_draw(front_end, ui, s, false);
        // Leaving through the back tab sets kind to -1, and then there is no part list to draw.
        if (s.kind != -1)
            plus_tech_part_list_draw(front_end, ui, s, false);
    }
    // Everything below replaces the visible content, so it waits for full cover; done earlier, the
    // swap would show.
    if (ui.fade_phase != kFadeCovered)
        return;
    s.banner_tick = ui.tick;
    ui_timeline_start(ui, s.list, s.mode != 0 ? "level_meter_a" : "level_meter_b");
    ui_show_menu_song(ui, s.song, s.mode != 0 ? kMenuSongY : kMenuSongPanelY);
    half_cadence_fade_in(ui);
    switch (s.mode) {
    case 1:
        open_parts(front_end, ui, s);
        break;
    case 2:
        s.view = 2;
        // The reset also rebuilds the lists, which step_view_open needs to tell whether there are
        // any chips.
        plus_tech_chip_reset(front_end, ui, s);
        s.step = kPlusTechViewOpen;
        break;
    default:
        s.view = 0;
        s.step = kPlusTechMenu;
        break;
    }
}

void step_view_open(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    if (s.view == 2)
        plus_tech_chip_list_draw(front_end, ui, s, false);
    else
        plus_tech_frame_draw(front_end, ui, s, false);
    // Input and boxes wait until the fade has finished. With no chips owned, the screen goes to a
    // notice whose confirmation leads back to the menu.
    if (ui.fade_phase != kFadeNone)
        return;
    if (s.view != 2) {
        s.step = kPlusTechTabs;
    } else if (chip_list(s).entries.empty()) {
        show_box(s, kBoxNoChips);
        s.step = kPlusTechChipBox;
    } else {
        s.step = kPlusTechChipList;
    }
}

void step_tabs(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    std::array<SpriteRect, PlusTechScreen::kTabs> rects{};
    for (std::int32_t i = 0; i < PlusTechScreen::kTabs; ++i)
        rects[std::size_t(i)] = ui_sprite_rect(ui, plus_tech_table_number(ui, "plus_tech_frame_ids", i, 5),
                                               false, float(s.tab_slide.x[std::size_t(i)]), float(kTabY));
    // Moving sets the tab first and kind is derived from it afterwards, so the frame drawn below
    // already shows the new tab.
    if (ui_menu_move(ui, &s.tab, 0, PlusTechScreen::kTabs, kWrapFlags, 0, kPlusTechCueLevel, rects) != 0)
        tab_help_set(ui, s);
    s.kind = kTabKinds[std::size_t(std::clamp(s.tab, 0, kBackTab))];
    plus_tech_frame_draw(front_end, ui, s, true);
    draw_help_line(ui, s);
    if (ui_accept_pressed(ui, &rects[std::size_t(std::clamp(s.tab, 0, kBackTab))])) {
        ui_play_sound(ui, 0, kPlusTechCueAccept);
        if (s.tab == kBackTab) {
            s.mode = 0;
            half_cadence_fade_out(ui);
            s.step = kPlusTechSwitch;
            return;
        }
        // Rebuilt before the emptiness test so that the test sees the parts owned now. kind is not
        // -1 here, because the back tab has already returned.
        rebuild_lists(front_end, s);
        if (s.lists[std::size_t(s.kind)].entries.empty()) {
            show_box(s, kBoxNoParts);
            s.step = kPlusTechPartBox;
        } else {
            // Reset only when a list is entered from its tab. The return to step_list_fill after a
            // payment keeps row and top, so the cursor stays at the same position.
            s.row = s.top = 0;
            s.step = kPlusTechListFill;
        }
    } else if (ui_back_pressed(ui) && s.tab != kBackTab) {
        s.tab = kBackTab;
        s.kind = kTabKinds[kBackTab];
        ui_play_sound(ui, 0, kPlusTechCueLevel);
    }
}

// Loads the entry's current tune as both the starting and the edited level. The blurb is replaced
// only when the part number changes, so moving between two copies of one part updates just the
// levels. blurb_always forces it for cases where other text has taken over the help line.
void entry_chosen(Ui& ui, PlusTechScreen& s, bool blurb_always)
{
    const PartListEntry* entry = plus_tech_current_entry(s);
    if (entry == nullptr)
        return;
    s.level = s.start_level = entry->tune;
    if (blurb_always || entry->part != s.blurb_part) {
        s.blurb_part = entry->part;
        plus_tech_blurb_set(ui, s, s.kind, entry->part);
    }
}

// Lasts a single frame. It runs on entry from a tab and after a payment, when the lists still hold
// the old tune until they are rebuilt here.
void step_list_fill(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    rebuild_lists(front_end, s);
    for (PopTimer* t : {&s.list_panel, &s.card_right, &s.card_left})
        ui_timer_start(ui, *t, false, 0, 0, 1.0f, 1.0f);
    entry_chosen(ui, s, true);
    stand_follow(front_end, ui, s);
    s.step = kPlusTechPartList;
    draw_part_view(front_end, ui, s, false);
}

// row is the position among the four visible lines and top is the index of the first visible
// entry, so row 2 with top 5 means entry 7.
void step_part_list(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    const std::int32_t n = s.kind >= 0 ? std::int32_t(s.lists[std::size_t(s.kind)].entries.size()) : 0;
    std::array<SpriteRect, kVisibleRows> rows{};
    for (std::int32_t i = 0; i < kVisibleRows; ++i)
        rows[std::size_t(i)] = SpriteRect{43.0f, float(220 + 38 * i), 340.0f, float(258 + 38 * i)};
    PadState pad;
    menu_input_snapshot(pad, ui);
    int row = s.row;
    int top = s.top;
    int moved = 0;
    pad_cursor_wrap(pad, &row, &top, 0, n, kVisibleRows, kListFlags, &moved);
    s.row = row;
    s.top = top;
    if (moved == 0) {
        const SpriteRect up = ui_sprite_rect(ui, 1124, false, 184.0f, 212.0f);
        const SpriteRect down = ui_sprite_rect(ui, 1123, false, 184.0f, 371.0f);
        // Scroll arrows are offered to the pointer only when there are more entries than the four
        // visible lines.
        const bool arrows = n >= 5;
        moved = ui_pointer_choice(ui, s.row, s.top, kVisibleRows, n, kListFlags, rows, arrows ? &up : nullptr,
                                  arrows ? &down : nullptr);
    }
    if (moved != 0) {
        ui_play_sound(ui, 0, kPlusTechCueList);
        ui_restart_pulse(ui);
        entry_chosen(ui, s, false);
        stand_follow(front_end, ui, s);
    }
    draw_part_view(front_end, ui, s, true);
    draw_help_line(ui, s);
    if (ui_accept_pressed(ui, &rows[std::size_t(std::clamp(s.row, 0, kVisibleRows - 1))])) {
        ui_play_sound(ui, 0, kPlusTechCueAccept);
        s.start_level = s.level;
        ui_help_line(ui, s.help_line, plus_tech_table_text(ui, "shop_level_help", 0, 1));
        ui_timer_start(ui, s.tune_panel, false, 0, 0, 1.0f, 1.0f);
        s.step = kPlusTechLevel;
    } else if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kPlusTechCueBack);
        tab_help_set(ui, s);
        model_stand_reset(*front_end.stand);
        s.step = kPlusTechTabs;
    } else if (s.kind >= 0 && (ui.pads[0].pressed & (kPadX | kPadY)) != 0) {
        PartList& list = s.lists[std::size_t(s.kind)];
        // X selects sort 0 and Y sort 1; if both go down in the same frame, X wins.
        part_list_sort_toggle(list, (ui.pads[0].pressed & kPadX) != 0 ? 0 : 1);
        ui_play_sound(ui, 0, kPlusTechCueAccept);
        stand_follow(front_end, ui, s);
    }
}

// Edits the level with the pad, then the wheel, then the meter. The meter comes last and
// overwrites the other two during a drag.
void step_level(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    const std::int32_t before = s.level;
    ui_menu_move(ui, &s.level, kLevelMin, kLevelCount, kClampedFlags, 0, kPlusTechCueLevel);
    s.level = std::clamp(s.level + ui.pointer.wheel, kLevelMin, kLevelMax);
    // A drag has to begin on the meter, but then continues while the button is held, even if the
    // pointer slides off it.
    if (ui.pointer.clicked && ui_pointer_in(ui.pointer, kMeterRect))
        s.meter_drag = true;
    if (ui.pointer.held && s.meter_drag) {
        // Halves round away from zero.
        s.level =
            std::int32_t(std::clamp<long>(std::lround(ui.pointer.x - kMeterZeroX), kLevelMin, kLevelMax));
        // The meter lies inside kLevelAcceptRect, so the click that starts a drag would otherwise
        // also count as accepting the level.
        ui.pointer.clicked = false;
    }
    if (!ui.pointer.held || ui.pointer.released)
        s.meter_drag = false;
    if (s.level != before) {
        ui_play_sound(ui, 0, kPlusTechCueLevel);
        ui_restart_pulse(ui);
    }
    draw_part_view(front_end, ui, s, false);
    plus_tech_tune_card_draw(front_end, ui, s, true);
    draw_help_line(ui, s);
    if (ui_accept_pressed(ui, &kLevelAcceptRect)) {
        // An unchanged level has nothing to sell, so the accept is ignored.
        if (plus_tech_current_entry(s) == nullptr || s.level == s.start_level)
            return;
        // Stored because step_pay takes exactly this amount. The level cannot change while the
        // payment box is up. Having exactly the price is enough: 500 against a price of 500 goes
        // on to the payment box.
        s.price = plus_tech_part_price(front_end, s);
        ui_play_sound(ui, 0, kPlusTechCueAccept);
        if (money_of(front_end) < s.price) {
            show_box(s, kBoxShort);
            s.step = kPlusTechPartBox;
        } else {
            show_box(s, kBoxPay);
            // Starts on "no", so pressing accept again by reflex does not buy.
            s.answer = 1;
            s.step = kPlusTechPay;
        }
    } else if (ui_back_pressed(ui)) {
        // Drops the edit. The blurb is set again because the level help had replaced it, and going
        // straight to the list step avoids restarting the panel timers.
        s.level = s.start_level;
        ui_play_sound(ui, 0, kPlusTechCueBack);
        if (const PartListEntry* entry = plus_tech_current_entry(s))
            plus_tech_blurb_set(ui, s, s.kind, entry->part);
        s.step = kPlusTechPartList;
    }
}

void step_pay(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    TextBlock& box = s.boxes[kBoxPay];
    const std::array<SpriteRect, 2> rects = answer_move(ui, s, box);
    draw_part_view(front_end, ui, s, false);
    plus_tech_tune_card_draw(front_end, ui, s, false);
    ui_draw_text_block_choice(ui, box, s.answer == 1);
    if (answer_accepted(ui, s, rects)) {
        ui_hide_text_block(box);
        const PartListEntry* entry = plus_tech_current_entry(s);
        // Declining returns to the level step with the edited level still in place, so the player
        // can adjust it and try again.
        if (s.answer != 0 || entry == nullptr || front_end.world == nullptr) {
            s.step = kPlusTechLevel;
            return;
        }
        ui_play_sound(ui, 0, kPlusTechCuePaid);
        // Widened before the minus sign, since negating the lowest 32-bit value would overflow.
        add_money(front_end.world->story, -std::int64_t(s.price));
        const bool dropped =
            plus_tech_apply_tune(*front_end.catalogue, front_end.world->garages, entry->slot, s.level);
        // A body's new level can strip the options from its build; the player is told with a
        // different box when that happened.
        show_box(s, dropped ? kBoxOptionsOff : kBoxTuned);
        s.step = kPlusTechPartBox;
        return;
    }
    back_to_no(ui, s);
}

// One step serves all the notices of the part view, with s.message choosing the background and the
// way out. Too little money returns to the level, an empty list returns to the tabs, and a
// finished tune goes to step_list_fill so that the new level is read back.
void step_part_box(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    draw_part_view(front_end, ui, s, false);
    if (s.message == kBoxShort || s.message == kBoxTuned || s.message == kBoxOptionsOff)
        plus_tech_tune_card_draw(front_end, ui, s, false);
    TextBlock& box = s.boxes[std::size_t(std::clamp(s.message, 0, PlusTechScreen::kBoxes - 1))];
    ui_draw_text_block_confirm(ui, box);
    const SpriteRect arrow = ui_text_block_confirm_rect(ui, box);
    if (!ui_accept_pressed(ui, &arrow))
        return;
    ui_play_sound(ui, 0, kPlusTechCueAccept);
    ui_hide_text_block(box);
    if (s.message == kBoxShort) {
        s.step = kPlusTechLevel;
    } else if (s.message == kBoxNoParts) {
        tab_help_set(ui, s);
        s.step = kPlusTechTabs;
    } else {
        s.step = kPlusTechListFill;
    }
}

// Returns the next ChipStep, kPlusTechChipsLeave to go back to the menu, or -1 to stay; the other
// chip steps follow the same convention.
std::int32_t chip_list_step(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    const std::int32_t n = std::int32_t(chip_list(s).entries.size());
    const SpriteRect exit_rect = ui_sprite_rect(ui, kTuningCarousel.exit_button, false,
                                                float(kTuningCarousel.exit_x), float(kTuningCarousel.exit_y));
    if (chip_carousel_input(ui, s.carousel, n, kTuningCarousel.cyclic != 0, exit_rect) != 0)
        plus_tech_chip_help_set(ui, s);
    plus_tech_chip_list_draw(front_end, ui, s, true);
    // Moves are read earlier in the function, but accept and back are ignored until the carousel
    // reports ready.
    if (!chip_carousel_ready(s.carousel))
        return -1;
    const bool on_exit = s.carousel.exit_selected != 0;
    if (ui_accept_pressed(ui, on_exit ? &exit_rect : &kMiddleCardRect)) {
        ui_play_sound(ui, 0, kPlusTechCueAccept);
        if (on_exit)
            return kPlusTechChipsLeave;
        const PartListEntry* chip = chip_entry(s);
        // A chip below level 99 goes straight to level choice. At 99 a question comes first, with
        // "yes" preselected.
        if (chip != nullptr && chip->tune < kLevelMax) {
            plus_tech_chip_tune_begin(ui, s);
            return kChipLevel;
        }
        show_box(s, kBoxChipTop);
        s.answer = 0;
        return kChipAsk;
    }
    // As with the tabs, back only moves the selection to the exit button, which must then be
    // accepted.
    if (ui_back_pressed(ui) && !on_exit) {
        ui_play_sound(ui, 0, kPlusTechCueLevel);
        s.carousel.exit_selected = 1;
        plus_tech_chip_help_set(ui, s);
    }
    return -1;
}

std::int32_t chip_level_step(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    // Chips can only be raised, so the range begins at the current level: from 40 there are 99 + 1
    // - 40 = 60 choices, 40 to 99.
    const std::int32_t count = kLevelMax + 1 - s.chip_start_level;
    ui_menu_move(ui, &s.chip_level, s.chip_start_level, count, kClampedFlags, 0, kPlusTechCueLevel);
    s.chip_level = std::clamp(s.chip_level + ui.pointer.wheel, s.chip_start_level, kLevelMax);
    // Advances only the first stage that has not reached its end, so stage two waits for stage one
    // and stage three for stage two.
    for (std::size_t i = 0; i < s.chip_anim.size(); ++i)
        if (s.chip_anim[i] < kChipAnimEnds[i]) {
            ++s.chip_anim[i];
            break;
        }
    plus_tech_chip_list_draw(front_end, ui, s, false);
    plus_tech_chip_price_draw(front_end, ui, s);
    if (ui_accept_pressed(ui, &kChipLevelAcceptRect)) {
        if (s.chip_level == s.chip_start_level)
            return -1;
        s.price = plus_tech_chip_price(front_end, s);
        ui_play_sound(ui, 0, kPlusTechCueAccept);
        if (money_of(front_end) < s.price) {
            show_box(s, kBoxChipShort);
            return kChipBox;
        }
        show_box(s, kBoxChipPay);
        s.answer = 1;
        return kChipAsk;
    }
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kPlusTechCueBack);
        // The carousel is not reopened on this path, so its cursor stays on the same chip. The
        // edited level is dropped, because choosing a chip reads its tune again.
        s.carousel_pulse = true;
        plus_tech_chip_help_set(ui, s);
        return kChipList;
    }
    return -1;
}

std::int32_t chip_ask_step(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    // Two different questions share this step. "Yes" leads to level choice for the top-level
    // question and to payment for the other; "no" leads to the list and back to the level
    // respectively.
    const std::int32_t box_index = s.message == kBoxChipTop ? kBoxChipTop : kBoxChipPay;
    TextBlock& box = s.boxes[std::size_t(box_index)];
    const std::array<SpriteRect, 2> rects = answer_move(ui, s, box);
    plus_tech_chip_list_draw(front_end, ui, s, false);
    if (box_index == kBoxChipPay)
        plus_tech_chip_price_draw(front_end, ui, s);
    ui_draw_text_block_choice(ui, box, s.answer == 1);
    if (answer_accepted(ui, s, rects)) {
        ui_hide_text_block(box);
        if (box_index == kBoxChipTop) {
            if (s.answer == 0) {
                plus_tech_chip_tune_begin(ui, s);
                return kChipLevel;
            }
            s.carousel_pulse = true;
            return kChipList;
        }
        if (s.answer != 0)
            return kChipLevel;
        const PartListEntry* chip = chip_entry(s);
        s.price = plus_tech_chip_price(front_end, s);
        ui_play_sound(ui, 0, kPlusTechCuePaid);
        if (front_end.world != nullptr && chip != nullptr) {
            add_money(front_end.world->story, -std::int64_t(s.price));
            // The result is not needed here: plus_tech_apply_tune reports true only for a body
            // whose options came off.
            plus_tech_apply_tune(*front_end.catalogue, front_end.world->garages, chip->slot, s.chip_level);
        }
        show_box(s, kBoxChipTuned);
        return kChipBox;
    }
    back_to_no(ui, s);
    return -1;
}

std::int32_t chip_box_step(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    plus_tech_chip_list_draw(front_end, ui, s, false);
    TextBlock& box = s.boxes[std::size_t(std::clamp(s.message, 0, PlusTechScreen::kBoxes - 1))];
    ui_draw_text_block_confirm(ui, box);
    const SpriteRect arrow = ui_text_block_confirm_rect(ui, box);
    if (!ui_accept_pressed(ui, &arrow))
        return -1;
    ui_play_sound(ui, 0, kPlusTechCueAccept);
    ui_hide_text_block(box);
    // With no chips there is no list to return to, so this goes to the menu. The other notices
    // reopen the carousel from rebuilt lists, which also means that a level the player could not
    // afford has to be chosen again.
    if (s.message == kBoxNoChips)
        return kPlusTechChipsLeave;
    plus_tech_chip_reset(front_end, ui, s);
    return kChipList;
}

} // namespace

// An index at or past count gives an empty string without consulting the layout table.
std::string plus_tech_table_text(Ui& ui, std::string_view table, std::int32_t i, std::int32_t count)
{
    std::string out;
    if (i < count)
        ui_table_text(out, ui, kPlusTechLayout, table, i);
    return out;
}

// Returns -1 for an index at or past count, and passes -1 as the fallback for the table lookup as
// well.
std::int32_t plus_tech_table_number(Ui& ui, std::string_view table, std::int32_t i, std::int32_t count)
{
    return i < count ? ui_table_number(ui, kPlusTechLayout, table, i, -1) : -1;
}

std::int32_t plus_tech_dial_texture(Ui& ui)
{
    return plus_tech_table_number(ui, "plus_tech_menu_items", 0, kMenuItems);
}

// Entry under the list cursor, or nullptr for the back tab's kind of -1 and for a position past
// the end. The sum is made in 64 bits so that row + top cannot overflow. The pointer refers into
// s.lists and should not be kept across a rebuild or sort.
const PartListEntry* plus_tech_current_entry(const PlusTechScreen& s)
{
    if (s.kind < 0 || s.kind > kPartOption)
        return nullptr;
    const std::vector<PartListEntry>& entries = s.lists[std::size_t(s.kind)].entries;
    const std::int64_t i = std::int64_t(s.row) + s.top;
    return i >= 0 && i < std::int64_t(entries.size()) ? &entries[std::size_t(i)] : nullptr;
}

void plus_tech_blurb_set(Ui& ui, PlusTechScreen& s, std::int32_t kind, std::int32_t part)
{
    // Row limits and table names in kind order; both arrays must stay in step with the part kinds.
    // A kind or part out of range leaves the help line unchanged.
    static constexpr std::int32_t kSizes[] = {16, 43, 76, 69, 96, 107};
    static constexpr const char* kTables[] = {"plus_tech_blurbs_body", "plus_tech_blurbs_legs",
                                              "plus_tech_blurbs_arm",  "plus_tech_blurbs_back",
                                              "plus_tech_blurbs_chip", "plus_tech_blurbs_option"};
    if (kind < 0 || kind > kPartOption || part < 0 || part >= kSizes[kind])
        return;
    // Arm weapon blurbs start four rows into their table, so part 10 reads row 14. The limit above
    // is checked against the part number before this shift.
    const std::int32_t offset = kind == kPartArmWeapon ? 4 : 0;
    std::string text;
    ui_table_text(text, ui, kPlusTechLayout, kTables[kind], part + offset);
    ui_help_line(ui, s.help_line, text);
}

// Shows the chip's own text, or the general list help when the exit button is selected or no chip
// is under the cursor.
void plus_tech_chip_help_set(Ui& ui, PlusTechScreen& s)
{
    const PartListEntry* chip = chip_entry(s);
    if (s.carousel.exit_selected != 0 || chip_list(s).entries.empty() || chip == nullptr)
        ui_help_line(ui, s.help_line, plus_tech_table_text(ui, "plus_tech_chip_list_help", 0, 1));
    else
        ui_help_line(ui, s.help_line,
                     plus_tech_table_text(ui, "plus_tech_chip_help", chip->part, kChipListSize));
}

// The help text comes last because it depends on both the reopened carousel and the rebuilt lists.
void plus_tech_chip_reset(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    chip_carousel_open(s.carousel);
    s.carousel_pulse = true;
    rebuild_lists(front_end, s);
    plus_tech_chip_help_set(ui, s);
}

// Sets both levels to the chip's present tune, so the price starts from no change, and rewinds the
// three animation stages to 0.
void plus_tech_chip_tune_begin(Ui& ui, PlusTechScreen& s)
{
    s.carousel_pulse = false;
    s.chip_anim = {};
    const PartListEntry* chip = chip_entry(s);
    s.chip_level = s.chip_start_level = chip != nullptr ? chip->tune : 0;
    ui_help_line(ui, s.help_line, plus_tech_table_text(ui, "chip_level_help", 0, 1));
}

std::int32_t plus_tech_chip_step(FrontEnd& front_end, Ui& ui, PlusTechScreen& s, std::int32_t index)
{
    switch (index) {
    case kChipList:
        return chip_list_step(front_end, ui, s);
    case kChipLevel:
        return chip_level_step(front_end, ui, s);
    case kChipAsk:
        return chip_ask_step(front_end, ui, s);
    case kChipBox:
        return chip_box_step(front_end, ui, s);
    default:
        return -1;
    }
}

// Price of moving the current entry from start_level to level, after the story's tune divisor. It
// is 0 when no entry is selected.
std::int32_t plus_tech_part_price(const FrontEnd& front_end, const PlusTechScreen& s)
{
    const PartListEntry* entry = plus_tech_current_entry(s);
    if (entry == nullptr)
        return 0;
    const std::int32_t p =
        tune_price_change(*front_end.catalogue, s.kind, entry->part, s.start_level, s.level);
    return clamp_price(price_divided(p, tune_divisor(front_end)));
}

// Difference between the chip's price at the chosen level and at its starting level, so only the
// increase is charged. If those were 5000 and 3200, 1800 would go on to the divisor. The first
// operand is widened so that the subtraction is done in 64 bits.
std::int32_t plus_tech_chip_price(const FrontEnd& front_end, const PlusTechScreen& s)
{
    const PartListEntry* chip = chip_entry(s);
    if (chip == nullptr)
        return 0;
    const std::int64_t p =
        std::int64_t(part_price_int(*front_end.catalogue, kPartChip, chip->part, s.chip_level)) -
        part_price_int(*front_end.catalogue, kPartChip, chip->part, s.chip_start_level);
    return clamp_price(price_divided(p, tune_divisor(front_end)));
}

// Writes the new level to the owned part and, for a body fitted in a build, checks whether the
// options still fit. The return value says whether options were removed, not whether the level was
// stored: a loose body or any other kind of part is tuned and still gives false.
bool plus_tech_apply_tune(const PartCatalogue& catalogue, Garages& garages, std::int32_t slot,
                          std::int32_t level)
{
    if (slot < 0 || slot >= kOwnedPartSlotCount)
        return false;
    OwnedPart& part = garages.owned[std::size_t(slot)];
    // The clamp also guarantees that the value fits in the signed 8-bit field.
    part.tune = std::int8_t(std::clamp(level, kLevelMin, kLevelMax));
    const std::int32_t g = part.garage;
    if (part.kind != kPartBody || g < 0 || g >= Garages::kBuilds)
        return false;
    const BodyRow* body = part.part >= 0 ? catalogue_body(catalogue, part.part) : nullptr;
    if (body == nullptr)
        return false;
    GarageBuild& build = garages.builds[std::size_t(g)];
    // Truncated and not capped: a body whose curve runs past ten still compares as it is.
    const std::int32_t sockets = std::int32_t(part_curve_value(body->sockets, part.tune));
    // A curve value of 3.9 truncates to 3. If the build's figure is 3 the options stay; if it is
    // 4, every option comes off, not just the surplus one.
    if (sockets >= build_option_sockets(catalogue, garages.owned, build))
        return false;
    // The link is held on both sides, in the build's slot number and in the owned part's garage,
    // so both are cleared together. Otherwise an option would still count as fitted to a build
    // that no longer lists it.
    for (std::int16_t& option : build.option) {
        if (option >= 0 && option < kOwnedPartSlotCount)
            garages.owned[std::size_t(option)].garage = -1;
        option = -1;
    }
    return true;
}

void plus_tech_enter(FrontEnd& front_end, Ui&)
{
    // Kept for the set-up step, which plays the welcome sound only on arrival from the town map.
    if (PlusTechScreen* s = screen_of(front_end))
        s->caller_state = front_end.previous_state;
}

void plus_tech_update(FrontEnd& front_end, Ui& ui)
{
    PlusTechScreen* found = screen_of(front_end);
    if (found == nullptr)
        return;
    PlusTechScreen& s = *found;
    const bool dragging = s.step == kPlusTechPartList || s.step == kPlusTechLevel;
    // The model can be dragged only in the list and level steps; an empty rectangle turns dragging
    // off elsewhere. This is set before the stand update so that it applies in the same frame.
    model_stand_set_drag_rect(*front_end.stand, dragging ? kStandDragRect : SpriteRect{});
    model_stand_update(ui, *front_end.stand);
    switch (s.step) {
    case kPlusTechSetUp:
        read_model_viewer_layout(ui, *front_end.stand, kStandPlace);
        for (const std::int32_t set : kPlusTechTextureSets)
            ui_use_texture_set(ui, set, -1);
        ui_timeline_start(ui, s.list, "level_meter_b");
        for (std::int32_t i = 0; i < kMenuItems; ++i)
            label_set(ui, s, i);
        for (std::int32_t i = 0; i < PlusTechScreen::kBoxes; ++i)
            ui_text_block(s.boxes[std::size_t(i)], ui, kPlusTechLayout, "plus_tech_boxes", i);
        front_end_play_state_music(front_end, ui, kState);
        s.fade_count = ui.cadence / 2;
        half_cadence_fade_in(ui);
        if (s.caller_state == state_number(StateId::kTownMap))
            ui_play_sound(ui, 0, kPlusTechCueWelcome);
        // -1 holds until the fade-in ends, when the current tick replaces it.
        s.banner_tick = -1;
        s.step = kPlusTechMenuFadeIn;
        break;
    case kPlusTechMenuFadeIn:
        plus_tech_menu_draw(front_end, ui, s);
        // Counts down to below zero, so a fade_count of 15 lasts 16 frames. The menu takes no
        // input until then.
        if (--s.fade_count < 0) {
            s.banner_tick = ui.tick;
            ui_show_menu_song(ui, s.song, kMenuSongPanelY);
            s.step = kPlusTechMenu;
        }
        break;
    case kPlusTechMenu:
        step_menu(front_end, ui, s);
        break;
    case kPlusTechSwitch:
        step_switch(front_end, ui, s);
        break;
    case kPlusTechLeaving:
        plus_tech_menu_draw(front_end, ui, s);
        // Music stops and the exit is chosen only once the screen is fully covered.
        if (ui.fade_phase == kFadeCovered) {
            ui_stop_music(ui);
            front_end.exit_index = 0;
            s.step = kPlusTechDone;
        }
        break;
    case kPlusTechViewOpen:
        step_view_open(front_end, ui, s);
        break;
    case kPlusTechTabs:
        step_tabs(front_end, ui, s);
        break;
    case kPlusTechListFill:
        step_list_fill(front_end, ui, s);
        break;
    case kPlusTechPartBox:
        step_part_box(front_end, ui, s);
        break;
    case kPlusTechPartList:
        step_part_list(front_end, ui, s);
        break;
    case kPlusTechLevel:
        step_level(front_end, ui, s);
        break;
    case kPlusTechPay:
        step_pay(front_end, ui, s);
        break;
    case kPlusTechChipList:
    case kPlusTechChipLevel:
    case kPlusTechChipAsk:
    case kPlusTechChipBox: {
        const std::int32_t r = plus_tech_chip_step(front_end, ui, s, s.step - kPlusTechChipList);
        // Tested before r >= 0 so that the leave code is not taken for a step offset. A result of
        // -1 matches neither branch and keeps the current step.
        if (r == kPlusTechChipsLeave) {
            s.mode = 0;
            half_cadence_fade_out(ui);
            s.step = kPlusTechSwitch;
        } else if (r >= 0) {
            s.step = kPlusTechChipList + r;
        }
        break;
    }
    // kPlusTechDone ends up here, so the menu goes on being drawn while the screen waits to be
    // left.
    default:
        plus_tech_menu_draw(front_end, ui, s);
        break;
    }
}

// Returns shared state to neutral: the stand is reset, the music stopped and the clear colour set
// to opaque black.
void plus_tech_leave(FrontEnd& front_end, Ui& ui)
{
    model_stand_reset(*front_end.stand);
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}
