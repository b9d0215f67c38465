#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_chip_row.h"
#include "world/data/battle_option_row.h"
#include "world/data/battle_tune_curve.h"
#include "world/data/battle_weapon_row.h"

// The fighting figures of the parts. Rows never move once loaded, so weapon slots may
// point at them for the whole fight.
struct WeaponTables {
    std::vector<BattleWeaponRow> arm_weapons;
    std::vector<BattleWeaponRow> back_weapons;
    std::vector<BattleChipRow> chips;
    std::vector<BattleOptionRow> options;
    std::vector<BattleTuneCurve> body_durability;
    std::vector<BattleTuneCurve> leg_durability;
};

// The row a weapon slot mounts: slots 0 and 1 look in the arm weapons, others in the
// back weapons; id -1 or an empty table gives none, an id out of range row 0.
const BattleWeaponRow* weapon_row_for_slot(const WeaponTables& tables, int slot, std::int32_t id);
