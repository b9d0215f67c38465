#pragma once

struct RendererCore;

// The built-in textures and buffers of the screen passes (start-up).
bool builtin_resources_create(RendererCore& core);
// The frame staging ring and its upload list.
bool frame_staging_create(RendererCore& core);
void frame_staging_destroy(RendererCore& core);
// The resume target, made again with every swapchain build after the framebuffers.
bool vk_create_resume_target(RendererCore& core);
void vk_destroy_resume_target(RendererCore& core);
// Meshes and images released during the run, destroyed once no frame can use them.
void renderer_destroy_released(RendererCore& core);
// The sprite batcher and its GPU objects.
void sprite_batcher_destroy(RendererCore& core);
