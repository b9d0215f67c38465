/*
 * Resets a scenery to an empty state and swaps the model in one of fighter slots 1 to 5, keeping
 * the slot's build number in step with the model that loaded.
 */
#include "battle/scene/scene_services.h"

#include "battle/scene/scenery.h"
#include "model/fighter_load.h"
#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "packs/pack_library.h"

// The scenery's reset and the fighter reload.

void scenery_init(Scenery& scenery)
{
    scenery = Scenery{};
    // Value-initialised builds are 0, which would read as a build, so they become -1, none.
    for (std::int32_t& build : scenery.fighter_builds)
        build = -1;
}

bool fighter_reload(Scenery& scenery, Renderer& renderer, PackLibrary& packs, int slot, std::int32_t build,
                    std::string& error)
{
    if (slot < 1 || slot >= Scenery::kFighterSlots) {
        error = "fighter slot " + std::to_string(slot) + " is not 1 to 5";
        return false;
    }
    if (!fighter_load(scenery.fighters[slot], scenery.fighter_table, build, scenery.manifest, packs, renderer,
                      scenery.texture_cache, error, false))
        return false;
    // Recorded after the load succeeds, so a failed one keeps the old number.
    scenery.fighter_builds[slot] = build;
    return true;
}
