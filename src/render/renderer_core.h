#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include <vulkan/vulkan.h>

#include "render/buffer_record.h"
#include "render/image_record.h"
#include "render/render_settings.h"

struct SDL_Window;

// The render targets in the order they are made.
enum RenderTarget : int {
    kTargetScene = 0,
    kTargetDepth,
    kTargetHalf,
    kTargetQuarter,
    kTargetComposite,
    kTargetScreen,
    kTargetPost,
    kTargetCount
};

// The framebuffers in the order they are made.
enum RenderFramebuffer : int {
    kFramebufferScene = 0,
    kFramebufferHalf,
    kFramebufferQuarter,
    kFramebufferComposite,
    kFramebufferScreen,
    kFramebufferCompositeLate,
    kFramebufferPost,
    kFramebufferPostLate,
    kFramebufferCount
};

// Everything behind the Renderer: made by vk_init, deleted by renderer_destroy. Only the main
// thread touches it.
struct RendererCore {
    // Frame offset, copied from the Renderer's pair at the start of each frame.
    float frame_offset[2] = {0.0f, 0.0f};

    // Window and device.
    SDL_Window* window = nullptr;
    VkInstance instance = VK_NULL_HANDLE;
    VkSurfaceKHR surface = VK_NULL_HANDLE;
    VkPhysicalDevice physical_device = VK_NULL_HANDLE;
    std::uint32_t queue_family = 0;
    VkDevice device = VK_NULL_HANDLE;
    VkQueue queue = VK_NULL_HANDLE;
    VkCommandPool command_pool = VK_NULL_HANDLE;
    VkCommandBuffer frame_commands = VK_NULL_HANDLE;
    VkFence frame_fence = VK_NULL_HANDLE;
    VkSemaphore image_available = VK_NULL_HANDLE;
    std::vector<VkSemaphore> render_finished;    // one per swapchain image; never shrinks
    VkQueryPool timestamp_pool = VK_NULL_HANDLE; // null when the family has no timestamp bits
    float timestamp_period = 1.0f;               // ns per tick
    std::uint64_t timestamp_mask = 0;
    std::uint8_t timestamps_pending = 0;
    std::uint64_t min_uniform_alignment = 256;
    float max_anisotropy = 0.0f; // 0: no anisotropic filtering
    // The largest render target the device takes: its image and framebuffer limits.
    std::uint32_t max_target_width = 4096;
    std::uint32_t max_target_height = 4096;

    RenderSettings settings;

    // Swapchain.
    VkSwapchainKHR swapchain = VK_NULL_HANDLE;
    std::uint32_t surface_format = 0;
    std::uint32_t swapchain_width = 0;
    std::uint32_t swapchain_height = 0;
    std::uint32_t present_mode = 0;
    std::vector<VkImage> swapchain_images;
    std::uint8_t rebuild_needed = 1;
    std::uint32_t depth_format = 0;
    // Set last by a build that made every target, so a build that failed part-way is done again.
    std::uint8_t targets_complete = 0;

    // Render targets, framebuffers and passes.
    std::array<ImageRecord, kTargetCount> targets{};
    std::array<VkFramebuffer, kFramebufferCount> framebuffers{};
    VkRenderPass scene_pass = VK_NULL_HANDLE;
    VkRenderPass screen_pass = VK_NULL_HANDLE;
    VkRenderPass late_pass = VK_NULL_HANDLE;

    // Samplers by key; emptied when the anisotropy changes.
    std::map<std::uint32_t, VkSampler> samplers;

    // Upload batch.
    VkCommandBuffer upload_commands = VK_NULL_HANDLE; // null: no batch open
    BufferRecord staging_ring;
    std::uint64_t staging_offset = 0;
    std::vector<BufferRecord> retired_staging;
    std::uint64_t retired_bytes = 0;

    // Texture images by id.
    std::vector<ImageRecord> textures;
};
