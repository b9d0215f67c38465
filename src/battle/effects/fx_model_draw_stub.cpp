/*
 * Finds the first object reference with the wanted id, lets part_draw_prepare append its items and
 * then tints them. A reference that points outside the loaded sets ends the search with nothing
 * drawn.
 */
#include "battle/effects/fx_assets.h"
#include "battle/effects/fx_model_draw.h"
#include "battle/effects/fx_space.h"
#include "battle/scene/model/part_draw_prepare.h"

void fx_model_draw(const FxAssets& assets, std::int32_t model, const Mat4& matrix, std::int32_t bucket,
                   std::uint32_t draw_flags, std::int32_t tint, const Mat4& view,
                   std::vector<DrawItem>& items)
{
    for (const FxObjectRef& ref : assets.objects) {
        if (ref.id != model)
            continue;
        if (ref.model_set < 0 || std::size_t(ref.model_set) >= assets.model_sets.size())
            return;
        const LoadedModelSet& s = assets.model_sets[std::size_t(ref.model_set)];
        const std::size_t k = std::size_t(ref.object);
        if (ref.object < 0 || k >= s.set.objects.size())
            return;
        // -1 stands for no mesh when the set has fewer meshes than objects.
        const std::int32_t mesh = k < s.meshes.mesh_ids.size() ? s.meshes.mesh_ids[k] : -1;
        // Marks where the new items begin, so those already in the list keep their tint.
        const std::size_t first = items.size();
        part_draw_prepare(s.set.objects[k], mesh, s.texture_base, mat4_mirror_z(matrix), bucket, draw_flags,
                          view, items);
        for (std::size_t i = first; i < items.size(); ++i)
            items[i].tint = tint;
        return;
    }
}
