/*
 * Runs the screen where one garage's machine is put together from owned parts, as a step machine
 * advanced by garage_update. garage_enter notes the previous state, the first update sets
 * everything up, and after a fade in the grid step leads to the side, list, strip or exit steps.
 * Edits are made in a working copy of the build and in the owners held by the part lists; the grid
 * and fade-out steps store both in the world's garages and renew the status. An exit fades out
 * first, and exit_index is set when that ends.
 */
#include "frontend/garage/garage_screen.h"

#include <algorithm>
#include <string>

#include "frontend/front_end.h"
#include "frontend/garage/garage_pick.h"
#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/menu_input.h"
#include "pc/pads/pad_state.h"
#include "tables/part_catalogue.h"
#include "tables/resolved_build.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/pointer/pointer_state.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/ui_draw_helpers.h"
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
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

// Order matters: garage_update tests for the range kGsGrid to kGsCard when it decides whether the
// stand can be dragged, so grid, side, list and card must stay adjacent.
enum GarageStep : std::int32_t {
    kGsSetUp = 0,
    kGsFadeIn,
    kGsGrid,
    kGsSide,
    kGsList,
    kGsCard,
    kGsDropped,
    kGsStrip,
    kGsRefill,
    kGsRename,
    kGsSpec,
    kGsLeave,
    kGsFadeOut,
    kGsDone
};

// Indexed by row + 2 * column, so each pair is one column with its top cell first: column 1 holds
// items 2 and 4, column 2 holds 3 and 6.
constexpr std::int32_t kGsItems[kGarageGridItems] = {0, 1, 2, 4, 3, 6, 5, 7, 8, 9, 10, 11};
// Indexed by item number, not by cell, so a cell has to go through garage_grid_item first.
constexpr std::int32_t kGsLitIcons[kGarageGridItems] = {1008, 1024, 996,  1002, 1011, 1028,
                                                        1013, 1038, 1026, 1015, 1036, 1019};
constexpr std::int32_t kGsTopStart[kGarageGridColumns] = {-488, -403, -318, -233, -148, -63};
constexpr std::int32_t kGsBottomStart[kGarageGridColumns] = {-558, -468, -378, -288, -198, -108};
constexpr std::int32_t kGsItemRename = 8;
constexpr std::int32_t kGsItemStrip = 9;
constexpr std::int32_t kGsItemSpec = 10;
constexpr std::int32_t kGsItemLeave = 11;
constexpr std::int32_t kGsItemColour = 6;
constexpr std::int32_t kGsCueRow = 3;
constexpr std::int32_t kGsCueMove = 4;
constexpr std::int32_t kGsCueAccept = 5;
constexpr std::int32_t kGsCueRefused = 8;
constexpr std::int32_t kGsCueStripped = 41;
constexpr std::int32_t kGsHelpStart[] = {0, 12, 14, 16, 17};
constexpr std::int32_t kGsHelpCount[] = {12, 2, 2, 1, 1};
// Subtracted from card_tick when a part is picked without a second accept, so the card starts out
// 8 ticks old.
constexpr std::int32_t kGsCardEarly = 8;
constexpr std::int32_t kGsSpecState = 36;
constexpr std::int32_t kGsNameState = 22;
constexpr std::int32_t kGsMusicState = 3;
constexpr float kGsMachineX = 340.0f;
constexpr SpriteRect kGsStandDrag{340.0f, 96.0f, 640.0f, 330.0f, -1};
constexpr SpriteRect kGsCardAccept{0.0f, 100.0f, 640.0f, 420.0f, -1};
constexpr std::uint32_t kGsWhite = 0xFFF0F0F0u;
constexpr std::int32_t kGsHelpBlend = 263;

GarageScreen* garage_of(FrontEnd& front_end)
{
    // Null when the front end holds another screen, which is why the callers test the result.
    return std::get_if<GarageScreen>(&front_end.screen);
}

// Items 2 and 3 need a weapon side before their list can open, so they take the extra step; the
// other part items go straight to the list.
std::int32_t gs_step_of_item(std::int32_t item)
{
    switch (item) {
    case 2:
    case 3:
        return kGsSide;
    case kGsItemRename:
        return kGsRename;
    case kGsItemStrip:
        return kGsStrip;
    case kGsItemSpec:
        return kGsSpec;
    case kGsItemLeave:
        return kGsLeave;
    default:
        return kGsList;
    }
}

