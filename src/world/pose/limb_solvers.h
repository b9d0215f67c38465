#pragma once

// Legs are solved, not played back: a chain of one or two straight bones along their
// frames' x axes is turned to reach a target, bending in the plane of the root frame's
// x and y axes.

#include <cstdint>

#include "world/fixed/fixed_frame.h"
#include "world/fixed/fixed_point.h"

// The frame turned about its z axis, then its new y axis, until its x axis points at the
// target; distance is how far the target lies from the origin (0 leaves the frame as is).
FixedFrame frame_aim_at(const fixed::Vec3& target, const FixedFrame& frame, std::int32_t& distance);
// Cosine and sine of the angle between sides a and b of a triangle with third side c.
void triangle_angle(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t& cosine, std::int32_t& sine);
// K aimed at the target from P; E is K moved by the bone length.
void one_bone_solve(const fixed::Vec3& target, const FixedFrame& frame, std::int32_t length, FixedFrame& k,
                    FixedFrame& e);
// Upper bone K, lower bone A and its end F reaching for the target; out of reach the
// chain lies straight. bend mirrors the middle joint to the other side.
void two_bone_solve(const fixed::Vec3& target, const FixedFrame& frame, std::int32_t upper,
                    std::int32_t lower, std::uint8_t bend, FixedFrame& k, FixedFrame& a, FixedFrame& f);
