/*
 * Copies the scene and composite colour targets into textures that later draws sample. The copies
 * share one blit helper, which expects both images shader-readable, puts them back so and must run
 * outside a render pass. Scene copies take rectangles in 640 x 480 units and have
 * scene_blit_corners turn them into texels. The grab and resume images and the framebuffer follow
 * the target size and are rebuilt with it, while the resume pass and the default texture are made
 * once and kept.
 */
#include "render/scene_copies.h"

#include <algorithm>

#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/resource_scope.h"
#include "render/resource_tables.h"
#include "render/swapchain.h"
#include "render/upload_batch.h"
#include "render/vk_fail.h"

namespace {

constexpr VkImageUsageFlags kCopyUsage = VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
// The default texture is a texture like the others: its level can be read back.
constexpr VkImageUsageFlags kDefaultTextureUsage = kCopyUsage | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;

// Colour and depth are loaded and stored, so drawing goes on where the interrupted pass stopped.
// Pipelines are looked up without naming a pass and serve both, which Vulkan allows between
// compatible passes: formats, sample counts and dependencies must match those of the scene pass,
// while load operations and layouts may differ.
bool make_resume_pass(RendererCore& core)
{
    VkAttachmentDescription attachments[2]{};
    attachments[0].format = VK_FORMAT_R8G8B8A8_UNORM;
    attachments[0].samples = VK_SAMPLE_COUNT_1_BIT;
    attachments[0].loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    attachments[0].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachments[0].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    attachments[0].stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // The layout blit leaves the scene in. Starting and ending in the same layout lets a further
    // grab in the same frame end this pass and begin it again.
    attachments[0].initialLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    attachments[0].finalLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    attachments[1].format = VkFormat(core.depth_format);
    attachments[1].samples = VK_SAMPLE_COUNT_1_BIT;
    attachments[1].loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    attachments[1].storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachments[1].stencilLoadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    attachments[1].stencilStoreOp = VK_ATTACHMENT_STORE_OP_STORE;
    attachments[1].initialLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
    attachments[1].finalLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL;
    const VkAttachmentReference colour{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    const VkAttachmentReference depth{1, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &colour;
    subpass.pDepthStencilAttachment = &depth;
    VkSubpassDependency dependencies[2];
    vk_subpass_dependencies(dependencies);
    VkRenderPassCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = 2;
    info.pAttachments = attachments;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 2;
    info.pDependencies = dependencies;
    return vk_fail(vkCreateRenderPass(core.device, &info, nullptr, &core.resume_pass), "create resume pass");
}

// Copies colour level 0 and stretches it when the two rectangles differ in size. Both images must
// be in the shader-read layout on entry, for the barriers name that as the old layout.
void blit(VkCommandBuffer commands, const ImageRecord& source, const ImageRecord& destination,
          const BlitCorners& corners, VkFilter filter)
{
    VkImageBlit region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.srcOffsets[0] = {corners.source0[0], corners.source0[1], 0};
    region.srcOffsets[1] = {corners.source1[0], corners.source1[1], 1};
    region.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstOffsets[0] = {corners.destination0[0], corners.destination0[1], 0};
    region.dstOffsets[1] = {corners.destination1[0], corners.destination1[1], 1};
    vk_image_barrier(commands, source.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, 1);
    vk_image_barrier(commands, destination.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1);
    vkCmdBlitImage(commands, source.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, destination.image,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region, filter);
    vk_image_barrier(commands, destination.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
    vk_image_barrier(commands, source.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
}

} // namespace

// On a 1920 x 1080 scene with fit_43 the scale is min(3, 2.25) = 2.25 and the side offset (1920 -
// 1440) / 2 = 240, so the full frame reads x 240 to 1680 and y 0 to 1080. Without it the axes
// scale by 3 and 2.25 and the full frame is the whole target.
BlitCorners scene_blit_corners(std::int32_t scene_width, std::int32_t scene_height, bool fit_43,
                               const BaseRect& source, std::int32_t destination_width,
                               std::int32_t destination_height, const BaseRect& destination)
{
    float scale_x = float(scene_width) / 640.0f;
    float scale_y = float(scene_height) / 480.0f;
    float offset_x = 0.0f;
    float offset_y = 0.0f;
    if (fit_43) {
        scale_x = scale_y = std::min(scale_x, scale_y);
        offset_x = (float(scene_width) - 640.0f * scale_x) / 2.0f;
        offset_y = (float(scene_height) - 480.0f * scale_y) / 2.0f;
    }
    // The destination is not fitted: its 640 x 480 units span the whole image, so a fitted scene
    // fills it without side bars.
    const float to_x = float(destination_width) / 640.0f;
    const float to_y = float(destination_height) / 480.0f;
    BlitCorners corners;
    corners.source0 = {std::int32_t(scale_x * source[0] + offset_x),
                       std::int32_t(scale_y * source[1] + offset_y)};
    corners.source1 = {std::int32_t(scale_x * (source[0] + source[2]) + offset_x),
                       std::int32_t(scale_y * (source[1] + source[3]) + offset_y)};
    corners.destination0 = {std::int32_t(destination[0] * to_x), std::int32_t(destination[1] * to_y)};
    corners.destination1 = {std::int32_t((destination[0] + destination[2]) * to_x),
                            std::int32_t((destination[1] + destination[3]) * to_y)};
    return corners;
}

// Two views {0, 0, 320, 480} and {320, 0, 320, 480} have the box 0, 0 to 640, 480; it passes the
// safe area, so the full frame is shrunk into {32, 16, 576, 448}. A box equal to the safe area is
// not outside and leaves the full-to-full default.
ResumeCopy resume_copy_rects(const BaseRect& scene, std::span<const BaseRect> views)
{
    float left = 640.0f;
    float top = 480.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    // The clamps match the start values above, so a scene rectangle gives the same box as a single
    // view of that size.
    if (views.empty()) {
        left = std::min(scene[0], 640.0f);
        top = std::min(scene[1], 480.0f);
        right = std::max(scene[0] + scene[2], 0.0f);
        bottom = std::max(scene[1] + scene[3], 0.0f);
    }
    for (const BaseRect& view : views) {
        left = std::min(left, view[0]);
        top = std::min(top, view[1]);
        right = std::max(right, view[0] + view[2]);
        bottom = std::max(bottom, view[1] + view[3]);
    }
    ResumeCopy copy;
    const bool outside = left < 32.0f || top < 16.0f || right > 608.0f || bottom > 464.0f;
    // An empty or inverted box, as from views of zero size, falls back to the full copy, so no
    // blit without area comes from it.
    if (outside && right > left && bottom > top) {
        copy.source = {left, top, right - left, bottom - top};
        copy.destination = kSafeArea;
    }
    return copy;
}

// Needs the scene and depth targets in place, since the images take the scene's size and the
// framebuffer uses both views. On failure what was made stays in the core's fields, where
// vk_destroy_resume_target can free it.
bool vk_create_resume_target(RendererCore& core)
{
    // The pass depends on formats and not on size, so it is made once and outlives rebuilds.
    if (core.resume_pass == VK_NULL_HANDLE && !make_resume_pass(core))
        return false;
    const ImageRecord& scene = core.targets[kTargetScene];
    if (!vk_create_image(core, scene.width, scene.height, 1, VK_FORMAT_R8G8B8A8_UNORM, kCopyUsage,
                         VK_IMAGE_ASPECT_COLOR_BIT, core.grab_image) ||
        !vk_create_image(core, scene.width, scene.height, 1, VK_FORMAT_R8G8B8A8_UNORM, kCopyUsage,
                         VK_IMAGE_ASPECT_COLOR_BIT, core.resume_image))
        return false;
    const VkCommandBuffer commands = vk_begin_one_shot(core);
    if (commands == VK_NULL_HANDLE)
        return false;
    // The grab image gets a layout but no content, so its texels are undefined until the first
    // grab.
    vk_image_barrier(commands, core.grab_image.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
    vk_image_barrier(commands, core.resume_image.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1);
    // Cleared so that a draw sampling the resume image before its first copy reads zero in all
    // four channels.
    const VkClearColorValue black{{0.0f, 0.0f, 0.0f, 0.0f}};
    const VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdClearColorImage(commands, core.resume_image.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &black, 1,
                         &range);
    vk_image_barrier(commands, core.resume_image.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
    if (!vk_submit_and_wait(core, commands))
        return false;
    const ImageRecord& depth = core.targets[kTargetDepth];
    return vk_create_framebuffer(core.device, core.resume_pass, scene.view, scene.width, scene.height, &depth,
                                 core.resume_framebuffer);
}

// Leaves resume_pass alone for the next vk_create_resume_target. The framebuffer handle is reset
// so that a second call does not destroy it again.
void vk_destroy_resume_target(RendererCore& core)
{
    if (core.resume_framebuffer != VK_NULL_HANDLE)
        vkDestroyFramebuffer(core.device, core.resume_framebuffer, nullptr);
    core.resume_framebuffer = VK_NULL_HANDLE;
    vk_destroy_image(core, core.grab_image);
    vk_destroy_image(core, core.resume_image);
}

void blit_scene_region(RendererCore& core, VkCommandBuffer commands, const ImageRecord& destination,
                       const BaseRect& source, const BaseRect& destination_rect)
{
    const ImageRecord& scene = core.targets[kTargetScene];
    const BlitCorners corners =
        scene_blit_corners(scene.width, scene.height, core.settings.fit_43 != 0, source, destination.width,
                           destination.height, destination_rect);
    blit(commands, scene, destination, corners, VK_FILTER_NEAREST);
}

// Vulkan allows no blit inside a render pass, hence the end and the new begin. The pass being left
// has to leave the scene shader-readable and the depth in the read-only layout, as blit and the
// resume pass start from these.
void vk_scene_grab(RendererCore& core, VkCommandBuffer commands)
{
    vkCmdEndRenderPass(commands);
    blit_scene_region(core, commands, core.grab_image, kFullFrame, kFullFrame);
    const ImageRecord& scene = core.targets[kTargetScene];
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = core.resume_pass;
    pass.framebuffer = core.resume_framebuffer;
    pass.renderArea = {{0, 0}, {std::uint32_t(scene.width), std::uint32_t(scene.height)}};
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
}

void vk_resume_image_copy(RendererCore& core, VkCommandBuffer commands, const BaseRect& scene,
                          std::span<const BaseRect> views)
{
    if (core.resume_image.image == VK_NULL_HANDLE)
        return;
    const ResumeCopy copy = resume_copy_rects(scene, views);
    blit_scene_region(core, commands, core.resume_image, copy.source, copy.destination);
}

void vk_default_texture_copy(RendererCore& core, VkCommandBuffer commands)
{
    const std::int32_t id = core.default_texture;
    // A released slot holds a null image while its id is still in range, so the record is checked
    // as well as the id.
    if (core.frame_flag == 0 || id < 0 || std::size_t(id) >= core.textures.size() ||
        core.textures[std::size_t(id)].image == VK_NULL_HANDLE)
        return;
    const ImageRecord& composite = core.targets[kTargetComposite];
    const ImageRecord& picture = core.textures[std::size_t(id)];
    BlitCorners corners;
    // The whole composite goes to the whole texture. The texture keeps the size it was made with,
    // so after a resize the two can differ, and the linear filter smooths the scaling.
    corners.source1 = {composite.width, composite.height};
    corners.destination1 = {picture.width, picture.height};
    blit(commands, composite, picture, corners, VK_FILTER_LINEAR);
}

// The id is stored after the steps that can fail, so a failed attempt leaves default_texture
// negative and the next call tries again.
std::int32_t renderer_default_texture(Renderer& renderer)
{
    if (!renderer.core)
        return -1;
    RendererCore& core = *renderer.core;
    if (core.default_texture >= 0)
        return core.default_texture;
    const ImageRecord& composite = core.targets[kTargetComposite];
    if (composite.width <= 0)
        return -1;
    ImageRecord image;
    if (!vk_create_image(core, composite.width, composite.height, 1, VkFormat(composite.format),
                         kDefaultTextureUsage, VK_IMAGE_ASPECT_COLOR_BIT, image)) {
        vk_destroy_image(core, image);
        return -1;
    }
    const VkCommandBuffer commands = vk_upload_commands(core);
    if (commands == VK_NULL_HANDLE) {
        // No table owns the image yet, so it has to be freed here.
        vk_destroy_image(core, image);
        return -1;
    }
    // Sampling and the later blit both expect this layout; the picture itself is undefined until
    // the first copy.
    vk_image_barrier(commands, image.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
    core.default_texture = texture_table_insert(core, image, kScopePermanent);
    return core.default_texture;
}

// Takes effect when vk_default_texture_copy next runs; setting it to zero leaves the last picture
// in the texture.
void renderer_set_frame_flag(Renderer& renderer, std::int32_t flag)
{
    if (renderer.core)
        renderer.core->frame_flag = flag;
}
