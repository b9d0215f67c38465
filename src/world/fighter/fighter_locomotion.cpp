/*
 * Steps a fighter's move state once per call and leaves the result in velocity, which fighter_move
 * turns into a position. fighter_locomotion first lets input change the state through
 * fighter_set_motion, then runs the handler of whichever state results, and last bends the
 * velocity to the floor. Handlers share one scheme: move_phase 1, 2 and 3 follow a clip's lead-in,
 * loop and close, timed in 16.16 ticks by motion_time against motion_timing. The grounded flag and
 * last_velocity come from fighter_move, and boost and fall in the air are left to
 * fighter_air_step.
 */
#include "world/fighter/fighter_locomotion.h"

#include "world/collision/collision_geometry.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_body_move.h"
#include "world/fighter/fighter_input_bits.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"

namespace {

using fixed::Vec3;

using fixed::kOne;
constexpr std::int32_t kStickSmall = 655;
// Used with >, this accepts a stick of exactly 655, which the kStickSmall tests still call
// centred.
constexpr std::int32_t kStickPushed = 654;
constexpr std::int32_t kStickHard = 45875; // 0.7
// Tested with >, so a counter starting at 0 fills for 32 ticks and the change of gait comes on the
// 33rd.
constexpr std::int32_t kRunHoldTicks = 31 * kOne;
constexpr std::int32_t kAirTicksBeforeFall = 20 * kOne;
constexpr std::int32_t kCrouchTicks = 9 * kOne;
// One raw unit under 900 << 16, so the > test passes on the 900th count.
constexpr std::uint32_t kIdleTicks = 58982399; // 900 ticks
constexpr std::uint64_t kIdleEvent = 0x200000000ull;
constexpr std::int32_t kRunStartEvent = 0x100;
constexpr std::int32_t kStopEvent = 0x200;
constexpr std::int64_t kDodgeKeep = 65371;
constexpr std::uint32_t kDodgeTime = 819200; // 12.5
constexpr std::int64_t kDashDecay = 65207;
constexpr std::int64_t kDashAirDecay = 62173;
constexpr std::int64_t kTwentieth = 3277; // 0.05
constexpr std::int32_t kHalfTick = 98304; // 1.5
constexpr std::int64_t kBlendRate = 2081;
constexpr std::int32_t kLeanZone = 19660; // 0.3
constexpr std::int32_t kLungeGravity = 446;
constexpr std::int64_t kLungeLift = 6919;
constexpr std::uint32_t kPilotLungeTurn = 46976202;
constexpr std::uint32_t kSeatedLungeTurn = 0x4000003;
constexpr std::int32_t kJumpGravity = 1784;
constexpr std::int64_t kHundredWide = fixed::kHundred;
constexpr std::int32_t kLandingMin = 3277;
constexpr std::int64_t kLandingClipEnd = 105 * kOne;

// Motion slots.
constexpr std::int32_t kSlotWalk = 0;
constexpr std::int32_t kSlotWalkBack = 1;
constexpr std::int32_t kSlotRun = 2;
constexpr std::int32_t kSlotRunRight = 3;
constexpr std::int32_t kSlotRunLeft = 4;
constexpr std::int32_t kSlotRunBack = 5;
constexpr std::int32_t kSlotRunBackRight = 6;
constexpr std::int32_t kSlotRunBackLeft = 7;
constexpr std::int32_t kSlotTurnA = 8;
constexpr std::int32_t kSlotTurnB = 9;
constexpr std::int32_t kSlotJump = 10;
constexpr std::int32_t kSlotFall = 11;
constexpr std::int32_t kSlotDashGroundPlus = 13;
constexpr std::int32_t kSlotDashGroundMinus = 14;
constexpr std::int32_t kSlotDashAirPlus = 15;
constexpr std::int32_t kSlotDashAirMinus = 16;
constexpr std::int32_t kSlotSlide = 27;
constexpr std::int32_t kSlotIdle = 28;

using fixed::round16_sat;

// INT32_MIN has no positive counterpart, so it becomes INT32_MAX instead of overflowing.
std::int32_t abs32(std::int32_t v)
{
    return v < 0 ? (v == INT32_MIN ? INT32_MAX : -v) : v;
}

// A class outside the table falls back to record 0, so callers need no range check of their own.
const LegClassRecord& leg_class_of(const FighterSlot& f, const BattleData& data)
{
    const std::int32_t c = f.leg_class;
    return data.leg_classes[c >= 0 && c < LegClassRecord::kClasses ? c : 0];
}

// Clip times are whole 16.16 tick counts kept in unsigned fields.
std::int32_t time_of(const FighterSlot& f)
{
    return static_cast<std::int32_t>(f.motion_time);
}

// Saturates at the signed range, because the clip tests read the field back as signed.
void set_time(FighterSlot& f, std::int64_t t)
{
    f.motion_time = static_cast<std::uint32_t>(fixed::saturate32(t));
}

void advance_motion(FighterSlot& f, std::int64_t by)
{
    set_time(f, std::int64_t{time_of(f)} + by);
}

// A clip runs 0..A as lead-in, A..B as loop and B..end as close. The values belong to the clip
// last set by fighter_set_motion.
std::int32_t phase_a(const FighterSlot& f)
{
    return f.motion_timing[1];
}

std::int32_t timing_phase_b(const FighterSlot& f)
{
    return f.motion_timing[2];
}

std::int32_t timing_phase_end(const FighterSlot& f)
{
    return f.motion_timing[3];
}

std::int32_t slot_phase_a(const FighterSlot& f, const BattleData& data, std::int32_t slot)
{
    return leg_class_of(f, data).timing[slot].phase_a;
}

void loop_clip(FighterSlot& f)
{
    // Steps back by B - A instead of jumping to A, so the overshoot survives: with A 10 and B 40,
    // a time of 41.5 becomes 11.5.
    if (time_of(f) >= timing_phase_b(f)) {
        advance_motion(f, std::int64_t{phase_a(f)} - timing_phase_b(f));
    }
}

// Must run before the clip advances, because motion_root_delta measures the track from
// previous_motion_time to motion_time.
void keep_previous(FighterSlot& f)
{
    for (int k = 0; k < 3; ++k) {
        f.previous_position[k] = f.position[k];
    }
    f.previous_motion_time = f.motion_time;
}

// Takes the clip's own travel as this tick's velocity, turned to the heading; y is left alone.
void root_move(FighterSlot& f, const BattleData& data)
{
    std::int32_t dx = 0;
    std::int32_t dz = 0;
    motion_root_delta(f, data, dx, dz);
    fixed::rotate_xz_fixed(dx, dz, f.heading, f.velocity[0], f.velocity[2]);
}

void speed_move(FighterSlot& f, std::int32_t v)
{
    fixed::rotate_xz_fixed(0, v, f.heading, f.velocity[0], f.velocity[2]);
}

void set_standing(FighterSlot& f, const BattleData& data)
{
    fighter_set_motion(f, data, kSlotIdle, kMoveStand, 0, 0);
}

void set_falling(FighterSlot& f, const BattleData& data)
{
    // A fall entered this way skips the lead-in and starts in the loop at A.
    fighter_set_motion(f, data, kSlotFall, kMoveFall, 2, slot_phase_a(f, data, kSlotFall));
}

void carry_of_last_velocity(FighterSlot& f)
{
    // Reads last_velocity because standing on the floor zeroes velocity; the vertical part is
    // dropped so that a slide stays flat.
    f.carry_velocity[0] = round16_sat(std::int64_t{f.slide_gain} * f.last_velocity[0]);
    f.carry_velocity[1] = 0;
    f.carry_velocity[2] = round16_sat(std::int64_t{f.slide_gain} * f.last_velocity[2]);
}

void clear_carry(FighterSlot& f)
{
    f.carry_velocity[0] = f.carry_velocity[1] = f.carry_velocity[2] = 0;
}

void run_blend(FighterSlot& f, const BattleData& data)
{
    const bool back = f.backwards != 0;
    // These legs switch between straight, right and left run clips; the rest set one clip when the
    // time is 0 and keep it.
    const bool leaning = (f.leg_kind >= 3 && f.leg_kind <= 6 && f.leg_class != 20) || f.leg_class == 4;
    if (!leaning) {
        if (time_of(f) == 0) {
            fighter_set_motion(f, data, back ? kSlotRunBack : kSlotRun, back ? kMoveRunBack : kMoveRun, 1, 0);
        }
        return;
    }
    std::int64_t b = f.turn_blend;
    // Eases toward the stick by about 3.2% of the gap per tick, so a short flick does not switch
    // clips: from 0, a stick held at 1.0 passes the 0.3 zone on the 12th update.
    b += round16_sat((std::int64_t{f.stick_turn} - b) * kBlendRate);
    std::int32_t clip = back ? kSlotRunBack : kSlotRun;
    if (b > kLeanZone) {
        clip = back ? kSlotRunBackRight : kSlotRunRight;
    } else if (b < -kLeanZone) {
        clip = back ? kSlotRunBackLeft : kSlotRunLeft;
    }
    // Handing on the current time keeps the stride when the clip changes; at time 0 the clip is
    // set even if it is the same one.
    if (clip != f.motion || time_of(f) == 0) {
        fighter_set_motion(f, data, clip, back ? kMoveRunBack : kMoveRun, 1, time_of(f));
    }
    f.turn_blend = fixed::clamp32(b, -kOne, kOne);
}

void start_run(FighterSlot& f, const BattleData& data)
{
    // Time 0 is what makes run_blend set the run clip and state, so this has to come before that
    // call.
    f.motion_time = 0;
    f.backwards = f.stick_forward < -kStickSmall ? 1 : 0;
    f.move_events |= kRunStartEvent;
    f.turn_blend = 0;
    run_blend(f, data);
}

// Puts the clip at its end in the close phase, so the walk or run handler leaves the state when it
// runs later in the same tick.
void stop(FighterSlot& f)
{
    f.move_phase = 3;
    f.motion_time = f.previous_motion_time = static_cast<std::uint32_t>(timing_phase_end(f));
}

void slide_carry(FighterSlot& f)
{
    f.state_counter = 0;
    carry_of_last_velocity(f);
}

void count_up(FighterSlot& f)
{
    f.state_counter += kOne;
}

void state_count_down(FighterSlot& f)
{
    // Drops by one tick a call and stops at 0, so easing off the stick costs the counted ticks one
    // by one rather than all at once.
    if (static_cast<std::int32_t>(f.state_counter) > 0) {
        f.state_counter = f.state_counter >= static_cast<std::uint32_t>(kOne) ? f.state_counter - kOne : 0;
    }
}

void walk_from_stand(FighterSlot& f, const BattleData& data)
{
    if (f.stick_forward > kStickSmall) {
        fighter_set_motion(f, data, kSlotWalk, kMoveWalk, 1, 0);
        f.backwards = 0;
    } else if (f.stick_forward < -kStickSmall) {
        fighter_set_motion(f, data, kSlotWalkBack, kMoveWalkBack, 1, 0);
        f.backwards = 1;
    }
}

// The walking-to-running counter of a running fighter.
void running_rule(FighterSlot& f, const BattleData& data, std::int32_t s, std::int32_t m)
{
    // Mirror of the walk's count: a stick under 0.7 for long enough drops the run to a walk,
    // entered in its loop at A so that the lead-in is skipped.
    if (m <= kStickHard - 1) {
        if (static_cast<std::int32_t>(f.state_counter) > kRunHoldTicks) {
            const std::int32_t slot = s == kMoveRunBack ? kSlotWalkBack : kSlotWalk;
            fighter_set_motion(f, data, slot, kMoveWalk, 2, slot_phase_a(f, data, slot));
        } else {
            count_up(f);
        }
    } else {
        state_count_down(f);
    }
}

void run_held_rule(FighterSlot& f, const BattleData& data, std::int32_t s, std::int32_t m)
{
    // The turn stick alone is enough to start a run, which start_run then makes a forward one.
    // With both sticks centred a walk stops and a stand stays.
    if (abs32(f.stick_turn) <= kStickSmall && m <= kStickSmall) {
        if (s == kMoveWalk || s == kMoveWalkBack) {
            stop(f);
        }
    } else {
        start_run(f, data);
    }
}

// With run held, any real stick input takes a walk or stand straight to a run, and a run goes on
// with the stick released until it is pushed past 0.7 the other way. With run up, the stick alone
// decides, and walk and run trade places through state_counter.
void ground_decisions(FighterSlot& f, const BattleData& data)
{
    const std::int32_t s = f.move_state;
    const std::int32_t fw = f.stick_forward;
    const std::int32_t m = abs32(fw);
    const bool run_held = (f.buttons & kRunHeld) != 0;
    const bool back = f.backwards != 0;
    // Both tests are relative to the current direction, so a backward run is kept up by pulling
    // back and broken by pushing forward.
    const bool pushed_on = back ? fw < -kStickPushed : fw > kStickPushed;
    const bool hard_against = back ? fw > kStickHard : fw < -kStickHard;
    const bool walking = s == kMoveWalk || s == kMoveWalkBack;
    const bool running = s == kMoveRun || s == kMoveRunBack;
    const bool standing = s == kMoveStand || s == kMoveSlideStop;
    if (run_held) {
        if (walking || standing) {
            run_held_rule(f, data, s, m);
        } else if (!pushed_on && hard_against) {
            f.move_events |= kStopEvent;
            stop(f);
        }
        return;
    }
    if (standing) {
        walk_from_stand(f, data);
        return;
    }
    if (pushed_on) {
        if (walking) {
            if (m > kStickHard) {
                if (static_cast<std::int32_t>(f.state_counter) > kRunHoldTicks) {
                    start_run(f, data);
                } else {
                    count_up(f);
                }
            } else {
                state_count_down(f);
            }
        } else if (running) {
            running_rule(f, data, s, m);
        }
        return;
    }
    if (walking) {
        slide_carry(f);
        stop(f);
    } else if (running) {
        if (f.move_phase == 3) {
            running_rule(f, data, s, m);
        } else {
            slide_carry(f);
            f.move_events |= kStopEvent;
            stop(f);
            f.motion_marker = 0;
            if (m <= kStickHard - 1) {
                f.state_counter = kOne;
            }
        }
    }
}

void jump_check(FighterSlot& f, const BattleData& data)
{
    if ((f.buttons & kJumpPressed) == 0) {
        return;
    }
    const std::int32_t s = f.move_state;
    std::int32_t t = 0;
    // A run enters the jump clip at A instead of 0, so it has that much less of the crouch to wait
    // out in jump_state.
    if (s == kMoveRun || s == kMoveRunBack) {
        t = slot_phase_a(f, data, kSlotJump);
    } else if (s >= kMoveJump && s <= kMoveOut) {
        return;
    }
    fighter_set_motion(f, data, kSlotJump, kMoveJump, 1, t);
    // The crouch is spent on the floor, where velocity is zeroed, so the speed for the launch is
    // put aside here.
    for (int k = 0; k < 3; ++k) {
        f.saved_velocity[k] = f.last_velocity[k];
    }
    f.jump_released = 0;
    f.in_jump = 1;
}

void side_step_check(FighterSlot& f, const BattleData& data)
{
    // Reads the state afresh, so once jump_check has started a jump the side step is refused.
    const std::int32_t s = f.move_state;
    if ((f.control_flags & kStandardControl) == 0 || (s != kMoveStand && s != kMoveTurn)) {
        return;
    }
    if (f.stick_side > kStickPushed) {
        fighter_set_motion(f, data, kSlotTurnA, kMoveSideStep, 1, 0);
    } else if (f.stick_side < -kStickPushed) {
        fighter_set_motion(f, data, kSlotTurnB, kMoveSideStep, 1, 0);
    }
}

void dash_start(FighterSlot& f, const BattleData& data)
{
    const std::int32_t s = f.move_state;
    const bool may = (s >= kMoveWalk && s <= kMoveFall) || (s >= kMoveStand && s <= kMoveSideStep);
    const bool plus = (f.buttons & kDashPlus) != 0;
    if (f.dodge_ready == 0 || !may || (!plus && (f.buttons & kDashMinus) == 0)) {
        return;
    }
    const bool ground = f.grounded != 0;
    std::int32_t x = 0;
    std::int32_t z = 0;
    // Brings the old velocity into the fighter's own frame; dash_state turns it out again by the
    // current heading, so a dash bends with the fighter. Plus lowers the local x and minus raises
    // it: x 0.1 with a dodge of 1.0 gives -0.9 or 1.1 before the 0.9975 factor. With both buttons
    // down, plus wins.
    fixed::rotate_xz_fixed(f.last_velocity[0], f.last_velocity[2], 0u - f.heading, x, z);
    const std::int64_t dodge = ground ? f.dodge_ground : f.dodge_air;
    const std::int64_t side = plus ? std::int64_t{x} - dodge : std::int64_t{x} + dodge;
    f.dodge_velocity[0] = round16_sat(side * kDodgeKeep);
    f.dodge_velocity[1] = 0;
    f.dodge_velocity[2] = round16_sat(std::int64_t{z} * kDodgeKeep);
    const std::int32_t slot = ground ? (plus ? kSlotDashGroundPlus : kSlotDashGroundMinus)
                                     : (plus ? kSlotDashAirPlus : kSlotDashAirMinus);
    fighter_set_motion(f, data, slot, kMoveDash, 1, 0);
    f.motion_looped = 0;
    f.dodge_timer = kDodgeTime;
    clear_carry(f);
}

// Chooses where the landing clip starts: a hard landing near tick 105, a soft one near the end.
// With s0 0.4, a fall speed of 0.5 and landing at half of kHundred, d is (1.0 - 0.4) * 2 * 0.5 =
// 0.6, so a clip ending at tick 145 starts at 145 - 0.6 * 40 = 121.
void fighter_land(FighterSlot& f)
{
    const std::int64_t product = 4 * std::int64_t{f.leg_radius} * kJumpGravity;
    const std::int64_t s0 = product > 0 && (f.leg_radius & (1 << 29)) == 0
                                ? static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(product)))
                                : 0;
    const std::int64_t d0 = fixed::div_round(
        (-s0 - 2 * std::int64_t{f.last_velocity[1]}) * 2 * (kHundredWide - f.landing), kHundredWide);
    const std::int64_t d = d0 < kLandingMin ? kLandingMin : d0 > kOne ? kOne : d0;
    const std::int64_t pe = timing_phase_end(f);
    const std::int32_t h = fixed::saturate32(pe - round16_sat(d * (pe - kLandingClipEnd)));
    f.motion_time = f.previous_motion_time = static_cast<std::uint32_t>(h);
    carry_of_last_velocity(f);
    f.saved_velocity[0] = f.saved_velocity[1] = f.saved_velocity[2] = 0;
    f.move_phase = 3;
    f.motion_marker = 0;
    f.landed = 1;
    f.in_jump = 0;
}

