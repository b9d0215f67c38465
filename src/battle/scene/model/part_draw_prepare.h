#pragma once

#include <cstdint>
#include <vector>

#include "battle/scene/model/mat4.h"
#include "battle/scene/model/scene_camera.h"
#include "battle/scene/model/scene_draw_record.h"

struct ModelObject;

// Appends the draw of a whole object: its world transform (its first node's local transform
// under transform), its depth from the view's eye, list kind layer, extra word flags and the
// texture base its sections' texture slots count from. Nothing for an object without nodes.
// The caller may patch the texture override and colour of what was appended.
void part_draw_prepare(const ModelObject& object, std::int32_t mesh, std::int32_t texture_base,
                       const Mat4& transform, std::int32_t layer, std::int32_t flags, const SceneCamera& view,
                       std::vector<SceneDrawRecord>& list);
