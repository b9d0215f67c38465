/*
 * Drives the per-seat input reading from SDL events to pad records and mouse aim. A test starts
 * the game's binds, pushes events or moves a virtual pad, and calls read(), which pumps the queue
 * into the shared state and then turns that state into pads, stand turns and aim. A press pushed
 * without a release counts for one update, so a test pushes it again for each read that needs it.
 * Two further tests cover the decoding of binds and the aim records built from the world's
 * fighters, without a framework.
 */
#include "pc/input/player_input.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL3/SDL.h>

#include <gtest/gtest.h>

#include "brindle/api/brindle.h"
#include "brindle/api/input_code.h"
#include "brindle/api/player_settings_view.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/players/resolve_player_settings.h"
#include "pc/input/bind_decode.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_read_context.h"
#include "pc/settings/game_settings.h"
#include "pc/support/framework_fixture.h"
#include "support/test_support.h"
#include "world/world.h"

namespace {

constexpr float kPi = 3.14159265f;

// A started framework with the game's actions and binds; player 0 holds the keyboard, the
// mouse and the first pad attached before start_game. Presses go in as pushed SDL events.
class SeatReading : public pc_test::FrameworkTest {
protected:
    // The paths are set before the start, so that the framework keeps its data in this test's own
    // temporary folder.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        BrindleStartConfig config;
        config.data_dir = (dir_ / "data").string();
        configure_project_paths(config);
        brindle_start(&handle, config);
    }
    // Kept out of SetUp so that a test can attach a pad first. The pump hands over the events
    // queued during the start, so that they don't mix with the first pushed key.
    void start_game()
    {
        register_game_settings(handle);
        pump();
    }
    void pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            pump_game_event(state, handle, event);
    }
    // A pushed event goes through the queue but leaves SDL's own keyboard state alone, so the
    // reading sees the key through pump_game_event and nowhere else.
    void key(SDL_Scancode code, bool down = true, bool repeat = false)
    {
        SDL_Event event{};
        event.type = down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
        event.key.scancode = code;
        event.key.down = down;
        event.key.repeat = repeat;
        SDL_PushEvent(&event);
    }
    void mouse_motion(float dx, float dy)
    {
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_MOTION;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        SDL_PushEvent(&event);
    }
    void wheel(float y, bool flipped)
    {
        SDL_Event event{};
        event.type = SDL_EVENT_MOUSE_WHEEL;
        event.wheel.y = y;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
    }
    // One update: the queued events are pumped, then the seats read.
    const PadState& read()
    {
        pump();
        read_player_input(state, handle, context);
        return state.pads[0];
    }
    // The view is resolved anew for each call. A failed ASSERT leaves just this helper, not the
    // calling test.
    void set_setting(const char* key, std::int32_t value)
    {
        PlayerSettingsView view = resolve_player_settings(brindle_context(handle), 0);
        ASSERT_NE(view.game_settings, nullptr);
        view.game_settings->set_int(key, value);
    }
    // SDL_GetJoystickFromID finds opened joysticks only, so the pad must be open by now. The new
    // value takes effect, and raises its events, when SDL_UpdateJoysticks runs.
    void pad_axis(SDL_JoystickID pad, SDL_GamepadAxis axis, Sint16 value)
    {
        SDL_Joystick* joystick = SDL_GetJoystickFromID(pad);
        ASSERT_NE(joystick, nullptr);
        SDL_SetJoystickVirtualAxis(joystick, axis, value);
        SDL_UpdateJoysticks();
    }
    // A trigger's virtual axis runs from -32768 to 32767, so an untouched axis at 0 would read as
    // half pulled. Both are set to the released end here.
    SDL_JoystickID attach_released_pad()
    {
        const SDL_JoystickID pad = attach_pad();
        SDL_Joystick* joystick = SDL_OpenJoystick(pad);
        opened_.push_back(joystick);
        SDL_SetJoystickVirtualAxis(joystick, SDL_GAMEPAD_AXIS_LEFT_TRIGGER, -32768);
        SDL_SetJoystickVirtualAxis(joystick, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, -32768);
        SDL_UpdateJoysticks();
        return pad;
    }
    // SDL counts the opens of a joystick, so each one made by attach_released_pad is closed here,
    // before the base fixture takes down the rest.
    void TearDown() override
    {
        for (SDL_Joystick* joystick : opened_)
            SDL_CloseJoystick(joystick);
        FrameworkTest::TearDown();
    }

    // Lives through all reads of one test: aim that is still owed after one update is handed over
    // by the next.
    SeatInputState state;
    SeatReadContext context;

