/*
 * Shows the owned parts as a screen with a tab per kind, a six-row list, a card and a model on a
 * stand. stock_module_update runs one step per call: set-up, a fade in, the tabs and the list in
 * turn, and a fade out. The lists are built once in st_set_up and afterwards only reordered by
 * sorting. The kind, first and cursor in StockScreen decide what the rows, card, help line and
 * stand show; the last two are refreshed by explicit calls, not by drawing.
 */
#include "frontend/garage/stock_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/part_card_stats.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/menu_input.h"
#include "pc/pads/pad_state.h"
#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "ui/layouts/ui_layout.h"
#include "ui/pointer/ui_menu_presses.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/stand/model_stand_state.h"
#include "ui/stand/model_stand_update.h"
#include "ui/stand/model_viewer_layout.h"
#include "ui/stand/stand_draw.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_fade.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_number_boxes.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

enum StockPhase : std::int32_t { kStSetUp = 0, kStFadeIn, kStTabs, kStList, kStFadeOut, kStDone };

constexpr std::int32_t kStColumns = 5;
constexpr std::int32_t kStRows = 6;
// Indexed by row + 2 * column, so the pairs are the upper and lower header of each column. Column
// 4 gives 8 in both rows, which is past the eight list kinds and so has no list.
constexpr std::int32_t kStTabKinds[10] = {0, 1, 2, 4, 3, 6, 5, 7, 8, 8};
constexpr std::int32_t kStUpper[kStColumns] = {2569, 2565, 2567, 2584, -1};
constexpr std::int32_t kStLower[kStColumns] = {2582, 2572, 2574, 2592, 2576};
constexpr std::int32_t kStLitUpper[kStColumns] = {2570, 2566, 2568, 2585, -1};
constexpr std::int32_t kStLitLower[kStColumns] = {2583, 2573, 2575, 2593, 2577};
constexpr std::int32_t kStUpperStart[kStColumns] = {-488, -403, -318, -233, -148};
constexpr std::int32_t kStLowerStart[kStColumns] = {-558, -468, -378, -288, -198};
constexpr std::int32_t kStTargets[kStColumns] = {72, 117, 162, 207, 252};
constexpr std::int32_t kStKindPictures[kPartListKinds] = {2616, 2619, 2614, 2615, 2617, 2620, 2618, 2621};
constexpr std::int32_t kStCardPictures[kPartListKinds] = {2606, 2609, 2613, 2613, 2607, 2610, 2608, 2612};
constexpr std::int32_t kStClassMarks[] = {2579, 2587, 2564, 2595, 2594, 2571};
constexpr std::int32_t kStLinesAddress = 2089272;
constexpr std::int32_t kStState = 38;
constexpr std::uint32_t kStWhite = 0xFFF0F0F0u;
constexpr std::uint32_t kStPlain = 0xFFFFFFFFu;
constexpr std::uint32_t kStGold = 0xFFFFD300u;
constexpr std::int32_t kStCueRow = 3;
constexpr std::int32_t kStCueMove = 4;
constexpr std::int32_t kStCueAccept = 5;
constexpr std::int32_t kStCueBack = 8;

StockScreen* stock_of(FrontEnd& front_end)
{
    return std::get_if<StockScreen>(&front_end.screen);
}

void st_sprite(Ui& ui, std::int32_t texture, std::int32_t blend, float x, float y,
               std::uint32_t colour = kStPlain, std::uint32_t flags = 0)
{
    ui_draw_sprite_at(ui, texture, blend, colour, flags, x, y, 1.0f);
}

// Null on the leaving tab, whose kind is outside the lists.
const PartList* st_list(const StockScreen& s)
{
    return s.kind >= 0 && s.kind < std::int32_t(kPartListKinds) ? &s.lists[std::size_t(s.kind)] : nullptr;
}

// Null for an empty list too, so callers can use it without checking the list's length.
const PartListEntry* st_selected(const StockScreen& s)
{
    const PartList* list = st_list(s);
    const std::int32_t n = s.first + s.cursor;
    if (list == nullptr || n < 0 || n >= std::int32_t(list->entries.size()))
        return nullptr;
    return &list->entries[std::size_t(n)];
}

void st_show_on_stand(FrontEnd& front_end, Ui& ui, const StockScreen& s)
{
    const PartListEntry* entry = st_selected(s);
    model_stand_show_part(ui, *front_end.stand, s.kind, entry != nullptr ? entry->part : -1);
}

