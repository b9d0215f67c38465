/*
 * Reads a player's triggers and sticks from the open SDL gamepads through the binds profile.
 * player_gamepads collects the pads, and the two read functions then go through pads and their
 * binds, apply the pad's calibration if it has one, and scale with the helpers from pad_state.
 * Triggers take the strongest value of all binds, while sticks stop at the first one deflected, so
 * pad and bind order matter only for sticks.
 */
#include "pc/pads/player_pad_axes.h"

#include "brindle/api/binds_profile.h"
#include "brindle/api/input_source.h"
#include "brindle/api/local_player.h"
#include "pc/pads/pad_calibration.h"
#include "pc/pads/pad_state.h"

namespace {

// Legacy numbers of the analog binds.
constexpr std::int32_t kLeftTriggerCode = 0;
constexpr std::int32_t kRightTriggerCode = 1;
constexpr std::int32_t kLeftStickCode = 0;
constexpr std::int32_t kRightStickCode = 1;
constexpr std::int32_t kPadAxesFull = 32767;
constexpr std::int32_t kByteFull = 255;
// Calibration triples of each stick axis: left x, left y, right x, right y.
constexpr std::size_t kLeftTriples = 0;
// Each stick takes two triples in a row, x then y: the left uses values 0 to 5, the right 6 to 11.
constexpr std::size_t kRightTriples = 6;
constexpr std::size_t kTripleSize = 3;

const PadCalibration* calibration_of(PadCalibrationStore& calibration, SDL_Gamepad* pad)
{
    return pad_calibration_for(calibration, static_cast<std::uint32_t>(SDL_GetGamepadID(pad)));
}

} // namespace

void player_gamepads(const LocalPlayer& player, std::vector<SDL_Gamepad*>& out)
{
    out.clear();
    for (const InputSource& source : player.inputs) {
        if (source.kind != kInputSourceGamepad)
            continue;
        // SDL returns null for a gamepad that is not open, so such a source is left out.
        if (SDL_Gamepad* pad = SDL_GetGamepadFromID(static_cast<SDL_JoystickID>(source.device_id)))
            out.push_back(pad);
    }
}

int read_trigger_byte(const std::vector<SDL_Gamepad*>& gamepads, PadCalibrationStore& calibration,
                      const BindsProfile& profile, std::int32_t axis)
{
    int best = 0;
    for (SDL_Gamepad* pad : gamepads) {
        const PadCalibration* record = nullptr;
        // Kept apart from record because null is also a valid answer, meaning no calibration; the
        // flag limits the lookup to one per pad, and a pad without trigger binds needs none.
        bool looked_up = false;
        for (const Axis1dBind& bind : profile.binds_for_axis_1d(axis)) {
            if (bind.code != kLeftTriggerCode && bind.code != kRightTriggerCode)
                continue;
            const SDL_GamepadAxis sdl_axis = bind.code == kLeftTriggerCode ? SDL_GAMEPAD_AXIS_LEFT_TRIGGER
                                                                           : SDL_GAMEPAD_AXIS_RIGHT_TRIGGER;
            std::int32_t raw = SDL_GetGamepadAxis(pad, sdl_axis);
            if (raw < 0)
                raw = 0;
            if (!looked_up) {
                record = calibration_of(calibration, pad);
                looked_up = true;
            }
            if (record != nullptr)
                raw = calibrate_trigger(*record, bind.code, raw);
            // Calibration works on the SDL scale, so it comes before the reduction to a byte. A
            // raw 16384 becomes 16384 * 255 / 32767 = 127; a raw 3900 becomes 30, which the rest
            // cut-off turns into 0.
            const int byte = pad_trigger_byte(raw * kByteFull / kPadAxesFull);
            if (byte > best)
                best = byte;
        }
    }
    return best;
}

bool read_stick(const std::vector<SDL_Gamepad*>& gamepads, PadCalibrationStore& calibration,
                const BindsProfile& profile, std::int32_t axis, const StickDeadZones& zones, std::int16_t& x,
                std::int16_t& y)
{
    for (SDL_Gamepad* pad : gamepads) {
        const PadCalibration* record = nullptr;
        bool looked_up = false;
        for (const Axis2dBind& bind : profile.binds_for_axis_2d(axis)) {
            if (bind.code != kLeftStickCode && bind.code != kRightStickCode)
                continue;
            const bool left = bind.code == kLeftStickCode;
            const SDL_GamepadAxis axis_x = left ? SDL_GAMEPAD_AXIS_LEFTX : SDL_GAMEPAD_AXIS_RIGHTX;
            const SDL_GamepadAxis axis_y = left ? SDL_GAMEPAD_AXIS_LEFTY : SDL_GAMEPAD_AXIS_RIGHTY;
            // The dead zone is the stick's own, whichever axis it is bound to.
            const std::int32_t zone = left ? zones.left : zones.right;
            std::int32_t raw_x = SDL_GetGamepadAxis(pad, axis_x);
            std::int32_t raw_y = SDL_GetGamepadAxis(pad, axis_y);
            if (!looked_up) {
                record = calibration_of(calibration, pad);
                looked_up = true;
            }
            if (record != nullptr) {
                const std::size_t first = left ? kLeftTriples : kRightTriples;
                raw_x = calibrate_stick_axis(&record->values[first], raw_x);
                raw_y = calibrate_stick_axis(&record->values[first + kTripleSize], raw_y);
            }
            const int out_x = pad_axis_dead_zone(raw_x, zone, zones.outer);
            // SDL's y axis grows downward, so it is negated, after calibration, which expects the
            // raw direction. The 32-bit type matters: -(-32768) would not fit in 16 bits, and the
            // dead zone function clamps it to 32767.
            const int out_y = pad_axis_dead_zone(-raw_y, zone, zones.outer);
            // One axis past its dead zone is enough; the other may still be 0. A resting stick
            // falls through to the next bind or pad.
            if (out_x != 0 || out_y != 0) {
                x = static_cast<std::int16_t>(out_x);
                y = static_cast<std::int16_t>(out_y);
                return true;
            }
        }
    }
    x = 0;
    y = 0;
    return false;
}