private:
    qt_test::TempDir dir_;
    std::vector<SDL_Joystick*> opened_;
};

// The key cases of the reading: events pushed in one update, the stick and buttons read.
TEST_F(SeatReading, KeysStandInForTheSticks)
{
    struct Case {
        const char* name;
        std::vector<SDL_Scancode> downs;
        std::vector<SDL_Scancode> ups;
        bool repeat;
        std::int16_t left_x;
        std::int16_t left_y;
        std::uint16_t held;
    };
    // Opposite keys cancel: -32767 + 32767 = 0. Walking takes six tenths of the full push: 0.6 *
    // 32767 = 19660.2, cut to 19660. The first row shows that a tap shorter than one update is not
    // lost.
    const Case cases[] = {
        {"press and release inside one update", {SDL_SCANCODE_D}, {SDL_SCANCODE_D}, false, 32767, 0, 0},
        {"a key repeat adds nothing", {SDL_SCANCODE_D}, {}, true, 0, 0, 0},
        {"A and D together", {SDL_SCANCODE_A, SDL_SCANCODE_D}, {}, false, 0, 0, 0},
        {"A alone", {SDL_SCANCODE_A}, {}, false, -32767, 0, 0},
        {"D with left Ctrl walks", {SDL_SCANCODE_D, SDL_SCANCODE_LCTRL}, {}, false, 19660, 0, 0},
        {"W alone", {SDL_SCANCODE_W}, {}, false, 0, 32767, 0},
        {"S alone", {SDL_SCANCODE_S}, {}, false, 0, -32767, 0},
        {"Escape is Back", {SDL_SCANCODE_ESCAPE}, {}, false, 0, 0, kPadBack},
        {"Space is A", {SDL_SCANCODE_SPACE}, {}, false, 0, 0, kPadA},
        {"skip text: both clicks and both triggers",
         {SDL_SCANCODE_X},
         {},
         false,
         0,
         0,
         kPadLeftStick | kPadRightStick | kPadLeftTrigger | kPadRightTrigger},
    };
    start_game();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        read(); // a clean update between cases
        // Presses go into the queue before releases; the other way round, the first row's key
        // would be left down.
        for (SDL_Scancode code : c.downs)
            key(code, true, c.repeat);
        for (SDL_Scancode code : c.ups)
            key(code, false);
        const PadState& pad = read();
        EXPECT_EQ(pad.connected, 1);
        EXPECT_EQ(pad.left_x, c.left_x);
        EXPECT_EQ(pad.left_y, c.left_y);
        EXPECT_EQ(pad.held, c.held);
        EXPECT_TRUE(state.device_events.empty());
    }
}

TEST_F(SeatReading, SkipTextFillsBothTriggerBytes)
{
    start_game();
    key(SDL_SCANCODE_X);
    const PadState& pad = read();
    // The held bits and the analog bytes are separate fields of the record. Bytes 6 and 7 are the
    // left and right trigger, and a key has to fill them with the full 255.
    EXPECT_EQ(pad.analog[6], 255);
    EXPECT_EQ(pad.analog[7], 255);
}

// The two keys are bits of one value: V gives 1, and V with B gives 3, so B adds 2. The last read,
// with no new press, must bring it back to 0.
TEST_F(SeatReading, StandTurnKeys)
{
    start_game();
    key(SDL_SCANCODE_V);
    read();
    EXPECT_EQ(state.stand_turn[0], 1);
    key(SDL_SCANCODE_V);
    key(SDL_SCANCODE_B);
    read();
    EXPECT_EQ(state.stand_turn[0], 3);
    read();
    EXPECT_EQ(state.stand_turn[0], 0);
}

