#pragma once

#include <cstdint>
#include <vector>

#include "world/core_part_tables.h"
#include "world/exit_zone.h"
#include "world/weapon_tables.h"

// The read-only data of one fight, shared by the live World and its copies.
struct BattleData {
    CorePartTables core;
    WeaponTables weapons;
    std::vector<ExitZone> exit_zones;
    std::int32_t bark_values[3] = {0, 0, 0};
    // Ascending scene-text codes the scene scripts define.
    std::vector<std::int32_t> scene_texts;
};
