/*
 * Resolves scene texture keys for the draw builders, remembering answers by key, and loads a
 * camera's matrices into the context.
 */
#include "battle/scene/draw_context.h"

#include "battle/scene/texture_key_ids.h"
#include "model/scene_textures.h"

std::int32_t draw_context_texture(const DrawContext& ctx, std::int32_t key)
{
    if (ctx.renderer == nullptr || ctx.texture_cache == nullptr || ctx.texture_names == nullptr)
        return -1;
    // Keys outside the kept range bypass the table, which bounds its growth and keeps negative
    // keys from indexing it.
    if (ctx.texture_ids == nullptr || key < 0 || key >= kTextureKeyKept)
        return scene_texture_by_id(*ctx.renderer, *ctx.texture_cache, *ctx.texture_names, key);
    std::vector<std::int32_t>& ids = ctx.texture_ids->ids;
    if (std::size_t(key) >= ids.size())
        ids.resize(std::size_t(key) + 1, kTextureKeyUnasked);
    // Taken only after the resize, which may move the storage.
    std::int32_t& id = ids[std::size_t(key)];
    if (id == kTextureKeyUnasked)
        id = scene_texture_by_id(*ctx.renderer, *ctx.texture_cache, *ctx.texture_names, key);
    return id;
}

void draw_context_look_through(DrawContext& ctx, const SceneCamera& camera)
{
    ctx.view = camera.view;
    ctx.projection = camera.projection;
    // Must be recomputed whenever view or projection changes, or builders would mix two cameras.
    mat4_multiply(ctx.view_projection, camera.view, camera.projection);
    ctx.eye = camera.eye;
}