void fighter_slide(FighterSlot& f)
{
    const Vec3 carry{f.carry_velocity[0], f.carry_velocity[1], f.carry_velocity[2]};
    const std::int64_t len = static_cast<std::int64_t>(fixed::isqrt(vec_length_sq(carry)));
    // The slide lasts while the carried speed is at or above slide_limit; a limit of 0 or less
    // leaves the speed test out.
    if (f.grounded != 0 && (f.slide_limit <= 0 || len >= f.slide_limit)) {
        f.previous_heading = f.heading;
        // A slide steers up to twice as fast as fighter_turn.
        const std::int64_t turn = fixed::clamp32(2 * std::int64_t{f.stick_turn}, -2 * kOne, 2 * kOne);
        f.heading -= static_cast<std::uint32_t>(round16_sat(turn * f.turn_rate));
        for (int k : {0, 2}) {
            f.carry_velocity[k] =
                static_cast<std::int32_t>(std::int64_t{f.carry_velocity[k]} * f.slide_root / kOne);
            f.velocity[k] = fixed::wrap_add(f.velocity[k], f.carry_velocity[k]);
        }
        f.carry_velocity[1] = 0;
        f.sliding = 1;
    } else {
        clear_carry(f);
        // Clearing motion_looped is the signal slide_stop_state waits for before it stands the
        // fighter up.
        f.motion_looped = 0;
    }
}

