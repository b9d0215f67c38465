/*
 * Works on the trail pool in FxState by index: a start takes the first inactive entry or returns
 * -1, and pushes then feed it new head positions. Finishing sets a flag and leaves the entry
 * active, so a finish alone does not make it free for the next start.
 */
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_trails.h"

// Starting, pushing and finishing trails, so the passes that follow things can keep theirs.

namespace {

FxTrail* fx_trail_stub_at(FxState& fx, std::int32_t trail)
{
    if (trail < 0 || trail >= FxState::kTrails)
        return nullptr;
    return &fx.trails[trail];
}

void fx_trail_stub_shift(FxTrail& t, const Vec3f& position)
{
    // Has to be read before the loops below overwrite point 0.
    t.previous_head = t.points[0];
    // Goes from the tail towards the head, so each point is copied before it is replaced; the
    // other way round would spread point 0 over the whole trail.
    for (int k = FxTrail::kPoints - 1; k > 0; --k)
        t.points[k] = t.points[k - 1];
    // With hold 4, k runs from 0 to 28, which leaves the older positions in points 29 to 32.
    for (int k = 0; k <= FxTrail::kPoints - 1 - t.hold; ++k)
        t.points[k] = position;
    if (t.count <= FxTrail::kPoints - 1)
        t.count += 1;
}

} // namespace

std::int32_t fx_trail_start(FxState& fx, const Vec3f& position, std::int32_t hold, std::int32_t owner)
{
    for (int i = 0; i < FxState::kTrails; ++i) {
        FxTrail& t = fx.trails[i];
        if (t.active)
            continue;
        for (Vec3f& p : t.points)
            p = position;
        // Equal to point 0, so a head blended before the first push stays at position.
        t.previous_head = position;
        t.active = true;
        t.count = 0;
        t.finished = false;
        t.fade_age = 0;
        t.hold = hold;
        t.owner = owner;
        return i;
    }
    return -1;
}

void fx_trail_push(FxState& fx, std::int32_t trail, const Vec3f& position)
{
    FxTrail* t = fx_trail_stub_at(fx, trail);
    if (t == nullptr)
        return;
    fx_trail_stub_shift(*t, position);
    t->style = 0;
    // The ribbon draw reads these as width 0.1 at the head towards 1.5 at the tail, and alpha 255
    // towards 0.
    t->params[0] = 0.1f;
    t->params[1] = 1.5f;
    t->params[2] = 255.0f;
    t->params[3] = 0.0f;
    t->colour = -1;
}

void fx_trail_push_styled(FxState& fx, std::int32_t trail, const Vec3f& position, std::int32_t colour,
                          std::int32_t style, std::int32_t style_value, const float (&params)[4])
{
    FxTrail* t = fx_trail_stub_at(fx, trail);
    if (t == nullptr)
        return;
    fx_trail_stub_shift(*t, position);
    t->style = style;
    if (style == 2)
        t->style_value = style_value;
    t->colour = colour;
    for (int k = 0; k < 4; ++k)
        t->params[k] = params[k];
}

void fx_trail_finish(FxState& fx, std::int32_t trail)
{
    if (FxTrail* t = fx_trail_stub_at(fx, trail))
        t->finished = true;
}
