/*
 * Runs a computer pilot as a numbered step machine whose position, timers and movement wishes live
 * in the shared AiState. ai_enter_state turns a state from 0 to 6 into its first step;
 * ai_run_behaviour then offers the step to run_special, which handles 25 to 30, and otherwise to
 * run_step, which handles 0 to 20. Some steps finish by asking ai_choose_state for a new state.
 * ai_check_triggers can replace the current step to start a charge, a crate run or the routine
 * kept for special opponents.
 */
#include "world/ai/ai_behaviour.h"

#include "world/ai/ai_helpers.h"
#include "world/ai/ai_mode_flags.h"
#include "world/ai/ai_route.h"
#include "world/ai/ai_steering.h"
#include "world/ai/ai_weapons.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_queries.h"

namespace {

using fixed::kOne;

// Indexed by state. Each entry is a setup step that hands over to the looping step after it: state
// 3 enters at step 6 and loops in 7.
constexpr std::uint8_t kFirstSteps[7] = {0, 2, 4, 6, 10, 12, 14};
// These start below zero, so ai_choose_state sees the state as already expired, and a pilot
// without a target may leave once choose_delay is negative. Neighbouring slots lie 279 apart.
constexpr std::int16_t kPatrolTimers[6] = {-22620, -22341, -22062, -21783, -21504, -21225};
constexpr std::uint32_t kCharge = 0x2;
constexpr std::int32_t kTurnBoth = 12;
constexpr std::int32_t kTurnSideOnly = 4;
constexpr std::uint32_t kAvoidDefault = 3;
constexpr std::int32_t kEngageNear = 12 * kOne;
// Cosines on a scale where kOne is 1. A larger dot product means a smaller angle, so a value above
// kCos15 is within 15 degrees.
constexpr std::int32_t kCos15 = 63303;
constexpr std::int32_t kCos45 = 46342;
constexpr std::int32_t kCrateNear = 5 * kOne;
constexpr std::int32_t kCrateHigh = 3 * kOne;
constexpr std::int32_t kCrateSlow = 45220;
constexpr std::int32_t kSweepPitch = 51471;
constexpr std::int32_t kSpecialClose = 1179649;
constexpr std::int32_t kSpecialFar = 25 * kOne;
constexpr std::int32_t kChargeNear = 5 * kOne;
constexpr std::int32_t kChargeFar = 20 * kOne;
// This is 2575237 squared, which lets fighter_low compare squared distances in 64 bits without a
// square root.
constexpr std::int64_t kLowCircleSq = 6631845606169;
constexpr std::int32_t kLowCircleX = 2000290;
constexpr std::int32_t kLowCircleZ = -3905559;

std::int16_t patrol_timer(int slot)
{
    return slot >= 0 && slot < 6 ? kPatrolTimers[slot] : kPatrolTimers[0];
}

void set_step(const AiPilotContext& c, int step)
{
    c.ai.step = static_cast<std::uint8_t>(step);
}

// Counts down with no floor: the value after -32768 is 32767. A patrol timer started at -22620
// turns positive on its 10149th decrement.
void dec16(std::int16_t& v)
{
    v = static_cast<std::int16_t>(v - 1);
}

// Scales a draw to 0, 1 or 2: 16384 gives 49152 / 32767 = 1. A draw of 32767 gives 3, which the
// remainder folds back to 0.
std::int32_t pattern_of_three(const AiPilotContext& c)
{
    return (3 * ai_rand(c) / 32767) % 3;
}

void fire_if_target(const AiPilotContext& c)
{
    if (ai_has_target(c)) {
        ai_fire_check(c);
    }
}

// Releases the opposite dash as well, since a press left from an earlier update would otherwise
// leave both directions held.
void side_step(const AiPilotContext& c, bool left)
{
    if (left) {
        ai_press(c, kAiButtonDashLeft);
        ai_release(c, kAiButtonDashRight);
    } else {
        ai_press(c, kAiButtonDashRight);
        ai_release(c, kAiButtonDashLeft);
    }
}

// Leaves a triggered run for state 1. The flag must be cleared here because ai_enter_state does
// not touch mode_flags, and a leftover kCharge would keep ai_check_triggers returning early.
void end_run(const AiPilotContext& c, std::uint32_t mode_bit)
{
    c.ai.mode_flags &= ~mode_bit;
    c.ai.state_timer = 0;
    ai_enter_state(c, 1);
}

// One update of fighting a held target. The pattern chosen in step 6 decides the movement: 4
// closes in until kEngageNear, 3 follows a route, and the others leave want_forward to the
// helpers.
void engage_step(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    ai_turn_toward(c, kTurnBoth);
    if (ai.blocked != 0 || c.fighter.move_state == kAiMoveJump) {
        ai_press(c, kAiButtonBoost | kAiButtonJump);
    } else {
        ai_release(c, kAiButtonJump);
    }
    ai_fire_check(c);
    // Refilled before the decrement below, so the random buttons are rolled once every 90 updates.
    if (ai.step_timer <= 0) {
        ai_random_buttons(c);
        ai.step_timer = 90;
    }
    if (ai.pattern == 4) {
        ai.want_forward = ai.target_flat_distance > kEngageNear ? kOne : 0;
        dec16(ai.step_timer);
    } else if (ai.pattern == 3) {
        ai_route_step(c, 0, kAvoidDefault);
        ai_route_drive(c);
        if (ai.step_timer > 0) {
            dec16(ai.step_timer);
        }
    } else {
        dec16(ai.step_timer);
    }
}

// Picks how to look for a target that has just been lost, then moves to step 9, which runs in the
// same update.
void target_lost_step(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    ai.move_pick = ai_weighted_pick(c);
    // Picks 0 to 3 are short moves: the delay of 60 holds off ai_choose_state meanwhile. A higher
    // pick keeps its timers and follows a route in search_step.
    if (ai.move_pick <= 3) {
        ai.state_timer = 60;
        ai.choose_delay = 60;
    }
    ai_clear_fire_requests(c);
    ai.want_turn = (ai_rand(c) & 1) != 0 ? -kOne : kOne;
    switch (ai.move_pick) {
    case 0:
        ai_route_pick(c, false);
        ai.want_forward = kOne;
        break;
    case 1:
        ai.want_forward = (ai_rand(c) & 1) != 0 ? kOne : -kOne;
        ai_press(c, kAiButtonBoost | kAiButtonJump);
        break;
    case 2:
        side_step(c, (ai.age & 1) == 0);
        break;
    case 3:
        ai.state_timer = 60;
        break;
    default:
        ai.move_pick = 4;
        ai_route_pick(c, false);
        break;
    }
    ai.want_aim = kOne;
    set_step(c, 9);
}

// True when the step stopped the machine rather than ending in the tail.
bool search_step(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    const HudState::View* v = ai_view(c, ai.target);
    if (ai_has_target(c) && v != nullptr && v->hidden == 0) {
        set_step(c, 7);
        return true;
    }
    if (ai.move_pick > 3) {
        ai_route_step(c, 0, kAvoidDefault);
        ai_route_drive(c);
    }
    const std::int32_t p = ai_pitch(c);
    // Between the two limits want_aim keeps its sign, so the aim sweeps up and down instead of
    // jittering around one pitch.
    if (ai.want_aim < 0 && p > kSweepPitch) {
        ai.want_aim = kOne;
    } else if (ai.want_aim >= 0 && p < -kSweepPitch) {
        ai.want_aim = -kOne;
    }
    return false;
}

// One update of running to the crate that ai_check_triggers stored. Steering is set first, so the
// early returns below that stop forward movement still leave the pilot turning toward the crate.
void crate_run(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    FighterSlot& f = c.fighter;
    ai_release(c, kAiButtonFixed);
    const std::int32_t crate = ai.crate_target;
    // The index is checked before the lookup; an index outside 0 to 2 reads as state 0, which ends
    // the run.
    const std::int32_t st = crate >= 0 && crate < 3 ? crate_state(c.world, crate) : 0;
    // Apart from the crate's own state, the step count bounds the run: it starts at 0 and is
    // raised once per update, so at most 151 updates are spent on one crate.
    if (crate < 0 || crate >= 3 || st == 0 || st == 3 || st == 4 || ai.crate_steps > 150) {
        ai.mode_flags &= ~kCrateRun;
        ai.crate_target = -1;
        ai_enter_state(c, 1);
        return;
    }
    const fixed::Vec3 at = crate_position(c.world, crate);
    ai_steer_to(c, at.x, at.z);
    if (ai.blocked != 0 || f.move_state == kAiMoveJump) {
        ai_press(c, kAiButtonBoost | kAiButtonJump);
    } else {
        ai_release(c, kAiButtonJump);
    }
    ai.crate_steps = static_cast<std::int16_t>(ai.crate_steps + 1);
    const fixed::Vec3 d = ai_facing(c);
    const std::int64_t dx = std::int64_t{at.x} - f.position[0];
    const std::int64_t dy = std::int64_t{at.y} - f.position[1];
    const std::int64_t dz = std::int64_t{at.z} - f.position[2];
    const std::int64_t o = dx * dx + dy * dy + dz * dz;
    const bool high = dy > kCrateHigh;
    const std::int64_t reach = std::int64_t{f.leg_radius} + kOne / 2;
    // Close to a crate that hangs high, driving on would not help, so the pilot stops and jumps.
    // Both sides are squared to avoid a root, hence the check that reach is positive.
    if (reach > 0 && o < reach * reach && high) {
        ai.want_forward = 0;
        ai_press(c, kAiButtonBoost | kAiButtonJump);
        return;
    }
    const std::int32_t cosine = ai_dot(d, ai_unit_vector(dx, dy, dz, kOne));
    if (cosine < 0) {
        ai.want_forward = 0;
        return;
    }
    if (cosine > kCos15) {
        if (battle_slot_rank(c.world, c.slot) >= 2) {
            ai_press(c, kAiButtonFixed);
        }
        ai.want_forward = kOne;
    } else {
        // Between 15 and 45 degrees off, speed depends on distance. At 30 degrees the cosine is
        // about 56756: from 8 * kOne away the pilot creeps at kCrateSlow, from 4 * kOne it stops
        // and only turns.
        ai.want_forward = cosine < kCos45 || ai_length(dx, dy, dz) < kCrateNear ? 0 : kCrateSlow;
    }
}

// The main loop of the special routine: approach a visible target, sidestep when near it, and wait
// a while for a hidden one. Falling out of the outer test leads back to the patrol at step 25.
void special_28(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    ai_release(c, kAiButtonFixed);
    if (ai.blocked != 0) {
        ai_press(c, kAiButtonJump);
        // Step 27 zeroes this and nothing here resets it when the way clears, so it totals blocked
        // updates instead of counting a streak.
        ai.blocked_count = static_cast<std::int16_t>(ai.blocked_count + 1);
    } else {
        ai_release(c, kAiButtonJump);
    }
    // A long calm_steps count keeps the pursuit going even with no target held or after three
    // blocked updates.
    if ((ai_has_target(c) && ai.blocked_count < 3) || ai.calm_steps > 105) {
        ai_turn_toward(c, kTurnBoth);
        ai_fire_check(c);
        const HudState::View* v = ai_view(c, ai.target);
        if (v == nullptr) {
            return;
        }
        if (v->hidden == 0) {
            ai.want_forward = 0;
            ai.pattern_count = 0;
            if (ai.target_flat_distance < kSpecialClose) {
                if (ai_chance(c, ai.sidestep_chance, 255)) {
                    set_step(c, 29);
                }
            } else {
                ai_press(c, kAiButtonFixed);
                ai.want_forward = kOne;
            }
            return;
        }
        ai.want_forward = 0;
        // Here pattern_count counts updates with the target hidden: buttons are let go at 0,
        // dashes come at 18 and 48, and at 60 the pursuit is dropped. Seeing the target again sets
        // it back to 0.
        if (ai.pattern_count == 0) {
            ai_release(c, kAiButtonBoost | kAiButtonJump);
        } else if (ai.pattern_count == 18 || ai.pattern_count == 48) {
            side_step(c, (ai.age & 1) == 0);
        }
        if (ai.pattern_count < 60) {
            ai.pattern_count = static_cast<std::int16_t>(ai.pattern_count + 1);
            return;
        }
    }
    set_step(c, 25);
}

// Returns true when it handled the step, in which case run_step must not run. Steps 25 and 26
// patrol, 27 and 28 pursue, 29 and 30 sidestep around the target.
bool run_special(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    switch (ai.step) {
    case 25:
        ai_route_pick(c, false);
        ai.state_timer = patrol_timer(c.slot);
        // Holds special_triggers back. It acts once the timer it reads is below 2, so 240 lets its
        // 240th call through, unless a mode flag blocks it.
        ai.special_timer = 240;
        ai_press(c, kAiButtonRecentre);
        ai_roll_fire_flags(c);
        set_step(c, 26);
        return true;
    case 26:
        ai_route_step(c, 0, kAvoidDefault);
        ai_route_drive(c);
        if (!ai_has_target(c)) {
            ai_press(c, kAiButtonRecentre);
        } else {
            ai_turn_toward(c, kTurnSideOnly);
            ai_fire_check(c);
            ai_release(c, kAiButtonRecentre);
            if (ai_chance(c, 10, 255)) {
                set_step(c, 27);
            }
        }
        return true;
    case 27:
        ai_route_pick(c, false);
        ai.state_timer = patrol_timer(c.slot);
        ai_press(c, kAiButtonRecentre);
        ai_roll_fire_flags(c);
        set_step(c, 28);
        ai.pattern_count = 0;
        ai.blocked_count = 0;
        ai.special_timer = 240;
        ai.calm_steps = 0;
        return true;
    case 28:
        special_28(c);
        return true;
    case 29:
        ai_clear_wants(c);
        ai.pattern = ai.age % 5;
        ai.step_timer = 90;
        ai_clear_fire_flags(c);
        set_step(c, 30);
        // The side is fixed once here because step 30 repeats the dash every update; reading age
        // there could change direction midway.
        ai.sidestep_left = static_cast<std::uint8_t>(ai.age & 1);
        return true;
    case 30:
        if (!ai_has_target(c)) {
            ai.state_timer = 0;
            ai.special_timer = 240;
            set_step(c, 25);
            return true;
        }
        ai_turn_toward(c, kTurnBoth);
        if (ai.blocked != 0 || ai.target_flat_distance > kSpecialFar) {
            ai.state_timer = 0;
            ai.special_timer = 240;
            set_step(c, 25);
        } else {
            side_step(c, ai.sidestep_left != 0);
            ai_fire_check(c);
            ai.want_forward = 0;
        }
        return true;
    default:
        return false;
    }
}

// What ai_run_behaviour does after a step: kStop ends the update, kContinue runs the newly set
// step at once, and kTail counts state_timer down and may change state.
enum class Then { kStop, kContinue, kTail };

Then run_step(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    switch (ai.step) {
    case 0:
        ai.want_forward = 0;
        ai.choose_delay = ai.state_timer = ai.step_timer = 60;
        ai.pattern = pattern_of_three(c);
        ai_roll_fire_flags(c);
        ai_press(c, kAiButtonRecentre);
        set_step(c, 1);
        return Then::kStop;
    case 1:
        ai_random_buttons(c);
        if (!ai_has_target(c)) {
            dec16(ai.step_timer);
            if (ai.step_timer < 0) {
                ai.pattern = pattern_of_three(c);
            }
        } else {
            ai_turn_toward(c, kTurnBoth);
            fire_if_target(c);
        }
        return Then::kTail;
    case 2:
        ai_route_pick(c, false);
        ai.state_timer = patrol_timer(c.slot);
        ai_press(c, kAiButtonRecentre);
        set_step(c, 3);
        return Then::kStop;
    // Does its own state choice before the decrement and returns kStop; going through the tail as
    // well would count the timer twice per update.
    case 3: {
        ai_route_step(c, 0, kAvoidDefault);
        ai_route_drive(c);
        const std::int32_t s = ai_choose_state(c);
        if (s != -1) {
            ai_enter_state(c, s);
            return Then::kStop;
        }
        if (ai_has_target(c)) {
            ai_turn_toward(c, kTurnSideOnly);
            fire_if_target(c);
        }
        dec16(ai.state_timer);
        return Then::kStop;
    }
    case 4:
        // Besides filling the field this takes a random draw, so removing it would shift the rolls
        // that follow.
        ai.reserved_28 = ai_rand(c);
        ai_clear_wants(c);
        ai_roll_fire_flags(c);
        set_step(c, 5);
        return Then::kContinue;
    case 6:
        // Pattern 4 is kept for pilots with melee that pass the roll. Otherwise it becomes 3: age
        // 14 gives 14 % 5 = 4, then 3.
        ai.pattern = ai.age % 5;
        if (ai_has_melee(c) && ai_chance(c, 220, 255)) {
            ai.pattern = 4;
        } else if (ai.pattern == 4) {
            ai.pattern = 3;
        }
        ai_clear_wants(c);
        ai.step_timer = 90;
        ai_roll_fire_flags(c);
        set_step(c, 7);
        ai_route_pick(c, false);
        return Then::kContinue;
    case 7:
        if (!ai_has_target(c)) {
            set_step(c, 8);
            return Then::kStop;
        }
        engage_step(c);
        return Then::kTail;
    case 8:
        target_lost_step(c);
        return Then::kContinue;
    case 9:
        return search_step(c) ? Then::kStop : Then::kTail;
    case 10:
        ai.pattern = 0;
        ai_clear_wants(c);
        ai_roll_fire_flags(c);
        set_step(c, 11);
        return Then::kContinue;
    case 12:
        ai_roll_fire_flags(c);
        set_step(c, 13);
        return Then::kContinue;
    case 13:
        ai_release(c, kAiButtonFixed | kAiButtonBoost | kAiButtonJump);
        ai.want_side = ai.want_aim = ai.want_turn = 0;
        // Below level 1 the pilot turns its back and runs; from level 1 up it backs away while
        // facing the target and firing.
        if (ai_level(c) < 1) {
            ai.want_forward = kOne;
            ai_turn_away(c);
        } else {
            ai.want_forward = -kOne;
            ai_turn_toward(c, kTurnBoth);
            fire_if_target(c);
        }
        ai_random_buttons(c);
        return Then::kTail;
    case 14:
        ai_route_pick(c, false);
        set_step(c, 15);
        return Then::kStop;
    // Stops without reaching the tail or ai_choose_state, so nothing in this step ends the route
    // run; a change has to come from outside it.
    case 15:
        ai_route_step(c, 2, 0);
        if (ai_has_target(c)) {
            ai_turn_toward(c, kTurnSideOnly);
            ai_fire_check(c);
        }
        ai_route_drive(c);
        return Then::kStop;
    case 16:
        ai.pattern = 0;
        ai.state_timer = 0;
        ai_clear_wants(c);
        ai_press(c, kAiButtonBoost | kAiButtonJump);
        ai_roll_fire_flags(c);
        set_step(c, 17);
        // Stopping matters: step 17 takes any move_state other than jump or fall as a landing, so
        // it must not test it before the jump press has been acted on.
        return Then::kStop;
    case 17:
        if (!ai_has_target(c)) {
            end_run(c, kCharge);
            return Then::kStop;
        }
        ai_fire_check(c);
        ai.want_forward = kOne;
        ai_turn_toward(c, kTurnBoth);
        if (c.fighter.move_state == kAiMoveJump) {
            ai_press(c, kAiButtonBoost | kAiButtonJump);
        } else if (c.fighter.move_state == kAiMoveFall) {
            ai_press(c, kAiButtonBoost);
        } else {
            // Landed: the charge is over, and step 18 keeps facing the target for a while before
            // the mode is released.
            ai_release(c, kAiButtonJump);
            set_step(c, 18);
            ai.state_timer = 90;
        }
        return Then::kStop;
    case 18:
        if (ai_has_target(c)) {
            ai_turn_toward(c, kTurnBoth);
        }
        dec16(ai.state_timer);
        // Tested after the decrement, so a timer of 90 ends the charge on the 91st update.
        if (ai.state_timer < 0) {
            end_run(c, kCharge);
        }
        return Then::kStop;
    case 19:
        ai.pattern = 0;
        ai.state_timer = 0;
        ai_clear_wants(c);
        ai_press(c, kAiButtonRecentre);
        ai_roll_fire_flags(c);
        set_step(c, 20);
        return Then::kContinue;
    case 20:
        crate_run(c);
        return Then::kStop;
    // Steps 5 and 11 land here. They only fire and then let the tail decide when to leave.
    default:
        ai_fire_check(c);
        return Then::kTail;
    }
}

// Tells whether the fighter stands low enough for a charge. Areas 2 and 3 never count; elsewhere
// the height limit is milder inside one circle on the ground plane than outside it.
bool fighter_low(const AiPilotContext& c)
{
    const std::int32_t area = c.world.story.area_selected;
    if (area == 2 || area == 3) {
        return false;
    }
    const FighterSlot& f = c.fighter;
    const std::int64_t dx = std::int64_t{f.position[0]} - kLowCircleX;
    const std::int64_t dz = std::int64_t{f.position[2]} - kLowCircleZ;
    if (dx * dx + dz * dz < kLowCircleSq) {
        return f.position[1] < -kOne / 2;
    }
    return f.position[1] < -0x27fff;
}

// Restarts the special routine on a timer and makes the pilot bolder as its durability band
// changes. It also tracks how long the fighter in slot 0 has gone without losing durability.
void special_triggers(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    if (c.world.fighters[0].in_use != 0) {
        // Stops at 65535 instead of growing on. A drop in durability resets it just below, while a
        // rise only updates the watched value.
        ai.calm_steps = ai.calm_steps + 1 < 65535 ? ai.calm_steps + 1 : 65535;
        const std::int32_t d0 = fighter_durability(c.world, 0);
        if (d0 < ai.watched_durability) {
            ai.calm_steps = 0;
        }
        ai.watched_durability = d0;
    }
    // The old value is kept for the test below, while the stored one is clamped to stay well
    // inside 16 bits.
    const std::int32_t a = ai.special_timer;
    const std::int32_t next = a - 1;
    ai.special_timer = static_cast<std::int16_t>(next < -10000 ? -10000 : (next > 20000 ? 20000 : next));
    if ((ai.mode_flags & kSpecialModes) != 0 || a >= 2) {
        return;
    }
    bool with_target = ai_has_target(c);
    // The fire_freely bits are only added here, so a pilot that moves through several bands
    // collects them.
    switch (ai.durability_band) {
    case 3:
        ai.fire_freely |= 0x2;
        break;
    case 2:
        ai.fire_freely |= 0xc;
        break;
    case 0:
    case 1:
        ai.aggressive = 1;
        break;
    case 4:
        ai.fire_freely |= 0x1;
        // In band 4 even a held target usually fails this roll, and the pilot then takes the
        // branch without a target below.
        if (with_target) {
            with_target = ai_chance(c, 40, 255);
        }
        break;
    default:
        with_target = false;
        break;
    }
    if (with_target) {
        if (ai.age > 5400) {
            ai.aggressive = 1;
        }
        set_step(c, 27);
        ai.special_timer = 120;
    } else {
        if (ai.age > 5400 && ai_has_target(c)) {
            ai.aggressive = 1;
        }
        ai.special_timer = 240;
        set_step(c, (ai.age & 1) != 0 ? 27 : 25);
    }
}

} // namespace

