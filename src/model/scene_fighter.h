#pragma once

#include <array>
#include <cstdint>

#include "model/fighter_part.h"
#include "model/fighter_shadow_model.h"
#include "model/model_meshes.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"

// One fighter assembled from a build: part models with their meshes, paint and sticker,
// motions and skeleton graph roots. Everything is a copy: no pack stays mapped for it.
struct SceneFighter {
    const FighterTable* table = nullptr; // the table it was planned from
    std::int32_t build = -1;
    std::array<std::int32_t, kFighterPartCount> classes = {-1, -1, -1, -1, -1, -1}; // by FighterPart
    std::array<CookedModelSet, kFighterPartCount> part_sets;
    std::array<ModelMeshes, kFighterPartCount> part_meshes;
    std::array<std::uint8_t, kFighterPartCount> part_present = {}; // 1: the set has objects
    std::int32_t paint_texture = -1;
    CookedModelSet sticker_set;
    ModelMeshes sticker_meshes;
    std::int32_t sticker_texture = -1;
    std::array<MotionSet, kFighterMotionCount> motions; // by FighterMotion
    std::int32_t arm_a_graph = -1;
    std::int32_t arm_b_graph = -1;
    std::int32_t leg_graph = -1;
    std::int32_t shadow_root = -1; // the scenery's shadow node the walk starts from; -1 none
    std::array<FighterShadowModel, 2> shadows;
};
