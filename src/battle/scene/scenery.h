#pragma once

#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"
#include "battle/scene/billboard_vertex.h"
#include "battle/scene/frame_lighting.h"
#include "battle/scene/frame_settings.h"
#include "battle/scene/stage_lighting.h"
#include "battle/scene/stage_model_set.h"
#include "battle/scene/stage_objects.h"
#include "battle/scene/texture_key_ids.h"
#include "model/draw_bucket.h"
#include "model/draw_item.h"
#include "model/scene_draw_record.h"
#include "model/scene_fighter.h"
#include "model/scene_texture_cache.h"
#include "model/shadow_node.h"
#include "model/texture_name_map.h"
#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "packs/stage_table.h"
#include "render/scene_draw_list.h"
#include "render/texture_slot.h"
#include "world/stage/stage_prop_tables.h"

struct DanceMotion;
struct FxState;

namespace hud {
struct HudCockpitBlock;
}

// What a fight draws: stage and fighters assembled from builds and packs. The stage load
// fills it once per fight, the fighter reloads complete slots 1 to 5.
struct Scenery {
    static constexpr int kFighterSlots = 6;
    static constexpr int kSystemTextures = 4;

    AssetManifest manifest;          // the core pack's
    StageTable stage_table;          // the core pack's
    StageLighting lighting;          // each selector's fog, light, tint, gamma and lamps
    FighterTable fighter_table;      // the core pack's, with the fight's own builds appended
    SceneTextureCache texture_cache; // shared by the stage, fighter and effects loaders
    TextureNameMap texture_names;    // the stage's; the effects read it too
    StageModelSet stage_model_set;
    StagePropTables stage_record; // the stage props tables; the World's stage block points here
    StageObjects stage_objects;
    SceneFighter fighters[kFighterSlots]; // 0 from the stage load, 1 to 5 from the reloads
    std::vector<ShadowNode> shadow_nodes; // the fighters' shadow matrices, from their roots
    // Where fighter 0 stands when the scene is drawn without a snapshot: the stage's first
    // entry point.
    float fighter_position[3] = {};
    float fighter_heading = 0.0f; // radians
    // The battle pack's bump, two reflection and rainbow textures; -1 not loaded.
    std::int32_t system_textures[kSystemTextures] = {-1, -1, -1, -1};
    const DanceMotion* dance = nullptr; // played on fighter 0 in place of its motion
    double dance_clocks[2] = {};

    std::int32_t stage = 0;                          // the area selector
    std::int32_t fighter_builds[kFighterSlots] = {}; // build of each slot's model; -1 none
    std::int32_t day = 0;
    std::int32_t frame_count = 0; // scene frames drawn
    bool safe_area = false;
    FxState* effects = nullptr;
    // The HUD's cockpit instruments and panel quads, drawn in the cockpit layer of a one-view
    // fight; none outside a fight.
    const hud::HudCockpitBlock* cockpit = nullptr;
    // The menus' model draws (the Ui's stand list) added after the last view; handed over by
    // the fight draw only while the Ui marks the list filled, else none.
    const SceneDrawList* stand_draws = nullptr;

    // The scene frame's lists, emptied and refilled every frame (or view) so that their
    // storage is kept from frame to frame.
    FrameSettings frame_settings;              // the last frame's, as handed to the renderer
    FrameLighting frame_lighting;              // the last frame's, before any view's lamps
    std::vector<SceneDrawRecord> draw_records; // what the stage and fighter draws append
    std::vector<DrawItem> draw_items;
    std::vector<BillboardVertex> billboard_vertices; // the effects' particles of the view
    DrawBuckets draw_buckets;
    SceneDrawList draw_list;
    TextureKeyIds texture_key_ids;         // the frame's texture lookups by key
    std::vector<SpriteQuad> frame_sprites; // the effects' screen sprites
    std::vector<TextureSlot> frame_sprite_textures;
};

// A fresh scenery's state before the loaders fill it: no fighter models.
void scenery_init(Scenery& scenery);