// The item's cell: the inverse of the grid map.
void gs_cell_of_item(std::int32_t item, std::int32_t& column, std::int32_t& row)
{
    // Searches through garage_grid_item, so the map lives in one table. Item 6 gives column 2, row
    // 1. An unknown item leaves column and row untouched, so the caller must initialise them.
    for (std::int32_t c = 0; c < kGarageGridColumns; ++c) {
        for (std::int32_t r = 0; r < 2; ++r) {
            if (garage_grid_item(c, r) == item) {
                column = c;
                row = r;
                return;
            }
        }
    }
}

void gs_draw_help(Ui& ui, GarageScreen& s, std::int32_t n)
{
    if (n >= 0 && n < kGarageGridItems)
        ui_draw_text_box(ui, s.help_lines[std::size_t(n)], kGsWhite, kGsHelpBlend);
}

// Stores the working copy over the world's build. Until this runs, code that reads garages.builds,
// garage_mark_if_owned included, still sees the previous one.
void gs_write_back(FrontEnd& front_end, GarageScreen& s)
{
    Garages& garages = front_end.world->garages;
    if (s.editor.garage >= 0 && s.editor.garage < Garages::kBuilds)
        garages.builds[std::size_t(s.editor.garage)] = s.editor.build;
}

// A machine that was incomplete at the last update is no longer the selected one.
void gs_drop_incomplete_selection(FrontEnd& front_end, const GarageScreen& s)
{
    Garages& garages = front_end.world->garages;
    if (garages.selected == s.editor.garage && (s.editor.status & kGarageIncomplete) != 0)
        garages.selected = -1;
}

// Owners are edited in the list entries, so they are copied to garages.owned before the mark is
// taken. Call gs_write_back first, because the mark reads garages.builds and not the working copy.
void gs_refresh(FrontEnd& front_end, GarageScreen& s)
{
    Garages& garages = front_end.world->garages;
    inventory_store_owners(s.editor.lists, garages.owned);
    s.editor.status = garage_mark_if_owned(*front_end.catalogue, garages, s.editor.garage);
}

void gs_begin_fade_out(Ui& ui, GarageScreen& s)
{
    s.fade_count = ui.cadence / 2;
    ui_begin_fade(ui, 0, float(ui.cadence / 2));
    s.step = kGsFadeOut;
}

// Runs on the first update and leaves the step at kGsFadeIn. The cursor must be placed before
// editor.kind is derived from it, and editor.garage chosen before the status, build and class are
// worked out.
void gs_set_up(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    for (const std::int32_t set : {1680, 1641, 1682})
        ui_use_texture_set(ui, set, -1);
    ui_timeline_start(ui, s.list, "level_meter_a");
    Garages& garages = front_end.world->garages;
    inventory_build_lists(*front_end.catalogue, garages, s.editor.lists);
    inventory_mark_sides(garages, s.editor.lists);
    s.grid_row = 0;
    // Column 5, row 0 is item 10 and column 4, row 0 is item 8, so coming back from either state
    // finds the cursor on the action that led there. Any other origin starts at item 0.
    s.grid_col = s.came_from == kGsSpecState ? 5 : s.came_from == kGsNameState ? 4 : 0;
    s.editor.kind = garage_grid_item(s.grid_col, s.grid_row);
    s.enabled.fill(1);
    const std::int32_t hangar = front_end.hangar_garage;
    // An index outside the builds, such as -1, falls back to garage 0, since builds is indexed
    // with it just below.
    s.editor.garage = hangar >= 0 && hangar < Garages::kBuilds ? hangar : 0;
    s.editor.status = garage_mark_if_owned(*front_end.catalogue, garages, s.editor.garage);
    s.editor.build = garages.builds[std::size_t(s.editor.garage)];
    build_mark_class(*front_end.catalogue, garages.owned, s.editor);
    read_model_viewer_layout(ui, *front_end.stand, 0);
    garage_stand_show_editor(front_end, ui, s.editor);
    s.banner_tick = -1;
    slide_row_init(s.slide_top, kGarageGridColumns, kGsTopStart);
    slide_row_init(s.slide_bottom, kGarageGridColumns, kGsBottomStart);
    s.slide_top.start = ui.tick;
    s.slide_bottom.start = ui.tick;
    s.side_tick = -1;
    s.card_tick = -1;
    garage_help_set(ui, s, 0);
    s.exit_choice = 0;
    ui_text_block(s.strip_box, ui, "garage", "garage_strip_confirm_boxes", 0);
    ui_text_block(s.dropped_box, ui, "garage", "garage_strip_confirm_boxes", 1);
    front_end_play_state_music(front_end, ui, kGsMusicState);
    s.fade_count = ui.cadence / 2;
    ui_fade_second_half(ui, float(ui.cadence / 2));
    s.step = kGsFadeIn;
}

