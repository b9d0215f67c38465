/*
 * Sets up and runs the computer pilot of one fighter slot. Decisions are made on even world steps,
 * and odd steps replay the saved controls. A decision picks a target, refreshes the measurements,
 * lets the behaviour code fill the want fields and buttons, then scales the wants into stick
 * values. AiState carries everything between steps, so several fields are updated only at the end
 * of a decision, where the next one reads them as old values.
 */
#include "world/ai/ai_pilot.h"

#include "world/ai/ai_behaviour.h"
#include "world/ai/ai_camouflage.h"
#include "world/ai/ai_helpers.h"
#include "world/ai/ai_route.h"
#include "world/ai/ai_target.h"
#include "world/ai/ai_threats.h"
#include "world/ai/ai_weapons.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_queries.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kViewNarrow = 34315; // pi / 6
constexpr std::int32_t kViewHalfHeightMax = 102944;
constexpr std::int32_t kSpeeds[5] = {13, 18, 25, 30, 35};
// Removed from the saved buttons on odd steps, so a jump, camouflage or recentre press is not
// repeated by the replay.
constexpr std::uint32_t kHeldBits = 0x7c0c;
constexpr std::uint32_t kBlockedBits = 0x10 | 0x20000;
constexpr std::uint32_t kBumpBit = 0x2;
constexpr std::int16_t kCounterCap = 4095;

std::int32_t clamp_axis(std::int64_t v)
{
    return static_cast<std::int32_t>(v < -kOne ? -kOne : (v > kOne ? kOne : v));
}

void set_view_angles(AiState& ai, std::int32_t level)
{
    if (level <= 0) {
        ai.view_half_width = ai.view_half_height = kViewNarrow;
        return;
    }
    const std::int64_t n = std::int64_t{level} * 171573 + 3397142;
    // Divides by 99 with rounding to nearest. Level 50 gives 120968, so the half width is 120968
    // while the half height stops at 102944.
    const std::int64_t a = (2 * n + 99) / 198;
    if (a <= kViewNarrow) {
        ai.view_half_width = ai.view_half_height = kViewNarrow;
    } else if (a > kAiPi - 1) {
        ai.view_half_width = kAiPi;
        ai.view_half_height = kViewHalfHeightMax;
    } else {
        ai.view_half_width = static_cast<std::int32_t>(a);
        ai.view_half_height = static_cast<std::int32_t>(a < kViewHalfHeightMax ? a : kViewHalfHeightMax);
    }
}

void measure_target(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    const FighterSlot& f = c.fighter;
    std::int64_t d[3] = {f.position[0], f.position[1], f.position[2]};
    if (ai.target >= 0 && ai.target < World::kFighters) {
        const FighterSlot& t = c.world.fighters[ai.target];
        for (int k = 0; k < 3; ++k) {
            // Only differences matter here, since the result is used as a length; the flat
            // distance leaves out the height axis.
            d[k] -= t.position[k];
        }
    } else if (ai.state == 1) {
        for (int k = 0; k < 3; ++k) {
            d[k] -= ai.route_point[k];
        }
    }
    ai.target_distance = ai_length(d[0], d[1], d[2]);
    ai.target_flat_distance = ai_length(d[0], 0, d[2]);
}

void keep_controls(AiState& ai, const FighterSlot& f)
{
    ai.saved_axes[0] = f.stick_forward;
    ai.saved_axes[1] = f.stick_turn;
    ai.saved_axes[2] = f.stick_aim;
    ai.saved_axes[3] = f.stick_side;
    ai.saved_buttons = f.buttons;
}

} // namespace

