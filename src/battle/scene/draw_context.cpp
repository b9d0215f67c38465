#include "battle/scene/draw_context.h"

#include "battle/scene/model/scene_textures.h"

std::int32_t draw_context_texture(const DrawContext& ctx, std::int32_t key)
{
    if (ctx.renderer == nullptr || ctx.texture_cache == nullptr || ctx.texture_names == nullptr)
        return -1;
    return scene_texture_by_id(*ctx.renderer, *ctx.texture_cache, *ctx.texture_names, key);
}
