#pragma once

#include <cstdint>

#include "battle/scene/model/mat4.h"
#include "battle/scene/model/vec3f.h"

// A rotation whose local y axis points along direction (mode 1 flattens it first), so
// effects built along +y leave along it. Fills out and returns it.
Mat4& fx_orientation(Mat4& out, std::int32_t mode, const Vec3f& direction);
// The same in mode 0.
Mat4& fx_orientation_plain(Mat4& out, const Vec3f& direction);
