#pragma once

// Typed value readers. Four families with different number rules:
//
// 1. Keyed getters (table readers): sexp_int_by_key (exact decimal int32 only),
//    sexp_float_by_key (integer or decimal text, range errors fail, cached per node),
//    sexp_string_by_key, sexp_text_by_key.
// 2. Node getters (settings readers): sexp_atom_int (int32, or decimal text cut
//    towards zero), sexp_atom_float (no range check), sexp_optional_string, their
//    keyed forms sexp_int_at_key, sexp_float_at_key, sexp_string_at_key.
// 3. Checked readers with an error text (save files): sexp_read_number,
//    sexp_read_keyed_number, sexp_read_keyed_numbers. The error text is written only
//    while it is empty, so the first error of a whole read survives.
// 4. Unchecked integer readers: sexp_node_int, sexp_int_value_at (prefixed integer
//    rule, low 32 bits, trailing bytes accepted), actor_index_by_name.
//
// The keyed forms read value 0 after the key: sexp_value_by_key(list, key, 0).
// Float conversion does not depend on the locale.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "sexp/parse_storage.h"
#include "sexp/sexp_ref.h"
#include "sexp/sexp_tree.h"

namespace bsexp {

// ---- text classes --------------------------------------------------------------

// An optional '+' or '-', then one or more decimal digits, nothing else.
bool sexp_is_integer_text(std::string_view text);

// An optional sign, a mantissa of digits with at most one '.' and at least one digit,
// an optional exponent (e or E, optional sign, digits); a '.' or an exponent must be
// present. 1.5 -.5 5. 1e5 1.e5 +2.5E-3 are decimal text; 15 . e5 1e 1.2.3 0x1A are not.
bool sexp_is_decimal_text(std::string_view text);

// The prefixed integer rule: an optional sign, then 0x/0X hexadecimal, 0b/0B binary,
// a leading 0 octal, else decimal digits; stops at the first byte that does not fit.
// Values beyond the 64-bit range saturate. Returns the number of bytes consumed
// (0 when no digit was read, like strtoll's end pointer left at the start).
std::size_t sexp_prefixed_int(std::string_view text, std::int64_t& out);

// ---- family 1: keyed getters ------------------------------------------------------

namespace detail {
// The int and float rules below with their result in one register (a std::optional
// returned from a call is built in memory and read back, which stalls the caller):
// the value, or kSexpNoInt / NaN when absent. Valid floats are finite.
inline constexpr std::int64_t kSexpNoInt = std::numeric_limits<std::int64_t>::min();
std::int64_t sexp_int_value_or_none(SexpRef value);
float sexp_float_value_or_nan(SexpRef value);
} // namespace detail

// Value 0 after the key: an atom of an optional '+' or '-' and decimal digits only,
// within the int32 range (never clamped); else absent.
std::optional<std::int32_t> sexp_int_by_key(SexpRef list, std::string_view key);

// Value 0 after the key: an atom of integer or decimal text that converts completely
// without a range error (overflow, or underflow to a denormal or to zero from a
// non-zero text, is absent). The result, value or absent, is cached per node.
std::optional<float> sexp_float_by_key(SexpRef list, std::string_view key);

// Value 0 after the key when it is a quoted string or an atom: its (unescaped) bytes.
std::optional<std::string> sexp_string_by_key(SexpRef list, std::string_view key);
// As sexp_string_by_key, without copying (the view lives as long as the storage).
std::optional<std::string_view> sexp_text_by_key(SexpRef list, std::string_view key);

// The same rules on a value node itself, for a reader that finds its key lists in one
// walk instead of one search per key.
inline std::optional<std::int32_t> sexp_int_value(SexpRef value)
{
    const std::int64_t v = detail::sexp_int_value_or_none(value);
    if (v == detail::kSexpNoInt)
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}
inline std::optional<float> sexp_float_value(SexpRef value)
{
    const float v = detail::sexp_float_value_or_nan(value);
    if (v != v)
        return std::nullopt;
    return v;
}
std::optional<std::string_view> sexp_text_value(SexpRef value);

inline std::optional<std::int32_t> sexp_int_by_key(SexpRef list, std::string_view key)
{
    return sexp_int_value(sexp_value_by_key(list, key, 0));
}
inline std::optional<float> sexp_float_by_key(SexpRef list, std::string_view key)
{
    return sexp_float_value(sexp_value_by_key(list, key, 0));
}

// ---- family 2: node getters ---------------------------------------------------------

// An atom of integer text within the int32 range, or of decimal text that converts
// completely to a float, cut towards zero (2.9 -> 2, -2.5 -> -2). Absent otherwise,
// also for decimal text whose value lies outside the int32 range (1e10).
std::optional<std::int32_t> sexp_atom_int(SexpRef node);
std::optional<std::int32_t> sexp_atom_int(const ParseStorage* storage, std::uint32_t index);

// An atom of integer or decimal text that converts completely; no range check
// (1e40 gives +infinity, 1e-40 the denormal value). Not cached.
std::optional<float> sexp_atom_float(SexpRef node);
std::optional<float> sexp_atom_float(const ParseStorage* storage, std::uint32_t index);

// A quoted string or an atom: its (unescaped) bytes.
std::optional<std::string> sexp_optional_string(SexpRef node);
std::optional<std::string> sexp_optional_string(const ParseStorage* storage, std::uint32_t index);

// The node getters on value 0 after the key.
std::optional<std::int32_t> sexp_int_at_key(SexpRef list, std::string_view key);
std::optional<std::int32_t> sexp_int_at_key(const ParseStorage* storage, std::uint32_t list,
                                            std::string_view key);
std::optional<float> sexp_float_at_key(SexpRef list, std::string_view key);
std::optional<float> sexp_float_at_key(const ParseStorage* storage, std::uint32_t list, std::string_view key);
std::optional<std::string> sexp_string_at_key(SexpRef list, std::string_view key);
std::optional<std::string> sexp_string_at_key(const ParseStorage* storage, std::uint32_t list,
                                              std::string_view key);

// ---- family 3: checked readers --------------------------------------------------------

// Error texts (prefixes).
inline constexpr std::string_view kSexpErrExpectedNumber = "expected a number";
inline constexpr std::string_view kSexpErrNotANumber = "not a number: "; // + the atom's text

// An atom read by the prefixed integer rule into out (written whatever follows).
// Fails with "expected a number" for an invalid handle, a list or a string, and with
// "not a number: " + text when the text is empty or has bytes after the number.
bool sexp_read_number(std::string& error, SexpRef value, std::int64_t& out);

// The low 16 bits of the first value after the key. Fails with "missing (" name ")"
// when there is no such child list, else as sexp_read_number.
bool sexp_read_keyed_number(std::string& error, SexpRef list, std::string_view name, std::int16_t& out);

// Fills values[0..count) from the values after the key (low 16 bits), the default
// for elements past the row's N values. Fails with "missing (" name " ...)", with
// "(" name ") has " N " values" when N > count or (N < count and !allow_fewer), or as
// sexp_read_number (elements read before keep their values).
bool sexp_read_keyed_numbers(std::string& error, SexpRef list, std::string_view name, std::int16_t* values,
                             std::size_t count, std::int16_t fallback, bool allow_fewer);
// The same for a row already found (its head is the key, named in the messages).
bool sexp_read_row_numbers(std::string& error, SexpRef row, std::string_view name, std::int16_t* values,
                           std::size_t count, std::int16_t fallback, bool allow_fewer);

// ---- family 4: unchecked integer readers ------------------------------------------------

// The node's text (any kind; a list's text is empty) by the prefixed integer rule,
// low 32 bits, trailing bytes accepted (12ab -> 12); 0 for an invalid handle.
std::int32_t sexp_node_int(SexpRef node);

// Value a after the key, as sexp_node_int; 0 when the key or the value is missing.
std::int32_t sexp_int_value_at(SexpRef list, std::string_view key, std::uint32_t a);

// Index 0 to 27 of a talk-script actor name (case-sensitive), else the text read as a
// base-10 integer (optional sign and leading digits, clamped to int32; no digits: 0).
std::int32_t actor_index_by_name(std::string_view name);

} // namespace bsexp
