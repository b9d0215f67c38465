#pragma once

#include <cstdint>
#include <initializer_list>

#include "battle/effects/fx_assets.h"
#include "model/mat4.h"
#include "model/vec3f.h"

namespace fx_pass_test {

// A one-part object of one opaque section over one quad; its part's place is the origin.
inline ModelObject pass_object()
{
    ModelObject object;
    for (int v = 0; v < 4; ++v)
        object.vertices.push_back(ModelVertex{{float(v & 1), float(v >> 1), 0.0f},
                                              {0, 0, 1},
                                              {255, 255, 255, 255},
                                              {float(v & 1), float(v >> 1)}});
    object.indices = {0, 1, 2, 2, 1, 3};
    ModelSection section;
    section.first_triangle = 0;
    section.triangle_count = 2;
    object.sections.push_back(section);
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    object.nodes.push_back(node);
    return object;
}

// One model set holding an object for each id (mesh 100 + its index), texture base 7, and
// the assets marked loaded.
inline void pass_assets(FxAssets& assets, std::initializer_list<std::int32_t> ids)
{
    LoadedModelSet set;
    set.texture_base = 7;
    for (const std::int32_t id : ids) {
        assets.objects.push_back(FxObjectRef{id, 0, std::int32_t(set.set.objects.size())});
        set.meshes.mesh_ids.push_back(100 + std::int32_t(set.set.objects.size()));
        set.set.objects.push_back(pass_object());
    }
    assets.model_sets.push_back(std::move(set));
    assets.loaded = true;
}

inline Vec3f pass_translation(const Mat4& m)
{
    return {m[12], m[13], m[14]};
}

} // namespace fx_pass_test
