#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <vulkan/vulkan.h>

// What the device choice reads of one queue family.
struct DeviceFamily {
    bool graphics = false;
    bool presents = false; // can present to the window's surface
};

// What the device choice reads of one physical device.
struct DeviceCandidate {
    std::string name;
    VkPhysicalDeviceType type = VK_PHYSICAL_DEVICE_TYPE_OTHER;
    std::vector<DeviceFamily> families;
};

struct DeviceChoice {
    int device = -1; // -1: none can draw to the window
    std::uint32_t family = 0;
};

// The best device and its first family that both draws and presents: a device whose name
// holds wanted (when not empty) above all, then discrete, integrated, any other; ties keep
// the earlier device.
DeviceChoice choose_device(const std::vector<DeviceCandidate>& devices, const char* wanted);
// The candidates of the instance's devices for the surface, in enumeration order.
std::vector<DeviceCandidate> device_candidates(VkInstance instance, VkSurfaceKHR surface,
                                               std::vector<VkPhysicalDevice>& handles);
