#include "render/renderer.h"

#include <cstdint>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_surface.h>

#include "render/frame_uploads.h"
#include "render/one_shot_commands.h"
#include "render/perf_state.h"
#include "render/png_file.h"
#include "render/renderer_capture.h"
#include "render/renderer_core.h"
#include "render/renderer_recorder.h"
#include "render/resource_tables.h"
#include "render/screen_clear.h"
#include "render/sprite_batcher.h"
#include "render/swapchain.h"
#include "render/upload_batch.h"
#include "render/vk_fail.h"

namespace {

constexpr std::uint64_t kNoTimeout = UINT64_MAX;

// Without a device a capture is the blank frame at the view's size.
bool capture_blank(const FrameDescription& frame, const std::string& path)
{
    SDL_Surface* picture =
        SDL_CreateSurface(int(frame.view_width), int(frame.view_height), SDL_PIXELFORMAT_RGBA32);
    if (picture == nullptr)
        return false;
    SDL_FillSurfaceRect(picture, nullptr, SDL_MapSurfaceRGBA(picture, 0, 0, 0, 255));
    const bool saved = png_file_write(picture, path);
    SDL_DestroySurface(picture);
    return saved;
}

// Nothing is drawn yet: the screen pass clears the screen target to opaque black, which is
// copied to the image.
void record_frame(RendererCore& core, VkImage swapchain_image)
{
    const ImageRecord& screen = core.targets[kTargetScreen];
    const VkCommandBuffer cb = core.frame_commands;
    vk_record_screen_clear(core, cb, {{0.0f, 0.0f, 0.0f, 1.0f}});
    vk_image_barrier(cb, swapchain_image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1);
    VkImageBlit blit{};
    blit.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    blit.srcOffsets[1] = {screen.width, screen.height, 1};
    blit.dstSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    blit.dstOffsets[1] = {std::int32_t(core.swapchain_width), std::int32_t(core.swapchain_height), 1};
    vkCmdBlitImage(cb, screen.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, swapchain_image,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &blit, VK_FILTER_LINEAR);
    vk_image_barrier(cb, swapchain_image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                     VK_IMAGE_LAYOUT_PRESENT_SRC_KHR, 1);
}

bool stale(VkResult result)
{
    return result == VK_ERROR_OUT_OF_DATE_KHR || result == VK_SUBOPTIMAL_KHR;
}

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer()
{
    renderer_destroy(*this);
}

bool renderer_draw_frame(Renderer& renderer, const FrameDescription& frame, const RenderLists& lists,
                         const std::string& capture_path)
{
    renderer.lists = lists;
    if (!renderer.core && renderer.recorder != nullptr)
        renderer.recorder->frames.push_back({frame, lists, capture_path});
    if (!renderer.core)
        return capture_path.empty() || capture_blank(frame, capture_path);
    RendererCore& core = *renderer.core;
    std::uint64_t t = perf_now_ns();
    if (!vk_fail(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, kNoTimeout), "wait for fence"))
        return false;
    perf_add_span(kPerfSpanFence, perf_now_ns() - t);
    core.frame_offset[0] = float(renderer.frame_offset[0]);
    core.frame_offset[1] = float(renderer.frame_offset[1]);
    if (!vk_flush_uploads(core) || !renderer_destroy_released(core))
        return false;
    if (!vk_build_swapchain(renderer))
        return *SDL_GetError() == '\0'; // a minimised window has nothing to show
    t = perf_now_ns();
    std::uint32_t index = 0;
    const VkResult acquired = vkAcquireNextImageKHR(core.device, core.swapchain, kNoTimeout,
                                                    core.image_available, VK_NULL_HANDLE, &index);
    perf_add_span(kPerfSpanAcquire, perf_now_ns() - t);
    if (acquired == VK_ERROR_OUT_OF_DATE_KHR) {
        core.rebuild_needed = 1;
        return true;
    }
    if (acquired == VK_SUBOPTIMAL_KHR)
        core.rebuild_needed = 1;
    else if (!vk_fail(acquired, "acquire"))
        return false;

    t = perf_now_ns();
    if (!vk_fail(vkResetFences(core.device, 1, &core.frame_fence), "reset fence") ||
        !vk_fail(vkResetCommandBuffer(core.frame_commands, 0), "reset commands"))
        return false;
    VkCommandBufferBeginInfo begin{};
    begin.sType = VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO;
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    if (!vk_fail(vkBeginCommandBuffer(core.frame_commands, &begin), "begin commands"))
        return false;
    frame_uploads_record(core, core.frame_commands);
    record_frame(core, core.swapchain_images[index]);
    if (!vk_fail(vkEndCommandBuffer(core.frame_commands), "end commands"))
        return false;
    perf_add_span(kPerfSpanRecord, perf_now_ns() - t);

    t = perf_now_ns();
    const VkPipelineStageFlags wait_stage = VK_PIPELINE_STAGE_TRANSFER_BIT;
    VkSubmitInfo submit{};
    submit.sType = VK_STRUCTURE_TYPE_SUBMIT_INFO;
    submit.waitSemaphoreCount = 1;
    submit.pWaitSemaphores = &core.image_available;
    submit.pWaitDstStageMask = &wait_stage;
    submit.commandBufferCount = 1;
    submit.pCommandBuffers = &core.frame_commands;
    submit.signalSemaphoreCount = 1;
    submit.pSignalSemaphores = &core.render_finished[index];
    if (!vk_fail(vkQueueSubmit(core.queue, 1, &submit, core.frame_fence), "submit"))
        return false;
    VkPresentInfoKHR present{};
    present.sType = VK_STRUCTURE_TYPE_PRESENT_INFO_KHR;
    present.waitSemaphoreCount = 1;
    present.pWaitSemaphores = &core.render_finished[index];
    present.swapchainCount = 1;
    present.pSwapchains = &core.swapchain;
    present.pImageIndices = &index;
    const VkResult presented = vkQueuePresentKHR(core.queue, &present);
    perf_add_span(kPerfSpanPresent, perf_now_ns() - t);
    if (stale(presented))
        core.rebuild_needed = 1;
    else if (!vk_fail(presented, "present"))
        return false;

    if (capture_path.empty())
        return true;
    t = perf_now_ns();
    const bool captured =
        vk_fail(vkWaitForFences(core.device, 1, &core.frame_fence, VK_TRUE, kNoTimeout), "wait for fence") &&
        renderer_capture_png(core, capture_path);
    perf_add_span(kPerfSpanCapture, perf_now_ns() - t);
    return captured;
}
