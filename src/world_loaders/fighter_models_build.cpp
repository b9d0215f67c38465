#include "world_loaders/fighter_models_build.h"

#include "packs/cooked_model_set.h"
#include "packs/motion_set.h"
#include "packs/pack_library.h"
#include "world/data/battle_data.h"
#include "world/fighter/track_sample.h"
#include "world_loaders/fighter_models.h"

namespace {

constexpr int kBuildArmA = 0;
constexpr int kBuildArmB = 1;
// Arm motion tables hold one row pair per leg class.
constexpr std::int32_t kArmMotionsPerLegClass = 2;
// The clip maps of a pose record: legs, arm A, arm B, then the body's channels.
constexpr int kLegMotions = 0, kArmAMotions = 1, kArmBMotions = 2, kBodyMotions = 3;

// The arm motion set of an arm class on a leg class; -1 when the class has no motions.
std::int32_t arm_motion_id(const std::vector<std::int32_t>& motions, const FighterTable& table,
                           std::int32_t arm_class, std::int32_t leg_class)
{
    const std::int32_t motion_class = table_entry(table.arm_motion_class, arm_class);
    if (motion_class < 0) {
        return -1;
    }
    return table_entry(motions, motion_class + kArmMotionsPerLegClass * leg_class);
}

} // namespace

FighterBuild fighter_table_build_init(const FighterBuildRecord& record)
{
    FighterBuild build;
    build.body = record.body;
    build.leg = record.leg;
    for (int k = 0; k < 4; ++k) {
        build.weapons[k] = record.weapons[k];
    }
    build.colour = record.color;
    build.sticker = record.sticker;
    return build;
}

std::vector<FighterBuild> fighter_table_builds_init(const std::vector<FighterBuildRecord>& records)
{
    std::vector<FighterBuild> builds;
    builds.reserve(records.size());
    for (const FighterBuildRecord& record : records)
        builds.push_back(fighter_table_build_init(record));
    return builds;
}

const PackFile* asset_pack_get(PackLibrary& library, const AssetManifest& manifest, std::int32_t asset,
                               std::string& error)
{
    const auto entry = manifest.find(asset);
    if (entry == manifest.end() || entry->second.pack.empty()) {
        error = "asset " + std::to_string(asset) + " is in no pack";
        return nullptr;
    }
    return library.get(entry->second.pack, error);
}

bool part_motion_set_load(PackLibrary& library, const AssetManifest& manifest, std::int32_t asset,
                          FixedClipMap& record, std::string& error)
{
    if (asset < 0) {
        return true;
    }
    const PackFile* pack = asset_pack_get(library, manifest, asset, error);
    if (pack == nullptr) {
        return false;
    }
    MotionSet set;
    if (!pack_load_motion_set(*pack, asset, set, error)) {
        return false;
    }
    record = fixed_clip_map_from_motion_set(set);
    return true;
}

bool build_pose_assemble(FighterModel& record, const FighterTable& table, PackLibrary& library,
                         const AssetManifest& manifest, std::int32_t build_id, std::string& error)
{
    record = build_pose_from_table(table, build_id);
    const std::int32_t leg_class = record.leg_class;
    if (!part_motion_set_load(library, manifest, table_entry(table.leg_motions, leg_class),
                              record.clip_maps[kLegMotions], error) ||
        !part_motion_set_load(library, manifest, table_entry(table.body_motions, record.body_class),
                              record.clip_maps[kBodyMotions], error) ||
        !part_motion_set_load(
            library, manifest,
            arm_motion_id(table.arm_a_motions, table, record.slot_classes[kBuildArmA], leg_class),
            record.clip_maps[kArmAMotions], error) ||
        !part_motion_set_load(
            library, manifest,
            arm_motion_id(table.arm_b_motions, table, record.slot_classes[kBuildArmB], leg_class),
            record.clip_maps[kArmBMotions], error)) {
        return false;
    }
    for (int k = 0; k < FighterModel::kMounts; ++k) {
        const std::int32_t model_set = table_entry(slot_model_list(table, k), record.slot_classes[k]);
        if (model_set < 0) {
            continue;
        }
        const PackFile* pack = asset_pack_get(library, manifest, model_set, error);
        if (pack == nullptr) {
            return false;
        }
        CookedModelSet set;
        if (!pack_load_model_set(*pack, model_set, set, error)) {
            return false;
        }
        const std::vector<MountBlock> points = mount_blocks_from_model_set(set);
        record.blocks[k].insert(record.blocks[k].end(), points.begin(), points.end());
    }
    return true;
}

bool build_poses_load(BattleData& data, PackLibrary& library, const AssetManifest& manifest,
                      const std::vector<std::int32_t>& build_ids, std::string& error,
                      const std::vector<FighterBuild>& entries)
{
    FighterTable table;
    if (!pack_load_fighter_table(library.core(), table, error)) {
        return false;
    }
    table.builds.insert(table.builds.end(), entries.begin(), entries.end());
    data.skeleton_nodes.clear();
    skeleton_nodes_from_table(table, data.skeleton_nodes);
    for (const std::int32_t id : build_ids) {
        if (build_pose_find(data, id) != nullptr) {
            continue;
        }
        FighterModel record;
        if (!build_pose_assemble(record, table, library, manifest, id, error)) {
            error = "build " + std::to_string(id) + " pose: " + error;
            return false;
        }
        data.fighter_models.push_back(std::move(record));
    }
    return true;
}
