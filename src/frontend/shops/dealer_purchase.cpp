/*
 * Applies the purchase rules to the garages and the money passed in, without drawing or keeping
 * state. dealer_buy_check_of comes first and decides both the refusals and the garages allowed;
 * dealer_buy_into then relies on that result, so the stock must not change in between.
 */
#include "frontend/shops/dealer_purchase.h"

#include <algorithm>

#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_prices.h"
#include "frontend/shops/dealer_price.h"

namespace {

constexpr std::size_t kDealerChipNameCodes = 8;

} // namespace

std::int32_t dealer_offer_price(const PartCatalogue& catalogue, const ResolvedBuild* machine,
                                std::int32_t divisor)
{
    if (machine == nullptr)
        return 0;
    // The narrowing keeps the low byte, so a divisor of 200 arrives as -56.
    return dealer_price_of_value(build_price_total(catalogue, *machine), std::int8_t(divisor));
}

std::int32_t dealer_parts_needed(const ResolvedBuild& machine)
{
    std::int32_t parts = (machine.body >= 0) + (machine.leg >= 0) + (machine.chip >= 0);
    for (const std::int32_t row : machine.weapon_rows)
        parts += row >= 0;
    for (const std::int32_t row : machine.option_rows)
        parts += row >= 0;
    return parts;
}

std::int32_t dealer_free_entries(std::span<const OwnedPart> owned)
{
    return std::int32_t(
        std::count_if(owned.begin(), owned.end(), [](const OwnedPart& p) { return p.part == -1; }));
}

DealerBuyCheck dealer_buy_check_of(const PartCatalogue& catalogue, const Garages& garages,
                                   const ResolvedBuild* machine, std::int32_t money, std::int32_t price)
{
    DealerBuyCheck check;
    const std::int32_t free = dealer_free_entries(garages.owned);
    bool acceptable = false;
    bool short_of_room = false;
    if (machine != nullptr) {
        const std::int32_t needed = dealer_parts_needed(*machine);
        short_of_room = free < needed;
        // Body, leg and chip are all required; weapons and options only add to the entries needed.
        acceptable = machine->body >= 0 && machine->leg >= 0 && machine->chip >= 0 && !short_of_room;
    }
    bool any = false;
    for (std::int32_t g = 0; g < Garages::kBuilds; ++g) {
        const bool take = acceptable && (garage_mark_if_owned(catalogue, garages, g) & kGarageEmpty) != 0;
        check.can_take[std::size_t(g)] = take;
        any = any || take;
    }
    // Room is judged before money: with 4 entries free and 6 needed no garage can take the
    // machine, and the answer is kDealerNoRoom whatever the money.
    if (any)
        check.message =
            money < price ? (free == 0 ? kDealerNoRoom : kDealerShortOfMoney) : kDealerChooseGarage;
    else
        check.message = free > 0 && !short_of_room ? kDealerNoGarage : kDealerNoRoom;
    return check;
}

// Does not compare the price with the money; the caller must have had kDealerChooseGarage from the
// check for the same machine and price.
std::int32_t dealer_buy_into(const PartCatalogue& catalogue, Garages& garages, std::int32_t& money,
                             const DealerBuyCheck& check, const ResolvedBuild& machine, std::int32_t price,
                             std::int32_t garage)
{
    if (garage < 0 || garage >= Garages::kBuilds || !check.can_take[std::size_t(garage)])
        return garage_owned(garages, garage) ? kDealerGarageFull : kDealerGarageLocked;
    money -= price;
    const std::int32_t chip = garage_put_machine(garages, machine, garage);
    if (chip >= 0 && chip < kOwnedPartSlotCount) {
        OwnedPart& entry = garages.owned[std::size_t(chip)];
        // Clears every code first, so nothing of an earlier name stays behind a shorter one; -1
        // marks the end.
        entry.name.fill(-1);
        if (const ChipRow* row = catalogue_chip(catalogue, machine.chip)) {
            for (std::size_t i = 0; i < row->name_glyphs.size() && i < kDealerChipNameCodes; ++i) {
                if (row->name_glyphs[i] == -1)
                    break;
                entry.name[i] = row->name_glyphs[i];
            }
        }
    }
    return kDealerBought;
}
