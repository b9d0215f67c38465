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
    out.pools.reserve(tables.pools.size());
    for (const PoolRow& row : tables.pools) {
        BattlePoolRow p;
        p.primary = row.primary;
        std::copy(std::begin(row.alternates), std::end(row.alternates), std::begin(p.alternates));
        out.pools.push_back(p);
    }
    out.rules.reserve(tables.rules.size());
    for (const RuleRow& row : tables.rules) {
        BattleRuleRow r;
        r.weight_min = row.weight_min;
        r.weight_max = row.weight_max;
        r.body_class = row.body_class;
        std::copy(std::begin(row.leg_classes), std::end(row.leg_classes), std::begin(r.leg_classes));
        r.extra = row.extra;
        out.rules.push_back(r);
    }
    out.days.reserve(tables.days.size());
    for (const DayRow& row : tables.days) {
        BattleDayRow d;
        std::copy(std::begin(row.tournament), std::end(row.tournament), std::begin(d.tournaments));
        out.days.push_back(d);
    }
    out.special_tournament = tables.first_ranker_tournament;
    std::copy(std::begin(tables.post_game_ranker_tournaments), std::end(tables.post_game_ranker_tournaments),
              std::begin(out.substitutes));
    return out;
}
