#include <gtest/gtest.h>

#include <memory>

#include "world/fixed/fixed_point.h"
#include "world/pose/pose_fixture.h"
#include "world/support/world_stream_hash.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct WalkRun {
    std::uint64_t stream = 0;
    std::int32_t start_z = 0;
    std::int32_t end_z = 0;
    std::uint32_t end_heading = 0;
};

// A seated fighter walks forward, then walks turning, then stands.
WalkRun walk_and_turn(std::unique_ptr<World>& world)
{
    world = std::make_unique<World>();
    world->battle_data = make_pose_fixture();
    world->fighters[0] = make_pose_fighter(*world->battle_data, 0, -30 * kOne);
    world->fighters[0].index = 0;
    WalkRun run;
    run.start_z = world->fighters[0].position[2];
    for (int i = 0; i < 120; ++i) {
        StepInput in{};
        in.scene_text_ack = -1;
        if (i < 80) {
            in.pads[0].left_y = 32767;
        }
        if (i >= 40 && i < 80) {
            in.pads[0].left_x = 20000;
        }
        world->step(in);
        const FighterSlot& f = world->fighters[0];
        // The tip stands 4.0 straight above the fighter whatever the walk, the turn and
        // the motion-change blends do: only the root's z slides, into the root offset.
        EXPECT_EQ(f.pose.tip_origin[0], f.position[0]) << i;
        EXPECT_EQ(f.pose.tip_origin[1], f.position[1] + 4 * kOne) << i;
        EXPECT_EQ(f.pose.tip_origin[2], f.position[2]) << i;
        // The head, half a unit above the tip, dips only as the body rolls with the lean.
        EXPECT_LE(f.head_height, 4 * kOne + kOne / 2) << i;
        EXPECT_GT(f.head_height, 4 * kOne + 2 * kOne / 5) << i;
        if (f.lean == 0) {
            EXPECT_EQ(f.head_height, 4 * kOne + kOne / 2) << i;
        }
        run.stream = stream_fold(run.stream, world_stream_hash(*world));
    }
    run.end_z = world->fighters[0].position[2];
    run.end_heading = world->fighters[0].heading;
    return run;
}

TEST(PoseStream, WalkingTurningFighter)
{
    std::unique_ptr<World> world;
    const WalkRun run = walk_and_turn(world);
    EXPECT_GT(run.end_z, run.start_z + 10 * kOne) << "it walked";
    EXPECT_NE(run.end_heading, 0u) << "it turned";
    EXPECT_NE(world->fighters[0].leg_fx_clock, 0) << "the wheel turned with the walk";
    // The same run again gives the same stream: nothing outside the World is kept.
    std::unique_ptr<World> again;
    EXPECT_EQ(walk_and_turn(again).stream, run.stream);
    // Golden of the per-step world hashes; the checks above are its independent half.
    EXPECT_EQ(run.stream, 0x4923b98abdaeb570ull) << std::hex << "0x" << run.stream << "ull";
}

} // namespace
