#pragma once

#include "model/mat4.h"
#include "model/vec3f.h"

// Whether a model-space box (centre, half extents) under world may show through
// view_projection: a box of three zero half extents always does; otherwise it is out only
// when all eight corners lie beyond one clip plane.
bool box_in_view(const Vec3f& centre, const Vec3f& half, const Mat4& world, const Mat4& view_projection);
// The same test with world x view_projection given: an item's primitives share its product.
bool box_in_clip(const Vec3f& centre, const Vec3f& half, const Mat4& world_view_projection);
// Strictly inside on every axis.
bool point_in_box(const Vec3f& point, const Vec3f& centre, const Vec3f& half);
