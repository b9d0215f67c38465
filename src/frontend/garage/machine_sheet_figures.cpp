/*
 * Works out the machine sheet's numbers from a resolved build and the part catalogue. spec_figures
 * fills the record: it gathers the speed and jump inputs, passes them to spec_speed_figures for
 * scaling and limiting, then adds the totals and converts them to the units shown. Nothing is kept
 * between calls, and a build without a leg gets the lower limits for speed and jump.
 */
#include "frontend/garage/machine_sheet_figures.h"

#include <cmath>
#include <cstdint>

#include "tables/part_stats.h"
#include "tables/tune_curve.h"

namespace {

constexpr float kSpecTuneMax = 99.0f;
constexpr float kSpecTuneEffect = 0.1f;
constexpr double kSpecOverloadPower = 10.0;
constexpr float kSpecSpeedMin = 10.0f;
constexpr float kSpecSpeedMax = 1000.0f;
constexpr float kSpecSpeedBMin = 20.0f;
constexpr float kSpecSpeedBMax = 2000.0f;
constexpr float kSpecJumpMin = 2.5f;
constexpr float kSpecJumpMax = 100.0f;
constexpr float kSpecHundred = 100.0f;
constexpr float kSpecFramesPerSecond = 60.0f;

float spec_weight_at_zero(const TuneCurve& curve)
{
    return part_curve_value(curve, 0);
}

} // namespace

SpecFigureInputs spec_figure_inputs(const PartCatalogue& catalogue, const ResolvedBuild& build)
{
    SpecFigureInputs in;
    const LegRow* leg = catalogue_leg(catalogue, build.leg);
    // Without a leg the defaults go back, with has_leg still false, and spec_speed_figures tests
    // that flag first.
    if (leg == nullptr)
        return in;
    in.has_leg = true;
    in.leg_tune = build.leg_tune;
    in.capacity = part_curve_value(leg->capacity, build.leg_tune);
    in.weight = build_weight(catalogue, build);
    // With no body own_weight stays 0, so any positive machine weight gives a speed factor of 0
    // and the speeds end at their lower limits.
    if (const BodyRow* body = catalogue_body(catalogue, build.body))
        in.own_weight = spec_weight_at_zero(body->weight) + spec_weight_at_zero(leg->weight);
    // Row 0 of each table is the yardstick for jump, whichever parts the build itself uses.
    const BodyRow* first_body = catalogue_body(catalogue, 0);
    const LegRow* first_leg = catalogue_leg(catalogue, 0);
    if (first_body != nullptr && first_leg != nullptr)
        in.base_weight = spec_weight_at_zero(first_body->weight) + spec_weight_at_zero(first_leg->weight);
    in.speed = part_curve_value(leg->speed, build.leg_tune);
    in.jump = part_curve_value(leg->jump, build.leg_tune);
    return in;
}

void spec_speed_figures(const SpecFigureInputs& in, SpecFigures& out)
{
    if (!in.has_leg) {
        out.speed_a = kSpecSpeedMin;
        out.speed_b = kSpecSpeedBMin;
        out.jump = kSpecJumpMin;
        return;
    }
    // Tuning the leg costs up to a tenth of both factors: tune 0 gives 1.0 and tune 99 gives 0.9.
    const float k = 1.0f - (float(in.leg_tune) / kSpecTuneMax) * kSpecTuneEffect;
    float f = 1.0f;
    float g = 1.0f;
    // A weight of 0 leaves both factors at 1, which also avoids dividing by it.
    if (in.weight != 0.0f) {
        f = std::sqrt(in.own_weight / in.weight) * k;
        g = std::sqrt(in.base_weight / in.weight) * k;
        // Overload is punished steeply: a weight of 1.1 times the capacity leaves (1 / 1.1)^10,
        // about 0.386, of the speed and jump.
        if (in.weight > in.capacity) {
            // Worked in double and rounded once, so the factor is the nearest float to the power.
            const float overload = float(std::pow(double(in.capacity / in.weight), kSpecOverloadPower));
            f *= overload;
            g *= overload;
        }
    }
    float b = in.speed * f;
    float jump = in.jump * g;
    float a = b / 2.0f;
    // Speed A is half of speed B, so their limits go in pairs: b = 15 gives a = 7.5, and the two
    // are lifted to 20 and 10.
    if (a < kSpecSpeedMin) {
        a = kSpecSpeedMin;
        b = kSpecSpeedBMin;
    } else if (a > kSpecSpeedMax) {
        a = kSpecSpeedMax;
    } else if (b < kSpecSpeedBMin) {
        b = kSpecSpeedBMin;
    }
    if (b > kSpecSpeedBMax)
        b = kSpecSpeedBMax;
    if (jump < kSpecJumpMin)
        jump = kSpecJumpMin;
    if (jump > kSpecJumpMax)
        jump = kSpecJumpMax;
    out.speed_a = a;
    out.speed_b = b;
    out.jump = jump;
}

SpecFigures spec_figures(const PartCatalogue& catalogue, const ResolvedBuild& build)
{
    SpecFigures out;
    out.durability = float(build_durability(catalogue, build));
    spec_speed_figures(spec_figure_inputs(catalogue, build), out);
    // Summed modulo 2^32, as the build totals are, so table values cannot overflow.
    std::uint32_t camo = 0;
    for (const std::int32_t row : build.option_rows) {
        if (const OptionRow* option = row >= 0 ? catalogue_option(catalogue, row) : nullptr)
            camo += std::uint32_t(option->camo_frames);
    }
    // The total is read back as signed before the division; 90 frames show as 1.5 seconds.
    out.camouflage = float(std::int32_t(camo)) / kSpecFramesPerSecond;
    out.weight = build_weight(catalogue, build) / kSpecHundred;
    if (const LegRow* leg = catalogue_leg(catalogue, build.leg))
        out.capacity = part_curve_value(leg->capacity, build.leg_tune) / kSpecHundred;
    // Sockets follow the body's tune and are cut to a whole number, so 3.9 shows as 3.
    if (const BodyRow* body = catalogue_body(catalogue, build.body))
        out.sockets = std::trunc(part_curve_value(body->sockets, build.body_tune));
    return out;
}
