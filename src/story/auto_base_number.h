#pragma once

#include <cstdint>

#include "sexp/sexp.h"
#include "sexp/sexp_number_text.h"

// A node's text as an integer with base detection ("0x" hexadecimal, a leading 0 octal,
// else decimal; reading stops at the first byte that does not fit), cut to 32 bits.
// 0 for a missing node, a list or text without a number.
inline std::int32_t auto_base_int32(bsexp::SexpRef node)
{
    return std::int32_t(std::uint32_t(std::uint64_t(leading_int_auto_base(bsexp::sexp_node_text(node)))));
}
