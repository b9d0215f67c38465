/*
 * Makes the decisions behind the swapchain and the scene targets: sizes, surface format, present
 * mode, image count and alpha mode. The functions keep no state and call no Vulkan function, so a
 * result depends only on the arguments. The caller queries the device and the window first and
 * passes the answers in.
 */
#include "render/swapchain_choices.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMinScale = 25;
constexpr std::int32_t kMaxScale = 400;

// With a floor of 320, a 1920 window at 50 % gives 960, an 800 window at 25 % gives 200 raised to
// 320, and a 300 window at 50 % stays at 300. The device cap comes last and wins even over the
// floor.
std::int32_t target_side(std::int32_t window, std::int32_t scale, std::int32_t floor, std::int32_t cap)
{
    window = std::max(window, 1);
    const std::int32_t t = std::int32_t(std::int64_t(window) * scale / 100);
    const std::int32_t side = window > floor ? std::clamp(t, floor, kMaxTargetSide) : std::max(t, window);
    return std::min(side, cap);
}

std::int32_t device_cap(std::uint32_t limit)
{
    // Clamped while still unsigned, since a huge limit could turn negative in the cast; a limit of
    // 0 becomes 1.
    return std::int32_t(std::clamp<std::uint32_t>(limit, 1, std::uint32_t(kMaxTargetSide)));
}

} // namespace

TargetSize render_target_size(std::int32_t window_width, std::int32_t window_height,
                              std::int32_t render_scale, std::uint32_t max_width, std::uint32_t max_height)
{
    const std::int32_t scale = std::clamp(render_scale, kMinScale, kMaxScale);
    // The sides are treated separately, so the aspect ratio can change: 1280 x 720 at 25 % gives
    // 320 x 240, not 320 x 180.
    return TargetSize{target_side(window_width, scale, 320, device_cap(max_width)),
                      target_side(window_height, scale, 240, device_cap(max_height))};
}

std::int32_t half_target_side(std::int32_t side)
{
    return std::max(1, side >> 1);
}

std::int32_t quarter_target_side(std::int32_t side)
{
    return side < 4 ? 1 : side / 4;
}

VkExtent2D swapchain_extent(VkExtent2D current, std::int32_t window_width, std::int32_t window_height)
{
    // All bits set is Vulkan's marker for a surface that takes its size from the swapchain. A zero
    // extent passes through, which is how the caller detects a minimised window.
    if (current.width != 0xFFFFFFFFu)
        return current;
    return VkExtent2D{std::uint32_t(std::max(window_width, 1)), std::uint32_t(std::max(window_height, 1))};
}

VkPresentModeKHR choose_present_mode(bool vsync, const std::vector<VkPresentModeKHR>& offered)
{
    if (vsync)
        return VK_PRESENT_MODE_FIFO_KHR;
    // Mailbox is asked for first: it does not tear, immediate does.
    for (VkPresentModeKHR wanted : {VK_PRESENT_MODE_MAILBOX_KHR, VK_PRESENT_MODE_IMMEDIATE_KHR}) {
        if (std::find(offered.begin(), offered.end(), wanted) != offered.end())
            return wanted;
    }
    return VK_PRESENT_MODE_FIFO_KHR;
}

std::uint32_t choose_image_count(std::uint32_t minimum, std::uint32_t maximum)
{
    // A maximum of 0 means no limit: minimum 2 gives 3 with maximum 0, but 2 with maximum 2.
    const std::uint32_t count = minimum + 1;
    return maximum != 0 && maximum < count ? maximum : count;
}

VkSurfaceFormatKHR choose_surface_format(const std::vector<VkSurfaceFormatKHR>& offered)
{
    for (const VkSurfaceFormatKHR& format : offered) {
        if (format.format == VK_FORMAT_B8G8R8A8_UNORM || format.format == VK_FORMAT_R8G8B8A8_UNORM)
            return format;
    }
    return offered.front();
}

VkCompositeAlphaFlagBitsKHR choose_composite_alpha(VkCompositeAlphaFlagsKHR offered)
{
    for (VkCompositeAlphaFlagBitsKHR mode :
         {VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR, VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR,
          VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR}) {
        if ((offered & mode) != 0)
            return mode;
    }
    return VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
}

const char* present_mode_word(VkPresentModeKHR mode)
{
    switch (mode) {
    case VK_PRESENT_MODE_MAILBOX_KHR:
        return "mailbox";
    case VK_PRESENT_MODE_FIFO_KHR:
        return "fifo (v-sync)";
    case VK_PRESENT_MODE_IMMEDIATE_KHR:
        return "immediate";
    // Reached by modes choose_present_mode does not return, such as relaxed FIFO.
    default:
        return "other";
    }
}
