#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

// One buffer and the memory bound to it at offset 0. An all-zero record is empty; handing a
// record to another holder clears the one it came from.
struct BufferRecord {
    VkBuffer buffer = VK_NULL_HANDLE;
    VkDeviceMemory memory = VK_NULL_HANDLE;
    std::uint64_t size = 0; // what was asked for, not the driver's allocation size
    void* mapped = nullptr; // only for buffers made mapped
};
