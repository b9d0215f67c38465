#pragma once

#include <array>
#include <cstdint>

// One pad's calibration in raw axis units: per stick axis its centre, minimum and
// maximum (left x, left y, right x, right y at 0, 3, 6, 9), then the two trigger rests
// (12 left, 13 right) and the two trigger fulls (14 left, 15 right).
struct PadCalibration {
    std::array<std::int32_t, 16> values = {};

    friend bool operator==(const PadCalibration&, const PadCalibration&) = default;
};
