/*
 * Appends effect models and quads to a shared item list, mirrored in z and tinted. fx_model_find
 * looks up the models, while the quads come straight from assets; part_draw_prepare builds the
 * items for both. The model and plain quad draws return the list's size from before the append, so
 * the caller can go on to patch its own items, as decals_draw does.
 */
#include "battle/effects/fx_draws.h"

#include "battle/effects/fx_assets.h"
#include "battle/effects/fx_model_find.h"
#include "battle/effects/fx_space.h"
#include "model/mat4_transform.h"
#include "model/part_draw_prepare.h"

namespace {

constexpr std::uint32_t kFxDrawSecondQuad = 0x8000;
constexpr std::uint32_t kFxDrawQuadFlags = 0x20;
constexpr std::uint32_t kFxDrawFacingFlags = 0x220;

void fx_draws_tint(std::vector<DrawItem>& items, std::size_t from, std::int32_t tint)
{
    for (std::size_t i = from; i < items.size(); ++i)
        items[i].tint = tint;
}

} // namespace

std::size_t fx_model_draw(const FxAssets& assets, std::int32_t id, const Mat4& matrix, std::int32_t bucket,
                          std::uint32_t draw_flags, std::int32_t tint, const Mat4& view,
                          std::vector<DrawItem>& items)
{
    const std::size_t first = items.size();
    const FxModelFound model = fx_model_find(assets, id);
    // An unknown id appends nothing, so first equals items.size() and a caller's loop from it runs
    // zero times.
    if (model.object == nullptr)
        return first;
    part_draw_prepare(*model.object, model.mesh, model.texture_base, mat4_mirror_z(matrix), bucket,
                      draw_flags, view, items);
    // With 12 items before and 3 appended, this tints items 12 to 14 and the caller gets 12.
    fx_draws_tint(items, first, tint);
    return first;
}

std::size_t fx_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix,
                         std::uint32_t draw_flags, std::int32_t tint, std::int32_t bucket, const Mat4& view,
                         std::vector<DrawItem>& items)
{
    const std::size_t first = items.size();
    if (assets.quad_mesh < 0)
        return first;
    const ModelObject& quad = assets.quad[(draw_flags & kFxDrawSecondQuad) != 0 ? 1 : 0];
    part_draw_prepare(quad, assets.quad_mesh, texture, mat4_mirror_z(matrix), bucket,
                      draw_flags | kFxDrawQuadFlags, view, items);
    fx_draws_tint(items, first, tint);
    return first;
}

void fx_facing_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix,
                         std::uint32_t draw_flags, std::int32_t tint, std::int32_t bucket, const Mat4& view,
                         const Vec3f& eye, std::vector<DrawItem>& items)
{
    if (assets.facing_quad_mesh < 0)
        return;
    const Mat4 facing = mat4_facing(mat4_translation_of(matrix), eye, 0.0f, 0.0f, 0.0f);
    Mat4 scaled;
    mat4_scale(scaled, matrix[0], matrix[5], matrix[10]);
    // The matrix scaled is both input and output, so mat4_multiply has to read it fully before
    // writing. The size is applied first, then the turn to the eye and the placing.
    mat4_multiply(scaled, scaled, facing);
    const std::size_t first = items.size();
    part_draw_prepare(assets.facing_quad, assets.facing_quad_mesh, texture, mat4_mirror_z(scaled), bucket,
                      draw_flags | kFxDrawFacingFlags, view, items);
    fx_draws_tint(items, first, tint);
}