void gs_grid(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    ui_menu_move(ui, &s.grid_row, 0, 2, 0x16, 0, kGsCueRow);
    ui_menu_move(ui, &s.grid_col, 0, kGarageGridColumns, 0x17, 0, kGsCueMove);
    std::array<SpriteRect, kGarageGridItems> cells;
    for (std::int32_t n = 0; n < kGarageGridItems; ++n)
        cells[std::size_t(n)] = garage_cell_rect(ui, s, n % kGarageGridColumns, n / kGarageGridColumns);
    // The pointer works on one flat cell number, row by row, in the order cells was filled: column
    // 4 of row 1 is 4 + 6 * 1 = 10, which splits back into 10 % 6 = 4 and 10 / 6 = 1. It is not an
    // item number.
    std::int32_t cell = s.grid_col + kGarageGridColumns * s.grid_row;
    if (ui_menu_move(ui, &cell, 0, kGarageGridItems, 0x40, 0, kGsCueMove, cells) != 0) {
        s.grid_col = cell % kGarageGridColumns;
        s.grid_row = cell / kGarageGridColumns;
    }
    s.editor.kind = garage_grid_item(s.grid_col, s.grid_row);

    // The write-back must precede the refresh, or the status would describe the previous build.
    // The selection test uses the status already stored, so a machine that this refresh finds
    // incomplete is deselected on the next call.
    gs_drop_incomplete_selection(front_end, s);
    gs_write_back(front_end, s);
    gs_refresh(front_end, s);
    // Everything is allowed again on each update and then closed by the status, so an item comes
    // back as soon as the reason against it is gone.
    s.enabled.fill(1);
    // The name is cut in the working copy after this update's write-back, so garages.builds
    // receives the change with the next one.
    if ((s.editor.status & kGarageComplete) == 0) {
        // An incomplete machine loses its name.
        s.editor.build.name[0] = -1;
        s.enabled[kGsItemRename] = 0;
        s.enabled[kGsItemSpec] = 0;
    }
    // Stripping is refused only when there is nothing to remove; a partly built machine can still
    // be stripped.
    if ((s.editor.status & kGarageEmpty) != 0) {
        s.enabled[kGsItemRename] = 0;
        s.enabled[kGsItemStrip] = 0;
        s.enabled[kGsItemSpec] = 0;
    }
    if (s.editor.machine_class >= 3 && s.editor.machine_class <= 6)
        s.enabled[kGsItemColour] = 0;

    garage_screen_draw(front_end, ui, s, 1);
    gs_draw_help(ui, s, s.editor.kind);

    const std::int32_t item = s.editor.kind;
    const SpriteRect here = garage_cell_rect(ui, s, s.grid_col, s.grid_row);
    if (ui_accept_pressed(ui, &here)) {
        if (s.enabled[std::size_t(item)] == 0) {
            ui_play_sound(ui, 0, kGsCueRefused);
            return;
        }
        ui_play_sound(ui, 0, kGsCueAccept);
        s.editor.top = 0;
        s.editor.row = 0;
        s.editor.side = 0;
        // The answer starts at no, so accepting twice in a row does not clear the machine.
        s.strip_choice = 1;
        garage_help_set(ui, s, item == 2 ? 1 : item == 3 ? 2 : 3);
        s.side_tick = ui.tick;
        garage_popin_start(ui, s, 0);
        if (item == kGsItemStrip)
            ui_hide_text_block(s.strip_box);
        s.step = gs_step_of_item(item);
        return;
    }
    // Back does not leave the screen. It moves the cursor to the leave item at column 5, row 1,
    // where a separate accept is needed; on that item back does nothing.
    if (item != kGsItemLeave && ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kGsCueMove);
        s.grid_col = 5;
        s.grid_row = 1;
        s.editor.kind = kGsItemLeave;
    }
}

