#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_body_row.h"
#include "world/data/battle_leg_row.h"
#include "world/data/battle_tune_curve.h"
#include "world/fighter/fighter_build_record.h"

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
