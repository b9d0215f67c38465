/*
 * Builds the split-screen cameras of one drawn frame and hands them, with a snapshot of the
 * fighters, to the scene drawing. Everything is sampled at fraction between two simulation steps,
 * so the views and the fighters agree on the moment shown. The simulation world only lends its
 * step count for the scene time; the poses come from the FightView, and the layout and camera
 * modes from the run.
 */
#include "battle/run/scene_draw_views.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "battle/camera/battle_camera.h"
#include "battle/camera/camera_pose_interpolate.h"
#include "battle/run/battle_run.h"
#include "battle/run/fighter_draw_hide.h"
#include "battle/run/scene_draw_frame.h"
#include "battle/run/views_trace.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/fighter_pose_interpolate.h"
#include "render/renderer.h"
#include "world/world.h"

namespace {

constexpr int kSplitNoMode = -1;

std::array<float, 4> split_rect(const ViewLayout::Rect& r)
{
    return {r.x, r.y, r.w, r.h};
}

} // namespace

int scene_views_build(const BattleRun& run, const FightView& view, const Renderer& renderer, float fraction,
                      SceneView (&views)[kSplitViews])
{
    const int count = std::clamp(run.view_layout.views, 0, kSplitViews);
    // Clearing the whole array first gives the slots past count their defaults, whatever the
    // caller's array held before.
    for (SceneView& v : views)
        v = SceneView{};
    for (int i = 0; i < count; ++i) {
        const ViewLayout::View& entry = run.view_layout.view[i];
        SceneView& v = views[i];
        view_camera_interpolate(v.camera, view, entry.seat, fraction);
        // A seat outside the rig must not index camera_rig.seats, so it blends with kSplitNoMode
        // instead.
        const bool seated = entry.seat >= 0 && entry.seat < CameraRig::kSeats;
        camera_fov_blend(v.camera, seated ? run.camera_rig.seats[entry.seat].mode : kSplitNoMode,
                         renderer.settings.fov);
        v.rect = split_rect(entry.fill);
        v.safe_rect = split_rect(entry.frame);
        v.seat = entry.seat;
    }
    return count;
}

bool scene_draw_views(BattleRun& run, const World& world, const FightView& view, Renderer& renderer,
                      const std::string& capture_path, float fraction)
{
    if (!run.scenery)
        return false;
    // Scene time is counted in steps: step 120 at fraction 0.5 gives 120.5.
    const float time = float(world.step_count) + fraction;
    std::unique_ptr<DrawSnapshot> snapshot = std::make_unique<DrawSnapshot>();
    for (int slot = 0; slot < kDrawFighterCount; ++slot)
        fighter_pose_interpolate(snapshot->fighters[slot], view, slot, fraction);
    SceneView views[kSplitViews];
    const int count = scene_views_build(run, view, renderer, fraction, views);
    // The trace is written before the hiding below, so a fighter hidden by the developer switch
    // still has its line in the trace.
    if (!capture_path.empty() && views_trace_asked())
        std::fputs(views_trace_text(views, count, *snapshot, capture_path).c_str(), stdout);
    fighter_draw_hide(*snapshot, fighter_draw_hidden_slots());
    return scene_draw_frame(*run.scenery, renderer, views, count, snapshot.get(), capture_path, time,
                            fraction);
}
