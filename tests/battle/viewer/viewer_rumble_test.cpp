/*
 * Checks that viewer_rumble_step turns a world's rumble event into pad output and that
 * viewer_rumble_stop silences it. The fixture puts seat 0's fighter in slot 0, attaches a pad and
 * refreshes the seat devices, so the event's slot leads to a seat and the seat to a pad. What
 * reaches the pad is read back from rumble_log.
 */
#include <memory>
#include <vector>

#include <SDL3/SDL_gamepad.h>

#include "battle/viewer/viewer_battle.h"
#include "battle/viewer/viewer_run.h"
#include "pc/seats/seat_devices.h"
#include "pc/seats/seat_table.h"
#include "pc/support/framework_fixture.h"
#include "world/world.h"

namespace {

class ViewerRumble : public pc_test::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        world = std::make_unique<World>();
        world->fighters[0].in_use = 1;
        world->fighters[0].seat = 0;
        run = std::make_unique<ViewerRun>();
        run->world = world.get();
        run->framework = &handle;
        pad = attach_pad(true);
        gamepad = SDL_OpenGamepad(pad);
        SeatTable table;
        seat_table_reset(table);
        seat_devices_refresh(table, handle);
    }
    void TearDown() override
    {
        // The run goes first, as it points to the framework handle, and the pad is closed before
        // the base class takes its own setup down.
        run.reset();
        SDL_CloseGamepad(gamepad);
        FrameworkTest::TearDown();
    }

    std::unique_ptr<World> world;
    std::unique_ptr<ViewerRun> run;
    SDL_JoystickID pad = 0;
    SDL_Gamepad* gamepad = nullptr;
};

// A hit on seat 0's fighter in a viewer step shakes seat 0's pad at once, and the pads
// stop when the viewer lets go of them.
TEST_F(ViewerRumble, AStepsHitShakesThePadAndTheEndStopsIt)
{
    CombatEvent& hit = world->combat.events[world->combat.event_count++];
    hit = CombatEvent{};
    hit.kind = CombatEvent::kRumble;
    hit.slot = 0;
    hit.value = 1000;
    viewer_rumble_step(*run);
    ASSERT_EQ(rumble_log.size(), 2u);
    EXPECT_EQ(rumble_log[0].pad, pad);
    EXPECT_FALSE(rumble_log[0].triggers);
    // A value of 1000 drives the two motors at 65000 and 45000 and the triggers at 32500, half the
    // first. SDL's strengths are 16-bit, so they end at 65535.
    EXPECT_EQ(rumble_log[0].a, 65000);
    EXPECT_EQ(rumble_log[0].b, 45000);
    EXPECT_TRUE(rumble_log[1].triggers);
    EXPECT_EQ(rumble_log[1].a, 32500);

    viewer_rumble_stop(*run);
    ASSERT_EQ(rumble_log.size(), 4u);
    EXPECT_EQ(rumble_log[2].a, 0);
    EXPECT_EQ(rumble_log[2].b, 0);
    EXPECT_EQ(rumble_log[3].a, 0);
    EXPECT_EQ(run->rumble.programs[0].phase, -1);
}

} // namespace
