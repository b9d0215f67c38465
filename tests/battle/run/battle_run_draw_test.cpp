/*
 * Checks what drawing one battle frame decides: which camera adjustment applies, which fighters
 * are drawn or hidden, how many views and HUDs there are, and which lighting reaches the renderer.
 * Most tests share DrawFixture, change a few fields of its world, snapshots or run, call
 * battle_frame_draw and read the decisions back from run.draw_log. The world is not stepped
 * between draws, so a value that differs from one draw to the next comes from the drawing itself
 * or from a field the test set.
 */
#include "battle/run/battle_run_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "audio/audio.h"
#include "battle/camera/battle_camera.h"
#include "battle/run/battle_run.h"
#include "battle/run/fight_kind_setups.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/scenery.h"
#include "battle/support/one_part_body.h"
#include "packs/pack_library.h"
#include "render/renderer.h"
#include "render/renderer_recorder.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/world.h"

namespace {

TEST(BattleRunDraw, AdjustmentByModeAndFight)
{
    struct Case {
        std::int32_t mode;
        bool show_only;
        bool replaying;
        CameraAdjustment expected;
    };
    // Mode 0 follows only in a live fight that is not a show fight. From 1100 up the mode counts
    // only while replaying, and there show_only no longer matters (1129 still sways). 1099 and
    // 1100 sit on either side of that limit, and 1100 alone adds motion to the sway.
    const Case cases[] = {
        {0, false, false, kAdjustFollow}, {0, true, false, kAdjustNone},
        {50, false, false, kAdjustNone},  {1099, false, false, kAdjustNone},
        {0, false, true, kAdjustNone},    {1100, false, true, kAdjustMotionAndSway},
        {1101, false, true, kAdjustSway}, {1129, true, true, kAdjustSway},
        {1099, false, true, kAdjustNone}, {1100, false, false, kAdjustNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(camera_adjustment(c.mode, c.show_only, c.replaying), c.expected) << c.mode;
}

// World, snapshots, run, renderer and Ui for one test, built afresh by the test framework for each
// TEST_F. The run holds plain pointers to the other members, so they have to live as long as it is
// used.
struct DrawFixture : ::testing::Test {
    std::unique_ptr<World> world = std::make_unique<World>();
    FightView view;
    BattleRun run;
    Renderer renderer;
    Ui ui;

    // The fifth service, audio, is left null, so no draw through this fixture can place a
    // listener.
    DrawFixture() { run.services = {&renderer, nullptr, nullptr, &ui, nullptr, &view}; }
};

TEST_F(DrawFixture, OutOfPlayFightersAreNotDrawnAndTheListenerNeedsAudio)
{
    // Slots 0 to 3 are in use and two of them are then taken out of play in different ways, 1 by
    // the removed flag and 2 by its battle state. That leaves 0 and 3 drawn, while 4 and 5 were
    // never in use.
    for (int slot = 0; slot < 4; ++slot)
        world->fighters[slot].in_use = 1;
    world->battle_state.slots[1].removed = 1;
    world->battle_state.slots[2].battle_state = 18;
    world->step_count = 7;
    ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.25f));
    const std::uint8_t expected[6] = {1, 0, 0, 1, 0, 0};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(run.draw_log.drawn[slot], expected[slot]) << slot;
    EXPECT_FALSE(run.draw_log.listener_set);
    // The view time is the step count plus the fraction of a step being drawn: 7 + 0.25.
    EXPECT_FLOAT_EQ(run.draw_log.view_time, 7.25f);
    EXPECT_EQ(run.draw_log.views, 1);
    EXPECT_EQ(run.draw_log.hidden_camera, -1);
}

TEST_F(DrawFixture, ReplayCamerasHideTheirFighter)
{
    // The fighter is hidden for a replay camera, so all three are needed here: a replay running, a
    // mode from 1100 up and the number of the camera's fighter.
    run.replay_log.replaying = true;
    run.camera_rig.main.mode = 1102;
    run.camera_rig.replay_camera = 2;
    ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.0f));
    EXPECT_EQ(run.draw_log.hidden_camera, 2);
    EXPECT_EQ(run.draw_log.adjustment, kAdjustSway);
    EXPECT_EQ(run.draw_log.camera.fov_delta, 0.0f); // the neutral setting widens nothing
}

TEST_F(DrawFixture, AdjustmentFollowsSeatZerosFighterWithTheShakeSetting)
{
    // Seat and slot numbers are made to differ: slot 0 holds seat 1 and slot 2 holds seat 0. The
    // expected 2 therefore shows the search goes by seat, not by slot.
    world->fighters[0].in_use = 1;
    world->fighters[0].seat = 1;
    world->fighters[2].in_use = 1;
    world->fighters[2].seat = 0;
    // The setting is a percentage, so 40 reaches the log as 0.4.
    renderer.settings.camera_shake = 40;
    ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.5f));
    EXPECT_EQ(run.draw_log.adjust_slot, 2);
    EXPECT_FLOAT_EQ(run.draw_log.adjust_shake, 0.4f);
    // With seats 1 and 3 taken and nobody in seat 0, there is no fighter to follow and the slot is
    // -1.
    world->fighters[2].seat = 3;
    ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.5f));
    EXPECT_EQ(run.draw_log.adjust_slot, -1);
}

