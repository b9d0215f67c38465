/*
 * Sends one view's item list through the effect draws in a fixed order. Trails and shells are
 * given the blend between effects updates, shot models and bubbles the frame's own fraction.
 */
#include "battle/effects/fx_world_draws.h"

#include <algorithm>

#include "battle/effects/fx_bubbles_draw.h"
#include "battle/effects/fx_debris_draw.h"
#include "battle/effects/fx_decals_draw.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_trails_draw.h"
#include "battle/effects/shot_models_draw.h"

float fx_update_fraction(const FxState& fx, float fraction)
{
    // One step since the update and a fraction of 0.5 give 0.75; the clamp stops the blend from
    // running past the newest state.
    return std::clamp((float(fx.steps_since_update) + fraction) * 0.5f, 0.0f, 1.0f);
}

void fx_world_draws(const FxState& fx, Renderer& renderer, const Mat4& view, const Vec3f& eye, int view_index,
                    float fraction, std::vector<DrawItem>& items)
{
    if (!fx.assets.loaded)
        return;
    const float t = fx_update_fraction(fx, fraction);
    // Trails and shot models work in the effects' space, where z has the opposite sign.
    const Vec3f draw_eye{eye.x, eye.y, -eye.z};
    trails_draw(fx, renderer, view, draw_eye, view_index, t, items);
    shot_models_draw(fx, view, draw_eye, items, fraction);
    debris_draw(fx, view, items, t);
    decals_draw(fx, view, items);
    bubbles_draw(fx, view, items, fraction);
}
