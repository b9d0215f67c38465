#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/trigger_row.h"
#include "world/data/battle_day_row.h"
#include "world/data/battle_pool_row.h"
#include "world/data/battle_rule_row.h"
#include "world/data/battle_tournament_row.h"

struct StoryProgress;

// Row counts of the schedule tables after a load.
constexpr int kTriggerRows = 110;
constexpr int kTournamentRows = 56;
constexpr int kRuleRows = 28;
constexpr int kDayRows = 60;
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
// from the data folder. Ids are row indices; -1 means none. The field order is fixed:
// the battle set-up reads the ranker fields at known places.
struct ScheduleTables {
    std::vector<TriggerRow> triggers;
    std::vector<BattleTournamentRow> tournaments;
    std::vector<BattleRuleRow> rules;
    std::vector<BattleDayRow> days;
    std::vector<BattlePoolRow> pools;
    int32_t class_tournaments[kClassGroups][kClassGroupTournaments] = {};
    int32_t area_ranker_tournaments[kAreas] = {14, 31, 48};
    int32_t first_ranker_tournament = 49;
    // Stand in for the first ranker once the story is beaten; never read from a file.
    int32_t post_game_ranker_tournaments[kAreas] = {52, 53, 54};
};

// Reads the six schedule files under data_folder/tables. False with the file reader's
// message at the first file that is missing or does not parse; the files read before
// stay loaded. The group fields keep their values unless the groups file names them.
bool load_schedule_tables(ScheduleTables& tables, const std::string& data_folder, std::string& error);

// Sets a trigger's predicate kind and numbers from the predicate's name.
void trigger_set_predicate_name(TriggerRow& row, std::string_view name);

// Rows by id that never fail: an id outside the table gives a default row, so damaged
// data gives a wrong row, never a crash.
const BattleTournamentRow& schedule_tournament(const ScheduleTables& tables, int32_t tournament);
const BattleRuleRow& schedule_rule(const ScheduleTables& tables, int32_t rule);
const BattlePoolRow& schedule_pool(const ScheduleTables& tables, int32_t pool);

// Index of the first trigger entering `state`; kTriggerRows when none.
int trigger_index(const ScheduleTables& tables, int32_t state);
bool trigger_enabled(const ScheduleTables& tables, int32_t state);

// The rule id of a tournament 0..55; -1 outside.
int32_t tournament_id_at(const ScheduleTables& tables, int32_t tournament);

// Row `day` modulo 60, the day taken as unsigned.
const BattleDayRow& schedule_day_row(const ScheduleTables& tables, int32_t day);

// The tournament in slot 0..3 of a day (0 for other slots); the first ranker shows as
// the first post-game ranker once the story is beaten.
int32_t day_tournament_slot(const StoryProgress& story, const ScheduleTables& tables, int32_t day,
                            int32_t slot);
bool day_has_post_game_ranker(const StoryProgress& story, const ScheduleTables& tables, int32_t day);

// 2 for the first ranker, 1 for the area ranker of slot 0..2, else 0.
int tournament_group_match(const ScheduleTables& tables, int32_t slot, int32_t tournament);
