/*
 * Turns a fighter's build into the movement numbers stored in its slot: rates, caps, jump, turn,
 * dodge and slide values. fighter_mobility looks up the body and leg rows, then has
 * mobility_factor reduce weight, carrying capacity and tuning to a multiplier that scales the
 * tuned leg stats. Values are 16.16 fixed point, where 65536 is 1.0. Order matters within the
 * pass: total weight feeds both factors, and jump power feeds jump speed, which feeds launch and
 * thrust.
 */
#include "world/fighter/fighter_mobility.h"

#include <limits>

#include "world/data/battle_data.h"
#include "world/data/battle_tune_curve.h"
#include "world/data/build_weight.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/row_pick.h"

namespace {

// Indexed by leg class, and several classes share a kind; class 3 gives kind 5. If kClasses grows
// without new entries here, the added classes silently read kind 0.
constexpr std::int32_t kLegKinds[LegClassRecord::kClasses] = {0, 1, 3, 5, 7, 0, 1, 2, 4, 6, 7,
                                                              0, 1, 3, 5, 6, 7, 1, 7, 7, 4};
using fixed::kOne;
constexpr std::int64_t kStepDivisor = 216 * kOne;
// The walk bounds are half the run bounds, so walking stays at half the running speed even when
// both are clamped.
constexpr std::int64_t kWalkMin = 10 * kOne;
constexpr std::int64_t kWalkMax = 1000 * kOne;
constexpr std::int64_t kRunMin = 20 * kOne;
constexpr std::int64_t kRunMax = 2000 * kOne;
constexpr std::int64_t kPilotCap = 91750;       // 1.4
constexpr std::int64_t kSeatedCap = 131072;     // 2.0
constexpr std::int32_t kJumpMin = 163840;       // 2.5
constexpr std::int32_t kJumpMax = 6553600;      // 100.0
constexpr std::int32_t kTurnMin = 6554;         // 0.1 degree
constexpr std::int32_t kTurnMax = 5898240;      // 90 degrees
constexpr std::int32_t kDodgeMin = 6554;        // 0.1
constexpr std::int32_t kDodgeMax = 1966080;     // 30.0
constexpr std::int64_t kJumpGravityWide = 1784; // 0.0272 per tick
constexpr std::int64_t kLaunchShare = 26214;    // 0.4
constexpr std::int64_t kThrustShare = 55050;    // 0.84
// Equals 1784 * 32768, which is what the thrust product reaches at a tick count of 2^31.
constexpr std::int32_t kThrustBeyond = 0x37C0000;
// Raw 13107 is about 0.2; the right shift at its use halves that to a tenth.
constexpr std::int64_t kTenth = 13107;
using fixed::kInt32Max;

using fixed::round16_sat;

} // namespace

// Computes (1 - tune/990) * sqrt(base/total), then multiplies by (capacity/total)^10 when the load
// exceeds capacity. Tune 99 with base equal to total and enough capacity gives about 0.9.
std::int32_t mobility_factor(std::int32_t base, std::int32_t total, std::int32_t capacity, std::int32_t tune)
{
    if (total == 0) {
        return static_cast<std::int32_t>(kOne);
    }
    const std::int64_t t = std::int64_t{kOne} - fixed::div_round(std::int64_t{tune} * kOne, 990);
    // div_round saturates, which is the "largest value" rule for an oversized ratio.
    const std::int64_t q = fixed::div_round(std::int64_t{base} * kOne, total);
    std::int32_t result = 0;
    if (q > 0) {
        // The extra 16-bit shift keeps the root in 16.16: sqrt(q * 65536) is the raw form of the
        // real root.
        const std::int64_t r = static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(q) << 16));
        result = round16_sat(t * r);
    }
    if (capacity >= total) {
        return result;
    }
    const std::int64_t v = fixed::div_round(std::int64_t{capacity} * kOne, total);
    std::int64_t p = round16_sat(v * v);
    // Eight more multiplications take v squared to the tenth power, so overload bites hard: a
    // capacity of half the total leaves 64 raw, about 0.001.
    for (int i = 0; i < 8; ++i) {
        p = round16_sat(v * p);
    }
    return round16_sat(std::int64_t{result} * p);
}

