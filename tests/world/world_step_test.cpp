/*
 * Exercises a single World::step on small worlds, with and without battle data, and the event list
 * that the step clears. Without data the step moves the free camera; with data it runs the fight
 * and leaves the camera where it was. In both cases the step count goes up and the stage events
 * are emptied.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_data.h"
#include "world/support/world_builder.h"
#include "world/weapons/combat_events.h"
#include "world/world.h"

namespace {

TEST(CombatEvents, FullListDropsExtraEvents)
{
    auto world = std::make_unique<World>();
    world->step_count = 77;
    // The list holds 128 events. Pushes 128 and 129 find it full and are dropped, so the oldest
    // entries survive and nothing is overwritten.
    for (int i = 0; i < 130; ++i) {
        world_push_event(*world, CombatEvent::kHit, i % 6, i, fixed::Vec3{i, 2, 3}, -1, fixed::Vec3{}, 0, 0);
    }
    EXPECT_EQ(world->combat.event_count, 128);
    for (int i = 0; i < 128; ++i) {
        EXPECT_EQ(world->combat.events[i].value, i);
        EXPECT_EQ(world->combat.events[i].step, 77);
        EXPECT_EQ(world->combat.events[i].position[0], i);
    }
    EXPECT_STREQ(combat_event_name(9), "weapon open");
    // A number without a name gives a placeholder string, not a null pointer.
    EXPECT_STREQ(combat_event_name(13), "?");
}

TEST(WorldStep, FreeCameraWithoutBattleData)
{
    struct Case {
        std::int32_t pitch_change;
        std::int32_t expected_pitch;
    };
    // Pitch is held within 0x3FC00000 either way, just short of a quarter turn (0x40000000). The
    // two extreme inputs also show that the sum does not wrap to the other sign.
    const Case cases[] = {{0x7FFFFFFF, 0x3FC00000}, {INT32_MIN, -0x3FC00000}, {0x100, 0x100}};
    for (const Case& c : cases) {
        auto world = std::make_unique<World>();
        world->stage.event_count = 5;
        StepInput in{};
        in.cam_pitch = c.pitch_change;
        world->step(in);
        EXPECT_EQ(world->camera.pitch, c.expected_pitch);
        EXPECT_EQ(world->step_count, 1);
        EXPECT_EQ(world->stage.event_count, 0);
    }

    // Facing +z (yaw 0) at full speed: one unit forward, a quarter unit when slow.
    auto world = std::make_unique<World>();
    StepInput in{};
    in.cam_forward = 1;
    in.cam_fast = 1;
    world->step(in);
    EXPECT_EQ(world->camera.z, 65536);
    EXPECT_EQ(world->camera.x, 0);
    in.cam_fast = 0;
    in.cam_forward = 0;
    in.cam_side = 1;
    in.cam_rise = -2;
    world->step(in);
    // At yaw 0 a positive side input moves towards -x. Slow speed is 65536 / 4 = 16384 for each
    // unit of input, so a rise of -2 gives -32768.
    EXPECT_EQ(world->camera.x, -16384);
    EXPECT_EQ(world->camera.y, -32768);
    EXPECT_EQ(world->step_count, 2);
}

TEST(WorldStep, FightStepClearsPerStepLists)
{
    auto world = std::make_unique<World>();
    world->battle_data = std::make_shared<BattleData>();
    world->combat.event_count = 9;
    world->fighters[4].tick_events = 0xFF;
    world->stage.event_count = 3;
    // A marker that has to survive the step, as the free camera is not driven during a fight.
    world->camera.x = 5;
    StepInput in{};
    in.cam_forward = 100;
    world->step(in);
    EXPECT_EQ(world->combat.event_count, 0);
    EXPECT_EQ(world->fighters[4].tick_events, 0u);
    EXPECT_EQ(world->stage.event_count, 0);
    EXPECT_EQ(world->camera.x, 5);
    EXPECT_EQ(world->step_count, 1);

    // A copy steps on its own and shares the data.
    auto copy = std::make_unique<World>();
    *copy = *world;
    copy->step(in);
    EXPECT_EQ(copy->step_count, 2);
    EXPECT_EQ(world->step_count, 1);
    EXPECT_EQ(copy->battle_data, world->battle_data);
}

// A seat 0..3 reads its own pad; any other seat reads the all-zero pad, never another
// seat's record; a slot marked removed is not ticked at all.
TEST(WorldStep, FightersReadOnlyTheirOwnSeatsPad)
{
    WorldBuilder b;
    // Slot and seat differ on purpose: slot 0 must read pads[1], not pads[0].
    b.fighter(0, 1, {0, 0, 0});
    b.fighter(1, 5, {10 * fixed::kOne, 0, 0});
    FighterSlot& removed = b.fighter(2, 1, {20 * fixed::kOne, 0, 0});
    // This slot shares seat 1, whose button is held, so ticking it would replace the marker with
    // 1.
    removed.has_input = 0x55;
    b.slot_state(2).removed = 1;
    std::unique_ptr<World> world = b.build();
    StepInput in = step_input_cleared();
    in.pads[1].held = 0x10;
    world->step(in);
    EXPECT_EQ(world->fighters[0].has_input, 1);
    EXPECT_EQ(world->fighters[1].has_input, 0);
    EXPECT_EQ(world->fighters[2].has_input, 0x55);
}

} // namespace
