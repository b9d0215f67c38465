#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "packs/stage_selector_name.h"
#include "world/fighter/fighter_build_record.h"
#include "world_loaders/fight_roster.h"

class PackLibrary;
struct BattleData;
struct World;

// Fills data for a fight on an area (outside 0..7: area 0): the core pack's part, weapon,
// fighter-asset, scene and computer-pilot tables, the builds with the extra records
// appended, the area's camera rails, collision grid and entry points, the leg motions of
// the builds' leg classes and the pose data of every build. A missing ending scene is no
// failure. False with the reason in error: "AI: " before the pilot tables' reason,
// "stage N collision: " (N as passed) before the collision's.
bool build_stage(BattleData& data, PackLibrary& packs, std::int32_t area,
                 const std::vector<std::int32_t>& builds, std::string& error,
                 const std::vector<FighterBuildRecord>& extra_builds);

// A fresh BattleData for the World's current entry, installed into the World on success;
// none with the stage builder's reason, or "no entry points", in error.
std::shared_ptr<BattleData> battle_data_build(World& world, const FightRoster& roster, PackLibrary& packs,
                                              std::string& error);
