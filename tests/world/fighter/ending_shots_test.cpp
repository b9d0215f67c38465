/*
 * Drives the ending shots, battle states 8 to 18, through their enter, run and leave sub-phases
 * and checks what each step leaves in the World. The fixture seats one fighter in slot 0 and calls
 * the step function that matches the slot's sub-phase, so a test advances only by stepping. The
 * state timer counts down in 16.16 at half a unit a step, and routes, scripts and beeps are
 * checked against the time elapsed on it. Tables must be filled before the step that reads them.
 */
#include "world/fighter/ending_shots.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

using fixed::kOne;

// A constant 16.16 curve.
SceneCameraCurve<std::int32_t> constant(std::int32_t v)
{
    SceneCameraCurve<std::int32_t> c;
    c.kind = 0;
    c.values = {v};
    c.present = 1;
    return c;
}

// A linear curve from a at time 0 to b at key k (steps).
SceneCameraCurve<std::int32_t> linear_camera_curve(std::int32_t a, std::int32_t b, std::int16_t k)
{
    SceneCameraCurve<std::int32_t> c;
    // Kind 0 needs no key times, just the one value.
    c.kind = 0x4000;
    // There is one value more than there are keys: the first belongs to time 0, the second to key
    // k.
    c.times = {k};
    c.values = {a, b};
    c.present = 1;
    return c;
}

// Holds a World ready to enter shot 8, with an active battle and a piloted fighter in slot 0. Each
// shot gets a duration of 10; the loaded flag decides whether the ending data counts.
struct EndingFixture {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit EndingFixture(bool loaded)
    {
        for (int s = 8; s <= 18; ++s) {
            // Durations are whole numbers, while the state timer is 16.16: 10 here matches 10 *
            // kOne below. The index is the battle state itself, whereas the ending's shots are
            // indexed from 0 for state 8.
            data->scene_roots.durations[s] = 10;
        }
        data->scene_ending.loaded = loaded ? 1 : 0;
        world->battle_data = data;
        world->battle_state.active = 1;
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.seat = 0;
        f.root_walk = kOne;
        world->battle_state.slots[0].battle_state = 8;
        // As the state that leads into a shot leaves it.
        world->battle_state.slots[0].state_timer = 10 * kOne;
    }
    BattleSlotState& slot() { return world->battle_state.slots[0]; }
    FighterSlot& fighter() { return world->fighters[0]; }

    // Runs the shot steps by sub-phase, one call a step, until the phase changes.
    int steps_in_sub_phase(std::int32_t sub_phase, int limit = 10000)
    {
        int n = 0;
        // After the last shot the battle phase becomes 6, which also has to stop the loop. The
        // limit keeps a sub-phase that never ends from hanging the test.
        while (slot().sub_phase == sub_phase && world->battle_phase != 6 && n < limit) {
            step_once();
            ++n;
        }
        return n;
    }
    void step_once()
    {
        // The sub-phase is read before the call, so a step that changes it takes effect on the
        // next call.
        switch (slot().sub_phase) {
        case 0:
            ending_shot_enter(*world, 0);
            break;
        case 1:
            ending_shot_run(*world, 0);
            break;
        default:
            ending_shot_leave(*world, 0);
        }
        // Raised after the call, so the first step runs at step count 0.
        world->step_count += 1;
    }
};

TEST(EndingShots, WithoutAnEndingTheEnterPhaseEndsAtOnce)
{
    EndingFixture fx(false);
    // A nonzero start value, so that the 0 expected below proves that the enter step wrote it.
    fx.world->stage.craft.state = 3;
    EXPECT_EQ(fx.steps_in_sub_phase(0), 1);
    EXPECT_EQ(fx.slot().sub_phase, 1);
    EXPECT_EQ(fx.slot().state_timer, 10 * kOne);
    EXPECT_EQ(fx.slot().partner, 0);
    EXPECT_EQ(fx.world->stage.craft.state, 0) << "route -1 switches the craft off";
    EXPECT_EQ(fx.world->battle_state.letterbox_mode, 1);
    EXPECT_EQ(fx.world->battle_state.slots[0].no_pilot, 1);
}

