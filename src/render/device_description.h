#pragma once

#include <cstdint>
#include <string>

// What the device description reads of the chosen device.
struct DeviceFacts {
    std::string name;
    std::uint32_t api_version = 0;
    std::uint32_t driver_version = 0;
    std::string driver_name; // read only from devices of Vulkan 1.2 or later
    std::string driver_info;
};

// Name, driver (name and information from 1.2 on, the raw version before), API version:
// "NAME, DRIVER INFO, Vulkan 1.3.250" or "NAME, driver 4194304, Vulkan 1.1.0".
std::string device_description(const DeviceFacts& facts);
// True when the API version is 1.2 or later.
bool device_has_driver_properties(std::uint32_t api_version);
// All ones for 64 valid bits or more, else 2^bits - 1.
std::uint64_t timestamp_mask(std::uint32_t valid_bits);
