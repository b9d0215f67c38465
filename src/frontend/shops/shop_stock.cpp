/*
 * Turns a day of the battle schedule into what the parts shop sells. A grid place gives a tab, the
 * tab gives both a part kind and a column of the day's row, and that column's number picks a row
 * of the catalogue's stock table. The buy list then fills in each item's class, name row and
 * price, while the chip list hands the stock items on as they are. Nothing is kept between calls.
 */
#include "frontend/shops/shop_stock.h"

#include <array>

#include "tables/part_catalogue.h"
#include "tables/part_stats.h"
#include "world/data/battle_schedule.h"

namespace {

// Indexed by row + 2 * column, so neighbours in this array are the upper and lower cell of one
// column: row 1, column 1 is place 3, which is tab 5.
constexpr std::array<std::int32_t, 8> kSsTabByPlace = {0, 1, 2, 5, 3, 6, 4, kShopLeaveTab};
constexpr std::array<std::int32_t, 7> kSsKindByTab = {
    kPartBody, kPartLeg, kPartArmWeapon, kPartBackWeapon, kPartOption, kPartColor, kPartSticker};
constexpr std::int32_t kSsChipSlot = 3; // the day's fourth tournament slot names the chip stock

// The cases follow the tab order of kSsKindByTab; changing one without the other would list ids
// under the wrong kind.
std::int32_t ss_stock_row(const BattleDayRow& day, std::int32_t tab)
{
    switch (tab) {
    case 0:
        return day.body;
    case 1:
        return day.leg;
    case 2:
        return day.arm;
    case 3:
        return day.back;
    case 4:
        return day.option;
    case 5:
        return day.color;
    case 6:
        return day.sticker;
    default:
        return -1;
    }
}

// Row `row` of a stock table up to its first negative id; none for a row outside it.
std::vector<StockItem> ss_row_items(const std::vector<std::vector<StockItem>>& table, std::int32_t row)
{
    std::vector<StockItem> out;
    // The sign is tested first, since a negative row cast to std::size_t would become a huge
    // index.
    if (row < 0 || std::size_t(row) >= table.size())
        return out;
    for (const StockItem& item : table[std::size_t(row)]) {
        if (item.id < 0)
            break;
        out.push_back(item);
    }
    return out;
}

} // namespace

std::int32_t wild_machines_tab_at(std::int32_t row, std::int32_t column)
{
    const std::int32_t place = row + 2 * column;
    return place >= 0 && place < std::int32_t(kSsTabByPlace.size()) ? kSsTabByPlace[std::size_t(place)]
                                                                    : kShopLeaveTab;
}

std::int32_t wild_machines_tab_kind(std::int32_t tab)
{
    return tab >= 0 && tab < std::int32_t(kSsKindByTab.size()) ? kSsKindByTab[std::size_t(tab)] : -1;
}

PartList wild_machines_buy_list(const PartCatalogue& catalogue, const BattleSchedule& schedule,
                                std::int32_t day, std::int32_t tab)
{
    PartList list;
    list.sort_key = 0;
    list.sort_direction = 1;
    const std::int32_t kind = wild_machines_tab_kind(tab);
    if (kind < 0)
        return list;
    const bool paint = kind == kPartColor || kind == kPartSticker;
    for (const StockItem& item :
         ss_row_items(catalogue.shop_parts, ss_stock_row(schedule_day_row(schedule, day), tab))) {
        // Stock past the list's capacity is dropped, keeping the earlier items.
        if (list.entries.size() >= PartList::kMaxEntries)
            break;
        PartListEntry e;
        e.slot = -1;
        e.part = item.id;
        // The price below is taken at this stored tune, so paint is priced at tune 0 whatever the
        // stock row holds.
        e.tune = paint ? 0 : item.tune;
        e.garage = -1;
        e.side = -1;
        e.machine_class = part_class_of(catalogue, kind, item.id);
        e.row = catalogue_row(catalogue, kind, item.id);
        e.price = part_price(catalogue, kind, item.id, e.tune);
        list.entries.push_back(e);
    }
    return list;
}

std::vector<StockItem> wild_machines_chip_stock(const PartCatalogue& catalogue,
                                                const BattleSchedule& schedule, std::int32_t day)
{
    return ss_row_items(catalogue.shop_chips, schedule_day_row(schedule, day).tournaments[kSsChipSlot]);
}
