/*
 * Places an object's first node under the caller's transform, fills a draw record from the result
 * and appends it to the list.
 */
#include "battle/scene/model/part_draw_prepare.h"

#include "battle/scene/model/draw_record_fill.h"
#include "battle/scene/model/mat4_transform.h"
#include "battle/scene/model/scene_matrices.h"
#include "battle/scene/model/vec3_ops.h"
#include "packs/cooked_model_set.h"

void part_draw_prepare(const ModelObject& object, std::int32_t mesh, std::int32_t texture_base,
                       const Mat4& transform, std::int32_t layer, std::int32_t flags, const SceneCamera& view,
                       std::vector<SceneDrawRecord>& list)
{
    if (object.nodes.empty())
        return;
    Mat4 local;
    part_local_matrix_build(local, object.nodes.front());
    Mat4 world;
    // The node's own transform is applied first and the caller's second, so transform moves the
    // object as a whole.
    mat4_multiply(world, local, transform);
    SceneDrawRecord record;
    draw_record_fill(record, &object, mesh, -1, world, flags);
    record.list_kind = layer;
    // Measured to the origin of the world matrix, not to the bounds of the mesh.
    record.depth = vec3_length(vec3_sub(mat4_translation_of(world), view.eye));
    record.texture_base = texture_base;
    list.push_back(record);
}