void gs_side(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    const bool arm = s.editor.kind == 2;
    // Side 1 lies 45 to the left of side 0: x 95 and 140 for kind 2, 140 and 185 for kind 3.
    const float first_x = arm ? 140.0f : 185.0f;
    const std::array<SpriteRect, 2> sides = {ui_sprite_rect(ui, 999, false, first_x, 170.0f),
                                             ui_sprite_rect(ui, 997, false, first_x - 45.0f, 170.0f)};
    ui_menu_move(ui, &s.editor.side, 0, 2, 0x17, 0, kGsCueMove, sides);
    garage_screen_draw(front_end, ui, s, 0);
    // Help modes 1 and 2 fill boxes 0 and 1, so the side number picks the line directly.
    gs_draw_help(ui, s, s.editor.side);
    garage_weapon_side_draw(ui, s);
    ui_draw_icon_plate(ui, 130, 301, 257, 3133, 19);
    if (ui_accept_pressed(ui, &sides[std::size_t(s.editor.side == 1 ? 1 : 0)])) {
        ui_play_sound(ui, 0, kGsCueAccept);
        garage_help_set(ui, s, 3);
        garage_popin_start(ui, s, 0);
        s.step = kGsList;
    } else if (ui_back_pressed(ui)) {
        garage_help_set(ui, s, 0);
        s.step = kGsRefill;
        ui_play_sound(ui, 0, kGsCueRefused);
    }
}

// Opens the card for the row under the cursor, or refuses with a sound when there is no such entry
// or the part does not fit. With at_once the part is also picked in the same call.
void gs_choose(FrontEnd& front_end, Ui& ui, GarageScreen& s, bool at_once)
{
    const PartList& list = s.editor.lists[std::size_t(s.editor.kind)];
    // top is the first visible entry and row the place in the window, so top 5 and row 2 name
    // entry 7. The bounds test below keeps an empty list or a blank row from being indexed.
    const std::int32_t n = s.editor.top + s.editor.row;
    const Garages& garages = front_end.world->garages;
    if (n < 0 || n >= std::int32_t(list.entries.size()) ||
        !part_fits_build(*front_end.catalogue, garages.owned, s.editor, list.entries[std::size_t(n)])) {
        ui_play_sound(ui, 0, kGsCueRefused);
        return;
    }
    garage_help_set(ui, s, 4);
    s.card_tick = ui.tick;
    garage_popin_start(ui, s, 1);
    // Set before garage_pick_part is handed s.step, so a step chosen by that call is not
    // overwritten here.
    s.step = kGsCard;
    ui_play_sound(ui, 0, kGsCueAccept);
    if (at_once) {
        s.card_tick -= kGsCardEarly;
        garage_pick_part(front_end, ui, s.editor, s.step);
    }
}

