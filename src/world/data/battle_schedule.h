#pragma once

#include <cstdint>
#include <vector>

#include "world/data/battle_day_row.h"
#include "world/data/battle_pool_row.h"
#include "world/data/battle_rule_row.h"
#include "world/data/battle_tournament_row.h"

// The story schedule as the battle set-up reads it, copied from the front end's
// schedule tables by the loaders, so the simulation needs no table reader.
struct BattleSchedule {
    static constexpr std::int32_t kTournaments = 56;
    static constexpr std::int32_t kDays = 60;

    std::vector<BattleTournamentRow> tournaments;
    std::vector<BattlePoolRow> pools;
    std::vector<BattleRuleRow> rules;
    std::vector<BattleDayRow> days;
    // The tournament the substitutes stand in for once the story is beaten.
    std::int32_t special_tournament = 49;
    std::int32_t substitutes[3] = {52, 53, 54};
};

// Rows by id that never fail: an id outside a list gives a default row.
const BattleTournamentRow& schedule_tournament(const BattleSchedule& schedule, std::int32_t tournament);
const BattlePoolRow& schedule_pool(const BattleSchedule& schedule, std::int32_t pool);
const BattleRuleRow& schedule_rule(const BattleSchedule& schedule, std::int32_t rule);
// Row `day` modulo 60, the day taken as unsigned.
const BattleDayRow& schedule_day_row(const BattleSchedule& schedule, std::int32_t day);
// The rule row of a tournament 0..55; -1 outside.
std::int32_t tournament_id_at(const BattleSchedule& schedule, std::int32_t tournament);
// The tournament in column 0..3 of a day (0 for other columns); the special tournament
// shows as its first substitute once the story is beaten.
std::int32_t day_tournament_slot(const BattleSchedule& schedule, bool beaten, std::int32_t day,
                                 std::int32_t column);
