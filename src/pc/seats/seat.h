#pragma once

#include <cstdint>

#include "pc/input/device_key.h"

// One of the four seats; a free seat holds a gamepad key with id -1.
struct Seat {
    std::uint8_t in_use = 0;
    DeviceKey device;
};
