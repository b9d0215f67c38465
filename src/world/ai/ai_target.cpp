/*
 * Chooses on each call which fighter the pilot engages and leaves the result in ai.target and
 * ai.view_target. Enemies on the HUD list are narrowed to those in range and then tested for being
 * seen, where camouflage gives way to the insight flag or to a roll. If none is picked, the chase
 * memory can hold on to an earlier target for a while, and failing that a fighter that hit the
 * pilot recently may be taken. ai.target keeps its old value until the selection is over, because
 * take reads it.
 */
#include "world/ai/ai_target.h"

#include "world/ai/ai_behaviour.h"
#include "world/ai/ai_helpers.h"
#include "world/ai/ai_mode_flags.h"
#include "world/fighter/fighter_queries.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kAiSightRange = 100 * kOne;
constexpr std::int32_t kCloseRange = 5 * kOne;
constexpr std::uint32_t kInsight = 0x2;
constexpr std::int16_t kInsightPeriod = 30;
constexpr std::int32_t kTargetAimWindow = 46341;

struct Selection {
    std::int32_t fighter = -1;
};

// Stores the old target, not w, as the one to chase if nobody is seen later. The time grows with
// the cube of level + 127: level 0 gives 2048383 / 100000 = 20 calls, level 127 gives 163. Without
// an old target neither chase field changes.
void take(const AiPilotContext& c, Selection& sel, std::int32_t w)
{
    AiState& ai = c.ai;
    if (ai.target >= 0) {
        const std::int64_t l = std::int64_t{ai_level(c)} + 127;
        ai.chase_timer = static_cast<std::int16_t>(l * l * l / 100000);
        ai.chase_target = ai.target;
    }
    sel.fighter = w;
}

bool in_view(const AiPilotContext& c, const HudState::View& v)
{
    const std::int64_t b = v.bearing;
    const std::int64_t e = v.elevation;
    return (b < 0 ? -b : b) < c.ai.view_half_width && (e < 0 ? -e : e) < c.ai.view_half_height &&
           v.hidden == 0;
}

bool shooting(const AiPilotContext& c, std::int32_t w)
{
    for (int k = 0; k < 4; ++k) {
        if (fighter_fire_mark(c.world, w, k) != 0) {
            return true;
        }
    }
    return false;
}

// The view and camouflage rules: whether candidate w is seen this step.
bool sees(const AiPilotContext& c, std::int32_t w)
{
    const HudState::View& v = c.hud.views[w];
    if (!in_view(c, v)) {
        return false;
    }
    const std::int32_t level = ai_level(c);
    if (!fighter_camo_active(c.world, w) || (c.ai.flags & kInsight) != 0) {
        return true;
    }
    // ai_select_target counts this timer from 30 down past 0 and reloads it, so a camouflaged
    // fighter gets the rolls below on one call in 31 and stays unseen on the others.
    if (c.ai.insight_timer != 0) {
        return false;
    }
    if (v.distance < kCloseRange && ai_chance(c, static_cast<std::int16_t>(level + 16), 99)) {
        return true;
    }
    return shooting(c, w) && ai_chance(c, static_cast<std::int16_t>(level + 31), 99);
}

} // namespace

