#pragma once

// The battle camera: which camera the main picture and each seat's view show, chosen
// once per tick and written into the two draw snapshots, and the field-of-view terms
// the drawing and the HUD use.

#include <cstdint>

#include "battle/camera/camera_rig.h"
#include "battle/scene/camera_pose.h"

struct FightView;
struct PackFile;
struct SceneCameraEntry;
struct StageCameraTables;
struct World;

// Camera modes kept with each pose; equal modes on consecutive ticks are one shot.
inline constexpr std::int32_t kCameraModeNone = -1;
inline constexpr std::int32_t kCameraModeSimulation = 0;
inline constexpr std::int32_t kCameraModeScene = 100;      // + scene number
inline constexpr std::int32_t kCameraModeFollow = 200;     // + followed slot
inline constexpr std::int32_t kCameraModePilotScene = 300; // + slot
inline constexpr std::int32_t kCameraModeRail = 400;       // + 64 slot + rail point
inline constexpr std::int32_t kCameraModeEstablish = 1000;
inline constexpr std::int32_t kCameraModeReplay = 1100;     // + replay camera type
inline constexpr std::int32_t kCameraModeReplayRail = 1105; // + 8 rail point

// A slot's scene-camera request as the battle-state machine leaves it.
struct SlotSceneState {
    std::int32_t remaining = 0; // 16.16 ticks
    std::int32_t offset[3] = {};
    std::int32_t angle = 0; // 2^32 units per turn
};

// The pose every camera starts from: all zero but fov 52 and blend 1.
CameraPose camera_pose_cleared(std::uint8_t has_target);

float fov_vertical_from_setting(int setting);
// Adds the user's field-of-view widening to the pose as far as the mode takes it.
void camera_fov_blend(CameraPose& pose, std::int32_t mode, int setting);
float hud_fov_scale(float fov_delta);
bool camera_rig_mode_is_1100(const CameraRig& rig);

void camera_rail_sample(CameraPose& pose, const CameraSampleRequest& request);
void camera_scene_sample(CameraPose& pose, const SceneCameraEntry& scene, const SlotSceneState& state);
// The slot's scene camera on base; the mode, 0 when the slot has none.
std::int32_t scene_camera_for_slot(const StageCameraTables& tables, const World& world, std::int32_t slot,
                                   const CameraPose& base, CameraPose& out);
void rail_camera(CameraPose& pose, CameraRig& rig, const StageCameraTables& tables, const World& world,
                 std::int32_t slot, float max_distance);
void camera_track_pose(CameraPose& pose, CameraRig& rig, const StageCameraTables& tables, const World& world,
                       std::int32_t slot, std::int32_t type);
// The scene-camera tables, read from core once per run; missing ones are reported
// ("scene cameras: ...") and the fight goes on without scene cameras.
void battle_camera_tables_load(StageCameraTables& tables, const PackFile& core);
// Chooses this tick's cameras and writes them into the view's two snapshots.
void place_battle_cameras(CameraRig& rig, const StageCameraTables& tables, FightView& view,
                          const World& world);
