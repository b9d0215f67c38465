#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "battle/scene/lighting_record.h"
#include "battle/scene/stage_lighting.h"
#include "battle/scene/trophy_model_set.h"
#include "model/scene_texture_cache.h"
#include "model/texture_name_map.h"
#include "packs/asset_manifest.h"

struct Ui;

// The trophy models the result and records screens show over the menu: the core pack's
// manifest, the model sets loaded so far with their meshes and textures, and a plain light.
struct TrophyScene {
    bool loaded = false; // the manifest has been read
    bool failed = false; // reading the manifest failed: nothing is drawn until the next reset
    AssetManifest manifest;
    SceneTextureCache texture_cache; // its pack in use is set only while a model set uploads
    TextureNameMap textures;
    std::map<std::int32_t, TrophyModelSet> model_sets; // by manifest asset id
    LightingRecord lighting;
    StageLighting lighting_table;
};

// The draw flags the result screen and the records screen pass.
inline constexpr std::int32_t kTrophyResultDrawFlags = 13;
inline constexpr std::int32_t kTrophyRecordsDrawFlags = 2;

// Frees the scene's meshes and textures (renderer scope 2) and gives it its defaults.
void trophy_scene_reset(Ui& ui, TrophyScene& scene);
// Loads the model set of trophy number on first use and queues the trophy on the UI's
// 3D draw list at position, turned by rotation (radians: tilt about X, then Y, then Z)
// and by angle about the vertical axis.
void trophy_models_load(Ui& ui, TrophyScene& scene, int trophy, const float position[3],
                        const float rotation[3], int draw_flags, float angle);
// Frees the record's vectors.
void trophy_model_set_free(TrophyModelSet& record);
