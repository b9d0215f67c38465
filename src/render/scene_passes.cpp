/*
 * Turns the frame's draw list into Vulkan commands. scene_frame_prepare runs first: it copies
 * uniform and instance bytes into mapped buffers and fills arrays on the core, indexed by a
 * record's place in the list, with offsets, fit flags, pipelines and texture sets. The recording
 * functions read those arrays, so they need the same list, unchanged. The main pass draws into a
 * render pass the caller has begun, while vk_record_scene_pass begins and ends its own for the
 * records held back. A record that lacks something it needs is skipped and the rest still draw.
 */
#include "render/scene_passes.h"

#include <algorithm>
#include <cstring>

#include "render/align_up.h"
#include "render/builtin_resources.h"
#include "render/frame_params.h"
#include "render/pipeline_key.h"
#include "render/renderer_core.h"
#include "render/scene_copies.h"
#include "render/scene_draw_list.h"
#include "render/scene_viewports.h"
#include "render/screen_passes.h"
#include "render/shader_interface.h"
#include "render/texture_sets.h"

namespace {

constexpr std::uint8_t kProgramOverlay = 12;
constexpr std::uint8_t kProgramInstanced = 13;
constexpr std::uint64_t kInstanceBytes = 48;
constexpr VkShaderStageFlags kPushStages = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;

PipelineKey record_key(const SceneDraw& record)
{
    PipelineKey key;
    key.program = record.program;
    key.blend = record.blend;
    key.depth_test = record.depth_test;
    key.depth_write = record.depth_write;
    key.cull = record.cull;
    key.stencil = record.stencil;
    return key;
}

// The pointer leads into core.meshes, so use it before the table can grow. A released slot has
// null buffers and is refused like an id out of range.
const MeshSlot* live_mesh(const RendererCore& core, std::int32_t id)
{
    if (id < 0 || std::size_t(id) >= core.meshes.size())
        return nullptr;
    const MeshSlot& mesh = core.meshes[std::size_t(id)];
    // A mesh without indices has nothing for an indexed draw: skipped.
    if (mesh.vertices.buffer == VK_NULL_HANDLE || mesh.indices.buffer == VK_NULL_HANDLE)
        return nullptr;
    return &mesh;
}

// Set 0 is the frame's, set 1 the draw's and set 2 the textures. The single dynamic offset picks
// the record's block in the uniform buffer, so one draw set serves all records.
void bind_sets(RendererCore& core, VkCommandBuffer commands, VkDescriptorSet textures, std::uint32_t offset)
{
    const VkDescriptorSet sets[3] = {core.frame_set, core.draw_set, textures};
    vkCmdBindDescriptorSets(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, core.pipeline_layout, 0, 3, sets, 1,
                            &offset);
}

// Vulkan takes no viewport without width; such a view draws into a sliver.
VkViewport usable(VkViewport viewport)
{
    if (viewport.width <= 0.0f)
        viewport.width = 1.0f;
    // Negative height is the form that turns y upwards, so a flat view gets that sign too.
    if (viewport.height == 0.0f)
        viewport.height = -1.0f;
    return viewport;
}

VkRect2D whole(std::int32_t width, std::int32_t height)
{
    return {{0, 0}, {std::uint32_t(width), std::uint32_t(height)}};
}

VkRect2D scene_scissor(const RendererCore& core, const FrameParams& params, std::int32_t width,
                       std::int32_t height)
{
    if (params.safe_area_scissor != 0)
        return safe_area_scissor(core.settings.fit_43 != 0, width, height, params.frame_offset);
    return whole(width, height);
}

// An overlay record has null handles in these arrays and so is not ready here. The index check
// refuses records past those that were prepared.
bool record_ready(const RendererCore& core, std::size_t i, const SceneDraw& record)
{
    return i < core.record_pipelines.size() && core.record_fits[i] != 0 &&
           core.record_pipelines[i] != VK_NULL_HANDLE && core.record_sets[i] != VK_NULL_HANDLE &&
           record.count != 0;
}

void draw_mesh(RendererCore& core, VkCommandBuffer commands, std::size_t i, const SceneDraw& record)
{
    bind_sets(core, commands, core.record_sets[i], core.record_offsets[i]);
    vkCmdPushConstants(commands, core.pipeline_layout, kPushStages, 0, kPushConstantBytes,
                       record.push.data());
    vkCmdDrawIndexed(commands, record.count, 1, record.first, 0, 0);
}

void bind_mesh(VkCommandBuffer commands, const MeshSlot& mesh)
{
    const VkDeviceSize zero = 0;
    vkCmdBindVertexBuffers(commands, 0, 1, &mesh.vertices.buffer, &zero);
    vkCmdBindIndexBuffer(commands, mesh.indices.buffer, 0, VK_INDEX_TYPE_UINT16);
}

void bind_instance_stream(RendererCore& core, VkCommandBuffer commands)
{
    const VkDeviceSize zero = 0;
    vkCmdBindVertexBuffers(commands, 1, 1, &core.instance_stream.buffer, &zero);
}

} // namespace

