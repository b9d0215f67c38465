#pragma once

#include <cstdint>
#include <string>

#include "battle/run/story_fighter_slots.h"

class PackLibrary;
struct BattleRun;
struct LaunchOptions;
struct StagePropTables;
struct World;

// Fills the World's fighter slots from the viewer's options (player build, opponents,
// seat list), with a fresh BattleData for the stage; the loader (may be empty) loads
// slots 1 and up. Prints one line per slot. False with the reason in error.
bool build_fighter_slots(World& world, const LaunchOptions& options, PackLibrary& packs,
                         const FighterLoader& loader, std::string& error);
// The viewer's fight: the slots, the optional test dummy and the followed slot (in the
// run's draw snapshots), each fighter's models loaded through the battle's own fighter
// loader into the run's scenery.
bool viewer_battle_start(BattleRun& battle, World& world, const LaunchOptions& options, std::string& error);
// Starts the World's stage block for the viewer's stage and day.
void viewer_stage_events_init(World& world, const LaunchOptions& options,
                              const StagePropTables& stage_record);
// Degrees of a 32-bit angle, rounded to 16.16 first as the viewer's lines print them.
float viewer_angle_degrees(std::int64_t angle);
