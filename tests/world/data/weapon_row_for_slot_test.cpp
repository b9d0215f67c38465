/*
 * Checks which weapon row a slot and index pick: slots 0 and 1 read the arm table, slot 3 the back
 * table.
 */
#include <gtest/gtest.h>

#include "world/data/weapon_tables.h"

namespace {

TEST(WeaponTables, RowForSlot)
{
    WeaponTables t;
    t.arm_weapons.resize(3);
    t.back_weapons.resize(37);
    EXPECT_EQ(weapon_row_for_slot(t, 3, 5), &t.back_weapons[5]);
    EXPECT_EQ(weapon_row_for_slot(t, 3, 40), &t.back_weapons[0]);
    EXPECT_EQ(weapon_row_for_slot(t, 3, -1), nullptr);
    EXPECT_EQ(weapon_row_for_slot(t, 1, 2), &t.arm_weapons[2]);
    // A negative index empties the back slot but gives row 0 here.
    EXPECT_EQ(weapon_row_for_slot(t, 0, -7), &t.arm_weapons[0]);
    t.arm_weapons.clear();
    EXPECT_EQ(weapon_row_for_slot(t, 0, 0), nullptr);
}

} // namespace