void walk_state(FighterSlot& f, const BattleData& data)
{
    keep_previous(f);
    fighter_turn(f);
    // walk_rate has two meanings. Scaled, it is the clip's speed and the root track gives the
    // distance; otherwise it is the ground speed itself, shaped by motion_speed_ramp. run_state
    // treats run_rate the same way.
    const bool scaled = f.walk_rate_scaled != 0;
    const auto move = [&] {
        if (scaled) {
            root_move(f, data);
        } else {
            const std::int32_t v = motion_speed_ramp(f, f.walk_rate);
            speed_move(f, f.stick_forward < 0 ? -v : v);
        }
    };
    if (f.move_phase == 0 || f.move_phase == 3) {
        advance_motion(f, scaled ? f.walk_rate : kOne);
        if (time_of(f) >= timing_phase_end(f)) {
            set_standing(f, data);
        } else {
            move();
        }
        return;
    }
    // A light push slows the clip to no less than half: a stick of 0.3 with a scaled rate of 1.2
    // advances 0.6 ticks.
    std::int64_t c = fixed::clamp32(abs32(f.stick_forward), kOne / 2, kOne);
    if (scaled) {
        c = round16_sat(c * f.walk_rate);
    }
    advance_motion(f, c);
    if (time_of(f) >= phase_a(f)) {
        f.move_phase = 2;
        // Marks that the gait reached its loop, which later turns a stop into a slide instead of a
        // plain stand.
        f.motion_looped = 1;
    }
    loop_clip(f);
    move();
}

