/*
 * Turns the rows of one stage into draw records. A row passes the zone test, gets a detail level
 * by distance, has that object number turned into a model-set index, and is then prepared from
 * either its animated mesh or the shared one. The set is read and not changed, so the drawn angle
 * and the animated meshes must be up to date before the call.
 */
#include "battle/scene/stage_model_set_draw.h"

#include <cstdint>

#include "battle/scene/stage_zone.h"
#include "model/mat4.h"
#include "model/part_draw_prepare.h"
#include "model/vec3_ops.h"

namespace {

constexpr std::int32_t kStageNotSubmitted = 0x2000000;
constexpr std::int32_t kStageBlinkingKind = 7;
constexpr std::int32_t kStageNoLod = -1;

// The model-set index of a global object number; -1 outside the set.
std::int32_t stage_object_index(const CookedModelSet& set, std::int32_t number)
{
    // Widened to 64 bits so that the subtraction cannot overflow for extreme numbers.
    const std::int64_t index = std::int64_t(number) - set.first_slot;
    return index >= 0 && index < std::int64_t(set.objects.size()) ? std::int32_t(index) : -1;
}

// The detail level's object number by the distance to the object the row's model names.
std::int32_t stage_lod_pick(const StageModelSet& set, const StageObject& row, const Vec3f& camera)
{
    // Distance is measured to row.model, whichever level is then drawn; when the set lacks it
    // there is no centre to measure to, and the first level is used.
    const std::int32_t model = stage_object_index(set.model_set, row.model);
    if (model < 0)
        return row.lods[0];
    const float* centre = set.model_set.objects[std::size_t(model)].centre;
    const float d = vec3_length(vec3_sub(Vec3f{centre[0], centre[1], centre[2]}, camera));
    // A missing level falls back to the next finer one. Lods {10, -1, 12} give 10 between mid and
    // far and 12 from far on, while {10, 11, -1} gives 11 from far on.
    if (d >= set.lod_far) {
        if (row.lods[2] != kStageNoLod)
            return row.lods[2];
        return row.lods[1] != kStageNoLod ? row.lods[1] : row.lods[0];
    }
    if (d >= set.lod_mid && row.lods[1] != kStageNoLod)
        return row.lods[1];
    return row.lods[0];
}

} // namespace

void stage_model_set_draw(const StageModelSet& set, const Vec3f& camera, const SceneCamera& view,
                          std::vector<SceneDrawRecord>& list)
{
    if (set.row == nullptr)
        return;
    const std::int32_t zone = stage_zone_of_position(set.selector, camera);
    for (const StageObject& row : set.row->objects) {
        if (row.zones[zone] == 0)
            continue;
        const std::int32_t index = stage_object_index(set.model_set, stage_lod_pick(set, row, camera));
        if (index < 0)
            continue;
        Mat4 matrix;
        // The value doubles as a speed factor: 2 turns by twice the drawn angle.
        if (row.animate == 1 || row.animate == 2)
            mat4_rotation_y(matrix, float(row.animate) * set.anim.drawn_angle);
        else
            mat4_identity(matrix);
        const std::int32_t flags = row.submit == 0 ? kStageNotSubmitted : 0;
        if (const StageAnimMesh* animated = stage_anim_mesh_find(set.anim, index)) {
            // A blinking mesh goes without the not-submitted bit even when its row has submit 0.
            const std::int32_t extra =
                row.submit == 0 && animated->kind != kStageBlinkingKind ? kStageNotSubmitted : 0;
            part_draw_prepare(animated->copy, animated->mesh, set.texture_base, matrix, row.layer,
                              animated->draw_flags | extra, view, list);
        } else {
            const std::vector<std::int32_t>& meshes = set.meshes.mesh_ids;
            const std::int32_t mesh = std::size_t(index) < meshes.size() ? meshes[std::size_t(index)] : -1;
            part_draw_prepare(set.model_set.objects[std::size_t(index)], mesh, set.texture_base, matrix,
                              row.layer, flags, view, list);
        }
    }
}
