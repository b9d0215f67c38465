#pragma once

#include <vector>

#include <vulkan/vulkan.h>

#include "render/device_choice.h"

// For tests of devices the test machine does not have: each hook, when set, changes what
// start-up read before it decides, as a driver that offers less would.
struct StartupSeams {
    void (*candidates)(std::vector<DeviceCandidate>& devices) = nullptr;
    void (*families)(std::vector<VkQueueFamilyProperties>& families) = nullptr;
    void (*features)(VkPhysicalDeviceFeatures& features) = nullptr;
    // Read by every swapchain build, as a window system that reports another surface would.
    void (*surface)(VkSurfaceCapabilitiesKHR& caps) = nullptr;
};

StartupSeams& startup_seams();