TEST_F(SeatReading, EscapeAsStart)
{
    struct Case {
        std::vector<SDL_Scancode> downs;
        std::uint16_t held;
    };
    const Case cases[] = {
        {{SDL_SCANCODE_ESCAPE}, kPadStart},
        {{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_BACKSPACE}, kPadStart | kPadBack},
        {{SDL_SCANCODE_BACKSPACE}, kPadBack},
    };
    start_game();
    // Moves Escape from Back to Start. Backspace stays on Back, so the two keys together give both
    // bits.
    context.escape_as_start = true;
    for (const Case& c : cases) {
        read();
        for (SDL_Scancode code : c.downs)
            key(code);
        EXPECT_EQ(read().held, c.held) << c.downs.size();
    }
}

TEST_F(SeatReading, WheelNotchesPressTheDpadOnce)
{
    start_game();
    // Two notches before one read make a single press. The sum is used up by that read
    // (state.wheel is 0), so the next one sees nothing held rather than the second notch.
    wheel(1.0f, false);
    wheel(1.0f, false);
    const PadState& pad = read();
    EXPECT_EQ(pad.held, kPadUp);
    EXPECT_EQ(pad.pressed, kPadUp);
    EXPECT_EQ(state.wheel, 0.0f);
    EXPECT_EQ(read().held, 0);
    // A flipped wheel turns the other way.
    wheel(1.0f, true);
    EXPECT_EQ(read().held, kPadDown);
}

TEST_F(SeatReading, SourcesDecideTheConnection)
{
    start_game();
    // A reference to the player's own list: each assignment below changes what the next read
    // finds. A mouse alone leaves the seat unplugged, while a keyboard alone connects it.
    std::vector<InputSource>& inputs = players().front().inputs;
    inputs = {InputSource{kInputSourceMouse, 0}};
    EXPECT_EQ(read().connected, 0);
    inputs = {InputSource{kInputSourceKeyboard, 0}};
    key(SDL_SCANCODE_W);
    const PadState& pad = read();
    EXPECT_EQ(pad.connected, 1);
    EXPECT_EQ(pad.left_y, 32767);
    // Seats without a local player read as unplugged.
    EXPECT_EQ(state.pads[1].connected, 0);
    EXPECT_EQ(state.pads[3].connected, 0);
}

TEST_F(SeatReading, MaskedOrSuspendedSeatKeepsNoAim)
{
    start_game();
    context.relative_mouse = true;
    context.aims[0].turn_unit = 0.05f;
    // At 0.000873 radians a count this is 0.873 radians, far more than the single 0.05 step one
    // update hands over, so some turn is left owing.
    mouse_motion(1000.0f, 0.0f);
    read();
    EXPECT_NE(state.pending_turn[0], 0.0f);
    key(SDL_SCANCODE_W);
    // Bit 0 is clear and bits 1 to 3 are set, so seat 0 alone is masked. It must stay connected,
    // or the game would take the pad for unplugged, but its keys and its owed turn are dropped.
    context.seat_mask = 0xE;
    const PadState& pad = read();
    EXPECT_EQ(pad.connected, 1);
    EXPECT_EQ(pad.left_y, 0);
    EXPECT_EQ(pad.held, 0);
    EXPECT_EQ(state.pending_turn[0], 0.0f);
    // With the mask open again, the zero below can come from the suspension alone.
    context.seat_mask = kAllSeatsMask;
    context.suspended = true;
    key(SDL_SCANCODE_W);
    EXPECT_EQ(read().left_y, 0);
}

// The turn keys go dead when three things hold together: relative mouse, an airborne fighter and
// the setting, which is on when nothing is stored. The test drops the setting and then the mouse
// mode, and the keys turn again each time.
TEST_F(SeatReading, AirTurnStopsTheTurnKeys)
{
    start_game();
    context.relative_mouse = true;
    context.aims[0].airborne = true;
    key(SDL_SCANCODE_D);
    EXPECT_EQ(read().left_x, 0);
    set_setting("gravelstorm.input.air_turn_mouse", 0);
    key(SDL_SCANCODE_D);
    EXPECT_EQ(read().left_x, 32767);
    // Without relative mouse mode the keys always turn.
    set_setting("gravelstorm.input.air_turn_mouse", 1);
    context.relative_mouse = false;
    key(SDL_SCANCODE_D);
    EXPECT_EQ(read().left_x, 32767);
}

