#pragma once

#include <cstdint>

#include "battle/scene/camera_pose.h"

struct World;

// The drawn camera of one view adjusted from its fighter j's state with strength s (the
// camera-shake setting as a factor); the pose is rebuilt every frame, so the additions
// last one frame. Each does nothing unless j is a present, seated fighter of a fight in
// normal play (battle-state code 0, or 7 with the following value 0), s > 0 and, but for
// the sway, the camera is enabled (has_target).

// The target moved by the fighter's camera offset, yaw and pitch turned towards it; in
// state 7 the roll towards the camera's up vector as well.
void camera_follow_update(CameraPose& camera, const World& world, int j, float s);
// The same target offset from the stage's wind vector, in battle phase 2 only; no roll.
void camera_motion_follow(CameraPose& camera, const World& world, int j, float s);
// The roll alone, for cockpit cameras in state 7.
void camera_cockpit_sway(CameraPose& camera, const World& world, int j, float s);

// Whether fighter j's own model is not drawn: its cockpit view (or, in battle phase 2,
// view value e of 0) hides it, after 30 of the 40 switch steps going in, until 9 going out.
bool fighter_hidden_in_view(const World& world, int j, std::int32_t e);
// Whether j's view is its cockpit or is leaving it.
bool fighter_in_cockpit_view(const World& world, int j);
// 1 in steady cockpit view, progress / 40 switching in, 1 - progress / 40 switching out,
// else 0.
float fighter_cockpit_blend(const World& world, int j);
