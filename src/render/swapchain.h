#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

#include "render/image_record.h"

struct Renderer;
struct RendererCore;

// Builds the swapchain, targets and framebuffers, or builds them again when the rebuild flag
// is set, the last build did not finish or the target size changed; true also when nothing
// had to change. A minimised window gives false with no error text.
bool vk_build_swapchain(Renderer& renderer);
// The eight framebuffers, the seven targets, then the resume target.
void vk_destroy_targets(RendererCore& core);
// Attachments: the colour view and, when depth is given, its view.
bool vk_create_framebuffer(VkDevice device, VkRenderPass pass, VkImageView colour, std::int32_t width,
                           std::int32_t height, const ImageRecord* depth, VkFramebuffer& out);
// The two dependencies every render pass of the renderer shares.
void vk_subpass_dependencies(VkSubpassDependency out[2]);
