/*
 * Keeps one shield bubble per fighter slot in FxState. bubbles_capture records where each bubble
 * is, and bubbles_update fades its opacity and decides whether it is shown. Shown bubbles copy the
 * shared phase, scroll and wave before these advance, so all of them animate in step.
 */
#include "battle/effects/fx_bubbles.h"

#include <cstdlib>

#include "battle/effects/fx_decals.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_world_fields.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kBubbleShield = 0xA0000; // 10.0
constexpr std::int32_t kBubbleFixedOpponent = 2;
// Per update: a full fade-in to 0.3 takes about 20 updates, a full fade-out about 10.
constexpr float kBubbleFadeIn = 0.015f;
constexpr float kBubbleFadeOut = 0.03f;
constexpr float kBubbleOpacityTop = 0.3f;
constexpr float kBubbleTurn = 6.2831855f;

bool bubble_dev_switch()
{
    // Read once, on the first call; being set is enough, whatever the value.
    static const bool set = std::getenv("GRAVELSTORM_DEV_BUBBLE") != nullptr;
    return set;
}

} // namespace

void bubbles_capture(FxState& fx, const World& world)
{
    for (int k = 0; k < FxState::kBubbles; ++k) {
        const FighterSlot& f = world.fighters[k];
        FxBubble& b = fx.bubbles[k];
        // Must come before the new position is written, since drawing blends between the two.
        b.prev_position = b.position;
        const fixed::Vec3 centre = fx_body_centre(f);
        b.position = fx_present(f) ? fixed_to_draw_vec3(centre.x, centre.y, centre.z) : Vec3f{};
        b.heading = -fixed::to_float(fixed::angle_to_radians16(std::int32_t(f.heading)));
        b.size = fixed::to_float(fx_body_size(f)) * 3.2f;
    }
}

void bubbles_update(FxState& fx, const World& world)
{
    if (world.battle_data == nullptr)
        return;
    bubbles_update_switched(fx, world, bubble_dev_switch());
}

void bubbles_update_switched(FxState& fx, const World& world, bool dev_switch)
{
    if (world.battle_data == nullptr)
        return;
    bool any_shown = false;
    for (int k = 0; k < FxState::kBubbles; ++k) {
        const FighterSlot& f = world.fighters[k];
        FxBubble& b = fx.bubbles[k];
        // Cleared first, so a fighter skipped below is hidden while its opacity stays where it
        // was.
        b.shown = false;
        if (!fx_present(f))
            continue;
        const bool ruled = fx_ai_word(world, f.index) == 0 ||
                           (f.seat == kComputerSeat && fx_entry_kind(world, k) != kBubbleFixedOpponent);
        if (!ruled)
            continue;
        // A shield of exactly 10.0 already fades out. The switch replaces only the shield test;
        // durability must still be above zero.
        if ((fx_shield_value(f) > kBubbleShield || dev_switch) && fx_durability(f) > 0)
            b.opacity += kBubbleFadeIn;
        else
            b.opacity -= kBubbleFadeOut;
        if (b.opacity < 0.0f) {
            b.opacity = 0.0f;
        } else {
            if (b.opacity > kBubbleOpacityTop)
                b.opacity = kBubbleOpacityTop;
            b.shown = b.opacity > 0.0f;
        }
        if (b.shown) {
            b.phase = fx.bubble_phase;
            b.scroll = fx.bubble_scroll;
            b.wave = fx.bubble_wave;
            any_shown = true;
        }
    }
    // With no bubble shown the shared counters stand still.
    if (!any_shown)
        return;
    // Phase and scroll wrap with their remainder kept, so a scroll of -0.004 becomes 0.996; wave
    // instead restarts at exactly 1 once it drops below -1.
    fx.bubble_phase += 0.02f;
    if (fx.bubble_phase > kBubbleTurn)
        fx.bubble_phase -= kBubbleTurn;
    fx.bubble_scroll -= 0.01f;
    if (fx.bubble_scroll < 0.0f)
        fx.bubble_scroll += 1.0f;
    fx.bubble_wave -= 0.03f;
    if (fx.bubble_wave < -1.0f)
        fx.bubble_wave = 1.0f;
}
