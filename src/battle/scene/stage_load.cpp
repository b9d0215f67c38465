/*
 * Fills a Scenery for one stage in dependency order. The core pack's tables come first, because
 * the model set, the fighter and the moving objects that follow find their assets through the
 * manifest and those tables. The stage and battle textures come last, once the stage's model set
 * has told which texture set it links to. The first step that fails ends the load with false, and
 * what earlier steps wrote stays in the Scenery, so a failed one is partly filled.
 */
#include <cstdio>
#include <string_view>
#include <vector>

#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "battle/scene/stage_lighting_load.h"
#include "battle/scene/stage_model_set_load.h"
#include "battle/scene/stage_objects_load.h"
#include "model/fighter_load.h"
#include "model/scene_textures.h"
#include "model/texture_name_map.h"
#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "packs/pack_library.h"
#include "packs/stage_selector_name.h"
#include "packs/stage_table.h"
#include "world_loaders/stage_props_loader.h"

// Everything the drawing side of a fight needs for one stage selector, read from the core
// pack, the stage pack and the shared "battle" pack; no pack stays open afterwards.

namespace {

constexpr std::string_view kBattlePack = "battle";
// The texture sets every fight names besides the stage's own.
constexpr std::int32_t kFightTextureSets[] = {1557, 1589, 1555};
constexpr std::string_view kSystemTextureNames[Scenery::kSystemTextures] = {
    "textures/systemdata/bump_light.png",
    "textures/systemdata/yurayuraTest.png",
    "textures/systemdata/wave02.png",
    "textures/systemdata/muteki01.png",
};

// The named textures the pack holds, and for the battle pack the four system textures; the
// pack is closed again afterwards.
bool stage_pack_textures_load(Scenery& scenery, Renderer& renderer, PackLibrary& packs, std::string_view name,
                              std::string& error)
{
    const PackFile* pack = packs.get(name, error);
    if (pack == nullptr)
        return false;
    SceneTextureCache& cache = scenery.texture_cache;
    scene_textures_preload(renderer, cache, scenery.texture_names, *pack);
    if (name == kBattlePack) {
        // scene_texture_get takes no pack argument, so the cache has to name it during these
        // calls. It is cleared again before the erase below, or the cache would keep a pointer to
        // a closed pack.
        cache.pack = pack;
        for (int k = 0; k < Scenery::kSystemTextures; ++k)
            scenery.system_textures[k] = scene_texture_get(renderer, cache, kSystemTextureNames[k]);
        cache.pack = nullptr;
    }
    packs.erase(name);
    return true;
}

} // namespace

bool stage_load(Scenery& scenery, Renderer& renderer, PackLibrary& packs, std::int32_t area,
                std::int32_t build, std::string& error, const std::vector<FighterBuild>& extra_builds)
{
    scenery.stage = area;
    const PackFile& core = packs.core();
    if (!pack_load_manifest(core, scenery.manifest, error) ||
        !pack_load_stage_table(core, scenery.stage_table, error) ||
        !stage_lighting_load(core, scenery.lighting, error) ||
        !pack_load_fighter_table(core, scenery.fighter_table, error))
        return false;
    // The same entries the simulation's builds get, so a build id names one build on both sides.
    std::vector<FighterBuild>& builds = scenery.fighter_table.builds;
    // This has to come before fighter_load, which gets this table and may be asked for one of the
    // extra builds. Appending leaves the table's own entries at their positions.
    builds.insert(builds.end(), extra_builds.begin(), extra_builds.end());

    // The model set keeps a pointer to its row inside scenery.stage_table, so that table must not
    // be reloaded or moved while the model set is in use.
    if (!stage_model_set_load(scenery.stage_model_set, scenery.stage_table, area, scenery.manifest, packs,
                              renderer, scenery.texture_cache, error) ||
        !fighter_load(scenery.fighters[0], scenery.fighter_table, build, scenery.manifest, packs, renderer,
                      scenery.texture_cache, error, false))
        return false;
    scenery.fighter_builds[0] = build;
    // The objects likewise keep a pointer to stage_record, which therefore has to be loaded first
    // and stay in place.
    if (!load_stage_props(scenery.stage_record, core, error) ||
        !stage_objects_load(scenery.stage_objects, scenery.stage_record, area, 0, scenery.manifest, packs,
                            renderer, scenery.texture_cache, error))
        return false;

    std::vector<std::int32_t> sets = {scenery.stage_model_set.texture_set};
    sets.insert(sets.end(), std::begin(kFightTextureSets), std::end(kFightTextureSets));
    texture_name_map_fill(scenery.texture_names, scenery.manifest, sets);
    // stage_model_set_load closed the stage pack again, so it is fetched a second time here for
    // the named textures.
    if (!stage_pack_textures_load(scenery, renderer, packs, stage_selector_name(area), error) ||
        !stage_pack_textures_load(scenery, renderer, packs, kBattlePack, error))
        return false;

    // The index is in range here, since stage_model_set_load has already refused an area outside
    // the selectors.
    const StageEntry& stage = scenery.stage_table.stages[std::size_t(area)];
    // A stage without entry points leaves the fighter's position and heading as they were.
    if (!stage.entry_points.empty()) {
        const StageEntryPoint& first = stage.entry_points.front();
        for (int k = 0; k < 3; ++k)
            scenery.fighter_position[k] = first.point[k];
        scenery.fighter_heading = first.yaw;
    }
    std::printf("stage %d %s: %zu objects; fighter at %.2f %.2f %.2f\n", area, stage.name.c_str(),
                stage.objects.size(), double(scenery.fighter_position[0]),
                double(scenery.fighter_position[1]), double(scenery.fighter_position[2]));
    return true;
}
