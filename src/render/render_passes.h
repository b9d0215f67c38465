#pragma once

#include <vulkan/vulkan.h>

struct RendererCore;

// D24S8 when the device can attach and sample it with optimal tiling, otherwise D32S8.
VkFormat choose_depth_format(VkPhysicalDevice device);
// The scene, late and screen passes, made once for the run.
bool vk_create_render_passes(RendererCore& core);
