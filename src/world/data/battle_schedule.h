#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_day_row.h"
#include "world/data/battle_pool_row.h"
#include "world/data/battle_rule_row.h"
#include "world/data/battle_tournament_row.h"

struct StoryProgress;

// The story schedule's rows: the front end's schedule tables hold them and the battle
// set-up reads them, so the simulation needs no table reader.
struct BattleSchedule {
    static constexpr std::int32_t kTournaments = 56;
    static constexpr std::int32_t kDays = 60;

    std::vector<BattleTournamentRow> tournaments;
    std::vector<BattlePoolRow> pools;
    std::vector<BattleRuleRow> rules;
    std::vector<BattleDayRow> days;
    // Stand in for the first ranker once the story is beaten; never read from a file.
    std::int32_t first_ranker_tournament = 49;
    std::int32_t post_game_ranker_tournaments[3] = {52, 53, 54};
};

// Rows by id that never fail: an id outside a list gives a default row.
const BattleTournamentRow& schedule_tournament(const BattleSchedule& schedule, std::int32_t tournament);
const BattlePoolRow& schedule_pool(const BattleSchedule& schedule, std::int32_t pool);
const BattleRuleRow& schedule_rule(const BattleSchedule& schedule, std::int32_t rule);
// Row `day` modulo 60, the day taken as unsigned.
const BattleDayRow& schedule_day_row(const BattleSchedule& schedule, std::int32_t day);
// The rule row of a tournament 0..55; -1 outside.
std::int32_t tournament_id_at(const BattleSchedule& schedule, std::int32_t tournament);
// The tournament in slot 0..3 of a day (0 for other slots); the first ranker shows as
// the first post-game ranker once the story is beaten.
std::int32_t day_tournament_slot(const StoryProgress& story, const BattleSchedule& schedule, std::int32_t day,
                                 std::int32_t slot);