// The highest end for scene data, leaving room for one draw window and the screen passes' blocks.
// What remains is rounded down to the alignment: 1000 bytes at 256 give 768. An alignment of 0
// counts as 1 in the division, and a buffer no larger than the reserve gives 0.
std::uint64_t scene_uniform_limit(std::uint64_t buffer_size, std::uint64_t alignment)
{
    const std::uint64_t reserve =
        kDrawWindowBytes + kScreenBlocksPerFrame * align_up(kScreenBlockBytes, alignment);
    return buffer_size > reserve ? (buffer_size - reserve) / std::max<std::uint64_t>(alignment, 1) *
                                       std::max<std::uint64_t>(alignment, 1)
                                 : 0;
}

// With alignment 256, lengths 100, 0 and 300 get offsets 0, 256 and 256, and the cursor ends at
// 768. The limit is a multiple of the alignment, so rounding up cannot carry the cursor past it;
// in a buffer larger than the reserve, even a record without data has an offset with a whole draw
// window behind it.
SceneUniformLayout scene_uniform_layout(const std::vector<SceneDraw>& records, std::uint64_t buffer_size,
                                        std::uint64_t alignment)
{
    SceneUniformLayout layout;
    layout.offsets.assign(records.size(), 0);
    layout.fits.assign(records.size(), 1);
    const std::uint64_t limit = scene_uniform_limit(buffer_size, alignment);
    std::uint64_t cursor = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        layout.offsets[i] = std::uint32_t(cursor);
        const std::uint64_t length = records[i].data_length;
        if (length == 0)
            continue;
        if (cursor + length > limit) {
            // The cursor stays where it is, so a later, smaller record can still fit.
            layout.fits[i] = 0; // drawn with nobody's matrices would be wrong: skipped
            continue;
        }
        cursor = align_up(cursor + length, alignment);
    }
    layout.cursor = cursor;
    return layout;
}

// Overwrites the mapped buffers from their start, so the GPU must have finished with the frame
// that last read them.
void scene_frame_prepare(RendererCore& core, const SceneDrawList& list)
{
    const std::vector<SceneDraw>& records = list.records;
    SceneUniformLayout layout =
        scene_uniform_layout(records, core.draw_uniforms.size, core.min_uniform_alignment);
    auto* uniforms = static_cast<std::uint8_t*>(core.draw_uniforms.mapped);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SceneDraw& record = records[i];
        if (layout.fits[i] == 0 || record.data_length == 0 || uniforms == nullptr)
            continue;
        // Bytes the arena does not hold are left zero.
        const std::uint64_t start = record.data_offset;
        const std::uint64_t have =
            start < list.arena.size() ? std::min<std::uint64_t>(record.data_length, list.arena.size() - start)
                                      : 0;
        if (have > 0)
            std::memcpy(uniforms + layout.offsets[i], list.arena.data() + start, have);
        // The buffer is reused and may still hold other bytes, so the tail is cleared by hand: a
        // record of 48 bytes with 32 in the arena has 16 zeroed.
        if (have < record.data_length)
            std::memset(uniforms + layout.offsets[i] + have, 0, record.data_length - have);
    }
    core.record_offsets = std::move(layout.offsets);
    core.record_fits = std::move(layout.fits);
    core.uniform_cursor = layout.cursor;
    // Instances past the buffer's end are dropped; the main pass refuses draws that would reach
    // there.
    if (core.draw_storage.mapped != nullptr && !list.instances.empty())
        std::memcpy(core.draw_storage.mapped, list.instances.data(),
                    std::min<std::size_t>(list.instances.size(), core.draw_storage.size));
    core.record_pipelines.assign(records.size(), VK_NULL_HANDLE);
    core.record_sets.assign(records.size(), VK_NULL_HANDLE);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The overlay gets its pipeline and set in overlay_quad_draw, so its entries stay null.
        if (records[i].program == kProgramOverlay)
            continue;
        core.record_pipelines[i] = vk_get_pipeline(core, record_key(records[i]));
        core.record_sets[i] = vk_get_texture_set(core, records[i].textures);
    }
}

