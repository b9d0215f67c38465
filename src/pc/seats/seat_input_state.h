#pragma once

#include <cstdint>
#include <vector>

#include "pc/input/device_event.h"
#include "pc/pads/pad_calibration_store.h"
#include "pc/pads/pad_state.h"

// The run's seat input: presses and mouse motion gathered between readings, the mouse aim
// still owed to each seat, and the four pads the front end and the fight read.
struct SeatInputState {
    std::vector<DeviceEvent> device_events; // since the last reading, in arrival order
    float mouse_dx = 0.0f;                  // relative motion since the last reading, y down
    float mouse_dy = 0.0f;
    float wheel = 0.0f;         // positive away from the user
    float pending_turn[4] = {}; // radians not yet handed to the simulation
    float pending_pitch[4] = {};
    PadState pads[4] = {};
    std::int32_t aim_turn[4] = {}; // this reading's mouse aim, -65536..65536 each
    std::int32_t aim_pitch[4] = {};
    std::int32_t stand_turn[4] = {}; // bit 0 stand turn left, bit 1 right
    PadCalibrationStore calibration;
};
