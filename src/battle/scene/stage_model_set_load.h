#pragma once

#include <cstdint>
#include <string>

#include "battle/scene/stage_model_set.h"
#include "model/scene_texture_cache.h"
#include "packs/asset_manifest.h"
#include "packs/stage_table.h"

class PackLibrary;
struct Renderer;

// Loads the selector's model set from its stage pack (its stage selector name), uploads its
// meshes and textures through cache and builds its animated meshes; the pack is closed again
// in every case. False with the reason in error: "no stage selector N" for a selector outside
// 0..7, "the manifest has no model set N", or the pack store's text.
bool stage_model_set_load(StageModelSet& out, const StageTable& table, std::int32_t selector,
                          const AssetManifest& manifest, PackLibrary& packs, Renderer& renderer,
                          SceneTextureCache& cache, std::string& error);
