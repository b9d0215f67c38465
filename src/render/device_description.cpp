/*
 * Turns the raw facts of a device into one line of text, and a queue's count of valid timestamp
 * bits into a mask.
 */
#include "render/device_description.h"

namespace {

std::uint32_t api_major(std::uint32_t v)
{
    // Vulkan packs the major version in bits 22 to 28, the minor in 12 to 21 and the patch in 0 to
    // 11: 4206842 is 1.3.250.
    return (v >> 22) & 127;
}
std::uint32_t api_minor(std::uint32_t v)
{
    return (v >> 12) & 1023;
}
std::uint32_t api_patch(std::uint32_t v)
{
    return v & 4095;
}

} // namespace

bool device_has_driver_properties(std::uint32_t api_version)
{
    return api_major(api_version) > 1 || (api_major(api_version) == 1 && api_minor(api_version) >= 2);
}

std::string device_description(const DeviceFacts& facts)
{
    std::string text = facts.name;
    if (device_has_driver_properties(facts.api_version))
        text += ", " + facts.driver_name + " " + facts.driver_info;
    else
        text += ", driver " + std::to_string(facts.driver_version);
    text += ", Vulkan " + std::to_string(api_major(facts.api_version)) + "." +
            std::to_string(api_minor(facts.api_version)) + "." + std::to_string(api_patch(facts.api_version));
    return text;
}

std::uint64_t timestamp_mask(std::uint32_t valid_bits)
{
    // Shifting a 64-bit value by 64 is undefined, so full width is handled apart; 0 bits give a
    // mask of 0.
    if (valid_bits >= 64)
        return ~std::uint64_t(0);
    return (std::uint64_t(1) << valid_bits) - 1;
}
