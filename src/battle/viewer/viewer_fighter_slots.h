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
// Sets the test dummy up in the slot: it stands (seat -2) --dummy-distance ahead of
// fighter 0 at its height, facing it (or away with --dummy-away), its entry's seat and
// team -1, reset from the --dummy build's row; prints its "dummy: " line.
void dummy_report(World& world, const LaunchOptions& options, std::int32_t slot);
// Opens seat 0's entry gate by command; the stage block's active byte, 0 when the gate
// did not open.
std::uint8_t seat0_fighter_force_state(World& world);
// Starts the World's stage block for the viewer's stage and day.
void viewer_stage_events_init(World& world, const LaunchOptions& options,
                              const StagePropTables& stage_record);
// Degrees of a 32-bit angle, rounded to 16.16 first as the viewer's lines print them.
float viewer_angle_degrees(std::int64_t angle);