void run_state(FighterSlot& f, const BattleData& data)
{
    keep_previous(f);
    fighter_turn(f);
    // Reached after stop(): a run that had looped slides out, a shorter one stands at once.
    if (f.move_phase == 3) {
        if (f.motion_looped != 0) {
            fighter_set_motion(f, data, kSlotSlide, kMoveSlideStop, 1, 0);
        } else {
            set_standing(f, data);
        }
        return;
    }
    const bool scaled = f.run_rate_scaled != 0;
    if (f.move_phase == 1 || f.move_phase == 2) {
        advance_motion(f, scaled ? f.run_rate : kOne);
        run_blend(f, data);
        if (time_of(f) >= phase_a(f)) {
            f.move_phase = 2;
            f.motion_looped = 1;
        }
        loop_clip(f);
    }
    if (scaled) {
        root_move(f, data);
    } else {
        const std::int32_t v = motion_speed_ramp(f, f.run_rate);
        speed_move(f, f.backwards != 0 ? -v : v);
    }
}

void stand_state(FighterSlot& f, const BattleData& data)
{
    const std::uint32_t h0 = f.heading;
    f.previous_motion_time = f.motion_time;
    fighter_turn(f);
    if (f.motion_looped != 0) {
        fighter_set_motion(f, data, kSlotSlide, kMoveSlideStop, 1, 0);
    } else if (f.camera.torso_turning != 0 || f.heading != h0) {
        // The wrapped difference read as signed tells the side of the turn, also across the zero
        // heading.
        const bool grew = static_cast<std::int32_t>(f.heading - h0) > 0;
        fighter_set_motion(f, data, grew ? kSlotTurnB : kSlotTurnA, kMoveTurn, 1, 0);
    }
    advance_motion(f, kOne);
    if (time_of(f) >= timing_phase_end(f)) {
        // Both times go to 0 together, so root_move sees no travel on the tick the clip restarts.
        f.motion_time = f.previous_motion_time = 0;
        f.move_phase = 0;
    }
    // Input holds the count without clearing it; a new motion is what sets it back to 0. The event
    // comes again after another 900 idle ticks.
    if (f.has_input == 0) {
        count_up(f);
        if (f.state_counter > kIdleTicks) {
            f.state_counter = 0;
            f.tick_events |= kIdleEvent;
        }
    }
    root_move(f, data);
}

