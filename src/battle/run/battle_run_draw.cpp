/*
 * Draws the fight's picture and, in a separate call, its HUD, both placed between the last two
 * simulation steps by alpha. The World is read-only here, so each choice a frame makes, such as
 * camera adjustment, visible fighters and listener, is put into run.draw_log. battle_frame_draw
 * reads several of them back from there, which makes the order of its steps matter. The HUD works
 * out its own camera and does not use the adjusted one of the frame.
 */
#include "battle/run/battle_run.h"

#include <chrono>
#include <memory>

#include "battle/camera/battle_camera.h"
#include "battle/camera/camera_pose_interpolate.h"
#include "battle/camera/view_camera_adjust.h"
#include "battle/hud/hud_draw.h"
#include "battle/hud/hud_view.h"
#include "battle/run/battle_run_draw.h"
#include "battle/run/battle_views_hud_draw.h"
#include "battle/run/fighter_draw_hide.h"
#include "battle/run/scene_draw_frame.h"
#include "battle/run/scene_draw_views.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/fighter_pose_interpolate.h"
#include "battle/scene/scenery.h"
#include "battle/sound/sound_listener.h"
#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/scene_draw_list.h"
#include "ui/ui.h"
#include "world/flow/fighter_slot_of.h"

// The drawing adjusts the camera from seat 0's fighter, decides which fighters are drawn and
// hidden, records that (run.draw_log) and ends in the scene draw of the one view.

namespace {

constexpr std::int32_t kOutOfPlayState = 18;
constexpr float kPercent = 100.0f;

bool replaying(const BattleRun& run)
{
    return run.replay_log.replaying;
}

} // namespace

// In a replay the mode equal to kCameraModeReplay gets motion and sway, higher modes get sway
// alone and lower ones nothing. Outside a replay only the simulation camera follows the fighter,
// and not in a show fight.
CameraAdjustment camera_adjustment(std::int32_t rig_mode, bool show_only, bool replay)
{
    if (replay) {
        if (rig_mode == kCameraModeReplay)
            return kAdjustMotionAndSway;
        return rig_mode > kCameraModeReplay - 1 ? kAdjustSway : kAdjustNone;
    }
    return rig_mode == kCameraModeSimulation && !show_only ? kAdjustFollow : kAdjustNone;
}

