#pragma once

#include <functional>
#include <future>
#include <string>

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
    using Read = std::function<bool(SceneFighter&, FighterLoadPlan&)>;

    std::function<bool(SceneFighter&, FighterLoadPlan&, const FighterTable&, int, const AssetManifest&,
                       PackLibrary&, std::string&, bool)>
        plan;
    Read read; // on the load's thread
    std::function<void(SceneFighter&, const FighterLoadPlan&, Renderer&, SceneTextureCache&)> upload;
    std::function<void(FighterLoadPlan&, PackLibrary&)> release;
    // Runs the task on a thread of its own; may throw std::system_error when none starts.
    std::function<std::future<bool>(std::function<bool()>)> start;
};

// build_report_and_parts, fighter_assets_read, fighter_meshes_upload, fighter_packs_release
// and std::async with the policy that always starts a thread.
StandLoadCalls stand_scene_load_calls();
