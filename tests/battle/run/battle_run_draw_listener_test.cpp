/*
 * Draws a frame halfway between two camera snapshots and reads where the audio listener ended up,
 * once for a single-view fight and once for a versus fight. Each test wires its own renderer, Ui,
 * Audio and FightView into run.services, sets the snapshots' cameras by hand, calls
 * battle_frame_draw and compares audio->listener with the expected pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "battle/run/battle_run.h"
#include "battle/run/battle_run_draw.h"
#include "battle/scene/fight_view.h"
#include "render/renderer.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// The frame's listener stands at the interpolated main camera, looking along its angles.
TEST(BattleRunDrawListener, FollowsTheInterpolatedMainCamera)
{
    auto world = std::make_unique<World>();
    auto audio = std::make_unique<Audio>();
    FightView view;
    BattleRun run;
    Renderer renderer;
    Ui ui;
    run.services = {&renderer, nullptr, nullptr, &ui, audio.get(), &view};
    run.camera_rig.main.mode = 50; // no follow adjustment
    // With the 0.5 passed to the draw, eye x must come out at 2 + (4 - 2) * 0.5 = 3, which neither
    // snapshot holds.
    view.previous.camera.eye[0] = 2.0f;
    view.current.camera.eye[0] = 4.0f;
    view.previous.camera.eye[1] = 1.0f;
    view.current.camera.eye[1] = 1.0f;
    // A quarter turn in radians, equal in both snapshots so interpolation leaves it alone; forward
    // must then be +x, with z zero up to float rounding.
    view.previous.camera.yaw = 1.5707964f;
    view.current.camera.yaw = 1.5707964f;
    ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.5f));
    EXPECT_TRUE(run.draw_log.listener_set);
    EXPECT_FLOAT_EQ(audio->listener.position[0], run.draw_log.camera.eye[0]);
    EXPECT_FLOAT_EQ(audio->listener.position[0], 3.0f);
    EXPECT_FLOAT_EQ(audio->listener.position[1], 1.0f);
    EXPECT_NEAR(audio->listener.forward[0], 1.0f, 1e-6f);
    EXPECT_NEAR(audio->listener.forward[2], 0.0f, 1e-6f);
    EXPECT_NEAR(audio->listener.up[1], 1.0f, 1e-6f);
}

// Split-screen views each have their own camera; the listener stays where the versus set-up
// put it.
TEST(BattleRunDrawListener, AVersusFightKeepsItsFixedListener)
{
    auto world = std::make_unique<World>();
    auto audio = std::make_unique<Audio>();
    FightView view;
    BattleRun run;
    Renderer renderer;
    Ui ui;
    run.services = {&renderer, nullptr, nullptr, &ui, audio.get(), &view};
    run.vs = true;
    run.view_layout.views = 2;
    run.camera_rig.main.mode = 50;
    view.previous.camera.eye[0] = 2.0f;
    view.current.camera.eye[0] = 4.0f;
    view.current.camera.yaw = 1.5707964f;
    const float position[3] = {0.0f, 0.0f, 0.0f};
    const float forward[3] = {0.0f, 0.0f, 1.0f};
    const float up[3] = {0.0f, 1.0f, 0.0f};
    // Placed before the draw, at the origin and looking along +z, so a draw that moved it to the
    // cameras' eye would show in position[0].
    audio_set_listener(*audio, position, forward, up);
    ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.5f));
    EXPECT_FALSE(run.draw_log.listener_set);
    EXPECT_FLOAT_EQ(audio->listener.position[0], 0.0f);
    EXPECT_FLOAT_EQ(audio->listener.forward[2], 1.0f);
    EXPECT_FLOAT_EQ(audio->listener.forward[0], 0.0f);
}

} // namespace
