/*
 * Picks the physical device and queue family to render with. One function gathers plain facts from
 * Vulkan and the other scores them without any Vulkan call, so the choice can run on made-up
 * candidates. The chosen device number is an index into the candidates, which run parallel to the
 * handles.
 */
#include "render/device_choice.h"

#include <cstring>

DeviceChoice choose_device(const std::vector<DeviceCandidate>& devices, const char* wanted)
{
    // An empty name has to be ruled out here, because find would match it in every device name.
    const bool named = wanted != nullptr && *wanted != '\0';
    DeviceChoice choice;
    // Below the lowest score of 1, so the first usable family is taken whatever its device type.
    int best = -1;
    for (std::size_t d = 0; d < devices.size(); ++d) {
        const DeviceCandidate& device = devices[d];
        int score = 1;
        if (named && device.name.find(wanted) != std::string::npos)
            score = 4;
        else if (device.type == VK_PHYSICAL_DEVICE_TYPE_DISCRETE_GPU)
            score = 3;
        else if (device.type == VK_PHYSICAL_DEVICE_TYPE_INTEGRATED_GPU)
            score = 2;
        for (std::size_t f = 0; f < device.families.size(); ++f) {
            if (!device.families[f].graphics || !device.families[f].presents)
                continue;
            // Strictly greater: a later family of the same device, or a later device with an equal
            // score, never replaces the choice. A named device scores 4 but still needs a usable
            // family to be chosen.
            if (score > best) {
                best = score;
                choice.device = int(d);
                choice.family = std::uint32_t(f);
            }
        }
    }
    return choice;
}

std::vector<DeviceCandidate> device_candidates(VkInstance instance, VkSurfaceKHR surface,
                                               std::vector<VkPhysicalDevice>& handles)
{
    std::uint32_t count = 0;
    vkEnumeratePhysicalDevices(instance, &count, nullptr);
    handles.assign(count, VK_NULL_HANDLE);
    if (count > 0)
        vkEnumeratePhysicalDevices(instance, &count, handles.data());
    // The second call writes back how many handles it filled; trimming to that keeps null handles
    // out of the loop below.
    handles.resize(count);
    std::vector<DeviceCandidate> candidates;
    for (VkPhysicalDevice handle : handles) {
        VkPhysicalDeviceProperties properties{};
        vkGetPhysicalDeviceProperties(handle, &properties);
        DeviceCandidate candidate;
        candidate.name = properties.deviceName;
        candidate.type = properties.deviceType;
        std::uint32_t family_count = 0;
        vkGetPhysicalDeviceQueueFamilyProperties(handle, &family_count, nullptr);
        std::vector<VkQueueFamilyProperties> families(family_count);
        vkGetPhysicalDeviceQueueFamilyProperties(handle, &family_count, families.data());
        for (std::uint32_t f = 0; f < family_count; ++f) {
            VkBool32 presents = VK_FALSE;
            // A failed query counts as a family that cannot present.
            if (vkGetPhysicalDeviceSurfaceSupportKHR(handle, f, surface, &presents) != VK_SUCCESS)
                presents = VK_FALSE;
            candidate.families.push_back(
                DeviceFamily{(families[f].queueFlags & VK_QUEUE_GRAPHICS_BIT) != 0, presents == VK_TRUE});
        }
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}