void ai_pilot_init(World& world, int slot, std::int32_t level, std::int32_t profile)
{
    // Without fight data there are no tables to fly by: the pilot does nothing.
    if (!world.battle_data) {
        return;
    }
    const AiPilotContext c = ai_context(world, slot);
    AiState& ai = c.ai;
    // The saved controls survive the reset, so a replay on an odd step still has the last values
    // to write.
    std::int32_t axes[4];
    for (int k = 0; k < 4; ++k) {
        axes[k] = ai.saved_axes[k];
    }
    const std::uint32_t buttons = ai.saved_buttons;
    ai = AiState{};
    for (int k = 0; k < 4; ++k) {
        ai.saved_axes[k] = axes[k];
    }
    ai.saved_buttons = buttons;

    ai.target = ai.view_target = ai.chase_target = -1;
    ai.route_kind = 3;
    ai.crate_target = -1;
    ai.route_node = -1;
    ai.previous_state = 1;
    ai.level = level;
    ai.profile = profile;
    ai.last_durability = c.fighter.combat.durability;

    // Reads the level through ai_level, so it must follow the assignment of ai.level. In a demo
    // fight all the tuning below uses 99 while ai.level keeps the given value.
    const std::int32_t l = ai_level(c);
    set_view_angles(ai, l);
    ai.reserved_56 = kSpeeds[ai_rand(c) % 5] * kOne;
    ai.chase_target = -1;
    ai.jump_enable = -1;
    // Both counters start past the limits of 89 and 30 tested in ai_route_drive, so the pilot does
    // not begin by backing away and may jump at its first obstacle.
    ai.route_count_a = 91;
    ai.route_count_b = 31;

    const std::int64_t lp = std::int64_t{l} + 128;
    ai.firing_count = 0;
    ai.reserved_212 = static_cast<std::int32_t>(lp * lp / 10000 + 1);
    // Integer division truncates: level 50 gives 95 * 256 / 125 = 194, level 99 gives 294.
    ai.fire_chance = static_cast<std::int16_t>((std::int64_t{l} + 45) * 256 / 125);
    // Higher levels wait less: 26 at level 0, 1 at level 99.
    ai.refire_delay = static_cast<std::int16_t>((1440 - 14 * std::int64_t{l}) / 54);
    ai.reserved_220 = static_cast<std::int16_t>((std::int64_t{l} + 99) * 30 / 198);
    ai.first_delay = static_cast<std::int16_t>((2100 - 30 * std::int64_t{l}) / 70);

    ai_init_weapons(c);

    ai.camo_hold = 0;
    ai.camo_wait = ai.camo_reload = static_cast<std::int16_t>((30 * std::int64_t{l} + 3810) / 20);
    ai.camo_chance = static_cast<std::int16_t>((256 * std::int64_t{l} + 5120) / 80);
    // Equals (level + 128) / 256 in 16.16, held within 0 and 1: level 99 gives 58112, and level
    // 128 reaches one.
    ai.camo_scale = lp >= 256 ? kOne : (lp < 0 ? 0 : 256 * l + 0x8000);

    if (l > 0) {
        // Each band spans 20 levels and the last takes everything above it. Level 45 divides to
        // band 2. Levels of zero or less skip the table.
        const std::int32_t band = l / 20 < AiTables::kStatBands - 1 ? l / 20 : AiTables::kStatBands - 1;
        ai.boost_chance = static_cast<std::int16_t>(c.tables.stat_bands[band][0]);
        ai.jump_chance = static_cast<std::int16_t>(c.tables.stat_bands[band][1]);
        ai.dodge_chance = static_cast<std::int16_t>(c.tables.stat_bands[band][2]);
    }
    ai_init_permits(c);
    ai_enter_state(c, 1);
}

