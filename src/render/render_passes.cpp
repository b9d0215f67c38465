/*
 * Builds the renderer's three render passes and picks the depth format. One helper makes them all,
 * and they differ in how the colour starts and in whether depth is attached and stored.
 * core.depth_format must be set before vk_create_render_passes runs. All three share the same
 * subpass dependencies, which order each pass against the sampling and copying around it.
 */
#include "render/render_passes.h"

#include "render/renderer_core.h"
#include "render/swapchain.h"
#include "render/vk_fail.h"

namespace {

// The two belong together: loading needs the layout the image is really in, while an undefined
// layout lets the driver drop the old contents.
struct ColourUse {
    VkAttachmentLoadOp load;
    VkImageLayout initial;
};

// A null depth_store means a pass without a depth attachment, and depth_format is then ignored.
bool make_pass(VkDevice device, ColourUse colour, const VkAttachmentStoreOp* depth_store,
               VkFormat depth_format, const char* step, VkRenderPass& out)
{
    VkAttachmentDescription attachments[2]{};
    attachments[0].format = VK_FORMAT_R8G8B8A8_UNORM;
    attachments[0].samples = VK_SAMPLE_COUNT_1_BIT;
    attachments[0].loadOp = colour.load;
    attachments[0].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachments[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachments[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    attachments[0].initialLayout = colour.initial;
    // Each pass leaves its colour ready for sampling, which is also the layout the late pass
    // declares as its starting point.
    attachments[0].finalLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    if (depth_store != nullptr) {
        attachments[1].format = depth_format;
        attachments[1].samples = VK_SAMPLE_COUNT_1_BIT;
        attachments[1].loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        attachments[1].storeOp = *depth_store;
        attachments[1].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        // Shadow volumes count in the stencil across a scene grab, which ends the pass.
        attachments[1].stencilStoreOp = *depth_store;
        // Depth and stencil are cleared on load, so their old contents need not survive the layout
        // change.
        attachments[1].initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
        attachments[1].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
    }
    const VkAttachmentReference colour_ref{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference depth_ref{1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &colour_ref;
    subpass.pDepthStencilAttachment = depth_store != nullptr ? &depth_ref : nullptr;
    VkSubpassDependency dependencies[2];
    vk_subpass_dependencies(dependencies);
    VkRenderPassCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    // With a count of 1 the second description is never read and can stay zeroed.
    info.attachmentCount = depth_store != nullptr ? 2 : 1;
    info.pAttachments = attachments;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 2;
    info.pDependencies = dependencies;
    return vk_fail(vkCreateRenderPass(device, &info, nullptr, &out), step);
}

} // namespace

VkFormat choose_depth_format(VkPhysicalDevice device)
{
    VkFormatProperties properties{};
    vkGetPhysicalDeviceFormatProperties(device, VK_FORMAT_D24_UNORM_S8_UINT, &properties);
    const VkFormatFeatureFlags needed =
        VK_FORMAT_FEATURE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_FORMAT_FEATURE_SAMPLED_IMAGE_BIT;
    // Both features are needed at once: a format that can be attached but not sampled leaves one
    // bit missing and falls through to the 32-bit float format.
    if ((properties.optimalTilingFeatures & needed) == needed)
        return VK_FORMAT_D24_UNORM_S8_UINT;
    return VK_FORMAT_D32_SFLOAT_S8_UINT;
}

void vk_subpass_dependencies(VkSubpassDependency out[2])
{
    // Entering the pass: earlier sampling, colour output and copies finish before this pass tests
    // depth or writes colour. Only colour writes are named as source access, since earlier reads
    // need ordering but leave nothing to make visible.
    out[0] = VkSubpassDependency{};
    out[0].srcSubpass = VK_SUBPASS_EXTERNAL;
    out[0].dstSubpass = 0;
    out[0].srcStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT |
                          VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT;
    out[0].dstStageMask =
        VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
    out[0].srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    out[0].dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT |
                           VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    // Leaving the pass: colour and depth writes become visible to later fragment shaders and
    // copies. The late fragment tests are included because depth and stencil are stored in that
    // stage.
    out[1] = VkSubpassDependency{};
    out[1].srcSubpass = 0;
    out[1].dstSubpass = VK_SUBPASS_EXTERNAL;
    out[1].srcStageMask =
        VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
    out[1].dstStageMask = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT;
    out[1].srcAccessMask =
        VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT | VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
    out[1].dstAccessMask = VK_ACCESS_SHADER_READ_BIT | VK_ACCESS_TRANSFER_READ_BIT;
}

bool vk_create_render_passes(RendererCore& core)
{
    const VkFormat depth = VkFormat(core.depth_format);
    const VkAttachmentStoreOp store = VK_ATTACHMENT_STORE_OP_STORE;
    const VkAttachmentStoreOp dont_care = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // The && chain stops at the first failure, and passes made before it stay in core. The scene
    // pass clears its colour and stores its depth for later reading; the late pass draws on top of
    // existing colour with a fresh depth that is not kept.
    return make_pass(core.device, {VK_ATTACHMENT_LOAD_OP_CLEAR, VK_IMAGE_LAYOUT_UNDEFINED}, &store, depth,
                     "create scene pass", core.scene_pass) &&
           make_pass(core.device, {VK_ATTACHMENT_LOAD_OP_LOAD, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL},
                     &dont_care, depth, "create late pass", core.late_pass) &&
           make_pass(core.device, {VK_ATTACHMENT_LOAD_OP_DONT_CARE, VK_IMAGE_LAYOUT_UNDEFINED}, nullptr,
                     depth, "create screen pass", core.screen_pass);
}
