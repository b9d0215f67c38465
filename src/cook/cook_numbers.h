#pragma once

// Numbers of the extracted text files as the cook reads them back. The element readers
// give what the C library's base-0 integer and float readers give for every spelling the
// extraction writes, without depending on the locale. A missing node, a list, or text
// without a number reads 0.

#include <cstdint>

#include "sexp/sexp_ref.h"

// Decimal, 0x hexadecimal or leading-0 octal, with a sign; the low 32 bits.
std::int32_t cook_int(bsexp::SexpRef node);
// The same text as an unsigned word ("-1" is 0xffffffff).
std::uint32_t cook_uint(bsexp::SexpRef node);
// A float; infinity and NaN spellings and values beyond the float range read 0.
float cook_float(bsexp::SexpRef node);

// Decimal with an optional sign, stopping at the first byte that is not a digit (0 when
// none is there) and clamped to the int32 range; -1 when the handle names no node.
std::int32_t read_int_atom(bsexp::SexpRef node);
