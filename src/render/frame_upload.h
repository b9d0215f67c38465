#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

// One copy queued for the head of the next frame: out of the frame staging ring into a buffer
// (from its first byte) or into level 0 of an RGBA8 image.
struct FrameUpload {
    VkBuffer buffer = VK_NULL_HANDLE; // null for an image upload
    VkImage image = VK_NULL_HANDLE;   // null for a buffer upload
    std::int32_t width = 0;           // image uploads only
    std::int32_t height = 0;
    std::uint64_t source_offset = 0; // in the whole ring
    std::uint64_t length = 0;
};
