/*
 * Turns the input gathered since the last update into one pad state and one mouse aim per seat.
 * pump_game_event hands SDL events to the framework and adds presses, mouse motion and wheel
 * travel to the shared SeatInputState. read_player_input then samples the framework, runs
 * read_seat for the four seats and clears what was gathered, so events must be pumped before the
 * reading that is to see them. Buttons, triggers, sticks and keys meet in a PadReading that
 * updates the seat's PadState, while mouse_aim carries unpaid turn over to later readings.
 */
#include "pc/input/player_input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_gamepad.h>

#include "brindle/api/binds_profile.h"
#include "brindle/api/brindle.h"
#include "brindle/api/input_settings_profile.h"
#include "brindle/api/input_snapshot.h"
#include "brindle/api/local_player.h"
#include "pc/input/bind_decode.h"
#include "pc/pads/pad_reading.h"
#include "pc/pads/pad_state.h"
#include "pc/pads/player_pad_axes.h"
#include "pc/seats/framework_players.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_read_context.h"
#include "pc/settings/game_settings.h"
#include "pc/settings/pc_setting_keys.h"
#include "world/fixed/fixed_point.h"

namespace {

constexpr int kInputSeats = 4;
// Sizes the active array in read_seat, so it must stay above the highest action id used there,
// kStandRight at 27.
constexpr std::int32_t kInputButtonActions = 28;
constexpr std::int32_t kDigitalActions = 8; // 0..7 drive the button word, 8..15 the analog bytes
constexpr std::int32_t kPadActions = 16;
constexpr std::uint8_t kAnalogFull = 255;

// The game's actions that stand in for the sticks and the rest (registration order).
constexpr std::int32_t kLeftUp = 16;
constexpr std::int32_t kLeftDown = 17;
constexpr std::int32_t kLeftLeft = 18;
constexpr std::int32_t kLeftRight = 19;
constexpr std::int32_t kRightUp = 20;
constexpr std::int32_t kRightDown = 21;
constexpr std::int32_t kRightLeft = 22;
constexpr std::int32_t kRightRight = 23;
constexpr std::int32_t kWalk = 24;
constexpr std::int32_t kSkipText = 25;
constexpr std::int32_t kStandLeft = 26;
constexpr std::int32_t kStandRight = 27;

constexpr std::int32_t kMoveStickAxis = 0;
constexpr std::int32_t kAimStickAxis = 1;
constexpr std::int32_t kMouseAimAxis = 2;
constexpr std::int32_t kLeftTriggerAxis = 0;
constexpr std::int32_t kRightTriggerAxis = 1;
constexpr std::int32_t kWheelAxis = 2;
constexpr std::int32_t kMouseCode = 2; // legacy number of the mouse (2D) and the wheel (1D)

constexpr std::int32_t kEscapeScancode = SDL_SCANCODE_ESCAPE;
constexpr std::int32_t kBackspaceScancode = SDL_SCANCODE_BACKSPACE;
// Positions in the analog bytes: trigger actions 14 and 15 less the eight digital ones give 6 and
// 7.
constexpr std::size_t kAnalogLeftTrigger = 6;
constexpr std::size_t kAnalogRightTrigger = 7;
constexpr std::uint16_t kStickClicks = kPadLeftStick | kPadRightStick;

constexpr std::int16_t kKeyStickFull = 32767;
// About 60 percent of kKeyStickFull.
constexpr std::int16_t kKeyStickWalk = 19660;
constexpr float kWheelStep = 0.5f;

// Dead-zone settings (percent) and their stick units.
// Held as strings so that a reading builds none of them.
const std::string kLeftDeadZone = kLeftDeadZoneKey;
const std::string kRightDeadZone = kRightDeadZoneKey;
const std::string kOuterDeadZone = kOuterDeadZoneKey;
const std::string kAirTurn = kAirTurnMouseKey;
constexpr std::int32_t kDefaultDeadZone = 50;
constexpr std::int32_t kDefaultOuterZone = 0;
constexpr std::int32_t kDefaultAirTurn = 1;
constexpr std::int32_t kSmallestZoneSetting = 4;
constexpr std::int32_t kSmallestZone = 1638;
constexpr std::int32_t kLargestZoneSetting = 50;
constexpr std::int32_t kLargestZone = 16384;
constexpr std::int32_t kLargestOuterSetting = 30;
constexpr std::int32_t kStickFull = 32767;
constexpr std::int32_t kPercent = 100;

// Mouse aim.
constexpr float kMouseRadiansPerUnit = 0.000873f;
constexpr float kFullScale = float(fixed::kOne);
constexpr float kPendingDust = 0.0001f;
// The most the aim pitch can travel, from one of its limits to the other: owing more than
// that only keeps the view pinned against a limit for longer after a flick.
constexpr float kPitchBacklogLimit = 2.3561945f; // 3 pi / 4

bool has_source(const LocalPlayer& player, std::int32_t kind)
{
    for (const InputSource& source : player.inputs) {
        if (source.kind == kind)
            return true;
    }
    return false;
}

// Key and mouse events carry no device id, so owning that kind of source is enough. A pad press
// must also match the joystick id, or one player's pad would press buttons for another.
bool owns_device(const LocalPlayer& player, const DeviceEvent& event)
{
    for (const InputSource& source : player.inputs) {
        if (event.kind == kDeviceEventKey && source.kind == kInputSourceKeyboard)
            return true;
        if (event.kind == kDeviceEventMouse && source.kind == kInputSourceMouse)
            return true;
        if (event.kind == kDeviceEventPad && source.kind == kInputSourceGamepad &&
            source.device_id == event.device)
            return true;
    }
    return false;
}

// A bound input of the action was pressed since the last reading on a device the player owns.
bool pressed_since_last(const BindsProfile& profile, const LocalPlayer& player,
                        const std::vector<DeviceEvent>& events, std::int32_t action)
{
    if (events.empty())
        return false;
    for (const ButtonBind& bind : profile.inputs_for_action(action)) {
        DecodedInput input;
        if (!decode_bind(bind.code, input))
            continue;
        for (const DeviceEvent& event : events) {
            if (event.kind != input.kind || event.code != input.code)
                continue;
            // A bind with device -1 takes a press from any device, which is why ownership is still
            // checked afterwards.
            if (input.device != -1 && input.device != event.device)
                continue;
            if (owns_device(player, event))
                return true;
        }
    }
    return false;
}

bool key_recorded(const std::vector<DeviceEvent>& events, std::int32_t scancode)
{
    return std::any_of(events.begin(), events.end(), [scancode](const DeviceEvent& event) {
        return event.kind == kDeviceEventKey && event.code == scancode;
    });
}

bool has_axis_1d_code(const BindsProfile& profile, std::int32_t axis, std::int32_t code)
{
    for (const Axis1dBind& bind : profile.binds_for_axis_1d(axis)) {
        if (bind.code == code)
            return true;
    }
    return false;
}

bool has_axis_2d_code(const BindsProfile& profile, std::int32_t axis, std::int32_t code)
{
    for (const Axis2dBind& bind : profile.binds_for_axis_2d(axis)) {
        if (bind.code == code)
            return true;
    }
    return false;
}

// Converts a percentage to stick units within fixed ends: 20 gives 20 x 32767 / 100 = 6553, while
// 4 or less gives 1638 and 50 or more gives 16384. The inner zone therefore can't shrink to
// nothing.
std::int32_t inner_zone(std::int32_t setting)
{
    if (setting <= kSmallestZoneSetting)
        return kSmallestZone;
    if (setting >= kLargestZoneSetting)
        return kLargestZone;
    return setting * kStickFull / kPercent;
}

// Settings outside 0 to 30 are clamped: 40 counts as 30 and gives 30 x 32767 / 100 = 9830.
std::int32_t outer_zone(std::int32_t setting)
{
    return std::clamp(setting, 0, kLargestOuterSetting) * kStickFull / kPercent;
}

// +full with only the plus action, -full with only the minus one, else 0.
std::int16_t key_axis(bool plus, bool minus, std::int16_t full)
{
    // Opposite keys held together cancel, as if neither were down.
    if (plus == minus)
        return 0;
    return plus ? full : static_cast<std::int16_t>(-full);
}

// One full-scale step at most of what is owed, the rest kept; dust below a ten-thousandth
// of a step is dropped.
std::int32_t take_full_scale_step(float& pending, float unit)
{
    // Without a positive unit nothing can be paid out; dropping the debt also avoids a division by
    // zero.
    if (unit <= 0.0f) {
        pending = 0.0f;
        return 0;
    }
    const float r = pending / unit;
    // With 2.5 units owed the ratio is capped at 1, so one full step goes out and 1.5 units wait
    // for later readings.
    const float v = r < -1.0f ? -kFullScale : r > 1.0f ? kFullScale : r * kFullScale;
    const auto n = static_cast<std::int32_t>(std::lround(v));
    // Subtracts what the rounded number is worth, not the exact ratio, so the rounding remainder
    // stays owed.
    pending -= fixed::to_float(n) * unit;
    if (std::fabs(pending) < unit * kPendingDust)
        pending = 0.0f;
    return n;
}

// What read_seat and mouse_aim share during one reading. It holds references only; gamepads is a
// scratch list refilled for each seat that needs it.
struct SeatRead {
    SeatInputState& state;
    BrindleHandle& framework;
    const SeatReadContext& context;
    std::vector<SDL_Gamepad*>& gamepads;
};

void disconnect(PadState& pad, const SeatReadContext& context)
{
    pad_state_from_device(pad, PadReading{}, context.repeat_rate);
}

// Adds this reading's mouse motion to the turn and pitch owed, in radians, and pays out at most
// one step of each. With mouse aim off the rates are zero, yet the rest still runs, so an earlier
// debt is still limited and paid.
void mouse_aim(SeatRead& read, int seat, const LocalPlayer& player, const BindsProfile& profile)
{
    SeatInputState& state = read.state;
    const SeatAim& aim = read.context.aims[seat];
    const bool on = has_source(player, kInputSourceMouse) && read.context.relative_mouse &&
                    has_axis_2d_code(profile, kMouseAimAxis, kMouseCode);
    float turn_rate = 0.0f;
    float pitch_rate = 0.0f;
    if (on) {
        turn_rate = kMouseRadiansPerUnit;
        pitch_rate = kMouseRadiansPerUnit;
        if (const InputSettingsProfile* tuning = brindle_player_input_settings(&read.framework, seat)) {
            turn_rate *= tuning->mouse_sensitivity;
            pitch_rate *= tuning->mouse_sensitivity;
            if (tuning->mouse_invert_x)
                turn_rate = -turn_rate;
            if (tuning->mouse_invert_y)
                pitch_rate = -pitch_rate;
        }
    }
    // The window always holds zero, so a still mouse never sends a turn: at the torso's
    // limit the rounded aim angle can put both ends a hair to one side of zero.
    const float low = std::min(aim.window_low, 0.0f);
    const float high = std::max(aim.window_high, 0.0f);
    float& turn = state.pending_turn[seat];
    // Turn beyond the window is dropped, not saved: with a high end of 0.5, owing 0.4 and adding
    // 0.3 leaves 0.5.
    turn = std::min(high, std::max(low, turn + turn_rate * state.mouse_dx));
    float& pitch = state.pending_pitch[seat];
    // SDL's y grows downwards, so the sign is turned to make an upward motion raise the pitch.
    pitch = std::clamp(pitch + pitch_rate * -state.mouse_dy, -kPitchBacklogLimit, kPitchBacklogLimit);
    state.aim_turn[seat] = take_full_scale_step(turn, aim.turn_unit);
    state.aim_pitch[seat] = take_full_scale_step(pitch, aim.pitch_unit);
}

// Builds one seat's pad state. The order matters: bound buttons come first, Escape and text
// skipping then alter them, real triggers are merged over the result, and keys stand in for a
// stick only when no stick was read.
void read_seat(SeatRead& read, int seat)
{
    SeatInputState& state = read.state;
    BrindleHandle& framework = read.framework;
    const SeatReadContext& context = read.context;
    PadState& pad = state.pads[seat];
    // Cleared before the early returns, so a seat that stops being read doesn't repeat its last
    // turn.
    state.aim_turn[seat] = 0;
    state.aim_pitch[seat] = 0;
    state.stand_turn[seat] = 0;

    const LocalPlayer* player = brindle_local_player(&framework, seat);
    // A missing player leaves found null too, so the single check below covers both pointers.
    const BindsProfile* found =
        player == nullptr ? nullptr : brindle_find_binds_profile(&framework, player->binds_profile_id);
    if (found == nullptr) {
        disconnect(pad, context);
        return;
    }
    // A suspended or unselected seat still reports whether a device is there, but its buttons are
    // cleared and its owed aim is forgotten, so the view doesn't swing when reading resumes.
    if (context.suspended || (context.seat_mask & (1 << seat)) == 0) {
        player_gamepads(*player, read.gamepads);
        pad_state_clear(pad);
        pad.connected = !read.gamepads.empty() || has_source(*player, kInputSourceKeyboard) ? 1 : 0;
        state.pending_turn[seat] = 0.0f;
        state.pending_pitch[seat] = 0.0f;
        return;
    }

    // Held state comes from the framework; its queries leave the players as they are.
    bool active[kInputButtonActions] = {};
    for (std::int32_t action = 0; action < kInputButtonActions; ++action)
        active[action] = brindle_player_button_down(&framework, seat, action);
    const BindsProfile& profile = *found;
    // A key pressed and released between two readings is no longer held when sampled; its recorded
    // press makes the action count for this one reading.
    for (std::int32_t action = 0; action < kInputButtonActions; ++action) {
        if (!active[action])
            active[action] = pressed_since_last(profile, *player, state.device_events, action);
    }

    PadReading reading;
    player_gamepads(*player, read.gamepads);
    const bool keyboard = has_source(*player, kInputSourceKeyboard);
    const bool mouse = has_source(*player, kInputSourceMouse);
    // A mouse alone doesn't make a connected pad; the seat needs a gamepad or a keyboard.
    if (read.gamepads.empty() && !keyboard) {
        pad_state_from_device(pad, reading, context.repeat_rate);
        return;
    }
    reading.connected = 1;

    for (std::int32_t action = 0; action < kPadActions; ++action) {
        if (!active[action])
            continue;
        // Action 3 sets bit 3 of the button word, value 8; action 14 sets analog byte 14 - 8 = 6
        // to 255.
        if (action < kDigitalActions)
            reading.buttons |= static_cast<std::uint16_t>(1u << action);
        else
            reading.analog[action - kDigitalActions] = kAnalogFull;
    }

    // Escape becomes Start here. A profile may also bind it to Back, as the default binds do, so
    // Back is decided again from Backspace and the pads' own Back button; otherwise Escape would
    // press both.
    if (context.escape_as_start && keyboard) {
        const InputSnapshot& snapshot = brindle_input_snapshot(&framework);
        if (snapshot.keyboard[kEscapeScancode] != 0 || key_recorded(state.device_events, kEscapeScancode)) {
            reading.buttons |= kPadStart;
            bool back = snapshot.keyboard[kBackspaceScancode] != 0 ||
                        key_recorded(state.device_events, kBackspaceScancode);
            for (SDL_Gamepad* gamepad : read.gamepads)
                back = back || SDL_GetGamepadButton(gamepad, SDL_GAMEPAD_BUTTON_BACK);
            if (back)
                reading.buttons |= kPadBack;
            else
                reading.buttons &= static_cast<std::uint16_t>(~kPadBack);
        }
    }

    // Bit 0 is left and bit 1 is right, so both together give 3.
    state.stand_turn[seat] = (active[kStandLeft] ? 1 : 0) | (active[kStandRight] ? 2 : 0);

    // Skipping text is sent as both stick clicks and both triggers at once. It is set before the
    // triggers are merged, where the larger value wins and keeps the 255.
    if (active[kSkipText]) {
        reading.buttons |= kStickClicks;
        reading.analog[kAnalogLeftTrigger] = kAnalogFull;
        reading.analog[kAnalogRightTrigger] = kAnalogFull;
    }

    PadCalibrationStore& calibration = state.calibration;
    const int left_trigger = read_trigger_byte(read.gamepads, calibration, profile, kLeftTriggerAxis);
    const int right_trigger = read_trigger_byte(read.gamepads, calibration, profile, kRightTriggerAxis);
    // The larger value wins, so a resting trigger can't cancel a button bound to the same action.
    reading.analog[kAnalogLeftTrigger] =
        static_cast<std::uint8_t>(std::max<int>(reading.analog[kAnalogLeftTrigger], left_trigger));
    reading.analog[kAnalogRightTrigger] =
        static_cast<std::uint8_t>(std::max<int>(reading.analog[kAnalogRightTrigger], right_trigger));

    // Wheel travel is the sum since the last reading: two events of 0.3 make 0.6 and press up
    // once. A sum short of half a step is dropped with the rest at the end of the reading.
    if (mouse && has_axis_1d_code(profile, kWheelAxis, kMouseCode)) {
        if (state.wheel >= kWheelStep)
            reading.buttons |= kPadUp;
        if (state.wheel <= -kWheelStep)
            reading.buttons |= kPadDown;
    }

    // Walking weakens only the movement keys; the aim keys below stay at full strength.
    const std::int16_t strength = active[kWalk] ? kKeyStickWalk : kKeyStickFull;
    StickDeadZones zones;
    zones.left = inner_zone(player_setting_int(framework, seat, kLeftDeadZone, kDefaultDeadZone));
    zones.right = inner_zone(player_setting_int(framework, seat, kRightDeadZone, kDefaultDeadZone));
    zones.outer = outer_zone(player_setting_int(framework, seat, kOuterDeadZone, kDefaultOuterZone));

    // A false result means no stick supplied the values, and only then do the keys fill them in.
    if (!read_stick(read.gamepads, calibration, profile, kMoveStickAxis, zones, reading.left_x,
                    reading.left_y)) {
        reading.left_x = key_axis(active[kLeftRight], active[kLeftLeft], strength);
        reading.left_y = key_axis(active[kLeftUp], active[kLeftDown], strength);
        // In the air the mouse turns the machine; the keys would fight it.
        if (mouse && context.relative_mouse && has_axis_2d_code(profile, kMouseAimAxis, kMouseCode) &&
            context.aims[seat].airborne &&
            player_setting_int(framework, seat, kAirTurn, kDefaultAirTurn) != 0)
            reading.left_x = 0;
    }
    if (!read_stick(read.gamepads, calibration, profile, kAimStickAxis, zones, reading.right_x,
                    reading.right_y)) {
        reading.right_x = key_axis(active[kRightRight], active[kRightLeft], kKeyStickFull);
        reading.right_y = key_axis(active[kRightUp], active[kRightDown], kKeyStickFull);
    }

    mouse_aim(read, seat, *player, profile);
    // Runs last because the reading must be complete before it updates the pad state.
    pad_state_from_device(pad, reading, context.repeat_rate);
}

// Call only after the last seat is read, since the seats share the same events and motion.
// Clearing earlier would starve later seats; not clearing would count the same input again.
void forget_gathered(SeatInputState& state)
{
    state.device_events.clear();
    state.mouse_dx = 0.0f;
    state.mouse_dy = 0.0f;
    state.wheel = 0.0f;
}

} // namespace

