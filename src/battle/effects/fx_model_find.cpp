/*
 * Looks up an object by id and gathers what a draw needs. The result points into assets, so it
 * must not be kept once the model sets change.
 */
#include "battle/effects/fx_model_find.h"

#include "battle/effects/fx_assets.h"

FxModelFound fx_model_find(const FxAssets& assets, std::int32_t id)
{
    for (const FxObjectRef& ref : assets.objects) {
        if (ref.id != id)
            continue;
        if (ref.model_set < 0 || std::size_t(ref.model_set) >= assets.model_sets.size())
            return {};
        const LoadedModelSet& set = assets.model_sets[std::size_t(ref.model_set)];
        const std::size_t k = std::size_t(ref.object);
        if (ref.object < 0 || k >= set.set.objects.size())
            return {};
        // The mesh list can be shorter than the object list.
        return FxModelFound{&set.set.objects[k], k < set.meshes.mesh_ids.size() ? set.meshes.mesh_ids[k] : -1,
                            set.texture_base};
    }
    return {};
}
