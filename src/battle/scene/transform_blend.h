#pragma once

#include "battle/scene/quat.h"
#include "model/mat4.h"

// The rotation of m's upper-left 3x3.
Quat quat_from_matrix(const Mat4& m);
// A rigid blend from a (fraction 0) to b (1): the rotations by a normalised linear blend
// along the shorter arc, the translations linearly. Any scale in a or b is lost.
Mat4& transform_blend(Mat4& out, const Mat4& a, const Mat4& b, float fraction);
