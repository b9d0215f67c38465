#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>

#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/rand_table.h"
#include "world/world.h"

namespace weapons_test {

using fixed::kOne;

// A random table whose value at index i is i, so a draw tells where the index was.
const RandTable& index_table();

// A World with BattleData whose fighter models (loadout id = slot) have one muzzle per
// weapon slot on node 0, and fighters whose weapon nodes are unit frames at their position.
class WeaponWorld : public ::testing::Test {
protected:
    void SetUp() override;

    // Puts fighter i in play at (x, y, z), facing +z, seated or computer-piloted.
    FighterSlot& add_fighter(int i, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t seat = 0);
    // Mounts a weapon row (kept by the fixture) on weapon slot k of fighter i.
    WeaponSlot& mount(int i, int k, const BattleWeaponRow& row);
    // Extra muzzles for weapon slot k of every fighter, all on node 0.
    void set_muzzle_count(int k, int count);
    // One step of fighter i's weapon slot k, with its trigger pulled or released.
    void weapon_tick(int i, int k, bool pulled);

    std::int32_t live_shots() const;
    std::int32_t events_of(std::uint8_t kind) const;

    std::unique_ptr<World> world;
    std::shared_ptr<BattleData> data;
    std::deque<BattleWeaponRow> rows;
};

} // namespace weapons_test
