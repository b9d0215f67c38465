/*
 * Turns one owned part into a column of pictures and figures, then draws it. The part's kind picks
 * a mask of rows, and part_card_marks tests that mask in a fixed order, asks the catalogue for
 * each figure and appends a mark to a list. A running y shared by the rows decides where the next
 * figure lands. Drawing is a second pass over the finished list, so what a card shows can be
 * worked out without a Ui.
 */
#include "frontend/garage/part_card_stats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>

#include "tables/part_stats.h"
#include "ui/layouts/ui_layout.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/sprites/ui_draw_helpers.h"

namespace {

// One bit a row, so a kind's rows combine in one mask. The bit order isn't the order on the card:
// the body sockets (0x40) come above the speed (0x10).
enum CardRow : std::uint32_t {
    kCardTune = 0x1,
    kCardWeight = 0x2,
    kCardCapacity = 0x4,
    kCardDurability = 0x8,
    kCardSpeed = 0x10,
    kCardJump = 0x20,
    kCardBodySockets = 0x40,
    kCardAmmunition = 0x80,
    kCardShots = 0x100,
    kCardRecharge = 0x200,
    kCardDamage = 0x400,
    kCardChipPicture = 0x800,
    kCardOptionSockets = 0x1000,
    kCardCamoTime = 0x2000,
    kCardCamoRecharge = 0x4000,
    kCardLaserReduction = 0x8000,
    kCardSwatch = 0x10000,
    kCardSticker = 0x20000,
};

// Indexed by part kind, so the order must follow the kind numbers. The first entry, 0x4B, is 0x40
// + 0x8 + 0x2 + 0x1: body sockets, durability, weight and tune.
constexpr std::array<std::uint32_t, 8> kCardRowsByKind = {0x4B,  0x3F,   0x783,   0x783,
                                                          0x803, 0xF00A, 0x10000, 0x20000};

constexpr std::uint32_t kCardColour = 0xFFF0F0F0u;
constexpr std::uint32_t kCardPictureColour = 0xFFFFFFFFu;
constexpr std::int32_t kCardFontTune = 72;
constexpr std::int32_t kCardFont = 104;
constexpr std::int32_t kCardFontCamoRecharge = 105;
constexpr std::int32_t kCardSignOffset = 85; // the sign mark and the compact camouflage time
constexpr std::int32_t kCardSignMinus = 3085;
constexpr std::int32_t kCardSignPlus = 3084;
constexpr std::int32_t kCardSignZero = 3086;
constexpr std::uint32_t kCardTintMinus = 0xFF00D3FFu;
constexpr std::uint32_t kCardTintPlus = 0xFFFF0000u;
constexpr std::uint32_t kCardTintZero = 0xFFFFD300u;
constexpr double kCardHundredth = 0.01;
constexpr double kCardFramesPerSecond = 60.0;
// Weapon recharge is divided by 30 but camouflage times by 60: a count of 90 reads 3.0 in one row
// and 1.5 in the other.
constexpr double kCardRechargeUnit = 30.0;

// Row lookups here follow the catalogue's: a number past the end is the first row, so a row
// is missing only for a negative number or an empty table.
struct CardColumn {
    // Both references belong to the caller, so a column must not outlive them.
    const PartCardPlace& place;
    std::vector<PartCardMark>& out;
    std::int32_t y;

    // Leaves y alone, so a sign mark shares the row of the number pushed after it. The extra layer
    // puts pictures above the numbers.
    void picture(std::int32_t texture, std::int32_t x, std::int32_t at_y, std::uint32_t colour)
    {
        out.push_back({texture, -1, 0.0, x, at_y, 0, 0, colour, place.layer + 1});
    }
    // With advance false the next number lands on the same row. Only numbers move y, so a row the
    // kind lacks leaves no gap.
    void number(std::int32_t font, double value, std::int32_t digits, std::int32_t decimals, std::int32_t x,
                bool advance)
    {
        out.push_back({-1, font, value, x, y, digits, decimals, kCardColour, place.layer});
        if (advance)
            y += place.step;
    }
    void number(std::int32_t font, double value, std::int32_t digits, std::int32_t decimals)
    {
        number(font, value, digits, decimals, place.x, true);
    }
};

} // namespace

std::uint32_t part_card_rows(std::int32_t kind)
{
    return kind >= 0 && kind < std::int32_t(kCardRowsByKind.size()) ? kCardRowsByKind[std::size_t(kind)] : 0;
}

