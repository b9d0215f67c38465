#pragma once

#include "battle/scene/draw_snapshot.h"

struct CameraPose;
struct FighterDrawRecord;
struct PosePoint;
struct PoseScene;

// The point in world units: relative to its fighter (slot 0-5 with a valid draw record),
// turned by the fighter's heading, else absolute.
void pose_point_resolve(const PosePoint& point, const FighterDrawRecord (&records)[kDrawFighterCount],
                        float (&out)[3]);
// Yaw and pitch that look from the camera's eye at its target.
void camera_face_target(CameraPose& camera);
// The scene's fixed camera from its eye and look points, recomputed every frame so that
// points tied to a fighter follow it.
void pose_camera_apply(const PoseScene& scene, const FighterDrawRecord (&records)[kDrawFighterCount],
                       CameraPose& camera);
