#pragma once

#include <cstdint>
#include <vector>

#include "world/collision/battle_collision_grid.h"
#include "world/data/ai_tables.h"
#include "world/data/core_part_tables.h"
#include "world/stage/exit_zone.h"
#include "world/data/fighter_model.h"
#include "world/data/leg_class_record.h"
#include "world/data/weapon_tables.h"

// The read-only data of one fight, shared by the live World and its copies.
struct BattleData {
    CorePartTables core;
    WeaponTables weapons;
    BattleCollisionGrid collision;
    std::vector<ExitZone> exit_zones;
    LegClassRecord leg_classes[LegClassRecord::kClasses];
    std::vector<FighterModel> fighter_models; // by loadout id
    std::int32_t bark_values[3] = {0, 0, 0};
    // Ascending scene-text codes the scene scripts define.
    std::vector<std::int32_t> scene_texts;
    AiTables ai;
    // Points near which a patrolling pilot keeps to kind-0 route nodes.
    std::vector<fixed::Vec3> route_special_points;
};