SpriteRect st_header_rect(const Ui& ui, const StockScreen& s, std::int32_t column, std::int32_t row)
{
    const std::size_t c = std::size_t(std::clamp(column, 0, kStColumns - 1));
    const std::int32_t texture = row == 0 ? kStUpper[c] : kStLower[c];
    // Column 4 has no upper header and gets an empty rectangle for it.
    if (texture < 0)
        return {};
    const SlideRow& slide = row == 0 ? s.header_top : s.header_bottom;
    return ui_sprite_rect(ui, texture, false, float(slide.x[c]), row == 0 ? 212.0f : 257.0f);
}

void st_set_up(FrontEnd& front_end, Ui& ui, StockScreen& s)
{
    for (const std::int32_t set : {1680, 1671, 1682})
        ui_use_texture_set(ui, set, -1);
    ui_timeline_start(ui, s.list, "level_meter_a");
    const Garages& garages = front_end.world->garages;
    inventory_build_lists(*front_end.catalogue, garages, s.lists);
    inventory_mark_sides(garages, s.lists);
    slide_row_init(s.header_top, kStColumns, kStUpperStart);
    slide_row_init(s.header_bottom, kStColumns, kStLowerStart);
    s.header_top.start = ui.tick;
    s.header_bottom.start = ui.tick;
    front_end_play_state_music(front_end, ui, kStState);
    read_model_viewer_layout(ui, *front_end.stand, 1);
    // The counter and the fade get the same length. The fade step ends when the counter falls
    // below 0, so a cadence of 60 sets 30 and takes 31 updates.
    s.counter = ui.cadence / 2;
    ui_fade_second_half(ui, float(ui.cadence / 2));
    s.step = kStFadeIn;
}

void st_tabs(FrontEnd& front_end, Ui& ui, StockScreen& s)
{
    // Column 4 has just its lower header, so the row choice there is cut down to row 1.
    if (s.tab_col == 4)
        ui_menu_move(ui, &s.tab_row, 1, 1, 22, 0, kStCueRow);
    else
        ui_menu_move(ui, &s.tab_row, 0, 2, 22, 0, kStCueRow);
    const std::int32_t before = s.tab_col;
    ui_menu_move(ui, &s.tab_col, 0, kStColumns, 23, 0, kStCueMove);
    // On arrival from an upper header the row would still be 0, where column 4 has no picture.
    if (s.tab_col == 4 && before != 4)
        s.tab_row = 1;
    std::array<SpriteRect, 10> rects;
    for (std::int32_t i = 0; i < 10; ++i)
        rects[std::size_t(i)] = st_header_rect(ui, s, i / 2, i % 2);
    // The same numbering as kStTabKinds and rects: column 2, row 1 is 5, which is kind 6, and 5 /
    // 2 and 5 % 2 lead back.
    std::int32_t index = s.tab_row + 2 * s.tab_col;
    if (ui_menu_move(ui, &index, 0, 10, 64, 0, kStCueMove, rects) != 0) {
        s.tab_col = index / 2;
        s.tab_row = index % 2;
    }
    s.kind = stock_tab_kind(s.tab_col, s.tab_row);
    stock_module_draw(front_end, ui, s, true, false);

    const SpriteRect here = st_header_rect(ui, s, s.tab_col, s.tab_row);
    if (ui_accept_pressed(ui, &here)) {
        ui_play_sound(ui, 0, kStCueAccept);
        if (s.kind == kStockLeave) {
            s.counter = ui.cadence / 2;
            ui_begin_fade(ui, 0, float(ui.cadence / 2));
            s.step = kStFadeOut;
            return;
        }
        // A position kept from another kind's list could lie past the end of this one.
        s.cursor = 0;
        s.first = 0;
        const std::int32_t textures[] = {2599, 2604, 2605};
        const std::int32_t grows[] = {5, 6, 6};
        const std::int32_t totals[] = {10, 12, 12};
        for (std::size_t i = 0; i < s.pops.size(); ++i) {
            ui_timer_init(s.pops[i], textures[i], grows[i], totals[i]);
            ui_timer_start(ui, s.pops[i], false, 0, 0, 1.0f, 1.0f);
        }
        // This call and the next read the selection, so they must follow the reset of cursor and
        // first.
        stock_module_help_line(ui, s);
        st_show_on_stand(front_end, ui, s);
        // Back doesn't leave from here: it moves to the leaving tab, and accept is needed there.
        s.step = kStList;
    } else if (s.kind != kStockLeave && ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kStCueMove);
        s.tab_col = 4;
        s.tab_row = 1;
    }
}

