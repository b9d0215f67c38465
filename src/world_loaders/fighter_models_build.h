#pragma once

// The fighter assembly of a stage build: the shared skeleton node list and one
// FighterModel per build of the fight, each with its parts' motion sets and mount blocks.

#include <cstdint>
#include <string>
#include <vector>

#include "packs/asset_manifest.h"
#include "packs/fighter_table.h"
#include "world/fighter/fighter_build_record.h"

struct BattleData;
class PackLibrary;

// The fighter table's build for a fight's build record: its part ids, colour and
// sticker; the name stays empty.
FighterBuild fighter_table_build_init(const FighterBuildRecord& record);

// The pack that holds an asset, through the manifest; none with "asset N is in no pack"
// or the library's reason in error.
const PackFile* asset_pack_get(PackLibrary& library, const AssetManifest& manifest, std::int32_t asset,
                               std::string& error);

// Rebuilds the skeleton nodes from the core pack's fighter table (the extra builds
// appended to its builds) and adds a model for every build id that has none yet. An id
// outside the table's builds is assembled from its first build. False with the fighter
// table's reason, or "build N pose: " and the assembly's reason, in error.
bool build_fighter_models(BattleData& data, PackLibrary& library, const AssetManifest& manifest,
                          const std::vector<std::int32_t>& build_ids, std::string& error,
                          const std::vector<FighterBuildRecord>& extra_builds);
