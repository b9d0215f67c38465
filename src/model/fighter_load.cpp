#include "model/fighter_load.h"

#include "model/model_meshes_upload.h"
#include "model/texture_blobs.h"

void fighter_meshes_upload(SceneFighter& fighter, const FighterLoadPlan& plan, Renderer& renderer,
                           SceneTextureCache& cache)
{
    for (std::size_t part = 0; part < kFighterPartCount; ++part) {
        model_meshes_upload(renderer, cache, fighter.part_sets[part], fighter.part_meshes[part]);
        fighter.part_present[part] = fighter.part_sets[part].objects.empty() ? 0 : 1;
    }
    fighter.paint_texture = texture_from_blob(renderer, cache, plan.paint);
    if (!fighter.sticker_set.objects.empty()) {
        model_meshes_upload(renderer, cache, fighter.sticker_set, fighter.sticker_meshes);
        fighter.sticker_texture = texture_from_blob(renderer, cache, plan.sticker);
    }
}

bool fighter_load(SceneFighter& fighter, const FighterTable& table, int build, const AssetManifest& manifest,
                  PackLibrary& packs, Renderer& renderer, SceneTextureCache& cache, std::string& error,
                  bool allow_partial)
{
    FighterLoadPlan plan;
    if (!build_report_and_parts(fighter, plan, table, build, manifest, packs, error, allow_partial))
        return false;
    const bool read = fighter_assets_read(fighter, plan);
    if (read)
        fighter_meshes_upload(fighter, plan, renderer, cache);
    else
        error = plan.error;
    fighter_packs_release(plan, packs);
    return read;
}
