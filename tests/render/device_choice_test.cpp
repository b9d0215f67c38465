/*
 * Tests the choice of a Vulkan device and queue family on hand-made candidates, so no driver or
 * GPU is needed. Each row pairs a device list with the wanted text and gives the expected device
 * index and family index, with -1 for no usable device.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/device_choice.h"

namespace {

// The flags stand for drawing and presenting, in that order. A family is usable only with both, so
// just the first of these three can be chosen.
const DeviceFamily kDraws{true, true};
const DeviceFamily kNoPresent{true, false};
const DeviceFamily kComputeOnly{false, true};

DeviceCandidate device(const char* name, VkPhysicalDeviceType type, std::vector<DeviceFamily> families)
{
    return DeviceCandidate{name, type, std::move(families)};
}

TEST(DeviceChoice, Table)
{
    // The discrete card's usable family sits at index 1, so a result that always gave family 0
    // would fail.
    const std::vector<DeviceCandidate> integrated_then_discrete = {
        device("Acme Onboard 600", VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, {kDraws}),
        device("Zenith Card 9000", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, {kComputeOnly, kDraws}),
    };
    const std::vector<DeviceCandidate> discrete_cannot_present = {
        device("Acme Onboard 600", VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU, {kDraws}),
        device("Zenith Card 9000", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, {kNoPresent}),
    };
    const std::vector<DeviceCandidate> only_cannot_present = {
        device("Zenith Card 9000", VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU, {kNoPresent, kComputeOnly}),
    };
    // Family 0 cannot present and families 1 and 2 are equal, so the expected answer is 1.
    const std::vector<DeviceCandidate> two_equal = {
        device("Soft A", VK_PHYSICAL_DEVICE_TYPE_CPU, {kNoPresent, kDraws, kDraws}),
        device("Soft B", VK_PHYSICAL_DEVICE_TYPE_CPU, {kDraws}),
    };
    struct Case {
        const char* name;
        const std::vector<DeviceCandidate>* devices;
        const char* wanted;
        int device;
        std::uint32_t family;
    };
    // The wanted text matches as part of a name, so "Onboard" finds "Acme Onboard 600". Null,
    // empty or unmatched text leaves the ranking by type as it is, and a match never makes an
    // unusable device eligible.
    const Case cases[] = {
        {"discrete beats integrated", &integrated_then_discrete, nullptr, 1, 1},
        {"the variable lifts the integrated one", &integrated_then_discrete, "Onboard", 0, 0},
        {"set but empty", &integrated_then_discrete, "", 1, 1},
        {"matching is case-sensitive", &integrated_then_discrete, "onboard", 1, 1},
        {"the variable matches nothing", &integrated_then_discrete, "Nobody", 1, 1},
        {"a device that cannot present is passed over", &discrete_cannot_present, nullptr, 0, 0},
        {"whatever the variable says", &discrete_cannot_present, "Zenith", 0, 0},
        {"no device can draw", &only_cannot_present, nullptr, -1, 0},
        {"no device can draw, named", &only_cannot_present, "Zenith", -1, 0},
        {"ties keep the first device and its first family", &two_equal, nullptr, 0, 1},
        {"the variable lifts every device it names", &two_equal, "Soft", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviceChoice choice = choose_device(*c.devices, c.wanted);
        EXPECT_EQ(choice.device, c.device);
        // Without a device the family has no meaning; the 0 in those rows is a filler.
        if (c.device >= 0) {
            EXPECT_EQ(choice.family, c.family);
        }
    }
    EXPECT_EQ(choose_device({}, nullptr).device, -1);
}

} // namespace
