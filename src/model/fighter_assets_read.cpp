/*
 * Reads a planned fighter's part models, paint, sticker and motions, in that order, from the packs
 * the plan holds. A failed part or motion ends the read with its reason in the plan's error, and
 * what was read before it stays in the fighter. A failed sticker is dropped and the read goes on.
 */
#include <cstdio>

#include <SDL3/SDL_log.h>

#include "model/fighter_load.h"
#include "model/texture_blobs.h"
#include "packs/pack_file.h"

namespace {

// The draw gives every range the fighter's paint: no section keeps a texture of its own.
void texture_names_clear(CookedModelSet& set)
{
    for (ModelObject& object : set.objects) {
        for (ModelSection& section : object.sections)
            section.texture_name.clear();
    }
}

// Which part's pack each motion set is read from, by FighterMotion.
constexpr FighterPart kMotionPacks[kFighterMotionCount] = {kPartLeg, kPartBody, kPartLeg, kPartLeg};

} // namespace

bool fighter_assets_read(SceneFighter& fighter, FighterLoadPlan& plan)
{
    for (std::size_t part = 0; part < kFighterPartCount; ++part) {
        // A skipped part is no failure: its set is left as it was, and the upload marks a part
        // with an empty set as not present.
        if (plan.part_models[part] < 0 || plan.part_packs[part] == nullptr)
            continue;
        if (!pack_load_model_set(*plan.part_packs[part], plan.part_models[part], fighter.part_sets[part],
                                 plan.error))
            return false;
        texture_names_clear(fighter.part_sets[part]);
    }
    texture_blob_read(plan.paint);
    if (plan.sticker_model >= 0 && plan.part_packs[kPartBody] != nullptr) {
        if (pack_load_model_set(*plan.part_packs[kPartBody], plan.sticker_model, fighter.sticker_set,
                                plan.error)) {
            texture_names_clear(fighter.sticker_set);
            texture_blob_read(plan.sticker);
        } else {
            // A missing sticker is not an error.
            SDL_Log("sticker: %s", plan.error.c_str());
            // The upload takes an empty set to mean no sticker and then passes over the sticker's
            // texture too.
            fighter.sticker_set = CookedModelSet{};
            plan.sticker = TextureBlob{};
            // Cleared so that a read that ends well does not carry the sticker's message.
            plan.error.clear();
        }
    }
    for (std::size_t motion = 0; motion < kFighterMotionCount; ++motion) {
        // Motion 1 comes from the body's pack and motions 0, 2 and 3 from the leg's.
        const auto& pack = plan.part_packs[kMotionPacks[motion]];
        if (plan.motion_ids[motion] < 0 || pack == nullptr)
            continue;
        if (!pack_load_motion_set(*pack, plan.motion_ids[motion], fighter.motions[motion], plan.error))
            return false;
    }
    return true;
}
