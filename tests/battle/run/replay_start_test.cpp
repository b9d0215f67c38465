/*
 * Plays a short fight to its end, then starts the same run again as a replay and checks what that
 * start sets up: the camera rig and view in one test, effects, scenery and sounds in the other.
 * The recording comes first because the replay takes its camera choice from the run's replay log.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/audio.h"
#include "battle/run/battle_run.h"
#include "battle/scene/fight_view.h"
#include "battle/support/fight_fixture.h"
#include "world/flow/step_input.h"

namespace {

// A story fight of a few ticks, ended, so that its replay can be started.
struct ReplayFixture : FightFixture {
    FightView view;

    bool record(int ticks)
    {
        run.services.fight_view = &view;
        if (!write_packs() || !start(1))
            return false;
        for (int t = 0; t < ticks; ++t)
            battle_run_tick(run, *world, step_input_cleared());
        end_battle(run, *world);
        return true;
    }
};

TEST(ReplayStart, TheRigTakesTheChosenReplayCamera)
{
    for (const std::int32_t choice : {0, 3, 5}) {
        SCOPED_TRACE(choice);
        ReplayFixture f;
        ASSERT_TRUE(f.record(3)) << f.error;
        f.run.replay_log.camera_choice = choice;
        // Stale values are planted before the start, so the checks below show that it resets them:
        // follow_slot goes from 2 to -1.
        f.view.follow_slot = 2;
        f.view.previous.camera.eye[1] = 4.0f;
        ASSERT_TRUE(f.start(3)) << f.error;
        EXPECT_EQ(f.run.camera_rig.replay_camera, choice);
        EXPECT_EQ(f.run.camera_rig.area, 0);
        EXPECT_EQ(f.view.follow_slot, -1);
        EXPECT_NE(f.view.previous.camera.eye[1], 4.0f); // placed afresh, not the stale eye
        EXPECT_TRUE(f.error.empty());
        end_battle(f.run, *f.world);
    }
}

TEST(ReplayStart, EffectsAndSoundsOfTheReplayedArea)
{
    ReplayFixture f;
    ASSERT_TRUE(f.record(2)) << f.error;
    auto audio_owner = std::make_unique<Audio>();
    Audio& audio = *audio_owner;
    f.request.kind = FightKind::kReplay;
    f.run.services.audio = &audio;
    f.error.clear();
    // The capture ends before the assertion, so the start's own output is dropped while a failure
    // message still gets printed.
    testing::internal::CaptureStdout();
    const bool started = battle_run_start(f.run, *f.world, f.request, f.error);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started) << f.error;
    ASSERT_TRUE(f.run.effects);
    EXPECT_EQ(f.run.effects->stage_selector, 0);
    EXPECT_TRUE(f.run.effects->assets.loaded);
    EXPECT_EQ(f.run.scenery->effects, f.run.effects.get());
    EXPECT_EQ(f.run.battle_sounds.stage, 0);
    end_battle(f.run, *f.world);
}

} // namespace