TEST_F(DrawFixture, OnlyALiveFightHandsTheHudToTheScene)
{
    struct Case {
        bool show_only;
        bool replaying;
        bool attached;
    };
    // All four combinations are listed; either flag alone is enough to keep the HUD from the
    // scene.
    const Case cases[] = {
        {false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
    for (const Case& c : cases) {
        // The same run is drawn four times, so hud_attached also has to go back to false after the
        // first case set it.
        run.show_only = c.show_only;
        run.replay_log.replaying = c.replaying;
        ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.0f));
        EXPECT_EQ(run.draw_log.hud_attached, c.attached) << c.show_only << c.replaying;
    }
}

// The adjustment table applied: seat 0's fighter (in scripted state 7, with a camera
// offset and a leaning up vector) moves the target in a live fight on the simulation's
// camera, and rolls the replay cameras from 1100 up; scene cameras and show fights stay.
TEST_F(DrawFixture, TheAdjustmentMovesTheDrawnCamera)
{
    struct Case {
        std::int32_t mode;
        bool show_only;
        bool replaying;
        bool target_moves;
        bool rolls;
    };
    // Target movement and roll are checked apart because they part ways: live mode 0 gives both,
    // replay modes from 1100 up give only the roll. The 1200 row shows that a show fight being
    // replayed still rolls.
    const Case cases[] = {
        {0, false, false, true, true},      {0, true, false, false, false},
        {1, false, false, false, false},    {1099, false, false, false, false},
        {1100, false, false, false, false}, {0, false, true, false, false},
        {1099, false, true, false, false},  {1100, false, true, false, true},
        {1101, false, true, false, true},   {1200, true, true, false, true},
    };
    world->battle_data = std::make_shared<BattleData>();
    FighterSlot& f = world->fighters[0];
    f.in_use = 1;
    f.seat = 0;
    f.camera.shake[0] = 0x20000; // the camera offset, 2.0 along x
    f.camera.shake_a = 20000;    // the camera up vector, leaning
    f.camera.shake_b = 60000;
    world->battle_state.slots[0].battle_state = 7;
    renderer.settings.camera_shake = 100;
    view.current.camera.has_target = 1;
    view.current.camera.target[2] = 10.0f;
    // Equal snapshots leave nothing to interpolate, and target x starts at 0, so any x in the
    // drawn target comes from the adjustment.
    view.previous.camera = view.current.camera;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        run.camera_rig.main.mode = c.mode;
        run.show_only = c.show_only;
        run.replay_log.replaying = c.replaying;
        ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.0f));
        EXPECT_EQ(run.draw_log.camera.target[0] != 0.0f, c.target_moves);
        EXPECT_EQ(run.draw_log.camera.roll != 0.0f, c.rolls);
    }
}

TEST_F(DrawFixture, FightersHiddenInTheirOwnView)
{
    world->battle_data = std::make_shared<BattleData>();
    // Slot 0 has camera mode 0 and a seat and is the one expected to be hidden. Slot 1 differs
    // from it in the camera modes, and slot 2 has mode 0 but loses its seat below, so each shows
    // one condition that keeps a fighter visible.
    for (int slot = 0; slot < 3; ++slot) {
        world->fighters[slot].in_use = 1;
        world->fighters[slot].seat = slot;
        world->fighters[slot].camera.mode = slot == 1 ? 1 : 0;
        world->fighters[slot].camera.target_mode = slot == 1 ? 1 : 0;
    }
    world->fighters[2].seat = -1; // a computer pilot is never hidden
    ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.0f));
    const std::uint8_t expected[6] = {1, 0, 0, 0, 0, 0};
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(run.draw_log.hidden[slot], expected[slot]) << slot;
}

// Each scene draw turns the stage's lighting row into the frame's settings, the draws
// counting the frames: on a night stage the fog is black at frame 15 of 30.
TEST_F(DrawFixture, EachFrameTakesTheStagesLighting)
{
    run.scenery = std::make_unique<Scenery>();
    run.scenery->stage = 1;
    // A reference into the scenery, not a copy: the index matches the stage set above, and the
    // last check compares the logged record's address with this row.
    LightingRecord& row = run.scenery->lighting.lighting[1];
    row.fog_kind = 1;
    row.fog_colour = 0xFF0000;
    row.fog_end = 200.0f;
    // The frame number advances once per draw although step_count stays put, so fifteen draws are
    // needed to reach frame 15. The first still shows the row's red almost in full, which proves
    // the black below is a fade and not a missing colour.
    for (int frame = 1; frame <= 15; ++frame) {
        ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.0f));
        if (frame == 1) {
            EXPECT_GT(run.draw_log.settings.fog_colour[0], 0.9f);
        }
    }
    EXPECT_EQ(run.draw_log.settings.fog_colour[0], 0.0f);
    EXPECT_EQ(run.draw_log.settings.fog_end, 70.0f);
    EXPECT_EQ(run.draw_log.settings.fog_mode, 3.0f);
    EXPECT_EQ(run.draw_log.lighting.record, &row);
}

