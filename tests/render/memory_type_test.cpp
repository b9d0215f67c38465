/*
 * Checks vk_find_memory_type against a hand-built table of four memory types, with no Vulkan
 * device: the lowest index that the bit mask allows and that has every required flag wins.
 */
#include <gtest/gtest.h>

#include "render/gpu_memory.h"

namespace {

TEST(MemoryType, FirstAllowedTypeWithEveryFlag)
{
    VkPhysicalDeviceMemoryProperties properties{};
    properties.memoryTypeCount = 4;
    properties.memoryTypes[0].propertyFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT;
    properties.memoryTypes[1].propertyFlags = VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT;
    properties.memoryTypes[2].propertyFlags =
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    properties.memoryTypes[3].propertyFlags = VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT |
                                              VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT |
                                              VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    const VkMemoryPropertyFlags host =
        VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT;
    struct Case {
        std::uint32_t bits;
        VkMemoryPropertyFlags required;
        std::uint32_t index;
    };
    // Mask 0xE drops type 0, so the search for device-local memory passes 1 and 2 and lands on 3.
    // With host and 0xF, type 1 is passed over because it is visible but not coherent. An index of
    // 0 is ambiguous: it is both a real match and the answer when nothing fits.
    const Case cases[] = {
        {0xF, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, 0},
        {0xE, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, 3},
        {0xF, host, 2},
        {0x8, host, 3},
        {0x3, host, 0}, // no match: index 0
        {0x0, 0, 0},    // no type allowed
        {0x10, 0, 0},   // a bit past the count
        {0xF, VK_MEMORY_PROPERTY_LAZILY_ALLOCATED_BIT, 0},
        {0x4, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(vk_find_memory_type(properties, c.bits, c.required), c.index);
    }
}

} // namespace