// Moves the selection first, refreshes the help line and the stand if it changed, then draws, and
// last looks at back and sort. Because drawing comes before the sort, a new order shows from the
// next update.
void st_list_phase(FrontEnd& front_end, Ui& ui, StockScreen& s)
{
    PartList& list = s.lists[std::size_t(std::clamp(s.kind, 0, 7))];
    const std::int32_t n = std::int32_t(list.entries.size());
    PadState pad;
    menu_input_snapshot(pad, ui);
    int moved = 0;
    pad_cursor_wrap(pad, &s.cursor, &s.first, 0, n, kStRows, 18, &moved);
    // The pointer is asked just when the pad moved nothing, so one update can't move the cursor by
    // both.
    if (moved == 0) {
        std::array<SpriteRect, kStRows> rows;
        for (std::int32_t i = 0; i < kStRows; ++i)
            rows[std::size_t(i)] = ui_sprite_rect(ui, 2600, false, 43.0f, 144.0f + 38.0f * float(i));
        const SpriteRect up = ui_sprite_rect(ui, 2549, false, 184.0f, 136.0f);
        const SpriteRect down = ui_sprite_rect(ui, 2548, false, 184.0f, 371.0f);
        // Seven is the first length that doesn't fit six rows; stock_module_draw shows the arrows
        // from the same length.
        const bool arrows = n >= 7;
        moved = ui_pointer_choice(ui, s.cursor, s.first, kStRows, n, 18, rows, arrows ? &up : nullptr,
                                  arrows ? &down : nullptr);
    }
    if (moved != 0) {
        ui_play_sound(ui, 0, kStCueRow);
        ui_restart_pulse(ui);
        stock_module_help_line(ui, s);
        st_show_on_stand(front_end, ui, s);
    }
    model_stand_update(ui, *front_end.stand);
    stock_module_draw(front_end, ui, s, true, true);
    if (ui_back_pressed(ui)) {
        ui_play_sound(ui, 0, kStCueBack);
        ui_help_line(ui, s.help, "");
        model_stand_reset(*front_end.stand);
        s.step = kStTabs;
        return;
    }
    if ((pad.pressed & (kPadX | kPadY)) != 0) {
        // X sorts by name and Y by price. If both are pressed, name wins.
        part_list_sort_toggle(list, (pad.pressed & kPadX) != 0 ? 0 : 1);
        ui_play_sound(ui, 0, kStCueAccept);
        // The cursor keeps its place while the entries move, so a different part may now be under
        // it.
        st_show_on_stand(front_end, ui, s);
    }
}

void st_draw_rows(FrontEnd& front_end, Ui& ui, const StockScreen& s, const PartList& list)
{
    const Garages& garages = front_end.world->garages;
    const std::int32_t n = std::int32_t(list.entries.size());
    for (std::int32_t i = 0; i < kStRows && s.first + i < n; ++i) {
        const PartListEntry& entry = list.entries[std::size_t(s.first + i)];
        const float y = 156.0f + 38.0f * float(i);
        std::vector<std::int16_t> name;
        // A chip with its own name shows that name; a first code below 0 means it has none, and
        // the catalogue's name is used. With no catalogue row either, the text stays empty.
        if (s.kind == kPartChip && entry.slot >= 0 && entry.slot < kOwnedPartSlotCount &&
            garages.owned[std::size_t(entry.slot)].name[0] >= 0)
            name = codes_from_field(garages.owned[std::size_t(entry.slot)].name, OwnedPart::kNameCodes);
        else if (entry.row != nullptr)
            name = entry.row->name_glyphs;
        ui_draw_text(ui, name, 81, std::int32_t(y), 5, 18, 18, kStWhite, 45, 0);
        // Colours and stickers are marked when any of the builds wears them, with one mark that
        // names no garage.
        if (s.kind >= kPartColor) {
            if (garage_uses_paint(garages, s.kind, entry.part))
                st_sprite(ui, 2551, 264, 321.0f, y, kStGold);
        } else if (entry.garage >= 0 && entry.garage <= 9) {
            st_sprite(ui, 2552 + entry.garage, 264, 321.0f, y, kStGold);
            // Side 1 gets its own mark; 0 and an unplaced -1 share the other.
            if (s.kind == kPartArmWeapon || s.kind == kPartBackWeapon)
                st_sprite(ui, entry.side == 1 ? 2580 : 2588, 264, 297.0f, y, kStGold);
        }
        if (entry.machine_class >= 0 && entry.machine_class < 6)
            st_sprite(ui, kStClassMarks[std::size_t(entry.machine_class)], 264, 50.0f,
                      152.0f + 38.0f * float(i));
    }
}

