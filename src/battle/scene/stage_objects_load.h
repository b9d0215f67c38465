#pragma once

#include <cstdint>
#include <string>

#include "battle/scene/stage_objects.h"
#include "model/scene_texture_cache.h"
#include "packs/asset_manifest.h"

class PackLibrary;
struct Renderer;
struct StagePropTables;

// Fills objects afresh for the selector: the props', supply craft's, sky craft's and crates'
// model sets, the glow quad, the crate, moon and screen textures and the screen meshes, and
// places the sky craft. false with the reason in error.
bool stage_objects_load(StageObjects& objects, const StagePropTables& tables, std::int32_t selector,
                        std::int32_t day, const AssetManifest& manifest, PackLibrary& packs,
                        Renderer& renderer, SceneTextureCache& cache, std::string& error);
// Loads the model set of that manifest id with its meshes and its texture set's textures, and
// maps its object numbers. false with the reason in error.
bool stage_objects_add_model_set(StageObjects& objects, std::int32_t id, const AssetManifest& manifest,
                                 PackLibrary& packs, Renderer& renderer, SceneTextureCache& cache,
                                 std::string& error);
// The texture of a global texture number, from the first texture set of the manifest that
// numbers it; -1 when none does or its pack cannot be opened ("stage: %s" on stderr).
std::int32_t stage_texture_by_number(const AssetManifest& manifest, PackLibrary& packs, Renderer& renderer,
                                     SceneTextureCache& cache, std::int32_t number);
