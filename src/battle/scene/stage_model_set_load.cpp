/*
 * Loads one stage's static model set in three stages: the row and manifest entry are looked up,
 * the pack's objects are uploaded, and the animated meshes are built from the result. A failure
 * leaves the fields written so far in out.
 */
#include "battle/scene/stage_model_set_load.h"

#include "battle/scene/stage_anim_meshes.h"
#include "model/model_meshes_upload.h"
#include "packs/pack_library.h"
#include "packs/stage_selector_name.h"
#include "packs/stage_table.h"

bool stage_model_set_load(StageModelSet& out, const StageTable& table, std::int32_t selector,
                          const AssetManifest& manifest, PackLibrary& packs, Renderer& renderer,
                          SceneTextureCache& cache, std::string& error)
{
    // The unsigned cast catches negative selectors too: -1 becomes 4294967295.
    if (std::uint32_t(selector) >= kStageSelectorCount) {
        error = "no stage selector " + std::to_string(selector);
        return false;
    }
    const StageEntry& row = table.stages[std::size_t(selector)];
    out.selector = selector;
    out.row = &row;
    out.lod_mid = table.mid;
    out.lod_far = table.far;

    const auto asset = manifest.find(row.model_set);
    if (asset == manifest.end()) {
        error = "the manifest has no model set " + std::to_string(row.model_set) + " (stage row " +
                std::to_string(selector) + " of " + kStageSceneSource + ")";
        return false;
    }
    const std::string pack_name = stage_selector_name(selector);
    const PackFile* pack = packs.get(pack_name, error);
    if (pack == nullptr || !pack_load_model_set(*pack, row.model_set, out.model_set, error)) {
        packs.erase(pack_name);
        return false;
    }
    // Drawing subtracts this number from global object numbers to get indexes into the set.
    out.model_set.first_slot = asset->second.first_slot;
    out.texture_set = asset->second.texture_set;
    const auto set = manifest.find(out.texture_set);
    out.texture_base = set != manifest.end() ? set->second.first_slot : 0;

    // The upload finds its textures through cache.pack, which is cleared before the pack is closed
    // so that it does not dangle.
    cache.pack = pack;
    const bool uploaded = model_meshes_upload(renderer, cache, out.model_set, out.meshes);
    cache.pack = nullptr;
    packs.erase(pack_name);
    if (!uploaded)
        return false;
    // Needs the mesh ids the upload has just filled in.
    stage_anim_meshes_build(out.anim, row, out.model_set, out.meshes.mesh_ids, renderer);
    return true;
}
