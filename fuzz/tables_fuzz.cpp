// Runs the table loaders and the simulation's table loaders over texts from the input:
// cut at NUL bytes, the pieces become, in order, the data folder's table files and the
// core pack's table entries. Collision grid and motion set entries are fuzzed by the entry
// target; their conversions for the fight run here over whatever decodes from the last piece.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "packs/collision_grid.h"
#include "packs/motion_set.h"
#include "packs/pack_file.h"
#include "packs/pack_writer.h"
#include "tables/rand_table_load.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "world/data/battle_data.h"
#include "world_loaders/fighter_assets.h"
#include "world_loaders/fighter_motion_sets.h"
#include "world_loaders/stage_camera_tables.h"
#include "world_loaders/stage_collision.h"

namespace {

// The data folder's tables, read by the roster and schedule readers.
constexpr std::string_view data_files[] = {
    "tables/bodies.sexp",
    "tables/legs.sexp",
    "tables/arm_weapons.sexp",
    "tables/back_weapons.sexp",
    "tables/chips.sexp",
    "tables/options.sexp",
    "tables/opponents.sexp",
    "tables/pilots.sexp",
    "tables/event_triggers.sexp",
    "tables/tournaments.sexp",
    "tables/tournament_rules.sexp",
    "tables/day_schedule.sexp",
    "tables/opponent_pools.sexp",
    "tables/tournament_groups.sexp",
};
// The core pack's table entries.
constexpr std::string_view pack_entries[] = {
    "tables/rand_table.sexp",
    "tables/scene_cameras.sexp",
    "tables/camera_rails.sexp",
    "tables/fighter_assets.sexp",
};
constexpr std::size_t piece_count = std::size(data_files) + std::size(pack_entries) + 1;

std::vector<std::uint8_t> bytes_of(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, piece_count);
    auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string_view(); };
    const std::string folder = qt_fuzz::scratch_folder() + "/tables";
    const std::string data_folder = folder + "/data";
    for (std::size_t i = 0; i < std::size(data_files); ++i) {
        qt_fuzz::write_plain(data_folder + "/" + std::string(data_files[i]), piece(i));
    }
    PackBuilder builder;
    for (std::size_t i = 0; i < std::size(pack_entries); ++i) {
        builder.add_entry(pack_kind_sexp, kPackNoId, std::string(pack_entries[i]),
                          bytes_of(piece(std::size(data_files) + i)));
    }
    const std::string_view binary = piece(piece_count - 1);
    builder.add_entry(pack_kind_collision_grid, 0, "", bytes_of(binary));
    builder.add_entry(pack_kind_motion_set, 0, "", bytes_of(binary));
    const std::string path = folder + "/core.pack";
    std::uint64_t file_size = 0;
    std::string error;
    PackFile core;
    if (!write_pack_file(builder, path, data_folder, 0, file_size, error) ||
        !pack_file_open(path, core, error)) {
        __builtin_trap(); // nothing of the input can stop the pack from being written
    }

    RosterTables roster;
    (void)load_roster_tables(roster, data_folder, error);
    ScheduleTables schedule;
    (void)load_schedule_tables(schedule, data_folder, error);
    (void)load_rand_table(core, error);
    StageCameraTables cameras;
    (void)load_battle_camera_tables(cameras, core, error);
    BattleData battle;
    std::vector<std::int32_t> leg_motions;
    (void)load_fighter_assets(battle, core, leg_motions, error);

    CollisionGrid grid;
    if (pack_load_collision_grid(core, 0, grid, error)) {
        BattleCollisionGrid fixed;
        (void)load_stage_collision(fixed, grid, error);
    }
    MotionSet motions;
    if (pack_load_motion_set(core, 0, motions, error)) {
        for (const std::vector<MotionTrack>& clip : motions.clips) {
            for (const MotionTrack& track : clip) {
                for (int axis = 0; axis < 3; ++axis) {
                    (void)curve_to_fixed(track.rotate[axis]);
                    (void)curve_to_fixed(track.translate[axis]);
                }
            }
        }
    }
    return 0;
}
