#include "world_loaders/battle_data_build.h"

#include "packs/collision_grid.h"
#include "packs/pack_library.h"
#include "packs/stage_table.h"
#include "tables/rand_table.h"
#include "world/data/battle_data.h"
#include "world/world.h"
#include "world_loaders/core_part_tables_loader.h"
#include "world_loaders/stage_camera_rails.h"
#include "world_loaders/stage_collision.h"
#include "world_loaders/weapon_tables_loader.h"

namespace {

constexpr std::int64_t kAnglePerRadian16 = 683565276; // 2^32 / 2 pi, per 16.16 radian

// Radians to a 32-bit angle through 16.16, as the stage tables' other angles are read.
std::uint32_t heading_of(float yaw)
{
    const std::int64_t v = fixed::table_number_to_fixed(yaw);
    const std::int64_t magnitude = ((v < 0 ? -v : v) * kAnglePerRadian16 + 32768) >> 16;
    return std::uint32_t(v < 0 ? -magnitude : magnitude);
}

} // namespace

std::string stage_pack_name(std::int32_t area)
{
    return "stage_" + std::to_string(area);
}

bool build_stage(BattleData& data, PackLibrary& packs, std::int32_t area,
                 const std::vector<std::int32_t>& builds, std::string& error,
                 const std::vector<FighterBuildRecord>& extra_builds)
{
    (void)builds; // part assets come with the fighter models, loaded by the scene
    if (area < 0 || area > 7)
        area = 0;
    const PackFile& core = packs.core();
    if (!load_core_part_tables(data.core, core, error) || !load_weapon_tables(data.weapons, core, error))
        return false;
    data.builds.insert(data.builds.end(), extra_builds.begin(), extra_builds.end());
    data.rand_table = rand_table();

    StageTable stages;
    if (!pack_load_stage_table(core, stages, error))
        return false;
    const StageEntry& stage = stages.stages[std::size_t(area)];

    const PackFile* pack = packs.get(stage_pack_name(area), error);
    if (pack == nullptr)
        return false;
    CollisionGrid grid;
    if (!pack_load_collision_grid(*pack, stage.collision, grid, error) ||
        !load_stage_collision(data.collision, grid, error))
        return false;
    load_stage_camera_rails(data.camera_rails, core, area);

    for (const StageEntryPoint& point : stage.entry_points) {
        BattleEntryPoint fixed_point{};
        for (int k = 0; k < 3; ++k)
            fixed_point.position[k] = fixed::table_number_to_fixed(point.point[k]);
        fixed_point.heading = heading_of(point.yaw);
        data.entry_points.push_back(fixed_point);
        // The fighter reset places fighters from the start-point list: the same points.
        data.start_points.push_back(StartPoint{fixed_point.position[0], fixed_point.position[1],
                                               fixed_point.position[2], fixed_point.heading});
    }
    return true;
}

std::shared_ptr<BattleData> battle_data_build(World& world, const FightRoster& roster, PackLibrary& packs,
                                              std::string& error)
{
    auto data = std::make_shared<BattleData>();
    if (build_stage(*data, packs, world.story.area_selected, roster.build_ids, error, roster.records) &&
        !data->entry_points.empty()) {
        world.battle_data = data;
        return data;
    }
    if (error.empty())
        error = "no entry points";
    return nullptr;
}
