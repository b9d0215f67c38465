#pragma once

#include <cstdint>
#include <string_view>

#include "sexp/sexp.h"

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

// The curve under `key` of a table row; the default curve (0 everywhere) when the key
// is missing or its value is not a list of at least six children.
TuneCurve read_tune_curve(bsexp::SexpRef row, std::string_view key, uint8_t mode);

// The curve's value at a tune level, 0 to 100,000,000.
float part_curve_value(const TuneCurve& curve, int32_t tune);
