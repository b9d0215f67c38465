#include "world_loaders/battle_schedule_from_tables.h"

#include <algorithm>
#include <iterator>

#include "tables/schedule_tables.h"

BattleSchedule battle_schedule_from_tables(const ScheduleTables& tables)
{
    BattleSchedule out;
    out.tournaments.reserve(tables.tournaments.size());
    for (const TournamentRow& row : tables.tournaments) {
        BattleTournamentRow t;
        t.rule = row.rule;
        t.night = row.night;
        t.level_min = row.level_min;
        t.level_max = row.level_max;
        t.regular_quota = row.regular_quota;
        t.max_opponents = row.max_opponents;
        t.fixed_opponent = row.fixed_opponent;
        t.reserve_pool = row.reserve_pool;
        std::copy(std::begin(row.pools), std::end(row.pools), std::begin(t.pools));
        out.tournaments.push_back(t);
    }
    out.pool_primaries.reserve(tables.pools.size());
    for (const PoolRow& row : tables.pools) {
        out.pool_primaries.push_back(row.primary);
    }
    return out;
}