std::int32_t ai_level_timer(const AiTables& tables, std::int32_t level, std::int32_t state)
{
    // The low byte is read as signed and shifted to a row from 0 to 255: level 5 gives row 133,
    // and level 200 wraps to -56 and gives row 72.
    const std::int32_t row = static_cast<std::int8_t>(level & 0xff) + 128;
    const std::int32_t column = state < 0 ? 0 : (state > 6 ? 6 : state);
    return tables.level_timers[row * AiTables::kLevelTimers + column];
}

// Resets what the previous state left behind: timer, pattern, buttons and fire requests. Mode
// flags and the crate target stay, so callers ending a run clear those themselves.
void ai_enter_state(const AiPilotContext& c, std::int32_t state)
{
    AiState& ai = c.ai;
    const std::int32_t t = ai_level_timer(c.tables, ai.level, state);
    ai.state = state;
    ai.pattern = -1;
    // Halves the table value and masks it so that it is never negative: 601 becomes 300, and 70000
    // becomes 35000, masked to 2232.
    ai.state_timer = static_cast<std::int16_t>((t >> 1) & 0x7fff);
    ai.step = kFirstSteps[state < 0 ? 0 : (state > 6 ? 6 : state)];
    // Blocks ai_choose_state until the delay has fallen below zero, so a fresh state is not
    // replaced at once.
    ai.choose_delay = 120;
    ai_release(c, 0x37);
    ai_clear_fire_requests(c);
}

