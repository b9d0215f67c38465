#pragma once

#include <cstdint>

#include "battle/scene/model/scene_fighter.h"
#include "battle/scene/model/scene_texture_cache.h"
#include "battle/scene/model/texture_name_map.h"
#include "battle/scene/stage_anim_state.h"
#include "battle/scene/stage_lighting.h"
#include "battle/scene/stage_objects.h"
#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "world/stage/stage_prop_tables.h"

struct DanceMotion;
struct EffectsState;

// What a fight draws: stage and fighters assembled from builds and packs.
struct Scenery {
    static constexpr int kFighterSlots = 6;

    AssetManifest manifest;     // the core pack's
    FighterTable fighter_table; // the core pack's
    SceneTextureCache texture_cache;
    TextureNameMap texture_names;
    SceneFighter fighters[kFighterSlots]; // 0 from the stage load, 1 to 5 from the reloads
    std::int32_t stage = 0;               // the area selector
    StagePropTables stage_record;
    StageLighting lighting;                          // each selector's fog, light, tint, gamma and lamps
    std::int32_t fighter_builds[kFighterSlots] = {}; // build of each slot's model; -1 none
    std::int32_t day = 0;
    bool safe_area = false;
    EffectsState* effects = nullptr;
    StageAnimState stage_anim;
    StageObjects stage_objects;
    const DanceMotion* dance = nullptr; // played on fighter 0 in place of its motion
    double dance_clocks[2] = {};
};

// A fresh scenery's state before the loaders fill it: no fighter models.
void scenery_init(Scenery& scenery);
