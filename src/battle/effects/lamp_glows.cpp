/*
 * Gives the fighters' lamps a blinking glow model and a ribbon trail. Each update first clears the
 * active flags, then sets them again for the lamps it finds, starting or pushing their trails as
 * it goes. The draw shows the active glows and blends their positions between the last two
 * updates. The update relies on the stage selector and view mode already being set in FxState, and
 * it finishes the trails of a fighter whose glows are off.
 */
#include "battle/effects/lamp_glows.h"

#include "battle/camera/view_camera_adjust.h"
#include "battle/effects/fx_draws.h"
#include "battle/effects/fx_fighter_fields.h"
#include "battle/effects/fx_frame_matrix.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_trails.h"
#include "battle/scene/stage_zone.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kGlowStage = 2; // the one day stage with glows, in its dark zones only
constexpr std::int32_t kGlowStateDestroyed = 10;
// With this hold the ribbon is drawn over the last four of its 32 segments only.
constexpr std::int32_t kGlowTrailHold = 4;
constexpr std::int32_t kGlowTrailStyle = 2;
constexpr std::int32_t kGlowTrailRed = std::int32_t(0xFFFF0000u);
// The ribbon draw takes these as width 0.5 tapering to 0 and alpha 150 fading to 0.
constexpr float kGlowTrailParams[4] = {0.5f, 0.0f, 150.0f, 0.0f};

bool lamp_glows_stage_has_glows(std::int32_t s)
{
    // Odd stage numbers have glows everywhere; stage 2 is the even exception and is narrowed by
    // zone in lamp_glows_off.
    return (s & 1) != 0 || s == kGlowStage;
}

bool lamp_glows_off(const FxState& fx, const World& world, int k)
{
    const FighterSlot& f = world.fighters[k];
    if (!fx_fighter_present(f))
        return true;
    if (fx.stage_selector == kGlowStage) {
        const Vec3f p{fixed::to_float(f.position[0]), fixed::to_float(f.position[1]),
                      fixed::to_float(f.position[2])};
        const std::int32_t zone = stage_zone_of_position(kGlowStage, p);
        if (zone < 2 || zone > 4)
            return true;
    }
    if (fx_fighter_state(f) == kGlowStateDestroyed)
        return true;
    if (f.seat != kComputerSeat && fx.view_mode == 0)
        return true;
    return fighter_in_cockpit_view(world, k);
}

// The blink: alpha rises and falls over 60 ticks, peaking at half (127) at 30.
std::uint32_t lamp_glows_colour(std::int32_t tick)
{
    std::int32_t x = tick % 60;
    if (x > 30)
        x = 60 - x;
    // Tick 15 gives 15 / 60 x 255, cut to 63, and tick 45 folds back to 15 for the same value.
    const std::int32_t alpha = std::int32_t(float(x) / 60.0f * 255.0f);
    return (std::uint32_t(alpha) << 24) | 0xFFFFFFu;
}

void lamp_glows_fighter(FxState& fx, const FighterSlot& f, FighterFx& r, int k)
{
    const std::int32_t body = f.body_class;
    // A body class outside the table falls back to row 0.
    const int c = body >= 0 && body < EffectsTables::kBodyClasses ? int(body) : 0;
    for (int j = 0; j < FighterFx::kLamps; ++j) {
        const FighterPose::AttachPoint& point = fx_fighter_point(f, j);
        // Both node indexes are bounded above too: they come from the pose, not from us.
        const FixedFrame* node = fx_fighter_node(f, point.part, point.slot);
        // A lamp skipped here keeps its trail and last matrix; its glow just stays inactive for
        // this update.
        if (point.kind < 0 || node == nullptr)
            continue;
        GlowSlot& g = r.glows[j];
        const Vec3f p = fixed_to_draw_vec3(point.position[0], point.position[1], point.position[2]);
        // A full pool returns -1, so the start is tried again at the next update while the glow
        // shows without a trail. The owner numbers begin at -2, clear of the -1 that means none:
        // fighter 1, lamp 0 gives -6.
        if (g.trail < 0)
            g.trail = fx_trail_start(fx, p, kGlowTrailHold, -4 * k - j - 2);
        else
            fx_trail_push_styled(fx, g.trail, p, -1, kGlowTrailStyle, kGlowTrailRed, kGlowTrailParams);
        g.colour = lamp_glows_colour(fx_fighter_tick(f));
        g.model = fx.tables.lamp_glow_models[c][fx.tables.lamp_glow_columns[j] & 1];
        const Mat4 n = fixed_frame_to_draw(*node);
        // The first matrix also serves as the previous one, so a new glow does not slide in from
        // the identity matrix.
        g.prev_matrix = g.has_matrix ? g.matrix : n;
        g.matrix = n;
        g.active = true;
        g.has_matrix = true;
    }
}

} // namespace

void lamp_glows_update(FxState& fx, const World& world)
{
    for (int k = 0; k < FxState::kFighters; ++k) {
        FighterFx& r = fx.fighters[k];
        // Cleared before any test, so every early way out below leaves the glows hidden.
        for (GlowSlot& g : r.glows)
            g.active = false;
        if (world.battle_data == nullptr) {
            // The return ends the loop early, so the fighters not yet reached are cleared here.
            for (int rest = k + 1; rest < FxState::kFighters; ++rest) {
                for (GlowSlot& g : fx.fighters[rest].glows)
                    g.active = false;
            }
            return;
        }
        if (!lamp_glows_stage_has_glows(fx.stage_selector))
            continue;
        if (lamp_glows_off(fx, world, k)) {
            for (GlowSlot& g : r.glows) {
                if (g.trail >= 0)
                    fx_trail_finish(fx, g.trail);
                g.active = false;
                // The index must go at once: the finished trail's entry can later belong to
                // something else. It also makes the lamp start a fresh trail when its glow
                // returns.
                g.trail = -1;
            }
            continue;
        }
        lamp_glows_fighter(fx, world.fighters[k], r, k);
    }
}

void lamp_glows_draw(const FxState& fx, const Mat4& view, std::vector<DrawItem>& items, float t)
{
    constexpr std::int32_t kGlowBucket = 8;
    constexpr std::uint32_t kGlowDrawFlags = 0x2000020u;
    for (const FighterFx& r : fx.fighters) {
        for (const GlowSlot& g : r.glows) {
            if (!g.active)
                continue;
            Mat4 m = g.matrix;
            // Elements 12 to 14 are the translation. Only the position is blended; the rotation is
            // taken from the newest matrix.
            for (int c = 12; c < 15; ++c)
                m[std::size_t(c)] = g.prev_matrix[std::size_t(c)] +
                                    (g.matrix[std::size_t(c)] - g.prev_matrix[std::size_t(c)]) * t;
            fx_model_draw(fx.assets, g.model, m, kGlowBucket, kGlowDrawFlags, std::int32_t(g.colour), view,
                          items);
        }
    }
}
