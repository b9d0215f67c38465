/*
 * Decides each update whether a pilot presses the camouflage button. A lock by another fighter can
 * force it on through a roll tied to tournament class; otherwise a threat, or an expired wait plus
 * a chance, starts it. start_camouflage sets camo_hold, which later updates count down before
 * pressing the button again.
 */
#include "world/ai/ai_camouflage.h"

#include "world/ai/ai_helpers.h"
#include "world/fighter/fighter_queries.h"

namespace {

constexpr std::int32_t kCamoCheckEvery = 15;
constexpr std::int32_t kClassChances[9] = {100, 100, 90, 70, 30, 20, 40, 100, 50};
// Equals 327670 * 65536, so a camo_scale of 65536 gives at least the full time.
constexpr std::int64_t kHoldDivisor = 21474181120;

bool locked_by_other(const AiPilotContext& c)
{
    for (int j = 0; j < World::kFighters; ++j) {
        if (j != c.slot && c.hud.locks_on_me[j] != 0) {
            return true;
        }
    }
    return false;
}

void start_camouflage(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    ai_press(c, kAiButtonCamo);
    const std::int64_t h = ai_rand(c);
    const std::int64_t time = fighter_camo_time(c.world, c.slot);
    // The draw lengthens the hold by up to a tenth. With scale 32768 and time 600, a draw of 0
    // holds 300 and 32767 holds 330; the full time is the cap.
    const std::int64_t scaled = std::int64_t{ai.camo_scale} * (h + 327670);
    if (scaled > kHoldDivisor - 1) {
        ai.camo_hold = static_cast<std::int16_t>(time);
    } else {
        ai.camo_hold = static_cast<std::int16_t>(time * scaled / kHoldDivisor);
    }
}

} // namespace

void ai_update_camouflage(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    if (ai.camo_mode != 0) {
        ai.threatened = ai_has_target(c) ? 1 : 0;
    }
    std::int32_t d = 0;
    const std::int32_t rank = battle_slot_rank(c.world, c.slot);
    // On other updates d stays 0, so the forced path is tried on one age in 15. Rank 1 halves the
    // chance: 70 becomes 35.
    if (ai.age % kCamoCheckEvery == 0 && rank > 0) {
        const std::int32_t b = current_tournament_class(c.world);
        if (b >= 0) {
            d = kClassChances[b < 8 ? b : 8];
            if (rank == 1) {
                d /= 2;
            }
        }
    }
    const std::int32_t state = fighter_camo_state(c.world, c.slot);
    if (ai_chance(c, static_cast<std::int16_t>(d), 100) && locked_by_other(c)) {
        ai.threatened = 1;
        ai_release(c, kAiButtonCamo);
        if (state == 0) {
            ai.camo_wait = static_cast<std::int16_t>(ai.camo_wait - 1);
            ai_chance(c, ai.camo_chance, 256);
            start_camouflage(c);
            ai.camo_wait = static_cast<std::int16_t>(ai_stretch(c, ai.camo_reload, 2));
        } else if (ai.camo_mode == 0) {
            const std::int16_t was = ai.camo_hold;
            ai.camo_hold = static_cast<std::int16_t>(was - 1);
            if (was < 0) {
                ai_press(c, kAiButtonCamo);
            }
        }
        return;
    }
    const bool f = ai.threatened != 0;
    ai_release(c, kAiButtonCamo);
    if (state == 0) {
        const std::int16_t w = ai.camo_wait;
        ai.camo_wait = static_cast<std::int16_t>(w - 1);
        // A threat skips the wait. The wait is refilled even when the roll fails, so an
        // unthreatened pilot sits out a whole reload between tries.
        if (w < 0 || f) {
            if (f || (ai_chance(c, ai.camo_chance, 256) && ai.always_threatened == 0)) {
                start_camouflage(c);
            }
            ai.camo_wait = static_cast<std::int16_t>(ai_stretch(c, ai.camo_reload, 2));
        }
        return;
    }
    if (ai.camo_mode == 0) {
        const std::int16_t was = ai.camo_hold;
        ai.camo_hold = static_cast<std::int16_t>(was - 1);
        if (was < 0) {
            ai_press(c, kAiButtonCamo);
        }
    } else if (!f) {
        ai_press(c, kAiButtonCamo);
    }
}
