/*
 * Turns a part's kind, row and tune into a whole-number price by picking the matching catalogue
 * table. Five kinds are priced along a curve over the tune, while options, colours and stickers
 * hold one plain number. The re-tune cost and the machine total both build on that one lookup, so
 * a missing part costs 0 in them too.
 */
#include "frontend/garage/part_prices.h"

#include <cstdlib>
#include <vector>

#include "tables/tune_curve.h"

namespace {

template <class Row>
const Row* price_row(const std::vector<Row>& rows, std::int32_t part)
{
    // An empty place in a build arrives as -1 and ends here as null, as does a row past the
    // table's end.
    return part >= 0 && std::size_t(part) < rows.size() ? &rows[std::size_t(part)] : nullptr;
}

std::int32_t curve_price(const TuneCurve& curve, std::int32_t tune)
{
    return std::int32_t(part_curve_value(curve, std::int8_t(tune)));
}

template <class Row>
std::int32_t price_of_curve_row(const std::vector<Row>& rows, std::int32_t part, std::int32_t tune)
{
    const Row* row = price_row(rows, part);
    return row != nullptr ? curve_price(row->price, tune) : 0;
}

template <class Row>
std::int32_t price_of_plain_row(const std::vector<Row>& rows, std::int32_t part)
{
    const Row* row = price_row(rows, part);
    return row != nullptr ? row->price : 0;
}

} // namespace

std::int32_t part_price_int(const PartCatalogue& catalogue, std::int32_t kind, std::int32_t part,
                            std::int32_t tune)
{
    switch (kind) {
    case kPartBody:
        return price_of_curve_row(catalogue.bodies, part, tune);
    case kPartLeg:
        return price_of_curve_row(catalogue.legs, part, tune);
    case kPartArmWeapon:
        return price_of_curve_row(catalogue.arm_weapons, part, tune);
    case kPartBackWeapon:
        return price_of_curve_row(catalogue.back_weapons, part, tune);
    case kPartChip:
        return price_of_curve_row(catalogue.chips, part, tune);
    case kPartOption:
        return price_of_plain_row(catalogue.options, part);
    case kPartColor:
        return price_of_plain_row(catalogue.colors, part);
    case kPartSticker:
        return price_of_plain_row(catalogue.stickers, part);
    default:
        return 0;
    }
}

std::int32_t tune_price_change(const PartCatalogue& catalogue, std::int32_t kind, std::int32_t part,
                               std::int32_t from, std::int32_t to)
{
    const std::int32_t p_from = part_price_int(catalogue, kind, part, from);
    const std::int32_t p_to = part_price_int(catalogue, kind, part, to);
    // Crossing zero pays both ways from tune 0. With prices 130 at -5, 100 at 0 and 150 at 5, the
    // cost is 130 + 150 - 200 = 80. When either tune is 0 the product is 0 and the plain
    // difference below covers it.
    if (from * to < 0) {
        const std::int32_t p_zero = part_price_int(catalogue, kind, part, 0);
        return p_from + p_to - 2 * p_zero;
    }
    return std::abs(p_to - p_from);
}

std::int32_t build_price_total(const PartCatalogue& catalogue, const ResolvedBuild& build)
{
    std::int32_t total = part_price_int(catalogue, kPartBody, build.body, build.body_tune) +
                         part_price_int(catalogue, kPartLeg, build.leg, build.leg_tune);
    for (std::size_t w = 0; w < build.weapon_rows.size(); ++w) {
        // The first two weapon places look in the arm table and the rest in the back table; the
        // wrong kind would price an unrelated row.
        const std::int32_t kind = w < 2 ? kPartArmWeapon : kPartBackWeapon;
        total += part_price_int(catalogue, kind, build.weapon_rows[w], build.weapon_tunes[w]);
    }
    total += part_price_int(catalogue, kPartChip, build.chip, build.chip_tune);
    total += part_price_int(catalogue, kPartColor, build.color, 0);
    total += part_price_int(catalogue, kPartSticker, build.sticker, 0);
    for (const std::int32_t option : build.option_rows)
        total += part_price_int(catalogue, kPartOption, option, 0);
    return total;
}
