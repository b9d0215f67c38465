/*
 * Checks the line of text that describes a device and the mask that keeps a timestamp's valid
 * bits.
 */
#include <gtest/gtest.h>

#include <vulkan/vulkan.h>

#include "render/device_description.h"

namespace {

TEST(DeviceDescription, Table)
{
    struct Case {
        DeviceFacts facts;
        const char* text;
    };
    // Vulkan 2.0 has minor number 0 yet still shows the driver by name, so the choice cannot rest
    // on the minor number alone. The largest 32-bit driver version must print as unsigned.
    const Case cases[] = {
        {{"Card X", VK_MAKE_API_VERSION(0, 1, 3, 250), 7, "D", "1.0"}, "Card X, D 1.0, Vulkan 1.3.250"},
        {{"Card X", VK_MAKE_API_VERSION(0, 1, 2, 0), 7, "Soft", "Mesa 22"},
         "Card X, Soft Mesa 22, Vulkan 1.2.0"},
        // Before 1.2 the driver is its raw version number, whatever else is known.
        {{"Old card", VK_MAKE_API_VERSION(0, 1, 1, 4095), 4294967295u, "ignored", "ignored"},
         "Old card, driver 4294967295, Vulkan 1.1.4095"},
        {{"Old card", VK_MAKE_API_VERSION(0, 1, 0, 61), 0, "", ""}, "Old card, driver 0, Vulkan 1.0.61"},
        {{"Next", VK_MAKE_API_VERSION(0, 2, 0, 1), 1, "N", "i"}, "Next, N i, Vulkan 2.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(device_description(c.facts), c.text);
    }
}

TEST(DeviceDescription, TimestampMask)
{
    EXPECT_EQ(timestamp_mask(0), 0u);
    EXPECT_EQ(timestamp_mask(36), 0xF'FFFF'FFFFull);
    EXPECT_EQ(timestamp_mask(36), (1ull << 36) - 1);
    // Shifting a 64-bit value by 64 or more is undefined in C++, so the formula used for 36 bits
    // cannot serve here; such counts give the full mask.
    EXPECT_EQ(timestamp_mask(64), ~0ull);
    EXPECT_EQ(timestamp_mask(70), ~0ull);
}

} // namespace
