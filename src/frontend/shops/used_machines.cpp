/*
 * Builds the day's list of whole machines for sale and decides whether one can be bought. The list
 * comes from the schedule row of the current story day, is thinned by progress, and is priced from
 * the parts. A purchase is tested for money, then for part slots, then garage by garage. Nothing
 * here changes the garages or the money: the answer is a box number or a garage to start from.
 */
#include "frontend/shops/used_machines.h"

#include <algorithm>

#include "frontend/garage/garage_status.h"
#include "frontend/garage/part_prices.h"
#include "frontend/shops/shop_price.h"
#include "tables/part_catalogue.h"
#include "tables/story_operations.h"
#include "world/data/battle_schedule.h"
#include "world/game_state/garages.h"
#include "world/game_state/story_progress.h"

namespace {

constexpr std::uint8_t kUmOpenClasses = 2; // body class bytes on sale before the first ranker falls

// A body without a catalogue row counts as not on sale. The class is compared unsigned, so a byte
// of -1 reads as 255 and stays locked.
bool um_body_on_sale(const PartCatalogue& catalogue, const ResolvedBuild& machine)
{
    const BodyRow* body = catalogue_body(catalogue, machine.body);
    return body != nullptr && std::uint8_t(body->body_class) <= kUmOpenClasses;
}

} // namespace

std::vector<UsedMachine> used_machines_on_offer(const PartCatalogue& catalogue,
                                                const BattleSchedule& schedule, const StoryProgress& story)
{
    std::vector<UsedMachine> out;
    const std::int32_t row = schedule_day_row(schedule, story.day).gantrek;
    if (row < 0 || std::size_t(row) >= catalogue.shop_gantreks.size())
        return out;
    const bool unlocked = tournament_won(story, schedule.first_ranker_tournament);
    for (const StockItem& item : catalogue.shop_gantreks[std::size_t(row)]) {
        // Skipped rows do not use up a place, since the limit is tested against the machines
        // already taken.
        if (item.id < 0 || std::size_t(item.id) >= catalogue.machine_builds.size() ||
            out.size() >= kUsedMachinesShown)
            continue;
        const ResolvedBuild& machine = catalogue.machine_builds[std::size_t(item.id)];
        if (!unlocked && !um_body_on_sale(catalogue, machine))
            continue;
        out.push_back(
            {machine, shop_price_divided(build_price_total(catalogue, machine), story.rules.shop_divisor)});
    }
    return out;
}

std::int32_t used_machine_part_count(const ResolvedBuild& machine)
{
    std::int32_t n = 0;
    for (const std::int32_t part : {machine.body, machine.leg, machine.chip})
        n += part >= 0 ? 1 : 0;
    n += std::int32_t(std::count_if(machine.weapon_rows.begin(), machine.weapon_rows.end(),
                                    [](std::int32_t part) { return part >= 0; }));
    n += std::int32_t(std::count_if(machine.option_rows.begin(), machine.option_rows.end(),
                                    [](std::int32_t part) { return part >= 0; }));
    return n;
}

bool garage_can_take_machine(const PartCatalogue& catalogue, const Garages& garages,
                             const ResolvedBuild& machine, std::int32_t garage)
{
    if ((garage_mark_if_owned(catalogue, garages, garage) & kGarageEmpty) == 0)
        return false;
    // A slot is free only when its part is -1. A body, leg, chip and three weapons need six, so
    // five free slots refuse the machine.
    const std::int32_t free_slots = std::int32_t(std::count_if(
        garages.owned.begin(), garages.owned.end(), [](const OwnedPart& slot) { return slot.part == -1; }));
    return free_slots >= used_machine_part_count(machine);
}

UsedMachineBuy used_machine_buy(const PartCatalogue& catalogue, const Garages& garages, std::int64_t money,
                                const UsedMachine& machine)
{
    // The first failing test picks the box, so a player short of both money and room is told about
    // the money.
    if (money < machine.price)
        return {kUsedBoxNoMoney, -1};
    if (stock_free_slot(garages.owned) < 0)
        return {kUsedBoxNoRoom, -1};
    for (std::int32_t g = 0; g < Garages::kBuilds; ++g) {
        if (garage_can_take_machine(catalogue, garages, machine.build, g))
            return {-1, g};
    }
    // No garage passed. If an owned one is empty, the slots were too few for this machine, so the
    // box is about room and not about garages.
    for (std::int32_t g = 0; g < Garages::kBuilds; ++g) {
        if ((garage_mark_if_owned(catalogue, garages, g) & kGarageEmpty) != 0 && garage_owned(garages, g))
            return {kUsedBoxNoRoom, -1};
    }
    return {kUsedBoxNoGarage, -1};
}
