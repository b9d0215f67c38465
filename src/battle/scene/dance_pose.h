#pragma once

#include "model/mat4.h"

struct DanceMotion;
struct PoseRequest;
struct SceneFighter;

// The pose request of a fighter dancing at time (ticks, any value: the dance loops): the
// idle clip's request with the dance's clips as its motion and its root placed by base
// and the root channels, turned about y, then x, then z, then moved.
void dance_pose(PoseRequest& out, const DanceMotion& dance, const SceneFighter& fighter, const Mat4& base,
                float time);
// The root's rotation x, y, z and translation x, y, z at time: every root channel's value
// between the frames on either side, summed by component.
void dance_root_sums(const DanceMotion& dance, float time, float (&sums)[6]);
// Where time falls in the dance's frames, in [0, ticks).
float dance_frame_position(const DanceMotion& dance, float time);