TEST_F(DrawFixture, VersusFightsDrawOneViewPerSeat)
{
    run.vs = true;
    // One view is in the list because a versus fight counts as split even then.
    for (const std::int32_t views : {1, 2, 4}) {
        run.view_layout.views = views;
        ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.5f));
        EXPECT_TRUE(run.draw_log.split);
        EXPECT_EQ(run.draw_log.views, views);
    }
}

TEST_F(DrawFixture, NoHudInShowFightsReplaysOrBareFightsButTheTimeIsKept)
{
    struct Case {
        bool show_only;
        bool replaying;
        bool vs;
        bool no_hud_fx;
        std::int32_t views;
    };
    // The layout asks for 3 views in each case, but only the versus fight uses it: a plain live
    // fight draws one HUD, and a show fight, a replay or a bare fight draws none. The bare switch
    // wins over versus too.
    const Case cases[] = {{false, false, false, false, 1}, {true, false, false, false, 0},
                          {false, true, false, false, 0},  {false, false, true, false, 3},
                          {false, false, false, true, 0},  {false, false, true, true, 0}};
    for (const Case& c : cases) {
        // A new run for each case, so hud_frames starts over and must be exactly 1, including in
        // the cases that draw no HUD.
        BattleRun r;
        EXPECT_FALSE(r.no_hud_fx) << "the switch is off in the tests' environment";
        r.show_only = c.show_only;
        r.replay_log.replaying = c.replaying;
        r.vs = c.vs;
        r.no_hud_fx = c.no_hud_fx;
        r.view_layout.views = 3;
        renderer.settings.camera_shake = 50;
        battle_hud_draw(r, *world, view, ui, renderer, 0.5f);
        EXPECT_EQ(r.draw_log.hud_views, c.views);
        EXPECT_EQ(r.draw_log.hud_frames, 1);
        if (c.views == 1) {
            EXPECT_EQ(r.draw_log.hud_shake, 0.5f);
        }
    }
}

// A bare fight loads no effects, so the scene has none to step or draw; the same start
// without the switch goes to the (here empty) packs for them.
TEST_F(DrawFixture, ABareFightStartsWithoutEffects)
{
    BattleRun r;
    r.no_hud_fx = true;
    Scenery scenery;
    // Set to a real pointer first, so the null expected after the start shows that the start
    // cleared it.
    scenery.cockpit = &r.hud.cockpit;
    PackLibrary packs;
    std::string error;
    EXPECT_TRUE(fight_effects_start(r, scenery, packs, renderer, 0, error)) << error;
    EXPECT_EQ(r.effects, nullptr);
    EXPECT_EQ(scenery.effects, nullptr);
    EXPECT_EQ(scenery.cockpit, nullptr);
    // Same run, scenery and empty library, with only the switch changed: the failure shows that
    // the success above came from never needing the packs.
    r.no_hud_fx = false;
    EXPECT_FALSE(fight_effects_start(r, scenery, packs, renderer, 0, error));
    EXPECT_FALSE(error.empty());
}

} // namespace

namespace {

// The frame ends in the scene draw: the renderer gets the scene's frame (the row's fog in
// its frame vectors, not the blank frame), and the fighters the drawing kept reach the
// scene's buckets, those out of play or hidden in the view without their bodies.
TEST_F(DrawFixture, TheFrameReachesTheRendererThroughTheScene)
{
    RendererRecorder recorder;
    renderer.recorder = &recorder;
    run.scenery = std::make_unique<Scenery>();
    scenery_init(*run.scenery);
    run.scenery->lighting.lighting[0].fog_end = 321.0f;
    for (int slot = 0; slot < 3; ++slot) {
        // The mesh number carries the slot (20, 21, 22), so the bucket's contents tell which
        // fighters arrived.
        qt_test::one_part_body(run.scenery->fighters[slot], 20 + slot, 0);
        world->fighters[slot].in_use = 1;
        // The fighter is marked present in both snapshots, since a draw at 0.5 lies between them.
        for (DrawSnapshot* snapshot : {&view.previous, &view.current}) {
            snapshot->fighters[slot].present = 1;
            snapshot->fighters[slot].pose.node_flags[0][0] = 1;
        }
    }
    // Slot 1 stays present in the snapshots and is out of play only in the battle state, so its
    // mesh 21 has to be dropped by the drawing.
    world->battle_state.slots[1].removed = 1;
    ASSERT_TRUE(battle_frame_draw(run, *world, "", 0.5f));
    ASSERT_EQ(recorder.frames.size(), 1u);
    EXPECT_EQ(recorder.frames[0].params.frame_vectors[5], 321.0f);
    EXPECT_EQ(run.draw_log.settings.fog_end, 321.0f);
    const DrawBucket& skinned = run.scenery->draw_buckets[4];
    // The size is asserted before the elements are read, because indexing a shorter bucket would
    // be undefined.
    ASSERT_EQ(skinned.size(), 2u);
    EXPECT_EQ(skinned[0]->mesh, 20);
    EXPECT_EQ(skinned[1]->mesh, 22);
}

} // namespace
