/*
 * Draws the views of the parts shop and works out the screen rectangles of their rows, tabs,
 * arrows and buttons. wild_machines_screen_draw picks the view from the mode and the phase, and
 * the view functions place sprites, text and prices from layout tables and fixed coordinates. The
 * rectangles for lists, tabs, garages and buttons rest on the same textures and coordinates as the
 * drawing, so a moved picture needs both sides changed. Drawing also changes state: spinners,
 * frame slides, row slides and the tab picture counter move one step per draw, so drawing a view
 * twice in a frame doubles their speed.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_card_stats.h"
#include "frontend/garage/part_inventory.h"
#include "frontend/garage/part_prices.h"
#include "frontend/shops/part_trades.h"
#include "frontend/shops/shop_price.h"
#include "frontend/shops/shop_stock.h"
#include "frontend/shops/wild_machines_screen.h"
#include "frontend/shops/wild_machines_tables.h"
#include "tables/part_catalogue.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_table_helpers.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/stand/stand_draw.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_number_boxes.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kWdWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kWdText = 0xFFF0F0F0u;
constexpr std::int32_t kWdTextBase = 257; // text layers count from here
constexpr std::uint32_t kWdGrey = 0xFFC0C0C0u;
constexpr std::uint32_t kWdMenuText = 0xFF3C3C3Cu;
constexpr std::uint32_t kWdGold = 0xFFFFD300u;
constexpr std::uint32_t kWdOrange = 0xFFFF9400u;
constexpr std::uint32_t kWdDim = 0xFF333333u;
constexpr std::uint32_t kWdDimOrange = 0xFF331E00u;
constexpr std::int32_t kWdBoxLayer = 264;
constexpr std::int32_t kWdHelpLayer = 263;
constexpr std::int32_t kWdPlate = 3133;
constexpr std::int32_t kWdTabSlide = 24;
constexpr std::int32_t kWdTopY = 264;
constexpr std::int32_t kWdBottomY = 309;
// Resting x of the four tab columns, shared by the upper and the lower row.
constexpr std::int32_t kWdTabTargets[4] = {125, 170, 215, 260};
// Counter units for which one tab picture stays up. At 0.25 a draw that is 448 draws.
constexpr float kWdTabPicturePeriod = 112.0f;
constexpr std::int32_t kWdGarages = 10;
constexpr std::int32_t kWdLeaveRowTexture = 2977;
constexpr std::int32_t kWdUsedPartSprites = 92;
// Each button's lit picture is the next texture number, so 2907 is lit as 2908. New button
// pictures must keep these pairs together.
constexpr std::int32_t kWdChipButtonYes = 2907;
constexpr std::int32_t kWdChipButtonSellYes = 2924;
constexpr std::int32_t kWdChipButtonNo = 2909;
constexpr std::int32_t kWdArrow = 2975;
constexpr std::int32_t kWdGarageMarkY = 234;

void wd_at(Ui& ui, std::int32_t texture, float x, float y, std::int32_t layer,
           std::uint32_t colour = kWdWhite, std::uint32_t flags = 0)
{
    ui_draw_sprite_at(ui, texture, layer, colour, flags, x, y, 1.0f);
}

// The layer travels in the draw's blend field, as in wd_rotated. A negative texture stands for no
// picture and draws nothing.
void wd_clipped(Ui& ui, std::int32_t texture, float x, float y, std::int32_t layer, std::uint32_t colour,
                const SpriteRect& clip)
{
    if (texture < 0)
        return;
    SpriteDraw d = ui_sprite(ui, texture);
    d.x = x;
    d.y = y;
    d.blend = layer;
    d.color = colour;
    ui_draw_sprite_clipped(ui, d, clip.x0, clip.y0, clip.x1, clip.y1);
}

void wd_rotated(Ui& ui, std::int32_t texture, float x, float y, std::int32_t layer, float angle)
{
    if (texture < 0)
        return;
    SpriteDraw d = ui_sprite(ui, texture);
    d.x = x;
    d.y = y;
    d.blend = layer;
    d.angle = angle;
    ui_draw_sprite(ui, d);
}

std::int32_t wd_number(Ui& ui, std::string_view table, std::int32_t i, std::int32_t n)
{
    return wild_machines_table_number(ui, table, i, n);
}

void wd_day_and_money(FrontEnd& front_end, Ui& ui)
{
    if (front_end.world == nullptr)
        return;
    ui_draw_day_box(ui, *front_end.world, kWdBoxLayer);
    ui_draw_money_box(ui, *front_end.world, kWdBoxLayer);
}

void wd_banner(FrontEnd& front_end, Ui& ui, const WildMachinesScreen& s, std::int32_t y, std::int32_t layer)
{
    if (front_end.world != nullptr)
        ui_draw_garage_banner(ui, *front_end.world, s.menu_tick, y, layer, false);
}

void wd_timeline_and_song(Ui& ui, WildMachinesScreen& s)
{
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
}

// Returns true while the box is still growing, which callers use to hold back its contents. Half
// the sprite's size is added to the offsets, so callers give the top left corner while the pop-in
// gets the centre.
bool wd_pop_in(Ui& ui, const PopTimer& timer, std::int32_t x_offset, std::int32_t y_offset,
               std::int32_t layer)
{
    return ui_draw_pop_in(ui, timer, ui_texture_width(ui, timer.sprite) / 2 + x_offset,
                          ui_texture_height(ui, timer.sprite) / 2 + y_offset, layer);
}

// The sliding frame of the trade views: a delay, then 20 pixels a draw up to its place.
void wd_slide_frame(Ui& ui, WildMachinesScreen& s, std::int32_t texture, std::int32_t layer)
{
    // Delay and movement never share a draw. With a delay of 2 and x at -50, two draws stand
    // still, then x goes -30, -10 and 0, where the min stops it from overshooting.
    if (s.frame_delay > 0)
        --s.frame_delay;
    else if (s.frame_x < 0)
        s.frame_x = std::min(0, s.frame_x + 20);
    wd_at(ui, texture, float(s.frame_x), 116.0f, layer);
}

const Garages* wd_garages(const FrontEnd& front_end)
{
    return front_end.world != nullptr ? &front_end.world->garages : nullptr;
}

std::int32_t wd_label(Ui& ui, bool upper, std::int32_t column)
{
    return wd_number(ui, upper ? "wild_machines_frame_top" : "wild_machines_frame_bottom", column, 4);
}

} // namespace

// The table is one flat run of numbers, with the dial pictures from entry 3 and the centre
// pictures from entry 9: item 2 reads entry 5 or entry 11. An item outside the menu gives -1
// without reading the table.
std::int32_t wild_machines_menu_row_value(Ui& ui, std::int32_t item, bool centre)
{
    if (item < 0 || item >= WildMachinesScreen::kMenuItems)
        return -1;
    return ui_table_number(ui, kWildMachinesLayout, "wild_machines_menu_rows", item + (centre ? 9 : 3), -1);
}

std::int32_t wild_machines_menu_item_value(Ui& ui, const WildMachinesScreen& s)
{
    return wild_machines_menu_row_value(ui, s.menu_cursor, false);
}

// Four rectangles come back however short the list is, so a row with no entry behind it is for the
// caller to rule out. Each has the size of the cursor picture, not of the text.
std::array<SpriteRect, 4> wild_machines_list_rects(Ui& ui, bool selling)
{
    const ShopCardLayout& c = selling ? kShopSellCard : kShopBuyCard;
    std::array<SpriteRect, 4> out{};
    for (std::int32_t i = 0; i < 4; ++i)
        out[std::size_t(i)] = ui_sprite_rect(ui, c.cursor_texture, false, float(c.cursor_x),
                                             float(c.first_row_y + kShopRowStep * i));
    return out;
}

// The upper arrow comes first, then the lower. Both rectangles are given even when the card draws
// no arrows, as with a list of four entries or fewer.
std::array<SpriteRect, 2> wild_machines_list_arrow_rects(Ui& ui, bool selling)
{
    const ShopCardLayout& c = selling ? kShopSellCard : kShopBuyCard;
    return {ui_sprite_rect(ui, 2833, false, float(c.arrows_x), 212.0f),
            ui_sprite_rect(ui, 2832, false, float(c.arrows_x), 371.0f)};
}

// The index is twice the column, plus one for the lower row: column 1 gives 2 and 3. The x values
// come from the slide rows, so the rectangles travel with the labels while they slide in.
std::array<SpriteRect, 8> wild_machines_frame_rects(Ui& ui, const WildMachinesScreen& s)
{
    std::array<SpriteRect, 8> out{};
    for (std::int32_t col = 0; col < 4; ++col) {
        out[std::size_t(2 * col)] = ui_sprite_rect(
            ui, wd_label(ui, true, col), false, float(s.frame_codes_top.x[std::size_t(col)]), float(kWdTopY));
        out[std::size_t(2 * col + 1)] =
            ui_sprite_rect(ui, wd_label(ui, false, col), false,
                           float(s.frame_codes_bottom.x[std::size_t(col)]), float(kWdBottomY));
    }
    return out;
}

// A row past the last machine is the leave row. For a machine the table is read at twice the leg
// number, so leg 5 reads entry 10.
std::int32_t wild_machines_used_row_texture(Ui& ui, const WildMachinesScreen& s, std::int32_t row)
{
    if (row < 0 || std::size_t(row) >= s.used_list.size())
        return kWdLeaveRowTexture;
    // A machine without a leg asks for entry -2, which is none.
    return wd_number(ui, "wild_machines_part_sprites", 2 * s.used_list[std::size_t(row)].build.leg,
                     kWdUsedPartSprites);
}

// Gives one rectangle more than there are machines, the last being the leave row. They sit at the
// resting places from the table, not at row_x, so they do not follow the rows while those still
// slide.
std::vector<SpriteRect> wild_machines_used_rects(FrontEnd&, Ui& ui, const WildMachinesScreen& s)
{
    const std::int32_t n = std::int32_t(s.used_list.size());
    const std::vector<double> places = ui_table_numbers(ui, kWildMachinesLayout, "wild_machines_used_places",
                                                        2 * WildMachinesScreen::kUsedPlaces);
    std::vector<SpriteRect> out;
    for (std::int32_t row = 0; row <= n; ++row) {
        // The table holds x and y in pairs, so place 3 reads numbers 6 and 7. Which place a row
        // gets depends on the number of machines as well as on the row.
        const std::size_t p = std::size_t(wild_machines_used_place(row, n));
        out.push_back(ui_sprite_rect(ui, wild_machines_used_row_texture(ui, s, row), false,
                                     float(places[2 * p]), float(places[2 * p + 1])));
    }
    return out;
}

// Reads the same table rows that wild_machines_used_submenu_draw picks from by cursor, so the
// order here is the order of the submenu choices.
std::array<SpriteRect, 3> wild_machines_used_submenu_rects(Ui& ui)
{
    std::array<SpriteRect, 3> out{};
    for (std::int32_t i = 0; i < 3; ++i) {
        LayoutSprite row;
        ui_table_sprite(row, ui, kWildMachinesLayout, "wild_machines_used_submenu_sprites", i);
        out[std::size_t(i)] = ui_sprite_rect(ui, row.sprite, false, row.x, row.y);
    }
    return out;
}

// Entry 0 is the left arrow, 1 to 3 are the visible garage marks from left to right, and 4 is the
// right arrow. Mark 2 is the middle one, at x 283, where the chosen garage rests. The first
// garage's picture gives the size for all three.
std::array<SpriteRect, 5> wild_machines_garage_rects(Ui& ui)
{
    std::array<SpriteRect, 5> out{};
    out[0] = ui_sprite_rect(ui, kWdArrow, false, 201.0f, 243.0f);
    const std::int32_t mark = wd_number(ui, "wild_machines_garage_marks", 0, kWdGarages);
    for (std::int32_t i = 0; i < 3; ++i) {
        SpriteRect r = ui_sprite_rect(ui, mark, false, float(223 + 60 * i), float(kWdGarageMarkY));
        // Cut to the same left and right edges as the clip in wild_machines_garage_list_draw, so
        // no rectangle reaches past the visible strip.
        r.x0 = std::max(r.x0, 220.0f);
        r.x1 = std::min(r.x1, 418.0f);
        out[std::size_t(1 + i)] = r;
    }
    out[4] = ui_sprite_rect(ui, kWdArrow, false, 422.0f, 243.0f);
    return out;
}

// Measured from the unlit pictures, so the rectangles stay the same whichever button is chosen.
std::array<SpriteRect, 2> wild_machines_chip_button_rects(Ui& ui, bool selling)
{
    return {ui_sprite_rect(ui, selling ? kWdChipButtonSellYes : kWdChipButtonYes, false, 358.0f, 323.0f),
            ui_sprite_rect(ui, kWdChipButtonNo, false, 468.0f, 323.0f)};
}

SpriteRect wild_machines_chip_exit_rect(Ui& ui)
{
    return ui_sprite_rect(ui, kShopCarousel.exit_button, false, float(kShopCarousel.exit_x),
                          float(kShopCarousel.exit_y));
}

// The angle grows by 0.01 radian a draw and starts over after a full turn, about 629 draws. All
// three pictures share it, and so do the part views and the used machines view, so changing view
// does not make them jump.
void wild_machines_draw_spinners(Ui& ui, WildMachinesScreen& s)
{
    s.spin += 0.01f;
    if (s.spin > 2.0f * std::numbers::pi_v<float>)
        s.spin = 0.0f;
    wd_rotated(ui, 2978, 102.0f, 179.0f, 2, s.spin);
    wd_rotated(ui, 2979, 347.0f, 182.0f, 2, s.spin);
    wd_rotated(ui, 2980, 374.0f, 155.0f, 3, s.spin);
}

void wild_machines_menu_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s)
{
    // The cursor indexes menu_lines directly, so it is checked here, whereas the table lookups
    // below take any value.
    if (s.menu_cursor >= 0 && s.menu_cursor < WildMachinesScreen::kMenuItems)
        ui_draw_text_box(ui, s.menu_lines[std::size_t(s.menu_cursor)], kWdMenuText, kWdHelpLayer);
    wd_banner(front_end, ui, s, 399, 258);
    std::array<std::int32_t, WildMachinesScreen::kMenuItems> items{};
    for (std::int32_t i = 0; i < WildMachinesScreen::kMenuItems; ++i)
        items[std::size_t(i)] = wild_machines_menu_row_value(ui, i, false);
    ui_draw_dial(ui, items, s.menu_prev, s.menu_cursor, s.slide_count);
    // The centre picture waits until the dial has stopped, since it has a fixed place and would
    // not move with the sliding items.
    if (s.sliding == 0)
        wd_at(ui, wild_machines_menu_row_value(ui, s.menu_cursor, true), 262.0f, 139.0f, 4);
    wd_day_and_money(front_end, ui);
    ui_draw_table_sprites(
        ui, kWildMachinesLayout, "wild_machines_menu_sprites",
        wd_number(ui, "wild_machines_menu_icons", s.menu_cursor, WildMachinesScreen::kMenuItems));
    wd_timeline_and_song(ui, s);
}

// The backdrop shared by buying and selling: frame, spinners, both rows of tab labels and the lit
// label. The card or the tab picture is drawn over it by a separate call.
void wild_machines_part_frame_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s, bool selling,
                                   bool blink)
{
    wd_banner(front_end, ui, s, 378, 2);
    ui_draw_table_sprites(ui, kWildMachinesLayout,
                          selling ? "wild_machines_part_sell_frame_sprites"
                                  : "wild_machines_part_buy_frame_sprites");
    wild_machines_draw_spinners(ui, s);
    wd_slide_frame(ui, s, 2884, 4);
    std::array<std::int32_t, 4> top{};
    std::array<std::int32_t, 4> bottom{};
    for (std::int32_t i = 0; i < 4; ++i) {
        top[std::size_t(i)] = wd_label(ui, true, i);
        bottom[std::size_t(i)] = wd_label(ui, false, i);
    }
    ui_draw_slide_row(ui, s.frame_codes_top, 4, kWdTabSlide, 4, kWdTopY, kWdTabTargets, top.data());
    ui_draw_slide_row(ui, s.frame_codes_bottom, 4, kWdTabSlide, 4, kWdBottomY, kWdTabTargets, bottom.data());
    const bool upper = s.tab_row == 0;
    // The column is clamped because it indexes the label positions. The lit table below is read
    // with the unclamped column: row 1, column 2 gives entry 6.
    const std::int32_t col = std::clamp(s.tab_col, 0, 3);
    const SlideRow& labels = upper ? s.frame_codes_top : s.frame_codes_bottom;
    // The lit label goes one layer above the plain one and takes its x from the slide row, so it
    // stays on top of its label during the slide. It is drawn after the rows for that reason.
    wd_at(ui, wd_number(ui, "wild_machines_frame_lit", s.tab_col + 4 * s.tab_row, 8),
          float(labels.x[std::size_t(col)]), float(upper ? kWdTopY : kWdBottomY), 5, kWdGold,
          blink ? kSpritePulseHigh : 0u);
    wd_day_and_money(front_end, ui);
    wd_timeline_and_song(ui, s);
}

void wild_machines_part_tabs_draw(Ui& ui, WildMachinesScreen& s, bool selling, bool advancing)
{
    if (selling) {
        wd_at(ui, 2891, 405.0f, 176.0f, 2);
        wd_at(ui, 2892, 426.0f, 304.0f, 4, kWdWhite, kSpriteBlink);
    } else {
        wd_at(ui, 2883, 407.0f, 173.0f, 2);
    }
    // The counter moves only while the tabs have the input, so the picture holds still through the
    // fade and mode change phases.
    if (advancing)
        s.tab_picture_counter += 0.25f;
    // A counter of 250 gives picture 2, and 336 comes round to picture 0 again.
    const std::int32_t picture = std::int32_t(s.tab_picture_counter / kWdTabPicturePeriod) % 3;
    wd_at(ui, wd_number(ui, "wild_machines_tab_pictures", picture, 3), 438.0f, 206.0f, 3);
    // The scroll restarts from 0 with each new picture, so the strip begins at y 298, the lower
    // edge of the clip, and rises as the picture's time passes.
    const float scroll = std::fmod(s.tab_picture_counter, kWdTabPicturePeriod);
    const SpriteRect clip{424.0f, 202.0f, 560.0f, 298.0f};
    wd_clipped(ui, 2882, 424.0f, 298.0f - scroll, 4, kWdWhite, clip);
    wd_clipped(ui, 2882, 424.0f, 298.0f - scroll + kWdTabPicturePeriod, 4, kWdWhite, clip);
}

// Draws the list on the left and the chosen part's card on the right. The list waits for its own
// frame to finish growing, while the card pictures pop in on their own timers. Options and paint
// have their own pictures, heights and marks, and selling adds marks for parts in use.
void wild_machines_part_card_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s, bool selling,
                                  bool list_phase, bool cursor_shown)
{
    const ShopCardLayout& c = selling ? kShopSellCard : kShopBuyCard;
    const bool options = s.kind == kPartOption;
    const bool paint = s.kind == kPartColor || s.kind == kPartSticker;
    // The top byte of the colour is the opacity, here 100 of 255.
    wd_at(ui, 2854, 125.0f, 264.0f, 6, 0x64FFFFFFu);
    const bool growing = wd_pop_in(ui, s.card_frame, c.frame_x, 194, 257);
    if (!growing) {
        wd_at(ui, wd_number(ui, "wild_machines_card_left", s.tab, 8), 117.0f, 198.0f, 258);
        // The cursor stays visible but stops pulsing once the list no longer has the input, for
        // example under a box.
        if (cursor_shown)
            wd_at(ui, c.cursor_texture, float(c.cursor_x), float(c.first_row_y + kShopRowStep * s.list_row),
                  258, kWdWhite, list_phase ? kSpritePulseHigh : 0u);
        if (list_phase)
            ui_draw_icon_plate(ui, c.plate_x, 381, 260, kWdPlate, 19);
    }
    // The two card pops, their pictures chosen by kind.
    s.card_front.sprite = options ? 2881 : 2863;
    s.card_back.sprite = options ? 2880 : 2862;
    // wd_pop_in measures the timer's sprite to find the centre, so both sprites must be set before
    // these two calls.
    wd_pop_in(ui, s.card_front, 377, options ? 172 : 99, 5);
    const bool back_open = !wd_pop_in(ui, s.card_back, 377, options ? 172 : 99, 257);
    if (back_open) {
        const float y = options ? 179.0f : 197.0f;
        const std::int32_t low = options && selling ? 6 : 257;
        const std::int32_t high = options && selling ? 7 : 258;
        wd_at(ui, 2872, 390.0f, y, low);
        wd_at(ui, 2872, 390.0f, y, high, kWdGold, kSpriteBlink);
        if (paint)
            wd_at(ui, 2864, 445.0f, 112.0f, 6);
    }
    // The card pictures above are drawn even while the list frame grows; only the rows, the stats
    // and the price wait for it.
    if (growing)
        return;
    const PartList& list = wild_machines_current_list(s);
    const std::int32_t n = std::int32_t(list.entries.size());
    if (n == 0)
        return;
    const std::uint32_t pulse = list_phase ? kSpritePulseHigh : 0u;
    // Four entries or fewer fit without scrolling, so they get no arrows. With six entries and the
    // list at 2, the last one is in view: the upper arrow shows and the lower one does not.
    if (n > 4) {
        if (s.list_first > 0)
            wd_at(ui, 2833, float(c.arrows_x), 212.0f, 258, kWdWhite, pulse);
        if (s.list_first == 0 || s.list_first + 4 < n)
            wd_at(ui, 2832, float(c.arrows_x), 371.0f, 258, kWdWhite, pulse);
    }
    const Garages* garages = wd_garages(front_end);
    for (std::int32_t i = 0; i < std::min(4, n); ++i) {
        // The window wraps past the end: with six entries and a first of 4, the rows show entries
        // 4, 5, 0 and 1.
        const PartListEntry& e = list.entries[std::size_t((s.list_first + i) % n)];
        const std::int32_t y = 232 + kShopRowStep * i;
        static const std::vector<std::int16_t> kNoName{-1};
        // An entry without a catalogue row is drawn from a lone -1. That list is static because
        // the span only points at it. Layer 2 counts from kWdTextBase, which puts the names on 259
        // beside the class marks.
        ui_draw_text(ui, e.row != nullptr ? std::span<const std::int16_t>(e.row->name_glyphs) : kNoName,
                     c.name_x, y, 2, 18, 18, kWdGrey, 45, 0);
        // The table has eight marks, so a class of 8 or more is left unmarked.
        if (e.machine_class < 8)
            wd_at(ui, wd_number(ui, "wild_machines_class_marks", e.machine_class, 8), float(c.class_x),
                  float(228 + kShopRowStep * i), 259);
        if (!selling)
            continue;
        // A part that takes a slot is marked with the garage it sits in. Paint is looked up by
        // number across the garages instead, and gets one common mark when it is in use.
        if (!paint && e.garage >= 0 && e.garage < kWdGarages)
            wd_at(ui, wd_number(ui, "wild_machines_sell_garage_marks", e.garage, 11), 321.0f, float(y), 259,
                  kWdGold);
        else if (paint && garages != nullptr && garage_uses_paint(*garages, s.kind, e.part))
            wd_at(ui, 2893, 321.0f, float(y), 259, kWdGold);
    }
    const PartListEntry* entry = wild_machines_current_entry(s);
    if (entry == nullptr)
        return;
    // A temporary owned part carries the entry to the stats, so stock and owned parts share one
    // drawing path. The tune is held to two digits, 150 becoming 99, which also fits the signed
    // byte. The price below uses the tune as it stands.
    OwnedPart card = empty_owned_part();
    card.kind = std::int16_t(s.kind);
    card.part = std::int16_t(entry->part);
    card.tune = std::int8_t(std::clamp(entry->tune, -99, 99));
    PartCardPlace place;
    place.x = 560;
    place.step = 21;
    place.picture_x = 452;
    place.picture_y = 127;
    place.layer = 257;
    if (options) {
        // An option without a catalogue row falls back to the plate for no laser reduction.
        const OptionRow* option = catalogue_option(*front_end.catalogue, entry->part);
        wd_at(ui, option != nullptr && option->laser_reduction > 0 ? 2869 : 2868, 378.0f, 209.0f, 6);
        place.y = 211;
    } else {
        wd_at(ui, wd_number(ui, "wild_machines_card_right", s.tab, 8), 378.0f, 244.0f, 6);
        place.y = 246;
    }
    part_card_stats_draw(ui, *front_end.catalogue, card, place);
    // Only the first four tabs show the model on the stand.
    if (s.tab >= 0 && s.tab <= 3)
        model_stand_draw(ui, *front_end.stand);
    // Without a world there are no story rules to read, so the divisor is 1.
    const std::int32_t price = shop_price(
        *front_end.catalogue, front_end.world != nullptr ? front_end.world->story.rules.shop_divisor : 1,
        s.kind, entry->part, entry->tune, selling);
    ui_draw_number_suffix(ui, price, 559, options ? 180 : 198, 257, 9, kWdText);
}

// Draws the chip carousel for buying and selling. Both kinds of list are first turned into the
// same rows of part, tune, slot, name and price, so the carousel needs to know nothing of where a
// chip came from.
void wild_machines_chip_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s, bool list_phase,
                             bool selling)
{
    const LayoutTable* sprites = ui_find_table(ui, kWildMachinesLayout, "wild_machines_sprites");
    if (sprites != nullptr) {
        std::vector<LayoutSprite> rows;
        // Selling leaves out the first two sprites of the table. A negative sprite number ends the
        // table early.
        for (std::size_t i = selling ? 2 : 0; i < sprites->sprites.size(); ++i) {
            if (sprites->sprites[i].sprite < 0)
                break;
            rows.push_back(sprites->sprites[i]);
        }
        // The copy stops before the table's end row, so a default row is added to close the list.
        rows.push_back(LayoutSprite{});
        ui_draw_layout_sprites(ui, rows);
    }
    wd_banner(front_end, ui, s, 378, 2);
    wd_day_and_money(front_end, ui);
    std::vector<CarouselChip> rows;
    const Garages* garages = wd_garages(front_end);
    const std::int32_t n = wild_machines_chip_count(s);
    for (std::int32_t i = 0; i < n; ++i) {
        CarouselChip chip;
        if (selling) {
            // The count, the list and the price must speak of the same order, because one index i
            // serves all three.
            const PartListEntry& e = s.owned_lists[kPartChip].entries[std::size_t(i)];
            chip.part = e.part;
            chip.tune = e.tune;
            chip.slot = e.slot;
            const OwnedPart* owned = garages != nullptr && e.slot >= 0 && e.slot < kOwnedPartSlotCount
                                         ? &garages->owned[std::size_t(e.slot)]
                                         : nullptr;
            // A chip's own name wins over the catalogue's. A first glyph of -1 means it has none,
            // and an entry whose slot is out of range goes straight to the catalogue name.
            if (owned != nullptr && owned->name[0] != -1)
                chip.name.assign(owned->name.begin(), owned->name.end());
            else if (e.row != nullptr)
                chip.name = e.row->name_glyphs;
        } else {
            const StockItem& item = s.chip_stock[std::size_t(i)];
            chip.part = item.id;
            chip.tune = item.tune;
            // When buying, the slot is the place in the stock; when selling, it is the owned-part
            // slot.
            chip.slot = i;
            if (const ChipRow* row = catalogue_chip(*front_end.catalogue, item.id))
                chip.name = row->name_glyphs;
        }
        chip.price = wild_machines_chip_price(front_end, s, i);
        rows.push_back(std::move(chip));
    }
    ChipCarouselConstants constants = kShopCarousel;
    // Only the buying carousel runs round from the last chip to the first. The change is made on a
    // copy, so the shared constants keep their value.
    constants.cyclic = selling ? 0 : 1;
    chip_carousel_draw(ui, *front_end.catalogue, constants, s.chip_view, rows, list_phase, true);
    ui_draw_text_box(ui, s.help, kWdGrey, kWdHelpLayer);
    wd_timeline_and_song(ui, s);
}

// Choice 0 when buying draws 2908 and 2909, choice 1 draws 2907 and 2910. Any other choice leaves
// both unlit.
void wild_machines_chip_buttons_draw(Ui& ui, const WildMachinesScreen& s, bool selling)
{
    const std::int32_t yes = selling ? kWdChipButtonSellYes : kWdChipButtonYes;
    wd_at(ui, yes + (s.choice == 0 ? 1 : 0), 358.0f, 323.0f, 261);
    wd_at(ui, kWdChipButtonNo + (s.choice == 1 ? 1 : 0), 468.0f, 323.0f, 261);
}

// Draws the used machines view: the model, the sliding frame, a row for each machine plus the
// leave row, and a name and price plate for the machine under the cursor. The submenu and the
// garage choice are laid over it by the caller.
void wild_machines_used_screen_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s, bool list_phase)
{
    ui_draw_table_sprites(ui, kWildMachinesLayout, "wild_machines_used_sprites");
    wild_machines_draw_spinners(ui, s);
    model_stand_draw(ui, *front_end.stand);
    wd_slide_frame(ui, s, 3032, 257);
    // The picture fades in as the frame's delay runs out: a delay of 20 gives opacity 0, 10 gives
    // 127 and 0 gives 255. wd_slide_frame has already counted the delay down for this draw.
    const float alpha = std::clamp(float(20 - s.frame_delay) * 12.75f, 0.0f, 255.0f);
    wd_at(ui, 3021, 0.0f, 337.0f, 4, (std::uint32_t(alpha) << 24) | 0x00FFFFFFu);
    wd_banner(front_end, ui, s, 284, 257);
    const std::int32_t n = std::int32_t(s.used_list.size());
    const std::vector<double> places = ui_table_numbers(ui, kWildMachinesLayout, "wild_machines_used_places",
                                                        2 * WildMachinesScreen::kUsedPlaces);
    for (std::int32_t row = 0; row <= n; ++row) {
        const std::size_t p = std::size_t(wild_machines_used_place(row, n));
        const std::int32_t target = std::int32_t(places[2 * p]);
        std::int32_t& x = s.row_x[p];
        // Each place keeps its own x and closes in by at most 20 pixels a draw from either side.
        // From 90 towards 125 it goes 110, then 125, and stays there.
        x = x < target ? std::min(target, x + 20) : std::max(target, x - 20);
        const std::int32_t texture = wild_machines_used_row_texture(ui, s, row);
        const float y = float(places[2 * p + 1]);
        wd_at(ui, texture, float(x), y, 257);
        // Here the lit picture is the texture number before the plain one, unlike the chip
        // buttons. The test keeps a row without a picture from asking for a number below -1.
        if (row == s.used_cursor && texture >= 0)
            wd_at(ui, texture - 1, float(x), y, 258, kWdWhite, list_phase ? kSpritePulseHigh : 0u);
    }
    if (const UsedMachine* m = wild_machines_used_current(s)) {
        PopScale pop;
        // The counter is capped at 10 so that the curve stays on its last step once the plate is
        // open.
        ui_pop_in_curve(pop, 5, 10, std::min(s.counter, 10));
        if (ui_texture_width(ui, 3022) > 0) {
            SpriteDraw d = ui_sprite(ui, 3022);
            d.x = 200.0f;
            d.y = 244.0f;
            d.scale_x = pop.h;
            d.scale_y = pop.v;
            d.blend = 257;
            d.flags |= kSpriteCentred;
            ui_draw_sprite(ui, d);
        }
        // Name, class and price wait for the plate's last step, as they are not scaled with it.
        if (s.counter > 9) {
            // The mask keeps the class inside the eight marks, so a class of 9 would show mark 1.
            if (const BodyRow* body = catalogue_body(*front_end.catalogue, m->build.body))
                wd_at(ui,
                      wd_number(ui, "wild_machines_used_class_marks", std::uint8_t(body->body_class) & 7, 8),
                      52.0f, 212.0f, 258);
            // The text layer counts from kWdTextBase, so the subtraction puts the name on 258 with
            // the price.
            ui_draw_text(ui, m->build.name_glyphs, 129, 222, 258 - kWdTextBase, 18, 18, kWdText, 45, 0);
            ui_draw_number_suffix(ui, m->price, 307, 249, 258, 9, kWdText);
            wd_at(ui, 3030, 156.0f, 249.0f, 258);
        }
    }
    wd_day_and_money(front_end, ui);
    wd_timeline_and_song(ui, s);
}

// Only the row under the cursor is drawn over the panel, so moving the cursor swaps one picture
// for another.
void wild_machines_used_submenu_draw(Ui& ui, const WildMachinesScreen& s)
{
    wd_at(ui, 2962, 187.0f, 228.0f, 259);
    LayoutSprite row;
    ui_table_sprite(row, ui, kWildMachinesLayout, "wild_machines_used_submenu_sprites", s.submenu_cursor);
    if (row.sprite >= 0)
        ui_draw_layout_sprite(ui, row);
}

// Draws the strip of garage marks. While turning, the strip slides from the previous garage
// towards the new one; at rest, the chosen mark is lit in the middle.
void wild_machines_garage_list_draw(FrontEnd& front_end, Ui& ui, const WildMachinesScreen& s)
{
    wd_at(ui, 2974, 190.0f, 202.0f, 259);
    wd_at(ui, kWdArrow, 201.0f, 243.0f, 260);
    wd_at(ui, kWdArrow, 422.0f, 243.0f, 260, kWdWhite, kSpriteMirrorX);
    const bool turning = s.garage_slide < WildMachinesScreen::kGarageIdle;
    // The wrap from 9 to 0 is a forward move, from 0 to 9 a backward one.
    const std::int32_t delta = ((s.garage_cursor - s.garage_prev) % kWdGarages + kWdGarages) % kWdGarages;
    // From 9 to 0 the difference comes out as 1, a forward move, and from 0 to 9 as 9, a backward
    // one. A jump of exactly 5 counts as forward.
    const bool forward = delta != 0 && delta <= kWdGarages / 2;
    float offset = 0.0f;
    if (turning && delta != 0) {
        // The marks stand 60 pixels apart, so eight steps of 7.5 cover one garage. Moving forward
        // shifts the strip to the left.
        offset = float(s.garage_slide) * 7.5f * (forward ? -1.0f : 1.0f);
        if (forward)
            wd_at(ui, kWdArrow, 422.0f, 243.0f, 261, kWdOrange, kSpriteMirrorX);
        else
            wd_at(ui, kWdArrow, 201.0f, 243.0f, 261, kWdOrange);
    }
    const Garages* garages = wd_garages(front_end);
    // A garage is bright when it is owned and empty. Free part slots are not counted here, unlike
    // in garage_can_take_machine, and without a world every garage is dim.
    const auto open = [&](std::int32_t g) {
        return garages != nullptr && garage_owned(*garages, g) &&
               (garage_mark_if_owned(*front_end.catalogue, *garages, g) & kGarageEmpty) != 0;
    };
    const SpriteRect clip{220.0f, 234.0f, 418.0f, 274.0f};
    // Two marks on each side of the previous garage keep the window filled while the strip moves
    // by a whole mark. The clip cuts those that reach past its edges.
    for (std::int32_t i = -2; i <= 2; ++i) {
        const std::int32_t g = ((s.garage_prev + i) % kWdGarages + kWdGarages) % kWdGarages;
        wd_clipped(ui, wd_number(ui, "wild_machines_garage_marks", g, kWdGarages),
                   283.0f + 60.0f * float(i) + offset, float(kWdGarageMarkY), 260,
                   open(g) ? kWdWhite : kWdDim, clip);
    }
    if (!turning) {
        // The strip is centred on garage_prev but this mark on garage_cursor, so the two must be
        // equal at rest, or the lit mark would cover a different garage.
        const std::int32_t g = s.garage_cursor;
        wd_at(ui, wd_number(ui, "wild_machines_garage_marks", g, kWdGarages), 283.0f, float(kWdGarageMarkY),
              261, open(g) ? kWdOrange : kWdDimOrange, kSpritePulseHigh);
    }
    ui_draw_icon_plate(ui, 335, 279, 260, kWdPlate, 23);
}

// The entry point for drawing the shop. The mode picks the view and the phase tells which part of
// it has the input and so pulses. Any mode without a case of its own shows the menu.
void wild_machines_screen_draw(FrontEnd& front_end, Ui& ui, WildMachinesScreen& s, std::int32_t phase)
{
    const bool selling = wild_machines_selling(s);
    switch (s.mode) {
    case kShopBuyParts:
    case kShopSellParts: {
        wild_machines_part_frame_draw(front_end, ui, s, selling, phase == kShopTabs);
        const bool card = s.tab < kShopLeaveTab;
        // This compares phase numbers, so the order of the enumerators matters: a phase placed
        // above kShopTabs shows the card with its cursor. On the leave tab no card is drawn.
        if (phase > kShopTabs) {
            if (card)
                wild_machines_part_card_draw(front_end, ui, s, selling, phase == kShopPartList, true);
        } else if (phase == kShopFadeIn || phase == kShopToMode || phase == kShopTabs) {
            wild_machines_part_tabs_draw(ui, s, selling, phase == kShopTabs);
        } else if (card) {
            // With nothing to sell the whole card goes, while the box after a sale keeps the card
            // and drops only the cursor. Both apply to selling alone.
            const bool hide_card = phase == kShopBoxPhase && selling && s.box == kShopBoxNothingToSell;
            const bool hide_cursor = phase == kShopBoxPhase && selling && s.box == kShopBoxSold;
            if (!hide_card)
                wild_machines_part_card_draw(front_end, ui, s, selling, false, !hide_cursor);
        }
        break;
    }
    case kShopUsed:
        wild_machines_used_screen_draw(front_end, ui, s, phase == kShopUsedList);
        if (phase == kShopUsedSubmenu)
            wild_machines_used_submenu_draw(ui, s);
        if (phase == kShopGarageChoice)
            wild_machines_garage_list_draw(front_end, ui, s);
        break;
    case kShopBuyChips:
    case kShopSellChips:
        wild_machines_chip_draw(front_end, ui, s, phase == kShopChipList, selling);
        if (phase == kShopChipConfirm)
            wild_machines_chip_buttons_draw(ui, s, selling);
        break;
    default:
        wild_machines_menu_draw(front_end, ui, s);
        break;
    }
    // The chip views draw the help text themselves and the menu has its own lines, so these three
    // modes are the ones left to serve here.
    if (s.mode == kShopBuyParts || s.mode == kShopUsed || s.mode == kShopSellParts)
        ui_draw_text_box(ui, s.help, kWdText, kWdHelpLayer);
}
