#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "packs/pack_library.h"
#include "support/test_support.h"

namespace qt_test {

// The smallest packs that stand a fight on area 0: a core pack with the part, weapon,
// fighter-asset, scene-camera, camera-rail and computer-pilot tables, a stage table, an
// asset manifest, a fighter table and the leg motion set, a "stage_0" pack with an
// empty collision grid, a route graph, the stage's model set and the stage objects' four
// (props, supply craft, sky craft and the fixed set, kept in the core pack as the cook keeps
// it), one object each, a "battle" pack with
// the four system textures, an "effects" pack with the effect model sets (the fixed set
// 214 is the stage's) whose objects are the special ones, the effect texture sets without
// pictures and a small complete effects table, and the stock build's part packs "body_0"
// (empty) and "leg_3" (the leg motion sets again).
struct FightPacks {
    TempDir dir;
    std::filesystem::path data = dir / "data";
    std::filesystem::path cooked = dir / "packs";
    PackLibrary library;
    int entry_points = 2;   // start points of area 0
    float entry_yaw = 0.0f; // radians, the same at every start point
    // The collision grid area 0's stage names; the "stage_0" pack holds kCollisionGrid.
    std::int32_t stage_collision = kCollisionGrid;

    // Table texts by file name under tables/; replaced or removed before write.
    std::map<std::string, std::string> tables = fight_tables();
    // S-expression entries of the "stage_0" pack besides its collision grid, by entry name.
    std::map<std::string, std::string> stage_entries = fight_stage_entries();
    // S-expression entries of the core pack besides the tables, by entry name: the HUD's
    // layout files.
    std::map<std::string, std::string> core_entries = fight_core_entries();
    // The core pack's manifest, fighter table and motion sets; none leaves the entry out.
    std::optional<AssetManifest> manifest = fight_manifest();
    std::optional<FighterTable> fighter_table = fight_fighter_table();
    std::vector<MotionSet> motion_sets = {fight_leg_motions()};
    // The menu files a Ui loads, in the core pack and the data folder (with its manifest).
    bool menu_files = false;

    // The leg class of the stock build's legs, and the motion set its class and the
    // fighter table's legs of that class play.
    static constexpr std::int32_t kCollisionGrid = 7;
    static constexpr std::int32_t kLegClass = 3;
    static constexpr std::int32_t kLegMotionSet = 500;
    // Area 0's model set in "stage_0" and the first global number of its objects.
    static constexpr std::int32_t kStageModelSet = 510;
    static constexpr std::int32_t kStageFirstObject = 3000;
    // The stage objects' model sets, each numbering its objects from id * 10.
    static constexpr std::int32_t kStageObjectSets[] = {520, 521, 522, 214};
    // The fixed set, which the effects load too: in the core pack.
    static constexpr std::int32_t kSharedObjectSet = 214;
    // The effect model sets of the "effects" pack, one object each, and their objects' ids:
    // the quad, facing quad, trail and the two marked objects, then one plain object.
    static constexpr std::int32_t kEffectModelSets[] = {194, 195, 197, 206, 185, 216};
    static constexpr std::int32_t kEffectObjects[] = {1243, 1016, 1432, 918, 933, 2160};
    static constexpr std::int32_t kEffectTextureSets[] = {1566, 1573, 1567, 1572, 1574, 1583, 1556, 1590};

    // Writes both packs and opens them in the library.
    bool write(std::string& error);

    static std::map<std::string, std::string> fight_tables();
    // A complete effects table: one particle, effect 61 and effect set 78.
    static std::string fight_effects_table();
    static std::map<std::string, std::string> fight_stage_entries();
    static std::map<std::string, std::string> fight_core_entries();
    static AssetManifest fight_manifest();
    static FighterTable fight_fighter_table();
    static MotionSet fight_leg_motions();
};

// What a viewer fight reads besides: a filled random table, three start points, the data
// folder's manifest and the menu files the HUD's Ui loads.
void add_viewer_tables(FightPacks& packs);

} // namespace qt_test
