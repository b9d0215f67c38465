#include <gtest/gtest.h>

#include <memory>

#include "brindle/api/brindle.h"
#include "brindle/api/player_settings_view.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/players/resolve_player_settings.h"
#include "pc/settings/double_tap_step.h"
#include "pc/settings/game_settings.h"
#include "support/test_support.h"
#include "world/world.h"

namespace {

class DoubleTapStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        config_.data_dir = (dir_ / "data").string();
        configure_project_paths(config_);
    }
    void TearDown() override { configure_project_paths(BrindleStartConfig{}); }

    qt_test::TempDir dir_;
    BrindleStartConfig config_;
};

// Player 1's setting switched off reaches seat 0 only; seats without a player keep the
// setting's default, and a World's earlier flags do not survive.
TEST_F(DoubleTapStep, EachSeatFromItsPlayersSetting)
{
    BrindleHandle handle;
    brindle_create(&handle);
    brindle_start(&handle, config_);
    register_game_settings(handle);
    PlayerSettingsView view = resolve_player_settings(brindle_context(handle), 0);
    ASSERT_NE(view.game_settings, nullptr);
    view.game_settings->set_int("gravelstorm.input.double_tap_step", 0);

    auto world = std::make_unique<World>();
    world->player_controls[2] = 0;
    double_tap_step_on(*world, handle);
    EXPECT_EQ(world->player_controls[0], 0);
    for (int seat = 1; seat < World::kSeats; ++seat)
        EXPECT_EQ(world->player_controls[seat], 1) << seat;

    // A handle without a framework object: every seat on.
    BrindleHandle empty;
    world->player_controls[0] = 0;
    double_tap_step_on(*world, empty);
    for (int seat = 0; seat < World::kSeats; ++seat)
        EXPECT_EQ(world->player_controls[seat], 1) << seat;
}

} // namespace
