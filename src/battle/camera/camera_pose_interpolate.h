#pragma once

#include <cstdint>

struct CameraPose;
struct FightView;

// A camera between its previous (fraction 0) and current (1) pose: resampled from its
// scene camera when both poses are on the same one, else blended as eye and target
// (or eye, yaw and pitch when the current pose has no target).
void camera_pair_interpolate(CameraPose& out, const CameraPose& previous, const CameraPose& current,
                             float fraction);
// The main camera between the view's two snapshots.
void camera_pose_interpolate(CameraPose& out, const FightView& view, float fraction);
// Split-screen view camera view (outside 0..3: view 0) between the two snapshots.
void view_camera_interpolate(CameraPose& out, const FightView& view, std::int32_t index, float fraction);
