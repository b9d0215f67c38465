/*
 * Runs one frame from start to finish: wait for the previous frame's fence, bring uploads,
 * swapchain and per-frame data up to date, acquire an image, record, submit and present. One
 * command buffer and one fence serve all frames, so a frame is prepared only after the GPU has
 * finished the one before. The picture goes through the scene, focus or composite, post, sprite
 * and gamma steps, then a blit into the swapchain image. That blit leaves the screen target in
 * transfer-source layout, which the optional capture relies on. Without a core, the call only
 * feeds a recorder and writes a blank picture on request.
 */
#include "render/renderer.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_surface.h>

#include "render/builtin_resources.h"
#include "render/depth_probe.h"
#include "render/frame_pass_plan.h"
#include "render/frame_uniform_block.h"
#include "render/frame_uploads.h"
#include "render/one_shot_commands.h"
#include "render/perf_state.h"
#include "render/png_file.h"
#include "render/renderer_capture.h"
#include "render/renderer_core.h"
#include "render/renderer_recorder.h"
#include "render/resource_tables.h"
#include "render/scene_copies.h"
#include "render/scene_draw_list.h"
#include "render/scene_passes.h"
#include "render/screen_passes.h"
#include "render/shader_interface.h"
#include "render/sprite_batcher.h"
#include "render/swapchain.h"
#include "render/upload_batch.h"
#include "render/vk_fail.h"

