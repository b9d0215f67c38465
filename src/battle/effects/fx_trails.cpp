/*
 * Runs the pool of ribbon trails held in FxState, addressed by index. A start claims the first
 * inactive entry, each push moves its points back one place and renews the head, and a finish only
 * sets a flag. The entry stays active, and so taken, until the aging pass has counted its fade
 * out. A caller has to forget its index after finishing, because the entry is later handed to
 * another trail.
 */
#include "battle/effects/fx_trails.h"

#include <algorithm>

#include "battle/effects/fx_state.h"

namespace {

constexpr float kFxTrailFadeUpdates = 30.0f;
constexpr float kFxTrailDefaultParams[4] = {0.1f, 1.5f, 255.0f, 0.0f};

FxTrail* fx_trail_at(FxState& fx, std::int32_t trail)
{
    if (trail < 0 || trail >= FxState::kTrails)
        return nullptr;
    return &fx.trails[std::size_t(trail)];
}

// A negative hold would fill past the last point: the held count stays within 0..33.
std::int32_t fx_trail_hold(std::int32_t hold)
{
    return std::clamp(hold, 0, FxTrail::kPoints);
}

void fx_trail_shift(FxTrail& t, const Vec3f& position)
{
    // Saved before the shift overwrites it: the draw blends the head from here to the new point 0.
    t.previous_head = t.points[0];
    std::copy_backward(t.points, t.points + FxTrail::kPoints - 1, t.points + FxTrail::kPoints);
    // With hold 4 this is 29, so points 0 to 28 sit at the head and points 29 to 32 carry the
    // older positions.
    const int filled = FxTrail::kPoints - fx_trail_hold(t.hold); // points 0 to 32 - hold
    std::fill(t.points, t.points + filled, position);
    if (t.count <= FxTrail::kPoints - 1)
        t.count += 1;
}

} // namespace

std::int32_t fx_trail_start(FxState& fx, const Vec3f& position, std::int32_t hold, std::int32_t owner)
{
    for (int i = 0; i < FxState::kTrails; ++i) {
        FxTrail& t = fx.trails[std::size_t(i)];
        if (t.active)
            continue;
        std::fill(std::begin(t.points), std::end(t.points), position);
        t.previous_head = position;
        t.active = true;
        t.count = 0;
        t.finished = false;
        t.fade_age = 0;
        t.hold = fx_trail_hold(hold);
        t.owner = owner;
        return i;
    }
    return -1;
}

void fx_trail_push(FxState& fx, std::int32_t trail, const Vec3f& position)
{
    FxTrail* t = fx_trail_at(fx, trail);
    if (t == nullptr)
        return;
    fx_trail_shift(*t, position);
    // A plain push resets the look as well, so nothing from an earlier styled push stays in use.
    t->style = 0;
    std::copy(std::begin(kFxTrailDefaultParams), std::end(kFxTrailDefaultParams), t->params);
    t->colour = -1;
}

void fx_trail_push_styled(FxState& fx, std::int32_t trail, const Vec3f& position, std::int32_t colour,
                          std::int32_t style, std::int32_t style_value, const float params[4])
{
    FxTrail* t = fx_trail_at(fx, trail);
    if (t == nullptr)
        return;
    fx_trail_shift(*t, position);
    t->style = style;
    if (style == 2)
        t->style_value = style_value;
    t->colour = colour;
    std::copy(params, params + 4, t->params);
}

void fx_trail_finish(FxState& fx, std::int32_t trail)
{
    if (FxTrail* t = fx_trail_at(fx, trail))
        t->finished = true;
}

void fx_trails_age(FxState& fx)
{
    for (FxTrail& t : fx.trails) {
        if (!t.active || !t.finished)
            continue;
        t.fade_age += 1;
        // At age 30 the draw's fade has reached 0; the next pass, age 31, frees the entry.
        if (float(t.fade_age) > kFxTrailFadeUpdates) {
            t.active = false;
            t.owner = -1;
        }
    }
}
