#pragma once

#include <cstdint>

#include "world/data/core_part_tables.h"
#include "world/fighter/fighter_build_record.h"

// Total weight of a build, 16.16.
std::int32_t battle_build_weight(const CorePartTables& tables, const FighterBuildRecord& build);
// Body plus legs at tune 0, 16.16; 0 when either is missing.
std::int32_t build_base_weight(const CorePartTables& tables, const FighterBuildRecord& build);
