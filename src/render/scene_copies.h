#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <vulkan/vulkan.h>

#include "render/image_record.h"

struct Renderer;
struct RendererCore;

// A rectangle of the 640 x 480 base frame: x, y, w, h.
using BaseRect = std::array<float, 4>;
inline constexpr BaseRect kFullFrame = {0.0f, 0.0f, 640.0f, 480.0f};
inline constexpr BaseRect kSafeArea = {32.0f, 16.0f, 576.0f, 448.0f};

// The corners one blit copies between, in texels of the scene target and of the destination.
struct BlitCorners {
    std::array<std::int32_t, 2> source0{};
    std::array<std::int32_t, 2> source1{};
    std::array<std::int32_t, 2> destination0{};
    std::array<std::int32_t, 2> destination1{};
};
// With fit_43 the base frame is the centred 4:3 part of the scene target.
BlitCorners scene_blit_corners(std::int32_t scene_width, std::int32_t scene_height, bool fit_43,
                               const BaseRect& source, std::int32_t destination_width,
                               std::int32_t destination_height, const BaseRect& destination);
// What the resume copy takes from the scene and where it puts it: the occupied rectangle (the
// scene rectangle, or with views their bounding box) into the safe area when it reaches
// outside it, otherwise the full frame into the full image.
struct ResumeCopy {
    BaseRect source = kFullFrame;
    BaseRect destination = kFullFrame;
};
ResumeCopy resume_copy_rects(const BaseRect& scene, std::span<const BaseRect> views);

// The grab and resume images and the pass and framebuffer that go on after a grab (every
// swapchain build, after the framebuffers); false with the SDL error text set.
bool vk_create_resume_target(RendererCore& core);
void vk_destroy_resume_target(RendererCore& core);
// Copies part of the scene colour target into the image, both shader-readable before and after.
void blit_scene_region(RendererCore& core, VkCommandBuffer commands, const ImageRecord& destination,
                       const BaseRect& source, const BaseRect& destination_rect);
// Inside the scene pass: ends it, copies the scene so far into the grab image (texture -3) and
// goes on in the resume pass with colour and depth kept. The caller binds its state again.
void vk_scene_grab(RendererCore& core, VkCommandBuffer commands);
// The first step of the soft-focus chain: the scene into the resume image (texture -4).
void vk_resume_image_copy(RendererCore& core, VkCommandBuffer commands, const BaseRect& scene,
                          std::span<const BaseRect> views);
// When the frame flag is set and the default texture exists: the composite target onto it.
void vk_default_texture_copy(RendererCore& core, VkCommandBuffer commands);

// The texture that shows the last finished frame, made on first request once the targets
// exist; the same id from then on. -1 before the first swapchain build, on failure or for a
// renderer that was never started.
std::int32_t renderer_default_texture(Renderer& renderer);
// Non-zero: the default texture takes a copy of every frame. Nothing without a started renderer.
void renderer_set_frame_flag(Renderer& renderer, std::int32_t flag);
