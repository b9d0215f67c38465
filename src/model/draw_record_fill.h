#pragma once

#include <cstdint>

#include "model/mat4.h"
#include "model/scene_draw_record.h"

// Writes the common part of the record (everything from the item on): the item, kind 1, the
// mesh, the texture override, the transform, the extra word and an untinted colour; the rest
// of that part is zero. The list's kind word and depth are left as they are.
SceneDrawRecord& draw_record_fill(SceneDrawRecord& record, SceneDrawItem item, std::int32_t mesh,
                                  std::int32_t texture_override, const Mat4& transform, std::int32_t extra);
