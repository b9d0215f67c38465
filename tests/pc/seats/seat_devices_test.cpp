#include "pc/seats/seat_devices.h"

#include <vector>

#include <SDL3/SDL_events.h>

#include "pc/input/player_input.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_read_context.h"
#include "pc/seats/seat_table.h"
#include "pc/support/framework_fixture.h"

namespace {

constexpr InputSource kKeyboard{kInputSourceKeyboard, 0};
constexpr InputSource kMouse{kInputSourceMouse, 0};

InputSource gamepad(SDL_JoystickID id)
{
    return InputSource{kInputSourceGamepad, std::int32_t(id)};
}

class SeatDevices : public pc_test::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        store_binds_profile(1);
        seat_table_reset(table);
    }
    void refresh() { seat_devices_refresh(table, handle); }
    // The waiting SDL events to the framework, then one full reading of every seat.
    void read_seats()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            pump_game_event(input, handle, event);
        read_player_input(input, handle, SeatReadContext{});
    }
    void expect_steady()
    {
        const std::vector<LocalPlayer> before = players();
        const SeatTable seats = table;
        refresh();
        EXPECT_EQ(players(), before);
        EXPECT_EQ(table.connected_pads, seats.connected_pads);
    }

    SeatTable table;
    SeatInputState input{};
};

TEST_F(SeatDevices, SinglePlayerGetsEveryDevice)
{
    const SDL_JoystickID a = attach_pad();
    const SDL_JoystickID b = attach_pad();
    refresh();
    EXPECT_EQ(table.connected_pads, (std::vector<std::int32_t>{std::int32_t(a), std::int32_t(b)}));
    ASSERT_EQ(players().size(), 1u);
    // The framework's own repair may hand the first pad over before the refresh adds
    // the rest, so the order of the sources is not part of the rule.
    std::vector<InputSource> inputs = players()[0].inputs;
    const auto has = [&inputs](const InputSource& source) {
        return std::find(inputs.begin(), inputs.end(), source) != inputs.end();
    };
    EXPECT_EQ(inputs.size(), 4u);
    EXPECT_TRUE(has(kKeyboard) && has(kMouse) && has(gamepad(a)) && has(gamepad(b)));
    expect_steady();

    detach_pad(a);
    refresh();
    EXPECT_EQ(table.connected_pads, (std::vector<std::int32_t>{std::int32_t(b)}));
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{kKeyboard, kMouse, gamepad(b)}));
}

TEST_F(SeatDevices, SeatModeWithNobodySeated)
{
    store_binds_profile(2);
    store_binds_profile(4);
    attach_pad();
    seat_table_clear(table);
    refresh();
    ASSERT_EQ(players().size(), 4u);
    const std::int32_t binds[4] = {1, 2, 1, 4}; // no profile 3: player 3 falls back to 1
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(players()[i].inputs.empty()) << i;
        EXPECT_EQ(players()[i].binds_profile_id, binds[i]) << i;
    }
    expect_steady();
}

TEST_F(SeatDevices, SeatsGetTheirOwnDevice)
{
    const SDL_JoystickID a = attach_pad();
    const SDL_JoystickID b = attach_pad();
    seat_table_clear(table);
    refresh();
    seat_join(table, DeviceKey{kDeviceGamepad, std::int32_t(b)});
    seat_join(table, kKeyboardDevice);
    refresh();
    ASSERT_EQ(players().size(), 4u);
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{gamepad(b)}));
    EXPECT_EQ(players()[1].inputs, (std::vector<InputSource>{kKeyboard, kMouse}));
    EXPECT_TRUE(players()[2].inputs.empty());
    expect_steady();

    // A pulled-out pad keeps its seat but leaves its player; it comes back with its id.
    detach_pad(b);
    refresh();
    EXPECT_EQ(table.seats[0].in_use, 1);
    EXPECT_TRUE(players()[0].inputs.empty());
    (void)a;
}

// The seat reading asks the framework for every action of every seat; none of that may
// hand the keyboard or a pad back to a seat the table left without one.
TEST_F(SeatDevices, FreeSeatsAndPulledPadsStayWithoutSourcesThroughAReading)
{
    const SDL_JoystickID a = attach_pad();
    const SDL_JoystickID b = attach_pad();
    seat_table_clear(table);
    seat_join(table, DeviceKey{kDeviceGamepad, std::int32_t(a)});
    seat_join(table, DeviceKey{kDeviceGamepad, std::int32_t(b)});
    refresh();
    read_seats();
    ASSERT_EQ(players().size(), 4u);
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{gamepad(a)}));
    EXPECT_EQ(players()[1].inputs, (std::vector<InputSource>{gamepad(b)}));
    EXPECT_TRUE(players()[2].inputs.empty());
    EXPECT_TRUE(players()[3].inputs.empty());

    detach_pad(b);
    read_seats(); // the framework sees the pad go
    refresh();
    read_seats();
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{gamepad(a)}));
    EXPECT_TRUE(players()[1].inputs.empty()) << "the pulled-out pad's seat";
    EXPECT_TRUE(players()[2].inputs.empty());
    EXPECT_TRUE(players()[3].inputs.empty());

    // A new pad goes to no player until it joins a seat.
    const SDL_JoystickID c = attach_pad();
    read_seats();
    refresh();
    read_seats();
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{gamepad(a)}));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(players()[i].inputs.empty()) << i;
    (void)c;
}

TEST_F(SeatDevices, BackToSinglePlayer)
{
    const SDL_JoystickID a = attach_pad();
    seat_table_clear(table);
    seat_join(table, DeviceKey{kDeviceGamepad, std::int32_t(a)});
    refresh();
    ASSERT_EQ(players().size(), 4u);
    seat_table_reset(table);
    refresh();
    ASSERT_EQ(players().size(), 1u);
    EXPECT_EQ(players()[0].inputs, (std::vector<InputSource>{gamepad(a), kKeyboard, kMouse}));
    expect_steady();
}

TEST_F(SeatDevices, NewPlayersTakePlayerOnesSettings)
{
    refresh();
    const std::int32_t first = players()[0].input_settings_profile_id;
    seat_table_clear(table);
    refresh();
    for (const LocalPlayer& p : players())
        EXPECT_EQ(p.input_settings_profile_id, first);
}

} // namespace