// Turns the situation into an event, uses event and durability band to find a table row, then
// rolls along that row. It only returns the state; the caller enters it.
std::int32_t ai_choose_state(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    if (ai.choose_delay >= 0) {
        return -1;
    }
    std::int32_t e = -1;
    if (ai_has_target(c)) {
        e = 1;
    } else if (ai.state_timer < 0) {
        e = 0;
    }
    // These tests come last because they override target and timer: out of ammo wins over changed
    // durability, which wins over the rest.
    if (c.fighter.combat.durability != ai.last_durability) {
        e = ai.out_of_ammo != 0 ? 4 : 2;
    } else if (ai.out_of_ammo != 0) {
        e = 4;
    }
    if (e < 0) {
        return -1;
    }
    const std::int32_t profile = ai.profile >= 0 && ai.profile < AiTables::kProfiles ? ai.profile : 0;
    std::int32_t band = ai.durability_band < 0 ? 0 : (ai.durability_band > 4 ? 4 : ai.durability_band);
    // Five bands per event: event 2 in band 3 reads entry 13.
    std::int32_t g = c.tables.selection_profiles[profile][e * 5 + band];
    if (g < 0 || g >= AiTables::kTransitionRows) {
        g = 0;
    }
    const std::int32_t* row =
        c.world.battle_phase == 1 ? c.tables.alternate_rows[g] : c.tables.normal_rows[g];
    for (int i = 0; i < AiTables::kTransitionValues; ++i) {
        // Tried in order, so a later entry only gets what earlier ones leave: chances of 51 and
        // 102 out of 255 give 20%, then 40% of the remaining 80%, or 32%.
        if (ai_chance(c, static_cast<std::int16_t>(row[i]), 255)) {
            const std::int32_t v = c.tables.result_states[i];
            // A result of 0 is split about evenly between states 0 and 1, and a negative result
            // keeps the current state.
            if (v == 0) {
                return ai_chance(c, 128, 255) ? 1 : 0;
            }
            return v < 0 ? ai.state : v;
        }
    }
    // Not -1, so callers enter the same state again, which restarts its timer and delay.
    return ai.state;
}

