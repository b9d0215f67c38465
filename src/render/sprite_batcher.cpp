/*
 * Owns the GPU side of 2D drawing and records the sprite draws of a frame. Step 0 creates the GPU
 * objects on first use, has sprite_batches_build fill the mapped vertex buffer, and draws the
 * layer under the scene. Later steps reuse those batches and vertices, so step 0 has to come first
 * in a frame. For each run of batches with the same framing the viewport and scissor are set once,
 * then each batch binds its texture set and draws. A failed creation switches sprites off until
 * the batcher is destroyed.
 */
#include "render/sprite_batcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "render/gpu_memory.h"
#include "render/graphics_pipeline.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/shader_interface.h"
#include "render/sprite_batches.h"
#include "render/sprite_vertex.h"
#include "render/swapchain.h"
#include "render/texture_sets.h"
#include "render/vk_fail.h"

namespace {

// Step 1 covers the same kinds as steps 2 and 3 together, so a frame uses either 1 alone or 2 and
// then 3; mixing them would blend a layer twice.
bool step_draws(int step, std::int32_t kind)
{
    switch (step) {
    case 0:
        return kind == 0;
    case 1:
        return kind == 12 || kind == 14 || kind == 15;
    case 2:
        return kind == 12;
    case 3:
        return kind == 14 || kind == 15;
    default:
        return false;
    }
}

bool make_pipeline(RendererCore& core, SpriteBatcher& batcher, VkShaderModule vertex, VkShaderModule fragment,
                   VkRenderPass pass, VkPipeline& out)
{
    GraphicsPipelineParts parts;
    parts.vertex = vertex;
    parts.fragment = fragment;
    parts.input.bindings = {{0, sizeof(SpriteVertex), VK_VERTEX_INPUT_RATE_VERTEX}};
    // The first number is the shader's input location. Location 5 reads two floats starting at
    // param_c, so the second one must directly follow it in SpriteVertex.
    parts.input.attributes = {
        {0, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(SpriteVertex, x)},
        {1, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(SpriteVertex, u)},
        {2, 0, VK_FORMAT_R32G32B32A32_SFLOAT, offsetof(SpriteVertex, r)},
        {3, 0, VK_FORMAT_R32_SFLOAT, offsetof(SpriteVertex, mode)},
        {4, 0, VK_FORMAT_R32_SFLOAT, offsetof(SpriteVertex, param_a)},
        {5, 0, VK_FORMAT_R32G32_SFLOAT, offsetof(SpriteVertex, param_c)},
    };
    // The sprite shader writes premultiplied alpha.
    VkPipelineColorBlendAttachmentState& attachment = parts.blend;
    // Source colour is added as it is and the target fades by the source alpha: a premultiplied
    // 0.5 at alpha 0.5 over 0.8 gives 0.5 + 0.8 * 0.5 = 0.9.
    attachment.blendEnable = VK_TRUE;
    attachment.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
    attachment.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    attachment.colorBlendOp = VK_BLEND_OP_ADD;
    attachment.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
    attachment.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    attachment.alphaBlendOp = VK_BLEND_OP_ADD;
    attachment.colorWriteMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT |
                                VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
    parts.layout = batcher.layout;
    parts.pass = pass;
    return graphics_pipeline_create(core.device, parts, "sprite pipeline", out);
}

bool make_sprite_pass(RendererCore& core, SpriteBatcher& batcher)
{
    VkAttachmentDescription colour{};
    colour.format = VkFormat(core.targets[kTargetComposite].format);
    // A composite target with no format yet still needs a valid one for the pass to be created.
    if (colour.format == VK_FORMAT_UNDEFINED)
        colour.format = VK_FORMAT_R8G8B8A8_UNORM;
    colour.samples = VK_SAMPLE_COUNT_1_BIT;
    // The pass draws over a finished picture, so the contents must be loaded. That also rules out
    // an undefined initial layout, which would let the driver discard them.
    colour.loadOp = VK_ATTACHMENT_LOAD_OP_LOAD;
    colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
    colour.stencilLoadOp = VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    colour.stencilStoreOp = VK_ATTACHMENT_STORE_OP_DONT_CARE;
    // Starting and ending in the same layout lets the pass run twice in a frame, as steps 2 and 3
    // do, and leaves the image ready to be sampled.
    colour.initialLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    colour.finalLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
    const VkAttachmentReference colour_ref{0, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL};
    VkSubpassDescription subpass{};
    subpass.pipelineBindPoint = VK_PIPELINE_BIND_POINT_GRAPHICS;
    subpass.colorAttachmentCount = 1;
    subpass.pColorAttachments = &colour_ref;
    VkSubpassDependency dependencies[2];
    vk_subpass_dependencies(dependencies);
    VkRenderPassCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_RENDER_PASS_CREATE_INFO;
    info.attachmentCount = 1;
    info.pAttachments = &colour;
    info.subpassCount = 1;
    info.pSubpasses = &subpass;
    info.dependencyCount = 2;
    info.pDependencies = dependencies;
    return vk_fail(vkCreateRenderPass(core.device, &info, nullptr, &batcher.pass), "sprite pass");
}

} // namespace

