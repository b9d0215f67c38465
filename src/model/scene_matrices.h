#pragma once

#include "model/mat4.h"
#include "model/scene_camera.h"
#include "model/vec3f.h"
#include "world/fixed/fixed_frame.h"

struct ModelNode;

// A model node's local transform T * Rz * Ry * Rx * S: scaled, turned about x, y and z in that
// order, then moved.
Mat4& part_local_matrix_build(Mat4& out, const ModelNode& node);
// The view (looking along +z from eye with yaw and pitch, then rolled) and the projection
// (vertical field of view in degrees; depth 0.1 maps to 0, 10000 to 1) of a camera.
SceneCamera& camera_view_matrix_build(SceneCamera& out, const Vec3f& eye, float yaw, float pitch,
                                      float aspect, float fov, float roll);
// A simulation transform (16.16 axis columns and origin) as a float matrix.
Mat4& mat4_from_fixed(Mat4& out, const FixedFrame& fixed);
