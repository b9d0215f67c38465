#pragma once

// The pose data of a stage build: the shared graph-node rows and one pose record per
// build of the fight, each with its parts' classes, motion sets, weapon blocks and the
// points of its weapon models.

#include <cstdint>
#include <string>
#include <vector>

#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "world/data/fixed_clip_map.h"
#include "world/fighter/fighter_build_record.h"

struct BattleData;
struct FighterModel;
class PackLibrary;

// The fighter table's build for a fight's build record: its part ids, colour and
// sticker; the name stays empty.
FighterBuild fighter_table_build_init(const FighterBuildRecord& record);
// fighter_table_build_init of each record, in order.
std::vector<FighterBuild> fighter_table_builds_init(const std::vector<FighterBuildRecord>& records);

// The pack that holds an asset, through the manifest; none with "asset N is in no pack"
// or the library's reason in error.
const PackFile* asset_pack_get(PackLibrary& library, const AssetManifest& manifest, std::int32_t asset,
                               std::string& error);

// Fills record from the motion set of that asset id; a negative id loads nothing and
// succeeds. False with the pack's or the decoder's reason in error.
bool part_motion_set_load(PackLibrary& library, const AssetManifest& manifest, std::int32_t asset,
                          FixedClipMap& record, std::string& error);

// Assembles the pose data of one build id from the table (an id outside its builds takes
// the first), loading the parts' motion sets and the weapon models' points. False with
// the first failing load's reason in error.
bool build_pose_assemble(FighterModel& record, const FighterTable& table, PackLibrary& library,
                         const AssetManifest& manifest, std::int32_t build_id, std::string& error);

// Rebuilds the graph-node rows from the core pack's fighter table (the entries appended
// to its builds) and adds a pose record for every build id that has none yet. False with
// the fighter table's reason, or "build N pose: " and the assembly's reason, in error.
bool build_poses_load(BattleData& data, PackLibrary& library, const AssetManifest& manifest,
                      const std::vector<std::int32_t>& build_ids, std::string& error,
                      const std::vector<FighterBuild>& entries);
