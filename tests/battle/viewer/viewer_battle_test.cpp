/*
 * Drives the viewer's setup and step on a fight world and checks what they leave behind, then
 * checks when the HUD is drawn. The two fight tests share a fixture that points the project paths
 * into a temporary folder. Both start the framework, write the packs, give a ViewerRun pointers to
 * their locals and call viewer_setup; one goes on to viewer_step, which needs that setup to have
 * worked. The HUD test needs no fight, just a ViewerRun and an environment variable.
 */
#include "battle/viewer/viewer_battle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "battle/scene/fight_view.h"
#include "battle/support/fight_fixture.h"
#include "battle/viewer/viewer_run.h"
#include "brindle/api/brindle.h"
#include "brindle/api/player_settings_view.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/players/resolve_player_settings.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_table.h"
#include "pc/settings/game_settings.h"
#include "pc/settings/launch_options.h"
#include "pc/settings/pc_settings.h"
#include "render/perf_state.h"
#include "support/test_support.h"

namespace {

class ViewerSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_.data_dir = (dir_ / "data").string();
        configure_project_paths(config_);
    }
    void TearDown() override
    {
        // The framework shuts down while the temporary folder is still there, as dir_ is destroyed
        // after TearDown. The empty config then replaces the paths, which would otherwise go on
        // naming a deleted folder in later tests.
        brindle_shutdown(&handle_);
        configure_project_paths(BrindleStartConfig{});
    }

    qt_test::TempDir dir_;
    BrindleStartConfig config_;
    BrindleHandle handle_;
};

// The viewer's fight takes the players' double-tap-step settings, as a game fight does:
// player 1's switched off reaches seat 0 before the fight is set up.
TEST_F(ViewerSetup, TheFightTakesThePlayersDoubleTapSetting)
{
    brindle_create(&handle_);
    brindle_start(&handle_, config_);
    register_game_settings(handle_);
    PlayerSettingsView view = resolve_player_settings(brindle_context(handle_), 0);
    ASSERT_NE(view.game_settings, nullptr);
    // The setting has to change before viewer_setup runs, since the setup is what carries it into
    // player_controls.
    view.game_settings->set_int("gravelstorm.input.double_tap_step", 0);

    FightFixture fight;
    // The viewer seeds the fight from the random table.
    std::string rand = "(rand-table";
    for (int i = 0; i < 2047; ++i)
        rand += " " + std::to_string(i);
    fight.packs.tables["rand_table.sexp"] = rand + ")\n";
    ASSERT_TRUE(fight.write_packs()) << fight.error;
    LaunchOptions options;
    PcSettings settings;
    FightView fight_view;
    // The services below hold the address of the run's own ui, so the run must stay where it is
    // once they are set. Declared last, it is also destroyed before the locals it points to.
    auto run = std::make_unique<ViewerRun>();
    run->world = fight.world.get();
    run->options = &options;
    run->framework = &handle_;
    run->pc_settings = &settings;
    run->battle.services = {&fight.renderer, &fight.packs.library, nullptr, &run->ui, nullptr, &fight_view};
    run->battle.no_hud_fx = true;
    // The world starts with the setting on, so the 0 found after the setup must come from the
    // player's choice.
    ASSERT_EQ(fight.world->player_controls[0], 1);

    testing::internal::CaptureStdout();
    viewer_setup(*run);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fight.world->player_controls[0], 0);
    // One player's setting must not spill over to the other seats.
    for (int seat = 1; seat < World::kSeats; ++seat)
        EXPECT_EQ(fight.world->player_controls[seat], 1) << seat;
}

// An update's step is timed as the game's are: one step sample, and the update in the steps
// span of the frame.
TEST_F(ViewerSetup, AnUpdateIsTimedAsAStep)
{
    brindle_create(&handle_);
    brindle_start(&handle_, config_);
    FightFixture fight;
    std::string rand = "(rand-table";
    for (int i = 0; i < 2047; ++i)
        rand += " " + std::to_string(i);
    fight.packs.tables["rand_table.sexp"] = rand + ")\n";
    ASSERT_TRUE(fight.write_packs()) << fight.error;
    LaunchOptions options;
    PcSettings settings;
    FightView fight_view;
    SeatTable seats;
    seat_table_reset(seats);
    SeatInputState seat_input;
    auto run = std::make_unique<ViewerRun>();
    run->world = fight.world.get();
    run->options = &options;
    run->framework = &handle_;
    run->pc_settings = &settings;
    run->seats = &seats;
    run->seat_input = &seat_input;
    run->battle.services = {&fight.renderer, &fight.packs.library, nullptr, &run->ui, nullptr, &fight_view};
    run->battle.no_hud_fx = true;
    testing::internal::CaptureStdout();
    viewer_setup(*run);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(fight.world->battle_data) << "the fight was not set up";

    // The perf state is shared by the whole process and may already hold samples, so the test
    // compares growth and not totals.
    const std::size_t samples = perf_state().step_us.size();
    const std::uint64_t span = perf_state().spans[kPerfSpanSteps];
    const std::int64_t steps = fight.world->step_count;
    viewer_step(*run);
    EXPECT_EQ(fight.world->step_count, steps + 1);
    EXPECT_EQ(perf_state().step_us.size(), samples + 1);
    EXPECT_GT(perf_state().spans[kPerfSpanSteps], span);
}

// The developer's eye hides the HUD while its variable is set, even an empty one.
TEST(ViewerHud, TheDevelopersEyeHidesIt)
{
    struct Case {
        bool hud_used;
        const char* eye; // nullptr: unset
        bool drawn;
    };
    // The last row shows that an unset eye doesn't bring up a HUD that isn't in use.
    const Case cases[] = {
        {true, nullptr, true},
        {true, "0,2,-6,10", false},
        {true, "", false},
        {false, nullptr, false},
    };
    ViewerRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eye == nullptr ? "unset" : c.eye);
        run.hud_used = c.hud_used;
        if (c.eye == nullptr)
            unsetenv("GRAVELSTORM_DEV_EYE");
        else
            setenv("GRAVELSTORM_DEV_EYE", c.eye, 1);
        EXPECT_EQ(viewer_hud_drawn(run), c.drawn);
    }
    // The environment outlives the test, so the variable is cleared for those that follow.
    unsetenv("GRAVELSTORM_DEV_EYE");
}

} // namespace