std::vector<PartCardMark> part_card_marks(const PartCatalogue& catalogue, const OwnedPart& part,
                                          const PartCardPlace& place)
{
    std::vector<PartCardMark> out;
    const std::uint32_t rows = part_card_rows(part.kind);
    // A mark a row, and the tune's sign beside its number: one allocation a card.
    out.reserve(std::size_t(std::popcount(rows)) + 1);
    CardColumn column{place, out, place.y};
    // Given several bits, this is true when at least one of them is set.
    const auto has = [rows](std::uint32_t row) { return (rows & row) != 0; };

    if (has(kCardChipPicture))
        column.picture(chip_identity_sprite(catalogue, part), place.picture_x, place.picture_y,
                       kCardPictureColour);
    if (has(kCardTune)) {
        const std::int32_t t = part.tune;
        if (part.kind != kPartChip) {
            // The sign is a picture of its own and the number shows the magnitude: a tune of -3
            // gives the minus mark and 3. The mark has to be pushed first, because the number
            // moves y to the next row.
            const std::int32_t mark = t < 0 ? kCardSignMinus : (t > 0 ? kCardSignPlus : kCardSignZero);
            const std::uint32_t tint = t < 0 ? kCardTintMinus : (t > 0 ? kCardTintPlus : kCardTintZero);
            column.picture(mark, place.x - kCardSignOffset, column.y, tint);
        }
        column.number(kCardFontTune, std::abs(t), 2, 0);
    }
    if (has(kCardWeight))
        column.number(kCardFont, double(part_weight(catalogue, part)) * kCardHundredth, 3, 3);
    if (has(kCardCapacity) && !place.compact)
        column.number(kCardFont, double(leg_capacity(catalogue, part)) * kCardHundredth, 3, 3);
    if (has(kCardDurability)) {
        // Bodies and legs never show less than their minimum, but only when their catalogue row is
        // found; otherwise the computed figure stands. Truncation comes last, so 812.9 shows as
        // 812.
        float durability = part_durability(catalogue, part);
        if (part.kind == kPartBody) {
            if (const BodyRow* row = catalogue_body(catalogue, part.part))
                durability = std::max(durability, body_class_min_durability(row->body_class));
        } else if (part.kind == kPartLeg && catalogue_leg(catalogue, part.part)) {
            durability = std::max(durability, leg_min_durability());
        }
        column.number(kCardFont, std::trunc(durability), 6, 0);
    }
    if (has(kCardBodySockets))
        column.number(kCardFont, body_sockets(catalogue, part), 6, 0);
    if (has(kCardSpeed))
        column.number(kCardFont, std::trunc(leg_speed(catalogue, part)), 6, 0);
    if (has(kCardJump))
        column.number(kCardFont, std::trunc(leg_jump(catalogue, part)), 6, 0);
    if (has(kCardAmmunition))
        column.number(kCardFont, std::trunc(weapon_resource(catalogue, part)), 6, 0);
    if (has(kCardShots))
        column.number(kCardFont, weapon_shots(catalogue, part), 6, 0);
    if (has(kCardRecharge))
        column.number(kCardFont, double(weapon_recharge_frames(catalogue, part)) / kCardRechargeUnit, 3, 1);
    if (has(kCardDamage)) {
        std::int32_t damage = weapon_damage(catalogue, part);
        // A negative part number skips the lookup and keeps the computed damage. With a row, a
        // computed 40 against a minimum of 50 shows 50.
        if (const WeaponRow* row =
                part.part >= 0 ? catalogue_weapon(catalogue, part.kind, part.part) : nullptr)
            damage = std::max(damage, row->damage_min);
        column.number(kCardFont, damage, 6, 0);
    }
    if (has(kCardOptionSockets))
        column.number(kCardFont, option_sockets(catalogue, part), 6, 0);
    // The three bits share one block because an option shows either its laser reduction or the two
    // camouflage figures. Without a laser reduction the camouflage figures appear even when they
    // are zero.
    if (has(kCardLaserReduction | kCardCamoTime | kCardCamoRecharge)) {
        const float laser = option_laser_reduction(catalogue, part);
        if (laser > 0.0f) {
            column.number(kCardFont, std::trunc(laser), 6, 0);
        } else {
            const double camo = double(option_camo_frames(catalogue, part)) / kCardFramesPerSecond;
            // In compact form the time stands 85 to the left and y stays put, so the recharge
            // joins it on one row. 300 frames read 5.0.
            if (place.compact)
                column.number(kCardFont, camo, 3, 1, place.x - kCardSignOffset, false);
            else
                column.number(kCardFont, camo, 3, 1);
            column.number(kCardFontCamoRecharge,
                          double(option_camo_recharge(catalogue, part)) / kCardFramesPerSecond, 3, 1);
        }
    }
    if (has(kCardSwatch))
        column.picture(color_swatch_sprite(catalogue, part), place.picture_x, place.picture_y,
                       kCardPictureColour);
    if (has(kCardSticker))
        column.picture(sticker_sprite(catalogue, part), place.picture_x, place.picture_y, kCardPictureColour);
    return out;
}

void part_card_stats_draw(Ui& ui, const PartCatalogue& catalogue, const OwnedPart& part,
                          const PartCardPlace& place)
{
    // The number fonts are found once for the whole column, at its first number.
    const LayoutTable* fonts = nullptr;
    // A separate flag is needed because the search may give null; testing the pointer alone would
    // repeat the search for each number.
    bool fonts_found = false;
    for (const PartCardMark& m : part_card_marks(catalogue, part, place)) {
        if (m.font < 0) {
            ui_draw_sprite_at(ui, m.texture, m.layer, m.colour, 0, float(m.x), float(m.y), 1.0f);
            continue;
        }
        if (!fonts_found) {
            fonts = ui_find_table(ui, kNumberFontLayout, kNumberFontTable);
            fonts_found = true;
        }
        // Without the font table the numbers are left out, while pictures are still drawn.
        if (fonts == nullptr)
            continue;
        const double whole = std::trunc(m.value);
        // Converting NaN, infinity or a value beyond the 64-bit range to an integer is undefined,
        // so those pass 0. The 9e18 limit lies just under 2^63, about 9.22e18.
        const std::int64_t value = std::isfinite(whole) && std::fabs(whole) < 9e18 ? std::int64_t(whole) : 0;
        ui_draw_number_field(ui, *fonts, kNumberRightEdge, value, m.x, m.y, m.layer, float(m.value), m.colour,
                             m.digits, m.decimals, 1, m.font);
    }
}
