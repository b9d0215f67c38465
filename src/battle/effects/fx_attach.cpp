/*
 * Gathers what the effects show in one view of a frame. It stores the combined matrix and the
 * probed depth in FxState, hands the lit lamps to the scene, then lets the billboards and each
 * drawing routine add to the caller's vectors. Most routines blend with the update fraction t,
 * while shot models and bubbles take the raw step fraction.
 */
#include "battle/effects/fx_attach.h"

#include <algorithm>

#include "battle/effects/billboard_vertices.h"
#include "battle/effects/fx_bubbles_draw.h"
#include "battle/effects/fx_colour_fade.h"
#include "battle/effects/fx_debris_draw.h"
#include "battle/effects/fx_decals_draw.h"
#include "battle/effects/fx_draws.h"
#include "battle/effects/fx_scene_passes.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_trails_draw.h"
#include "battle/effects/lamp_glows.h"
#include "battle/effects/shot_models_draw.h"
#include "render/depth_probe.h"

void fx_attach_to_pose(FxState& fx, Renderer& renderer, const Mat4& view, const Mat4& projection,
                       const Vec3f& eye, std::int32_t view_index, float fraction,
                       std::vector<DrawItem>& items, std::vector<BillboardVertex>& billboard_vertices,
                       std::array<LampLight, 6>& lamps)
{
    if (!fx.assets.loaded)
        return;
    // The effects move every second step: 0 at the previous effects update, 1 at this one.
    const float t = std::clamp((float(fx.steps_since_update) + fraction) * 0.5f, 0.0f, 1.0f);
    // Effect space mirrors the scene's z, so the eye is flipped on the way in and the lamps are
    // flipped on the way out.
    const Vec3f draw_eye{eye.x, eye.y, -eye.z};
    // The stored matrix already includes the projection, unlike the plain view passed to the
    // drawing routines.
    mat4_multiply(fx.view_matrix, view, projection);
    // The flare's screen point asks for the depth under the sun; the answer is last frame's.
    fx.screen_scale = renderer_probe_depth(renderer, fx.flare.screen_point[0], fx.flare.screen_point[1]);

    // Lamp k fills light k, so kLamps must not exceed the six lights of the array.
    for (int k = 0; k < FxState::kLamps; ++k) {
        const FxLamp& lamp = fx.lamps[std::size_t(k)];
        if (!lamp.on)
            continue;
        LampLight& out = lamps[std::size_t(k)];
        out.position[0] = lamp.position.x;
        out.position[1] = lamp.position.y;
        out.position[2] = -lamp.position.z;
        out.colour = fx_colour_fade(fx, lamp.colour);
        out.radius = lamp.radius;
    }

    billboards_build_vertices(fx.emitter_system.billboards, view, billboard_vertices, t);
    const FxViewPass pass{view, draw_eye, t, items};
    fx_sprites_draw(fx, pass);
    fx_marks_draw(fx, pass);
    trails_draw(fx, renderer, view, draw_eye, view_index, t, items);
    fx_models_draw(fx, pass);
    shot_models_draw(fx, view, draw_eye, items, fraction);
    debris_draw(fx, view, items, t);
    lamp_glows_draw(fx, view, items, t);
    decals_draw(fx, view, items);
    bubbles_draw(fx, view, items, fraction);
}
