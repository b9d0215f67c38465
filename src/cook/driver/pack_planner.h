#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "cook/driver/core_tables.h"
#include "cook/readers/manifest_asset.h"

// Kinds of a planned asset, as its item's kind.
inline constexpr std::uint32_t kPlanTextureMips = 0;
inline constexpr std::uint32_t kPlanTextureBase = 1;
inline constexpr std::uint32_t kPlanModelSet = 2;
inline constexpr std::uint32_t kPlanMotionSet = 3;
inline constexpr std::uint32_t kPlanCollisionGrid = 4;
inline constexpr std::uint32_t kPlanText = 5;
inline constexpr std::uint32_t kPlanManifest = 6;
inline constexpr std::uint32_t kPlanStageTable = 7;
inline constexpr std::uint32_t kPlanFighterTable = 8;
inline constexpr std::uint32_t kPlanCookPlan = 9;
inline constexpr std::uint32_t kPlanUiImages = 10;

// Flags of a model set whose own texture references are dropped when it is cooked.
inline constexpr std::uint32_t kPlanNoModelTextures = 1;

// One manifest asset as the planner knows it: its line (the last one of its id) and
// whether a pack holds it yet.
struct PlannedAsset {
    const ManifestAsset* asset = nullptr;
    bool placed = false;
};

// The working state of one plan build: the tables being filled, the manifest's assets by
// id with the placed ones marked (the manifest must outlive the planner) and the packs by
// name.
struct PackPlanner {
    explicit PackPlanner(CoreTables& tables_) : tables(tables_) {}

    CoreTables& tables;
    std::unordered_map<std::int32_t, PlannedAsset> assets;
    std::unordered_map<std::string, std::size_t> pack_index; // pack name to its place in the plan
};

// True when a pack holds the asset of that id.
bool asset_is_placed(const PackPlanner& planner, std::int32_t asset_id);

// The pack of that name, appended empty at the end of the plan when there is none. The
// reference is good until the next call that may append.
PackPlan& find_or_add_pack_plan(PackPlanner& planner, const std::string& name);

// Places one manifest asset into a pack: a texture set as its textures, any other kind as
// one item with flags. An id that is negative or not in the manifest changes nothing. The
// first placement names the asset's pack in the manifest table; a model set placed with
// flags 0 brings its texture set into the same pack.
void add_model_set(PackPlanner& planner, const std::string& pack, std::int32_t asset_id, std::uint32_t flags);

// add_model_set(prefix + i, ids[i], kPlanNoModelTextures) for every index i of ids.
void add_part_packs(PackPlanner& planner, const std::string& prefix, const std::vector<std::int32_t>& ids);
