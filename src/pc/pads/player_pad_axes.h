#pragma once

#include <cstdint>
#include <vector>

#include <SDL3/SDL_gamepad.h>

#include "pc/pads/pad_calibration_store.h"

class BindsProfile;
struct LocalPlayer;

// The stick dead zones of one reading, in stick units.
struct StickDeadZones {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t outer = 0;
};

// The open SDL gamepads of the player's gamepad sources, in source order, into out
// (cleared first; its storage is kept).
void player_gamepads(const LocalPlayer& player, std::vector<SDL_Gamepad*>& out);
// The strongest trigger byte (0..255) of the 1D axis's trigger binds on the gamepads.
int read_trigger_byte(const std::vector<SDL_Gamepad*>& gamepads, PadCalibrationStore& calibration,
                      const BindsProfile& profile, std::int32_t axis);
// The first deflected stick of the 2D axis's stick binds on the gamepads, y up; false,
// with both outputs 0, when none is deflected past its dead zone.
bool read_stick(const std::vector<SDL_Gamepad*>& gamepads, PadCalibrationStore& calibration,
                const BindsProfile& profile, std::int32_t axis, const StickDeadZones& zones, std::int16_t& x,
                std::int16_t& y);
