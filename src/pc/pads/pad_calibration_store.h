#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/pads/pad_calibration_record.h"

// The run's calibrations by pad identity, and each device id's identity candidates
// (most specific first), built once per device id.
struct PadCalibrationStore {
    std::map<std::string, PadCalibration> calibrations;
    std::map<std::uint32_t, std::vector<std::string>> identity_cache;
};
