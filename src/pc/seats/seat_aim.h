#pragma once

// What the mouse aim of one seat needs to know about the seat's fighter.
struct SeatAim {
    float turn_unit = 0.0f;     // radians one full-scale turn value stands for; 0: no mouse turn
    float pitch_unit = 0.0f;    // the same for pitch
    float window_low = -1.0e9f; // the range the pending turn is held in
    float window_high = 1.0e9f;
    bool airborne = false;
};
