#pragma once

// Wrapping 32-bit sums and differences of vectors, component by component, as the original
// sums wrap. The passes' inner loops call them, so they are inline.

#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"

namespace fixed {

inline Vec3 vec_add(const Vec3& a, const Vec3& b)
{
    return {wrap_add(a.x, b.x), wrap_add(a.y, b.y), wrap_add(a.z, b.z)};
}

inline Vec3 vec_sub(const Vec3& a, const Vec3& b)
{
    return {wrap_sub(a.x, b.x), wrap_sub(a.y, b.y), wrap_sub(a.z, b.z)};
}

} // namespace fixed
