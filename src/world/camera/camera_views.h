#pragma once

// The views of the fighter camera's modes: 0 cockpit, 1 chase, 2 left, 3 high right,
// 4 front, 5 the stage's rail points.

#include <cstdint>

#include "world/camera/camera_view.h"
#include "world/fighter/fighter_slot.h"

struct BattleData;
struct StageState;

inline constexpr std::int32_t kCameraCockpit = 0;
inline constexpr std::int32_t kCameraChase = 1;
inline constexpr std::int32_t kCameraLeft = 2;
inline constexpr std::int32_t kCameraHighRight = 3;
inline constexpr std::int32_t kCameraFront = 4;
inline constexpr std::int32_t kCameraRail = 5;

// The camera's forward, up and right axes from its yaw and pitch.
struct CameraAxes {
    fixed::Vec3 forward;
    fixed::Vec3 up;
    fixed::Vec3 right;
};
CameraAxes camera_axes(const FighterCamera& camera);

// a w + b (1.0 - w) per component.
fixed::Vec3 point_blend(const fixed::Vec3& a, const fixed::Vec3& b, std::int32_t w);

CameraView camera_cockpit_view(const FighterSlot& fighter, const BattleData& data);
CameraView camera_chase_view(const FighterSlot& fighter, const BattleData& data);
CameraView camera_fixed_view(const FighterSlot& fighter, std::int32_t mode);
// The view of a mode; the rail mode keeps its choice in the camera.
CameraView camera_view_eval(FighterSlot& fighter, const BattleData& data, const StageState* stage,
                            std::int32_t mode);
// The rail zone 0..4 of a 16.16 point on a stage.
std::int32_t camera_rail_zone(std::int32_t stage, const fixed::Vec3& point);
// The same without the rail, for the battle camera outside the simulation.
CameraView camera_track_eval(const FighterSlot& fighter, const BattleData& data, std::int32_t mode);