// Needs core.texture_set_layout and the render passes of core to exist. On failure the objects
// made so far stay in the batcher, where sprite_batcher_destroy finds them.
bool vk_create_sprite_pipeline(RendererCore& core, SpriteBatcher& batcher)
{
    const VkShaderModule vertex = vk_load_shader(core, "sprite.vert");
    const VkShaderModule fragment = vk_load_shader(core, "sprite.frag");
    if (vertex == VK_NULL_HANDLE || fragment == VK_NULL_HANDLE)
        return false;
    VkPipelineLayoutCreateInfo layout{};
    layout.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
    // The sprite layout has the texture set as its set 0, unlike the shared pipeline layout, where
    // it is set 2.
    layout.setLayoutCount = 1;
    layout.pSetLayouts = &core.texture_set_layout;
    if (!vk_fail(vkCreatePipelineLayout(core.device, &layout, nullptr, &batcher.layout), "sprite layout"))
        return false;
    // The second pipeline is built against core.screen_pass but used inside batcher.pass. Vulkan
    // accepts that only while the two passes are compatible, so a change to the attachment format
    // or sample count of one must be made in the other.
    return make_pipeline(core, batcher, vertex, fragment, core.scene_pass, batcher.scene_pipeline) &&
           make_pipeline(core, batcher, vertex, fragment, core.screen_pass, batcher.sprite_pipeline) &&
           make_sprite_pass(core, batcher) &&
           vk_create_mapped_buffer(core, SpriteBatcher::kVertexBytes, VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
                                   batcher.vertices);
}

