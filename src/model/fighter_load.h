#pragma once

#include <cstddef>
#include <string>

#include "model/fighter_load_plan.h"
#include "model/scene_fighter.h"
#include "model/scene_texture_cache.h"
#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"

class PackLibrary;
struct Renderer;

// A fighter assembled from a build in one call on the main thread: planned, read, uploaded,
// and its packs closed again. false with the reason in error; allow_partial lets a build
// without body or legs through.
bool fighter_load(SceneFighter& fighter, const FighterTable& table, int build, const AssetManifest& manifest,
                  PackLibrary& packs, Renderer& renderer, SceneTextureCache& cache, std::string& error,
                  bool allow_partial);

// The planning step (main thread): classes, the report line on standard output, the packs
// held and the ids to read. On a failure every pack it opened is closed again.
bool build_report_and_parts(SceneFighter& fighter, FighterLoadPlan& plan, const FighterTable& table,
                            int build, const AssetManifest& manifest, PackLibrary& packs, std::string& error,
                            bool allow_partial);
// The reading step: touches only the two records and the bytes of the plan's packs, which it
// holds, so it may run on a worker thread. A failure leaves its reason in the plan's error.
bool fighter_assets_read(SceneFighter& fighter, FighterLoadPlan& plan);
// After a good read, on the same thread: the meshes' bytes of every set made ready in the
// plan, so that the upload only hands them to the renderer.
void fighter_mesh_bytes_stage(const SceneFighter& fighter, FighterLoadPlan& plan);
// The upload step (main thread): meshes of every part and the sticker, paint and sticker
// textures. The plan's staged bytes, where it has them, are taken.
void fighter_meshes_upload(SceneFighter& fighter, FighterLoadPlan& plan, Renderer& renderer,
                           SceneTextureCache& cache);

// How far a fighter's upload in steps has come: the six part sets, the paint, the sticker
// set, the sticker's texture, in fighter_meshes_upload's order.
struct FighterUploadProgress {
    static constexpr std::size_t kPaint = kFighterPartCount;
    static constexpr std::size_t kSticker = kPaint + 1;
    static constexpr std::size_t kStickerTexture = kSticker + 1;
    static constexpr std::size_t kDone = kStickerTexture + 1;
    std::size_t stage = 0;
    std::size_t object = 0; // the next object of the stage's set
};
// One step of fighter_meshes_upload from where progress stands: objects and textures while
// the bytes they hand the renderer stay below budget (always at least one). true once the
// whole fighter is up; the ids are those of one whole upload when nothing else creates
// renderer objects between the steps.
bool fighter_meshes_upload_step(SceneFighter& fighter, FighterLoadPlan& plan, Renderer& renderer,
                                SceneTextureCache& cache, FighterUploadProgress& progress,
                                std::size_t budget);
// Closes every pack the plan opened and returns it to its empty state (main thread).
void fighter_packs_release(FighterLoadPlan& plan, PackLibrary& packs);
// After the read, on the thread that owns packs: closes the plan's packs there and lets go
// of its holds, keeping what was read (the read's bytes are copies). The packs unmap on
// this thread when no other hold is left; a later fighter_packs_release closes nothing.
void fighter_packs_close(FighterLoadPlan& plan, PackLibrary& packs);
