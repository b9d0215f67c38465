// The per-player analog queries: every bind of the axis against the player's sources.

#include <gtest/gtest.h>

#include "brindle/api/brindle.h"
#include "brindle/api/input_code.h"
#include "brindle/core/brindle_context.h"
#include "brindle/support/data_folder.h"

namespace {

constexpr std::int32_t kAxis = 4;

class PlayerInputQueries : public brindle_test::DataFolderTest {
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        brindle_create(&handle);
        context().refresh_players();
        binds().add_axis_1d_bind({0, 2, 1.0f, 0.0f}); // left trigger, for another axis
        GamepadState pad;
        pad.device_id = 3;
        context().input_devices.snapshot.gamepads = {pad};
    }
    BrindleContext& context() { return brindle_context(&handle); }
    BindsProfile& binds() { return *context().player_binds_profile(0); }
    GamepadState& pad() { return context().input_devices.snapshot.gamepads[0]; }

    BrindleHandle handle;
};

TEST_F(PlayerInputQueries, AxisPastNeedsAGamepadSourceAndTheShapedValue)
{
    binds().add_axis_1d_bind({0, kAxis, 2.0f, 0.3f});
    pad().axes[4] = 0.2f;                                            // shaped: 0.4, past the dead zone
    EXPECT_FALSE(brindle_player_axis_past(&handle, 0, kAxis, 0.4f)); // keyboard only
    context().session.players[0].inputs.push_back({kInputSourceGamepad, 3});
    EXPECT_TRUE(brindle_player_axis_past(&handle, 0, kAxis, 0.4f));
    EXPECT_FALSE(brindle_player_axis_past(&handle, 0, kAxis, 0.5f));
    pad().axes[4] = 0.15f;                                          // shaped: 0.3, inside the dead zone
    EXPECT_TRUE(brindle_player_axis_past(&handle, 0, kAxis, 0.0f)); // 0 reaches a threshold of 0
    EXPECT_FALSE(brindle_player_axis_past(&handle, 0, kAxis, 0.1f));
    EXPECT_FALSE(brindle_player_axis_past(&handle, 0, kAxis + 1, -1.0f));
    EXPECT_FALSE(brindle_player_axis_past(&handle, 5, kAxis, -1.0f));
}

TEST_F(PlayerInputQueries, StickKeepsTheStrongestShapedBind)
{
    // Left stick at scale 1, right stick at scale 2; either pad will do.
    binds().add_axis_2d_bind({0, kAxis, 1.0f, 1.0f, 0.1f});
    binds().add_axis_2d_bind({1, kAxis, 2.0f, 2.0f, 0.1f});
    pad().axes = {0.5f, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(brindle_player_stick(&handle, 0, kAxis), std::make_pair(0.5f, 0.0f));
    pad().axes[2] = 0.3f; // shaped 0.6
    EXPECT_EQ(brindle_player_stick(&handle, 0, kAxis), std::make_pair(0.6f, 0.0f));
    pad().axes = {0.5f, 0.0f, 0.0f, 0.25f, 0.0f, 0.0f}; // right shaped (0, 0.5): a tie keeps the earlier bind
    EXPECT_EQ(brindle_player_stick(&handle, 0, kAxis), std::make_pair(0.5f, 0.0f));
    pad().axes = {0.0f, 0.0f, 0.05f, 0.0f, 0.0f, 0.0f}; // right shaped 0.1: inside the dead zone
    EXPECT_EQ(brindle_player_stick(&handle, 0, kAxis), std::make_pair(0.0f, 0.0f));
    pad().axes = {0.9f, -0.9f, 0.0f, 0.0f, 0.0f, 0.0f};
    binds().add_axis_2d_bind({0, kAxis, 3.0f, 3.0f, 0.0f});
    EXPECT_EQ(brindle_player_stick(&handle, 0, kAxis), std::make_pair(1.0f, -1.0f));
    EXPECT_EQ(brindle_player_stick(&handle, 0, kAxis + 1), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(brindle_player_stick(&handle, 5, kAxis), std::make_pair(0.0f, 0.0f));
}

} // namespace
