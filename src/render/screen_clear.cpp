/*
 * Records a render pass on the screen target whose only work is a clear, then a layout change for
 * a later copy. The clear is a command inside the pass, so the colour can differ on each call
 * without a pipeline or a draw. The caller must have the command buffer recording, outside any
 * render pass.
 */
#include "render/screen_clear.h"

#include <cstdint>

#include "render/one_shot_commands.h"
#include "render/renderer_core.h"

void vk_record_screen_clear(RendererCore& core, VkCommandBuffer commands, VkClearColorValue colour)
{
    const ImageRecord& screen = core.targets[kTargetScreen];
    const VkExtent2D extent{std::uint32_t(screen.width), std::uint32_t(screen.height)};
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = core.screen_pass;
    pass.framebuffer = core.framebuffers[kFramebufferScreen];
    pass.renderArea = {{0, 0}, extent};
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    VkClearAttachment clear{};
    clear.aspectMask = VK_IMAGE_ASPECT_COLOR_BIT;
    clear.clearValue.color = colour;
    const VkClearRect rect{{{0, 0}, extent}, 0, 1};
    vkCmdClearAttachments(commands, 1, &clear, 1, &rect);
    vkCmdEndRenderPass(commands);
    // The old layout named here has to be the one the screen pass leaves the image in; a change to
    // that pass's final layout must be matched here.
    vk_image_barrier(commands, screen.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, 1);
}
