/*
 * Runs the adjustments made to a fighter's view camera, and the rules for hiding that fighter, on
 * small worlds built for each case. ViewCameraWorld puts the fighter in slot 2; a test changes
 * fighter, slot or stage state, calls the function and checks the pose or the answer. Offsets and
 * up vectors are fixed-point words where 0x10000 is 1.0, while the pose holds floats.
 */
#include "battle/camera/view_camera_adjust.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "world/camera/stage_wind_vector.h"
#include "world/data/battle_data.h"
#include "world/support/world_builder.h"
#include "world/world.h"

namespace {

// A fight with fighter 2 present, seated and in normal play.
struct ViewCameraWorld {
    std::unique_ptr<World> world;

    ViewCameraWorld()
    {
        WorldBuilder b;
        FighterSlot& f = b.fighter(2, 0, {});
        f.camera.shake_b = 0x10000; // the camera up vector (0, 1, 0)
        world = b.build();
    }

    FighterSlot& fighter() { return world->fighters[2]; }
    BattleSlotState& slot() { return world->battle_state.slots[2]; }
};

// Stores signed values in the fighter's unsigned words with their bits kept: -0x10000 becomes
// 0xFFFF0000 and is negative again once cast back to signed.
void set_words(std::uint32_t (&out)[3], const std::int32_t (&v)[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<std::uint32_t>(v[i]);
}

// camera_follow_update against the rules worked in Python's math
// (gen_view_camera_expected.py).
TEST(ViewCameraAdjust, FollowAgainstTheModel)
{
    // The generated rows fill this struct by position, so the order of the fields has to match the
    // order of the values in view_camera_expected.inc.
    struct Row {
        float eye[3], target[3], yaw, pitch, roll;
        std::int32_t offset[3], up[3];
        std::int32_t state;
        float s;
        float target_after[3], yaw_after, pitch_after, roll_after;
    };
    const Row rows[] = {
#include "battle/camera/view_camera_expected.inc"
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(n++);
        ViewCameraWorld w;
        set_words(w.fighter().camera.shake, r.offset);
        // The up vector is spread over three separately named words: x in shake_a, y in shake_b
        // and z in reserved_116.
        w.fighter().camera.shake_a = static_cast<std::uint32_t>(r.up[0]);
        w.fighter().camera.shake_b = static_cast<std::uint32_t>(r.up[1]);
        w.fighter().camera.reserved_116 = static_cast<std::uint32_t>(r.up[2]);
        w.slot().battle_state = r.state;
        CameraPose c;
        c.has_target = 1;
        for (int i = 0; i < 3; ++i) {
            c.eye[i] = r.eye[i];
            c.target[i] = r.target[i];
        }
        c.yaw = r.yaw;
        c.pitch = r.pitch;
        c.roll = r.roll;
        camera_follow_update(c, *w.world, 2, r.s);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(c.target[i], r.target_after[i], 1e-4) << i;
        EXPECT_NEAR(c.yaw, r.yaw_after, 1e-5);
        EXPECT_NEAR(c.pitch, r.pitch_after, 1e-5);
        EXPECT_NEAR(c.roll, r.roll_after, 1e-5);
    }
}

// Who moves the camera: only a present, seated fighter of a fight in normal play, with
// an enabled camera.
TEST(ViewCameraAdjust, FollowPreconditions)
{
    // Each change is applied to a setup that moves the camera as it stands, which the eligible row
    // proves, so a failing row points at its own condition.
    struct Case {
        const char* name;
        void (*change)(ViewCameraWorld&, CameraPose&);
        bool moves;
    };
    const Case cases[] = {
        {"eligible", [](ViewCameraWorld&, CameraPose&) {}, true},
        {"computer pilot", [](ViewCameraWorld& w, CameraPose&) { w.fighter().seat = -1; }, false},
        {"absent", [](ViewCameraWorld& w, CameraPose&) { w.fighter().in_use = 0; }, false},
        {"no fight data", [](ViewCameraWorld& w, CameraPose&) { w.world->battle_data.reset(); }, false},
        {"camera not enabled", [](ViewCameraWorld&, CameraPose& c) { c.has_target = 0; }, false},
        {"scripted state 3", [](ViewCameraWorld& w, CameraPose&) { w.slot().battle_state = 3; }, false},
        {"state 7 with a value after it",
         [](ViewCameraWorld& w, CameraPose&) {
             w.slot().battle_state = 7;
             // State 7 alone does not stop the camera, as the next row shows; the non-zero
             // sub_phase does.
             w.slot().sub_phase = 1;
         },
         false},
        {"state 7 with 0 after it", [](ViewCameraWorld& w, CameraPose&) { w.slot().battle_state = 7; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewCameraWorld w;
        // An offset of 1.0 along x takes the target off x = 0 when the update runs, which is what
        // the check below looks for.
        set_words(w.fighter().camera.shake, {0x10000, 0, 0});
        CameraPose pose;
        pose.has_target = 1;
        pose.target[2] = 10.0f;
        c.change(w, pose);
        camera_follow_update(pose, *w.world, 2, 1.0f);
        EXPECT_EQ(pose.target[0] != 0.0f, c.moves);
    }
    ViewCameraWorld w;
    CameraPose pose;
    pose.has_target = 1;
    const CameraPose start = pose;
    camera_follow_update(pose, *w.world, 6, 1.0f);
    camera_follow_update(pose, *w.world, -1, 1.0f);
    EXPECT_EQ(pose, start) << "out-of-range slots read nothing";
}

TEST(ViewCameraAdjust, MotionFollowOnlyInPhaseTwoAndSwayOnlyInStateSeven)
{
    ViewCameraWorld w;
    // A shaking stage felt by a computer pilot's camera is the wind of none here: the
    // seated fighter feels the shake only when it is the shaken seat.
    w.world->stage.shake_ticks = 10;
    w.world->stage.shake_seat = 0;
    w.world->stage.shake_strength = 0x10000;
    w.world->stage.shake_offset_a = 0x30000;
    w.world->stage.shake_offset_b = 0x30000;
    CameraPose pose;
    pose.has_target = 1;
    pose.target[2] = 10.0f;
    camera_motion_follow(pose, *w.world, 2, 1.0f);
    EXPECT_EQ(pose.target[0], 0.0f) << "not in phase 2";
    const CameraPose before = pose;
    w.world->battle_phase = 2;
    // The expected wind comes from stage_wind_vector itself, so the checks cover the phase, the
    // scale and the step. A component of 0x30000 would be 3.0 and add 1.5 at step 0.5.
    const fixed::Vec3 wind = stage_wind_vector(w.fighter(), w.world->stage);
    camera_motion_follow(pose, *w.world, 2, 0.5f);
    EXPECT_FLOAT_EQ(pose.target[0], before.target[0] + wind.x / 65536.0f * 0.5f);
    EXPECT_FLOAT_EQ(pose.target[1], before.target[1] + wind.y / 65536.0f * 0.5f);
    EXPECT_FLOAT_EQ(pose.target[2], before.target[2] + wind.z / 65536.0f * 0.5f);
    EXPECT_EQ(pose.roll, before.roll) << "no roll";

    ViewCameraWorld sway;
    // An up vector of 20000 across to 60000 up leans about 0.32 radians from vertical; the check
    // below only asks for a roll under -0.1.
    sway.fighter().camera.shake_a = 20000;
    sway.fighter().camera.shake_b = 60000;
    CameraPose c;
    c.target[2] = 1.0f;
    camera_cockpit_sway(c, *sway.world, 2, 1.0f);
    EXPECT_EQ(c.roll, 0.0f) << "state 0";
    sway.slot().battle_state = 7;
    camera_cockpit_sway(c, *sway.world, 2, 1.0f);
    EXPECT_LT(c.roll, -0.1f) << "the sway needs no enabled camera";
    const float once = c.roll;
    // A pose of its own, since c already carries a roll. It has no target set and uses step 2, and
    // still has to reach the same roll.
    CameraPose twice;
    camera_cockpit_sway(twice, *sway.world, 2, 2.0f);
    EXPECT_FLOAT_EQ(twice.roll, once) << "the full roll, not doubled";
}

TEST(ViewCameraAdjust, HiddenInTheCockpitView)
{
    struct Case {
        std::int32_t mode, previous, progress, phase, e;
        bool hidden, in_cockpit;
        float blend;
    };
    // The blend is progress / 40 going into the cockpit and 1 - progress / 40 going out, so 31 in
    // and 9 out both give 0.775. In phase 0 the fighter is hidden only above 0.75, which is why 30
    // in and 10 out still draw it. In phase 2 a steady cockpit mode no longer counts as the
    // cockpit view, and e decides the hiding.
    const Case cases[] = {
        {0, 0, 0, 0, -1, true, true, 1.0f},    // steady cockpit
        {0, 1, 30, 0, -1, false, true, 0.75f}, // switching in: still drawn at 30
        {0, 1, 31, 0, -1, true, true, 0.775f}, // hidden from 31
        {1, 0, 9, 0, -1, true, true, 0.775f},  // switching out: back after 9
        {1, 0, 10, 0, -1, false, true, 0.75f}, //
        {1, 2, 0, 0, -1, false, false, 0.0f},  // outside views
        {0, 0, 40, 3, -1, false, true, 1.0f},  // phase 3 hides nobody
        {0, 0, 40, 5, -1, false, true, 1.0f},  // nor phase 5
        {1, 1, 0, 2, 0, true, false, 0.0f},    // phase 2: the view value 0 hides
        {0, 0, 0, 2, -1, false, false, 0.0f},  // other values do not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 1000 + c.previous * 100 + c.progress);
        ViewCameraWorld w;
        w.fighter().camera.mode = c.mode;
        // target_mode takes the view being left, not the one being entered.
        w.fighter().camera.target_mode = c.previous;
        w.fighter().camera.transition = c.progress;
        w.world->battle_phase = c.phase;
        EXPECT_EQ(fighter_hidden_in_view(*w.world, 2, c.e), c.hidden);
        EXPECT_EQ(fighter_in_cockpit_view(*w.world, 2), c.in_cockpit);
        EXPECT_FLOAT_EQ(fighter_cockpit_blend(*w.world, 2), c.blend);
        // Changed last, because the three checks above need a seated fighter; rows that expect
        // hidden must now answer false as well.
        w.fighter().seat = -1;
        EXPECT_FALSE(fighter_hidden_in_view(*w.world, 2, c.e)) << "a computer pilot is never hidden";
    }
}

} // namespace
