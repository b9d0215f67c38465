#pragma once

#include <cstdint>

#include "world/fighter/fighter_build_record.h"
#include "world/fighter/fighter_slot.h"

struct BattleData;

// Class, weight and movement figures of a fighter worked out once from its build.
void fighter_mobility(FighterSlot& fighter, const BattleData& data, const FighterBuildRecord& build);

// (1 - tune/990) sqrt(base/total), times (capacity/total)^10 when overloaded; 16.16.
std::int32_t mobility_factor(std::int32_t base, std::int32_t total, std::int32_t capacity, std::int32_t tune);
