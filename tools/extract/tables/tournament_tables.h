#pragma once

#include <cstdint>
#include <string>

#include "extract/tables/tables_context.h"
#include "setup/xbe_image.h"

namespace extract {

// The day schedule's shop fields in record order; the first seven are the part kinds the
// parts stock rows are named by, the last the machine stock row.
inline constexpr const char* kDayKindNames[8] = {"body",   "leg",   "arm",     "back",
                                                 "option", "color", "sticker", "gantrek"};
inline constexpr int kDayPartKinds = 7;

inline constexpr std::uint32_t kDaySchedule = 0x249EC0;
inline constexpr std::uint32_t kDayScheduleSize = 60;
inline constexpr std::int32_t kDayScheduleCount = 60;
inline constexpr std::uint32_t kDayKindsOffset = 0x1C;

// The story's calendar, one file each: tournaments.sexp, tournament_rules.sexp,
// opponent_pools.sexp, day_schedule.sexp, tournament_groups.sexp and shop_stock.sexp.
bool write_tournaments_table(TablesContext& context);
bool write_tournament_rules_table(TablesContext& context);
bool write_opponent_pools_table(TablesContext& context);
bool write_day_schedule_table(TablesContext& context);
bool write_tournament_groups_table(TablesContext& context);
bool write_shop_stock_tables(TablesContext& context);

// "(items (id tune) ...)" of the stock record at the address: up to nine pairs, ending
// before the first id of -1.
std::string write_item_stock_list(const XbeImage& xbe, std::uint32_t address);

} // namespace extract
