#pragma once

#include <cstdint>

#include "tables/table_curve_rule.h"

// A part stat as a piecewise-linear function of the tune level, written in the tables
// as (curve base at_mid at_max mid negative).
struct TuneCurve {
    // 0: values rounded to single precision; 1: integer curve (values wrap through
    // unsigned 32 bits); 2: full double precision.
    uint8_t mode = 0;
    double base = 0.0;
    double at_mid = 0.0;
    double at_max = 0.0;
    int32_t mid = 0;
    int32_t negative = -1;
};

// Tune levels the garage offers run -99..99.
constexpr int kTuneMax = 99;
// Every curve value is kept within 0..kCurveValueMax.
constexpr float kCurveValueMax = 100000000.0f;

// The catalogue's curve rules, one per mode: a list of at least six children, head not
// checked; values as double-precision text (mode 0 then rounded to single precision),
// atoms only; mid and negative by the prefixed integer rule. Anything else reads as the
// mode's default curve (0 everywhere, negative -1).
extern const TableCurveRule<TuneCurve> kTuneCurveSingle;  // mode 0
extern const TableCurveRule<TuneCurve> kTuneCurveInteger; // mode 1
extern const TableCurveRule<TuneCurve> kTuneCurveDouble;  // mode 2

// The curve's value at a tune level, 0 to 100,000,000.
float part_curve_value(const TuneCurve& curve, int32_t tune);
