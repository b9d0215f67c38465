/*
 * Copies the tournament, pool, rule and day rows, with the special and substitute tournaments,
 * into a fresh BattleSchedule without filtering or reordering them.
 */
#include "world_loaders/battle_schedule_from_tables.h"

#include <algorithm>
#include <iterator>

#include "tables/schedule_tables.h"

BattleSchedule battle_schedule_from_tables(const ScheduleTables& tables)
{
    BattleSchedule out;
    out.tournaments = tables.tournaments;
    out.pools = tables.pools;
    out.rules = tables.rules;
    out.days = tables.days;
    out.special_tournament = tables.first_ranker_tournament;
    // The source array sets the length, so substitutes must hold at least as many elements.
    std::copy(std::begin(tables.post_game_ranker_tournaments), std::end(tables.post_game_ranker_tournaments),
              std::begin(out.substitutes));
    return out;
}
