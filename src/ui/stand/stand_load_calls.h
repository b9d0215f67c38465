#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <string>

#include "model/fighter_load.h"
#include "model/fighter_load_plan.h"
#include "model/scene_fighter.h"
#include "model/scene_texture_cache.h"
#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"

class PackLibrary;
struct Renderer;

// The scene's four load steps and the thread start, as the stand calls them. The stand
// uses the scene's own; tests put in steps with their own latency and failures.
struct StandLoadCalls {
    using Plan = std::function<bool(SceneFighter&, FighterLoadPlan&, const FighterTable&, int,
                                    const AssetManifest&, PackLibrary&, std::string&, bool)>;
    using Read = std::function<bool(SceneFighter&, FighterLoadPlan&)>;

    Plan plan; // on the load's thread with the loader's packs, else on the game thread
    Read read; // on the load's thread
    // One step of the upload within a byte budget; true once the machine is up.
    std::function<bool(SceneFighter&, FighterLoadPlan&, Renderer&, SceneTextureCache&, FighterUploadProgress&,
                       std::size_t)>
        upload;
    std::function<void(FighterLoadPlan&, PackLibrary&)> release;
    // On the load's thread after the read, with the loader's packs: closes them there, so
    // that they unmap off the game thread.
    std::function<void(FighterLoadPlan&, PackLibrary&)> close;
    // Runs the task on a background thread; may throw std::system_error when none starts.
    std::function<std::future<bool>(std::function<bool()>)> start;
};

// build_report_and_parts, fighter_assets_read then fighter_mesh_bytes_stage,
// fighter_meshes_upload_step, fighter_packs_release, fighter_packs_close and a
// StandLoadWorker that the copies of these calls share.
StandLoadCalls stand_scene_load_calls();
