#pragma once

#include <cstdint>
#include <vector>

#include <vulkan/vulkan.h>

#include "render/buffer_record.h"
#include "render/sprite_batch.h"
#include "render/sprite_record.h"

struct Renderer;
struct RendererCore;

// The renderer's 2D path: this frame's sprite records, the batches cut from them, the views
// that frame them and the GPU objects that draw them. Made by the first view or sprite
// submission (also on a renderer that was never started); the GPU objects come with the
// first build.
struct SpriteBatcher {
    static constexpr int kMaxViews = 4;
    static constexpr std::int32_t kMaxVertices = 98'304; // 16,384 sprites
    static constexpr std::uint64_t kVertexBytes = 4'718'592;

    VkPipelineLayout layout = VK_NULL_HANDLE;
    VkPipeline scene_pipeline = VK_NULL_HANDLE;  // inside the scene pass
    VkPipeline sprite_pipeline = VK_NULL_HANDLE; // inside the sprite pass
    VkRenderPass pass = VK_NULL_HANDLE;          // onto the composite target, keeping it
    BufferRecord vertices;                       // mapped, rewritten every frame
    bool disabled = false;                       // a build failed: no sprites for the run

    std::vector<SpriteRecord> records;
    std::vector<SpriteBatch> batches;
    // The records' draw order and the sort's working room, kept to spare allocations.
    std::vector<std::uint32_t> order;
    std::vector<std::uint64_t> sort_keys;

    // Per view x, y, w, h in 640 x 480 units: the frame and the widening rectangle.
    float view_rects[kMaxViews][4] = {};
    float widen_rects[kMaxViews][4] = {};
    std::int32_t view_count = 0;
};

// Step 0 builds the frame's batches and draws those under the scene inside the scene pass the
// frame has begun; steps 1 to 3 draw the layers over it (1: all of them; 2 then 3 when late 3D
// draws go between) in a sprite pass of their own.
void vk_record_sprites(Renderer& renderer, int step);
// The pipelines, the sprite pass and the vertex buffer; false with the SDL error text set.
bool vk_create_sprite_pipeline(RendererCore& core, SpriteBatcher& batcher);
// Frees the batcher and its GPU objects (teardown, with the device idle); nothing without one.
void sprite_batcher_destroy(Renderer& renderer);