// Pad movement comes first, then the pointer, the drawing and the choice. Pressing a row only
// starts a drag; the release decides whether it opens the card or picks the part directly.
void gs_list(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    PartList& list = s.editor.lists[std::size_t(s.editor.kind)];
    const std::int32_t n = std::int32_t(list.entries.size());
    PadState pad;
    menu_input_snapshot(pad, ui);
    int step_made = 0;
    pad_cursor_wrap(pad, &s.editor.row, &s.editor.top, 0, n, kGarageListRows, 0x12, &step_made);
    if (step_made != 0) {
        ui_play_sound(ui, 0, kGsCueRow);
        ui_restart_pulse(ui);
    }
    std::array<SpriteRect, kGarageListRows> rows;
    for (std::int32_t i = 0; i < kGarageListRows; ++i)
        rows[std::size_t(i)] = {43.0f, 160.0f + 38.0f * float(i), 280.0f, 198.0f + 38.0f * float(i), -1};
    const SpriteRect up = ui_sprite_rect(ui, 971, false, 184.0f, 136.0f);
    const SpriteRect down = ui_sprite_rect(ui, 970, false, 184.0f, 371.0f);
    // The pointer is ignored while a drag runs or when the pad has just moved the cursor, so the
    // two cannot both move it in one update.
    if (step_made == 0 && !s.drag_active) {
        // Seven is the first count that overflows the six visible rows, so the scroll arrows
        // become targets from there.
        const bool arrows = n >= 7;
        if (ui_pointer_choice(ui, s.editor.row, s.editor.top, kGarageListRows, n, 0x12, rows,
                              arrows ? &up : nullptr, arrows ? &down : nullptr) != 0)
            ui_play_sound(ui, 0, kGsCueRow);
    }
    if (!s.drag_active && ui.pointer.clicked) {
        const std::int32_t pressed = ui_pointer_item_if_active(ui, rows.data(), kGarageListRows);
        if (pressed >= 0) {
            s.drag_active = true;
            s.drag_row = pressed;
            s.editor.row = pressed;
        }
    }

    garage_screen_draw(front_end, ui, s, 2);
    garage_sort_marks_draw(ui, list);
    garage_list_draw(front_end, ui, s);
    gs_draw_help(ui, s, 0);

    // A pad accept is tested first, with the pointer deciding only whether the part is picked at
    // once. Otherwise a release on the starting row opens the card, one over the machine (x 340 or
    // more) or over this kind's own grid cell picks at once, and one elsewhere just ends the drag.
    if (s.drag_active && ui.pointer.released) {
        s.drag_active = false;
        std::int32_t column = 0, row = 0;
        gs_cell_of_item(s.editor.kind, column, row);
        const bool over_machine = ui.pointer.x >= kGsMachineX;
        if (pad_pressed_ok(pad)) {
            gs_choose(front_end, ui, s, over_machine);
        } else if (ui_pointer_inside(ui, rows[std::size_t(std::clamp(s.drag_row, 0, kGarageListRows - 1))])) {
            gs_choose(front_end, ui, s, false);
        } else if (over_machine || ui_pointer_inside(ui, garage_cell_rect(ui, s, column, row))) {
            gs_choose(front_end, ui, s, true);
        }
        return;
    }
    if (!s.drag_active && pad_pressed_ok(pad)) {
        gs_choose(front_end, ui, s, false);
        return;
    }
    if (ui_back_pressed(ui)) {
        s.drag_active = false;
        // Weapon lists were reached through the side step, so back returns there and restores its
        // help lines; other lists go to the grid by way of kGsRefill.
        if (s.editor.kind == 2 || s.editor.kind == 3) {
            garage_help_set(ui, s, s.editor.kind == 2 ? 1 : 2);
            s.side_tick = ui.tick;
            s.step = kGsSide;
        } else {
            garage_help_set(ui, s, 0);
            s.step = kGsRefill;
        }
        ui_play_sound(ui, 0, kGsCueRefused);
        return;
    }
    if ((pad.pressed & kPadX) != 0) {
        part_list_sort_toggle(list, 0);
        ui_play_sound(ui, 0, kGsCueAccept);
    } else if ((pad.pressed & kPadY) != 0) {
        part_list_sort_toggle(list, 1);
        ui_play_sound(ui, 0, kGsCueAccept);
    }
}

// Accept picks the part shown. Back leaves top and row alone, so the list reopens with the cursor
// where it was.
void gs_card(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    garage_screen_draw(front_end, ui, s, 2);
    garage_part_card_draw(front_end, ui, s);
    gs_draw_help(ui, s, 0);
    if (ui_accept_pressed(ui, &kGsCardAccept)) {
        garage_pick_part(front_end, ui, s.editor, s.step);
    } else if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kGsCueRefused);
        garage_help_set(ui, s, 3);
        s.step = kGsList;
    }
}

