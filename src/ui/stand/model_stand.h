#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/scene_fighter.h"
#include "model/scene_texture_cache.h"
#include "model/texture_name_map.h"
#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "packs/pack_library.h"
#include "tables/resolved_build.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/stand/stand_load_calls.h"
#include "ui/stand/stand_load_job.h"
#include "ui/stand/stand_scene_calls.h"
#include "ui/stand/stand_slot.h"

// The machine on the turntable beside the garage and shop menus: one main machine (whole or
// spread out as parts) or one part alone, and up to six slot machines. One per run, for the
// front end's screens; the game thread alone writes it, but for the loader's packs, which a
// running load's thread uses, as its plan reads the manifest and fighter table (set once,
// and the own row only while no load runs). Its machines point into the cache of loaded
// machines, which lives as long as the stand, so it stays where it is.
struct ModelStand {
    static constexpr int kPlaces = 7;
    static constexpr int kSlots = 6;
    static constexpr int kSpreadValues = 36;
    static constexpr std::size_t kUploadBudget = std::size_t(2) << 20;

    ModelStand() = default;
    ModelStand(const ModelStand&) = delete;
    ModelStand& operator=(const ModelStand&) = delete;

    bool ready = false;  // packs and tables loaded; nothing loads or turns before
    bool failed = false; // set once, never cleared: the stand stays empty for the run
    AssetManifest manifest;
    FighterTable fighters; // the last build row is the stand's own, rewritten per load
    SceneTextureCache textures;
    TextureNameMap texture_names;
    // The model viewer layout.
    std::array<std::array<float, 5>, kPlaces> places{}; // x, y, z, yaw (radians), spin (degrees an update)
    std::array<std::array<float, 3>, kPlaces> light_dirs{};
    std::array<float, kSpreadValues> spread_a{};
    std::array<float, kSpreadValues> spread_b{};
    std::vector<std::array<float, 6>> part_places; // x, y, z, rotations about x, y, z
    std::vector<std::int32_t> fit_body;
    std::vector<std::int32_t> fit_leg;
    std::vector<std::int32_t> fit_arm;
    std::vector<std::int32_t> fit_back;
    std::array<std::int32_t, kPlaces> class_point_sets = {-1, -1, -1, -1, -1, -1, -1};
    // Every machine loaded in the run, and the keys that failed; nothing is evicted.
    std::map<std::string, std::unique_ptr<SceneFighter>> loaded;
    std::set<std::string> failed_keys;
    // The one queued load: the newest request wins.
    bool request_pending = false;
    std::string request_key;
    std::array<std::int32_t, 8> request_parts = {-1, -1, -1, -1, -1, -1, 0, -1}; // parts, colour, sticker
    std::string request_row_name;
    bool request_parts_only = false;
    // The loader's own view of the game's packs: the load's thread opens and checks the
    // packs there, off the game thread. Declared before the job, which may still use it.
    PackLibrary loader_packs;
    std::unique_ptr<StandLoadJob> job; // the running load
    // The vertex, index and texture bytes a running load hands the renderer in one update.
    std::size_t upload_budget = kUploadBudget;
    std::int32_t place = 0;
    bool build_changed = false;
    ResolvedBuild build;
    SceneFighter* machine = nullptr;
    bool machine_as_parts = false;
    std::array<bool, 6> part_mask = {};
    std::int32_t single_kind = -1; // 0 body, 1 leg, 2 arm weapon, 3 back weapon
    std::int32_t single_index = 0;
    SceneFighter* single_machine = nullptr;
    std::int32_t single_fit_row = -1;
    std::int32_t single_grow = 0; // 0..15
    float machine_yaw = 0.0f;
    float single_yaw = 0.0f;
    float spin = 0.0f;
    std::array<float, 3> machine_pos = {};
    std::int32_t update_count = 0;
    std::array<StandSlot, kSlots> slots{};
    std::int32_t highlighted = -1;
    SpriteRect drag_rect{340.0f, 96.0f, 640.0f, 330.0f, -1};
    bool dragging = false;
    float drag_last_x = 0.0f;
    float turn = 0.0f;
    bool turning_by_hand = false;
    // The lighting record's two tables: blank, never written.
    std::array<float, 64> blank_light_table{};
    std::array<float, 64> blank_lamp_table{};
    // The scene's load steps and drawing calls the stand goes through. The load steps own
    // the load's thread, which ends (running what is queued) when they go: declared after
    // everything a load's task uses.
    StandLoadCalls calls = stand_scene_load_calls();
    StandSceneCalls scene;
};
