/*
 * Takes a fighter from plan to renderer: plan, read, upload, release. The upload is a stage
 * machine whose place is kept in the progress record between calls, and the one-call upload is the
 * same machine run without a practical limit. The stages follow a fixed order, which settles the
 * order in which renderer objects are created.
 */
#include "model/fighter_load.h"

#include <cstdint>

#include "model/model_meshes_upload.h"
#include "model/texture_blobs.h"

// Must run after the read, since it works from the sets filled there.
void fighter_mesh_bytes_stage(const SceneFighter& fighter, FighterLoadPlan& plan)
{
    for (std::size_t part = 0; part < kFighterPartCount; ++part)
        plan.part_bytes[part] = model_mesh_bytes(fighter.part_sets[part]);
    plan.sticker_bytes = model_mesh_bytes(fighter.sticker_set);
}

void fighter_meshes_upload(SceneFighter& fighter, FighterLoadPlan& plan, Renderer& renderer,
                           SceneTextureCache& cache)
{
    FighterUploadProgress progress;
    fighter_meshes_upload_step(fighter, plan, renderer, cache, progress, SIZE_MAX);
}

bool fighter_meshes_upload_step(SceneFighter& fighter, FighterLoadPlan& plan, Renderer& renderer,
                                SceneTextureCache& cache, FighterUploadProgress& progress, std::size_t budget)
{
    using Stage = FighterUploadProgress;
    std::size_t spent = 0;
    // With six parts, stages 0 to 5 are the part sets, 6 the paint, 7 the sticker's meshes, 8 its
    // texture and 9 the end.
    while (progress.stage < Stage::kDone && spent < budget) {
        const std::size_t stage = progress.stage;
        if (stage < kFighterPartCount) {
            const CookedModelSet& set = fighter.part_sets[stage];
            progress.object =
                model_meshes_upload_some(renderer, cache, set, fighter.part_meshes[stage], progress.object,
                                         spent, budget, plan.part_bytes[stage]);
            // Objects are left over, so the stage stays and the next call goes on from this
            // object.
            if (progress.object < set.objects.size())
                break;
            // Reached only when the whole set is up; an empty set passes straight through and
            // counts as not present.
            fighter.part_present[stage] = set.objects.empty() ? 0 : 1;
        } else if (stage == Stage::kPaint) {
            fighter.paint_texture = texture_from_blob(renderer, cache, plan.paint);
            spent += plan.paint.bytes.size();
        } else if (stage == Stage::kSticker) {
            if (fighter.sticker_set.objects.empty()) {
                // Jumps over the texture stage; the break also skips the increment below, which
                // would carry the stage past the end.
                progress.stage = Stage::kDone;
                break;
            }
            progress.object =
                model_meshes_upload_some(renderer, cache, fighter.sticker_set, fighter.sticker_meshes,
                                         progress.object, spent, budget, plan.sticker_bytes);
            if (progress.object < fighter.sticker_set.objects.size())
                break;
        } else {
            fighter.sticker_texture = texture_from_blob(renderer, cache, plan.sticker);
            spent += plan.sticker.bytes.size();
        }
        progress.stage += 1;
        // The object index belongs to one set, so the next stage starts from 0.
        progress.object = 0;
    }
    return progress.stage >= Stage::kDone;
}

bool fighter_load(SceneFighter& fighter, const FighterTable& table, int build, const AssetManifest& manifest,
                  PackLibrary& packs, Renderer& renderer, SceneTextureCache& cache, std::string& error,
                  bool allow_partial)
{
    FighterLoadPlan plan;
    // A failed plan has already closed its packs, so there is nothing to release here.
    if (!build_report_and_parts(fighter, plan, table, build, manifest, packs, error, allow_partial))
        return false;
    const bool read = fighter_assets_read(fighter, plan);
    if (read)
        fighter_meshes_upload(fighter, plan, renderer, cache);
    else
        error = plan.error;
    // Runs after a good or a failed read, and last, because it empties the plan that the upload
    // and the error copy still need.
    fighter_packs_release(plan, packs);
    return read;
}