void st_draw_card(FrontEnd& front_end, Ui& ui, StockScreen& s)
{
    const PartListEntry* entry = st_selected(s);
    if (entry == nullptr)
        return;
    const PartCatalogue& catalogue = *front_end.catalogue;
    // Colours and stickers have no owned-part slot, so a part holding just their kind and number
    // is put together here for the stats drawing to read. For other kinds a slot out of range
    // leaves the part empty.
    OwnedPart part = empty_owned_part();
    if (s.kind >= kPartColor) {
        part.kind = std::int16_t(s.kind);
        part.part = std::int16_t(entry->part);
    } else if (entry->slot >= 0 && entry->slot < kOwnedPartSlotCount) {
        part = front_end.world->garages.owned[std::size_t(entry->slot)];
    }
    const bool option = s.kind == kPartOption;
    // Set before the panels are measured below, because width and height are taken from these
    // pictures.
    s.pops[1].sprite = option ? 2605 : 2602;
    s.pops[2].sprite = option ? 2604 : 2601;
    bool running = false;
    for (std::size_t i = 1; i < 3; ++i) {
        const std::int32_t w = ui_texture_width(ui, s.pops[i].sprite);
        const std::int32_t h = ui_texture_height(ui, s.pops[i].sprite);
        // The draw call stands on the left of the or, so the second panel is drawn even while the
        // first is still moving; the other order would skip it. Option panels sit 73 lower.
        running =
            ui_draw_pop_in(ui, s.pops[i], w / 2 + 377, h / 2 + 99 + (option ? 73 : 0), i == 1 ? 5 : 258) ||
            running;
    }
    if (running)
        return;
    std::int32_t picture = kStCardPictures[std::size_t(std::clamp(s.kind, 0, 7))];
    if (option && option_laser_reduction(catalogue, part) > 0.0f)
        picture = 2611;
    st_sprite(ui, picture, 259, 378.0f, option ? 201.0f : 244.0f);
    PartCardPlace place;
    place.x = option ? 565 : 560;
    place.y = option ? 202 : 246;
    place.step = 21;
    place.picture_x = 445;
    place.picture_y = 119;
    place.layer = 262;
    part_card_stats_draw(ui, catalogue, part, place);
    if (s.kind == kPartChip || s.kind >= kPartColor)
        st_sprite(ui, 2603, 262, 445.0f, 119.0f);
}

} // namespace

std::int32_t stock_tab_kind(std::int32_t column, std::int32_t row)
{
    const std::int32_t n = std::clamp(row, 0, 1) + 2 * std::clamp(column, 0, kStColumns - 1);
    return kStTabKinds[std::size_t(n)];
}

void stock_module_help_line(Ui& ui, StockScreen& screen)
{
    const PartListEntry* entry = st_selected(screen);
    std::string text;
    if (entry != nullptr) {
        const std::vector<double> starts =
            ui_table_numbers(ui, "stock_module", "stock_module_kind_starts", 8);
        const std::int32_t start = std::int32_t(starts[std::size_t(screen.kind)]);
        // A start becomes a row by its distance from the base in steps of 4: a start 40 past the
        // base is row 10, and part 3 of that kind is row 13.
        const std::int32_t row = (start - kStLinesAddress) / 4 + entry->part;
        const std::vector<std::string> lines =
            ui_table_strings(ui, "stock_module", "stock_module_lines", row, 1);
        if (!lines.empty())
            text = lines[0];
    }
    // Runs with empty text too, which replaces the line of an earlier selection.
    ui_help_line(ui, screen.help, text);
}

