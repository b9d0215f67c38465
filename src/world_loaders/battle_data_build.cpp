/*
 * Builds the BattleData of one fight from the packs and hands it to the World. battle_data_build
 * creates the object and has build_stage fill it: core tables first, then the AI tables, collision
 * and entry points of the chosen stage, and last the leg motions and poses of the builds taking
 * part. Each stage relies on tables loaded before it, so the order matters. Apart from the ending
 * scene, a loader that reports failure stops the build with its reason in error.
 */
#include "world_loaders/battle_data_build.h"

#include "packs/asset_manifest.h"
#include "packs/collision_grid.h"
#include "packs/fighter_table.h"
#include "packs/pack_file.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/stage_selector_name.h"
#include "packs/stage_table.h"
#include "tables/rand_table_load.h"
#include "world/data/battle_data.h"
#include "world/world.h"
#include "world_loaders/ai_tables_loader.h"
#include "world_loaders/core_part_tables_loader.h"
#include "world_loaders/fighter_assets.h"
#include "world_loaders/fighter_models_build.h"
#include "world_loaders/fighter_motion_sets.h"
#include "world_loaders/lock_target_parts.h"
#include "world_loaders/scene_cameras.h"
#include "world_loaders/scene_ending_loader.h"
#include "world_loaders/stage_camera_rails.h"
#include "world_loaders/stage_collision.h"
#include "world_loaders/weapon_tables_loader.h"

namespace {

constexpr std::int32_t kLastSelector = 7;
// The root motions of every leg class the fight's builds stand on, each class once.
bool load_leg_motions(BattleData& data, PackLibrary& packs, const AssetManifest& manifest,
                      const std::vector<std::int32_t>& builds, const std::vector<std::int32_t>& leg_motions,
                      std::string& error)
{
    const std::vector<FighterBuildRecord>& records = data.core.builds;
    const std::vector<BattleLegRow>& legs = data.core.legs;
    // The loop below falls back to row 0 of both tables, so each needs at least one row. With
    // either one empty there is nothing to look up, and that counts as success.
    if (records.empty() || legs.empty())
        return true;
    for (const std::int32_t id : builds) {
        // An id outside the records stands for record 0, and a leg outside the table for leg row
        // 0. With 50 records, id 50 or -1 therefore loads the motions that record 0 needs.
        const bool known = id >= 0 && std::size_t(id) < records.size();
        const FighterBuildRecord& build = records[known ? std::size_t(id) : 0];
        const bool leg_known = build.leg >= 0 && std::size_t(build.leg) < legs.size();
        const std::int32_t leg_class = legs[leg_known ? std::size_t(build.leg) : 0].geometry;
        // A class outside the array is passed over without an error. The motions_loaded test lets
        // several builds on the same leg class share one load.
        if (leg_class < 0 || leg_class >= LegClassRecord::kClasses ||
            data.leg_classes[leg_class].motions_loaded != 0)
            continue;
        // A class past the end of the list gets -1 as its motion set.
        const std::int32_t motions =
            std::size_t(leg_class) < leg_motions.size() ? leg_motions[std::size_t(leg_class)] : -1;
        // The loader keeps the text it is given for an id the manifest lacks: say which entry
        // of which file holds it.
        if (manifest.find(motions) == manifest.end())
            error = std::string(kFighterAssetsSource) + " leg-motions entry " + std::to_string(leg_class) +
                    " names motion set " + std::to_string(motions) + ", which the manifest doesn't list";
        if (!load_fighter_motion_sets(data, packs, manifest, leg_class, motions, error))
            return false;
    }
    return true;
}

} // namespace

