#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

// One 2D image with its memory (bound at offset 0) and views.
struct ImageRecord {
    VkImage image = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    VkImageView view = VK_NULL_HANDLE;
    VkImageView second_view = VK_NULL_HANDLE; // the depth target's depth-only view
    std::uint32_t format = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t level_count = 1;
};
