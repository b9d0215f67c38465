/*
 * Translates the pipeline key's blend and stencil mode numbers into Vulkan state. Each call fills
 * a zeroed struct and shares nothing, so the results depend on the mode alone. The stencil modes
 * build on each other: one zeroes, two count faces up and down, and one tests the count.
 */
#include "render/pipeline_states.h"

namespace {

constexpr VkColorComponentFlags kRgba =
    VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;

VkPipelineColorBlendAttachmentState blending(VkBlendFactor source, VkBlendFactor destination)
{
    VkPipelineColorBlendAttachmentState state{};
    state.blendEnable = VK_TRUE;
    state.srcColorBlendFactor = source;
    state.dstColorBlendFactor = destination;
    state.colorBlendOp = VK_BLEND_OP_ADD;
    // Alpha is blended with the colour factors: in mode 1, source alpha 0.5 over 1 stores 0.25 +
    // 0.5 = 0.75.
    state.srcAlphaBlendFactor = source;
    state.dstAlphaBlendFactor = destination;
    state.alphaBlendOp = VK_BLEND_OP_ADD;
    state.colorWriteMask = kRgba;
    return state;
}

VkStencilOpState face(VkCompareOp compare, std::uint32_t reference, VkStencilOp pass)
{
    VkStencilOpState state{};
    state.failOp = VK_STENCIL_OP_KEEP;
    state.passOp = pass;
    // Keeping the value on depth failure means a face changes the stencil only where it passes the
    // depth test.
    state.depthFailOp = VK_STENCIL_OP_KEEP;
    state.compareOp = compare;
    state.compareMask = 255;
    state.writeMask = 255;
    state.reference = reference;
    return state;
}

} // namespace

VkPipelineColorBlendAttachmentState blend_attachment(std::uint8_t mode)
{
    switch (mode) {
    case 1:
        return blending(VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    case 2:
        return blending(VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE);
    case 4:
        return blending(VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA);
    default:
        break;
    }
    VkPipelineColorBlendAttachmentState state{};
    // Mode 3 masks the colour only; depth and stencil writes still follow their own state.
    state.colorWriteMask = mode == 3 ? 0 : kRgba;
    return state;
}

StencilState stencil_state(std::uint8_t mode)
{
    StencilState state;
    if (mode == 0)
        return state;
    state.enabled = VK_TRUE;
    switch (mode) {
    case 1:
        state.front = face(VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_ZERO);
        state.back = state.front;
        break;
    case 2:
        // Equal numbers of front and back faces cancel out. Wrapping makes the draw order
        // irrelevant: a back face first takes 0 to 255, and the front face brings it back to 0.
        // Culling must be off for both to count in one draw.
        state.front = face(VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_INCREMENT_AND_WRAP);
        state.back = face(VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_DECREMENT_AND_WRAP);
        break;
    case 3:
        state.front = face(VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_DECREMENT_AND_WRAP);
        state.back = face(VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_INCREMENT_AND_WRAP);
        break;
    case 4:
        // Vulkan compares the reference with the stored value, so this passes where 1 <= stencil.
        // A count of 3 passes and becomes 1; a count of 0 fails and stays.
        state.front = face(VK_COMPARE_OP_LESS_OR_EQUAL, 1, VK_STENCIL_OP_REPLACE);
        state.back = state.front;
        break;
    default:
        state.front = face(VK_COMPARE_OP_ALWAYS, 0, VK_STENCIL_OP_KEEP);
        state.back = state.front;
        break;
    }
    return state;
}