// Called inside the scene pass, which it does not begin or end itself; after a grab it is the
// resume pass that is left open for the caller to end.
void vk_record_main_scene_pass(RendererCore& core, VkCommandBuffer commands, const FrameParams& params,
                               const SceneDrawList& list)
{
    const ImageRecord& scene = core.targets[kTargetScene];
    const bool fit = core.settings.fit_43 != 0;
    const VkViewport scene_view =
        usable(scene_viewport(fit, scene.width, scene.height, params.scene_rect, params.frame_offset));
    const VkRect2D scene_clip = scene_scissor(core, params, scene.width, scene.height);
    VkViewport current_viewport = scene_view;
    VkRect2D current_scissor = scene_clip;
    vkCmdSetViewport(commands, 0, 1, &current_viewport);
    vkCmdSetScissor(commands, 0, 1, &current_scissor);
    bind_instance_stream(core, commands);
    int view = -1;
    VkPipeline pipeline = VK_NULL_HANDLE;
    std::int32_t mesh_id = -1;
    const bool has_views = params.view_count > 0;
    for (std::size_t i = 0; i < list.records.size(); ++i) {
        const SceneDraw& record = list.records[i];
        if (record.after_post != 0 || record.after_focus != 0)
            continue;
        // The grab starts a new render pass, so viewport, scissor and instance stream are set
        // again, and the reset pipeline and mesh_id make the next mesh draw bind both.
        if (record.grab_before != 0) {
            vk_scene_grab(core, commands);
            vkCmdSetViewport(commands, 0, 1, &current_viewport);
            // With views the scissor follows the viewport, as the view switch below sets it; that
            // switch is passed over when the view stays the same.
            current_scissor = has_views ? viewport_scissor(current_viewport) : scene_clip;
            vkCmdSetScissor(commands, 0, 1, &current_scissor);
            bind_instance_stream(core, commands);
            pipeline = VK_NULL_HANDLE;
            mesh_id = -1;
        }
        if (has_views) {
            const int v = scene_record_view(params, std::uint32_t(i));
            if (v != view) {
                view = v;
                current_viewport = usable(scene_viewport(fit, scene.width, scene.height, params.views[v].rect,
                                                         params.frame_offset));
                current_scissor = viewport_scissor(current_viewport);
                vkCmdSetViewport(commands, 0, 1, &current_viewport);
                vkCmdSetScissor(commands, 0, 1, &current_scissor);
            }
        }
        if (record.program == kProgramOverlay) {
            if (i < core.record_fits.size() && core.record_fits[i] != 0)
                overlay_quad_draw(core, commands, record, core.record_offsets[i]);
            // overlay_quad_draw sets a viewport over the whole target but leaves the scissor, so
            // the quad stays clipped to the current one and the viewport alone is put back. It
            // also binds its own pipeline and vertices, which makes the remembered ones stale.
            vkCmdSetViewport(commands, 0, 1, &current_viewport);
            pipeline = VK_NULL_HANDLE;
            mesh_id = -1;
            continue;
        }
        if (!record_ready(core, i, record))
            continue;
        if (record.program == kProgramInstanced) {
            // First 10 and count 5 need 15 * 48 = 720 bytes. The sum is made in 64 bits, so large
            // values cannot wrap round and pass.
            if ((std::uint64_t(record.count) + record.first) * kInstanceBytes > core.draw_storage.size)
                continue;
            vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, core.record_pipelines[i]);
            pipeline = core.record_pipelines[i];
            bind_sets(core, commands, core.record_sets[i], core.record_offsets[i]);
            vkCmdPushConstants(commands, core.pipeline_layout, kPushStages, 0, kPushConstantBytes,
                               record.push.data());
            // Six vertices make the two triangles of a quad, and record.first picks the first
            // instance. No mesh is bound for it, so mesh_id stays true.
            vkCmdDraw(commands, 6, record.count, 0, record.first);
            continue;
        }
        const MeshSlot* mesh = live_mesh(core, record.mesh);
        if (mesh == nullptr)
            continue;
        if (core.record_pipelines[i] != pipeline) {
            pipeline = core.record_pipelines[i];
            vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
        }
        if (record.mesh != mesh_id) {
            mesh_id = record.mesh;
            bind_mesh(commands, *mesh);
        }
        draw_mesh(core, commands, i, record);
    }
}

