/*
 * Picks the table by slot number, then leaves the id to pick_row.
 */
#include "world/data/weapon_tables.h"

#include "world/fixed/row_pick.h"

const BattleWeaponRow* weapon_row_for_slot(const WeaponTables& tables, int slot, std::int32_t id)
{
    return fixed::pick_row(slot < 2 ? tables.arm_weapons : tables.back_weapons, id);
}
