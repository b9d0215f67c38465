#pragma once

#include <cstdint>

#include "pc/input/device_key.h"

// A confirm or back press from the keyboard or one pad.
struct SeatDeviceEvent {
    DeviceKey device;
    std::uint8_t confirm = 0;
    std::uint8_t back = 0;
};