bool battle_frame_draw(BattleRun& run, const World& world, const std::string& capture_path, float alpha)
{
    const FightView& view = *run.services.fight_view;
    Renderer& renderer = *run.services.renderer;
    Audio* const audio = run.services.audio;
    BattleDrawLog& log = run.draw_log;
    log.frames += 1;
    log.alpha = alpha;
    log.split = run.vs;
    // A versus frame draws every view of the run's table, each from its seat's camera.
    log.views = run.vs ? run.view_layout.views : 1;
    // Step 120 with an alpha of 0.25 gives 120.25, so the view's time moves on smoothly between
    // steps.
    log.view_time = float(world.step_count) + alpha;
    CameraPose camera;
    camera_pose_interpolate(camera, view, alpha);
    camera_fov_blend(camera, run.camera_rig.main.mode, renderer.settings.fov);
    log.adjustment = camera_adjustment(run.camera_rig.main.mode, run.show_only, replaying(run));
    log.adjust_slot = fighter_slot_of(world, 0);
    // The setting is a percentage: 50 becomes a factor of 0.5.
    log.adjust_shake = float(renderer.settings.camera_shake) / kPercent;
    switch (log.adjustment) {
    case kAdjustFollow:
        camera_follow_update(camera, world, log.adjust_slot, log.adjust_shake);
        break;
    case kAdjustMotionAndSway:
        // Both calls change the same pose in place, so the sway is added to a camera that has
        // already been moved.
        camera_motion_follow(camera, world, log.adjust_slot, log.adjust_shake);
        camera_cockpit_sway(camera, world, log.adjust_slot, log.adjust_shake);
        break;
    case kAdjustSway:
        camera_cockpit_sway(camera, world, log.adjust_slot, log.adjust_shake);
        break;
    default:
        break;
    }
    // Stored after the adjustment, this is the pose that the single-view draw receives.
    log.camera = camera;

    for (int slot = 0; slot < World::kFighters; ++slot) {
        const BattleSlotState& state = world.battle_state.slots[slot];
        // A fighter has to pass all three tests: its slot is in use, it has not been removed and
        // its state is not kOutOfPlayState.
        log.drawn[slot] =
            world.fighters[slot].in_use != 0 && state.removed == 0 && state.battle_state != kOutOfPlayState
                ? 1
                : 0;
    }
    // Replay modes from kCameraModeReplay upwards pass on the chosen replay camera; any other
    // frame passes -1 to the hiding test below.
    log.hidden_camera = replaying(run) && run.camera_rig.main.mode > kCameraModeReplay - 1
                            ? run.camera_rig.replay_camera
                            : -1;
    for (int slot = 0; slot < World::kFighters; ++slot)
        log.hidden[slot] = fighter_hidden_in_view(world, slot, log.hidden_camera) ? 1 : 0;
    // A versus fight keeps the fixed listener its set-up placed: no one view's camera hears it.
    log.listener_set = audio != nullptr && !run.vs;
    // The listener is set from the adjusted camera, so the sound is heard from the place the
    // picture shows.
    if (log.listener_set)
        listener_from_camera_angles(*audio, camera.eye, camera.yaw, camera.pitch);
    log.hud_attached = !run.show_only && !replaying(run);
    log.safe_area = run.scenery && run.scenery->safe_area;
    // Without scenery a frame is still drawn, from an empty draw list. This return skips the
    // lighting and settings copies at the end, so the log keeps their earlier values.
    if (!run.scenery)
        return renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, capture_path);

    // The fighters between the last two steps, as the drawing decided above.
    Scenery& scenery = *run.scenery;
    std::unique_ptr<DrawSnapshot> snapshot = std::make_unique<DrawSnapshot>();
    for (int slot = 0; slot < kDrawFighterCount; ++slot) {
        FighterDrawRecord& record = snapshot->fighters[slot];
        fighter_pose_interpolate(record, view, slot, alpha);
        // The interpolation fills the record first and the log can then only take the fighter
        // away: present is cleared here, never set.
        if (log.drawn[slot] == 0)
            record.present = 0;
        record.hidden = log.hidden[slot];
    }
    fighter_draw_hide(*snapshot, fighter_draw_hidden_slots());
    // A menu model shown over the fight (a stand machine) goes in after the views.
    const Ui* ui = run.services.ui;
    // The pointer is borrowed from the menu UI and written anew on each frame that has scenery, so
    // it falls back to null once no model is shown.
    scenery.stand_draws = ui != nullptr && ui->model_shown ? &ui->model_draws : nullptr;
    const bool drawn = run.vs ? scene_draw_views(run, world, view, renderer, capture_path, alpha)
                              : scene_draw_view(scenery, renderer, camera, snapshot.get(), capture_path,
                                                log.view_time, alpha);
    log.lighting = scenery.frame_lighting;
    log.settings = scenery.frame_settings;
    return drawn;
}

void battle_hud_draw(BattleRun& run, const World& world, const FightView& view, Ui& ui, Renderer& renderer,
                     float alpha)
{
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t span_start = perf_now_ns();
    BattleDrawLog& log = run.draw_log;
    log.hud_frames += 1;
    // The count starts from zero on each call, so a HUD that is skipped leaves 0 rather than the
    // last frame's number.
    log.hud_views = 0;
    if (!run.show_only && !replaying(run) && !run.no_hud_fx) {
        // Each seat takes two neighbouring floats: seat 2 reads entries 4 and 5. The array holds
        // eight, enough for four seats.
        for (int seat = 0; seat < CameraRig::kSeats; ++seat)
            run.hud.look_angles[std::size_t(seat)] = {run.seat_aims[2 * seat], run.seat_aims[2 * seat + 1]};
        if (run.vs) {
            log.hud_views = run.view_layout.views;
            battle_views_hud_draw(run, world, view, ui, renderer, alpha);
        } else {
            log.hud_views = 1;
            // This pose has the blended field of view but no follow, motion or sway. The shake
            // factor goes to the HUD as its own sway value instead.
            camera_pose_interpolate(log.hud_camera, view, alpha);
            camera_fov_blend(log.hud_camera, run.camera_rig.main.mode, renderer.settings.fov);
            log.hud_shake = float(renderer.settings.camera_shake) / kPercent;
            hud::HudView hud_view;
            hud_view.camera = log.hud_camera;
            hud_view.width = renderer.target_width;
            hud_view.height = renderer.target_height;
            hud_view.safe_area = run.scenery && run.scenery->safe_area ? 1 : 0;
            hud_view.sway = log.hud_shake;
            hud::hud_draw(run.hud, ui, world, hud_view, alpha);
        }
    }
    // The time adds up over frames and is counted even when no HUD was drawn, unlike the span
    // below, which no_hud_fx leaves out.
    log.hud_ns += std::uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
            .count());
    // A fight without a HUD adds nothing to its span, so a bare fight's share stays 0.
    if (!run.no_hud_fx)
        perf_add_span(kPerfSpanHud, perf_now_ns() - span_start);
}