void ai_pilot_tick(World& world, int slot)
{
    if (!world.battle_data) {
        return;
    }
    const AiPilotContext c = ai_context(world, slot);
    AiState& ai = c.ai;
    FighterSlot& f = c.fighter;
    if ((world.step_count & 1) != 0) {
        f.stick_forward = ai.saved_axes[0];
        f.stick_turn = ai.saved_axes[1];
        f.stick_aim = ai.saved_axes[2];
        f.stick_side = ai.saved_axes[3];
        f.buttons = ai.saved_buttons & ~kHeldBits;
        return;
    }
    if (f.combat.durability > 0) {
        // ai_press only adds bits, so the word must start empty or old presses would remain.
        f.buttons = 0;
        ai_select_target(c);
        const std::uint32_t flags = ai.collision_sample | static_cast<std::uint32_t>(f.collision_flags);
        // A blocked bit counts at once. The bump bit counts only by chance, and the draw happens
        // only when no blocked bit is set, which affects the random sequence.
        ai.blocked =
            (flags & kBlockedBits) != 0 || ((flags & kBumpBit) != 0 && ai_chance(c, 64, 255)) ? 1 : 0;
        // Counting stops at 4096, so a long fight cannot overflow the 16-bit counter.
        if (ai.route_count_a <= kCounterCap) {
            ai.route_count_a = static_cast<std::int16_t>(ai.route_count_a + 1);
        }
        if (ai.route_count_b <= kCounterCap) {
            ai.route_count_b = static_cast<std::int16_t>(ai.route_count_b + 1);
        }
        const std::int64_t max = f.combat.max_durability;
        if (max == 0) {
            ai.durability_band = 0;
        } else {
            // Splits durability into fifths: 60 of 100 gives band 3. Full durability computes 5
            // and is clamped to 4.
            const std::int64_t band = std::int64_t{f.combat.durability} * 5 / max;
            ai.durability_band = static_cast<std::int32_t>(band < 0 ? 0 : (band > 4 ? 4 : band));
        }
        if (ai.state != 6) {
            ai_refresh_ammo(c);
        }
        measure_target(c);
        // Recorded before the behaviour runs, since that may change the state.
        ai.previous_state = ai.state;
        fighter_clear_fire_marks(world, slot);
        ai_release(c, kAiButtonRecentre);
        const std::int16_t before = ai.count_b;
        ai.count_b = static_cast<std::int16_t>(ai.count_b + 1);
        if (before > 150) {
            // Minus one sets all the bits, including the one ai_needs_jump tests, so jumping is
            // enabled again after a long enough count.
            ai.jump_enable = -1;
        }
        ai_run_behaviour(c);
        ai_update_camouflage(c);
        if (ai.step != kAiStepRouteRun) {
            ai_check_triggers(c);
        }
        ai_evade_threats(c);

        // The stick factor is (level + 128) / 99, held within one half and one. Any level from -29
        // up gives exactly one.
        std::int64_t k = fixed::div_round((std::int64_t{ai_level(c)} + 128) * kOne, 99);
        k = k < kOne / 2 ? kOne / 2 : (k > kOne ? kOne : k);
        f.stick_forward = clamp_axis(fixed::round16(std::int64_t{ai.want_forward} * k));
        f.stick_turn = clamp_axis(fixed::round16(std::int64_t{ai.want_turn} * k));
        f.stick_aim = clamp_axis(fixed::round16(std::int64_t{ai.want_aim} * k));
        f.stick_side = clamp_axis(fixed::round16(std::int64_t{ai.want_side} * k));

        ai_press_fire(c);
        // Updated after the behaviour, because ai_route_drive compares current durability with
        // this value to notice damage since the last decision.
        ai.last_durability = f.combat.durability;
        // Holds the kind of this decision's final node; the next drive uses it to tell whether it
        // has just come onto a pulse node.
        ai.route_kind = ai_route_node_kind(c);
        ai.choose_delay = static_cast<std::int16_t>(ai.choose_delay - 1);
        ai.age += 1;
    }
    // Also runs for a fighter without durability, whose controls are saved as they stand.
    keep_controls(ai, f);
}

void ai_sample_collision_flags(World& world, int slot)
{
    // Samples on the same step parity as the decisions in ai_pilot_tick, which merges the sample
    // with the fighter's live flags.
    if ((world.step_count & 1) == 0) {
        world.ai[slot].collision_sample = static_cast<std::uint32_t>(world.fighters[slot].collision_flags);
    }
}