void turn_state(FighterSlot& f, const BattleData& data)
{
    const std::uint32_t h0 = f.heading;
    f.previous_motion_time = f.motion_time;
    fighter_turn(f);
    if (f.stick_forward > kStickSmall || f.stick_forward < -kStickSmall) {
        walk_from_stand(f, data);
        return;
    }
    if (f.move_phase != 1 && f.move_phase != 2) {
        return;
    }
    // Torso turning plays the clip at a fixed quarter speed, a stick turn at a quarter of the
    // deflection, and a heading that stayed put ends the turn.
    if (f.camera.torso_turning != 0) {
        advance_motion(f, kOne / 4);
    } else if (f.heading == h0) {
        set_standing(f, data);
        return;
    } else {
        advance_motion(f, round16_sat(std::int64_t{abs32(f.stick_turn)} * 0x4000));
    }
    loop_clip(f);
}

void slide_stop_state(FighterSlot& f, const BattleData& data)
{
    keep_previous(f);
    // Has to run before the motion_looped test below, since it clears the flag when the slide is
    // spent.
    fighter_slide(f);
    advance_motion(f, kOne);
    loop_clip(f);
    if (f.motion_looped == 0) {
        set_standing(f, data);
    }
}

// Plays the clip at the rate of the side stick; the sideways speed itself is added in
// ground_alignment.
void side_step_state(FighterSlot& f, const BattleData& data)
{
    keep_previous(f);
    fighter_turn(f);
    if (f.stick_forward > kStickSmall || f.stick_forward < -kStickSmall) {
        walk_from_stand(f, data);
        return;
    }
    if (f.move_phase != 1 && f.move_phase != 2) {
        return;
    }
    advance_motion(f, abs32(f.stick_side));
    loop_clip(f);
    if (abs32(f.stick_side) <= kStickPushed) {
        set_standing(f, data);
    }
}

void jump_state(FighterSlot& f, const BattleData& data, std::int64_t step)
{
    const bool g = f.grounded != 0;
    keep_previous(f);
    if ((f.buttons & kJumpHeld) == 0) {
        // Letting go during the crouch counts too: fighter_air_step then gives no boost, even if
        // the button is held again.
        f.jump_released = 1;
    }
    advance_motion(f, kOne);
    if (f.move_phase == 1) {
        // Only the launch tick skips the air step below; a crouch begun on the ground and
        // carried off it takes the air step until it launches.
        if (time_of(f) > kCrouchTicks) {
            // Cleared by hand, so ground_alignment at the end of this tick leaves the launch
            // velocity alone.
            f.grounded = 0;
            f.move_phase = 2;
            f.velocity[0] = f.saved_velocity[0];
            // A downward speed from before the jump is dropped, so it cannot weaken the launch.
            f.velocity[1] = fixed::wrap_add(f.saved_velocity[1] > 0 ? f.saved_velocity[1] : 0, f.jump_launch);
            f.velocity[2] = f.saved_velocity[2];
            f.jump_tick = static_cast<std::uint64_t>(step);
            f.boost_fuel = f.jump_thrust;
            // From the ground, the next tick uses up this delay instead of taking an air step:
            // launched at step 100, the first air step is 102, an even count from jump_tick, so a
            // held jump pays for its boost there.
            f.jump_delay = g ? 1 : 0;
            return;
        }
    } else if (f.move_phase == 2) {
        loop_clip(f);
        if (f.velocity[1] <= 0) {
            f.move_phase = 3;
            // The jump clip's B is read before fighter_set_motion overwrites motion_timing with
            // the fall clip's row.
            f.motion_time = f.previous_motion_time = static_cast<std::uint32_t>(timing_phase_b(f));
            fighter_set_motion(f, data, kSlotFall, kMoveFall, 1, time_of(f));
        }
    } else if (time_of(f) >= timing_phase_end(f)) {
        f.motion_looped = 1;
        fighter_set_motion(f, data, kSlotFall, kMoveFall, 1, time_of(f));
    }
    if (!g) {
        if (f.jump_delay <= 0) {
            fighter_air_step(f, step);
        } else {
            f.jump_delay -= 1;
        }
    }
}

