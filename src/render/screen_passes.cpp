/*
 * Builds and records the full-screen passes that carry the scene colour to the screen target. The
 * spec functions only fill ScreenPass values, and screen_pass_record turns each into commands, so
 * what a pass reads and writes can be changed apart from how it is drawn. The images go from scene
 * through the soft-focus chain to composite, or to post and then composite, and the gamma pass
 * takes composite to the screen. All recorded passes share one cursor into the draw uniform
 * buffer, which must be handed from one to the next in recording order.
 */
#include "render/screen_passes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "render/align_up.h"
#include "render/builtin_resources.h"
#include "render/frame_params.h"
#include "render/one_shot_commands.h"
#include "render/pipeline_key.h"
#include "render/render_settings.h"
#include "render/renderer_core.h"
#include "render/scene_copies.h"
#include "render/shader_interface.h"
#include "render/texture_sets.h"

namespace {

constexpr std::int32_t kScreenProgramBase = 18;

TextureSlotKey clamped(std::int32_t texture, std::uint8_t nearest = 0)
{
    return {texture, 0, 0, nearest};
}

constexpr TextureSlotKey kWhiteRepeat = {0, 1, 1, 0};

// Fills x and y of one of the eight uniform vectors; z and w keep their value, zero in a new pass.
void put_pair(ScreenPass& screen, int vector, float a, float b)
{
    screen.uniforms[std::size_t(vector * 4)] = a;
    screen.uniforms[std::size_t(vector * 4 + 1)] = b;
}

// Starts a pass with zeroed uniforms and the default push block; the caller still sets the texture
// slots. The target pointer refers into core, so the pass must not outlive it.
ScreenPass into(const RendererCore& core, RenderFramebuffer framebuffer, RenderTarget target,
                std::int32_t program, std::uint32_t quad)
{
    ScreenPass screen;
    screen.framebuffer = core.framebuffers[framebuffer];
    screen.target = &core.targets[target];
    screen.program = program;
    screen.quad = quad;
    screen.push = screen_push_block(0.0f, 0.0f, 0xffffffffu, 0);
    return screen;
}

} // namespace

std::array<std::uint8_t, 16> screen_push_block(float a, float b, std::uint32_t colour, std::uint32_t word)
{
    std::array<std::uint8_t, 16> out{};
    std::memcpy(out.data(), &a, 4);
    std::memcpy(out.data() + 4, &b, 4);
    std::memcpy(out.data() + 8, &colour, 4);
    std::memcpy(out.data() + 12, &word, 4);
    return out;
}

// Rounds to the nearest 1/255 step: 0.5 gives floor(127.5 + 0.5) = 128, so 128 / 255, about 0.502.
float screen_unit_byte(float value)
{
    const float x = std::clamp(value, 0.0f, 1.0f);
    return std::floor(x * 255.0f + 0.5f) / 255.0f;
}

bool post_needed(const RenderSettings& settings)
{
    return settings.fxaa != 0 || settings.brightness != 100;
}

