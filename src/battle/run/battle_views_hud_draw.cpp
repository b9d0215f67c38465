/*
 * Turns each entry of the split-screen table into a HUD view, with the camera of the entry's seat
 * and the places of its frame and fill, and draws it for that seat's fighter. The shared panel
 * follows once, after the last view.
 */
#include "battle/run/battle_views_hud_draw.h"

#include <algorithm>

#include "battle/camera/battle_camera.h"
#include "battle/camera/camera_pose_interpolate.h"
#include "battle/hud/hud_draw.h"
#include "battle/run/battle_run.h"
#include "battle/run/scene_draw_views.h"
#include "render/renderer.h"
#include "render/renderer_views.h"
#include "world/flow/fighter_slot_of.h"

namespace {

// Stands in for the camera mode when a view's seat has no place in the camera rig.
constexpr int kViewsHudNoMode = -1;

std::array<float, 4> views_hud_rect(const ViewLayout::Rect& r)
{
    return {r.x, r.y, r.w, r.h};
}

} // namespace

hud::HudView battle_view_hud(const BattleRun& run, const FightView& view, const Renderer& renderer, int i,
                             float blend)
{
    // The clamp keeps the read inside the table: -1 reads the first entry, and an index past the
    // end reads the last.
    const ViewLayout::View& entry = run.view_layout.view[std::clamp(i, 0, kSplitViews - 1)];
    hud::HudView d;
    d.sway = 1.0f; // the views follow no camera shake
    view_camera_interpolate(d.camera, view, entry.seat, blend);
    d.width = renderer.target_width;
    d.height = renderer.target_height;
    d.safe_area = run.scenery && run.scenery->safe_area ? 1 : 0;
    const bool seated = entry.seat >= 0 && entry.seat < CameraRig::kSeats;
    // Adjusts the camera that the interpolation above has just filled in, so it must come after
    // it.
    camera_fov_blend(d.camera, seated ? run.camera_rig.seats[entry.seat].mode : kViewsHudNoMode,
                     renderer.settings.fov);
    // A lone view is numbered -1, while two views are 0 and 1. The shift below is looked up by
    // this number, so it must be set first.
    d.view_index = run.view_layout.views < 2 ? -1 : i;
    d.shift = renderer_view_params(renderer, d.view_index).centre_shift;
    d.safe_rect = views_hud_rect(entry.frame);
    d.rect = views_hud_rect(entry.fill);
    return d;
}

void battle_views_hud_draw(BattleRun& run, const World& world, const FightView& view, Ui& ui,
                           const Renderer& renderer, float blend)
{
    const int count = std::clamp(run.view_layout.views, 0, kSplitViews);
    for (int i = 0; i < count; ++i) {
        const hud::HudView d = battle_view_hud(run, view, renderer, i, blend);
        const int slot = fighter_slot_of(world, run.view_layout.view[i].seat);
        hud::hud_view_draw(run.hud, ui, world, d, slot, blend);
    }
    hud::hud_view_panel_draw(run.hud, ui, world, blend);
}