void fall_state(FighterSlot& f, const BattleData& data, std::int64_t step)
{
    keep_previous(f);
    if ((f.buttons & kJumpHeld) == 0) {
        f.jump_released = 1;
    }
    advance_motion(f, kOne);
    const bool ground = f.grounded != 0;
    // Phases 1 and 2 fall until the floor is met, when fighter_land moves on to phase 3. Phase 3
    // plays out the landing and still takes an air step if the floor is lost under it.
    switch (f.move_phase) {
    case 1:
        if (time_of(f) >= phase_a(f)) {
            f.move_phase = 2;
        }
        ground ? fighter_land(f) : fighter_air_step(f, step);
        break;
    case 2:
        loop_clip(f);
        ground ? fighter_land(f) : fighter_air_step(f, step);
        break;
    case 3:
        if (f.motion_looped != 0) {
            fighter_slide(f);
        }
        if (time_of(f) >= timing_phase_end(f)) {
            set_standing(f, data);
            clear_carry(f);
            for (int k = 0; k < 3; ++k) {
                f.previous_position[k] = f.position[k];
            }
        }
        if (f.grounded == 0) {
            fighter_air_step(f, step);
        }
        break;
    default:
        break;
    }
}

void dash_state(FighterSlot& f, const BattleData& data, std::int64_t step)
{
    keep_previous(f);
    fighter_turn(f);
    advance_motion(f, kOne);
    const bool ground = f.grounded != 0;
    if (f.move_phase == 1) {
        // Rounds A up to a whole tick and then to an even one: 6.5 becomes 7 and then 8, while 6
        // stays 6.
        const std::int64_t whole = (std::int64_t{phase_a(f)} + 65535) >> 16;
        if (time_of(f) >= ((whole + 1) / 2) * 2 * kOne) {
            f.move_phase = 2;
            f.dash_phase_flag = 1;
        }
    } else if (f.move_phase == 2) {
        f.dodge_velocity[0] =
            static_cast<std::int32_t>(std::int64_t{f.dodge_velocity[0]} * kDashDecay / kOne);
        f.dodge_velocity[2] =
            static_cast<std::int32_t>(std::int64_t{f.dodge_velocity[2]} * kDashDecay / kOne);
        // The whole velocity becomes the dash speed: the turn keeps its y, so the loop holds the
        // fall off and only this tick's air step pulls the fighter down.
        fixed::rotate_xz_fixed(f.dodge_velocity[0], f.dodge_velocity[2], f.heading, f.velocity[0],
                               f.velocity[2]);
        f.velocity[1] = f.dodge_velocity[1];
        if (time_of(f) >= timing_phase_b(f)) {
            f.dash_phase_flag = 0;
            f.move_phase = 3;
            // The step is taken here and the function left, so the shared air step at the bottom
            // does not run a second time.
            if (!ground) {
                fighter_air_step(f, step);
            }
            return;
        }
    } else if (f.move_phase == 3) {
        if (time_of(f) < timing_phase_end(f)) {
            if (!ground) {
                // The slowing is added to push, as fighter_air_step does with its own changes, so
                // fighter_move counts half of it in the travel.
                for (int k : {0, 2}) {
                    const std::int32_t before = f.velocity[k];
                    f.velocity[k] = static_cast<std::int32_t>(std::int64_t{before} * kDashAirDecay / kOne);
                    f.push[k] = fixed::wrap_add(f.push[k], f.velocity[k] - before);
                }
                // The tail takes this air step and the closing one below.
                fighter_air_step(f, step);
            } else {
                // The ground dash fades with the clip time left: 11.5 ticks before the end e is
                // 10, so the share is 0.05 + 10 * 0.05 = 0.55, and it is down to 0.05 at 1.5
                // ticks.
                const std::int64_t e =
                    std::int64_t{timing_phase_end(f)} - (std::int64_t{time_of(f)} + kHalfTick);
                const std::int64_t share = kTwentieth + round16_sat(e * kTwentieth);
                const std::int32_t x = round16_sat(std::int64_t{f.dodge_velocity[0]} * share);
                const std::int32_t z = round16_sat(std::int64_t{f.dodge_velocity[2]} * share);
                fixed::rotate_xz_fixed(x, z, f.heading, f.velocity[0], f.velocity[2]);
                f.velocity[1] = round16_sat(std::int64_t{f.dodge_velocity[1]} * share);
            }
        } else if (ground) {
            set_standing(f, data);
        } else {
            set_falling(f, data);
        }
    }
    if (f.grounded == 0) {
        fighter_air_step(f, step);
    }
}

// Lasts until the clip time reaches stagger_timer, whatever the clip's own end.
void hit_state(FighterSlot& f, const BattleData& data)
{
    f.previous_motion_time = f.motion_time;
    advance_motion(f, kOne);
    if (time_of(f) >= f.combat.stagger_timer) {
        set_standing(f, data);
    }
    root_move(f, data);
    if (f.grounded == 0) {
        // No air step runs here; clearing y each tick stops fall speed from building up and leaves
        // just the gravity fighter_move takes off.
        f.velocity[1] = 0;
    }
}