bool build_stage(BattleData& data, PackLibrary& packs, std::int32_t area,
                 const std::vector<std::int32_t>& builds, std::string& error,
                 const std::vector<FighterBuildRecord>& extra_builds)
{
    const PackFile& core = packs.core();
    AssetManifest manifest;
    StageTable stages;
    if (!pack_load_manifest(core, manifest, error) || !pack_load_stage_table(core, stages, error) ||
        !load_core_part_tables(data.core, core, error) || !load_weapon_tables(data.weapons, core, error))
        return false;
    std::vector<std::int32_t> leg_motions;
    if (!load_fighter_assets(data, core, leg_motions, error) ||
        !load_stage_scene_cameras(data.scene_roots, core, error))
        return false;
    // A stage without an ending scene still fights.
    if (!load_scene_ending(data.scene_ending, core, error))
        error.clear();
    // Runs whether or not the ending loaded, working from whatever scene_ending holds by then.
    data.lock_target_parts = lock_target_parts_from_ending(data.scene_ending);
    // Appended behind the table's own builds, so their ids carry on from there: with 50 table
    // records, the first extra build is id 50. This has to precede load_leg_motions, which looks
    // ids up in the joined list.
    data.core.builds.insert(data.core.builds.end(), extra_builds.begin(), extra_builds.end());
    data.rand_table = rand_table();

    // An area outside 0..7 falls back to selector 0, which keeps the index into the stage table in
    // range. The error texts below still name the area that was asked for.
    const std::int32_t selector = area >= 0 && area <= kLastSelector ? area : 0;
    if (!load_ai_tables(data.ai, core, packs, selector, error)) {
        error = "AI: " + error;
        return false;
    }
    load_stage_camera_rails(data.camera_rails, core, selector);

    const StageEntry& stage = stages.stages[std::size_t(selector)];
    const PackFile* pack = packs.get(stage_selector_name(selector), error);
    CollisionGrid grid;
    if (pack == nullptr) {
        error = "stage " + std::to_string(area) + " collision: " + error;
        return false;
    }
    // The second loader runs only if the first succeeded, so error holds the reason of the one
    // that failed.
    if (!pack_load_collision_grid(*pack, stage.collision, grid, error) ||
        !load_stage_collision(data.collision, grid, error)) {
        // The grid's own file when the pack names it: the one to extract again.
        const PackEntryRecord* entry = pack_file_find_by_id(*pack, pack_kind_collision_grid, stage.collision);
        // The name is empty when the pack has no such entry or the entry has no name; the message
        // then leaves out the file and keeps just the reason.
        const char* name = entry != nullptr ? pack_file_name_at(*pack, entry->name_offset) : "";
        const std::string file = *name != '\0' ? packs.data_folder() + "/" + name + ": " : std::string();
        error = "stage " + std::to_string(area) + " collision: " + file + error;
        return false;
    }

    // Position and yaw are converted to fixed point once and the result goes into both lists, so
    // an index means the same place in each.
    for (const StageEntryPoint& point : stage.entry_points) {
        BattleEntryPoint fixed_point{};
        for (int k = 0; k < 3; ++k)
            fixed_point.position[k] = fixed::table_number_to_fixed(point.point[k]);
        fixed_point.heading = fixed::table_radians_to_angle(point.yaw);
        data.entry_points.push_back(fixed_point);
        // The fighter reset places fighters from the start-point list: the same points.
        data.start_points.push_back(StartPoint{fixed_point.position[0], fixed_point.position[1],
                                               fixed_point.position[2], fixed_point.heading});
    }

    if (!load_leg_motions(data, packs, manifest, builds, leg_motions, error))
        return false;
    // The extra builds are also passed on as FighterBuild values, in the same order as their
    // records were appended above.
    std::vector<FighterBuild> entries;
    entries.reserve(extra_builds.size());
    for (const FighterBuildRecord& record : extra_builds)
        entries.push_back(fighter_table_build_init(record));
    return build_poses_load(data, packs, manifest, builds, error, entries);
}

// The data is built to one side and given to the World only when complete, so after a failure the
// World keeps the battle_data it had. On success the caller and the World share one object: a
// change made through the returned pointer shows up in the World too.
std::shared_ptr<BattleData> battle_data_build(World& world, const FightRoster& roster, PackLibrary& packs,
                                              std::string& error)
{
    auto data = std::make_shared<BattleData>();
    if (build_stage(*data, packs, world.story.area_selected, roster.build_ids, error, roster.records) &&
        !data->entry_points.empty()) {
        world.battle_data = data;
        return data;
    }
    // Reached with an empty error only when build_stage succeeded but the stage has no entry
    // points. This depends on build_stage clearing the text of a failed ending scene, which would
    // otherwise be reported here as the cause.
    if (error.empty())
        error = "no entry points";
    return nullptr;
}