void ai_select_target(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    const std::int32_t level = ai_level(c);
    ai.insight_timer = static_cast<std::int16_t>(ai.insight_timer - 1);
    // The flag is rolled on the call that takes the timer below zero and then holds until the next
    // reload.
    if (ai.insight_timer < 0) {
        ai.flags = ai_chance(c, static_cast<std::int16_t>(level + 1), 99) ? (ai.flags | kInsight)
                                                                          : (ai.flags & ~kInsight);
        ai.insight_timer = kInsightPeriod;
    }

    std::int32_t candidates[World::kFighters];
    int count = 0;
    const std::int32_t listed = c.hud.enemy_count < World::kFighters ? c.hud.enemy_count : World::kFighters;
    for (int i = 0; i < listed; ++i) {
        const std::int32_t w = c.hud.enemies[i];
        // Indices outside the fighter table are dropped before they reach the views; a distance of
        // exactly 100.0 is already out of range.
        if (w >= 0 && w < World::kFighters && c.hud.views[w].distance < kAiSightRange) {
            candidates[count++] = w;
        }
    }

    Selection sel;
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            const std::int32_t w = candidates[i];
            // A fighter with seat -1 is taken here only when the HUD sight is on it, and without
            // the view test. The scan then goes on, so a later seated fighter that is seen
            // replaces it.
            if (c.world.fighters[w].seat == -1) {
                if (c.hud.sight_target == w) {
                    take(c, sel, w);
                }
                continue;
            }
            if (sees(c, w)) {
                take(c, sel, w);
                break;
            }
        }
        // This pass tests all candidates again, whatever their seat. ai.target does not change
        // inside the loop, so a pilot that had a target ends on the last fighter seen, and one
        // without keeps the first.
        if (sel.fighter < 0) {
            bool taken = false;
            for (int i = 0; i < count; ++i) {
                const std::int32_t w = candidates[i];
                if (sees(c, w) && !(taken && ai.target < 0)) {
                    take(c, sel, w);
                    taken = true;
                }
            }
        }
    }
    if (sel.fighter >= 0) {
        ai.target = sel.fighter;
    } else if (ai.chase_timer < 1) {
        ai.target = ai.chase_target = -1;
    } else {
        // Time left on the chase is not enough; the remembered fighter must also still be active.
        const std::int32_t ch = ai.chase_target;
        ai.target = ch >= 0 && ch < World::kFighters && fighter_is_active(c.world, ch) != 0 ? ch : -1;
    }

    if (ai.step != kAiStepRouteRun && ai.target < 0) {
        for (int i = 0; i < World::kFighters; ++i) {
            if (!fighter_hit_recently(c.world, c.slot, i)) {
                continue;
            }
            const std::int32_t rank = battle_slot_rank(c.world, i);
            // A hit by a fighter of rank 2 or more counts only on a 10 in 255 roll. The first
            // fighter past this test ends the loop, even when it is not in use.
            if (!(rank < 2 || ai_chance(c, 10, 255))) {
                continue;
            }
            if (c.world.fighters[i].in_use != 0) {
                ai.target = i;
                // At level 0 a camouflaged fighter is answered on 10 in 255, a visible one on 127
                // in 255.
                const std::int32_t p =
                    fighter_camo_active(c.world, i) ? (level > 10 ? level : 10) : level + 127;
                const bool ok = ai_chance(c, static_cast<std::int16_t>(p), 255);
                const bool crate_run = (ai.mode_flags & kCrateRun) != 0 && ai.crate_target >= 0 &&
                                       ai.crate_target < 3 && crate_kind(c.world, ai.crate_target) >= 4 &&
                                       crate_kind(c.world, ai.crate_target) <= 6;
                // The roll matters only to a pilot of rank below 1; a crate run drops the target
                // at any rank.
                if ((battle_slot_rank(c.world, c.slot) < 1 && !ok) || crate_run) {
                    ai.target = -1;
                } else {
                    ai.mode_flags &= ~kSpecialModes;
                    ai.chase_target = i;
                    // Level 20 gives 600 / 10 + 60 = 120 calls of chase.
                    ai.chase_timer =
                        static_cast<std::int16_t>(static_cast<std::int16_t>(level * 30) / 10 + 60);
                    ai.special_timer = 240;
                    ai_enter_state(c, 3);
                }
            }
            break;
        }
    }
    ai.view_target = ai.target;
    if (ai.target >= 0) {
        const std::int64_t gap =
            std::int64_t{ai_radians(c.world.fighters[ai.target].heading)} - ai_radians(c.fighter.heading);
        // ai_press_fire raises its fire chance by half while aim_level is 3.
        ai.aim_level = gap < kTargetAimWindow ? 3 : 0;
    }
    ai.chase_timer = static_cast<std::int16_t>(ai.chase_timer - 1);
}
