/*
 * Turns what the pilot wants to face or reach into want_turn, want_side, want_aim and
 * want_forward, 16.16 values in c.ai. Turning toward or away reads the bearing of ai.view_target
 * from its HUD view and grades the turn by the fighter's turn rate, while ai_steer_to works from a
 * ground point and the heading alone. Without a target or a view the two turning functions change
 * nothing.
 */
#include "world/ai/ai_steering.h"

#include "world/ai/ai_helpers.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kSteerAimWindow = 3431; // 3 degrees in radians
// About 0.01 in 16.16. Shorter offsets count as arrived, which also keeps a zero length out of the
// divisions in ai_steer_to.
constexpr std::int32_t kSteerMinLength = 656;

std::int32_t ratio(std::int64_t n, std::int64_t d)
{
    return fixed::div_round(n * kOne, d);
}

} // namespace

fixed::Vec3 ai_facing(const AiPilotContext& c)
{
    const FighterSlot& f = c.fighter;
    return ai_unit_vector(std::int64_t{f.front_point[0]} - f.position[0],
                          std::int64_t{f.front_point[1]} - f.position[1],
                          std::int64_t{f.front_point[2]} - f.position[2], kOne);
}

std::int32_t ai_pitch(const AiPilotContext& c)
{
    return -ai_radians(c.fighter.camera.aim_pitch);
}

void ai_turn_toward(const AiPilotContext& c, std::int32_t mode)
{
    const HudState::View* v = ai_view(c, c.ai.view_target);
    if (!ai_has_target(c) || v == nullptr) {
        return;
    }
    AiState& ai = c.ai;
    const std::int32_t kept_turn = ai.want_turn;
    const std::int32_t kept_side = ai.want_side;
    const std::int64_t e = v->bearing;
    const std::int32_t f = e <= 0 ? kOne : -kOne;
    const std::int64_t abs_e = e < 0 ? -e : e;
    const std::int64_t d = ai_radians(static_cast<std::uint32_t>(c.fighter.turn_rate));
    if (abs_e > kAiHalfPi || abs_e > 4 * d) {
        ai.want_turn = f;
        ai.want_side = f;
        ai_press(c, kAiButtonRecentre);
    } else {
        // With d the turn rate, a bearing of 3d gives want_turn -1.0 and want_side -1.5; a bearing
        // of d gives want_turn -0.5 and leaves want_side alone.
        if (abs_e > 2 * d) {
            ai.want_turn = e < 0 ? kOne : -kOne;
            ai.want_side = ratio(-e, 2 * d);
        } else {
            ai.want_turn = ratio(-e, 2 * d);
        }
        if ((mode & kAiTurnKeepAim) == 0) {
            const std::int64_t g = v->elevation;
            const std::int64_t p = ai_pitch(c);
            const std::int64_t gap = g - p;
            // Inside the window the correction fades with the gap: a target 1.5 degrees above the
            // current pitch gives want_aim -0.5.
            if ((gap < 0 ? -gap : gap) <= kSteerAimWindow) {
                ai.want_aim = ratio(p - g, kSteerAimWindow);
            } else {
                ai.want_aim = g < p ? kOne : -kOne;
            }
        }
    }
    // The branches above write both values freely; one whose mode bit is clear gets back what it
    // held on entry.
    if ((mode & kAiTurnSide) == 0) {
        ai.want_side = kept_side;
    }
    if ((mode & kAiTurnTurn) == 0) {
        ai.want_turn = kept_turn;
    }
}

void ai_turn_away(const AiPilotContext& c)
{
    const HudState::View* v = ai_view(c, c.ai.view_target);
    if (!ai_has_target(c) || v == nullptr) {
        return;
    }
    AiState& ai = c.ai;
    ai_press(c, kAiButtonRecentre);
    const std::int64_t e = v->bearing;
    // Bearing measured from straight behind, so zero means the target is exactly at the fighter's
    // back.
    const std::int64_t b = e - kAiPi;
    const std::int64_t d = ai_radians(static_cast<std::uint32_t>(c.fighter.turn_rate));
    const std::int64_t abs_b = b < 0 ? -b : b;
    if (b < -(kAiPi - 1)) {
        ai.want_turn = ai.want_side = kOne;
        return;
    }
    if (b > kAiPi - 1) {
        ai.want_turn = ai.want_side = -kOne;
        return;
    }
    const std::int32_t s = e >= kAiPi + 1 ? -kOne : kOne;
    if (abs_b > kAiHalfPi) {
        ai.want_turn = ai.want_side = s;
    } else if (abs_b <= 2 * d) {
        ai.want_turn = ratio(-b, 2 * d);
    } else if (abs_b > 4 * d) {
        ai.want_turn = ai.want_side = s;
    } else {
        ai.want_turn = b < 0 ? kOne : -kOne;
        ai.want_side = ratio(-b, 2 * d);
    }
}

std::int32_t ai_steer_to(const AiPilotContext& c, std::int32_t x, std::int32_t z)
{
    AiState& ai = c.ai;
    const std::int64_t dx = std::int64_t{c.fighter.position[0]} - x;
    const std::int64_t dz = std::int64_t{c.fighter.position[2]} - z;
    // Rotating by minus the heading puts the offset in the fighter's own frame, u sideways and w
    // along its facing. The offset runs from the point to the fighter, so w is negative when the
    // point is ahead.
    const std::uint32_t angle = 0u - c.fighter.heading;
    const std::int64_t s = fixed::sin(angle);
    const std::int64_t k = fixed::cos(angle);
    const std::int64_t u = fixed::round16_sat(k * dx + s * dz);
    const std::int64_t w = fixed::round16_sat(k * dz - s * dx);
    const std::int32_t len = ai_length(u, w, 0);
    if (len < kSteerMinLength) {
        ai.want_forward = 0;
        ai.want_turn = 0;
        return 0;
    }
    // At heading 0, a point 3 away in +x and 4 in +z gives u = -3, w = -4 and length 5, so forward
    // is 0.8 and the turn below is -0.6.
    ai.want_forward = ratio(-w, len);
    // For a point behind, want_forward is already negative, so the fighter backs up while turning
    // fully; u = 0 turns the positive way.
    if (w > 0) {
        ai.want_turn = u < 0 ? -kOne : kOne;
        return 2;
    }
    ai.want_turn = ratio(u, len);
    return 1;
}
