#include "world/data/weapon_tables.h"

// Kept apart from the loaders so the simulation links without the table readers.
const BattleWeaponRow* weapon_row_for_slot(const WeaponTables& tables, int slot, std::int32_t id)
{
    const std::vector<BattleWeaponRow>& rows = slot < 2 ? tables.arm_weapons : tables.back_weapons;
    if (id == -1 || rows.empty()) {
        return nullptr;
    }
    return id >= 0 && static_cast<std::size_t>(id) < rows.size() ? &rows[static_cast<std::size_t>(id)]
                                                                 : &rows[0];
}
