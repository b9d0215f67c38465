#pragma once

#include <string>
#include <string_view>

class PackLibrary;
struct LoadedFightRecord;
struct StagePropTables;
struct BattleSchedule;
struct BattleRoster;
struct World;

// Replaces error's text with message.
void set_error_text(std::string& error, std::string_view message);
// A plain record into out, checked part by part against this build; false with the first
// fault in error, leaving what was read in out. The World read carries no pointers and
// its counts and indexes are checked before it is returned.
bool read_fight_record(std::string_view record, LoadedFightRecord& out, std::string& error);
// A World read from outside whose counts and indexes are all in range; else false with
// the first field that is not in error.
bool fight_record_world_valid(const World& world, std::string& error);
// Builds the fight's data from the packs into world and points it back at its rows and at
// the given stage record and tables; false with the reason in error.
bool fight_record_rebuild(World& world, const LoadedFightRecord& record, PackLibrary& packs,
                          const StagePropTables* stage, const BattleSchedule* schedule,
                          const BattleRoster* roster, std::string& error);
