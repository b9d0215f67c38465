#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/data/battle_body_row.h"
#include "world/data/battle_leg_row.h"
#include "world/data/battle_tune_curve.h"
#include "world/fighter/fighter_build_record.h"

struct PackFile;

// What the machines of a fight are made of and how heavy they are.
struct CorePartTables {
    std::vector<BattleBodyRow> bodies;
    std::vector<BattleLegRow> legs;
    std::vector<BattleTuneCurve> arm_weapon_weights;
    std::vector<BattleTuneCurve> back_weapon_weights;
    std::vector<BattleTuneCurve> chip_weights;
    std::vector<std::int32_t> option_weights; // 16.16
    std::vector<FighterBuildRecord> builds;
};

// Fills fresh tables from the core pack; false with the reason in error.
bool load_core_part_tables(CorePartTables& tables, const PackFile& core, std::string& error);
// Total weight of a build, 16.16.
std::int32_t battle_build_weight(const CorePartTables& tables, const FighterBuildRecord& build);
// Body plus legs at tune 0, 16.16; 0 when either is missing.
std::int32_t build_base_weight(const CorePartTables& tables, const FighterBuildRecord& build);
