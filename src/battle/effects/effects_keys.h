#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/effects/color_key.h"
#include "battle/effects/curve_key.h"
#include "sexp/sexp_ref.h"

// Readers of one (key value ...) list of an effects-table form, found by its head atom.
// Missing keys and elements read 0.

// Element 1 as float.
float effects_key_float(bsexp::SexpRef form, std::string_view key);
// Element 1 as int.
std::int32_t effects_key_int(bsexp::SexpRef form, std::string_view key);
// Elements 1 to count as floats into out.
void effects_key_floats(bsexp::SexpRef form, std::string_view key, float* out, std::size_t count);
void effects_key_vec3(bsexp::SexpRef form, std::string_view key, float (&out)[3]);
void effects_key_vec4(bsexp::SexpRef form, std::string_view key, float (&out)[4]);

// The most keys a curve keeps, its end key included: particles walk curves with cursors
// of one byte.
inline constexpr std::size_t kEffectsCurveKeys = 256;

// A curve: one key per (time value) list after the key's name ("nil" and other atoms
// skipped), then an end key (-1, 0) unless the last key's time is negative already. A
// longer curve is cut to 256 keys, its end key included, with an "effects: " line.
void effects_key_curve(bsexp::SexpRef form, std::string_view key, std::vector<CurveKey>& out);
// The same for a colour curve, whose values are byte levels read as ints.
void effects_key_color_curve(bsexp::SexpRef form, std::string_view key, std::vector<ColorKey>& out);