void lunge_state(FighterSlot& f, const BattleData& data)
{
    FighterCombat& c = f.combat;
    f.previous_motion_time = f.motion_time;
    advance_motion(f, kOne);
    std::int64_t speed = 0;
    if (f.move_phase == 1 || f.move_phase == 2) {
        c.melee_active = 1;
        speed = kOne / 4;
        if (c.melee_lock != 0) {
            speed = 0;
            // Offsets the 446 that fighter_move takes from the velocity.
            f.velocity[1] = kLungeGravity;
            if (c.has_locked_target != 0 && c.has_held_shot != 0) {
                // Closes about a tenth of the height gap per tick, held within jump_launch either
                // way.
                const std::int64_t rise =
                    round16_sat((std::int64_t{c.melee_target_point[1]} - c.held_shot_point[1]) * kLungeLift);
                f.velocity[1] =
                    kLungeGravity + fixed::clamp32(rise, -std::int64_t{f.jump_launch}, f.jump_launch);
                const std::int32_t dx = c.locked_target_point[0] - c.held_shot_point[0];
                const std::int32_t dz = c.locked_target_point[2] - c.held_shot_point[2];
                // The whole flat distance becomes the speed, so a close target is not overrun;
                // speed_cap below limits a far one.
                speed = static_cast<std::int64_t>(fixed::isqrt(vec_length_sq({dx, 0, dz})));
                const std::uint32_t a = fixed::atan2(dx, dz);
                const std::int32_t diff = static_cast<std::int32_t>(a - f.heading);
                const std::int64_t gap = diff < 0 ? -std::int64_t{diff} : diff;
                // A target more than a quarter turn off is not chased: no turn and no speed.
                // Within that, the heading turns by at most the per-tick limit, which is about
                // 1.43 times larger for a seated fighter.
                if (gap <= static_cast<std::int64_t>(fixed::kQuarterTurn)) {
                    const std::int64_t most = f.seat == -1 ? kPilotLungeTurn : kSeatedLungeTurn;
                    f.heading =
                        gap <= most ? a : f.heading + static_cast<std::uint32_t>(diff < 0 ? -most : most);
                } else {
                    speed = 0;
                }
            }
        }
        if (time_of(f) >= timing_phase_b(f)) {
            f.move_phase = 3;
        }
    } else {
        c.melee_active = 0;
        if (time_of(f) >= timing_phase_end(f)) {
            f.motion_looped = 0;
            if (f.grounded != 0) {
                set_standing(f, data);
            } else {
                set_falling(f, data);
            }
        }
        speed = 0;
    }
    speed_move(f, static_cast<std::int32_t>(speed < f.speed_cap ? speed : f.speed_cap));
}

void out_state(FighterSlot& f, const BattleData& data)
{
    f.previous_motion_time = f.motion_time;
    advance_motion(f, kOne);
    // Holds the last frame. Since the time is set back to the end, each further tick passes this
    // test again and adds one to motion_end_count.
    if (time_of(f) > timing_phase_end(f)) {
        f.combat.motion_end_count += 1;
        f.motion_time = static_cast<std::uint32_t>(timing_phase_end(f));
    }
    root_move(f, data);
}

void ground_alignment(FighterSlot& f, const BattleData& data)
{
    if (f.grounded == 0) {
        return;
    }
    const std::int32_t s = f.move_state;
    if ((f.control_flags & kStandardControl) != 0) {
        const std::int32_t a = fixed::clamp32(f.stick_side, -kOne, kOne);
        if (abs32(a) >= kStickSmall) {
            const bool busy = (s >= kMoveJump && s <= kMoveHit) || s == kMoveLunge || s == kMoveOut;
            if (!busy) {
                // A scaled walk_rate is a clip speed, so root_walk turns it into a distance before
                // the stick scales it.
                std::int64_t w = f.walk_rate;
                if (f.walk_rate_scaled != 0) {
                    w = round16_sat(w * f.root_walk);
                }
                const std::int32_t v = -round16_sat(w * a);
                std::int32_t x = 0;
                std::int32_t z = 0;
                fixed::rotate_xz_fixed(v, 0, f.heading, x, z);
                f.velocity[0] = fixed::wrap_add(f.velocity[0], x);
                f.velocity[2] = fixed::wrap_add(f.velocity[2], z);
            }
            // Side input ends a slide even in the busy states, where no sideways speed is added.
            f.motion_looped = 0;
            clear_carry(f);
        }
    }
    const Vec3 above{f.position[0], fixed::wrap_add(f.position[1], kOne), f.position[2]};
    const Vec3 below{f.position[0], fixed::wrap_add(f.position[1], -kOne), f.position[2]};
    Vec3 n;
    // With no floor found within one unit above or below, the velocity stays as it is.
    if (collision_probe_midpoint(data.collision, above, below, n) == 0) {
        return;
    }
    const std::int64_t vx = f.velocity[0];
    const std::int64_t vz = f.velocity[2];
    // c = v x n, then d = n x c: the velocity turned into the floor plane.
    const std::int64_t cx = round16_sat(-vz * n.y);
    const std::int64_t cy = round16_sat(vz * n.x - vx * n.z);
    const std::int64_t cz = round16_sat(vx * n.y);
    const Vec3 d{round16_sat(n.y * cz - n.z * cy), round16_sat(n.z * cx - n.x * cz),
                 round16_sat(n.x * cy - n.y * cx)};
    const std::uint64_t v_sq = static_cast<std::uint64_t>(vx * vx + vz * vz);
    const std::uint64_t d_sq = vec_length_sq(d);
    // A zero length leaves no direction to keep, and d_len is a divisor below.
    if (v_sq == 0 || d_sq == 0) {
        f.velocity[0] = f.velocity[2] = 0;
        return;
    }
    // Gives the slope the same speed as level ground: (1, 0, 0) on a floor with normal (-0.6, 0.8,
    // 0) makes d (0.64, 0.48, 0) with length 0.8, which is scaled up to (0.8, 0.6, 0).
    const std::int64_t v_len = static_cast<std::int64_t>(fixed::isqrt(v_sq));
    const std::int64_t d_len = static_cast<std::int64_t>(fixed::isqrt(d_sq));
    f.velocity[0] = fixed::div_round(d.x * v_len, d_len);
    f.velocity[2] = fixed::div_round(d.z * v_len, d_len);
    f.velocity[1] = fixed::saturate32(std::int64_t{f.velocity[1]} + fixed::div_round(d.y * v_len, d_len));
}

} // namespace

