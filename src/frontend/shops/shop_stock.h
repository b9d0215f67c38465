#pragma once

#include <cstdint>
#include <vector>

#include "frontend/garage/part_list.h"
#include "tables/stock_item.h"

struct BattleSchedule;
struct PartCatalogue;

// What the parts shop sells on a day: each tab's parts, colours or stickers, and the chips.

// The tab grid's tabs 0..7 in reading order, column by column: upper body, arm, back,
// option; lower leg, colour, sticker, leave.
inline constexpr std::int32_t kShopLeaveTab = 7;
std::int32_t wild_machines_tab_at(std::int32_t row, std::int32_t column);
// The part kind a tab sells (body, leg, arm, back, option, colour, sticker); -1 for the
// leave tab and anything else.
std::int32_t wild_machines_tab_kind(std::int32_t tab);

// The tab's list of the day's stock, in stock order up to the first negative id: each
// entry slot -1, no garage or side, the tune (0 for paint), the row's class, name and
// price at that tune; sorted by name in direction 1 but left in stock order. Empty for a
// stock row that is negative or past the table.
PartList wild_machines_buy_list(const PartCatalogue& catalogue, const BattleSchedule& schedule,
                                std::int32_t day, std::int32_t tab);
// The day's chips: the chip stock row of the day's fourth tournament slot, up to the first
// negative id; empty for a row that is negative or past the table.
std::vector<StockItem> wild_machines_chip_stock(const PartCatalogue& catalogue,
                                                const BattleSchedule& schedule, std::int32_t day);