void ai_run_behaviour(const AiPilotContext& c)
{
    // The second test keeps a step above 20 that run_special does not know from falling into the
    // default case of run_step.
    if (run_special(c) || c.ai.step > 20) {
        return;
    }
    // Ends after two passes at most, because the steps that return kContinue move to steps that
    // never do.
    for (;;) {
        const Then then = run_step(c);
        if (then == Then::kContinue) {
            continue;
        }
        if (then == Then::kTail) {
            dec16(c.ai.state_timer);
            const std::int32_t s = ai_choose_state(c);
            if (s != -1) {
                ai_enter_state(c, s);
            }
        }
        return;
    }
}

// Rolls for a dodge first, then for a jump, and in the air finally for kAiButtonFixed. Both
// branches return unless the dodge succeeded, so the lines after them are the dodge itself.
void ai_random_buttons(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    if (!ai_in_air(c)) {
        ai_press(c, kAiButtonBoost);
        // Only the grounded branch asks for dodge_ready; in the air the roll alone decides.
        if (!(c.fighter.dodge_ready != 0 && ai_chance(c, ai.dodge_chance, 255))) {
            if (ai_chance(c, ai.jump_chance, 255)) {
                ai_press(c, kAiButtonJump);
            }
            return;
        }
    } else if (!ai_chance(c, ai.dodge_chance, 255)) {
        if (ai_chance(c, ai.jump_chance, 255)) {
            ai_press(c, kAiButtonBoost | kAiButtonJump);
        } else if (ai_chance(c, ai.boost_chance, 255)) {
            ai_press(c, kAiButtonFixed);
        }
        return;
    }
    // The result is unused, but the draw still advances the random sequence that later rolls
    // depend on.
    ai_rand(c);
    ai_press(c, kAiButtonDashRight);
}

