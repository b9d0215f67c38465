#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/fighter/fighter_build_record.h"
#include "world_loaders/fight_roster.h"

class PackLibrary;
struct BattleData;
struct World;

// The name of an area's pack: "stage_" and the area's digit.
std::string stage_pack_name(std::int32_t area);

// Runs the core tables' loaders into data, appends the extra build records to its builds,
// and loads the area's collision grid, camera rails and entry points (area outside 0..7
// is 0). False with the reason in error.
bool build_stage(BattleData& data, PackLibrary& packs, std::int32_t area,
                 const std::vector<std::int32_t>& builds, std::string& error,
                 const std::vector<FighterBuildRecord>& extra_builds);

// A fresh BattleData for the World's current entry, installed into the World on success;
// none with the stage builder's reason, or "no entry points", in error.
std::shared_ptr<BattleData> battle_data_build(World& world, const FightRoster& roster, PackLibrary& packs,
                                              std::string& error);
