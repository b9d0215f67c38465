/*
 * Takes the renderer apart from the inside out: the objects made from the device, the device, the
 * surface, the instance, and last the core. Handles that may be missing are checked, so a start
 * that stopped part-way goes down the same path. Once the core is gone, another call does nothing.
 */
#include <SDL3/SDL_vulkan.h>

#include "render/builtin_resources.h"
#include "render/frame_uploads.h"
#include "render/gpu_memory.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/resource_tables.h"
#include "render/shader_interface.h"
#include "render/sprite_batcher.h"
#include "render/swapchain.h"
#include "render/upload_batch.h"

namespace {

void destroy_device_objects(Renderer& renderer, RendererCore& core)
{
    // An open batch may hold copies into the buffers destroyed below, so it goes first; the idle
    // wait then covers it and the last frame. The result is ignored because teardown goes on
    // regardless.
    vk_flush_uploads(core);
    vkDeviceWaitIdle(core.device);
    for (MeshSlot& mesh : core.meshes) {
        vk_destroy_buffer(core, mesh.vertices);
        vk_destroy_buffer(core, mesh.indices);
    }
    core.meshes.clear();
    for (ImageRecord& texture : core.textures)
        vk_destroy_image(core, texture);
    core.textures.clear();
    // Released meshes and images have left the tables above and are held in lists of their own.
    renderer_destroy_released(core);
    sprite_batcher_destroy(renderer);
    builtin_resources_destroy(core);
    vk_destroy_buffer(core, core.probe_readback);
    frame_staging_destroy(core);
    vk_destroy_buffer(core, core.staging_ring);
    for (BufferRecord& retired : core.retired_staging)
        vk_destroy_buffer(core, retired);
    core.retired_staging.clear();
    vk_destroy_targets(core);
    vk_destroy_pipelines(core);
    if (core.swapchain != VK_NULL_HANDLE)
        vkDestroySwapchainKHR(core.device, core.swapchain, nullptr);
    if (core.image_available != VK_NULL_HANDLE)
        vkDestroySemaphore(core.device, core.image_available, nullptr);
    for (VkSemaphore semaphore : core.render_finished)
        vkDestroySemaphore(core.device, semaphore, nullptr);
    if (core.timestamp_pool != VK_NULL_HANDLE)
        vkDestroyQueryPool(core.device, core.timestamp_pool, nullptr);
    if (core.frame_fence != VK_NULL_HANDLE)
        vkDestroyFence(core.device, core.frame_fence, nullptr);
    // Still set only if a batch stayed open despite the flush; it must be freed while its pool
    // exists.
    if (core.upload_commands != VK_NULL_HANDLE)
        vkFreeCommandBuffers(core.device, core.command_pool, 1, &core.upload_commands);
    if (core.command_pool != VK_NULL_HANDLE)
        vkDestroyCommandPool(core.device, core.command_pool, nullptr); // frees the frame's buffer too
    vkDestroyDevice(core.device, nullptr);
}

} // namespace

void renderer_destroy(Renderer& renderer)
{
    if (!renderer.core)
        return;
    perf_report_final();
    RendererCore& core = *renderer.core;
    if (core.device != VK_NULL_HANDLE)
        destroy_device_objects(renderer, core);
    // The surface must outlive its swapchain, which went with the device objects, and go before
    // the instance.
    if (core.surface != VK_NULL_HANDLE)
        SDL_Vulkan_DestroySurface(core.instance, core.surface, nullptr);
    if (core.instance != VK_NULL_HANDLE)
        vkDestroyInstance(core.instance, nullptr);
    renderer.core.reset();
}
