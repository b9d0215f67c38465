/*
 * Checks that double_tap_step_on writes one flag per seat into the world: 1 where no setting is
 * stored, and 0 for seat 0 once its player stores 0. The flags start at 0, so a call that writes
 * nothing fails.
 */
#include "pc/double_tap_step.h"

#include <memory>

#include "brindle/players/player_settings_view.h"
#include "framework_fixture.h"
#include "world/world.h"

namespace {

class DoubleTapStep : public pc_test::FrameworkTest {};

TEST_F(DoubleTapStep, SeatsFollowTheirPlayersSetting)
{
    auto world = std::make_unique<World>();
    for (std::uint8_t& flag : world->player_controls)
        flag = 0;
    double_tap_step_on(*world, handle); // nothing stored: on
    for (int seat = 0; seat < World::kSeats; ++seat)
        EXPECT_EQ(world->player_controls[seat], 1) << seat;

    PlayerSettingsView view = resolve_player_settings(brindle_context(handle), 0);
    ASSERT_NE(view.game_settings, nullptr);
    view.game_settings->set_int(kDoubleTapStepKey, 0);
    double_tap_step_on(*world, handle);
    EXPECT_EQ(world->player_controls[0], 0);
}

} // namespace
