/*
 * Decides which passes follow the scene pass, from the draw records' flags, the settings and the
 * frame's soft-focus choice.
 */
#include "render/frame_pass_plan.h"

#include "render/frame_params.h"
#include "render/render_settings.h"
#include "render/scene_draw_list.h"
#include "render/screen_passes.h"

FramePassPlan frame_pass_plan(const FrameParams& params, const RenderSettings& settings,
                              const SceneDrawList& list)
{
    FramePassPlan plan;
    for (const SceneDraw& record : list.records) {
        plan.sharp_pass = plan.sharp_pass || record.after_focus != 0;
        plan.overlay_pass = plan.overlay_pass || record.after_post != 0;
    }
    // Without records both flags above are still false, so the plain copy is the whole plan.
    if (list.records.empty()) {
        plan.composite_copy = true;
        return plan;
    }
    plan.post = post_needed(settings);
    if (params.soft_focus == 0)
        plan.chain = {kScreenCopy};
    else
        plan.chain = {kScreenBlur, kScreenBlur, params.focus_style == 0 ? kScreenDof : kScreenDofBlur};
    return plan;
}
