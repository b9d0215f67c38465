#pragma once

#include <vulkan/vulkan.h>

struct RendererCore;

// Clears the screen target to the colour through the screen pass and leaves it in
// transfer-source layout, ready to be copied from.
void vk_record_screen_clear(RendererCore& core, VkCommandBuffer commands, VkClearColorValue colour);