TEST_F(SeatReading, MouseTurnHandsOverOneFullStepAtATime)
{
    start_game();
    context.relative_mouse = true;
    context.aims[0].turn_unit = 0.05f;
    context.aims[0].pitch_unit = 0.05f;
    // 100 counts are 0.0873 radians. The first update sends one whole turn_unit of 0.05, written
    // as 65536, and owes 0.0373; the second sends 0.0373 / 0.05 * 65536 = 48890; the third has
    // nothing left.
    mouse_motion(100.0f, 0.0f);
    read();
    EXPECT_EQ(state.aim_turn[0], 65536);
    EXPECT_NEAR(state.pending_turn[0], 0.0373f, 1e-5f);
    read();
    EXPECT_EQ(state.aim_turn[0], 48890);
    EXPECT_EQ(state.pending_turn[0], 0.0f);
    read();
    EXPECT_EQ(state.aim_turn[0], 0);
    // Upward motion pitches up.
    mouse_motion(0.0f, -10.0f);
    read();
    // Ten counts are 0.00873 radians, or 0.1746 of a step, which gives 11443. SDL's y grows
    // downward, so the motion of -10 must come out positive.
    EXPECT_EQ(state.aim_pitch[0], std::lround(0.00873f / 0.05f * 65536.0f));
    // Without relative mouse mode nothing is owed and nothing is sent.
    context.relative_mouse = false;
    mouse_motion(100.0f, 0.0f);
    read();
    EXPECT_EQ(state.aim_turn[0], 0);
    EXPECT_EQ(state.pending_turn[0], 0.0f);
}

TEST_F(SeatReading, StillMouseAtTheTorsoLimitSendsNoTurn)
{
    start_game();
    context.relative_mouse = true;
    context.aims[0].turn_unit = 0.035f;
    // The torso at its limit, rounded: the window sits a hair above zero.
    context.aims[0].window_low = 51472.0f / 65536.0f - kPi / 4.0f;
    context.aims[0].window_high = 51472.0f / 65536.0f + kPi / 4.0f;
    ASSERT_GT(context.aims[0].window_low, 0.0f);
    for (int update = 0; update < 3; ++update) {
        read();
        EXPECT_EQ(state.aim_turn[0], 0) << update;
    }
    // Motion is still held inside the window.
    mouse_motion(10000.0f, 0.0f);
    read();
    EXPECT_LE(state.pending_turn[0], context.aims[0].window_high);
}

TEST_F(SeatReading, FlickBacklogIsBoundedByTheAimTravel)
{
    start_game();
    context.relative_mouse = true;
    context.aims[0].pitch_unit = kPi / 120.0f;
    // 100000 counts are 87.3 radians; at 1.5 degrees an update that would take over 3000 updates
    // to work off. What is owed is therefore cut to 135 degrees.
    mouse_motion(0.0f, -100000.0f);
    read();
    EXPECT_EQ(state.aim_pitch[0], 65536);
    EXPECT_LE(state.pending_pitch[0], 3.0f * kPi / 4.0f);
    int updates = 1;
    // The count of 1000 ends the loop if the owed pitch never runs out.
    while (state.aim_pitch[0] != 0 && updates < 1000) {
        read();
        ++updates;
    }
    // Three quarters of pi at 1.5 degrees an update, and the one that sends nothing.
    EXPECT_LE(updates, 92);
}

