/*
 * Keeps the four seats' input side by side, indexed by seat, with one calibration store for all
 * pads.
 */
#pragma once

#include <cstdint>

#include "pc/pad_calibration_store.h"
#include "pc/pad_state.h"

// The game's seat-input reader; zero-filled before use.
struct SeatInput {
    float mouse_delta[2] = {};
    float aim_x[4] = {};
    float aim_y[4] = {};
    PadState pads[4] = {};
    std::int32_t pairs[4][2] = {};
    std::uint32_t extra_buttons[4] = {};
    PadCalibrationStore calibration;
};
