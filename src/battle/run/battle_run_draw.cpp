#include "battle/run/battle_run.h"

#include <chrono>
#include <cmath>

#include "battle/camera/battle_camera.h"
#include "battle/camera/view_camera_adjust.h"
#include "battle/run/battle_run_draw.h"
#include "battle/run/fighter_slot_of.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/scenery.h"
#include "battle/scene/stage_lighting_apply.h"
#include "render/renderer.h"
#include "ui/ui.h"

// The drawing hands the renderer the frame and records what the scene and the HUD were
// asked to draw (run.draw_log), its camera adjusted from seat 0's fighter; the 3D scene
// itself is not drawn in this build.

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr std::int32_t kOutOfPlayState = 18;
constexpr float kPercent = 100.0f;

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

float wrap_lerp(float a, float b, float t)
{
    float d = b - a;
    if (d > kPi)
        d -= kTwoPi;
    else if (d < -kPi)
        d += kTwoPi;
    return a + d * t;
}

void angles_from_target(CameraPose& pose)
{
    const float dx = pose.target[0] - pose.eye[0];
    const float dy = pose.target[1] - pose.eye[1];
    const float dz = pose.target[2] - pose.eye[2];
    pose.yaw = std::atan2(dx, dz);
    pose.pitch = std::atan2(dy, std::sqrt(dx * dx + dz * dz));
}

bool replaying(const BattleRun& run)
{
    return run.replay_log.replaying;
}

} // namespace

CameraAdjustment camera_adjustment(std::int32_t rig_mode, bool show_only, bool replay)
{
    if (replay) {
        if (rig_mode == kCameraModeReplay)
            return kAdjustMotionAndSway;
        return rig_mode > kCameraModeReplay - 1 ? kAdjustSway : kAdjustNone;
    }
    return rig_mode == kCameraModeSimulation && !show_only ? kAdjustFollow : kAdjustNone;
}

CameraPose snapshot_camera_between(const DrawSnapshot& previous, const DrawSnapshot& current, float alpha)
{
    const CameraPose& a = previous.camera;
    const CameraPose& b = current.camera;
    CameraPose pose;
    if (b.request.scene != nullptr && b.request.scene == a.request.scene) {
        // The same scene camera on both steps: sampled again at the time between.
        CameraSampleRequest request = b.request;
        request.time = lerp(a.request.time, b.request.time, alpha);
        request.angle = wrap_lerp(a.request.angle, b.request.angle, alpha);
        request.blend = lerp(a.request.blend, b.request.blend, alpha);
        for (int i = 0; i < 3; ++i) {
            request.offset[i] = lerp(a.request.offset[i], b.request.offset[i], alpha);
            request.base_eye[i] = lerp(a.request.base_eye[i], b.request.base_eye[i], alpha);
            request.base_target[i] = lerp(a.request.base_target[i], b.request.base_target[i], alpha);
        }
        camera_rail_sample(pose, request);
        angles_from_target(pose);
        return pose;
    }
    for (int i = 0; i < 3; ++i)
        pose.eye[i] = lerp(a.eye[i], b.eye[i], alpha);
    pose.fov = lerp(a.fov, b.fov, alpha);
    pose.roll = lerp(a.roll, b.roll, alpha);
    if (b.has_target != 0) {
        pose.has_target = 1;
        for (int i = 0; i < 3; ++i)
            pose.target[i] = lerp(a.target[i], b.target[i], alpha);
        angles_from_target(pose);
    } else {
        pose.yaw = wrap_lerp(a.yaw, b.yaw, alpha);
        pose.pitch = lerp(a.pitch, b.pitch, alpha);
    }
    return pose;
}

bool battle_frame_draw(BattleRun& run, const World& world, const FightView& view, Renderer& renderer,
                       Audio* audio, const std::string& capture_path, float alpha)
{
    BattleDrawLog& log = run.draw_log;
    log.frames += 1;
    log.alpha = alpha;
    log.split = run.vs;
    const RenderLists lists;
    if (run.vs) {
        log.views = run.view_layout.views;
        return renderer_draw_frame(renderer, renderer.default_frame, lists, capture_path);
    }
    log.views = 1;
    log.view_time = float(world.step_count) + alpha;
    // The frame's lighting and settings from the stage's lighting row, the scene draws
    // counting the frames.
    log.settings = FrameSettings{};
    if (run.scenery)
        stage_lighting_apply(run.scenery->lighting, run.scenery->stage, log.frames, log.lighting,
                             log.settings);
    CameraPose camera = snapshot_camera_between(view.previous, view.current, alpha);
    camera_fov_blend(camera, run.camera_rig.main.mode, renderer.settings.fov);
    log.adjustment = camera_adjustment(run.camera_rig.main.mode, run.show_only, replaying(run));
    log.adjust_slot = fighter_slot_of(world, 0);
    log.adjust_shake = float(renderer.settings.camera_shake) / kPercent;
    switch (log.adjustment) {
    case kAdjustFollow:
        camera_follow_update(camera, world, log.adjust_slot, log.adjust_shake);
        break;
    case kAdjustMotionAndSway:
        camera_motion_follow(camera, world, log.adjust_slot, log.adjust_shake);
        camera_cockpit_sway(camera, world, log.adjust_slot, log.adjust_shake);
        break;
    case kAdjustSway:
        camera_cockpit_sway(camera, world, log.adjust_slot, log.adjust_shake);
        break;
    default:
        break;
    }
    log.camera = camera;

    for (int slot = 0; slot < World::kFighters; ++slot) {
        const BattleSlotState& state = world.battle_state.slots[slot];
        log.drawn[slot] =
            world.fighters[slot].in_use != 0 && state.removed == 0 && state.battle_state != kOutOfPlayState
                ? 1
                : 0;
    }
    log.hidden_camera = replaying(run) && run.camera_rig.main.mode > kCameraModeReplay - 1
                            ? run.camera_rig.replay_camera
                            : -1;
    for (int slot = 0; slot < World::kFighters; ++slot)
        log.hidden[slot] = fighter_hidden_in_view(world, slot, log.hidden_camera) ? 1 : 0;
    log.listener_set = audio != nullptr;
    log.hud_attached = !run.show_only && !replaying(run);
    log.safe_area = run.scenery && run.scenery->safe_area;
    return renderer_draw_frame(renderer, renderer.default_frame, lists, capture_path);
}

void battle_hud_draw(BattleRun& run, const World& world, const FightView& view, Ui& ui, Renderer& renderer,
                     float alpha)
{
    (void)world;
    (void)ui;
    const auto start = std::chrono::steady_clock::now();
    BattleDrawLog& log = run.draw_log;
    log.hud_frames += 1;
    log.hud_views = 0;
    if (!run.show_only && !replaying(run)) {
        if (run.vs) {
            log.hud_views = run.view_layout.views;
        } else {
            log.hud_views = 1;
            log.hud_camera = snapshot_camera_between(view.previous, view.current, alpha);
            camera_fov_blend(log.hud_camera, run.camera_rig.main.mode, renderer.settings.fov);
            log.hud_shake = float(renderer.settings.camera_shake) / kPercent;
        }
    }
    log.hud_ns += std::uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
            .count());
}