std::vector<ScreenPass> soft_focus_passes(const RendererCore& core, const FrameParams& params, bool post)
{
    const RenderFramebuffer out_framebuffer = post ? kFramebufferPost : kFramebufferComposite;
    const RenderTarget out_target = post ? kTargetPost : kTargetComposite;
    std::vector<ScreenPass> chain;
    // Without soft focus a single tinted copy stands in for the chain, so the output target is
    // still written and the passes after it need no special case.
    if (params.soft_focus == 0) {
        ScreenPass copy = into(core, out_framebuffer, out_target, kScreenCopy, kQuadPixel);
        copy.slots = {clamped(kTextureSceneColour), kWhiteRepeat, kWhiteRepeat, kWhiteRepeat};
        copy.push = screen_push_block(0.0f, 0.0f, params.blur_tint, 1);
        chain.push_back(copy);
        return chain;
    }
    // Blur down in two steps, scene to half and half to quarter; each pass samples what the one
    // before wrote, so the order in the vector matters. The tap steps are fractions of 640 x 480
    // and then 320 x 240, independent of the real target size.
    ScreenPass half = into(core, kFramebufferHalf, kTargetHalf, kScreenBlur, kQuadTap640);
    half.slots.fill(clamped(kTextureSceneColour));
    for (int v = 0; v < 4; ++v)
        put_pair(half, v, 1.0f / 640.0f, 1.0f / 480.0f);
    chain.push_back(half);
    ScreenPass quarter = into(core, kFramebufferQuarter, kTargetQuarter, kScreenBlur, kQuadTap320);
    quarter.slots.fill(clamped(kTextureHalf));
    for (int v = 0; v < 4; ++v)
        put_pair(quarter, v, 1.0f / 320.0f, 1.0f / 240.0f);
    chain.push_back(quarter);

    const std::uint32_t tint = params.blur_tint;
    // Unpacks 0xAARRGGBB into r, g, b, a order: 0x80ff4000 becomes about 1.0, 0.251, 0.0, 0.502.
    const float channels[4] = {float((tint >> 16) & 0xff) / 255.0f, float((tint >> 8) & 0xff) / 255.0f,
                               float(tint & 0xff) / 255.0f, float(tint >> 24) / 255.0f};
    ScreenPass resolve;
    // Both styles combine the quarter blur with the sharp scene colour, but with different slot
    // orders and so different vectors for the tap steps. Style 0 also reads depth, with the
    // nearest flag set; the other style reads the wave texture and no depth.
    if (params.focus_style == 0) {
        resolve = into(core, out_framebuffer, out_target, kScreenDof, kQuadResolve);
        resolve.slots = {clamped(kTextureQuarter), clamped(kTextureSceneColour), clamped(kTextureDepth, 1),
                         kWhiteRepeat};
        put_pair(resolve, 0, 4.0f / 640.0f, 4.0f / 480.0f);
        put_pair(resolve, 1, 1.0f / 640.0f, 1.0f / 480.0f);
        put_pair(resolve, 2, 1.0f / 640.0f, 1.0f / 480.0f);
    } else {
        resolve = into(core, out_framebuffer, out_target, kScreenDofBlur, kQuadPlain);
        resolve.slots = {clamped(kTextureWave), clamped(kTextureQuarter), clamped(kTextureSceneColour),
                         TextureSlotKey{0, 0, 0, 1}};
        put_pair(resolve, 0, 1.0f, 1.0f);
        put_pair(resolve, 1, 4.0f / 640.0f, 4.0f / 480.0f);
        put_pair(resolve, 2, 1.0f / 640.0f, 1.0f / 480.0f);
        put_pair(resolve, 3, 1.0f / 640.0f, 1.0f / 480.0f);
        // Vector 7 holds the focus pair twice, in xy and again in zw.
        resolve.uniforms[28] = params.focus_pair[0];
        resolve.uniforms[29] = params.focus_pair[1];
        resolve.uniforms[30] = params.focus_pair[0];
        resolve.uniforms[31] = params.focus_pair[1];
    }
    // Shared by both styles: vector 4 is the tint, and float 27, the w of vector 6, is the focus
    // amount.
    for (int c = 0; c < 4; ++c)
        resolve.uniforms[std::size_t(16 + c)] = screen_unit_byte(channels[c]);
    resolve.uniforms[27] = screen_unit_byte(params.focus_amount);
    chain.push_back(resolve);
    return chain;
}

ScreenPass post_pass_spec(const RendererCore& core)
{
    ScreenPass screen = into(core, kFramebufferComposite, kTargetComposite, kScreenPost, kQuadUnit);
    screen.slots = {clamped(kTexturePost), kWhiteRepeat, kWhiteRepeat, kWhiteRepeat};
    // The clamp also keeps the division below away from zero. The shader gets the inverse, between
    // 4.0 at 25 and 0.25 at 400; a brightness of 200 gives 0.5.
    const int brightness = std::clamp(core.settings.brightness, 25, 400);
    put_pair(screen, 4, 100.0f / float(brightness), core.settings.fxaa != 0 ? 1.0f : 0.0f);
    return screen;
}

// Reads the composite target, so whatever fills that, the post pass included, has to be recorded
// first.
ScreenPass gamma_pass_spec(const RendererCore& core)
{
    ScreenPass screen = into(core, kFramebufferScreen, kTargetScreen, kScreenGamma, kQuadUnit);
    screen.slots = {clamped(kTextureComposite), clamped(kTextureRamp, 1), kWhiteRepeat, kWhiteRepeat};
    return screen;
}

