/*
 * Plays the night screen one update at a time and checks how long it waits, what it prints, which
 * sound opens it and that the day moves on once. NightRig's constructor fills the story, puts a
 * fresh screen in the front end and enters it. After that, step hands the screen one update's
 * presses and run repeats step until exit_index stops being negative. The world, the Ui and the
 * front end are shared state: the tests read the outcome from them after the run.
 */
#include "frontend/town/day_advance.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// The night on a recording Ui, counting the updates until its exit.
struct NightRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    explicit NightRig(std::int32_t cadence = 60)
    {
        ui.cadence = cadence;
        // The front end borrows a plain pointer, so the rig has to outlive every update made
        // through it.
        front_end.world = world.get();
        world->story.day = 3;
        world->story.map_spin_money = 40;
        world->story.lineup[0] = 7;
        world->story.lineup[1] = -1;
        world->story.lineup[2] = 2;
        front_end.screen = DayAdvanceScreen{};
        day_advance_enter(front_end, ui);
    }
    DayAdvanceScreen& s() { return std::get<DayAdvanceScreen>(front_end.screen); }
    void step(std::uint16_t pressed = 0)
    {
        ui.pads[0].pressed = pressed;
        day_advance_update(front_end, ui);
        ui.pads[0] = SeatPad{};
    }
    // Updates until the exit is set, at most limit.
    int run(int limit, int accept_at = -1)
    {
        // The loop index starts at 0, so the accept falls in update accept_at + 1, and -1 comes
        // back if the exit is not set within limit.
        for (int i = 0; i < limit; ++i) {
            step(i == accept_at ? kPadA : 0);
            if (front_end.exit_index >= 0)
                return i + 1;
        }
        return -1;
    }
};

TEST(Night, TheWaitRunsFourSecondsOfUpdatesAndTheDayAdvancesOnce)
{
    for (const std::int32_t cadence : {60, 30}) {
        NightRig rig(cadence);
        testing::internal::CaptureStdout();
        const int updates = rig.run(1000);
        const std::string out = testing::internal::GetCapturedStdout();
        // Start, 4 x cadence + 1 counting updates, then the exit.
        EXPECT_EQ(updates, 1 + 4 * cadence + 1 + 1) << cadence;
        EXPECT_EQ(rig.world->story.days_played, 1);
        EXPECT_EQ(rig.world->story.map_spin_money, 0);
        EXPECT_EQ(rig.front_end.exit_index, 0);
        EXPECT_EQ(rig.ui.fade_phase, 2);
        const std::string line = "night: day " + std::to_string(rig.world->story.day) + ", line-up " +
                                 std::to_string(rig.world->story.lineup[0]) + " " +
                                 std::to_string(rig.world->story.lineup[1]) + " " +
                                 std::to_string(rig.world->story.lineup[2]) + "\n";
        EXPECT_EQ(out, line);
    }
}

TEST(Night, AcceptCutsTheWaitShortAndTheDayStillAdvancesOnce)
{
    NightRig rig;
    testing::internal::CaptureStdout();
    const int updates = rig.run(1000, 5);
    const std::string out = testing::internal::GetCapturedStdout();
    // Index 5 is the sixth update; the exit follows in the seventh instead of the 243rd.
    EXPECT_EQ(updates, 7);
    EXPECT_EQ(rig.world->story.days_played, 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.rfind("night: day ", 0), 0u) << out;
    // Later updates do nothing more.
    rig.front_end.exit_index = -1;
    // With exit_index put back to -1, a second exit or a second day would show up here.
    for (int i = 0; i < 10; ++i)
        rig.step(kPadA);
    EXPECT_EQ(rig.world->story.days_played, 1);
    EXPECT_EQ(rig.front_end.exit_index, -1);
}

TEST(Night, TheNightSoundPlaysAtTheStartAndTheFadeIsOff)
{
    NightRig rig;
    // A non-zero phase beforehand makes the 0 below prove that the first update switched the fade
    // off.
    rig.ui.fade_phase = 2;
    rig.step();
    EXPECT_EQ(rig.ui.cues, (std::vector<UiCue>{{0, 43}}));
    EXPECT_EQ(rig.ui.fade_phase, 0);
    EXPECT_EQ(rig.s().countdown, 240);
    EXPECT_EQ(rig.s().step, kDayAdvanceWait);
    day_advance_leave(rig.front_end, rig.ui); // no audio: nothing to stop, nothing breaks
}

} // namespace
