/*
 * Builds the swapchain together with the offscreen targets and framebuffers the renderer draws
 * into, and keeps them matched to the window. A rebuild runs in a fixed order: wait for the
 * device, make the render passes if there are none, replace the swapchain, destroy the old
 * targets, create new ones, then allocate the frame sets. RendererCore carries the state between
 * calls, and its flags rebuild_needed and targets_complete decide whether the next call has work
 * to do. Target sizes follow the window and the render scale while swapchain images follow the
 * surface, so the two can differ.
 */
#include "render/swapchain.h"

#include <vector>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include "render/gpu_memory.h"
#include "render/perf_state.h"
#include "render/render_passes.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/scene_copies.h"
#include "render/shader_interface.h"
#include "render/startup_seams.h"
#include "render/swapchain_choices.h"
#include "render/vk_fail.h"

namespace {

// Goes only into the swapchain log line; no buffer or semaphore count here is derived from it.
constexpr int kFramesInFlight = 1;

// How one entry of core.targets is made; create_targets adds what depends on the device and the
// window.
struct TargetSpec {
    VkFormat format; // VK_FORMAT_UNDEFINED: the depth format
    VkImageUsageFlags usage;
    VkImageAspectFlags aspect;
    int size; // 0 full, 1 half, 2 quarter
};

// Lets a target be rendered to in one pass and sampled by a shader in a later one.
constexpr VkImageUsageFlags kColour = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
constexpr VkImageUsageFlags kSource = VK_IMAGE_USAGE_TRANSFER_SRC_BIT;

// In the order of RenderTarget.
constexpr TargetSpec kTargets[kTargetCount] = {
    {VK_FORMAT_R8G8B8A8_UNORM, kColour | kSource, VK_IMAGE_ASPECT_COLOR_BIT, 0},
    {VK_FORMAT_UNDEFINED, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | kSource,
     VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT, 0},
    {VK_FORMAT_R8G8B8A8_UNORM, kColour, VK_IMAGE_ASPECT_COLOR_BIT, 1},
    {VK_FORMAT_R8G8B8A8_UNORM, kColour, VK_IMAGE_ASPECT_COLOR_BIT, 2},
    {VK_FORMAT_R8G8B8A8_UNORM, kColour | kSource | VK_IMAGE_USAGE_TRANSFER_DST_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
     0},
    {VK_FORMAT_R8G8B8A8_UNORM, kColour | kSource, VK_IMAGE_ASPECT_COLOR_BIT, 0},
    {VK_FORMAT_R8G8B8A8_UNORM, kColour, VK_IMAGE_ASPECT_COLOR_BIT, 0},
};

// pass indexes the passes array in create_targets, so these numbers and that array's order must
// change together. depth has to agree with the pass, because a framebuffer needs as many
// attachments as its render pass declares.
struct FramebufferSpec {
    int pass; // 0 scene, 1 screen, 2 late
    RenderTarget colour;
    bool depth;
};

// In the order of RenderFramebuffer.
constexpr FramebufferSpec kFramebuffers[kFramebufferCount] = {
    {0, kTargetScene, true},      {1, kTargetHalf, false},   {1, kTargetQuarter, false},
    {1, kTargetComposite, false}, {1, kTargetScreen, false}, {2, kTargetComposite, true},
    {1, kTargetPost, false},      {2, kTargetPost, true},
};

// Works in pixels, not window units, which differ on high-density displays. A zero window size
// still gives sides of at least 1.
TargetSize window_target_size(const RendererCore& core)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(core.window, &w, &h);
    return render_target_size(w, h, core.settings.render_scale, core.max_target_width,
                              core.max_target_height);
}

// False (no text) for a minimised window.
bool surface_extent(RendererCore& core, const VkSurfaceCapabilitiesKHR& caps, VkExtent2D& extent)
{
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(core.window, &w, &h);
    // A zero side can only come from the surface's own extent, since the fallback to the window
    // size is raised to at least 1.
    extent = swapchain_extent(caps.currentExtent, w, h);
    return extent.width != 0 && extent.height != 0;
}

