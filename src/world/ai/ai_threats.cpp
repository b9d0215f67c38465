/*
 * Looks for something about to hit the fighter and answers with a dash to a random side.
 * ai_evade_threats fetches one threat view, prepares the AiThreatSense that its tests share, and
 * goes through locked shots, incoming shots, melee entries and, on some steps only, lasers. The
 * first entry that passes its tests and its roll causes the dodge and ends the call, so at most
 * one dodge is made and later entries are not looked at.
 */
#include "world/ai/ai_threats.h"

#include <algorithm>

#include "world/ai/ai_helpers.h"
#include "world/ai/ai_steering.h"
#include "world/fighter/fighter_queries.h"

namespace {

using fixed::kOne;

constexpr std::uint32_t kDefensiveMode = 0x10;
constexpr std::int16_t kDefensiveChance = 245;
constexpr std::int32_t kAttackerCheckEvery = 15;
constexpr std::int32_t kNearAttacker = 30 * kOne;

// Pressing one dash while releasing the other keeps both from being requested together.
void dodge(const AiPilotContext& c)
{
    if ((ai_rand(c) & 1) != 0) {
        ai_press(c, kAiButtonDashRight);
        ai_release(c, kAiButtonDashLeft);
    } else {
        ai_press(c, kAiButtonDashLeft);
        ai_release(c, kAiButtonDashRight);
    }
}

bool seen_by(const ThreatView::Summary& e, int slot)
{
    return (e.seen_mask & (1u << slot)) != 0;
}

} // namespace

std::int32_t ai_threat_cone(std::int32_t level)
{
    const std::int64_t degrees = std::min(level, 45) + 15;
    // A full turn is 2^32, so the shift needs 64 bits, and a quarter turn added to the sine gives
    // the cosine. Level 45 and above stop at 60 degrees, a cosine of 0.5.
    const std::uint32_t angle = static_cast<std::uint32_t>((degrees << 32) / 360);
    return fixed::sin(angle + fixed::kQuarterTurn);
}

bool ai_threat_test(const AiPilotContext& c, const AiThreatSense& sense, const ThreatView::Summary& entry,
                    bool quick)
{
    const std::int32_t* v = entry.motion;
    const fixed::Vec3 u = ai_unit_vector(v[0], v[1], v[2], kOne);
    const std::int64_t g = fixed::saturate32(2 * std::int64_t{ai_length(v[0], v[1], v[2])});
    const std::int64_t rx = std::int64_t{c.fighter.position[0]} - entry.position[0];
    const std::int64_t ry = std::int64_t{c.fighter.position[1]} - entry.position[1];
    const std::int64_t rz = std::int64_t{c.fighter.position[2]} - entry.position[2];
    const std::int64_t dist = ai_length(rx, ry, rz);
    const fixed::Vec3 w = ai_unit_vector(rx, ry, rz, kOne);
    // w points from the threat to the fighter and u along the threat's motion, so a negative
    // product means it is leaving. Only a defensive pilot still considers such an entry, and not
    // in quick mode.
    const bool away = ai_dot(w, u) < 0;
    if (away && (quick || !sense.defensive)) {
        return false;
    }
    // A threat straight ahead gives a product of -1.0. With a cone of 0.5, one 45 degrees off the
    // facing gives -0.71 and passes, one 90 degrees off gives 0 and is ignored.
    if (!away && !sense.defensive && ai_dot(w, sense.facing) > -sense.cone) {
        return false;
    }
    // g is twice the length of the motion, so the reach is 17 times the motion plus 1.5: a motion
    // of 1.0 reaches 18.5.
    if (dist > fixed::saturate32(g * 17 / 2 + 0x18000)) {
        return false;
    }
    std::int64_t p = kDefensiveChance;
    if (!sense.defensive) {
        // A fifth of the distance, rounded. Level 20 at distance 10.0 gives 2 * 20 * 2 = 80 in
        // 255, so farther threats are dodged more often, and level 0 or below never dodges here.
        const std::int64_t fifth = (2 * dist + 5) / 10;
        p = (2 * std::int64_t{ai_level(c)} * fifth) / kOne;
        if (p <= 0) {
            return false;
        }
    }
    return ai_chance(c, static_cast<std::int16_t>(std::min<std::int64_t>(p, INT16_MAX)), 255);
}

