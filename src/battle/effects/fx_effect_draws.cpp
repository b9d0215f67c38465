/*
 * Draws effect models and quads for callers that need to find their own items afterwards. Both
 * draws note the list's size, let part_draw_prepare append the mirrored part, tint the new items
 * and return the noted size. Each early exit returns it as well, which gives the caller an empty
 * range.
 */
#include "battle/effects/fx_effect_draws.h"

#include "battle/effects/fx_assets.h"
#include "battle/effects/fx_space.h"
#include "battle/scene/model/part_draw_prepare.h"

namespace {

constexpr std::uint32_t kPassQuadSecondCopy = 0x8000;
constexpr std::uint32_t kPassQuadTinted = 0x20;

void pass_items_tint(std::vector<DrawItem>& items, std::size_t first, std::uint32_t tint)
{
    // The cast keeps the bits: 0xFFFFFFFF is stored as -1.
    for (std::size_t i = first; i < items.size(); ++i)
        items[i].tint = std::int32_t(tint);
}

} // namespace

std::size_t fx_pass_model_draw(const FxAssets& assets, std::int32_t id, const Mat4& matrix,
                               std::int32_t bucket, std::uint32_t draw_flags, std::uint32_t tint,
                               const Mat4& view, std::vector<DrawItem>& items)
{
    const std::size_t first = items.size();
    for (const FxObjectRef& ref : assets.objects) {
        if (ref.id != id)
            continue;
        // A matching reference with a bad index ends the search, so a later one with the same id
        // is never drawn in its place.
        if (ref.model_set < 0 || std::size_t(ref.model_set) >= assets.model_sets.size())
            return first;
        const LoadedModelSet& set = assets.model_sets[std::size_t(ref.model_set)];
        if (ref.object < 0 || std::size_t(ref.object) >= set.set.objects.size())
            return first;
        const std::size_t k = std::size_t(ref.object);
        // An object without an entry in the mesh list is still prepared, with mesh -1.
        const std::int32_t mesh = k < set.meshes.mesh_ids.size() ? set.meshes.mesh_ids[k] : -1;
        part_draw_prepare(set.set.objects[k], mesh, set.texture_base, mat4_mirror_z(matrix), bucket,
                          draw_flags, view, items);
        pass_items_tint(items, first, tint);
        return first;
    }
    return first;
}

std::size_t fx_pass_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix,
                              std::uint32_t draw_flags, std::uint32_t tint, std::int32_t bucket,
                              const Mat4& view, std::vector<DrawItem>& items)
{
    const std::size_t first = items.size();
    if (assets.quad_mesh < 0)
        return first;
    const ModelObject& quad = assets.quad[(draw_flags & kPassQuadSecondCopy) != 0 ? 1 : 0];
    // Flag 0x20 is added whatever the caller passes, and 0x8000 stays set when it chose the second
    // quad.
    part_draw_prepare(quad, assets.quad_mesh, texture, mat4_mirror_z(matrix), bucket,
                      draw_flags | kPassQuadTinted, view, items);
    pass_items_tint(items, first, tint);
    return first;
}
