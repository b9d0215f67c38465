/*
 * Ends story, show and versus fights with end_battle and compares the World, the run, the audio
 * and the renderer with what they should go back to. The fights of FightFixture go through a real
 * start, so what the start put aside can be seen to return; the versus tests fill a BattleRun by
 * hand and start nothing. Values are changed between start and end where needed, so that a field
 * end_battle merely left alone is not taken for one it restored.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "battle/scene/fight_view.h"
#include "battle/support/fight_fixture.h"
#include "render/renderer.h"
#include "render/renderer_views.h"
#include "render/sprite_batcher.h"
#include "world/data/battle_data.h"

namespace {

// An Audio without a device whose fight bank slots 1 to 3 hold muted banks.
std::unique_ptr<Audio> audio_with_muted_fight_banks()
{
    auto audio = std::make_unique<Audio>();
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        // owned_banks owns the bank and banks only points to it. Growing the vector moves the
        // owning pointers, not the banks, so the plain pointers stay valid as long as the Audio
        // lives.
        audio->owned_banks.push_back(std::make_unique<SoundBank>());
        audio->banks[slot] = audio->owned_banks.back().get();
        audio->banks[slot]->muted = 1;
    }
    return audio;
}

TEST(EndBattle, ShowFightGivesItsBorrowedStateBack)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.world->story.lineup[0] = 3;
    f.world->battle_state.result.money = 1234;
    // Both copies are taken before the start, because a show fight borrows this state and may
    // change it from then on.
    const RumbleContext group = f.world->rumble[0];
    const FightResult result = f.world->battle_state.result;
    ASSERT_TRUE(f.start(2)) << f.error;
    EXPECT_TRUE(f.run.show_only);

    // Stands for what a show fight does to the borrowed state. Each value differs from the one set
    // before the start.
    f.world->rumble[0].entrants = 5;
    f.world->rumble[0].roster[3].player = 1;
    f.world->story.lineup[0] = 9;
    f.world->battle_state.result.money = 1;
    // The muted banks are attached after the start, so only end_battle can have unmuted them.
    const std::unique_ptr<Audio> audio_owner = audio_with_muted_fight_banks();
    Audio& audio = *audio_owner;
    f.run.services.audio = &audio;
    end_battle(f.run, *f.world);

    // Compares the whole group byte for byte, so fields not changed above are covered too.
    EXPECT_EQ(std::memcmp(&f.world->rumble[0], &group, sizeof group), 0);
    EXPECT_EQ(f.world->story.lineup[0], 3);
    EXPECT_EQ(std::memcmp(&f.world->battle_state.result, &result, sizeof result), 0);
    EXPECT_EQ(f.world->battle_phase, 0);
    EXPECT_FALSE(f.run.show_only);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(audio.banks[std::size_t(slot)]->muted, 0) << slot;
}

TEST(EndBattle, ReleasesTheFightAndIsHarmlessTwice)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    ASSERT_TRUE(f.start(1)) << f.error;
    std::string error;
    // Brings the stage pack into the library's cache, so that its absence below is the work of
    // end_battle.
    ASSERT_NE(f.packs.library.get("stage_0", error), nullptr) << error;
    // The second round ends a fight that has already ended. It must find nothing to release and
    // leave the same cleared state.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        end_battle(f.run, *f.world);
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
    // Eight different values, so a cleared or shifted tally shows. The printed wins are the first
    // four, 1 to 4.
    for (int k = 0; k < 8; ++k)
        world->vs.tallies[k] = k + 1;
    world->fighters[2].in_use = 1;
    world->story.money = 77;
    world->rumble[1].entrants = 4;

    BattleRun run;
    run.vs = true;
    // The group put aside belongs to index 1 and has 6 entrants where the World now has 4, so a 6
    // at the end shows that it was put back in its place.
    run.vs_saved_group_index = 1;
    run.vs_saved_group = world->rumble[1];
    run.vs_saved_group.entrants = 6;

    testing::internal::CaptureStdout();
    end_battle(run, *world);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "vs: result 2, wins 1 2 3 4\n");
    EXPECT_FALSE(run.vs);
    EXPECT_EQ(world->step_count, 0);
    EXPECT_EQ(world->battle_phase, 0);
    EXPECT_EQ(world->vs.active, 0);
    EXPECT_EQ(world->vs.round_result, 0);
    // The result and the active flag are cleared while the counter goes on, so the round is
    // counted and the tallies last into the next one.
    EXPECT_EQ(world->vs.round_counter, 1);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(world->vs.tallies[k], k + 1) << k;
    EXPECT_EQ(world->fighters[2].in_use, 0);
    EXPECT_EQ(world->story.money, 77);
    EXPECT_EQ(world->rumble[1].entrants, 6);
}

// A story fight keeps fighter 0's camera mode for the next one; a show fight and a
// replay leave the kept mode alone.
TEST(EndBattle, KeepsTheCameraModeOfAStoryFightOnly)
{
    struct Case {
        int kind;
        std::int32_t kept;
    };
    for (const Case c : {Case{1, 3}, Case{2, 5}}) {
        SCOPED_TRACE(c.kind);
        FightFixture f;
        ASSERT_TRUE(f.write_packs()) << f.error;
        ASSERT_TRUE(f.start(c.kind)) << f.error;
        // Set after the start and different from the fighter's mode 3. A story fight ends with 3
        // written over it, a show fight with the 5 still there.
        f.world->profile.camera_view = 5;
        f.world->fighters[0].in_use = 1;
        f.world->fighters[0].camera.mode = 3;
        end_battle(f.run, *f.world);
        EXPECT_EQ(f.world->profile.camera_view, c.kept);
    }
}

TEST(EndBattle, StopsTheFightsSounds)
{
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    auto audio_owner = std::make_unique<Audio>();
    Audio& audio = *audio_owner;
    f.request.kind = FightKind::kFight;
    f.run.services.audio = &audio;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(battle_run_start(f.run, *f.world, f.request, f.error)) << f.error;
    testing::internal::GetCapturedStdout();
    // The run had its audio service before the start, so the start has set the sounds up.
    EXPECT_EQ(f.run.battle_sounds.stage, 0); // set up for the area
    f.run.combat_sounds.seed = 77;
    f.run.fighter_sounds.records[2].active = 1;
    end_battle(f.run, *f.world);
    // Back to the idle values: no stage, a seed of 1 and no active record. The 77 and the active
    // record set above must not reach the next fight.
    EXPECT_EQ(f.run.battle_sounds.stage, -1);
    EXPECT_EQ(f.run.combat_sounds.seed, 1u);
    EXPECT_EQ(f.run.fighter_sounds.records[2].active, 0);
}

TEST(EndBattle, VersusResultClearsTheSplitViewsAndTheCuePlace)
{
    auto world = std::make_unique<World>();
    BattleRun run;
    Renderer renderer;
    // Two views of 320 by 480 side by side, as x, y, width and height.
    const float two[2][4] = {{0, 0, 320, 480}, {320, 0, 320, 480}};
    renderer_set_views(renderer, two, two, 2);
    run.services.renderer = &renderer;
    run.vs = true;
    const std::unique_ptr<Audio> audio_owner = audio_with_muted_fight_banks();
    Audio& audio = *audio_owner;
    const float place[3] = {1.0f, 2.0f, 3.0f};
    audio_set_2d_place(audio, place);
    EXPECT_TRUE(audio.has_2d_place);
    run.services.audio = &audio;
    testing::internal::CaptureStdout();
    end_battle(run, *world);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(renderer.sprites->view_count, 0); // an unstarted renderer counts none itself
    EXPECT_FALSE(audio.has_2d_place);
    EXPECT_EQ(audio.banks[1]->muted, 0);
    EXPECT_EQ(audio.banks[2]->muted, 0);
    EXPECT_EQ(audio.banks[3]->muted, 1); // a versus fight mutes only slots 1 and 2
}

} // namespace