// May replace the current step, in order of priority: the special routine, a charge, then a crate
// run. special_triggers comes before the kCharge test so that its counters keep running during a
// charge.
void ai_check_triggers(const AiPilotContext& c)
{
    AiState& ai = c.ai;
    if (is_special_opponent(battle_slot_opponent(c.world, c.slot))) {
        special_triggers(c);
    }
    if ((ai.mode_flags & kCharge) != 0) {
        return;
    }
    if (fighter_low(c) && !ai_has_melee(c) && !ai_in_air(c)) {
        if (!ai_has_target(c)) {
            if ((ai.mode_flags & kSpecialModes) != 0) {
                return;
            }
        } else if (ai_chance(c, 15, 255)) {
            const FighterSlot& t = c.world.fighters[ai.target];
            const fixed::Vec3 to = ai_unit_vector(std::int64_t{t.position[0]} - c.fighter.position[0],
                                                  std::int64_t{t.position[1]} - c.fighter.position[1],
                                                  std::int64_t{t.position[2]} - c.fighter.position[2], kOne);
            if (ai.target_distance > kChargeNear && ai.target_distance < kChargeFar &&
                ai_dot(ai_facing(c), to) > kCos15) {
                // Assigned, not added, so a charge drops any other mode that was set.
                ai.mode_flags = kCharge;
                set_step(c, 16);
                return;
            }
        }
    }
    // A crate is only looked for with no target held and no special mode running.
    if (ai_has_target(c) ? true : (ai.mode_flags & kSpecialModes) != 0) {
        return;
    }
    const FighterSlot& f = c.fighter;
    ai.crate_target =
        nearest_crate(c.world, f.position[0], f.position[1], f.position[2], c.slot, kCrateReachForPilot);
    // Outside battle phase 1 a pilot above level 30 ignores kinds up to 3: at level 31 kind 2 is
    // passed over and kind 4 is fetched.
    if (ai.crate_target < 0 ||
        (c.world.battle_phase != 1 && ai_level(c) > 30 && crate_kind(c.world, ai.crate_target) <= 3)) {
        return;
    }
    ai.mode_flags |= kCrateRun;
    ai.crate_steps = 0;
    set_step(c, 19);
}