// Puts last_velocity back into velocity, so a handler that sets its own speed must do so after
// this call. It also replaces motion_timing and clears state_counter and motion_marker: read the
// old clip's timings before the call, and set the other two after it.
void fighter_set_motion(FighterSlot& f, const BattleData& data, std::int32_t m, std::int32_t s,
                        std::int32_t p, std::int32_t t)
{
    for (int k = 0; k < 3; ++k) {
        f.velocity[k] = f.last_velocity[k];
    }
    f.previous_motion = f.motion;
    f.motion = m;
    f.move_state = s;
    f.move_phase = p;
    // Both times are equal, so the new clip's first root_move does not measure from the old clip's
    // time.
    f.motion_time = f.previous_motion_time = static_cast<std::uint32_t>(t);
    MotionTimingRow row;
    if (m >= 0 && m < LegClassRecord::kMotionSlots) {
        row = leg_class_of(f, data).timing[m];
    }
    f.motion_timing[0] = row.enabled;
    f.motion_timing[1] = row.phase_a;
    f.motion_timing[2] = row.phase_b;
    f.motion_timing[3] = row.phase_end;
    f.state_counter = 0;
    f.motion_marker = 0;
}

// Speed for clips moved without a root track: it climbs over the lead-in and holds v through the
// loop. With A at 4 ticks and v 2.0, tick 1 gives 0.5 and tick 3 gives 1.5.
std::int32_t motion_speed_ramp(const FighterSlot& f, std::int32_t v)
{
    const std::int64_t t = time_of(f);
    // Missing timing rows are zeros; div_round answers a zero divisor without trapping.
    if (t < phase_a(f)) {
        return fixed::div_round(std::int64_t{v} * t, phase_a(f));
    }
    if (t < timing_phase_b(f)) {
        return v;
    }
    return fixed::div_round(std::int64_t{v} * (std::int64_t{timing_phase_end(f)} - t), timing_phase_b(f));
}

void motion_root_delta(const FighterSlot& f, const BattleData& data, std::int32_t& dx, std::int32_t& dz)
{
    dx = 0;
    dz = 0;
    if (f.motion < 0 || f.motion >= LegClassRecord::kMotionSlots) {
        return;
    }
    const RootMotionSlot& slot = leg_class_of(f, data).root[f.motion];
    if (slot.valid == 0) {
        return;
    }
    // Walking and running drop the track's sideways sway, so they go straight along the heading.
    const bool no_x = f.move_state >= kMoveWalk && f.move_state <= kMoveRunBack;
    const std::int32_t t = time_of(f);
    const std::int32_t t0 = static_cast<std::int32_t>(f.previous_motion_time);
    const auto x_at = [&](std::int32_t at) { return no_x ? 0 : std::int64_t{track_sample(slot.x, at)}; };
    const auto z_at = [&](std::int32_t at) { return std::int64_t{track_sample(slot.z, at)}; };
    std::int64_t x = x_at(t) - x_at(t0);
    std::int64_t z = z_at(t) - z_at(t0);
    // The time went backwards because loop_clip wrapped it, and adding the stretch from A to B
    // repairs the difference: from 39.5 to 10.5 with A 10 and B 40 this leaves z(40) - z(39.5)
    // plus z(10.5) - z(10).
    if (t < t0) {
        x += x_at(timing_phase_b(f)) - x_at(phase_a(f));
        z += z_at(timing_phase_b(f)) - z_at(phase_a(f));
    }
    dx = fixed::saturate32(x);
    dz = fixed::saturate32(z);
}

void fighter_turn(FighterSlot& f)
{
    f.previous_heading = f.heading;
    const std::int64_t t = fixed::clamp32(f.stick_turn, -kOne, kOne);
    // A positive stick lowers the heading; the unsigned subtraction wraps instead of overflowing.
    f.heading -= static_cast<std::uint32_t>(round16_sat(t * f.turn_rate));
}

void fighter_locomotion(FighterSlot& f, const BattleData& data, std::int64_t step)
{
    const std::int32_t s = f.move_state;
    // Dash, hit, lunge and out ignore movement input here until their own handlers end them.
    if (s != kMoveDash && s != kMoveHit && s != kMoveLunge && s != kMoveOut) {
        if (f.grounded != 0) {
            f.thrust_cut = 0;
            f.in_jump = 0;
            f.dodge_ready = 1;
            f.air_time = 0;
            if (s != kMoveJump && s != kMoveFall) {
                ground_decisions(f, data);
            }
            jump_check(f, data);
            side_step_check(f, data);
        } else {
            f.in_jump = 1;
            f.air_time += kOne;
            const std::int32_t now = f.move_state;
            // A short gap in the floor does not break a walk: air_time has just been raised and
            // must exceed 20 ticks, so the fall begins on the 21st airborne tick.
            if (f.air_time > static_cast<std::uint32_t>(kAirTicksBeforeFall) &&
                (now < kMoveJump || now > kMoveHit)) {
                set_falling(f, data);
                for (int k = 0; k < 3; ++k) {
                    f.saved_velocity[k] = f.last_velocity[k];
                }
            }
        }
        dash_start(f, data);
    }

    // The state step follows what the pre-step decided.
    switch (f.move_state) {
    case kMoveWalk:
    case kMoveWalkBack:
        walk_state(f, data);
        break;
    case kMoveRun:
    case kMoveRunBack:
        run_state(f, data);
        break;
    case kMoveJump:
        jump_state(f, data, step);
        break;
    case kMoveFall:
        fall_state(f, data, step);
        break;
    case kMoveDash:
        dash_state(f, data, step);
        break;
    case kMoveHit:
        hit_state(f, data);
        break;
    case kMoveLunge:
        lunge_state(f, data);
        break;
    case kMoveOut:
        out_state(f, data);
        break;
    case kMoveStand:
        stand_state(f, data);
        break;
    case kMoveTurn:
        turn_state(f, data);
        break;
    case kMoveSlideStop:
        slide_stop_state(f, data);
        break;
    case kMoveSideStep:
        side_step_state(f, data);
        break;
    default:
        break;
    }
    // Comes last because it adds to and bends the velocity that the handler has just written.
    ground_alignment(f, data);
}
