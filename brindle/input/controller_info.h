#pragma once

#include <cstdint>
#include <string>

// One open gamepad as the seat table sees it.
struct ControllerInfo {
    std::int32_t device_id = 0;
    std::string name; // "Unknown controller" when SDL has none

    friend bool operator==(const ControllerInfo&, const ControllerInfo&) = default;
};
