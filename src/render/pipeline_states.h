#pragma once

#include <cstdint>

#include <vulkan/vulkan.h>

// The colour attachment's blending for a blend mode; modes past 4 are opaque.
VkPipelineColorBlendAttachmentState blend_attachment(std::uint8_t mode);

// The stencil half of the depth-stencil state for a stencil mode: whether the test is on and
// the two faces. Modes past 4 test always and keep.
struct StencilState {
    VkBool32 enabled = VK_FALSE;
    VkStencilOpState front{};
    VkStencilOpState back{};
};
StencilState stencil_state(std::uint8_t mode);
