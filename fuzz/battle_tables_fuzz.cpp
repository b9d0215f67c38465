// Runs the simulation's core-pack table loaders over texts from the input: cut at NUL
// bytes, the pieces become, in order, the core pack's table entries, a route-graph file
// and, from the rest, one motion set that a pack library hands to the motion-set loader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "packs/asset_manifest.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "packs/pack_writer.h"
#include "sexp/sexp.h"
#include "world/data/ai_tables.h"
#include "world/data/battle_data.h"
#include "world/data/camera_rails.h"
#include "world/data/core_part_tables.h"
#include "world/data/scene_ending.h"
#include "world/data/scene_root_tracks.h"
#include "world/data/weapon_tables.h"
#include "world/stage/stage_prop_tables.h"
#include "world_loaders/ai_tables_loader.h"
#include "world_loaders/core_part_tables_loader.h"
#include "world_loaders/fighter_motion_sets.h"
#include "world_loaders/route_graph_loader.h"
#include "world_loaders/scene_cameras.h"
#include "world_loaders/scene_ending_loader.h"
#include "world_loaders/stage_camera_rails.h"
#include "world_loaders/stage_props_loader.h"
#include "world_loaders/weapon_tables_loader.h"

namespace {

// The core pack's table entries, one piece each.
constexpr std::string_view battle_table_entries[] = {
    "tables/bodies.sexp",        "tables/legs.sexp",         "tables/arm_weapons.sexp",
    "tables/back_weapons.sexp",  "tables/chips.sexp",        "tables/options.sexp",
    "tables/gantreks.sexp",      "tables/ai.sexp",           "tables/opponents.sexp",
    "tables/pilots.sexp",        "tables/stage_props.sexp",  "tables/tournaments.sexp",
    "tables/day_schedule.sexp",  "tables/camera_rails.sexp", "tables/scene_ending.sexp",
    "tables/scene_cameras.sexp",
};
constexpr std::size_t battle_route_piece = std::size(battle_table_entries);
constexpr std::size_t battle_piece_count = battle_route_piece + 2;
constexpr std::int32_t battle_motion_set_id = 500;

std::vector<std::uint8_t> battle_bytes_of(std::string_view text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The core pack as a library finds it: a cook plan naming only itself.
bool battle_write_core(PackBuilder& builder, const std::string& packs, const std::string& data,
                       std::string& error)
{
    CookPlan plan;
    plan.packs.push_back(PackPlan{"core", {}});
    const std::uint64_t hash = pack_plan_hash(plan, plan.packs[0]);
    builder.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
    std::uint64_t size = 0;
    return write_pack_file(builder, pack_file_path(packs, "core"), data, hash, size, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, battle_piece_count);
    auto piece = [&](std::size_t i) { return i < pieces.size() ? pieces[i] : std::string_view(); };
    const std::string folder = qt_fuzz::scratch_folder() + "/battle_tables";
    const std::string data_folder = folder + "/data";
    const std::string packs = folder + "/packs";
    qt_fuzz::write_plain(data_folder + "/manifest.sexp", "(manifest)\n");
    qt_fuzz::write_plain(packs + "/.keep", "");

    PackBuilder builder;
    for (std::size_t i = 0; i < std::size(battle_table_entries); ++i) {
        builder.add_entry(pack_kind_sexp, kPackNoId, std::string(battle_table_entries[i]),
                          battle_bytes_of(piece(i)));
    }
    const std::string_view motions = piece(battle_piece_count - 1);
    builder.add_entry(pack_kind_motion_set, battle_motion_set_id, "motions/500", battle_bytes_of(motions));
    std::string error;
    PackLibrary library;
    if (!battle_write_core(builder, packs, data_folder, error) || !library.open(data_folder, packs, error)) {
        __builtin_trap(); // nothing of the input can stop the pack from being written and opened
    }
    const PackFile& core = library.core();

    CorePartTables parts;
    (void)load_core_part_tables(parts, core, error);
    WeaponTables weapons;
    (void)load_weapon_tables(weapons, core, error);
    // The stage pack is not there: the AI loader reads every table, then fails at the graph.
    PackLibrary no_stages;
    AiTables ai;
    (void)load_ai_tables(ai, core, no_stages, 0, error);
    RouteGraph graph;
    (void)read_route_graph_document(graph, bsexp::sexp_parse_text(piece(battle_route_piece)), error);

    StagePropTables props;
    std::vector<std::string> warnings;
    (void)load_stage_props(props, core, error, &warnings);
    const std::int32_t stage = motions.empty() ? 0 : std::int32_t(std::uint8_t(motions[0]) % 8);
    CameraRails rails;
    load_stage_camera_rails(rails, core, stage);
    SceneEnding ending;
    (void)load_scene_ending(ending, core, error);
    SceneRootTracks tracks;
    (void)load_stage_scene_cameras(tracks, core, error);

    // The timing rows pick each slot's track: take them from the motion bytes too.
    BattleData battle;
    LegClassRecord& leg_class = battle.leg_classes[6];
    for (int s = 0; s < LegClassRecord::kMotionSlots; ++s) {
        const std::size_t at = std::size_t(s) + 1;
        leg_class.timing[s].enabled = at < motions.size() ? std::int32_t(std::int8_t(motions[at])) : 0;
    }
    AssetManifest manifest;
    ManifestEntry entry;
    entry.kind = "motion-set";
    entry.pack = "core";
    manifest[battle_motion_set_id] = entry;
    if (load_fighter_motion_sets(battle, library, manifest, 6, battle_motion_set_id, error) &&
        leg_class.motions_loaded != 1) {
        __builtin_trap();
    }
    return 0;
}