void ai_evade_threats(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    ai.threatened = 0;
    ThreatView view;
    fighter_threat_view(c.world, c.slot, view);
    const std::int32_t level = ai_level(c);
    AiThreatSense sense;
    sense.defensive = ai.aggressive != 0 || (ai.mode_flags & kDefensiveMode) != 0;
    sense.cone = ai_threat_cone(level);
    sense.facing = ai_facing(c);

    // The counts are clamped to the array sizes before they bound the loops.
    const int locked = std::clamp(view.locked_at_me_count, 0, ThreatView::kLockedAtMe);
    if (locked > 0 && ai.always_threatened != 0) {
        ai.threatened = 1;
    }
    for (int i = 0; i < locked; ++i) {
        if (ai_threat_test(c, sense, view.locked_at_me[i], false)) {
            dodge(c);
            return;
        }
    }
    const int incoming = std::clamp(view.incoming_count, 0, ThreatView::kIncoming);
    for (int i = 0; i < incoming; ++i) {
        const ThreatView::Summary& e = view.incoming[i];
        // Quick mode drops shots that are moving away, even for a defensive pilot.
        if (!seen_by(e, c.slot) && ai_threat_test(c, sense, e, true)) {
            dodge(c);
            return;
        }
    }
    const fixed::Vec3 at = ai_position(c.fighter);
    const int melee = std::clamp(view.melee_count, 0, ThreatView::kMelee);
    for (int i = 0; i < melee; ++i) {
        const ThreatView::Summary& e = view.melee[i];
        if (seen_by(e, c.slot)) {
            continue;
        }
        // The mark is set before the tests, so an entry that fails them or loses its roll is
        // marked as well.
        shot_mark_seen(c.world, e.shot, c.slot);
        const fixed::Vec3 v = ai_unit_vector(e.motion[0], e.motion[1], e.motion[2], kOne);
        const fixed::Vec3 r =
            ai_unit_vector(std::int64_t{at.x} - e.position[0], std::int64_t{at.y} - e.position[1],
                           std::int64_t{at.z} - e.position[2], kOne);
        if (ai_dot(r, v) < 0) {
            continue;
        }
        std::int32_t p = kDefensiveChance;
        if (!sense.defensive) {
            // The same facing cone as in ai_threat_test; levels below 1 leave melee entries alone
            // unless the pilot is defensive.
            if (ai_dot(r, sense.facing) > -sense.cone || static_cast<std::int16_t>(level) < 1) {
                continue;
            }
            p = 2 * level;
        }
        if (ai_chance(c, static_cast<std::int16_t>(p), 255)) {
            dodge(c);
            return;
        }
    }
    // Lasers are judged only when the age is a multiple of 15; the loops above run on every call.
    if (ai.age % kAttackerCheckEvery != 0) {
        return;
    }
    const int lasers = std::clamp(view.laser_count, 0, ThreatView::kLasers);
    for (int i = 0; i < lasers; ++i) {
        const std::int32_t j = view.lasers[i].fighter;
        if (j < 0 || j >= World::kFighters || c.hud.sighted_by[j] == 0) {
            continue;
        }
        const FighterSlot& other = c.world.fighters[j];
        const std::int64_t dx = std::int64_t{at.x} - other.position[0];
        const std::int64_t dy = std::int64_t{at.y} - other.position[1];
        const std::int64_t dz = std::int64_t{at.z} - other.position[2];
        const std::int64_t d = ai_length(dx, dy, dz);
        if (!sense.defensive && ai_dot(ai_unit_vector(dx, dy, dz, kOne), sense.facing) > -sense.cone) {
            continue;
        }
        // The bonus rises with distance and meets the flat 60 at the limit: 10.0 away gives level
        // + 5 * 4, and just under 30.0 gives level + 15 * 4.
        const std::int64_t p =
            d < kNearAttacker ? level + fixed::div_round(d * 15, kNearAttacker) * 4 : level + 60;
        if (p > 0 && ai_chance(c, static_cast<std::int16_t>(std::min<std::int64_t>(p, INT16_MAX)), 255)) {
            dodge(c);
            return;
        }
    }
}
