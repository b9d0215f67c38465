#pragma once

#include <vulkan/vulkan.h>

#include "render/vertex_layouts.h"

// What differs between the renderer's graphics pipelines; the fixed states (one dynamic
// viewport and scissor, filled polygons, one sample, one colour attachment) are shared.
struct GraphicsPipelineParts {
    VkShaderModule vertex = VK_NULL_HANDLE;
    VkShaderModule fragment = VK_NULL_HANDLE; // none for a depth-only pipeline
    const VkSpecializationInfo* constants = nullptr;
    VertexLayout input;
    VkCullModeFlags cull = VK_CULL_MODE_NONE;
    VkPipelineDepthStencilStateCreateInfo depth{};
    VkPipelineColorBlendAttachmentState blend{};
    VkPipelineLayout layout = VK_NULL_HANDLE;
    VkRenderPass pass = VK_NULL_HANDLE;
};

// False (with the Vulkan message naming `step`) when the driver refuses; `out` is then null.
bool graphics_pipeline_create(VkDevice device, const GraphicsPipelineParts& parts, const char* step,
                              VkPipeline& out);
