#pragma once

// Rigid 3x4 frames in 16.16 and the rotations between them: what the skeleton walk,
// the limb solvers and the weapon mounts place joints with. Every rounding here is part
// of the result, because frames reach the muzzles and so the world-state hash.

#include <cstdint>

#include "world/fixed/fixed_frame.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/fixed_quat.h"

// Parent times child: one saturating rounding per entry, origins added with wrap.
FixedFrame frame_compose(const FixedFrame& parent, const FixedFrame& child);
// Rz(c) Ry(b) Rx(a) into the axes of out; its origin is left as it was.
void rotation_from_angles(std::uint32_t a, std::uint32_t b, std::uint32_t c, FixedFrame& out);
// The frame moved by d along its own x axis.
FixedFrame frame_advance_x(const FixedFrame& frame, std::int32_t d);
// The unit quaternion of a frame's rotation.
FixedQuat quat_from_frame(const FixedFrame& frame);
// The rotation of a quaternion into the axes of out; its origin is left as it was.
void frame_from_quat(const FixedQuat& q, FixedFrame& out);
// Length 65536; a zero (or overflowing) quaternion gives the identity.
FixedQuat quat_normalize(const FixedQuat& q);
// Spherical interpolation from q0 (t = 0) to q1 (t = 65536), linear for small angles.
FixedQuat quat_slerp(const FixedQuat& q0, const FixedQuat& q1, std::int32_t t);
// Origins lerped, rotations slerped: A at t = 0, B at t = 65536.
FixedFrame frame_blend(const FixedFrame& a, const FixedFrame& b, std::int32_t t);

// A unit vector in 16.16: the square sum scaled up by a power of four to 61 or 62
// significant bits (the components by the matching power of two), each component then
// divided by its root with rounding. Components must fit 32 bits; zero stays zero.
fixed::Vec3 unit_by_square_sum(std::int64_t x, std::int64_t y, std::int64_t z);
