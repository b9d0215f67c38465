#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "battle/scene/object_ref.h"
#include "battle/scene/prop_draw_record.h"
#include "battle/scene/sky_craft.h"
#include "model/loaded_model_set.h"
#include "model/mat4.h"
#include "packs/cooked_model_set.h"

struct StagePropTables;
struct StageState;

// The stage's moving objects as the scene draws them: the simulation's props, supply craft
// and crates blended between the last two ticks, the moon, and the sky craft.
struct StageObjects {
    static constexpr int kCrates = 3;
    static constexpr int kScreenTextures = 5;

    const StagePropTables* tables = nullptr; // the same scenery's; not owned
    std::int32_t selector = 0;
    std::int32_t night = 0;                    // selector mod 2
    std::int32_t day = 0;                      // picks the moon texture
    std::vector<LoadedModelSet> sets;          // in load order
    std::map<std::int32_t, ObjectRef> objects; // global object number; a later set wins
    ModelObject glow_quad;                     // a copy of object 1243, made a quad
    std::int32_t glow_mesh = -1;
    std::int32_t screen_meshes[2] = {-1, -1}; // the sky craft's screens A and B
    std::int32_t screen_textures[kScreenTextures] = {-1, -1, -1, -1, -1};
    std::vector<PropDrawRecord> props; // one per simulation prop
    // The supply craft.
    Mat4 craft_previous = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Mat4 craft_current = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float hatch_previous = 0.0f; // radians
    float hatch = 0.0f;
    float rotor_previous = 0.0f;
    float rotor = 0.0f;
    std::int32_t craft_state = 0; // the simulation's event state, 0 while suppressed
    // The crates.
    float crate_previous[kCrates][3] = {};
    float crate_current[kCrates][3] = {};
    float crate_blink[kCrates] = {}; // radians
    std::uint8_t crate_active[kCrates] = {};
    std::int32_t crate_kind[kCrates] = {};
    float craft_light = 0.0f; // the supply craft light's phase, in (-2.5, 1.0]
    SkyCraft sky_craft;
    // Table indexes that named nothing and have been reported: bits of kStageObjectsWarned*.
    std::uint8_t warned = 0;
};

// The draw transforms refreshed from the World's stage block (the last tick's become the
// previous ones), and the sky craft advanced unless the block is quiet. Once per tick and
// once when a fight or a replay starts.
void stage_object_matrices_update(StageObjects& objects, const StageState& stage);