// Replaces core.swapchain and its image list and tops up the semaphores. The surface queries come
// first, so a failure there leaves the current swapchain in core. False with surface_empty set
// means a minimised window, not an error.
bool create_swapchain(RendererCore& core)
{
    VkSurfaceCapabilitiesKHR caps{};
    if (!vk_fail(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(core.physical_device, core.surface, &caps),
                 "surface capabilities"))
        return false;
    // Runs before anything reads caps, so a changed value reaches the extent, the image count and
    // the alpha choice alike.
    if (startup_seams().surface != nullptr)
        startup_seams().surface(caps);
    VkExtent2D extent{};
    core.surface_empty = surface_extent(core, caps, extent) ? 0 : 1;
    if (core.surface_empty != 0) {
        // Drops any older SDL error, so that false with an empty message can be told from a real
        // failure.
        SDL_ClearError();
        return false;
    }
    std::uint32_t count = 0;
    vkGetPhysicalDeviceSurfaceFormatsKHR(core.physical_device, core.surface, &count, nullptr);
    std::vector<VkSurfaceFormatKHR> formats(count);
    if (count > 0)
        vkGetPhysicalDeviceSurfaceFormatsKHR(core.physical_device, core.surface, &count, formats.data());
    // The second call may write fewer entries than the first announced; only the filled ones are
    // kept.
    formats.resize(count);
    // choose_surface_format falls back to the first entry, so an empty list has to stop here.
    if (formats.empty()) {
        SDL_SetError("no Vulkan surface formats");
        return false;
    }
    const VkSurfaceFormatKHR format = choose_surface_format(formats);
    vkGetPhysicalDeviceSurfacePresentModesKHR(core.physical_device, core.surface, &count, nullptr);
    std::vector<VkPresentModeKHR> modes(count);
    if (count > 0)
        vkGetPhysicalDeviceSurfacePresentModesKHR(core.physical_device, core.surface, &count, modes.data());
    modes.resize(count);
    // An empty list needs no check: the choice falls back to FIFO, which Vulkan requires surfaces
    // to support.
    const VkPresentModeKHR mode = choose_present_mode(core.settings.vsync != 0, modes);

    VkSwapchainCreateInfoKHR info{};

    info.sType = VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR;
    info.surface = core.surface;
    // This is only a lower bound. The driver may create more images, which is why the real count
    // is asked for after creation.
    info.minImageCount = choose_image_count(caps.minImageCount, caps.maxImageCount);
    info.imageFormat = format.format;
    info.imageColorSpace = format.colorSpace;
    info.imageExtent = extent;
    info.imageArrayLayers = 1;
    info.imageUsage = VK_IMAGE_USAGE_TRANSFER_DST_BIT; // only ever a copy target
    info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
    info.preTransform = caps.currentTransform;
    info.compositeAlpha = choose_composite_alpha(caps.supportedCompositeAlpha);
    info.presentMode = mode;
    info.clipped = VK_TRUE;
    // Null on the first build. Passing the old swapchain lets the driver reuse its resources, but
    // only retires it; it still has to be destroyed below.
    info.oldSwapchain = core.swapchain;
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    if (!vk_fail(vkCreateSwapchainKHR(core.device, &info, nullptr, &swapchain), "create swapchain")) {
        if (swapchain != VK_NULL_HANDLE) // a failure that still handed out a handle
            vkDestroySwapchainKHR(core.device, swapchain, nullptr);
        return false;
    }
    // vk_build_swapchain has waited for the device to go idle, so no submitted work still uses the
    // old images.
    if (core.swapchain != VK_NULL_HANDLE)
        vkDestroySwapchainKHR(core.device, core.swapchain, nullptr);
    core.swapchain = swapchain;
    // Cleared before the steps that can still fail, so that after a failure the next
    // vk_build_swapchain cannot take its early return.
    core.targets_complete = 0; // the old targets no longer go with this swapchain
    core.surface_format = std::uint32_t(format.format);
    core.swapchain_width = extent.width;
    core.swapchain_height = extent.height;
    core.present_mode = std::uint32_t(mode);

    vkGetSwapchainImagesKHR(core.device, core.swapchain, &count, nullptr);
    core.swapchain_images.assign(count, VK_NULL_HANDLE);
    vkGetSwapchainImagesKHR(core.device, core.swapchain, &count, core.swapchain_images.data());
    core.swapchain_images.resize(count);
    // One semaphore for each swapchain image. The list only grows here: going from 4 images to 3
    // keeps 4 semaphores, and a later build with 4 images creates none.
    while (core.render_finished.size() < core.swapchain_images.size()) {
        VkSemaphoreCreateInfo semaphore_info{};
        semaphore_info.sType = VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO;
        VkSemaphore semaphore = VK_NULL_HANDLE;
        if (!vk_fail(vkCreateSemaphore(core.device, &semaphore_info, nullptr, &semaphore), "semaphore")) {
            if (semaphore != VK_NULL_HANDLE)
                vkDestroySemaphore(core.device, semaphore, nullptr);
            return false;
        }
        core.render_finished.push_back(semaphore);
    }
    return true;
}

