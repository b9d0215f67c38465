#pragma once

#include <cstdint>

#include "frontend/screen_head.h"

// The ending fight's per-screen record (state 10), rebuilt at its entry.
struct EndingScreen : ScreenHead {
    std::int32_t countdown = 0;        // updates left in the black hold after the switch-off
    std::int32_t switch_off_start = 0; // the Ui tick the switch-off began at
    std::int32_t previous_event = -1;  // the first fighter's event at the last update; -1 none
    std::int32_t previous_phase = -1;
    float previous_time = 0.0f;    // seconds
    std::int32_t flash_start = 0;  // the Ui tick the afterimage began at
    std::int32_t flash_length = 0; // in Ui ticks; 0 none
    bool frame_copy = false;       // the renderer is asked to keep a copy of every frame
};
