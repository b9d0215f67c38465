#pragma once

#include <cstdint>

// A confirm or back press from the keyboard or one pad.
struct SeatDeviceEvent {
    std::uint8_t keyboard = 0;
    std::int32_t device_id = -1; // -1 for the keyboard
    std::uint8_t confirm = 0;
    std::uint8_t back = 0;
};
