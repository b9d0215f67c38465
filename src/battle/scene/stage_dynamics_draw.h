#pragma once

#include <cstdint>
#include <vector>

#include "model/mat4.h"
#include "model/scene_camera.h"
#include "model/scene_draw_record.h"
#include "model/vec3f.h"

struct Renderer;
struct StageObjects;

// The stage's moving objects for one view, blended between the last two ticks by t: the
// props, the supply craft, the crates with their glows, the moon at night and the sky craft.
// eye is where the glows and the moon face.
void stage_dynamics_draw(StageObjects& objects, Renderer& renderer, const SceneCamera& view, const Vec3f& eye,
                         std::vector<SceneDrawRecord>& list, float t);
// One object of the loaded model sets by global number: its own mesh unless mesh_override is
// 0 or more; texture_override and colour are written into every record it adds. Nothing for
// a number no set holds.
void stage_object_draw(const StageObjects& objects, std::int32_t number, const Mat4& transform,
                       std::int32_t layer, std::int32_t flags, const SceneCamera& view,
                       std::vector<SceneDrawRecord>& list, std::int32_t mesh_override,
                       std::int32_t texture_override, std::int32_t colour);
