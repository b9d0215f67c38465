#pragma once

#include <vector>

#include "battle/scene/stage_model_set.h"
#include "model/scene_camera.h"
#include "model/scene_draw_record.h"
#include "model/vec3f.h"

// The stage row's objects for one view seen from camera: only those of the camera's area
// zone, each at the detail level its distance picks, turning ones turned by the drawn angle,
// animated ones from their own meshes.
void stage_model_set_draw(const StageModelSet& set, const Vec3f& camera, const SceneCamera& view,
                          std::vector<SceneDrawRecord>& list);