void gs_dropped(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    ui_restart_pulse(ui);
    garage_screen_draw(front_end, ui, s, 2);
    garage_part_card_draw(front_end, ui, s);
    ui_draw_text_block_confirm(ui, s.dropped_box);
    const SpriteRect arrow = ui_text_block_confirm_rect(ui, s.dropped_box);
    if (ui_accept_pressed(ui, &arrow)) {
        ui_play_sound(ui, 0, kGsCueAccept);
        ui_hide_text_block(s.dropped_box);
        s.step = kGsCard;
    }
}

void gs_strip(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    std::array<SpriteRect, 2> answers{};
    ui_text_block_choice_rects(ui, s.strip_box, answers);
    // The answers are offered to the pointer only while the box is active; before that an empty
    // span is passed.
    const std::span<const SpriteRect> hover =
        s.strip_box.active ? std::span<const SpriteRect>(answers) : std::span<const SpriteRect>();
    ui_menu_move(ui, &s.strip_choice, 0, 2, 0x11, 0, kGsCueMove, hover);
    garage_screen_draw(front_end, ui, s, 2);
    ui_draw_text_block_choice(ui, s.strip_box, s.strip_choice == 1);
    if (ui_accept_pressed(ui, &answers[std::size_t(s.strip_choice == 1 ? 1 : 0)])) {
        if (s.strip_choice == 0) {
            Garages& garages = front_end.world->garages;
            build_clear(s.editor.build);
            // The parts are released in every list because gs_refresh later copies owners from
            // there to garages.owned. Clearing the build alone would leave them tied to this
            // garage.
            for (PartList& list : s.editor.lists) {
                for (PartListEntry& entry : list.entries) {
                    if (entry.garage == s.editor.garage)
                        entry.garage = -1;
                }
            }
            if (garages.selected == s.editor.garage)
                garages.selected = -1;
            build_assign_slots(*front_end.catalogue, garages, s.editor);
            garage_stand_show_editor(front_end, ui, s.editor);
            ui_play_sound(ui, 0, kGsCueStripped);
        } else {
            ui_play_sound(ui, 0, kGsCueAccept);
        }
        garage_help_set(ui, s, 0);
        s.step = kGsRefill;
    } else if (ui_back_pressed(ui) && s.strip_choice != 1) {
        // Back only moves the answer from yes to no. On no it does nothing, so the question is
        // closed by an accept.
        ui_play_sound(ui, 0, kGsCueMove);
        s.strip_choice = 1;
    }
}

void gs_spec_hand_over(FrontEnd& front_end, GarageScreen& s)
{
    const Garages& garages = front_end.world->garages;
    SpecMachine& spec = front_end.spec_machine;
    build_resolve(spec.build, garages.owned, s.editor.build);
    std::copy(s.editor.build.name.begin(), s.editor.build.name.end(), spec.name.begin());
    // Filled first so that a build without a chip does not keep the chip name of the machine shown
    // before.
    spec.chip_name.fill(-1);
    const std::int32_t chip = s.editor.build.chip;
    if (chip >= 0 && chip < kOwnedPartSlotCount) {
        const auto& name = garages.owned[std::size_t(chip)].name;
        std::copy(name.begin(), name.end(), spec.chip_name.begin());
    }
}

} // namespace

// Wraps in both directions: column -1, row 0 gives -2, and adding 12 makes it 10, the same cell as
// column 5, row 0.
std::int32_t garage_grid_item(std::int32_t column, std::int32_t row)
{
    return kGsItems[std::size_t(((row + 2 * column) % kGarageGridItems + kGarageGridItems) %
                                kGarageGridItems)];
}

// The x comes from the row's current slide, so the press area moves with the drawn icon; y is 212
// for row 0 and 257 for row 1. The column is clamped before it indexes slide.x.
SpriteRect garage_cell_rect(const Ui& ui, const GarageScreen& screen, std::int32_t column, std::int32_t row)
{
    const SlideRow& slide = row == 0 ? screen.slide_top : screen.slide_bottom;
    const std::int32_t item = garage_grid_item(column, row);
    const std::size_t c = std::size_t(std::clamp(column, 0, kGarageGridColumns - 1));
    return ui_sprite_rect(ui, kGsLitIcons[std::size_t(item)], false, float(slide.x[c]),
                          212.0f + 45.0f * float(row));
}

