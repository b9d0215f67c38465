#pragma once

#include <array>
#include <cstdint>

#include "model/mat4.h"
#include "model/scene_camera.h"
#include "model/scene_texture_cache.h"
#include "model/texture_name_map.h"
#include "model/vec3f.h"

struct FrameLighting;
struct Renderer;
struct TextureKeyIds;

// What the command builders of one view read: the renderer and texture lookups, the view's
// lighting and matrices, the bucket being built and the scene's special textures.
struct DrawContext {
    Renderer* renderer = nullptr;
    SceneTextureCache* texture_cache = nullptr;
    const TextureNameMap* texture_names = nullptr;
    // The frame's ids of keys already asked through this cache and map; none: every lookup by name.
    TextureKeyIds* texture_ids = nullptr;
    const FrameLighting* lighting = nullptr; // the view's copy
    Mat4 view{};
    Mat4 projection{};
    Mat4 view_projection{}; // mat4_multiply(view, projection)
    Vec3f eye;
    std::int32_t pass_kind = 0; // the bucket being built
    std::uint8_t point_lights_on = 1;
    std::int32_t bump_texture = -1; // texture ids; -1 none
    std::int32_t reflect_texture_a = -1;
    std::int32_t reflect_texture_b = -1;
    float time = 0.0f; // (frame time / 2) / 30
    std::int32_t rainbow_texture = -1;
    std::array<float, 4> view_rect = {0.0f, 0.0f, 640.0f, 480.0f}; // x, y, width, height on 640 x 480
};

// The scene texture of key through the context's cache; -1 when it has none (or no cache).
// Kept in the context's key ids, when it has them, after the first ask of the frame.
std::int32_t draw_context_texture(const DrawContext& ctx, std::int32_t key);

// The camera's view, projection and eye, and their product, which the builders read together.
void draw_context_look_through(DrawContext& ctx, const SceneCamera& camera);
