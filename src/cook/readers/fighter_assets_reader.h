#pragma once

#include <cstdint>
#include <string>

#include "packs/fighter_table.h"

// Indexed-pair rows name entries 0 to this; other rows are skipped, so a damaged index
// can't grow a list without bound.
inline constexpr std::int32_t kFighterPairIndexLimit = 4096;

// Reads tables/sv_graphs.sexp and then tables/fighter_assets.sexp of data_folder into
// table. Fails only when a file cannot be read or parsed; the second is not opened when
// the first fails.
bool read_fighter_assets(const std::string& data_folder, FighterTable& table, std::string& error);
