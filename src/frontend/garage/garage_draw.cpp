/*
 * Draws the garage screen from a GarageScreen and the BuildEditor inside it: the base picture with
 * its command grid, and over it the part list, the weapon side choice and the part card. Layout
 * numbers are read on first use and stay in the screen. The boxes, the grid and the open card keep
 * their finished quads beside a record of the inputs, and queue them again while those inputs
 * match. A panel's garage_popin_start has to run before its drawing, which plays the timers set
 * there. The edited build is not changed here; a candidate part is tried on a copy.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/garage_screen.h"
#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_card_stats.h"
#include "frontend/garage/part_inventory.h"
#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "ui/layouts/layout_table.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/ui_draw_helpers.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/stand/stand_draw.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/text/ui_song_caption.h"
#include "ui/text/ui_text.h"
#include "ui/timelines/ui_timeline_player.h"
#include "ui/ui.h"
#include "ui/widgets/ui_banners.h"
#include "ui/widgets/ui_feedback.h"
#include "ui/widgets/ui_number_boxes.h"
#include "ui/widgets/ui_pop_in.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kGdWhite = 0xFFF0F0F0u;
constexpr std::uint32_t kGdPlain = 0xFFFFFFFFu;
constexpr std::uint32_t kGdGold = 0xFFFFD300u;
constexpr std::uint32_t kGdGrey = 0xFF7F7F7Fu;
constexpr std::uint32_t kGdDim = 0xFF808080u;
// gd_compare_number tints a value that falls below the old one with this and one that rises with
// the next.
constexpr std::uint32_t kGdLower = 0xFFFF8080u;
constexpr std::uint32_t kGdHigher = 0xFF8080FFu;
// Indexed by garage_grid_item's result, not by screen position. kGdLitIcons must keep the same
// order, because the cursor draws the lit picture of the same item over the plain one; each lit
// number is the plain one plus 1.
constexpr std::int32_t kGdIcons[kGarageGridItems] = {1007, 1023, 995,  1001, 1010, 1027,
                                                     1012, 1037, 1025, 1014, 1035, 1018};
constexpr std::int32_t kGdLitIcons[kGarageGridItems] = {1008, 1024, 996,  1002, 1011, 1028,
                                                        1013, 1038, 1026, 1015, 1036, 1019};
// The x at which each grid column comes to rest, 45 apart. While a row glides, its real places are
// in the SlideRow.
constexpr std::int32_t kGdTargets[kGarageGridColumns] = {72, 117, 162, 207, 252, 297};
// Both the drawing of the slide rows and the test for their standing still take this length; were
// they to differ, the grid could be kept while it still moves.
constexpr std::int32_t kGdSlideTicks = 24;
// Part numbers per list kind, an exclusive upper bound in garage_entry_drawn: kind 0 takes parts 0
// to 15.
constexpr std::int32_t kGdCatalogueSizes[kPartListKinds] = {16, 43, 76, 69, 96, 107, 57, 206};
// Indexed by an entry's machine class, 0 to 5; the class outside that range gets no mark.
constexpr std::int32_t kGdClassMarks[] = {1020, 1029, 994, 1040, 1039, 1009};
constexpr std::int32_t kGdCardIcons[kPartListKinds] = {1055, 1058, 1062, 1062, 1056, 1059, 1057, 1061};
// Top, middle and bottom piece of a panel. garage_popin_start and garage_popin_draw rely on this
// order, and the middle piece is the one that is stretched.
constexpr std::int32_t kGdPanelTextures[3] = {982, 972, 973};

void gd_sprite(Ui& ui, std::int32_t texture, std::int32_t blend, float x, float y,
               std::uint32_t colour = kGdPlain, std::uint32_t flags = 0)
{
    ui_draw_sprite_at(ui, texture, blend, colour, flags, x, y, 1.0f);
}

template <std::size_t N>
void gd_read_numbers(Ui& ui, const char* table, std::array<double, N>& out)
{
    // A table with fewer than N numbers fills the front of out and leaves the rest as it was;
    // surplus numbers are cut off.
    const std::vector<double> values = ui_table_numbers(ui, "garage", table, std::int32_t(N));
    std::copy_n(values.begin(), std::min(values.size(), N), out.begin());
}

const GarageLayoutNumbers& gd_numbers(Ui& ui, GarageScreen& s)
{
    GarageLayoutNumbers& n = s.numbers;
    // The tables are read at the first call for this screen record; afterwards the numbers come
    // from memory, so it is cheap to call this from several places in one update.
    if (!n.read) {
        gd_read_numbers(ui, "garage_category_places", n.category_places);
        gd_read_numbers(ui, "part_card_rows_y", n.card_rows_y);
        gd_read_numbers(ui, "garage_plates", n.plates);
        gd_read_numbers(ui, "assemble_points", n.assemble_points);
        const std::span<const LayoutSprite> rows = ui_table_rows(ui, "garage", "garage_sprites", 0);
        // A negative sprite number ends the list: rows from there on are dropped, and without such
        // a row the whole table is taken.
        const auto end =
            std::find_if(rows.begin(), rows.end(), [](const LayoutSprite& r) { return r.sprite < 0; });
        n.sprites.assign(rows.begin(), end);
        n.read = true;
    }
    return n;
}

std::int32_t gd_header_texture(Ui& ui, GarageScreen& s)
{
    const BuildEditor& editor = s.editor;
    // The two weapon kinds have a header for each side. The other kinds take the even elements of
    // category_places, so kind 5 reads element 10.
    if (editor.kind == 2)
        return editor.side == 1 ? 1066 : 1071;
    if (editor.kind == 3)
        return editor.side == 1 ? 1067 : 1072;
    return std::int32_t(gd_numbers(ui, s).category_places[std::size_t(2 * std::clamp(editor.kind, 0, 7))]);
}

const OwnedPart* gd_slot(const World& world, std::int32_t slot)
{
    // An empty place gives null, which callers must test. The pointer leads into the world's own
    // array, so it shows later changes to that slot.
    return slot >= 0 && slot < kOwnedPartSlotCount ? &world.garages.owned[std::size_t(slot)] : nullptr;
}

// The row's name: a named chip shows its own name, kept in chip_name.
std::span<const std::int16_t> gd_entry_name(const FrontEnd& front_end, std::int32_t kind,
                                            const PartListEntry& entry, std::vector<std::int16_t>& chip_name)
{
    if (kind == kPartChip) {
        if (const OwnedPart* owned = gd_slot(*front_end.world, entry.slot);
            owned != nullptr && owned->name[0] >= 0) {
            // The returned span may view chip_name, so the caller must keep that vector alive and
            // unchanged until the name has been drawn.
            chip_name = codes_from_field(owned->name, OwnedPart::kNameCodes);
            return chip_name;
        }
    }
    if (entry.row != nullptr)
        return entry.row->name_glyphs;
    return {};
}

OwnedPart gd_card_part(const FrontEnd& front_end, std::int32_t kind, const PartListEntry& entry)
{
    OwnedPart part = empty_owned_part();
    // Kinds from kPartColor up are described by the catalogue number alone, so the record is made
    // from the entry rather than looked up in the owned slots. For the lower kinds an invalid slot
    // yields the empty part.
    if (kind >= kPartColor) {
        part.kind = std::int16_t(kind);
        part.part = std::int16_t(entry.part);
        return part;
    }
    if (const OwnedPart* owned = gd_slot(*front_end.world, entry.slot))
        part = *owned;
    return part;
}

// One side of the card's comparison, already in the units shown. gd_comparison fills one for the
// build as it is and one with the entry put in.
struct GdTotals {
    float weight = 0.0f;
    float capacity = 0.0f;
    float durability = 0.0f;
    float sockets = 0.0f;
    float laser = 0.0f;
    float camo = 0.0f;
    float recharge = 0.0f;
};

// The option figures only show on an option's card.
GdTotals gd_totals(const PartCatalogue& catalogue, std::span<const OwnedPart> slots, const GarageBuild& build,
                   bool options)
{
    GdTotals t;
    // Weight and capacity are counted in hundredths: 5230 is shown as 52.3.
    t.weight = garage_build_weight(catalogue, slots, build) / 100.0f;
    t.capacity = build_leg_capacity(catalogue, slots, build) / 100.0f;
    t.durability = garage_build_durability(catalogue, slots, build);
    t.sockets = float(build_body_sockets(catalogue, slots, build));
    if (!options)
        return t;
    t.laser = build_laser_reduction(catalogue, slots, build);
    // Frames become seconds at sixty to the second, so 90 frames give 1.5.
    t.camo = float(build_camo_frames(catalogue, slots, build)) / 60.0f;
    t.recharge = float(build_camo_recharge(catalogue, slots, build)) / 60.0f;
    return t;
}

// fonts: the number font table, null when missing (the arrow still shows).
void gd_compare_number(Ui& ui, const LayoutTable* fonts, bool f1, bool f2, float value, float old_value,
                       std::int32_t x, std::int32_t y)
{
    // A negative value means there is no figure to show: one sprite takes the place of both number
    // and arrow. This returns before fonts is looked at, which garage_compare_number_draw relies
    // on.
    if (value < 0.0f) {
        gd_sprite(ui, 3704, 262, float(x + 118), float(y - 8));
        return;
    }
    // The flags choose the format: both set give three decimals in font 104, f1 alone gives one
    // decimal, and anything else, f2 alone included, gives a whole number.
    std::int32_t font = 72, digits = 8, decimals = 0;
    if (f1 && f2) {
        font = 104;
        digits = 6;
        decimals = 3;
    } else if (f1) {
        digits = 3;
        decimals = 1;
    }
    std::uint32_t colour = kGdWhite;
    std::int32_t arrow = -1;
    if (value < old_value) {
        colour = kGdLower;
        arrow = 3602;
    } else if (value > old_value) {
        colour = kGdHigher;
        arrow = 3603;
    }
    // The field takes the whole part, cut toward zero, beside the full value: for 52.3 it gets 52
    // and 52.3.
    if (fonts != nullptr)
        ui_draw_number_field(ui, *fonts, kNumberRightEdge, std::int64_t(std::trunc(value)), x, y, 262, value,
                             colour, digits, decimals, 1, font);
    gd_sprite(ui, arrow, 262, float(x + 24), float(y));
}

void gd_card_frame(Ui& ui, GarageScreen& s)
{
    ui_draw_icon_plate(ui, 281, 189, 257, 3132, 19);
    gd_sprite(ui, 976, 262, 43.0f, 144.0f, kGdPlain, kSpritePulseHigh);
    gd_sprite(ui, 975, 261, 51.0f, 164.0f);
    gd_sprite(ui, gd_header_texture(ui, s), 262, 117.0f, 122.0f);
}

void gd_comparison(FrontEnd& front_end, Ui& ui, GarageScreen& s, const PartListEntry& entry, float p)
{
    const std::int32_t kind = s.editor.kind;
    const PartCatalogue& catalogue = *front_end.catalogue;
    const std::span<const OwnedPart> slots = front_end.world->garages.owned;
    // The entry goes into a copy, so that looking at a part does not equip it. For weapons the
    // editor's side decides which of the two places is replaced.
    GarageBuild after = s.editor.build;
    build_set_slot(after, kind, entry.slot, s.editor.side != 0);
    const GdTotals old_t = gd_totals(catalogue, slots, s.editor.build, kind == kPartOption);
    const GdTotals new_t = gd_totals(catalogue, slots, after, kind == kPartOption);
    // The first row's height depends on the kind; the rows then follow at the same step of 21 that
    // gd_card gives the part's own figures.
    std::int32_t y = std::int32_t(gd_numbers(ui, s).card_rows_y[std::size_t(std::clamp(kind, 0, 11))]);
    const std::int32_t x = kind == kPartOption ? 319 : 310;
    const LayoutTable* fonts = ui_find_table(ui, kNumberFontLayout, kNumberFontTable);
    // Each call moves y down by 21, so the order of the calls is the order on screen and a row
    // left out pulls the later ones up. A body shows four rows, at y, y + 21, y + 42 and y + 63.
    const auto row = [&](bool f1, bool f2, float v, float o) {
        gd_compare_number(ui, fonts, f1, f2, v, o, x, y);
        y += 21;
    };
    row(true, true, new_t.weight, old_t.weight);
    row(true, true, new_t.capacity, old_t.capacity);
    if (kind != kPartArmWeapon && kind != kPartBackWeapon && kind != kPartChip)
        row(false, false, new_t.durability, old_t.durability);
    if (kind == kPartBody)
        row(false, false, new_t.sockets, old_t.sockets);
    if (kind == kPartOption) {
        const OwnedPart part = gd_card_part(front_end, kind, entry);
        // An option shows either its laser reduction or the two camouflage times, never both.
        if (option_laser_reduction(catalogue, part) > 0.0f) {
            row(false, false, new_t.laser, old_t.laser);
        } else {
            // Recharge and duration share one line, at x 319 and 234. Raising them to 0 keeps a
            // negative figure from being replaced by the no-value sprite.
            gd_compare_number(ui, fonts, true, false, std::max(new_t.recharge, 0.0f),
                              std::max(old_t.recharge, 0.0f), 319, y);
            gd_compare_number(ui, fonts, true, false, std::max(new_t.camo, 0.0f), std::max(old_t.camo, 0.0f),
                              234, y);
        }
    }
    if (kind == kPartChip && p >= 1.0f) {
        // This shows the chip that is now in the build, for comparison with the entry; with no
        // valid chip slot there, the entry's own chip is shown instead.
        const std::int32_t slot = s.editor.build.chip >= 0 && s.editor.build.chip < kOwnedPartSlotCount
                                      ? s.editor.build.chip
                                      : entry.slot;
        if (const OwnedPart* chip = gd_slot(*front_end.world, slot)) {
            // The sign of the tune is dropped: -3 and 3 both show 3.
            ui_draw_number_font(ui, kNumberRightEdge, std::abs(chip->tune), x, y, 262, kGdWhite, 2, 1, 72);
            const ChipRow* row_of = catalogue_chip(catalogue, chip->part);
            // A name given to the chip goes before its catalogue name; with neither, an empty text
            // is drawn.
            const std::vector<std::int16_t> name =
                chip->name[0] >= 0 ? codes_from_field(chip->name, OwnedPart::kNameCodes)
                                   : (row_of != nullptr ? row_of->name_glyphs : std::vector<std::int16_t>{});
            ui_draw_text(ui, name, 187, 391, 5, 18, 18, kGdWhite, 9, 0);
        }
    }
}

const PartListEntry* gd_card_entry(const BuildEditor& editor)
{
    const PartList& list = editor.lists[std::size_t(std::clamp(editor.kind, 0, 7))];
    // The cursor is counted from the first shown row: top 3 and row 2 mean entry 5. An empty list
    // or a cursor past the end gives null. The pointer is good only until the list is changed.
    const std::int32_t n = editor.top + editor.row;
    if (n < 0 || n >= std::int32_t(list.entries.size()))
        return nullptr;
    return &list.entries[std::size_t(n)];
}

// The card past its pop-in: the frame, the name, the marks, the stats and the comparison.
void gd_card(FrontEnd& front_end, Ui& ui, GarageScreen& s, float p)
{
    // p is the opening progress, 1 or more once the card is open. The frame waits for that, but
    // does not wait for an entry: an open card over an empty list still shows it.
    if (p >= 1.0f)
        gd_card_frame(ui, s);
    const BuildEditor& editor = s.editor;
    const PartListEntry* shown = gd_card_entry(editor);
    if (shown == nullptr)
        return;
    const PartListEntry& entry = *shown;
    const OwnedPart part = gd_card_part(front_end, editor.kind, entry);
    // Mark 3 stands for a part that is not on the edited build. The same test picks the gold
    // colour here and the row frame's mark below.
    const bool on_build = part_equip_mark(editor, entry) != 3;
    const std::uint32_t colour = on_build ? kGdGold : kGdWhite;
    const PartCatalogue& catalogue = *front_end.catalogue;
    if (p >= 1.0f) {
        std::vector<std::int16_t> chip_name;
        ui_draw_text(ui, gd_entry_name(front_end, editor.kind, entry, chip_name), 81, 156, 5, 18, 18, colour,
                     45, 0);
    }
    // The last factor grows with the opening: p 0.5 gives 0.35. The clamp is needed because p goes
    // on rising after the card is open.
    ui_draw_sprite_at(ui, 1054, 262, kGdPlain, 0, 14.0f, 188.0f, 0.7f * std::clamp(p, 0.0f, 1.0f));
    std::int32_t icon = kGdCardIcons[std::size_t(std::clamp(editor.kind, 0, 7))];
    if (editor.kind == kPartOption && option_laser_reduction(catalogue, part) > 0.0f)
        icon = 1060;
    gd_sprite(ui, icon, 262, 51.0f, 198.0f);
    // A part of the edited garage gets a steady dim sprite with the pulsing gold one over it.
    if (entry.garage == editor.garage) {
        gd_sprite(ui, 974, 262, 69.0f, 132.0f, kGdDim);
        gd_sprite(ui, 974, 263, 69.0f, 132.0f, kGdGold, kSpritePulseHigh);
    }
    const bool fits = part_fits_build(catalogue, front_end.world->garages.owned, editor, entry);
    // A weapon on the build passes mark 1 for side A or 2 for side B, another equipped part 0, and
    // one that is not equipped 3.
    garage_row_frame_draw(ui, catalogue, editor, entry, fits, entry.garage, 156,
                          on_build ? (editor.kind == 2 || editor.kind == 3 ? editor.side + 1 : 0) : 3,
                          colour);
    if (p >= 1.0f) {
        PartCardPlace place;
        // For options, and for kinds other than the chip, this matches the x that gd_comparison
        // uses for its rows, so the two must be moved together.
        place.x = editor.kind == kPartChip ? 261 : editor.kind == kPartOption ? 319 : 310;
        place.y = 227;
        place.step = 21;
        place.picture_x = 290;
        place.picture_y = 244;
        place.layer = 262;
        place.compact = true;
        part_card_stats_draw(ui, catalogue, part, place);
    }
    gd_comparison(front_end, ui, s, entry, p);
}

// The owned parts the card reads, in GarageCardKept::parts' order: its totals read the build's
// places, and the build with the entry put in; the rest reads the entry's part and the chip's.
std::array<OwnedPart, kGarageCardParts> gd_card_parts(const World& world, const GarageBuild& build,
                                                      const PartListEntry& entry)
{
    // Seventeen places of the build and the entry make the 18 of kGarageCardParts. A place added
    // to the build has to be added here too, or a change of its part would leave the old card on
    // screen.
    const std::int32_t slots[kGarageCardParts] = {
        build.body,      build.leg,       build.arm[0],    build.arm[1],    build.back[0],   build.back[1],
        build.chip,      build.option[0], build.option[1], build.option[2], build.option[3], build.option[4],
        build.option[5], build.option[6], build.option[7], build.option[8], build.option[9], entry.slot};
    std::array<OwnedPart, kGarageCardParts> parts;
    for (std::size_t i = 0; i < kGarageCardParts; ++i) {
        const OwnedPart* part = gd_slot(world, slots[i]);
        // An empty place gets the empty record, so that two updates with the same places empty
        // compare equal.
        parts[i] = part != nullptr ? *part : empty_owned_part();
    }
    return parts;
}

// Byte for byte: == on these records calls the library's memcmp for every array in them.
template <typename T>
bool gd_same_bytes(const T& a, const T& b)
{
    // A type with padding or floating-point members does not compile here: padding bytes may
    // differ between equal records, and equal floats may have different bytes.
    static_assert(std::has_unique_object_representations_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Queues the kept quads when they were drawn from shown, else draws them and keeps them with
// shown; while still is false what draw queues changes every update and nothing is kept.
template <typename Shown, typename Draw>
void gd_draw_kept(Ui& ui, KeptQuads& drawn, Shown& kept, const Shown& shown, bool still, Draw&& draw)
{
    // Equal inputs are not enough: the quads must also still be usable, and when
    // ui_draw_kept_quads reports false the group is drawn afresh.
    if (still && gd_same_bytes(kept, shown) && ui_draw_kept_quads(ui, drawn))
        return;
    // What draw appends starts at this index, and ui_keep_quads takes the quads from there. So
    // draw must add to the end of the list and leave the earlier quads alone.
    const std::size_t first = ui.draw_list.size();
    draw();
    if (!still) {
        // Quads from before the movement must not come back when it stops, even if the inputs then
        // equal the kept ones again.
        drawn.valid = false;
        return;
    }
    kept = shown;
    ui_keep_quads(ui, first, drawn);
}

// The day and money boxes, the garage's plate and the socket counts.
void gd_boxes(Ui& ui, const World& world, const GarageScreenKept::Boxes& boxes)
{
    // These two read the world directly; the day and money in boxes serve the comparison that
    // decides whether this function runs.
    ui_draw_day_box(ui, world, 264);
    ui_draw_money_box(ui, world, 264);
    gd_sprite(ui, boxes.plate, 258, 41.0f, 121.0f);
    // Without the number font the counts are left out and the rest of the boxes still appears.
    if (const LayoutTable* fonts = ui_find_table(ui, kNumberFontLayout, kNumberFontTable)) {
        for (const auto& [sockets, x] :
             {std::pair{boxes.option_sockets, 548}, std::pair{boxes.body_sockets, 574}})
            ui_draw_number_field(ui, *fonts, kNumberRightEdge, sockets, x, 132, 258, float(sockets), kGdWhite,
                                 2, 0, 1, 72);
    }
}

// The command grid and its cursor, the fixed sprites, and the machine's name and pictures.
void gd_grid(FrontEnd& front_end, Ui& ui, GarageScreen& s, const GarageLayoutNumbers& numbers,
             std::int32_t mode)
{
    const World& world = *front_end.world;
    const PartCatalogue& catalogue = *front_end.catalogue;
    std::int32_t top_icons[kGarageGridColumns], bottom_icons[kGarageGridColumns];
    for (std::int32_t c = 0; c < kGarageGridColumns; ++c) {
        top_icons[c] = kGdIcons[std::size_t(garage_grid_item(c, 0))];
        bottom_icons[c] = kGdIcons[std::size_t(garage_grid_item(c, 1))];
    }
    ui_draw_slide_row(ui, s.slide_top, kGarageGridColumns, kGdSlideTicks, 257, 212, kGdTargets, top_icons);
    ui_draw_slide_row(ui, s.slide_bottom, kGarageGridColumns, kGdSlideTicks, 257, 257, kGdTargets,
                      bottom_icons);
    // The cursor uses the row's present x instead of the resting place, so it travels with its
    // icon during a glide.
    const SlideRow& cursor_row = s.grid_row == 0 ? s.slide_top : s.slide_bottom;
    gd_sprite(ui, kGdLitIcons[std::size_t(garage_grid_item(s.grid_col, s.grid_row))], 258,
              float(cursor_row.x[std::size_t(std::clamp(s.grid_col, 0, kGarageGridColumns - 1))]),
              212.0f + 45.0f * float(s.grid_row), kGdGold, mode == 1 ? kSpritePulseHigh : 0);
    // Element 0 of assemble_points is passed over: item i has its x at 2i + 1 and its y at 2i + 2,
    // so item 3 reads elements 7 and 8.
    for (std::int32_t i = 0; i < kGarageGridItems; ++i) {
        if (s.enabled[std::size_t(i)] == 0)
            gd_sprite(ui, 1034, 259, float(numbers.assemble_points[std::size_t(2 * i + 1)]),
                      float(numbers.assemble_points[std::size_t(2 * i + 2)]));
    }
    if (mode == 2)
        gd_sprite(ui, 1032, 260, 72.0f, 212.0f);
    ui_draw_layout_sprites(ui, numbers.sprites);

    const std::vector<std::int16_t> name = codes_from_field(s.editor.build.name, GarageBuild::kNameCodes);
    ui_draw_text(ui, name, 444, 265, 1, 18, 18, kGdWhite, 9, 0);
    gd_sprite(ui, 980, 257, 349.0f, 235.0f);
    // Three picture places stand side by side: chip at x 382, colour at 450 and sticker at 518.
    // This sprite fills a place first, and the chip or colour is queued after it.
    gd_sprite(ui, 981, 258, 450.0f, 307.0f);
    gd_sprite(ui, 981, 258, 382.0f, 307.0f);
    OwnedPart paint = empty_owned_part();
    paint.kind = kPartSticker;
    paint.part = s.editor.build.sticker;
    const PaintRow* sticker = s.editor.build.sticker < 205
                                  ? catalogue_paint(catalogue, kPartSticker, s.editor.build.sticker)
                                  : nullptr;
    if (sticker != nullptr)
        gd_sprite(ui, sticker_sprite(catalogue, paint), 258, 518.0f, 307.0f);
    else
        gd_sprite(ui, 981, 258, 518.0f, 307.0f);
    // Machine classes 3 to 6 get no colour swatch; their place keeps the sprite queued above.
    if (s.editor.machine_class < 3 || s.editor.machine_class > 6) {
        paint.kind = kPartColor;
        paint.part = s.editor.build.color;
        gd_sprite(ui, color_swatch_sprite(catalogue, paint), 258, 450.0f, 307.0f);
    }
    if (const OwnedPart* chip = gd_slot(world, s.editor.build.chip))
        gd_sprite(ui, chip_identity_sprite(catalogue, *chip), 258, 382.0f, 307.0f);
}

// gd_grid_shown copies as many places as the record holds; this makes sure that no column is left
// out of the comparison.
static_assert(std::tuple_size_v<decltype(GarageScreenKept::Grid::top_x)> == kGarageGridColumns);

// Gathers what gd_grid's picture depends on and what can change between updates. Anything new that
// gd_grid reads belongs here as well, or the kept quads stay on screen after it changes.
GarageScreenKept::Grid gd_grid_shown(const World& world, const GarageScreen& s, std::int32_t mode)
{
    GarageScreenKept::Grid grid;
    std::copy_n(s.slide_top.x.begin(), grid.top_x.size(), grid.top_x.begin());
    std::copy_n(s.slide_bottom.x.begin(), grid.bottom_x.size(), grid.bottom_x.begin());
    grid.column = s.grid_col;
    grid.row = s.grid_row;
    grid.mode = mode;
    grid.machine_class = s.editor.machine_class;
    grid.enabled = s.enabled;
    grid.build = s.editor.build;
    // The chip is kept by content because its slot number alone would not show that the part in
    // that slot had changed.
    const OwnedPart* chip = gd_slot(world, s.editor.build.chip);
    grid.chip = chip != nullptr ? *chip : empty_owned_part();
    return grid;
}

bool gd_card_kept_matches(const GarageCardKept& kept, const BuildEditor& editor, const PartListEntry& entry,
                          const std::array<OwnedPart, kGarageCardParts>& parts)
{
    // The fields tested here and those stored by gd_card_keep_inputs must stay the same set: one
    // stored but not tested would let an outdated card through.
    return kept.kind == editor.kind && kept.side == editor.side && kept.garage == editor.garage &&
           kept.machine_class == editor.machine_class && kept.entry == entry &&
           gd_same_bytes(kept.build, editor.build) && gd_same_bytes(kept.parts, parts);
}

void gd_card_keep_inputs(GarageCardKept& kept, const BuildEditor& editor, const PartListEntry& entry,
                         const std::array<OwnedPart, kGarageCardParts>& parts)
{
    kept.kind = editor.kind;
    kept.side = editor.side;
    kept.garage = editor.garage;
    kept.machine_class = editor.machine_class;
    kept.entry = entry;
    kept.build = editor.build;
    kept.parts = parts;
}

} // namespace

// Garage rows are skipped when this is false; the test comes before any drawing of the entry.
bool garage_entry_drawn(std::int32_t kind, const PartListEntry& entry)
{
    return kind >= 0 && kind < std::int32_t(kPartListKinds) && entry.part >= 0 &&
           entry.part < kGdCatalogueSizes[std::size_t(kind)];
}

// For chips and options, belonging to this garage outranks fitting; for the kinds after them, not
// fitting outranks it. A chip of this garage that does not fit is gold, while a body in the same
// position is grey.
std::uint32_t garage_row_colour(const BuildEditor& editor, const PartListEntry& entry, bool fits)
{
    const std::int32_t kind = editor.kind;
    const bool ours = entry.garage == editor.garage;
    if (kind == kPartColor)
        return entry.part == editor.build.color ? kGdGold : kGdWhite;
    if (kind == kPartSticker)
        return entry.part == editor.build.sticker ? kGdGold : kGdWhite;
    if (kind == kPartChip || kind == kPartOption)
        return ours ? kGdGold : fits ? kGdWhite : kGdGrey;
    if (!fits)
        return kGdGrey;
    return ours ? kGdGold : kGdWhite;
}

void garage_compare_number_draw(Ui& ui, bool f1, bool f2, float value, float old_value, std::int32_t x,
                                std::int32_t y)
{
    // A negative value is drawn without digits, so the search for the font table is spared.
    gd_compare_number(ui, value < 0.0f ? nullptr : ui_find_table(ui, kNumberFontLayout, kNumberFontTable), f1,
                      f2, value, old_value, x, y);
}

void garage_row_frame_draw(Ui& ui, const PartCatalogue& catalogue, const BuildEditor& editor,
                           const PartListEntry& entry, bool fits, std::int32_t g, std::int32_t y,
                           std::int32_t mark, std::uint32_t colour)
{
    (void)catalogue;
    // Mark 3 draws the bare frame, without a garage tag or a side mark. Marks 1 and 2 add the
    // sprite of weapon side A or B, and mark 0 adds neither.
    if (mark == 3) {
        gd_sprite(ui, 983, 264, 321.0f, float(y));
    } else {
        gd_sprite(ui, 983, 262, 321.0f, float(y));
        // The tag is found by number, so garage 4 uses sprite 988. It takes the row's colour when
        // the garage is the edited one and the part fits, and is dimmed otherwise.
        if (g >= 0 && g <= 9)
            gd_sprite(ui, 984 + g, 263, 321.0f, float(y), g == editor.garage && fits ? colour : kGdDim);
        const bool ours = g == editor.garage;
        if (mark == 1) {
            gd_sprite(ui, 1031, 263, 297.0f, float(y));
            if (ours)
                gd_sprite(ui, 1030, 263, 297.0f, float(y));
        } else if (mark == 2) {
            gd_sprite(ui, 1022, 263, 297.0f, float(y));
            if (ours)
                gd_sprite(ui, 1021, 263, 297.0f, float(y));
        }
    }
    if (entry.machine_class >= 0 && entry.machine_class < std::int32_t(std::size(kGdClassMarks)))
        gd_sprite(ui, kGdClassMarks[std::size_t(entry.machine_class)], 262, 50.0f, float(y - 4));
}

void garage_screen_draw(FrontEnd& front_end, Ui& ui, GarageScreen& s, std::int32_t mode)
{
    const World& world = *front_end.world;
    const PartCatalogue& catalogue = *front_end.catalogue;
    const std::span<const OwnedPart> slots = world.garages.owned;
    const GarageLayoutNumbers& numbers = gd_numbers(ui, s);
    GarageScreenKept& kept = s.screen_kept;
    // In C++ the remainder of a negative number is negative, so 10 is added before the second one:
    // garage -1 reads plate 9 and garage 12 reads plate 2.
    const GarageScreenKept::Boxes boxes{
        world.story.day, world.story.money,
        std::int32_t(numbers.plates[std::size_t(((s.editor.garage % 10) + 10) % 10)]),
        build_option_sockets(catalogue, slots, s.editor.build),
        build_body_sockets(catalogue, slots, s.editor.build)};
    // Nothing in the boxes glides, so they count as still on every update, and a changed number is
    // what makes them draw again.
    gd_draw_kept(ui, kept.boxes_drawn, kept.boxes, boxes, true, [&] { gd_boxes(ui, world, boxes); });
    if (world.garages.selected >= 0)
        ui_draw_garage_banner(ui, world, s.banner_tick, 378, 257, false);
    // Rows still gliding move with every update, and one plays its sound.
    const bool still = ui_slide_row_still(ui, s.slide_top, kGarageGridColumns, kGdSlideTicks, kGdTargets) &&
                       ui_slide_row_still(ui, s.slide_bottom, kGarageGridColumns, kGdSlideTicks, kGdTargets);
    gd_draw_kept(ui, kept.grid_drawn, kept.grid, gd_grid_shown(world, s, mode), still,
                 [&] { gd_grid(front_end, ui, s, numbers, mode); });
    model_stand_draw(ui, *front_end.stand);

    const std::int32_t status = s.editor.status;
    if ((status & kGarageEmpty) == 0) {
        if ((status & 0x10) != 0)
            gd_sprite(ui, 1041, 259, 432.0f, 172.0f);
        const bool no_weapon = (status & 0x40) != 0;
        const bool heavy = (status & 0x80) != 0;
        // Both warnings together stand side by side at x 371 and 487; one alone stands in the
        // middle at 432.
        if (no_weapon && heavy) {
            gd_sprite(ui, 1042, 259, 371.0f, 178.0f);
            gd_sprite(ui, 1043, 259, 487.0f, 178.0f);
        } else if (no_weapon) {
            gd_sprite(ui, 1042, 259, 432.0f, 178.0f);
        } else if (heavy) {
            gd_sprite(ui, 1043, 259, 432.0f, 178.0f);
        }
    }
    ui_timeline_draw(ui, s.list);
    ui_update_song(ui, s.song);
}

void garage_sort_marks_draw(Ui& ui, const PartList& list)
{
    const LayoutTable* table = ui_find_table(ui, "garage", "garage_page_sort_marks_sprites");
    if (table == nullptr)
        return;
    // Rows 0 to 2 belong to sort key 0 and rows 3 to 5 to any other key. The chosen three are
    // drawn bright, the others dim.
    const std::size_t active = list.sort_key == 0 ? 0 : 3;
    for (std::size_t i = 0; i < table->sprites.size() && i < 7; ++i) {
        // Worked on as a copy, so the loaded layout table keeps its own colours and sprites for
        // the next update.
        LayoutSprite row = table->sprites[i];
        if (i < 6) {
            row.color = i >= active && i < active + 3 ? 0xFFFFFFFFu : kGdDim;
            // The last row of each group shows the direction. Sprite 3170 appears for direction 0
            // in the chosen group alone; the other group shows 3171 whatever the direction.
            if (i == 2 || i == 5)
                row.sprite = list.sort_direction == 0 && i == active + 2 ? 3170 : 3171;
        }
        ui_draw_layout_sprite(ui, row);
    }
}

void garage_popin_start(Ui& ui, GarageScreen& screen, std::int32_t panel)
{
    // Panel 0 is the list and any other number the card. They have separate timers, so starting
    // one does not disturb the other.
    std::array<PopTimer, 3>& timers = panel == 0 ? screen.list_pop : screen.card_pop;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        ui_timer_init(timers[i], kGdPanelTextures[i], 5, 10);
        ui_timer_start(ui, timers[i], false, 0, 0, 1.0f, 1.0f);
    }
}

bool garage_popin_draw(Ui& ui, GarageScreen& screen, std::int32_t panel)
{
    std::array<PopTimer, 3>& timers = panel == 0 ? screen.list_pop : screen.card_pop;
    const SpriteRect top = ui_sprite_rect(ui, kGdPanelTextures[0], false, 0.0f, 0.0f);
    const SpriteRect bottom = ui_sprite_rect(ui, kGdPanelTextures[2], false, 0.0f, 0.0f);
    const float width = top.x1 - top.x0;
    const float top_h = top.y1 - top.y0;
    const float bottom_h = bottom.y1 - bottom.y0;
    // The pieces are placed by their centre, with the left edge at 40: a width of 300 gives x 190.
    const std::int32_t x = std::int32_t(width / 2.0f + 40.0f);
    const float top_bottom = 118.0f + top_h;
    // The list's middle piece fills the space from under the top piece down to 387, whereas the
    // card's is 48 high and the bottom piece follows directly.
    const float middle_h = panel == 0 ? 387.0f - top_bottom : 48.0f;
    const float bottom_y = panel == 0 ? 386.0f : top_bottom + middle_h;
    // The stretch is set on every draw, as garage_popin_start leaves it at 1: a texture 16 high
    // needs 3 to fill 48. The lower limit of 1 prevents a division by zero.
    timers[1].sy = middle_h / std::max(1.0f, ui_sprite_rect(ui, kGdPanelTextures[1], false, 0, 0).y1);
    bool running = ui_draw_pop_in(ui, timers[0], x, std::int32_t(118.0f + top_h / 2.0f), 261);
    // The call stands left of the || on purpose: with running first, a piece still moving would
    // keep the later ones from being drawn at all.
    running = ui_draw_pop_in(ui, timers[1], x, std::int32_t(top_bottom + middle_h / 2.0f), 261) || running;
    running = ui_draw_pop_in(ui, timers[2], x, std::int32_t(bottom_y + bottom_h / 2.0f), 261) || running;
    return running;
}

void garage_list_draw(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    // The rows wait until all three pieces of the panel have finished.
    if (garage_popin_draw(ui, s, 0))
        return;
    const BuildEditor& editor = s.editor;
    const PartList& list = editor.lists[std::size_t(std::clamp(editor.kind, 0, 7))];
    const std::int32_t n = std::int32_t(list.entries.size());
    ui_draw_icon_plate(ui, 281, 381, 257, 3132, 19);
    for (std::int32_t i = 0; i < kGarageListRows; ++i)
        gd_sprite(ui, 975, 261, 51.0f, 164.0f + 38.0f * float(i));
    gd_sprite(ui, 976, 262, 43.0f, 144.0f + 38.0f * float(editor.row), kGdPlain, kSpritePulseHigh);
    if (n > kGarageListRows) {
        if (editor.top > 0)
            gd_sprite(ui, 971, 263, 184.0f, 136.0f, kGdPlain, kSpriteBlink);
        // The lower arrow appears as long as entries remain below the last shown row, the upper
        // one as soon as the list is scrolled.
        if (editor.top + kGarageListRows < n)
            gd_sprite(ui, 970, 263, 184.0f, 371.0f, kGdPlain, kSpriteBlink);
    }
    gd_sprite(ui, gd_header_texture(ui, s), 262, 117.0f, 122.0f);
    const std::span<const OwnedPart> slots = front_end.world->garages.owned;
    std::int32_t y = 156;
    // Shared by the rows: each name is drawn before the next row may overwrite it.
    std::vector<std::int16_t> chip_name;
    for (std::int32_t i = 0; i < kGarageListRows && editor.top + i < n; ++i) {
        const PartListEntry& entry = list.entries[std::size_t(editor.top + i)];
        if (!garage_entry_drawn(editor.kind, entry))
            continue;
        const bool fits = part_fits_build(*front_end.catalogue, slots, editor, entry);
        const std::uint32_t colour = garage_row_colour(editor, entry, fits);
        // A part in no garage gets mark 3. One in a garage gets its own weapon side, 1 or 2, if it
        // is a weapon, and 0 if not.
        const std::int32_t mark = entry.garage < 0                         ? 3
                                  : (editor.kind == 2 || editor.kind == 3) ? (entry.side == 1 ? 2 : 1)
                                                                           : 0;
        garage_row_frame_draw(ui, *front_end.catalogue, editor, entry, fits, entry.garage, y, mark, colour);
        ui_draw_text(ui, gd_entry_name(front_end, editor.kind, entry, chip_name), 81, y, 7, 18, 18, colour,
                     45, 0);
        // y moves on after a drawn row, so an entry that is skipped leaves no gap.
        y += 38;
    }
}

void garage_weapon_side_draw(Ui& ui, GarageScreen& s)
{
    const bool arm = s.editor.kind == 2;
    // The choice opens over 8 ticks in two halves: the pair first rises together from 215 to 170,
    // then parts. At tick 2 y is 192.5; at tick 6 the spread is 11.25.
    const float p = std::min(float(ui.tick - s.side_tick) / 8.0f, 1.0f);
    const float centre = arm ? 117.5f : 162.5f;
    float y = 170.0f;
    float spread = 22.5f;
    if (p < 1.0f) {
        // Restarted during the opening, so that the pulse begins anew when the buttons reach their
        // places.
        ui_restart_pulse(ui);
        y = p < 0.5f ? 215.0f - 45.0f * (p / 0.5f) : 170.0f;
        spread = p < 0.5f ? 0.0f : 22.5f * ((p - 0.5f) / 0.5f);
    }
    const std::int32_t right = arm ? 999 : 1005;
    const std::int32_t left = arm ? 997 : 1003;
    gd_sprite(ui, right, 258, centre + spread, y);
    gd_sprite(ui, left, 258, centre - spread, y);
    // Side B is the left button and side A the right. The lit sprite is drawn over the plain one
    // at the same place.
    if (s.editor.side == 1)
        gd_sprite(ui, arm ? 998 : 1004, 259, centre - spread, y, kGdGold, kSpritePulseHigh);
    else
        gd_sprite(ui, arm ? 1000 : 1006, 259, centre + spread, y, kGdGold, kSpritePulseHigh);
}

void garage_part_card_draw(FrontEnd& front_end, Ui& ui, GarageScreen& s)
{
    // The result is not needed: unlike the list, the card draws part of its content while the
    // panel is still opening.
    garage_popin_draw(ui, s, 1);
    const float p = float(ui.tick - s.card_tick) / 8.0f;
    // Once the card stands open, what it shows follows from the screen's state and the world's
    // parts, the pulses aside; while it opens, it changes every update.
    GarageCardKept& kept = s.card_kept;
    const PartListEntry* entry = p >= 1.0f ? gd_card_entry(s.editor) : nullptr;
    if (entry == nullptr) {
        // Closes off the quads of an earlier opening, which must not be queued again once this one
        // is complete.
        kept.drawn.valid = false;
        gd_card(front_end, ui, s, p);
        return;
    }
    const std::array<OwnedPart, kGarageCardParts> parts =
        gd_card_parts(*front_end.world, s.editor.build, *entry);
    if (gd_card_kept_matches(kept, s.editor, *entry, parts) && ui_draw_kept_quads(ui, kept.drawn))
        return;
    // The inputs are stored together with the quads drawn from them; storing one without the other
    // would pair a card with the wrong part.
    gd_card_keep_inputs(kept, s.editor, *entry, parts);
    const std::size_t first = ui.draw_list.size();
    gd_card(front_end, ui, s, p);
    ui_keep_quads(ui, first, kept.drawn);
}
