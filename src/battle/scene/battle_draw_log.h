#pragma once

#include <cstdint>

#include "battle/scene/camera_pose.h"
#include "battle/scene/frame_lighting.h"
#include "battle/scene/frame_settings.h"

// What the last frame of a fight asked the scene and the HUD to draw; the scene and
// HUD drawing read it until they draw for themselves.
struct BattleDrawLog {
    static constexpr int kFighters = 6;

    std::int32_t frames = 0; // scene draws asked for
    bool split = false;      // one view per seat
    std::int32_t views = 0;
    CameraPose camera; // the single view's, interpolated and adjusted
    // The single view's lighting and settings; the lighting points into the scenery's
    // table, valid while the fight's scenery lives.
    FrameLighting lighting;
    FrameSettings settings;
    float view_time = 0.0f;
    float alpha = 0.0f;
    std::int32_t adjustment = 0;   // a CameraAdjustment
    std::int32_t adjust_slot = -1; // seat 0's fighter, whose shake and sway apply; -1 none
    float adjust_shake = 0.0f;     // the camera-shake setting as a factor
    bool hud_attached = false;     // the effects' attached models read the HUD
    std::uint8_t drawn[kFighters] = {};
    std::uint8_t hidden[kFighters] = {}; // hidden in the view, as fighter_hidden_in_view says
    std::int32_t hidden_camera = -1;     // replay camera the fighters are hidden from; -1 none
    bool listener_set = false;
    bool safe_area = false;
    std::int32_t hud_frames = 0;
    std::int32_t hud_views = 0; // 0 when no HUD was drawn
    CameraPose hud_camera;
    float hud_shake = 0.0f;
    std::uint64_t hud_ns = 0; // time spent in the HUD draws
};
