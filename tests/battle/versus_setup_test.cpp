/*
 * Checks a versus fight from the seats' choices to its end. The first test calls vs_entrants_build
 * alone on tables of seats and saved machines. The others go through VersusFixture: write the
 * packs, join seats, start the fight, then look at the run, the World and the renderer, both after
 * a good start and after one that fails. The last one also runs a tick to see that the cameras are
 * placed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/battle_camera.h"
#include "battle/fight_view.h"
#include "battle/versus_entrants.h"
#include "fight_fixture.h"
#include "world/flow/step_input.h"

namespace {

constexpr std::int32_t kDefaultButtons[kVsButtonValues] = {0, 0, 0, 5, 4, 1, 3, 7, 6, 0, 2};

// The buttons count up from first_button, so a single expected number checks the whole row: 300
// stands for 300, 301, 302 and so on.
VsSavedMachine saved_machine(bool in_use, std::int16_t body, std::int32_t first_button)
{
    VsSavedMachine machine;
    machine.in_use = in_use;
    machine.build_row.body.id = body;
    for (int i = 0; i < kVsButtonValues; ++i)
        machine.buttons[i] = first_button + i;
    return machine;
}

TEST(VersusEntrants, SeatsBecomeEntrantsInSeatOrder)
{
    const std::vector<VsSavedMachine> saved = {saved_machine(true, 11, 100), saved_machine(false, 12, 200),
                                               saved_machine(true, 13, 300)};
    struct Case {
        const char* name;
        // A seat is written as entered, stock machine, saved machine index. An index that is
        // negative, past the list or on an unused entry leaves the stock machine in force: {true,
        // 2, 1} picks saved machine 1, which isn't in use, and so gets build 2.
        VsSeatEntry seats[4];
        std::vector<std::int32_t> seat_of;
        std::vector<std::int32_t> builds;
        std::vector<std::int32_t> first_buttons; // -1 the default buttons
        std::vector<std::int32_t> saved_bodies;
    };
    const Case cases[] = {
        {"nobody", {}, {}, {}, {}, {}},
        {"seats 2 and 3 on stock machines",
         {{}, {}, {true, 4, -1}, {true, 6, -1}},
         {2, 3},
         {4, 6},
         {-1, -1},
         {}},
        {"out of range and unused choices fall back to the stock machine",
         {{true, 1, 3}, {true, 2, 1}, {}, {}},
         {0, 1},
         {1, 2},
         {-1, -1},
         {}},
        {"two saved machines get the builds after the stock ones",
         {{true, 1, 2}, {}, {true, 5, -3}, {true, 2, 0}},
         {0, 2, 3},
         {9, 5, 10},
         {300, -1, 100},
         {13, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 9 is the first build number for saved machines. In the last case seat 0 takes saved
        // machine 2 and gets build 9, seat 3 takes saved machine 0 and gets build 10, and
        // saved_builds lists bodies 13 and 11 in that same order.
        const VsEntrants vs = vs_entrants_build(c.seats, saved, 9);
        // The sizes are asserted before the loops, which index both lists by the same k.
        ASSERT_EQ(vs.entrants.size(), c.seat_of.size());
        for (std::size_t k = 0; k < c.seat_of.size(); ++k) {
            EXPECT_EQ(vs.entrants[k].seat, c.seat_of[k]) << k;
            EXPECT_EQ(vs.entrants[k].build, c.builds[k]) << k;
            for (int b = 0; b < kVsButtonValues; ++b) {
                // A negative first button selects the default row, expected for entrants on a
                // stock machine.
                const std::int32_t expected =
                    c.first_buttons[k] < 0 ? kDefaultButtons[b] : c.first_buttons[k] + b;
                EXPECT_EQ(vs.entrants[k].buttons[b], expected) << k << " " << b;
            }
        }
        ASSERT_EQ(vs.saved_builds.size(), c.saved_bodies.size());
        for (std::size_t k = 0; k < c.saved_bodies.size(); ++k)
            EXPECT_EQ(vs.saved_builds[k].body, c.saved_bodies[k]) << k;
    }
}

struct VersusFixture : FightFixture {
    FightView view;
    std::string out;

    // Keeps the captured output in out, so a test can match the lines the set-up prints. The run
    // gets the address of view, which therefore has to live as long as the fight.
    bool start_versus()
    {
        front_end.vs = true;
        front_end.start_request = 1;
        run.fight_view = &view;
        error.clear();
        testing::internal::CaptureStdout();
        const bool started =
            battle_run_start(run, *world, front_end, ui, renderer, packs.library, nullptr, error);
        out = testing::internal::GetCapturedStdout();
        return started;
    }
};

TEST(VersusSetup, SlotsFollowTheEnteredSeats)
{
    VersusFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.front_end.vs_joined[2] = true;
    f.front_end.vs_joined[3] = true;
    ASSERT_TRUE(f.start_versus()) << f.error;
    // Slots are handed out without gaps in seat order: seats 2 and 3 become slots 0 and 1. The
    // checks below follow that mapping through the World, the views and the HUD.
    EXPECT_NE(f.out.find("vs: slot 0 seat 2 build 0\nvs: slot 1 seat 3 build 0\n"), std::string::npos)
        << f.out;
    EXPECT_TRUE(f.run.active);
    EXPECT_TRUE(f.run.vs);
    EXPECT_EQ(f.world->vs.active, 1);
    EXPECT_EQ(f.world->vs.in_versus[0], 1);
    EXPECT_EQ(f.world->vs.in_versus[1], 1);
    EXPECT_EQ(f.world->vs.in_versus[2], 0);
    EXPECT_EQ(f.world->fighters[0].seat, 2);
    EXPECT_EQ(f.world->fighters[1].seat, 3);
    EXPECT_EQ(f.world->rumble[0].entrants, 2);
    // The first roster entry after the two entrants still has the fixture's empty mark.
    EXPECT_EQ(f.world->rumble[0].roster[2].player, -2);
    // Buttons are stored by seat, so slot 0's are found under index 2.
    EXPECT_EQ(f.world->player_buttons[2].buttons[0], 5);
    EXPECT_EQ(f.renderer.group_tag, 0);
    EXPECT_EQ(f.run.view_layout.views, 2);
    EXPECT_EQ(f.run.view_layout.view[0].seat, 2);
    EXPECT_EQ(f.run.view_layout.view[1].seat, 3);
    EXPECT_EQ(f.run.hud.seat_count, 2);
    EXPECT_EQ(f.run.hud.own_slot, 0);
    EXPECT_EQ(f.run.camera_rig.area, 0);
    EXPECT_EQ(f.view.follow_slot, -1);

    end_battle(f.run, *f.world, nullptr);
    EXPECT_FALSE(f.run.vs);
    EXPECT_FALSE(f.world->battle_data);
}

// A set-up that fails once the area's group is borrowed gives it back.
TEST(VersusSetup, FailureWithoutEntryPointsGivesTheGroupBack)
{
    VersusFixture f;
    // Has to be set before write_packs, which writes the packs the start will read.
    f.packs.entry_points = 0;
    ASSERT_TRUE(f.write_packs()) << f.error;
    // Copied before the start, so that the byte comparison at the end shows a change to any field
    // of the group.
    const RumbleContext before = f.world->rumble[0];
    f.front_end.vs_joined[0] = true;
    EXPECT_FALSE(f.start_versus());
    EXPECT_EQ(f.error, "no entry points");
    EXPECT_FALSE(f.run.active);
    EXPECT_FALSE(f.run.vs);
    EXPECT_EQ(f.renderer.group_tag, 0);
    EXPECT_FALSE(f.world->battle_data);
    EXPECT_EQ(std::memcmp(&f.world->rumble[0], &before, sizeof before), 0);
}

} // namespace

// Every tick places the cameras into the fight's draw snapshots.
TEST(VersusSetup, EachTickPlacesTheCameras)
{
    VersusFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.front_end.vs_joined[0] = true;
    f.front_end.vs_joined[1] = true;
    ASSERT_TRUE(f.start_versus()) << f.error;
    f.run.camera_tables.loaded = true; // the fight packs carry no camera tables: none of them
    // -7 is a marker to be overwritten. It goes into every seat's shot, so the loop after the tick
    // also catches a shot that was left alone.
    for (CameraRig::Shot& shot : f.run.camera_rig.seats)
        shot.mode = -7;
    f.run.camera_rig.replay_camera = 3;

    StepInput input = step_input_cleared();
    battle_run_tick(f.run, *f.world, f.ui, f.renderer, f.packs.library, nullptr, input);
    for (const CameraRig::Shot& shot : f.run.camera_rig.seats)
        EXPECT_NE(shot.mode, -7);
    // The replay camera is handed on to the effects, so it is checked only when the run has both
    // effects and scenery.
    if (f.run.effects && f.run.scenery) {
        EXPECT_EQ(f.run.effects->replay_camera, 3);
    }
    end_battle(f.run, *f.world, nullptr);
}