void screen_pass_record(RendererCore& core, VkCommandBuffer commands, const ScreenPass& screen,
                        std::uint64_t& cursor)
{
    // A render area and a viewport may not be empty in Vulkan, so a zero size is raised to 1.
    const std::uint32_t w = std::uint32_t(std::max(screen.target->width, 1));
    const std::uint32_t h = std::uint32_t(std::max(screen.target->height, 1));
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = core.screen_pass;
    pass.framebuffer = screen.framebuffer;
    pass.renderArea = {{0, 0}, {w, h}};
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    // Starts at the bottom with a negative height, the same y flip as the scene viewports.
    const VkViewport viewport{0.0f, float(h), float(w), -float(h), 0.0f, 1.0f};
    vkCmdSetViewport(commands, 0, 1, &viewport);
    const VkRect2D scissor{{0, 0}, {w, h}};
    vkCmdSetScissor(commands, 0, 1, &scissor);

    PipelineKey key;
    key.program = kScreenProgramBase + screen.program;
    key.pass = 1;
    const VkPipeline pipeline = vk_get_pipeline(core, key);
    const VkDescriptorSet textures = vk_get_texture_set(core, screen.slots);
    // The cursor must arrive aligned, as it becomes the dynamic offset. The test uses the whole
    // window the descriptor covers, not just the 128 bytes written, since offset plus window must
    // stay inside the buffer.
    const std::uint64_t offset = cursor;
    // A block whose window would run past the buffer is not drawn (the scene keeps room).
    const bool room =
        core.draw_uniforms.mapped != nullptr && offset + kDrawWindowBytes <= core.draw_uniforms.size;
    if (room) {
        std::memcpy(static_cast<std::uint8_t*>(core.draw_uniforms.mapped) + offset, screen.uniforms.data(),
                    kScreenBlockBytes);
        // With an alignment of 256, a block at 4096 ends at 4224 and the next starts at 4352. Each
        // pass needs its own block because the GPU reads them only after all are recorded.
        cursor = align_up(offset + kScreenBlockBytes, core.min_uniform_alignment);
    }
    // If anything is missing only the draw is skipped; the render pass still begins and ends, so
    // its layout changes take place. A block already written keeps its room.
    if (room && pipeline != VK_NULL_HANDLE && textures != VK_NULL_HANDLE) {
        vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
        const VkDescriptorSet sets[3] = {core.frame_set, core.draw_set, textures};
        const std::uint32_t dynamic = std::uint32_t(offset);
        vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, core.pipeline_layout, 0, 3, sets,
                                1, &dynamic);
        vkCmdPushConstants(commands, core.pipeline_layout,
                           VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, kPushConstantBytes,
                           screen.push.data());
        // Widened to a VkDeviceSize because the bind call takes a pointer to 64-bit byte offsets.
        const VkDeviceSize quad = screen.quad;
        vkCmdBindVertexBuffers(commands, 0, 1, &core.builtin_vertices.buffer, &quad);
        vkCmdDraw(commands, 4, 1, 0, 0);
    }
    vkCmdEndRenderPass(commands);
}

void soft_focus_chain(RendererCore& core, VkCommandBuffer commands, const FrameParams& params,
                      std::uint64_t& cursor, bool post)
{
    BaseRect scene;
    std::copy(params.scene_rect, params.scene_rect + 4, scene.begin());
    BaseRect views[kFrameMaxViews];
    // The clamp keeps the loop inside the views array; a negative count becomes 0 and passes an
    // empty span.
    const int count = std::clamp(params.view_count, 0, kFrameMaxViews);
    for (int v = 0; v < count; ++v)
        std::copy(params.views[v].rect, params.views[v].rect + 4, views[v].begin());
    vk_resume_image_copy(core, commands, scene, std::span<const BaseRect>(views, std::size_t(count)));
    for (const ScreenPass& screen : soft_focus_passes(core, params, post))
        screen_pass_record(core, commands, screen, cursor);
}

void composite_copy(RendererCore& core, VkCommandBuffer commands)
{
    const ImageRecord& scene = core.targets[kTargetScene];
    const ImageRecord& composite = core.targets[kTargetComposite];
    vk_image_barrier(commands, scene.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, 1);
    // An undefined old layout lets the driver drop the previous contents, which is fine as the
    // copy covers the whole composite image.
    vk_image_barrier(commands, composite.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1);
    VkImageCopy copy{};
    copy.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    // The extent is the composite target's, so the scene image must be at least that large.
    copy.extent = {std::uint32_t(composite.width), std::uint32_t(composite.height), 1};
    vkCmdCopyImage(commands, scene.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, composite.image,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    // Both images go back to the shader-read layout: the gamma pass samples composite next, and
    // this function itself expects the scene image in that layout on entry.
    vk_image_barrier(commands, scene.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
    vk_image_barrier(commands, composite.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
}

// Takes the post target to composite, so it belongs after a chain recorded with post set to true
// and before gamma_pass.
void post_pass(RendererCore& core, VkCommandBuffer commands, std::uint64_t& cursor)
{
    screen_pass_record(core, commands, post_pass_spec(core), cursor);
}

void gamma_pass(RendererCore& core, VkCommandBuffer commands, std::uint64_t& cursor)
{
    screen_pass_record(core, commands, gamma_pass_spec(core), cursor);
}