// A which of 1 draws the after_focus records, other values the after_post ones. Split-screen views
// play no part: the records share the scene rectangle's viewport. It begins a render pass, so it
// must be called outside one.
void vk_record_scene_pass(RendererCore& core, VkCommandBuffer commands, const FrameParams& params,
                          const SceneDrawList& list, int which, bool into_post)
{
    // An earlier pass may have just written the target; without the barrier this one could load or
    // blend with colour that is not there yet.
    VkMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
    barrier.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
    vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                         VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, 0, 1, &barrier, 0, nullptr, 0,
                         nullptr);
    const ImageRecord& composite = core.targets[kTargetComposite];
    VkClearValue clears[2]{};
    clears[1].depthStencil = {1.0f, 0};
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = core.late_pass;
    pass.framebuffer = core.framebuffers[into_post ? kFramebufferPostLate : kFramebufferCompositeLate];
    pass.renderArea = whole(composite.width, composite.height);
    pass.clearValueCount = 2;
    pass.pClearValues = clears;
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
    const VkViewport viewport =
        usable(scene_viewport(core.settings.fit_43 != 0, composite.width, composite.height, params.scene_rect,
                              params.frame_offset));
    vkCmdSetViewport(commands, 0, 1, &viewport);
    const VkRect2D scissor = scene_scissor(core, params, composite.width, composite.height);
    vkCmdSetScissor(commands, 0, 1, &scissor);
    bind_instance_stream(core, commands);
    for (std::size_t i = 0; i < list.records.size(); ++i) {
        const SceneDraw& record = list.records[i];
        const std::uint8_t flag = which == 1 ? record.after_focus : record.after_post;
        if (flag == 0 || !record_ready(core, i, record))
            continue;
        // Instanced records with the default mesh of -1 fall out here, as this pass draws meshes.
        const MeshSlot* mesh = live_mesh(core, record.mesh);
        if (mesh == nullptr)
            continue;
        vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, core.record_pipelines[i]);
        bind_mesh(commands, *mesh);
        draw_mesh(core, commands, i, record);
    }
    vkCmdEndRenderPass(commands);
}

// Leaves its own viewport, pipeline, descriptor sets and vertex binding 0 behind for the caller to
// replace.
void overlay_quad_draw(RendererCore& core, VkCommandBuffer commands, const SceneDraw& record,
                       std::uint32_t dynamic_offset)
{
    PipelineKey key;
    // Depth and cull stay at the key's defaults, whatever the record says.
    key.program = kProgramOverlay;
    key.blend = record.blend;
    key.stencil = record.stencil;
    const VkPipeline pipeline = vk_get_pipeline(core, key);
    // The quad samples nothing; the white texture fills the set its program declares.
    const VkDescriptorSet textures = vk_get_texture_set(core, TextureSetKey{});
    if (pipeline == VK_NULL_HANDLE || textures == VK_NULL_HANDLE)
        return;
    const ImageRecord& scene = core.targets[kTargetScene];
    // Starts at the bottom with negative height, so y points up. It covers the whole target even
    // when the picture is fitted to 4:3.
    const VkViewport viewport{0.0f, float(scene.height), float(scene.width), -float(scene.height), 0.0f,
                              1.0f};
    vkCmdSetViewport(commands, 0, 1, &viewport);
    vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
    bind_sets(core, commands, textures, dynamic_offset);
    vkCmdPushConstants(commands, core.pipeline_layout, kPushStages, 0, kPushConstantBytes,
                       record.push.data());
    // A byte offset into the shared built-in vertex buffer, where this quad's four vertices start.
    const VkDeviceSize offset = kQuadColour;
    vkCmdBindVertexBuffers(commands, 0, 1, &core.builtin_vertices.buffer, &offset);
    vkCmdDraw(commands, 4, 1, 0, 0);
}
