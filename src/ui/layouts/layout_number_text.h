#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sexp/sexp_ref.h"

// The number readers of layout files, with libc's rules in the "C" locale whatever the
// program's locale is.

// strtod: the leading number of the text (decimal, exponent and "0x" forms); used is set
// to the bytes it took, 0 when there is no number (the result is then 0).
double layout_strtod(std::string_view text, std::size_t& used);

// strtoul in base 16, the way the D_ labels read: digits up to the first other byte.
unsigned long layout_strtoul_hex(std::string_view text);

// The integer rule of the table readers on one node: a bare atom of decimal digits with
// an optional sign, within the int32 range; anything else is absent.
std::optional<std::int32_t> layout_decimal(bsexp::SexpRef node);

// The float rule: a bare atom of integer or decimal text that converts in full without a
// range error (overflow, or underflow to zero or a denormal); anything else is absent.
std::optional<float> layout_float(bsexp::SexpRef node);