TEST(EndingShots, AShotOfLengthLEntersFor2LSteps)
{
    for (const std::int32_t length : {1, 7, 30}) {
        EndingFixture fx(true);
        fx.data->scene_ending.shots[0].length = length * kOne;
        fx.data->scene_ending.shots[0].fade_in = 3 * kOne;
        // Entering also takes half a unit off a step: a length of 7 lasts 14 steps.
        EXPECT_EQ(fx.steps_in_sub_phase(0), 2 * length) << length;
        EXPECT_EQ(fx.slot().wait_timer, 3 * kOne) << "the fade-in follows";
    }
}

TEST(EndingShots, TheShotsRunInTurnAndTheLastEndsTheFight)
{
    EndingFixture fx(false);
    // A run of a 10-step shot: from 10.0 down to 2.0 by 0.5 a step.
    std::vector<std::int32_t> states;
    for (int shot = 8; shot <= 18; ++shot) {
        EXPECT_EQ(fx.slot().battle_state, shot);
        EXPECT_EQ(fx.steps_in_sub_phase(0), 1) << shot;
        // (10.0 - 2.0) / 0.5 = 16 steps. The same count for each shot shows that the timer is
        // reloaded between shots.
        EXPECT_EQ(fx.steps_in_sub_phase(1), 16) << shot;
        EXPECT_EQ(fx.slot().state_timer, 2 * kOne) << shot;
        // One leave step moves on to the next shot, or sets battle phase 6 after shot 18.
        fx.step_once();
        states.push_back(fx.slot().battle_state);
    }
    EXPECT_EQ(fx.world->battle_phase, 6);
    EXPECT_EQ(states.back(), 18) << "the last shot stays the battle state";
    EXPECT_EQ(fx.slot().state_timer, kOne);
}

TEST(EndingShots, TheFighterFollowsTheRootRoute)
{
    EndingFixture fx(false);
    SceneRootTracks::Scene& scene = fx.data->scene_roots.scenes[8];
    scene.present = 1;
    scene.translate[0] = linear_camera_curve(0, 10 * kOne, 10); // 1.0 a step
    scene.translate[1] = constant(0);
    scene.translate[2] = constant(-kOne);
    fx.step_once(); // enter, at time 0
    EXPECT_EQ(fx.fighter().position[0], 0);
    EXPECT_EQ(fx.fighter().position[2], -kOne);
    fx.step_once(); // the first run step moves half a step along
    EXPECT_EQ(fx.fighter().position[0], kOne / 2);
    EXPECT_EQ(fx.fighter().previous_position[0], 0);
    // Distance 0.5 over a root walk of 1.0 advances the clip by 0.5.
    EXPECT_EQ(fx.fighter().motion_time, static_cast<std::uint32_t>(kOne / 2));
}

TEST(EndingShots, StandingStillTheClipMovesOnlyWhenTurning)
{
    for (const bool turning : {false, true}) {
        EndingFixture fx(false);
        SceneRootTracks::Scene& scene = fx.data->scene_roots.scenes[8];
        scene.present = 1;
        // The same point at all times, so the distance moved is 0 and only a turn can advance the
        // clip.
        for (auto& axis : scene.translate) {
            axis = constant(kOne);
        }
        if (turning) {
            scene.rotate = linear_camera_curve(0, 2 * kOne, 10); // 0.1 radians a half step
            scene.has_rotate = 1;
        }
        fx.step_once();
        for (int i = 0; i < 4; ++i) {
            fx.step_once();
        }
        // Each of the four run steps turns by 0.1 radians and adds 8192, which is 0.125 of clip
        // time; the enter step adds nothing.
        EXPECT_EQ(fx.fighter().motion_time, turning ? 4u * 8192u : 0u) << turning;
    }
}

