#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "world_loaders/battle_roster_from_tables.h"
#include "world_loaders/battle_schedule_from_tables.h"

namespace {

TEST(BattleTables, ScheduleKeepsTournamentsAndPoolHeads)
{
    ScheduleTables tables;
    TournamentRow t;
    t.rule = 3;
    t.night = 1;
    t.level_min = 5;
    t.level_max = 40;
    t.regular_quota = 2;
    t.max_opponents = 7;
    t.fixed_opponent = 11;
    t.reserve_pool = 9;
    for (int i = 0; i < 8; ++i) {
        t.pools[i] = 100 + i;
    }
    tables.tournaments = {TournamentRow{}, t};
    PoolRow pool;
    pool.primary = 42;
    pool.alternates[0] = 43;
    tables.pools = {pool, PoolRow{}};

    const BattleSchedule s = battle_schedule_from_tables(tables);
    ASSERT_EQ(s.tournaments.size(), 2u);
    EXPECT_EQ(s.tournaments[0].fixed_opponent, -1);
    const BattleTournamentRow& b = s.tournaments[1];
    EXPECT_EQ(b.rule, 3);
    EXPECT_EQ(b.night, 1);
    EXPECT_EQ(b.level_min, 5);
    EXPECT_EQ(b.level_max, 40);
    EXPECT_EQ(b.regular_quota, 2);
    EXPECT_EQ(b.max_opponents, 7);
    EXPECT_EQ(b.fixed_opponent, 11);
    EXPECT_EQ(b.reserve_pool, 9);
    EXPECT_EQ(b.pools[0], 100);
    EXPECT_EQ(b.pools[7], 107);
    EXPECT_EQ(s.pool_primaries, (std::vector<std::int32_t>{42, -1}));
}

TEST(BattleTables, RosterKeepsOpponentsAndTheLoadoutCount)
{
    RosterTables tables;
    tables.opponents = {OpponentRow{1, 2, 3, 4}, OpponentRow{}};
    tables.loadouts.resize(5);
    const BattleRoster r = battle_roster_from_tables(tables);
    ASSERT_EQ(r.opponents.size(), 2u);
    EXPECT_EQ(r.opponents[0].pilot, 1);
    EXPECT_EQ(r.opponents[0].loadout, 2);
    EXPECT_EQ(r.opponents[0].ai_profile, 3);
    EXPECT_EQ(r.opponents[0].level, 4);
    EXPECT_EQ(r.opponents[1].ai_profile, 4);
    EXPECT_EQ(r.loadout_count, 5);
    EXPECT_EQ(battle_roster_from_tables(RosterTables{}).loadout_count, 0);
}

} // namespace
