#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/trigger_row.h"
#include "world/data/battle_schedule.h"

struct StoryProgress;

// Row counts of the schedule tables after a load.
constexpr int kTriggerRows = 110;
constexpr int kTournamentRows = BattleSchedule::kTournaments;
constexpr int kRuleRows = 28;
constexpr int kDayRows = BattleSchedule::kDays;
constexpr int kPoolRows = 272;
constexpr int kClassGroups = 3;
constexpr int kClassGroupTournaments = 8;
constexpr int kAreas = 3;

// Front-end states a trigger may be entered from or lead to.
constexpr int32_t kMaxTriggerState = 158;
// Predicate numbers above this never switch the predicate check on.
constexpr int32_t kMaxPredicate = 74;

// Predicate kinds, as the trigger rows name them.
enum PredicateKind : uint8_t {
    kPredicateNone = 0,
    kPredicateAlways = 1,
    kPredicateNever = 2,
    kPredicateRule1To4 = 3,
    kPredicateAreaRankerToday = 4,
    kPredicateRankerBoutWon = 5,
    kPredicateRankerBoutUnwon = 6,
    kPredicateRankerBoutUnwonAny = 7,
    kPredicateStoryGe = 8,
    kPredicateRule23 = 9,
    kPredicateClassWinsChanged = 10,
    kPredicateSongsGe = 11,
    kPredicateClassWinsGe = 12,
};

// The story's calendar, tournaments, rules, opponent pools and event triggers, read
// from the data folder. Ids are row indices; -1 means none. The rows the battle set-up
// reads are the simulation's own records, filled here directly; the schedule lookups
// (schedule_tournament, day_tournament_slot, ...) take these tables as they are.
struct ScheduleTables : BattleSchedule {
    std::vector<TriggerRow> triggers;
    int32_t class_tournaments[kClassGroups][kClassGroupTournaments] = {};
    int32_t area_ranker_tournaments[kAreas] = {14, 31, 48};
};

// Reads the six schedule files under data_folder/tables. False with the file reader's
// message at the first file that is missing or does not parse; the files read before
// stay loaded. The group fields keep their values unless the groups file names them.
bool load_schedule_tables(ScheduleTables& tables, const std::string& data_folder, std::string& error);

// Sets a trigger's predicate kind and numbers from the predicate's name.
void trigger_set_predicate_name(TriggerRow& row, std::string_view name);

// Index of the first trigger entering `state`; kTriggerRows when none.
int trigger_index(const ScheduleTables& tables, int32_t state);
bool trigger_enabled(const ScheduleTables& tables, int32_t state);

// Whether the first post-game ranker shows in slot 0..2 of a day.
bool day_has_post_game_ranker(const StoryProgress& story, const ScheduleTables& tables, int32_t day);

// 2 for the first ranker, 1 for the area ranker of slot 0..2, else 0.
int tournament_group_match(const ScheduleTables& tables, int32_t slot, int32_t tournament);