namespace {

constexpr std::uint64_t kNoTimeout = UINT64_MAX;
// Six stamps are the borders of five spans: scene, focus or composite, post with sprites, gamma,
// and blit.
constexpr std::uint32_t kTimestamps = 6;

// Without a device a capture is a blank 640 x 480 frame.
bool capture_blank(const std::string& path)
{
    SDL_Surface* picture = SDL_CreateSurface(640, 480, SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr)
        return false;
    // A new surface is all zero, alpha included; the fill makes the black opaque.
    SDL_FillSurfaceRect(picture, nullptr, SDL_MapSurfaceRGBA(picture, 0, 0, 0, 255));
    const bool saved = png_file_write(picture, path);
    SDL_DestroySurface(picture);
    return saved;
}

void read_timestamps(RendererCore& core)
{
    // The flag is set only after a successful submit, so a frame skipped at the acquire is not
    // read and no sample counts twice.
    if (core.timestamp_pool == VK_NULL_HANDLE || core.timestamps_pending == 0)
        return;
    core.timestamps_pending = 0;
    std::uint64_t ticks[kTimestamps] = {};
    if (vkGetQueryPoolResults(core.device, core.timestamp_pool, 0, kTimestamps, sizeof ticks, ticks,
                              sizeof ticks[0], VK_QUERY_RESULT_64_BIT) != VK_SUCCESS)
        return; // not ready: this frame has no GPU sample
    float ms[kTimestamps - 1];
    // The mask keeps the difference right when the counter wraps: with a 36-bit mask, going from
    // 2^36 - 10 to 5 gives 15 ticks. The period turns ticks into nanoseconds and 1e-6 turns those
    // into milliseconds, so 2,000,000 ticks of 1 ns are 2 ms.
    for (std::uint32_t k = 0; k + 1 < kTimestamps; ++k)
        ms[k] = float(double((ticks[k + 1] - ticks[k]) & core.timestamp_mask) *
                      double(core.timestamp_period) * 1e-6);
    perf_add_gpu_sample(ms[0], ms[1], ms[2], ms[3], ms[4]);
}

void timestamp(RendererCore& core, VkCommandBuffer commands, VkPipelineStageFlagBits stage,
               std::uint32_t query)
{
    if (core.timestamp_pool != VK_NULL_HANDLE)
        vkCmdWriteTimestamp(commands, stage, core.timestamp_pool, query);
}

void begin_scene_pass(RendererCore& core, VkCommandBuffer commands, const FrameParams& params)
{
    const ImageRecord& scene = core.targets[kTargetScene];
    // Clear values are matched to attachments by index: colour is 0, depth and stencil are 1.
    // Depth starts at 1.0, the top of its range.
    VkClearValue clears[2]{};
    std::memcpy(clears[0].color.float32, params.clear_colour, sizeof params.clear_colour);
    clears[1].depthStencil = {1.0f, 0};
    VkRenderPassBeginInfo pass{};
    pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
    pass.renderPass = core.scene_pass;
    pass.framebuffer = core.framebuffers[kFramebufferScene];
    pass.renderArea = {{0, 0}, {std::uint32_t(scene.width), std::uint32_t(scene.height)}};
    pass.clearValueCount = 2;
    pass.pClearValues = clears;
    vkCmdBeginRenderPass(commands, &pass, VK_SUBPASS_CONTENTS_INLINE);
}

void blit_to_swapchain(RendererCore& core, VkCommandBuffer commands, VkImage swapchain_image)
{
    const ImageRecord& screen = core.targets[kTargetScreen];
    // The screen target is not moved back afterwards: renderer_capture_png copies from it in this
    // layout.
    vk_image_barrier(commands, screen.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, 1);
    // An undefined old layout lets the driver drop the image's former content, which is fine
    // because the blit covers the whole image.
    vk_image_barrier(commands, swapchain_image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1);
    VkImageBlit blit{};
    blit.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    blit.srcOffsets[1] = {screen.width, screen.height, 1};
    blit.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    blit.dstOffsets[1] = {std::int32_t(core.swapchain_width), std::int32_t(core.swapchain_height), 1};
    // Equal sizes copy texel for texel, so nearest keeps the picture exact; a 1280 x 720 target in
    // a 1920 x 1080 swapchain is stretched with linear filtering.
    const bool same = std::uint32_t(screen.width) == core.swapchain_width &&
                      std::uint32_t(screen.height) == core.swapchain_height;
    vkCmdBlitImage(commands, screen.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, swapchain_image,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &blit,
                   same ? VK_FILTER_NEAREST : VK_FILTER_LINEAR);
    // An image has to be in the present layout before vkQueuePresentKHR gets it.
    vk_image_barrier(commands, swapchain_image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, 1);
}

// Everything between the head of the command buffer and its end.
void record_frame(Renderer& renderer, const FrameParams& params, const SceneDrawList& list, VkImage image)
{
    RendererCore& core = *renderer.core;
    const VkCommandBuffer commands = core.frame_commands;
    if (core.timestamp_pool != VK_NULL_HANDLE) {
        // Queries must be reset before they are written again, and the reset is not allowed inside
        // a render pass. The old values have been read by then, after the fence wait.
        vkCmdResetQueryPool(commands, core.timestamp_pool, 0, kTimestamps);
        timestamp(core, commands, VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, 0);
    }
    // Queued copies come first, since transfers cannot run inside a render pass and the draws
    // below need the new data.
    frame_uploads_record(core, commands);
    builtin_textures_update(core, commands, params);

    begin_scene_pass(core, commands, params);
    vk_record_sprites(renderer, 0);
    vk_record_main_scene_pass(core, commands, params, list);
    vkCmdEndRenderPass(commands);
    // The result is picked up by depth_probe_read in a later frame, once the fence shows that this
    // one is done.
    vk_record_depth_probe(core, commands, list);
    timestamp(core, commands, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 1);

    const FramePassPlan plan = frame_pass_plan(params, core.settings, list);
    // The screen passes share this cursor, which starts where the scene's uniform data ended, so
    // their blocks do not overwrite those of the scene.
    std::uint64_t cursor = core.uniform_cursor;
    // The plain composite copy takes the place of both the soft focus chain and the sharp scene
    // pass.
    if (plan.composite_copy) {
        composite_copy(core, commands);
    } else {
        soft_focus_chain(core, commands, params, cursor, plan.post);
        if (plan.sharp_pass)
            vk_record_scene_pass(core, commands, params, list, 1, plan.post);
    }
    timestamp(core, commands, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 2);
    if (plan.post)
        post_pass(core, commands, cursor);
    // With an overlay pass, sprite groups 2 and 3 go under and over its scene draws; without one,
    // group 1 is drawn alone.
    if (plan.overlay_pass) {
        vk_record_sprites(renderer, 2);
        vk_record_scene_pass(core, commands, params, list, 0, false);
        vk_record_sprites(renderer, 3);
    } else {
        vk_record_sprites(renderer, 1);
    }
    timestamp(core, commands, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 3);
    // The copy is taken before the gamma pass, so gamma is not in it and cannot be applied twice
    // when the texture is drawn in a later frame.
    vk_default_texture_copy(core, commands);
    gamma_pass(core, commands, cursor);
    timestamp(core, commands, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 4);
    blit_to_swapchain(core, commands, image);
    timestamp(core, commands, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 5);
}

} // namespace

