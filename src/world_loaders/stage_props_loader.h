#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/stage/stage_prop_tables.h"

struct PackFile;

// Tournament ids at or above this are skipped: the weights list is indexed by id and
// grows to reach it, so a stray large id would otherwise cost id + 1 rows.
inline constexpr std::int32_t kMaxTournamentId = 4096;

// Fills the stage props tables from the core pack's "tables/stage_props.sexp",
// "tables/tournaments.sexp" and "tables/day_schedule.sexp". Never clears them first.
// False with the reason in error. Rows skipped for a reason worth logging (a tournament
// id beyond kMaxTournamentId) are described in warnings when it is given.
bool load_stage_props(StagePropTables& tables, const PackFile& core, std::string& error,
                      std::vector<std::string>* warnings = nullptr);

// The crate weights row of a fight: the day's tournament for the selector's stage, 6 for
// selectors 6 and 7 or without day rows.
std::int32_t pickup_weights_row_for_day(const std::vector<std::array<std::int32_t, 4>>& day_tournaments,
                                        std::int32_t selector, std::int32_t day);

// A 16.16 radians text as a 32-bit angle.
std::uint32_t radians_to_angle(std::string_view text);
