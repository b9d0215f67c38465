#pragma once

#include <cstdint>

#include "sexp/sexp_ref.h"

namespace bsexp {

// A node's text (atom or quoted string) through strtoul in base 0 ("0x" hexadecimal,
// a leading 0 octal, else decimal; a leading '-' negates as unsigned; past the range it
// saturates), cut to 32 bits. 0 for an invalid handle, a list or text without a number.
std::uint32_t sexp_uint_value(SexpRef node);

} // namespace bsexp