// Defaulted here because the header only declares RendererCore and SpriteBatcher, and the
// unique_ptr members need the complete types to destroy them.
Renderer::Renderer() = default;

// An explicit renderer_destroy beforehand does no harm: it leaves the core null and the second
// call returns at once.
Renderer::~Renderer()
{
    renderer_destroy(*this);
}

bool renderer_draw_frame(Renderer& renderer, const FrameParams& params, const SceneDrawList& list,
                         const std::string& capture_path)
{
    // The recorder gets the parameters as the caller passed them, before the settings and the
    // frame offset change the copy below.
    if (!renderer.core && renderer.recorder != nullptr)
        renderer.recorder->frames.push_back({params, list, capture_path});
    if (!renderer.core)
        return capture_path.empty() || capture_blank(capture_path);
    RendererCore& core = *renderer.core;
    const std::uint64_t t0 = perf_now_ns();
    // A copy, so the soft focus setting can override the frame without touching the caller's
    // parameters.
    FrameParams frame = params;
    if (core.settings.soft_focus == 0) {
        frame.soft_focus = 0;
        frame.focus_style = 0;
    }
    for (int i = 0; i < 2; ++i) {
        frame.frame_offset[i] = float(renderer.frame_offset[i]);
        core.frame_offset[i] = frame.frame_offset[i];
    }

    std::uint64_t t = perf_now_ns();
    // Everything below depends on this wait: it reuses the command buffer, rewrites mapped memory
    // and destroys released resources, none of which the GPU may still be using. The first frame
    // waits too, so the fence has to start out signalled. vk_fail gives true for a good result,
    // hence the negation on the failure paths.
    if (!vk_fail(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, kNoTimeout), "wait frame"))
        return false;
    const std::uint64_t fence_ns = perf_now_ns() - t;
    perf_add_span(kPerfSpanFence, fence_ns);
    read_timestamps(core);

    t = perf_now_ns();
    // The open batch goes ahead of the frame, so meshes made since the last one are filled before
    // the draws read them.
    if (!vk_flush_uploads(core))
        return false;
    if (!vk_build_swapchain(renderer))
        return core.surface_empty != 0; // a minimised window has nothing to show
    const std::uint64_t build_ns = perf_now_ns() - t;
    // The fence has covered the last frame that could read these resources and the flush the last
    // copies into them, so this has to come after both.
    if (!renderer_destroy_released(core))
        return false;
    depth_probe_read(core);
    frame_uniform_block_write(core, frame);
    scene_frame_prepare(core, list);

    t = perf_now_ns();
    std::uint32_t index = 0;
    VkResult acquired = vkAcquireNextImageKHR(core.device, core.swapchain, kNoTimeout, core.image_available,
                                              VK_NULL_HANDLE, &index);
    acquired = vk_injected_result("acquire", acquired);
    const std::uint64_t acquire_ns = perf_now_ns() - t;
    perf_add_span(kPerfSpanAcquire, acquire_ns);
    // No image was acquired and the semaphore stays unsignalled, so the frame can simply be
    // dropped. The fence has not been reset yet, so the next frame's wait returns at once.
    if (acquired == VK_ERROR_OUT_OF_DATE_KHR) {
        core.rebuild_needed = 1;
        return true;
    }
    // A suboptimal result still hands over an image and signals the semaphore, so the frame has to
    // go on and use both.
    if (acquired != VK_SUBOPTIMAL_KHR && !vk_fail(acquired, "acquire"))
        return false;

    // The fence is reset only once an image is in hand. If the skips above left it unsignalled,
    // the next frame would wait forever for a submit that never came.
    if (!vk_fail(vkResetFences(core.device, 1, &core.frame_fence), "reset fence") ||
        !vk_fail(vkResetCommandBuffer(core.frame_commands, 0), "reset commands"))
        return false;
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    if (!vk_fail(vkBeginCommandBuffer(core.frame_commands, &begin), "begin commands"))
        return false;
    record_frame(renderer, frame, list, core.swapchain_images[index]);
    if (!vk_fail(vkEndCommandBuffer(core.frame_commands), "end commands"))
        return false;
    const std::uint64_t recorded = perf_now_ns();
    // Only the CPU's own work counts as recording: of 9 ms since t0, with 4 on the fence, 1 on the
    // build and 2 on the acquire, 2 ms remain.
    perf_add_span(kPerfSpanRecord, recorded - t0 - fence_ns - build_ns - acquire_ns);

    // The swapchain image is first touched by the closing blit, a transfer, so that is the stage
    // that must wait for the image.
    const VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_TRANSFER_BIT;
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &core.image_available;
    submit.pWaitDstStageMask = &wait_stage;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &core.frame_commands;
    submit.signalSemaphoreCount = 1;
    // The semaphore goes by image, not by frame: the fence says nothing about when a present has
    // finished with its semaphore, but getting the same image back does.
    submit.pSignalSemaphores = &core.render_finished[index];
    if (!vk_fail(vkQueueSubmit(core.queue, 1, &submit, core.frame_fence), "submit frame"))
        return false;
    if (core.timestamp_pool != VK_NULL_HANDLE)
        core.timestamps_pending = 1;
    VkPresentInfoKHR present{};
    present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &core.render_finished[index];
    present.swapchainCount = 1;
    present.pSwapchains = &core.swapchain;
    present.pImageIndices = &index;
    const VkResult presented = vk_injected_result("present", vkQueuePresentKHR(core.queue, &present));
    // The span starts at the end of recording, so it covers the submit as well as the present.
    perf_add_span(kPerfSpanPresent, perf_now_ns() - recorded);
    // A swapchain that no longer matches the window is rebuilt by a later frame. A lost device
    // ends the frame; so does a present that could not be queued at all (out of memory): its
    // image stays acquired and its semaphore signalled, which the next use would signal again.
    // Any other refusal (a lost surface) goes on: one that lasts fails the next acquire.
    if (presented == VK_SUBOPTIMAL_KHR || presented == VK_ERROR_OUT_OF_DATE_KHR)
        core.rebuild_needed = 1;
    else if ((presented == VK_ERROR_DEVICE_LOST || presented == VK_ERROR_OUT_OF_HOST_MEMORY ||
              presented == VK_ERROR_OUT_OF_DEVICE_MEMORY) &&
             !vk_fail(presented, "present"))
        return false;

    if (capture_path.empty())
        return true;
    t = perf_now_ns();
    // The copy must not start before the frame has drawn the target. The fence is left signalled,
    // so the next frame's wait still passes.
    const bool captured =
        vk_fail(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, kNoTimeout), "wait frame") &&
        renderer_capture_png(core, capture_path);
    perf_add_span(kPerfSpanCapture, perf_now_ns() - t);
    if (captured)
        std::printf("captured %s\n", capture_path.c_str());
    return captured;
}
