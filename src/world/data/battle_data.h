#pragma once

#include <cstdint>
#include <vector>

#include "world/collision/battle_collision_grid.h"
#include "world/data/ai_tables.h"
#include "world/data/battle_entry_point.h"
#include "world/data/camera_rails.h"
#include "world/data/core_part_tables.h"
#include "world/data/fighter_model.h"
#include "world/data/leg_class_record.h"
#include "world/data/lock_target_part_row.h"
#include "world/data/scene_ending.h"
#include "world/data/scene_root_tracks.h"
#include "world/data/skeleton_node.h"
#include "world/data/stage_location.h"
#include "world/data/start_point.h"
#include "world/data/weapon_tables.h"
#include "world/fighter/fighter_build_record.h"
#include "world/fixed/rand_table.h"
#include "world/stage/exit_zone.h"

// The read-only data of one fight, shared by the live World and its copies.
struct BattleData {
    // Its builds are the records by build id: the stock builds, then the fight's saved
    // records appended in entrant order.
    CorePartTables core;
    WeaponTables weapons;
    BattleCollisionGrid collision;
    std::vector<BattleEntryPoint> entry_points; // never empty in a set-up fight
    std::vector<ExitZone> exit_zones;
    LegClassRecord leg_classes[LegClassRecord::kClasses];
    std::vector<SkeletonNode> skeleton_nodes; // shared by the fighter models
    std::vector<FighterModel> fighter_models; // by loadout id
    SceneRootTracks scene_roots;
    SceneEnding scene_ending; // loaded 0 when the stage has none
    std::int32_t bark_values[3] = {0, 0, 0};
    CameraRails camera_rails;
    // Ascending scene-text codes the scene scripts define.
    std::vector<std::int32_t> scene_texts;
    // Every random draw of the fight reads this copy of the program's table.
    RandTable rand_table;
    std::vector<StartPoint> start_points;
    std::vector<StageLocation> stage_locations;
    AiTables ai;
    // Points near which a patrolling pilot keeps to kind-0 route nodes.
    std::vector<fixed::Vec3> route_special_points;
    // Rows chosen by battle-state codes 8..18 in the ending phases: the ending's shots as
    // words; empty when the fight has no ending.
    std::vector<LockTargetPartRow> lock_target_parts;
};
