/*
 * Draws the tuning shop: its menu, the tabbed frame, the part list with its cards, the level
 * panel, the chip carousel and the chip card. Positions are mostly fixed pixels, while many sprite
 * numbers are read from the layout's tables at each draw. Panels pop in first, and their contents
 * are held back until the pop-in call reports that it is done. A level being tried out is applied
 * to copies, so drawing leaves the player's parts alone. Drawing does change some screen state,
 * though: the overlays scroll on and the tab slide gets its start tick.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/part_card_stats.h"
#include "frontend/garage/part_prices.h"
#include "frontend/shops/plus_tech_screen.h"
#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "tables/tune_curve.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/stand/stand_draw.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/text/ui_ticker_box.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_dial.h"
#include "ui/widgets/ui_number_boxes.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

constexpr const char* kTuneLayout = "plus_tech";
constexpr std::uint32_t kTuneWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kTuneText = 0xFFF0F0F0u;
constexpr std::uint32_t kTuneBlack = 0xFF000000u;
constexpr std::uint32_t kTuneRed = 0xFFFF0000u;
constexpr std::uint32_t kTuneGold = 0xFFFFD300u;
constexpr std::uint32_t kListGrey = 0xFFC0C0C0u;
constexpr std::int32_t kTuneBoxLayer = 264;
constexpr std::int32_t kTuneTabY = 263;
constexpr std::int32_t kTabSlideFrames = 24;
// Resting x of the tabs, 44 pixels apart. If kTabs grows, entries not added here become 0.
constexpr std::int32_t kTabTargets[PlusTechScreen::kTabs] = {116, 160, 204, 248, 292};
constexpr std::int32_t kTunePlate = 3133;
constexpr std::int32_t kTuneMarkLayer = 259;

// With no world the money counts as 0, so a price above 0 is then drawn in red.
std::int32_t tune_money(const FrontEnd& front_end)
{
    return front_end.world != nullptr ? front_end.world->story.money : 0;
}

void tune_at(Ui& ui, std::int32_t texture, float x, float y, std::int32_t layer,
             std::uint32_t colour = kTuneWhite, std::uint32_t flags = 0)
{
    ui_draw_sprite_at(ui, texture, layer, colour, flags, x, y, 1.0f);
}

// Here x and y are the middle of the sprite, which therefore grows evenly around that point. The
// layer travels in the blend field. A negative texture draws nothing.
void tune_scaled(Ui& ui, std::int32_t texture, float x, float y, float sx, float sy, std::int32_t layer)
{
    if (texture < 0)
        return;
    SpriteDraw d = ui_sprite(ui, texture);
    d.x = x;
    d.y = y;
    d.scale_x = sx;
    d.scale_y = sy;
    d.blend = layer;
    d.flags |= kSpriteCentred;
    ui_draw_sprite(ui, d);
}

void tune_number(Ui& ui, std::int32_t font, double value, std::int32_t x, std::int32_t y, std::int32_t layer,
                 std::uint32_t colour, std::int32_t digits, std::int32_t decimals)
{
    const double whole = std::trunc(value);
    // Converting a double that is not finite or does not fit 64 bits is undefined in C++, so such
    // values show as 0. The whole part goes in as an integer and the full value beside it: 12.75
    // is passed as 12 and 12.75.
    const std::int64_t v = std::isfinite(whole) && std::fabs(whole) < 9e18 ? std::int64_t(whole) : 0;
    ui_draw_number_field(ui, kNumberRightEdge, v, x, y, layer, float(value), colour, digits, decimals, 1,
                         font);
}

// A missing or short table, or a negative index, gives 0. The table is asked for again on each
// call.
double table_value(Ui& ui, const char* table, std::int32_t i, std::int32_t count)
{
    const std::vector<double> values = ui_table_numbers(ui, kTuneLayout, table, count);
    return i >= 0 && std::size_t(i) < values.size() ? values[std::size_t(i)] : 0.0;
}

void day_and_money(FrontEnd& front_end, Ui& ui)
{
    if (front_end.world == nullptr)
        return;
    ui_draw_day_box(ui, *front_end.world, kTuneBoxLayer);
    ui_draw_money_box(ui, *front_end.world, kTuneBoxLayer);
}

void tune_banner(FrontEnd& front_end, Ui& ui, const PlusTechScreen& s, std::int32_t y, std::int32_t layer)
{
    if (front_end.world != nullptr)
        ui_draw_garage_banner(ui, *front_end.world, s.banner_tick, y, layer, false);
}

// Draws the sign alone, with a third sprite for level 0; the tune card prints the level's absolute
// value next to it.
void level_sign(Ui& ui, std::int32_t level, std::int32_t x, std::int32_t y, std::int32_t layer)
{
    if (level < 0)
        tune_at(ui, 3085, float(x), float(y), layer, 0xFF00D3FFu);
    else if (level > 0)
        tune_at(ui, 3084, float(x), float(y), layer, kTuneRed);
    else
        tune_at(ui, 3086, float(x), float(y), layer, kTuneGold);
}

// Callers give the top left corner but the pop-in wants the middle, so half the texture's size is
// added: a 100 pixel wide panel at left 42 is centred on x 92. Callers take true as still opening
// and hold back what lies on the panel.
bool pop_in(Ui& ui, const PopTimer& timer, std::int32_t left, std::int32_t top, std::int32_t layer)
{
    return ui_draw_pop_in(ui, timer, left + ui_texture_width(ui, timer.sprite) / 2,
                          top + ui_texture_height(ui, timer.sprite) / 2, layer);
}

// Draws one lock area at the chosen level: four corner marks, a picture stretched between them and
// the size in figures. A row of sizes holds the width at curve value 0, the width at 999, then the
// same two for height. With 40 to 120 and a curve value of 999, hw is 120: the corners sit 30
// pixels either side of x 310, the picture is scaled by 7.5 and the figure reads 240. At 0 these
// are 10 pixels, 2.5 and 80.
void lock_box(Ui& ui, const TuneCurve& range, std::int32_t lock_kind, std::int32_t level,
              const std::array<std::array<float, 4>, 3>& sizes, const std::array<std::int32_t, 4>& corners,
              std::int32_t picture, std::int32_t y)
{
    const float v = part_curve_value(range, level) / 999.0f;
    // A kind outside 0..2 falls back to the first row, which keeps the index inside the array.
    const std::array<float, 4>& s = sizes[std::size_t(lock_kind >= 0 && lock_kind <= 2 ? lock_kind : 0)];
    const float hw = s[0] + (s[1] - s[0]) * v;
    const float hh = s[2] + (s[3] - s[2]) * v;
    // The order is left then right at the smaller y, then left and right at the larger; the corner
    // sprites passed in must follow it.
    const float dx[4] = {-hw / 4.0f, hw / 4.0f, -hw / 4.0f, hw / 4.0f};
    const float dy[4] = {-hh / 4.0f, -hh / 4.0f, hh / 4.0f, hh / 4.0f};
    for (std::size_t i = 0; i < 4; ++i)
        tune_at(ui, corners[i], 310.0f + dx[i], 217.0f + dy[i], kTuneMarkLayer, kTuneWhite, kSpriteCentred);
    tune_scaled(ui, picture, 310.0f, 217.0f, hw / 16.0f, hh / 16.0f, kTuneMarkLayer);
    tune_number(ui, 8, double(std::lround(2.0f * hw)), 521, y, kTuneMarkLayer, kTuneWhite, 3, 0);
    tune_number(ui, 8, double(std::lround(2.0f * hh)), 569, y, kTuneMarkLayer, kTuneWhite, 3, 0);
}

} // namespace

void plus_tech_menu_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    if (s.menu_cursor >= 0 && s.menu_cursor < 3)
        ui_draw_text_box(ui, s.labels[std::size_t(s.menu_cursor)], 0xFF3C3C3Cu, 263);
    tune_banner(front_end, ui, s, 399, 258);
    std::array<std::int32_t, 3> items{};
    for (std::int32_t i = 0; i < 3; ++i)
        items[std::size_t(i)] = plus_tech_table_number(ui, "plus_tech_menu_items", i, 3);
    ui_draw_dial(ui, items, s.menu_previous, s.menu_cursor, s.dial_frames);
    // This sprite has one fixed place, so it waits until the dial is at rest.
    if (!s.dial_turning)
        tune_at(ui, plus_tech_table_number(ui, "plus_tech_menu_lit", s.menu_cursor, 3), 262.0f, 139.0f, 4);
    day_and_money(front_end, ui);
    // The icon table has four entries and the cursor starts at the second: cursor 0 reads entry 1,
    // cursor 2 reads entry 3.
    ui_draw_table_sprites(ui, kTuneLayout, "plus_tech_menu_sprites",
                          plus_tech_table_number(ui, "plus_tech_menu_icons", s.menu_cursor + 1, 4));
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
}

void plus_tech_frame_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& s, bool pulse)
{
    tune_banner(front_end, ui, s, 378, 4);
    ui_draw_table_sprites(ui, kTuneLayout, "plus_tech_frame_sprites");
    tune_at(ui, 1122, 44.0f, 111.0f, 3);
    // A start of -1 means the slide has not begun; the first draw stamps it with the current tick.
    // Setting it back to -1 restarts the slide's clock at the next draw.
    if (s.tab_slide.start == -1)
        s.tab_slide.start = ui.tick;
    std::array<std::int32_t, PlusTechScreen::kTabs> icons{};
    for (std::int32_t i = 0; i < PlusTechScreen::kTabs; ++i)
        icons[std::size_t(i)] = plus_tech_table_number(ui, "plus_tech_frame_ids", i, PlusTechScreen::kTabs);
    ui_draw_slide_row(ui, s.tab_slide, PlusTechScreen::kTabs, kTabSlideFrames, 4, kTuneTabY, kTabTargets,
                      icons.data());
    // The highlight takes its x from the slide's own record and not from kTabTargets, so that it
    // goes with its icon while the row is moving.
    if (s.tab >= 0 && s.tab < PlusTechScreen::kTabs)
        tune_at(ui, plus_tech_table_number(ui, "plus_tech_tab_sprites", s.tab, PlusTechScreen::kTabs),
                float(s.tab_slide.x[std::size_t(s.tab)]), float(kTuneTabY), 5, kTuneGold,
                pulse ? kSpritePulseHigh : 0u);
    day_and_money(front_end, ui);
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
}

void plus_tech_part_list_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& s, bool pulse)
{
    // Three overlays scroll by their own speed on each call, so the pace depends on how often this
    // is drawn. Two copies one height apart hide the seam: with height 100 and offset 30 they lie
    // at y + 30 and y - 70.
    for (std::int32_t i = 0; i < 3; ++i) {
        const std::int32_t texture = plus_tech_table_number(ui, "plus_tech_overlay_sprites", i, 4);
        const std::int32_t alpha = plus_tech_table_number(ui, "plus_tech_overlay_alpha", i, 3);
        const float h = float(table_value(ui, "plus_tech_overlay_height", i, 3));
        const float speed = float(table_value(ui, "plus_tech_overlay_speed", i, 3));
        const float x = float(table_value(ui, "plus_tech_overlay_at", 2 * i, 6));
        const float y = float(table_value(ui, "plus_tech_overlay_at", 2 * i + 1, 6));
        float& offset = s.overlay_offsets[std::size_t(i)];
        offset += speed;
        if (offset > h)
            offset = 0.0f;
        // The table's alpha is clamped to a byte and put above white: 128 gives 0x80FFFFFF.
        const std::uint32_t colour = (std::uint32_t(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu;
        tune_at(ui, texture, x, y + offset, 2 + i, colour);
        tune_at(ui, texture, x, y + offset - h, 2 + i, colour);
    }
    // Stands after the overlays, which keep scrolling for kinds that have no part list here. It
    // must stay ahead of the use of kind as an index into the lists.
    if (s.kind < 0 || s.kind > kPartOption)
        return;
    tune_at(ui, 1157, 116.0f, 263.0f, 6, 0x64FFFFFFu);
    const bool list_open = !pop_in(ui, s.list_panel, 42, 198, 257);
    if (list_open) {
        tune_at(ui, plus_tech_table_number(ui, "plus_tech_card_left", s.tab, PlusTechScreen::kTabs), 117.0f,
                198.0f, 258);
        // Rows are 38 pixels apart, the same step as the entries below: row 2 puts the marker at y
        // 296.
        tune_at(ui, 1163, 43.0f, float(220 + 38 * s.row), 258, kTuneWhite, pulse ? kSpritePulseHigh : 0u);
        if (pulse)
            ui_draw_icon_plate(ui, 281, 381, 258, kTunePlate, 19);
    }
    pop_in(ui, s.card_left, 379, 127, 257);
    // The right card alone decides whether the part's figures may be drawn; the left card's result
    // is not used.
    const bool card_open = !pop_in(ui, s.card_right, 379, 244, 257);
    if (card_open)
        tune_at(ui, plus_tech_table_number(ui, "plus_tech_card_right", s.tab, PlusTechScreen::kTabs), 378.0f,
                244.0f, 6);
    model_stand_draw(ui, *front_end.stand);
    const std::vector<PartListEntry>& entries = s.lists[std::size_t(s.kind)].entries;
    const std::int32_t n = std::int32_t(entries.size());
    if (list_open && n > 0) {
        if (n > 4) {
            tune_at(ui, 1124, 184.0f, 212.0f, 258);
            tune_at(ui, 1123, 184.0f, 371.0f, 258);
        }
        for (std::int32_t i = 0; i < std::min(4, n); ++i) {
            // The list is a ring: with 6 entries and top 4 the rows show entries 4, 5, 0 and 1.
            // Taking the smaller of 4 and n stops a short list from repeating, the n > 0 test
            // keeps the remainder from dividing by zero, and top must not be negative.
            const PartListEntry& e = entries[std::size_t((i + s.top) % n)];
            const std::int32_t y = 232 + 38 * i;
            if (e.row != nullptr)
                ui_draw_text(ui, e.row->name_glyphs, 81, y, 0, 18, 18, kListGrey, 45, 0);
            tune_at(ui, plus_tech_table_number(ui, "plus_tech_class_marks", e.machine_class, 8), 50.0f,
                    float(228 + 38 * i), 258);
            if (e.garage >= 0 && e.garage < Garages::kBuilds) {
                tune_at(ui, plus_tech_table_number(ui, "plus_tech_garage_marks", e.garage, 10), 321.0f,
                        float(y), 258, kTuneGold);
                // Arm and back weapons have two places each in a build, so these kinds also get a
                // mark for the side.
                if (s.kind == kPartArmWeapon || s.kind == kPartBackWeapon)
                    tune_at(ui, e.side == 1 ? 1149 : 1155, 297.0f, float(y), 258);
            }
        }
    }
    const PartListEntry* entry = plus_tech_current_entry(s);
    if (entry == nullptr || !card_open || front_end.world == nullptr || entry->slot < 0 ||
        entry->slot >= kOwnedPartSlotCount)
        return;
    const Garages& live = front_end.world->garages;
    // A copy, so that the level being tried shows on the card without reaching the owned part. The
    // clamp to -99..99 also keeps the value inside the 8-bit tune field.
    OwnedPart card = live.owned[std::size_t(entry->slot)];
    card.tune = std::int8_t(std::clamp(s.level, -99, 99));
    PartCardPlace place;
    place.x = 560;
    place.y = 246;
    place.step = 21;
    place.picture_x = 452;
    place.picture_y = 127;
    place.layer = 257;
    part_card_stats_draw(ui, *front_end.catalogue, card, place);
    // A part that no garage holds has no machine to weigh, so the drawing ends with its card.
    if (entry->garage < 0 || entry->garage >= Garages::kBuilds)
        return;
    // The machine as it would be at the chosen level; the live garages stay as they are.
    Garages at_level = live;
    // The build refers to parts by slot, so changing this one tune in the copied stock is enough
    // for both the weight and the leg capacity to follow the level.
    at_level.owned[std::size_t(entry->slot)].tune = card.tune;
    const GarageBuild& build = at_level.builds[std::size_t(entry->garage)];
    // Divided as a double to keep the decimals: 4567 becomes 45.67.
    const double weight = double(garage_build_weight(*front_end.catalogue, at_level.owned, build)) / 100.0;
    const double capacity = double(build_leg_capacity(*front_end.catalogue, at_level.owned, build)) / 100.0;
    tune_at(ui, 1176, 384.0f, 177.0f, 257);
    tune_at(ui, 1177, 568.0f, 177.0f, 257);
    tune_number(ui, 104, weight, 571, 180, 258, kTuneWhite, 3, 3);
    tune_number(ui, 104, capacity, 571, 199, 258, kTuneWhite, 3, 3);
}

void plus_tech_tune_card_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& s, bool plate)
{
    tune_at(ui, 1164, 43.0f, float(220 + 38 * s.row), 260);
    if (pop_in(ui, s.tune_panel, 42, 228, 260))
        return;
    if (plate)
        ui_draw_icon_plate(ui, 254, 355, 261, kTunePlate, 19);
    // The starting level stands on the left and the chosen one on the right. Sign and figure are
    // separate: -12 is the minus sprite followed by 12.
    level_sign(ui, s.start_level, 102, 256, 261);
    tune_number(ui, 8, std::abs(s.start_level), 193, 256, 261, kTuneWhite, 2, 0);
    level_sign(ui, s.level, 215, 256, 261);
    tune_number(ui, 8, std::abs(s.level), 307, 256, 261, kTuneWhite, 2, 0);
    // The marker moves one pixel per level around x 203: level -40 puts it at 163.
    tune_at(ui, 1161, float(203 + s.level), 290.0f, 261);
    // Without a current entry the price is 0 and plus_tech_part_price is not called.
    const std::int32_t price = plus_tech_current_entry(s) != nullptr ? plus_tech_part_price(front_end, s) : 0;
    ui_draw_number_suffix(ui, price, 272, 335, 261, 9, tune_money(front_end) < price ? kTuneRed : kTuneText);
}

void plus_tech_chip_list_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& s, bool active)
{
    tune_banner(front_end, ui, s, 378, 4);
    ui_draw_table_sprites(ui, kTuneLayout, "plus_tech_chip_list_sprites");
    tune_at(ui, 3640, 39.0f, 316.0f, 257);
    tune_at(ui, 3641, 39.0f, 344.0f, 257);
    day_and_money(front_end, ui);
    // The rows are rebuilt at each draw, so a changed name, tune or price shows at once. They keep
    // the order of the entries, which lets plus_tech_chip_price_draw use the carousel's cursor as
    // an index into the same list.
    std::vector<CarouselChip> rows;
    for (const PartListEntry& e : s.lists[kPartChip].entries) {
        CarouselChip chip;
        chip.part = e.part;
        chip.tune = e.tune;
        chip.slot = e.slot;
        const OwnedPart* owned = front_end.world != nullptr && e.slot >= 0 && e.slot < kOwnedPartSlotCount
                                     ? &front_end.world->garages.owned[std::size_t(e.slot)]
                                     : nullptr;
        // A first code of -1 means the chip has no name of its own, and the catalogue's name
        // stands in. With neither, the name stays empty.
        if (owned != nullptr && owned->name[0] != -1)
            chip.name.assign(owned->name.begin(), owned->name.end());
        else if (e.row != nullptr)
            chip.name = e.row->name_glyphs;
        chip.price = part_price_int(*front_end.catalogue, kPartChip, e.part, e.tune);
        rows.push_back(std::move(chip));
    }
    chip_carousel_draw(ui, *front_end.catalogue, kTuningCarousel, s.carousel, rows, active, s.carousel_pulse);
    ui_draw_text_box(ui, s.help_line, kListGrey, 263);
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
}

void plus_tech_chip_price_draw(FrontEnd& front_end, Ui& ui, PlusTechScreen& s)
{
    const std::vector<PartListEntry>& chips = s.lists[kPartChip].entries;
    const std::int32_t i = s.carousel.cursor;
    // An empty chip list ends here too, since no cursor is below a size of 0.
    if (i < 0 || std::size_t(i) >= chips.size())
        return;
    plus_tech_chip_card_draw(ui, *front_end.catalogue, s.chip_anim, chips[std::size_t(i)].part,
                             s.chip_start_level, s.chip_level, plus_tech_chip_price(front_end, s),
                             tune_money(front_end), true);
}

// Draws the chip card from plain values, without the screen record, in three stages run by the
// counters in anim: the small card slides left, the large card grows out of it, then the marks pop
// in. The small card shows the chip at its starting level; the large one adds the figures for the
// chosen level.
void plus_tech_chip_card_draw(Ui& ui, const PartCatalogue& catalogue, const std::array<std::int32_t, 3>& anim,
                              std::int32_t part, std::int32_t start_level, std::int32_t level,
                              std::int32_t price, std::int32_t money, bool plate)
{
    if (part < 0 || std::size_t(part) >= catalogue.chips.size())
        return;
    const ChipRow& row = catalogue.chips[std::size_t(part)];
    const std::int32_t a = anim[0];
    const std::int32_t b = anim[1];
    const std::int32_t c = anim[2];
    // The first counter moves the card 17.9 pixels left per step, from x 321 at 0 to 142 at 10.
    const float x = 321.0f - 17.9f * float(a);
    // chip_identity_sprite wants an owned part, so a temporary one is filled with just the kind
    // and the id.
    OwnedPart chip = empty_owned_part();
    chip.kind = kPartChip;
    chip.part = std::int16_t(part);
    tune_at(ui, 2721, x, 211.0f, 257, kTuneWhite, kSpriteCentred);
    tune_at(ui, chip_identity_sprite(catalogue, chip), x, 223.0f, 258, kTuneWhite, kSpriteCentred);
    tune_at(ui, 2710, x - 29.0f, 153.0f, kTuneMarkLayer);
    tune_number(ui, 8, start_level, std::int32_t(x + 12.0f), 171, kTuneMarkLayer, kTuneBlack, 3, 0);
    tune_at(ui, 2736, x - 51.0f, 264.0f, kTuneMarkLayer);
    tune_number(ui, 40, double(part_curve_value(row.weight, start_level)) * 0.01, std::int32_t(x + 43.0f),
                263, kTuneMarkLayer, kTuneBlack, 1, 2);
    tune_at(ui, 2733, x + 46.0f, 262.0f, kTuneMarkLayer);
    const float grown = float(b) / 10.0f;
    // Size and place grow together from the small card's x to 405. With x at 142 and b at 5 the
    // card is half size at 273.5. It uses layer 260 while growing and 258 once full, changing
    // sides with the marks on layer 259.
    tune_scaled(ui, 2729, x + (405.0f - x) * grown, 223.0f, grown, grown, b < 10 ? 260 : 258);
    PopScale pop;
    ui_pop_in_curve(pop, 3, 6, c);
    tune_scaled(ui, 2730, 311.0f, 218.0f, pop.h, pop.v, kTuneMarkLayer);
    tune_scaled(ui, 2731, 492.0f, 224.0f, pop.h, pop.v, kTuneMarkLayer);
    tune_scaled(ui, 2713, 403.0f, 329.0f, pop.h, pop.v, kTuneMarkLayer);
    // The figures wait until the last counter reaches 6, as they belong on the marks still popping
    // in above.
    if (c < 6)
        return;
    static constexpr std::int32_t kLockMarks[3] = {3663, 3661, 3665};
    tune_at(ui, 2737, 392.0f, 144.0f, kTuneMarkLayer);
    // The remainder of a negative number is negative in C++, so 3 is added and the remainder taken
    // again: -1 becomes 2 and the index stays within 0..2.
    tune_at(ui, kLockMarks[((row.lock_kind_a % 3) + 3) % 3], 406.0f, 173.0f, kTuneMarkLayer);
    tune_at(ui, kLockMarks[((row.lock_kind_b % 3) + 3) % 3], 406.0f, 208.0f, kTuneMarkLayer);
    // In these sizes kind 0 is square, kind 1 wide and kind 2 tall: kind 1 runs from 60 to 180
    // across but 20 to 60 down.
    lock_box(ui, row.lock_range_a, row.lock_kind_a, level,
             {{{40, 120, 40, 120}, {60, 180, 20, 60}, {20, 60, 60, 180}}}, {3653, 3655, 3652, 3654}, 3680,
             175);
    lock_box(ui, row.lock_range_b, row.lock_kind_b, level,
             {{{70, 160, 70, 160}, {135, 210, 45, 70}, {45, 70, 135, 210}}}, {3671, 3673, 3670, 3672}, 3681,
             210);
    tune_number(ui, 8, part_curve_value(row.crit_chance, level), 555, 242, kTuneMarkLayer, kTuneWhite, 3, 0);
    tune_number(ui, 8, part_curve_value(row.shield_chance, level), 555, 264, kTuneMarkLayer, kTuneWhite, 3,
                0);
    // The width is a divisor below, so a texture with no width draws no meter. The scale makes the
    // bar two pixels long per level whatever the texture's width: level 50 gives 100 pixels. A
    // negative level gives a negative scale.
    if (const std::int32_t w = ui_texture_width(ui, 2711); w > 0) {
        SpriteDraw meter = ui_sprite(ui, 2711);
        meter.x = 235.0f;
        meter.y = 347.0f;
        meter.scale_x = 2.0f * float(level) / float(w);
        meter.blend = kTuneMarkLayer;
        ui_draw_sprite(ui, meter);
    }
    tune_number(ui, 24, start_level, 311, 315, kTuneMarkLayer, kTuneWhite, 3, 0);
    tune_number(ui, 24, level, 364, 315, kTuneMarkLayer, kTuneWhite, 3, 0);
    // Money equal to the price is enough and keeps the normal colour.
    ui_draw_number_suffix(ui, price, 553, 315, kTuneMarkLayer, 9, money < price ? kTuneRed : kTuneText);
    if (plate)
        ui_draw_icon_plate(ui, 490, 341, kTuneMarkLayer, kTunePlate, 26);
}