void pump_game_event(SeatInputState& state, BrindleHandle& framework, const SDL_Event& event)
{
    // The framework takes events only once ready, but presses and motion are gathered regardless;
    // a reading made before then discards them.
    if (framework_ready(framework))
        brindle_handle_event(&framework, &event);
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        // Auto-repeat sends further key-down events while a key is held; recording them would look
        // like new presses.
        if (!event.key.repeat)
            state.device_events.push_back(
                {kDeviceEventKey, -1, static_cast<std::int32_t>(event.key.scancode)});
        break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        state.device_events.push_back(
            {kDeviceEventMouse, -1, static_cast<std::int32_t>(event.button.button)});
        break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        state.device_events.push_back({kDeviceEventPad, static_cast<std::int32_t>(event.gbutton.which),
                                       static_cast<std::int32_t>(event.gbutton.button)});
        break;
    case SDL_EVENT_MOUSE_MOTION:
        // Several motion events can arrive between two readings, so their distances add up.
        state.mouse_dx += event.motion.xrel;
        state.mouse_dy += event.motion.yrel;
        break;
    case SDL_EVENT_MOUSE_WHEEL:
        // SDL reports a flipped wheel with reversed values; negating them keeps one sign for one
        // direction.
        state.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        break;
    default:
        break;
    }
}

void read_player_input(SeatInputState& state, BrindleHandle& framework, const SeatReadContext& context)
{
    if (!framework_ready(framework)) {
        // A handle without a framework has no players to read: the pads stay as they are.
        forget_gathered(state);
        return;
    }
    // The typing state is set before the sample is taken, and the sample before any seat asks
    // which buttons are down.
    brindle_set_typing(&framework, context.typing);
    brindle_sample_input(&framework);
    // Main thread only; kept so that steady-state readings allocate nothing.
    static thread_local std::vector<SDL_Gamepad*> gamepads;
    SeatRead read{state, framework, context, gamepads};
    for (int seat = 0; seat < kInputSeats; ++seat)
        read_seat(read, seat);
    forget_gathered(state);
}
