#pragma once

// Numbers of the extracted text files as the cook reads them back. The element readers
// give what the C library's base-0 integer and float readers give for every spelling the
// extraction writes, without depending on the locale. A missing node, a list, or text
// without a number reads 0.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sexp/sexp_ref.h"

// Decimal, 0x hexadecimal or leading-0 octal, with a sign; the low 32 bits.
std::int32_t cook_int(bsexp::SexpRef node);
// The same text as an unsigned word ("-1" is 0xffffffff).
std::uint32_t cook_uint(bsexp::SexpRef node);
// A float; infinity and NaN spellings and values beyond the float range read 0.
float cook_float(bsexp::SexpRef node);

// The long lists of the grid and motion files, read in one pass over the nodes: every
// child of list after its head, as cook_int reads it, appended to out.
void cook_append_ints(bsexp::SexpRef list, std::vector<std::int32_t>& out);
// The elements of list that are neither a list nor the bare word (the head word of a
// times or values list), as cook_int reads them with their low 16 bits kept, or as
// cook_float reads them, appended to out.
void cook_append_low16(bsexp::SexpRef list, std::string_view word, std::vector<std::uint16_t>& out);
void cook_append_floats(bsexp::SexpRef list, std::string_view word, std::vector<float>& out);
// count elements from element on along its siblings, as cook_float reads them (0 past
// the last); returns the element after them.
bsexp::SexpRef cook_floats(bsexp::SexpRef element, float* out, std::size_t count);

// Decimal with an optional sign, stopping at the first byte that is not a digit (0 when
// none is there) and clamped to the int32 range; -1 when the handle names no node.
std::int32_t read_int_atom(bsexp::SexpRef node);