// Rewrites only the boxes the mode uses; the rest keep their old text. Mode 3 sets box 0 alone,
// which is why the list step draws index 0.
void garage_help_set(Ui& ui, GarageScreen& screen, std::int32_t mode)
{
    const std::size_t m = std::size_t(std::clamp(mode, 0, 4));
    std::string text;
    for (std::int32_t i = 0; i < kGsHelpCount[m]; ++i) {
        ui_table_text(text, ui, "garage", "assemble_lines", kGsHelpStart[m] + i);
        ui_help_line(ui, screen.help_lines[std::size_t(i)], text);
    }
}

void garage_enter(FrontEnd& front_end, Ui&)
{
    // Saved now because gs_set_up, which reads it to place the cursor, does not run until the
    // first update.
    if (GarageScreen* s = garage_of(front_end))
        s->came_from = front_end.previous_state;
}

void garage_update(FrontEnd& front_end, Ui& ui)
{
    GarageScreen* found = garage_of(front_end);
    if (found == nullptr || front_end.world == nullptr)
        return;
    GarageScreen& s = *found;
    if (s.step == kGsSetUp) {
        gs_set_up(front_end, ui, s);
        return;
    }
    // Renewed on each update because the step may have changed. Outside grid, side, list and card
    // the stand gets a default rectangle in place of the machine's area.
    model_stand_set_drag_rect(*front_end.stand,
                              s.step >= kGsGrid && s.step <= kGsCard ? kGsStandDrag : SpriteRect{});
    model_stand_update(ui, *front_end.stand);
    switch (s.step) {
    case kGsFadeIn:
        ui_restart_pulse(ui);
        garage_screen_draw(front_end, ui, s, 1);
        gs_draw_help(ui, s, s.editor.kind);
        // Counts past zero: from 2 it goes 1, 0, -1, so the step lasts three updates.
        if (--s.fade_count < 0) {
            ui_show_menu_song(ui, s.song);
            s.banner_tick = ui.tick;
            s.step = kGsGrid;
        }
        break;
    case kGsGrid:
        gs_grid(front_end, ui, s);
        break;
    case kGsSide:
        gs_side(front_end, ui, s);
        break;
    case kGsList:
        gs_list(front_end, ui, s);
        break;
    case kGsCard:
        gs_card(front_end, ui, s);
        break;
    case kGsDropped:
        gs_dropped(front_end, ui, s);
        break;
    case kGsStrip:
        gs_strip(front_end, ui, s);
        break;
    // Takes one update on the way back to the grid, so build_assign_slots has run before the grid
    // step stores the build.
    case kGsRefill:
        garage_screen_draw(front_end, ui, s, 0);
        build_assign_slots(*front_end.catalogue, front_end.world->garages, s.editor);
        s.step = kGsGrid;
        break;
    case kGsRename:
    case kGsSpec:
    case kGsLeave:
        garage_screen_draw(front_end, ui, s, 0);
        if (s.step == kGsRename) {
            // gs_set_up reads hangar_garage, so a later set-up that finds this value unchanged
            // opens the same machine.
            front_end.hangar_garage = s.editor.garage;
            gs_write_back(front_end, s);
            s.exit_choice = 2;
        } else if (s.step == kGsSpec) {
            gs_spec_hand_over(front_end, s);
            s.exit_choice = 1;
        } else {
            s.exit_choice = 0;
        }
        gs_begin_fade_out(ui, s);
        break;
    case kGsFadeOut:
        ui_restart_pulse(ui);
        garage_screen_draw(front_end, ui, s, 0);
        if (--s.fade_count < 0) {
            // The last commit: no later step stores the working copy, so it has to be done before
            // exit_index announces the exit.
            gs_drop_incomplete_selection(front_end, s);
            gs_write_back(front_end, s);
            gs_refresh(front_end, s);
            ui_stop_music(ui);
            front_end.exit_index = s.exit_choice;
            s.step = kGsDone;
        }
        break;
    // kGsDone ends up here: the screen is still drawn but reads no more input.
    default:
        garage_screen_draw(front_end, ui, s, 0);
        break;
    }
}

void garage_leave(FrontEnd& front_end, Ui& ui)
{
    ui_stop_music(ui);
    model_stand_reset(*front_end.stand);
    ui.clear_colour = 0xFF000000u;
}
