#pragma once

#include <cstdint>

#include "model/mat4.h"
#include "model/vec3f.h"

// A rotation whose local y axis points along direction: [Y | Z | X | 0] with X = up x d and
// Z = X x Y. Mode 1 flattens the direction's height to a tenth first.
Mat4& fx_orientation(Mat4& out, std::int32_t mode, const Vec3f& direction);
// The same with mode 0.
Mat4& fx_orientation_plain(Mat4& out, const Vec3f& direction);