TEST_F(SeatReading, PadSticksTriggersAndDeadZones)
{
    const SDL_JoystickID pad = attach_released_pad();
    start_game();
    // The framework must have opened the pad during the start; without that the rows below would
    // fail for a reason that has nothing to do with dead zones.
    ASSERT_EQ(brindle_context(handle).input_devices.open_gamepads.count(std::int32_t(pad)), 1u);
    struct Case {
        const char* name;
        std::int32_t left_zone;
        std::int32_t outer_zone;
        Sint16 raw_x;
        std::int16_t left_x; // from tests' own dead-zone model
    };
    // What lies past the dead zone is stretched to the full range: (20000 - 16384) / (32767 -
    // 16384) * 32767 = 7232. An outer zone of 30 percent moves the full push in to 22937, so the
    // same stick gives 3616 / 6553 * 32767 = 18081. Setting 3 acts as 5 percent, which is 1638.
    const Case cases[] = {
        {"setting 50 is 16384", 50, 0, 20000, 7232}, {"setting 49 is 16055", 49, 0, 20000, 7734},
        {"setting 3 is 1638", 3, 0, 20000, 19328},   {"outer 45 is used as 30", 50, 45, 20000, 18081},
        {"push to the left", 50, 0, -20000, -7232},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_setting("gravelstorm.input.left_dead_zone", c.left_zone);
        set_setting("gravelstorm.input.outer_dead_zone", c.outer_zone);
        pad_axis(pad, SDL_GAMEPAD_AXIS_LEFTX, c.raw_x);
        key(SDL_SCANCODE_W);
        const PadState& read_pad = read();
        EXPECT_EQ(read_pad.left_x, c.left_x);
        EXPECT_EQ(read_pad.left_y, 0); // the pushed stick overrides the keys
    }
    // Inside the dead zone the stick reads as still: the keys move the machine.
    set_setting("gravelstorm.input.outer_dead_zone", 0);
    // The last row left the zone at 50, so 10000 lies inside 16384.
    pad_axis(pad, SDL_GAMEPAD_AXIS_LEFTX, 10000);
    key(SDL_SCANCODE_W);
    EXPECT_EQ(read().left_y, 32767);
    // The pad's y grows downward; the pad record's grows upward.
    pad_axis(pad, SDL_GAMEPAD_AXIS_LEFTX, 0);
    // The right stick has its own zone, not set here; the result is the one a zone of 16384 gives:
    // (30000 - 16384) / 16383 * 32767 = 27232.
    pad_axis(pad, SDL_GAMEPAD_AXIS_RIGHTY, -30000);
    EXPECT_EQ(read().right_y, 27232);
    pad_axis(pad, SDL_GAMEPAD_AXIS_RIGHTY, 0);

    // The left trigger still rests at the released end set when the pad was attached, so its byte
    // must be 0 while the right one is full.
    pad_axis(pad, SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767);
    const PadState& full = read();
    EXPECT_EQ(full.analog[6], 0);
    EXPECT_EQ(full.analog[7], 255);
    EXPECT_EQ(full.held, kPadRightTrigger);
}

TEST_F(SeatReading, EveryAnalogButtonFromItsAction)
{
    // Space is A (analog 0), the mouse's left and right buttons the two black and white.
    start_game();
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    event.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&event);
    key(SDL_SCANCODE_SPACE);
    const PadState& pad = read();
    EXPECT_EQ(pad.analog[0], 255);
    EXPECT_EQ(pad.analog[6], 255); // mouse left: action 14, the left trigger
    EXPECT_EQ(pad.held, kPadA | kPadLeftTrigger);
}

TEST_F(SeatReading, StoredDeadZoneSurvivesTheSettingsView)
{
    start_game();
    set_setting("gravelstorm.input.left_dead_zone", 7);
    // Resolving the view again turns the slider's stored int into a float.
    resolve_player_settings(brindle_context(handle), 0);
    // The fallback is 50, so a 7 shows that the stored value is found even after its type has
    // changed.
    EXPECT_EQ(player_setting_int(handle, 0, "gravelstorm.input.left_dead_zone", 50), 7);
}

