#pragma once

#include <cstdint>

struct BrindleHandle;

// Per-pad stick calibration, held inside the seat-input reader.
struct PadCalibration {
    bool loaded = false;
};

// Reads the stored calibration of each connected pad.
void load_pad_calibration(PadCalibration& calibration, BrindleHandle& framework);
