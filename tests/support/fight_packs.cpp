#include "support/fight_packs.h"

#include <cstdint>
#include <vector>

#include "packs/collision_grid.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_writer.h"
#include "packs/stage_table.h"

namespace qt_test {

namespace {

constexpr std::int32_t kCollisionId = 7;

std::vector<std::uint8_t> stage_table_bytes(int entry_points, float yaw)
{
    StageTable table;
    StageEntry& stage = table.stages[0];
    stage.name = "yard";
    stage.collision = kCollisionId;
    for (int i = 0; i < entry_points; ++i)
        stage.entry_points.push_back(StageEntryPoint{{float(i) * 10.0f, 0.0f, -5.0f}, yaw});
    PackEntryWriter writer;
    encode_stage_table_payload(writer, table);
    return writer.bytes;
}

std::vector<std::uint8_t> collision_bytes()
{
    CollisionGrid grid;
    grid.asset = kCollisionId;
    grid.cells.assign(32 * 4 * 32, -1);
    grid.floor_cells.assign(32 * 32, -1);
    grid.surface_bits[1] = 1;
    PackEntryWriter writer;
    encode_collision_grid_payload(writer, grid);
    return writer.bytes;
}

} // namespace

std::map<std::string, std::string> FightPacks::fight_tables()
{
    return {
        {"bodies.sexp",
         "(body (body_class 1) (weight (curve 10 0 0 0 -1)) (durability (curve 3000 0 0 0 -1)))"},
        {"legs.sexp", "(leg (geometry 3) (weight (curve 20 0 0 0 -1)) (durability (curve 500 0 0 0 -1)))"},
        {"arm_weapons.sexp", "(weapon (weight (curve 5 0 0 0 -1)))"},
        {"back_weapons.sexp", "(weapon (weight (curve 6 0 0 0 -1)))"},
        {"chips.sexp", "(chip (weight (curve 1 0 0 0 -1)))"},
        {"options.sexp", "(option (weight 0.5))"},
        {"gantreks.sexp", "(gantrek (body 0 0) (leg 0 0))"},
        {"stage_props.sexp", "(stage-props (selector 0) (placements (prop (model 1))))\n"
                             "(route (address 0x100) (segment (0 0 0) (1 0 0) (2 0 0) (3 0 0)))"},
        {"tournaments.sexp", ""},
        {"day_schedule.sexp", ""},
    };
}

bool FightPacks::write(std::string& error)
{
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(cooked);
    CookPlan plan;
    plan.packs.push_back(PackPlan{"core", {}});
    plan.packs.push_back(PackPlan{"stage_0", {}});

    PackBuilder core;
    for (const auto& [name, text] : tables) {
        core.add_entry(pack_kind_sexp, kPackNoId, "tables/" + name,
                       std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    core.add_entry(pack_kind_stage_table, kPackNoId, "stages", stage_table_bytes(entry_points, entry_yaw));
    core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));

    PackBuilder stage;
    stage.add_entry(pack_kind_collision_grid, kCollisionId, "collision", collision_bytes());
    for (const auto& [name, text] : stage_entries)
        stage.add_entry(pack_kind_sexp, kPackNoId, name, std::vector<std::uint8_t>(text.begin(), text.end()));

    std::uint64_t size = 0;
    return write_pack_file(core, pack_file_path(cooked.string(), "core"), data.string(),
                           pack_plan_hash(plan, plan.packs[0]), size, error) &&
           write_pack_file(stage, pack_file_path(cooked.string(), "stage_0"), data.string(),
                           pack_plan_hash(plan, plan.packs[1]), size, error) &&
           library.open(data.string(), cooked.string(), error);
}

} // namespace qt_test