TEST(EndingShots, TheScriptStartsItsSceneText)
{
    EndingFixture fx(true);
    fx.slot().battle_state = 10;
    // Battle state 10 is the third shot: 10 - 8 = 2.
    SceneEnding::Shot& shot = fx.data->scene_ending.shots[2];
    shot.script = 1;
    shot.script_at = 3 * kOne;
    fx.steps_in_sub_phase(0);
    int seen = 0;
    for (int i = 0; i < 16; ++i) {
        // The sequence number changes when a text starts, so comparing it around each step finds
        // the step and would also catch a second start.
        const std::int32_t before = fx.world->battle_state.scene_text_sequence;
        fx.step_once();
        if (fx.world->battle_state.scene_text_sequence != before) {
            ++seen;
            // The run step after 3.0 elapsed steps: the sixth.
            EXPECT_EQ(i, 5);
        }
    }
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(fx.world->battle_state.scene_text_pending, 1);
    EXPECT_EQ(fx.world->battle_state.scene_text_code, 2 * 52 + 2371260);
}

TEST(EndingShots, ThePaperOfTheSeatedFightersShot)
{
    EndingFixture fx(true);
    fx.slot().battle_state = 9;
    SceneEnding::Shot& shot = fx.data->scene_ending.shots[1];
    // Only entry 0 is filled; entry 1 is expected to read -1, the value of an unset id.
    shot.paper_ids[0] = 4;
    shot.paper_frames[2] = 8;
    shot.paper_end_frame = 90;
    EXPECT_FALSE(world_ending_paper(*fx.world).has_value()) << "phase 0";
    // Phase 6 is the one the last shot ends in, so the paper is still reported after the shots are
    // over.
    for (const std::int32_t phase : {3, 6}) {
        fx.world->battle_phase = phase;
        const std::optional<EndingPaper> paper = world_ending_paper(*fx.world);
        ASSERT_TRUE(paper.has_value()) << phase;
        EXPECT_EQ(paper->ids[0], 4);
        EXPECT_EQ(paper->ids[1], -1);
        EXPECT_EQ(paper->frames[2], 8);
        EXPECT_EQ(paper->end_frame, 90);
    }
    fx.fighter().seat = -1;
    EXPECT_FALSE(world_ending_paper(*fx.world).has_value()) << "computer pilot";
    fx.fighter().seat = 0;
    fx.data->scene_ending.loaded = 0;
    EXPECT_FALSE(world_ending_paper(*fx.world).has_value()) << "no ending";
}

TEST(EndingShots, TheLastShotPlaysItsBeeps)
{
    EndingFixture fx(true);
    fx.slot().battle_state = 18;
    fx.data->scene_roots.durations[18] = 100;
    // The fixture set the timer for a duration of 10, so it has to be raised along with the
    // duration. The 60 steps below use up 30.0 of the 100.0, which keeps the shot in its run
    // phase.
    fx.slot().state_timer = 100 * kOne;
    fx.data->scene_ending.beeps[0] = 5;
    fx.data->scene_ending.beeps[1] = 20;
    fx.data->scene_ending.beep_count = 2;
    fx.steps_in_sub_phase(0);
    std::vector<std::int32_t> beeps_at;
    for (int i = 0; i < 60; ++i) {
        const std::int32_t before = fx.world->battle_state.cue_count;
        fx.step_once();
        if (fx.world->battle_state.cue_count != before) {
            beeps_at.push_back(i);
        }
    }
    // Elapsed time reaches 5.0 on the tenth run step, 20.0 on the fortieth; past the
    // list a beep sounds every fourth step.
    EXPECT_EQ(beeps_at, (std::vector<std::int32_t>{9, 39, 41, 45, 49, 53, 57}));
    // Seven beeps sounded but only two came from the list: the partner field serves here as the
    // position in the list and stops at its end.
    EXPECT_EQ(fx.slot().partner, 2);
}

} // namespace
