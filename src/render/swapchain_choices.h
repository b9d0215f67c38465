#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

// The scene targets' size for a window and a render scale (clamped to 25..400 %).
struct TargetSize {
    std::int32_t width = 1;
    std::int32_t height = 1;
    friend bool operator==(const TargetSize&, const TargetSize&) = default;
};

// Largest target side before the device's own limits.
inline constexpr std::int32_t kMaxTargetSide = 8192;

// Each side: window x scale / 100, at least 320 (240) when the window is larger than that,
// never below the window when it is not; at most 8192 and the device's limits.
TargetSize render_target_size(std::int32_t window_width, std::int32_t window_height,
                              std::int32_t render_scale, std::uint32_t max_width, std::uint32_t max_height);
// max(1, side / 2) and side / 4 (1 below 4).
std::int32_t half_target_side(std::int32_t side);
std::int32_t quarter_target_side(std::int32_t side);

// The surface's current extent, or the window's pixel size (each at least 1) when the
// surface leaves it to the swapchain; a zero side means a minimised window.
VkExtent2D swapchain_extent(VkExtent2D current, std::int32_t window_width, std::int32_t window_height);
// FIFO with v-sync; otherwise the first of mailbox and immediate offered, else FIFO.
VkPresentModeKHR choose_present_mode(bool vsync, const std::vector<VkPresentModeKHR>& offered);
// The minimum plus one, lowered to the maximum when there is one.
std::uint32_t choose_image_count(std::uint32_t minimum, std::uint32_t maximum);
// The first 8-bit BGRA or RGBA UNORM format, else the first; the list is not empty.
VkSurfaceFormatKHR choose_surface_format(const std::vector<VkSurfaceFormatKHR>& offered);
// The first of opaque, inherit and pre-multiplied offered, else opaque.
VkCompositeAlphaFlagBitsKHR choose_composite_alpha(VkCompositeAlphaFlagsKHR offered);
// The word of the swapchain line: "mailbox", "fifo (v-sync)", "immediate" or "other".
const char* present_mode_word(VkPresentModeKHR mode);
