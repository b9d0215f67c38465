#pragma once

struct RendererCore;

// The descriptor-set layouts, pipeline layout, pool and shader buffers (start-up).
bool vk_create_layouts(RendererCore& core);
// Resets the descriptor pool and makes the frame and draw sets again.
bool vk_alloc_frame_sets(RendererCore& core);
// Teardown: pipelines, samplers, shader modules, shader interface, then the render passes.
void vk_destroy_pipelines(RendererCore& core);
