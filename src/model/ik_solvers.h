#pragma once

// Legs and arms reach for their targets with straight bones along their joints' x axes,
// bending in the plane of the aimed joint's x and y axes.

#include "model/mat4.h"
#include "model/vec3f.h"

// Below this bone length or reach a chain lies straight: the law of cosines would divide
// by it.
inline constexpr float kIkShortest = 1.0e-5f;

// out = joint turned about its z axis and then its new y axis until its x axis points at
// the target; the target's distance from the joint. A target at the joint turns nothing.
float ik_aim(const Vec3f& target, const Mat4& joint, Mat4& out);
// One bone of length: j1 the aimed root, j2 its end.
void ik_one_bone(const Vec3f& target, const Mat4& root, float length, Mat4& j1, Mat4& j2);
// Upper bone j1 and lower bone j2 reaching for the target, j3 the lower bone's end; out of
// reach (or with a bone or the reach too short to solve) the chain lies straight towards
// the target. bend_positive chooses the side the middle joint bends to.
void ik_two_bone(const Vec3f& target, const Mat4& root, float upper, float lower, bool bend_positive,
                 Mat4& j1, Mat4& j2, Mat4& j3);