// Expects the old targets to be destroyed already, because the framebuffer handles are
// overwritten. After a failure the objects made so far stay in core for vk_destroy_targets to
// release.
bool create_targets(RendererCore& core, TargetSize size)
{
    for (int t = 0; t < kTargetCount; ++t) {
        const TargetSpec& spec = kTargets[t];
        std::int32_t w = size.width;
        std::int32_t h = size.height;
        // For a 1280 x 720 target, size 1 gives 640 x 360 and size 2 gives 320 x 180.
        if (spec.size == 1) {
            w = half_target_side(w);
            h = half_target_side(h);
        } else if (spec.size == 2) {
            w = quarter_target_side(w);
            h = quarter_target_side(h);
        }
        const VkFormat format =
            spec.format == VK_FORMAT_UNDEFINED ? VkFormat(core.depth_format) : spec.format;
        if (!vk_create_image(core, w, h, 1, format, spec.usage, spec.aspect, core.targets[t]))
            return false;
    }
    ImageRecord& depth = core.targets[kTargetDepth];
    // A view sampled in a shader may name only one of depth and stencil, so a depth-only view is
    // kept beside the one made with both aspects.
    VkImageViewCreateInfo view{};
    view.sType = VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO;
    view.image = depth.image;
    view.viewType = VK_IMAGE_VIEW_TYPE_2D;
    view.format = VkFormat(core.depth_format);
    view.subresourceRange = {VK_IMAGE_ASPECT_DEPTH_BIT, 0, 1, 0, 1};
    if (!vk_fail(vkCreateImageView(core.device, &view, nullptr, &depth.second_view), "depth view"))
        return false;
    const VkRenderPass passes[3] = {core.scene_pass, core.screen_pass, core.late_pass};
    for (int f = 0; f < kFramebufferCount; ++f) {
        const FramebufferSpec& spec = kFramebuffers[f];
        // The colour image sets the framebuffer size. Entries with depth use full-size colour
        // targets, the same size as the depth target.
        const ImageRecord& colour = core.targets[spec.colour];
        if (!vk_create_framebuffer(core.device, passes[spec.pass], colour.view, colour.width, colour.height,
                                   spec.depth ? &depth : nullptr, core.framebuffers[f]))
            return false;
    }
    return vk_create_resume_target(core);
}

} // namespace

bool vk_create_framebuffer(VkDevice device, VkRenderPass pass, VkImageView colour, std::int32_t width,
                           std::int32_t height, const ImageRecord* depth, VkFramebuffer& out)
{
    // The order is fixed by the render pass: colour is attachment 0, depth attachment 1. Without
    // depth the count is 1 and the null second entry is not read.
    const VkImageView attachments[2] = {colour, depth != nullptr ? depth->view : VK_NULL_HANDLE};
    VkFramebufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_FRAMEBUFFER_CREATE_INFO;
    info.renderPass = pass;
    info.attachmentCount = depth != nullptr ? 2 : 1;
    info.pAttachments = attachments;
    info.width = std::uint32_t(width);
    info.height = std::uint32_t(height);
    info.layers = 1;
    return vk_fail(vkCreateFramebuffer(device, &info, nullptr, &out), "create framebuffer");
}

// The device must be done with all of these. Framebuffers go first because they refer to the
// targets' views, and their handles are reset to null so that a repeated call skips them.
void vk_destroy_targets(RendererCore& core)
{
    for (VkFramebuffer& framebuffer : core.framebuffers) {
        if (framebuffer != VK_NULL_HANDLE)
            vkDestroyFramebuffer(core.device, framebuffer, nullptr);
        framebuffer = VK_NULL_HANDLE;
    }
    for (ImageRecord& target : core.targets)
        vk_destroy_image(core, target);
    vk_destroy_resume_target(core);
}

bool vk_build_swapchain(Renderer& renderer)
{
    RendererCore& core = *renderer.core;
    const TargetSize size = window_target_size(core);
    const ImageRecord& scene = core.targets[kTargetScene];
    // The test looks at the target size, not the window size. At 25 % both a 400 x 300 and an 800
    // x 600 window give 320 x 240 targets, so only rebuild_needed makes the swapchain follow that
    // resize.
    if (core.rebuild_needed == 0 && core.targets_complete != 0 && scene.image != VK_NULL_HANDLE &&
        scene.width == size.width && scene.height == size.height)
        return true;
    // Reset first, so that a failure before the extent is known is not taken for a minimised
    // window.
    core.surface_empty = 0;
    // The steps below destroy objects that a submitted frame may still be using.
    vkDeviceWaitIdle(core.device);
    // The passes do not depend on the window size, so they are kept across rebuilds, and the depth
    // format chosen with them stays in force for each new depth target.
    if (core.scene_pass == VK_NULL_HANDLE) {
        core.depth_format = std::uint32_t(choose_depth_format(core.physical_device));
        if (!vk_create_render_passes(core))
            return false;
    }
    if (!create_swapchain(core))
        return false;
    // The swapchain is new from here on; if a later step fails, targets_complete is still 0 and
    // forces another build.
    core.rebuild_needed = 0;
    vk_destroy_targets(core);
    if (!create_targets(core, size) || !vk_alloc_frame_sets(core))
        return false;
    core.targets_complete = 1;
    renderer.target_width = size.width;
    renderer.target_height = size.height;
    perf_log_swapchain(kFramesInFlight, present_mode_word(VkPresentModeKHR(core.present_mode)),
                       int(core.swapchain_images.size()), int(core.swapchain_width),
                       int(core.swapchain_height), size.width, size.height);
    return true;
}
