#pragma once

#include "model/mat4.h"
#include "model/vec3f.h"

// A transform at point that faces eye: x across, y up, z towards the eye, moved offset
// along the line from eye to point (a negative offset moves it towards the eye).
Mat4& billboard_matrix_build(Mat4& out, const Vec3f& point, const Vec3f& eye, float offset);
