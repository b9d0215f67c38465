#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <vulkan/vulkan.h>

#include "render/buffer_record.h"
#include "render/frame_upload.h"
#include "render/image_record.h"
#include "render/mesh_slot.h"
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

    // Shader interface: set layouts (frame, draw, texture), pipeline layout, pool, the frame
    // and draw sets, and the four mapped buffers behind the first two sets.
    VkDescriptorSetLayout frame_set_layout = VK_NULL_HANDLE;
    VkDescriptorSetLayout draw_set_layout = VK_NULL_HANDLE;
    VkDescriptorSetLayout texture_set_layout = VK_NULL_HANDLE;
    VkPipelineLayout pipeline_layout = VK_NULL_HANDLE;
    VkDescriptorPool descriptor_pool = VK_NULL_HANDLE;
    VkDescriptorSet frame_set = VK_NULL_HANDLE;
    VkDescriptorSet draw_set = VK_NULL_HANDLE;
    BufferRecord frame_uniforms;
    BufferRecord draw_uniforms;
    BufferRecord draw_storage;
    BufferRecord instance_stream;

    // Shader modules by file name (null: the file failed once) and pipelines by packed key;
    // both live until teardown.
    std::map<std::string, VkShaderModule> shader_modules;
    std::map<std::uint64_t, VkPipeline> pipelines;

    // Samplers by key; emptied when the anisotropy changes.
    std::map<std::uint32_t, VkSampler> samplers;
    // Texture sets by their four slots' ids and sampler keys; emptied by every pool reset.
    std::map<std::array<std::int32_t, 8>, VkDescriptorSet> texture_sets;

    // Upload batch.
    VkCommandBuffer upload_commands = VK_NULL_HANDLE; // null: no batch open
    BufferRecord staging_ring;
    std::uint64_t staging_offset = 0;
    std::vector<BufferRecord> retired_staging;
    std::uint64_t retired_bytes = 0;

    // Meshes and textures by id, their free ids (last freed first) and scope tags, and what was
    // released but may still be read by the frame in flight.
    std::vector<MeshSlot> meshes;
    std::vector<std::int32_t> mesh_free;
    std::vector<std::int32_t> mesh_scopes;
    std::vector<ImageRecord> textures;
    std::vector<std::int32_t> texture_free;
    std::vector<std::int32_t> texture_scopes;
    std::int32_t scope = 0; // the ResourceScope new meshes and textures get
    std::vector<MeshSlot> released_meshes;
    std::vector<ImageRecord> released_images;

    // Frame upload queue: a mapped ring used as two halves, one per frame, and the copies
    // queued for the head of the next frame.
    BufferRecord frame_staging;
    std::uint32_t frame_half = 0;
    std::uint64_t frame_staging_offset = 0; // inside the half
    std::vector<FrameUpload> frame_uploads;

    // Scene grab and resume images with the pass that goes on drawing after a grab, and the
    // default texture (a copy of the finished frame) with the flag that asks for it.
    ImageRecord grab_image;
    ImageRecord resume_image;
    VkRenderPass resume_pass = VK_NULL_HANDLE;
    VkFramebuffer resume_framebuffer = VK_NULL_HANDLE;
    std::int32_t default_texture = -1;
    std::int32_t frame_flag = 0;

    // The screen passes' own textures (ids -13 and -14), their staging buffer and the vertex
    // buffer of fixed screen quads.
    ImageRecord wave_texture;
    ImageRecord colour_ramp;
    BufferRecord builtin_staging;
    BufferRecord builtin_vertices;

    // This frame's scene records: pipeline, texture set and uniform offset of each, and whether
    // its uniform data found room; the uniform cursor the screen passes go on from.
    std::vector<VkPipeline> record_pipelines;
    std::vector<VkDescriptorSet> record_sets;
    std::vector<std::uint32_t> record_offsets;
    std::vector<std::uint8_t> record_fits;
    std::uint64_t uniform_cursor = 0;

    // The one-pixel depth probe: the point asked for (x below 0: none), its readback buffer and
    // the depth read last.
    float probe_point[2] = {-1.0f, -1.0f};
    BufferRecord probe_readback;
    std::uint8_t probe_pending = 0;
    float probe_depth = 0.0f;

    // Set by a swapchain build that found the surface without area (a minimised window).
    std::uint8_t surface_empty = 0;
};
