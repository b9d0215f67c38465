/*
 * Sets the loaded flag and leaves the framework handle untouched.
 */
#include "pc/pad_calibration.h"

void load_pad_calibration(PadCalibration& calibration, BrindleHandle& framework)
{
    (void)framework;
    calibration.loaded = true;
}
