#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Number readers of the data tables that take a number from the start of an atom's
// text and ignore what follows. None of them fails: text without a number reads as 0.

// Decimal or hexadecimal (0x) floating-point notation with an optional sign. Infinity
// and NaN spellings, and values outside the double range, read as 0.
double leading_double(std::string_view text);

// As leading_double, in single precision.
float leading_float(std::string_view text);

// An integer with an optional sign and the base taken from its prefix: 0x or 0X
// hexadecimal, a leading 0 octal, else decimal (no binary). Values beyond the 64-bit
// range saturate.
int64_t leading_int_auto_base(std::string_view text);
// As leading_int_auto_base; used is the number of characters read, 0 when no digit was.
int64_t leading_int_auto_base(std::string_view text, size_t& used);