void fighter_mobility(FighterSlot& f, const BattleData& data, const FighterBuildRecord& build)
{
    const CorePartTables& core = data.core;
    const BattleBodyRow* body = fixed::pick_row(core.bodies, build.body);
    const BattleLegRow* leg = fixed::pick_row(core.legs, build.leg);
    f.body_class = body != nullptr ? body->body_class : 0;
    // Without a leg row only the class, kind and radius are set; weight, rates and the later stats
    // keep their previous values.
    if (leg == nullptr) {
        f.leg_class = 0;
        f.leg_kind = 0;
        f.leg_radius = data.leg_classes[0].radius;
        return;
    }
    const std::int32_t d = leg->geometry;
    const bool known = d >= 0 && d < LegClassRecord::kClasses;
    f.leg_class = known ? d : 0;
    f.leg_kind = known ? kLegKinds[d] : 0;
    const LegClassRecord& cls = data.leg_classes[f.leg_class];
    f.leg_radius = cls.radius;

    const std::int32_t tune = build.leg_tune;
    f.total_weight = battle_build_weight(core, build);
    const std::int32_t cap = tune_curve_eval(leg->capacity, tune);
    const std::int32_t e = mobility_factor(build_base_weight(core, build), f.total_weight, cap, tune);
    // The jump factor takes its base from the first body and leg rows at tune 0 instead of from
    // this build, while total weight and capacity stay the build's own.
    const std::int64_t first_weights =
        std::int64_t{core.bodies.empty() ? 0 : tune_curve_eval(core.bodies[0].weight, 0)} +
        tune_curve_eval(core.legs[0].weight, 0);
    const std::int32_t jf = mobility_factor(fixed::saturate32(first_weights), f.total_weight, cap, tune);

    const std::int64_t s = round16_sat(std::int64_t{e} * tune_curve_eval(leg->speed, tune));
    std::int64_t walk = s >= 0 ? (s + 1) >> 1 : kWalkMin;
    walk = walk < kWalkMin ? kWalkMin : walk >= kWalkMax ? kWalkMax : walk;
    const std::int64_t run = s < kRunMin ? kRunMin : s >= kRunMax ? kRunMax : s;
    const std::int32_t walk_step = fixed::div_round(walk * kOne, kStepDivisor);
    const std::int32_t run_step = fixed::div_round(run * kOne, kStepDivisor);
    const std::int32_t g = cls.root_walk;
    const std::int32_t h = cls.root_run;
    const bool pilot = f.seat == -1;
    f.walk_rate = walk_step;
    f.run_rate = run_step;
    f.walk_rate_scaled = g != 0 ? 1 : 0;
    f.run_rate_scaled = h != 0 ? 1 : 0;
    f.root_walk = g;
    // With a nonzero root value the rate becomes a ratio to it, otherwise it stays a plain step;
    // walk_rate_scaled and run_rate_scaled record which meaning applies.
    if (g != 0) {
        f.walk_rate = fixed::div_round(std::int64_t{walk_step} * kOne, g);
    }
    if (h != 0) {
        // A saturated rate gives a saturated cap too, as the 1.4 and 2.0 factors exceed 1.
        f.run_rate = fixed::div_round(std::int64_t{run_step} * kOne, h);
        f.speed_cap = round16_sat(std::int64_t{f.run_rate} * (pilot ? kPilotCap : kSeatedCap));
    } else {
        f.speed_cap = pilot ? round16_sat(std::int64_t{run_step} * kPilotCap)
                            : fixed::saturate32(std::int64_t{run_step} * 2);
    }

    f.jump_power =
        fixed::clamp32(round16_sat(std::int64_t{jf} * tune_curve_eval(leg->jump, tune)), kJumpMin, kJumpMax);

    const std::int32_t turn = fixed::clamp32(
        round16_sat(std::int64_t{e} * tune_curve_eval(leg->turn_deg, tune)), kTurnMin, kTurnMax);
    f.turn_rate = static_cast<std::int32_t>(fixed::degrees_to_angle(turn));
    f.air_turn_rate = f.turn_rate;

    f.dodge_ground = fixed::clamp32(round16_sat(std::int64_t{e} * tune_curve_eval(leg->dodge_ground, tune)),
                                    kDodgeMin, kDodgeMax);
    f.dodge_air = fixed::clamp32(round16_sat(std::int64_t{e} * tune_curve_eval(leg->dodge_air, tune)),
                                 kDodgeMin, kDodgeMax);

    const std::int64_t jump = f.jump_power;
    // Uses v = sqrt(2 * g * h), keeps 0.4 of it and adds one tick of gravity. Jump power 2.5 gives
    // m = 8920, v = 24178 and a jump speed of 11455 raw.
    const std::int64_t m = round16_sat(2 * jump * kJumpGravityWide);
    if (m == 0) {
        f.jump_speed = static_cast<std::int32_t>(kJumpGravityWide);
    } else {
        const std::int64_t v = static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(m) << 16));
        f.jump_speed = fixed::saturate32(round16_sat(v * kLaunchShare) + kJumpGravityWide);
    }
    f.jump_launch = (f.jump_speed + 1) >> 1;
    // Divides 0.84 of the jump power by the jump speed to get a 16.16 tick count, held in 64 bits
    // so that overflow can be detected below.
    const std::int64_t lift = std::int64_t{round16_sat(jump * kThrustShare)} * kOne;
    // lift and the speed are positive, so the rounded quotient is the truncated one or one more.
    std::int64_t thrust_ticks = lift / f.jump_speed;
    if (2 * (lift % f.jump_speed) >= f.jump_speed) {
        thrust_ticks += 1;
    }
    f.jump_thrust = thrust_ticks > kInt32Max ? kThrustBeyond : round16_sat(thrust_ticks * kJumpGravityWide);

    f.landing = tune_curve_eval(leg->landing, tune);
    f.knockback_resist = tune_curve_eval(leg->knockback_resist, tune);

    const std::int32_t decay = leg->slide_decay;
    // Zero or negative decay disables all three slide values, and also keeps a negative number out
    // of the unsigned root.
    if (decay < 1) {
        f.slide_root = 0;
        f.slide_gain = 0;
        f.slide_limit = 0;
        return;
    }
    const std::int64_t q = static_cast<std::int64_t>(fixed::isqrt(static_cast<std::uint64_t>(decay) << 16));
    f.slide_root = static_cast<std::int32_t>(q);
    // Gain is 2q / (1 + q), with q the root of the decay. Decay 0.25 gives q = 0.5, gain 43691 raw
    // (about 0.667) and limit 4369, a tenth of the gain.
    f.slide_gain = fixed::div_round(2 * q * kOne, q + kOne);
    f.slide_limit = round16_sat(std::int64_t{f.slide_gain} * kTenth) >> 1;
}
