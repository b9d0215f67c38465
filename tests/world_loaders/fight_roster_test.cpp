/*
 * Checks how a world's entrants, queued tickets and tournament lineup become the list of builds a
 * fight needs, and how such a roster becomes installed battle data. The roster tests share a
 * fixture in which opponent i uses loadout 10 * i, so an expected build number shows which
 * opponent it came from. The data tests first write temporary packs, then build from their
 * library, and expect the world to hold the data on success and none on failure.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/fight_packs.h"
#include "tables/roster_tables.h"
#include "tables/schedule_tables.h"
#include "world/data/battle_data.h"
#include "world/world.h"
#include "world_loaders/battle_data_build.h"
#include "world_loaders/fight_roster_build.h"

namespace {

// In these tests a player of 0 or more is a human, -1 is a computer pilot whose opponent gives the
// build, and -2 fills the places a test leaves alone.
BattleSlotEntry entrant(std::int16_t player, std::int32_t opponent)
{
    BattleSlotEntry entry{};
    entry.player = player;
    entry.ticket.opponent = opponent;
    return entry;
}

// Three stock loadouts (the player's own build is 3) and opponents whose loadouts are
// ten times their index.
struct RosterFixture {
    std::unique_ptr<World> world = std::make_unique<World>();
    RosterTables roster;
    ScheduleTables schedule;

    RosterFixture()
    {
        roster.loadouts.resize(3);
        for (int i = 0; i < 8; ++i)
            roster.opponents.push_back(BattleOpponentRow{0, 10 * i, 4, 0, 0});
        // With -1 in the lineup and -2 in the filler entrants, the expected builds come only from
        // what a test sets itself.
        for (std::int32_t& tournament : world->story.lineup)
            tournament = -1;
        for (RumbleContext& group : world->rumble) {
            for (BattleSlotEntry& entry : group.roster)
                entry = entrant(-2, -1);
        }
    }
};

TEST(SlotPairIndex, PairsOfAreas)
{
    struct Case {
        std::int32_t entry;
        std::int32_t group;
    };
    // Two neighbouring entries share a group: 5 / 2 gives 2 and 7 / 2 gives 3. The values 8 and -1
    // lie outside the range and give group 0.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{5, 2}, Case{7, 3}, Case{8, 0}, Case{-1, 0}})
        EXPECT_EQ(slot_pair_index(c.entry), c.group) << c.entry;
}

TEST(FightRoster, BuildIdsOfEntrantsQueuesAndTournament)
{
    RosterFixture f;
    f.world->story.area_selected = 5; // group 2
    RumbleContext& group = f.world->rumble[2];
    group.entrants = 4;
    group.roster[0] = entrant(0, -1);
    group.roster[1] = entrant(-1, 2);
    group.roster[2] = entrant(-1, 2);
    group.roster[4] = entrant(-1, 2); // the same build three times
    group.roster[0].body.id = 4;
    group.roster[0].body.tune = -7;
    group.queues[1].count = 3;
    group.queues[1].tickets[0].opponent = 5;
    group.queues[1].tickets[1].opponent = -1; // skipped
    group.queues[1].tickets[2].opponent = 1;
    f.world->story.lineup[2] = 1;
    f.schedule.tournaments.resize(2);
    f.schedule.tournaments[1].fixed_opponent = 7;
    f.schedule.tournaments[1].pools[0] = 0;
    f.schedule.tournaments[1].pools[3] = 9; // no such pool row
    f.schedule.pools.resize(1);
    f.schedule.pools[0].primary = 6;

    // Opponent 2 gives 20, tickets 5 and 1 give 50 and 10, fixed opponent 7 gives 70, and pool 0's
    // primary 6 gives 60. The human adds 3, one past the last stock loadout index. The list is
    // ascending and holds each build once.
    const FightRoster roster = battle_roster_build(*f.world, FightSetup{}, f.roster, f.schedule);
    EXPECT_EQ(roster.build_ids, (std::vector<std::int32_t>{3, 10, 20, 50, 60, 70}));
    EXPECT_EQ(roster.first_build, 3);
    // The human entrant alone brings a record, filled from the body of its roster entry; the
    // computer pilots are covered by their build ids.
    ASSERT_EQ(roster.records.size(), 1u);
    EXPECT_EQ(roster.records[0].body, 4);
    EXPECT_EQ(roster.records[0].body_tune, -7);
}

TEST(FightRoster, HumanBuildFollowsTheChosenBuildFlag)
{
    struct Case {
        std::uint8_t flag;
        std::int32_t chosen;
        std::int32_t build;
    };
    // The chosen build is used only with the flag at 1 and a choice that is not negative. The
    // other three cases give 3, the player's own build.
    for (const Case c : {Case{0, 1, 3}, Case{1, 1, 1}, Case{1, -1, 3}, Case{0, -1, 3}}) {
        RosterFixture f;
        f.world->rumble[0].roster[0] = entrant(2, -1);
        f.world->battle_state.result.front_end_flag = c.flag;
        FightSetup setup;
        setup.chosen_build = c.chosen;
        const FightRoster roster = battle_roster_build(*f.world, setup, f.roster, f.schedule);
        EXPECT_EQ(roster.first_build, c.build) << int(c.flag) << " " << c.chosen;
    }
}

TEST(FightRoster, ComputerPilotWithoutOpponentTakesBuildZero)
{
    RosterFixture f;
    f.world->rumble[0].roster[0] = entrant(-1, -1);
    const FightRoster roster = battle_roster_build(*f.world, FightSetup{}, f.roster, f.schedule);
    EXPECT_EQ(roster.first_build, 0);
    EXPECT_EQ(roster.build_ids, (std::vector<std::int32_t>{0}));
}

TEST(BattleDataBuild, InstallsTheDataWithItsEntryPoints)
{
    qt_test::FightPacks packs;
    packs.entry_points = 3;
    std::string error;
    ASSERT_TRUE(packs.write(error)) << error;
    auto world = std::make_unique<World>();
    FightRoster roster;
    roster.records.resize(1);
    roster.records[0].body = 2;
    const auto data = battle_data_build(*world, roster, packs.library, error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(world->battle_data.get(), data.get());
    EXPECT_EQ(data->entry_points.size(), 3u);
    // Positions are 16.16 fixed point, so this is 20 units.
    EXPECT_EQ(data->entry_points[2].position[0], 20 * 65536);
    // The stock build, then the roster's record.
    ASSERT_EQ(data->core.builds.size(), 2u);
    EXPECT_EQ(data->core.builds[1].body, 2);
    EXPECT_EQ(data->core.bodies.size(), 1u);
    EXPECT_EQ(data->collision.loaded, 1);
}

TEST(BattleDataBuild, Failures)
{
    struct Case {
        const char* name;
        int entry_points;
        const char* missing_table;
        std::string error;
    };
    const Case cases[] = {
        {"no entry points", 0, nullptr, "no entry points"},
        {"no legs", 2, "legs.sexp", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt_test::FightPacks packs;
        packs.entry_points = c.entry_points;
        if (c.missing_table != nullptr)
            packs.tables.erase(c.missing_table);
        std::string error;
        ASSERT_TRUE(packs.write(error)) << error;
        auto world = std::make_unique<World>();
        // Cleared after the packs are written, so a non-empty text below can come only from the
        // failed build.
        error.clear();
        EXPECT_FALSE(battle_data_build(*world, FightRoster{}, packs.library, error));
        // A case without an expected text asks only for some message, not for its wording.
        if (c.error.empty())
            EXPECT_FALSE(error.empty());
        else
            EXPECT_EQ(error, c.error);
        EXPECT_FALSE(world->battle_data);
    }
}

} // namespace
