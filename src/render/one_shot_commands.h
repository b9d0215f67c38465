#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

struct RendererCore;

// A primary command buffer from the renderer's pool, begun for one submission; null (with the
// SDL error text set) when it cannot be allocated or begun.
VkCommandBuffer vk_begin_one_shot(RendererCore& core);
// Ends, submits alone and waits for the queue; frees the buffer in every case.
bool vk_submit_and_wait(RendererCore& core, VkCommandBuffer commands);
// The one layout transition the renderer records outside a render pass.
void vk_image_barrier(VkCommandBuffer commands, VkImage image, VkImageAspectFlags aspect, VkImageLayout from,
                      VkImageLayout to, std::uint32_t levels);
