#include "world_loaders/fighter_models_build.h"

#include <memory>

#include "packs/motion_set.h"
#include "packs/pack_library.h"
#include "world/data/battle_data.h"
#include "world/fighter/track_sample.h"
#include "world_loaders/fighter_models.h"

namespace {

constexpr int kArmA = 0;
constexpr int kArmB = 1;
// Arm motion tables hold one row pair per leg class.
constexpr std::int32_t kArmMotionsPerLegClass = 2;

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

// Decodes one motion set; an id below 0 is no set and no failure.
bool part_motion_set_load(PackLibrary& library, const AssetManifest& manifest, std::int32_t asset,
                          std::unique_ptr<MotionSet>& set, std::string& error)
{
    set.reset();
    if (asset < 0) {
        return true;
    }
    const PackFile* pack = asset_pack_get(library, manifest, asset, error);
    if (pack == nullptr) {
        return false;
    }
    set = std::make_unique<MotionSet>();
    return pack_load_motion_set(*pack, asset, *set, error);
}

bool fighter_model_assemble(FighterModel& model, const FighterTable& table, PackLibrary& library,
                            const AssetManifest& manifest, std::int32_t build_id, std::string& error)
{
    const bool known = build_id >= 0 && static_cast<std::size_t>(build_id) < table.builds.size();
    const std::int32_t entry = known || table.builds.empty() ? build_id : 0;
    const FighterBuild none;
    const FighterBuild& build = table.builds.empty() ? none : table.builds[static_cast<std::size_t>(entry)];

    const std::int32_t body_class = table_entry(table.body_classes, build.body);
    const std::int32_t leg_class = table_entry(table.leg_classes, build.leg);
    const std::int32_t arm_a = table_entry(table.arm_classes, build.weapons[kArmA]);
    const std::int32_t arm_b = table_entry(table.arm_classes, build.weapons[kArmB]);
    std::unique_ptr<MotionSet> legs, body, arm_a_set, arm_b_set;
    if (!part_motion_set_load(library, manifest, table_entry(table.leg_motions, leg_class), legs, error) ||
        !part_motion_set_load(library, manifest, table_entry(table.body_motions, body_class), body, error) ||
        !part_motion_set_load(library, manifest, arm_motion_id(table.arm_a_motions, table, arm_a, leg_class),
                              arm_a_set, error) ||
        !part_motion_set_load(library, manifest, arm_motion_id(table.arm_b_motions, table, arm_b, leg_class),
                              arm_b_set, error)) {
        return false;
    }
    const FighterMotionSets motions{legs.get(), arm_a_set.get(), arm_b_set.get(), body.get()};
    model = fighter_model_from_table(table, entry, motions, 0);
    if (!load_fighter_mount_blocks(model, table, library, manifest, error)) {
        return false;
    }
    model.id = build_id;
    return true;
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

bool build_fighter_models(BattleData& data, PackLibrary& library, const AssetManifest& manifest,
                          const std::vector<std::int32_t>& build_ids, std::string& error,
                          const std::vector<FighterBuildRecord>& extra_builds)
{
    FighterTable table;
    if (!pack_load_fighter_table(library.core(), table, error)) {
        return false;
    }
    for (const FighterBuildRecord& record : extra_builds) {
        table.builds.push_back(fighter_table_build_init(record));
    }
    data.skeleton_nodes.clear();
    skeleton_nodes_from_table(table, data.skeleton_nodes);
    for (const std::int32_t id : build_ids) {
        if (fighter_asset_find(data, id) != nullptr) {
            continue;
        }
        FighterModel model;
        if (!fighter_model_assemble(model, table, library, manifest, id, error)) {
            error = "build " + std::to_string(id) + " pose: " + error;
            return false;
        }
        data.fighter_models.push_back(std::move(model));
    }
    return true;
}