// Draws the screen for all the steps after set-up. blink pulses the lit header, and list_shown
// adds the list, the card and the stand, which the fades and the tab step leave out.
void stock_module_draw(FrontEnd& front_end, Ui& ui, StockScreen& s, bool blink, bool list_shown)
{
    const World& world = *front_end.world;
    ui_draw_day_box(ui, world, 264);
    ui_draw_money_box(ui, world, 264);
    ui_draw_layout_sprites(ui, ui_table_rows(ui, "stock_module", "stock_tab_header_sprites", 0));
    // counter is 0 or more while a fade runs, and the banner then gets -1 in place of the tick.
    ui_draw_garage_banner(ui, world, s.counter < 0 ? ui.tick : -1, 378, 2, false);
    ui_draw_slide_row(ui, s.header_top, kStColumns, 24, 257, 212, kStTargets, kStUpper);
    ui_draw_slide_row(ui, s.header_bottom, kStColumns, 24, 257, 257, kStTargets, kStLower);
    const std::size_t c = std::size_t(std::clamp(s.tab_col, 0, kStColumns - 1));
    const SlideRow& row = s.tab_row == 0 ? s.header_top : s.header_bottom;
    st_sprite(ui, s.tab_row == 0 ? kStLitUpper[c] : kStLitLower[c], 258, float(row.x[c]),
              212.0f + 45.0f * float(s.tab_row), kStGold, blink ? kSpritePulseHigh : 0);
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);

    if (list_shown && s.kind >= 0 && s.kind < std::int32_t(kPartListKinds)) {
        const PartList& list = s.lists[std::size_t(s.kind)];
        const std::int32_t n = std::int32_t(list.entries.size());
        const std::int32_t w = ui_texture_width(ui, 2599);
        const std::int32_t h = ui_texture_height(ui, 2599);
        if (!ui_draw_pop_in(ui, s.pops[0], w / 2 + 40, h / 2 + 118, 261)) {
            ui_draw_icon_plate(ui, 281, 380, 263, 3132, 19);
            st_sprite(ui, kStKindPictures[std::size_t(s.kind)], 262, 117.0f, 122.0f);
            if (n > kStRows) {
                if (s.first > 0)
                    st_sprite(ui, 2549, 263, 184.0f, 136.0f, kStPlain, kSpriteBlink);
                // With 10 entries and first at 4, 4 + 6 reaches the end, so the up arrow is shown
                // and the down arrow isn't.
                if (s.first + kStRows < n || s.first == 0)
                    st_sprite(ui, 2548, 263, 184.0f, 371.0f, kStPlain, kSpriteBlink);
            }
            if (n > 0) {
                st_sprite(ui, 2600, 262, 43.0f, 144.0f + 38.0f * float(s.cursor), kStPlain, kSpritePulseHigh);
                st_draw_rows(front_end, ui, s, list);
            }
        }
        st_draw_card(front_end, ui, s);
        model_stand_draw(ui, *front_end.stand);
    }
    ui_draw_text_box(ui, s.help, kStWhite, 263);
}

// Empty because the setting up is a step of stock_module_update.
void stock_module_enter(FrontEnd&, Ui&)
{
}

void stock_module_update(FrontEnd& front_end, Ui& ui)
{
    StockScreen* found = stock_of(front_end);
    // With another screen active the lookup gives null and the update does nothing. The stand and
    // the catalogue are used directly further on, so they must be in place.
    if (found == nullptr || front_end.world == nullptr)
        return;
    StockScreen& s = *found;
    switch (s.step) {
    case kStSetUp:
        st_set_up(front_end, ui, s);
        break;
    case kStFadeIn:
        stock_module_draw(front_end, ui, s, false, false);
        if (--s.counter < 0) {
            ui_show_menu_song(ui, s.song);
            s.step = kStTabs;
        }
        break;
    case kStTabs:
        st_tabs(front_end, ui, s);
        break;
    case kStList:
        st_list_phase(front_end, ui, s);
        break;
    case kStFadeOut:
        stock_module_draw(front_end, ui, s, false, false);
        if (--s.counter < 0) {
            ui_stop_music(ui);
            // The exit is reported after the fade has run its length, and kStDone then just keeps
            // drawing.
            front_end.exit_index = 0;
            s.step = kStDone;
        }
        break;
    default:
        stock_module_draw(front_end, ui, s, false, false);
        break;
    }
}

void stock_module_leave(FrontEnd& front_end, Ui& ui)
{
    // The stand, the music and the clear colour are shared with other screens, so they are put
    // back here and not left to StockScreen.
    model_stand_reset(*front_end.stand);
    ui_stop_music(ui);
    ui.clear_colour = 0xFF000000u;
}