TEST(DecodeBind, CodesAndLegacyNumbers)
{
    struct Case {
        std::int32_t code;
        bool ok;
        std::uint8_t kind;
        std::int32_t device;
        std::int32_t button;
    };
    const auto encoded = [](std::int32_t kind, std::int32_t device, std::int32_t code) {
        return static_cast<std::int32_t>(make_input_code(kind, device, code));
    };
    // Plain numbers are the legacy form. 106 to 110 are mouse buttons, with 107 and 108 giving 3
    // and 2, not 2 and 3. 111 to 131 are pad buttons counted from 0, so 131 gives 20, the
    // touchpad. Numbers outside the range, kind 3 and an encoded mouse code of 0 are refused.
    const Case cases[] = {
        {0, true, 0, -1, SDL_SCANCODE_A},
        {77, true, 0, -1, SDL_SCANCODE_ESCAPE},
        {106, true, 1, -1, 1},
        {107, true, 1, -1, 3},
        {108, true, 1, -1, 2},
        {109, true, 1, -1, 4},
        {110, true, 1, -1, 5},
        {111, true, 2, -1, SDL_GAMEPAD_BUTTON_SOUTH},
        {131, true, 2, -1, SDL_GAMEPAD_BUTTON_TOUCHPAD},
        {132, false, 0, 0, 0},
        {-5, false, 0, 0, 0},
        {encoded(0, -1, SDL_SCANCODE_Q), true, 0, -1, SDL_SCANCODE_Q},
        {encoded(2, 7, 3), true, 2, 7, 3},
        {encoded(1, -1, 0x0C), true, 1, -1, 3},
        {encoded(1, -1, 0), false, 0, 0, 0},
        {static_cast<std::int32_t>(kInputCodeEncodedFlag | (3u << kInputCodeKindShift)), false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        DecodedInput out;
        ASSERT_EQ(decode_bind(c.code, out), c.ok);
        // A refused code promises nothing about out, so the zeros in those rows are not compared.
        if (!c.ok)
            continue;
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(out.device, c.device);
        EXPECT_EQ(out.code, c.button);
    }
}

TEST(SeatFighterContext, AimRecordsFromTheFighters)
{
    auto world = std::make_unique<World>();
    FighterSlot& turning = world->fighters[1];
    turning.in_use = 1;
    turning.seat = 2;
    turning.control_flags = 0;
    turning.turn_rate = 0x01000000; // 1/256 of a turn
    // An eighth of a turn and a little more, which becomes 51472 in 16.16 radians. A quarter of pi
    // on either side gives the window whose lower end sits just above zero.
    turning.torso_yaw = 0x20000019; // the torso's limit
    turning.in_jump = 1;
    FighterSlot& standard = world->fighters[3];
    standard.in_use = 1;
    standard.seat = 0;
    // With this flag value the fighter counts as not airborne even though in_jump is set, and its
    // window is so wide that it limits nothing.
    standard.control_flags = 1;
    standard.turn_rate = -0x01000000;
    standard.in_jump = 1;
    FighterSlot& computer = world->fighters[4];
    computer.in_use = 1;
    // In use but without a seat: it must not write to any aim record.
    computer.seat = -1;

    SeatReadContext context;
    context.aims[3].turn_unit = 5.0f; // cleared first
    seat_fighter_context(*world, context);
    // round(0x01000000 * 105414357 / 2^40) = 1608 in 16.16 radians.
    EXPECT_EQ(context.aims[2].turn_unit, 1608.0f / 65536.0f);
    EXPECT_EQ(context.aims[2].pitch_unit, 0.02617994f);
    EXPECT_TRUE(context.aims[2].airborne);
    EXPECT_FLOAT_EQ(context.aims[2].window_low, 51472.0f / 65536.0f - 0.78539816f);
    EXPECT_FLOAT_EQ(context.aims[2].window_high, 51472.0f / 65536.0f + 0.78539816f);
    EXPECT_EQ(context.aims[0].turn_unit, -1608.0f / 65536.0f);
    EXPECT_FALSE(context.aims[0].airborne);
    EXPECT_EQ(context.aims[0].window_low, -1.0e9f);
    EXPECT_EQ(context.aims[0].window_high, 1.0e9f);
    EXPECT_EQ(context.aims[3].turn_unit, 0.0f);
    EXPECT_EQ(context.aims[1].pitch_unit, 0.0f);
}

} // namespace