void vk_record_sprites(Renderer& renderer, int step)
{
    SpriteBatcher* batcher = renderer.sprites.get();
    if (!renderer.core || batcher == nullptr || batcher->disabled)
        return;
    RendererCore& core = *renderer.core;
    if (step == 0) {
        // A non-null layout marks the objects as built. It is made before the pipelines, so after
        // a partial failure it can be set while they are missing; the disabled flag is what keeps
        // such a batcher from drawing.
        if (batcher->layout == VK_NULL_HANDLE && !vk_create_sprite_pipeline(core, *batcher)) {
            batcher->disabled = true;
            return;
        }
        // The batches are built for the scene target's size, and the later steps take their clip
        // from the composite target's size.
        const ImageRecord& scene = core.targets[kTargetScene];
        sprite_batches_build(*batcher, scene.width, scene.height, core.settings.fit_43 != 0,
                             static_cast<SpriteVertex*>(batcher->vertices.mapped));
    }
    // Looking for the first match up front avoids beginning a render pass that would draw nothing.
    const auto first = std::find_if(batcher->batches.begin(), batcher->batches.end(),
                                    [step](const SpriteBatch& b) { return step_draws(step, b.kind); });
    if (first == batcher->batches.end() || batcher->layout == VK_NULL_HANDLE)
        return;

    const VkCommandBuffer cb = core.frame_commands;
    const ImageRecord& target = core.targets[step == 0 ? kTargetScene : kTargetComposite];
    // At least 1, because the clip calculation divides by a scale made from these sizes.
    const float w = float(std::max(target.width, 1));
    const float h = float(std::max(target.height, 1));
    // Step 0 is already inside the scene pass, and Vulkan does not allow passes to nest.
    if (step != 0) {
        VkRenderPassBeginInfo begin{};
        begin.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        begin.renderPass = batcher->pass;
        begin.framebuffer = core.framebuffers[kFramebufferComposite];
        begin.renderArea = {{0, 0}, {std::uint32_t(target.width), std::uint32_t(target.height)}};
        vkCmdBeginRenderPass(cb, &begin, VK_SUBPASS_CONTENTS_INLINE);
    }
    // In step 0 the pipeline, vertex buffer, viewport and scissor set here stay bound in the scene
    // pass, so draws recorded after it must set their own.
    vkCmdBindPipeline(cb, VK_PIPELINE_BIND_POINT_GRAPHICS,
                      step == 0 ? batcher->scene_pipeline : batcher->sprite_pipeline);
    const VkDeviceSize zero = 0;
    vkCmdBindVertexBuffers(cb, 0, 1, &batcher->vertices.buffer, &zero);
    const SpriteBatch* previous = nullptr;
    bool clip_ok = false;
    for (auto it = first; it != batcher->batches.end(); ++it) {
        const SpriteBatch& batch = *it;
        if (!step_draws(step, batch.kind))
            continue;
        // These four fields decide the clip within a step. Texture and filter do not, so a batch
        // that differs only in those keeps the current viewport and scissor.
        if (previous == nullptr || previous->kind != batch.kind || previous->view != batch.view ||
            previous->full_window != batch.full_window || previous->anchor != batch.anchor) {
            const SpriteClip clip =
                sprite_batch_clip(*batcher, batch, w, h, core.settings.fit_43 != 0, core.settings.hud_width,
                                  core.frame_offset[0], core.frame_offset[1]);
            // A view rectangle with no area has nothing to draw, and Vulkan takes no empty viewport.
            clip_ok = clip.viewport[2] > 0.0f && clip.viewport[3] > 0.0f;
            if (clip_ok) {
                const VkViewport viewport{
                    clip.viewport[0], clip.viewport[1], clip.viewport[2], clip.viewport[3], 0.0f, 1.0f};
                const VkRect2D scissor{{clip.scissor[0], clip.scissor[1]},
                                       {std::uint32_t(clip.scissor[2]), std::uint32_t(clip.scissor[3])}};
                vkCmdSetViewport(cb, 0, 1, &viewport);
                vkCmdSetScissor(cb, 0, 1, &scissor);
            }
        }
        // Set even when the clip was empty, so the following batches with the same framing are
        // skipped by clip_ok without working it out again.
        previous = &batch;
        if (!clip_ok)
            continue;
        const TextureSetKey key = sprite_texture_key(batch);
        const VkDescriptorSet set = vk_get_texture_set(core, key);
        // Without a texture set this batch is left out and the rest of the layer still draws.
        if (set == VK_NULL_HANDLE)
            continue;
        vkCmdBindDescriptorSets(cb, VK_PIPELINE_BIND_POINT_GRAPHICS, batcher->layout, 0, 1, &set, 0, nullptr);
        vkCmdDraw(cb, std::uint32_t(batch.vertex_count), 1, std::uint32_t(batch.first_vertex), 0);
    }
    if (step != 0)
        vkCmdEndRenderPass(cb);
}

// Has to run while the device still exists, since without one only the CPU side is released. The
// shader modules are left alone: they belong to the cache in core.
void sprite_batcher_destroy(Renderer& renderer)
{
    SpriteBatcher* batcher = renderer.sprites.get();
    if (batcher == nullptr)
        return;
    if (renderer.core && renderer.core->device != VK_NULL_HANDLE) {
        RendererCore& core = *renderer.core;
        if (batcher->scene_pipeline != VK_NULL_HANDLE)
            vkDestroyPipeline(core.device, batcher->scene_pipeline, nullptr);
        if (batcher->sprite_pipeline != VK_NULL_HANDLE)
            vkDestroyPipeline(core.device, batcher->sprite_pipeline, nullptr);
        if (batcher->layout != VK_NULL_HANDLE)
            vkDestroyPipelineLayout(core.device, batcher->layout, nullptr);
        if (batcher->pass != VK_NULL_HANDLE)
            vkDestroyRenderPass(core.device, batcher->pass, nullptr);
        vk_destroy_buffer(core, batcher->vertices);
    }
    renderer.sprites.reset();
}
