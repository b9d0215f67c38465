/*
 * Checks what end_battle puts back and what it releases. A show fight borrows the rumble group,
 * the story line-up and the result record, which must return to their earlier values; an ordinary
 * fight must drop its data and empty its fighter slots; a versus fight must clear its step state
 * but keep the tallies.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "fight_fixture.h"
#include "world/data/battle_data.h"

namespace {

TEST(EndBattle, ShowFightGivesItsBorrowedStateBack)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    // Set before the start, because these are the values the fight has to give back.
    f.world->story.lineup[0] = 3;
    f.world->battle_state.result.money = 1234;
    const RumbleContext group = f.world->rumble[0];
    const FightResult result = f.world->battle_state.result;
    ASSERT_TRUE(f.start(2)) << f.error;
    EXPECT_TRUE(f.run.show_only);

    // Stands in for what a fight changes in the borrowed state while it runs.
    f.world->rumble[0].entrants = 5;
    f.world->rumble[0].roster[3].player = 1;
    f.world->story.lineup[0] = 9;
    f.world->battle_state.result.money = 1;
    Audio audio;
    audio.muted_slots[1] = audio.muted_slots[2] = audio.muted_slots[3] = true;
    end_battle(f.run, *f.world, &audio);

    // Compares the whole record, so a field that was not restored shows up even if no line above
    // touched it.
    EXPECT_EQ(std::memcmp(&f.world->rumble[0], &group, sizeof group), 0);
    EXPECT_EQ(f.world->story.lineup[0], 3);
    EXPECT_EQ(std::memcmp(&f.world->battle_state.result, &result, sizeof result), 0);
    EXPECT_EQ(f.world->battle_phase, 0);
    EXPECT_FALSE(f.run.show_only);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_FALSE(audio.muted_slots[slot]) << slot;
}

TEST(EndBattle, ReleasesTheFightAndIsHarmlessTwice)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    ASSERT_TRUE(f.start(1)) << f.error;
    std::string error;
    // Loads a library entry first; otherwise the check that it has left the cache would prove
    // nothing.
    ASSERT_NE(f.packs.library.get("stage_0", error), nullptr) << error;
    // The second round ends a fight that has already ended and must leave the same state.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        end_battle(f.run, *f.world, nullptr);
        EXPECT_FALSE(f.run.active);
        EXPECT_FALSE(f.run.scenery);
        EXPECT_FALSE(f.run.effects);
        EXPECT_FALSE(f.run.replay_log.recording);
        EXPECT_FALSE(f.world->battle_data);
        EXPECT_FALSE(f.packs.library.is_cached("stage_0"));
        for (int slot = 0; slot < World::kFighters; ++slot) {
            EXPECT_EQ(f.run.loaded_builds[slot], -1) << slot;
            EXPECT_EQ(f.world->fighters[slot].in_use, 0) << slot;
        }
    }
}

TEST(EndBattle, VersusResultKeepsTheTalliesAndResetsTheStep)
{
    auto world = std::make_unique<World>();
    world->step_count = 900;
    world->battle_phase = 3;
    world->vs.active = 1;
    world->vs.round_result = 2;
    for (int k = 0; k < 8; ++k)
        world->vs.tallies[k] = k + 1;
    world->fighters[2].in_use = 1;
    world->story.money = 77;
    world->rumble[1].entrants = 4;

    // The run is filled in by hand, without starting a fight. The saved group has 6 entrants and
    // the world's has 4, so the last check shows which one was kept.
    BattleRun run;
    run.vs = true;
    run.vs_saved_group_index = 1;
    run.vs_saved_group = world->rumble[1];
    run.vs_saved_group.entrants = 6;

    testing::internal::CaptureStdout();
    end_battle(run, *world, nullptr);
    // The printed line shows the first four of the eight tallies.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "vs: result 2, wins 1 2 3 4\n");
    EXPECT_FALSE(run.vs);
    EXPECT_EQ(world->step_count, 0);
    EXPECT_EQ(world->battle_phase, 0);
    EXPECT_EQ(world->vs.active, 0);
    EXPECT_EQ(world->vs.round_result, 0);
    // The round counter is expected at 1, unlike the fields around it, which go to 0.
    EXPECT_EQ(world->vs.round_counter, 1);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(world->vs.tallies[k], k + 1) << k;
    EXPECT_EQ(world->fighters[2].in_use, 0);
    EXPECT_EQ(world->story.money, 77);
    EXPECT_EQ(world->rumble[1].entrants, 6);
}

} // namespace
