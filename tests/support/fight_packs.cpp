#include "support/fight_packs.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "make_sample_data/sample_ui.h"
#include "packs/asset_manifest.h"
#include "packs/collision_grid.h"
#include "packs/cook_plan.h"
#include "packs/cook_plan_entry.h"
#include "packs/cooked_model_set.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_builder.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_writer.h"
#include "packs/stage_table.h"
#include "support/menu_files.h"

namespace qt_test {

namespace {

// The fighter-asset table names one leg motion set per leg class.
constexpr int kLegClasses = 21;

std::vector<std::uint8_t> stage_table_bytes(int entry_points, float yaw, std::int32_t collision)
{
    StageTable table;
    StageEntry& stage = table.stages[0];
    stage.name = "yard";
    stage.model_set = FightPacks::kStageModelSet;
    stage.collision = collision;
    for (int i = 0; i < entry_points; ++i)
        stage.entry_points.push_back(StageEntryPoint{{float(i) * 10.0f, 0.0f, -5.0f}, yaw});
    PackEntryWriter writer;
    encode_stage_table_payload(writer, table);
    return writer.bytes;
}

// One object of one triangle, drawn by the stage row's one object.
std::vector<std::uint8_t> stage_model_bytes(std::int32_t id)
{
    CookedModelSet set;
    set.asset = id;
    ModelObject object;
    object.slot = 0;
    for (int v = 0; v < 3; ++v) {
        ModelVertex vertex{};
        vertex.position[0] = float(v);
        vertex.colour[3] = 255;
        object.vertices.push_back(vertex);
    }
    object.indices = {0, 1, 2};
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    object.nodes.push_back(node);
    set.objects.push_back(std::move(object));
    PackEntryWriter writer;
    encode_model_set_payload(writer, set);
    return writer.bytes;
}

// The battle pack's system textures: one BC1 block each.
constexpr const char* kSystemTextureNames[] = {
    "textures/systemdata/bump_light.png", "textures/systemdata/yurayuraTest.png",
    "textures/systemdata/wave02.png", "textures/systemdata/muteki01.png"};

void add_system_texture(PackBuilder& pack, const char* name)
{
    PackBuilderEntry& entry =
        pack.add_entry(pack_kind_texture, kPackNoId, name, std::vector<std::uint8_t>(8, 0x55));
    entry.record.kind_words[0] = kPackTextureBc1;
    entry.record.kind_words[1] = 4;
    entry.record.kind_words[2] = 4;
    entry.record.kind_words[3] = 1;
}

std::vector<std::uint8_t> collision_bytes()
{
    CollisionGrid grid;
    grid.asset = FightPacks::kCollisionGrid;
    grid.cells.assign(32 * 4 * 32, -1);
    grid.floor_cells.assign(32 * 32, -1);
    grid.surface_bits[1] = 1;
    PackEntryWriter writer;
    encode_collision_grid_payload(writer, grid);
    return writer.bytes;
}

// Every row the computer-pilot table must have, each as plain as it can be.
std::string ai_table()
{
    std::string ai;
    for (int id = 0; id < 42; ++id) {
        ai += "(ai_transition_probs_normal (id " + std::to_string(id) + ") (thresholds 1 1 1 1 1))\n";
        ai += "(ai_transition_probs_alternate (id " + std::to_string(id) + ") (thresholds 1 1 1 1 1))\n";
    }
    for (int id = 0; id < 12; ++id) {
        ai += "(ai_selection_profiles (id " + std::to_string(id) + ") (cells";
        for (int c = 0; c < 25; ++c)
            ai += " " + std::to_string((id + c) % 42);
        ai += "))\n";
    }
    for (int id = 0; id < 20; ++id)
        ai += "(ai_stat_bands (id " + std::to_string(id) + ") (boost 1) (dodge 1))\n";
    for (int level = -128; level < 128; ++level)
        ai += "(ai_level_timing_profiles (level " + std::to_string(level) + ") (timers 30 30 30 30 30 30))\n";
    return ai + "(ai_transition_result_map (states 0 2 6 12 14))\n(ai_search_move_weights (weights 5 3))\n";
}

// Every leg class plays the one motion set; the stock legs' class stands half a unit wide.
std::string fighter_assets_table()
{
    std::string motions = "(leg-motions";
    for (int k = 0; k < kLegClasses; ++k)
        motions += " " + std::to_string(FightPacks::kLegMotionSet);
    const std::string leg = std::to_string(FightPacks::kLegClass);
    return motions + ")\n(leg-radius (" + leg + " 0 0.5))\n(leg-root-motion (" + leg + " 0 0))\n";
}

template <typename Payload>
std::vector<std::uint8_t> payload_bytes(void (*encode)(PackEntryWriter&, const Payload&),
                                        const Payload& value)
{
    PackEntryWriter writer;
    encode(writer, value);
    return writer.bytes;
}

} // namespace

std::string FightPacks::fight_effects_table()
{
    return "(particle (id 0) (life 1) (scale_curve (0 1)))\n(effect (id 61) (name spark) (emitter 0x2 0))\n"
           "(effect-set (id 78) (effects 61))\n";
}

std::map<std::string, std::string> FightPacks::fight_stage_entries()
{
    return {
        {"nav/1687_b00_shinjuku.sexp", "(enpt (node (id 0) (segments 1) (points 0 0 0 1 0 0 2 0 0 3 0 0)))"}};
}

AssetManifest FightPacks::fight_manifest()
{
    AssetManifest manifest;
    manifest[kLegMotionSet].kind = "motion-set";
    manifest[kLegMotionSet].pack = "core";
    manifest[kStageModelSet].kind = "model-set";
    manifest[kStageModelSet].pack = "stage_0";
    manifest[kStageModelSet].first_slot = kStageFirstObject;
    manifest[kStageModelSet].slot_count = 1;
    for (std::int32_t id : kStageObjectSets) {
        manifest[id].kind = "model-set";
        // The fixed set is the effects' too, and lives in the core pack as the cook puts it.
        manifest[id].pack = id == kSharedObjectSet ? "core" : "stage_0";
        manifest[id].first_slot = id * 10;
        manifest[id].slot_count = 1;
    }
    for (std::size_t k = 0; k < std::size(kEffectModelSets); ++k) {
        ManifestEntry& set = manifest[kEffectModelSets[k]];
        set.kind = "model-set";
        set.pack = "effects";
        set.first_slot = kEffectObjects[k];
        set.slot_count = 1;
    }
    for (std::int32_t id : kEffectTextureSets) {
        manifest[id].kind = "texture-set";
        manifest[id].pack = "effects";
        manifest[id].dir = "textures/fx_" + std::to_string(id);
    }
    return manifest;
}

// One stock build: a single-node leg graph on the stock legs, which play the leg motions.
FighterTable FightPacks::fight_fighter_table()
{
    FighterTable table;
    GraphNode root;
    root.matrix = 0;
    table.graph_nodes = {root};
    table.body_classes = {0};
    table.leg_classes = {kLegClass};
    table.leg_graphs.assign(std::size_t(kLegClass) + 1, -1);
    table.leg_graphs[std::size_t(kLegClass)] = 0;
    table.leg_motions.assign(std::size_t(kLegClass) + 1, -1);
    table.leg_motions[std::size_t(kLegClass)] = kLegMotionSet;
    FighterBuild build;
    build.body = 0;
    build.leg = 0;
    table.builds = {build};
    return table;
}

// One empty clip that no motion slot plays, so the fight's motions stay as they were.
MotionSet FightPacks::fight_leg_motions()
{
    MotionSet set;
    set.asset = kLegMotionSet;
    set.clips = {{MotionTrack{}}};
    return set;
}

std::map<std::string, std::string> FightPacks::fight_tables()
{
    return {
        {"bodies.sexp",
         "(body (body_class 1) (weight (curve 10 0 0 0 -1)) (durability (curve 3000 0 0 0 -1)))"},
        {"legs.sexp", "(leg (geometry " + std::to_string(kLegClass) +
                          ") (weight (curve 20 0 0 0 -1)) (durability (curve 500 0 0 0 -1)))"},
        {"arm_weapons.sexp", "(weapon (weight (curve 5 0 0 0 -1)))"},
        {"back_weapons.sexp", "(weapon (weight (curve 6 0 0 0 -1)))"},
        {"chips.sexp", "(chip (weight (curve 1 0 0 0 -1)))"},
        {"options.sexp", "(option (weight 0.5))"},
        {"gantreks.sexp", "(gantrek (id 0) (body 0 0) (leg 0 0))"},
        {"stage_lighting.sexp", "(lighting (selector 0) (light (direction 0.5 -1 0.25) (colour 0xffffff)))"},
        {"stage_props.sexp",
         "(stage-props (selector 0) (placements (prop (model 1))))\n"
         "(asset-sets (props 520 520 520 520 520 520 520 520) (craft 521 521) (sky 522 522))\n"
         "(route (address 0x100) (segment (0 0 0) (1 0 0) (2 0 0) (3 0 0)))"},
        {"tournaments.sexp", ""},
        {"day_schedule.sexp", ""},
        {"fighter_assets.sexp", fighter_assets_table()},
        {"scene_cameras.sexp", "(scene 0 (camera (duration 10)))"},
        {"camera_rails.sexp", "(rails 0 (points (0 5 -20) (10 5 -20)) (zones (0 2)))"},
        {"ai.sexp", ai_table()},
        {"opponents.sexp", "(opponent (id 0) (pilot 0) (loadout 0) (ai_profile 2) (level 3))"},
        {"pilots.sexp", "(pilot (id 0) (team 5))"},
        {"identities.sexp", ""},
        {"reaction_profiles.sexp", ""},
        {"effects.sexp", fight_effects_table()},
    };
}

std::map<std::string, std::string> FightPacks::fight_core_entries()
{
    return {
        {"ui/layouts/hud.sexp", hud_layout_text()},
        {"ui/layouts/battle.sexp", battle_layout_text()},
    };
}

bool FightPacks::write(std::string& error)
{
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(cooked);
    CookPlan plan;
    plan.packs.push_back(PackPlan{"core", {}});
    plan.packs.push_back(PackPlan{"stage_0", {}});
    plan.packs.push_back(PackPlan{"battle", {}});
    // The stock build's part packs: no models, the legs' motions.
    plan.packs.push_back(PackPlan{"body_0", {}});
    plan.packs.push_back(PackPlan{"leg_" + std::to_string(kLegClass), {}});
    plan.packs.push_back(PackPlan{"effects", {}});

    PackBuilder core;
    for (const auto& [name, text] : tables) {
        core.add_entry(pack_kind_sexp, kPackNoId, "tables/" + name,
                       std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    for (const auto& [name, text] : core_entries)
        core.add_entry(pack_kind_sexp, kPackNoId, name, std::vector<std::uint8_t>(text.begin(), text.end()));
    core.add_entry(pack_kind_stage_table, kPackNoId, "stages",
                   stage_table_bytes(entry_points, entry_yaw, stage_collision));
    core.add_entry(pack_kind_cook_plan, kPackNoId, "", write_cook_plan(plan));
    if (manifest)
        core.add_entry(pack_kind_manifest, kPackNoId, "manifest",
                       payload_bytes(encode_manifest_payload, *manifest));
    if (fighter_table) {
        core.add_entry(pack_kind_fighter_table, kPackNoId, "fighters",
                       payload_bytes(encode_fighter_table_payload, *fighter_table));
    }
    for (const MotionSet& set : motion_sets) {
        core.add_entry(pack_kind_motion_set, set.asset, "motions/" + std::to_string(set.asset),
                       payload_bytes(encode_motion_set_payload, set));
    }

    if (menu_files)
        add_menu_files(core, data);

    PackBuilder stage;
    stage.add_entry(pack_kind_collision_grid, FightPacks::kCollisionGrid, "collision", collision_bytes());
    stage.add_entry(pack_kind_model_set, kStageModelSet, "models/" + std::to_string(kStageModelSet),
                    stage_model_bytes(kStageModelSet));
    for (std::int32_t id : kStageObjectSets) {
        PackBuilder& holder = id == kSharedObjectSet ? core : stage;
        holder.add_entry(pack_kind_model_set, id, "models/" + std::to_string(id), stage_model_bytes(id));
    }
    for (const auto& [name, text] : stage_entries)
        stage.add_entry(pack_kind_sexp, kPackNoId, name, std::vector<std::uint8_t>(text.begin(), text.end()));

    PackBuilder battle;
    for (const char* name : kSystemTextureNames)
        add_system_texture(battle, name);

    PackBuilder effects;
    for (std::int32_t id : kEffectModelSets)
        effects.add_entry(pack_kind_model_set, id, "models/" + std::to_string(id), stage_model_bytes(id));

    PackBuilder body;
    PackBuilder legs;
    for (const MotionSet& set : motion_sets) {
        legs.add_entry(pack_kind_motion_set, set.asset, "motions/" + std::to_string(set.asset),
                       payload_bytes(encode_motion_set_payload, set));
    }

    std::uint64_t size = 0;
    return write_pack_file(core, pack_file_path(cooked.string(), "core"), data.string(),
                           pack_plan_hash(plan, plan.packs[0]), size, error) &&
           write_pack_file(stage, pack_file_path(cooked.string(), "stage_0"), data.string(),
                           pack_plan_hash(plan, plan.packs[1]), size, error) &&
           write_pack_file(battle, pack_file_path(cooked.string(), "battle"), data.string(),
                           pack_plan_hash(plan, plan.packs[2]), size, error) &&
           write_pack_file(body, pack_file_path(cooked.string(), plan.packs[3].name), data.string(),
                           pack_plan_hash(plan, plan.packs[3]), size, error) &&
           write_pack_file(legs, pack_file_path(cooked.string(), plan.packs[4].name), data.string(),
                           pack_plan_hash(plan, plan.packs[4]), size, error) &&
           write_pack_file(effects, pack_file_path(cooked.string(), plan.packs[5].name), data.string(),
                           pack_plan_hash(plan, plan.packs[5]), size, error) &&
           library.open(data.string(), cooked.string(), error);
}

void add_viewer_tables(FightPacks& packs)
{
    std::string rand = "(rand-table";
    for (int i = 0; i < 2047; ++i)
        rand += " " + std::to_string((i * 7919) % 32768);
    packs.tables["rand_table.sexp"] = rand + ")\n";
    packs.entry_points = 3;
    // The program takes a data folder with a manifest for extracted game data; the menu
    // files write it.
    packs.menu_files = true;
}

} // namespace qt_test
