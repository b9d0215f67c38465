#pragma once

#include <cstdint>

// A range of point indices of a camera rail: first up to, not including, end.
struct CameraZone {
    int32_t first = 0;
    int32_t end = 0;
};
